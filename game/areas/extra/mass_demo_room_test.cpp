// The demo's house room "27+", through door 27 of the jumps room, run by the whole game: its two
// fighters leap in and their fight opens and then runs without allocating.

#include <gtest/gtest.h>

#include "game/areas/area_enemy_stage.h"
#include "game/areas/demo_hot_spots.h"
#include "game/areas/extra/extra.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/hashtable.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

// Enters room "27+", stands in for its scene's two cues (the fighters' leap, then the opening)
// and runs until the fight is open; whether it opened.
bool reach_the_fight(LevelFixture& level) {
  area_test::enter_demo_room(level, "27,house,27+,1,1", 60);
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "27+");
  level.scene().set_double_if_absent("placements", 0);
  level.run(90);
  level.scene().set_double_if_absent("placements2", 0);
  for (int i = 0; i < 600; ++i) {
    level.step();
    if (level.scene().get_number("cbehave") == 1) return true;
  }
  return false;
}

TEST(MassAttackDemoRoom, TheArrivalOpensTheFightWithBothFightersLinked) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_fight(level));
  EXPECT_TRUE(level.f.state<ExtraSectionState>().mass_attack_boss);
  int fighters = 0;
  for (FrameObject* c : level.all(type_id::N_Corner)) {
    const double id = level.value(*c, alt::N_Corner::actor_id);
    fighters += id == 1 || id == 2 ? 1 : 0;
  }
  EXPECT_EQ(fighters, 2);
  const double tag = level.scene().get_number("cbehave2");
  EXPECT_TRUE(tag == 1 || tag == 2);
}

TEST(MassAttackDemoRoom, TheRunningFightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_fight(level));
  level.run(240);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
}

}  // namespace
