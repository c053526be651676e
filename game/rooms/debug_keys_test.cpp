#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"

namespace debug_keys_test {

using level_test::FixtureOptions;
using level_test::LevelFixture;
using level_test::LevelStart;

class DebugStage : public LevelFixture {
 public:
  DebugStage() : LevelFixture(LevelStart::game, FixtureOptions{.debug_mode = true}) { step(); }
  void tap(int key) {
    tap_key(key);
    step();
  }
};

TEST(DeveloperKeys, DoNothingOutsideDeveloperMode) {
  for (double mode : {0.0, 2.0}) {
    DebugStage level;
    level.global(global_value::debug_mode) = mode;
    level.global(global_value::hit_stop_timer) = 0;
    level.tap(SDLK_9);
    level.tap(SDLK_h);
    EXPECT_EQ(level.global(global_value::hit_stop_timer), 0) << mode;
    EXPECT_NE(level.f.first_data<Array>(type_id::TweakTable)->get2(1, 4).as_number(), 3) << mode;
  }
}

// Right Ctrl turns the number keys into the camera keys; left Shift holds them off.
TEST(DeveloperKeys, ModifiersChooseWhichKeysAnswer) {
  DebugStage level;
  level.tap(SDLK_3);
  EXPECT_EQ(game_manager().time_scale, 2.0f);
  level.tap(SDLK_2);
  EXPECT_EQ(game_manager().time_scale, 1.0f);

  level.key_down(SDLK_RCTRL);
  level.step();
  level.global(global_value::hit_stop_timer) = 0;
  level.tap(SDLK_9);
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 0);
  EXPECT_EQ(level.global(global_value::debug_scroll_override), 2);  // the free camera
  level.key_up(SDLK_RCTRL);
  level.step();

  level.key_down(SDLK_LSHIFT);
  level.step();
  level.tap(SDLK_9);
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 0);
  level.key_up(SDLK_LSHIFT);
  level.step();

  // The free camera does not outlast the first pass of a room.
  level.global(global_value::level_started) = 0;
  level.call(text_trigger_group);
  EXPECT_EQ(level.global(global_value::debug_scroll_override), 0);
}

TEST(DeveloperKeys, SlotKeysReloadAtTheTitle) {
  DebugStage level;
  level.tap(SDLK_INSERT);  // a checkpoint, which Home reloads
  level.tap(SDLK_HOME);
  EXPECT_EQ(level.global(global_value::restart_slot), -1);
  EXPECT_EQ(level.global(global_value::restart_request), 2);
  EXPECT_EQ(level.f.pending_frame_index, 0);
  level.step();  // the frame changes at the start of the next pass
  level.step();
  // To the title, whose first frame takes the request (a debug restart with a slot) and hands
  // over to the Level at once.
  EXPECT_EQ(level.frame_changes(), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(level.global(global_value::restart_request), 0);

  DebugStage slot;
  slot.tap(SDLK_KP_5);
  EXPECT_EQ(slot.global(global_value::restart_slot), 4);
  EXPECT_EQ(slot.global(global_value::save_slot), 4);
}

// The link index takes 200 lines a pass over its three steps: 450 lines are done in 7 passes.
TEST(DeveloperKeys, TheTextLinkIndexIsBuiltOverPasses) {
  DebugStage level;
  Array& lines = *level.f.first_data<Array>(type_id::DialogueTable);
  lines.resize(450, 5, 1);
  lines.set_int2(2, 4, 1);
  lines.set_int2(3, 4, 1);
  lines.set_string2(1, 5, "stale,");
  level.tap(SDLK_F7);
  for (int pass = 2; pass <= 6; ++pass) level.step();
  EXPECT_TRUE(level.scene().has("textinger_save"));
  level.step();
  EXPECT_FALSE(level.scene().has("textinger_save"));
  EXPECT_FALSE(level.scene().has("textinger_save_step"));
  EXPECT_EQ(lines.get2(1, 5).to_string(), "2,3,");
}

// The character switch answers while the pause menu holds the world, whose stillness keeps the
// protagonist's group from placing a new companion body: V, V there makes the body and gives it
// back before it has left its parking place off the room's left edge. The next V, in play, hands
// the player over where the protagonist stands, not at the parking place, and play goes on there.
TEST(DeveloperKeys, TheCharacterSwitchInAPauseLeavesThePlayerWhereHeStands) {
  DebugStage level;
  level.run(40);  // past the start of the visit, when pausing is refused
  FrameObject& mother = level.first(type_id::Mother);
  level.value(mother, alt::Mother::stop) = 0;
  level.run(5);
  const double x = mother.exact_x, y = mother.exact_y;
  ASSERT_GE(x, 0);

  level.step(control_bit::button_80);
  ASSERT_FALSE(level.flag(level_flag::world));
  level.tap(SDLK_v);
  ASSERT_EQ(level.value(mother, alt::Mother::character), player_character::shotgun_companion);
  level.tap(SDLK_v);
  ASSERT_EQ(level.value(mother, alt::Mother::character), player_character::protagonist);
  level.run(60);  // the pause takes no closing press before then
  level.run({control_bit::button_80, control_bit::button_80, 0});
  level.run(25);
  ASSERT_TRUE(level.flag(level_flag::world));

  level.tap(SDLK_v);
  level.run(10);
  EXPECT_EQ(level.value(mother, alt::Mother::character), player_character::shotgun_companion);
  EXPECT_NEAR(mother.exact_x, x, 50);
  EXPECT_NEAR(mother.exact_y, y, 50);
}

}  // namespace
