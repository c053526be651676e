// The soldier (kind 18): a rifleman of the island town. Its NPC box walks under the common NPC
// motion; its body, an N_Soldier drawn at twice its image size, carries the modes. It patrols
// until it sees the protagonist (or is hurt), is surprised, then runs to a spot to one side of
// him, ducks under his shots, hops toward him and over obstacles, and once in position with him
// in sight attacks with a burst of fifteen shots or a grenade thrown in a hop. Below 1000 health
// it is knocked out (soldier_knockout.cpp).
//
// Modes, in the body's value 1: patrol, surprised, reposition, choose attack, burst, grenade,
// defeated. Each mode's step re-reads the mode, so a change made by an earlier step in a pass is
// seen by the later ones.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace S = alt::N_Soldier;

// The order matters: soldier_choose_attack adds 0 or 1 to burst, so burst and grenade must stay
// neighbours. The number lives in the body's values. No step of mode_dispatch serves defeated;
// soldier_defeated does.
enum class SoldierMode : int {
  patrol = 0,
  surprised = 1,
  reposition = 2,
  choose_attack = 3,
  burst = 4,
  grenade = 5,
  defeated = 99,
};

const std::string kWeaknesses = "1,1,1,1,1,1,85,1,1,1,2";
// The two texts differ only in their angles, 0 and 180; fire_shot picks one by the box's
// direction.
const std::string kBulletRight = "#Type,32,#MoveDir,0,#MoveSpeed,1800,AnimFrame,74,Angle,0,Back";
const std::string kBulletLeft = "#Type,32,#MoveDir,180,#MoveSpeed,1800,AnimFrame,74,Angle,180,Back";
const std::string kSpritesLayer = "Sprites";
const std::string kWeakMulti = "0,-0.25,0,0.5,-0.175,0,0,0,0,0,-0.5";
constexpr double kHeight = 110, kDuckHeight = 40, kRunSpeed = 400;
// A full soldier stands 160 damage: 1160 - 160 = 1000 is not yet below the limit, 999 is. The
// roller variant starts at 999 and so is defeated as soon as soldier_hurt_and_defeat finds him
// with a standing body.
constexpr double kHealth = 1160, kDefeatedBelow = 1000, kRollerHealth = 999;
constexpr float kRollerGravity = 0.5F;
// The two values of -2 belong to different fields: kForcedAlert is read from `roller`, kInSight
// from `findplayer`.
constexpr double kRollerVariant = -1, kForcedAlert = -2, kInSight = -2;
constexpr float kAnimationSpeed = 18;
// The on-screen rectangle: 64 beyond both sides of the view and 128 below it.
constexpr double kOnScreenSide = 64, kOnScreenBelow = 128;
// Patrol: a roll of 200 on each grounded pass once the countdown is out; 50 starts or stops the
// walk, 150 turns; either restarts the countdown at 30 to 60 ticks.
constexpr int kPatrolRoll = 200, kWalkRoll = 50, kTurnRoll = 150, kCountdownRoll = 31;
constexpr double kCountdownBase = 30, kLedgeProbeDown = 24;
// Spotting: within 128 up or down and 960 to the side; the surprise lasts 25 ticks.
constexpr double kSightRise = 128, kSightReach = 960, kSurpriseTicks = 25;
// The target: 160 to 479 to one side of the protagonist, kept 64 inside the room, over a floor.
constexpr double kTargetBase = 160, kEdge = 64, kProbeDown = 24;
constexpr int kTargetRoll = 320;
// Stored in place of a target x. Real targets are at least 64, so the sign tells the cases apart:
// above 0 a spot to run to, 0 none drawn yet, -100 arrived. Any new marker must stay out of the
// positive range.
constexpr double kInPosition = -100;
// The duck: within 288 of a shot on his floor; held on frame 2, up at 80 (or when hit after 20),
// frames 3 to 5, done by 130.
constexpr double kDuckReach = 288, kDuckHitFrom = 20, kDuckRise = 80, kDuckUp = 100, kDuckEnd = 130;
constexpr int kCrouchFrame = 2, kRiseFrame = 3, kRiseEnd = 5;
// The hop: toward a protagonist within 212 (centres) and 70 up or down; a jump over an obstacle.
constexpr double kHopReach = 212, kHopRise = 70, kJump = -800;
// The burst: aim held on frame 3 until 50, firing from 110 (one shot per pass through frame 4,
// 15 in all), recovering from 125 on frame 5, "Default" at frame 10, over at 160.
constexpr double kAimClockEnd = 100, kAimHeld = 50, kAimEnd = 60, kFireFrom = 110, kRecoverFrom = 125, kBurstEnd = 160;
constexpr int kAimFrame = 3, kShotFrame = 4, kCycleEnd = 5, kBurstDone = 10;
constexpr double kShotFrequency = 1.2, kShotVolume = 3;
constexpr double kMuzzleAhead = 86, kSmokeAhead = 64, kMuzzleUp = 78;
constexpr int kSmokeSpread = 45, kSmokeHalf = 22, kSmokeSpeedRoll = 51;
constexpr double kSmokeSpeedBase = 50;
// The grenade: a hop of 500 to 699, the grenade on frame 6, "Default" at 11, over at 80.
constexpr double kHopBase = -500, kThrowAhead = 64, kThrowUp = 48, kThrowSpeed = 450;
constexpr int kHopRoll = 200, kThrowFrame = 6, kThrowDone = 11;
constexpr double kThrowFrequency = 0.8, kThrowVolume = 1, kThrowEnd = 80;

const SoldierKind kSoldier{type_id::N_Soldier, S::step_timer, S::persistence_code, "soldier+"};

SoldierMode mode(const FrameObject& b) { return state_in<SoldierMode>(value(b, S::mode)); }
bool in(const FrameObject& b, SoldierMode m) { return state_is(value(b, S::mode), m); }
void set_mode(FrameObject& b, SoldierMode m) { set_state(value(b, S::mode), m); }
bool shows(FrameObject& b, const char* animation) { return sprite_of(b).animation_is(animation); }
void show_at_speed(FrameObject& b, const char* animation) {
  show_from_start(sprite_of(b), animation);
  sprite_of(b).set_animation_speed(kAnimationSpeed);
}
// force_frame alone would leave the animation held on that frame; resuming lets it play on from
// there.
void run_on_at(Sprite& s, int frame) {
  s.force_frame(frame);
  s.resume_animation();
}
double toward_protagonist(GameFrame& f, const FrameObject& n) { return sign(protagonist(f).exact_x - n.exact_x); }
void face_protagonist(GameFrame& f, FrameObject& n) { value(n, N::direction) = toward_protagonist(f, n); }
// exact_y is the bottom edge and y grows downward, so half the height is subtracted. For the NPC
// box the result follows the duck, which shrinks the box from 110 to 40.
double middle_y(FrameObject& o) { return o.exact_y - sprite_of(o).get_height() / 2; }
// Back to repositioning after an attack, facing him.
void back_to_reposition(GameFrame& f, FrameObject& n, FrameObject& b) {
  value(b, S::step_timer) = 0;
  value(b, S::patrol_or_target) = 0;
  set_mode(b, SoldierMode::reposition);
  face_protagonist(f, n);
}
template <class Fn>
void each_body(GameFrame& f, FrameObject& n, Fn fn) {
  for_each_soldier_body(f, type_id::N_Soldier, n, fn);
}

// --- set-up ---

void soldier_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  set_up_soldier(f, n, kSoldier, {kHeight, kHealth, 1});
  text(n, N::weaknesses) = kWeaknesses;
  text(n, N::weakmulti) = kWeakMulti;
  // Runs after set_up_soldier, which is handed the normal health, so that the variant's own values
  // stand. Gravity is halved in single precision and then widened again.
  if (value(n, N::roller) == kRollerVariant) {
    value(n, N::health) = kRollerHealth;
    value(n, N::gravity) = static_cast<double>(static_cast<float>(value(n, N::gravity)) * kRollerGravity);
  }
}

// --- patrol and surprise ---

void mark_surprise(GameFrame& f, FrameObject& n) { spawn_alert_mark(f, n); }

// `patrol_or_target` is the countdown in this mode and `step_timer` merely holds the last roll.
// The countdown also runs in the air, but the roll waits for the ground. Both fields mean
// something else in later modes, so spot clears them on the way out.
void patrol(GameFrame& f, FrameObject& n) {
  const double ticks = frame_units();
  each_body(f, n, [&](FrameObject& b) {
    if (!in(b, SoldierMode::patrol)) return;
    if (value(b, S::patrol_or_target) > 0) value(b, S::patrol_or_target) -= ticks;
  });
  if (value(n, N::air) == air_state::grounded) {
    each_body(f, n, [&](FrameObject& b) {
      if (!in(b, SoldierMode::patrol) || value(b, S::patrol_or_target) > 0) return;
      // The roll gives 0 to 199, so on a pass that rolls there is one chance in 200 to start or
      // stop and one in 200 to turn. Other results leave the countdown at or below 0, and he rolls
      // again on the next grounded pass.
      value(b, S::step_timer) = random_int(kPatrolRoll);
      if (value(b, S::step_timer) == kWalkRoll) {
        value(n, N::moving) = 1 - value(n, N::moving);
        value(b, S::patrol_or_target) = kCountdownBase + random_int(kCountdownRoll);
      }
      if (value(b, S::step_timer) == kTurnRoll) {
        value(n, N::direction) = -value(n, N::direction);
        value(b, S::patrol_or_target) = kCountdownBase + random_int(kCountdownRoll);
      }
    });
  }
  if (value(n, N::moving) == 1) {
    // The box itself serves as the ledge probe. It goes one width ahead, its bottom 24 below the
    // feet and its height cut to 24, so it covers the strip directly under the floor line ahead.
    // npc_turn_at_walls then judges from that place.
    const double width = sprite_of(n).get_width();
    n.set_position(n.exact_x + width * value(n, N::direction), n.exact_y + kLedgeProbeDown);
    sprite_of(n).set_height(static_cast<float>(kLedgeProbeDown));
    npc_turn_at_walls(f, n);
  }
  if (value(n, N::moving) == 1 && value(n, N::colliding) != 0) value(n, N::direction) = -value(n, N::direction);
  each_body(f, n, [&](FrameObject& b) {
    if (!in(b, SoldierMode::patrol)) return;
    if (value(n, N::air) != air_state::grounded) {
      // An animation is started only when it isn't showing yet; starting it on every pass would
      // keep it on its first frame. The same test guards the poses in mode_dispatch.
      if (!shows(b, "Fall")) show_from_start(sprite_of(b), "Fall");
    } else if (value(n, N::moving) == 0) {
      if (!shows(b, "Default")) show_from_start(sprite_of(b), "Default");
    } else if (value(n, N::moving) == 1 && !shows(b, "Walk")) {
      show_from_start(sprite_of(b), "Walk");
    }
  });
}

// Three things alert him: being hurt, a forced alert, or seeing the protagonist. The hurt test
// asks for a `roller` of 0, so the variant with -1 isn't alerted that way. Sight needs him
// grounded and facing the right way: with the protagonist 500 to the right and direction -1,
// nothing happens.
void spot(GameFrame& f, FrameObject& n) {
  bool alert = false;
  FrameObject& m = protagonist(f);
  if (value(n, N::vulnerable) <= kSoldierHurtFrom && value(n, N::roller) == 0) alert = true;
  if (value(n, N::roller) == kForcedAlert) {
    alert = true;
    // Cleared when used, so that the request counts once.
    value(n, N::roller) = 0;
  }
  if (value(n, N::findplayer) == kInSight && value(n, N::air) == air_state::grounded &&
      value(n, N::direction) == toward_protagonist(f, n) && std::abs(middle_y(m) - middle_y(n)) <= kSightRise &&
      std::abs(m.exact_x - n.exact_x) <= kSightReach) {
    alert = true;
  }
  if (!alert) return;
  value(n, N::moving) = 0;
  bool any = false;
  each_body(f, n, [&](FrameObject& b) {
    if (!in(b, SoldierMode::patrol)) return;
    any = true;
    set_mode(b, SoldierMode::surprised);
    value(b, S::step_timer) = 0;
    value(b, S::patrol_or_target) = 0;
    show_from_start(sprite_of(b), "Surprise");
  });
  // Kept outside the loop so that one mark appears per soldier, whatever the number of bodies that
  // changed mode.
  if (any) mark_surprise(f, n);
}

void surprised(GameFrame& f, FrameObject& n) {
  face_protagonist(f, n);
  const double ticks = frame_units();
  each_body(f, n, [&](FrameObject& b) {
    if (!in(b, SoldierMode::surprised)) return;
    // mode_dispatch calls this right after spot, so the pass that spots him already counts. At one
    // tick a pass the 25th pass ends the surprise, and the reposition step runs in that same pass.
    value(b, S::step_timer) += ticks;
    if (value(b, S::step_timer) < kSurpriseTicks) return;
    set_mode(b, SoldierMode::reposition);
    value(b, S::step_timer) = 0;
    value(b, S::patrol_or_target) = 0;
    show_at_speed(b, "Default");
  });
}

// --- repositioning ---

// `side` is the side of the protagonist the target is drawn on: -1 left, 1 right.
void pick_target(GameFrame& f, FrameObject& n, FrameObject& first, double side) {
  const double protagonist_x = protagonist(f).exact_x;
  each_body(f, n, [&](FrameObject& b) {
    if (value(b, S::patrol_or_target) == 0) {
      value(b, S::patrol_or_target) = protagonist_x + (kTargetBase + random_int(kTargetRoll)) * side;
    }
  });
  Sprite& box = sprite_of(n);
  const double target = value(first, S::patrol_or_target);
  // With its bottom 24 below his feet and a height of 24, the box overlaps a wall only where there
  // is ground just under his present floor level.
  box.set_position(target, n.exact_y + kProbeDown);
  box.set_height(static_cast<float>(kProbeDown));
  const double room_end =
      value(*first_of(f, type_id::LocationObject), alt::LocationObject::room_width_screens) *
          global_number(f, global_value::view_width) -
      kEdge;
  // In a room of 3 screens with a view 640 wide, room_end is 1920 - 64 = 1856: a target of 1855
  // passes and 1856 is refused.
  const bool cancel = box.exact_x < kEdge || box.exact_x >= room_end || !overlaps_wall(f, box);
  if (cancel) each_body(f, n, [](FrameObject& b) { value(b, S::patrol_or_target) = 0; });
  // Puts the box back. n.exact_y was lowered by the probe, so the same 24 comes off again, and x
  // is taken from the body, which did not move. The height comes from the stored value, not from
  // kHeight, so a ducked box stays ducked.
  box.set_position(first.exact_x, n.exact_y - kProbeDown);
  box.set_height(static_cast<float>(value(n, N::height)));
  each_body(f, n, [&](FrameObject& b) {
    // A cancelled target is 0 by now and leaves the direction as it was.
    if (value(b, S::patrol_or_target) > 0) value(n, N::direction) = sign(value(b, S::patrol_or_target) - n.exact_x);
  });
}

void duck_check(GameFrame& f, FrameObject& n) {
  if (f.state<Area03State>().duck_wish.due(f.total_time, 1)) {
    // The wish is a coin toss that stands until the next draw or until a finished duck clears it.
    // It decides whether he reacts to a shot at all.
    each_body(f, n, [](FrameObject& b) { value(b, S::duck_wish) = random_int(2); });
  }
  FrameObject& m = protagonist(f);
  if (value(m, alt::Mother::movestate) == movestate::crouch) return;
  // first_of is dereferenced below, so an empty list has to leave here.
  if (f.instances(type_id::PlayerShot).empty()) return;
  FrameObject* shot = first_of(f, type_id::PlayerShot);
  const double dx = shot->exact_x - n.exact_x, dy = shot->exact_y - middle_y(n);
  // The feet must be at exactly the same height, so a protagonist in the air or on another level
  // causes no duck. A shot 200 to the side and 100 up is about 224 away and counts.
  if (std::hypot(dx, dy) > kDuckReach || n.exact_y != m.exact_y) return;
  // A shot that ended earlier in the pass is still listed and still counts: he ducks at it.
  bool standard = false;
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& s) {
    standard = standard || value(s, alt::PlayerShot::kind) == player_shot_kind::standard_shot;
  });
  if (!standard) return;
  each_body(f, n, [](FrameObject& b) {
    // Going from 0 to 1 starts the duck. A timer already running is left alone, so further shots
    // don't lengthen it.
    if (value(b, S::duck_wish) == 1 && value(b, S::duck_timer) == 0) value(b, S::duck_timer) = 1;
  });
}

// Runs after the caller has advanced the timer. `t` is a reference, so each test sees what the one
// before it wrote: at 80 the timer jumps to 100, and in the same pass the hold ends and frame 3
// starts. The duck is over at frame 5, or at 130 if the animation hasn't got there. A timer of 0
// lets the caller stand him up at once.
void duck(FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  double& t = value(b, S::duck_timer);
  if (!shows(b, "Crouch")) show_from_start(s, "Crouch");
  if (t < kDuckUp && s.get_frame() > kCrouchFrame) s.force_frame(kCrouchFrame);
  if (t >= kDuckHitFrom && t < kDuckUp && s.get_frame() == kCrouchFrame && npc_hurt(n)) t = kDuckUp;
  if (t >= kDuckRise && t < kDuckUp) t = kDuckUp;
  if (t >= kDuckUp && s.get_frame() < kRiseFrame) run_on_at(s, kRiseFrame);
  if (t >= kDuckUp && s.get_frame() >= kRiseEnd) {
    t = 0;
    value(b, S::duck_wish) = 0;
  }
  if (t >= kDuckEnd) {
    t = 0;
    value(b, S::duck_wish) = 0;
  }
}

bool facing_protagonist(GameFrame& f, const FrameObject& n) {
  return value(n, N::direction) == toward_protagonist(f, n);
}

// Runs only while a target above 0 is set. It starts the walk, decides whether he has arrived, and
// then handles the hop and obstacles. Arrival turns the target into kInPosition if he sees the
// protagonist, or into 0, which asks for a new draw.
void walk_to_target(GameFrame& f, FrameObject& n, FrameObject& first) {
  const bool in_sight = value(n, N::findplayer) == kInSight;
  each_body(f, n, [&](FrameObject& b) {
    if (value(b, S::duck_timer) <= 0) value(n, N::moving) = 1;
  });
  const double target = value(first, S::patrol_or_target);
  const double facing = value(n, N::direction);
  // Tests for having passed the target in the direction he faces, since a step rarely lands on it
  // exactly: facing 1 with target 740, x 742 counts. Facing away from the target counts as arrival
  // too, so the turn at the end of this function ends the run on the next pass.
  if ((facing == 1 && n.exact_x >= target) || (facing == -1 && target >= n.exact_x)) {
    each_body(f, n, [&](FrameObject& b) {
      value(b, S::duck_timer) = 0;
      value(b, S::patrol_or_target) = in_sight ? kInPosition : 0;
    });
  }
  // Blocked but with him in sight, he takes the place where he stands as his position.
  if (value(n, N::colliding) != 0 && in_sight) {
    each_body(f, n, [](FrameObject& b) {
      value(b, S::duck_timer) = 0;
      value(b, S::patrol_or_target) = kInPosition;
    });
  }
  FrameObject& m = protagonist(f);
  const double centre_distance = std::hypot(m.exact_x - n.exact_x, middle_y(m) - middle_y(n));
  if (value(n, N::air) == air_state::grounded && in_sight && centre_distance <= kHopReach && facing_protagonist(f, n) &&
      std::abs(m.exact_y - n.exact_y) <= kHopRise) {
    each_body(f, n, [&](FrameObject& b) {
      if (value(b, S::duck_timer) != 0 || value(b, S::jumped) != 0) return;
      // y grows downward, so a negative speed lifts him.
      value(n, N::speed2) = kJump;
      value(b, S::jumped) = 1;
    });
  }
  if (value(n, N::moving) == 1 && value(n, N::air) == air_state::grounded && value(n, N::colliding) != 0) {
    // He jumps only at obstacles between himself and the protagonist; at others he turns round.
    if (facing_protagonist(f, n)) {
      value(n, N::speed2) = kJump;
      each_body(f, n, [](FrameObject& b) { value(b, S::jumped) = 1; });
    } else {
      value(n, N::direction) = -value(n, N::direction);
    }
  }
}

// The steps share one pass and re-read target and mode, so a target drawn at the top can be ducked
// on and walked to straight away. `moving` arrives here as 0 from mode_dispatch, and
// walk_to_target sets it, so a soldier without a target stands.
void soldier_reposition(GameFrame& f, FrameObject& n) {
  // Runs `fn` once if any repositioning body satisfies `pred`, handing it the soldier's first body
  // rather than the one that matched.
  auto with_target_body = [&](auto pred, auto fn) {
    FrameObject* first = first_soldier_body(f, type_id::N_Soldier, n);
    if (first == nullptr) return;
    bool any = false;
    each_body(f, n, [&](FrameObject& b) { any = any || (in(b, SoldierMode::reposition) && pred(b)); });
    if (any) fn(*first);
  };
  with_target_body([](FrameObject& b) { return value(b, S::patrol_or_target) == 0; },
                   [&](FrameObject& first) {
                     const double side = random_int(2) == 0 ? -1 : 1;
                     pick_target(f, n, first, side);
                   });
  if (value(n, N::air) == air_state::grounded) {
    with_target_body([](FrameObject& b) { return value(b, S::patrol_or_target) > 0; },
                     [&](FrameObject&) { duck_check(f, n); });
  }
  const double ticks = frame_units();
  each_body(f, n, [&](FrameObject& b) {
    if (!in(b, SoldierMode::reposition)) return;
    if (value(b, S::duck_timer) >= 1) {
      value(n, N::moving) = 0;
      // The sprite height and the stored height change together. The stored one is what
      // pick_target restores after probing.
      sprite_of(n).set_height(static_cast<float>(kDuckHeight));
      value(n, N::height) = kDuckHeight;
      value(n, N::seeme) = 0;
      value(b, S::duck_timer) += ticks;
      duck(n, b);
    }
  });
  // A loop of its own after the duck, so that a duck which ended just above gives back the full
  // height in the same pass.
  each_body(f, n, [&](FrameObject& b) {
    if (!in(b, SoldierMode::reposition) || value(b, S::duck_timer) != 0) return;
    value(n, N::seeme) = 1;
    value(n, N::height) = kHeight;
    sprite_of(n).set_height(static_cast<float>(kHeight));
  });
  with_target_body([](FrameObject& b) { return value(b, S::patrol_or_target) > 0; },
                   [&](FrameObject& first) { walk_to_target(f, n, first); });
  if (value(n, N::air) == air_state::grounded) each_body(f, n, [](FrameObject& b) { value(b, S::jumped) = 0; });
  each_body(f, n, [&](FrameObject& b) {
    // Until all of this holds he waits where he is: -100 is neither 0 nor above 0, so he draws no
    // target and doesn't walk.
    if (!in(b, SoldierMode::reposition) || value(b, S::patrol_or_target) != kInPosition ||
        value(b, S::jumped) != 0 || value(n, N::findplayer) != kInSight || value(n, N::onscreen) != 1) {
      return;
    }
    value(b, S::patrol_or_target) = 0;
    set_mode(b, SoldierMode::choose_attack);
    value(n, N::moving) = 0;
    face_protagonist(f, n);
  });
}

void soldier_choose_attack(FrameObject& n, FrameObject& b) {
  if (value(n, N::air) != air_state::grounded) return;
  // Gives 4 + 0 for the burst or 4 + 1 for the grenade. Those steps come later in mode_dispatch,
  // so the attack begins in this pass.
  value(b, S::mode) = as_number(SoldierMode::burst) + random_int(2);
}

// --- the burst ---

void fire_shot(GameFrame& f, FrameObject& n, FrameObject& first) {
  const double bx = first.exact_x, by = first.exact_y;
  const double s = sprite_of(first).get_width() < 0 ? -1 : 1;
  const bool right = value(n, N::direction) == 1;
  std::string shot_speed, shot_dir;
  const std::string& bullet = right ? kBulletRight : kBulletLeft;
  spawn_effect_call(f, kSpritesLayer, bx + kMuzzleAhead * s, by - kMuzzleUp, bullet, {type_id::NPC, type_id::N_Soldier});
  const int speed = trunc_i32(kSmokeSpeedBase) + random_int(kSmokeSpeedRoll);
  // To the right the angle is -22 to 22. To the left a half turn is taken off too, which gives the
  // same spread about the opposite direction.
  const int dir = random_int(kSmokeSpread) - (right ? kSmokeHalf : kHalfTurn + kSmokeHalf);
  number_to_string_into(speed, shot_speed);
  number_to_string_into(dir, shot_dir);
  spawn_effect_call(f, kSpritesLayer, bx + kSmokeAhead * s, by - kMuzzleUp,
                    property_text({"Animation,Explosion 1,#MoveDir,", shot_dir, ",#MoveSpeed,", shot_speed}),
                    {type_id::NPC, type_id::N_Soldier});
}

// One shot of a burst: the rifle's sound, the count, then the bullet and its smoke.
void fire_once(GameFrame& f, FrameObject& n, FrameObject& b) {
  FrameObject* first = first_soldier_body(f, type_id::N_Soldier, n);
  if (first == nullptr) return;
  play_channel_sound_call(f, sound_id::rocket_blast, kShotFrequency, first->exact_x, kShotVolume, isle_sound::rifle_channel,
                          {type_id::NPC, type_id::N_Soldier});
  // Between 110 and 125 the timer counts shots instead of ticks, so fifteen of these steps end the
  // firing. shot_fired keeps a frame that lasts several passes from firing again.
  value(b, S::step_timer) += 1;
  value(b, S::shot_fired) = 1;
  fire_shot(f, n, *first);
}

// One timer drives the whole burst. It runs in ticks to 60, jumps to 110, rises by one per shot to
// 125, then runs in ticks again to 160. The steps are separate loops in a fixed order, so a value
// set by one is acted on by the next in the same pass.
void soldier_burst(GameFrame& f, FrameObject& n) {
  const double ticks = frame_units();
  auto bursting = [&](auto fn) {
    each_body(f, n, [&](FrameObject& b) {
      if (in(b, SoldierMode::burst)) fn(b, sprite_of(b));
    });
  };
  bursting([&](FrameObject& b, Sprite&) {
    if (value(b, S::step_timer) < kAimClockEnd) value(b, S::step_timer) += ticks;
  });
  bursting([&](FrameObject& b, Sprite&) {
    if (value(b, S::step_timer) >= kRecoverFrom) value(b, S::step_timer) += ticks;
  });
  bool first_pass = false;
  bursting([&](FrameObject& b, Sprite& s) {
    // The timer came in as 0 and has just had one pass added, so equality with `ticks` marks the
    // first pass. A burst entered with any other value would not start its animation.
    if (value(b, S::step_timer) != ticks) return;
    first_pass = true;
    show_from_start(s, "Shoot");
    value(n, N::speed2) = 0;
  });
  if (first_pass) mark_surprise(f, n);
  bursting([&](FrameObject& b, Sprite& s) {
    if (value(b, S::step_timer) < kAimHeld && s.get_frame() > kAimFrame - 1) s.force_frame(kAimFrame);
  });
  bursting([&](FrameObject&, Sprite& s) {
    // Frame 3 is also where each firing cycle returns, so he turns to follow the protagonist
    // between shots.
    if (s.get_frame() == kAimFrame) face_protagonist(f, n);
  });
  bursting([&](FrameObject& b, Sprite&) {
    if (value(b, S::step_timer) >= kAimEnd && value(b, S::step_timer) < kFireFrom) value(b, S::step_timer) = kFireFrom;
  });
  bursting([&](FrameObject& b, Sprite& s) {
    if (value(b, S::step_timer) < kFireFrom || value(b, S::step_timer) >= kRecoverFrom) return;
    s.resume_animation();
    if (s.get_frame() == kShotFrame && value(b, S::shot_fired) == 0) {
      fire_once(f, n, b);
    }
    // Back to frame 3 for the next shot, with the flag cleared. After the fifteenth shot the timer
    // is 125 and the cycle is left instead.
    if (s.get_frame() == kCycleEnd && value(b, S::step_timer) < kRecoverFrom) {
      s.force_frame(kAimFrame);
      value(b, S::shot_fired) = 0;
    }
  });
  bursting([&](FrameObject& b, Sprite& s) {
    if (value(b, S::step_timer) >= kRecoverFrom && s.get_frame() < kCycleEnd) run_on_at(s, kCycleEnd);
  });
  bursting([&](FrameObject& b, Sprite& s) {
    if (s.get_frame() == kBurstDone) show_at_speed(b, "Default");
  });
  bursting([&](FrameObject& b, Sprite&) {
    if (value(b, S::step_timer) >= kBurstEnd) back_to_reposition(f, n, b);
  });
}

// --- the grenade ---

void soldier_throw_grenade(GameFrame& f, FrameObject& n) {
  const double ticks = frame_units();
  auto throwing = [&](auto fn) {
    each_body(f, n, [&](FrameObject& b) {
      if (in(b, SoldierMode::grenade)) fn(b, sprite_of(b));
    });
  };
  throwing([&](FrameObject& b, Sprite&) {
    if (value(b, S::step_timer) > 1) value(b, S::step_timer) += ticks;
  });
  throwing([&](FrameObject& b, Sprite& s) {
    // A soldier off the screen holds the throw back until he is on it.
    if (value(b, S::step_timer) != 0 || value(b, S::onscreen) != 1) return;
    show_from_start(s, "Throw");
    value(b, S::step_timer) += 1;
    value(n, N::speed2) = kHopBase - random_int(kHopRoll);
  });
  throwing([&](FrameObject& b, Sprite& s) {
    // Frame 6 can last several passes, hence the flag, which mode_dispatch clears once he has left
    // this mode. The "Default" test keeps that animation's own frame numbers from being taken for
    // the throw's.
    if (s.get_frame() != kThrowFrame || shows(b, "Default") || value(b, S::grenade_thrown) != 0) return;
    soldier_sound(f, type_id::N_Soldier, sound_id::swing, kThrowFrequency, n.exact_x, kThrowVolume);
    std::string dir;
    // Here #MoveDir carries a signed number, 450 to the right and -450 to the left.
    number_to_string_into(value(n, N::direction) * kThrowSpeed, dir);
    spawn_effect_call(f, kSpritesLayer, n.exact_x + kThrowAhead * value(n, N::direction), n.exact_y - kThrowUp,
                      property_text({"#Type,33,#MoveDir,", dir, ",Animation,Grenade,#Variable,900,#Variable2,5"}),
                      {type_id::NPC, type_id::N_Soldier});
    value(b, S::grenade_thrown) = 1;
    // Off the screen by now, he skips the rest of the throw. The later steps check the mode again
    // and pass him over.
    if (value(b, S::onscreen) == 0) {
      show_at_speed(b, "Default");
      back_to_reposition(f, n, b);
    }
  });
  throwing([&](FrameObject& b, Sprite& s) {
    if (s.get_frame() != kThrowDone || shows(b, "Default")) return;
    show_at_speed(b, "Default");
    value(b, S::step_timer) += 1;
  });
  throwing([&](FrameObject& b, Sprite&) {
    if (value(b, S::step_timer) >= kThrowEnd) back_to_reposition(f, n, b);
  });
}

// --- the mode dispatch ---

void on_screen_test(GameFrame& f, FrameObject& n) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double left = anchor.exact_x - kOnScreenSide;
  const double right = anchor.exact_x + global_number(f, global_value::view_width) + kOnScreenSide;
  const double top = anchor.exact_y;
  const double bottom = anchor.exact_y + global_number(f, global_value::view_height) + kOnScreenBelow;
  // The point tested is the middle of his feet and the limits are exclusive: with the view's left
  // edge at 0, x -63 is inside and -64 is not. The top has no margin.
  const bool inside = n.exact_x > left && n.exact_x < right && n.exact_y > top && n.exact_y < bottom;
  each_body(f, n, [&](FrameObject& b) { value(b, S::onscreen) = inside ? 1 : 0; });
}

bool any_body_in(GameFrame& f, FrameObject& n, SoldierMode m) {
  bool any = false;
  each_body(f, n, [&](FrameObject& b) { any = any || in(b, m); });
  return any;
}

// The order carries a soldier through several modes in one pass: spotting leads into the surprise,
// arrival into the choice, and the choice into the attack. The poses come last, so they show the
// mode and movement that resulted.
void mode_dispatch(GameFrame& f, FrameObject& n) {
  on_screen_test(f, n);
  if (any_body_in(f, n, SoldierMode::patrol)) patrol(f, n);
  if (any_body_in(f, n, SoldierMode::patrol)) spot(f, n);
  if (any_body_in(f, n, SoldierMode::surprised)) surprised(f, n);
  if (any_body_in(f, n, SoldierMode::reposition)) {
    value(n, N::moving) = 0;
    value(n, N::maxspeed) = kRunSpeed;
    soldier_reposition(f, n);
  }
  each_body(f, n, [](FrameObject& b) {
    if (!in(b, SoldierMode::reposition)) value(b, S::jumped) = 0;
  });
  each_body(f, n, [&](FrameObject& b) {
    if (in(b, SoldierMode::choose_attack) && value(b, S::onscreen) == 1) soldier_choose_attack(n, b);
  });
  if (any_body_in(f, n, SoldierMode::burst)) soldier_burst(f, n);
  if (any_body_in(f, n, SoldierMode::grenade)) soldier_throw_grenade(f, n);
  each_body(f, n, [](FrameObject& b) {
    if (!in(b, SoldierMode::grenade)) value(b, S::grenade_thrown) = 0;
  });
  each_body(f, n, [&](FrameObject& b) {
    const SoldierMode m = mode(b);
    if (m != SoldierMode::surprised && m != SoldierMode::reposition && m != SoldierMode::choose_attack) return;
    // The surprised soldier too: its "Surprise" gives way to this pose in the pass it starts.
    if (value(b, S::duck_timer) != 0) return;
    const double air = value(n, N::air);
    const bool moving = value(n, N::moving) == 1;
    if (air == air_state::rising && !shows(b, "Jump")) show_from_start(sprite_of(b), "Jump");
    if (air == air_state::falling && !shows(b, "Fall")) show_from_start(sprite_of(b), "Fall");
    if (air == air_state::grounded && !moving && !shows(b, "Default")) show_at_speed(b, "Default");
    if (air == air_state::grounded && moving && !shows(b, "Walk")) show_at_speed(b, "Walk");
  });
}

// The modes run only while `stompable` is 1, a body is still undefeated and no cutscene plays.
// Otherwise they stand still with their timers, which is how a stun suspends an attack.
void think(GameFrame& f, FrameObject& n) {
  FrameObject* first = first_soldier_body(f, type_id::N_Soldier, n);
  if (first == nullptr) return;
  if (value(n, N::stompable) != 1) return;
  bool standing = false;
  each_body(f, n, [&](FrameObject& b) { standing = standing || value(b, S::defeated) == 0; });
  if (!standing) return;
  if (value(protagonist(f), alt::Mother::cutscene) == 1) return;
  mode_dispatch(f, n);
}

// While `stompable` is above 1 an attack's animation holds its frame.
void soldier_stun_hold_select(GameFrame& f, FrameObject& n) {
  if (value(protagonist(f), alt::Mother::cutscene) == 1) return;
  each_body(f, n, [&](FrameObject& b) {
    Sprite& s = sprite_of(b);
    if ((in(b, SoldierMode::burst) || in(b, SoldierMode::grenade)) && value(n, N::stompable) > 1) {
      s.force_frame(s.get_frame());
      value(b, S::stun_hold) = 1;
    }
    // The flag limits the resume to animations stopped here; without it, frames held for other
    // reasons, such as the crouch, would be set running. The mode isn't asked, so a soldier
    // defeated during the stun is released as well.
    if (value(b, S::stun_hold) == 1 && value(n, N::stompable) <= 1) {
      s.resume_animation();
      value(b, S::stun_hold) = 0;
    }
  });
}

void soldier_hurt_and_defeat(GameFrame& f, FrameObject& n) {
  soldier_hurt_shake(f, n, type_id::N_Soldier);
  if (value(n, N::health) < kDefeatedBelow) {
    bool standing = false;
    each_body(f, n, [&](FrameObject& b) { standing = standing || value(b, S::defeated) == 0; });
    // The check on `defeated` lets the reward and the change of mode happen once, although health
    // stays below the limit on later passes.
    if (standing) {
      soldier_defeat_reward(f, n, type_id::N_Soldier);
      face_protagonist(f, n);
      each_body(f, n, [](FrameObject& b) {
        if (value(b, S::defeated) != 0) return;
        value(b, S::step_timer) = 0;
        value(b, S::patrol_or_target) = 0;
        value(b, S::defeated) = 1;
        set_mode(b, SoldierMode::defeated);
      });
    }
  }
  if (value(n, N::stompable) > 1) {
    each_body(f, n, [](FrameObject& b) {
      // The modes don't run during a stun, so this holds the burst at 110. Afterwards he fires
      // again without aiming, and the count of fifteen starts over.
      if (in(b, SoldierMode::burst)) value(b, S::step_timer) = kFireFrom;
    });
  }
}

void soldier_defeated(GameFrame& f, FrameObject& n) {
  if (!any_body_in(f, n, SoldierMode::defeated)) return;
  mark_enemy_memory(f, n);
  // `stompable` 1 starts the knockout and 0 carries on the slide. It is read again for the second
  // test, so a change made in between takes effect in this pass.
  if (value(n, N::stompable) == 1) {
    start_soldier_knockout(f, n, kSoldier);
    write_soldier_records(f, n, kSoldier);
  }
  if (value(n, N::stompable) == 0) slide_and_land_soldier(f, n, kSoldier);
  if (value(n, N::health) <= 0) destroy_soldier(f, n, type_id::N_Soldier);
}

// New soldiers are set up first, then each loop finishes for the whole list before the next
// begins. Health is checked after the modes have run, and the last loop handles a defeat in the
// pass that caused it.
void soldier_main_group(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, soldier_setup);
  for_each_selected(npcs, [&](FrameObject& n, int i) {
    f.loop_index = i + 1;
    think(f, n);
  });
  for_each_selected(npcs, [&](FrameObject& n) { soldier_stun_hold_select(f, n); });
  for_each_selected(npcs, [&](FrameObject& n) {
    // Facing is used as a factor for offsets and speeds, and a 0 would cancel them: 450 * 0 throws
    // a grenade nowhere.
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
    // Fallen out of the room (a soldier standing in the room is above this line); the rest of
    // the placement and the hurt still run on the destroyed soldier to the pass's end.
    if (soldier_fell_out(f, n)) destroy_soldier(f, n, type_id::N_Soldier);
    place_soldier_bodies(f, n, type_id::N_Soldier);
    soldier_hurt_and_defeat(f, n);
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    soldier_defeated(f, n);
  });
}

}  // namespace

void soldier_events(GameFrame& f) {
  if (area03_kind_on(f, npc_kind::soldier)) soldier_main_group(f);
}
