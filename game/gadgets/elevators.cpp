// Elevators (kind 25): a cabin 128 pixels wide with a roof and a floor 192 pixels apart, caged by
// two boxes. The protagonist standing in it starts a ride by pressing up or down (the ride itself,
// state 38, is the protagonist's: game/player/elevator_rides.cpp); an empty elevator is called by
// touching one of its call markers and runs at 1100 px/s to the stop marker nearest the call, where
// it opens the doors of that floor (elevator_doors.cpp) and records itself for the area map.
//
// Parameter text (string 0): 1 the elevator number (its call markers, stop gates and doors, its
// map record), 2 the frame to show (0 keeps it), stored with the map record.

#include <cmath>
#include <string>

#include "game/common/player_hold.h"
#include "game/kit/state_steps.h"
#include "game/common/small_function_groups.h"
#include "game/gadgets/gadget_steps.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/objects/factories.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Gadget::Elevator;

// Value 21: where a called elevator is going.
enum class CallDirection : int { up = -1, resting = 0, down = 1 };
using gadget_steps::kSetUpDue;
using gadget_steps::kSetUpDone;
constexpr int kBoxOverlapCollision = 2;

// The cabin: roof and floor boxes 192 pixels apart, 128 x 64 each.
constexpr double kFloorBelow = 192;
constexpr float kCageWidth = 128, kCageHeight = 64;
// The protagonist stands 18 to 94 pixels right of the elevator's x to ride it.
constexpr double kStandFrom = 18, kStandTo = 94;
constexpr double kProbe = 8;
// Calls come from markers at least this far above or below; the elevator stops 64 pixels above
// the stop marker it arrives at.
constexpr double kCallReach = 128;
constexpr double kStopAbove = 64;
constexpr double kCallSpeed = 1100;
constexpr double kRumblePeriod = 8;
// The gates of a floor count as reached when within the cabin's width and 48 pixels either side.
constexpr double kGateLeft = 48, kGateRight = 176;
// The map record: its position number, and the refresh request of the map icons.
constexpr double kRecordCell = 1000, kRefreshIcons = 1001;
constexpr int kMapRowLength = 15;
constexpr double kRecordFields = 8;
constexpr double kStartupUse = 2, kUsed = 0;

bool overlaps_foreign_box(GameFrame& f, FrameObject& e) {
  bool hit = false;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    hit = hit || (value(b, alt::ObstacleBox::link_id) != value(e, alt::Gadget::id) && b.overlaps(e));
  });
  return hit;
}
bool overlaps_wall(GameFrame& f, FrameObject& e) {
  bool hit = false;
  for_each_instance(f, type_id::SolidWall, [&](FrameObject& w) { hit = hit || w.overlaps(e); });
  return hit;
}
// The press of a direction begins in this update: the hold timer has run for exactly one update.
bool pressed_now(GameFrame& f, double sign) {
  return value(*first_of(f, type_id::ControlState), alt::ControlState::hold_vertical) == sign * frame_units();
}

void make_cage(GameFrame& f, FrameObject& e) {
  value(e, E::cage_exists) = 1;
  for (double dy : {0.0, kFloorBelow}) {
    Sprite* box = create_object_246(trunc_i32(e.exact_x), trunc_i32(e.exact_y + dy));
    f.create_object(box, level_layer::collisions);
    box->set_width(kCageWidth);
    box->set_height(kCageHeight);
    value(*box, alt::ObstacleBox::link_id) = value(e, alt::Gadget::id);
    value(*box, alt::ObstacleBox::wall_id) = box_class::elevator_cage;
  }
}

void drop_cage(GameFrame& f, FrameObject& e) {
  gadget_steps::for_each_box_of(f, value(e, alt::Gadget::id), [](FrameObject& b) {
    if (value(b, alt::ObstacleBox::wall_id) == box_class::elevator_cage) b.destroy();
  });
}

void start_ride(GameFrame& f, FrameObject& e, double direction) {
  f.params.count = 0;
  call_group(f, zero_player_state, {type_id::Gadget});
  f.params.count = 0;
  call_group(f, lock_player, {type_id::Gadget});
  FrameObject& mother = gadget_steps::movement_box(f);
  play_sound_call(f, sound_id::hiss, 0.9, mother.exact_x, -2, {type_id::Gadget});
  value(mother, alt::Mother::move1) = special_state::elevator_ride;
  value(mother, alt::Mother::move3) = direction;
  value(mother, alt::Mother::speed) = 0;
  value(e, E::riding) = 1;
  Hashtable& scene = *f.scene_variables();
  scene.set_string_if_absent_cached(HT_SLOT(), "elevator_use", text(e, alt::Gadget::params));
  scene.set_double_if_absent_cached(HT_SLOT(), "elevator_use_x", mother.exact_x - e.exact_x);
  scene.set_int_if_absent_cached(HT_SLOT(), "used_elevator", kUsed);
  static const std::string kIdle = "Idle";
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  tavik.set_animation(kIdle);
  tavik.restart_animation();
  shake_view(f, kElevatorShake);
}

// A ride starts when nothing is in the way one probe step up (or down): neither a box that is
// not the cabin's own nor a wall.
void try_ride(GameFrame& f, FrameObject& e, double direction) {
  e.set_y(e.exact_y + direction * kProbe);
  const bool blocked = overlaps_foreign_box(f, e) || overlaps_wall(f, e);
  if (!blocked) start_ride(f, e, direction);
  e.set_y(e.exact_y - direction * kProbe);
}

void call(GameFrame& f, FrameObject& e) {
  const double number = gadget_steps::param_token(e, 1);
  FrameObject& mother = gadget_steps::movement_box(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& m) {
    if (value(m, alt::Effects::type) != effect_kind::room_piece_57 || value(m, alt::Effects::variable) != number) return;
    if (!m.overlaps(mother) || std::fabs(e.exact_y - m.exact_y) < kCallReach) return;
    value(e, E::call_dir) = static_cast<double>(m.exact_y > e.exact_y ? CallDirection::down : CallDirection::up);
    value(e, E::call_y) = m.exact_y;
    drop_cage(f, e);
  });
}

// The stop marker nearest the call: measured from the first stop marker's x, ties to the earlier.
// A marker a ride has taken as its start (`variable2` 1) is no stop.
FrameObject* nearest_stop(GameFrame& f, double call_y) {
  FrameObject* best = nullptr;
  double best_distance = 0, x = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& m) {
    if (value(m, alt::Effects::type) != effect_kind::elevator_stop_marker || value(m, alt::Effects::variable2) != 0) return;
    if (best == nullptr) x = m.exact_x;
    const double d = std::hypot(m.exact_x - x, m.exact_y - call_y);
    if (best == nullptr || d < best_distance) {
      best = &m;
      best_distance = d;
    }
  });
  return best;
}

bool arrived(GameFrame& f, FrameObject& e) {
  const CallDirection dir = state_in<CallDirection>(value(e, E::call_dir));
  FrameObject* stop = nearest_stop(f, value(e, E::call_y));
  // Without a stop marker the call's own marker is the stop; and a cabin that has run past its
  // stop by a cabin's height without ever meeting the marker stops there too, so a called
  // elevator always comes to rest.
  const double stop_y = (stop != nullptr ? stop->exact_y : value(e, E::call_y)) - kStopAbove;
  const double past = dir == CallDirection::down ? e.exact_y - stop_y : stop_y - e.exact_y;
  const bool at_stop = stop == nullptr || e.overlaps(*stop) || past > kFloorBelow;
  if (at_stop && past > 0) {
    e.set_y(stop_y);
    return true;
  }
  return false;
}

void arrive(GameFrame& f, FrameObject& e) {
  set_state(value(e, E::call_dir), CallDirection::resting);
  shake_view(f, kElevatorShake);
  f.scene_variables()->set_int_if_absent_cached(HT_SLOT(), "used_elevator", kUsed);
  mark_elevator_on_map(f);
  play_sound_call(f, sound_id::thump, 1, gadget_steps::box_centre_x(e), 0, {type_id::Gadget});
  play_sound_call(f, sound_id::discovery, 1.8, gadget_steps::box_centre_x(e), -4, {type_id::Gadget});
  pause_channel(sound_channel::locked);
  value(e, E::cage_exists) = 0;
  record_elevator_stop(f, e);
}

void called_move(GameFrame& f, FrameObject& e) {
  if (value(e, E::rumble_timer) >= 0) {
    value(e, E::rumble_timer) -= kRumblePeriod;
    play_elevator_hum(f, gadget_steps::box_centre_x(e));
  }
  // The arrival puts the cabin on its stop's whole pixel, where the ride test compares heights.
  e.set_y(e.exact_y + dt() * kCallSpeed * value(e, E::call_dir));
  if (arrived(f, e)) arrive(f, e);
}

void gates(GameFrame& f, FrameObject& e) {
  if (value(e, E::gates_frozen) != 0) return;
  const double number = gadget_steps::param_token(e, 1);
  const double bottom = e.get_box_edge(BoxEdge::bottom);
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& g) {
    if (value(g, alt::ObstacleBox::wall_id) != box_class::stop_gate || value(g, alt::ObstacleBox::elevator_number) != number) return;
    value(g, alt::ObstacleBox::group_id) = 0;
    if (g.exact_x >= e.exact_x - kGateLeft && g.exact_x < e.exact_x + kGateRight && g.exact_y >= e.exact_y &&
        g.exact_y < bottom && value(e, E::riding) == 0) {
      value(g, alt::ObstacleBox::group_id) = 1;
    }
  });
}

}  // namespace

void play_elevator_hum(GameFrame& f, double x) {
  if (effects_volume(f) <= 0) return;
  Hashtable* settings = f.settings();
  const double step = settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting3") : 0;
  pause_channel(sound_channel::locked);
  play_sound_by_index(sound_id::elevator_hum, sound_channel::locked, false);
  set_channel_frequency(sound_channel::locked, 0.65);
  set_channel_volume(sound_channel::locked, 2 - (1 - (step + 1) / 10) * 30);
  // The view's zoom starts at 1; at 0 the hum plays unpanned rather than at an undefined pan.
  const double zoom = global_number(f, global_value::view_zoom);
  const FrameObject* edge = first_of(f, type_id::ViewEdgeLeft);
  const int left = edge != nullptr ? edge->get_box_edge(BoxEdge::right) : 0;
  set_channel_pan(sound_channel::locked,
                  zoom != 0 ? sound_pan_db(x, left, global_number(f, global_value::view_width), zoom) : 0.0f);
  mark_channel(sound_channel::locked);
}

void record_elevator_stop(GameFrame& f, FrameObject& e) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  const double number = gadget_steps::param_token(e, 1);
  store_params_in_array_call(f, kRecordFields, number, 1, number, gadget_steps::param_token(e, 2), e.exact_x, e.exact_y,
                             text(location, alt::LocationObject::area), text(location, alt::LocationObject::room),
                             value(location, alt::LocationObject::map_x), value(location, alt::LocationObject::map_y),
                             {type_id::Gadget});
}

void mark_elevator_on_map(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  cell(location, alt::LocationObject::current_cell).set_number(kRecordCell);
  value(location, alt::LocationObject::last_cell) = kRefreshIcons;
  const std::string& origin = text(location, alt::LocationObject::map_origin);
  const int mx = string_to_int(get_token_default(origin, 1));
  const int my = string_to_int(get_token_default(origin, 2));
  const int p = trunc_i32(kRecordCell);
  if (Array* landmarks = f.first_data<Array>(type_id::LandmarkTable)) {
    landmarks->set_int2(mx + p % kMapRowLength - 1, trunc_i32(my + p / kMapRowLength), 1);
  }
}

void elevator_events(GameFrame& f) {
  using gadget_steps::each_gadget_where;
  Hashtable& scene = *f.scene_variables();
  each_gadget_where(f, [](FrameObject& e) { return value(e, alt::Gadget::setup_stage) == kSetUpDue; }, [&](FrameObject& e) {
    value(e, alt::Gadget::setup_stage) = kSetUpDone;
    scene.set_int_if_absent_cached(HT_SLOT(), "used_elevator", kStartupUse);
    sprite_of(e).set_collision_type(kBoxOverlapCollision);
    if (gadget_steps::param_token(e, 2) != 0) {
      sprite_of(e).force_frame(gadget_steps::param_token(e, 2));
      sprite_of(e).stop_animation();
    }
  });
  each_gadget_where(f, [](FrameObject& e) { return value(e, E::riding) == 0 && value(e, E::cage_exists) == 0; },
                    [&](FrameObject& e) { make_cage(f, e); });
  FrameObject& mother = gadget_steps::movement_box(f);
  if (value(mother, alt::Mother::stop) == 0 && value(mother, alt::Mother::move1) == special_state::normal) {
    each_gadget_where(
        f,
        [&](FrameObject& e) {
          return e.exact_y == mother.exact_y - kFloorBelow && mother.exact_x - kStandTo < e.exact_x &&
                 e.exact_x <= mother.exact_x - kStandFrom;
        },
        [&](FrameObject& e) {
          if (pressed_now(f, -1)) try_ride(f, e, -1);
          if (pressed_now(f, 1)) try_ride(f, e, 1);
        });
  }
  if (value(mother, alt::Mother::move1) != special_state::elevator_ride) {
    each_gadget_where(f, [](FrameObject& e) { return value(e, E::call_dir) == 0; }, [&](FrameObject& e) { call(f, e); });
  }
  each_gadget_where(f, [](FrameObject& e) { return value(e, E::call_dir) != 0; }, [&](FrameObject& e) {
    value(e, E::rumble_timer) += frame_units();
    called_move(f, e);
  });
  if (global_number(f, global_value::level_started) > 0 && scene.has_cached(HT_SLOT(), "used_elevator")) {
    each_gadget_where(f, [](FrameObject&) { return true; }, [&](FrameObject& e) { gates(f, e); });
  }
}
