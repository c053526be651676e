/*
 * Takes a key through its life: the set-up that makes its body, following that body, and the
 * pickup with its records. KeyRig performs the set-up in its constructor, so a test starts with a
 * key that already has its NPC, then moves the body or the protagonist and calls step(). Nothing
 * in step() moves the body, so it stays where the set-up or the test put it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/kit/testing/level_fixture.h"
#include "game/gadgets/gadgets.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace gadget_keys_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace alt::Gadget::Key;

// A key due for its set-up in room 29+ of area "wood", its body made at (10, 20) + 25; the
// protagonist sprite far away until the test moves it.
struct KeyRig {
  // Only a record_key of exactly 1 makes the pickup save a record; flag goes into the key's
  // params, where the empty text names no flag.
  explicit KeyRig(double record_key, const std::string& flag) {
    Sprite* place = level.place(type_id::LocationObject, 0, 0);
    level.text(*place, alt::LocationObject::area) = "wood";
    level.text(*place, alt::LocationObject::room) = "29+";
    anchor = level.place(type_id::ViewAnchor, 0, 0);
    protagonist = level.place(type_id::Tavik, 5000, 5000);
    key = level.place(type_id::Gadget, 0, 0, level_layer::collisions);
    level.value(*key, alt::Gadget::kind) = gadget_kind::key;
    level.value(*key, alt::Gadget::setup_stage) = 2;
    level.value(*key, body_x) = 10;
    level.value(*key, body_y) = 20;
    level.value(*key, record) = record_key;
    level.text(*key, alt::Gadget::params) = flag;
    level.call(key_events);  // the set-up makes the body
    level.commit();
    // Null when the set-up made no NPC, which the first test asserts before it uses the body.
    body = level.all(type_id::NPC).empty() ? nullptr : level.all(type_id::NPC).front();
  }
  // key_events runs its follow step on every selected gadget without looking at the kind, so the
  // selection is narrowed to the key first.
  void step() {
    SelectionGuard keys(level.f, type_id::Gadget, SelectionStart::select_all);
    keep_selected(level.f.instances(type_id::Gadget), [&](FrameObject& g) { return &g == key; });
    level.call(key_events);
  }
  LevelFixture level{LevelStart::bare};
  Sprite* anchor = nullptr;
  Sprite* protagonist = nullptr;
  Sprite* key = nullptr;
  FrameObject* body = nullptr;
};

TEST(Keys, TheSetUpMakesAFallingBodyThatCarriesTheKey) {
  KeyRig rig(1, "0");
  ASSERT_NE(rig.body, nullptr);
  EXPECT_EQ(rig.level.value(*rig.key, alt::Gadget::setup_stage), 3);
  EXPECT_EQ(rig.key->get_animation_name(), "Keys");
  EXPECT_EQ(rig.level.value(*rig.body, alt::NPC::type), npc_kind::key_body);
  // This shared number is how key_follow_body finds the key's body on each pass.
  EXPECT_EQ(rig.level.value(*rig.body, alt::NPC::id), rig.level.value(*rig.key, alt::Gadget::id));
  // 20 + 25: the body starts below the key's place, so the key riding 25 above it sits at y 20.
  EXPECT_EQ(rig.body->exact_y, 45);
  rig.body->set_position(10, 400);
  rig.step();
  EXPECT_EQ(rig.key->exact_y, 375) << "25 above its body";
  EXPECT_EQ(rig.level.value(*rig.key, flash_done), 1) << "a key made during play flashes once";
}

TEST(Keys, APickupCountsRecordsAndSetsTheFlagTheKeyNames) {
  struct Case {
    double record;
    const char* flag;
    bool record_saved;
    const char* flag_inserted;  // "" when none
  };
  const Case cases[] = {
      {1, "0", true, "0"},  // the constructor's "0" is a flag name like any other: only "" names none
      {0, "", false, ""},
      {0, "keymaster+wood+29++10+45", false, "keymaster+wood+29++10+45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    KeyRig rig(c.record, c.flag);
    const size_t flags_before = rig.level.story().size();
    // Only the rising state counts as not landed. The protagonist is put at distance 0 from the
    // key, so the first step depends on the air state alone.
    rig.level.value(*rig.body, alt::NPC::air) = air_state::rising;
    rig.protagonist->set_position(10, 20 + 48);
    rig.step();
    EXPECT_EQ(rig.level.value(*rig.anchor, alt::ViewAnchor::keys_held), 0) << "not while its body falls";
    rig.level.value(*rig.body, alt::NPC::air) = air_state::grounded;
    rig.step();
    EXPECT_EQ(rig.level.value(*rig.anchor, alt::ViewAnchor::keys_held), 1);
    EXPECT_TRUE(rig.key->is_destroyed());
    EXPECT_TRUE(rig.body->is_destroyed());
    // The name joins the area, the room with its own plus sign, and the record id 200 for (10,
    // 20); the key's place is used, not the body's y of 45.
    EXPECT_EQ(rig.level.story().has("key+wood+29+200"), c.record_saved);
    EXPECT_EQ(rig.level.scene().has("keyget"), c.record_saved);
    EXPECT_EQ(rig.level.story().has("0"), std::string(c.flag_inserted) == "0");
    if (*c.flag_inserted != 0) {
      EXPECT_TRUE(rig.level.story().has(c.flag_inserted));
    }
    // Catches stray flags as well: the three cases must grow the story by 2, 0 and 1.
    EXPECT_EQ(rig.level.story().size(), flags_before + (c.record_saved ? 1 : 0) + (*c.flag_inserted != 0 ? 1 : 0));
  }
}

TEST(Keys, ReachIsFortyEightPixelsFromAboveTheProtagonist) {
  for (double dx : {48.0, 49.0}) {
    KeyRig rig(0, "");
    // The reach point lies 48 above the feet, so y 68 gives 20, level with the key, and the
    // distance is dx itself: 48 is not greater than the reach and is taken, 49 is refused.
    rig.protagonist->set_position(10 + dx, 20 + 48);
    rig.step();
    EXPECT_EQ(rig.level.value(*rig.anchor, alt::ViewAnchor::keys_held), dx <= 48 ? 1 : 0);
  }
}

TEST(Keys, TheKeygetSignalLastsOnePass) {
  KeyRig rig(1, "0");
  rig.protagonist->set_position(10, 20 + 48);
  // The whole gadget pass runs here instead of step(), because key_events sets the signal but does
  // not remove it. The second pass cannot set it again, as the key is already taken.
  rig.level.call(world_gadget_events);
  EXPECT_TRUE(rig.level.scene().has("keyget"));
  rig.level.call(world_gadget_events);
  EXPECT_FALSE(rig.level.scene().has("keyget"));
}

}  // namespace
