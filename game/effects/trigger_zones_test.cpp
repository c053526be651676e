/*
 * Tests for the trigger zones: the key's spelling, the edges of the tested box, the values handed
 * to the menu element and the story flags. A small fixture places zones, moves the protagonist's
 * origin and runs single passes of the effect dispatcher. Positions are chosen just inside or just
 * outside an edge, since the box is half open and shifted down from the sprite.
 */
#include "game/effects/trigger_zones.h"

#include <gtest/gtest.h>

#include "game/effects/effects.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace trigger_zones_test {

namespace E = alt::Effects;
using level_test::LevelFixture;
using level_test::LevelStart;

// A game level with a known area and room, which end up in the fired key. The level member is
// built before the constructor's body runs, so the body can already step it and look objects up.
struct ZoneLevel {
  ZoneLevel() {
    level.step();
    FrameObject& location = level.first(type_id::LocationObject);
    level.text(location, alt::LocationObject::area) = "tower";
    // The room text carries its own trailing plus sign, which is why the expected keys end in one.
    level.text(location, alt::LocationObject::room) = "22+";
    mother = &level.first(type_id::Mother);
  }
  Sprite* zone(double kind, double x, double y, float w, float h) {
    Sprite* z = level.place(type_id::Effects, x, y, 1);
    level.value(*z, E::type) = kind;
    z->set_width(w);
    z->set_height(h);
    return z;
  }
  // The protagonist's origin, and one pass of the dispatcher.
  void stand_at(double x, double y) { mother->set_position(x, y); }
  void dispatch() { level.call([&] { run_effect_kinds_group(level.f); }); }
  int menu_elements_made() {
    int n = 0;
    // Counts only objects on the level's list of new ones, adding 1 for each type match.
    for (FrameObject* o : level.f.new_objects()) n += o->type_id == type_id::MenuElement;
    return n;
  }
  LevelFixture level{LevelStart::game};
  FrameObject* mother = nullptr;
};

TEST(TriggerZones, TheFiredKeyIsWrittenAsThePlacementBuildsIt) {
  EXPECT_EQ(text_trigger_fired_key(1344, 2048, "tower", "22+"), "text_trigger+1344+2048+tower+22+");
  // Fractions and minus signs are kept, and whole numbers have no decimal point.
  EXPECT_EQ(text_trigger_fired_key(12.5, -3, "house", "8+"), "text_trigger+12.5+-3+house+8+");
}

TEST(TriggerZones, ATextTriggerFiresOnceWhenTheOriginWalksIn) {
  ZoneLevel z;
  Sprite* zone = z.zone(effect_kind::text_trigger, 1344, 2048, 100, 50);
  z.level.value(*zone, E::variable) = 7;
  z.level.value(*zone, E::variable2) = 300.9;
  z.level.value(*zone, E::variable3) = 200.2;
  z.level.value(*zone, E::variable4) = 4;
  z.level.value(*zone, E::variable5) = 5;
  // The box tested lies 48 pixels below the zone's sprite; the far edges are outside.
  for (auto [x, y] : {std::pair{1344.0, 2048.0 + 47}, std::pair{1444.0, 2096.0}, std::pair{1344.0, 2048.0 + 98}}) {
    // The three points are one pixel above the top edge at 2096, exactly on the right edge at 1444
    // and exactly on the bottom edge at 2146. None of them may fire the zone.
    z.stand_at(x, y);
    z.dispatch();
    EXPECT_FALSE(zone->is_destroyed()) << x << "," << y;
  }
  // Half a pixel inside both far edges, at 1443.5, 2145.5.
  z.stand_at(1443.5, 2048 + 97.5);
  z.dispatch();
  EXPECT_TRUE(zone->is_destroyed());
  ASSERT_EQ(z.menu_elements_made(), 1);
  auto& text = static_cast<Sprite&>(*z.level.f.new_objects().back());
  // Checks that 300.9 and 200.2 are cut, not rounded.
  EXPECT_EQ(std::make_pair(text.x, text.y), std::make_pair(300, 200));
  EXPECT_EQ(text.layer->index, 7);
  EXPECT_EQ(z.level.value(text, alt::MenuElement::text_id), 7);
  EXPECT_EQ(z.level.value(text, alt::MenuElement::forcescroll), 4);
  EXPECT_EQ(z.level.value(text, alt::MenuElement::carried_number), 5);
  EXPECT_EQ(z.level.story().get_value("text_trigger+1344+2048+tower+22+").number(), 1);
}

TEST(TriggerZones, AFlagTriggerKeepsAKeyThatIsAlreadyThere) {
  ZoneLevel z;
  Sprite* fresh = z.zone(effect_kind::flag_trigger, 500, 500, 64, 64);
  z.level.text(*fresh, E::string) = "bridge_seen";
  z.level.value(*fresh, E::variable) = 3;
  Sprite* known = z.zone(effect_kind::flag_trigger, 500, 500, 64, 64);
  z.level.text(*known, E::string) = "gate_open";
  z.level.value(*known, E::variable) = 9;
  // The key is set to 1 before the zone fires, so the 9 it carries must not replace it.
  z.level.story().set_int_if_absent("gate_open", 1);
  // Both zones cover x 500 to 564 and y 548 to 612, so this one point fires them in the same pass.
  z.stand_at(520, 560);
  z.dispatch();
  EXPECT_TRUE(fresh->is_destroyed());
  EXPECT_TRUE(known->is_destroyed()) << "destroyed even when the key was there";
  EXPECT_EQ(z.level.story().get_value("bridge_seen").number(), 3);
  EXPECT_EQ(z.level.story().get_value("gate_open").number(), 1);
}

TEST(TriggerZones, AZoneWithoutSizeNeverFires) {
  ZoneLevel z;
  Sprite* flat = z.zone(effect_kind::text_trigger, 500, 500, 64, 0);
  // The point lies right on the top edge, where a zone with any height would fire; with height 0
  // the range from 548 to below 548 is empty.
  z.stand_at(500, 548);
  z.dispatch();
  EXPECT_FALSE(flat->is_destroyed());
  EXPECT_EQ(z.menu_elements_made(), 0);
}

}  // namespace
