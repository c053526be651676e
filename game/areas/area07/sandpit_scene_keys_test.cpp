// The sand pit's scene keys: the introduction starting once at x 488, the boss-rush placement,
// the keys each answered once, the aftermath's keys waiting for the defeat actor, and the room
// before the pit.

#include <gtest/gtest.h>

#include "game/areas/area07/fortress_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace sandpit_scene_keys_test {

using fortress_test::Fortress;

struct Pit : Fortress {
  Pit() {
    if (all(type_id::Scroll).empty()) place(type_id::Scroll, 640, 360);
    if (all(type_id::ViewAnchor).empty()) place(type_id::ViewAnchor, 640, 360);
    story().set_double_if_absent("-sandpit", 1);
    global(global_value::level_started) = 1;
  }
  void key(const char* k) { scene().set_double_if_absent(k, 0); }
};

// The introduction starts once the protagonist is 488 px in (not at 487), with a checkpoint, and
// walks him to x 580; never again once "-sandpit" is there.
TEST(SandpitSceneKeys, TheIntroductionStartsOnceAt488) {
  for (double x : {487.0, 488.0}) {
    Pit s;
    s.story().remove("-sandpit");
    s.mother->set_position(x, 600);
    run_fortress_room_50(s.f);
    EXPECT_EQ(s.story().has("-sandpit"), x == 488) << x;
    EXPECT_EQ(s.value(*s.mother, alt::Mother::move3), x == 488 ? 580 : 0) << x;
    EXPECT_EQ(try_again_slot(s.f), x == 488 ? -1 : 0) << x;
  }
}

// In the boss rush the first update places the protagonist, the decoy and the boss, and starts the
// fight at once, sending the roadblock request within the same update.
TEST(SandpitSceneKeys, TheBossRushPlacesTheFightAndStartsIt) {
  Pit s;
  s.story().remove("-sandpit");
  s.story().set_double_if_absent("bossrush", 1);
  s.global(global_value::level_started) = 0;
  s.value(*s.place(type_id::Demo, 100, 100), alt::Demo::id) = 4;
  Sprite* boss = s.place(type_id::N_Black2, 100, 100);
  s.commit();
  run_fortress_room_50(s.f);
  s.commit();
  EXPECT_EQ(s.mother->exact_x, 896);
  EXPECT_EQ(s.value(*s.mother, alt::Mother::y), 736);
  EXPECT_EQ(boss->exact_x, 1904);
  EXPECT_EQ(boss->exact_y, 544);
  EXPECT_TRUE(section7_boss_on(s.f));
  EXPECT_FALSE(s.scene().has("startboss"));
  EXPECT_FALSE(s.scene().has("close5"));
  EXPECT_EQ(s.text(*s.all(type_id::Tavik).front(), alt::Tavik::interact), "8888,roadblock");
  EXPECT_EQ(s.story().get_string("party"), "");
}

// Each key acts once and is removed: the ally's layer, five bursts per "smack", the roar's shake,
// the gate 8888 lifted (another gate left alone), the scared actor.
TEST(SandpitSceneKeys, EachKeyActsOnceAndIsRemoved) {
  Pit s;
  Sprite* ally = s.place(type_id::N_Pimbrel, 700, 500);
  Sprite* lifted = s.gadget(gadget_kind::roadblock, 1000, 400);
  s.text(*lifted, alt::Gadget::params) = "8888,roadblock";
  Sprite* kept = s.gadget(gadget_kind::roadblock, 1200, 400);
  s.text(*kept, alt::Gadget::params) = "315";
  Sprite* scared = s.place(type_id::Demo, 300, 500);
  s.value(*scared, alt::Demo::id) = 3;
  s.value(*scared, alt::Demo::stopped) = 1;
  s.commit();
  const size_t effects = s.all(type_id::Effects).size();
  for (const char* k : {"darken", "smack", "demo_4_0", "close6"}) s.key(k);
  run_fortress_room_50(s.f);
  s.commit();
  EXPECT_EQ(ally->layer, &s.f.layer(level_layer::collisions));
  EXPECT_GE(s.all(type_id::Effects).size(), effects + 5);
  EXPECT_EQ(s.value(*s.all(type_id::Scroll).front(), alt::Scroll::shake), 15);
  EXPECT_EQ(s.value(*lifted, alt::Gadget::value7), -75);
  EXPECT_EQ(s.value(*kept, alt::Gadget::value7), 0);
  EXPECT_EQ(s.text(*scared, alt::Demo::animation), "Scared");
  for (const char* k : {"darken", "smack", "demo_4_0", "close6"}) EXPECT_FALSE(s.scene().has(k)) << k;
  s.key("lighten");
  run_fortress_room_50(s.f);
  EXPECT_EQ(ally->layer, &s.f.layer(level_layer::back));
}

// After the defeat "scrollar" and "dizz" wait for the defeat actor; "jumplevel" is only removed.
TEST(SandpitSceneKeys, TheAftermathKeysWaitForTheDefeatActor) {
  Pit s;
  s.scene().set_double_if_absent("black_death", 1);
  for (const char* k : {"scrollar", "dizz", "jumplevel"}) s.key(k);
  run_fortress_room_50(s.f);
  EXPECT_TRUE(s.scene().has("scrollar"));
  EXPECT_TRUE(s.scene().has("dizz"));
  EXPECT_FALSE(s.scene().has("jumplevel"));
  Sprite* actor = s.place(type_id::Demo, 1500, 600);
  s.value(*actor, alt::Demo::id) = 5;
  s.commit();
  run_fortress_room_50(s.f);
  EXPECT_FALSE(s.scene().has("scrollar"));
  EXPECT_FALSE(s.scene().has("dizz"));
  EXPECT_EQ(s.value(*s.all(type_id::Scroll).front(), alt::Scroll::slidex), 1500);
}

// The room before the pit starts its scene once the protagonist is 256 px in, walking him to 324;
// while the world stands (a hit stop, a menu) it waits, the once-flag unset, so the scene is not
// lost.
TEST(SandpitSceneKeys, TheWayToThePitStartsItsSceneAt256) {
  for (double x : {255.0, 256.0}) {
    Pit s;
    s.mother->set_position(x, 600);
    run_fortress_room_49(s.f);
    EXPECT_EQ(s.story().has("-presandpit"), x == 256) << x;
    EXPECT_EQ(s.value(*s.mother, alt::Mother::move1), x == 256 ? special_state::walk_to_place : 0) << x;
    EXPECT_EQ(s.value(*s.mother, alt::Mother::move3), x == 256 ? 324 : 0) << x;
  }
  Pit s;
  s.mother->set_position(300, 600);
  s.set_flag(level_flag::world, false);
  run_fortress_room_49(s.f);
  EXPECT_FALSE(s.story().has("-presandpit"));
  EXPECT_EQ(s.value(*s.mother, alt::Mother::move1), special_state::normal);
  s.set_flag(level_flag::world, true);
  run_fortress_room_49(s.f);
  EXPECT_TRUE(s.story().has("-presandpit"));
}

}  // namespace
