// The flow of play through the whole Level event tree of an empty level: the pause control opens
// and closes the pause, and leaving the screen is a room exit that the room loader consumes.

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/player_objects.h"

namespace flow_of_play_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(FlowOfPlay, PauseControlPausesAndResumesTheEmptyLevel) {
  LevelFixture level(LevelStart::game);
  level.run(40);  // past the start of the visit, when pausing is refused
  ASSERT_TRUE(level.flag(level_flag::world));
  ASSERT_EQ(level.global(global_value::pause_menu_code), pause_page::none);

  level.step(control_bit::button_80);
  EXPECT_EQ(level.global(global_value::pause_menu_code), pause_page::opened(pause_page::main));  // the main page opened and built
  EXPECT_FALSE(level.flag(level_flag::world));

  level.run(60);  // released; the pause stays open
  EXPECT_EQ(level.global(global_value::pause_menu_code), pause_page::opened(pause_page::main));
  EXPECT_FALSE(level.flag(level_flag::world));

  level.run({control_bit::button_80, control_bit::button_80, 0});
  level.run(25);  // the page's pieces fly out and the backdrop fades
  EXPECT_EQ(level.global(global_value::pause_menu_code), pause_page::none);
  EXPECT_TRUE(level.flag(level_flag::world));
  EXPECT_FALSE(level.scene().has("newpause"));

  level.run(10);  // the closing press does not open it again
  EXPECT_EQ(level.global(global_value::pause_menu_code), pause_page::none);
}

TEST(FlowOfPlay, LeavingTheScreenIsAnExitThatIsConsumed) {
  LevelFixture level(LevelStart::game);
  level.run(40);
  ASSERT_TRUE(level.scene().has("error_x"));
  const double safe_x = level.scene().get_number("error_x");
  const double safe_y = level.scene().get_number("error_y");

  FrameObject& mother = level.first(type_id::Mother);
  mother.set_position(1400, safe_y);
  level.value(mother, alt::Mother::x) = 1400;
  level.value(mother, alt::Mother::y) = safe_y;
  level.step();
  EXPECT_EQ(level.scene().get_number("exit_dir"), 1);
  EXPECT_EQ(level.scene().get_number("newpause"), pause_page::room_change);

  level.run(40);  // the black screen covers the view (15 ticks), the change happens behind it
  EXPECT_FALSE(level.scene().has("exit_dir"));
  EXPECT_FALSE(level.scene().has("newpause"));
  EXPECT_EQ(level.global(global_value::pause_menu_code), pause_page::none);
  EXPECT_TRUE(level.flag(level_flag::world));
  EXPECT_EQ(mother.exact_x, trunc_i32(safe_x));
  EXPECT_EQ(mother.exact_y, trunc_i32(safe_y));
}

TEST(FlowOfPlay, DebugPlacementPastTheLeftEdgeIsAnExit) {
  level_test::FixtureOptions options;
  options.debug_mode = true;
  LevelFixture level(LevelStart::game, options);
  level.run(40);
  const double safe_x = level.scene().get_number("error_x");
  level.click(1, -30, 300);  // in the border left of the game image
  level.step();
  level.step();
  EXPECT_EQ(level.scene().get_number("exit_dir"), 2);
  level.run(40);  // the black screen covers the view (15 ticks), the change happens behind it
  EXPECT_FALSE(level.scene().has("exit_dir"));
  EXPECT_EQ(level.global(global_value::pause_menu_code), pause_page::none);
  EXPECT_EQ(level.first(type_id::Mother).exact_x, trunc_i32(safe_x));
}

}  // namespace
