// The demo's strait arena ("strait" "6+", through door 13 of the storm fortress room), run by the
// whole game: its intro starts the summoner's fight, and the running fight allocates nothing.

#include <gtest/gtest.h>

#include "game/areas/area_enemy_stage.h"
#include "game/areas/demo_hot_spots.h"
#include "game/areas/extra/summoner_boss.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/platform/control_bindings.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

// Enters the arena and reads its intro through until the summoner's life box stands; true when
// it did.
bool reach_the_fight(LevelFixture& level) {
  area_test::enter_demo_room(level, "13,strait,6+,1,1", 60);
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "6+");
  for (int i = 0; i < 6000; ++i) {
    level.step(i % 20 == 0 ? control_bit::confirm : 0);
    for (FrameObject* n : level.all(type_id::NPC)) {
      if (level.value(*n, alt::NPC::type) == npc_kind::summoner_life_box) return true;
    }
  }
  return false;
}

TEST(SummonerDemoRoom, TheRunningFightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_fight(level));
  level.run(600);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [](int) { return 0; });
}

}  // namespace
