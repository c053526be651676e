// The demo's village room "2+", loaded from the level file the content tool writes, as door 2 of
// the jumps room requests it: its flag trigger sets "sumira" to 2, and walking right into the
// lower square (past x 2010) starts the room's first story scene.

#include <gtest/gtest.h>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace home_room_street_test {

TEST(HouseRoomTwo, DemoStreetStartsTheFirstSceneInTheSquare) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.story().remove("sumira");
  area_test::enter_demo_room(level, "2,house,2+,1,1", 5);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "2+");
  int triggers = 0;
  for (FrameObject* e : level.all(type_id::Effects)) {
    triggers += level.value(*e, alt::Effects::type) == effect_kind::flag_trigger && level.text(*e, alt::Effects::string) == "sumira";
  }
  EXPECT_EQ(triggers, 1);
  // Short of the line nothing starts, even with the flag set.
  level.story().set_double_if_absent("sumira", 2);
  level.run(5);
  EXPECT_EQ(level.story().get_number("sumira"), 2);
  FrameObject& box = level.first(type_id::Mother);
  // Into the lower square, on the bottom row's floor.
  box.set_x(2020);
  box.set_y(1344);
  level.value(box, alt::Mother::x) = 2020;
  level.value(box, alt::Mother::y) = 1344;
  // The scene starts and the flag moves on.
  for (int i = 0; i < 120 && !level.flag(level_flag::npc_scenes); ++i) level.step();
  EXPECT_EQ(level.story().get_number("sumira"), 3);
  EXPECT_TRUE(level.flag(level_flag::npc_scenes));
}

}  // namespace

namespace home_room_street_test {

// The demo's homecoming rooms through door 3 of the street: the cave ride's arrival sends its six
// gadgets, the placeholder scene ends the ride and moves on to "24+", whose scene grows trees.
TEST(HouseHomecoming, DemoCaveRideLeadsToTheReforestation) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  for (const char* scene : {"avslut_cave", "avslut_forestation"}) ASSERT_TRUE(write_placeholder_scene(".", scene));
  area_test::enter_demo_room(level, "3,house,23+,1,1", 5);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "23+");
  int travellers = 0;
  for (FrameObject* g : level.all(type_id::Gadget)) travellers += level.value(*g, alt::Gadget::kind) == -801;
  EXPECT_EQ(travellers, 6);
  for (int i = 0; i < 600 && level.text(location, alt::LocationObject::room) != "24+"; ++i) level.step();
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "24+");
  for (int i = 0; i < 120 && level.all(type_id::GadgetPiece).empty(); ++i) level.step();
  EXPECT_FALSE(level.all(type_id::GadgetPiece).empty()) << "the first trees grow";
}

}  // namespace

namespace home_room_street_test {

// The cave ride at work (the gadgets' wave, debris, smoke, explosions, the flicker) allocates
// nothing once the room has settled: the debris piles up through the first passes, until it has
// reached the most the ride keeps at once and the lists have their working size. Without its
// scene file the ride never ends.
TEST(HouseHomecoming, ASettledPassOfTheCaveRideAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "3,house,23+,1,1", 5);
  level.run(720);
  ASSERT_TRUE(level.scene().has("panning"));
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [](int) { return 0; });
  EXPECT_TRUE(level.scene().has("panning")) << "the ride still runs";
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "23+");
}

}  // namespace
