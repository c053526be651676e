#pragma once
// The game's own number parsing and formatting. Every number shown on screen or stored as text
// goes through these, so their exact rounding is part of the game's behaviour: no locale, no
// streams, and the digit-by-digit accumulation order the saved data was produced with.

#include <string>
#include <string_view>
#include <utility>

// The one empty string shared by readers of absent texts (hashtables, values); read-only.
const std::string& shared_empty_string();

// Decimal text to double over [begin, end): optional white space and sign, digits, an optional
// fraction and exponent; stops at the first character it does not understand. Digits are
// accumulated one by one (m = m * 10 + d, then m += d / 10^k), which fixes the last bit.
double parse_double(const char* begin, const char* end);
inline double parse_double(const std::string& text) {
  return parse_double(text.data(), text.data() + text.size());
}

// Decimal text to int. Leading white space and leading '0's are skipped, then an optional sign and
// digits. Overflow wraps modulo 2^32 (the arithmetic is done unsigned, so it is defined).
int string_to_int(std::string_view text);

// Decimal text of a 32-bit integer ("-2147483648" included).
std::string int_to_text(int v);
inline std::string int_to_string(int v) { return int_to_text(v); }

// At most five fraction digits, rounded; trailing zeros dropped; no '.' for whole numbers; "%e"
// form beyond 2147483647 in magnitude. -0.000001 keeps its sign: "-0".
// Non-finite numbers: NaN gives "nan", the infinities "inf" and "-inf" (the texts the "%e" branch
// already gives for the infinities, so the three read alike).
std::string format_number(double x);
inline std::string number_to_string(double x) { return format_number(x); }

// '0's in front of text up to length characters; a longer text is returned unchanged.
std::string pad_string(const std::string& text, int length);

inline std::string concat_strings(const std::string& a, std::string b) {
  b.insert(0, a);
  return b;
}
inline std::string concat_strings_rvalue(const std::string& a, std::string&& b) {
  b.insert(0, a);
  return std::move(b);
}
