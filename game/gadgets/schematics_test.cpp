#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/kit/testing/level_fixture.h"
#include "game/gadgets/gadgets.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace schematics_test {

using level_test::LevelFixture;
using level_test::LevelStart;

constexpr double kSchematicX = 600;
constexpr double kSchematicY = 400;

// A Level in the wood's room "3+", whose map starts at cell (5, 7); the protagonist stands in room
// cell 17, so the room's map mark is cell (6, 8).
struct Room {
  LevelFixture level{LevelStart::game};
  FrameObject* mother = nullptr;

  Room() {
    level.step();
    FrameObject& location = level.first(type_id::LocationObject);
    level.text(location, alt::LocationObject::area) = "wood";
    level.text(location, alt::LocationObject::room) = "3+";
    level.text(location, alt::LocationObject::map_origin) = "5,7";
    cell(location, alt::LocationObject::current_cell).set_number(17);
    mother = &level.first(type_id::Mother);
    mother->set_position(0, 0);
    level.story().set_double_if_absent("wood_loot", 0);
    level.story().set_double("wood_loot", 4);
    level.story().set_double_if_absent("all_schematics", 0);
    level.story().set_double("all_schematics", 10);
    for (int row : {2, 3}) {
      craft().set_double2(4, row, 0);
      craft().set_double2(5, row, 0);
    }
  }
  Array& craft() { return *level.f.first_data<Array>(type_id::CraftTable); }
  Sprite* schematic(double x, const std::string& params) {
    Sprite* g = level.place(type_id::Gadget, x, kSchematicY);
    level.value(*g, alt::Gadget::kind) = gadget_kind::schematic;
    level.text(*g, alt::Gadget::Schematic::params) = params;
    return g;
  }
  void run() {
    level.call([&] {
      SelectionGuard kind(level.f, type_id::Gadget, SelectionStart::select_all);
      keep_selected(level.f.instances(type_id::Gadget),
                    [](FrameObject* g) { return value(*g, alt::Gadget::kind) == gadget_kind::schematic; });
      schematic_group(level.f);
    });
  }
  double story(const char* key) { return level.story().get_number(key); }
  double scene(const char* key) { return level.scene().get_number(key); }
};

struct CollectCase {
  const char* what;
  const char* params;
  bool component_2_known;
  bool components_void;
  double message;
  bool grants_3;
  bool offers_2;
  double loot;
};

// What a touch collects: the room's flag, the notice keys, the components, the map mark, the sound,
// the loot counters.
TEST(Schematics, TouchCollectsTheSchematic) {
  const CollectCase cases[] = {
      {"new components", "3712,2,3", false, false, 3704, true, true, 6},
      {"one component already known", "3712,2,3", true, false, 4154, true, false, 6},
      {"the room's components void", "3712,2,3", false, true, 3704, false, false, 6},
      {"the prologue's schematic is no loot", "3712,28,3", false, false, 3704, true, false, 4},
  };
  for (const CollectCase& c : cases) {
    SCOPED_TRACE(c.what);
    Room room;
    if (c.component_2_known) room.craft().set_double2(5, 2, 1);
    if (c.components_void) room.level.story().set_double_if_absent("schematic_wood_3+_null", 0);
    Sprite* g = room.schematic(kSchematicX, c.params);
    room.mother->set_position(kSchematicX + 32, kSchematicY + 68);  // the corner of the touch box
    room.run();

    EXPECT_TRUE(g->is_destroyed());
    EXPECT_EQ(room.level.value(*g, alt::Gadget::Schematic::rest_y), kSchematicY) << "it still hops in the pass it goes";
    EXPECT_EQ(room.story("schematic_wood_3+"), 1);
    EXPECT_EQ(room.scene("gotelse1"), 3712);
    EXPECT_EQ(room.scene("gotelse2"), c.message);
    EXPECT_EQ(room.scene("newpause"), pause_page::result_notice);
    EXPECT_EQ(room.craft().get2(4, 3).number(), c.grants_3 ? 1 : 0);
    EXPECT_EQ(room.craft().get2(5, 3).number(), c.grants_3 ? 1 : 0);
    EXPECT_EQ(room.craft().get2(4, 2).number(), c.offers_2 ? 1 : 0);
    EXPECT_EQ(room.level.f.first_data<Array>(type_id::LandmarkTable)->get3(6, 8, 2).number(), 1);
    EXPECT_EQ(room.story("wood_loot"), c.loot);
    EXPECT_EQ(room.story("all_schematics"), c.loot + 6);
    bool sound = false;
    for (const level_test::PlayedSound& s : room.level.sounds()) sound = sound || s.sound == sound_id::discovery;
    EXPECT_TRUE(sound);
  }
}

// Only the first schematic of the room is tested: touching the second collects nothing. The
// first's collection grants its own list and takes every schematic of the room; the loot counts
// once, and counts when any of them is not the prologue's.
TEST(Schematics, OnlyTheFirstIsTestedAndItsCollectionTakesEveryOne) {
  Room room;
  Sprite* first = room.schematic(kSchematicX, "3712,28");
  Sprite* second = room.schematic(kSchematicX + 200, "3713,3");
  room.mother->set_position(kSchematicX + 200, kSchematicY);
  room.run();
  EXPECT_FALSE(first->is_destroyed());
  EXPECT_FALSE(second->is_destroyed());
  EXPECT_FALSE(room.level.story().has("schematic_wood_3+"));

  room.mother->set_position(kSchematicX, kSchematicY);
  room.run();
  EXPECT_TRUE(first->is_destroyed());
  EXPECT_TRUE(second->is_destroyed());
  EXPECT_EQ(room.scene("gotelse1"), 3712);
  EXPECT_EQ(room.craft().get2(5, 28).number(), 1);
  EXPECT_EQ(room.craft().get2(5, 3).number(), 0) << "the second's list is not granted";
  EXPECT_EQ(room.story("wood_loot"), 6);
  EXPECT_EQ(room.story("all_schematics"), 12);
}

// A pending page stays pending while the notice's texts are renewed; without the area's loot key
// neither counter grows.
TEST(Schematics, APendingPageStaysAndNoLootKeyCountsNothing) {
  Room room;
  room.level.story().remove("wood_loot");
  room.level.scene().set_double_if_absent("newpause", pause_page::main);
  room.level.scene().set_double_if_absent("gotelse2", 1);
  Sprite* g = room.schematic(kSchematicX, "3713,3");
  room.mother->set_position(kSchematicX - 33, kSchematicY);  // just outside the touch box
  room.run();
  EXPECT_FALSE(g->is_destroyed());
  room.mother->set_position(kSchematicX - 32, kSchematicY);
  room.run();
  EXPECT_TRUE(g->is_destroyed());
  EXPECT_EQ(room.scene("gotelse1"), 3713);
  EXPECT_EQ(room.scene("gotelse2"), 3704);
  EXPECT_EQ(room.scene("newpause"), pause_page::main);
  EXPECT_FALSE(room.level.story().has("wood_loot"));
  EXPECT_EQ(room.story("all_schematics"), 10);
}

// The look is chosen once (a known component shows "Schematic 2"); the schematic hops 16 pixels
// twice a second and leaves a sparkle each time it lands.
TEST(Schematics, HopsAndSparkles) {
  Room room;
  room.craft().set_double2(5, 3, 1);
  Sprite* g = room.schematic(kSchematicX, "3712,0,3");
  room.run();
  EXPECT_TRUE(g->animation_is("Schematic 2"));
  EXPECT_EQ(room.level.value(*g, alt::Gadget::Schematic::rest_y), kSchematicY);
  EXPECT_NEAR(g->exact_y, kSchematicY - 16 * std::sin(6 * M_PI / 180), 1.0);
  room.level.commit();
  for (int i = 1; i < 30; ++i) room.run();
  EXPECT_NEAR(room.level.value(*g, alt::Gadget::Schematic::hop_phase), 0, 1e-6);
  EXPECT_EQ(room.level.created(type_id::Effects).size(), 1u);
}

}  // namespace
