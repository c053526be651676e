// The skull bomb: an NPC box of kind 11 that homes in on a target along a heading of its own,
// accelerating up to a top speed and braking in hard turns, leaves a trail of small blasts, can
// be parried back into the walls, and explodes when told to (`detonate`) or at the end of its
// resting countdown. Its ExplosiveBody holds the flight values read from the NPC's `data`.
//
// Each pass steers and speeds every body, then runs the step of the skull's state (its first
// body's `resting`): a flying skull trails, flies, goes off when told and can be parried; a
// resting one goes off when told or counts down to its lob.

#include <cmath>

#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/fight_tools.h"
#include "game/objects/npc_setup.h"
#include "game/world/enemies.h"
#include "game/world/explosive_bodies.h"
#include "game/world/pixel_angle.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace N = alt::NPC;
namespace B = alt::ExplosiveBody;
namespace S = alt::ExplosiveBody::SkullBomb;
namespace E = alt::Effects;

namespace {

// The skull's state, in its body's `resting`.
enum class SkullBombState : int { flying = 0, resting = 1 };
// `variable` of the NPC: a plain skull, or one with the extra shot of the challenge levels.
enum class SkullVariant : int { plain = 0, challenge = 99 };
// `target_mode` of the body: it steers to its target, or flies on after a parry until a wall.
enum class SkullSteering : int { to_target = 0, parried = -1 };

bool steers(FrameObject& b) { return v(b, S::target_mode) == as_number(SkullSteering::to_target); }
bool flying(FrameObject& b) { return v(b, S::resting) == as_number(SkullBombState::flying); }
bool plain(FrameObject& n) { return v(n, N::variable) == as_number(SkullVariant::plain); }

constexpr double kSkullSize = 40;
constexpr double kDefaultTurnRate = 5, kDefaultTopSpeed = 500, kDefaultAcceleration = 500;
// More than 45 degrees off the target is a hard turn: the skull brakes (half its speed a second).
constexpr double kHardTurn = 45;
constexpr double kHardTurnBraking = 0.5;
constexpr double kTrailEvery = 3, kTrailBehind = 24;
constexpr int kTrailJitter = 11;
constexpr double kTrailSpeed = 400;
constexpr int kTrailSpeedJitter = 51;
// The parried skull flies away from a point 48 pixels above the protagonist at 1.5 times its top
// speed.
constexpr double kParryAimRise = 48, kParriedSpeed = 1.5;
// The resting countdown: it goes off from 50 up to 55 (and is marked 55, spent).
constexpr double kCountdownEnd = 50, kCountdownSpent = 55;
// The explosion.
constexpr double kShake = 10, kShakeStrength = 20;
constexpr double kBlastVolume = -9;
constexpr double kBlastSpeed = 250, kFirstBlastAngle = 45, kBlastAngleStep = 90;
constexpr int kBlastPuffs = 4;
constexpr double kFlashFade = 800;
// The lobbed shot of a resting skull: a falling bomb thrown up at 1300 to 1599 pixels per second.
constexpr double kLobGravity = 3000, kLobThrow = -1300;
constexpr int kLobThrowJitter = 300;
// On the challenge levels a bouncing spark comes with it, thrown up and to a random side.
constexpr double kSparkRise = 16, kSparkThrow = -1200, kSparkSideSpeed = 200;
constexpr int kSparkSideJitter = 401;

void set_up(GameFrame& f, FrameObject& n) {
  v(n, N::enabled) = 0;
  v(n, N::invincible) = 1;
  v(n, N::notenemy) = 1;
  const int layer = n.layer != nullptr ? n.layer->index : level_layer::sprites;
  Sprite& body = explosive::make_body(f, n, layer);
  v(body, S::follow_npc) = 1;
  v(body, S::target_mode) = explosive::token(n, 1);
  v(body, S::turn_rate) = explosive::token(n, 2);
  v(body, S::top_speed) = explosive::token(n, 3);
  v(body, S::speed) = v(body, S::top_speed);
  v(body, S::heading) = explosive::token(n, 4);
  body.set_angle(static_cast<float>(v(body, S::heading)));
  v(body, S::acceleration) = explosive::token(n, 5);
  v(body, B::aim_x) = explosive::token(n, 6);
  v(body, B::aim_y) = explosive::token(n, 7);
  v(body, S::lob_at_protagonist) = explosive::token(n, 8);
  v(body, B::lob_param) = explosive::token(n, 9);
  const double variant = v(n, N::variable);
  if (variant == as_number(SkullVariant::plain) || variant == as_number(SkullVariant::challenge)) {
    body.set_animation("Skullbomb");
    v(n, N::width) = kSkullSize;
    v(n, N::height) = kSkullSize;
    explosive::add_deflect_flash(f, n, body);
  }
  if (variant == as_number(SkullVariant::challenge)) {
    v(body, B::challenge_extra) = 1;
    v(n, N::variable) = as_number(SkullVariant::plain);
  }
}

void steer(GameFrame& f, FrameObject& n) {
  FrameObject* leader = explosive::first_body(f, n, flying);
  if (leader == nullptr) return;
  const double target = pixel_angle(leader->exact_x, leader->exact_y, v(*leader, B::target_x),
                                             v(*leader, B::target_y));
  explosive::each_body(f, n, [&](FrameObject& b) {
    Sprite& s = sprite_of(b);
    double& heading = v(b, S::heading);
    const double rate = v(b, S::turn_rate);
    const bool steering = steers(b);
    if (v(b, B::hard_turn) == 0 && angle_between(heading, target) > kHardTurn) v(b, B::hard_turn) = 1;
    if (v(b, B::hard_turn) == 1 && angle_between(heading, target) < kHardTurn) v(b, B::hard_turn) = 0;
    auto turn_display = [&] {
      const double d = angle_between(s.get_angle(), target);
      s.set_angle(rotate_towards(s.get_angle(), target, d * dt() * rate));
    };
    if (v(b, B::hard_turn) == 1 && steering) {
      const double d = angle_between(heading, target);
      heading = rotate_towards(heading, target, d * dt() * ((1 - d / 180) * rate + 0.5));
      turn_display();
    }
    if (v(b, B::hard_turn) == 0 && steering) {
      const double d = angle_between(heading, target);
      heading = rotate_towards(heading, target, d * dt() * rate);
      turn_display();
    }
  });
}

void trail(GameFrame& f, FrameObject& n) {
  FrameObject* due = nullptr;
  explosive::each_body(f, n, [&](FrameObject& b) {
    if (!flying(b)) return;
    v(b, B::trail_clock) += frame_units();
    if (v(b, B::trail_clock) < kTrailEvery) return;
    v(b, B::trail_clock) -= kTrailEvery;
    if (due == nullptr) due = &b;
  });
  if (due == nullptr) return;
  Sprite& body = sprite_of(*due);
  const double back = body.get_angle() - 180;
  const int layer = due->layer != nullptr ? due->layer->index : level_layer::sprites;
  Sprite& e = *make_effect(f, body.exact_x + cos_deg(back) * kTrailBehind, body.exact_y + sin_deg(back) * kTrailBehind,
                           layer);
  e.move_behind(body);
  const int j = random_int(kTrailJitter);
  const int i = random_int(kTrailJitter);
  e.set_position(e.exact_x - 5 + i, e.exact_y - 5 + j);
  e.set_animation("Explosion 1");
  value(e, E::movedir) = back - 5 + random_int(kTrailJitter);
  value(e, E::movespeed) = kTrailSpeed - random_int(kTrailSpeedJitter);
}

void explode(GameFrame& f, FrameObject& n, FrameObject& body) {
  shake_view(f, kShake, kShakeStrength);
  explosive::sound(f, sound_id::big_explosion, (random_int(201) + 800) / 1000.0, body.exact_x, kBlastVolume);
  double angle = kFirstBlastAngle;
  for (int i = 0; i < kBlastPuffs; ++i) {
    Sprite& e = *make_effect(f, body.exact_x, body.exact_y, level_layer::front);
    e.set_animation("Explosion 2");
    value(e, E::movespeed) = kBlastSpeed;
    value(e, E::movedir) = angle;
    angle += kBlastAngleStep;
  }
  Sprite& flash = *make_effect(f, body.exact_x, body.exact_y, level_layer::front);
  flash.force_frame(effect_frame::flash);
  value(flash, E::subopacity) = kFlashFade;
  (void)n;
}

void lob(GameFrame& f, FrameObject& body) {
  Sprite& shot = *make_effect(f, body.exact_x, body.exact_y, level_layer::sprites);
  value(shot, E::type) = effect_kind::falling_bomb;
  value(shot, E::variable2) = kLobGravity;
  value(shot, E::variable) = kLobThrow - random_int(kLobThrowJitter);
  value(shot, E::variable4) = v(body, B::lob_param);
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (v(body, S::lob_at_protagonist) == 1) {
    value(shot, E::movedir) =
        (mother.exact_x - shot.exact_x) / (2 * -value(shot, E::variable) / value(shot, E::variable2));
  }
  if (v(body, B::challenge_extra) == 1 && global_number(f, global_value::challenge_level) >= 1) {
    Sprite& spark = *make_effect(f, body.exact_x, body.exact_y - kSparkRise, level_layer::sprites);
    value(spark, E::type) = effect_kind::bouncing_spark;
    spark.set_visible(false);
    value(spark, E::variable) = kSparkThrow;
    const double side_speed = kSparkSideSpeed + random_int(kSparkSideJitter);
    value(spark, E::movedir) = random_int(2) == 0 ? side_speed : -side_speed;
  }
}

// --- the steps every state shares ---

// Every body's defaults, its target while it steers, its heading and its speed.
void steer_and_speed(GameFrame& f, FrameObject& n) {
  explosive::each_body(f, n, [](FrameObject& b) {
    if (v(b, S::turn_rate) == 0) v(b, S::turn_rate) = kDefaultTurnRate;
    if (v(b, S::top_speed) == 0) v(b, S::top_speed) = kDefaultTopSpeed;
    if (v(b, S::acceleration) == 0) v(b, S::acceleration) = kDefaultAcceleration;
  });
  FrameObject& mother = *first_of(f, type_id::Mother);
  explosive::each_body(f, n, [&](FrameObject& b) {
    if (!steers(b)) return;
    if (v(b, B::aim_x) == 0) {
      v(b, B::target_x) = mother.exact_x;
      v(b, B::target_y) = mother.exact_y - sprite_of(mother).get_height() / 2;
    } else if (v(b, B::aim_x) > 0) {
      v(b, B::target_x) = v(b, B::aim_x);
      v(b, B::target_y) = v(b, B::aim_y);
    }
  });
  steer(f, n);
  explosive::each_body(f, n, [](FrameObject& b) {
    double& speed = v(b, S::speed);
    if (v(b, B::hard_turn) == 0 && v(b, S::top_speed) > speed) {
      speed = std::min(speed + v(b, S::acceleration) * dt(), v(b, S::top_speed));
    }
    if (v(b, B::hard_turn) == 1 && steers(b)) {
      speed = std::max(speed - speed * kHardTurnBraking * dt(), 0.0);
    }
  });
}

// A skull told to go off is removed; a plain one explodes at its first body.
void go_off_when_told(GameFrame& f, FrameObject& n, FrameObject& first) {
  if (explosive::first_body(f, n, [](FrameObject& b) { return v(b, B::detonate) > 0; }) == nullptr) return;
  explosive::remove(f, n);
  if (plain(n)) explode(f, n, first);
}

// A parried skull goes off on the first wall it meets.
void parried_into_walls(GameFrame& f, FrameObject& n) {
  if (!overlaps_wall(f, n)) return;
  explosive::each_body(f, n, [](FrameObject& b) {
    if (v(b, S::target_mode) == as_number(SkullSteering::parried)) v(b, B::detonate) = 1;
  });
}

// --- the states ---

// Flying: the trail, the flight along the heading, going off, the parry and the walls.
void flying_step(GameFrame& f, FrameObject& n, FrameObject& first) {
  trail(f, n);
  if (FrameObject* leader = explosive::first_body(f, n, flying)) {
    const double heading = v(*leader, S::heading);
    const double step = v(*leader, S::speed) * dt();
    n.set_position(n.exact_x + cos_deg(heading) * step, n.exact_y + sin_deg(heading) * step);
    v(n, N::x) = n.exact_x;
    v(n, N::y) = n.exact_y;
    explosive::place_bodies(f, n);
  }
  go_off_when_told(f, n, first);
  if (!plain(n)) return;
  const bool can_parry =
      explosive::first_body(f, n, [](FrameObject& b) { return flying(b) && v(b, B::parried) == 0; }) != nullptr;
  if (can_parry && touches_wrench_hit_box(f, n)) {
    FrameObject& mother = *first_of(f, type_id::Mother);
    parry_call(f, first.exact_x, first.exact_y, {type_id::ExplosiveBody, type_id::NPC, type_id::Randoms});
    explosive::each_body(f, n, [&](FrameObject& b) {
      v(b, B::parried) = 1;
      v(b, S::target_mode) = as_number(SkullSteering::parried);
      const double away =
          pixel_angle(b.exact_x, b.exact_y, mother.exact_x, mother.exact_y - kParryAimRise) - 180;
      v(b, S::heading) = away;
      sprite_of(b).set_angle(static_cast<float>(away));
      v(b, S::speed) = kParriedSpeed * v(b, S::top_speed);
      destroy_linked_effects_kind20(f, b);
    });
  }
  parried_into_walls(f, n);
}

// Resting: going off when told, or at the end of the countdown with a lob.
void resting_step(GameFrame& f, FrameObject& n, FrameObject& first) {
  go_off_when_told(f, n, first);
  if (!plain(n)) return;
  parried_into_walls(f, n);
  explosive::each_body(f, n, [&](FrameObject& b) {
    if (v(b, S::resting) != as_number(SkullBombState::resting)) return;
    v(b, B::aim_x) += frame_units();
    // The countdown goes off in its window only: a countdown that starts past it never goes off.
    if (v(b, B::aim_x) >= kCountdownEnd && v(b, B::aim_x) < kCountdownSpent) {
      v(b, B::detonate) = 1;
      v(b, B::aim_x) = kCountdownSpent;
      lob(f, b);
    }
  });
}

using SkullStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& first_body);
constexpr StateStep<SkullBombState, SkullStep> kSkullSteps[] = {
    {SkullBombState::flying, flying_step},
    {SkullBombState::resting, resting_step},
};

void update(GameFrame& f, FrameObject& n) {
  steer_and_speed(f, n);
  FrameObject* first = explosive::first_body(f, n, [](FrameObject&) { return true; });
  if (first == nullptr) return;
  run_state_step(kSkullSteps, state_in<SkullBombState>(v(*first, S::resting)), f, n, *first);
}

}  // namespace

void npc_skull_bomb_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  for_each_selected(npcs, [&](FrameObject& n) {
    const double half = explosive::half_height(n);
    explosive::each_body(f, n, [&](FrameObject& b) {
      if (v(b, S::follow_npc) != 1) return;
      v(b, B::target_x) = n.exact_x;
      v(b, B::target_y) = n.exact_y - half;
    });
  });
  start_new_npcs(f, [](GameFrame& g, FrameObject& n) {
    set_state(v(n, N::set), NpcSetup::set_up);
    set_up(g, n);
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    if (explosive::claim_bodies(f, n) > 0) update(f, n);
  });
}

void remove_orphaned_skull_bodies(GameFrame& f) {
  // With a thrown explosive in the room the explosives' own orphan rule takes the body, two passes
  // on; this rule only stands in where that rule does not run.
  if (first_of_kind(f, type_id::NPC, N::type, npc_kind::thrown_explosive) != nullptr) return;
  for_each_instance(f, type_id::ExplosiveBody, [&](FrameObject& body) {
    // A body already going needs no second removal.
    if (v(body, S::follow_npc) != 1 || body.is_destroyed()) return;
    bool owned = false;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      // A skull destroyed earlier in the pass is gone: its body goes with it on the same pass.
      owned = owned || (!n.is_destroyed() && value(n, N::type) == npc_kind::skull_bomb && explosive::owns(n, body));
    });
    if (!owned) body.destroy();
  });
}
