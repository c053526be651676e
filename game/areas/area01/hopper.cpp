// The hopper (kind 3): a runner that stands on the ground or hangs from a ceiling. A hanging one
// waits until the protagonist passes below it (or until it is hurt) and drops; then, like a
// ground hopper, it runs in the common enemy motion toward the side the protagonist was on when
// it started, turning at walls, with a jump picture in the air and a landing picture when it comes
// down. Standing on it stops it; stepping off lets it go on. Its body is a FirstAreaHopperBody.
//
// The body's `state` runs waiting, dropping, active and stood on; the pass's events run over all
// bodies in the order of the kind's group, each for the states it names.

#include <string>

#include "game/areas/area01/area01.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace H = alt::FirstAreaHopperBody;
namespace E = alt::Effects;

// The passes compare these as numbers: below active means not yet started, active and above means
// started. Both stood_on and active must therefore stay above dropping.
enum class HopperState : int { waiting = 0, dropping = 1, active = 2, stood_on = 3 };
bool in(const FrameObject& b, HopperState s) { return state_is(value(b, H::state), s); }
bool hanging(const FrameObject& b) { return value(b, H::hanging) == 1; }

const std::string kWeaknesses = "1,1,1,1,1,1,80,1,1,1,1";
constexpr double kHangOffset = -32;
constexpr int kRestFrame = 2, kLeaveCeilingFrame = 7, kLandedFrame = 4, kDustFrame = 9;
constexpr float kWaitingSpeed = 5;
constexpr double kSpeedPerFrameRate = 20;
constexpr double kSightSide = 288, kSightBelow = 320;
constexpr double kDropBelowCeiling = 64;
constexpr int kDustPuffs = 4, kDustSpeedJitter = 101, kDustAngleJitter = 161;
constexpr double kDustSpeed = 100, kDustAngle = 190, kDustShrink = -100;
constexpr double kContactReach = 24;


constexpr auto sound = kind_sound<type_id::NPC, type_id::FirstAreaHopperBody>;

void dust(GameFrame& f, FrameObject& body) {
  for (int i = 0; i < kDustPuffs; ++i) {
    Sprite& puff = *make_effect(f, body.exact_x, body.exact_y, level_layer::sprites);
    value(puff, E::resize) = kDustShrink;
    puff.force_frame(kDustFrame);
    value(puff, E::movespeed) = kDustSpeed + random_int(kDustSpeedJitter);
    value(puff, E::movedir) = kDustAngle + random_int(kDustAngleJitter);
  }
}

void hopper_init(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::FirstAreaHopperBody, value(n, N::x), value(n, N::y),
                                 level_layer::sprites);
  body.move_to_back();
  value(n, N::width) = 48;
  value(n, N::height) = 32;
  value(n, N::health) = 40;
  value(n, N::maxhealth) = 40;
  value(n, N::deathstyle) = 1;
  value(n, N::maxspeed) = global_number(f, global_value::challenge_level) >= 1 ? 450 : 400;
  value(n, N::maxfall) = 1500;
  value(n, N::vulnerable) = 1;
  value(n, N::decelerate) = 1200;
  value(n, N::gravity) = 1200;
  value(n, N::seeme) = 1;
  value(n, N::usurper) = 0;
  text(n, N::weaknesses) = kWeaknesses;
  sprite_of(n).set_width(48);
  sprite_of(n).set_height(32);
  body.force_frame(kRestFrame);
  // Probes for a ceiling by moving the NPC up one pixel, testing for a wall and moving it back.
  // This comes after the size is set, so the test is made for the 48 by 32 box. A box whose top
  // touches a ceiling's underside at y 168 reaches 167 during the probe and counts as hanging.
  const double x = n.exact_x, y = n.exact_y;
  n.set_position(x, y - 1);
  if (overlaps_wall(f, n)) {
    value(body, H::hanging) = 1;
    body.set_angle(kHalfTurn);
    // The offset shifts only the drawn body, by 32 pixels up from its owner, and is cleared when
    // the hopper starts.
    value(body, H::drop_offset) = kHangOffset;
  }
  n.set_position(x, y);
}

// Only the state and the picture change here. The hopper still counts as hanging until the jump
// animation reaches frame 7, so it does not fall yet.
void start_dropping(FrameObject& body) {
  show_from_start(sprite_of(body), "Jump");
  set_state(value(body, H::state), HopperState::dropping);
}

void on_ceiling(GameFrame& f, FrameObject& b) {
  FrameObject& m = protagonist(f);
  // The protagonist must be at the hopper's height or lower, at most 320 pixels below and at most
  // 288 to either side; the limits themselves count. At 288 pixels to the side it drops, at 289 it
  // stays.
  if (in(b, HopperState::waiting) && b.exact_x >= m.exact_x - kSightSide && b.exact_x <= m.exact_x + kSightSide &&
      b.exact_y >= m.exact_y - kSightBelow && m.exact_y >= b.exact_y) {
    start_dropping(b);
  }
  if (in(b, HopperState::waiting)) {
    run_with_owner_npc(f, b, [](FrameObject& body, FrameObject& owner) {
      if (npc_hurt(owner)) start_dropping(body);
    });
  }
  // Clearing the flag lets the next pass, which takes bodies that are not hanging and not yet
  // active, start the hopper in this same update.
  if (in(b, HopperState::dropping) && sprite_of(b).get_frame() == kLeaveCeilingFrame) value(b, H::hanging) = 0;
}

// Hands the movement over to the common enemy motion, falling at half the maximum fall speed: 1500
// gives 750. Ground hoppers come through here too, so they also begin in the air and show a
// landing before they run. The direction is chosen once, here, and later changes only by turning.
void start(GameFrame& f, FrameObject& body, FrameObject& owner) {
  value(owner, N::enabled) = 1;
  value(owner, N::air) = air_state::falling;
  value(owner, N::speed2) = value(owner, N::maxfall) * 0.5;
  value(owner, N::direction) = sign(protagonist(f).exact_x - owner.exact_x);
  const Sprite& s = sprite_of(body);
  // Jump at frame 7 is what tells a hopper that has just left the ceiling from a ground one, which
  // still shows Default. Only the former is moved 64 pixels down, and both the stored y and the
  // position are written so that they agree.
  if (s.animation_is("Jump") && s.get_frame() == kLeaveCeilingFrame) {
    value(owner, N::y) += kDropBelowCeiling;
    owner.set_position(owner.exact_x, value(owner, N::y));
    sound(f, sound_id::whoosh, 1.6, owner.exact_x, -4);
  }
}

// The caller picks only bodies showing Jump, so switching to Land also makes sure that the sound
// and dust come once per landing.
void land(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (value(owner, N::air) != air_state::grounded) return;
  show_from_start(sprite_of(body), "Land");
  sound(f, sound_id::splat, 1.2, owner.exact_x, 0);
  dust(f, body);
}

// A stompable value above 1 means it is being stood on, and 1 that it is free again. While it is
// stood on the move step is not run for it, so moving stays 0; once it is active again, the move
// step later in the same update can set it running.
void stomp(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (in(body, HopperState::active) && value(owner, N::stompable) > 1) {
    value(owner, N::speed) = 0;
    value(owner, N::moving) = 0;
    sprite_of(body).stop_animation();
    set_state(value(body, H::state), HopperState::stood_on);
    sound(f, sound_id::splat, 0.9, owner.exact_x, 0);
    dust(f, body);
  }
  if (in(body, HopperState::stood_on) && value(owner, N::stompable) == 1) {
    set_state(value(body, H::state), HopperState::active);
    sprite_of(body).resume_animation();
  }
}

void move(GameFrame&, FrameObject& body, FrameObject& owner) {
  Sprite& s = sprite_of(body);
  // A landed hopper waits until the Land animation has reached its frame 4 and been replaced by
  // Default, and only then runs.
  if (!s.animation_is("Land") && value(owner, N::air) == air_state::grounded) value(owner, N::moving) = 1;
  // This also covers running off an edge: the jump picture starts at frame 7, without the
  // take-off, and the next landing is noticed because Jump is showing.
  if (!s.animation_is("Jump") && value(owner, N::air) != air_state::grounded) {
    value(owner, N::moving) = 0;
    show_at_frame(s, "Jump", kLeaveCeilingFrame, true);
  }
  // It turns only when the wall is on the side it is heading for: with direction -1 and a
  // collision at -1 it becomes 1. A collision on the other side leaves it running.
  if (value(owner, N::moving) == 1 && value(owner, N::colliding) == value(owner, N::direction)) {
    value(owner, N::direction) = -value(owner, N::direction);
  }
  // Only 0 is changed, so a value above 1, which means somebody is standing on it, is not lost.
  if (value(owner, N::moving) == 1 && value(owner, N::stompable) == 0) value(owner, N::stompable) = 1;
}

void bounds(GameFrame& f, FrameObject& body, FrameObject& owner) {
  turn_back_at_frame_edges(f, body, owner);
  // The heights are read from the body, which follow placed on the owner at the end of the update
  // before, so a change to the owner's y shows here one update later.
  if (body.exact_y < 0) value(owner, N::y) = 0;
  if (body.exact_y > f.height) {
    owner.destroy();
    body.destroy();
  }
}

// Each pass goes over all bodies before the next begins, and tests its condition then. The order
// lets a body go through several steps in one update, for example from Land back to Default and
// straight into running.
void hopper_body_states(GameFrame& f) {
  auto each = [&](auto keep, auto step) {
    for_each_instance(f, type_id::FirstAreaHopperBody, [&](FrameObject& b) {
      if (keep(b)) step(b);
    });
  };
  each([](FrameObject& b) { return in(b, HopperState::waiting); },
       [](FrameObject& b) {
         Sprite& s = sprite_of(b);
         s.set_animation("Default");
         s.set_animation_speed(kWaitingSpeed);
         s.resume_animation();
       });
  each(hanging, [&](FrameObject& b) { on_ceiling(f, b); });
  each([](FrameObject& b) { return !hanging(b) && value(b, H::state) < as_number(HopperState::active); },
       [&](FrameObject& b) {
         set_state(value(b, H::state), HopperState::active);
         sprite_of(b).set_angle(0);
         value(b, H::drop_offset) = 0;
         run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { start(f, body, owner); });
       });
  each([](FrameObject& b) { return value(b, H::state) >= as_number(HopperState::active) && sprite_of(b).animation_is("Jump"); },
       [&](FrameObject& b) { run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { land(f, body, owner); }); });
  each([](FrameObject& b) { return in(b, HopperState::active) || in(b, HopperState::stood_on); },
       [&](FrameObject& b) { run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { stomp(f, body, owner); }); });
  each([](FrameObject& b) {
         const Sprite& s = sprite_of(b);
         return in(b, HopperState::active) && s.animation_is("Land") && s.get_frame() == kLandedFrame;
       },
       [](FrameObject& b) { show_at_frame(sprite_of(b), "Default", kRestFrame, true); });
  each([](FrameObject& b) { return in(b, HopperState::active); },
       [&](FrameObject& b) { run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { move(f, body, owner); }); });
  each([](FrameObject&) { return true; },
       [&](FrameObject& b) { run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { bounds(f, body, owner); }); });
}

void follow(GameFrame& f, FrameObject& body, FrameObject& owner) {
  const double drop = value(body, H::drop_offset);
  place_body_on_owner(body, owner, drop, false);
  hurt_shake_body(f, body, owner, drop);
}

void death_offset(const FrameObject& body, double& dx, double& dy) {
  dx = 0;
  dy = value(body, H::drop_offset);
}

}  // namespace

void hopper_events(GameFrame& f) {
  start_new_npcs(f, hopper_init);
  for_each_instance(f, type_id::FirstAreaHopperBody, [&](FrameObject& b) {
    // The run animation follows the speed: 400 gives 20 and 450 gives 22.5. It has to come before
    // the state passes, which set waiting bodies back to their fixed speed of 5.
    if (!sprite_of(b).animation_is("Default")) return;
    run_with_owner_npc(f, b, [](FrameObject& body, FrameObject& owner) {
      sprite_of(body).set_animation_speed(static_cast<float>(value(owner, N::speed) / kSpeedPerFrameRate));
    });
  });
  hopper_body_states(f);
  each_body_with_owner(f, type_id::FirstAreaHopperBody, [&](FrameObject& body, FrameObject& owner) { follow(f, body, owner); });
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    npc_side_contact_hit_box(f, n, kContactReach);
  });
}

void hopper_deaths(GameFrame& f) {
  npc_body_death(f, type_id::FirstAreaHopperBody,
                 {.offset = death_offset, .animation = "Death", .remove = npc_remove_when_dead});
}
