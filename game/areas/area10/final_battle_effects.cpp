// The final battle room's effects that belong to no one boss state: the boss's red tint on request,
// the "digital" nightmare (flashes, static squares, the two nightmare backdrops shown in turn with
// their distorting shader, a run of sounds) until "digino", the scenes' grown effects flying off,
// the fuel tubes beside the arena (pulsing and dripping, then torn loose, flying and sparking), and
// the way out on "goroom". Also the room's developer keys.

#include <algorithm>
#include <cmath>

#include <SDL_keycode.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/final_rider.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"

namespace {

using final_boss_kit::Key;
using namespace fight_keys::verbs;
namespace E = alt::Effects;
namespace NB = alt::NightmareBackdrop;

// A fuel tube's state (Effects value 15).
enum class TubeState : int { fresh = 0, attached = 1, torn_loose = 2 };

// kClockRate and kRateGrowth are per second and get scaled by dt(); the three Every values are
// seconds between two runs of a timed step.
constexpr double kClockRate = 60, kRateGrowth = 10, kShakeEvery = 0.15, kShaderEvery = 0.025, kTurnEvery = 0.035;
constexpr double kBackdropInset = 32, kFlashSubopacity = 500, kStaticDeath = 2;
constexpr double kGrowRate = 2.5, kFlyOffAt = 10, kFlyOffSpeed = 1600, kGrownFrame = 27;
// Pulse and turn are in degrees per second, drift and rise in pixels per second; kTubeLife is
// counted in frame_units(), not seconds.
constexpr double kTubePulse = 720, kTubeSwell = 6, kTubeDrift = 450, kTubeRise = 150, kTubeTurn = 15, kTubeLife = 100;
constexpr double kDripReach = 340, kDripFan = 11.25, kSparkReach = 350, kSparkFan = 20;
constexpr int kDripFrame = 118, kTubeSparkFrame = 44;

// One sound of the nightmare: it starts once the digisounds clock lies in [from, from +
// kSoundWindow). Rows must stay further apart than twice the window, or at least exactly that,
// since playing one pushes the clock a whole window ahead.
struct DigitalSound {
  double from;
  sound_id::SoundId sound;
  double frequency;
};
constexpr DigitalSound kDigitalSounds[] = {
    {0, sound_id::landing_boom, 0.3},   {50, sound_id::energy_start, 0.5}, {70, sound_id::warning, 0.55},
    {120, sound_id::dash_start, 0.65},      {160, sound_id::warning, 0.6},     {220, sound_id::dash_start, 0.55},
    {260, sound_id::energy_start, 0.6},
};
constexpr double kSoundWindow = 10;

// The room's timers on the frame's running time.
struct FinalBattleEffectTimers {
  EverySecondsMemo shake{0}, backdrop_shader{0}, backdrop_turn{0};
};

// Null while the room has no ViewAnchor, so callers have to check before placing anything by it.
FrameObject* view_anchor(GameFrame& f) {
  return f.instances(type_id::ViewAnchor).empty() ? nullptr : first_of(f, type_id::ViewAnchor);
}

// The flag is stored inverted: a set bit means the shader is off, so turning it on clears the bit.
// The object's other flags stay as they are.
void set_shader_on(FrameObject& o, bool on) {
  if (on) {
    o.flags &= ~kFlagShaderOff;
  } else {
    o.flags |= kFlagShaderOff;
  }
}

void flash_overlay(GameFrame& f, const FrameObject& anchor) {
  // Drawn before the effect is made, so the random sequence moves on by this draw even when
  // make_effect returns null.
  const double strength = random_int(71) + 20;
  Sprite* flash = make_effect(f, anchor.exact_x, anchor.exact_y, level_layer::hud);
  if (flash == nullptr) return;
  value(*flash, E::type) = effect_kind::front_effect;
  flash->force_frame(effect_frame::screen_overlay);
  flash->set_width(1280);
  flash->set_height(720);
  value(*flash, E::death) = random_int(50) + 2;
  // The strength is a share of kPercent and the colour's alpha a share of kOpaque: a strength of
  // half kPercent gives half of kOpaque, truncated. The clamp keeps the cast to uint8_t in range.
  const float alpha = static_cast<float>(strength / kPercent * kOpaque);
  flash->color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, kOpaque));
  value(*flash, E::opacity) = strength;
  value(*flash, E::subopacity) = kFlashSubopacity;
}

void static_square(GameFrame& f, const FrameObject& anchor) {
  // The two draws are separate statements to fix their order; as arguments of one call, C++ would
  // leave it unspecified. The same holds for the drips and sparks below.
  const double dy = random_int(trunc_i32(global_number(f, global_value::view_height)));
  const double dx = random_int(trunc_i32(global_number(f, global_value::view_width)));
  Sprite* square = make_effect(f, anchor.exact_x + dx, anchor.exact_y + dy, level_layer::hud);
  if (square == nullptr) return;
  square->force_frame(effect_frame::screen_overlay);
  square->set_width(static_cast<float>(random_int(17) + 16));
  square->set_height(static_cast<float>(random_int(17) + 16));
  value(*square, E::death) = kStaticDeath;
}

// Picks among the backdrops whose time has run out and gives one a new time; with all of them
// showing, nothing happens. It sets only the timer, and run_nightmare_backdrops, called later in
// the same pass, makes the backdrop visible. The range widens with the rate: at 10 the draw is
// random_int(30) + 5, at 20 random_int(50) + 5.
void show_random_nightmare_backdrop(GameFrame& f) {
  const double rate = get(f, Key::digitalrate);
  with_kept(
      f, type_id::NightmareBackdrop, SelectionStart::select_all,
      [](FrameObject& b) { return value(b, NB::timer) <= 0; },
      [&](InstanceList& hidden) {
        FrameObject* b = select_random_one(hidden);
        if (b != nullptr) value(*b, NB::timer) = random_int(trunc_i32(std::ceil(rate * 2)) + 10) + 5;
      });
}

// The backdrops shown in this update (their show time above 0 at its start): placed over the view,
// shown with their shader until the time runs out; their shader and their texture turn on timers.
void run_nightmare_backdrops(GameFrame& f) {
  const FrameObject* anchor = view_anchor(f);
  const double rate = get(f, Key::digitalrate);
  // The selection is made before the timers count down, so a backdrop that expires in this pass is
  // still in the list for the shader and turn steps below.
  with_kept(
      f, type_id::NightmareBackdrop, SelectionStart::select_all, [](FrameObject& b) { return value(b, NB::timer) > 0; },
      [&](InstanceList& shown) {
        for_each_selected(shown, [anchor](FrameObject& b) {
          if (anchor != nullptr) b.set_position(anchor->exact_x - kBackdropInset, anchor->exact_y - kBackdropInset);
          set_shader_on(b, true);
          b.set_visible(true);
          value(b, NB::timer) -= frame_units();
          if (value(b, NB::timer) > 0) return;
          set_shader_on(b, false);
          b.set_visible(false);
        });
        FinalBattleEffectTimers& timers = f.state<FinalBattleEffectTimers>();
        if (timers.backdrop_shader.due(f.total_time, kShaderEvery)) {
          for_each_selected(shown, [rate](FrameObject& b) {
            // Parameters are created once, on the backdrop's first shader step, and then reused.
            if (b.shader_params == nullptr) b.shader_params = create_shader_parameters();
            // The stored magnification is applied first and the next one drawn after it, so a new
            // value shows at the following step. With number 2, a draw of 1 and rate 10 it becomes
            // (1 + 3) * 2 + 1 = 9.
            b.shader_params->set(kNightmareMagnificationKey, value(b, NB::magnification) / kPercent);
            value(b, NB::magnification) = (random_int(4) + 3) * value(b, NB::number) + rate * 0.1;
          });
        }
        if (timers.backdrop_turn.due(f.total_time, kTurnEvery)) {
          for_each_selected(shown, [](FrameObject& b) {
            static_cast<TiledBackdrop&>(b).set_texture_angle(static_cast<float>(value(b, NB::angle)));
            value(b, NB::angle) += kQuarterTurn;
          });
          unwrap_nightmare_backdrop_angles(f);
        }
      });
}

// Playing a row also moves the clock on by the window, which takes it past that row so that it
// sounds once: at 52 the row from 50 plays and the clock becomes 62, still short of the row from
// 70. These jumps also shorten the run, as the clock covers part of the distance without waiting.
void play_digital_sounds(GameFrame& f) {
  for (const DigitalSound& row : kDigitalSounds) {
    // Read again for each row because a row that plays changes it.
    const double clock = get(f, Key::digisounds);
    if (clock < row.from || clock >= row.from + kSoundWindow) continue;
    add(f, Key::digisounds, kSoundWindow);
    play_channel_sound_call(f, row.sound, row.frequency, 0, 0, sound_channel::enemy_hit);
  }
}

// Three clocks pace the flashes, backdrops and static squares. The caller advances them; one that
// reaches 0 or more fires once and is set back by a random amount. With a step of 1, a clock at
// 0.5 set back by 15 stands at -14.5 and fires again 15 passes later. As the rate raises the step,
// the events crowd together.
void run_digital_effect(GameFrame& f, Hashtable& s) {
  FinalBattleEffectTimers& timers = f.state<FinalBattleEffectTimers>();
  if (timers.shake.due(f.total_time, kShakeEvery)) {
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
      // The last argument grows with the rate: 4 at rate 0, 6 at rate 10.
      shake_view(*scroll, random_int(8) + 3, get(f, Key::digitalrate) * 0.2 + 4);
    }
  }
  FrameObject* anchor = view_anchor(f);
  if (get(f, Key::digital) >= 0) {
    // The clock is set back even without an anchor, so no backlog of flashes builds up.
    add(f, Key::digital, -(random_int(20) + 10));
    if (anchor != nullptr) flash_overlay(f, *anchor);
  }
  if (get(f, Key::digital2) >= 0) {
    add(f, Key::digital2, -(random_int(20) + 10));
    show_random_nightmare_backdrop(f);
  }
  if (get(f, Key::digital3) >= 0) {
    add(f, Key::digital3, -(random_int(5) + 4));
    if (anchor != nullptr) static_square(f, *anchor);
  }
  // Has to follow the choice above, so that a backdrop picked in this pass also appears in it.
  run_nightmare_backdrops(f);
  // A request that is used up when read, and read only while the effect runs. Removing the digital
  // key is what stops the effect, since run_final_battle_effects tests for that key.
  if (s.has("digino")) {
    s.remove("digino");
    for (Key k : {Key::digital, Key::digital2, Key::digital3, Key::digitalrate, Key::digisounds}) remove(f, k);
    for_each_instance(f, type_id::NightmareBackdrop, [](FrameObject& b) { b.destroy(); });
  }
  play_digital_sounds(f);
}

// Stretches the marked effects in height only, by a factor of 1 + 2.5 * dt() per pass, so growth
// is exponential: at 60 passes a second, going from the image's height to ten times it takes a
// little under a second. From then on they also rise, still growing, and are destroyed above y 0.
void raise_grown_effects(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    Sprite& sp = sprite_of(e);
    if (value(e, E::cutscene) != effect_mark::grown_cutscene_effect || sp.get_frame() != kGrownFrame) return;
    sp.set_height(static_cast<float>(sp.get_height() + sp.get_height() * dt() * kGrowRate));
    if (sp.layer == nullptr || sp.layer->index != level_layer::hud) sp.set_layer(level_layer::hud);
    // Tests the height just set, so the flight can begin in the pass that reaches the limit.
    if (sp.get_height() >= kFlyOffAt * sp.image_height()) sp.set_position(sp.exact_x, sp.exact_y - kFlyOffSpeed * dt());
    if (sp.exact_y < 0) sp.destroy();
  });
}

// x and side: the tube's place and side as the pass began (its y in the global, which later readers
// see); reach: the drips' distance drawn for it.
void emit_fuel_tube_particles(GameFrame& f, FrameObject& tube, double x, double side, double reach) {
  // run_fuel_tubes must store this tube's y in the global right before the call; otherwise the
  // particles appear at another height.
  const double y = global_number(f, global_value::scratch_angle);
  if (value(tube, E::variable3) == as_number(TubeState::attached)) {
    // Sets the emission clock back before the drip is made, so a failed make_effect costs this
    // drip and is not retried in the next pass.
    value(tube, E::variable4) -= random_int(9) + 8;
    // Mirrors the direction about straight down (90, as y grows downward): side 1 gives 78.75,
    // side -1 gives 101.25. With reach 200 and side 1, the drip's centre point lies about 39 right
    // of the tube's x and 196 below its y, before the scatter of the two draws.
    const double a = 90 - side * kDripFan;
    const double dy = random_int(40);
    const double dx = random_int(40);
    Sprite* drip = make_effect(f, x + reach * cos_deg(a) - 20 + dx, y + reach * sin_deg(a) - 20 + dy, level_layer::back);
    if (drip == nullptr) return;
    drip->force_frame(kDripFrame);
    value(*drip, E::movedir) = 90;
    value(*drip, E::movespeed) = random_int(150) + 150;
    value(*drip, E::opacity) = 0;
    value(*drip, E::subopacity) = -400;
    value(*drip, E::resize) = -5;
    drip->color.a = 0;
    return;
  }
  if (value(tube, E::variable3) != as_number(TubeState::torn_loose)) return;
  // A fixed setback, unlike the random one of the drips, so sparks come at an even pace of one per
  // 6 frame units.
  value(tube, E::variable4) -= 6;
  // Sparks leave from a fixed distance, kSparkReach, and ignore the reach passed in.
  const double b = 90 - side * kSparkFan;
  const double dy = random_int(40);
  const double dx = random_int(40);
  Sprite* spark = make_effect(f, x + kSparkReach * cos_deg(b) - 20 + dx, y + kSparkReach * sin_deg(b) - 20 + dy, level_layer::far);
  if (spark == nullptr) return;
  spark->force_frame(kTubeSparkFrame);
  value(*spark, E::movedir) = random_int(21) + 80;
  value(*spark, E::angle) = random_int(200) + 100;
  value(*spark, E::movespeed) = random_int(300) + 200;
  value(*spark, E::opacity) = 200;
  value(*spark, E::resize) = -50;
  value(*spark, E::subopacity) = 400;
  spark->set_width(static_cast<float>(spark->get_width() * 3));
  spark->set_height(static_cast<float>(spark->get_height() * 3));
}

// Tubes share the Effects type with all other effects, so they are told apart by their type value.
template <class Fn>
void each_tube(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::Effects, [&fn](FrameObject& e) {
    if (value(e, E::type) == effect_kind::fuel_tube) fn(sprite_of(e));
  });
}

// Works in separate sweeps: depth order, then state and movement, then particles. A fresh tube is
// therefore attached before the particle sweep, and particles start from the position already
// moved in this pass.
void run_fuel_tubes(GameFrame& f) {
  int chests = 0;
  final_boss_kit::each_of_kind(f, final_part::chest, [&chests](FrameObject&) { ++chests; });
  // Also guards the modulo below against a count of 0.
  if (chests > 0) {
    int k = 0;
    each_tube(f, [&](Sprite& tube) {
      int i = 0;
      // Deals the tubes out over the chests in turn: with two chests, tubes 0, 1, 2, 3 go behind
      // chests 0, 1, 0, 1.
      const int wanted = k++ % chests;
      final_boss_kit::each_of_kind(f, final_part::chest, [&](FrameObject& part) {
        if (i++ == wanted) tube.move_behind(part);
      });
    });
  }
  each_tube(f, [](Sprite& tube) {
    if (value(tube, E::variable3) == as_number(TubeState::fresh)) {
      set_state(value(tube, E::variable3), TubeState::attached);
      value(tube, E::x) = tube.exact_x;
      value(tube, E::y) = tube.exact_y;
    }
    const double side = value(tube, E::variable2);
    if (value(tube, E::variable3) == as_number(TubeState::torn_loose)) {
      // The side is a sign: a tube with side 1 drifts left and one with side -1 right, both
      // rising.
      tube.set_position(tube.exact_x - side * kTubeDrift * dt(), tube.exact_y - kTubeRise * dt());
      tube.set_angle(static_cast<float>(tube.get_angle() + kTubeTurn * dt() * side));
      value(tube, E::variable7) += frame_units();
    }
    if (value(tube, E::variable7) >= kTubeLife) tube.destroy();
    // Keeps the pulse angle small; taking off a full turn leaves the sine unchanged, so the size
    // does not jump.
    if (value(tube, E::variable) >= 360) value(tube, E::variable) -= 360;
  });
  each_tube(f, [&f](Sprite& tube) {
    if (value(tube, E::variable4) < 0) return;
    global_number(f, global_value::scratch_angle) = tube.exact_y;
    // Drawn for torn tubes too, though only drips use it; moving the draw would shift the random
    // values that follow.
    const double reach = random_int(trunc_i32(kDripReach));
    emit_fuel_tube_particles(f, tube, tube.exact_x, value(tube, E::variable2), reach);
  });
}

// Advances each tube's pulse angle and emission clock, then sizes it, before run_fuel_tubes wraps
// the angle and spends the clock. At 720 degrees a second the tube swells twice a second.
void pulse_fuel_tubes(GameFrame& f) {
  each_tube(f, [](Sprite& tube) {
    value(tube, E::variable) += kTubePulse * dt();
    value(tube, E::variable4) += frame_units();
    const double pulse = value(tube, E::variable);
    // Computed from the image size each pass, so the swelling never accumulates. A side of -1
    // makes the width negative, which mirrors the tube: an image 50 wide at pulse 90 gives -(100 +
    // 6) = -106. The height runs a quarter turn behind, so it is at its middle when the width
    // peaks.
    tube.set_width(static_cast<float>((tube.image_width() * 2 + kTubeSwell * sin_deg(pulse)) * value(tube, E::variable2)));
    tube.set_height(static_cast<float>(tube.image_height() * 2 + kTubeSwell * sin_deg(pulse - 90)));
  });
  run_fuel_tubes(f);
}

// Only sets health to 0; the objects are not destroyed here.
void kill_final_boss_npcs(GameFrame& f) {
  for (int kind : {npc_kind::final_boss_receiver, npc_kind::final_rider}) {
    final_boss_kit::each_npc_of(f, kind, [](FrameObject& n) { value(n, alt::NPC::health) = 0; });
  }
}

}  // namespace

// Runs the room's requests and effects for one pass; without scene variables it does nothing at
// all, tubes included. Named keys such as "redboss" and "goroom" are one-time requests, while the
// digital key keeps its effect going for as long as it exists.
void run_final_battle_effects(GameFrame& f) {
  Hashtable* sp = f.scene_variables();
  if (sp == nullptr) return;
  Hashtable& s = *sp;
  if (s.has("redboss")) {
    // Each part keeps its own alpha, so a faded part stays faded when tinted.
    final_boss_kit::each_part(f, [](FrameObject& p) { p.color = Color{254, 66, 14, p.color.a}; });
    s.remove("redboss");
  }
  if (has(f, Key::digital)) {
    add(f, Key::digisounds, kClockRate * dt());
    // The three event clocks speed up with the rate, while the sound clock above keeps its steady
    // 60 a second. At rate 30 the step is 90 a second, or 1.5 per pass at 60 passes a second.
    const double step = (get(f, Key::digitalrate) + kClockRate) * dt();
    for (Key k : {Key::digital, Key::digital2, Key::digital3}) add(f, k, step);
    add(f, Key::digitalrate, kRateGrowth * dt());
    run_digital_effect(f, s);
  }
  raise_grown_effects(f);
  pulse_fuel_tubes(f);
  // Stays last because clear() empties the whole table, the request itself and the fight's keys
  // included; steps placed after it would find none of them. The room change is asked for only if
  // a LocationObject exists, but the table and flag are reset either way.
  if (s.has("goroom")) {
    s.clear();
    set_level_flag(f, level_flag::final_boss, false);
    if (!f.instances(type_id::LocationObject).empty()) {
      FrameObject& location = *first_of(f, type_id::LocationObject);
      text(location, alt::LocationObject::room_change_request) = "99,house,22+,1,0,1";
      value(location, alt::LocationObject::room_change_trigger) = 0;
    }
  }
}

void apply_final_battle_debug_keys(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  // One key does two things: with wcenter present it empties the health of the boss's receiver and
  // the rider, otherwise it starts the fight. The else keeps one press from doing both.
  if (is_key_pressed(SDLK_b) && has(f, Key::wcenter)) {
    kill_final_boss_npcs(f);
  } else if (is_key_pressed(SDLK_b)) {
    set_level_flag(f, level_flag::final_boss, true);
    load_cutscene_scripts_call2(f, "nightmare2", "endbattle1");
  }
  if (is_key_pressed(SDLK_l)) {
    set_level_flag(f, level_flag::final_rider, true);
    Sprite& body = new_sprite(f, type_id::NPC, 1280, 800, level_layer::collisions);
    value(body, alt::NPC::type) = npc_kind::final_rider;
    insert(f, Key::wb2, 0);
    fight_keys::set_state(f, Key::wanim, FinalBossState::last_rise);
  }
  if (is_key_pressed(SDLK_k)) fight_keys::insert(f, rider_kit::Key::cockact1, 0);
  if (is_key_pressed(SDLK_m)) {
    Sprite& marker = new_sprite(f, type_id::NPC, f.get_mouse_x(), f.get_mouse_y(), level_layer::collisions);
    value(marker, alt::NPC::type) = npc_kind::marker_41;
    marker.set_visible(true);
  }
  // Tests for the key being held, not just pressed, so the position follows the mouse until
  // release.
  if (is_key_down(SDLK_n)) {
    set(f, Key::wbodx, f.get_mouse_x());
    set(f, Key::wbody, f.get_mouse_y());
  }
}
