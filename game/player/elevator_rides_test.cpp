/*
 * Drives the elevator ride state one update at a time on a small stage: a riding car, the
 * protagonist inside it, and two stop markers 600 pixels apart. The first test rides up and then
 * down until control returns, checking the marked start stop, the landing heights, the cleared
 * scene keys and the map record. The second turns on the room-load condition in mid-ride and
 * checks that a new car is built from the scene keys.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/gadgets/gadget_steps.h"
#include "game/player/player.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace elevator_rides_test {

namespace E = alt::Gadget::Elevator;
namespace M = alt::Mother;

// A car riding from the stop at its start; the next stop's marker is 600 pixels above or below.
struct RideStage : gadget_test::Stage {
  explicit RideStage(double direction) {
    for (FrameObject* o : level.all(group_id::Solids)) o->set_position(-5000, -5000);
    FrameObject& location = level.first(type_id::LocationObject);
    level.text(location, alt::LocationObject::area) = "mine";
    level.text(location, alt::LocationObject::room) = "7+";
    level.text(location, alt::LocationObject::map_origin) = "1,1";
    // A zero here would make every update run the room-load pass and create another car.
    level.global(global_value::level_started) = 1;
    car = gadget(gadget_kind::elevator, 400, 1000);
    car->set_width(128);
    // With 256 pixels of height the car's middle lies about 128 below its top, so it meets the
    // stop's middle where the car lands.
    car->set_height(256);
    level.text(*car, alt::Gadget::params) = "6,3";
    v(car, E::riding) = 1;
    // A landed car stands 128 above its stop's middle, its floor (the feet) 192 below its top.
    start_stop = marker(450, 1128);
    next_stop = marker(450, 1128 + 600 * direction);
    FrameObject& m = mother();
    m.set_position(450, 1192);
    v(&m, M::x) = 450;
    v(&m, M::y) = 1192;
    v(&m, M::move1) = special_state::elevator_ride;
    v(&m, M::move3) = direction;
    v(&m, M::move4) = 0;
    level.scene().set_string_if_absent("elevator_use", "6,3");
    // The protagonist's x less the car's x, 450 - 400; a remade car is placed by it.
    level.scene().set_double_if_absent("elevator_use_x", 50);
  }
  Sprite* marker(double x, double y) {
    Sprite* e = level.place(type_id::Effects, x, y, level_layer::collisions);
    v(e, alt::Effects::type) = effect_kind::elevator_stop_marker;
    e->set_width(128);
    e->set_height(32);
    level.commit();
    return e;
  }
  // One update of the state, its clock advanced first as the player group does.
  void ride() {
    // The start stop is marked only on the update where this clock equals one frame's units.
    // Without the advance the ride could take its own start as the destination.
    v(&mother(), M::move2) += gadget_test::kDt * 60;
    level.call(elevator_ride_state);
    level.commit();
  }
  bool riding() { return v(&mother(), M::move1) == special_state::elevator_ride; }
  Sprite* car = nullptr;
  Sprite* start_stop = nullptr;
  Sprite* next_stop = nullptr;
};

TEST(ElevatorRides, TheRideLeavesItsStartStopAndLandsAtTheNext) {
  // Up and down end on different comparisons in the arrival test, so both are ridden.
  for (const double direction : {-1.0, 1.0}) {
    RideStage s(direction);
    s.ride();
    EXPECT_EQ(s.v(s.start_stop, alt::Effects::variable2), 1) << "the start is not a destination";
    EXPECT_EQ(s.mother().exact_y, 1192 + 15 * direction) << "900 px/s";
    EXPECT_EQ(s.car->exact_y, s.mother().exact_y - 192);
    int updates = 0;
    // The cap turns a ride that never lands into a failed assertion instead of an endless loop.
    while (s.riding() && updates < 300) {
      s.ride();
      ++updates;
    }
    ASSERT_FALSE(s.riding()) << direction;
    // The marker's box (placed at 1128 + 600 x direction) has its middle on a half pixel; the car
    // lands 128 above it, on a whole pixel rounded half up.
    const double landed = direction < 0 ? 416 : 1616;
    // Going up: 528 + 15.5 = 543.5, less 128 is 415.5, rounded to 416. Going down: 1743.5 gives
    // 1615.5, rounded to 1616.
    ASSERT_EQ(gadget_steps::box_centre_y(*s.next_stop), landed + 128 - 0.5);
    EXPECT_EQ(s.car->exact_y, landed) << direction;
    EXPECT_EQ(s.mother().exact_y, landed + 192);
    EXPECT_EQ(s.v(&s.mother(), M::y), s.mother().exact_y);
    EXPECT_EQ(s.v(s.car, E::riding), 0);
    // Landing clears the mark on every stop, so a later ride may end here.
    EXPECT_EQ(s.v(s.start_stop, alt::Effects::variable2), 0);
    EXPECT_FALSE(s.level.scene().has("elevator_use"));
    EXPECT_FALSE(s.level.scene().has("elevator_use_x"));
    EXPECT_TRUE(s.level.scene().has("used_elevator"));
    Array& grid = *s.level.f.first_data<Array>(type_id::MapGrid);
    EXPECT_EQ(grid.get3(1, 6, 1).number(), 6);
    EXPECT_EQ(grid.get3(2, 6, 1).number(), 3);
    EXPECT_EQ(grid.get3(4, 6, 1).number(), landed);
    EXPECT_EQ(s.level.f.first_data<Array>(type_id::LandmarkTable)->get2(1 + 9, 1 + 66).number(), 1);
    EXPECT_EQ(s.sounds_of(sound_id::thump), 1);
  }
}

TEST(ElevatorRides, TheRoomLoadPassRemakesTheCar) {
  RideStage s(-1);
  s.ride();
  s.level.global(global_value::level_started) = 0;
  s.ride();
  // Existing cars are frozen before the new one is created.
  EXPECT_EQ(s.v(s.car, E::gates_frozen), 1);
  int remade = 0;
  for (FrameObject* g : s.level.all(type_id::Gadget)) {
    // The old car stays on the stage, so it is left out of the count.
    if (g == s.car || s.v(g, alt::Gadget::kind) != gadget_kind::elevator) continue;
    ++remade;
    EXPECT_EQ(s.level.text(*g, alt::Gadget::params), "6,3");
    EXPECT_EQ(s.v(g, E::riding), 1);
    EXPECT_EQ(g->exact_x, trunc_i32(s.v(&s.mother(), M::x) - 50));
  }
  EXPECT_EQ(remade, 1);
}

}  // namespace
