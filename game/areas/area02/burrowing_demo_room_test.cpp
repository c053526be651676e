// The demo's room 23, through door 15 of the desert's room "4+", run by the whole game: the arrival
// scene hands the burrowing boss's fight over, and the fight runs its cycle without allocating.

#include <gtest/gtest.h>

#include <set>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/burrowing_boss_internal.h"
#include "game/areas/area_enemy_stage.h"
#include "game/areas/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"

namespace {

namespace C = alt::N_Controller::Burrowing;
using level_test::LevelFixture;
using level_test::LevelStart;

// Enters room 23, walks past the scene's line and reads the scene through until the fight has
// its second stage; the controller, or null when it never got there.
FrameObject* reach_the_fight(LevelFixture& level) {
  area_test::enter_demo_room(level, "15,desert,23+,1,1", 60);
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "23+");
  FrameObject& mother = level.first(type_id::Mother);
  mother.set_x(700);
  level.value(mother, alt::Mother::x) = 700;
  for (int i = 0; i < 6000; ++i) {
    level.step(i % 20 == 0 ? control_bit::confirm : 0);
    for (FrameObject* c : level.all(type_id::N_Controller)) {
      if (level.value(*c, C::stage) == 2) return c;
    }
  }
  return nullptr;
}

TEST(BurrowingDemoRoom, TheArrivalSceneHandsTheFightOverAndItCycles) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  FrameObject* c = reach_the_fight(level);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(level.flag(level_flag::burrowing_boss));
  std::set<double> modes;
  for (int i = 0; i < 1200; ++i) {
    level.step();
    modes.insert(level.value(*c, C::mode));
  }
  EXPECT_TRUE(modes.count(4) > 0 || modes.count(1) > 0) << "its side check hops or sways it";
  EXPECT_EQ(level.all(type_id::BossPart).size(), 10u);
}

TEST(BurrowingDemoRoom, TheRunningFightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  FrameObject* c = reach_the_fight(level);
  ASSERT_NE(c, nullptr);
  level.run(240);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
}

}  // namespace
