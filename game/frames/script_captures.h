#pragma once
// The captures of a scripted run (the "capture" instruction of game/frames/input_script.h): the
// game image as the last pass drew it, written to a PNG file.

#include <string>

// Writes the game image to `file` and says in the log whether it was written.
void write_capture(const std::string& file);
