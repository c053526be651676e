#pragma once
// Numbers that no room, scene or save of the game comes near. Positions, sizes, counts, ids and
// times of the game's content stay far below a hundred million (a room that wide would be some
// eighty thousand screens); a number at or beyond it (or NaN, or an infinity) is damage or a mod
// gone wrong. The readers say so in the log, naming the file and the record. Below it, sums of a
// few positions, sizes and edges stay far inside the int range.

#include <cstdlib>
#include <string>

inline constexpr double kLargestContentNumber = 1e8;

constexpr bool beyond_content_range(double v) {
  return !(v > -kLargestContentNumber && v < kLargestContentNumber);
}

// A comma field that is written as a number (sign, digits, a point) and lies beyond the range;
// `number` gets what it reads as. Words ("nan", "inf", names) are never numbers here.
inline bool field_beyond_content_range(const std::string& field, double& number) {
  size_t start = field.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const char first = field[start];
  if (!(first == '-' || first == '+' || first == '.' || (first >= '0' && first <= '9'))) return false;
  char* end = nullptr;
  number = std::strtod(field.c_str() + start, &end);
  if (end == field.c_str() + start) return false;
  return beyond_content_range(number);
}
