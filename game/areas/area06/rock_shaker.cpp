// The rock shaker of the mountain rooms 41 to 44: a short quake any group starts by setting the
// scene key "shaker" to 1. The key counts ticks up to 400 and stays there: a flash, rumbling, two
// more bursts at the Omega Eye, small debris over the view until 300, and the room's rock props
// trembling on their 16-pixel grid places for as long as the key is 1 or more. A burst's window
// jumps the clock to its end, so each burst plays once, also when a long update steps over it.

#include <algorithm>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/boat_ride.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/areas/area06/pit_room.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using boat_ride_keys::Key;
using namespace fight_keys::verbs;

namespace {

// The clock "shaker" (ticks).
enum class ShakerBeat : int32_t {
  start = 1,
  second_burst = 16,
  second_burst_end = 26,
  third_burst = 41,
  third_burst_end = 51,
  debris_end = 300,
  idle = 400,
};

struct ShakerState {
  EverySecondsMemo debris{0};
  // As the previous update's bursts saw it, so a long update still bursts; below 0 before the
  // room's first update, which sees no crossing (an idle clock at 400 plays nothing on entry).
  double shaker_before = -1;
};

constexpr double kDebrisPeriod = 0.03;
constexpr int kDebrisTop = 140, kDebrisSpreadY = 720, kDebrisSpreadX = 1280;
constexpr double kDebrisSort = 3;
constexpr float kGrid = 16.0f;
constexpr int kTrembleSpread = 7, kTrembleOffset = 3;

double beat(ShakerBeat b) { return static_cast<int32_t>(b); }

void burst_at_eye(GameFrame& f) {
  spawn_effect_call(f, "Front", get(f, Key::o_x), get(f, Key::o_y),
                    "AnimFrame,122,#Opacity,300,#SubOpacity,600,#Resize,4000,Filter,16696846");
}

void start_quake(GameFrame& f) {
  play_sound_call(f, sound_id::energy_shot, 0.4, 0, -1);
  play_sound_call(f, sound_id::energy_shot, 0.7, 0, -1);
  play_sound_call(f, sound_id::rocket_blast, 0.5, 0, 1);
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Collisions", anchor->exact_x, anchor->exact_y,
                    "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,40,#Opacity,40,#SubOpacity,30");
  burst_at_eye(f);
}

void drop_debris(GameFrame& f) {
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  const double y = anchor->exact_y + kDebrisTop + random_int(kDebrisSpreadY);
  const double x = anchor->exact_x + random_int(kDebrisSpreadX);
  Sprite& d = new_sprite(f, type_id::Effects, trunc_i32(x), trunc_i32(y), level_layer::collisions);
  value(d, alt::Effects::type) = effect_kind::mote_chain;
  value(d, alt::Effects::variable) = kDebrisSort;
  d.set_animation("Default2");
  value(d, alt::Effects::variable2) = 1;
  d.force_frame(1 + random_int(3));
  d.set_angle(static_cast<float>(random_int(360)));
  value(d, alt::Effects::variable3) = random_int(2);
  randomize_angle_once(f, d);
}

// A point of the 16-pixel grid near v: 16n - 3 .. 16n + 3.
double trembled(double v) {
  const double n = round_half_up(static_cast<float>(v) / kGrid);
  return kGrid * n + kTrembleOffset - random_int(kTrembleSpread);
}

bool prop_shows(FrameObject& p, const char* animation, int from, int to) {
  const Sprite& s = sprite_of(p);
  return s.animation_is(animation) && s.get_frame() >= from && s.get_frame() <= to;
}

void shake_room_props(GameFrame& f) {
  auto both = [](FrameObject& p) {
    const double y = trembled(p.exact_y);
    p.set_y(y);
    p.set_x(trembled(p.exact_x));
  };
  for_each_where(f, type_id::RoomProp, SelectionStart::select_all, [](FrameObject& p) { return prop_shows(p, "1", 94, 94); }, both);
  for_each_where(f, type_id::RoomProp, SelectionStart::select_all, [](FrameObject& p) { return prop_shows(p, "6", 102, 113); }, both);
  for_each_where(f, type_id::RoomProp, SelectionStart::select_all, [](FrameObject& p) { return prop_shows(p, "5", 58, 59); },
                 [](FrameObject& p) { p.set_x(trembled(p.exact_x)); });
}

}  // namespace

void run_mountain_rooms_41_to_44(GameFrame& f) {
  ShakerState& st = f.state<ShakerState>();
  auto shaker = [&] { return get(f, Key::shaker); };
  if (st.shaker_before < 0) st.shaker_before = shaker();
  if (shaker() == beat(ShakerBeat::start)) start_quake(f);
  if (in_band(st.shaker_before, shaker(), beat(ShakerBeat::second_burst), beat(ShakerBeat::second_burst_end))) {
    burst_at_eye(f);
    set(f, Key::shaker, std::max(shaker(), beat(ShakerBeat::second_burst_end)));
  }
  if (in_band(st.shaker_before, shaker(), beat(ShakerBeat::third_burst), beat(ShakerBeat::third_burst_end))) {
    burst_at_eye(f);
    set(f, Key::shaker, std::max(shaker(), beat(ShakerBeat::third_burst_end)));
  }
  st.shaker_before = shaker();
  if (shaker() >= beat(ShakerBeat::start) && shaker() < beat(ShakerBeat::debris_end) &&
      st.debris.due(f.total_time, kDebrisPeriod)) {
    drop_debris(f);
  }
  if (shaker() >= beat(ShakerBeat::start) && shaker() < beat(ShakerBeat::idle)) {
    add(f, Key::shaker, frame_units());
  }
  if (shaker() >= beat(ShakerBeat::start)) shake_room_props(f);
}
