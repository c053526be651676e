// The demo's cave arena ("wood" "24+"), loaded from the content tool's level file and played with
// its scene files, reached on the cave story's way (after room 22): the set-up walks the
// protagonist in, the intro slides the pull point in, and the opening scene's "prutt" starts the
// fight, whose dive bends the floor tiles.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/areas/area04/pull_arena.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/scene_file_writer.h"

namespace cave_demo_room_test {

TEST(CaveDemoRoom, TheArenaOpensThePullFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.step();
  ASSERT_TRUE(write_demo_levels("."));
  ASSERT_TRUE(write_demo_scenes("."));
  level.story().set_double_if_absent("cavestory", 2);
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::room_change_request) = "10,wood,24+,1,0";
  level.value(location, alt::LocationObject::room_change_trigger) = 0;
  int creature_at = 0;
  double lowest_tile = 0;
  for (int pass = 1; pass <= 900; ++pass) {
    level.step();
    if (creature_at == 0) {
      for (FrameObject* n : level.all(type_id::NPC)) {
        if (level.value(*n, alt::NPC::type) == npc_kind::pull_creature) creature_at = pass;
      }
    }
    for (FrameObject* p : level.all(type_id::RoomProp)) {
      if (pull::is_floor_tile(*p) && p->exact_x == 1248) lowest_tile = std::max(lowest_tile, p->exact_y);
    }
  }
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "24+");
  EXPECT_EQ(level.story().get_number("cavestory"), 4);
  EXPECT_GT(creature_at, 500) << "after the intro";
  EXPECT_GT(lowest_tile, 529) << "the dive pulls the middle of the floor down";
}

}  // namespace
