#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace train_rides_test {

using namespace player_test;
namespace T = alt::Gadget::Train;
namespace L = alt::LocationObject;

constexpr const char* kRequest = "1,house,31+,1,1";

// A station: the box on the floor at x 300, a train door (travelling right) standing on the same
// floor at x 300, and a car behind it.
class Trains : public FloorStage {
 public:
  Trains() {
    text(location(), L::area) = "house";
    text(location(), L::room) = "29+";
  }
  // The test content's gadgets have their hot spot at the top left: a car's x is its left edge.
  Sprite* car(double kind, double x, double width = 128) {
    Sprite* g = shaped(type_id::Gadget, x, kFloorTop - 128, 128, 128);
    g->set_width(static_cast<float>(width));
    value(*g, alt::Gadget::kind) = kind;
    return g;
  }
  // A train leaving to the left is mirrored: its cars' widths are negative.
  Sprite* door(double direction = 1, const std::string& request = kRequest) {
    Sprite* d = car(37, 300, 128 * direction);
    value(*d, T::travel_direction) = direction;
    text(*d, alt::Gadget::params) = request;
    return d;
  }
  FrameObject& location() { return first(type_id::LocationObject); }
  void first_ride_taken() { story().set_double_if_absent("shuttle_first_time", 0); }
  void press() { hold(alt::ControlState::hold_vertical) = 1; }
  void states() {
    call(run_player_states_group);
    hold(alt::ControlState::hold_vertical) = 0;
  }
};

// Boarding: the doors close, the train pulls out to the right, and at 260 ticks the door's room
// is asked for; "took_train" tells the arrival the door to come out of (the opposite direction).
TEST(PlayerTrains, ARideLeavesForTheDoorsRoom) {
  Trains stage;
  stage.first_ride_taken();
  Sprite* d = stage.door();
  Sprite* c = stage.car(36, 172);
  stage.press();
  stage.states();
  EXPECT_EQ(stage.m(M::move1), special_state::train_ride);
  EXPECT_EQ(stage.m(M::stop), 1);
  EXPECT_EQ(stage.value(*d, T::boarded), 1);
  EXPECT_TRUE(stage.tavik().animation_is("Arms Crossed"));
  EXPECT_EQ(stage.plays_of(44), 1);
  EXPECT_EQ(stage.plays_of(72), 1);
  EXPECT_EQ(stage.story().get_number("took_train"), -1);
  EXPECT_EQ(stage.story().get_string("transition_wasroom"), "house,29+");
  const double car_x = c->exact_x;
  int updates = 0;
  while (stage.m(M::move1) == special_state::train_ride && updates < 300) {
    stage.states();
    ++updates;
  }
  EXPECT_EQ(updates, 260);  // the clock starts in the update after the boarding
  EXPECT_GT(c->exact_x, car_x);  // pulled out to the right
  EXPECT_EQ(text(stage.location(), L::room_change_request), kRequest);
  EXPECT_EQ(stage.value(stage.location(), L::room_change_trigger), 0);
  EXPECT_EQ(stage.plays_of(84), 1);  // the fade's sound
  EXPECT_EQ(value(stage.tavik(), alt::Tavik::offx), 0);
}

// The very first ride goes to its fixed room, with no arrival there.
TEST(PlayerTrains, TheFirstRideAlwaysGoesToTheSameRoom) {
  Trains stage;
  stage.door();
  stage.press();
  stage.states();
  for (int i = 0; i < 260; ++i) stage.states();
  EXPECT_EQ(text(stage.location(), L::room_change_request), "1,veldrane,43+,1,1");
  EXPECT_TRUE(stage.story().has("shuttle_first_time"));
  EXPECT_FALSE(stage.story().has("took_train"));
}

TEST(PlayerTrains, NoBoardingAwayFromADoorOrToNowhere) {
  struct Case {
    const char* name;
    double x, y;
    const char* request;
  };
  for (const Case& c : {Case{"in the air", 300, kFloorTop - 1, kRequest}, Case{"41 pixels off", 341, kFloorTop, kRequest},
                        Case{"a door to nowhere", 300, kFloorTop, "null"}}) {
    Trains stage;
    stage.first_ride_taken();
    stage.door(1, c.request);
    stage.put(c.x, c.y, c.y == kFloorTop ? 0 : 1);
    stage.press();
    stage.states();
    EXPECT_EQ(stage.m(M::move1), special_state::normal) << c.name;
    EXPECT_EQ(stage.m(M::stop), 0) << c.name;
  }
}

// The arrival: in the room's first update the door whose direction matches "took_train" takes the
// protagonist; the cars brake in from 1920 pixels out, the doors open, and at 730 it is free.
TEST(PlayerTrains, TheArrivalPullsInAndOpensTheDoors) {
  Trains stage;
  Sprite* d = stage.door(-1);
  Sprite* c = stage.car(36, 428, -128);
  stage.story().set_double_if_absent("took_train", -1);
  stage.global(global_value::level_started) = 0;
  stage.states();
  stage.global(global_value::level_started) = 1;
  EXPECT_EQ(stage.m(M::move1), special_state::train_ride);
  EXPECT_EQ(stage.m(M::move2), 500);
  EXPECT_EQ(stage.m(M::stayroom), 1);
  EXPECT_FALSE(stage.story().has("took_train"));
  EXPECT_EQ(stage.value(*c, T::home_x), 428);
  EXPECT_GT(stage.value(*c, T::distance_left), 1800);
  EXPECT_EQ(c->exact_x, 428 - stage.value(*c, T::distance_left));  // mirrored cars come in from the left
  int updates = 0;
  while (stage.m(M::move3) < 3 && updates < 300) {
    stage.states();
    ++updates;
  }
  EXPECT_EQ(c->exact_x, 428);
  EXPECT_EQ(d->exact_x, 300);
  EXPECT_EQ(stage.plays_of(44), 1);
  while (stage.m(M::move1) == special_state::train_ride && updates < 300) {
    stage.states();
    ++updates;
  }
  EXPECT_EQ(updates, 230);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.m(M::stayroom), 0);
}

TEST(PlayerTrains, AnArrivalWithoutItsDoorLeavesTheKeyAndThePlayerFree) {
  Trains stage;
  stage.door(1);
  stage.story().set_double_if_absent("took_train", -1);
  stage.global(global_value::level_started) = 0;
  stage.states();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_TRUE(stage.story().has("took_train"));
}

}  // namespace
