#include "game/common/small_function_groups.h"

#include <gtest/gtest.h>

#include "game/kit/function_groups.h"
#include "game/common/landmark_tweaks_credits.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace small_function_groups_test {

using level_test::LevelFixture;
using level_test::LevelStart;

double& v(FrameObject* o, alt::ValueSlot slot) { return value(*o, slot); }

TEST(CharacterSwitch, RoundTripThroughACompanion) {
  LevelFixture t(LevelStart::bare);
  FrameObject* mother = t.place(type_id::Mother, 10, 20);
  Sprite* tavik = t.place(type_id::Tavik, 500, 600);
  Sprite* arm = t.place(type_id::PlayerArm, 0, 0);
  auto character = [&] { return v(mother, alt::Mother::character); };
  auto carried = [&] { return v(mother, alt::Mother::character2); };

  // No body yet: the first switch makes one and leaves the movement box alone.
  t.call([&] { end_character_switch_call(t.f, 1); });
  EXPECT_FALSE(arm->is_visible());
  EXPECT_EQ(character(), 1);
  EXPECT_EQ(carried(), 0);
  ASSERT_EQ(t.created(type_id::N_Yeska).size(), 1u);
  Sprite* body = t.created(type_id::N_Yeska)[0];
  EXPECT_EQ(v(body, alt::N_Yeska::active_form), 1);
  EXPECT_EQ(body->layer, tavik->layer);
  EXPECT_DOUBLE_EQ(mother->exact_x, 10);
  t.commit();

  // A companion playing: the call only switches back.
  tavik->set_visible(false);
  t.call([&] { end_character_switch_call(t.f, 1); });
  EXPECT_EQ(character(), 0);
  EXPECT_EQ(v(mother, alt::Mother::direction), 1);
  EXPECT_TRUE(tavik->is_visible());
  EXPECT_EQ(v(body, alt::N_Yeska::active_form), 0);
  EXPECT_FALSE(body->is_destroyed());  // it never carried the player

  // With the body there, the switch hands the player over to it.
  body->set_position(800, 900);
  t.call([&] { end_character_switch_call(t.f, 1); });
  EXPECT_EQ(character(), 1);
  EXPECT_EQ(carried(), 1);
  EXPECT_EQ(v(body, alt::N_Yeska::carries_player), 1);
  EXPECT_DOUBLE_EQ(mother->exact_x, 800);
  EXPECT_EQ(v(mother, alt::Mother::x), 800);
  EXPECT_LT(body->get_layer_position(), tavik->get_layer_position());

  // And back: the carrying body goes, the box returns to the protagonist's sprite.
  t.call([&] { end_character_switch_call(t.f, 1); });
  EXPECT_EQ(character(), 0);
  EXPECT_TRUE(body->is_destroyed());
  EXPECT_DOUBLE_EQ(mother->exact_x, 500);
  EXPECT_EQ(v(mother, alt::Mother::y), 600);
}

// Both switches in one stretch with the world stopped (a menu open): the first makes the body at
// its parking place and the second gives it back before the companion's code has placed it. The
// next switch hands the player over where the protagonist stands, not at the parking place off
// the room's left edge.
TEST(CharacterSwitch, ABodyGivenBackBeforeItWasPlacedTakesOverWhereTheProtagonistStands) {
  LevelFixture t(LevelStart::bare);
  FrameObject* mother = t.place(type_id::Mother, 4477, 2000);
  t.place(type_id::Tavik, 4477, 1998);
  t.call([&] { end_character_switch_call(t.f, 1); });
  ASSERT_EQ(t.created(type_id::N_Yeska).size(), 1u);
  Sprite* body = t.created(type_id::N_Yeska)[0];
  EXPECT_DOUBLE_EQ(body->exact_x, -100);
  EXPECT_DOUBLE_EQ(body->exact_y, 0);
  t.commit();
  t.call([&] { end_character_switch_call(t.f, 1); });
  ASSERT_EQ(v(mother, alt::Mother::character), player_character::protagonist);

  t.call([&] { end_character_switch_call(t.f, 1); });
  EXPECT_EQ(v(mother, alt::Mother::character), player_character::shotgun_companion);
  EXPECT_EQ(v(mother, alt::Mother::character2), 1);
  EXPECT_DOUBLE_EQ(mother->exact_x, 4477);
  EXPECT_DOUBLE_EQ(mother->exact_y, 2000);
  EXPECT_EQ(v(mother, alt::Mother::x), 4477);
  EXPECT_DOUBLE_EQ(body->exact_x, 4477);
}

TEST(StackSlots, CountsActiveSlotsAndItemSeventeenAnywhere) {
  struct Case {
    double active, slot1, slot2, slot3, item, count;
  } cases[] = {
      {2, 5, 5, 5, 5, 2},    // the third slot is not active
      {3, 5, 5, 5, 5, 3},
      {0, 5, 5, 17, 17, 1},  // item 17 counts in any slot
      {3, 17, 17, 0, 17, 1},
      {3, 1, 2, 3, 9, 0},
  };
  for (const Case& c : cases) {
    LevelFixture t(LevelStart::bare);
    t.story().set_double_if_absent("stackactive", c.active);
    t.story().set_double_if_absent("stackslot1", c.slot1);
    t.story().set_double_if_absent("stackslot2", c.slot2);
    t.story().set_double_if_absent("stackslot3", c.slot3);
    t.call([&] { count_stack_slot_item_call(t.f, c.item); });
    EXPECT_EQ(t.global(global_value::scratch_state), c.count) << c.active << " " << c.item;
    EXPECT_EQ(t.global(global_value::scratch_amount), 3);
  }
}

// A run copies parameters 4 on into the grid's row, a count of them; past parameter 11 the shared
// value is read unchanged, so those cells take the last parameter's value.
TEST(StoreParams, CopiesItsCountOfParametersAndTheLastValueBeyondThem) {
  LevelFixture t(LevelStart::bare);
  auto* grid = t.place<Array>(type_id::MapGrid, 0, 0, 0);
  grid->resize(16, 4, 2);
  for (int k = 12; k <= 16; ++k) set_param(t.f, k, 77);  // left over from an earlier call
  t.call(
      [&] { store_params_in_array_call(t.f, 12, 3, 2, 40, 50, 60, 70, "eight", "nine", 100, 110, {type_id::Gadget}); });
  const double numbers[] = {40, 50, 60, 70};
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(grid->get3(x, 3, 2).number(), numbers[x - 1]);
  EXPECT_EQ(grid->get3(5, 3, 2).as_string(), "eight");
  EXPECT_EQ(grid->get3(6, 3, 2).as_string(), "nine");
  EXPECT_EQ(grid->get3(8, 3, 2).number(), 110);
  for (int x = 9; x <= 12; ++x) EXPECT_EQ(grid->get3(x, 3, 2).number(), 110) << x;
  EXPECT_EQ(grid->get3(13, 3, 2).number(), 0);
  EXPECT_EQ(t.global(global_value::scratch_angle), 12);

  // The plain call without a saved list does the same.
  t.call([&] { store_params_in_array_call(t.f, 2, 1, 1, 7, 8, 0, 0, "", "", 0, 0); });
  EXPECT_EQ(grid->get3(2, 1, 1).number(), 8);
  // A negative count writes nothing.
  t.call([&] { store_params_in_array_call(t.f, -3, 1, 1, 9, 9, 0, 0, "", "", 0, 0); });
  EXPECT_EQ(grid->get3(1, 1, 1).number(), 7);
  // A count far past the grid's columns writes what fits and counts the whole run.
  t.call([&] { store_params_in_array_call(t.f, 1e9, 4, 1, 5, 0, 0, 0, "", "", 0, 0); });
  EXPECT_EQ(grid->get3(1, 4, 1).number(), 5);
  EXPECT_EQ(t.global(global_value::scratch_angle), 1e9);
}

TEST(ExtraRoomEvent, SetsUpTheCornerActorsPath) {
  LevelFixture t(LevelStart::bare);
  FrameObject* location = t.place(type_id::LocationObject, 0, 0);
  text(*location, alt::LocationObject::area) = "house";
  text(*location, alt::LocationObject::room) = "25+";
  FrameObject* actor = t.place(type_id::N_Corner, 0, 0);
  FrameObject* other = t.place(type_id::N_Corner, 0, 0);
  v(actor, alt::N_Corner::actor_id) = 4;
  v(actor, alt::N_Corner::landed) = 1;
  v(other, alt::N_Corner::actor_id) = 5;
  const double p[] = {4, 2.5, 100, 200, 300, 400, 999, 999, 2};
  for (int k = 0; k < 9; ++k) set_param(t.f, k + 1, p[k]);

  set_level_flag(t.f, level_flag::extra_room_events, true);
  t.call(extra_room_event);  // the gameplay list is off: nothing
  EXPECT_EQ(v(actor, alt::N_Corner::arc_speed), 0);

  set_level_flag(t.f, level_flag::gameplay_group_list, true);
  t.call(extra_room_event);
  EXPECT_EQ(v(actor, alt::N_Corner::arc_speed), 2.5);
  EXPECT_EQ(v(actor, alt::N_Corner::arc_end_y), 400);
  EXPECT_EQ(v(actor, alt::N_Corner::arc_control_x), 200);        // bent: midway between the x's
  EXPECT_EQ(v(actor, alt::N_Corner::arc_control_y), 300 - 300);  // and lifted 300 above the y's midpoint
  EXPECT_EQ(v(actor, alt::N_Corner::landed), 0);
  EXPECT_EQ(v(other, alt::N_Corner::arc_speed), 0);

  // Elsewhere it runs only for the extra section.
  text(*location, alt::LocationObject::room) = "24+";
  set_param(t.f, 2, 9);
  t.call(extra_room_event);
  EXPECT_EQ(v(actor, alt::N_Corner::arc_speed), 2.5);
  t.scene().set_double_if_absent("sh_extra", 1);
  t.call(extra_room_event);
  EXPECT_EQ(v(actor, alt::N_Corner::arc_speed), 9);
}

}  // namespace
