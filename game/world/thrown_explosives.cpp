// Thrown explosives: NPC boxes of kind 9 that fly, bounce, roll and explode, each shown by one
// ExplosiveBody. The enemy physics moves the box; these events set it up by its kind (`variable`:
// the default bomb, grenade, bomb, napalm, EMP, shocker, egg), react to what the physics left
// (walls, landings, platforms), run each kind's own step, keep the body on the box, and remove
// bodies whose explosive is gone.

#include <array>
#include <cmath>
#include <string>

#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/kit/enemy_kind.h"
#include "game/objects/factories.h"
#include "game/objects/npc_setup.h"
#include "game/world/enemies.h"
#include "game/world/explosive_bodies.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace N = alt::NPC;
namespace B = alt::ExplosiveBody;
namespace T = alt::ExplosiveBody::Thrown;
namespace R = alt::Randoms;
namespace E = alt::Effects;

namespace {

// The kinds by the NPC's `variable`; each has its own step in the pass (kKindSteps below).
enum class ExplosiveKind : int { plain = 0, grenade = 1, bomb = 2, napalm = 3, emp = 4, shocker = 5, egg = 6 };
// The death style with which scenes take an explosive away without its explosion.
constexpr double kTakenAway = -2;

// An event that acts once per run of passes in which its condition holds: the first pass of a
// run acts for every explosive that meets the condition in it, the later passes for none. The
// first explosive asked in a pass decides for the whole pass.
struct StreakMemo {
  // The last pass in which acts_in was asked; being asked again in the very next pass continues
  // the run.
  int32_t last = kIntMemoReset;
  // The pass for which `acts` was worked out, so that later callers in that pass get the same
  // answer.
  int32_t decided = kIntMemoReset;
  bool acts = false;
  // Ask only while the event's condition holds, because the call itself records the pass and so
  // prolongs the run. Asked in passes 10, 11, 12 and 20 after a long gap, it answers true in 10
  // and 20 and false in 11 and 12.
  bool acts_in(int32_t pass) {
    if (decided != pass) {
      // The difference is taken in 64 bits, so that no pair of int32_t values, the reset value
      // included, can overflow it.
      acts = static_cast<int64_t>(pass) - last != 1;
      decided = pass;
    }
    // Updated on each call, even when the answer was already decided; otherwise the next pass
    // would look like a new run.
    last = pass;
    return acts;
  }
};

// Fetched through the frame and not through an NPC, so the explosives share these two memos. Each
// memo must be asked from one kind of event only, or the runs would mix.
struct ThrownExplosiveState {
  StreakMemo bounce;  // the bounce on landing
  StreakMemo blink;   // the bomb's red blink
};

ExplosiveKind kind_of(const FrameObject& n) { return state_in<ExplosiveKind>(value(n, N::variable)); }
// speed2 is positive downwards. An explosive that a bounce or a parry has just sent upwards
// therefore does not count as landed, whatever `air` says.
bool on_ground(FrameObject& n) { return v(n, N::air) == air_state::grounded && v(n, N::speed2) >= 0; }
// An explosive has one body; a few more are tolerated.
constexpr size_t kMaxBodies = 8;

// Set-up values.
constexpr double kSetUpDeceleration = 5000;
constexpr double kMaxFall = 1500, kBodyGravity = 2000;
constexpr double kBoxSize = 32;
constexpr double kGrenadeSpeed = 150;
constexpr double kBombWidth = 16, kBombHeight = 32, kBombRolling = 300;
constexpr double kNapalmSize = 48, kNapalmSpeed = 400;
constexpr double kEmpSize = 35;
constexpr double kShockerFuse = 500;
constexpr double kEggBounces = 3;
// Electrified bombs: with the story's "electrifying" and the arm's overdrive charged.
constexpr double kChargedArm = 1000;
constexpr double kElectrifyPitch = 2.3, kElectrifyVolume = -3;
constexpr uint8_t kHaloAlpha = 153;

// Reactions.
constexpr double kWallVolume = -3, kBounceVolume = -9;
constexpr double kBounceDamping = 1.5, kBombBounceDamping = 3;
// An upward speed of 200 or less after a bounce ends the bouncing.
constexpr double kWeakestBounce = -200;
constexpr double kRollerProbe = 2;
constexpr double kSmokeRise = -90, kSmokeSpeed = 100;
constexpr double kParryTurn = -1, kParrySlowing = 50;
// A parried EMP flies off at 1400 pixels per second and vanishes 64 pixels above the view.
constexpr double kParriedEmpSpeed = 1400, kParriedEmpMargin = 64, kStraightUp = 270;

// The bomb.
constexpr double kBombTurnsAbove = 100;
// Both are values of the body's blink_clock in frame units: red from 4, white again at 8, and then
// the clock starts over.
constexpr double kBlinkRed = 4, kBlinkWhite = 8;
constexpr double kBlastSpriteSize = 48;
constexpr double kDebrisScale = 0.75;
constexpr double kWaterSpeed = 200, kWaterFall = 250, kSplashPitch = 1.25;
constexpr double kBurstPitch = 0.75, kBurstVolume = -7;
constexpr double kBurstEffectKind = 3, kBurstEffectReach = 40;
constexpr double kSubtractiveBurst = 3;
constexpr int kSparkSpread = 40;
constexpr double kBodySparkEvery = 5, kSparkReach = 64, kSparkReachPerSize = 32;
// Napalm and EMP.
constexpr double kEmpSparkEvery = 4;
constexpr int kEmpSparkSpread = 10;
constexpr double kSparkScale = 1.5;
constexpr double kFlameSpeed = 500, kFlameLife = 60;
// The shocker.
constexpr double kShockerSparkEvery = 8;
constexpr int kShockerSparkSpread = 60;
constexpr double kShockerDrop = 140;
constexpr float kContactSize = 8;
constexpr double kBlueBurstSpeed = 800, kBlueBurstRange = 256, kBlueBurstScale = 1.5;
constexpr double kBlueBurstRise = 64;
// The egg.
constexpr double kEggLeap = -750;

Sprite& smoke_at(GameFrame& f, double x, double y) {
  Sprite& s = *make_effect(f, x, y, level_layer::sprites);
  s.set_animation("Smoke 1");
  return s;
}

void landing_smoke(GameFrame& f, FrameObject& n) {
  Sprite& s = smoke_at(f, n.exact_x, n.exact_y);
  value(s, E::movedir) = kSmokeRise;
  value(s, E::movespeed) = kSmokeSpeed;
}

// A spark of the sheet, frames 68 to 70 turned by a quarter turn at random.
void spark_look(Sprite& s, double opacity, double fade) {
  value(s, E::opacity) = opacity;
  value(s, E::subopacity) = fade;
  s.force_frame(effect_frame::spark + random_int(3));
  s.set_angle(static_cast<float>(kQuarterTurn * random_int(4)));
}

// The explosion of an explosive: a bomb blast at its middle carrying the damage of its first two
// tokens.
Sprite& explosion(GameFrame& f, FrameObject& n) {
  // The NPC's position is at the bottom of its box, so half the height is taken off to reach the
  // middle. Only the blast is made here; taking the explosive away is left to the caller.
  Sprite& r = *make_random(f, n.exact_x, n.exact_y - explosive::half_height(n), level_layer::sprites);
  value(r, R::type) = random_type::generator;
  value(r, R::Generator::kind) = generator_kind::bomb_blast;
  value(r, R::Generator::BombBlast::protagonist_damage) = explosive::token(n, 1);
  value(r, R::Generator::BombBlast::enemy_damage) = explosive::token(n, 2);
  return r;
}

// --- set-up ---

void electrify(GameFrame& f, FrameObject& n, Sprite& body) {
  // Both conditions are checked once, at set-up. Overdrive gained or lost while the bomb rolls
  // does not change it.
  if (!story_has(f, HT_SLOT(), story_flag::electrifying)) return;
  if (value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::overdrive) < kChargedArm) return;
  v(body, T::spark_timer) = 0;
  v(body, B::electrified) = 1;
  body.set_animation("Bomb Elec");
  explosive::sound(f, sound_id::electric, kElectrifyPitch, n.exact_x, kElectrifyVolume);
  if (story_number(f, HT_SLOT(), story_flag::subtractive) > 0) {
    Sprite& halo = *make_effect(f, kParkedX, 0, level_layer::subtractive);
    value(halo, E::type) = effect_kind::halo;
    halo.set_animation("Subtractive");
    // The halo is tied to the bomb by the NPC's id, carried in movedir, which is no direction
    // here.
    value(halo, E::movedir) = v(n, N::id);
    halo.force_frame(1);
    // The height follows from the horizontal scale, so the halo keeps its image's proportions. The
    // result is also stored in variable6.
    halo.set_height(static_cast<float>(halo.image_height() * halo.scale_x));
    value(halo, E::variable6) = halo.get_height();
    value(halo, E::variable) = 1;
    value(halo, E::variable8) = 1;
    halo.color.a = kHaloAlpha;
  }
}

// Makes the body and gives box and body the values of their kind. Tokens 1 and 2 of `data` are
// read later as the blast's damage and token 3 is the number of bounces. Token 4 depends on the
// kind: the bomb's fuse, the damage of the napalm and EMP flames, or the shocker's contact damage.
// With data of 10,20,2,90 a bomb gets 2 bounces and a fuse of 90 frame units.
void set_up(GameFrame& f, FrameObject& n) {
  Sprite& body = explosive::make_body(f, n, level_layer::sprites);
  v(body, T::bounces_left) = explosive::token(n, 3);
  v(n, N::enabled) = 1;
  v(n, N::vulnerable) = 0;
  v(n, N::invincible) = 1;
  v(n, N::decelerate) = kSetUpDeceleration;
  v(n, N::notenemy) = 1;
  // Starting off the ground makes update record the fall speed and mark the body airborne, both of
  // which the first landing relies on.
  v(n, N::air) = air_state::rising;
  // Gives the box its fall and its nominal size. place_bodies later divides the box's real size by
  // this width and height to scale the body.
  auto falls = [&](double w, double h) {
    v(n, N::maxfall) = kMaxFall;
    v(n, N::enabled) = 1;
    v(n, N::gravity) = kBodyGravity;
    v(n, N::width) = w;
    v(n, N::height) = h;
  };
  const ExplosiveKind kind = kind_of(n);
  if (kind == ExplosiveKind::plain) {
    body.set_animation("Default");
    falls(kBoxSize, kBoxSize);
    explosive::add_deflect_flash(f, n, body);
  }
  if (kind == ExplosiveKind::grenade) {
    body.set_animation("Grenade");
    v(n, N::maxspeed) = kGrenadeSpeed;
    falls(kBoxSize, kBoxSize);
  }
  if (kind == ExplosiveKind::bomb) {
    body.set_animation("Bomb");
    falls(kBombWidth, kBombHeight);
    // A roller keeps the speed it has: check_frame does not recompute it, and a wall does not turn
    // it round in update.
    v(n, N::roller) = 1;
    v(n, N::decelerate) = kBombRolling;
    v(n, N::moving) = 1;
    v(body, T::fuse) = explosive::token(n, 4);
    electrify(f, n, body);
  }
  if (kind == ExplosiveKind::napalm) {
    body.set_animation("Napalm");
    falls(kNapalmSize, kNapalmSize);
    v(n, N::maxspeed) = kNapalmSpeed;
    v(body, T::fuse) = explosive::token(n, 6);
    // With a fuse the napalm rolls on until the fuse is spent. Without one it goes off on the
    // ground as soon as it has no bounces left.
    if (v(body, T::fuse) > 0) v(n, N::roller) = 1;
  }
  if (kind == ExplosiveKind::emp) {
    body.set_animation("EMP");
    falls(kEmpSize, kEmpSize);
    explosive::add_deflect_flash(f, n, body);
  }
  if (kind == ExplosiveKind::shocker) {
    body.set_animation("Shocker");
    falls(kBoxSize, kBoxSize);
    v(body, T::fuse) = kShockerFuse;
    // The height from which the shocker's first drop is measured.
    v(body, T::start_y) = body.exact_y;
  }
  if (kind == ExplosiveKind::egg) {
    body.set_animation("Egg");
    falls(kBoxSize, kBoxSize);
    // Replaces the count read from token 3 above, so data has no say in an egg's bounces.
    v(body, T::bounces_left) = kEggBounces;
  }
}

// --- the frame edge ---

void check_frame(GameFrame& f, FrameObject& n) {
  // The speed of a non-roller is rebuilt here in each pass. This is how a changed direction or
  // maxspeed, from a wall or a parry, takes lasting effect; a change to `speed` alone would be
  // lost.
  if (v(n, N::roller) != 1) v(n, N::speed) = v(n, N::direction) * v(n, N::maxspeed);
  const Sprite& s = sprite_of(n);
  const double x = n.exact_x, y = n.exact_y;
  // The left, right and bottom edges count, each with a margin of the box's own size. The top does
  // not, so an explosive thrown above the frame can fall back in.
  if (x > f.width + s.get_width() || x < -s.get_width() || y > f.height + s.get_height()) explosive::remove(f, n);
}

// --- the parries ---

void parry_at(GameFrame& f, FrameObject& body) {
  parry_call(f, body.exact_x, body.exact_y, {type_id::ExplosiveBody, type_id::NPC, type_id::Randoms});
  // Marks the body so that the same strike, still touching it in the next pass, does not parry it
  // again.
  v(body, B::parried) = 1;
}

// Mirrors the flight. One going right at a maxspeed of 400 while falling at 300 rises at 300, and
// from the next check_frame on it goes left at 350.
void parry_back(GameFrame& f, FrameObject& n, FrameObject& body) {
  parry_at(f, body);
  v(n, N::direction) *= kParryTurn;
  v(n, N::air) = air_state::rising;
  v(n, N::speed2) *= -1;
  v(n, N::maxspeed) -= kParrySlowing;
  destroy_linked_effects_kind20(f, body);
}

void parry_emp(GameFrame& f, FrameObject& n, FrameObject& body) {
  parry_at(f, body);
  v(n, N::direction) *= kParryTurn;
  v(n, N::air) = air_state::rising;
  v(n, N::enabled) = 0;
  // From here on maxspeed holds a mark and no speed. parried_emp_flight recognises it and steers
  // straight up.
  v(n, N::maxspeed) = explosive::kStruckEmpMark;
  destroy_linked_effects_kind20(f, body);
}

// Default and egg: each unparried body touched by a wrench strike sends the explosive back.
void parry_step(GameFrame& f, FrameObject& n) {
  explosive::each_body(f, n, [&](FrameObject& body) {
    if (v(body, B::parried) == 0 && touches_wrench_hit_box(f, body)) parry_back(f, n, body);
  });
}

// --- landing ---

void land(GameFrame& f, FrameObject& n) {
  // Runs in two parts. Bodies with bounces left throw the box up again, or end the bouncing if the
  // throw is too weak; then a body that came down with no bounces left gets its thump and smoke.
  // It must run before the kind's step, which decides by the remaining bounces whether to go off.
  ThrownExplosiveState& state = f.state<ThrownExplosiveState>();
  FrameObject* bouncing = explosive::first_body(f, n, [](FrameObject& b) { return v(b, T::bounces_left) > 0; });
  // The memo is asked last, so a pass in which nothing can bounce does not count towards a run.
  if (bouncing != nullptr && state.bounce.acts_in(f.frame_counter)) {
    explosive::sound(f, sound_id::thump, explosive::knock_pitch(), n.exact_x, kBounceVolume);
    // The speed recorded while the explosive was still off the ground, as speed2 may no longer
    // hold it after the landing.
    const double fall = v(*bouncing, T::fall_speed);
    v(n, N::speed2) = -(fall / kBounceDamping);
    // The bodies that bounce now: the later steps of this landing change these.
    std::array<FrameObject*, kMaxBodies> bounced{};
    // The bodies are remembered because the count drops below: one on its last bounce now has 0
    // left, and testing bounces_left again would miss it.
    size_t count = 0;
    explosive::each_body(f, n, [&](FrameObject& b) {
      if (v(b, T::bounces_left) <= 0) return;
      v(b, T::bounces_left) -= 1;
      // Clearing this keeps the second part from treating the same landing as a final one when the
      // last bounce has just been used.
      v(b, T::airborne) = 0;
      if (count < bounced.size()) bounced[count++] = &b;
    });
    auto each_marked = [&](auto fn) {
      for (size_t i = 0; i < count; ++i) fn(*bounced[i]);
    };
    landing_smoke(f, n);
    const ExplosiveKind kind = kind_of(n);
    // Kept for egg_step, which turns a leap weaker than its own into a full one.
    if (kind == ExplosiveKind::egg) each_marked([&](FrameObject& b) { v(b, T::bounce_speed) = v(n, N::speed2); });
    if (kind == ExplosiveKind::bomb) v(n, N::speed2) = -(fall / kBombBounceDamping);
    if (v(n, N::roller) == 1) {
      // Looks 2 pixels ahead in the rolling direction. A roller right against a wall gets no
      // upward speed, and the box is put back whatever the answer.
      const double step = v(n, N::speed) > 0 ? kRollerProbe : (v(n, N::speed) < 0 ? -kRollerProbe : 0);
      n.set_x(n.exact_x + step);
      if (overlaps_wall(f, n)) v(n, N::speed2) = 0;
      n.set_x(n.exact_x - step);
    }
    // A fall at 600 leaves a grenade at -400, so it rises again. A bomb gets -200, which is not
    // below the limit, so its bouncing ends here.
    if (v(n, N::speed2) < kWeakestBounce) {
      v(n, N::air) = air_state::rising;
    } else {
      v(n, N::speed2) = 0;
      each_marked([](FrameObject& b) {
        v(b, T::bounces_left) = 0;
        v(b, T::airborne) = 0;
      });
    }
  }
  bool touched = false;
  // The final landing. The airborne mark limits the sound and smoke to the pass of touchdown;
  // without it they would repeat for as long as the explosive lies there.
  explosive::each_body(f, n, [&](FrameObject& b) {
    if (v(b, T::bounces_left) == 0 && v(b, T::airborne) != 0) {
      touched = true;
      v(b, T::airborne) = 0;
    }
  });
  if (touched) {
    explosive::sound(f, sound_id::thump, explosive::knock_pitch(), n.exact_x, kBounceVolume);
    landing_smoke(f, n);
  }
}

// --- the kinds' steps ---

void plain_step(GameFrame& f, FrameObject& n) {
  // land has already run in this pass. With one bounce to spend, a hard first landing sends the
  // explosive up with 0 left and the next landing sets it off; a weak first landing zeroes the
  // count and sets it off at once.
  if (on_ground(n) && explosive::first_body(f, n, [](FrameObject& b) { return v(b, T::bounces_left) == 0; })) {
    explosion(f, n);
    explosive::remove(f, n);
  }
  parry_step(f, n);
}

double blast_factor(GameFrame& f) {
  count_stack_slot_item_call(f, stack_slot_item::bomb_blast, {type_id::ExplosiveBody, type_id::NPC});
  // A reference, so the adjusted count is also written back to the global.
  double& count = global_number(f, global_value::scratch_state);
  // The order matters: 1 becomes 2 before 0 becomes 1. The other way round a count of 0 would end
  // as 2. Other counts pass unchanged.
  if (count == 1) count = 2;
  if (count == 0) count = 1;
  return count;
}

// A placed hard rock stops the bombs that roll into it; one that cuts fuses sets them off.
void rock_stop(GameFrame& f, FrameObject& bomb, FrameObject& gadget) {
  namespace Rock = alt::Gadget::BashableRock;
  if (value(gadget, alt::Gadget::kind) != gadget_kind::bashable_rock || v(gadget, Rock::hard) != 1 ||
      v(gadget, Rock::orbiting) != 0) {
    return;
  }
  // Any NPC on the rock is stopped, not just the bomb. Clearing maxspeed too keeps check_frame
  // from giving a non-roller its speed back.
  for_each_instance(f, type_id::NPC, [&](FrameObject& other) {
    if (!other.overlaps(gadget)) return;
    v(other, N::speed) = 0;
    v(other, N::maxspeed) = 0;
  });
  if (v(gadget, Rock::fuse_cut) == 1) explosive::each_body(f, bomb, [](FrameObject& b) { v(b, T::fuse) = 0; });
}

void blink(GameFrame& f, FrameObject& n) {
  ThrownExplosiveState& state = f.state<ThrownExplosiveState>();
  bool red = false;
  explosive::each_body(f, n, [&](FrameObject& b) { red = red || v(b, T::blink_clock) >= kBlinkRed; });
  // The memo is asked only when a body is due for red, so each red phase is a run of its own and
  // colours the bodies in its first pass.
  if (red && state.blink.acts_in(f.frame_counter)) {
    explosive::each_body(f, n, [](FrameObject& b) {
      if (v(b, T::blink_clock) < kBlinkRed) return;
      b.color.r = 255;
      b.color.g = 0;
      b.color.b = 0;
    });
  }
  // Runs after the red step, so a clock that has reached 8 ends the pass white. Taking 8 off
  // instead of zeroing keeps the excess: 8.5 goes on from 0.5.
  explosive::each_body(f, n, [](FrameObject& b) {
    if (v(b, T::blink_clock) < kBlinkWhite) return;
    v(b, T::blink_clock) -= kBlinkWhite;
    b.color.r = 255;
    b.color.g = 255;
    b.color.b = 255;
  });
}

// The size of an electrified bomb's burst and of its pull on the tesla coils: the bomb's own blast
// factor (1 to 3).
void electric_burst(GameFrame& f, FrameObject& body, double size) {
  if (v(body, B::electrified) == 1) {
    explosive::sound(f, sound_id::electric, kBurstPitch, body.exact_x, kBurstVolume);
    std::string list = "AnimFrame,7,#Opacity,150,#SubOpacity,1600,#Resize,";
    std::string number;
    // For a size of 2 the list carries 4000 for the resize and 0.4 for both width and height.
    // `number` is a buffer that each conversion reuses, so its text is appended before the next
    // one.
    list += number_to_string_into(size * 2000, number);
    list += ",Width*,";
    list += number_to_string_into(size * 0.2, number);
    list += ",Height*,";
    list += number_to_string_into(size * 0.2, number);
    list += ",Back";
    spawn_effect_call(f, "Sprites", body.exact_x, body.exact_y, list, {type_id::ExplosiveBody, type_id::NPC});
    Sprite& e = *make_effect(f, body.exact_x, body.exact_y, level_layer::front);
    value(e, E::type) = effect_kind::scaled_explosion;
    value(e, E::variable) = kBurstEffectKind;
    value(e, E::variable3) = kBurstEffectReach;
    e.set_width(0);
    e.set_height(0);
  }
  // Outside the test above: with the story flag set, a bomb that is not electrified gets this
  // effect too.
  if (story_number(f, HT_SLOT(), story_flag::subtractive) > 0) {
    numbers_call(f, spawn_subtractive_effect, {type_id::ExplosiveBody, type_id::NPC},
                 {body.exact_x, body.exact_y, kSubtractiveBurst}, 3);
  }
}

void electric_sparks(GameFrame& f, FrameObject& n, double size) {
  FrameObject* first = explosive::first_body(f, n, [](FrameObject& b) { return v(b, B::electrified) == 1; });
  if (first == nullptr) return;
  // Invisible helpers, this one and `reach` below, are made anew in each pass at the body and
  // carry a range: 64 here, and 32 times the blast factor there.
  Sprite& pull = *make_effect(f, first->exact_x, first->exact_y, level_layer::sprites);
  value(pull, E::type) = effect_kind::destroy_at_once;
  value(pull, E::variable) = kSparkReach;
  pull.set_visible(false);
  FrameObject* due = explosive::first_body(f, n, [](FrameObject& b) { return v(b, T::spark_timer) >= kBodySparkEvery; });
  if (due != nullptr) {
    const int a = random_int(kSparkSpread + 1);
    const int b = random_int(kSparkSpread + 1);
    // Each offset runs from -20 to 20 around the body.
    Sprite& spark = *make_effect(f, due->exact_x - 20 + b, due->exact_y - 20 + a, level_layer::front);
    value(spark, E::opacity) = 150;
    value(spark, E::subopacity) = 1000;
    spark.force_frame(effect_frame::spark + random_int(3));
    spark.set_angle(static_cast<float>(kQuarterTurn * random_int(4)));
    // One spark is drawn for the first body that is due, but the timers of all due bodies are
    // wound back, each keeping its excess over 5.
    explosive::each_body(f, n, [](FrameObject& body) {
      if (v(body, T::spark_timer) >= kBodySparkEvery) v(body, T::spark_timer) -= kBodySparkEvery;
    });
  }
  Sprite& reach = *make_effect(f, first->exact_x, first->exact_y, level_layer::front);
  value(reach, E::type) = effect_kind::destroy_at_once;
  value(reach, E::variable) = kSparkReachPerSize * size;
  reach.set_visible(false);
}

// Works in a fixed order: roll, rocks, enemies, blinking, the blast, water, sparks. Rocks and
// enemies come before the blast because they act by setting the fuse to 0, which then sets the
// bomb off in the same pass.
void bomb_step(GameFrame& f, FrameObject& n) {
  if (std::fabs(v(n, N::speed)) > kBombTurnsAbove) {
    explosive::each_body(f, n, [&](FrameObject& b) {
      sprite_of(b).set_angle(static_cast<float>(sprite_of(b).get_angle() + 2 * v(n, N::speed) * dt()));
    });
  }
  Sprite& box = sprite_of(n);
  // The box is doubled for the gadget test only, so that a rock is noticed before the bomb touches
  // it. It must be halved again afterwards, since half_height and place_bodies work from the box's
  // size.
  box.set_width(static_cast<float>(box.get_width() * 2));
  box.set_height(static_cast<float>(box.get_height() * 2));
  if (explosive::first_body(f, n, [](FrameObject& b) { return v(b, B::detonate) == 0; }) != nullptr) {
    for_each_instance(f, type_id::Gadget, [&](FrameObject& gadget) {
      bool touched = false;
      for_each_instance(f, type_id::NPC, [&](FrameObject& other) { touched = touched || other.overlaps(gadget); });
      if (touched) rock_stop(f, n, gadget);
    });
  }
  box.set_width(static_cast<float>(box.get_width() / 2));
  box.set_height(static_cast<float>(box.get_height() / 2));

  explosive::each_body(f, n, [&](FrameObject& b) {
    if (v(b, B::detonate) != 0) return;
    bool enemy = false;
    for_each_instance(f, type_id::NPC, [&](FrameObject& other) {
      // The bomb's own box overlaps its body as well, but set_up gave it notenemy, so it does not
      // set itself off.
      enemy = enemy || (other.overlaps(b) && v(other, N::notenemy) == 0);
    });
    if (enemy) v(b, T::fuse) = 0;
  });
  // The last third of the fuse blinks: a fuse of 90 starts at 30. Dividing by 3.0 keeps the
  // fraction for fuses that are no multiple of 3.
  const double blink_from = explosive::token(n, 4) / 3.0;
  bool blinking = false;
  explosive::each_body(f, n, [&](FrameObject& b) {
    if (v(b, T::fuse) > blink_from) return;
    v(b, T::blink_clock) += frame_units();
    blinking = true;
  });
  if (blinking) blink(f, n);

  // Worked out in each pass, not just for the blast, because the water debris and the electric
  // sparks use it too.
  const double factor = blast_factor(f);
  // update takes time off the fuse after this step, so a fuse that runs down to 0 in one pass goes
  // off in the next.
  FrameObject* spent = explosive::first_body(f, n, [](FrameObject& b) { return v(b, T::fuse) <= 0; });
  if (spent != nullptr) {
    Sprite& blast = explosion(f, n);
    value(blast, R::Generator::BombBlast::scale) = factor;
    blast.set_width(static_cast<float>(kBlastSpriteSize * factor));
    blast.set_height(static_cast<float>(kBlastSpriteSize * factor));
    explosive::remove(f, n);
    // The bodies can still be found after the removal. An electrified one is preferred, so that
    // its burst is not missed when the first spent body is a plain one.
    FrameObject* electric = explosive::first_body(
        f, n, [](FrameObject& b) { return v(b, T::fuse) <= 0 && v(b, B::electrified) == 1; });
    electric_burst(f, electric != nullptr ? *electric : *spent, factor);
  }

  const double middle = n.exact_y - explosive::half_height(n);
  bool in_water = false;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& gadget) {
    // y grows downwards, so the water's position has to be level with the bomb's middle or above
    // it. Merely touching the water with the lower half is not enough.
    in_water = in_water || (value(gadget, alt::Gadget::kind) == gadget_kind::water && gadget.exact_y <= middle &&
                            n.overlaps(gadget));
  });
  // The slowed mark makes entering the water a single event: limits, splash and debris are not
  // repeated while the bomb sinks.
  if (in_water && explosive::first_body(f, n, [](FrameObject& b) { return v(b, T::slowed) == 0; }) != nullptr) {
    v(n, N::maxspeed) = kWaterSpeed;
    v(n, N::maxfall) = kWaterFall;
    explosive::each_body(f, n, [](FrameObject& b) {
      if (v(b, T::slowed) == 0) v(b, T::slowed) = 1;
    });
    explosive::sound(f, sound_id::splash, kSplashPitch, n.exact_x, 0);
    Sprite& debris = *make_random(f, n.exact_x, middle, level_layer::sprites);
    value(debris, R::type) = random_type::generator;
    value(debris, R::Generator::kind) = generator_kind::debris;
    value(debris, R::value12) = factor;
    value(debris, R::Generator::Debris::scale) = kDebrisScale;
  }

  bool electrified = false;
  explosive::each_body(f, n, [&](FrameObject& b) {
    if (v(b, B::electrified) != 1) return;
    v(b, T::spark_timer) += frame_units();
    electrified = true;
  });
  if (electrified) electric_sparks(f, n, factor);
}

void parried_emp_flight(GameFrame& f, FrameObject& n) {
  // Any value other than the mark is taken as the heading in degrees, so maxspeed must not be
  // changed as a speed once the EMP is parried.
  const double heading = v(n, N::maxspeed) == explosive::kStruckEmpMark ? kStraightUp : v(n, N::maxspeed);
  const double step = kParriedEmpSpeed * dt();
  n.set_position(n.exact_x + cos_deg(heading) * step, n.exact_y + sin_deg(heading) * step);
  // parry_emp cleared `enabled` and the box is moved here by hand. place_bodies reads N::x and
  // N::y, so without these two lines the body would stay behind.
  v(n, N::x) = n.exact_x;
  v(n, N::y) = n.exact_y;
  if (n.exact_y < first_of(f, type_id::ViewAnchor)->exact_y - kParriedEmpMargin) {
    const double id = v(n, N::id);
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      // variable2 holds the id of the NPC the flash belongs to, as add_deflect_flash set it.
      if (value(e, E::type) == effect_kind::deflect_flash && value(e, E::variable2) == id) e.destroy();
    });
    explosive::remove(f, n);
  }
}

void napalm_and_emp_step(GameFrame& f, FrameObject& n) {
  if (kind_of(n) == ExplosiveKind::emp) {
    explosive::each_body(f, n, [](FrameObject& b) { v(b, T::spark_clock) += frame_units(); });
    // Checked before the parry below, so an EMP struck in this pass starts its flight in the next
    // one.
    if (explosive::first_body(f, n, [](FrameObject& b) { return v(b, B::parried) == 1; }) != nullptr) {
      parried_emp_flight(f, n);
    }
    explosive::each_body(f, n, [&](FrameObject& b) {
      // A strike counts once per body, and not while a fuse is still running.
      if (v(b, B::parried) == 0 && v(b, T::fuse) <= 0 && touches_wrench_hit_box(f, b)) parry_emp(f, n, b);
    });
    FrameObject* due = explosive::first_body(f, n, [](FrameObject& b) { return v(b, T::spark_clock) >= kEmpSparkEvery; });
    if (due != nullptr) {
      explosive::each_body(f, n, [](FrameObject& b) {
        if (v(b, T::spark_clock) >= kEmpSparkEvery) v(b, T::spark_clock) -= kEmpSparkEvery;
      });
      const int a = random_int(kEmpSparkSpread + 1);
      const int b = random_int(kEmpSparkSpread + 1);
      const int layer = due->layer != nullptr ? due->layer->index : level_layer::sprites;
      Sprite& spark = *make_effect(f, due->exact_x + 5 - b, due->exact_y + 5 - a, layer);
      spark_look(spark, 200, 1600);
      spark.set_width(static_cast<float>(spark.get_width() * kSparkScale));
      spark.set_height(static_cast<float>(spark.get_height() * kSparkScale));
    }
  }
  if (on_ground(n)) {
    explosive::each_body(f, n, [](FrameObject& b) {
      // Both counts must be spent: a napalm that has stopped bouncing still waits for its fuse,
      // and one whose fuse ran out in the air waits for the ground.
      if (v(b, T::bounces_left) <= 0 && v(b, T::fuse) <= 0) v(b, B::detonate) = 1;
    });
  }
  // Taken before the removal, since the flames start from this body.
  FrameObject* first = explosive::first_body(f, n, [](FrameObject&) { return true; });
  if (explosive::first_body(f, n, [](FrameObject& b) { return v(b, B::detonate) == 1; }) != nullptr) {
    explosion(f, n);
    explosive::remove(f, n);
    if (first != nullptr && v(n, N::id) == v(*first, B::npc_id)) {
      const double bottom = first->get_box_edge(BoxEdge::bottom);
      // One wave runs right and one left from the body's lower edge. Each gets token 4 as its
      // damage and a copy of the whole data text.
      for (double speed : {kFlameSpeed, -kFlameSpeed}) {
        Sprite& flame = *make_random(f, first->exact_x, bottom, level_layer::sprites);
        value(flame, R::type) = random_type::generator;
        value(flame, R::Generator::kind) = generator_kind::fire_wave;
        value(flame, R::Generator::FireWave::speed) = speed;
        value(flame, R::Generator::FireWave::life) = kFlameLife;
        value(flame, R::Generator::FireWave::damage) = explosive::token(n, 4);
        text(flame, R::string) = text(n, N::data);
      }
    }
  }
}

void shocker_step(GameFrame& f, FrameObject& n) {
  if (explosive::first_body(f, n, [](FrameObject& b) { return v(b, T::spark_clock) >= kShockerSparkEvery; })) {
    explosive::each_body(f, n, [](FrameObject& b) {
      if (v(b, T::spark_clock) >= kShockerSparkEvery) v(b, T::spark_clock) -= kShockerSparkEvery;
    });
    const int a = random_int(kShockerSparkSpread + 1);
    const int b = random_int(kShockerSparkSpread + 1);
    Sprite& spark = *make_effect(f, n.exact_x + 30 - b, n.exact_y + 30 - a, level_layer::sprites);
    spark_look(spark, 200, 1600);
    spark.set_width(static_cast<float>(spark.get_width() * kSparkScale));
    spark.set_height(static_cast<float>(spark.get_height() * kSparkScale));
  }
  // The drop is measured between two passes on the ground, and start_y moves along while the
  // shocker lies or slides. Leaving a ledge at 300 and landing at 440 is a drop of 140 and sets it
  // off; landing at 430 does not, nor does sliding down in small steps.
  if (v(n, N::air) == air_state::grounded) {
    v(n, N::speed2) = 0;
    explosive::each_body(f, n, [](FrameObject& b) {
      if (b.exact_y - v(b, T::start_y) >= kShockerDrop) v(b, B::detonate) = 1;
      v(b, T::start_y) = b.exact_y;
    });
  }
  // The second way to go off: the 500 frame units given at set-up have run out.
  explosive::each_body(f, n, [](FrameObject& b) {
    if (v(b, T::fuse) <= 0) v(b, B::detonate) = 1;
  });
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (n.overlaps(mother)) {
    const double half = static_cast<float>(sprite_of(mother).get_height()) / 2.0f;
    // A small hit box at the protagonist's middle, made again in each pass in which the two
    // overlap.
    Sprite& contact = *make_random(f, mother.exact_x, mother.exact_y - half, level_layer::sprites);
    contact.set_width(kContactSize);
    contact.set_height(kContactSize);
    value(contact, R::HitBox::damage) = explosive::token(n, 4);
    value(contact, R::HitBox::target) = hit_target::protagonist;
  }
  // Unlike the other kinds' steps, this one does not remove the explosive. update does so at its
  // end, when it finds the detonate mark.
  if (explosive::first_body(f, n, [](FrameObject& b) { return v(b, B::detonate) == 1; }) != nullptr) {
    explosion(f, n);
    Sprite& burst = *make_random(f, n.exact_x, n.exact_y - kBlueBurstRise, level_layer::front);
    value(burst, R::type) = random_type::generator;
    value(burst, R::Generator::kind) = generator_kind::projectile;
    value(burst, R::Generator::Projectile::heading) = -90;
    value(burst, R::Generator::Projectile::speed) = kBlueBurstSpeed;
    value(burst, R::Generator::Projectile::distance_left) = kBlueBurstRange;
    value(burst, R::Generator::Projectile::scale) = kBlueBurstScale;
    text(burst, R::string) = "Blue Puff";
  }
}

void egg_step(GameFrame& f, FrameObject& n) {
  double hit = 0;
  if (v(n, N::air) == air_state::rising) {
    explosive::each_body(f, n, [&](FrameObject& b) {
      // Values are negative upwards, so anything above -750 is a weaker leap and is raised to it.
      // Storing the new speed keeps the egg from being thrown up again in the next pass of the
      // same rise.
      if (v(b, T::bounce_speed) <= kEggLeap) return;
      v(n, N::speed2) = kEggLeap;
      v(b, T::bounce_speed) = kEggLeap;
    });
  }
  if (on_ground(n)) hit = 1;
  if (n.overlaps(*first_of(f, type_id::Mother))) {
    hit = 1;
    // With no bounces left the test below succeeds, so touching the protagonist sets the egg off
    // at once, even in the air.
    explosive::each_body(f, n, [](FrameObject& b) { v(b, T::bounces_left) = 0; });
  }
  // After three bounces strong enough to lift it, the egg has 0 left and goes off on its fourth
  // landing.
  if (hit == 1 && explosive::first_body(f, n, [](FrameObject& b) { return v(b, T::bounces_left) <= 0; })) {
    explosion(f, n);
    explosive::remove(f, n);
  }
  parry_step(f, n);
}

void turn_bodies(GameFrame& f, FrameObject& n) {
  explosive::each_body(f, n, [&](FrameObject& b) {
    // Two degrees for each pixel travelled: at a speed of 150 and 60 passes a second that is 5
    // degrees a pass. The sign of the speed gives the direction of the turn.
    sprite_of(b).set_angle(static_cast<float>(sprite_of(b).get_angle() + 2 * v(n, N::speed) * dt()));
  });
}

// --- each kind's step ---

void plain_pass(GameFrame& f, FrameObject& n) {
  turn_bodies(f, n);
  plain_step(f, n);
}

void bomb_pass(GameFrame& f, FrameObject& n) {
  explosive::each_body(f, n, [](FrameObject& b) { v(b, B::body_class) = 2; });
  bomb_step(f, n);
}

void napalm_and_emp_pass(GameFrame& f, FrameObject& n) {
  turn_bodies(f, n);
  explosive::each_body(f, n, [](FrameObject& b) { v(b, B::body_class) = 3; });
  napalm_and_emp_step(f, n);
}

void shocker_pass(GameFrame& f, FrameObject& n) {
  turn_bodies(f, n);
  explosive::each_body(f, n, [](FrameObject& b) {
    v(b, T::no_wall_bounce) = 1;
    v(b, T::spark_clock) += frame_units();
  });
  v(n, N::moving) = 1;
  shocker_step(f, n);
}

void egg_pass(GameFrame& f, FrameObject& n) {
  turn_bodies(f, n);
  egg_step(f, n);
}

// The grenade has no step of its own: the physics and the shared reactions carry it.
using KindStep = void (*)(GameFrame&, FrameObject&);
constexpr StateStep<ExplosiveKind, KindStep> kKindSteps[] = {
    {ExplosiveKind::plain, plain_pass},  {ExplosiveKind::bomb, bomb_pass},
    {ExplosiveKind::napalm, napalm_and_emp_pass}, {ExplosiveKind::emp, napalm_and_emp_pass},
    {ExplosiveKind::shocker, shocker_pass}, {ExplosiveKind::egg, egg_pass},
};

// --- one explosive's pass ---

void update(GameFrame& f, FrameObject& n) {
  // Taken away or dead, it is destroyed with its bodies; they stay listed to the pass's end and the
  // rest of the update still runs on them (a bomb shot dead as it touches an enemy still goes off).
  if (v(n, N::deathstyle) == kTakenAway || v(n, N::health) <= 0) explosive::remove(f, n);
  const ExplosiveKind kind = kind_of(n);
  if (v(n, N::colliding) != 0) {
    FrameObject* wall = explosive::first_body(f, n, [](FrameObject& b) { return v(b, T::no_wall_bounce) == 0; });
    if (wall != nullptr) {
      // Speed and direction turn together: the speed for the rest of this pass, the direction so
      // that check_frame keeps the turn. With maxspeed halved, one that flew right at 400 goes
      // back left at 200.
      if (v(n, N::roller) != 1) {
        v(n, N::speed) = -v(n, N::speed);
        v(n, N::direction) = -v(n, N::direction);
      }
      explosive::sound(f, sound_id::thump, explosive::knock_pitch(), n.exact_x, kWallVolume);
      smoke_at(f, wall->exact_x, wall->exact_y);
      if (v(n, N::roller) != 1 && kind != ExplosiveKind::egg) v(n, N::maxspeed) /= 2;
    }
  }
  if (v(n, N::air) != air_state::grounded) {
    explosive::each_body(f, n, [&](FrameObject& b) {
      // Overwritten in each pass off the ground, so at touchdown it holds the last speed before
      // the landing, which land turns into the bounce.
      v(b, T::fall_speed) = v(n, N::speed2);
      v(b, T::airborne) = 1;
    });
  }
  if (on_ground(n)) land(f, n);

  FrameObject* stand = nullptr;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& box) {
    // The first hangable box that the explosive overlaps is taken; further ones are ignored.
    if (stand == nullptr && value(box, alt::ObstacleBox::hangable) == 1 && n.overlaps(box)) stand = &box;
  });
  if (stand != nullptr) {
    v(n, N::y) = stand->get_box_edge(BoxEdge::top);
    // Only the object is rounded to a whole pixel, halves going up. N::y keeps the exact edge.
    n.set_y(std::floor(v(n, N::y) + 0.5));
  }
  // Tested after the platform has lifted the box. An explosive still inside a wall loses its fuse
  // and its bounces, so a bomb, for one, goes off in the step below.
  if (overlaps_wall(f, n)) {
    explosive::each_body(f, n, [](FrameObject& b) {
      v(b, T::fuse) = 0;
      v(b, T::bounces_left) = 0;
    });
  }

  run_state_step(kKindSteps, kind, f, n);

  // Comes after the kind's step, so that step sees the full fuse in its first pass. The fuse runs
  // on below 0, which is why the steps test for 0 or less.
  explosive::each_body(f, n, [](FrameObject& b) { v(b, T::fuse) -= frame_units(); });
  // Placed last, when landing, platform and the kind's step have finished moving the box.
  explosive::place_bodies(f, n);
  if (explosive::first_body(f, n, [](FrameObject& b) { return v(b, B::detonate) > 0; }) != nullptr) {
    explosive::remove(f, n);
  }
}

}  // namespace

namespace explosive {

// Returns how many bodies the NPC has, which callers use to skip an NPC without one. It must run
// in each pass for each living owner, as the orphan count grows for every ExplosiveBody, whatever
// kind of NPC it belongs to.
int claim_bodies(GameFrame& f, FrameObject& npc) {
  return each_body(f, npc, [](FrameObject& b) { value(b, B::orphan_frames) = 0; });
}

// Destroyed objects can still be found for the rest of the pass, so callers may read the NPC and
// its bodies after this and may call it again.
void remove(GameFrame& f, FrameObject& npc) {
  each_body(f, npc, [](FrameObject& b) { b.destroy(); });
  npc.destroy();
}

void place_bodies(GameFrame& f, FrameObject& npc) {
  const Sprite& box = sprite_of(npc);
  // Adding a half and rounding down gives the nearest whole pixel: 10.5 becomes 11. The body sits
  // at the box's middle, so half the height comes off the bottom position below.
  const double x = std::floor(value(npc, N::x) + 0.5);
  const double y = std::floor(value(npc, N::y) + 0.5) - half_height(npc);
  // The nominal size. A box 32 wide with a width of 32 shows the body at twice its image size;
  // stretched to 64 it shows four times.
  const double w = value(npc, N::width), h = value(npc, N::height);
  each_body(f, npc, [&](FrameObject& b) {
    Sprite& s = sprite_of(b);
    s.set_position(x, y);
    // A box of no size leaves the body at its size.
    if (w != 0) s.set_width(static_cast<float>(2 * s.image_width() * (box.get_width() / w)));
    if (h != 0) s.set_height(static_cast<float>(2 * s.image_height() * (box.get_height() / h)));
  });
}

Sprite& make_body(GameFrame& f, FrameObject& npc, int layer) {
  Sprite* body = create_object_as<Sprite>(type_id::ExplosiveBody, trunc_i32(value(npc, N::x)), trunc_i32(value(npc, N::y)));
  f.create_object(body, layer);
  // The id ties the body to its NPC. The flash copies it from here, so it has to be set before
  // add_deflect_flash is called.
  value(*body, B::npc_id) = value(npc, N::id);
  return *body;
}

void add_deflect_flash(GameFrame& f, FrameObject& npc, Sprite& body) {
  Sprite& e = *make_effect(f, npc.exact_x, npc.exact_y - half_width(npc), level_layer::sprites);
  value(e, E::type) = effect_kind::deflect_flash;
  value(e, E::variable2) = value(body, B::npc_id);
  e.move_behind(body);
}

double half_width(FrameObject& npc) { return sprite_of(npc).get_width() / 2; }
double half_height(FrameObject& npc) { return sprite_of(npc).get_height() / 2; }

// Tokens count from 1. The text is parsed again on each call, so a later change to the NPC's data
// shows in the next read.
int token(const FrameObject& npc, int k) { return string_to_int(get_token_default(text(npc, N::data), k)); }


// From 1.5 to 1.75 in steps of a thousandth.
double knock_pitch() { return (random_int(251) + 1500) / 1000.0; }

}  // namespace explosive

// The order keeps the orphan count right: raise it for all bodies, destroy those at 2, then let
// the living owners set theirs back to 0. A body whose owner is gone reaches 1 in the first pass
// and is destroyed in the second.
void npc_thrown_explosive_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, [](GameFrame& g, FrameObject& n) {
    // Marked before the set-up itself, so that an NPC is set up a single time.
    set_state(v(n, N::set), NpcSetup::set_up);
    set_up(g, n);
  });
  for_each_instance(f, type_id::ExplosiveBody, [](FrameObject& b) { v(b, B::orphan_frames) += 1; });
  for_each_instance(f, type_id::ExplosiveBody, [](FrameObject& b) {
    if (v(b, B::orphan_frames) >= 2) b.destroy();
  });
  // A loop of its own: the frame edge is checked and the speeds rebuilt for all explosives before
  // the first of them is updated.
  for_each_selected(npcs, [&](FrameObject& n) {
    if (explosive::claim_bodies(f, n) > 0) check_frame(f, n);
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    // The empty callback serves only to count the bodies; the claim was already made in the loop
    // above.
    if (explosive::each_body(f, n, [](FrameObject&) {}) > 0) update(f, n);
  });
}
