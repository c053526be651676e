// The demo's city room 15, loaded from the level file the content tool writes, as door 10 of the
// villager's room requests it: past the meeting's line the placeholder scene hands the creature to
// its fight, which builds it and starts its behaviour; a settled pass of the fight allocates
// nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/dialogue_file_writer.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/scene_file_writer.h"

namespace city_demo_room_test {

constexpr double kCityFloor = 592;

// The room entered by the door, the floor laid where the game shows it (the fixture's pictures
// hang from their corner), and the protagonist stood past the meeting's line.
void enter_city_and_meet_the_creature(level_test::LevelFixture& level, int passes) {
  // The demo's lines, as the game reads them at the level's start: the meeting's roar is a timed
  // line, which the scene runs on past.
  ASSERT_TRUE(write_demo_dialogue("."));
  level.step();
  ASSERT_TRUE(write_demo_levels("."));
  ASSERT_TRUE(write_demo_scenes("."));
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::room_change_request) = "10,city,15+,1,0";
  level.value(location, alt::LocationObject::room_change_trigger) = 0;
  level.run(10);
  ASSERT_EQ(level.text(location, alt::LocationObject::area), "city");
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "15+");
  constexpr double kFloorTop = kCityFloor;
  Sprite* floor = level.place(type_id::SolidWall, -200, kFloorTop);
  floor->set_width(8000);
  floor->set_height(160);
  floor->set_visible(false);
  FrameObject& mother = level.first(type_id::Mother);
  level.value(mother, alt::Mother::x) = 3700;
  level.value(mother, alt::Mother::y) = kFloorTop;
  mother.set_position(3700, kFloorTop);
  level.run(passes);
}

TEST(CityDemoRoom, TheMeetingHandsTheCreatureToItsFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  enter_city_and_meet_the_creature(level, 400);
  EXPECT_EQ(level.scene().get_number("sh_lomburvin"), 1);
  EXPECT_EQ(level.story().get_number("-mother"), 1);
  EXPECT_TRUE(creature_fight_on(level.f));
  int body = 0;
  for (FrameObject* p : level.all(type_id::BossPart)) {
    body += !p->is_destroyed() && level.value(*p, alt::BossPart::CityCreature::kind) < creature_part::scene ? 1 : 0;
  }
  EXPECT_EQ(body, 31);
  // The shotgun companion has joined from her scene actor.
  int companions = 0;
  for (FrameObject* n : level.all(type_id::NPC)) {
    companions += !n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::shotgun_companion ? 1 : 0;
  }
  EXPECT_EQ(companions, 1);
  // The companions wait on the floor between the arena's walls, which stand from the top of the
  // view down past the floor, a view's half beyond each limit.
  const auto walls = level.all(type_id::ObstacleBox);
  ASSERT_EQ(walls.size(), 2u);
  for (FrameObject* wall : walls) {
    EXPECT_EQ(wall->get_box_edge(BoxEdge::top), 0);
    EXPECT_GE(wall->get_box_edge(BoxEdge::bottom), 720);
  }
  const double left_wall = std::min(walls[0]->get_box_edge(BoxEdge::right), walls[1]->get_box_edge(BoxEdge::right));
  EXPECT_EQ(left_wall, 4112 - 640 + 16);
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (n->is_destroyed() || level.value(*n, alt::NPC::type) != npc_kind::shotgun_companion) continue;
    EXPECT_EQ(n->exact_y, kCityFloor) << "on the floor, not on a wall";
    EXPECT_GT(n->get_box_edge(BoxEdge::left), left_wall);
  }
  EXPECT_GE(level.scene().get_number("mo_behave"), 1);
  EXPECT_EQ(level.scene().get_number("mo_start"), 3);
}

TEST(CityDemoRoom, ASettledFightPassAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  enter_city_and_meet_the_creature(level, 600);
  ASSERT_TRUE(creature_fight_on(level.f));
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
}

}  // namespace
