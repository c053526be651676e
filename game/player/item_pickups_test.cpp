#include <gtest/gtest.h>

#include <vector>

#include "game/player/player_test_support.h"
#include "game/player/protagonist_states.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace item_pickups_test {

using namespace player_test;
namespace Z = alt::TriggerZone;

// The box stands on the floor at x 300, the foot of a zone 40 wide centred on it.
class Pickups : public FloorStage {
 public:
  // Only the test's own zones count: the placeholder ground's zones are emptied.
  Pickups() {
    for (FrameObject* z : all(type_id::TriggerZone)) value(*z, Z::kind) = 0;
  }
  Sprite* zone(double kind, const std::string& record, double left = 280) {
    Sprite* z = shaped(type_id::TriggerZone, left, kFloorTop - 100, 40, 100);
    value(*z, Z::kind) = kind;
    text(*z, Z::record) = record;
    return z;
  }
  void press_down() { hold(alt::ControlState::hold_vertical) = 1; }
  void states() { call(run_character0_states_group); }
  // Tool 3 taken at the zone: its ceremony has begun.
  void take_tool() {
    set_list("tools", "1,0,0,0,");
    zone(4, "4,3,77");
    press_down();
    states();
  }
  void set_list(const char* key, const std::string& list) {
    story().set_string_if_absent(key, list);
    story().set_string(key, list);
  }
  void place_in(const char* area, const char* room) {
    FrameObject& location = first(type_id::LocationObject);
    text(location, alt::LocationObject::area) = area;
    text(location, alt::LocationObject::room) = room;
  }
  std::vector<Sprite*> effects_of_kind(double kind) {
    std::vector<Sprite*> out;
    for (FrameObject* e : all(type_id::Effects)) {
      if (value(*e, alt::Effects::type) == kind) out.push_back(static_cast<Sprite*>(e));
    }
    return out;
  }
};

// The item enters its list, which grows to hold it if it must, and becomes the selection.
TEST(PlayerItemPickup, TheItemJoinsItsListAndIsSelected) {
  struct Case {
    const char* name;
    int item;
    const char* list_name;
    const char* before;  // nullptr: the list is missing
    const char* after;
    alt::ValueSlot selection;
    double selected;
  };
  const Case cases[] = {
      {"a tool", 3, "tools", "1,0,0,0,", "1,0,1,0,", alt::PlayerArm::tool, 3},
      {"a bullet type", 10, "bullets", "1,0,0,0,", "1,1,0,0,", alt::PlayerArm::bullet_type, 2},
      {"another bullet type", 11, "bullets", "1,1,0,0,", "1,1,1,0,", alt::PlayerArm::bullet_type, 3},
      {"beyond the list", 6, "tools", "1,0,0,0,", "1,0,0,0,0,1,", alt::PlayerArm::tool, 6},
      {"no list yet", 2, "tools", nullptr, "0,1,", alt::PlayerArm::tool, 2},
  };
  for (const Case& c : cases) {
    Pickups stage;
    stage.story().remove(c.list_name);
    if (c.before != nullptr) stage.set_list(c.list_name, c.before);
    Sprite* z = stage.zone(4, "4," + std::to_string(c.item) + ",77");
    stage.press_down();
    stage.states();
    stage.commit();
    EXPECT_EQ(stage.story().get_string(c.list_name), c.after) << c.name;
    EXPECT_EQ(value(stage.arm(), c.selection), c.selected) << c.name;
    EXPECT_EQ(stage.m(M::move1), special_state::item_get) << c.name;
    EXPECT_EQ(stage.m(M::cutscene), 1) << c.name;
    EXPECT_TRUE(z->flags & kFlagDestroyed) << c.name;
  }
}

TEST(PlayerItemPickup, TheIconAndTheCaptionNameTheItem) {
  Pickups stage;
  stage.set_list("tools", "1,0,0,0,");
  Sprite* z = stage.zone(4, "4,3,77");
  stage.press_down();
  stage.states();
  stage.commit();
  const std::vector<Sprite*> icons = stage.effects_of_kind(6);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_TRUE(icons[0]->animation_is("Get Tools"));
  EXPECT_EQ(icons[0]->get_frame(), 3);
  EXPECT_EQ(value(*icons[0], alt::Effects::y), z->exact_y - 138);
  EXPECT_FALSE(icons[0]->flags & kFlagVisible);
  const std::vector<FrameObject*> captions = stage.all(type_id::MenuElement);
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(value(*captions.back(), alt::MenuElement::element_id), -2);
  EXPECT_EQ(value(*captions.back(), alt::MenuElement::text_id), 77);
  EXPECT_EQ(stage.plays_of(14), 1);
  EXPECT_EQ(stage.plays_of(40), 1);
}

// A zone naming no item is refused and stays; so is a press beside the zone, in the air or while
// locked.
TEST(PlayerItemPickup, NothingIsTakenWhereItShouldNotBe) {
  struct Case {
    const char* name;
    const char* record;
    double x, air, stop;
  };
  const Case cases[] = {
      {"no item", "4,0,77", 300, 0, 0},   {"beside the zone", "4,3,77", 321, 0, 0},
      {"in the air", "4,3,77", 300, 1, 0}, {"locked", "4,3,77", 300, 0, 1},
  };
  for (const Case& c : cases) {
    Pickups stage;
    stage.set_list("tools", "1,0,0,0,");
    Sprite* z = stage.zone(4, c.record);
    stage.put(c.x, kFloorTop, c.air);
    stage.m(M::stop) = c.stop;
    stage.press_down();
    stage.states();
    EXPECT_EQ(stage.m(M::move1), special_state::normal) << c.name;
    EXPECT_FALSE(z->flags & kFlagDestroyed) << c.name;
    EXPECT_EQ(stage.story().get_string("tools"), "1,0,0,0,") << c.name;
  }
}

// An automatic zone is taken on contact, with no press.
TEST(PlayerItemPickup, AnAutomaticZoneIsTakenOnContact) {
  Pickups stage;
  stage.set_list("tools", "1,0,0,0,");
  Sprite* z = stage.zone(4, "4,2,5");
  z->set_collision_type(collision_type::box);  // the test content's images carry no pixels to test
  value(*z, Z::automatic) = 1;
  stage.states();
  EXPECT_EQ(stage.m(M::move1), special_state::item_get);
}

// In the desert's room 18+ the protagonist takes an item by standing at it: the room counts down
// as pressed in this update.
TEST(PlayerItemPickup, TheDesertRoomTakesItemsWithoutAPress) {
  Pickups stage;
  stage.place_in("desert", "18+");
  stage.set_list("tools", "1,0,0,0,");
  stage.zone(4, "4,4,5");
  stage.states();
  EXPECT_EQ(stage.m(M::move1), special_state::item_get);
  EXPECT_EQ(stage.hold(alt::ControlState::hold_vertical), frame_units());
  EXPECT_EQ(stage.story().get_string("tools"), "1,0,0,1,");
}

// The ceremony's timeline: the glow at 10, the rays, flash and darkening at 53, the end at 270.
TEST(PlayerItemPickup, TheCeremonyRunsItsTimeline) {
  Pickups stage;
  stage.set_list("tools", "1,0,0,0,");
  text(stage.first(type_id::ViewAnchor), alt::ViewAnchor::newsong) = "song";
  stage.zone(4, "4,3,77");
  stage.press_down();
  stage.states();
  stage.commit();

  stage.m(M::move2) = 10;
  stage.call(update_item_get);
  stage.commit();
  EXPECT_EQ(stage.m(M::move2), 15);
  EXPECT_TRUE(stage.tavik().animation_is("Item"));
  EXPECT_EQ(stage.effects_of_kind(-13).size(), 1u);
  EXPECT_EQ(text(stage.first(type_id::ViewAnchor), alt::ViewAnchor::newsong), "");

  stage.m(M::move2) = 53;
  stage.call(update_item_get);
  stage.commit();
  EXPECT_EQ(stage.m(M::move2), 65);
  std::vector<double> directions;
  for (Sprite* ray : stage.effects_of_kind(1)) directions.push_back(value(*ray, alt::Effects::movedir));
  EXPECT_EQ(directions, (std::vector<double>{45, 90, 135, 180, 225, 270, 315, 360}));
  ASSERT_EQ(stage.effects_of_kind(-14).size(), 1u);
  EXPECT_EQ(stage.effects_of_kind(-14)[0]->color.a, 191);

  stage.scene().set_double_if_absent("lower_volume", 1);
  stage.m(M::move2) = 270;
  stage.call(update_item_get);
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::cutscene), 0);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.tavik().layer, &stage.f.layer(2));
  EXPECT_EQ(stage.scene().get_number("lower_volume"), 0);
  EXPECT_EQ(text(stage.first(type_id::ViewAnchor), alt::ViewAnchor::newsong), "song");
  EXPECT_TRUE(stage.effects_of_kind(-14)[0]->flags & kFlagDestroyed);
  EXPECT_EQ(value(*stage.all(type_id::MenuElement).back(), alt::MenuElement::advance), 1);
}

// Every caption is centred under the protagonist (at x 300) in the view: its x offset is box x less
// half its width less the view's left, its y offset box y + 48 less the view's top, even where that
// reaches past the view's side.
TEST(PlayerItemPickup, TheCaptionIsCentredUnderTheProtagonist) {
  const struct {
    double anchor_x, anchor_y, width;
  } cases[] = {{0, 0, 200}, {0, 0, 800}, {-950, 40, 600}};
  for (const auto& c : cases) {
    Pickups stage;
    stage.take_tool();
    stage.commit();
    stage.first(type_id::ViewAnchor).set_position(c.anchor_x, c.anchor_y);
    FrameObject& caption = *stage.all(type_id::MenuElement).back();
    value(caption, alt::MenuElement::width) = c.width;
    stage.m(M::move2) = 100;
    stage.call(update_item_get);
    EXPECT_EQ(value(caption, alt::MenuElement::offset_x), 300 - c.width * 0.5 - c.anchor_x) << c.width;
    EXPECT_EQ(value(caption, alt::MenuElement::offset_y), stage.box().exact_y + 48 - c.anchor_y) << c.width;
  }
}

// The raise and the flash are windows on the ceremony's clock, [10, 15) and [53, 65): a clock in a
// window takes its step and moves to the window's end; a clock past a window's end takes none.
TEST(PlayerItemPickup, TheCeremonysStepsAreWindowsOnItsClock) {
  struct Case {
    const char* name;
    std::vector<double> clocks;
    bool in_windows;
  };
  const Case cases[] = {
      {"in the windows", {9.0, 14.5, 52.0, 64.5}, true},
      {"past their ends", {15.5, 65.5}, false},
  };
  for (const Case& c : cases) {
    Pickups stage;
    stage.take_tool();
    for (double clock : c.clocks) {
      stage.m(M::move2) = clock;
      stage.call(update_item_get);
      stage.commit();
      if (clock == 14.5) { EXPECT_EQ(stage.m(M::move2), 15) << c.name; }
      if (clock == 64.5) { EXPECT_EQ(stage.m(M::move2), 65) << c.name; }
    }
    EXPECT_EQ(stage.tavik().animation_is("Item"), c.in_windows) << c.name;
    EXPECT_EQ(stage.effects_of_kind(-13).size(), c.in_windows ? 1u : 0u) << c.name;
    EXPECT_EQ(stage.effects_of_kind(1).size(), c.in_windows ? 8u : 0u) << c.name;
    EXPECT_EQ(stage.effects_of_kind(-14).size(), c.in_windows ? 1u : 0u) << c.name;
  }
}

// Played through, the item get lowers the music, ends within its four and a half seconds and
// gives the music back.
TEST(PlayerItemPickup, PlayedThroughTheCeremonyEnds) {
  Pickups stage;
  stage.set_list("tools", "1,0,0,0,");
  stage.scene().set_double_if_absent("lower_volume", 0);
  // The zone goes with the pickup (its slot may be reused): its place is read beforehand.
  const double zone_x = stage.zone(4, "4,3,77")->exact_x;
  stage.step(bit::down);
  ASSERT_EQ(stage.m(M::move1), special_state::item_get);
  stage.step();
  EXPECT_EQ(stage.scene().get_number("lower_volume"), 1);
  // The clock skips ahead to the glow, past the glow's growth once it is full, and to the flash.
  const int passes = stage.run_until([&] { return stage.m(M::move1) == special_state::normal; }, 400);
  EXPECT_GT(passes, 200);
  EXPECT_LT(passes, 270);
  EXPECT_EQ(stage.scene().get_number("lower_volume"), 0);
  EXPECT_EQ(stage.m(M::x), zone_x) << "the protagonist stands at the zone's x";
}

// --- keys ---

TEST(PlayerKeyPickup, AKeyIsTakenOncePerSpot) {
  Pickups stage;
  stage.place_in("house", "25+");
  Sprite* z = stage.zone(7, "7,Red Key");
  stage.press_down();
  stage.call(run_key_pickup_events);
  const std::string key = "keypickup_house_25+_" + number_to_string(z->exact_x) + "_" + number_to_string(z->exact_y);
  EXPECT_TRUE(stage.story().has(key)) << key;
  EXPECT_EQ(text(stage.controls(), alt::ControlState::notice_request), "Red Key");
  EXPECT_TRUE(z->flags & kFlagDestroyed);
  EXPECT_EQ(stage.m(M::move1), special_state::key_pickup);
  EXPECT_TRUE(stage.tavik().animation_is("Stills"));
  EXPECT_EQ(stage.plays_of(14), 1);
  ASSERT_GT(stage.run_until([&] { return stage.m(M::move1) == special_state::normal; }, 60), 0);
  EXPECT_EQ(stage.m(M::stop), 0);
}

// Two keys at one spot: the one drawn furthest back is taken.
TEST(PlayerKeyPickup, OfTwoKeysTheFurthestBackIsTaken) {
  Pickups stage;
  Sprite* front = stage.zone(7, "7,A");
  Sprite* back = stage.zone(7, "7,B");
  back->move_to_back();
  stage.press_down();
  stage.call(run_key_pickup_events);
  EXPECT_TRUE(back->flags & kFlagDestroyed);
  EXPECT_FALSE(front->flags & kFlagDestroyed);
}

TEST(PlayerKeyPickup, OnlyAtTheFootOfTheZone) {
  struct Case {
    const char* name;
    double x, y, air;
    bool taken;
  };
  // The reach is two thirds of the width: 26.67 around the centre of a zone 40 wide.
  for (const Case& c : {Case{"at it", 326, kFloorTop, 0, true}, Case{"beyond its reach", 327, kFloorTop, 0, false},
                        Case{"in the air", 300, kFloorTop, 1, false}, Case{"above it", 300, kFloorTop - 1, 0, false}}) {
    Pickups stage;
    stage.zone(7, "7,A");
    stage.put(c.x, c.y, c.air);
    stage.press_down();
    stage.call(run_key_pickup_events);
    EXPECT_EQ(stage.m(M::move1), c.taken ? 31 : 0) << c.name;
  }
}

}  // namespace
