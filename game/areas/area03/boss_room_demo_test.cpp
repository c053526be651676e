// The demo's boss room "29+", loaded from the level file the content tool writes: door 20 of the
// fight room brings the protagonist there with the fight prepared, a wrench blow on a floor tile
// powers the drum, and the drum's fire plays the fight's placeholder scene, which starts the fight.

#include <gtest/gtest.h>

#include "game/areas/area03/area03.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/scene_file_writer.h"

namespace boss_room_demo_test {

namespace P = alt::BossPart::ShockMachine;

FrameObject* first_drum(level_test::LevelFixture& level) {
  for (FrameObject* p : level.all(type_id::BossPart)) {
    if (!p->is_destroyed() && level.value(*p, P::part) == shock_part::drum) return p;
  }
  return nullptr;
}

TEST(BossRoomDemo, TheFightRoomsDoorLeadsToAFightADrumStarts) {
  level_test::FixtureOptions options;
  options.centred_pictures = true;
  level_test::LevelFixture level(level_test::LevelStart::game, options);
  level.step();
  for (const char* name : {"veshboss1", "veshboss2", "veshboss3"}) ASSERT_TRUE(write_placeholder_scene(".", name));
  area_test::enter_demo_room(level, "20,house,32+,1,0", 60);
  EXPECT_EQ(level.story().get_number("vesh"), 15) << "the flag trigger at door 20 of the fight room";
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::room_change_request) = "20,vesh,29+,1,0";
  level.value(location, alt::LocationObject::room_change_trigger) = 0;
  level.run(60);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "29+");
  FrameObject* drum = first_drum(level);
  ASSERT_NE(drum, nullptr);
  int tiles = 0, bolts = 0;
  Sprite* tile = nullptr;
  for (FrameObject* p : level.all(type_id::RoomProp)) {
    if (static_cast<Sprite*>(p)->animation_is("5")) {
      ++tiles;
      tile = static_cast<Sprite*>(p);
    }
  }
  for (FrameObject* g : level.all(type_id::Gadget)) bolts += level.value(*g, alt::Gadget::WrenchPoint::bolt_id) == 2 ? 1 : 0;
  EXPECT_EQ(tiles, 2);
  EXPECT_EQ(bolts, 1);
  ASSERT_NE(tile, nullptr);
  // A wrench blow on the tile (a hit box of damage type 3) powers the drum.
  Sprite* blow = level.place(type_id::Randoms, tile->exact_x, tile->exact_y);
  level.value(*blow, alt::Randoms::damagetype) = damage_type::wrench;
  level.step();
  EXPECT_EQ(tile->get_frame(), 2);
  EXPECT_EQ(level.value(*drum, P::drum_power), 1);
  // Charged as five turns of its bolt leave it, the drum fires and the fight's scene plays.
  level.value(*drum, P::drum_charge) = 100;
  level.step();
  EXPECT_EQ(level.story().get_number("vesh"), 16);
  for (int i = 0; i < 600 && level.scene().get_number("sozak_start") != 1; ++i) level.step();
  EXPECT_TRUE(level.f.state<Area03State>().shock_boss);
  EXPECT_EQ(level.scene().get_number("sozak_start"), 1);
}

// With the drum powered and sparking, the machine's settled passes allocate nothing.
TEST(BossRoomDemo, ASettledPassWithAPoweredDrumAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.step();
  level.story().set_double_if_absent("vesh", 15);
  area_test::enter_demo_room(level, "20,vesh,29+,1,0", 120);
  FrameObject* drum = first_drum(level);
  ASSERT_NE(drum, nullptr);
  level.value(*drum, P::drum_power) = 1;
  level.scene().set_double_if_absent("flashtileage", 0);  // the dark tiles blink
  level.run(120);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [](int) { return 0; });
}

}  // namespace
