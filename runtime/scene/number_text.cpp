#include "runtime/scene/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "runtime/scene/numbers.h"

namespace {

constexpr bool is_blank(char c) { return c == ' ' || (c >= 9 && c <= 13); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The largest exponent the parser builds; beyond it 10^e would overflow to infinity.
constexpr int kMaxDecimalExponent = 308;

// Two digits per step keeps int_to_text's loop short; the table is "00" "01" ... "99".
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes v's decimal digits ending at *end (exclusive), returns the first digit's position.
char* write_digits(uint32_t v, char* end) {
  while (v >= 100) {
    const uint32_t pair = (v % 100) * 2;
    v /= 100;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  }
  if (v >= 10) {
    *--end = kDigitPairs[v * 2 + 1];
    *--end = kDigitPairs[v * 2];
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

}  // namespace

const std::string& shared_empty_string() {
  static const std::string empty;
  return empty;
}

double parse_double(const char* p, const char* end) {
  while (p < end && is_blank(*p)) ++p;
  if (p == end) return 0.0;

  double sign = 1.0;
  if (*p == '-') {
    sign = -1.0;
    ++p;
  } else if (*p == '+') {
    ++p;
  }
  if (p == end) return sign * 0.0;

  double m = 0.0;
  while (p < end && is_digit(*p)) m = m * 10.0 + (*p++ - '0');
  if (p == end) return sign * m;

  if (*p == '.') {
    ++p;
    double scale = 10.0;
    while (p < end && is_digit(*p)) {
      m = m + (*p++ - '0') / scale;
      scale *= 10.0;
    }
    if (p == end) return sign * m;
  }

  if ((*p == 'e' || *p == 'E') && p + 1 < end) {
    ++p;
    bool negative_exponent = false;
    if (*p == '-') {
      negative_exponent = true;
      ++p;
    } else if (*p == '+') {
      ++p;
    }
    if (p == end) return sign * m;
    int e = 0;
    while (p < end && is_digit(*p)) {
      // Capped while accumulating so a long run of digits cannot overflow the int.
      e = e * 10 + (*p++ - '0');
      if (e > kMaxDecimalExponent) e = kMaxDecimalExponent;
    }
    double power = 1.0;
    for (; e >= 50; e -= 50) power *= 1e50;
    for (; e >= 8; e -= 8) power *= 1e8;
    for (; e > 0; --e) power *= 10.0;
    return negative_exponent ? sign * (m / power) : sign * (m * power);
  }
  return sign * m;
}

int string_to_int(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && (is_blank(*p) || *p == '0')) ++p;
  if (p == end) return 0;
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    ++p;
    if (p == end) return 0;
  }
  uint32_t v = 0;
  while (p < end && is_digit(*p)) v = v * 10u + static_cast<uint32_t>(*p++ - '0');
  // Conversion of an out-of-range unsigned to int is modular since C++20.
  return static_cast<int>(negative ? 0u - v : v);
}

std::string int_to_text(int v) {
  char buffer[12];
  char* const end = buffer + sizeof buffer;
  const uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  char* first = write_digits(magnitude, end);
  if (v < 0) *--first = '-';
  return std::string(first, end);
}

std::string format_number(double x) {
  if (std::isnan(x)) return "nan";

  const bool negative = x < 0;  // -0.0 is not negative
  double magnitude = negative ? -x : x;

  if (magnitude > 2147483647.0) {
    // Also the infinities: glibc's "%e" writes "inf" and "-inf".
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%e", x);
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  }

  uint32_t whole = static_cast<uint32_t>(trunc_i32(magnitude));
  const double t = (magnitude - whole) * 100000.0;
  uint32_t frac = static_cast<uint32_t>(trunc_i32(t));
  const double diff = t - frac;
  // Rounds half to odd-or-zero: the rule the game's texts were written with, kept as it is.
  if (diff > 0.5 || (diff == 0.5 && (frac == 0 || (frac & 1) != 0))) ++frac;
  if (frac >= 100000) {
    frac = 0;
    ++whole;  // whole <= 2147483647 here, so the carry still fits in 32 unsigned bits
  }

  char buffer[24];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  if (frac != 0) {
    char digits[5];
    uint32_t f = frac;
    for (int i = 4; i >= 0; --i, f /= 10) digits[i] = static_cast<char>('0' + f % 10);
    int length = 5;
    while (digits[length - 1] == '0') --length;
    first -= length;
    for (int i = 0; i < length; ++i) first[i] = digits[i];
    *--first = '.';
  }
  first = write_digits(whole, first);
  if (negative) *--first = '-';
  return std::string(first, end);
}

std::string pad_string(const std::string& text, int length) {
  if (length <= 0 || text.size() >= static_cast<size_t>(length)) return text;
  std::string padded(static_cast<size_t>(length) - text.size(), '0');
  padded += text;
  return padded;
}
