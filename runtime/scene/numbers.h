#pragma once
// Safe numeric helpers for game code: the one place a double becomes an int, and the divisions
// whose zero divisor the game expects to give NaN. Every event and runtime file uses these
// instead of a bare cast or '/', so the behaviour at the edges is the same everywhere.

#include <cstdint>
#include <limits>

// Truncates toward zero. NaN, infinities and values whose truncation does not fit in 32 bits give
// INT32_MIN, the "integer indefinite" the game's original hardware produced; a bare cast would be
// undefined behaviour in C++ and differ between compilers.
constexpr bool fits_i32(double v) {
  // Written as a positive range test so NaN (every comparison false) does not fit.
  return v > -2147483649.0 && v < 2147483648.0;
}
constexpr int32_t trunc_i32(double v) {
  if (fits_i32(v)) return static_cast<int32_t>(v);
  return std::numeric_limits<int32_t>::min();
}

// A 64-bit sum or product of ints brought back to int at the nearest limit. Positions, sizes and
// edges read from content can be anywhere in the int range, so arithmetic on them is done 64 bits
// wide and saturated here, where the result has to be an int again.
constexpr int32_t saturate_i32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// Double-precision quotient where the game's rule is "a zero divisor gives NaN" (IEEE alone
// would give an infinity for a non-zero dividend).
constexpr double divide_or_nan(double dividend, double divisor) {
  if (divisor == 0.0) return std::numeric_limits<double>::quiet_NaN();
  return dividend / divisor;
}

// Single-precision quotient with the same rule: both operands are rounded to float first and the
// float quotient is widened back to double, as the view and scenery formulas require.
constexpr double divide_f32_or_nan(double dividend, double divisor) {
  const float d = static_cast<float>(divisor);
  if (d == 0.0f) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(static_cast<float>(dividend) / d);
}
