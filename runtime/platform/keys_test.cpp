/*
 * Checks the key list by feeding it events by hand and calling update where a new pass would
 * begin, then reading back states, order and last_code. One test goes through a GameManager to see
 * that keys and mouse buttons stay in separate lists, and the last one compares display names with
 * a table.
 */
#include "runtime/platform/keys.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "runtime/platform/game_manager.h"

namespace keys_test {

TEST(KeyList, KeyGoesFromPressedToHeldToGone) {
  KeyList keys;
  keys.on_down('a');
  EXPECT_TRUE(keys.is_pressed('a'));
  EXPECT_TRUE(keys.is_down('a'));
  EXPECT_TRUE(keys.any_pressed());

  // Stands for the start of the next pass: the key stays down but no longer counts as pressed.
  keys.update();
  EXPECT_FALSE(keys.is_pressed('a'));
  EXPECT_TRUE(keys.is_down('a'));
  EXPECT_FALSE(keys.any_pressed());

  keys.on_up('a');
  EXPECT_FALSE(keys.is_down('a'));
  EXPECT_EQ(keys.count, 1);  // listed as released until the next pass
  keys.update();
  EXPECT_EQ(keys.count, 0);
}

// The release overwrites the pressed state before anything asks, so only last_code still shows the
// tap.
TEST(KeyList, DownAndUpInOnePumpIsNeitherDownNorPressed) {
  KeyList keys;
  keys.on_down('a');
  keys.on_up('a');
  EXPECT_FALSE(keys.is_down('a'));
  EXPECT_FALSE(keys.is_pressed('a'));
  EXPECT_EQ(keys.last_code, 'a');
}

TEST(KeyList, ReleasedAndPressedAgainInOnePassIsPressed) {
  KeyList keys;
  keys.on_down('a');
  keys.update();
  keys.on_up('a');
  keys.on_down('a');
  EXPECT_TRUE(keys.is_pressed('a'));
  // The second press reuses the released entry, so the code is not listed twice.
  EXPECT_EQ(keys.count, 1);
}

TEST(KeyList, SeventeenthKeyIsNotListedButIsTheLastCode) {
  KeyList keys;
  // Codes 100 to 115 fill all sixteen places.
  for (int code = 0; code < KeyList::kCapacity; ++code) keys.on_down(100 + code);
  keys.on_down(500);
  EXPECT_EQ(keys.count, KeyList::kCapacity);
  EXPECT_FALSE(keys.is_down(500));
  EXPECT_EQ(keys.last_code, 500);
}

TEST(KeyList, RemovalMovesTheLastEntryIntoTheGap) {
  KeyList keys;
  for (int code : {1, 2, 3, 4}) keys.on_down(code);
  // Makes all four entries held first, so the two releases are the only changes the second update
  // has to handle.
  keys.update();
  keys.on_up(1);
  keys.on_up(4);
  keys.update();
  // 1 is replaced by 4, which is released too and replaced by 3: order 3, 2.
  ASSERT_EQ(keys.count, 2);
  EXPECT_EQ(keys.entries[0].code, 3);
  EXPECT_EQ(keys.entries[1].code, 2);
  EXPECT_EQ(keys.entries[0].state, KeyState::held);
}

// The entry is really listed here; the queries answer false because of the sign of the code.
TEST(KeyList, NegativeCodesAreNeverDown) {
  KeyList keys;
  keys.on_down(-1);
  EXPECT_FALSE(keys.is_down(-1));
  EXPECT_FALSE(keys.is_pressed(-1));
}

TEST(KeyList, UnlistedKeyUpIsIgnored) {
  KeyList keys;
  keys.on_up('q');
  EXPECT_EQ(keys.count, 0);
}

// Button 1 must not show up as key code 1, and each list keeps its own last_code.
TEST(GameManagerKeys, KeysAndMouseButtonsFeedTheirOwnLists) {
  GameManager manager;
  manager.on_key('x', true);
  manager.on_mouse_button(1, true);
  EXPECT_TRUE(manager.keys.is_pressed('x'));
  EXPECT_TRUE(manager.mouse_buttons.is_pressed(1));
  EXPECT_FALSE(manager.keys.is_down(1));
  EXPECT_EQ(manager.mouse_buttons.last_code, 1);
  EXPECT_EQ(manager.keys.last_code, 'x');
}

// The cases take both ends of each range, where an offset error would show, and some codes that
// have no name.
TEST(KeyNames, NamesFromTheTable) {
  const std::pair<int, const char*> cases[] = {
      {1, "Mouse Left"},
      {5, "Mouse X2"},
      {SDLK_RETURN, "Return"},
      {SDLK_KP_ENTER, "Return"},
      {SDLK_BACKSPACE, "Backspace"},
      {'0', "0"},
      {'9', "9"},
      {'a', "A"},
      {'z', "Z"},
      {SDLK_F1, "F1"},
      {SDLK_F12, "F12"},
      {SDLK_F13, "F13"},
      {SDLK_F24, "F24"},
      {SDLK_PAUSE, "Break"},
      {SDLK_SCROLLLOCK, "Scrollock"},
      {SDLK_PAGEDOWN, "Page down"},
      {SDLK_UP, "Up"},
      {SDLK_KP_MINUS, "-"},
      {SDLK_KP_1, "1 numeric"},
      {SDLK_KP_9, "9 numeric"},
      {SDLK_KP_0, "0 numeric"},
      {SDLK_KP_DECIMAL, "Decimal"},
      {SDLK_CLEAR, "Clear"},
      {SDLK_RGUI, "Right Window"},
      {SDLK_PRINTSCREEN, ""},
      {'A', ""},  // SDL key codes of letters are lower case
      {0, ""},
      {-1, ""},
  };
  // get_key_name returns a std::string, so this compares the text and not the pointers.
  for (const auto& [code, name] : cases) EXPECT_EQ(get_key_name(code), name) << "code " << code;
}

}  // namespace
