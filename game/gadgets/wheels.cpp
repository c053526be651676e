// Wheels (Gadget kind 12): a driven wheel takes a spin from a door opener's trigger (the
// protagonist's `interact` text "<id>,roadblock") or, continuously, from a powered tesla key
// ("tesla_<id>"); the spin decays, may be stopped at a maximum angle and lock there for good, and a
// wheel at rest turns back to 0 with a clink. A constant spinner just turns. A wheel carries its
// cars (Effects of the wheel-platform kind, animation "Elevators"), one per listed angle. A locked
// wheel tints and disables its door openers, and may be recorded under "<id>+wheel".
//
// The parameter text (string 0): 1 id, 2 base speed, 3 return speed, 4 spin factor, 5 maximum
// angle (0 none), 6 "1" locks at the maximum, 7 "1" the lock is recorded and drops quads, 8 frame
// (38 gives the cars frame 2), 9 mode, 10 car angles separated by "+".

#include <cmath>
#include <string>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/spawners.h"
#include "game/rooms/progress_keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Gadget::Wheel;

enum class WheelMode : int { driven = 0, constant = 1 };

constexpr double kParamsDue = 2, kParamsRead = 3;
// A spin loses four times the base speed each second.
constexpr double kDecayFactor = 4;
constexpr int kCarFrameWheel = 38, kCarAltFrame = 2;
constexpr double kStopFrequency = 0.7, kStopVolume = -3;
constexpr double kLockQuads = 10;

const std::string kRoadblockWord = "roadblock";

const std::string& params(const FrameObject& w) { return text(w, alt::Gadget::params); }
int token(const FrameObject& w, int n) { return string_to_int(get_token_default(params(w), n)); }
bool in_mode(const FrameObject& w, WheelMode m) { return value(w, mode) == static_cast<int>(m); }
double spin_given(const FrameObject& w) { return token(w, 4) * value(w, base_speed); }

void wheel_make_cars(GameFrame& f, FrameObject& w) {
  double cars = 0;
  if (token(w, 8) != 0) sprite_of(w).force_frame(token(w, 8));
  const std::string angles = get_token_default(params(w), 10);
  // A wheel that lists no angle has no car.
  if (angles.empty()) return;
  const int count = count_tokens(angles, "+");
  for (int i = 0; i < count; ++i) {
    cars += 1;
    Sprite* car = make_effect(f, kParkedX, kParkedX, level_layer::sprites);
    value(*car, alt::Effects::movespeed) = value(w, alt::Gadget::id);
    value(*car, alt::Effects::movedir) = string_to_int(get_token(angles, trunc_i32(cars), "+"));
    value(*car, alt::Effects::type) = effect_kind::wheel_platform;
    car->set_animation("Elevators");
    car->force_frame(1);
    car->move_behind(*first_of(f, type_id::Tavik));
    if (token(w, 8) == kCarFrameWheel) car->force_frame(kCarAltFrame);
  }
}

void wheel_read_parameters(GameFrame& f, FrameObject& w) {
  value(w, stage) = kParamsRead;
  value(w, base_speed) = token(w, 2);
  value(w, return_speed) = token(w, 3);
  value(w, record) = token(w, 7);
  value(w, mode) = token(w, 9);
  wheel_make_cars(f, w);
}

void wheel_trigger(GameFrame& f) {
  std::string& interact = text(*first_of(f, type_id::Tavik), alt::Tavik::interact);
  if (interact.empty()) return;
  const int named = string_to_int(get_token_default(interact, 1));
  const bool roadblock_word = get_token_default(interact, 2) == kRoadblockWord;
  const int taken = gadget_steps::each_gadget_where(
      f, [&](FrameObject& w) { return value(w, locked) == 0 && token(w, 1) == named && roadblock_word; },
      [](FrameObject& w) { value(w, spin_speed) = spin_given(w); });
  if (taken > 0) interact.clear();
}

void wheel_tesla_power(GameFrame& f, FrameObject& w) {
  std::string& key = f.state<GadgetState>().key;
  key = "tesla_";
  key += get_token_default(params(w), 1);
  if (scene_has(f, key)) value(w, spin_speed) = spin_given(w);
}

void wheel_lock(FrameObject& w) {
  if (token(w, 6) == 1) value(w, locked) = 1;
}

void wheel_spin_decay(FrameObject& w) {
  double& spin = value(w, spin_speed);
  const double step = kDecayFactor * value(w, base_speed) * dt();
  if (spin > step) spin -= step;
  if (spin < -step) spin += step;
  if (spin >= -step && spin <= step) spin = 0;
  const double limit = token(w, 5);
  double& angle_now = value(w, angle);
  if (limit != 0 && angle_now > limit) {
    angle_now = limit;
    wheel_lock(w);
  }
  if (limit != 0 && angle_now < -limit) {
    angle_now = -limit;
    wheel_lock(w);
  }
}

void wheel_return(FrameObject& w) {
  double& a = value(w, angle);
  const double step = value(w, return_speed) * dt();
  if (a > step) a -= step;
  if (a < -step) a += step;
  if (a >= -step && a <= step) a = 0;
}

void driven_wheel_events(GameFrame& f) {
  auto each = [&](auto keep, auto fn) { return gadget_steps::each_gadget_where(f, keep, fn); };
  auto driven = [](FrameObject& w) { return in_mode(w, WheelMode::driven); };
  each([&](FrameObject& w) { return driven(w) && value(w, spin_speed) != 0; },
       [](FrameObject& w) {
         value(w, angle) += value(w, spin_speed) * dt();
         value(w, turned) = 1;
         wheel_spin_decay(w);
       });
  each(driven, [](FrameObject& w) { sprite_of(w).set_angle(static_cast<float>(value(w, angle))); });
  each([&](FrameObject& w) {
         return driven(w) && value(w, angle) != 0 && value(w, locked) == 0 && value(w, spin_speed) == 0;
       },
       wheel_return);
  FrameObject* first_stopped = nullptr;
  each([&](FrameObject& w) {
         return driven(w) && value(w, turned) == 1 && value(w, spin_speed) == 0 && value(w, angle) == 0;
       },
       [&](FrameObject& w) {
         if (first_stopped == nullptr) first_stopped = &w;
         value(w, turned) = 0;
       });
  if (first_stopped != nullptr) {
    play_sound_call(f, sound_id::clink, kStopFrequency, first_stopped->exact_x, kStopVolume, {type_id::Gadget});
  }
}

void mark_wheel_openers(GameFrame& f, FrameObject& w) {
  global_number(f, global_value::scratch_counter) = token(w, 1);
  f.params.count = 0;
  call_group(f, switch_off_linked_pieces, {type_id::Gadget});
}

void wheel_record_lock(GameFrame& f, FrameObject& w) {
  Hashtable* story = f.story_flags();
  if (value(w, record) != 1 || story == nullptr) return;
  const std::string key = progress_key::wheel(get_token_default(params(w), 1));
  if (story->has(key)) return;
  const double a = value(w, angle);
  story->set_int_if_absent(key, a > 0 ? 1 : (a < 0 ? -1 : 0));
  play_sound_call(f, sound_id::clink, kStopFrequency, w.exact_x, kStopVolume, {type_id::Gadget});
  drop_quads_call(f, (w.get_box_edge(BoxEdge::left) + w.get_box_edge(BoxEdge::right)) / 2.0,
                  (w.get_box_edge(BoxEdge::top) + w.get_box_edge(BoxEdge::bottom)) / 2.0, kLockQuads, {type_id::Gadget});
}

}  // namespace

void wheel_events(GameFrame& f) {
  auto each = [&](auto keep, auto fn) { return gadget_steps::each_gadget_where(f, keep, fn); };
  auto all = [](FrameObject&) { return true; };
  each([](FrameObject& w) { return value(w, stage) == kParamsDue; },
       [&](FrameObject& w) { wheel_read_parameters(f, w); });
  wheel_trigger(f);
  each(all, [&](FrameObject& w) { wheel_tesla_power(f, w); });
  driven_wheel_events(f);
  each([](FrameObject& w) { return in_mode(w, WheelMode::constant); },
       [](FrameObject& w) {
         value(w, angle) += value(w, base_speed) * dt();
         sprite_of(w).set_angle(static_cast<float>(round_half_up(value(w, angle))));
       });
  if (global_number(f, global_value::level_started) == 0) {
    each([](FrameObject& w) { return value(w, locked) == 1; }, [&](FrameObject& w) { mark_wheel_openers(f, w); });
  }
  each([](FrameObject& w) { return value(w, locked) == 1 && value(w, lock_marked) == 0; },
       [&](FrameObject& w) {
         mark_wheel_openers(f, w);
         value(w, lock_marked) = 1;
         wheel_record_lock(f, w);
       });
}
