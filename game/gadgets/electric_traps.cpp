// Electric traps (kind 18): a strip of "Bolts" segments laid along the trap's angle, one per 64
// pixels, that cycles live, off (flickering out) and a three-flash warning, and is switched off for
// good by the trigger text that names its number (the text that opens roadblocks: "3,roadblock").
// A trap switched off scatters its bolts, and its key in the story flags keeps it away on later
// visits and tints the kind-0 switches that carry its number.
//
// Parameter text (string 0): 1 trap number, 2 0 = lays bolts and cycles, 4 off phase B and 5 live
// phase A in 1/60 s (A = 0: always live), 6 the starting phase as a fraction of the cycle.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/effects/effects.h"
#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace T = alt::Gadget::ElectricTrap;

using gadget_steps::kSetUpDue;
using gadget_steps::kSetUpDone;
// Value 21 at this removes the trap (its switch, or a countdown run out).
constexpr double kRemove = -99;
constexpr double kSegment = 64;
constexpr float kTrapHeight = 48;
constexpr double kLift = 8;
// Value 20 starts at 20 when nothing else gave it one.
constexpr double kValue20Start = 20;
// The cycle's marks past the live phase A, and past A + B, in 1/60 s: the flicker out, the
// warning flashes, the restart.
constexpr double kWindow = 5;
constexpr double kFlickerOn = 10, kFlickerOff = 20;
constexpr double kFlash2 = 25, kFlash3 = 50, kRestart = 75;
constexpr double kFlashOpacity = 70, kFadePerSecond = 340;

const std::string kBolts = "Bolts";
const std::string kRoadblockWord = "roadblock";


// The trap's key in the story flags. Set-up and switch-off both write the number as the integer
// it reads as, so a number written "03" finds the key it stored.
const std::string& save_key(GameFrame& f, double number) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  std::string& key = f.state<GadgetState>().key;
  std::string digits;
  key = "electric_trap_";
  key += text(location, alt::LocationObject::area);
  key += "_";
  key += text(location, alt::LocationObject::room);
  key += "_";
  key += number_to_string_into(number, digits);
  return key;
}
bool switched_off(GameFrame& f, double number) { return story_has(f, save_key(f, number)); }

template <class Fn>
void for_each_bolt(GameFrame& f, double id, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::inert_24 && value(e, alt::Effects::variable) == id) fn(sprite_of(e));
  });
}
bool has_bolts(GameFrame& f, double id) {
  bool any = false;
  for_each_bolt(f, id, [&](Sprite&) { any = true; });
  return any;
}

void set_up(GameFrame& f, FrameObject& trap) {
  value(trap, alt::Gadget::setup_stage) = kSetUpDone;
  value(trap, T::number) = gadget_steps::param_token(trap, 1);
  value(trap, T::no_bolts) = gadget_steps::param_token(trap, 2);
  value(trap, T::off_length) = gadget_steps::param_token(trap, 4);
  value(trap, T::live_length) = gadget_steps::param_token(trap, 5);
  const double phase = parse_double(get_token_default(text(trap, alt::Gadget::params), 6));
  value(trap, T::clock) = (value(trap, T::off_length) + value(trap, T::live_length) + kRestart) * phase;
  Sprite& s = sprite_of(trap);
  const double angle = s.get_angle();
  if (value(trap, T::no_bolts) == 0) {
    const int count = trunc_i32(s.get_width() * 0.015625);
    double distance = 0, mirror = 1;
    for (int i = 0; i < count; ++i) {
      Sprite* bolt = create_object_87(0, 0);
      f.create_object(bolt, level_layer::sprites);
      // A mirrored segment is drawn from its far end, so it starts 64 pixels further on.
      const double along = mirror < 0 ? distance + kSegment : distance;
      bolt->set_position(trap.exact_x + along * cos_deg(angle), trap.exact_y + along * sin_deg(angle));
      bolt->set_angle(static_cast<float>(angle));
      bolt->set_animation(kBolts);
      value(*bolt, alt::Effects::type) = effect_kind::inert_24;
      value(*bolt, alt::Effects::variable) = value(trap, alt::Gadget::id);
      bolt->set_width(static_cast<float>(bolt->get_width() * mirror));
      bolt->color.r = trap.color.r;
      bolt->color.g = trap.color.g;
      bolt->color.b = trap.color.b;
      distance += kSegment;
      mirror = -mirror;
    }
  }
  if (value(trap, alt::Gadget::value20) == 0) value(trap, alt::Gadget::value20) = kValue20Start;
  s.set_height(kTrapHeight);
  trap.set_position(trap.exact_x + kLift * cos_deg(angle + 90), trap.exact_y + kLift * sin_deg(angle + 90));
}

void show_bolts(GameFrame& f, double id, bool shown) {
  for_each_bolt(f, id, [&](Sprite& b) { b.set_visible(shown); });
}
void flash_bolts(GameFrame& f, double id) {
  for_each_bolt(f, id, [&](Sprite& b) { value(b, alt::Effects::opacity) = kFlashOpacity; });
}
void alpha_from_opacity(Sprite& b) {
  b.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(round_half_up(value(b, alt::Effects::opacity)) / 100.0 * 255), 0, 255));
}

// A step of the cycle is a window on the clock T: T within [from, from + 5) after the pass's
// advance fires it, and T jumps to the window's end.
bool in_window(double& t, double from) {
  if (t < from || t >= from + kWindow) return false;
  t = from + kWindow;
  return true;
}

void cycle(GameFrame& f, FrameObject& trap) {
  const double a = value(trap, T::live_length), b = value(trap, T::off_length), id = value(trap, alt::Gadget::id);
  double& t = value(trap, T::clock);
  t += frame_units();
  if (in_window(t, a)) {
    value(trap, T::off_phase) = 1;
    show_bolts(f, id, false);
  }
  if (in_window(t, a + kFlickerOn)) show_bolts(f, id, true);
  if (in_window(t, a + kFlickerOff)) show_bolts(f, id, false);
  if (t >= a + b) {
    for_each_bolt(f, id, [](Sprite& bolt) {
      value(bolt, alt::Effects::opacity) -= kFadePerSecond * dt();
      bolt.stop_animation();
      alpha_from_opacity(bolt);
    });
  }
  if (in_window(t, a + b)) {
    show_bolts(f, id, true);
    flash_bolts(f, id);
  }
  if (in_window(t, a + b + kFlash2)) flash_bolts(f, id);
  if (in_window(t, a + b + kFlash3)) flash_bolts(f, id);
  if (t >= a + b + kRestart) {
    t = 0;
    for_each_bolt(f, id, [](Sprite& bolt) {
      value(bolt, alt::Effects::opacity) = 100;
      alpha_from_opacity(bolt);
      bolt.resume_animation();
    });
    value(trap, T::off_phase) = 0;
  }
}

bool switch_test(GameFrame& f, FrameObject& trap) {
  const std::string& interact = text(*first_of(f, type_id::Tavik), alt::Tavik::interact);
  if (interact.empty() || get_token_default(interact, 2) != kRoadblockWord) return false;
  if (string_to_int(get_token_default(interact, 1)) != gadget_steps::param_token(trap, 1)) return false;
  f.story_flags()->set_int_if_absent(save_key(f, value(trap, T::number)), 0);
  value(trap, T::kill_timer) = kRemove;
  return true;
}

void scatter(GameFrame& f, double id) {
  for_each_bolt(f, id, [&](Sprite& bolt) {
    value(bolt, alt::Effects::opacity) = 50;
    value(bolt, alt::Effects::subopacity) = 60;
    bolt.set_visible(true);
    const double r = bolt.get_angle();
    const double dx = (16 + random_int(32)) * cos_deg(r + 45);
    const double dy = (16 + random_int(32)) * sin_deg(r + 45);
    Sprite* spark = create_object_87(trunc_i32(bolt.exact_x + dx), trunc_i32(bolt.exact_y + dy));
    f.create_object(spark, level_layer::sprites);
    spark->force_frame(effect_frame::flash);
    spark->color.r = bolt.color.r;
    spark->color.g = bolt.color.g;
    spark->color.b = bolt.color.b;
    spark->set_width(static_cast<float>(spark->get_width() * 0.75));
    spark->set_height(static_cast<float>(spark->get_height() * 0.75));
    value(*spark, alt::Effects::movedir) = r - 90;
    value(*spark, alt::Effects::movespeed) = 50 + random_int(150);
    value(*spark, alt::Effects::resize) = -450;
    spark->stop_animation();
  });
}

}  // namespace

void run_electric_trap_group(GameFrame& f) {
  using gadget_steps::each_gadget_where;
  auto due = [](FrameObject& t) { return value(t, alt::Gadget::setup_stage) == kSetUpDue; };
  each_gadget_where(f, [&](FrameObject& t) { return due(t) && switched_off(f, gadget_steps::param_token(t, 1)); }, [](FrameObject& t) {
    value(t, alt::Gadget::setup_stage) = kSetUpDone;
    t.destroy();
  });
  each_gadget_where(f, due, [&](FrameObject& t) { set_up(f, t); });
  each_gadget_where(
      f,
      [&](FrameObject& t) {
        return value(t, T::no_bolts) == 0 && value(t, T::live_length) != 0 && has_bolts(f, value(t, alt::Gadget::id));
      },
      [&](FrameObject& t) { cycle(f, t); });
  bool any_switched = false;
  each_gadget_where(f, [](FrameObject& t) { return value(t, T::kill_timer) > 0; }, [](FrameObject& t) {
    double& timer = value(t, T::kill_timer);
    timer -= frame_units();
    if (timer <= 0) timer = kRemove;
  });
  // A trap its remembered key removed in this pass is still tested: a trigger naming it is
  // answered (emptied, with the sound) as on any other pass.
  for_each_selected(f.instances(type_id::Gadget), [&](FrameObject& t) { any_switched = switch_test(f, t) || any_switched; });
  each_gadget_where(f, [](FrameObject& t) { return value(t, T::kill_timer) == kRemove; },
                    [&](FrameObject& t) {
                      const double id = value(t, alt::Gadget::id);
                      t.destroy();
                      scatter(f, id);
                    });
  if (any_switched) {
    text(*first_of(f, type_id::Tavik), alt::Tavik::interact).clear();
    play_sound_call(f, sound_id::hum, 0.65, 0, -6, {type_id::Gadget});
  }
}

void tint_trap_switch(GameFrame& f, FrameObject& gadget) {
  if (switched_off(f, string_to_int(get_token_default(text(gadget, alt::Gadget::params), 1)))) {
    gadget_steps::tint(gadget, gadget_steps::kSwitchedRed);
  }
}
