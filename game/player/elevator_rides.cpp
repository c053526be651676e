// Elevator rides (special state 38): the protagonist stands locked in an elevator car while both
// travel, 900 px/s, until the car meets a stop marker other than the one the ride started from;
// then the approach slows with the distance left (150 + 3 x distance px/s) and the car lands,
// 128 pixels above the marker's middle. The landing frees the protagonist and records where the car
// stands for the area map. A ride that crosses into another room keeps its state and the two scene
// keys, and the car is made again there on the room-load pass. The elevators start rides
// (game/gadgets/elevators.cpp).

#include <cmath>
#include <string>

#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/gadgets/gadget_steps.h"
#include "game/kit/function_groups.h"
#include "game/player/player.h"
#include "game/objects/factories.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace M = alt::Mother;
namespace E = alt::Gadget::Elevator;

// `move4`: cruising, or approaching a stop it has found.
enum class RidePhase : int { cruising = 0, approaching = 1 };
// A stop marker's `variable2` while it is the stop the ride started from.
constexpr double kStartStop = 1;

constexpr double kCruiseSpeed = 900;
constexpr double kApproachSpeed = 150, kApproachPerPixel = 3;
// The car's top stands 192 pixels above the protagonist's feet, and lands 128 pixels above the
// marker's middle.
constexpr double kCarAbove = 192, kLandAbove = 128;
constexpr double kHumPeriod = 8;

const std::string kTower = "tower";

FrameObject& mother_of(GameFrame& f) { return *first_of(f, type_id::Mother); }
bool is_car(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::elevator; }
bool is_stop(const FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::elevator_stop_marker; }

void remake_car_after_room_load(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_car(g)) value(g, E::gates_frozen) = 1;
  });
  Hashtable& scene = *f.scene_variables();
  if (!scene.has_cached(HT_SLOT(), "elevator_use")) return;
  FrameObject& mother = mother_of(f);
  Sprite* car = create_object_162(trunc_i32(value(mother, M::x) - scene.get_number_cached(HT_SLOT(), "elevator_use_x")),
                                  trunc_i32(value(mother, M::y) - kCarAbove));
  f.create_object(car, level_layer::back);
  value(*car, alt::Gadget::kind) = gadget_kind::elevator;
  value(*car, E::riding) = 1;
  value(*car, E::cage_exists) = 1;
  text(*car, alt::Gadget::params) = value_to_string(scene.get_value_cached(HT_SLOT(), "elevator_use"));
}

void record_landing(GameFrame& f, FrameObject& car) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (is_stop(e)) value(e, alt::Effects::variable2) = 0;
  });
  record_elevator_stop(f, car);
}

void land(GameFrame& f, FrameObject& car) {
  FrameObject& mother = mother_of(f);
  car.set_y(round_half_up(value(car, E::stop_y) - kLandAbove));
  value(car, E::riding) = 0;
  value(car, E::stop_y) = 0;
  value(car, E::cage_exists) = 0;
  mother.set_y(round_half_up(car.exact_y + kCarAbove));
  value(mother, M::y) = mother.exact_y;
  value(mother, M::movestate) = movestate::normal;
  f.params.count = 0;
  call_group(f, zero_player_state, {type_id::Gadget});
  f.params.count = 0;
  call_group(f, unlock_player, {type_id::Gadget});
  mark_elevator_on_map(f);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kElevatorShake);
  value(scroll, alt::Scroll::skiproom3) = 0;
  Hashtable& scene = *f.scene_variables();
  scene.set_int_if_absent_cached(HT_SLOT(), "used_elevator", 0);
  scene.remove("elevator_use");
  scene.remove("elevator_use_x");
  play_sound_call(f, sound_id::thump, 1, gadget_steps::box_centre_x(car), 0, {type_id::Gadget});
  play_sound_call(f, sound_id::discovery, 1.8, gadget_steps::box_centre_x(car), -4, {type_id::Gadget});
  pause_channel(sound_channel::locked);
  record_landing(f, car);
}

// Up, the car has landed once its middle is strictly above the stop's; down, once at or below.
void arrival(GameFrame& f, FrameObject& car) {
  const double direction = value(mother_of(f), M::move3);
  const double middle = gadget_steps::box_centre_y(car), target = value(car, E::stop_y);
  if ((direction == 1 && target <= middle) || (direction == -1 && target > middle)) land(f, car);
}

void ride_step(GameFrame& f, FrameObject& car) {
  FrameObject& mother = mother_of(f);
  if (value(car, E::rumble_timer) >= 0) {
    value(car, E::rumble_timer) -= kHumPeriod;
    play_elevator_hum(f, value(mother, M::x));
  }
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (value(b, alt::ObstacleBox::link_id) == value(car, alt::Gadget::id) &&
        value(b, alt::ObstacleBox::wall_id) == box_class::elevator_cage) {
      b.destroy();
    }
  });
  if (state_is(value(mother, M::move4), RidePhase::cruising) && value(car, E::stop_y) == 0) {
    FrameObject* stop = nullptr;
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (stop == nullptr && is_stop(e) && value(e, alt::Effects::variable2) == 0 && car.overlaps(e)) stop = &e;
    });
    if (stop != nullptr) {
      set_state(value(mother, M::move4), RidePhase::approaching);
      value(car, E::stop_y) = gadget_steps::box_centre_y(*stop);
    }
  }
  const double direction = value(mother, M::move3);
  double& y = value(mother, M::y);
  if (state_is(value(mother, M::move4), RidePhase::approaching)) {
    y += kApproachSpeed * dt() * direction;
    const double left = value(car, E::stop_y) - gadget_steps::box_centre_y(car);
    y += std::fabs(left) * dt() * direction * kApproachPerPixel;
    mother.set_y(round_half_up(y));
    value(mother, M::multiy) = 0;
  }
  car.set_y(round_half_up(y) - kCarAbove);
  if (state_is(value(mother, M::move4), RidePhase::approaching)) arrival(f, car);
}

}  // namespace

void elevator_ride_state(GameFrame& f) {
  FrameObject& mother = mother_of(f);
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  if (text(location, alt::LocationObject::area) == kTower) value(*first_of(f, type_id::Scroll), alt::Scroll::skiproom3) = 1;
  if (global_number(f, global_value::level_started) == 0) remake_car_after_room_load(f);
  if (state_is(value(mother, M::move4), RidePhase::cruising)) {
    double& y = value(mother, M::y);
    y += kCruiseSpeed * dt() * value(mother, M::move3);
    mother.set_y(round_half_up(y));
    value(mother, M::multiy) = 0;
  }
  if (value(mother, M::move2) == frame_units()) {
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (is_stop(e) && e.overlaps(mother)) value(e, alt::Effects::variable2) = kStartStop;
    });
  }
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_car(g) || value(g, E::riding) != 1) return;
    value(g, E::rumble_timer) += frame_units();
    ride_step(f, g);
  });
}
