// The hazard walker (kind 35): a soldier in hazard armour that patrols on the spot, turning at
// intervals; seeing the protagonist in front it raises its arm, walks at him, turns to follow him
// and every so often stops to fire a grenade; after 120 ticks without sight it shows a question
// mark and patrols again. Touching it anywhere but on top hurts. Its body, an N_HazardArmor,
// keeps the state (its owner's id in value 0).

#include <cmath>
#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/owner_bodies.h"
#include "game/common/event_helpers.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::N_HazardArmor;

// Stored as a plain number in the body's state slot; state_of reads it back, and the step tables
// further down choose the functions to run from it.
enum class WalkerState : int { patrol = 0, alert = 1, shooting = 2 };

constexpr double kWidth = 60, kHeight = 112, kHealth = 80, kMaxSpeed = 250, kDecelerate = 4000, kQuads = 20;
const std::string kWeaknesses = "0,0,0,0,0,0,0,0,0,0,0";
// kLook is the findplayer value a new walker starts with, and the one value that lets the alert's
// lost timer run.
constexpr double kWeakAngle = 3, kLook = -1;
// A turn comes when the timer reaches 40 and takes 120 off it, so the first needs 40 units and
// each later one 120: 40.5 becomes -79.5 and climbs back to 40.
constexpr double kTurnAt = 40, kTurnBack = 120;
constexpr double kReachY = 128, kReachX = 960;
// The alert sequence on `step_timer`: outreach 30..60, walk from 70; 80 walking, 81 turning.
constexpr double kOutreachFrom = 30, kOutreachTo = 60, kWalkFrom = 70, kWalking = 80, kTurning = 81;
constexpr int kReachFrame = 4, kTurnDoneFrame = 3, kTurnFromFrame = 5;
constexpr double kLoseAfter = 120;
// The shot sequence on `shot_timer`.
constexpr double kPoseFrom = 90, kPoseTo = 100, kFireFrom = 160, kFired = 200, kDoneFrom = 240, kDoneTo = 1000;
// Both are upper bounds for a random delay, stored negated. A draw of 150 starts the clock at
// -150, which is 240 units before the pose at 90; a draw of 0 leaves 90.
constexpr double kShotStart = 40, kShotRestart = 150;
constexpr double kGunOut = 64, kGunUp = 56, kGrenadeSpeed = 800;
constexpr double kStandOnTop = 20;
constexpr int kStepFrameA = 5, kStepFrameB = 10;
constexpr int kShake = 5;

WalkerState state_of(const FrameObject& b) { return state_in<WalkerState>(value(b, B::state)); }

// Signed distance: positive when the protagonist is to the right, so its sign can be compared
// directly with the walker's direction.
double dx(GameFrame& f, const FrameObject& n) { return protagonist(f).exact_x - n.exact_x; }
// Compares the middles of the two sprites, each half a height above its exact_y, so a difference
// in height alone shifts the result even on level ground.
double dyc(GameFrame& f, FrameObject& n) {
  FrameObject& m = protagonist(f);
  return (m.exact_y - sprite_of(m).get_height() / 2) - (n.exact_y - sprite_of(n).get_height() / 2);
}

constexpr auto sound_at = kind_sound<type_id::NPC, type_id::N_HazardArmor>;

// Pairs the NPC with its body through the id copied into npc_id. The event loop and the body
// follow both find the partner by that id, so it has to be set here.
void hazard_walker_init(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = new_sprite(f, type_id::N_HazardArmor, n.exact_x, n.exact_y, level_layer::sprites);
  value(body, B::npc_id) = value(n, N::id);
  // The random negative start gives walkers made together different times for their first shot.
  value(body, B::shot_timer) = -random_int(kShotStart);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) body.move_behind(*tavik);
  for (alt::ValueSlot s : {N::enabled, N::deathstyle, N::vulnerable, N::usurper, N::usurperlive}) value(n, s) = 1;
  Sprite& box = sprite_of(n);
  // The size is kept twice, in the NPC's values and on its sprite, so a change has to reach both.
  value(n, N::width) = kWidth;
  value(n, N::height) = kHeight;
  box.set_width(static_cast<float>(kWidth));
  box.set_height(static_cast<float>(kHeight));
  value(n, N::maxhealth) = kHealth;
  value(n, N::health) = kHealth;
  value(n, N::maxspeed) = kMaxSpeed;
  value(n, N::decelerate) = kDecelerate;
  value(n, N::findplayer) = kLook;
  value(n, N::quads) = kQuads;
  text(n, N::weaknesses) = kWeaknesses;
}

void hazard_walker_patrol_turn(GameFrame& f, FrameObject& n, FrameObject& b) {
  // The clock stands still while the NPC is off screen, so an unseen patrol normally keeps its
  // facing.
  if (value(n, N::onscreen) == 1) value(b, B::step_timer) += frame_units();
  if (value(b, B::step_timer) >= kTurnAt) {
    value(b, B::step_timer) -= kTurnBack;
    show_from_start(sprite_of(b), "Turn");
    // The facing flips at once while the Turn animation is still playing; detection waits until
    // that animation has ended.
    value(n, N::direction) = -value(n, N::direction);
    sound_at(f, sound_id::armour_shift, 1.4, n.exact_x, -12);
  }
}

// Sight alone is not enough: the walker must be on the ground, face the protagonist and have him
// within 960 px across and 128 px between middles, both limits included.
void hazard_walker_detect(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (sprite_of(b).animation_is("Turn")) return;
  const double x = dx(f, n);
  if (value(n, N::findplayer) != kNpcSeen || value(n, N::air) != air_state::grounded || value(n, N::direction) != sign(x) ||
      std::abs(dyc(f, n)) > kReachY || std::abs(x) > kReachX) {
    return;
  }
  set_state(value(b, B::state), WalkerState::alert);
  value(b, B::step_timer) = 0;
  value(b, B::lost_timer) = 0;
  show_from_start(sprite_of(b), "Default");
  sound_at(f, sound_id::armour_shift, 1.4, n.exact_x, -12);
  spawn_npc_mark(f, n, 0, true);
}

void hazard_walker_alert(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  // A reference into the body's value, so each assignment below is stored at once and seen by the
  // conditions after it in the same pass.
  double& step = value(b, B::step_timer);
  // 80 and 81 serve as held states rather than times. The timer is assigned exactly these numbers
  // and not advanced from them, which is what makes the equality tests reliable.
  if (!s.animation_is("Turn") && step != kWalking && step != kTurning) step += frame_units();
  if (!s.animation_is("Turn") && step >= kOutreachFrom && step < kOutreachTo) {
    // Jumping to the end of the window makes the arm rise only once; 10 more units then lead to
    // the walk at 70.
    step = kOutreachTo;
    show_from_start(s, "Outreach");
    sound_at(f, sound_id::armour_shift, 1.8, n.exact_x, -12);
  }
  // Holds the raised arm at frame 4. The limit on step leaves out 81, because a turning walker has
  // to play on past frame 5 to reach its Turn.
  if (s.animation_is("Outreach") && s.get_frame() >= kReachFrame && step <= kWalking) {
    s.force_frame(kReachFrame);
    s.stop_animation();
  }
  if (step >= kWalkFrom && step < kWalking) {
    step = kWalking;
    show_from_start(s, "Walk");
    value(n, N::moving) = 1;
  }
  if (step == kWalking && value(n, N::direction) != sign(dx(f, n)) && value(n, N::findplayer) == kNpcSeen) {
    // Seen behind it: it stops and raises its arm to turn.
    step = kTurning;
    show_at_frame(s, "Outreach", kReachFrame, true);
    value(n, N::moving) = 0;
    sound_at(f, sound_id::armour_shift, 1.4, n.exact_x, -12);
  }
  if (step == kTurning && s.animation_is("Outreach") && s.get_frame() > kTurnFromFrame) {
    // Back at 30, the walker raises its arm and sets off again in the new direction, but only
    // after the Turn animation ends, since the timer is paused during it.
    step = kOutreachFrom;
    show_from_start(s, "Turn");
    value(n, N::direction) = -value(n, N::direction);
  }
  if (value(n, N::findplayer) == kLook) value(b, B::lost_timer) += frame_units();
  if (value(b, B::lost_timer) >= kLoseAfter) {
    set_state(value(b, B::state), WalkerState::patrol);
    // Equal to the patrol's turning threshold, so the next pass turns the walker round at once,
    // even off screen.
    step = kTurnAt;
    value(b, B::lost_timer) = 0;
    value(n, N::moving) = 0;
    spawn_npc_mark(f, n, 0, false);
    show_from_start(s, "Default");
  }
  // A single sighting restarts the count, so the 120 units must pass without one.
  if (value(n, N::findplayer) == kNpcSeen) value(b, B::lost_timer) = 0;
}

void hazard_walker_shoot(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  double& shot = value(b, B::shot_timer);
  if (shot >= kPoseFrom && shot < kPoseTo) {
    set_state(value(b, B::state), WalkerState::shooting);
    // The alert step does not run while shooting, so the timer waits at 70 and the walk starts
    // afresh once the state returns to alert.
    value(b, B::step_timer) = kWalkFrom;
    value(b, B::lost_timer) = 0;
    // Each window ends by moving the clock past itself, so it acts once. From 100 it takes 60
    // units to the shot at 160, which sets 200, and 40 more to the end at 240.
    shot = kPoseTo;
    show_from_start(s, "Shoot");
    sound_at(f, sound_id::armour_shift, 1.0, n.exact_x, -10);
    value(n, N::moving) = 0;
  }
  if (state_of(b) == WalkerState::shooting && s.get_frame() >= kReachFrame) {
    s.force_frame(kReachFrame);
    s.stop_animation();
  }
  if (shot >= kFireFrom && shot < kFired) {
    shot = kFired;
    shake_view(f, kShake);
    const double dir = value(n, N::direction);
    // The muzzle is 64 px ahead and 56 px up: a walker at (400, 300) facing right fires from (464,
    // 244), facing left from (336, 244).
    const double x = n.exact_x + dir * kGunOut, y = n.exact_y - kGunUp;
    spawn_effect_call(f, "Sprites", x, y,
                      property_text({"#Type,33,#MoveDir,", number_to_string(dir * kGrenadeSpeed),
                                     ",Animation,Grenade,#Variable,1500,#Variable2,2,#Variable7,1"}),
                      {type_id::NPC, type_id::N_HazardArmor});
    sound_at(f, sound_id::rocket_blast, 1.2, n.exact_x, 5);
    spawn_effect_call(f, "Sprites", x, y, property_text({"AnimFrame,12,Width*,0.5,Height*,0.5,#SubOpacity,300,#Opacity,150"}),
                      {type_id::NPC, type_id::N_HazardArmor});
    // Three puffs of smoke, their angles mirrored around the quarter turn by the facing.
    for (double spread : {90.0, 45.0, 135.0}) {
      spawn_effect_call(f, "Sprites", x, y,
                        property_text({"Animation,Smoke 1,#MoveSpeed,150,#MoveDir,", number_to_string(kQuarterTurn - dir * spread)}),
                        {type_id::NPC, type_id::N_HazardArmor});
    }
  }
  if (shot >= kDoneFrom && shot < kDoneTo) {
    shot = -random_int(kShotRestart);
    set_state(value(b, B::state), WalkerState::alert);
  }
}

void hazard_walker_contact(GameFrame& f, FrameObject& n) {
  FrameObject& m = protagonist(f);
  if (!n.overlaps(m)) return;
  // Y grows downwards. With the box's top at 188, a protagonist at y 208 or higher up is spared
  // and one at 209 is hit.
  if (m.exact_y > n.get_box_edge(BoxEdge::top) + kStandOnTop) fortress_contact_hit(f);
}

// The shot clock runs while the walker is alert or shooting.
void hazard_walker_shot_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  value(b, B::shot_timer) += frame_units();
  hazard_walker_shoot(f, n, b);
}

using WalkerStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);
// The patrol's turns, before the end of a turn's animation.
constexpr StateStep<WalkerState, WalkerStep> kTurnSteps[] = {
    {WalkerState::patrol, hazard_walker_patrol_turn},
};
// In order: a patrol that sees the protagonist turns alert and its alert step runs in the same pass.
constexpr StateStep<WalkerState, WalkerStep> kSightSteps[] = {
    {WalkerState::patrol, hazard_walker_detect},
    {WalkerState::alert, hazard_walker_alert},
};
// The shot, at most once a pass, from the state the sight steps leave.
constexpr StateStep<WalkerState, WalkerStep> kShotSteps[] = {
    {WalkerState::alert, hazard_walker_shot_step},
    {WalkerState::shooting, hazard_walker_shot_step},
};

void hazard_walker_states(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  run_state_step(kTurnSteps, state_of(b), f, n, b);
  // Ends the turn before the sight steps run, since detection and the alert timer are both held up
  // while "Turn" is the animation.
  if (s.animation_is("Turn") && s.get_frame() > kTurnDoneFrame) show_from_start(s, "Default");
  run_steps_in_order(kSightSteps, [&] { return state_of(b); }, f, n, b);
  // At 81 the walker is turning, so the shot clock pauses and no shot can cut into the raised arm.
  if (value(b, B::step_timer) < kTurning) run_state_step(kShotSteps, state_of(b), f, n, b);
  hazard_walker_contact(f, n);
}

// Walkers share the two memos in the area's state, so several showing the same step frame give one
// sound, placed at the first one found.
void hazard_walker_footsteps(GameFrame& f) {
  Area07State& area = f.state<Area07State>();
  struct Step {
    int frame;
    PassMemo* memo;
    double pitch;
  };
  for (const Step& step : {Step{kStepFrameA, &area.walk_step5, 1.85}, Step{kStepFrameB, &area.walk_step10, 1.65}}) {
    const int frame = step.frame;
    FrameObject* walking = nullptr;
    for_each_instance(f, type_id::N_HazardArmor, [&](FrameObject& b) {
      if (walking == nullptr && sprite_of(b).animation_is("Walk") && sprite_of(b).get_frame() == frame) walking = &b;
    });
    if (walking == nullptr) continue;
    if (step.memo->starts_run(f.frame_counter)) sound_at(f, sound_id::ignition, step.pitch, walking->exact_x, -4);
  }
}

void hazard_walker_body_follow(GameFrame& f, FrameObject& body) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  const double id = value(body, B::npc_id);
  // A body whose NPC is gone is left as it stands.
  if (keep_selected(f.instances(type_id::NPC), [id](FrameObject& n) { return value(n, N::id) == id; }) == 0) return;
  FrameObject& n = *first_selected(f.instances(type_id::NPC));
  Sprite& s = sprite_of(body);
  s.set_position(round_half_up(value(n, N::x)), round_half_up(value(n, N::y)));
  // Drawn at twice the image's width; a direction of -1 makes the width negative, which mirrors
  // the sprite.
  s.set_width(static_cast<float>(s.image_width() * 2 * value(n, N::direction)));
  s.color = Color{kOpaque, kOpaque, kOpaque, s.color.a};
  // Comes last because the position, width and colour written above would overwrite any change it
  // makes to them.
  body_hurt_shake(f, body, n);
}

}  // namespace

// States run before the follow, so a turn made in this pass already shows on the body. The NPC
// loop covers just the selected NPCs, while the footsteps, armour counter and follow go through
// the bodies themselves.
void hazard_walker_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, hazard_walker_init);
  for_each_selected(npcs, [&](FrameObject& n) {
    const double id = value(n, N::id);
    for_each_instance(f, type_id::N_HazardArmor, [&](FrameObject& b) {
      if (value(b, B::npc_id) != id) return;
      value(n, N::weakangle) = kWeakAngle;
      hazard_walker_states(f, n, b);
    });
  });
  hazard_walker_footsteps(f);
  for_each_instance(f, type_id::N_HazardArmor, [](FrameObject& b) { value(b, B::armor) += frame_units(); });
  {
    SelectionGuard guard(f, type_id::N_HazardArmor, SelectionStart::select_all);
    wear_down_hazard_armor(f);
  }
  for_each_instance(f, type_id::N_HazardArmor, [&](FrameObject& b) { hazard_walker_body_follow(f, b); });
}
