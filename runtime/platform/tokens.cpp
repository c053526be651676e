/*
 * Scans from the left for one separator character and cuts out just the token asked for. Fetching
 * and counting differ at a trailing separator: "a,b," counts 3, yet token 3 comes back empty
 * because the scan has ended.
 */
#include "runtime/platform/tokens.h"

#include <algorithm>

std::string get_token(const std::string& text, int n, const std::string& delimiter) {
  if (n < 1) return {};
  if (delimiter.empty()) return n == 1 ? text : std::string{};
  const char separator = delimiter[0];
  size_t start = 0;
  int index = 1;
  // A trailing separator ends the text: no empty token follows it.
  while (start < text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (index == n) return text.substr(start, end - start);
    ++index;
    // For "a,b" the last token ends at 3, the text's size, so start becomes 4 and the loop stops.
    start = end + 1;
  }
  return {};
}

std::string get_token_default(const std::string& text, int n) { return get_token(text, n, ","); }

int count_tokens(const std::string& text, const std::string& delimiter) {
  if (text.empty() || delimiter.empty()) return 1;
  return static_cast<int>(std::count(text.begin(), text.end(), delimiter[0])) + 1;
}

int count_tokens_default(const std::string& text) { return count_tokens(text, ","); }
