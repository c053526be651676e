// The choice menu: the cursor's steps, wrap and no-wrap clamps, hold-to-repeat, the confirm and
// back keys with their wait tick, and the lore page's close keys.

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <vector>

#include "game/menus/menu_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace choice_menu_test {

using level_test::LevelFixture;
using namespace menu_test;
using namespace alt::HudPiece::MenuPiece;

struct Cursor {
  LevelFixture level{level_test::LevelStart::game};
  Sprite* piece = nullptr;
  Cursor() {
    hud_test::start(level);
    piece = place_menu_piece(level, 100, 100, menu::kCursorRole);
  }
  FrameObject& controls() { return level.first(type_id::ControlState); }
  double& hold(alt::ValueSlot slot) { return level.value(controls(), slot); }
  double& signal() { return hold(alt::ControlState::confirm_cancel_hold); }
  void run(void (*leaf)(GameFrame&)) {
    on_pieces(level, {piece}, [&] { leaf(level.f); });
  }
  // A key pressed in this update, for leaves called directly.
  void press(int code) {
    game_manager().on_key(code, true);
    pressed.push_back(code);
  }
  ~Cursor() {
    for (int code : pressed) game_manager().on_key(code, false);
  }
  std::vector<int> pressed;
};

// One step of the cursor on a list of rows 0 .. last: where it lands, the wrap mark (value 21) and
// the hold time the step leaves.
struct StepCase {
  const char* what;
  bool across;
  double last, row, hold, no_wrap;
  double row_after, wrap_after, hold_after;
};

TEST(ChoiceMenu, StepsWrapsAndClampsTable) {
  const StepCase cases[] = {
      {"down past the last row wraps to row 0", false, 2, 2, 1, 0, 0, 1, 10},
      {"a list that does not wrap stays on its last row", false, 2, 2, 1, 1, 2, 0, 10},
      {"up past row 0 wraps to the last row", false, 2, 0, -1, 0, 2, -1, -10},
      {"a list that does not wrap stays on row 0", false, 2, 0, -1, 1, 0, 0, -10},
      {"a one-row list wraps onto itself", false, 0, 0, 1, 0, 0, 1, 10},
      {"across, right past the end wraps without a mark", true, 2, 2, 1, 0, 0, 0, 10},
      {"across, left past row 0 wraps without a mark", true, 3, 0, -1, 0, 3, 0, -10},
      {"a hold of exactly 30 is no repeat", false, 5, 2, 30, 0, 2, 0, 30},
      {"a hold beyond 30 repeats (a fresh clock is due)", false, 5, 2, 31, 0, 3, 0, 31},
      {"a hold beyond -30 repeats upward", false, 5, 2, -31, 0, 1, 0, -31},
  };
  for (const StepCase& c : cases) {
    Cursor t;
    open_list(t.level, c.row, c.last);
    t.level.value(*t.piece, alt::HudPiece::no_wrap) = c.no_wrap;
    const alt::ValueSlot slot = c.across ? alt::ControlState::hold_horizontal : alt::ControlState::hold_vertical;
    t.hold(slot) = c.hold;
    t.run(c.across ? step_choice_cursor_horizontal : step_choice_cursor_vertical);
    EXPECT_EQ(key(t.level, "choicemenu"), c.row_after) << c.what;
    EXPECT_EQ(t.level.value(*t.piece, wrap), c.wrap_after) << c.what;
    EXPECT_EQ(t.hold(slot), c.hold_after) << c.what;
  }
}

// A step pops the cursor to its image width, reports the move in "choicechanged" and plays sound 3
// on channel 41 (counted from 1), lower for a step back.
TEST(ChoiceMenu, StepReportsTheMoveWithItsSound) {
  for (double hold : {1.0, -1.0}) {
    Cursor t;
    open_list(t.level, 1, 2);
    hud::set_width(*t.piece, 3 * t.piece->image_width());
    t.hold(alt::ControlState::hold_vertical) = hold;
    t.run(run_choice_menu);
    EXPECT_EQ(key(t.level, "choicechanged"), hold);
    EXPECT_EQ(t.piece->get_width(), t.piece->image_width());
    t.level.step();
    ASSERT_EQ(hud_test::sounds_played(t.level, 3, 40), 1);
    for (const level_test::PlayedSound& s : t.level.sounds()) {
      if (s.sound == sound_id::blip) {
        EXPECT_FLOAT_EQ(s.frequency, hold > 0 ? 1.0f : 0.85f);
      }
    }
  }
}

// Holding a direction: one step at the press, nothing until the hold passes 30 (a third of a second
// later), then a step every 0.08 s, whatever the frame rate.
TEST(ChoiceMenu, HoldRepeatsEveryEightyMilliseconds) {
  LevelFixture level{level_test::LevelStart::game};
  open_pause_menu(level);
  level.run(kUntilChoices);  // the main page's list runs across
  std::vector<int> steps;
  for (int pass = 1; pass <= 60; ++pass) {
    level.step(control_bit::right);
    if (has(level, "choicechanged")) steps.push_back(pass);
  }
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0], 1);
  EXPECT_GE(steps[1], 22);
  EXPECT_LE(steps[1], 27);
  for (size_t i = 2; i < steps.size(); ++i) {
    EXPECT_GE(steps[i] - steps[i - 1], 4);
    EXPECT_LE(steps[i] - steps[i - 1], 5);
  }
  EXPECT_GE(steps.size(), 8u);
  EXPECT_LE(steps.size(), 10u);
}

// Confirm records the row of the active list from clock 30; back is taken at any clock once
// "waitingpause" is gone; a recorded choice is not overwritten; both sound on channel 40.
TEST(ChoiceMenu, ConfirmAndBack) {
  Cursor t;
  open_list(t.level, 2, 3);
  Hashtable& scene = t.level.scene();
  scene.set_double_if_absent("menucreation", 29);
  t.signal() = 1;
  t.run(run_choice_menu);
  EXPECT_FALSE(has(t.level, "choicemade0"));
  scene.set_double("menucreation", 30);
  t.run(run_choice_menu);
  EXPECT_EQ(key(t.level, "choicemade0"), 2);
  EXPECT_EQ(key(t.level, "choicewaittick"), 0);
  t.level.step();
  EXPECT_EQ(hud_test::sounds_played(t.level, 127, 39), 1);
  t.signal() = 1;  // the pass cleared the signal
  scene.set_double("choicemenu", 1);
  t.run(run_choice_menu);
  EXPECT_EQ(key(t.level, "choicemade0"), 2);
  scene.set_double("whatmenu", 1);
  t.run(run_choice_menu);
  EXPECT_EQ(key(t.level, "choicemade1"), 1);

  scene.set_double("menucreation", 0);
  scene.set_double_if_absent("waitingpause", 5);
  t.signal() = -1;
  t.run(run_choice_menu);
  EXPECT_FALSE(has(t.level, "choiceback"));
  scene.remove("waitingpause");
  t.run(run_choice_menu);
  EXPECT_EQ(key(t.level, "choiceback"), 1);
  t.level.step();
  EXPECT_EQ(hud_test::sounds_played(t.level, 128, 39), 1);
}

// The wait tick made by a confirm: the next update skips the input, the one after removes the tick
// and takes input again.
TEST(ChoiceMenu, WaitTickSkipsOneUpdate) {
  Cursor t;
  open_list(t.level, 0, 3);
  t.level.global(global_value::pause_menu_code) = 1;  // a menu with no page of its own
  t.level.scene().set_double_if_absent("choicewaittick", 0);
  t.hold(alt::ControlState::hold_vertical) = 1;
  t.level.call([&] { run_menu_group(t.level.f); });
  EXPECT_EQ(key(t.level, "choicewaittick"), 1);
  EXPECT_EQ(key(t.level, "choicemenu"), 0);
  t.level.call([&] { run_menu_group(t.level.f); });
  EXPECT_FALSE(has(t.level, "choicewaittick"));
  EXPECT_EQ(key(t.level, "choicemenu"), 1);
}

// Return and Space confirm, Escape backs out, on the title's load page only (page 17 with "menu").
TEST(ChoiceMenu, KeysCountOnTheLoadPageOnly) {
  for (bool title : {true, false}) {
    Cursor t;
    open_list(t.level, 3, 4);
    Hashtable& scene = t.level.scene();
    scene.set_double_if_absent("newpause", pause_page::save);
    scene.set_double_if_absent("menucreation", 30);
    if (title) scene.set_double_if_absent("menu", 3);
    t.press(SDLK_RETURN);
    t.run(run_choice_menu);
    EXPECT_EQ(has(t.level, "choicemade0"), title);
    t.signal() = 0;
    t.press(SDLK_ESCAPE);
    t.run(run_choice_menu);
    EXPECT_EQ(has(t.level, "choiceback"), title);
  }
}

// The load page maps its keys before it takes an answer: Escape pressed with Return in one update
// is a back alone, no choice made.
TEST(ChoiceMenu, EscapeWithReturnInOneUpdateIsABackAlone) {
  Cursor t;
  open_list(t.level, 3, 4);
  Hashtable& scene = t.level.scene();
  scene.set_double_if_absent("newpause", pause_page::save);
  scene.set_double_if_absent("menucreation", 30);
  scene.set_double_if_absent("menu", 3);
  t.press(SDLK_RETURN);
  t.press(SDLK_ESCAPE);
  t.run(run_choice_menu);
  EXPECT_FALSE(has(t.level, "choicemade0"));
  EXPECT_TRUE(has(t.level, "choiceback"));
}

// The lore page's close keys ask for page 11: back, confirm, a fresh pause press (then used up) or,
// from clock 10, Escape; a pause hold from before does nothing; a second request changes nothing.
TEST(ChoiceMenu, CloseKeysAskForTheTweakList) {
  struct Case {
    double signal, pause_hold;
    bool escape;
    double clock;
    bool closes;
    double pause_after;
  } cases[] = {
      {-1, 0, false, 30, true, 0}, {1, 0, false, 30, true, 0},    {0, 4, false, 30, true, 10},
      {0, 12, false, 30, false, 12}, {0, 0, true, 10, true, 0},   {0, 0, true, 9, false, 0},
  };
  for (const Case& c : cases) {
    Cursor t;
    t.level.scene().set_double_if_absent("menucreation", c.clock);
    if (c.escape) t.press(SDLK_ESCAPE);
    t.signal() = c.signal;
    t.hold(alt::ControlState::hold_button_80) = c.pause_hold;
    t.level.call([&] { menu_close_on_key(t.level.f); });
    EXPECT_EQ(has(t.level, "endpause"), c.closes);
    if (c.closes) {
      EXPECT_EQ(key(t.level, "endpause"), pause_page::crafting);
    }
    EXPECT_EQ(t.hold(alt::ControlState::hold_button_80), c.pause_after);
  }
  Cursor t;
  t.level.scene().set_double_if_absent("endpause", pause_page::none);
  t.signal() = 1;
  t.level.call([&] { menu_close_on_key(t.level.f); });
  EXPECT_EQ(key(t.level, "endpause"), pause_page::none);
}

}  // namespace
