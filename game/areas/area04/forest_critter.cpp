// The forest critter (kind 20): a faint, flickering shape that drifts about while it is on screen,
// gets upset when the protagonist's arm fires (or a lifted box is seen) and chases him, is stunned
// by a wrench or a charged hit and flees, then calms down. Its NPC box holds the logical position;
// its body, a ForestCritterBody, carries the state machine and is drawn where the box is.
//
// The body's `state` is idle, upset or stunned; each pass runs the state's step, then what every
// state shares (hits, the trail, the move, the fade and the flicker, the touch).

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area04/area04.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace C = alt::ForestCritterBody;

// Stored as a plain number in the body's `state`, which the tests compare with 1 and 2, so the
// values must stay as they are.
enum class CritterState : int { idle = 0, upset = 1, stunned = 2 };
// The arm's signal that angers critters even off screen.
constexpr double kSeesArmAnywhere = 6;

// Copied to the scratch cell at the start of each run of the kind's events and from there onto
// each box, so a change here reaches critters already in play.
const std::string kWeaknesses = "0,-1,-1,0,0,0,0,0,0,1,1";
const std::string kWeakMulti = "0,0,0,0,0,0,0,0,0,1";
constexpr double kSize = 64, kHealth = 50;
constexpr double kMaxSpeed = 800, kChallengeMaxSpeed = 950, kDecelerate = 500;
constexpr int kBoxFrame = 2;
// The logical position keeps this far inside the room.
constexpr double kRoomMarginX = 64, kRoomMarginY = 96;
// Targets keep this far inside the view (1216 and 656 from its left and top).
constexpr double kViewMargin = 64, kViewRight = 1216, kViewBottom = 656;
// Wander: a roll every 10 ticks, one chance in 15 of a move up to 160 pixels each way.
constexpr double kRollGap = 10, kRollDone = 20;
// The roll gives 0 to 14. The winning number must stay below the range, or no critter would ever
// wander.
constexpr int kRollRange = 15, kWanderRoll = 10, kWanderReach = 160;
constexpr double kWanderCap = 200, kWanderAcceleration = 300, kCapBase = 50;
// Upset: the chase re-aims every 22 to 43 ticks at a point 48 pixels over the movement box.
constexpr double kReaimTicks = 22, kChaseCap = 450, kChaseAcceleration = 800;
constexpr int kUpsetFrame = 5;
// Stunned: 160 pixels away at 800, "Small" for 200 ticks, idle again at frame 6 of "SmallToIdle".
constexpr double kFleeDistance = 160, kFleeSpeed = 800, kSmallTicks = 200;
constexpr int kCalmFrame = 6;
constexpr double kHitCoolDown = 30, kElectrifiedArm = 1000;
// The fade: 150 percent a second towards the target, which flickers to 61 .. 100 every 10 ticks.
constexpr double kFadeRate = 150, kFlickerTicks = 10, kTrailTicks = 4;
constexpr int kFlickerRange = 40;
constexpr double kContactReach = 40;

// Compares through state_is because the state lives in a numeric field.
bool in(const FrameObject& b, CritterState s) { return state_is(value(b, C::state), s); }

// Every change of state goes through here. The zeroed timer is what upset_step and stunned_step
// take as their first pass, and the zeroed distance drops the move of the state being left. The
// hit cool-down, the re-aim timer and the fade are not touched and run on across states.
void set_state(FrameObject& b, CritterState s) {
  value(b, C::state) = as_number(s);
  value(b, C::wander_roll) = 0;
  value(b, C::state_timer) = 0;
  value(b, C::speed) = 0;
  value(b, C::move_distance_left) = 0;
}

// Reads the shared scratch cell, so it holds this kind's list only after forest_kind20_events has
// written it in the same run.
const std::string& kind_list(GameFrame& f) { return global_cell_value(f, global_cell::scratch_list2).text_or_empty(); }

// --- geometry, from the NPC box's exact position ---

double heading_to(const FrameObject& n, double px, double py) {
  // Degrees, with y growing downwards: a target 100 right and 100 below gives 45. Both ends are
  // cut to whole pixels first, so a target within the same pixel gives heading 0.
  return std::atan2(trunc_i32(py) - trunc_i32(n.exact_y), trunc_i32(px) - trunc_i32(n.exact_x)) * kDegreesPerRadian;
}
double distance_to(const FrameObject& n, double px, double py) { return std::hypot(px - n.exact_x, py - n.exact_y); }
double distance_to_target(const FrameObject& n, const FrameObject& b) {
  return distance_to(n, value(b, C::target_x), value(b, C::target_y));
}
// Fixes heading and distance together from the present target. move() runs the distance down, and
// zero means there is no move, so this must follow any change to the target.
void aim_at_target(const FrameObject& n, FrameObject& b) {
  value(b, C::move_distance_left) = distance_to_target(n, b);
  value(b, C::heading) = heading_to(n, value(b, C::target_x), value(b, C::target_y));
}

void clamp_target_to_view(GameFrame& f, FrameObject& b) {
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  // References, so the four tests below correct the stored target in place. With the view at 0 a
  // target x of -60 becomes 64.
  double& x = value(b, C::target_x);
  double& y = value(b, C::target_y);
  if (x < view.exact_x + kViewMargin) x = view.exact_x + kViewMargin;
  if (x > view.exact_x + kViewRight) x = view.exact_x + kViewRight;
  if (y < view.exact_y + kViewMargin) y = view.exact_y + kViewMargin;
  if (y > view.exact_y + kViewBottom) y = view.exact_y + kViewBottom;
}

// The speed cap of a move: it shrinks as the critter nears its target, so it slows on arrival.
void cap_speed(FrameObject& n, const FrameObject& b, double top) {
  // With a top of 200 the cap bites from 75 pixels in (2 * 75 + 50 = 200) and falls to 50 at the
  // target, so the critter still arrives instead of creeping ever slower. It overwrites the box's
  // maxspeed on each call.
  value(n, N::maxspeed) = std::min(2 * distance_to_target(n, b) + kCapBase, top);
}
// The second test does the braking: as cap_speed lowers maxspeed near the target, speed is pulled
// down with it. At 60 passes a second a rate of 300 adds 5 a pass.
void accelerate(FrameObject& n, FrameObject& b, double rate) {
  if (value(b, C::speed) < value(n, N::maxspeed)) value(b, C::speed) += dt() * rate;
  if (value(b, C::speed) > value(n, N::maxspeed)) value(b, C::speed) = value(n, N::maxspeed);
}

constexpr auto play = kind_sound<type_id::NPC, type_id::ForestCritterBody>;

// --- set-up ---

void critter_setup(GameFrame& f, FrameObject& n) {
  // The body is a separate object tied to this box by its `npc_id`; the later passes find it
  // through that id.
  make_owner_body(f, n, type_id::ForestCritterBody, value(n, N::x), value(n, N::y), level_layer::collisions);
  Sprite& box = sprite_of(n);
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  box.force_frame(kBoxFrame);
  value(n, N::maxspeed) = kMaxSpeed;
  value(n, N::decelerate) = kDecelerate;
  value(n, N::maxhealth) = kHealth;
  value(n, N::quads) = kEnemyQuads;
  value(n, N::usurper) = 1;
  value(n, N::usurperlive) = 1;
  // Taken from maxhealth, so it has to come after the line that sets it.
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::vulnerable) = 1;
  box.set_width(static_cast<float>(value(n, N::width)));
  box.set_height(static_cast<float>(value(n, N::height)));
  value(n, N::seeme) = 0;
  text(n, N::weaknesses) = kind_list(f);
  text(n, N::weakmulti) = kWeakMulti;
  // Lasts until the critter first moves, since cap_speed then writes its own limit into the same
  // field.
  if (global_number(f, global_value::challenge_level) > 0) value(n, N::maxspeed) = kChallengeMaxSpeed;
  link_shield_gadgets(f, n);
}

// --- the states ---

void idle_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  // Off screen there is no counting, rolling or speeding up. move() does not look at this flag, so
  // a wander already under way still coasts on at its last speed.
  if (value(n, N::onscreen) != 1) return;
  // Counts at rest only, so no new roll can cut a wander short.
  if (value(b, C::speed) == 0) value(b, C::state_timer) += frame_units();
  // One roll per wait: setting the timer to 20 at once takes it out of the 10 to 20 window.
  if (value(b, C::state_timer) >= kRollGap && value(b, C::state_timer) < kRollDone) {
    value(b, C::wander_roll) = random_int(kRollRange);
    value(b, C::state_timer) = kRollDone;
  }
  // A lost roll starts the wait again. A won one leaves the timer at 20 until move() clears it on
  // arrival.
  if (value(b, C::wander_roll) != kWanderRoll && value(b, C::state_timer) >= kRollDone) value(b, C::state_timer) = 0;
  if (value(b, C::wander_roll) == kWanderRoll) {
    // Rolls 0 to 320 and takes off 160, so the offset runs from -160 to 160 on each axis.
    value(b, C::target_x) = n.exact_x + random_int(2 * kWanderReach + 1) - kWanderReach;
    value(b, C::target_y) = n.exact_y + random_int(2 * kWanderReach + 1) - kWanderReach;
    clamp_target_to_view(f, b);
    // Cleared so that the target is picked once and not again on every pass of the move.
    value(b, C::wander_roll) = 0;
    aim_at_target(n, b);
  }
  // Non-zero from aim_at_target until move() has used the distance up.
  if (value(b, C::move_distance_left) != 0) {
    cap_speed(n, b, kWanderCap);
    accelerate(n, b, kWanderAcceleration);
  } else {
    value(b, C::speed) = 0;
  }
}

void chase(GameFrame& f, FrameObject& n, FrameObject& b) {
  // Subtracting 22 to 43 instead of zeroing sets the next wait and keeps the overshoot: from 22
  // with a roll of 10 the timer drops to -10, and the next aim comes 32 ticks later.
  if (value(b, C::chase_reaim_timer) >= kReaimTicks) {
    value(b, C::chase_reaim_timer) -= random_int(trunc_i32(kReaimTicks)) + kReaimTicks;
    FrameObject& m = protagonist(f);
    value(b, C::target_x) = m.exact_x;
    value(b, C::target_y) = m.exact_y - kProtagonistAimAbove;
  }
  // Repeated each pass even when the target stands still, because keep_in_room may have shifted
  // the box and the cap needs the true distance.
  aim_at_target(n, b);
  cap_speed(n, b, kChaseCap);
  accelerate(n, b, kChaseAcceleration);
}

void upset_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  // True on the first pass after set_state; the addition below ends it, so the animation, the turn
  // towards him and the alert mark happen once.
  if (value(b, C::state_timer) == 0) {
    show_from_start(s, "IdleToUpset");
    value(b, C::target_opacity) = kFullOpacity;
    value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
    spawn_alert_mark(f, n);
  }
  value(b, C::state_timer) += frame_units();
  // The chase waits for the start-up animation to reach this frame. Switching to "Upset" makes the
  // test fail from then on, so the cry sounds once.
  if (s.animation_is("IdleToUpset") && s.get_frame() == kUpsetFrame) {
    show_from_start(s, "Upset");
    // In this state the field is no roll but a flag: 1 means the chase has begun. set_state clears
    // it again.
    value(b, C::wander_roll) = 1;
    play(f, sound_id::critter_cry, 1, b.exact_x, 2);
  }
  if (value(b, C::wander_roll) == 1) {
    value(b, C::chase_reaim_timer) += frame_units();
    chase(f, n, b);
  }
}

void stunned_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  // First pass of a stun, and also of a new hit during one, since test_hits calls set_state again.
  if (value(b, C::state_timer) == 0) {
    show_from_start(s, "Small");
    value(b, C::target_opacity) = kFullOpacity;
    // Straight away from a point a little over the movement box.
    FrameObject& m = protagonist(f);
    // The angle towards him less half a turn points straight away. From (100, 300) with his aim
    // point at (300, 300) it is 0 - 180, giving a target of (-60, 300) before the clamp.
    const double away = std::atan2(trunc_i32(m.exact_y - kProtagonistAimAbove) - trunc_i32(b.exact_y),
                                   trunc_i32(m.exact_x) - trunc_i32(b.exact_x)) * kDegreesPerRadian - kHalfTurn;
    value(b, C::target_x) = b.exact_x + kFleeDistance * cos_deg(away);
    value(b, C::target_y) = b.exact_y + kFleeDistance * sin_deg(away);
    const double x = b.exact_x, y = b.exact_y;
    const SavedLists saved = {type_id::NPC, type_id::ForestCritterBody};
    spawn_effect_call(f, "Collisions", x, y, "Back,AnimFrame,52,#SubOpacity,600,#Resize,-1600", saved);
    spawn_random_call(f, "Collisions", x, y, "#Value1,5,#Value2,15,!String,Smoke 1,#Value8,800,#Value9,1200", saved);
    spawn_effect_call(f, "Back", x, y, "AnimFrame,12,#SubOpacity,1600", saved);
    play(f, sound_id::hum, 5, x, -5);
    play(f, sound_id::swing, 1.2, x, 0);
    // The clamp has to come before the aim; otherwise the distance would be that of the unclamped
    // point and the critter would run past the edge of the view.
    clamp_target_to_view(f, b);
    aim_at_target(n, b);
  }
  value(b, C::state_timer) += frame_units();
  if (value(b, C::move_distance_left) != 0) {
    // Asks for full speed each pass and leaves the slowing to the cap, which the test below
    // applies: with 160 pixels to go that is 2 * 160 + 50 = 370.
    value(b, C::speed) = kFleeSpeed;
    cap_speed(n, b, kFleeSpeed);
  }
  if (value(b, C::speed) > value(n, N::maxspeed)) value(b, C::speed) = value(n, N::maxspeed);
  // The animation name guards the switch, so "SmallToIdle" is not restarted on each pass after the
  // 200 ticks.
  if (value(b, C::state_timer) >= kSmallTicks && s.animation_is("Small")) show_from_start(s, "SmallToIdle");
  if (s.animation_is("SmallToIdle") && s.get_frame() == kCalmFrame) {
    show_from_start(s, "Default");
    // Sets the timer back to 0, so a calmed critter waits out a full gap before its first roll.
    set_state(b, CritterState::idle);
  }
}

using CritterStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);
// Stunned has no entry because critter_body_state_events calls stunned_step directly, after the
// hit test.
constexpr StateStep<CritterState, CritterStep> kCritterSteps[] = {
    {CritterState::idle, idle_step},
    {CritterState::upset, upset_step},
};

// --- what every state shares ---

void become_upset_when_provoked(GameFrame& f, FrameObject& n, FrameObject& b) {
  // A stunned critter cannot be angered, and one already upset does not start its opening
  // animation over.
  if (!in(b, CritterState::idle)) return;
  const bool on_screen = value(n, N::onscreen) == 1;
  const bool arm_fired = value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::fire_now) > 0;
  const bool anywhere = value(n, N::variable) == kSeesArmAnywhere;
  // Arm fire counts on screen, or anywhere when `variable` is 6. A lifted box counts on screen
  // only, whatever `variable` holds.
  if ((on_screen && !anywhere && arm_fired) || (anywhere && arm_fired) ||
      (on_screen && scene_has(f, HT_SLOT(), "lifted_boxkey"))) {
    set_state(b, CritterState::upset);
  }
}

// A wrench swing or spin (unless the arm is in overdrive while electrifying) or a charged hit
// stuns the critter, from any state.
void test_hits(GameFrame& f, FrameObject& n, FrameObject& b) {
  // Collected over all overlapping hitboxes and acted on once, so two hits in a pass make one
  // stun.
  bool stun = false;
  const bool electrifying = story_has(f, HT_SLOT(), story_flag::electrifying);
  const double overdrive = value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::overdrive);
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    if (!r.overlaps(n) || value(r, alt::Randoms::type) != random_type::hitbox) return;
    const double attack = value(r, alt::Randoms::HitBox::attack);
    // A range test that relies on wrench_spin not being numbered above wrench_swing. While
    // electrifying, an overdrive of 999.9 still stuns and 1000 does not.
    if (attack >= attack_kind::wrench_spin && attack <= attack_kind::wrench_swing &&
        (!electrifying || overdrive < kElectrifiedArm)) {
      stun = true;
    }
    if (value(r, alt::Randoms::damagetype) == damage_type::charged) stun = true;
  });
  if (!stun) return;
  // Also taken when already stunned, which restarts the flight and the 200 ticks.
  set_state(b, CritterState::stunned);
  value(b, C::hit_cooldown) = kHitCoolDown;
}

void trail(GameFrame& f, FrameObject& b) {
  // A stunned critter leaves no trail.
  if (in(b, CritterState::stunned)) return;
  const bool upset = in(b, CritterState::upset);
  // Follows the body's present alpha, so the trail flickers with it: alpha 255 gives 100 when
  // upset and 50 when idle.
  const double opacity = static_cast<float>(b.color.a / 255.0 * kPercent * (upset ? 1.0 : 0.5));
  // Scatters the copy by -20 to 20 pixels on each axis.
  const double ty = b.exact_y - 20 + random_int(41);
  const double tx = b.exact_x - 20 + random_int(41);
  const std::string shown = number_to_string(opacity);
  // Each property text ends in "Opacity," so that the number can be joined on as its value; the
  // opacity must stay last.
  spawn_effect_call(f, "Collisions", tx, ty,
                    property_text({upset ? "Back,AnimFrame,52,#Resize,-200,Width*,0.15,Height*,0.15,Filter,255,Opacity,"
                                         : "Back,AnimFrame,52,#Resize,-200,Width*,0.12,Height*,0.12,Opacity,",
                                   shown}),
                    {type_id::NPC, type_id::ForestCritterBody});
  // The new effect goes to the same layer, so the body is raised again to stay above its own
  // trail.
  b.move_to_front();
}

// Moves the logical position only; the box and body follow in place_critter, after keep_in_room
// has had its say.
void move(FrameObject& n, FrameObject& b) {
  const double speed = value(b, C::speed);
  if (speed <= 0) return;
  const double heading = value(b, C::heading);
  value(n, N::x) += speed * cos_deg(heading) * dt();
  value(n, N::y) += speed * sin_deg(heading) * dt();
  value(b, C::move_distance_left) -= speed * dt();
  const double across = speed * cos_deg(heading);
  // A stunned critter keeps its facing while it flees. The zero test keeps `direction` from
  // becoming 0 on a straight climb or drop.
  if (!in(b, CritterState::stunned) && across != 0) value(n, N::direction) = sign(across);
  if (value(b, C::move_distance_left) <= 0) {
    value(b, C::move_distance_left) = 0;
    value(b, C::speed) = 0;
    // Starts the next wait for a roll. Upset and stunned must not do this: a timer of 0 would play
    // their first pass again.
    if (in(b, CritterState::idle)) value(b, C::state_timer) = 0;
  }
}

// The fade eases towards its target and stops on it.
void fade(FrameObject& b) {
  // A reference, so the assignment below stores the new opacity in the body.
  double& shown = value(b, C::opacity);
  const double target = value(b, C::target_opacity);
  const double step = dt() * kFadeRate;
  // Within one step it lands on the target instead of swinging about it; at 60 passes a second a
  // step is 2.5 percent.
  shown = std::abs(target - shown) <= step ? target : shown + step * sign(target - shown);
  // Percent to alpha, cut down: 61 gives 155. The clamp keeps the value in range for the narrowing
  // to a byte.
  const int alpha = trunc_i32(static_cast<float>(shown / kPercent * kOpaque));
  b.color.a = static_cast<uint8_t>(std::clamp(alpha, 0, static_cast<int>(kOpaque)));
}

// The order lets a change take effect in the same pass: provocation sits between the idle and
// upset steps, and the hit test comes before the stunned step. Moving and fading come last, so
// they use the speed and target the step has just set.
void critter_body_state_events(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (in(b, CritterState::idle)) run_state_step(kCritterSteps, CritterState::idle, f, n, b);
  become_upset_when_provoked(f, n, b);
  if (in(b, CritterState::upset)) run_state_step(kCritterSteps, CritterState::upset, f, n, b);
  // Two events in a row: a hit's cool-down of 30 already runs down in the update that sets it.
  if (value(b, C::hit_cooldown) <= 0) test_hits(f, n, b);
  if (value(b, C::hit_cooldown) > 0) value(b, C::hit_cooldown) -= frame_units();
  if (in(b, CritterState::stunned)) stunned_step(f, n, b);
  // Keeps the remainder when it fires, so the trail's average spacing does not depend on the frame
  // rate as long as a pass is under 4 ticks.
  value(b, C::trail_timer) += frame_units();
  if (value(b, C::trail_timer) >= kTrailTicks) {
    value(b, C::trail_timer) -= kTrailTicks;
    trail(f, b);
  }
  move(n, b);
  fade(b);
  value(b, C::flicker_timer) += frame_units();
  // Skipped while upset, so the full opacity set by upset_step is kept. Otherwise 100 less 0 to 39
  // gives the new target.
  if (!in(b, CritterState::upset) && value(b, C::flicker_timer) >= kFlickerTicks) {
    value(b, C::target_opacity) = kFullOpacity - random_int(kFlickerRange);
    value(b, C::flicker_timer) -= kFlickerTicks;
  }
  // All must hold: not stunned, his invincibility over, him within reach, and the critter both
  // hurtful and alive. The invincibility test keeps a steady touch from adding a box on every
  // pass.
  if (!in(b, CritterState::stunned) && value(protagonist(f), alt::Mother::invincible) <= 0 &&
      protagonist_in_side_reach(f, n, kContactReach) && value(n, N::hurtful) == 1 && value(n, N::health) > 0) {
    protagonist_contact_box(f, kTouchDamage);
  }
  // Puts back the unshielded list each pass; shield_gadget_step runs later and has the last word
  // for a critter with a shield.
  text(n, N::weaknesses) = kind_list(f);
}

// --- the box and the body ---

void keep_in_room(GameFrame& f, FrameObject& n) {
  // A room one screen wide with a view of 1280 gives a right limit of 1216. The tests read the
  // placed position but correct the logical one, which place_critter then applies.
  FrameObject& location = *first_of(f, type_id::LocationObject);
  const double right = value(location, alt::LocationObject::room_width_screens) *
                           global_number(f, global_value::view_width) - kRoomMarginX;
  const double bottom = value(location, alt::LocationObject::room_height_screens) *
                            global_number(f, global_value::view_height) - kRoomMarginY;
  if (n.exact_x < kRoomMarginX) value(n, N::x) = kRoomMarginX;
  if (n.exact_x > right) value(n, N::x) = right;
  if (n.exact_y < kRoomMarginY) value(n, N::y) = kRoomMarginY;
  if (n.exact_y > bottom) value(n, N::y) = bottom;
}

void place_critter(GameFrame& f, FrameObject& n) {
  // The box is placed from inside the body loop, so a critter whose body is gone stays where it
  // was.
  const double id = value(n, N::id);
  bool placed = false;
  for_each_instance(f, type_id::ForestCritterBody, [&](FrameObject& b) {
    if (value(b, C::npc_id) != id) return;
    if (!placed) place_at(n, value(n, N::x), value(n, N::y));
    placed = true;
    // Direction multiplies the width below, so 0 would leave the body with no width.
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
    const double rx = round_half_up(value(n, N::x)), ry = round_half_up(value(n, N::y));
    Sprite& s = sprite_of(b);
    // Clears last pass's red before the hurt test may set it again; alpha stays as fade() left it.
    tint_body(b, kOpaque, kOpaque, kOpaque);
    s.set_position(rx, ry);
    // Twice the image width, signed by the direction: an image 32 wide gives 64 or -64.
    s.set_width(static_cast<float>(s.image_width() * 2.0 * value(n, N::direction)));
    const double v = value(n, N::vulnerable);
    if (npc_hurt(n)) shake_body_red(b, rx, ry);
    // Shakes by -1 to 1 pixel around where the body now is, so it adds to a hurt shake in the same
    // pass.
    if (s.animation_is("Upset")) {
      const int dy = random_int(3);
      const int dx = random_int(3);
      s.set_position(b.exact_x - 1 + dx, b.exact_y - 1 + dy);
    }
    // Comes after the hurt tint, so a dying critter shows white and not red.
    if (v <= kNpcDying) {
      shake_body_white(b, rx, ry);
      b.move_to_front();
    }
    if (v <= kNpcDead) b.destroy();
  });
}

}  // namespace

void forest_kind20_events(GameFrame& f) {
  // Has to be first: set-up, the state events and the shield step all read the list from this
  // cell.
  global_cell_value(f, global_cell::scratch_list2).set_string(kWeaknesses);
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, [](GameFrame& g, FrameObject& n) {
    set_state(value(n, N::set), NpcSetup::set_up);
    critter_setup(g, n);
  });
  FrameObject& location = *first_of(f, type_id::LocationObject);
  // In this one room critters count as on screen wherever they are, so they wander and can be
  // provoked from out of view.
  if (text(location, alt::LocationObject::area) == "descent" && text(location, alt::LocationObject::room) == "3+") {
    for_each_selected(npcs, [](FrameObject& n) {
      if (value(n, N::onscreen) == 0) value(n, N::onscreen) = 1;
    });
  }
  for_each_selected(npcs, [&](FrameObject& n) {
    // At no health the state machine stops, but the loops below still place the critter, which is
    // where its death shake and the removal of its body happen.
    if (value(n, N::health) <= 0) return;
    const double id = value(n, N::id);
    for_each_instance(f, type_id::ForestCritterBody, [&](FrameObject& b) {
      if (value(b, C::npc_id) == id) critter_body_state_events(f, n, b);
    });
  });
  // Runs after every move and before the placing, so that a corrected position is the one applied.
  for_each_selected(npcs, [&](FrameObject& n) { keep_in_room(f, n); });
  for_each_selected(npcs, [&](FrameObject& n) { place_critter(f, n); });
  // Last, so the shield's list replaces the one the state events have just put back.
  for_each_selected(npcs, [&](FrameObject& n) {
    shield_gadget_step(f, n, type_id::ForestCritterBody, kind_list(f));
  });
}
