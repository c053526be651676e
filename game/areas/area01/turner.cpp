// The turner (kind 5): it patrols back and forth, turns about at walls and toward the
// protagonist when his shots hit it, and once it has seen him in front of it turns to face him,
// crouches and launches itself at him as a spinning wheel, aiming 256 pixels beyond him and
// slowing as it gets there. A parry sends it rolling back the other way; a wall stops it with a
// bonk. No weapon hurts it. Its body is a TurnerBody; the common enemy motion moves its NPC box.
//
// The body's `state` is patrol, alerted or leap; the leap runs on its clock, counting down from 0.

#include <cmath>
#include <string>

#include "game/areas/area01/area01.h"
#include "game/areas/owner_bodies.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace T = alt::TurnerBody;
namespace E = alt::Effects;

// While the protagonist is in sight patrol becomes alerted, and state_events takes that back each
// pass unless he is seen again. After 20 ticks of sight, a third of a second, crouch sets leap,
// and flight returns the body to patrol at the end of its rest.
enum class TurnerState : int { patrol = 0, alerted = 1, leap = 2 };
bool in(const FrameObject& b, TurnerState s) { return state_is(value(b, T::state), s); }

// Every weapon's entry is missing: no damage type hurts it.
const std::string kWeaknesses = "0,";
constexpr double kBodyRise = 44;
constexpr int kTurnFrame = 7, kCrouchFrame = 4;
constexpr double kSightAbove = 128, kSightBelow = 32, kSightAhead = 388, kSightBehind = 32;
constexpr double kAlertClock = 25, kCrouchAt = 5;
constexpr double kTargetBeyond = 256;
// The leap clock, counting down: the crouch to -25, the spin-up to -80 with the rev at -40, the
// launch at -80 (to -140), the roll to -500, the rest to -545; a bonk sets -600, -635 ends it.
constexpr double kCrouchEnd = -25, kSpinEnd = -135, kRevAt = -40, kRevSet = -45, kLaunchAt = -80, kLaunchSet = -140,
                 kRollEnd = -500, kRestEnd = -545, kRestWindow = -550, kBonkSet = -600, kBonkEnd = -635,
                 kBonkWindow = -650;
constexpr double kSpinUp = 25, kRollSpin = 1.5;
constexpr double kSteerFactor = 10, kTopSpeed = 1000, kSlowest = 150, kPatrolSpeed = 150;
constexpr double kDustEvery = 5;
constexpr double kDustLeft = 64, kDustBelow = 36, kDustScale = 2.5, kDustSpeed = 50, kDustAngle = 250;
// random_int(n) gives 0 to n - 1, so a spread is one larger than the range it covers: 129 with a
// left offset of 64 places dust from -64 to +64 around the body, and a speed jitter of 51 gives
// speeds of 50 to 100.
constexpr int kDustSpread = 129, kDustSpeedJitter = 51, kDustAngleJitter = 41, kLandingPuffs = 4;
constexpr int kLaunchPieces = 5, kBonkPuffs = 5;
constexpr double kSmokeLeft = 32, kSmokeSpeed = 300, kSmokeAngle = 240;
constexpr int kSmokeSpread = 65, kSmokeSpeedJitter = 251, kSmokeAngleJitter = 61;
constexpr double kLandShake = 7;
constexpr double kBurstRise = 52, kParryRise = 52;
constexpr double kContactReach = 64;

// A step of the leap's clock, which counts down: due in (to, from), or when this pass carried the
// clock from `from` or above below it.
bool leap_step_due(double c, double from, double to) { return open_clock_step_due(-c, frame_units(), -from, -to); }

constexpr auto sound = kind_sound<type_id::NPC, type_id::TurnerBody>;

// --- set-up and walking ---

void turner_init(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::TurnerBody, trunc_i32(value(n, N::x)),
                                 trunc_i32(value(n, N::y) - kBodyRise), level_layer::sprites);
  body.move_behind(*first_of(f, type_id::Tavik));
  // It sets out the way it was placed facing (not 0, which would have it turning on the spot).
  value(body, T::heading) = value(n, N::direction) < 0 ? -1 : 1;
  value(n, N::maxspeed) = 190;
  value(n, N::quads) = 10;
  value(n, N::maxfall) = 1500;
  value(n, N::enabled) = 1;
  value(n, N::decelerate) = 2000;
  value(n, N::gravity) = 2000;
  value(n, N::width) = 96;
  value(n, N::height) = 74;
  value(n, N::findplayer) = -1;
  value(n, N::stompable) = -1;
  value(n, N::health) = 80;
  value(n, N::maxhealth) = 80;
  value(n, N::vulnerable) = -1;
  value(n, N::usurper) = 1;
  value(n, N::usurperlive) = 1;
  value(n, N::seeme) = 1;
  // This reads the cell that turner_events fills before it calls start_new_npcs. In another order
  // a new turner would take whatever the cell held before.
  text(n, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
}

bool overlaps_any(GameFrame& f, const FrameObject& o, int list, bool (*keep)(const FrameObject&)) {
  bool touched = false;
  for_each_instance(f, list, [&](FrameObject& other) { touched = touched || (keep(other) && o.overlaps(other)); });
  return touched;
}

// Touch decides here, not damage: an overlapping shot or blast turns the heading toward the
// protagonist, whichever side it struck. The caller keeps out equal x positions, for which sign
// would give a heading of 0, neither left nor right.
void face_attacker(GameFrame& f, FrameObject& body, FrameObject& owner) {
  const double toward = sign(protagonist(f).exact_x - body.exact_x);
  if (overlaps_any(f, owner, type_id::PlayerShot, [](const FrameObject&) { return true; })) {
    value(body, T::heading) = toward;
  }
  // A kill box here is the heavy blast's hit or a bomb's.
  auto kill_box = [](const FrameObject& r) {
    const double kind = value(r, alt::Randoms::HitBox::attack);
    // This is a range test on the attack numbers, so a kind inserted between heavy_blast and bomb
    // would count as a hit too.
    return kind >= attack_kind::heavy_blast && kind <= attack_kind::bomb;
  };
  if (overlaps_any(f, owner, type_id::Randoms, kill_box)) value(body, T::heading) = toward;
}

void walk(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (protagonist(f).exact_x != body.exact_x) face_attacker(f, body, owner);
  // Coming after face_attacker, a wall reverses whatever heading a hit has just chosen. walk is
  // not called during the Turn animation, so a lasting contact cannot flip the heading back and
  // forth while the body turns.
  if (value(owner, N::colliding) != 0) value(body, T::heading) = -value(body, T::heading);
  if (!sprite_of(body).animation_is("Walk")) show_from_start(sprite_of(body), "Walk");
}

// heading is where the body wants to go, direction is where its NPC faces. While they differ the
// Turn animation plays, and at its frame 7 direction takes the value of heading. Patrol and alert
// change heading alone and leave the turn to this function; the crouch and the parry change
// direction as well, so that no turn starts during a leap.
void walk_control(GameFrame& f, FrameObject& body, FrameObject& owner) {
  Sprite& s = sprite_of(body);
  if (in(body, TurnerState::patrol)) value(owner, N::moving) = 0;
  if (in(body, TurnerState::patrol) && !s.animation_is("Turn")) {
    value(owner, N::moving) = 1;
    walk(f, body, owner);
  }
  if (in(body, TurnerState::alerted) && !s.animation_is("Turn")) {
    const double toward = sign(protagonist(f).exact_x - body.exact_x);
    value(body, T::heading) = toward == 0 ? 1 : toward;
  }
  const bool turning = value(owner, N::direction) != value(body, T::heading);
  if (turning && !s.animation_is("Turn")) {
    show_from_start(s, "Turn");
  } else if (turning && s.get_frame() == kTurnFrame) {
    value(owner, N::direction) = value(body, T::heading);
    show_from_start(s, "Default");
  }
  text(owner, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
}

// --- sight and the alert ---

void crouch(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (value(body, T::clock) > kCrouchAt) return;
  value(body, T::spotted) = 0;
  set_state(value(body, T::state), TurnerState::leap);
  // The alert uses positive clock values and the leap negative ones, starting from 0.
  // turner_events takes the leap's first step later in this same pass.
  value(body, T::clock) = 0;
  value(owner, N::moving) = 0;
  spawn_alert_mark(f, owner);
  value(owner, N::direction) = value(body, T::heading);
  show_from_start(sprite_of(body), "Jump");
}

void alert(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (!sprite_of(body).animation_is("Turn")) {
    set_state(value(body, T::state), TurnerState::alerted);
    value(owner, N::moving) = 1;
  }
  double& clock = value(body, T::clock);
  // Zero means that no alert is under way. Losing sight does not reset the clock: one that stopped
  // at 15 goes on from 15 at the next sighting.
  if (clock == 0) clock = kAlertClock;
  if (clock > 0) {
    clock -= frame_units();
    crouch(f, body, owner);
  }
}

// An alert is earned anew each pass: alerted falls back to patrol, the sight test looks at
// patrolling bodies, and alert restores the state for those it spotted. Without the first loop an
// alerted body would fail the patrol test and its clock would stand still.
void state_events(GameFrame& f) {
  each_body_with_owner(f, type_id::TurnerBody, [](FrameObject& body, FrameObject& owner) {
    if (!in(body, TurnerState::alerted)) return;
    set_state(value(body, T::state), TurnerState::patrol);
    value(owner, N::moving) = 0;
  });
  FrameObject& m = protagonist(f);
  for_each_instance(f, type_id::TurnerBody, [&](FrameObject& b) {
    if (!in(b, TurnerState::patrol) || b.exact_y < m.exact_y - kSightAbove || b.exact_y > m.exact_y + kSightBelow) {
      return;
    }
    run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) {
      if (value(owner, N::air) != air_state::grounded || value(owner, N::findplayer) != -2) return;
      const double x = body.exact_x, heading = value(body, T::heading);
      // Sight reaches 388 pixels ahead and 32 behind. With the protagonist at 1000, a body heading
      // right sees him from x 612 to 1032, one heading left from 968 to 1388.
      if ((heading == 1 && x >= m.exact_x - kSightAhead && x <= m.exact_x + kSightBehind) ||
          (heading == -1 && x >= m.exact_x - kSightBehind && x <= m.exact_x + kSightAhead)) {
        value(body, T::spotted) = 1;
      }
    });
  });
  each_body_with_owner(f, type_id::TurnerBody, [&](FrameObject& body, FrameObject& owner) {
    if (value(body, T::spotted) == 1) alert(f, body, owner);
  });
}

// --- the leap ---

void skid_dust(GameFrame& f, FrameObject& body) {
  Sprite& puff = *make_effect(f, trunc_i32(body.exact_x - kDustLeft + random_int(kDustSpread)),
                              trunc_i32(body.exact_y + kDustBelow), level_layer::sprites);
  puff.set_animation("Smoke 1");
  const double width = puff.image_width() * kDustScale;
  puff.set_width(static_cast<float>(width));
  if (puff.image_width() > 0) puff.set_height(static_cast<float>(puff.image_height() * (width / puff.image_width())));
  value(puff, E::movespeed) = kDustSpeed + random_int(kDustSpeedJitter);
  value(puff, E::movedir) = kDustAngle + random_int(kDustAngleJitter);
}

void skid(GameFrame& f, FrameObject& body) {
  run_with_owner_npc(f, body, [&](FrameObject& b, FrameObject& owner) {
    if (value(owner, N::air) != air_state::grounded) return;
    value(b, T::dust_pile) += frame_units();
    if (value(b, T::dust_pile) < kDustEvery) return;
    skid_dust(f, b);
    // Subtracting instead of clearing carries the remainder over, so uneven frame times keep the
    // rhythm. A pass makes at most one puff.
    value(b, T::dust_pile) -= kDustEvery;
  });
}

// A puff of the launch or the bonk at the owner (the only selected NPC).
void owner_smoke(GameFrame& f, FrameObject& owner) {
  Sprite& puff = spawn_big_smoke(f, trunc_i32(owner.exact_x - kSmokeLeft + random_int(kSmokeSpread)),
                                 trunc_i32(owner.exact_y));
  value(puff, E::movespeed) = kSmokeSpeed + random_int(kSmokeSpeedJitter);
  value(puff, E::movedir) = kSmokeAngle + random_int(kSmokeAngleJitter);
}

// Direction and heading are both reversed, so walk_control finds no turn to play during the roll.
// The new aim is the room's edge on the new side: a charge to the right becomes one to the left
// with a target of 0. Once parried is set, the roll cannot be parried again.
void turner_parried(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (!touches_wrench_hit_box(f, owner)) return;
  value(body, T::parried) = 1;
  value(owner, N::moving) = 0;
  value(owner, N::direction) = -value(owner, N::direction);
  value(body, T::heading) = -value(body, T::heading);
  parry_call(f, owner.exact_x, owner.exact_y - kParryRise, {type_id::NPC, type_id::Randoms, type_id::TurnerBody});
  value(body, T::leap_target_x) = value(owner, N::direction) == 1 ? f.width : 0;
}

void flight_steer(GameFrame& f, FrameObject& body, FrameObject& owner) {
  double& top = value(owner, N::maxspeed);
  if (top > kTopSpeed) top = kTopSpeed;
  value(owner, N::speed) = value(owner, N::direction) * top;
  value(owner, N::moving) = 1;
  Sprite& s = sprite_of(body);
  s.set_angle(static_cast<float>(s.get_angle() + top * kRollSpin * value(body, T::heading) * dt()));
  if (top < kSlowest) {
    value(body, T::clock) = kRollEnd;
    value(owner, N::moving) = 0;
    s.set_angle(0);
    s.resume_animation();
  }
  bool touched = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) { touched = touched || owner.overlaps(r); });
  // The turner and the protagonist must face opposite ways. The plain overlap test comes first and
  // spares the wrench test when nothing touches the owner.
  if (value(body, T::parried) == 0 &&
      value(owner, N::direction) != value(protagonist(f), alt::Mother::direction) && touched) {
    turner_parried(f, body, owner);
  }
}

void flight(GameFrame& f, FrameObject& body, FrameObject& owner) {
  double& c = value(body, T::clock);
  Sprite& s = sprite_of(body);
  // Setting the clock to the far end of the open window makes the launch happen once: at 60 passes
  // a second it fires at -81 and goes on from -140.
  if (leap_step_due(c, kLaunchAt, kLaunchSet)) {
    c = kLaunchSet;
    sound(f, sound_id::finale, 1.2, body.exact_x, 4);
    sound(f, sound_id::ball_burst, 0.8, body.exact_x, 4);
    for (int i = 0; i < kLaunchPieces; ++i) spawn_npc_debris(f);
    for (int i = 0; i < kLaunchPieces; ++i) owner_smoke(f, owner);
  }
  if (c < kLaunchSet && c > kRollEnd) {
    // The speed falls with the distance left: beyond 100 pixels it is capped at 1000, at 50 it is
    // 500, and under 15 it drops below 150, where flight_steer ends the roll.
    value(owner, N::maxspeed) = std::abs(value(body, T::leap_target_x) - owner.exact_x) * kSteerFactor;
    flight_steer(f, body, owner);
  }
  if (leap_step_due(c, kRestEnd, kRestWindow)) {
    c = 0;
    value(owner, N::maxspeed) = kPatrolSpeed;
    set_state(value(body, T::state), TurnerState::patrol);
  }
  if (value(owner, N::colliding) != 0) {
    value(owner, N::moving) = 0;
    value(owner, N::speed) = 0;
    // The value -600 lies beyond both the roll and the rest window, so neither runs during the
    // bonk. After 35 ticks the clock is put back to -500, and the usual rest of 45 ticks leads to
    // patrol.
    c = kBonkSet;
    impact_shake(f);
    sound(f, sound_id::boom, 1.2, owner.exact_x, 0);
    for (int i = 0; i < kBonkPuffs; ++i) owner_smoke(f, owner);
  }
  if (leap_step_due(c, kBonkEnd, kBonkWindow)) {
    value(body, T::parried) = 0;
    c = kRollEnd;
    s.set_angle(0);
    s.resume_animation();
  }
}

void leap_sequence(GameFrame& f) {
  FrameObject& m = protagonist(f);
  auto leaping = [&](auto fn) {
    for_each_instance(f, type_id::TurnerBody, [&](FrameObject& b) {
      if (in(b, TurnerState::leap)) fn(b);
    });
  };
  leaping([&](FrameObject& b) {
    const double toward = sign(m.exact_x - b.exact_x);
    // The aim follows the protagonist during the crouch and is fixed from -25 on. If he slips
    // behind the turner, heading and toward differ and the last aim stands. A turner at 600 and a
    // protagonist at 900 give a target of 1156.
    if (value(b, T::clock) > kCrouchEnd && value(b, T::parried) == 0 && value(b, T::heading) == toward) {
      value(b, T::leap_target_x) = m.exact_x + kTargetBeyond * toward;
    }
  });
  leaping([](FrameObject& b) {
    Sprite& s = sprite_of(b);
    // Forcing the frame that is already showing holds the crouch picture. resume_animation, at the
    // end of the roll or the bonk, lets the animation go on.
    if (value(b, T::clock) > kCrouchEnd && s.get_frame() == kCrouchFrame) s.force_frame(kCrouchFrame);
  });
  leaping([&](FrameObject& b) {
    const double c = value(b, T::clock);
    if (c <= kSpinEnd || c >= kCrouchEnd) return;
    Sprite& s = sprite_of(b);
    // Here c + kSpinUp is negative, so the minus sign makes the spin follow the heading, and it
    // grows as the clock falls: 500 a second at -45, 1350 at -79.
    s.set_angle(static_cast<float>(s.get_angle() - (c + kSpinUp) * kSpinUp * value(b, T::heading) * dt()));
  });
  // The rev runs once for all the turners in its window: at the first one's position.
  FrameObject* first_rev = nullptr;
  leaping([&](FrameObject& b) {
    if (!leap_step_due(value(b, T::clock), kRevAt, kRevSet)) return;
    value(b, T::clock) = kRevSet;
    if (first_rev == nullptr) first_rev = &b;
  });
  if (first_rev != nullptr) {
    sound(f, sound_id::finale, 0.7, first_rev->exact_x, 4);
    spawn_burst_effect_call(f, first_rev->exact_x, first_rev->exact_y - kBurstRise, {type_id::NPC, type_id::TurnerBody});
  }
  leaping([&](FrameObject& b) {
    const double c = value(b, T::clock);
    if (c > kRollEnd && c < kRevSet) skid(f, b);
  });
  leaping([&](FrameObject& b) {
    if (value(b, T::clock) < kLaunchAt) {
      run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { flight(f, body, owner); });
    }
  });
}

// --- pictures, landing and the follow ---

void animation_events(GameFrame& f) {
  each_body_with_owner(f, type_id::TurnerBody, [](FrameObject& body, FrameObject& owner) {
    Sprite& s = sprite_of(body);
    // Both loops leave Turn alone because walk_control waits for its frame 7. Replacing it early
    // would keep the NPC from taking its new direction.
    if (in(body, TurnerState::patrol) && !s.animation_is("Default") && !s.animation_is("Turn") &&
        value(owner, N::moving) == 0) {
      show_from_start(s, "Default");
    }
  });
  for_each_instance(f, type_id::TurnerBody, [](FrameObject& b) {
    Sprite& s = sprite_of(b);
    if (in(b, TurnerState::alerted) && !s.animation_is("Walk") && !s.animation_is("Turn")) show_from_start(s, "Walk");
  });
}

void landing_events(GameFrame& f) {
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
    // The variable remembers that the NPC was in the air, so the shake, the sound and the dust
    // come once, on the first grounded pass, and not while it stands.
    if (value(n, N::air) != air_state::grounded) value(n, N::variable) = 1;
  });
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) { return value(n, N::air) == air_state::grounded && value(n, N::variable) == 1; },
      [&](InstanceList&) {
        each_body_with_owner(f, type_id::TurnerBody, [&](FrameObject& body, FrameObject& owner) {
          value(owner, N::variable) = 0;
          shake_view(f, kLandShake);
          play_sound_call(f, sound_id::crash, 1.0, body.exact_x, -2, {type_id::NPC});
          for (int i = 0; i < kLandingPuffs; ++i) skid_dust(f, body);
        });
      });
}

void follow(GameFrame& f, FrameObject& body, FrameObject& owner) {
  place_body_on_owner(body, owner, -kBodyRise, true);
  hurt_shake_body(f, body, owner, -kBodyRise);
}

}  // namespace

// The order matters. The weakness cell is filled before its readers run, walk_control works with
// the alert of the previous pass, and spotted is cleared just before state_events sets it again.
// The leap's clock is stepped once, before leap_sequence tests its windows, because leap_step_due
// works out the previous clock from this pass's step.
void turner_events(GameFrame& f) {
  global_cell_value(f, global_cell::scratch_list2).set_string(kWeaknesses);
  start_new_npcs(f, turner_init);
  each_body_with_owner(f, type_id::TurnerBody, [&](FrameObject& body, FrameObject& owner) { walk_control(f, body, owner); });
  for_each_instance(f, type_id::TurnerBody, [](FrameObject& b) { value(b, T::spotted) = 0; });
  state_events(f);
  for_each_instance(f, type_id::TurnerBody, [](FrameObject& b) {
    if (in(b, TurnerState::leap)) value(b, T::clock) -= frame_units();
  });
  leap_sequence(f);
  animation_events(f);
  landing_events(f);
  each_body_with_owner(f, type_id::TurnerBody, [&](FrameObject& body, FrameObject& owner) { follow(f, body, owner); });
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    npc_side_contact_hit_box(f, n, kContactReach);
  });
}

void turner_deaths(GameFrame& f) {
  // The lift is the same as for the living body, so the death plays 44 pixels above the owner's
  // position, where the body was placed.
  npc_body_death(f, type_id::TurnerBody, {.dy = -kBodyRise, .remove = npc_remove_with_effects});
}
