// Number text: the game's own parsing and formatting of numbers. The input is read as text and,
// for the formatting side, its first eight bytes as a double. An int formatted and parsed again
// is itself; a formatted double parses back within its five-decimal rounding.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/scene/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  const std::string text(reinterpret_cast<const char*>(data), size);

  const double parsed = parse_double(text);
  const int as_int = string_to_int(text);
  fuzz_check(string_to_int(int_to_text(as_int)) == as_int, "int text round trip");
  format_number(parsed);
  pad_string(text, static_cast<int>(size % 64));

  double bits_value = 0.0;
  std::memcpy(&bits_value, data, std::min(size, sizeof bits_value));
  const std::string formatted = format_number(bits_value);
  if (std::isfinite(bits_value) && std::fabs(bits_value) < 1e9) {
    const double back = parse_double(formatted);
    fuzz_check(std::fabs(back - bits_value) <= 0.5e-5 * (1.0 + std::fabs(bits_value)) + 1e-9,
               "formatted number parses back");
  }
  return 0;
}
