#include "runtime/scene/text_bank.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/scene/alterables.h"

namespace text_bank_test {

const std::string kLong(100, 'x');

TEST(TextBank, AKeptBufferServesTheNextLongTextWithItsContent) {
  TextBank bank(4);
  std::string gone = kLong;
  const char* storage = gone.data();
  bank.keep(gone);
  EXPECT_TRUE(gone.empty());
  ASSERT_EQ(bank.kept(), 1u);

  std::string fresh = "ab";
  bank.give_room(fresh, 80);
  EXPECT_EQ(fresh.data(), storage) << "the kept buffer, not a new one";
  EXPECT_EQ(fresh, "ab");
  EXPECT_EQ(bank.kept(), 0u) << "a short text has no buffer to leave in its place";

  // A grown text that needs more room swaps its own buffer in for the one it takes.
  std::string big(300, 'y');
  bank.keep(big);
  std::string grown(40, 'z');
  const char* own = grown.data();
  bank.give_room(grown, 200);
  EXPECT_EQ(grown, std::string(40, 'z'));
  EXPECT_GE(grown.capacity(), 200u);
  ASSERT_EQ(bank.kept(), 1u);
  std::string next;
  bank.assign(next, std::string(30, 'w'));
  EXPECT_EQ(next.data(), own) << "the buffer left in its place serves the next text";
  EXPECT_EQ(next, std::string(30, 'w'));
}

TEST(TextBank, KeepsOnlyGrownBuffersAndNoMoreThanItsLimit) {
  TextBank bank(2);
  std::string short_text = "short";
  bank.keep(short_text);
  EXPECT_EQ(bank.kept(), 0u);
  EXPECT_TRUE(short_text.empty());
  for (int i = 0; i < 3; ++i) {
    std::string t = kLong;
    bank.keep(t);
    EXPECT_TRUE(t.empty());
  }
  EXPECT_EQ(bank.kept(), 2u);

  // Nothing large enough: the text grows on its own and the bank is left as it was.
  std::string huge;
  bank.give_room(huge, 5000);
  EXPECT_GE(huge.capacity(), 5000u);
  EXPECT_EQ(bank.kept(), 2u);
  // Room already there takes nothing.
  bank.give_room(huge, 10);
  EXPECT_EQ(bank.kept(), 2u);
}

TEST(TextBank, ReadyBuffersServeTheFirstLongTextsBeforeAnyIsKept) {
  TextBank bank(4, 2);
  EXPECT_EQ(bank.kept(), 2u);
  std::string first;
  bank.give_room(first, 40);
  EXPECT_GE(first.capacity(), 40u);
  // A short text had no buffer of its own to leave in the place it took.
  EXPECT_EQ(bank.kept(), 1u);
  // More ready buffers than places: only the places are filled.
  EXPECT_EQ(TextBank(1, 3).kept(), 1u);
}

TEST(TextBank, AnObjectsTextsOutliveItsAlterables) {
  AlterablesPool pool;
  Alterables* block = pool.get();
  block->strings[7] = kLong;
  const char* storage = block->strings[7].data();
  pool.release(block);

  std::string text;
  text_bank().give_room(text, kLong.size());
  EXPECT_EQ(text.data(), storage);
}

}  // namespace
