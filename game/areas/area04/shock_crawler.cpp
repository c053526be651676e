// The shock crawler (kind 22): a small creature that clings to a floor, ceiling or wall, walks back
// and forth along it, turns at walls and ledges, and now and then discharges a shock straight out
// of its surface. Its NPC box walks; its body, a ForestShockerBody, is drawn on the box, turned to
// the surface.
//
// The body's `state` is resting, walking or shocking: each pass runs the timers and the step of
// each state in turn, then the touch and the body on its box.

#include <algorithm>
#include <string>

#include "game/areas/area04/area04.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace K = alt::ForestShockerBody;

enum class ShockerState : int { resting = 0, walking = 1, shocking = 2 };
// The body's angle names its surface.
enum class Surface : int { floor = 0, left_wall = 90, ceiling = 180, right_wall = 270 };

const std::string kWeaknesses = "1,1,1,1,1,1,0,1,0,1,1";
constexpr double kSize = 32, kHealth = 25, kWalkSpeed = 80;
// Rest and walk timers count at 30 a second: a walk starts at 10, lasts 10 to 80, a rest
// 5 to 35 (or less).
constexpr double kHalfRate = 30, kWalkFrom = 10;
constexpr int kWalkRange = 71, kRestRange = 41, kFirstRestRange = 21;
constexpr double kRestStart = 5;
// The shock: charged at 50 ticks on screen; the discharge from 75, held at 85; back to rest at 130.
constexpr double kChargeFull = 50, kDischargeFrom = 75, kDischargeHeld = 85, kShockStill = 105, kShockEnd = 130;
constexpr int kChargePause = 50, kChallengeChargePause = 20;
constexpr double kChargePauseBase = 20;
constexpr double kReach = 320, kLedgeAhead = 32, kLedgeDepth = 4;

bool in(const FrameObject& b, ShockerState s) { return state_is(value(b, K::state), s); }
double surface_angle(FrameObject& b) { return sprite_of(b).get_angle(); }

// --- set-up ---

void take_surface(FrameObject& body, Surface surface, double dx, double dy) {
  sprite_of(body).set_angle(static_cast<float>(surface));
  value(body, K::offset_x) = dx;
  value(body, K::offset_y) = dy;
}

// A later surface overrides an earlier one: in a corner the wall wins, between two walls the left.
void attach(GameFrame& f, FrameObject& n, FrameObject& body) {
  if (value(body, K::walk_direction) == 0) value(body, K::walk_direction) = -1;
  const double x = n.exact_x, y = n.exact_y;
  n.set_position(x, y - 1);
  if (overlaps_wall(f, n)) take_surface(body, Surface::ceiling, value(body, K::offset_x), -kSize);
  n.set_position(x + 1, y);
  if (overlaps_wall(f, n)) take_surface(body, Surface::right_wall, kSize / 2, -kSize / 2);
  n.set_position(x - 1, y);
  if (overlaps_wall(f, n)) take_surface(body, Surface::left_wall, -kSize / 2, -kSize / 2);
  n.set_position(x, y);
}

void shocker_create(GameFrame& f, FrameObject& n) {
  Sprite& body = make_owner_body(f, n, type_id::ForestShockerBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  value(body, K::walk_direction) = random_int(2);
  value(body, K::walk_speed) = kWalkSpeed;
  value(body, K::shock_timer) = -random_int(kChargePause) - kChargePauseBase;
  value(body, K::rest_walk_timer) = kRestStart - random_int(kFirstRestRange);
  body.move_to_back();
  Sprite& box = sprite_of(n);
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  value(n, N::health) = kHealth;
  value(n, N::maxhealth) = kHealth;
  value(n, N::vulnerable) = 1;
  value(n, N::usurper) = 1;
  value(n, N::deathstyle) = 1;
  box.set_width(static_cast<float>(kSize));
  box.set_height(static_cast<float>(value(n, N::height)));
  value(n, N::seeme) = 1;
  text(n, N::weaknesses) = kWeaknesses;
  attach(f, n, body);
}

// --- walking ---

// One step along the surface: back from a wall in front, and a turn where the surface ends ahead.
void step(GameFrame& f, FrameObject& n, FrameObject& b) {
  const double angle = surface_angle(b);
  const double g = angle + kQuarterTurn - kQuarterTurn * value(b, K::walk_direction);
  const double dx = value(b, K::walk_speed) * cos_deg(g) * dt();
  const double dy = value(b, K::walk_speed) * sin_deg(g) * dt();
  value(n, N::x) += dx;
  value(n, N::y) += dy;
  place_at(n, value(n, N::x), value(n, N::y));
  if (overlaps_wall(f, n)) {
    value(n, N::x) -= dx;
    value(n, N::y) -= dy;
    place_at(n, value(n, N::x), value(n, N::y));
    value(b, K::walk_direction) = -value(b, K::walk_direction);
    return;
  }
  n.set_position(value(n, N::x) + kLedgeAhead * cos_deg(g) + kLedgeDepth * cos_deg(angle + kQuarterTurn),
                 value(n, N::y) + kLedgeAhead * sin_deg(g) + kLedgeDepth * sin_deg(angle + kQuarterTurn));
  if (!overlaps_wall(f, n)) value(b, K::walk_direction) = -value(b, K::walk_direction);
  place_at(n, value(n, N::x), value(n, N::y));
}

void start_walks(GameFrame& f) {
  auto resting_due = [](FrameObject& b) { return in(b, ShockerState::resting) && value(b, K::rest_walk_timer) >= kWalkFrom; };
  // Each draw in turn over all of them, as the game draws.
  for_each_instance(f, type_id::ForestShockerBody, [&](FrameObject& b) {
    if (resting_due(b)) value(b, K::rest_walk_timer) = random_int(kWalkRange) + kWalkFrom;
  });
  for_each_instance(f, type_id::ForestShockerBody, [&](FrameObject& b) {
    if (!in(b, ShockerState::resting) || value(b, K::rest_walk_timer) < kWalkFrom) return;
    set_state(value(b, K::state), ShockerState::walking);
    value(b, K::walk_direction) = random_int(2);
    sprite_of(b).set_animation("Walk");
    if (value(b, K::walk_direction) == 0) value(b, K::walk_direction) = -1;
  });
}

void walk(GameFrame& f) {
  for_each_instance(f, type_id::ForestShockerBody, [&](FrameObject& b) {
    if (!in(b, ShockerState::walking)) return;
    run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { step(f, owner, body); });
  });
  for_each_instance(f, type_id::ForestShockerBody, [&](FrameObject& b) {
    if (!in(b, ShockerState::walking) || value(b, K::rest_walk_timer) > 0) return;
    value(b, K::rest_walk_timer) = kRestStart - random_int(kRestRange);
    set_state(value(b, K::state), ShockerState::resting);
    sprite_of(b).set_animation("Default");
  });
}

// --- the shock ---

void charge(GameFrame& f, FrameObject& b) {
  run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) {
    if (value(owner, N::onscreen) == 1) value(body, K::shock_timer) += frame_units();
  });
  if (value(b, K::shock_timer) >= kChargeFull) {
    set_state(value(b, K::state), ShockerState::shocking);
    value(b, K::shock_timer) = 0;
  }
}

void shock_step(GameFrame& f, FrameObject& b) {
  Sprite& s = sprite_of(b);
  const double x = b.exact_x, y = b.exact_y;
  if (value(b, K::shock_timer) == 0) {
    show_from_start(s, "Shock");
    spawn_effect_call(f, "Sprites", x, y, "Back,AnimFrame,12,#SubOpacity,1600", {type_id::NPC});
    spawn_effect_call(f, "Sprites", x, y, "Back,AnimFrame,7,Width*,0.2,Height*,0.2,#Resize,1600,#SubOpacity,600",
                      {type_id::NPC});
    play_sound_call(f, sound_id::buzz, (2250.0 - random_int(150)) / 1000.0, x, -9, {type_id::NPC});
  }
  const double ticks = frame_units();
  value(b, K::shock_timer) += ticks;
  // The discharge fires once per shock, also when a long frame carries the clock past its window.
  if (clock_step_due(value(b, K::shock_timer), ticks, kDischargeFrom, kDischargeHeld)) {
    value(b, K::shock_timer) = std::max(value(b, K::shock_timer), kDischargeHeld);
    const double out = surface_angle(b) - kQuarterTurn;
    const std::string tx = number_to_string(x + kReach * cos_deg(out));
    const std::string ty = number_to_string(y + kReach * sin_deg(out));
    spawn_random_call(f, "Front", box_centre_x(b), box_centre_y(b),
                      property_text({"#Value12,1,#Value2,13,#Value4,10,#Directional,20,#DamageType,0,#Value6,", tx,
                                     ",#Value7,", ty}),
                      {type_id::NPC});
    play_sound_call(f, sound_id::buzz, 1.2, x, -8, {type_id::NPC});
  }
  if (value(b, K::shock_timer) >= kShockStill) show_at_frame(s, "Default", 1, false);
  if (value(b, K::shock_timer) >= kShockEnd) {
    set_state(value(b, K::state), ShockerState::resting);
    value(b, K::shock_timer) = -kChargePauseBase - random_int(kChargePause);
    value(b, K::rest_walk_timer) = kRestStart - random_int(kFirstRestRange);
    if (global_number(f, global_value::challenge_level) > 0) {
      value(b, K::shock_timer) = -kChargePauseBase - random_int(kChallengeChargePause);
    }
  }
}

// --- the body on its box ---

void follow(FrameObject& b, FrameObject& owner) {
  const double x = round_half_up(value(owner, N::x)) + value(b, K::offset_x);
  const double y = round_half_up(value(owner, N::y)) + value(b, K::offset_y);
  b.set_position(x, y);
  tint_body(b, kOpaque, kOpaque, kOpaque);
  if (npc_hurt(owner)) shake_body_red(b, x, y);
}

}  // namespace

void forest_kind22_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, [](GameFrame& g, FrameObject& n) {
    set_state(value(n, N::set), NpcSetup::set_up);
    shocker_create(g, n);
  });
  bool any_resting = false;
  for_each_instance(f, type_id::ForestShockerBody, [&](FrameObject& b) {
    if (!in(b, ShockerState::resting)) return;
    value(b, K::rest_walk_timer) += dt() * kHalfRate;
    any_resting = true;
  });
  if (any_resting) start_walks(f);
  bool any_walking = false;
  for_each_instance(f, type_id::ForestShockerBody, [&](FrameObject& b) {
    if (!in(b, ShockerState::walking)) return;
    value(b, K::rest_walk_timer) -= dt() * kHalfRate;
    any_walking = true;
  });
  if (any_walking) walk(f);
  for_each_instance(f, type_id::ForestShockerBody, [&](FrameObject& b) {
    if (!in(b, ShockerState::shocking)) charge(f, b);
  });
  for_each_instance(f, type_id::ForestShockerBody, [&](FrameObject& b) {
    if (in(b, ShockerState::shocking)) shock_step(f, b);
  });
  each_body_with_owner(f, type_id::ForestShockerBody, [](FrameObject& body, FrameObject& owner) {
    if (value(owner, N::health) <= 0) body.destroy();
  });
  for_each_selected(npcs, [&](FrameObject& n) { npc_contact_damage(f, n); });
  each_body_with_owner(f, type_id::ForestShockerBody, [](FrameObject& body, FrameObject& owner) { follow(body, owner); });
}
