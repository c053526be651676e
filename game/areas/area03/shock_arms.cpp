// The shock machine's arms (parts 4 and 5, frames 4 to 6): they run to their target x and wobble
// there, climb back to their home height, run a three-beat attack that ends in an aimed shot (pose
// 1) or a slam (pose 2), and while a shock sends the core to their side become cannons that fire
// at the protagonist on that side. Their state is the part's value 14.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

using namespace fight_keys::verbs;
using shock_keys::Key;

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace E = alt::Effects;

// Rates on this line and the next are multiplied by dt(), so they count per second; the angles 22,
// 10 and 55 are later multiplied by, or added to, the arm's facing.
constexpr double kRiseRate = 1000, kRunRate = 800, kLean = 22, kRest = 10, kRaised = 55;
constexpr double kWobbleRate = 400, kWobbleStart = 35, kWobbleFloor = 15, kWobbleDecay = 50;
// The two cannon sides lie 96 pixels either side of x 1280, which leaves a middle strip of 192
// pixels where neither arm aims.
constexpr double kImpactTilt = 13, kCannonSideRight = 1376, kCannonSideLeft = 1184;
constexpr double kShotShort = 200, kSlamBack = 350, kEaseRate = 5;
constexpr double kSlamRise = 60, kSlamFall = 2000, kSlamLand = 608, kSlamGround = 632, kSlamShake = 20;
constexpr double kArmSparkEvery = 0.1, kSmokeEvery = 0.08, kGlowAbove = 16;
constexpr int kArmRestFrame = 4, kCannonFrame = 5, kAimFrame = 5, kSlamFrame = 6, kRingFrame = 7;
constexpr double kRingShrink = 10, kRingSubOpacity = 800, kRingResize = 1600;
constexpr Color kBlue{0, 0, kOpaque, 0};

// The attack clock's beats (value 15, ticks): each window moves the clock past itself, so a beat
// fires once at any frame time.
struct Beat {
  // The window is half open: `from` is inside and `past` is outside. That is why `past` can double
  // as the value the clock is moved to: 7 in {5, 10} fires, the clock becomes 10, and 10 no longer
  // matches. A window must stay wider than one pass's advance or the clock can step over it.
  double from, past;
};
constexpr Beat kFirstImpact{5, 10}, kFirstRaise{20, 25}, kSecondImpact{30, 35}, kSecondRaise{45, 50};
constexpr Beat kThirdImpact{55, 65}, kEndImpact{2005, 2010}, kCharge{75, 80}, kChargeDone{85, 90};
constexpr Beat kShot{160, 165}, kCannonCharge{25, 30}, kCannonChargeDone{35, 40}, kCannonShot{125, 130};
// 2000 is a marker the clock is set to, not a time it counts up to: the shot jumps there at 260
// and the slam when the arm is home again. The end beats at 2005 and 2025 then follow for both
// attacks.
constexpr double kAttackFrom = 75, kAttackEnd = 2000, kAttackOver = 2025, kAimUntil = 120, kSparksFrom = 80;
constexpr double kSparksUntil = 160, kShotOver = 260, kSlamRiseFrom = 90, kSlamRiseUntil = 130;
constexpr double kSlamFallFrom = 160, kSlamFallUntil = 220, kSlamReturn = 290, kFallSoundUntil = 165;
// The cannon restarts at 30, just outside the charge window of 25 to 30. Rounds after the first
// therefore go straight to the white beat at 35 and the shot at 125, with no new glow or blue
// tint.
constexpr double kCannonSparks = 25, kCannonWrap = 250, kCannonRestart = 30;
// The side clock asks for an attack from 50 on, so restarting it at -50 gives a pause of 100 ticks
// and at -100 one of 150.
constexpr double kCooldown = -50, kFirstCooldown = -100;

// One set, kept in the frame's state, is handed to both arms, so these intervals are shared
// between them and are not per arm.
struct ArmTimers {
  EverySecondsMemo shot_sparks, cannon_sparks, slam_smoke;
  PassMemo fall_sound;
};

bool in(double t, Beat b) { return t >= b.from && t < b.past; }
// The same value has two meanings: ticks while the arm attacks, degrees of the wobble while it is
// idle. Each change between those uses must therefore set it afresh. It is returned by reference,
// so callers advance it in place.
double& clock(FrameObject& a) { return value(a, P::arm_phase); }
ArmState state(FrameObject& a) { return state_in<ArmState>(value(a, P::arm_state)); }
void set_state(FrameObject& a, ArmState s) { ::set_state(value(a, P::arm_state), s); }
// Writes three components and leaves the object's fourth as it was.
void tint(FrameObject& a, Color c) {
  a.color.r = c.r;
  a.color.g = c.g;
  a.color.b = c.b;
}
void whiten(FrameObject& a) { tint(a, Color{kOpaque, kOpaque, kOpaque, 0}); }
int ap_x(FrameObject& a) { return sprite_of(a).action_point_x(0); }
int ap_y(FrameObject& a) { return sprite_of(a).action_point_y(0); }
void arm_sound(GameFrame& f, sound_id::SoundId s, double frequency, double x, double volume, bool with_controller) {
  if (with_controller) {
    play_sound_call(f, s, frequency, x, volume, {type_id::BossPart, type_id::N_Controller});
  } else {
    play_sound_call(f, s, frequency, x, volume, {type_id::BossPart});
  }
}
// One string is reused for the spawn lists built here. A caller must start with an assignment,
// which drops the previous list, and must spawn before another helper builds its own.
std::string& built(GameFrame& f) { return f.state<Area03State>().built_list; }

// An attack draws the arm toward a point on its own side of the arena. The ease is signed, so an
// arm that starts on the inner side of the point comes back to it instead of running away.
void ease_toward(FrameObject& a, double point) { a.set_x(a.exact_x + (point - a.exact_x) * dt() * kEaseRate); }

// Turns the arm toward a point above the protagonist's feet, from whole-pixel positions. With y
// growing downward, a target straight below gives atan2 = 90 degrees; less the quarter turn that
// is 0, so the arm hangs at its usual rest tilt of 10 times its facing.
void aim(GameFrame& f, FrameObject& a) {
  FrameObject& m = protagonist(f);
  const double dx = trunc_i32(m.exact_x) - trunc_i32(a.exact_x);
  const double dy = trunc_i32(m.exact_y - kProtagonistAimAbove) - trunc_i32(a.exact_y);
  value(a, P::target_angle) = part_facing(a) * kRest + std::atan2(dy, dx) * kDegreesPerRadian - kQuarterTurn;
}

// The effect is created at the parked x, and the list carries the real point, 16 pixels above the
// arm's action point, along with the part number of the arm it belongs to.
void charge_glow(GameFrame& f, FrameObject& a) {
  std::string& list = built(f);
  list = "AnimFrame,33,#Type,3,#Variable6,";
  list += number_to_string(value(a, P::part));
  list += ",#X,";
  list += int_to_string(ap_x(a));
  list += ",#Y,";
  list += int_to_string(ap_y(a) - trunc_i32(kGlowAbove));
  spawn_effect_call(f, "Collisions", kParkedX, 0, list, {type_id::BossPart});
}

// Picks one of four right-angle turns, one of the frames 68 to 70, and an offset of -24 to 23
// pixels on each axis. The draws are separate statements so that their order stays fixed.
void spark(GameFrame& f, FrameObject& a) {
  const int angle = random_int(4) * kQuarterTurn;
  const int frame = 68 + random_int(3);
  const double y = ap_y(a) - 24 + random_int(48);
  const double x = ap_x(a) - 24 + random_int(48);
  std::string& list = built(f);
  list = "AnimFrame,";
  list += int_to_string(frame);
  list += ",#Opacity,200,#SubOpacity,1600,Angle,";
  list += int_to_string(angle);
  list += ",Width*,1.5,Height*,1.5";
  spawn_effect_call(f, "Sprites", x, y, list, {type_id::BossPart});
}

void start_charge(GameFrame& f, FrameObject& a) {
  arm_sound(f, sound_id::npc_alert, 1.4, ap_x(a), 3, false);
  charge_glow(f, a);
}

// Both attacks: blue and charging at 75, white again at 85.
void charge_beats(GameFrame& f, FrameObject& a, double& t) {
  // `t` refers to the arm's own clock, so a jump made here is seen by the caller in the rest of
  // the same pass.
  if (in(t, kCharge)) {
    t = kCharge.past;
    tint(a, kBlue);
    start_charge(f, a);
  }
  if (in(t, kChargeDone)) {
    t = kChargeDone.past;
    whiten(a);
  }
}

// The arm's shot from its action point; the aimed shot carries its aim point.
void fire_shot(GameFrame& f, FrameObject& a, bool aimed) {
  std::string& list = built(f);
  list = "#Grey,";
  list += number_to_string(value(a, P::part));
  if (aimed) {
    list += ",#Value2,13,#Value4,10,#DamageType,1,#Directional,40,#Value6,";
    list += number_to_string(value(a, P::aim_x));
    list += ",#Value7,";
    list += number_to_string(value(a, P::aim_y));
  } else {
    list += ",#Value2,13,#Value3,-1,#Value4,10,#DamageType,1,#Directional,40";
  }
  spawn_random_call(f, "Front", ap_x(a), ap_y(a), list, {type_id::BossPart});
  arm_sound(f, sound_id::buzz, 1.2, ap_x(a), 0, false);
}

void shock_arm_aimed_shot(GameFrame& f, FrameObject& a, ArmTimers& timers) {
  double& t = clock(a);
  // The aim is followed until 120 and then frozen, while the shot leaves at 160. Those 40 ticks
  // are the protagonist's time to move off the stored point.
  if (t >= kAttackFrom && t < kAimUntil) {
    aim(f, a);
    value(a, P::aim_x) = protagonist(f).exact_x;
    value(a, P::aim_y) = protagonist(f).exact_y - kProtagonistAimAbove;
  }
  charge_beats(f, a, t);
  // The charge beat moves the clock from 75 to 80, which is already the start of this range, so
  // sparks can begin on the pass that starts the charge.
  if (t >= kSparksFrom && t < kSparksUntil && timers.shot_sparks.due(f.total_time, kArmSparkEvery)) spark(f, a);
  if (in(t, kShot)) {
    t = kShot.past;
    fire_shot(f, a, true);
  }
  if (t >= kShotOver) t = kAttackEnd;
}

// Runs on each pass of the fall, after the caller has lowered the arm, so the hitbox and the smoke
// sit at the new height. The part below the landing test runs once, because it closes the fall
// window.
void shock_arm_slam_fall(GameFrame& f, FrameObject& a, ArmTimers& timers) {
  double& t = clock(a);
  if (t < kFallSoundUntil && timers.fall_sound.starts_run(f.frame_counter)) arm_sound(f, sound_id::swing, 1, a.exact_x, 5, true);
  const float middle = static_cast<float>((a.get_box_edge(BoxEdge::top) + a.get_box_edge(BoxEdge::bottom))) * 0.5f;
  // A fresh hitbox is spawned on each falling pass, centred on the middle of the arm's collision
  // box, so the damage travels down with the arm.
  spawn_hitbox_call(f, "Collisions", a.exact_x, middle, "HitPlayer,Damage,15,Height,200,Width,64",
                    {type_id::BossPart, type_id::N_Controller});
  if (timers.slam_smoke.due(f.total_time, kSmokeEvery)) {
    std::string& list = built(f);
    list = "Back,Animation,Smoke 2,Width*,2.5,Height*,2.5,#MoveDir,";
    list += int_to_string(-80 - random_int(21));
    list += ",#MoveSpeed,150";
    // The smoke goes on the arm's own layer; an arm without a layer falls back to the front one.
    spawn_effect_call(f, a.layer != nullptr ? a.layer->index : level_layer::front, a.exact_x, a.exact_y, list,
                      {type_id::BossPart, type_id::N_Controller});
  }
  // Landing is judged by the action point, the arm's tip, not by its position; the effects below
  // appear at the fixed ground height instead.
  if (ap_y(a) < kSlamLand) return;
  arm_sound(f, sound_id::boom, 0.6, a.exact_x, 0, true);
  arm_sound(f, sound_id::enemy_hit, 0.8, a.exact_x, 0, true);
  spawn_random_call(f, "Sprites", a.exact_x, kSlamGround, "#Value2,3", {type_id::BossPart, type_id::N_Controller});
  spawn_effect_call(f, "Front", a.exact_x, kSlamGround, "#Type,12,#Variable4,15,#Variable,-1250,#MoveDir,-110",
                    {type_id::BossPart, type_id::N_Controller});
  spawn_effect_call(f, "Front", a.exact_x, kSlamGround, "#Type,12,#Variable4,15,#Variable,-1250,#MoveDir,110",
                    {type_id::BossPart, type_id::N_Controller});
  // Moving the clock to 220 puts it outside the range 160 to 220, so neither the fall nor this
  // landing runs again in this attack.
  t = kSlamFallUntil;
  shake_view(f, kSlamShake, kSlamShake);
}

// After the charge the arm lifts slowly from 90 to 130, hangs until 160, falls, stays down until
// 290 and climbs home. It keeps easing sideways toward its point 350 pixels from the centre
// throughout.
void shock_arm_slam(GameFrame& f, FrameObject& a, ArmTimers& timers) {
  double& t = clock(a);
  charge_beats(f, a, t);
  const double facing = part_facing(a);
  ease_toward(a, shock_arena::centre_x - facing * kSlamBack);
  value(a, P::target_angle) = facing * kRest;
  if (t >= kSlamRiseFrom && t < kSlamRiseUntil) a.set_y(a.exact_y - dt() * kSlamRise);
  if (t >= kSlamFallFrom && t < kSlamFallUntil) {
    a.set_y(a.exact_y + dt() * kSlamFall);
    shock_arm_slam_fall(f, a, timers);
  }
  // The general climb in shock_arm_states skips attacking arms, so the slam brings itself back.
  // The end depends on height, not time: the clock runs on until the arm reaches its home height,
  // where it is clamped.
  if (t >= kSlamReturn) {
    a.set_y(a.exact_y - dt() * kRiseRate);
    if (value(a, P::home_y) >= a.exact_y) {
      arm_sound(f, sound_id::ball_burst, 0.8, a.exact_x, 0, true);
      a.set_y(value(a, P::home_y));
      t = kAttackEnd;
    }
  }
}

// The attack branches come first and the end beats after them, so an attack that sets the clock to
// 2000 is already treated as ended in the same pass.
void shock_arm_attack_sequence(GameFrame& f, FrameObject& a, ArmTimers& timers) {
  double& t = clock(a);
  bool impact = false;
  const double facing = part_facing(a);
  // The attack is chosen by the frame on show, not by the pose value written below. Reading it
  // once keeps the shot and the slam from both running in one pass.
  const int frame = sprite_of(a).get_frame();
  if (frame == kAimFrame && t >= kAttackFrom && t < kAttackEnd) {
    ease_toward(a, shock_arena::centre_x - facing * kShotShort);
    shock_arm_aimed_shot(f, a, timers);
  }
  if (frame == kSlamFrame && t >= kAttackFrom && t < kAttackEnd) shock_arm_slam(f, a, timers);
  if (t >= kAttackEnd) {
    // The exact comparison is sound because 2000 is assigned, not counted to. The next pass adds
    // to the clock first, so this raise happens once.
    if (t == kAttackEnd) value(a, P::target_angle) = facing * kRaised;
    if (in(t, kEndImpact)) {
      t = kEndImpact.past;
      value(a, P::arm_pose) = 0;
      impact = true;
    }
    if (t >= kAttackOver) {
      set_state(a, ArmState::idle);
      // The clock becomes the wobble's angle again from here. Zero also lies below the first beat
      // at 5, so none of the windows further down fires on this pass.
      t = 0;
      FrameObject& m = protagonist(f);
      // Adding the character's number to left_arm gives the arm on the played character's side.
      // The other arm finishing leaves the side clock alone.
      if (value(a, P::part) == value(m, alt::Mother::character) + shock_part::left_arm) {
        set(f, Key::sidebehave, kCooldown);
        // Hits count this value up, so zero means the machine has not been hurt yet; the longer
        // pause then replaces the one just set.
        if (get(f, Key::hp) == 0) set(f, Key::sidebehave, kFirstCooldown);
      }
    }
  }
  if (in(t, kFirstImpact)) {
    t = kFirstImpact.past;
    value(a, P::arm_pose) = random_int(2) + 1;
    impact = true;
  }
  if (in(t, kFirstRaise)) {
    value(a, P::target_angle) = facing * kRaised;
    t = kFirstRaise.past;
  }
  if (in(t, kSecondImpact)) {
    t = kSecondImpact.past;
    value(a, P::arm_pose) = 0;
    impact = true;
  }
  if (in(t, kSecondRaise)) {
    value(a, P::target_angle) = facing * kRaised;
    t = kSecondRaise.past;
  }
  if (in(t, kThirdImpact)) {
    t = kThirdImpact.past;
    // This draw decides the attack, since the branches above wait for 75. The pose drawn at 5 is
    // just a feint: it is cleared again at 30.
    value(a, P::arm_pose) = random_int(2) + 1;
    impact = true;
  }
  // An impact shares one ending, whichever beat caused it: tilt, sound and ring. It comes last so
  // that its tilt of 13 has the final word on the target angle.
  if (!impact) return;
  value(a, P::target_angle) = facing * kImpactTilt;
  arm_sound(f, sound_id::swing, 1.2, a.exact_x, 0, false);
  Sprite& ring = new_sprite(f, type_id::Effects, ap_x(a), ap_y(a), level_layer::front);
  ring.force_frame(kRingFrame);
  // The ring starts at a tenth of its frame's size, then gets the fade and resize values it
  // carries on with.
  ring.set_width(static_cast<float>(ring.get_width() / kRingShrink));
  ring.set_height(static_cast<float>(ring.get_height() / kRingShrink));
  value(ring, E::subopacity) = kRingSubOpacity;
  value(ring, E::resize) = kRingResize;
}

// The cannon clock counts while the protagonist is on this arm's side. Leaving that side sets it
// to zero, so the next shot needs a full charge from the start.
void shock_arm_cannon_mode(GameFrame& f, FrameObject& a, ArmTimers& timers) {
  double& c = value(a, P::cannon_clock);
  const double mx = protagonist(f).exact_x;
  const bool right = value(a, P::part) == shock_part::right_arm;
  const bool left = value(a, P::part) == shock_part::left_arm;
  const bool on_side = (right && mx > kCannonSideRight) || (left && mx < kCannonSideLeft);
  if ((right || left) && on_side) {
    aim(f, a);
    c += frame_units();
  } else if (right || left) {
    value(a, P::target_angle) = part_facing(a) * kRest;
    c = 0;
  }
  if (in(c, kCannonCharge)) {
    c = kCannonCharge.past;
    start_charge(f, a);
    tint(a, kBlue);
  }
  if (in(c, kCannonChargeDone)) {
    c = kCannonChargeDone.past;
    whiten(a);
  }
  if (c >= kCannonSparks && timers.cannon_sparks.due(f.total_time, kArmSparkEvery)) spark(f, a);
  if (in(c, kCannonShot)) {
    c = kCannonShot.past;
    fire_shot(f, a, false);
  }
  if (c >= kCannonWrap) c = kCannonRestart;
}

// Runs the arm toward its target x, leaning 22 degrees against or with its rest tilt. On arrival x
// is set to exactly the target, which the equality tests in the other steps rely on, and which
// also keeps the second branch from running on the same pass.
void shock_arm_move_to_target(FrameObject& a) {
  const double facing = part_facing(a);
  if (a.exact_x > value(a, P::arm_target_x)) {
    value(a, P::target_angle) = facing * kRest - kLean;
    a.set_x(a.exact_x - dt() * kRunRate);
    if (value(a, P::arm_target_x) >= a.exact_x) {
      value(a, P::wobble_amplitude) = kWobbleStart;
      // Starts the wobble so that its first swing goes against the lean. After a run to the left,
      // facing 1 gives 0 and facing -1 gives 180 degrees; the sine times the facing is positive
      // next in both cases, while the lean was -22.
      clock(a) = kQuarterTurn - facing * kQuarterTurn;
      a.set_x(value(a, P::arm_target_x));
    }
  }
  if (value(a, P::arm_target_x) > a.exact_x) {
    value(a, P::target_angle) = facing * kRest + kLean;
    a.set_x(a.exact_x + dt() * kRunRate);
    if (a.exact_x >= value(a, P::arm_target_x)) {
      value(a, P::wobble_amplitude) = kWobbleStart;
      clock(a) = facing * kQuarterTurn + kQuarterTurn;
      a.set_x(value(a, P::arm_target_x));
    }
  }
}

void shock_arm_wobble(FrameObject& a) {
  if (clock(a) >= kFullTurn) clock(a) -= kFullTurn;
  // The swing shrinks from 35 to 15 in 0.4 seconds and then stays there, so a resting arm keeps
  // moving between -5 and 25 degrees, times its facing.
  value(a, P::wobble_amplitude) -= dt() * kWobbleDecay;
  if (value(a, P::wobble_amplitude) < kWobbleFloor) value(a, P::wobble_amplitude) = kWobbleFloor;
  value(a, P::target_angle) = (value(a, P::wobble_amplitude) * sin_deg(clock(a)) + kRest) * part_facing(a);
}

void shock_arm_enter_cannon_mode(FrameObject& a) {
  // The amplitude test makes an arm that has just arrived settle first, about 0.4 seconds, before
  // it can turn into a cannon.
  if (state(a) == ArmState::idle && value(a, P::wobble_amplitude) <= kWobbleFloor && a.exact_x == value(a, P::arm_target_x) &&
      value(a, P::arm_follow) == 1) {
    set_state(a, ArmState::cannon);
    clock(a) = 0;
  }
}

// An arm is recognised by its animation and frame, not by its part number. Any frame forced on an
// arm must stay within 4 to 6, or the steps below no longer find it.
bool is_arm(FrameObject& o) {
  Sprite& s = sprite_of(o);
  return s.animation_is("Sozak") && s.get_frame() >= kArmRestFrame && s.get_frame() <= kSlamFrame;
}
template <class Fn>
void for_each_arm(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (is_arm(o)) fn(o);
  });
}

}  // namespace

// Each step goes over all arms before the next begins, so a state set by one step is acted on by
// later ones in the same pass. A requested attack gets its first ticks at once, and an arm made a
// cannon is handled as one immediately. Reordering the steps would delay or skip these handovers.
void shock_arm_states(GameFrame& f) {
  ArmTimers& timers = f.state<ArmTimers>();
  // Cannon arms are left out so that the blue of their charge lasts until their own clock turns
  // them white.
  for_each_arm(f, [](FrameObject& a) {
    if (state(a) != ArmState::cannon) whiten(a);
  });
  for_each_arm(f, [](FrameObject& a) {
    if (value(a, P::arm_state) < as_number(ArmState::cannon)) value(a, P::cannon_clock) = 0;
  });
  bool risen = false;
  double risen_x = 0;
  for_each_arm(f, [&](FrameObject& a) {
    if (state(a) == ArmState::attacking || a.exact_y <= value(a, P::home_y)) return;
    a.set_y(a.exact_y - dt() * kRiseRate);
    if (value(a, P::home_y) >= a.exact_y) {
      // Both arms can get home in one pass; the sound then plays once, at the x of the first.
      if (!risen) risen_x = a.exact_x;
      risen = true;
      a.set_y(value(a, P::home_y));
    }
  });
  if (risen) arm_sound(f, sound_id::ball_burst, 0.8, risen_x, 0, false);
  // A cannon whose target x has moved goes back to idle here, before the running step, so it sets
  // off on this same pass. The end of the shock does not by itself end cannon mode.
  for_each_arm(f, [](FrameObject& a) {
    if (a.exact_x != value(a, P::arm_target_x) && value(a, P::arm_state) >= as_number(ArmState::cannon)) {
      set_state(a, ArmState::idle);
      clock(a) = 0;
    }
  });
  for_each_arm(f, [](FrameObject& a) {
    if (state(a) != ArmState::idle || a.exact_x == value(a, P::arm_target_x)) return;
    sprite_of(a).force_frame(kArmRestFrame);
    shock_arm_move_to_target(a);
  });
  for_each_arm(f, [](FrameObject& a) {
    if (state(a) != ArmState::idle || a.exact_x != value(a, P::arm_target_x)) return;
    clock(a) += dt() * kWobbleRate;
    sprite_of(a).force_frame(kArmRestFrame);
    shock_arm_wobble(a);
  });
  for_each_arm(f, [](FrameObject& a) {
    if (state(a) != ArmState::attack_requested) return;
    const double facing = part_facing(a);
    set_state(a, ArmState::attacking);
    clock(a) = 0;
    // The shown angle is snapped to rest, so the opening raise starts from the same tilt wherever
    // the wobble was.
    value(a, P::current_angle) = facing * kRest;
    value(a, P::target_angle) = facing * kRaised;
  });
  int loop = 0;
  for_each_arm(f, [&](FrameObject& a) {
    if (state(a) != ArmState::attacking) return;
    f.loop_index = ++loop;
    clock(a) += frame_units();
    shock_arm_attack_sequence(f, a, timers);
  });
  const double shock = get(f, Key::shock), balance = get(f, Key::moveto);
  for_each_arm(f, [&](FrameObject& a) {
    if (shock == 0) return;
    if ((value(a, P::part) == shock_part::left_arm && balance == 1) || (value(a, P::part) == shock_part::right_arm && balance == -1)) {
      shock_arm_enter_cannon_mode(a);
    }
  });
  for_each_arm(f, [&](FrameObject& a) {
    if (state(a) != ArmState::cannon) return;
    // This is the default; cannon mode replaces it with the aimed angle while the protagonist is
    // on the arm's side.
    value(a, P::target_angle) = part_facing(a) * kRest;
    sprite_of(a).force_frame(kCannonFrame);
    shock_arm_cannon_mode(f, a, timers);
  });
}

// The shock machine toward the arena's sides: while the core stands at home it marks the lit floor
// tile and runs the side clock that makes the arm on the played character's side attack; once hurt
// enough it drops goo on a clock; and in the first stage its core slides across to the far side
// whenever the side counter has built up, while its shocks can reach the pilot box.
//
// The goo drops of the side group wait for "sozak_hp" 600, which the fight never reaches (hits add
// 100 and the fight ends at "sozak_hp2"); the first stage's own clock is the one that drops them.

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace E = alt::Effects;
namespace N = alt::NPC;

constexpr double kMarkerBelow = 8;
constexpr double kSideAttackFrom = 50, kSideAttackBelow = 800, kSideAttackRestart = 200;
constexpr double kDropFromHp = 600, kDropEvery = 200, kDropRestart = -200, kHardDropRestart = 150;
// The stops lie 320 pixels either side of the machine's home x.
constexpr double kSideKickFrom = 250, kMachineHomeX = 1280, kLeftStop = 960, kRightStop = 1600;
constexpr double kSlideTurnRate = 600, kSlideRate = 1200, kStopSway = 50;
constexpr double kStageDropEvery = 100, kStageDropRestart = -100;
constexpr double kSlideSoundPitch = 0.4, kKickVolume = 0, kStopVolume = -2;

FrameObject* first_part(GameFrame& f, int part) { return shock_first_part(f, part); }
bool any_effect(GameFrame& f, int kind) {
  bool found = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) { found = found || (value(e, E::type) == kind); });
  return found;
}

void drop_goo(GameFrame& f) {
  // Clears the frame's shared parameter count, so that one left by an earlier call does not carry
  // into the drop.
  f.params.count = 0;
  shock_boss_goop_drop(f);
}

// The lit floor tile lets the core expose a lever, and the side group marks it once.
void shock_boss_place_floor_marker(GameFrame& f) {
  FrameObject* tile = nullptr;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (tile == nullptr && sprite_of(p).animation_is("5") && sprite_of(p).get_frame() == shock_arena::tile_resting) tile = &p;
  });
  if (tile == nullptr) return;
  set(f, Key::noflash, 0);
  // The flag above is cleared on each pass with a lit tile; this test is what keeps the marker to
  // one.
  if (any_effect(f, isle_effect::target_marker)) return;
  const float x = (static_cast<float>(tile->get_box_edge(BoxEdge::left)) + static_cast<float>(tile->get_box_edge(BoxEdge::right))) / 2.0f;
  Sprite& marker = new_sprite(f, type_id::Effects, x, tile->exact_y + kMarkerBelow, level_layer::front);
  marker.set_visible(false);
  value(marker, E::type) = isle_effect::target_marker;
  scene_table(f).set_double_if_absent("flashtileage", 0);
}

// The arm on the played character's side attacks when idle and back at its height.
void shock_boss_request_side_attack(GameFrame& f) {
  const int arm_part = trunc_i32(value(protagonist(f), alt::Mother::character)) + shock_part::left_arm;
  FrameObject* arm = first_part(f, arm_part);
  // Refuses when the arm is missing, busy or still below its home height (a larger y). The side
  // clock is then left running, so the request is tried again on a later pass.
  if (arm == nullptr || value(*arm, P::arm_state) != 0 || arm->exact_y > value(*arm, P::home_y)) return;
  value(*arm, P::arm_state) = 1;
  set(f, Key::sidebehave, kSideAttackRestart);
}

// Direction 1 slides the core left to 960 and -1 right to 1600. The side value is plus or minus 1
// after a kick, so here it also serves as the sign for turning the two rail ends.
void shock_boss_side_slide(GameFrame& f, FrameObject& core, double direction) {
  const double behave = get(f, Key::sidebehave);
  for (int part : {shock_part::rail_end_left, shock_part::rail_end_right}) {
    if (FrameObject* p = first_part(f, part)) value(*p, P::target_angle) -= behave * kSlideTurnRate * dt();
  }
  core.set_x(core.exact_x - direction * kSlideRate * dt());
  const bool stopped = direction > 0 ? core.exact_x <= kLeftStop : core.exact_x >= kRightStop;
  if (!stopped) return;
  set(f, Key::sidebehave, 0);  // a clock, not a state
  // The core is clamped to the stop, and its shown angle is thrown 50 degrees off a target of 0,
  // which leaves it a sway to recover from.
  core.set_x(direction > 0 ? kLeftStop : kRightStop);
  value(core, P::target_angle) = 0;
  value(core, P::shown_angle) = direction * kStopSway;
  play_sound_call(f, sound_id::clink, kSlideSoundPitch, core.exact_x, kStopVolume, {type_id::BossPart});
}

// A shock touching the pilot box is marked as a hit on it.
void shock_boss_mark_target_shock(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) != effect_kind::rocket_bomb) return;
    bool hit = false;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      hit = hit || (value(n, N::type) == isle_box::pilot_box && n.overlaps(e));
    });
    if (hit) value(e, E::variable6) = 1;
  });
}

void shock_boss_stage1_reinforcements(GameFrame& f) {
  add(f, Key::coptrollers, frame_units());
  // Taking the same amount off again holds the clock still while a spawner is hatching.
  if (any_effect(f, effect_kind::hatching_spawner)) add(f, Key::coptrollers, -frame_units());
  if (get(f, Key::coptrollers) < kStageDropEvery) return;
  set(f, Key::coptrollers, kStageDropRestart);
  drop_goo(f);
}

}  // namespace

void shock_boss_side_events(GameFrame& f) {
  if (get(f, Key::inmiddle) == 1) shock_boss_place_floor_marker(f);
  if (get(f, Key::inmiddle) == 1) add(f, Key::sidebehave, frame_units());
  if (get(f, Key::inmiddle) != 1 && get(f, Key::shock) != 0) set(f, Key::sidebehave, 0);  // a clock, not a state
  if (get(f, Key::shock) == 0) scene_table(f).set_double_if_absent("keeptheshock", 0);
  // Read after the clock has been advanced or cleared above, so the test below sees this pass's
  // value. A request restarts the clock at 200, still inside the range 50 to 800.
  const double behave = get(f, Key::sidebehave);
  if (behave >= kSideAttackFrom && behave < kSideAttackBelow && fight_keys::state_is(f, Key::character, TagSwitch::off)) shock_boss_request_side_attack(f);
  const double challenge = global_number(f, global_value::challenge_level);
  const int bodies = f.instances(type_id::FirstAreaEnemyBody).size();
  const bool normal = challenge == 0 && bodies == 0, harder = challenge > 0 && bodies <= 1;
  if (get(f, Key::hp) < kDropFromHp || !(normal || harder)) return;
  add(f, Key::coptrollers, frame_units());
  if (get(f, Key::coptrollers) < kDropEvery) return;
  set(f, Key::coptrollers, normal ? kDropRestart : kHardDropRestart);
  drop_goo(f);
}

void shock_boss_stage1_side_events(GameFrame& f) {
  FrameObject* core = first_part(f, shock_part::core);
  // A slide needs 250 built up and no slide under way. A core right of 1280 gets 1 and goes left;
  // one on the left gets -1 and goes right.
  if (core != nullptr && get(f, Key::sides) >= kSideKickFrom && get(f, Key::sidebehave) == 0) {  // a clock, not a state
    add(f, Key::sidebehave, sign(core->exact_x - kMachineHomeX));
    // Subtracting keeps the surplus: 300 leaves 50 toward the next slide.
    add(f, Key::sides, -kSideKickFrom);
    play_sound_call(f, sound_id::swing, kSlideSoundPitch, core->exact_x, kKickVolume, {type_id::BossPart});
  }
  // The side value is read again, so a slide begins on the pass of its kick. When it stops, the
  // value is 0 and the opposite branch is not taken.
  if (core != nullptr && get(f, Key::sidebehave) > 0) shock_boss_side_slide(f, *core, 1);
  if (core != nullptr && get(f, Key::sidebehave) < 0) shock_boss_side_slide(f, *core, -1);
  shock_boss_mark_target_shock(f);
  shock_boss_stage1_reinforcements(f);
}
