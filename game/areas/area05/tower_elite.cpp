// The tower's elite soldier (enemy kind 27): an invisible NPC box, 32 x 96, that the shared enemy
// handling moves, hits and tests for sight, and an N_Elite body that this file makes, places on
// the box every pass and animates. The soldier patrols at random, notices the protagonist, walks to
// a firing spot on its own side of him, waits and picks its attack. Its block and counter-slide,
// its shot and baton swing and its defeat are the groups of `tower_elite.h`.
//
// Each pass: new soldiers are set up, each soldier's braking is set, then each active soldier's
// state runs (paused while the protagonist is in a cutscene), each body follows its box, and each
// soldier is tested for its knock-down.

#include <cmath>
#include <string>

#include "game/areas/area05/area05.h"
#include "game/areas/area05/tower_elite.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::N_Elite;

constexpr const char* kWeakMulti = "0,0,0,2,-0.15,0,0,0,1,2.1,0";
constexpr double kBoxWidth = 32, kBoxHeight = 96, kEliteHealth = 1160, kEliteQuads = 6;
constexpr double kPatrolSpeed = 150, kRepositionSpeed = 300, kBraking = 2000;
constexpr double kFallenBelow = 64;  // a box this far below the frame is gone
// The patrol: a roll 0..199 each pass on the ground; 50 starts or stops the walk, 150 turns; then
// a wait of 30 to 60 ticks.
constexpr int kRollRange = 200, kWaitRange = 31;
constexpr double kRollWalk = 50, kRollTurn = 150, kWaitBase = 30;
constexpr double kProbeDepth = 24;
// The notice: in sight within 960 pixels across and 128 up or down.
constexpr double kSightAcross = 960, kSightHeight = 128, kHurtWindow = -10, kRollerNudge = -2;
constexpr double kAlertTicks = 25;
// The firing spot: 160 to 479 pixels from the protagonist on the soldier's side, not within 64
// pixels of the room's ends.
constexpr double kSpotNear = 160, kRoomMargin = 64, kReady = -100, kJumpSpeed = -800;
constexpr int kSpotRange = 320;
constexpr double kWaitBeforeAttack = 40;
constexpr int kWaitBeforeAttackRange = 60;
constexpr float kStrideAnimationSpeed = 16;

bool in(const FrameObject& b, EliteState s) { return state_is(elite_state(b), s); }
double side_of_protagonist(GameFrame& f, const FrameObject& n) { return sign(protagonist(f).exact_x - n.exact_x); }
void face_protagonist(GameFrame& f, FrameObject& n) { value(n, N::direction) = side_of_protagonist(f, n); }
void show(Sprite& s, const char* animation) {
  if (!s.animation_is(animation)) show_from_start(s, animation);
}

// --- set-up ---

void elite_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& b = new_sprite(f, type_id::N_Elite, trunc_i32(value(n, N::x)), trunc_i32(value(n, N::y)), level_layer::sprites);
  value(b, B::npc_id) = value(n, N::id);
  value(b, B::data_number) = string_to_int(text(n, N::data));
  text(b, B::spawn_key) = number_to_string(n.exact_x) + "+" + number_to_string(n.exact_y);
  b.move_to_back();
  value(n, N::width) = kBoxWidth;
  value(n, N::height) = kBoxHeight;
  value(n, N::enabled) = 1;
  value(n, N::deathstyle) = 1;
  value(n, N::maxspeed) = kPatrolSpeed;
  value(n, N::quads) = kEliteQuads;
  value(n, N::maxhealth) = kEliteHealth;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::vulnerable) = 1;
  value(n, N::stompable) = -1;
  value(n, N::findplayer) = -1;
  Sprite& box = sprite_of(n);
  box.set_width(static_cast<float>(kBoxWidth));
  box.set_height(static_cast<float>(kBoxHeight));
  value(n, N::seeme) = 1;
  value(n, N::usurper) = 1;
  value(n, N::usurperlive) = 1;
  text(n, N::weaknesses) = elite_weakness::guarded;
  text(n, N::weakmulti) = kWeakMulti;
}

// --- patrol ---

void elite_patrol_decide(FrameObject& n, FrameObject& b) {
  if (value(b, B::state_clock) == kRollWalk) {
    value(n, N::moving) = 1 - value(n, N::moving);
    value(b, B::state_value) = kWaitBase + random_int(kWaitRange);
  }
  if (value(b, B::state_clock) == kRollTurn) {
    value(n, N::direction) = -value(n, N::direction);
    value(b, B::state_value) = kWaitBase + random_int(kWaitRange);
  }
}

void elite_patrol(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(b, B::state_value) > 0) value(b, B::state_value) -= frame_units();
  if (value(b, B::state_value) <= 0 && value(n, N::air) == air_state::grounded) {
    value(b, B::state_clock) = random_int(kRollRange);
    elite_patrol_decide(n, b);
  }
  Sprite& box = sprite_of(n);
  if (value(n, N::moving) == 1) {
    n.set_position(n.exact_x + box.get_width() * value(n, N::direction), n.exact_y + kProbeDepth);
    box.set_height(static_cast<float>(kProbeDepth));
    npc_turn_at_walls(f, n);
  }
  if (value(n, N::moving) == 1 && value(n, N::colliding) != 0) value(n, N::direction) = -value(n, N::direction);
  if (value(n, N::air) != air_state::grounded) show(sprite_of(b), "Fall");
  if (value(n, N::air) == air_state::grounded) show(sprite_of(b), value(n, N::moving) == 1 ? "Walk" : "Default");
}

// --- notice and alert ---

void elite_notice_check(GameFrame& f, FrameObject& n, FrameObject& b) {
  bool notice = false;
  if (value(n, N::vulnerable) <= kHurtWindow && value(n, N::roller) == 0) notice = true;
  if (value(n, N::roller) == kRollerNudge) {
    notice = true;
    value(n, N::roller) = 0;
  }
  if (value(n, N::hitby) < 0) notice = true;
  FrameObject& m = protagonist(f);
  if (value(n, N::findplayer) == -2 && value(n, N::air) == air_state::grounded && value(n, N::direction) == side_of_protagonist(f, n)) {
    const double own_middle = n.exact_y - sprite_of(n).get_height() * 0.5;
    const double his_middle = m.exact_y - sprite_of(m).get_height() * 0.5;
    if (std::abs(own_middle - his_middle) <= kSightHeight && std::abs(m.exact_x - n.exact_x) <= kSightAcross) notice = true;
  }
  if (!notice) return;
  value(n, N::moving) = 0;
  set_elite_state(b, EliteState::alert);
  value(b, B::state_clock) = 0;
  value(b, B::state_value) = 0;
  show_from_start(sprite_of(b), "Default");
  spawn_alert_mark(f, n);
}

void elite_alert_end(FrameObject& b) {
  if (value(b, B::state_clock) < kAlertTicks) return;
  set_elite_state(b, EliteState::repositioning);
  value(b, B::state_clock) = 0;
  value(b, B::state_value) = 0;
}

// --- repositioning ---

void elite_test_spot(GameFrame& f, FrameObject& n, FrameObject& b) {
  double& spot = value(b, B::state_value);
  if (n.exact_x < kRoomMargin) spot = 0;
  const double room_width = value(*first_of(f, type_id::LocationObject), alt::LocationObject::room_width_screens) *
                            global_number(f, global_value::view_width);
  if (n.exact_x >= room_width - kRoomMargin) spot = 0;
  if (!tower_touches_solid(f, n)) spot = 0;
  n.set_position(b.exact_x, n.exact_y - kProbeDepth);
  sprite_of(n).set_height(static_cast<float>(value(n, N::height)));
  if (spot > 0) value(n, N::direction) = sign(spot - n.exact_x);
}

void elite_pick_spot(GameFrame& f, FrameObject& n, FrameObject& b, double side) {
  if (side == 0) side = -1;
  value(b, B::state_value) = (kSpotNear + random_int(kSpotRange)) * side + protagonist(f).exact_x;
  n.set_position(value(b, B::state_value), n.exact_y + kProbeDepth);
  sprite_of(n).set_height(static_cast<float>(kProbeDepth));
  elite_test_spot(f, n, b);
}

void elite_arrive(FrameObject& n, FrameObject& b) {
  value(b, B::state_value) = value(n, N::findplayer) == -2 ? kReady : 0;
}

void elite_walk_to_spot(FrameObject& n, FrameObject& b) {
  if (value(n, N::direction) == 1 && n.exact_x >= value(b, B::state_value)) elite_arrive(n, b);
  if (value(n, N::direction) == -1 && value(b, B::state_value) >= n.exact_x) elite_arrive(n, b);
  if (value(n, N::colliding) != 0 && value(n, N::findplayer) == -2) elite_arrive(n, b);
  if (value(b, B::state_value) > 0 && value(n, N::moving) == 1 && value(n, N::air) == air_state::grounded && value(n, N::colliding) != 0) {
    value(n, N::speed2) = kJumpSpeed;
    value(b, B::jumped) = 1;
  }
}

void elite_reposition(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(b, B::state_value) == 0) elite_pick_spot(f, n, b, -side_of_protagonist(f, n));
  if (value(n, N::air) == air_state::grounded) value(b, B::jumped) = 0;
  if (value(b, B::state_value) > 0) {
    value(n, N::moving) = 1;
    elite_walk_to_spot(n, b);
  }
  if (value(b, B::state_value) == kReady && value(n, N::onscreen) == 1 && value(n, N::findplayer) == -2) {
    value(b, B::state_value) = -kWaitBeforeAttack - random_int(kWaitBeforeAttackRange);
    set_elite_state(b, EliteState::attack_pause);
    value(n, N::moving) = 0;
    face_protagonist(f, n);
  }
}

// --- the attack's choice ---

void elite_choose_attack(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(b, B::state_value) < 0) return;
  value(b, B::state_value) = 0;
  value(b, B::state_clock) = 0;
  value(b, B::swing_thrown) = 0;
  set_elite_state(b, random_int(2) == 0 ? EliteState::shot : EliteState::baton);
  face_protagonist(f, n);
  if (in(b, EliteState::baton)) {
    spawn_alert_mark(f, n);
    value(n, N::speed2) = 0;
  }
}

using EliteStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);

void elite_attack_pause_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  value(b, B::state_value) += frame_units();
  elite_choose_attack(f, n, b);
}
void elite_shot_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  text(n, N::weaknesses) = elite_weakness::attacking;
  elite_shoot(f, n, b);
}
void elite_baton_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  text(n, N::weaknesses) = elite_weakness::attacking;
  value(b, B::effect_clock) += frame_units();
  elite_baton_attack(f, n, b);
}
void elite_counter_slide_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  text(n, N::weaknesses) = elite_weakness::sliding;
  value(b, B::effect_clock) += frame_units();
  elite_slide(f, n, b);
}

// The attack chosen at the end of the pause starts in the same pass.
constexpr StateStep<EliteState, EliteStep> kAttackSteps[] = {
    {EliteState::attack_pause, elite_attack_pause_step},
    {EliteState::shot, elite_shot_step},
    {EliteState::baton, elite_baton_step},
    {EliteState::counter_slide, elite_counter_slide_step},
};

void elite_attack_states(GameFrame& f, FrameObject& n, FrameObject& b) {
  run_steps_in_order(kAttackSteps, [&] { return state_in<EliteState>(elite_state(b)); }, f, n, b);
}

void elite_move_animation(FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  const double air = value(n, N::air);
  if (air == air_state::rising) show(s, "Jump");
  if (air == air_state::falling) show(s, "Fall");
  if (air != air_state::grounded) return;
  show(s, value(n, N::moving) == 1 ? "Walk" : "Default");
  s.set_animation_speed(kStrideAnimationSpeed);
}

// --- one pass of a soldier ---

void elite_alert_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  face_protagonist(f, n);
  value(b, B::state_clock) += frame_units();
  elite_alert_end(b);
}
void elite_reposition_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  value(n, N::moving) = 0;
  value(n, N::maxspeed) = kRepositionSpeed;
  elite_reposition(f, n, b);
}

// A patrol that notices the protagonist is alert in the same pass, and an alert that ends
// repositions at once.
constexpr StateStep<EliteState, EliteStep> kMoveSteps[] = {
    {EliteState::patrol, elite_patrol},
    {EliteState::patrol, elite_notice_check},
    {EliteState::alert, elite_alert_step},
    {EliteState::repositioning, elite_reposition_step},
};

void elite_update(GameFrame& f, FrameObject& n, FrameObject& b) {
  run_steps_in_order(kMoveSteps, [&] { return state_in<EliteState>(elite_state(b)); }, f, n, b);
  elite_follow_shields(f, b);
  const double state = elite_state(b);
  if (state >= as_number(EliteState::repositioning) && state < as_number(EliteState::knocked_down)) {
    elite_block_check(f, n, b);
  }
  if (elite_state(b) >= as_number(EliteState::attack_pause)) elite_attack_states(f, n, b);
  if (!in(b, EliteState::patrol) && elite_state(b) < as_number(EliteState::shot)) elite_move_animation(n, b);
}

template <class Fn>
void each_body_of(GameFrame& f, const FrameObject& n, Fn fn) {
  const double id = value(n, N::id);
  for_each_of_kind(f, type_id::N_Elite, B::npc_id, id, fn);
}

void elite_select_body(GameFrame& f, FrameObject& n) {
  if (value(protagonist(f), alt::Mother::cutscene) == 1) return;
  each_body_of(f, n, [&](FrameObject& b) {
    if (value(b, B::defeated) == 0) elite_update(f, n, b);
  });
}

void elite_follow_npc(GameFrame& f, FrameObject& n) {
  if (value(n, N::direction) == 0) value(n, N::direction) = 1;
  const bool fallen = n.exact_y > f.height + kFallenBelow;
  const bool dead = value(n, N::health) <= 0;
  if (fallen) n.destroy();
  each_body_of(f, n, [&](FrameObject& b) {
    if (fallen || dead) b.destroy();
  });
  if (dead) n.destroy();
  each_body_of(f, n, [&](FrameObject& b) {
    place_body_on_owner(b, n, 0, true);
    elite_hurt_and_defeat(f, n, b);
  });
  if (value(n, N::direction) == 0) value(n, N::direction) = 1;
}

// Whether some N_Elite in the room is out of its counter-slide: any instance, also a defeated
// soldier's or a scene's character without a soldier.
bool any_elite_not_sliding(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::N_Elite, [&](FrameObject& b) { any = any || !in(b, EliteState::counter_slide); });
  return any;
}

}  // namespace

double elite_state(const FrameObject& body) { return value(body, B::state); }
void set_elite_state(FrameObject& body, EliteState s) { set_state(value(body, B::state), s); }

void tower_elite_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, elite_setup);
  // The common rate comes back for every soldier while any N_Elite is not sliding, so a slide
  // keeps its softer braking only while no other elite stands in the room.
  if (any_elite_not_sliding(f)) {
    for_each_selected(npcs, [](FrameObject& n) { value(n, N::decelerate) = kBraking; });
  }
  for_each_selected(npcs, [&](FrameObject& n) { elite_select_body(f, n); });
  for_each_selected(npcs, [&](FrameObject& n) { elite_follow_npc(f, n); });
  for_each_selected(npcs, [&](FrameObject& n) { elite_knockdown_check(f, n); });
}
