#include <gtest/gtest.h>

#include <string>

#include "game/dialogue/dialogue.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"

namespace dialogue_tokenizer_test {

using level_test::LevelFixture;
using level_test::LevelStart;

struct Tokenizer {
  LevelFixture level{LevelStart::bare};
  FrameObject* anchor = level.place(type_id::ViewAnchor, 0, 0);
  FrameObject* state = level.place(type_id::DialogueText, 0, 0);

  std::string run(const std::string& source, void (*skip)(GameFrame&) = skip_text) {
    level.text(*anchor, alt::ViewAnchor::dialogue_text) = source;
    level.call(skip);
    return level.text(*anchor, alt::ViewAnchor::dialogue_text_processed);
  }
};

struct Case {
  const char* source;
  const char* tokens;
};

TEST(DialogueTokenizer, SourceBytesBecomeTokens) {
  const Case cases[] = {
      {"Hi!", "41|74|1"},
      {"A B", "34|2|35"},
      {"{pace0.50}Got", "{pace0.50}|40|80|85"},
      {"{lock}", "{lock}"},
      {"ab{lock}", "66|67|{lock}"},
      {"A\nB", "34|{new}|35"},
      {"A{new}B", "34|{new}|35"},
      {"\xC5", "116"},                    // Windows-1252 capital A with ring
      {"\xE9t\xE9", "97|85|97"},          // e acute
      {"\x9C\x8C\xFF\xD2", "142|123|144|155"},
      {"\x80", ""},                        // no glyph: an empty token, and none at the end
      {"a\x80" "b", "66||67"},
      {"a\rb", "66||67"},                  // a carriage return has no glyph either
      {"{skip1000}{life015}{font02}{bub05}{dye04}{type01}{size1.50}{fade050}{sound1.5}x",
       "{skip1000}|{life015}|{font02}|{bub05}|{dye04}|{type01}|{size1.50}|{fade050}|{sound1.5}|89"},
      {"{next\\12\\-40\\8\\}", "{next\\12\\-40\\8\\}"},
      {"?{ask\\7\\}", "32|{ask\\7\\}"},
      // Token-list codes are not source codes: their bytes show as characters.
      {"{kill0060}", "92|76|74|77|77|17|17|23|17|94"},
      {"{below}", "92|67|70|77|80|88|94"},
      {"{x}", "92|89|94"},
      // After "{new" the step still tests the exclamation mark, the space and the signs up to the
      // slash at the moved position, in the same token; anything else there is skipped.
      {"A{new!B", "34|{new}1|35"},
      {"A{new B", "34|{new}2|35"},
      {"A{new{lock}", "34|{new}|77|80|68|76|94"},
      {"", ""},
  };
  Tokenizer t;
  for (const Case& c : cases) EXPECT_EQ(t.run(c.source), c.tokens) << c.source;
}

// A code copies its fixed count of bytes whatever they hold, so a malformed argument moves the
// seams: a short one takes the next byte into the code, a long one leaves its last bytes as
// glyphs, and a code whose test comes later in the same step joins the token. "{ask" and "{next"
// measure their fields in the whole text: an earlier backslash changes the length they copy.
TEST(DialogueTokenizer, MalformedCodesMoveTheSeams) {
  const Case cases[] = {
      {"{pace0.5}Go", "{pace0.5}G|80"},
      {"{dye4}a", "{dye4}a"},
      {"{pace0.500}a", "{pace0.500|94|66"},
      {"a\\b{ask\\7\\}c", "66|61|67|{ask\\7\\}c"},
      {"x\\y{next\\2\\0\\0\\}z", "89|61|90|{next\\2\\0\\0\\}z"},
      {"{pace0.50{lock}", "{pace0.50{{lock}"},
      {"{pace0.50abc", "{pace0.50a|67|68"},
      {"{pace0.5", "{pace0.5"},
  };
  Tokenizer t;
  for (const Case& c : cases) EXPECT_EQ(t.run(c.source), c.tokens) << c.source;
}

TEST(DialogueTokenizer, EachCallStartsAfreshAndEndsPastTheText) {
  Tokenizer t;
  EXPECT_EQ(t.run("{lock}ab"), "{lock}|66|67");
  EXPECT_EQ(t.run("{lock}ab"), "{lock}|66|67");
  // The codes run the position ahead of the steps: the surplus steps read past the end.
  EXPECT_GE(t.level.value(*t.state, alt::DialogueText::read_position), 8);
  EXPECT_EQ(t.level.value(*t.state, alt::DialogueText::code_flag), 0);
}

TEST(DialogueTokenizer, EachFrameTokenizesOnlyBehindItsFunctionGroupByte) {
  Tokenizer t;
  t.level.set_flag(level_flag::function_groups_active, false);
  t.level.text(*t.anchor, alt::ViewAnchor::dialogue_text_processed) = "old";
  EXPECT_EQ(t.run("ab"), "old");
  EXPECT_EQ(t.run("ab", skip_text_body), "66|67");
  t.level.f.group_flags.start_function_groups_active = 0;
  t.level.text(*t.anchor, alt::ViewAnchor::dialogue_text_processed) = "old";
  EXPECT_EQ(t.run("ab", skip_text_start), "old");
  t.level.f.group_flags.start_function_groups_active = 1;
  EXPECT_EQ(t.run("ab", skip_text_start), "66|67");
}

}  // namespace
