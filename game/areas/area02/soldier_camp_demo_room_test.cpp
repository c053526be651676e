// The demo's soldier camp, through door 14 of the jumps room, run by the whole game.

#include <gtest/gtest.h>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/soldier_camp.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"

namespace soldier_camp_demo_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;

void enter_camp(LevelFixture& level) {
  level.story().remove("village17");
  area_test::enter_demo_room(level, "14,desert,18+,1,1", 60);
}

// Coming in before the desert's story has begun, the camp has its three soldiers and its lift;
// walking right plays its cutscene, then its story scene, which starts the puzzle.
TEST(SoldierCampDemoRoom, TheCampSetsUpAndItsCutsceneStartsPastTheGate) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_camp(level);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "18+");
  EXPECT_EQ(level.all(type_id::N_Soldier).size(), 3u);
  ASSERT_NE(soldier_camp::lift(level.f), nullptr);
  EXPECT_GE(level.story().get_number("village17"), 20);
  EXPECT_LE(level.story().get_number("village17"), 24);
  // Past x 712 the camp's story scene runs (the player reading its lines) and starts the puzzle.
  FrameObject& mother = level.first(type_id::Mother);
  const double phase_before = level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::scene_timer2);
  EXPECT_EQ(phase_before, 0);
  for (int i = 0; i < 600 && level.story().get_number("village17") < 25; ++i) {
    mother.set_x(800);
    level.value(mother, alt::Mother::x) = 800;
    level.step(i % 20 == 0 ? control_bit::confirm : 0);
  }
  EXPECT_EQ(level.story().get_number("village17"), 25);
  double& phase = level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::scene_timer2);
  for (int i = 0; i < 3000 && phase == 0; ++i) level.step(i % 20 == 0 ? control_bit::confirm : 0);
  EXPECT_EQ(phase, static_cast<int>(PuzzlePhase::to_lift));
  EXPECT_EQ(level.story().get_string("desertpuzzle"), "1,7,5,9,1,9,5,5,6,3,0,8");
}

// With the puzzle running (the carrier walking back to the lift, the lift raised by the switch,
// resting and sinking again) a pass allocates nothing.
TEST(SoldierCampDemoRoom, TheRunningPuzzleAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_camp(level);
  Hashtable& story = level.story();
  for (const char* k : {"desertpuzzle2", "desertpuzzle3", "des", "des2", "des4", "des5"}) story.set_double_if_absent(k, 0);
  story.set_string_if_absent("desertpuzzle", "1,7,5,9,1,9,5,5,6,3,0,8");
  FrameObject* carrier = soldier_camp::carrier(level.f);
  ASSERT_NE(carrier, nullptr);
  carrier->set_x(1696);
  level.text(*carrier, alt::Demo::animation) = "Walk";
  level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::scene_timer2) = static_cast<int>(PuzzlePhase::to_lift);
  level.run(10);
  int pass = 0;
  FrameObject& tavik = level.first(type_id::Tavik);
  heap.expect_passes_allocate_nothing(level, pass, 120, [&](int n) {
    if (n == 5) level.text(tavik, alt::Tavik::interact) = "3,roadblock";
    return 0;
  });
  EXPECT_EQ(level.text(tavik, alt::Tavik::interact), "") << "the switch's hit was taken";
  EXPECT_LT(carrier->exact_x, 1696) << "the carrier walked";
}

// The camp's switch is a bolt: a wrench swing from beside it locks the protagonist onto it, and
// each turn raises the lift a floor (576, 384, 192).
TEST(SoldierCampDemoRoom, ASwingLocksOntoTheSwitchAndEachTurnRaisesTheLiftAFloor) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_camp(level);
  // The camp's story points passed (a later story would take the switch's number away).
  level.story().set_double("village17", 25);
  level.story().set_string("tools", "1,0,0,0,");  // the wrench, chosen
  level.value(level.first(type_id::PlayerArm), alt::PlayerArm::tool) = 1;
  FrameObject* lift = soldier_camp::lift(level.f);
  ASSERT_NE(lift, nullptr);
  FrameObject& mother = level.first(type_id::Mother);
  for (int i = 0; i < 600 && mother.exact_x < 1300; ++i) level.step(control_bit::right);
  level.run(20);
  double& state = level.value(mother, alt::Mother::move1);
  level.step(control_bit::button_10);
  for (int i = 0; i < 60 && state != special_state::bolt_turn; ++i) level.step();
  ASSERT_EQ(state, special_state::bolt_turn) << "the swing did not lock onto the switch";
  level.run(30);
  EXPECT_EQ(lift->exact_y, 576);
  for (const double floor_y : {384.0, 192.0}) {
    level.step(control_bit::button_10);
    level.run(30);
    EXPECT_EQ(lift->exact_y, floor_y);
  }
}

}  // namespace
