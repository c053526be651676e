// The rusher (kind 32): it lurks until the protagonist comes near and is seen, then hops back with
// an alert mark over its head, lands and charges, hurting him by touch, and gives up 150 ticks
// after it lost sight of him. Its body, a RusherBody, keeps the state.

#include <cmath>
#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::RusherBody;

enum class RusherState : int { lurk = 0, hop = 1, charge = 2 };

constexpr double kWidth = 66, kHeight = 80, kHealth = 70, kMaxSpeed = 350, kChallengeMaxSpeed = 400;
constexpr double kRusherDecelerate = 500, kRusherQuads = 3;
const std::string kWeaknesses = "1,1,1,1,1,1,80,1,1,1,1";
const std::string kWeakMulti = "0,0,0,0,0,0,0,0,0,0,1";
constexpr double kSightRange = 640, kStraightAbove = 64, kHopSpeed = 200;
constexpr double kHopTicks = 50, kGiveUpTicks = 150, kRushAnimationSpeed = 18;
constexpr double kContactReachX = 48, kContactReachY = 32;
constexpr int kStepFrameA = 3, kStepFrameB = 7;
constexpr double kStepPitchA = 1.65, kStepPitchB = 1.45, kStepVolume = -2;
// Written to findplayer to ask for a look at the protagonist. The states below then test for
// kNpcSeen as the answer and treat 0 as no request pending.
constexpr double kLook = -1;

double dx(GameFrame& f, const FrameObject& n) { return protagonist(f).exact_x - n.exact_x; }
// Measures between the middles of the two sprites, so different heights count. With both at y 500
// and heights of 64 and 80, the middles are 468 and 460 and the result is 8. The casts are there
// only to read the heights.
double dyc(GameFrame& f, const FrameObject& n) {
  const FrameObject& m = protagonist(f);
  return (m.exact_y - sprite_of(const_cast<FrameObject&>(m)).get_height() / 2) -
         (n.exact_y - sprite_of(const_cast<FrameObject&>(n)).get_height() / 2);
}
RusherState state_of(const FrameObject& b) { return state_in<RusherState>(value(b, B::state)); }
// Every change of state goes through here, because the hop and the charge both count from a timer
// of 0.
void enter(FrameObject& b, RusherState s) {
  set_state(value(b, B::state), s);
  value(b, B::timer) = 0;
}

// The NPC itself serves as the 66 by 80 box, while a separate body sprite carries the animation
// and the state. The body goes to the back of its layer.
void rusher_init(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::RusherBody, n.exact_x, n.exact_y, level_layer::sprites);
  body.move_to_back();
  Sprite& box = sprite_of(n);
  value(n, N::width) = kWidth;
  value(n, N::height) = kHeight;
  box.set_width(static_cast<float>(kWidth));
  box.set_height(static_cast<float>(kHeight));
  value(n, N::maxhealth) = kHealth;
  value(n, N::health) = kHealth;
  value(n, N::maxspeed) = global_number(f, global_value::challenge_level) > 0 ? kChallengeMaxSpeed : kMaxSpeed;
  value(n, N::decelerate) = kRusherDecelerate;
  for (alt::ValueSlot s : {N::vulnerable, N::seeme, N::stompable, N::enabled, N::usurper}) value(n, s) = 1;
  value(n, N::quads) = kRusherQuads;
  text(n, N::weaknesses) = kWeaknesses;
  text(n, N::weakmulti) = kWeakMulti;
}

void rusher_lurk(GameFrame& f, FrameObject& n, FrameObject& b) {
  // A request left unanswered from the pass before is cleared, then renewed below if the
  // protagonist is still within range. Out of range it stays cleared. The limit counts as inside:
  // offsets of 512 and 384 give exactly 640.
  if (value(n, N::findplayer) == kLook) value(n, N::findplayer) = 0;
  const double x = dx(f, n), y = dyc(f, n);
  if (std::sqrt(y * y + x * x) <= kSightRange && value(n, N::findplayer) == 0) value(n, N::findplayer) = kLook;
  bool above = false;
  // The absolute value covers below as well as above. Offsets of x 30, y 100 keep it lurking,
  // though he is seen, while x 100, y 100 starts the hop.
  if (value(n, N::findplayer) == kNpcSeen && std::abs(y) > kStraightAbove && std::abs(x) <= kStraightAbove) above = true;
  if (!above && value(n, N::findplayer) == kNpcSeen) {
    enter(b, RusherState::hop);
    value(n, N::direction) = sign(x);
    // The speed is opposite to the facing: with the protagonist on the right, direction is 1 and
    // speed is -200. If both stand at the same x the direction is 0, and the hop goes straight up.
    value(n, N::speed) = value(n, N::direction) * -kHopSpeed;
    value(n, N::speed2) = -kHopSpeed;
    show_from_start(sprite_of(b), "Fall");
  }
}

void rusher_hop(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(n, N::direction) == 0) value(n, N::direction) = 1;
  // The timer is 0 only on the hop's first pass, so one alert mark appears per hop.
  if (value(b, B::timer) == 0) spawn_alert_mark(f, n);
  value(b, B::timer) += frame_units();
  // Both conditions must hold: after an early landing it waits on the ground until 50 ticks have
  // passed, and after a long fall it charges on landing.
  if (value(n, N::air) == air_state::grounded && value(b, B::timer) >= kHopTicks) {
    enter(b, RusherState::charge);
    show_from_start(sprite_of(b), "Rush");
    value(n, N::findplayer) = kLook;
  }
}

// The timer counts unbroken time without sight. Each sighting sets it back to 0, so 149 ticks
// unseen and then a glimpse start the count again. In the air the count goes on, but giving up
// waits for the ground.
void rusher_rush(GameFrame&, FrameObject& n, FrameObject& b) {
  if (value(n, N::findplayer) == 0) value(n, N::findplayer) = kLook;
  if (value(n, N::findplayer) == kNpcSeen) value(b, B::timer) = 0;
  if (value(n, N::findplayer) == kLook) value(b, B::timer) += frame_units();
  if (value(n, N::air) == air_state::grounded && value(b, B::timer) >= kGiveUpTicks) {
    enter(b, RusherState::lurk);
    show_from_start(sprite_of(b), "Default");
    // charge_step has set this to 1 in the same pass, and lurk_step will not run before the next
    // one, so it is cleared here.
    value(n, N::moving) = 0;
  }
}

void rusher_footsteps(GameFrame& f, FrameObject& b) {
  Sprite& s = sprite_of(b);
  if (s.get_frame() == kStepFrameA) {
    value(b, B::stepped) = 1;
    play_sound_call(f, sound_id::swing, kStepPitchA, b.exact_x, kStepVolume, {type_id::NPC, type_id::RusherBody});
  }
  if (s.get_frame() == kStepFrameB) {
    value(b, B::stepped) = 1;
    play_sound_call(f, sound_id::swing, kStepPitchB, b.exact_x, kStepVolume, {type_id::NPC, type_id::RusherBody});
  }
}

void rusher_rush_contact(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  // The stepped mark gives one sound per footfall though a frame can last several passes. Frame 3
  // sounds once, any frame other than 3 and 7 clears the mark, and frame 7 can then sound.
  if (value(b, B::stepped) == 0) rusher_footsteps(f, b);
  if (s.get_frame() != kStepFrameA && s.get_frame() != kStepFrameB) value(b, B::stepped) = 0;
  const FrameObject& m = protagonist(f);
  // A ground pound prevents the touch from hurting him, as does a rusher that is not stompable at
  // the moment. Otherwise the two must be within 48 pixels across and 32 between their middles.
  if (value(m, alt::Mother::move1) != special_state::ground_pound && value(n, N::stompable) == 1 &&
      std::abs(n.exact_x - m.exact_x) <= kContactReachX && std::abs(dyc(f, n)) <= kContactReachY) {
    fortress_contact_hit(f);
  }
}

// Brings the animation in line with ground and state. The hop is left out because it starts "Fall"
// itself and keeps it while waiting on the ground. An animation already showing is not started
// again, which would hold it at its beginning.
void rusher_air_animation(FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  const RusherState st = state_of(b);
  if (value(n, N::air) != air_state::grounded && st != RusherState::hop && !s.animation_is("Fall")) show_from_start(s, "Fall");
  if (value(n, N::air) == air_state::grounded && st == RusherState::lurk && !s.animation_is("Default")) show_from_start(s, "Default");
  if (value(n, N::air) == air_state::grounded && st == RusherState::charge && !s.animation_is("Rush")) show_from_start(s, "Rush");
}

void lurk_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  value(n, N::moving) = 0;
  rusher_lurk(f, n, b);
}

void hop_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  // He is faced anew on each pass, but the hop's speed was fixed at take-off and does not follow.
  // rusher_hop turns a direction of 0 into 1.
  value(n, N::direction) = sign(dx(f, n));
  rusher_hop(f, n, b);
}

void charge_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  value(n, N::direction) = sign(dx(f, n));
  value(n, N::moving) = 1;
  rusher_rush(f, n, b);
}

using RusherStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);
// In order: a step that moves the rusher on lets the next state's step run in the same pass.
constexpr StateStep<RusherState, RusherStep> kRusherSteps[] = {
    {RusherState::lurk, lurk_step},
    {RusherState::hop, hop_step},
    {RusherState::charge, charge_step},
};

void rusher_states(GameFrame& f, FrameObject& n, FrameObject& b) {
  // The state is passed as a function so that it is read again before each step.
  run_steps_in_order(kRusherSteps, [&] { return state_of(b); }, f, n, b);
  // Contact depends on the animation and not on the state, so a charging rusher that is showing
  // "Fall" does not hurt by touch. The air animation is corrected afterwards and affects the next
  // pass's test.
  if (sprite_of(b).animation_is("Rush")) {
    sprite_of(b).set_animation_speed(kRushAnimationSpeed);
    rusher_rush_contact(f, n, b);
  }
  rusher_air_animation(n, b);
}

void rusher_body_reactions(GameFrame& f, FrameObject& b, FrameObject& n) {
  Sprite& s = sprite_of(b);
  // While it is not stompable the body's animation stands still and the speed is held at 0. The
  // next test resumes the animation once stompable is 1 again, unless the rusher is dying.
  if (value(n, N::stompable) != 1) {
    s.stop_animation();
    value(n, N::speed) = 0;
  }
  if (value(n, N::vulnerable) > kNpcDying && value(n, N::stompable) == 1) s.resume_animation();
  if (npc_hurt(n)) shake_body_around_owner(b, n);
  if (value(n, N::vulnerable) <= kNpcDying) {
    shake_body_around_owner(b, n);
    // The three colour channels go to full while the alpha is kept, so a fade already begun is not
    // undone.
    s.color = Color{kOpaque, kOpaque, kOpaque, s.color.a};
    b.set_layer(level_layer::front);
    s.stop_animation();
    // Kept last because it can remove the rusher, after which the body should not be used here.
    npc_remove_when_dead(f, b);
  }
}

}  // namespace

void rusher_events(GameFrame& f) {
  // New rushers get their bodies first, since the next call works on owners paired with bodies.
  // The body pass comes last, so it reacts to the speed and state set in this pass.
  start_new_npcs(f, rusher_init);
  each_owner_with_bodies(f, type_id::RusherBody, [&](FrameObject& n, FrameObject& b) { rusher_states(f, n, b); });
  for_each_instance(f, type_id::RusherBody, [&](FrameObject& b) { npc_body_follow_scaled(f, b, rusher_body_reactions); });
}
