// The helicopter fight's second phase, run while "heli_mode" is 12 or more: the helicopter falls
// into the arena (crash), rises on its arms (rise_on_arms), fights on foot (on_foot) until its hit
// box's health is gone, and burns (defeat), which hands over to the room's story scene, or to the
// hub in the boss rush. On foot it walks toward the protagonist in 105-px steps, picks its attacks
// in cycles of rotor or bombs, the other one, then the beam, shows two hints, flashes red when
// hurt and hurts on rotor contact. Its attacks: the rotor, tilted forward and walking right while
// its nose grinds sparks; the beam, charged and fired from the cannon; three shockers.

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/areas/extra/extra.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "game/world/explosive_bodies.h"
#include "game/world/world.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/sprite.h"

namespace helicopter {

namespace {

namespace H = alt::BossPart::Helicopter;
using State = HelicopterBossState;

constexpr double kHitBoxHealth = 1400, kBarKind = 2;
// These are readings of the arrival clock, heli_mode2, at 60 ticks a second. The drop is set up
// between 5 and 10, the body falls from 10, and it lands at the first update that finds 31 or
// more. About 21 ticks at 1500 px a second bring y from -360 to a little under 200, and the
// landing then sets 232 exactly.
constexpr double kDropFrom = 5, kFallStart = 10, kLanding = 31, kFallUntil = 50;
constexpr double kDropX = 4160, kDropY = -360, kFallX = 900, kFallY = 1500;
constexpr double kLandedY = 232, kHitBoxWidth = 0.9, kHitBoxHeight = 0.7;
constexpr double kSlowMotion = 50, kSlowMotionRush = 80;
// The rise clock runs in degrees, 180 of them in one second. Every piece moves right by 180 px a
// second up to 135 degrees (0.75 s, 135 px) and by another 60 px a second all the way (60 px), so
// about 195 px in all.
constexpr double kRiseRate = 180, kRiseEnd = 180, kRiseFast = 135, kRiseFastX = 180, kRiseSlowX = 60;
constexpr double kRiseTilt = 25, kRiseLift = 64, kForearm7Angle = 65, kForearm8Angle = 10, kForearmSway = 12;
constexpr double kStandingTilt = -18, kForearmDrop = 155, kForearmSpread = 96;
// This is the clock value given to the first rotor attack. That attack starts walking at 50, so
// the helicopter steps off at once instead of tilting on the spot first.
constexpr double kAttackEntry = 50;
// On foot: a choice every 25 idle ticks; steps of 21 ticks at 300 px a second; the walk follows
// the protagonist beyond 720 px up to 18 steps; a hit with "vulnerable" in (-25, -12] steps back.
constexpr double kChoiceEvery = 25, kStepEnd = 22, kStepSpeed = 300, kFollowBeyond = 720, kWalkSteps = 18;
constexpr double kHurtTop = -12, kHurtFloor = -25, kRotorPiece = 11;
constexpr int kStepDusts = 3;
// The hints: the first once it has walked 12 steps with the health above half, the second below it.
constexpr double kHintSteps = 12, kHintRate = 40, kFirstHintAt = 15, kFirstHintShown = 100;
// The hint clock, heli_text, holds both hints: 0 is none yet, 1 to 15 the wait for the first, 100
// the first shown, 105 to 200 the wait for the second, and 200 or more both finished. At 40 a
// second the waits last about 0.35 s and 2.4 s.
constexpr double kSecondHintFrom = 105, kSecondHintAt = 200;
constexpr int kFirstHintLine = 453, kSecondHintLine = 452;
// The attacks: the rotor tilts to 36 and grinds from 28 walking to step 20; the beam tilts to -4;
// the bombs to 2, three shockers from the cannon (action point 6) at the floor's height.
constexpr double kRotorTilt = 36, kGrindFrom = 28, kRotorWalkSteps = 20, kBeamTilt = -4, kBombTilt = 2;
constexpr double kNoseReach = 393, kChallengeBombEvery = 1.3, kRotorBoxHeight = 160, kShockerLaunchY = 336;
constexpr double kBeamDamage = 20, kBeamLength = 1280, kBeamHeight = 80;
constexpr int kLaunchPuffs = 6;
constexpr int kRiseSmokes = 3, kRiseLine = 455, kForearm7Frame = 6, kForearm8Frame = 7;
// The defeat: the story scene after 100 ticks, the hub in the boss rush after 125.
constexpr double kBombsGoneBy = 5, kWreckBlastEvery = 8, kSceneStopsWreck = 955, kReturnAt = 100, kReturnBy = 105;
constexpr double kRushAt = 125, kDefeatUntil = 1000, kWreckSpread = 150;
constexpr double kWalkOffX = 7728;
const char* const kHitBoxWeak = "1,1,1,1,1,0,0,1,1,1,1";


bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), story_flag::bossrush); }

// The phase selects its pieces, hit box, seat, beams and bombs by kind alone, as its rules do: one
// destroyed earlier in the pass is still selected to the pass's end.
FrameObject* piece(GameFrame& f, double n) {
  // The result is null when no such piece exists, and each caller tests for that before using it.
  FrameObject* found = first_of_kind(f, type_id::BossPart, H::piece, n);
  return found;
}
template <class Fn>
void each_hit_box(GameFrame& f, Fn fn) {
  // The hit box is an NPC apart from the boss pieces, so health, weaknesses and the "vulnerable"
  // counter are read from it and not from the body.
  for_each_instance(f, type_id::NPC, [&](FrameObject& b) {
    if (value(b, alt::NPC::type) == npc_kind::helicopter_body) fn(b);
  });
}
template <class Fn>
void each_seat(GameFrame& f, Fn fn) {
  for_each_of_kind(f, type_id::Demo, alt::Demo::id, 2, fn);
}

void init_helicopter_b_keys(GameFrame& f) {
  // This is called at the top of each update, and the presence of heli_topspeed means the set-up
  // has been done, so later calls return here.
  if (has(f, Key::heli_topspeed)) return;
  insert_helicopter_defaults(f);
  // A helicopter the first phase has left is not built twice.
  if (helicopter_body(f) != nullptr) return;
  f.params.count = 0;
  section2_spawn_helicopter(f);
}

// --- the arrival ---

void heli_b_arrival_setup(GameFrame& f) {
  // The seat is turned to the left, and its animation starts and ends at the same value, 2, with
  // no next animation queued.
  each_seat(f, [](FrameObject& seat) {
    value(seat, alt::Demo::direction) = -1;
    text(seat, alt::Demo::animation) = "Heli Sit3";
    value(seat, alt::Demo::nextanim) = 0;
    value(seat, alt::Demo::animstart) = 2;
    value(seat, alt::Demo::animend) = 2;
  });
  if (FrameObject* body = helicopter_body(f)) {
    value(*body, H::tilt_angle) = -25;
    for_each_instance(f, type_id::N_Chrome, [&](FrameObject& c) { c.move_in_front(*body); });
  }
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == heli_effect::pilot_piece2) e.destroy();
  });
  // Pieces whose placement flag is 1 go to the front layer. The landing later gives pieces 7 to 10
  // the flag 2.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (value(p, H::placement_flag) == 1) p.set_layer(level_layer::front);
  });
}

void heli_b_arrival_fall(GameFrame& f) {
  // Only the body is moved here, by speed times the frame's time, so the path does not depend on
  // the frame rate. Pieces 9 and 10 get fixed pose values again on each update of the fall.
  if (FrameObject* body = helicopter_body(f)) body->set_position(body->exact_x + kFallX * dt(), body->exact_y + kFallY * dt());
  if (FrameObject* arm = piece(f, 9)) {
    value(*arm, H::length_fraction) = -128;
    value(*arm, H::tilt_angle) = -195;
    value(*arm, H::angle_offset) = 80;
  }
  if (FrameObject* arm = piece(f, 10)) {
    value(*arm, H::length_fraction) = -128;
    value(*arm, H::tilt_angle) = -240;
    value(*arm, H::angle_offset) = 5;
  }
}

void heli_b_ready_hitbox(GameFrame& f) {
  // The landing has just written its own slow-motion length of 50, so this has to come after it
  // for the boss rush's 80 to stand.
  if (boss_rush(f)) global_number(f, global_value::slow_motion_timer) = kSlowMotionRush;
  each_hit_box(f, [&](FrameObject& box) {
    value(box, alt::NPC::vulnerable) = 1;
    text(box, alt::NPC::weaknesses) = kHitBoxWeak;
    // The health comes from the stored heli_healthbar, and the box starts full.
    value(box, alt::NPC::maxhealth) = get(f, Key::heli_healthbar);
    value(box, alt::NPC::health) = value(box, alt::NPC::maxhealth);
    // Both sides are fractions of the sprite's width, the height too: a sprite 400 px wide gives a
    // box of 360 by 280.
    const double w = sprite_of(box).get_width();
    value(box, alt::NPC::width) = kHitBoxWidth * w;
    value(box, alt::NPC::height) = kHitBoxHeight * w;
  });
  if (FrameObject* body = helicopter_body(f)) {
    // The y is corrected before heli_x and heli_y are recorded. Those two are the standing
    // position that the rise, the end of a step and the snap all measure from, so recording them
    // first would keep the uneven height of the fall.
    body->set_y(kLandedY);
    value(*body, H::angle_term) = 0;
    insert(f, Key::heli_x, body->exact_x);
    insert(f, Key::heli_y, body->exact_y);
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (value(p, H::piece) >= 7 && value(p, H::piece) <= 10) value(p, H::placement_flag) = 2;
  });
  if (FrameObject* forearm = piece(f, 7)) {
    // The forearms' bob_phase is used as a sign, 1 for piece 7 and -1 for piece 8. A step compares
    // it with heli_tilt times heli_movex to find which forearm swings forward, so the two must
    // stay opposite and exactly 1 and -1.
    value(*forearm, H::bob_phase) = 1;
    sprite_of(*forearm).force_frame(kForearm7Frame);
  }
  if (FrameObject* forearm = piece(f, 8)) {
    value(*forearm, H::bob_phase) = -1;
    sprite_of(*forearm).force_frame(kForearm8Frame);
  }
  f.params.count = 0;
  // The snap does nothing while heli_mode is below the rise and leaves the forearms alone while
  // heli_tilt is negative. The landing therefore sets both keys before it calls this method, and
  // heli_y is recorded a few lines up.
  snap_heli_b_parts_call(f);
  show_boss_health_bar_call(f, kBarKind, 0);
}

void heli_b_landing(GameFrame& f) {
  // The state changes first, and the update tests for the rise right after the arrival, so the
  // rise already begins in the update of the landing. Changing the state also keeps the landing
  // from running twice.
  set_state(f, Key::heli_mode, State::rise_on_arms);
  set(f, Key::heli_mode2, 0);  // the rise clock, not a state
  set(f, Key::heli_tilt, 1);
  set(f, Key::heli_movex, 1);
  // From here on heli_gox is the step clock (0 while standing), heli_moveangle the net count of
  // steps to the right, heli_topspeed the count of idle ticks, and heli_text the hint clock.
  for (Key key : {Key::heli_gox, Key::heli_goy, Key::heli_topspeed, Key::heli_moveangle, Key::heli_text}) set(f, key, 0);
  remove(f, Key::bossmax);
  shake_view(f, 20, 10);
  change_music_call(f, 4, 1, 0, 0);
  if (FrameObject* hero = first_of(f, type_id::Tavik)) value(*hero, alt::Tavik::idle) = 1;
  play_sound_call(f, sound_id::boom, 0.55, 0, -6);
  play_sound_call(f, sound_id::explosion, 0.55, 0, -6);
  play_sound_call(f, sound_id::boing, 0.5, 0, -4);
  global_number(f, global_value::slow_motion_timer) = kSlowMotion;
  heli_b_ready_hitbox(f);
}

void heli_b_arrival(GameFrame& f) {
  add(f, Key::heli_mode2, frame_units());
  // The missing health key marks the first update of the arrival, so the health, the attack cycle
  // and the bar are set up once.
  if (!has(f, Key::heli_healthbar)) {
    insert(f, Key::heli_healthbar, kHitBoxHealth);
    insert(f, Key::heli_behave, as_number(CycleAttack::rotor));
    insert(f, Key::heli_behave2, as_number(AttackCycle::first));
    show_boss_health_bar_call(f, kBarKind, 0);
  }
  // The clock jumps from this window straight to 10, which makes the drop happen once. The next
  // test then sees 10, so the fall starts in the same update.
  if (get(f, Key::heli_mode2) >= kDropFrom && get(f, Key::heli_mode2) < kFallStart) {
    set(f, Key::heli_mode2, kFallStart);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      p.set_position(kDropX, kDropY);
      p.color = Color{255, 255, 255, p.color.a};
    });
    heli_b_arrival_setup(f);
  }
  if (get(f, Key::heli_mode2) >= kFallStart && get(f, Key::heli_mode2) < kFallUntil) heli_b_arrival_fall(f);
  // The fall moves the body once more before this, in the same update. The landing overwrites the
  // y but keeps the x the fall has reached.
  if (get(f, Key::heli_mode2) >= kLanding && get(f, Key::heli_mode2) < kFallUntil) heli_b_landing(f);
}

// --- the rise ---

void heli_b_rise_smoke(GameFrame& f) {
  FrameObject* forearm = piece(f, 7);
  if (forearm == nullptr) return;
  Sprite& smoke = new_sprite(f, type_id::Effects, forearm->exact_x + 32, forearm->exact_y + 48, level_layer::front);
  smoke.set_animation("Smoke 2");
  // The heading is a whole number from 0 to 45 and the speed one from 250 to 350, so the puffs fan
  // out unevenly. They are drawn behind the forearm.
  value(smoke, alt::Effects::movedir) = random_int(46);
  value(smoke, alt::Effects::movespeed) = random_int(101) + 250;
  smoke.move_behind(*forearm);
}

void heli_b_rise_motion(GameFrame& f) {
  const double clock = get(f, Key::heli_mode2);
  // The sine of the clock is 0 at both ends and 1 at 90, so whatever is scaled by it swings out
  // and comes back by itself.
  const double s = sin_deg(clock);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (clock >= 0 && clock <= kRiseFast) p.set_x(p.exact_x + kRiseFastX * dt());
    if (clock >= 0) p.set_x(p.exact_x + kRiseSlowX * dt());
  });
  if (FrameObject* body = helicopter_body(f)) {
    value(*body, H::angle_term) = kRiseTilt * s;
    // The height is worked out from heli_y each time and not added up, so no error gathers. Since
    // y grows downward, the body sinks 64 px by the middle of the rise and is back at its landed
    // height at the end.
    body->set_y(get(f, Key::heli_y) + kRiseLift * s);
  }
  if (FrameObject* forearm = piece(f, 7)) sprite_of(*forearm).set_angle(static_cast<float>(kForearm7Angle + kForearmSway * s));
  if (FrameObject* forearm = piece(f, 8)) sprite_of(*forearm).set_angle(static_cast<float>(kForearm8Angle + kForearmSway * s));
}

void heli_b_rise(GameFrame& f) {
  // The exact comparison holds because the landing writes 0 and the clock is advanced only after
  // this test. Below it, the puffs would not appear.
  if (get(f, Key::heli_mode2) == 0) {  // the rise clock's first tick, not a state
    for (int i = 0; i < kRiseSmokes; ++i) heli_b_rise_smoke(f);
  }
  add(f, Key::heli_mode2, dt() * kRiseRate);
  heli_b_rise_motion(f);
  // The last advance can pass 180, where the sine is slightly negative. The snap puts the height
  // and the forearms back, and the body's angle term is zeroed after it.
  if (get(f, Key::heli_mode2) >= kRiseEnd) {
    // The first rotor attack is set directly and not through the choice, so the cycle still stands
    // at its first step afterwards and the next attack is drawn at random.
    set_state(f, Key::heli_mode, State::on_foot);
    set(f, Key::heli_mode2, kAttackEntry);
    set(f, Key::heli_mode3, as_number(AttackState::rotor));
    request_line(f, kRiseLine);
    f.params.count = 0;
    snap_heli_b_parts_call(f);
    if (FrameObject* body = helicopter_body(f)) value(*body, H::angle_term) = 0;
  }
}

// --- the idle clock and the attack choice ---

void start_attack(GameFrame& f, AttackState attack) {
  set(f, Key::heli_mode3, as_number(attack));
  set(f, Key::heli_mode2, 0);  // the attack's clock, not a state
}

// In cycles of three: a random one of the rotor and the bombs, the other one, then the beam.
void heli_b_choose_attack(GameFrame& f) {
  // The cycle in heli_behave2 runs first, second, beam, after_beam. The beam is tested before the
  // other two because they add 1 to the key: tested after them, the second attack would be
  // replaced by the beam in the same call.
  if (state_is(f, Key::heli_behave2, AttackCycle::beam)) {
    start_attack(f, AttackState::beam);
    set_state(f, Key::heli_behave2, AttackCycle::after_beam);
  }
  // Taking the value from 1 swaps the two attacks only while their values are 0 and 1. The random
  // pick from two values relies on the same thing.
  if (state_is(f, Key::heli_behave2, AttackCycle::second)) set(f, Key::heli_behave, 1 - get(f, Key::heli_behave));  // the other one
  if (state_is(f, Key::heli_behave2, AttackCycle::first)) set(f, Key::heli_behave, random_int(2));
  // This is decided once, before either branch adds to the cycle. heli_behave does not change
  // below, so just one of the two attacks starts.
  const bool family_step = !state_is(f, Key::heli_behave2, AttackCycle::after_beam) && !state_is(f, Key::heli_behave2, AttackCycle::beam);
  if (family_step && state_is(f, Key::heli_behave, CycleAttack::rotor)) {
    start_attack(f, AttackState::rotor);
    add(f, Key::heli_behave2, 1);
  }
  if (family_step && state_is(f, Key::heli_behave, CycleAttack::bombs)) {
    start_attack(f, AttackState::bombs);
    add(f, Key::heli_behave2, 1);
  }
}

void heli_b_idle_clock(GameFrame& f) {
  // The count may start below zero: an attack ends by writing its pause here as a negative number.
  // After the rotor's -100 it takes 125 ticks to reach 25, after the beam's -140 it takes 165, and
  // after the bombs' -180 it takes 205.
  add(f, Key::heli_topspeed, frame_units());
  // The cycle returns to its start here, once the beam is over and the helicopter idles again, so
  // the next choice is random.
  if (state_is(f, Key::heli_behave2, AttackCycle::after_beam)) set_state(f, Key::heli_behave2, AttackCycle::first);
  if (get(f, Key::heli_topspeed) >= kChoiceEvery) {
    set(f, Key::heli_topspeed, 0);
    heli_b_choose_attack(f);
  }
}

// --- the steps: 21 ticks, the body 105 px on, the leading forearm 210 px ---

double per_second(double rate) { return rate * dt(); }

// g is the step clock. At 60 updates a second it reads 2 to 22, which makes 21 moves. The body
// rises about 27 px up to 11 and sinks 44 px from 12 on; the rise and the tilt do not cancel out,
// and heli_b_step_end restores the standing height and angle.
void heli_b_step_body(FrameObject& body, double g) {
  if (g <= 6) body.set_y(body.exact_y - per_second(200));
  if (g < 12) {
    body.set_y(body.exact_y - per_second(60));
    value(body, H::tilt_angle) += per_second(25);
  }
  if (g >= 12) {
    body.set_y(body.exact_y + per_second(240));
    value(body, H::tilt_angle) -= per_second(37);
  }
}

void heli_b_step_dust(GameFrame& f, FrameObject& forearm) {
  Sprite& dust = new_sprite(f, type_id::Effects, forearm.exact_x + 16, forearm.exact_y, level_layer::front);
  dust.set_animation("Smoke 2");
  value(dust, alt::Effects::movedir) = random_int(66) - 20;
  value(dust, alt::Effects::movespeed) = random_int(201) + 250;
  dust.move_behind(forearm);
}

// The swinging forearm lifts until 12, then comes down faster than it rose, and turns about 63
// degrees in a step. The planted one turns as far the other way, so after two steps in one
// direction each is back at its first angle.
void heli_b_step_lead_arm(GameFrame& f, FrameObject& arm, double g, double m) {
  if (g <= 6) arm.set_y(arm.exact_y - per_second(240));
  if (g < 12) arm.set_y(arm.exact_y - per_second(120));
  if (g >= 12) arm.set_y(arm.exact_y + per_second(360));
  if (g >= 0) set_angle(arm, angle_of(arm) - per_second(180 * m));
  // The caller sets the step clock back to 0 in this same update, so the dust appears once for
  // each step, where the forearm comes down.
  if (g >= kStepEnd) {
    for (int i = 0; i < kStepDusts; ++i) heli_b_step_dust(f, arm);
  }
}

void heli_b_step_trail_arm(FrameObject& arm, double g, double m) {
  // The planted forearm only turns. Its x stays put while the body passes over it.
  if (g >= 0) set_angle(arm, angle_of(arm) + per_second(180 * m));
}

void heli_b_step_sounds(GameFrame& f, const FrameObject& body) {
  // Both factors are 1 or -1, so exactly one of the two tests holds. heli_tilt has already been
  // flipped for the next step when this runs, and the two forearms get slightly different pitches.
  const bool lead = get(f, Key::heli_tilt) * get(f, Key::heli_movex) == 1;
  const bool trail = get(f, Key::heli_tilt) * get(f, Key::heli_movex) == -1;
  if (lead) {
    play_sound_call(f, sound_id::boing, 0.55, body.exact_x, -5, {type_id::BossPart});
    play_sound_call(f, sound_id::crash, 1.2, body.exact_x, -7, {type_id::BossPart});
  }
  if (trail) {
    play_sound_call(f, sound_id::boing, 0.5, body.exact_x, -5, {type_id::BossPart});
    play_sound_call(f, sound_id::crash, 1.0, body.exact_x, -7, {type_id::BossPart});
  }
}

void heli_b_reset_arms(GameFrame& f) {
  // After two steps to the right heli_tilt is 1 again and the forearms stand as they began. Only
  // then are they put back at 96 px either side of heli_x, which removes what uneven frame times
  // have added. In between they are crossed, and this would pull them apart.
  if (get(f, Key::heli_movex) != 1 || get(f, Key::heli_tilt) != 1) return;
  if (FrameObject* forearm = piece(f, 7)) {
    forearm->set_x(get(f, Key::heli_x) - kForearmSpread);
    set_angle(*forearm, kForearm7Angle);
  }
  if (FrameObject* forearm = piece(f, 8)) {
    set_angle(*forearm, kForearm8Angle);
    forearm->set_x(get(f, Key::heli_x) + kForearmSpread);
  }
}

void heli_b_step_end(GameFrame& f) {
  if (FrameObject* body = helicopter_body(f)) {
    // The step's separate rise and fall rates leave small remainders, so the body's tilt and
    // height are set to their standing values here and not left where the motion ended.
    value(*body, H::tilt_angle) = kStandingTilt;
    body->set_y(get(f, Key::heli_y));
    heli_b_step_sounds(f, *body);
  }
  for (double arm : {7.0, 8.0}) {
    if (FrameObject* forearm = piece(f, arm)) forearm->set_y(get(f, Key::heli_y) + kForearmDrop);
  }
  heli_b_reset_arms(f);
}

void heli_b_step_motion(GameFrame& f) {
  const double g = get(f, Key::heli_gox), m = get(f, Key::heli_movex);
  if (FrameObject* body = helicopter_body(f)) {
    // heli_movex is 1 for right and -1 for left. 21 moves at 300 px a second and 60 updates give
    // 105 px, and heli_x follows at once so that the end of the step places the forearms from the
    // new position.
    body->set_x(body->exact_x + m * per_second(kStepSpeed));
    set(f, Key::heli_x, body->exact_x);
    heli_b_step_body(*body, g);
  }
  // The product picks the forearm for both directions. Walking right from rest, it is 1 and piece
  // 7 swings: relative to the body it goes from -96 to +9 while piece 8 falls from +96 to -9. In
  // the next step the product is -1, piece 8 swings, and both return to -96 and +96.
  const double lead = get(f, Key::heli_tilt) * m;
  for (double arm : {7.0, 8.0}) {
    FrameObject* forearm = piece(f, arm);
    if (forearm == nullptr) continue;
    if (value(*forearm, H::bob_phase) == lead) {
      forearm->set_x(forearm->exact_x + m * per_second(2 * kStepSpeed));
      heli_b_step_lead_arm(f, *forearm, g, m);
    } else {
      heli_b_step_trail_arm(*forearm, g, m);
    }
  }
  // The clock is cleared and heli_tilt flipped before heli_b_step_end is called, because the
  // sounds and the forearm reset there read the new sign.
  if (g >= kStepEnd) {
    set(f, Key::heli_gox, 0);
    set(f, Key::heli_tilt, -get(f, Key::heli_tilt));
    shake_view(f, 5);
    heli_b_step_end(f);
  }
}

void heli_b_step_events(GameFrame& f) {
  if (get(f, Key::heli_gox) >= 1) {
    add(f, Key::heli_gox, frame_units());
    heli_b_step_motion(f);
  }
  // The rise moves the body without a step, so heli_x is taken from the body on every update and
  // not only while walking.
  if (FrameObject* body = helicopter_body(f)) set(f, Key::heli_x, body->exact_x);
}

// --- the idle bob and the walking decisions ---

bool just_hurt(double vulnerable) { return vulnerable <= kHurtTop && vulnerable > kHurtFloor; }

bool hit_box_just_hurt(GameFrame& f) {
  bool hurt = false;
  each_hit_box(f, [&](FrameObject& box) { hurt = hurt || just_hurt(value(box, alt::NPC::vulnerable)); });
  return hurt;
}

void start_step(GameFrame& f, double direction) {
  set(f, Key::heli_gox, 1);
  set(f, Key::heli_movex, direction);
  // The count is signed, so a step back takes one away. The walk, the rotor attack and the first
  // hint all compare this number with their limits.
  add(f, Key::heli_moveangle, direction);
}

void heli_b_walk_decisions(GameFrame& f, const FrameObject& body) {
  const FrameObject& box = protagonist(f);
  // start_step sets heli_gox to 1, and each test asks for 0 again, so one update begins one step
  // at most and the earlier rule wins.
  if (get(f, Key::heli_gox) == 0 && get(f, Key::heli_moveangle) < kWalkSteps && box.exact_x > body.exact_x + kFollowBeyond) start_step(f, 1);
  // The rotor attack can carry the helicopter to step 20. Back on its idle walk it then takes two
  // steps left, to 18, where both this rule and the one above stop.
  if (get(f, Key::heli_gox) == 0 && get(f, Key::heli_moveangle) > kWalkSteps) start_step(f, -1);
  // A hurt helicopter steps back at other counts but holds its ground at exactly 12, which is also
  // the count that lets the first hint appear.
  if (get(f, Key::heli_moveangle) != kHintSteps && get(f, Key::heli_gox) == 0 && hit_box_just_hurt(f)) start_step(f, -1);
}

void heli_b_idle_bob(GameFrame& f) {
  // The clock, in degrees, already gains 240 a second from the caller. In the second half of the
  // circle it gains 80 more, so the dip below zero is quicker than the swing above it: about 0.56
  // s against 0.75 s.
  if (get(f, Key::heli_mode2) >= 180) add(f, Key::heli_mode2, dt() * 80);
  if (get(f, Key::heli_mode2) >= 360) add(f, Key::heli_mode2, -360);
  FrameObject* body = helicopter_body(f);
  if (body == nullptr) return;
  // The body rocks 3 degrees either way. An attack ends with this clock at 0, so the rocking
  // begins from level.
  value(*body, H::angle_term) = 3 * sin_deg(get(f, Key::heli_mode2));
  heli_b_walk_decisions(f, *body);
}

// --- the hints, for a player who is not hurting it ---

void heli_b_show_hint(GameFrame& f, int line) {
  f.params.count = 0;
  release_menu_elements(f);
  request_line(f, line);
}

void heli_b_hint_texts(GameFrame& f) {
  FrameObject* box = nullptr;
  each_hit_box(f, [&](FrameObject& b) { if (box == nullptr) box = &b; });
  if (box != nullptr) {
    const double health = value(*box, alt::NPC::health), most = value(*box, alt::NPC::maxhealth);
    const double half = static_cast<float>(most) * 0.5F;
    // The health must be below full, so the hint waits until the helicopter has been hurt at least
    // once. With a maximum of 1400 it starts from 700 up to just under 1400, and only from a clock
    // below 1, so it is not repeated.
    if (get(f, Key::heli_text) < 1 && get(f, Key::heli_moveangle) >= kHintSteps && health >= half && health < most) set(f, Key::heli_text, 1);
    // Falling below half moves the clock to 105 from any earlier value, so a first hint that is
    // still waiting, or was never due, is passed over.
    if (get(f, Key::heli_text) < kSecondHintFrom && health < half) set(f, Key::heli_text, kSecondHintFrom);
  }
  if (get(f, Key::heli_text) >= 1 && get(f, Key::heli_text) < kFirstHintShown) {
    add(f, Key::heli_text, dt() * kHintRate);
    if (get(f, Key::heli_text) >= kFirstHintAt) {
      heli_b_show_hint(f, kFirstHintLine);
      set(f, Key::heli_text, kFirstHintShown);
    }
  }
  if (get(f, Key::heli_text) >= kSecondHintFrom && get(f, Key::heli_text) < kSecondHintAt) {
    add(f, Key::heli_text, dt() * kHintRate);
    // The clock is left at 200 or more, outside both ranges, so the second hint is shown once and
    // the clock stops.
    if (get(f, Key::heli_text) >= kSecondHintAt) heli_b_show_hint(f, kSecondHintLine);
  }
}

// --- the three attacks ---

void end_attack(GameFrame& f, double pause) {
  // Zero in heli_mode3 is the idle walking state, so clearing it hands control back to the idle
  // clock. heli_mode2 also becomes the clock of the bob.
  for (Key key : {Key::heli_mode2, Key::heli_mode3, Key::heli_mode4}) set(f, key, 0);
  set(f, Key::heli_topspeed, pause);
}

// Value 10 eased toward `target`, closing the remaining angle at `rate` a second.
void turn_toward(FrameObject& p, double target, double rate) {
  // The step is a share of the angle still left, so the turn slows down and does not quite arrive.
  // From 0 toward 36 at rate 5, the first step at 60 updates a second is 3 degrees, and 28 is
  // passed after about 18 ticks.
  const double a = value(p, H::angle_term);
  value(p, H::angle_term) = rotate_towards(a, target, angle_between(a, target) * dt() * rate);
}

// The nose: 393 px out along the body's angle; the cannon: the body's cannon point.
double nose_x(FrameObject& body) { return body.exact_x + kNoseReach * cos_deg(angle_of(body)); }
double nose_y(FrameObject& body) { return body.exact_y + kNoseReach * sin_deg(angle_of(body)); }
double cannon_x(FrameObject& body) { return sprite_of(body).action_point_x(heli_point::cannon); }
double cannon_y(FrameObject& body) { return sprite_of(body).action_point_y(heli_point::cannon); }

// The grind and the charge share the helicopter's channel; silent with the effects off.
void heli_b_channel_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume) {
  if (effects_volume(f) <= 0) return;
  play_channel_sound_call(f, sound, frequency, x, volume, sound_channel::enemy_burst, {type_id::BossPart});
}

Sprite& heli_b_effect_frame(GameFrame& f, double x, double y, int layer, int frame) {
  Sprite& e = new_sprite(f, type_id::Effects, x, y, layer);
  e.force_frame(frame);
  return e;
}

void heli_b_challenge_bomb(GameFrame& f, double px, double py) {
  double& heading = global_number(f, global_value::scratch_counter);
  // The heading is 100, 200, 300, 400 or 500, and it goes into the spawner's property text as a
  // number.
  heading = (random_int(5) + 1) * 100;
  spawn_effect_call(f, "Front", px, py,
                    property_text({"#Type,12,AnimFrame,4,#Variable4,10,#MoveDir,", number_to_string(heading), ",#Variable,-1050"}),
                    {type_id::BossPart});
  play_sound_call(f, sound_id::small_burst, 0.6, px, -6, {type_id::BossPart});
}

void heli_b_rotor_grind(GameFrame& f, FrameObject& body) {
  const double px = nose_x(body), py = nose_y(body);
  // heli_mode4 and heli_topspeed both count ticks during the rotor attack, for the sparks (every
  // 2) and the blasts (every 5). The interval is taken away and the count not zeroed, so the
  // remainder carries over and the rate holds at uneven frame times.
  if (get(f, Key::heli_mode4) >= 2) {
    add(f, Key::heli_mode4, -2);
    Sprite& spark = heli_b_effect_frame(f, std::trunc(px), std::trunc(py), level_layer::sprites, 75);
    value(spark, alt::Effects::movedir) = -125 - random_int(41);
    value(spark, alt::Effects::movespeed) = random_int(1601) + 800;
    value(spark, alt::Effects::opacity) = 200;
    value(spark, alt::Effects::subopacity) = 1300;
    set_angle(spark, value(spark, alt::Effects::movedir));
    spark.set_height(spark.get_height() / 4.0F);
  }
  // The timer is asked first, so it is consulted at every challenge level, while the bomb itself
  // needs a level above 0.
  if (f.state<Area02State>().heli_challenge_bomb.due(f.total_time, kChallengeBombEvery) &&
      global_number(f, global_value::challenge_level) > 0) {
    heli_b_challenge_bomb(f, px, py);
  }
  if (get(f, Key::heli_topspeed) >= 5) {
    add(f, Key::heli_topspeed, -5);
    Sprite& blast = new_sprite(f, type_id::Effects, px, py, level_layer::sprites);
    blast.set_animation("Explosion 1");
    value(blast, alt::Effects::movedir) = -125 - random_int(41);
    value(blast, alt::Effects::movespeed) = random_int(401) + 200;
    heli_b_channel_sound(f, sound_id::boing, 0.9, px, -6);
  }
}

// The rotor hurts through the whole attack: a box as wide as the rotor, 160 px high.
void heli_b_rotor_hit_box(GameFrame& f) {
  FrameObject* rotor = piece(f, kRotorPiece);
  if (rotor == nullptr) return;
  FrameObject& box = protagonist(f);
  // The box is placed half the protagonist's height above the rotor and follows the rotor's angle.
  // It is made again on each update of the attack, from the rotor's current position.
  Sprite& hit = *make_random(f, rotor->exact_x, rotor->exact_y - sprite_of(box).get_height() / 2, level_layer::sprites);
  hit.force_frame(5);
  hit.set_height(kRotorBoxHeight);
  hit.set_width(sprite_of(*rotor).get_width());
  value(hit, alt::Randoms::type) = random_type::hitbox;
  value(hit, alt::Randoms::value2) = kHeliTouchDamage;
  value(hit, alt::Randoms::value3) = 2;
  set_angle(hit, angle_of(*rotor) - 180);
}

void heli_b_rotor_attack(GameFrame& f) {
  FrameObject* body = helicopter_body(f);
  // Up to 150 the body leans toward 36 degrees. The steps start at 50, so the lean is nearly
  // complete by then when the attack begins from 0.
  if (body != nullptr && get(f, Key::heli_mode2) < 150) turn_toward(*body, kRotorTilt, 5);
  // Walked far enough: the walk is cut short.
  if (get(f, Key::heli_gox) == 0 && get(f, Key::heli_moveangle) >= kRotorWalkSteps && get(f, Key::heli_mode2) < 300) set(f, Key::heli_mode2, 300);  // the walk's clock, not a state
  // A new step begins as soon as the last has ended, until 300. In the first attack at 60 updates
  // a second, steps start at 51, 72 and so on to 282, so 12 are taken. The last one finishes while
  // the helicopter is already straightening.
  if (get(f, Key::heli_gox) == 0 && get(f, Key::heli_mode2) >= 50 && get(f, Key::heli_mode2) < 300) start_step(f, 1);
  if (get(f, Key::heli_mode2) >= 300 && get(f, Key::heli_mode2) < 340) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { turn_toward(p, 0, 5); });
  }
  if (body != nullptr && value(*body, H::angle_term) >= kGrindFrom) heli_b_rotor_grind(f, *body);
  if (get(f, Key::heli_mode2) >= 340) {
    // The easing only comes close to 0, so every piece is set level before the idle bob takes
    // over.
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { value(p, H::angle_term) = 0; });
    end_attack(f, -100);
  }
  heli_b_rotor_hit_box(f);
}

void heli_b_beam_charge(GameFrame& f, FrameObject& body) {
  // A streak and a glow appear every 6 ticks. The counter loses 6 and keeps the rest.
  if (get(f, Key::heli_mode4) < 6) return;
  add(f, Key::heli_mode4, -6);
  double& s = global_number(f, global_value::scratch_counter);
  s = random_int(360);
  const double cx = cannon_x(body), cy = cannon_y(body);
  // The streak starts 256 px from the cannon at a random angle and flies the opposite way, so it
  // runs into the cannon. At 1200 px a second that takes about 0.2 s.
  Sprite& streak = heli_b_effect_frame(f, cx + 256 * cos_deg(s), cy + 256 * sin_deg(s), level_layer::front, 16);
  value(streak, alt::Effects::movedir) = s - 180;
  set_angle(streak, value(streak, alt::Effects::movedir));
  value(streak, alt::Effects::movespeed) = 1200;
  value(streak, alt::Effects::resize) = -750;
  set_width_in_proportion(streak, 3 * streak.image_width());
  Sprite& glow = heli_b_effect_frame(f, cx, cy, level_layer::front, 76);
  // The glow starts wider as the clock goes up, from no addition at 0 to about 31 px at 200, so
  // the charge seems to swell.
  set_width_in_proportion(glow, glow.get_width() / 2 + get(f, Key::heli_mode2) / 6.5);
  value(glow, alt::Effects::opacity) = 100;
  value(glow, alt::Effects::subopacity) = 600;
  value(glow, alt::Effects::resize) = -700;
  // The pitch rises with the charge.
  heli_b_channel_sound(f, sound_id::hum, get(f, Key::heli_mode2) / 700 + 1.3, nose_x(body), -5);
}

void heli_b_beam_shot(GameFrame& f, double cx, double cy) {
  Sprite& muzzle = heli_b_effect_frame(f, cx, cy, level_layer::front, 7);
  muzzle.color = Color{87, 201, 255, muzzle.color.a};
  value(muzzle, alt::Effects::opacity) = 250;
  value(muzzle, alt::Effects::subopacity) = 800;
  value(muzzle, alt::Effects::resize) = 800;
  set_width_in_proportion(muzzle, muzzle.image_width() / 4.0);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  Sprite& flash = heli_b_effect_frame(f, anchor.exact_x, anchor.exact_y, level_layer::hud, 23);
  flash.set_width(static_cast<float>(global_number(f, global_value::view_width)));
  flash.set_height(static_cast<float>(global_number(f, global_value::view_height)));
  value(flash, alt::Effects::opacity) = 80;
  value(flash, alt::Effects::subopacity) = 60;
  value(flash, alt::Effects::type) = heli_effect::hit_flash;
  Sprite& beam = heli_b_effect_frame(f, cx, cy, level_layer::front, 77);
  beam.set_width(kBeamLength);
  beam.set_height(kBeamHeight);
  // This type is what heli_b_beam_attack looks for afterwards to colour, shrink and remove the
  // beam. Without it the beam would neither hurt nor fade.
  value(beam, alt::Effects::type) = heli_effect::beam;
  set_shake_speed(f, 20);
  play_sound_call(f, sound_id::buzz, 0.55, 0, -4, {type_id::BossPart});
  play_sound_call(f, sound_id::clank, 0.5, cx, -3, {type_id::BossPart});
}

void heli_b_beam_fire(GameFrame& f, FrameObject& body) {
  const double cx = cannon_x(body), cy = cannon_y(body);
  // Moving the clock to 205 makes the shot happen once, because the next update no longer finds a
  // value below 205.
  if (get(f, Key::heli_mode2) < 205) {
    set(f, Key::heli_mode2, 205);  // the beam's clock, not a state
    heli_b_beam_shot(f, cx, cy);
  }
  if (get(f, Key::heli_mode2) < 350 && get(f, Key::heli_mode4) >= 6) {
    shake_view(f, 6);
    add(f, Key::heli_mode4, -6);
    Sprite& glow = heli_b_effect_frame(f, cx, cy, level_layer::front, 76);
    value(glow, alt::Effects::resize) = -900;
  }
  // The beam is only updated while this attack lasts, so it has to be gone before 370. It shrinks
  // from 350 at 300 px a second, and its 80 px take about 16 ticks.
  if (get(f, Key::heli_mode2) >= 370) end_attack(f, -140);
}

void heli_b_beam_update(GameFrame& f, FrameObject& beam) {
  Sprite& s = sprite_of(beam);
  // Once set, the mark stays on the beam, and the shrinking no longer depends on the attack's
  // clock.
  if (get(f, Key::heli_mode2) >= 350) value(beam, alt::Effects::variable2) = 1;
  if (value(beam, alt::Effects::variable2) == 1) s.set_height(static_cast<float>(s.get_height() - 300 * dt()));
  if (s.get_height() <= 0) {
    beam.destroy();
    return;
  }
  // Pale for 4 ticks, blue for 2, in turn.
  if (value(beam, alt::Effects::variable) >= 4) beam.color = Color{14, 198, 254, beam.color.a};
  if (value(beam, alt::Effects::variable) >= 6) value(beam, alt::Effects::variable) -= 6;
  // A 20-damage box on every update of contact would cost more at a faster frame rate: none is
  // made while he is invincible after a hit.
  if (beam.overlaps(protagonist(f))) hurt_box_on_protagonist(f, kBeamDamage);
}

void heli_b_beam_attack(GameFrame& f) {
  FrameObject* body = helicopter_body(f);
  // The turn toward -4 goes on during the charge and the shot alike. The cannon's position is read
  // anew in each update, so the charge effects stay at its mouth.
  if (body != nullptr) turn_toward(*body, kBeamTilt, 2);
  // At 200 exactly it charges and fires in the same update.
  if (body != nullptr && get(f, Key::heli_mode2) <= 200) {
    add(f, Key::heli_mode4, frame_units());
    heli_b_beam_charge(f, *body);
  }
  if (body != nullptr && get(f, Key::heli_mode2) >= 200) {
    add(f, Key::heli_mode4, frame_units());
    heli_b_beam_fire(f, *body);
  }
  for_each_numbered(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != heli_effect::beam) return;
    value(e, alt::Effects::variable) += frame_units();
    // The pale colour is written first on every update, and heli_b_beam_update paints over it
    // during the blue part of the flicker.
    e.color = Color{233, 254, 254, e.color.a};
    heli_b_beam_update(f, e);
  });
}

// Six puffs round the cannon, at 30, 90 .. 330 degrees from the heading in scratch_counter.
void heli_b_launch_burst(GameFrame& f, double cx, double cy) {
  double& s = global_number(f, global_value::scratch_counter);
  Sprite& puff = new_sprite(f, type_id::Effects, cx + 32 * cos_deg(s), cy + 32 * sin_deg(s), level_layer::front);
  puff.set_animation("Explosion 1");
  value(puff, alt::Effects::movedir) = s;
  value(puff, alt::Effects::movespeed) = 150;
  s += 60;
}

void heli_b_launch_shocker(GameFrame& f, FrameObject& body) {
  const double cx = cannon_x(body), cy = cannon_y(body);
  // The x is the cannon's but the y is fixed, so the tilt of the body does not change the height
  // at which shockers start.
  Sprite& bomb = new_sprite(f, type_id::NPC, cx, kShockerLaunchY, level_layer::sprites);
  value(bomb, alt::NPC::type) = npc_kind::thrown_explosive;
  value(bomb, alt::NPC::variable) = kShockerVariant;
  // With a challenge level above 0 the shocker is given the lower top speed, 200 in place of 240.
  value(bomb, alt::NPC::maxspeed) = global_number(f, global_value::challenge_level) > 0 ? 200 : 240;
  text(bomb, alt::NPC::data) = "10,100,0,17";
  value(bomb, alt::NPC::direction) = 1;
  for (int i = 0; i < kLaunchPuffs; ++i) heli_b_launch_burst(f, cx, cy);
  Sprite& flash = heli_b_effect_frame(f, cx, cy, level_layer::front, 4);
  value(flash, alt::Effects::opacity) = 200;
  value(flash, alt::Effects::subopacity) = 800;
}

void heli_b_bomb_timer(GameFrame& f, FrameObject& body) {
  // The counter gains 30 a second while the attack's clock goes from 35 to 135, also at 30 a
  // second, which is about 3.3 s. It reaches 30 three times, so three shockers leave one second
  // apart.
  if (get(f, Key::heli_mode4) < 30) return;
  add(f, Key::heli_mode4, -30);
  play_sound_call(f, sound_id::blast, 1.5, cannon_x(body), -12, {type_id::BossPart});
  shake_view(f, 8);
  // The puffs read their starting angle from this shared number and add 60 each, so it has to be
  // set again before each launch.
  global_number(f, global_value::scratch_counter) = 30;
  heli_b_launch_shocker(f, body);
}

// The mark over the rotor's light as the bomb attack starts.
void heli_b_bomb_marker(GameFrame& f) {
  FrameObject* light = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (light == nullptr && value(e, alt::Effects::type) == heli_effect::rotor_light) light = &e;
  });
  // The clock jumps to 5 as soon as the mark is made, which closes this window and leaves one mark
  // for each attack. Without a light the clock simply runs on.
  if (light == nullptr || get(f, Key::heli_mode2) < 0 || get(f, Key::heli_mode2) >= 5) return;
  set(f, Key::heli_mode2, 5);  // the attack's clock, not a state
  const double x = light->exact_x, top = light->get_box_edge(BoxEdge::top);
  global_number(f, global_value::scratch_counter) = x;
  global_number(f, global_value::scratch_angle) = top;
  // The mark is created at a parking position, and the place it belongs to is stored in its own x
  // and y values, 8 px above the light.
  Sprite& mark = new_sprite(f, type_id::Effects, kParkedX, kParkedX, level_layer::collisions);
  play_sound_call(f, sound_id::npc_alert, 1.4, 0, 3, {type_id::Effects});
  value(mark, alt::Effects::type) = heli_effect::strafe_marker;
  value(mark, alt::Effects::variable) = 1;
  value(mark, alt::Effects::x) = x;
  value(mark, alt::Effects::y) = top - 8;
  mark.force_frame(33);
}

void heli_b_bomb_attack(GameFrame& f) {
  FrameObject* body = helicopter_body(f);
  if (body != nullptr) turn_toward(*body, kBombTilt, 2);
  heli_b_bomb_marker(f);
  // The clock gains 30 a second. From the mark at 5 there is one second until 35 and another until
  // the first launch, and the attack ends at 150, about 4.8 s after the mark.
  if (get(f, Key::heli_mode2) >= 35 && get(f, Key::heli_mode2) < 135) {
    add(f, Key::heli_mode4, dt() * 30);
    if (body != nullptr) heli_b_bomb_timer(f, *body);
  }
  if (get(f, Key::heli_mode2) >= 150) end_attack(f, -180);
}

// An airborne shocker keeps no ground height of its own while it flies.
void heli_b_shocker_body_step(GameFrame& f, FrameObject& npc) {
  if (value(npc, alt::NPC::type) != npc_kind::thrown_explosive) return;
  if (value(npc, alt::NPC::variable) != kShockerVariant || value(npc, alt::NPC::air) == air_state::grounded) return;
  explosive::each_body(f, npc, [](FrameObject& body) { value(body, alt::ExplosiveBody::Thrown::start_y) = 0; });
}

// --- contact: the hurt tint and the rotor ---

void heli_b_hurt_tint(GameFrame& f, FrameObject& body) {
  Area02State& state = f.state<Area02State>();
  bool hurt = false, unhurt = false;
  each_hit_box(f, [&](FrameObject& box) {
    // A value of -25 or less is neither hurt nor unhurt, so the tint then stays as it was until
    // the counter is above -12 again.
    hurt = hurt || just_hurt(value(box, alt::NPC::vulnerable));
    unhurt = unhurt || value(box, alt::NPC::vulnerable) > kHurtTop;
  });
  if (hurt && state.heli_hurt_red.starts_run(f.frame_counter)) body.color = Color{255, 0, 0, body.color.a};
  if (unhurt && state.heli_hurt_white.starts_run(f.frame_counter)) body.color = Color{255, 255, 255, body.color.a};
}

void heli_b_rotor_contact(GameFrame& f, const FrameObject& p) {
  if (value(p, H::piece) != kRotorPiece || boss_state(f) != State::on_foot) return;
  if (get(f, Key::heli_mode3) == as_number(AttackState::rotor)) return;  // the attack makes its own hit boxes
  hurt_box_on_protagonist(f, kHeliTouchDamage);
}

void heli_b_contact_events(GameFrame& f) {
  FrameObject* body = helicopter_body(f);
  // The tint needs both the body, which is coloured, and a hit box, which supplies the counter.
  bool has_hit_box = false;
  each_hit_box(f, [&](FrameObject&) { has_hit_box = true; });
  if (body != nullptr && has_hit_box) heli_b_hurt_tint(f, *body);
  FrameObject& box = protagonist(f);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (p.overlaps(box)) heli_b_rotor_contact(f, p);
  });
}

// --- the defeat ---

void heli_b_defeat_cleanup(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  Sprite& flash = new_sprite(f, type_id::Effects, anchor.exact_x, anchor.exact_y, level_layer::hud);
  flash.force_frame(23);
  value(flash, alt::Effects::opacity) = 150;
  value(flash, alt::Effects::subopacity) = 800;
  flash.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
  flash.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
  value(flash, alt::Effects::type) = heli_effect::hit_flash;
  // The flash is as large as the screen, so it is moved behind the other objects of its layer.
  flash.move_to_back();
  // Beams and falling bombs are removed here because the attack that would have ended them no
  // longer runs after the defeat.
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == heli_effect::beam || value(e, alt::Effects::type) == effect_kind::falling_bomb) e.destroy();
  });
  each_seat(f, [](FrameObject& seat) {
    text(seat, alt::Demo::animation) = "Heli Sit3";
    value(seat, alt::Demo::nextanim) = 0;
    for (alt::ValueSlot slot : {alt::Demo::forceframe, alt::Demo::forceframe2, alt::Demo::animstart, alt::Demo::animend}) value(seat, slot) = 3;
  });
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& w) {
    // Obstacle boxes above the level's top edge, with a negative y, are kept.
    if (w.exact_y >= 0) w.destroy();
  });
}

void heli_b_defeat_check(GameFrame& f) {
  bool beaten = false;
  // One hit box with no health left is enough. With no hit box at all the fight is not counted as
  // won.
  each_hit_box(f, [&](FrameObject& box) { beaten = beaten || value(box, alt::NPC::health) <= 0; });
  if (!beaten) return;
  set_state(f, Key::heli_mode, State::defeat);
  // The attack may have left any values in these clocks. The defeat counts its blasts and its
  // hand-over from 0, in this same update.
  for (Key key : {Key::heli_mode2, Key::heli_mode3, Key::heli_mode4}) set(f, key, 0);
  change_music_call(f, 0, 1, 1, 0, {type_id::NPC});
  play_sound_call(f, sound_id::enemy_burst, 0.6, 0, -3, {type_id::NPC});
  play_sound_call(f, sound_id::egg_crack, 0.6, 0, -6, {type_id::NPC});
  shake_view(f, 40);
  {
    // The guard selects all NPCs for the three calls in this block and ends with it, so the code
    // after the block is not affected.
    SelectionGuard all_npcs(f, type_id::NPC, SelectionStart::select_all);
    release_menu_elements(f);
    zero_player_state(f);
    lock_player(f);
  }
  FrameObject& box = protagonist(f);
  value(box, alt::Mother::direction) = -1;
  value(box, alt::Mother::cutscene) = 1;
  if (FrameObject* hero = first_of(f, type_id::Tavik)) {
    sprite_of(*hero).set_animation("Idle");
    sprite_of(*hero).restart_animation();
    value(*hero, alt::Tavik::idle) = 0;
  }
  heli_b_defeat_cleanup(f);
}

void heli_b_remove_explosive(GameFrame& f, FrameObject& npc) {
  // The NPC is destroyed only when at least one explosive body belonging to it was found and
  // destroyed.
  if (explosive::each_body(f, npc, [](FrameObject& body) { body.destroy(); }) > 0) npc.destroy();
}

void heli_b_wreck_effects(GameFrame& f) {
  if (get(f, Key::heli_mode2) < kBombsGoneBy) {
    for_each_numbered(f, type_id::NPC, [&](FrameObject& n) {
      if (value(n, alt::NPC::type) == npc_kind::thrown_explosive) heli_b_remove_explosive(f, n);
    });
  }
  FrameObject* body = helicopter_body(f);
  // The wreck burns until the story scene's timer reaches 955. Testing the body first also lets
  // the code below use it without another check.
  const bool burning = body != nullptr && value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_timer) < kSceneStopsWreck;
  if (burning && get(f, Key::heli_mode4) >= kWreckBlastEvery) {
    add(f, Key::heli_mode4, -kWreckBlastEvery);
    play_sound_call(f, sound_id::big_explosion, 1.2, 0, -23, {type_id::BossPart});
    const int dy = random_int(trunc_i32(2 * kWreckSpread));
    const int dx = random_int(trunc_i32(2 * kWreckSpread));
    // Each offset is 150 minus a number from 0 to 299, so the blasts fall within about 150 px of
    // the body on both axes.
    Sprite& blast = new_sprite(f, type_id::Effects, body->exact_x + kWreckSpread - dx, body->exact_y + kWreckSpread - dy, level_layer::front);
    blast.set_animation("Explosion 2");
    value(blast, alt::Effects::movedir) = 180;
    value(blast, alt::Effects::movespeed) = 700;
  }
  if (burning) {
    body->color = Color{255, 255, 255, body->color.a};
    // The whole-number division gives 0, 1 or 2, so the wreck jerks to -1, 0 or 1 degrees on each
    // update.
    value(*body, H::angle_term) = random_int(32768) / 10923 - 1;
  }
}

void heli_b_return_to_room(GameFrame& f) {
  // The flag set below is tested here, so the scene is started once although the clock stays in
  // the window for several updates.
  if (get(f, Key::heli_mode2) >= kReturnBy || level_flag_on(f, level_flag::npc_scenes)) return;
  FrameObject& box = protagonist(f);
  value(box, alt::Mother::move1) = special_state::walk_to_place;
  value(box, alt::Mother::move3) = kWalkOffX;
  set(f, Key::event, 5);
  set_level_flag(f, level_flag::npc_scenes, true);
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) = 1;
}

void heli_b_defeat_events(GameFrame& f) {
  heli_b_wreck_effects(f);
  const double clock = get(f, Key::heli_mode2);
  if (clock >= kReturnAt && clock < kDefeatUntil && !boss_rush(f)) heli_b_return_to_room(f);
  // Outside the boss rush the hand-over to the room has already happened by this clock. The two
  // channels are paused only when the call reports that it has ended the fight.
  if (clock >= kRushAt && clock < kDefeatUntil && end_fight_for_boss_rush(f, level_flag::helicopter_boss)) {
    pause_channel(sound_channel::rumble);
    pause_channel(sound_channel::boss_pan);
  }
}

}  // namespace

void snap_heli_b_parts_call(GameFrame& f) {
  if (!section_group_runs(f, desert_section_on(f), level_flag::helicopter_boss)) return;
  if (get(f, Key::heli_mode) < as_number(State::rise_on_arms)) return;
  if (FrameObject* body = helicopter_body(f)) {
    body->set_y(get(f, Key::heli_y));
    value(*body, H::tilt_angle) = kStandingTilt;
  }
  // A negative heli_tilt means an odd number of steps has been taken, so the forearms are crossed.
  // Placing them 96 px either side would then tear them out of the walk.
  if (get(f, Key::heli_tilt) < 0) return;
  if (FrameObject* forearm = piece(f, 7)) {
    forearm->set_position(get(f, Key::heli_x) - kForearmSpread, get(f, Key::heli_y) + kForearmDrop);
    sprite_of(*forearm).set_angle(static_cast<float>(kForearm7Angle));
  }
  if (FrameObject* forearm = piece(f, 8)) {
    sprite_of(*forearm).set_angle(static_cast<float>(kForearm8Angle));
    forearm->set_position(get(f, Key::heli_x) + kForearmSpread, get(f, Key::heli_y) + kForearmDrop);
  }
}

void helicopter_phase_b_events(GameFrame& f) {
  init_helicopter_b_keys(f);
  // The states are tested in the order they follow each other, so one that ends hands over within
  // the same update: a landing begins the rise, and the end of the rise begins the first attack.
  if (boss_state(f) == State::crash) heli_b_arrival(f);
  if (boss_state(f) == State::rise_on_arms) heli_b_rise(f);
  const bool choosing = boss_state(f) == State::on_foot && get(f, Key::heli_mode3) == as_number(AttackState::walking);
  // The idle clock may start an attack, so the state is read again below. A chosen attack then
  // runs at once, and the idle bob is skipped.
  if (choosing) heli_b_idle_clock(f);
  // Steps are moved before the walk and the attacks decide on new ones, so a step decided in this
  // update makes its first move in the next.
  if (get(f, Key::heli_mode) >= as_number(State::rise_on_arms)) heli_b_step_events(f);
  if (get(f, Key::heli_mode) >= as_number(State::on_foot) && get(f, Key::heli_mode) < as_number(State::defeat) && !boss_rush(f)) heli_b_hint_texts(f);
  if (boss_state(f) == State::on_foot && get(f, Key::heli_mode3) == as_number(AttackState::walking)) {
    add(f, Key::heli_mode2, dt() * 240);
    heli_b_idle_bob(f);
  }
  if (boss_state(f) == State::on_foot && get(f, Key::heli_mode3) == as_number(AttackState::rotor)) {
    // heli_topspeed, the idle count, serves as the blast timer during this attack. The end of the
    // attack overwrites it with the pause.
    for (Key key : {Key::heli_mode2, Key::heli_mode4, Key::heli_topspeed}) add(f, key, frame_units());
    heli_b_rotor_attack(f);
  }
  if (boss_state(f) == State::on_foot && get(f, Key::heli_mode3) == as_number(AttackState::beam)) {
    add(f, Key::heli_mode2, frame_units());
    heli_b_beam_attack(f);
  }
  if (boss_state(f) == State::on_foot && get(f, Key::heli_mode3) == as_number(AttackState::bombs)) {
    add(f, Key::heli_mode2, dt() * 30);
    heli_b_bomb_attack(f);
  }
  // Every NPC, the last one too: the newest NPC, last in the list, is the shocker just launched,
  // which a loop stopping one short would never correct while it flies.
  for_each_numbered(f, type_id::NPC, [&](FrameObject& npc) { heli_b_shocker_body_step(f, npc); });
  // The check comes after the attacks, and the defeat block follows it, so no further attack
  // update runs once the health is gone.
  if (boss_state(f) == State::on_foot) heli_b_defeat_check(f);
  if (boss_state(f) == State::defeat) {
    add(f, Key::heli_mode2, frame_units());
    add(f, Key::heli_mode4, frame_units());
    heli_b_defeat_events(f);
  }
  // Contact is handled last, with the pieces where this update has left them. After a defeat in
  // the same update the rotor no longer hurts, because the state is not on_foot any more.
  heli_b_contact_events(f);
}

}  // namespace helicopter
