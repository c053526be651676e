#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace doors_test {

using namespace player_test;
namespace D = alt::Door;

constexpr const char* kRequest = "1,house,30+,1,1";

// The box stands on the floor at x 300, in front of a 76-wide door centred on it.
class Doors : public FloorStage {
 public:
  Sprite* door(const std::string& request = kRequest, double left = 262, int layer = level_layer::sprites) {
    Sprite* d = shaped(type_id::Door, left, kFloorTop - 128, 76, 128);
    d->set_layer(layer);
    text(*d, D::request) = request;
    return d;
  }
  void press() { hold(alt::ControlState::hold_vertical) = 1; }
  void release() { hold(alt::ControlState::hold_vertical) = 0; }
  void pass() { call(run_door_group); }
  FrameObject& location() { return first(type_id::LocationObject); }
  const std::string& request() { return text(location(), alt::LocationObject::room_change_request); }
};

// The walk through: locked and untouchable from the press; the creak once; the request handed to
// the room loader on the 15th update after the press (the timer jumps from 8 to 12); the
// transition page asked for.
TEST(PlayerDoors, TheWalkThroughHandsTheRequestOverOnTheFifteenthUpdate) {
  Doors stage;
  Sprite* d = stage.door();
  stage.scene().set_double_if_absent("skippo2", 1);
  stage.press();
  stage.pass();
  EXPECT_EQ(stage.m(M::stop), 1);
  EXPECT_EQ(stage.m(M::invincible), -500);
  EXPECT_EQ(stage.plays_of(36), 1);
  EXPECT_FLOAT_EQ(stage.frequency_of(36), 1.25f);
  stage.release();
  int updates = 0;
  while (stage.request().empty() && updates < 40) {
    stage.pass();
    ++updates;
  }
  EXPECT_EQ(updates, 15);
  EXPECT_EQ(stage.request(), kRequest);
  EXPECT_EQ(stage.scene().get_number("newpause"), 99);
  EXPECT_TRUE(stage.scene().has("transitype"));
  EXPECT_FALSE(stage.scene().has("skippo2"));
  EXPECT_EQ(stage.value(*d, D::transition_timer), 61);
  EXPECT_EQ(stage.plays_of(36), 1);
}

// Standing: exactly on the door's floor line and within 76 / 2.5 = 30.4 pixels of its centre; a
// locked door is never entered, nor one that names no room.
TEST(PlayerDoors, ADoorIsEnteredOnlyFromItsFoot) {
  struct Case {
    const char* name;
    double x, y;
    double locked;
    const char* request;
    bool enters;
  };
  const Case cases[] = {
      {"at its centre", 300, kFloorTop, 0, kRequest, true},
      {"30 pixels aside", 330, kFloorTop, 0, kRequest, true},
      {"31 pixels aside", 331, kFloorTop, 0, kRequest, false},
      {"a pixel above the floor line", 300, kFloorTop - 1, 0, kRequest, false},
      {"locked", 300, kFloorTop, 1, kRequest, false},
      {"the constructor's request", 300, kFloorTop, 0, "null", false},
      {"no room in the request", 300, kFloorTop, 0, "1,house", false},
      {"an empty request", 300, kFloorTop, 0, "", false},
  };
  for (const Case& c : cases) {
    Doors stage;
    Sprite* d = stage.door(c.request);
    stage.value(*d, D::locked) = c.locked;
    stage.put(c.x, c.y);
    stage.press();
    stage.pass();
    EXPECT_EQ(stage.value(*d, D::transition_timer) > 0, c.enters) << c.name;
    EXPECT_EQ(stage.m(M::stop) == 1, c.enters) << c.name;
  }
}

TEST(PlayerDoors, TwoDoorsEnteredTogetherCreakOnce) {
  Doors stage;
  stage.door(kRequest, 262);
  stage.door(kRequest, 262);
  stage.press();
  stage.pass();
  EXPECT_EQ(stage.plays_of(36), 1);
}

// A door on the "Back" layer: the protagonist seen from behind at once; the door narrows and
// fades until it is gone.
TEST(PlayerDoors, ABackDoorNarrowsAwayBehindTheProtagonist) {
  Doors stage;
  Sprite* d = stage.door(kRequest, 262, level_layer::back);
  stage.press();
  stage.pass();
  EXPECT_TRUE(stage.tavik().animation_is("Stills"));
  EXPECT_EQ(stage.tavik().get_frame(), 1);
  stage.release();
  int updates = 0;
  while (d->get_width() != 0 && updates < 60) {
    stage.pass();
    ++updates;
  }
  EXPECT_EQ(d->get_width(), 0);
  EXPECT_LT(stage.value(*d, D::opacity), 100);
  EXPECT_LT(d->color.a, 255);
}

// The request's fifth token: 0, empty or not a number marks the room on the map as it is left.
TEST(PlayerDoors, TheRoomIsMarkedUnlessTheRequestSaysOtherwise) {
  struct Case {
    const char* request;
    bool marked;
  };
  for (const Case& c : {Case{"1,house,30+,1,2", false}, Case{"1,house,30+,1,0", true}, Case{"1,house,30+,1,", true},
                        Case{"1,house,30+,1,x", true}}) {
    Doors stage;
    stage.value(stage.location(), alt::LocationObject::minimap) = 1;
    stage.story().remove("house_map");
    Sprite* d = stage.door(c.request);
    stage.value(*d, D::transition_timer) = 20;
    stage.pass();
    EXPECT_EQ(stage.story().has("house_map"), c.marked) << c.request;
  }
}

// A request whose room never comes (the transition page could not open): after the wait the
// protagonist goes free and the door can be entered again.
TEST(PlayerDoors, ARoomThatNeverComesGivesTheProtagonistBack) {
  Doors stage;
  Sprite* d = stage.door(kRequest, 262, level_layer::back);
  stage.press();
  stage.pass();
  stage.release();
  int updates = 1;
  while (stage.m(M::stop) == 1 && updates < 400) {
    stage.pass();
    ++updates;
  }
  EXPECT_EQ(updates, 15 + 180);
  EXPECT_EQ(stage.m(M::invincible), 0);
  EXPECT_EQ(stage.value(*d, D::transition_timer), 0);
  EXPECT_EQ(d->color.a, 255);
  EXPECT_GT(d->get_width(), 0);
  EXPECT_NE(stage.log().find("Door room change did not start: 1,house,30+"), std::string::npos);
}

}  // namespace
