// The demo's bridge room ("blocky" "5+"), loaded from the level file the content tool writes as
// door 5 of the jumps room requests it: the first entry builds the pillar floor, the bridge scene
// drops the craft and hands the timeline fight over at 905, and the fight runs on.

#include <gtest/gtest.h>

#include "game/areas/area01/area01.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/hashtable.h"

namespace bridge_demo_room_test {

// Enters the bridge and runs on until the fight has the clock (the hand-over at 905).
void enter_bridge_until_the_fight_runs(level_test::LevelFixture& level) {
  area_test::enter_demo_room(level, "5,blocky,5+,1,0", 60);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::area), "blocky");
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "5+");
  FrameObject& anchor = level.first(type_id::ViewAnchor);
  for (int i = 0; i < 1500 && !(level.f.state<Area01State>().timeline_fight &&
                                level.value(anchor, alt::ViewAnchor::TimelineFight::fight_clock) > 950);
       ++i) {
    level.step();
  }
}

TEST(BridgeDemoRoom, TheBridgeSceneHandsTheFightOver) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  enter_bridge_until_the_fight_runs(level);
  EXPECT_EQ(level.story().get_number("boss1"), 0);
  EXPECT_TRUE(level.f.state<Area01State>().timeline_fight);
  EXPECT_GT(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::TimelineFight::fight_clock), 950);
  int tops = 0;
  for (FrameObject* g : level.all(type_id::Gadget)) tops += level.value(*g, alt::Gadget::kind) == area01_gadget::pillar_top;
  EXPECT_EQ(tops, 24);
}

// The fight at work (the attacks, the pillars following the hump, smoke and the health bar)
// allocates nothing once the room has settled.
TEST(BridgeDemoRoom, ASettledPassWithTheFightRunningAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  enter_bridge_until_the_fight_runs(level);
  level.run(120);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [](int) { return 0; });
  EXPECT_TRUE(level.f.state<Area01State>().timeline_fight);
}

}  // namespace
