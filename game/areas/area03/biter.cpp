// The biter (kind 12): a creature that lurks under water, notices the protagonist when he swims in
// front of it and within reach, winds up, lunges at him in a homing swim, bites on contact, and
// gives up when he gets away or leaves the water. A wrench swing stuns it. Its NPC box swims; its
// body, an IsleBiterBody, carries the state machine and is drawn on the box.
//
// The body's `state` is lurking, winding up, lunging, lost or stunned. Each pass runs, for every
// body with its NPC, the steps of the machine in a fixed order (a step may hand over to a state
// whose step follows in the same pass), then the body on its box, the bite and the body's end.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/movement_box.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::IsleBiterBody;

enum class BiterState : int { lurking = 0, winding_up = 1, lunging = 2, lost = 3, stunned = 4 };


const std::string kWeaknesses = "0,0,0,1,1,1,0,0,0,1,1";
constexpr double kSize = 60, kHealth = 40;
// Sight: he is seen within 620 of the centre (the biter swims with `maxspeed` its speed and
// `maxfall` its heading).
constexpr double kSightReach = 620;
constexpr double kWindUpTicks = 20;
// The lunge: speeding up by 400 a second to 300, turning by 0.65 degrees per pixel swum; after 30
// ticks it gives up on a protagonist farther than 256 it cannot see.
constexpr double kLungeAcceleration = 400, kLungeCap = 300, kTurnPerPixel = 0.65, kGiveUpTicks = 30, kGiveUpReach = 256;
constexpr double kGlideBrake = 360;
// It keeps this far under the surface of its water.
constexpr double kUnderSurface = 96;
// Lost track: the head drops at 5, the question mark at 20, lurking again at 110.
constexpr double kLostPose = 5, kQuestionFrom = 20, kQuestionHeld = 25, kLostEnd = 110;
constexpr int kLostFrame = 1, kQuestionFrame = 26;
// Stunned: sinking a pixel a tick while it shows "Hurt", blue for 8 ticks, shaking off from 60 to
// 65 (the animation restarted on each of those ticks), lurking again at 100 to 105.
constexpr double kSinkSpeed = 60, kBlueTicks = 8, kShakeFrom = 60, kShakeTo = 65, kRecoverFrom = 100, kRecoverTo = 105;
constexpr uint8_t kBlueR = 14, kBlueG = 134, kBlueB = 254;
constexpr int kBiteFrame = 5;
constexpr double kBiteFrequency = 0.7, kStunFrequency = 0.7;
constexpr double kBiteDamage = 20;
// The hurt shake while stunned reaches 4 pixels each way.
constexpr int kStunShake = 4;

BiterState state(const FrameObject& b) { return static_cast<BiterState>(trunc_i32(value(b, B::state))); }
bool in(const FrameObject& b, BiterState s) { return state(b) == s; }
void enter(FrameObject& b, BiterState s) {
  set_state(value(b, B::state), s);
  value(b, B::state_timer) = 0;
}

bool in_water(GameFrame& f) { return value(protagonist(f), alt::Mother::water) == 1; }
double aim_x(GameFrame& f) { return protagonist(f).exact_x; }
double aim_y(GameFrame& f) { return protagonist(f).exact_y - kProtagonistAimAbove; }
double centre_y(const FrameObject& n) {
  return (n.get_box_edge(BoxEdge::top) + n.get_box_edge(BoxEdge::bottom)) / 2.0;
}
double distance_to_aim(GameFrame& f, const FrameObject& n) {
  return std::hypot(aim_x(f) - n.exact_x, aim_y(f) - centre_y(n));
}
void face_protagonist(GameFrame& f, FrameObject& n) {
  value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
  if (value(n, N::direction) == 0) value(n, N::direction) = 1;
}
bool shows(FrameObject& b, const char* animation) { return sprite_of(b).animation_is(animation); }

// --- set-up ---

void biter_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::IsleBiterBody, n.exact_x, n.exact_y, level_layer::sprites);
  body.move_to_back();
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  value(n, N::stompable) = 0;
  value(n, N::maxspeed) = 0;
  value(n, N::quads) = kEnemyQuads;
  value(n, N::health) = kHealth;
  value(n, N::maxhealth) = kHealth;
  value(n, N::enabled) = 0;
  value(n, N::hurtful) = 1;
  value(n, N::vulnerable) = 1;
  value(n, N::seeme) = 1;
  text(n, N::weaknesses) = kWeaknesses;
}

// --- the states ---

void ask_for_sight(FrameObject& b, FrameObject& n) {
  if (in(b, BiterState::lurking) && value(n, N::findplayer) == 0) value(n, N::findplayer) = -1;
  if (!in(b, BiterState::lurking) && !in(b, BiterState::lunging) && value(n, N::findplayer) != 0) {
    value(n, N::findplayer) = 0;
  }
}

void spot(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (!in(b, BiterState::lurking)) return;
  const bool facing = sign(n.exact_x - protagonist(f).exact_x) == -value(n, N::direction);
  if (!facing || distance_to_aim(f, n) > kSightReach || !in_water(f)) return;
  if (value(n, N::findplayer) != -2) return;
  enter(b, BiterState::winding_up);
  sprite_of(b).stop_animation();
  spawn_alert_mark(f, n);
}

void wind_up(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (!in(b, BiterState::winding_up) || value(b, B::state_timer) < kWindUpTicks) return;
  enter(b, BiterState::lunging);
  show_from_start(sprite_of(b), "Bite");
  const double dy = trunc_i32(aim_y(f)) - trunc_i32(centre_y(n));
  const double dx = trunc_i32(aim_x(f)) - trunc_i32(n.exact_x);
  // The line from the aim point to the biter, turned round to point at the aim.
  value(n, N::maxfall) = std::atan2(-dy, -dx) * kDegreesPerRadian - kHalfTurn;
}

void lunge(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (!in(b, BiterState::lunging)) return;
  if (value(n, N::findplayer) == 0) value(n, N::findplayer) = -1;
  double& speed = value(n, N::maxspeed);
  speed += kLungeAcceleration * dt();
  const double to_aim = std::atan2(aim_y(f) - centre_y(n), aim_x(f) - n.exact_x) * kDegreesPerRadian;
  value(n, N::maxfall) = rotate_towards(value(n, N::maxfall), to_aim, speed * dt() * kTurnPerPixel);
  face_protagonist(f, n);
  if (speed > kLungeCap) speed = kLungeCap;
  if (value(b, B::state_timer) >= kGiveUpTicks && distance_to_aim(f, n) > kGiveUpReach &&
      value(n, N::findplayer) == -1) {
    enter(b, BiterState::lost);
  }
  if (!in_water(f)) enter(b, BiterState::lost);
}

void glide(FrameObject& b, FrameObject& n) {
  if (in(b, BiterState::lunging)) return;
  double& speed = value(n, N::maxspeed);
  if (speed > 0) speed -= kGlideBrake * dt();
  if (speed < 0) speed = 0;
}

// One axis at a time, so a wall stops only the way into it.
void move_unless_solid(GameFrame& f, FrameObject& n, double dx, double dy) {
  const double x = n.exact_x, y = n.exact_y;
  n.set_position(x + dx, y + dy);
  if (player::overlaps_solid(f, n)) n.set_position(x, y);
}

void swim(GameFrame& f, FrameObject& n) {
  const double speed = value(n, N::maxspeed);
  if (speed <= 0) return;
  const double heading = value(n, N::maxfall);
  move_unless_solid(f, n, speed * cos_deg(heading) * dt(), 0);
  move_unless_solid(f, n, 0, speed * sin_deg(heading) * dt());
  FrameObject* water = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (water == nullptr && value(g, alt::Gadget::kind) == gadget_kind::water && n.overlaps(g)) water = &g;
  });
  if (water != nullptr) {
    const double surface = water->get_box_edge(BoxEdge::top);
    if (n.exact_y - surface < kUnderSurface) n.set_position(n.exact_x, surface + kUnderSurface);
  }
  place_at(n, n.exact_x, n.exact_y);
  value(n, N::x) = n.exact_x;
  value(n, N::y) = n.exact_y;
}

void lose_track(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (!in(b, BiterState::lost)) return;
  double& timer = value(b, B::state_timer);
  const double ticks = frame_units();
  if (timer > 0 && clock_step_due(timer, ticks, 0, kLostPose)) {
    timer = kLostPose;
    show_at_frame(sprite_of(b), "Default", kLostFrame, false);
  }
  if (clock_step_due(timer, ticks, kQuestionFrom, kQuestionHeld)) {
    timer = kQuestionHeld;
    // The question mark stays where the biter lost track.
    Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
    value(mark, alt::Effects::type) = effect_kind::alert_mark;
    value(mark, alt::Effects::x) = n.exact_x;
    value(mark, alt::Effects::y) = n.exact_y - 1.5 * sprite_of(n).get_height();
    mark.force_frame(kQuestionFrame);
  }
  if (timer >= kLostEnd) {
    enter(b, BiterState::lurking);
    sprite_of(b).resume_animation();
  }
}

// A swing's box the common hit group spent earlier in the pass still counts (it stays in the list
// to the pass's end).
bool wrench_hits(GameFrame& f, const FrameObject& n) {
  bool hit = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    hit = hit || (value(r, alt::Randoms::type) == random_type::hitbox &&
                  value(r, alt::Randoms::HitBox::attack) == attack_kind::wrench_swing && n.overlaps(r));
  });
  return hit;
}

void take_wrench(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (in(b, BiterState::stunned) || !wrench_hits(f, n)) return;
  value(n, N::maxspeed) = 0;
  play_sound_call(f, sound_id::target_crack, kStunFrequency, b.exact_x, 0, {type_id::NPC});
  enter(b, BiterState::stunned);
  show_from_start(sprite_of(b), "Hurt");
}

void stunned(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (!in(b, BiterState::stunned)) return;
  const double timer = value(b, B::state_timer);
  const double ticks = frame_units();
  if (shows(b, "Hurt")) {
    move_unless_solid(f, n, 0, kSinkSpeed * dt());
    value(n, N::y) = round_half_up(n.exact_y);
    if (timer >= 0 && timer <= kBlueTicks) tint_isle_body(b, kBlueR, kBlueG, kBlueB);
  }
  if (closed_clock_step_due(timer, ticks, kShakeFrom, kShakeTo)) show_from_start(sprite_of(b), "Shake");
  if (closed_clock_step_due(timer, ticks, kRecoverFrom, kRecoverTo)) {
    enter(b, BiterState::lurking);
    show_from_start(sprite_of(b), "Default");
    face_protagonist(f, n);
  }
}

void biter_body_events(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (!in(b, BiterState::lurking)) value(b, B::state_timer) += frame_units();
  ask_for_sight(b, n);
  spot(f, b, n);
  wind_up(f, b, n);
  lunge(f, b, n);
  glide(b, n);
  swim(f, n);
  lose_track(f, b, n);
  take_wrench(f, b, n);
  stunned(f, b, n);
  if (in(b, BiterState::lurking) && !shows(b, "Default")) show_from_start(sprite_of(b), "Default");
  // The snap sounds once per run of passes on which a bite shows its fifth frame.
  Area03State& area = f.state<Area03State>();
  if (shows(b, "Bite") && sprite_of(b).get_frame() == kBiteFrame) {
    if (!area.bite_snapped) play_sound_call(f, sound_id::ball_burst, kBiteFrequency, b.exact_x, 0, {type_id::NPC});
    area.bite_snapping = true;
  }
}

void biter_hurt_shake(GameFrame& f, FrameObject& b, FrameObject& n) {
  npc_hurt_shake(f, b);
  if (!shows(b, "Hurt")) return;
  jitter_body(b, round_half_up(value(n, N::x)), round_half_up(value(n, N::y)), kStunShake);
  const double timer = value(b, B::state_timer);
  if (timer >= 0 && timer <= kBlueTicks) tint_isle_body(b, kBlueR, kBlueG, kBlueB);
}

void biter_main_group(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, biter_setup);
  Area03State& area = f.state<Area03State>();
  area.bite_snapping = false;
  each_body_with_owner(f, type_id::IsleBiterBody, [&](FrameObject& b, FrameObject& n) { biter_body_events(f, b, n); });
  area.bite_snapped = area.bite_snapping;
  each_body_with_owner(f, type_id::IsleBiterBody, [&](FrameObject& b, FrameObject& n) { place_isle_body(f, b, n, biter_hurt_shake); });
  for_each_selected(npcs, [&](FrameObject& n) {
    bool has_body = false;
    for_each_instance(f, type_id::IsleBiterBody, [&](FrameObject& b) {
      has_body = has_body || value(b, B::npc_id) == value(n, N::id);
    });
    // A new box on every pass of contact: his invincibility after a hit decides how often it
    // hurts. Only a swimmer is bitten.
    if (has_body && n.overlaps(protagonist(f)) && in_water(f)) isle_contact_box(f, kBiteDamage);
  });
  for_each_instance(f, type_id::IsleBiterBody, [&](FrameObject& body) { npc_remove_self_when_dead(f, body); });
}

}  // namespace

void biter_events(GameFrame& f) {
  if (area03_kind_on(f, npc_kind::biter)) biter_main_group(f);
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::health) <= 0; },
      [&](InstanceList&) { show_body_dying(f, type_id::IsleBiterBody); });
}
