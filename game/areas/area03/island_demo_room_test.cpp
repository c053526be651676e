// The demo's island room, loaded from the level file the content tool writes, as the door of the
// villager's room requests it: the section's key goes on and every placed creature gets its body.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/areas/area03/area03.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace island_demo_room_test {

// The flag trigger at the villager's door to the island leaves "vesh" 2: the arrival, the
// waking and the walk to the scientist are behind.
void walked_through_the_errands_door(level_test::LevelFixture& level) {
  level.step();
  level.story().set_double_if_absent("vesh", 2);
}

TEST(IslandDemoRoom, LoadsWithEveryPlacedCreatureRunning) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  walked_through_the_errands_door(level);
  area_test::enter_demo_room(level, "6,vesh,1+,1,0", 120);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::area), "vesh");
  EXPECT_EQ(level.scene().get_number("sh_calvostra"), 1);
  EXPECT_EQ(level.all(type_id::IsleBiterBody).size(), 1u);
  EXPECT_EQ(level.all(type_id::IsleWalkerBody).size(), 1u);
  EXPECT_EQ(level.all(type_id::IsleBlobBody).size(), 1u) << "the walker's rider";
  EXPECT_EQ(level.all(type_id::IsleShooterBody).size(), 1u);
  std::vector<FrameObject*> spitters = level.all(type_id::IsleSpitterBody);
  ASSERT_EQ(spitters.size(), 2u);
  double surfaces = 0;
  for (FrameObject* s : spitters) surfaces += level.value(*s, alt::IsleSpitterBody::surface);
  EXPECT_EQ(surfaces, 1) << "one on the shelf, one under it";
}

// The station's door (18) stands at the left bank's end (x 40), across the pool from the bank the
// walker patrols: a protagonist arriving there from the station and standing still for half a
// minute is never reached nor shoved off his door, while the walker keeps to the right bank.
TEST(IslandDemoRoom, TheStationsDoorIsOutOfTheWalkersReach) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  walked_through_the_errands_door(level);
  area_test::enter_demo_room(level, "18,vesh,1+,1,0", 60);
  FrameObject& m = level.first(type_id::Mother);
  const double door_x = m.exact_x, floor_y = m.exact_y;
  ASSERT_LT(door_x, 220) << "on the left bank";
  constexpr double kPoolRight = 640;
  double walker_leftmost = 1e9;
  for (int pass = 0; pass < 1800; ++pass) {
    level.step();
    for (FrameObject* n : level.all(type_id::NPC)) {
      if (level.value(*n, alt::NPC::type) == npc_kind::walker) walker_leftmost = std::min(walker_leftmost, n->exact_x);
    }
  }
  ASSERT_LT(walker_leftmost, 1e9) << "the walker is in the room";
  EXPECT_GT(walker_leftmost, kPoolRight) << "it stays on the right bank";
  EXPECT_EQ(m.exact_x, door_x) << "still at the door";
  EXPECT_EQ(m.exact_y, floor_y) << "on the bank";
}

// The creatures at work (the spitters crawling and spitting, the walker patrolling with its rider)
// allocate nothing once the room has settled.
TEST(IslandDemoRoom, ASettledPassAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  walked_through_the_errands_door(level);
  area_test::enter_demo_room(level, "6,vesh,1+,1,0", 720);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [](int) { return 0; });
}

}  // namespace

namespace island_demo_room_test {

// Door 17 of the villager's room: its flag trigger starts the story at the white scene, and the
// demo's room "14+" plays it: the scene walks the protagonist into the middle screen and the
// glasses fight starts there with White's box at full health.
TEST(IslandDemoRoom, TheWhiteRoomsDoorLeadsToTheGlassesFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.step();
  level.story().set_double_if_absent("vesh", 24);
  ASSERT_TRUE(white_scene().write(".", kWhiteSceneName));
  ASSERT_TRUE(white_end_scene().write(".", kWhiteEndSceneName));
  area_test::enter_demo_room(level, "17,vesh,14+,1,0", 60);
  ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "14+");
  EXPECT_EQ(level.story().get_number("vesh"), 25);
  for (int i = 0; i < 1200 && !level.f.state<Area03State>().glasses_scene; ++i) level.step();
  EXPECT_TRUE(level.f.state<Area03State>().glasses_scene);
  EXPECT_EQ(level.first(type_id::Mother).exact_x, kWhiteWalkTo);
  int boxes = 0;
  for (FrameObject* n : level.all(type_id::NPC)) {
    boxes += level.value(*n, alt::NPC::type) == isle_box::glasses_fighter && level.value(*n, alt::NPC::health) == kWhiteHealth;
  }
  EXPECT_EQ(boxes, 1);
}

}  // namespace
