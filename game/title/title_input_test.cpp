/*
 * Drives the title's input group and checks the scene keys x, y, confirm and deny that it leaves
 * behind. The table test runs whole steps on one title, so a pass starts from the hold timers the
 * pass before it left. The axis test calls the group directly, so that the value it puts in the
 * axis is the one the group reads. The last two tests cover input that is held back: on the
 * binding pages and while the intro skip runs.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>

#include "game/kit/testing/level_fixture.h"
#include "game/title/title.h"
#include "runtime/platform/control_bindings.h"
#include "game/objects/alterable_names/level.h"

namespace title_input_test {

using level_test::LevelFixture;
using level_test::LevelStart;

struct Pass {
  const char* what;
  std::function<void(LevelFixture&)> input;  // before the pass
  // Control bits held for this pass alone, while a key set with key_down stays down until a later
  // row releases it.
  int bits;
  double x, y, confirm, deny;
};

// Keys, control bits and the pad axis, pass by pass, into the scene keys the title menus read.
TEST(TitleInput, KeysBitsAndTheAxisBecomeTheMenuKeys) {
  LevelFixture title(LevelStart::title);
  title.step();
  auto none = [](LevelFixture&) {};
  // The order of the rows matters. Turning down at -11 adds 1 and is still negative, so the timer
  // restarts at 1 and snaps to 10; with both keys held, 10 drops to 9, flips to -1 and gains 1,
  // which gives 0.
  const Pass passes[] = {
      {"up pressed", [](LevelFixture& t) { t.key_down(SDLK_UP); }, 0, 0, -10, 0, 0},
      {"up held", none, 0, 0, -11, 0, 0},
      {"turned down", [](LevelFixture& t) { t.key_up(SDLK_UP); t.key_down(SDLK_DOWN); }, 0, 0, 10, 0, 0},
      {"both held", [](LevelFixture& t) { t.key_down(SDLK_UP); }, 0, 0, 0, 0, 0},
      {"released", [](LevelFixture& t) { t.key_up(SDLK_UP); t.key_up(SDLK_DOWN); }, 0, 0, 0, 0, 0},
      {"right bit", none, control_bit::right, 10, 0, 0, 0},
      {"right bit held", none, control_bit::right, 11, 0, 0, 0},
      {"return", [](LevelFixture& t) { t.tap_key(SDLK_RETURN); }, 0, 0, 0, 10, 0},
      {"confirm lasts one pass", none, 0, 0, 0, 0, 0},
      {"escape", [](LevelFixture& t) { t.key_down(SDLK_ESCAPE); }, 0, 0, 0, 0, 10},
      {"escape held", none, 0, 0, 0, 0, 10},
      {"escape up", [](LevelFixture& t) { t.key_up(SDLK_ESCAPE); }, 0, 0, 0, 0, 0},
      {"pad button", none, control_bit::button_80, 0, 0, 10, 0},
  };
  for (const Pass& p : passes) {
    p.input(title);
    title.step(p.bits);
    Hashtable& scene = title.scene();
    EXPECT_EQ(scene.get_number("x"), p.x) << p.what;
    EXPECT_EQ(scene.get_number("y"), p.y) << p.what;
    EXPECT_EQ(scene.get_number("confirm"), p.confirm) << p.what;
    EXPECT_EQ(scene.get_number("deny"), p.deny) << p.what;
  }
}

// The pad's confirm axis (written by the control group) latches "confirmdeny" while it is away
// from rest, so a held stick gives one confirm and no key press gets through meanwhile.
TEST(TitleInput, ThePadAxisLatchesUntilItReturnsToRest) {
  LevelFixture title(LevelStart::title);
  title.step();
  double& axis = title.value(title.first(type_id::ControlState), alt::ControlState::confirm_cancel_hold);
  Hashtable& scene = title.scene();
  axis = 1;
  title.call(title_input_group);
  EXPECT_EQ(scene.get_number("confirm"), 10);
  EXPECT_EQ(title.global(global_value::scratch_counter), 2);  // from the pad
  // The axis is still at 1, but the latch set by the first call zeroes this confirm.
  title.call(title_input_group);
  EXPECT_EQ(scene.get_number("confirm"), 0);
  axis = 0;
  title.call(title_input_group);
  EXPECT_FALSE(scene.has("confirmdeny"));
  axis = -1;
  title.call(title_input_group);
  EXPECT_EQ(scene.get_number("deny"), 10);
}

// The release check in hold_axis stands outside its page condition, so x still falls to 0 here.
TEST(TitleInput, BindingPagesTakeNoLeftAndRightButStillReleaseThem) {
  LevelFixture title(LevelStart::title);
  title.step();
  // 25 is past the snap size of 10, so an unchanged value shows that left neither counted nor
  // restarted the timer.
  title.scene().set_double("x", 25);
  title.scene().set_double("menu2", 9);
  title.key_down(SDLK_LEFT);
  title.step();
  EXPECT_EQ(title.scene().get_number("x"), 25);
  title.key_up(SDLK_LEFT);
  title.step();
  EXPECT_EQ(title.scene().get_number("x"), 0);
}

TEST(TitleInput, TheGroupWaitsForTheSkipOfTheIntroToRunOut) {
  LevelFixture title(LevelStart::title);
  title.step();
  title.scene().set_int_if_absent("intro_skipped", 30);
  title.key_down(SDLK_UP);
  title.step();
  // Had the group run, this press would have given -10.
  EXPECT_EQ(title.scene().get_number("y"), 0);
}

}  // namespace
