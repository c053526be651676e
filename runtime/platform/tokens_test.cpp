#include "runtime/platform/tokens.h"

#include <gtest/gtest.h>

namespace tokens_test {

struct TokenCase {
  const char* text;
  int n;
  const char* delimiter;
  const char* expected;
};

TEST(Tokens, TakesTheNthToken) {
  const TokenCase cases[] = {
      {"a,b,c", 2, ",", "b"},
      {"a,b,c", 1, ",", "a"},
      {"a,b,c", 3, ",", "c"},
      {"a,b,c", 4, ",", ""},
      {"a,b,c", 0, ",", ""},
      {"a,b,c", -1, ",", ""},
      {"a,,c", 2, ",", ""},
      {"a,,c", 3, ",", "c"},
      {"a,b,", 3, ",", ""},  // no token after a trailing separator
      {",b", 1, ",", ""},
      {"", 1, ",", ""},
      {"a;b", 2, ";,", "b"},  // only the first character of the delimiter counts
      {"a,b", 2, ";,", ""},
      {"key+lock", 2, "+", "lock"},
      // An empty delimiter splits nothing: the whole text is the one token.
      {"a,b", 1, "", "a,b"},
      {"a,b", 2, "", ""},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(get_token(c.text, c.n, c.delimiter), c.expected)
        << "text '" << c.text << "' n " << c.n << " delimiter '" << c.delimiter << "'";
  }
  EXPECT_EQ(get_token_default("x,y", 2), "y");
}

TEST(Tokens, CountsSeparatorsPlusOne) {
  EXPECT_EQ(count_tokens_default("a,b,"), 3);
  EXPECT_EQ(count_tokens_default(""), 1);
  EXPECT_EQ(count_tokens_default("abc"), 1);
  EXPECT_EQ(count_tokens_default(",,"), 3);
  EXPECT_EQ(count_tokens("a+b+c", "+"), 3);
  EXPECT_EQ(count_tokens("a,b", ""), 1);
}

}  // namespace
