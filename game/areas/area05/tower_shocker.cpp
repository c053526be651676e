// The tower's shocker (enemy kind 26): a creature that crawls along a floor, wall or ceiling, turns
// back at walls and at edges, and on a fixed cycle stops to discharge an electric field. It hurts
// by touch while crawling and by nearness while discharging. An invisible NPC box of kind 26 carries
// its position, health and weaknesses; the visible body, a TowerShockerBody, follows the box and
// keeps the cycle. The common enemy damage takes its health; this file shows the hurt and removes
// the pieces.
//
// The body's phase is read from its cycle clock (`ShockerPhase`): crawling while the clock is below
// the walk time, discharging from there until the walk and discharge times have passed, when the
// clock wraps.

#include <cmath>
#include <string>

#include "game/areas/area05/area05.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::TowerShockerBody;
namespace E = alt::Effects;

// The phase is worked out on demand from the clocks and not stored. The turn pause counts as a
// phase of its own only before the walk time is up; past it the body is discharging even with
// pause ticks left over.
enum class ShockerPhase : int { crawling = 0, turn_pause = 1, discharging = 2 };

constexpr const char* kCrawlWeaknesses = "1,1,1,1,1,1,50,1,1,1,1";
constexpr const char* kDischargeWeaknesses = "0,0,1,0,0,0,50,0,0,0,0";
constexpr double kBoxSize = 48, kShockerHealth = 30, kShockerQuads = 5;
// Top crawl speed, walk time and discharge time when the room's `data` leaves them 0.
constexpr double kTopSpeed = 300, kChallengeTopSpeed = 500, kWalkTime = 150, kDischargeTime = 100,
                 kChallengeDischargeTime = 150;
constexpr double kSurfaceOffset = 2;   // a ceiling or wall crawler's body off its box
constexpr double kTurnPause = 10;      // ticks standing after a turn
constexpr double kSurfaceProbe = 6;    // the edge probe's depth into the surface
constexpr double kFieldReach = 24;     // the field's distance out of the surface
constexpr double kTouchReach = 40;     // the touch's reach around the protagonist's middle
constexpr double kNearX = 70, kNearY = 82;
constexpr double kHitDamage = 10;
constexpr int kHitSize = 8;

// Token i of the NPC's `data`, as an integer; a missing token gives 0.
double token(const FrameObject& npc, int i) { return string_to_int(get_token_default(text(npc, N::data), i)); }

// With a walk time of 150, a clock of 149.9 is still the crawl and 150 is already the discharge.
// `walking` makes the same split with the operands the other way round, so the two must change
// together.
ShockerPhase phase(const FrameObject& b) {
  if (value(b, B::cycle_clock) >= value(b, B::walk_time)) return ShockerPhase::discharging;
  return value(b, B::turn_pause) > 0 ? ShockerPhase::turn_pause : ShockerPhase::crawling;
}
bool walking(const FrameObject& b) { return value(b, B::walk_time) > value(b, B::cycle_clock); }

// This is called on successive updates, so it leaves an animation that is already showing alone.
// Starting it again every time would hold it at its beginning.
void show(Sprite& s, const char* animation) {
  if (!s.animation_is(animation)) show_from_start(s, animation);
}

// The direction of travel is the box's own angle plus an offset that turns flip, so one crawl
// works on floors, walls and ceilings without a case for each.
double heading(const FrameObject& b, FrameObject& npc) { return value(b, B::heading_offset) + npc.get_angle(); }
// Narrowing to float drops tiny errors of the double, so that set-up can compare the angle for
// equality: 90.000000001 becomes 90.
double surface_angle(FrameObject& npc) { return static_cast<float>(npc.get_angle()); }

// The NPC's `x` and `y` values are the position that counts and the object's own position follows
// them. That lets the edge probe move the box away and bring it back from here.
void place_on_values(FrameObject& npc) { place_at(npc, value(npc, N::x), value(npc, N::y)); }

// --- set-up ---

void shocker_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& b = make_owner_body(f, n, type_id::TowerShockerBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  // A token that is missing or 0 leaves a 0 here, which the end of set-up replaces with a default.
  // Data can therefore not ask for a walk or discharge time of 0.
  value(b, B::top_speed) = token(n, 4);
  value(b, B::walk_time) = token(n, 2);
  value(b, B::discharge_time) = token(n, 3);
  b.set_angle(static_cast<float>(n.get_angle()));
  b.move_to_back();
  Sprite& box = sprite_of(n);
  value(n, N::width) = kBoxSize;
  value(n, N::height) = kBoxSize;
  value(n, N::quads) = kShockerQuads;
  value(n, N::maxhealth) = kShockerHealth;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::vulnerable) = 1;
  value(n, N::usurper) = 1;
  value(n, N::deathstyle) = 1;
  value(n, N::seeme) = 1;
  box.set_width(static_cast<float>(kBoxSize));
  box.set_height(static_cast<float>(kBoxSize));
  text(n, N::weaknesses) = kCrawlWeaknesses;
  const double angle = surface_angle(n);
  // The walking part of the cycle clock and the touch both require `stompable` to be exactly 1.
  if (angle == 0) value(n, N::stompable) = 1;
  // The box moves 2 away from the surface, and the opposite offset keeps the body where it was
  // placed. On a ceiling at y 100 the box goes to 102 and the body is drawn at 102 - 2 = 100.
  if (angle == kHalfTurn) {
    value(b, B::offset_y) = -kSurfaceOffset;
    value(n, N::y) += kSurfaceOffset;
  }
  if (angle == kQuarterTurn) {
    value(b, B::offset_x) = -kSurfaceOffset;
    value(n, N::x) += kSurfaceOffset;
  }
  const bool challenge = global_number(f, global_value::challenge_level) > 0;
  if (value(b, B::top_speed) == 0) value(b, B::top_speed) = challenge ? kChallengeTopSpeed : kTopSpeed;
  if (value(b, B::walk_time) == 0) value(b, B::walk_time) = kWalkTime;
  if (value(b, B::discharge_time) == 0) value(b, B::discharge_time) = challenge ? kChallengeDischargeTime : kDischargeTime;
}

// --- the crawl ---

void turn(FrameObject& b) {
  // An offset of 0 becomes 180 and 180 becomes 0 again, so two turns in one update cancel out and
  // leave the old direction with a fresh pause.
  value(b, B::heading_offset) = kHalfTurn - value(b, B::heading_offset);
  value(b, B::turn_pause) = kTurnPause;
}

// This runs straight after the crawl step, in two tests: a wall at the box itself, then missing
// ground ahead of it. Both end in `turn`.
void probe_ground(GameFrame& f, FrameObject& b, InstanceList& npcs) {
  for_each_selected(npcs, [&](FrameObject& n) {
    if (!tower_touches_solid(f, n)) return;
    // The heading is read before the turn, and speed and `dt()` are those of the step just made,
    // so the subtraction undoes exactly that step. Turning first would push the box further into
    // the wall.
    const double d = heading(b, n), speed = value(b, B::crawl_speed);
    value(n, N::x) -= speed * cos_deg(d) * dt();
    value(n, N::y) -= speed * sin_deg(d) * dt();
    place_on_values(n);
    turn(b);
  });
  // The box itself serves as the probe, one box width ahead and 6 into the surface. At angle 0 and
  // offset 0, a box at (1000, 500) is tried at (1048, 506). After a wall turn the heading is
  // already the new one, so the probe looks the other way.
  for_each_selected(npcs, [&](FrameObject& n) {
    const double d = heading(b, n), down = n.get_angle() + kQuarterTurn, reach = value(n, N::width);
    n.set_position(round_half_up(value(n, N::x)) + reach * cos_deg(d) + kSurfaceProbe * cos_deg(down),
                   round_half_up(value(n, N::y)) + reach * sin_deg(d) + kSurfaceProbe * sin_deg(down));
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    // Touching nothing here means that the surface ends ahead. The box is still a width short of
    // that spot, so it needs no step back as at a wall.
    if (!tower_touches_solid(f, n)) turn(b);
  });
  // The probe changed the object's position but not its `x` and `y` values, so this puts the box
  // back. Left out, the box would stay at the probed spot.
  for_each_selected(npcs, [&](FrameObject& n) { place_on_values(n); });
  show(sprite_of(b), "Walk");
}

void shocker_crawl(GameFrame& f, FrameObject& b, InstanceList& npcs) {
  double& speed = value(b, B::crawl_speed);
  const double top = value(b, B::top_speed);
  // The gain is in proportion to the top speed, so any top speed is reached from 0 after a `dt()`
  // total of 0.5. At a top of 300 and a `dt()` of 0.02 a step adds 12, and the cap stops it from
  // overshooting.
  if (top > speed) speed = std::min(speed + 2 * top * dt(), top);
  if (speed <= 0) return;
  for_each_selected(npcs, [&](FrameObject& n) { value(n, N::x) += speed * cos_deg(heading(b, n)) * dt(); });
  for_each_selected(npcs, [&](FrameObject& n) { value(n, N::y) += speed * sin_deg(heading(b, n)) * dt(); });
  for_each_selected(npcs, [&](FrameObject& n) { place_on_values(n); });
  probe_ground(f, b, npcs);
}

// --- the discharge ---

void set_crawl_guard(InstanceList& npcs, const char* weaknesses, double on) {
  // These three values change together at both ends of a discharge. With `stompable` at 0 the
  // walking clock and the touch are off, so the crawl cannot resume its cycle until this is called
  // with 1.
  for_each_selected(npcs, [&](FrameObject& n) {
    text(n, N::weaknesses) = weaknesses;
    value(n, N::stompable) = on;
    value(n, N::usurper) = on;
  });
}

void shocker_discharge(GameFrame& f, FrameObject& b, InstanceList& npcs) {
  Sprite& s = sprite_of(b);
  // The animation doubles as the mark that the discharge has begun, so one field is made per
  // discharge and not one per update.
  if (!s.animation_is("Shock")) {
    show_from_start(s, "Shock");
    // A quarter turn back from the body's angle points out of the surface: at angle 0 the field
    // appears 24 above the body.
    const double out = s.get_angle() - kQuarterTurn;
    Sprite* field = make_effect(f, b.exact_x + kFieldReach * cos_deg(out), b.exact_y + kFieldReach * sin_deg(out),
                                level_layer::sprites);
    value(*field, E::type) = effect_kind::charge_field;
    // The owner's number on the field is what `shocker_remove_discharges` looks for when the
    // shocker dies.
    value(*field, E::variable8) = value(b, B::npc_id);
    value(*field, E::variable) = value(b, B::discharge_time);
    field->set_animation("Pink Electric");
  }
  const double cycle = value(b, B::discharge_time) + value(b, B::walk_time);
  if (value(b, B::cycle_clock) >= cycle) {
    show_from_start(s, "Default");
    // Subtracting the cycle instead of setting 0 carries the overshoot on: with 150 + 100, a clock
    // of 250.5 restarts at 0.5 and the rhythm does not drift.
    value(b, B::cycle_clock) -= cycle;
    set_crawl_guard(npcs, kCrawlWeaknesses, 1);
  }
}

void shocker_update(GameFrame& f, FrameObject& b, InstanceList& npcs) {
  // The walking clock needs the box on screen, so a discharge does not begin out of sight; one
  // already begun runs on off screen, as the second addition has no such test. On the update that
  // reaches the walk time both apply: 149 becomes 150, then 151, with frame units of 1.
  bool clock_runs = false;
  for_each_selected(npcs, [&](FrameObject& n) {
    clock_runs = clock_runs || (value(n, N::onscreen) == 1 && walking(b) && value(n, N::stompable) == 1);
  });
  if (clock_runs) value(b, B::cycle_clock) += frame_units();
  if (phase(b) == ShockerPhase::discharging) value(b, B::cycle_clock) += frame_units();
  // The cycle clock keeps running during the pause. Speed is dropped to 0, so the crawl has to
  // build up again; the update that brings the pause down to 0 already crawls.
  if (value(b, B::turn_pause) > 0 && walking(b)) {
    value(b, B::turn_pause) -= frame_units();
    value(b, B::crawl_speed) = 0;
    show(sprite_of(b), "Default");
  }
  if (value(b, B::crawl_block) == 0 && walking(b) && value(b, B::turn_pause) <= 0) {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    if (keep_selected(npcs, [](FrameObject& n) { return value(n, N::stompable) <= 1; }) > 0) shocker_crawl(f, b, npcs);
  }
  if (phase(b) == ShockerPhase::discharging) {
    // The guard is set before the discharge because the discharge may end in this very call and
    // restore the crawling values. In the other order `stompable` would stay 0 and the walking
    // clock would stand still.
    set_crawl_guard(npcs, kDischargeWeaknesses, 0);
    shocker_discharge(f, b, npcs);
  }
}

void shocker_select_live_npc(GameFrame& f, FrameObject& b) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  const double id = value(b, B::npc_id);
  InstanceList& npcs = f.instances(type_id::NPC);
  // A box without health is left out, so a dead shocker neither moves nor discharges before
  // `shocker_follow_npc` deals with its removal.
  if (keep_selected(npcs, [id](FrameObject& n) { return value(n, N::id) == id && value(n, N::health) > 0; }) == 0) {
    return;
  }
  shocker_update(f, b, npcs);
}

// --- the hits ---

void hit_protagonist(GameFrame& f) {
  FrameObject& m = protagonist(f);
  Sprite* hit = make_random(f, trunc_i32(m.exact_x), trunc_i32(m.exact_y - kProtagonistAimAbove), level_layer::sprites);
  hit->set_width(static_cast<float>(kHitSize));
  hit->set_height(static_cast<float>(kHitSize));
  value(*hit, alt::Randoms::type) = random_type::hitbox;
  value(*hit, alt::Randoms::HitBox::damage) = kHitDamage;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

double box_middle_x(const FrameObject& o) { return (o.get_box_edge(BoxEdge::left) + o.get_box_edge(BoxEdge::right)) / 2.0; }
double box_middle_y(const FrameObject& o) { return (o.get_box_edge(BoxEdge::top) + o.get_box_edge(BoxEdge::bottom)) / 2.0; }

// The crawl hurts within a circle of 40 around the protagonist's aim point; the discharge hurts
// within a rectangle, 70 across and 82 between the two middles, limits included. The flags gather
// over matching bodies, so several of them still give one hit of a kind.
void shocker_hit_player(GameFrame& f, FrameObject& n) {
  const double id = value(n, N::id);
  FrameObject& m = protagonist(f);
  bool touch = false, near = false;
  for_each_instance(f, type_id::TowerShockerBody, [&](FrameObject& b) {
    if (value(b, B::npc_id) != id) return;
    if (walking(b) && value(n, N::stompable) == 1) {
      const double dx = box_middle_x(b) - m.exact_x, dy = box_middle_y(b) - (m.exact_y - kProtagonistAimAbove);
      touch = touch || std::sqrt(dx * dx + dy * dy) <= kTouchReach;
    }
    if (!walking(b) && std::abs(b.exact_x - m.exact_x) <= kNearX) {
      const double body_mid = b.exact_y - sprite_of(b).get_height() / 2;
      const double mother_mid = m.exact_y - sprite_of(m).get_height() / 2;
      near = near || std::abs(body_mid - mother_mid) <= kNearY;
    }
  });
  if (touch) hit_protagonist(f);
  if (near) hit_protagonist(f);
}

// Nothing here spaces the hits out: a new hit box is made on each pass while the contact lasts and
// these conditions hold.
void shocker_contact_check(GameFrame& f, FrameObject& n) {
  const double id = value(n, N::id);
  bool has_body = false;
  for_each_instance(f, type_id::TowerShockerBody, [&](FrameObject& b) { has_body = has_body || value(b, B::npc_id) == id; });
  if (!has_body || value(n, N::stompedwait) > 0 || value(n, N::onscreen) != 1 || value(n, N::hurtful) != 1 ||
      value(n, N::health) <= 0) {
    return;
  }
  shocker_hit_player(f, n);
}

// --- the body on its box ---

void shocker_remove_discharges(GameFrame& f, double id) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) == effect_kind::charge_field && value(e, E::variable8) == id) e.destroy();
  });
}

void shocker_follow_npc(GameFrame& f, FrameObject& b) {
  // The number is read first because the body may be destroyed further down, and its fields are
  // still needed by number after that.
  const double id = value(b, B::npc_id);
  with_kept(f, type_id::NPC, SelectionStart::select_all, [id](FrameObject& n) { return value(n, N::id) == id; },
            [&](InstanceList& list) {
              FrameObject& n = *first_selected(list);
              place_body_on_owner(b, n, value(b, B::offset_y), true);
              b.set_position(b.exact_x + value(b, B::offset_x), b.exact_y);
              with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) { return npc_hurt(o); },
                        [&](InstanceList& hurt) {
                          FrameObject& h = *first_selected(hurt);
                          // The shake is centred on the box's rounded position with both offsets
                          // added again, so a wall or ceiling crawler shakes about its drawn place
                          // and not about its box.
                          jitter_body(b, round_half_up(value(h, N::x)) + value(b, B::offset_x),
                                      round_half_up(value(h, N::y)) + value(b, B::offset_y), kHurtShakeReach);
                          b.color.r = kOpaque;
                          b.color.g = 0;
                          b.color.b = 0;
                        });
              npc_remove_when_dead(f, b);
              // The removal just above is what this reads: the body's discharges go with it.
              if (b.is_destroyed()) shocker_remove_discharges(f, id);
            });
}

}  // namespace

void tower_shocker_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  // New boxes get their bodies first, so they take part in this same pass. The cycle then runs
  // before the contact check, which thus sees the current phase, and the bodies follow last, once
  // the boxes have moved. The contact check therefore measures from where the bodies were last
  // placed.
  start_new_npcs(f, shocker_setup);
  for_each_instance(f, type_id::TowerShockerBody, [&](FrameObject& b) { shocker_select_live_npc(f, b); });
  for_each_selected(npcs, [&](FrameObject& n) { shocker_contact_check(f, n); });
  for_each_instance(f, type_id::TowerShockerBody, [&](FrameObject& b) { shocker_follow_npc(f, b); });
}
