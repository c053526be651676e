// The demo's nightmare room ("house" "22+"), loaded from the level file the content tool writes:
// the dream's first creature, the walker, walks its arena between the two walls of the room's lower
// band and turns at them, whichever side of it the protagonist keeps to.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/control_bindings.h"

namespace dream_demo_room_test {

// The arena's walls, their inner faces; the walker's box is 30 px wide round its x.
constexpr double kArenaLeft = 288, kArenaRight = 1024;

// The walker turns at a wall and hops back toward the protagonist (he keeps to the right wall, out
// of its swipe's reach as it walks away): it never walks out of the arena, where it once walked on
// through the wall (a room's wall blocks the protagonist alone) across the room and back.
TEST(DreamDemoRoom, TheWalkerTurnsAtTheArenasWallsAndNeverLeavesIt) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "22,house,22+,1,0", 60);
  double lowest = kArenaRight, highest = kArenaLeft;
  int walker_passes = 0;
  for (int pass = 0; pass < 3000; ++pass) {
    level.step(control_bit::right);
    for (FrameObject* n : level.all(type_id::NPC)) {
      if (level.value(*n, alt::NPC::type) != npc_kind::dream_creature) continue;
      ++walker_passes;
      lowest = std::min(lowest, n->exact_x);
      highest = std::max(highest, n->exact_x);
    }
  }
  ASSERT_GT(walker_passes, 1000) << "the dream's walker came";
  EXPECT_GE(lowest, kArenaLeft) << "the walker left its arena on the left";
  EXPECT_LE(highest, kArenaRight) << "the walker left its arena on the right";
  EXPECT_LT(lowest, kArenaLeft + 100) << "it walked to the left wall";
}

}  // namespace dream_demo_room_test
