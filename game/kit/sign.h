#pragma once
// The sign of a number (fight_tools.h offers it to every fight; the enemies' shared routines take
// it from here alone).

// 1 for a positive number, -1 for a negative one, 0 for zero.
constexpr double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
