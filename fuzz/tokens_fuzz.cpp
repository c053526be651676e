// Tokens: the separated strings game state is kept in ("3,120,40", "key+lock"). The first byte
// splits the input into the delimiter and the text. Splitting and counting must agree: the
// tokens joined with the separator give the text back.
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/platform/tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  FuzzInput in(data, size);
  const size_t delimiter_length = in.u8() % 4;
  const auto delimiter_bytes = in.bytes(delimiter_length);
  const auto text_bytes = in.rest();
  const std::string delimiter(delimiter_bytes.begin(), delimiter_bytes.end());
  const std::string text(text_bytes.begin(), text_bytes.end());

  const int count = count_tokens(text, delimiter);
  fuzz_check(count >= 1, "at least one token");
  fuzz_check(get_token(text, 0, delimiter).empty() && get_token(text, count + 1, delimiter).empty(),
             "tokens outside 1..count are empty");
  if (delimiter.empty()) {
    fuzz_check(count == 1 && get_token(text, 1, delimiter) == text, "no delimiter: the text is the token");
    return 0;
  }
  // Joining every token would take count^2 for a text of separators; a few are enough.
  if (count <= 64) {
    std::string joined;
    for (int n = 1; n <= count; ++n) {
      if (n > 1) joined += delimiter[0];
      joined += get_token(text, n, delimiter);
    }
    fuzz_check(joined == text, "tokens joined give the text");
  }
  get_token_default(text, count);
  count_tokens_default(text);
  return 0;
}
