// The walker (kind 13): a mount that patrols a floor under the common NPC motion, turns at walls
// and ledges, hurries toward the protagonist once it has seen him, is stunned by any strike, and
// hurts by touch. It carries a rider, a blob it spawns itself: only damage type 10 hurts the
// walker, the rider is its weak point; a hurt rider makes it reel, a dead one kills it. Its body,
// an IsleWalkerBody, carries the state machine and is drawn on the NPC box.
//
// The body's `state` is walking, stunned or reeling; the alert is apart from the state.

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
#include "game/objects/move_states.h"
#include "game/player/movement_box.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace W = alt::IsleWalkerBody;

enum class WalkerState : int { walking = 0, stunned = 1, reeling = 2 };
// The walker's own step of NPC value 0 past NpcSetup::set_up: its rider made.
enum class WalkerSetup : int { rider_made = 3 };

const std::string kWeaknesses = "0,0,0,0,0,0,0,1,0,1,0";
// From its first pass on, only damage type 10 hurts it.
const std::string kOnlyTypeTen = "0,0,0,0,0,0,0,0,0,1";
constexpr double kSize = 60, kHealth = 2, kWalkSpeed = 80, kAlertSpeed = 200;
// Weak sides by its facing: the right half facing right, the left half facing left.
constexpr double kWeakStart = 1, kWeakFacingRight = 5, kWeakFacingLeft = 6;
// Sight: alerted within 320 to the side, from 160 above him to 256 below; calmed at 256 from his
// aim point.
constexpr double kAlertReachX = 320, kAlertAbove = 160, kAlertBelow = 256, kCalmReach = 256;
// Stunned: "Recover" from 110, walking again at 130.
constexpr double kRecoverFrom = 110, kRecoverHeld = 115, kStunEnd = 130;
// Reeling: the sounds at the start (the clock jumps to 185), "Recover" from 200, walking at 225.
constexpr double kReelSoundsTo = 5, kReelAfterSounds = 185, kReelRecoverFrom = 200, kReelRecoverHeld = 205,
                 kReelEnd = 225;
constexpr double kReelFrequency = 4, kReelVolume = -3, kCryVolume = -4.5;
constexpr int kCryPitchRange = 200;
constexpr double kHurtNow = -10;
constexpr float kWalkAnimation = 10, kAlertWalkAnimation = 15;
constexpr int kTurnEndFrame = 6;
// The ledge probe: 8 wide, 4 past the box's edge, 2 down.
constexpr float kProbeWidth = 8;
constexpr double kProbeAhead = 4, kProbeDown = 2;
constexpr double kContactDamage = 18;

bool in(const FrameObject& b, WalkerState s) { return state_is(value(b, W::state), s); }
void enter(FrameObject& b, WalkerState s) {
  set_state(value(b, W::state), s);
  value(b, W::state_timer) = 0;
}
bool alerted(const FrameObject& b) { return value(b, W::alerted) == 1; }
bool shows(FrameObject& b, const char* animation) { return sprite_of(b).animation_is(animation); }
void halt(FrameObject& n) {
  value(n, N::speed) = 0;
  value(n, N::moving) = 0;
}
void turn(FrameObject& b, FrameObject& n) {
  value(n, N::direction) = -value(n, N::direction);
  value(n, N::moving) = 0;
  show_from_start(sprite_of(b), "Turn");
}

// --- set-up ---

void walker_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::IsleWalkerBody, n.exact_x, n.exact_y, level_layer::sprites);
  body.move_to_back();
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  value(n, N::stompable) = 0;
  value(n, N::maxspeed) = kWalkSpeed;
  value(n, N::health) = kHealth;
  value(n, N::maxhealth) = kHealth;
  value(n, N::weakangle) = kWeakStart;
  value(n, N::hurtful) = 1;
  value(n, N::enabled) = 1;
  value(n, N::vulnerable) = 1;
  value(n, N::usurper) = 0;
  value(n, N::findplayer) = -1;
  value(n, N::seeme) = 1;
  text(n, N::weaknesses) = kWeaknesses;
}

// The rider rides on the walker that names it (its `variable`); it joins the NPCs at the next
// commit and sets itself up on the next pass.
void spawn_rider(GameFrame& f, FrameObject& walker) {
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  Sprite& rider = new_sprite(f, type_id::NPC, 0, 0, level_layer::sprites);
  value(rider, N::type) = npc_kind::blob;
  value(rider, N::id) = next_id;
  value(rider, N::x) = rider.exact_x;
  value(rider, N::y) = rider.exact_y;
  set_state(value(rider, N::set), NpcSetup::registered);
  value(rider, N::variable) = value(walker, N::id);
}

// --- walking ---

void walker_patrol(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (value(n, N::colliding) != 0) {
    value(n, N::moving) = 0;
    if (!alerted(b)) {
      value(n, N::direction) = -value(n, N::direction);
      value(n, N::maxspeed) = kWalkSpeed;
      show_from_start(sprite_of(b), "Turn");
    } else if (!shows(b, "Default")) {
      show_from_start(sprite_of(b), "Default");
    }
  }
  if (!alerted(b)) {
    value(n, N::maxspeed) = kWalkSpeed;
  } else {
    value(n, N::maxspeed) = kAlertSpeed;
    const double toward = sign(protagonist(f).exact_x - n.exact_x);
    if (value(n, N::direction) != toward) {
      value(n, N::direction) = toward;
      value(n, N::moving) = 0;
      show_from_start(sprite_of(b), "Turn");
    }
  }
  // A narrow box just past its front edge and a little down must find floor.
  Sprite& box = sprite_of(n);
  const double x = n.exact_x, y = n.exact_y;
  box.set_width(kProbeWidth);
  n.set_position(x + (kProbeAhead + value(n, N::width)) * value(n, N::direction), y + kProbeDown);
  const bool floor_ahead = player::overlaps_solid(f, n);
  n.set_position(x, y);
  box.set_width(static_cast<float>(value(n, N::width)));
  if (!floor_ahead) turn(b, n);
}

void watch(GameFrame& f, FrameObject& b, FrameObject& n) {
  FrameObject& m = protagonist(f);
  if (alerted(b)) {
    const double mid_y = n.exact_y - sprite_of(n).get_height() / 2;
    const double far = std::hypot(m.exact_x - n.exact_x, m.exact_y - kProtagonistAimAbove - mid_y) >= kCalmReach;
    if (far || value(n, N::findplayer) == -1) value(b, W::alerted) = 0;
  }
  if (in(b, WalkerState::walking) && std::abs(n.exact_x - m.exact_x) <= kAlertReachX &&
      n.exact_y >= m.exact_y - kAlertAbove && n.exact_y <= m.exact_y + kAlertBelow &&
      value(n, N::findplayer) == -2) {
    value(b, W::alerted) = 1;
  }
}

// Any hit box that hits enemies stuns it, and a strike during the stun starts it again; a box
// the common hit group spent earlier in the pass still strikes (it stays in the list to the pass's
// end).
void take_strikes(GameFrame& f, FrameObject& b, FrameObject& n) {
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    if (!n.overlaps(r) || value(r, alt::Randoms::type) != random_type::hitbox ||
        value(r, alt::Randoms::HitBox::target) > hit_target::everyone || in(b, WalkerState::reeling)) {
      return;
    }
    enter(b, WalkerState::stunned);
    show_from_start(sprite_of(b), "Shake");
    halt(n);
  });
}

void stunned(FrameObject& b, FrameObject& n) {
  if (!in(b, WalkerState::stunned)) return;
  const double ticks = frame_units();
  double& timer = value(b, W::state_timer);
  timer += ticks;
  halt(n);
  if (clock_step_due(timer, ticks, kRecoverFrom, kRecoverHeld)) {
    timer = kRecoverHeld;
    show_from_start(sprite_of(b), "Recover");
  }
  if (timer >= kStunEnd) {
    enter(b, WalkerState::walking);
    show_from_start(sprite_of(b), "Default");
  }
}

void reeling(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (!in(b, WalkerState::reeling)) return;
  const double ticks = frame_units();
  double& timer = value(b, W::state_timer);
  timer += ticks;
  halt(n);
  // The sounds and the shake's start come once per run of passes that start a reel: while its
  // rider stays hurt the rider keeps setting the clock back to 0, and the reel starts only once.
  if (clock_step_due(timer, ticks, 0, kReelSoundsTo) &&
      f.state<Area03State>().reel_start.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::reel, kReelFrequency, b.exact_x, kReelVolume, {type_id::NPC});
    value(n, N::vulnerable) = kHurtNow;
    value(n, N::invincisound) = 0;
    play_sound_call(f, sound_id::enemy_hit, (1000.0 + random_int(kCryPitchRange)) / 1000.0, n.exact_x, kCryVolume,
                    {type_id::NPC});
    timer = kReelAfterSounds;
  }
  if (!shows(b, "Hurt") && timer < kReelRecoverHeld) show_from_start(sprite_of(b), "Hurt");
  if (clock_step_due(timer, ticks, kReelRecoverFrom, kReelRecoverHeld)) {
    timer = kReelRecoverHeld;
    show_from_start(sprite_of(b), "Recover");
  }
  if (timer >= kReelEnd) {
    enter(b, WalkerState::walking);
    show_from_start(sprite_of(b), "Default");
  }
}

void walker_body_events(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (in(b, WalkerState::walking) && !shows(b, "Turn")) {
    value(n, N::moving) = 1;
    walker_patrol(f, b, n);
  }
  watch(f, b, n);
  take_strikes(f, b, n);
  text(n, N::weaknesses) = kOnlyTypeTen;
  stunned(b, n);
  reeling(f, b, n);
  Sprite& s = sprite_of(b);
  if (in(b, WalkerState::walking) && value(n, N::moving) == 1 && !shows(b, "Walk")) show_from_start(s, "Walk");
  if (shows(b, "Walk")) s.set_animation_speed(alerted(b) ? kAlertWalkAnimation : kWalkAnimation);
  if (shows(b, "Turn")) {
    value(n, N::moving) = 0;
    if (s.get_frame() == kTurnEndFrame) show_from_start(s, "Default");
  }
}

// Touch hurts unless the contact cooldown runs (the rider was just hurt) or the walker is stunned
// while he pounds or recoils from a stomp.
void walker_contact(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (value(b, W::contact_cooldown) > 0) value(b, W::contact_cooldown) -= frame_units();
  const double move = value(protagonist(f), alt::Mother::move1);
  const bool harmless =
      in(b, WalkerState::stunned) && (move == special_state::ground_pound || move == special_state::stomp_recoil);
  if (n.overlaps(protagonist(f)) && value(b, W::contact_cooldown) <= 0 && !harmless) isle_contact_box(f, kContactDamage);
}

void walker_main_group(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, walker_setup);
  each_body_with_owner(f, type_id::IsleWalkerBody, [&](FrameObject& b, FrameObject& n) {
      value(b, W::npc_direction) = value(n, N::direction);
      walker_body_events(f, b, n);
    });
  for_each_selected(npcs, [](FrameObject& n) {
    if (value(n, N::direction) == 1) value(n, N::weakangle) = kWeakFacingRight;
    if (value(n, N::direction) == -1) value(n, N::weakangle) = kWeakFacingLeft;
  });
  each_body_with_owner(f, type_id::IsleWalkerBody, [&](FrameObject& b, FrameObject& n) { place_isle_body(f, b, n, isle_hurt_shake); });
  each_body_with_owner(f, type_id::IsleWalkerBody, [&](FrameObject& b, FrameObject& n) { walker_contact(f, b, n); });
  each_body_with_owner(f, type_id::IsleWalkerBody, [](FrameObject& b, FrameObject& n) {
      if (value(b, W::rider_dead) == 1) value(n, N::health) = 0;
    });
  for_each_selected(npcs, [&](FrameObject& n) {
    if (!state_is(value(n, N::set), NpcSetup::set_up)) return;
    set_state(value(n, N::set), WalkerSetup::rider_made);
    spawn_rider(f, n);
  });
}

}  // namespace

void walker_events(GameFrame& f) {
  if (area03_kind_on(f, npc_kind::walker)) walker_main_group(f);
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::health) <= 0; },
      [&](InstanceList&) { show_body_dying(f, type_id::IsleWalkerBody); });
}
