// What the rider's blows leave behind, moved while it lives: the floor runners of the stomp
// (smoking, hurting the protagonist and the ally, gone 700 from the camera), the rocks of the button
// kept around the rider in depth, and the ground waves of the charged blows and the dive (shrinking,
// trailing, hurting by touch, ended on the floor, deflected by the protagonist's blows with a
// chance of a heart, or broken by the wrench). Also the charged glow: the shader's pulse and the
// blue sparks, and the glow over the rider while rocks lie.

#include <cmath>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/final_rider.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"

using rider_kit::Key;

namespace rider_kit {

namespace N = alt::NPC;
namespace E = alt::Effects;
namespace H = alt::Randoms::HitBox;

namespace {

// A ground wave's end (Effects value 24): still going, on the floor, knocked away by a blow.
enum class WaveEnd : int { alive = 0, floored = 1, deflected = 2 };

constexpr double kRunnerSpeed = 900, kRunnerSlower = 300, kRunnerReach = 700, kRunnerTouch = 64, kRunnerMiddle = 64;
// kRunnerMark is a tag stored in a runner's maxspeed, not a speed; the runners move at
// kRunnerSpeed. Whatever creates them must write the same value, or nothing here will move, hurt
// with or remove them.
constexpr double kRunnerMark = -686, kAllyMiddle = 48, kRunnerDamage = 10, kRunnerDamageHard = 15;
constexpr double kRunnerSmokeEvery = 0.045, kWaveShrink = 200, kWaveTrailStep = 7, kWaveTouch = 30, kWaveDamage = 10;
constexpr double kHeartChance = 10;
constexpr double kGlowRate = 1200, kBlueSparkEvery = 0.2, kRockGlowEvery = 0.1, kRockGlowAbove = 160;
constexpr int kBluePulseKey = 191;

// Both tests are needed, because the marker kind alone does not single out the stomp's runners.
bool is_runner(const FrameObject& n) {
  return value(n, N::type) == npc_kind::marker_41 && value(n, N::maxspeed) == kRunnerMark;
}

// The animation is tested as well as the kind, so an effect of the same kind showing another
// animation is neither shrunk nor ended here.
bool is_wave(FrameObject& e) {
  return value(e, E::type) == effect_kind::final_rider_shot && sprite_of(e).animation_is("His Saturn");
}

template <class Fn>
void each_runner(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::NPC, [&fn](FrameObject& n) {
    if (is_runner(n)) fn(n);
  });
}

// An 8 x 8 hit box that hurts the protagonist, at the point.
void hurt_at(GameFrame& f, double x, double y, double damage) {
  constexpr float kSide = 8;
  Sprite* hit = make_random(f, x, y, level_layer::sprites);
  if (hit == nullptr) return;
  hit->set_width(kSide);
  hit->set_height(kSide);
  value(*hit, H::damage) = damage;
  value(*hit, H::target) = hit_target::protagonist;
}

// Each direction has its own timer, and a tick yields at most one puff, at the first runner found
// going that way. That is about 22 puffs a second per direction. A tick with no such runner is
// used up without smoke.
void smoke_behind(GameFrame& f, EverySecondsMemo& timer, double direction) {
  if (!timer.due(f.total_time, kRunnerSmokeEvery)) return;
  FrameObject* runner = nullptr;
  each_runner(f, [&](FrameObject& n) {
    if (runner == nullptr && value(n, N::direction) == direction) runner = &n;
  });
  if (runner == nullptr) return;
  // The vertical offset is drawn before the horizontal one. Draws come from one seeded sequence,
  // so swapping them changes what a given seed produces. The puff lands 0 to 31 above the runner
  // and from 20 left to 19 right of it.
  const double dy = random_int(32);
  const double dx = random_int(40);
  Sprite* smoke = make_effect(f, runner->exact_x - 20 + dx, runner->exact_y - dy, level_layer::back);
  if (smoke == nullptr) return;
  smoke->set_animation("Explosion 2");
  smoke->set_animation_speed(17);
  value(*smoke, E::movedir) = -90;
  value(*smoke, E::movespeed) = 50 + random_int(50);
}

// Moves the runners first, then smokes, removes the distant ones and tests for touches, so all
// later steps use this pass's positions.
void update_stomp_runners(GameFrame& f) {
  const bool slower = story_number(f, HT_SLOT(), story_flag::dunmo_choice) == 1;
  each_runner(f, [&](FrameObject& n) {
    const double d = value(n, N::direction);
    n.set_position(n.exact_x + dt() * kRunnerSpeed * d, n.exact_y);
    // The NPC's own x is kept equal to the sprite's position after each move, so the two never
    // drift apart.
    value(n, N::x) = n.exact_x;
    if (!slower) return;
    // The story choice takes 300 back from 900, leaving 600 a second: at a sixtieth of a second,
    // 15 forward and 5 back. In exchange the protagonist takes 15 damage instead of 10.
    n.set_position(n.exact_x - dt() * kRunnerSlower * d, n.exact_y);
    value(n, N::x) = n.exact_x;
  });
  FinalRiderTimers& timers = f.state<FinalRiderTimers>();
  smoke_behind(f, timers.runner_smoke_right, 1);
  smoke_behind(f, timers.runner_smoke_left, -1);
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    each_runner(f, [scroll](FrameObject& n) {
      // Only the sideways distance from the camera counts, and exactly 700 is already far enough.
      if (std::abs(n.exact_x - scroll->exact_x) >= kRunnerReach) n.destroy();
    });
  }
  FrameObject* box = first_of(f, type_id::Mother);
  FrameObject* ally = first_of(f, type_id::N_Yeska);
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (!is_runner(n)) return;
    if (box != nullptr) {
      // Positions are at the feet, so both sides are raised to mid-body. For a protagonist 100
      // tall on the runner's floor the middles are 50 and 64 up, 14 apart, and the touch radius of
      // 64 reaches about 62 sideways.
      const double py = box->exact_y - sprite_of(*box).get_height() / 2;
      if (std::hypot(box->exact_x - n.exact_x, py - (n.exact_y - kRunnerMiddle)) <= kRunnerTouch &&
          value(*box, alt::Mother::move1) != special_state::ground_pound) {
        hurt_at(f, box->exact_x, py, slower ? kRunnerDamageHard : kRunnerDamage);
      }
    }
    if (ally != nullptr && std::hypot(ally->exact_x - n.exact_x, (ally->exact_y - kAllyMiddle) - (n.exact_y - kRunnerMiddle)) <= kRunnerTouch) {
      hurt_at(f, ally->exact_x, ally->exact_y - kAllyMiddle, kRunnerDamage);
    }
  });
}

// The n-th display, counted round (the rocks pair with the displays by index).
FrameObject* paired_display(GameFrame& f, int n) {
  // The displays are counted first so that the index can wrap: with two displays, rock 5 gets
  // display 1. The early return for none also keeps the remainder below from dividing by zero.
  int count = 0;
  each_display(f, [&count](Sprite&) { ++count; });
  if (count == 0) return nullptr;
  FrameObject* found = nullptr;
  int i = 0;
  each_display(f, [&](Sprite& d) {
    if (i++ == n % count) found = &d;
  });
  return found;
}

void order_rocks_around_rider(GameFrame& f) {
  int n = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& rock) {
    if (value(rock, alt::Gadget::kind) != gadget_kind::bashable_rock) return;
    // The index goes up only for rocks, after the kind test, so other gadgets do not shift the
    // pairing.
    FrameObject* d = paired_display(f, n++);
    if (d == nullptr) return;
    // Behind is the default, and the rock is then brought forward if it is drawn at twice its
    // image width or more. A 64 wide image goes in front at 128 and stays behind at 127.
    rock.move_behind(*d);
    const Sprite& sp = sprite_of(rock);
    if (sp.get_width() >= 2.0 * sp.image_width()) rock.move_in_front(*d);
  });
}

bool overlaps_player_blow(GameFrame& f, const FrameObject& wave) {
  bool blow = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    // The target is read only once the object is known to be a hit box, since that value belongs
    // to hit boxes.
    blow = blow || (r.overlaps(wave) && value(r, alt::Randoms::type) == random_type::hitbox && value(r, H::target) <= hit_target::everyone);
  });
  return blow;
}

void deflect_ground_wave(GameFrame& f, FrameObject& wave) {
  // Marks the wave only. update_ground_wave ends it later in the same pass, and end_ground_wave
  // then leaves out the floor ring and what follows it.
  set_state(value(wave, E::variable8), WaveEnd::deflected);
  spawn_effect_call(f, "Sprites", wave.exact_x, wave.exact_y, "Animation,Blue Puff,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,200",
                    {type_id::Effects, type_id::Randoms});
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  // With no view anchor the health counts as full, so no heart can drop.
  const double health = anchor != nullptr ? value(*anchor, alt::ViewAnchor::health) : protagonist_health::full;
  if (health >= protagonist_health::full) return;
  // The lower the health, the likelier the heart, as the roll runs from 0 to health minus 1 and 10
  // or less wins. At 50 health that is 11 chances in 50; at 11 or below it is certain. A challenge
  // level above 1 rules it out.
  const double roll = random_int(trunc_i32(health));
  if (global_number(f, global_value::challenge_level) > 1 || roll > kHeartChance) return;
  Sprite& heart = new_sprite(f, type_id::Gadget, wave.exact_x, wave.exact_y, level_layer::collisions);
  value(heart, alt::Gadget::kind) = gadget_kind::heart;
  heart.set_animation("Heart");
  value(heart, alt::Gadget::value8) = heart.exact_y;
}

// x: where the wave stood as its pass began. Its height stays in the global for the trail and
// for later readers.
void end_ground_wave(GameFrame& f, FrameObject& wave, double x) {
  double& y = global_number(f, global_value::scratch_angle);
  y = get(f, final_boss_kit::Key::wfloor);
  wave.destroy();
  play_sound_call(f, sound_id::fireball_landing, 0.7, wave.exact_x, 0, {type_id::Effects});
  // A deflected wave stops here with just the sound. A floored one goes on to the ring and, for a
  // story choice of -1 or 1, a further effect that differs only in its #Variable, 150 or 200.
  if (value(wave, E::variable8) != as_number(WaveEnd::floored)) return;
  if (Sprite* ring = make_effect(f, x, y, level_layer::sprites)) {
    ring->force_frame(76);
    value(*ring, E::resize) = -600;
  }
  const double choice = story_number(f, HT_SLOT(), story_flag::dunmo_choice);
  if (choice == -1) spawn_effect_call(f, "Sprites", x, y, "#Type,67,Width*,0,Height*,0,#Variable,150,#Variable6,1", {type_id::Effects});
  if (choice == 1) spawn_effect_call(f, "Sprites", x, y, "#Type,67,Width*,0,Height*,0,#Variable,200,#Variable6,1", {type_id::Effects});
}

void trail_ground_wave(GameFrame& f, FrameObject& wave, double x) {
  // The height comes from the global, not the wave, so a wave that ended in this pass leaves its
  // last puff at floor level.
  const double y = global_number(f, global_value::scratch_angle);
  if (value(wave, E::variable) < 0) return;
  // Spaces the puffs by time rather than by passes. update_ground_wave adds the frame units and
  // each puff costs 7: from 1 the value drops to -6, and six more units bring it back to 0 for the
  // next puff.
  value(wave, E::variable) -= kWaveTrailStep;
  const double dy = random_int(33);
  const double dx = random_int(33);
  Sprite* puff = make_effect(f, x - 16 + dx, y - 16 + dy, level_layer::back);
  if (puff == nullptr) return;
  puff->force_frame(effect_frame::screen_overlay);
  puff->set_width(32);
  puff->set_height(32);
  value(*puff, E::resize) = -150;
}

// Makes the wave pulse: it shrinks from twice its image width down to once, then jumps back to
// twice, the height following in proportion. A 32 by 16 image goes from 64 to 32 in 0.16 seconds,
// and at width 48 it is 24 high. An image without width is skipped, as it would divide by zero.
void shape_ground_wave(Sprite& wave) {
  const double iw = wave.image_width();
  if (iw <= 0) return;
  if (wave.get_width() <= iw) wave.set_width(static_cast<float>(iw * 2));
  wave.set_height(static_cast<float>(wave.image_height() * wave.get_width() / iw));
}

bool wrench_parry_exists(GameFrame& f) {
  bool found = false;
  for_each_instance(f, type_id::Randoms, [&found](FrameObject& r) {
    const double attack = value(r, H::attack);
    // Takes the wrench attacks as a range, so it depends on the attack kinds from wrench_spin to
    // wrench_swing having consecutive meanings; a kind numbered between them would count as a
    // parry too.
    found = found || (value(r, alt::Randoms::type) == random_type::hitbox && attack >= attack_kind::wrench_spin &&
                      attack <= attack_kind::wrench_swing);
  });
  return found;
}

bool overlaps_any_random(GameFrame& f, const FrameObject& wave) {
  bool found = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) { found = found || r.overlaps(wave); });
  return found;
}

// The order matters: the height goes into the global before the endings, which may replace it with
// the floor's, and the trail reads it last. Each wave overwrites the global, so it holds good only
// within that wave's own call.
void update_ground_wave(GameFrame& f, FrameObject& wave, bool parry) {
  Sprite& sp = sprite_of(wave);
  value(wave, E::variable) += frame_units();
  sp.set_width(static_cast<float>(sp.get_width() - dt() * kWaveShrink));
  shape_ground_wave(sp);
  const double x = wave.exact_x;
  global_number(f, global_value::scratch_angle) = wave.exact_y;
  if (overlaps_player_blow(f, wave)) deflect_ground_wave(f, wave);
  // Tested after the blow, so a wave struck in the same pass as it reaches the floor ends as
  // floored, with the ring.
  if (wave.exact_y >= get(f, final_boss_kit::Key::wfloor)) set_state(value(wave, E::variable8), WaveEnd::floored);
  if (value(wave, E::variable8) >= as_number(WaveEnd::floored)) end_ground_wave(f, wave, x);
  trail_ground_wave(f, wave, x);
  if (parry && overlaps_any_random(f, wave)) {
    wave.destroy();
    play_sound_call(f, sound_id::fireball_landing, 0.7, wave.exact_x, 0, {type_id::Effects, type_id::Randoms});
    if (Sprite* ring = make_effect(f, wave.exact_x, wave.exact_y, level_layer::sprites)) {
      ring->force_frame(76);
      value(*ring, E::resize) = -600;
    }
  }
  FrameObject* box = first_of(f, type_id::Mother);
  if (box == nullptr) return;
  const double py = box->exact_y - sprite_of(*box).get_height() / 2;
  // Touching the protagonist does not end the wave, so a new hit box is made in each pass it stays
  // within 30 of his middle.
  if (std::hypot(box->exact_x - wave.exact_x, py - wave.exact_y) <= kWaveTouch) hurt_at(f, box->exact_x, py, kWaveDamage);
}

}  // namespace

void run_final_rider_hazards(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  update_stomp_runners(f);
  order_rocks_around_rider(f);
  // Looked up once for the whole pass, so the hit boxes are not searched again for each wave.
  const bool parry = wrench_parry_exists(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_wave(e)) update_ground_wave(f, e, parry);
  });
}

// The key "cockblue" does two jobs: its presence means the rider is charged, and its value is the
// angle of the pulse in degrees. Removing the key is what ends the glow, through the shader flag
// set below.
void run_blue_mode(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr || first_display(f) == nullptr) return;
  if (!has(f, Key::cockblue)) {
    each_display(f, [](Sprite& d) { d.flags |= kFlagShaderOff; });
    return;
  }
  add(f, Key::cockblue, dt() * kGlowRate);
  // Works out to the sine plus 1, so the shader gets 0 to 2: 1 at 0 degrees, 2 at 90 and 0 at 270.
  // At 1200 degrees a second one pulse lasts 0.3 seconds.
  const double pulse = (sin_deg(get(f, Key::cockblue)) * kPercent + kPercent) / kPercent;
  each_display(f, [pulse](Sprite& d) {
    d.flags &= ~kFlagShaderOff;
    // The parameters are created the first time a display glows and reused afterwards.
    if (d.shader_params == nullptr) d.shader_params = create_shader_parameters();
    d.shader_params->set(kBluePulseKey, pulse);
  });
  // Subtracting a turn instead of resetting to 0 keeps the overshoot, so 370 becomes 10 and the
  // pulse does not jump.
  if (get(f, Key::cockblue) >= 360) add(f, Key::cockblue, -360);
  if (!f.state<FinalRiderTimers>().blue_sparks.due(f.total_time, kBlueSparkEvery)) return;
  FrameObject* d = first_display(f);
  const double dy = random_int(320);
  const double dx = random_int(224);
  Sprite* spark = make_effect(f, d->exact_x - 112 + dx, d->exact_y - dy, level_layer::sprites);
  if (spark == nullptr) return;
  value(*spark, E::type) = effect_kind::mote_chain;
  value(*spark, E::variable) = 2;
  spark->set_animation("Default2");
  value(*spark, E::variable2) = 1;
  // Uses variable2, so that must be set first: a draw of 0 to 2 plus 1 gives frames 1 to 3.
  spark->force_frame(random_int(3) + trunc_i32(value(*spark, E::variable2)));
  spark->set_angle(static_cast<float>(random_int(360)));
  value(*spark, E::variable3) = random_int(2);
  randomize_angle_once(f, *spark);
}

// Does not look for rocks itself, so it should be called only while some lie. The glow is remade
// ten times a second at the body's current place, which makes it follow the rider.
void glow_while_rocks_lie(GameFrame& f) {
  if (!f.state<FinalRiderTimers>().rock_glow.due(f.total_time, kRockGlowEvery)) return;
  FrameObject* body = first_body(f);
  if (body == nullptr) return;
  spawn_effect_call(f, "Sprites", body->exact_x, body->exact_y - kRockGlowAbove, "AnimFrame,122,#Resize,-1000,#Opacity,75,Opacity,75,#SubOpacity,1000",
                    {type_id::NPC, type_id::R_Oduzereze});
}

}  // namespace rider_kit
