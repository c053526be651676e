// The escort ride of room "16+": its start line and gates, the launch that waits for a train, the
// speed's fall to its floor, the view's target, the arrival, and the protagonist carried.

#include <gtest/gtest.h>

#include "game/areas/area09/area09_rooms.h"
#include "game/areas/area09/area09_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace escort_ride_test {

namespace G = alt::Gadget::Roadblock;

struct Ride : area09_test::Fortress {
  Ride() : Fortress(options()) {
    FrameObject* location = place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    text(*location, alt::LocationObject::area) = "veldraneb";
    text(*location, alt::LocationObject::room) = "16+";
    value(*location, alt::LocationObject::room_width_screens) = 9;
    f.width = 11520;
    scene().set_double_if_absent("basefx_vol", 1);
    value(first(type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
    put_mother(600);
  }
  static level_test::FixtureOptions options() {
    level_test::FixtureOptions o;
    o.record_sounds = true;
    return o;
  }
  void put_mother(double x, double y = 500) {
    mother->set_position(x, y);
    value(*mother, alt::Mother::x) = x;
  }
  double start_line() { return static_cast<float>(mother->get_width() * 0.5f + 1088.0f); }
  Sprite* gate(double x, double y) {
    Sprite* g = gadget(gadget_kind::roadblock, x, y);
    g->set_collision_type(collision_type::box);
    return g;
  }
  Sprite* train(double x, double y = 600) {
    Sprite* t = gadget(gadget_kind::carrier_box, x, y);
    t->set_collision_type(collision_type::box);
    t->set_width(256);
    t->set_height(64);
    return t;
  }
  // The ride started and counting at `count`.
  void started(double count, double speed = 0) {
    set_key("escorter", count);
    set_key("escorter_vel", speed);
  }
  void rooms(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      f.total_time += frame_time();
      call(run_section9_room_events);
      commit();
    }
  }
  int played(sound_id::SoundId id) {
    int n = 0;
    for (const level_test::PlayedSound& s : sounds()) n += s.sound == id ? 1 : 0;
    return n;
  }
};

// The ride starts once the protagonist passes x 1088 plus half his width: the counters, the view
// handed to the slide, the rear wall; the gate's swing is heard only for a gate left of x 1280.
TEST(EscortRide, StartsPastTheLineWithTheGateHeardOnlyOnTheLeft) {
  for (double gate_x : {1000.0, 1500.0}) {
    Ride level;
    level.gate(gate_x, 100);
    level.first(type_id::ViewAnchor).set_position(level.start_line() - 600, 0);
    level.rooms();  // the room's first pass is over; the protagonist has not got there yet
    level.scene().set_double_if_absent("swingdom", 0);
    level.put_mother(level.start_line() - 1);
    level.rooms();
    EXPECT_FALSE(level.scene().has("escorter")) << gate_x;
    level.put_mother(level.start_line());
    level.rooms();
    EXPECT_EQ(level.key("escorter"), 1) << gate_x;  // the first tick counted in the same pass
    EXPECT_FALSE(level.scene().has("swingdom"));
    EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::camera_mode), camera_control::slide);
    std::vector<FrameObject*> walls = level.all(type_id::ObstacleBox);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]->exact_x, 1024);
    EXPECT_EQ(walls[0]->get_width(), 64);
    EXPECT_EQ(walls[0]->get_height(), 192);
    EXPECT_EQ(level.played(sound_id::swing), gate_x < 1280 ? 1 : 0) << gate_x;
  }
}

// Without a train the launch waits: the count stops at 100; the gates drop to 256 and clank once.
TEST(EscortRide, TheLaunchWaitsForATrainWhileTheGatesDrop) {
  Ride level;
  Sprite* g = level.gate(1000, 200);
  level.started(0);
  level.rooms(120);
  EXPECT_EQ(level.key("escorter"), 100);
  EXPECT_EQ(g->exact_y, 256);
  EXPECT_EQ(level.value(*g, G::y), 256);
  EXPECT_EQ(level.value(*g, G::start_y), 256);
  EXPECT_EQ(level.played(sound_id::crash), 1);
  level.train(700);
  level.rooms();
  EXPECT_EQ(level.key("escorter"), 100) << "past the launch's window, it never comes";
}

// At 60 ticks the train launches at 1000 px/s; the speed falls by 3000 a second to 90 and stays.
TEST(EscortRide, TheTrainLaunchesAndSlowsToItsFloor) {
  Ride level;
  Sprite* t = level.train(700);
  level.started(59.5);
  level.rooms();
  EXPECT_EQ(level.key("escorter"), 1000);
  EXPECT_DOUBLE_EQ(level.key("escorter_vel"), 1000 - 3000.0 / 60);
  EXPECT_DOUBLE_EQ(t->exact_x, 700 + (1000 - 3000.0 / 60) / 60);
  EXPECT_EQ(level.value(level.first(type_id::Scroll), alt::Scroll::shake), 15);
  level.rooms(18);  // about 0.3 s
  EXPECT_EQ(level.key("escorter_vel"), 90);
  const double x = t->exact_x;
  level.rooms(10);
  EXPECT_EQ(level.key("escorter_vel"), 90);
  EXPECT_NEAR(t->exact_x, x + 10 * 90.0 / 60, 1e-6);
}

// The view's target leads the train by 160, never below 640 nor past the room less half a view.
TEST(EscortRide, TheViewFollowsTheTrainWithinTheRoom) {
  struct Case {
    double train, slide;
  };
  for (const Case& c : {Case{100, 640}, Case{2000, 2160}, Case{10800, 9 * 1280 - 640}}) {
    Ride level;
    level.train(c.train);
    level.started(1000);
    level.rooms();
    EXPECT_EQ(level.value(level.first(type_id::Scroll), alt::Scroll::slidex), c.slide) << c.train;
  }
}

// The train parks at x 10944: the loop stops, the view is handed back and the gates rise to 64,
// the one right of x 1280 heard.
TEST(EscortRide, TheTrainParksAndTheGatesRise) {
  Ride level;
  Sprite* t = level.train(10940);
  Sprite* left = level.gate(1000, 256);
  Sprite* right = level.gate(10900, 256);
  level.first(type_id::ViewAnchor).set_position(9900, 0);
  level.put_mother(10400);
  level.started(1000, 600);
  level.rooms();  // the train rolls past the end after the arrival's test
  EXPECT_GT(t->exact_x, 10944);
  level.rooms();
  EXPECT_EQ(t->exact_x, 10944);
  EXPECT_EQ(level.key("escorter"), 1100);
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::camera_mode), camera_control::follow);
  level.rooms(20);
  EXPECT_EQ(t->exact_x, 10944);
  EXPECT_EQ(left->exact_y, 64);
  EXPECT_EQ(right->exact_y, 64);
  EXPECT_EQ(level.value(*right, G::start_y), 64);
  EXPECT_EQ(level.played(sound_id::crash), 2) << "the arrival's, then the right gate's";
}

// A protagonist on the train is carried, in the air too; a wall ahead stops the carrying.
TEST(EscortRide, TheProtagonistRidesTheTrainButNotIntoAWall) {
  for (bool wall : {false, true}) {
    Ride level;
    Sprite* t = level.train(400, 500);
    level.put_mother(500, 500);
    level.value(*level.mother, alt::Mother::air) = air_state::rising;
    if (wall) level.wall(500 + level.mother->get_width() / 2, 0, 64, 1000);
    level.started(1000, 600);
    level.rooms();
    EXPECT_EQ(level.scene().has("escort_yeska"), !wall) << wall;
    const double carried = 500 + (600 - 3000.0 / 60) / 60;  // tested on whole pixels, kept exact
    EXPECT_EQ(level.mother->exact_x, wall ? 500 : carried) << wall;
    EXPECT_GT(t->exact_x, 400);
  }
}

// The riders' test lowers every NPC on screen by 2 pixels and lifts back only those it finds on
// a gadget, which ride along (their own x too, with no wall in the way).
TEST(EscortRide, NpcsOnTheTrainRideAndTheOthersAreLeftTwoPixelsLower) {
  Ride level;
  level.train(400, 500);
  Sprite* rider = level.npc(1, 450, 500);
  Sprite* walker = level.npc(1, 2000, 500);
  for (Sprite* n : {rider, walker}) {
    level.value(*n, alt::NPC::onscreen) = 1;
    level.value(*n, alt::NPC::enabled) = 1;
  }
  level.started(1000, 600);
  level.rooms();
  const double step = (600 - 3000.0 / 60) / 60;
  EXPECT_DOUBLE_EQ(rider->exact_x, 450 + step);
  EXPECT_EQ(rider->exact_y, 500);
  EXPECT_DOUBLE_EQ(level.value(*rider, alt::NPC::x), 450 + step);
  EXPECT_EQ(walker->exact_x, 2000);
  EXPECT_EQ(walker->exact_y, 502);
  EXPECT_EQ(level.value(*walker, alt::NPC::x), 2000);
}

// A spark is thrown whether or not the room has a spark rail; without one it takes the span the
// two globals hold (here one pixel from x 3000), at 644 to 656.
TEST(EscortRide, WithoutASparkRailTheSparkTakesTheSpanTheGlobalsHold) {
  Ride level;
  level.global(global_value::scratch_counter) = 3000;
  level.global(global_value::scratch_angle) = 1;
  level.f.total_time = 1;
  level.rooms();
  std::vector<FrameObject*> sparks = level.all(type_id::Effects);
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(sparks[0]->exact_x, 3000);
  EXPECT_GE(sparks[0]->exact_y, 644);
  EXPECT_LE(sparks[0]->exact_y, 656);
}

}  // namespace
