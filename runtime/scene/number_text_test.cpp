#include "runtime/scene/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/scene/numbers.h"

namespace number_text_test {

double parse(const std::string& s) { return parse_double(s); }

TEST(NumberText, FormatTable) {
  struct Case {
    double number;
    const char* text;
  };
  const Case cases[] = {
      {1.5, "1.5"},
      {2.0, "2"},
      {-2.25, "-2.25"},
      {2.0 / 3.0, "0.66667"},
      {99.999996, "100"},  // the fraction rounds up into the whole part
      {123456.789, "123456.789"},
      {2147483647.0, "2147483647"},
      {-2147483647.0, "-2147483647"},
      {3e9, "3.000000e+09"},
      {-30000000000.0, "-3.000000e+10"},
      {2147483647.5, "2.147484e+09"},   // beyond the limit by a fraction
      {-0.000001, "-0"},                // the sign stays though the digits round to 0
      {-0.0, "0"},                      // negative zero is not negative
      {0.000005, "0.00001"},            // exactly half with fraction 0 rounds up
      {0.000015, "0.00002"},            // exactly-half cases follow the odd rule
      {0.1, "0.1"},
      {1e-7, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_number(c.number), c.text) << c.number;
  EXPECT_EQ(number_to_string(7.25), "7.25");
}

TEST(NumberText, FormatNonFinite) {
  // Chosen texts for numbers that have no digits; the infinities read as "%e" writes them.
  EXPECT_EQ(format_number(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(format_number(-std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(format_number(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(format_number(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(NumberText, ParseValues) {
  struct Case {
    const char* text;
    double number;
  };
  const Case cases[] = {
      {"1e3", 1000.0},  {"1e-3", 0.001}, {"1e", 1.0},     {"12abc", 12.0}, {"abc", 0.0},
      {".5", 0.5},      {"  \t-7.25", -7.25}, {"+3", 3.0}, {"", 0.0},       {"   ", 0.0},
      {"2e+2", 200.0},  {"2e-", 2.0},    {"5E1x", 50.0},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.text), c.number) << c.text;

  // A lone sign gives a zero that keeps the sign.
  EXPECT_TRUE(std::signbit(parse("-")));
  EXPECT_EQ(parse("-"), 0.0);
}

TEST(NumberText, ParseIsExactToTheLastBit) {
  // The digit-by-digit accumulation gives these bits, which differ from a correctly rounded
  // parse (strtod) for the first two; stored values compared by the game depend on them.
  struct Case {
    const char* text;
    uint64_t bits;
  };
  const Case cases[] = {
      {"9.95", 0x4023e66666666667},
      {"3.14159", 0x400921f9f01b866f},
      {"-2.5e-3", 0xbf647ae147ae147b},
  };
  for (const Case& c : cases) EXPECT_EQ(std::bit_cast<uint64_t>(parse(c.text)), c.bits) << c.text;

  // The exponent is capped at 308, so a huge exponent stays finite instead of overflowing.
  const double capped = parse("1e400");
  EXPECT_TRUE(std::isfinite(capped));
  EXPECT_NEAR(capped / 1e308, 1.0, 1e-12);
  EXPECT_EQ(parse("1e99999999999999999999"), capped);
}

TEST(NumberText, StringToInt) {
  struct Case {
    const char* text;
    int number;
  };
  const Case cases[] = {
      {"  42", 42}, {"+42", 42}, {"-42", -42}, {"0042", 42}, {"4 2", 4}, {"-", 0},
      {"", 0},      {"000", 0},  {"0-5", -5},  {"- 5", 0},   {"12x", 12},
      {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
      // Overflow wraps modulo 2^32 instead of being undefined.
      {"2147483648", std::numeric_limits<int>::min()},
      {"4294967297", 1},
      {"99999999999", 1215752191},
  };
  for (const Case& c : cases) EXPECT_EQ(string_to_int(c.text), c.number) << c.text;
}

TEST(NumberText, IntToTextAndPadding) {
  EXPECT_EQ(int_to_text(0), "0");
  EXPECT_EQ(int_to_text(7), "7");
  EXPECT_EQ(int_to_text(-1234567), "-1234567");
  EXPECT_EQ(int_to_string(std::numeric_limits<int>::max()), "2147483647");
  EXPECT_EQ(int_to_text(std::numeric_limits<int>::min()), "-2147483648");

  EXPECT_EQ(pad_string("7", 3), "007");
  EXPECT_EQ(pad_string("1234", 3), "1234");
  EXPECT_EQ(pad_string("5", -2), "5");
  EXPECT_EQ(concat_strings("ab", "cd"), "abcd");
  EXPECT_EQ(concat_strings_rvalue("ab", std::string("cd")), "abcd");
}

TEST(Numbers, TruncI32) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in;
    int32_t out;
  };
  const Case cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {2147483647.9, 2147483647},
      {-2147483648.9, std::numeric_limits<int32_t>::min()},
      {2147483648.0, std::numeric_limits<int32_t>::min()},
      {-2147483649.0, std::numeric_limits<int32_t>::min()},
      {1e20, std::numeric_limits<int32_t>::min()},
      {nan, std::numeric_limits<int32_t>::min()},
      {inf, std::numeric_limits<int32_t>::min()},
      {-inf, std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(trunc_i32(c.in), c.out) << c.in;
}

TEST(Numbers, DivisionByZeroGivesNaN) {
  EXPECT_TRUE(std::isnan(divide_or_nan(1.0, 0.0)));
  EXPECT_TRUE(std::isnan(divide_or_nan(0.0, -0.0)));
  EXPECT_EQ(divide_or_nan(1.0, 4.0), 0.25);
  EXPECT_TRUE(std::isnan(divide_f32_or_nan(3.0, 0.0)));
  // Single precision: 1/3 is rounded to float before it comes back as a double.
  EXPECT_EQ(divide_f32_or_nan(1.0, 3.0), static_cast<double>(1.0f / 3.0f));
  EXPECT_NE(divide_f32_or_nan(1.0, 3.0), 1.0 / 3.0);
}

}  // namespace
