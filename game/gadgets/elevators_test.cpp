/*
 * Runs the elevator and elevator door event groups on a test stage and reads positions, alterable
 * values, scene keys and sounds back. ElevatorStage prepares the room and offers helpers that
 * place a cabin, markers and the protagonist; its run() is one update of the elevator group plus a
 * commit. DoorStage adds the door group, and its pass() fixes the order of the two. A typical test
 * places objects, moves the protagonist onto a marker or into the cabin, runs updates and checks
 * what changed.
 */
#include "game/gadgets/gadget_test_support.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace elevators_test {

namespace E = alt::Gadget::Elevator;
namespace D = alt::Gadget::ElevatorDoor;

struct ElevatorStage : gadget_test::Stage {
  ElevatorStage() {
    // Solids go far off so that the level's own geometry cannot block a cabin; only boxes made
    // during a test remain in play.
    for (FrameObject* o : level.all(group_id::Solids)) o->set_position(-5000, -5000);
    FrameObject& location = level.first(type_id::LocationObject);
    level.text(location, alt::LocationObject::area) = "tower";
    level.text(location, alt::LocationObject::room) = "4+";
    // The landmark check in the call test depends on this origin: it reads the cell at 2 + 9 and 3
    // + 66.
    level.text(location, alt::LocationObject::map_origin) = "2,3";
    level.global(global_value::level_started) = 1;
    // Out of reach of cabins and markers. The call tests return the protagonist to this spot once
    // a call is placed.
    mother().set_position(-3000, 0);
  }
  // Params and size must be set before run(), because the cabin sets itself up in that first
  // update. run() covers the whole group, so placing a second cabin also advances the first by one
  // update.
  Sprite* elevator(double x = 400, double y = 1000, const char* params = "5,2") {
    Sprite* e = gadget(gadget_kind::elevator, x, y);
    level.text(*e, alt::Gadget::params) = params;
    e->set_width(128);
    e->set_height(256);
    run();
    return e;
  }
  void run() {
    group(elevator_events, gadget_kind::elevator);
    level.commit();
  }
  Sprite* marker(int kind, double x, double y, double variable = 0) {
    Sprite* m = level.place(type_id::Effects, x, y, level_layer::collisions);
    v(m, alt::Effects::type) = kind;
    v(m, alt::Effects::variable) = variable;
    m->set_width(128);
    m->set_height(32);
    level.commit();
    return m;
  }
  // The protagonist on the cabin's floor, `dx` right of its x, `dy` lower, and a press this update
  // (`hold` in updates; negative up).
  void stand_in(Sprite* e, double dx, double dy, double hold) {
    // The cabin's floor is 192 below its y: for a cabin at 1000 the protagonist stands at 1192,
    // and dy = 1 gives 1193.
    mother().set_position(e->exact_x + dx, e->exact_y + 192 + dy);
    v(&mother(), alt::Mother::move1) = special_state::normal;
    v(&mother(), alt::Mother::stop) = 0;
    // Scaled by the update's length in sixtieths of a second, so hold = -1 means one update's
    // worth of pressing up and -2 means two, whatever kDt is.
    v(&level.first(type_id::ControlState), alt::ControlState::hold_vertical) = hold * gadget_test::kDt * 60;
  }
  // Matches on both the cabin's id and the cage class, so another cabin's cage or a plain obstacle
  // box is not counted.
  int cage_boxes(Sprite* e) {
    int n = 0;
    for (FrameObject* b : level.all(type_id::ObstacleBox)) {
      n += !b->is_destroyed() && v(b, alt::ObstacleBox::link_id) == v(e, alt::Gadget::id) &&
           v(b, alt::ObstacleBox::wall_id) == box_class::elevator_cage;
    }
    return n;
  }
  Array& grid() { return *level.f.first_data<Array>(type_id::MapGrid); }
};

TEST(Elevators, SetUpCagesTheCabinAndMarksTheRoomEntered) {
  ElevatorStage s;
  Sprite* e = s.elevator();
  EXPECT_EQ(s.v(e, alt::Gadget::setup_stage), 3);
  EXPECT_EQ(s.level.scene().get_number("used_elevator"), 2);
  EXPECT_EQ(e->get_frame(), 2);
  EXPECT_EQ(s.cage_boxes(e), 2);
  // A second update must leave the count at two; setup that repeated would add boxes on every
  // update.
  s.run();
  EXPECT_EQ(s.cage_boxes(e), 2) << "made once";
}

TEST(Elevators, ARideStartsOnlyOnTheFreshPressFromTheExactFloor) {
  struct Case {
    const char* what;
    double dx, dy, hold;
    bool rides;
  };
  // Pins both ends of the accepted range: dx from 18 to 93 inclusive, dy exactly 0, and a press no
  // older than one update. Each case gets a fresh stage, so no ride carries over.
  for (const Case c : {Case{"up", 50, 0, -1, true}, Case{"down", 50, 0, 1, true}, Case{"held up", 50, 0, -2, false},
                       Case{"a pixel higher", 50, -1, -1, false}, Case{"a pixel lower", 50, 1, -1, false},
                       Case{"18 right", 18, 0, -1, true}, Case{"17 right", 17, 0, -1, false},
                       Case{"93 right", 93, 0, -1, true}, Case{"94 right", 94, 0, -1, false}}) {
    ElevatorStage s;
    Sprite* e = s.elevator();
    s.stand_in(e, c.dx, c.dy, c.hold);
    s.run();
    EXPECT_EQ(s.v(&s.mother(), alt::Mother::move1) == special_state::elevator_ride, c.rides) << c.what;
    EXPECT_EQ(e->exact_y, 1000) << c.what << ": the probe is undone";
    if (!c.rides) continue;
    EXPECT_EQ(s.v(&s.mother(), alt::Mother::move3), c.hold < 0 ? -1 : 1) << c.what;
    EXPECT_EQ(s.v(e, E::riding), 1);
    EXPECT_EQ(s.level.scene().get_string("elevator_use"), "5,2");
    // The stored x is the offset from the cabin, not a world position: 50 for a protagonist at
    // 450.
    EXPECT_EQ(s.level.scene().get_number("elevator_use_x"), c.dx);
    EXPECT_EQ(s.sounds_of(sound_id::hiss), 1);
  }
}

TEST(Elevators, AForeignBoxInTheWayStopsTheRideItsOwnCageDoesNot) {
  ElevatorStage s;
  Sprite* e = s.elevator();
  // A box just over the roof (boxes are centred on their place): clear of the cabin at rest, in
  // the way of the probe 8 pixels up.
  Sprite* box = s.level.place(type_id::ObstacleBox, e->get_box_edge(BoxEdge::left), e->get_box_edge(BoxEdge::top) - 8,
                              level_layer::collisions);
  // Centred 8 above the roof with height 12, the box spans 14 to 2 pixels above it: a 2 pixel gap
  // at rest, an overlap once the cabin is probed 8 up.
  box->set_width(128);
  box->set_height(12);
  s.level.commit();
  s.stand_in(e, 50, 0, -1);
  s.run();
  EXPECT_EQ(s.v(&s.mother(), alt::Mother::move1), special_state::normal);
  box->set_position(-2000, 0);
  // The press is set up afresh. Only the foreign box has moved, so the ride starting now shows
  // that the cabin's cage was not the obstacle.
  s.stand_in(e, 50, 0, -1);
  s.run();
  EXPECT_EQ(s.v(&s.mother(), alt::Mother::move1), special_state::elevator_ride);
}

TEST(Elevators, ACallSendsTheCabinToTheNearestStopAndRecordsIt) {
  ElevatorStage s;
  Sprite* e = s.elevator(400, 1000);
  s.marker(effect_kind::elevator_stop_marker, 400, 364);   // the stop 600 above
  s.marker(effect_kind::elevator_stop_marker, 400, 1064);  // the cabin's own floor
  Sprite* call = s.marker(effect_kind::room_piece_57, 900, 400, 5);
  s.mother().set_position(call->exact_x, call->exact_y + 10);
  s.run();
  // The call is at y 400 and the cabin at 1000, hence up. call_y keeps the call marker's y, not
  // the stop's 364.
  EXPECT_EQ(s.v(e, E::call_dir), -1);
  EXPECT_EQ(s.v(e, E::call_y), 400);
  EXPECT_EQ(s.cage_boxes(e), 0) << "the cage goes while it travels";
  s.mother().set_position(-3000, 0);
  double last = e->exact_y;
  int updates = 0;
  // The cap turns a cabin that never arrives into a failed check instead of an endless loop.
  while (s.v(e, E::call_dir) != 0 && updates < 100) {
    s.run();
    ++updates;
    // The arriving update is exempt, since taking back the overshoot may move the cabin down
    // again.
    if (s.v(e, E::call_dir) != 0) { EXPECT_LT(e->exact_y, last); }
    last = e->exact_y;
  }
  EXPECT_EQ(e->exact_y, 300) << "64 above the stop, the overshoot taken back";
  // Column 5 of the grid records the cabin: the two numbers of its params, 5 and 2, and its
  // resting y, 364 - 64 = 300.
  EXPECT_EQ(s.grid().get3(1, 5, 1).number(), 5);
  EXPECT_EQ(s.grid().get3(2, 5, 1).number(), 2);
  EXPECT_EQ(s.grid().get3(4, 5, 1).number(), 300);
  EXPECT_EQ(s.level.text(s.level.first(type_id::LocationObject), alt::LocationObject::area), "tower");
  EXPECT_EQ(s.level.f.first_data<Array>(type_id::LandmarkTable)->get2(2 + 9, 3 + 66).number(), 1);
  EXPECT_EQ(s.level.value(s.level.first(type_id::LocationObject), alt::LocationObject::last_cell), 1001);
  EXPECT_EQ(s.sounds_of(sound_id::discovery), 1);
  s.run();
  EXPECT_EQ(s.cage_boxes(e), 2) << "caged again in the next update";
}

// A stop marker is one whose `variable2` is 0: the start stop a ride has marked is passed by.
TEST(Elevators, ACalledCabinPassesAMarkerThatIsNoStop) {
  ElevatorStage s;
  Sprite* e = s.elevator(400, 1000);
  Sprite* marked = s.marker(effect_kind::elevator_stop_marker, 400, 364);
  s.v(marked, alt::Effects::variable2) = 1;
  s.marker(effect_kind::elevator_stop_marker, 400, 100);
  Sprite* call = s.marker(effect_kind::room_piece_57, 900, 400, 5);
  s.mother().set_position(call->exact_x, call->exact_y + 10);
  s.run();
  s.mother().set_position(-3000, 0);
  for (int updates = 0; s.v(e, E::call_dir) != 0 && updates < 100; ++updates) s.run();
  // Stopping at the marked one would have left the cabin at 300 rather than 36.
  EXPECT_EQ(e->exact_y, 100 - 64) << "64 above the one stop";
}

// Each called cabin is tried against its own stop: another called cabin standing on that stop
// neither makes this one arrive nor is put on the stop by this one's test.
TEST(Elevators, AnotherCalledCabinOnTheStopDoesNotEndThisOnesRide) {
  ElevatorStage s;
  Sprite* e = s.elevator(400, 1000);
  s.marker(effect_kind::elevator_stop_marker, 400, 364);
  Sprite* other = s.elevator(400, 330, "6,2");
  // Set by hand, so this cabin counts as called without a marker of its own.
  s.v(other, E::call_dir) = 1;
  Sprite* call = s.marker(effect_kind::room_piece_57, 900, 400, 5);
  s.mother().set_position(call->exact_x, call->exact_y + 10);
  s.run();
  s.mother().set_position(-3000, 0);
  EXPECT_EQ(s.v(e, E::call_dir), -1) << "still on its way";
  // One update moves the cabin less than 100 pixels, while a false arrival would have put it at
  // 300.
  EXPECT_GT(e->exact_y, 900);
  for (int updates = 0; s.v(e, E::call_dir) != 0 && updates < 100; ++updates) s.run();
  EXPECT_EQ(e->exact_y, 364 - 64);
}

TEST(Elevators, NearCallsAreIgnoredAndACallWithoutStopsEndsAtItsMarker) {
  ElevatorStage s;
  Sprite* e = s.elevator(400, 1000);
  // 1127 - 1000 = 127 pixels from the cabin, too near to count; the later marker at 1500 is 500
  // away and is answered downwards.
  Sprite* near = s.marker(effect_kind::room_piece_57, 900, 1127, 5);
  s.mother().set_position(near->exact_x, near->exact_y + 10);
  s.run();
  EXPECT_EQ(s.v(e, E::call_dir), 0) << "127 pixels away";
  Sprite* far = s.marker(effect_kind::room_piece_57, 900, 1500, 5);
  s.mother().set_position(far->exact_x, far->exact_y + 10);
  s.run();
  EXPECT_EQ(s.v(e, E::call_dir), 1);
  s.mother().set_position(-3000, 0);
  for (int i = 0; i < 100 && s.v(e, E::call_dir) != 0; ++i) s.run();
  EXPECT_EQ(s.v(e, E::call_dir), 0);
  EXPECT_EQ(e->exact_y, 1500 - 64) << "no stop marker in the room: the call's marker stops it";
}

struct DoorStage : ElevatorStage {
  // Unlike elevator(), this does not run the group, so a test decides when the door is first
  // updated.
  Sprite* door(double x, double y, const char* params = "5") {
    Sprite* d = gadget(gadget_kind::elevator_door, x, y);
    level.text(*d, alt::Gadget::params) = params;
    return d;
  }
  void doors() {
    group(elevator_door_events, gadget_kind::elevator_door);
    level.commit();
  }
  // The root's order: the elevators mark the gates, the doors follow, "used_elevator" goes.
  void pass() {
    run();
    doors();
    // Removed last, so the doors still see the key in the pass that set it and not in the next
    // one.
    level.scene().remove("used_elevator");
  }
};

TEST(ElevatorDoors, EnteringWithTheCabinThereShowsTheDoorOpenSilently) {
  DoorStage s;
  Sprite* d = s.door(420, 1100);
  s.doors();  // the gate
  Sprite* e = s.elevator(400, 1000);  // sets "used_elevator" to 2 and marks the gate
  (void)e;
  s.doors();
  EXPECT_EQ(s.v(d, D::open), 1);
  // The door is already at its full 128 pixels of lift after one update, with no slide.
  EXPECT_EQ(d->exact_y, 1100 - 128);
  EXPECT_EQ(s.sounds_of(sound_id::light_open) + s.sounds_of(sound_id::light_close), 0);
}

TEST(ElevatorDoors, TheDoorsOfAFloorFollowTheCabinWithOneBeepAPass) {
  DoorStage s;
  Sprite* e = s.elevator(400, 1000);
  // Without the key the doors' first update is not an entry by elevator, so they start shut and
  // have to open by sliding.
  s.level.scene().remove("used_elevator");
  Sprite* a = s.door(420, 400);
  Sprite* b = s.door(500, 400);
  s.doors();
  Sprite* call = s.marker(effect_kind::room_piece_57, 900, 400, 5);
  s.marker(effect_kind::elevator_stop_marker, 400, 364);
  s.mother().set_position(call->exact_x, call->exact_y + 10);
  s.pass();
  s.mother().set_position(-3000, 0);
  for (int i = 0; i < 100 && s.v(e, E::call_dir) != 0; ++i) s.pass();
  s.pass();
  EXPECT_EQ(s.v(a, D::open), 1);
  EXPECT_EQ(s.v(b, D::open), 1);
  EXPECT_EQ(s.sounds_of(sound_id::light_close), 1) << "the open beep of the first door only";
  // The slide lasts 128 / 800 = 0.16 s; the extra passes also show that the doors stop at 272.
  for (int i = 0; i < 10; ++i) s.pass();
  EXPECT_EQ(a->exact_y, 400 - 128) << "800 px/s up to 128";
  EXPECT_EQ(b->exact_y, 400 - 128);
}

}  // namespace
