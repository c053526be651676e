#pragma once
// The direction from one point to another in degrees (0 right, 90 down), from whole pixels: each
// coordinate is truncated before the difference, as the enemies aim.

#include <cmath>

#include "game/kit/event_kit.h"

inline double pixel_angle(double from_x, double from_y, double to_x, double to_y) {
  return std::atan2(static_cast<double>(trunc_i32(to_y) - trunc_i32(from_y)),
                    static_cast<double>(trunc_i32(to_x) - trunc_i32(from_x))) *
         kDegreesPerRadian;
}
