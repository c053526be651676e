// The arena boss of the village square (blocky room 12+ at night): a large machine drawn as fifteen
// BossPart pieces hung on its body (piece 0) and steered by one N_Controller, with two NPC hit
// boxes that take the protagonist's hits. The controller keeps three machines: the attack (idle,
// step, smash, drop, spear, slam), the mode (normal, cannon, weak shot, stunned) and the stage
// (three rounds of the first schedule, the opening, the cannons, the defeat). The schedules are
// clock-driven (the controller's clock), and choose an attack only while the boss is idle; every
// attack runs from its own timer and hands the boss back to the idle when its time is up.
//
// The pieces are placed every update from the body's position and angle through a chain of
// joints (place_boss_pieces); the attacks move the body and change the pieces' offsets, and every
// change of attack puts the pose back to rest first (the pose reset).

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/areas/area01/area01.h"
#include "game/areas/home/home_rooms.h"
#include "game/common/boss_health_bar.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/number_text.h"

#include "game/areas/area01/arena_boss.h"
#include "game/kit/state_steps.h"

using namespace arena;

namespace {

namespace Bar = alt::HudPiece::BossBar;

// --- tuning ---

constexpr double kArenaHalfWidth = 512, kArenaMargin = 80;  // the protagonist stays 432 px about the view's middle
constexpr double kCooldownEnd = 40;                          // "dontshootdamnit" goes at 40 ticks
constexpr uint8_t kGrey = 127;
// The first schedule's slots (ticks of the clock).
constexpr double kDropSlot = 70, kDropSlotEnd = 170, kFirstSmashSlot = 240, kFirstSmashEnd = 340;
constexpr double kSecondSmashSlot = 410, kSecondSmashEnd = 510, kSpearSlot = 580, kSpearSlotEnd = 680;
constexpr double kRestartAt = 685, kRestartAfterSpear = 340;
constexpr int kBusyEnemies = 3;        // the clock stands while this many kind-6 bodies exist
constexpr double kStepReach = 128;     // the boss steps toward a protagonist farther than this
// The second schedule's slots.
constexpr double kSlamSlot = 5, kSlamSlotEnd = 10, kCannonSlot = 15, kCannonSlotEnd = 20;
constexpr double kSlotWidth = 5;

// The joint chain (distances in px, turns in degrees).
constexpr double kNoJointAngle = 999;           // a joint that gives its piece no angle
constexpr double kControllerLift = 52;          // the controller sits this far above the body
constexpr double kJointRadius = 146;            // pieces 3 and 4 hang this far from the body
constexpr double kJointLeftSpread = 34, kJointRightSpread = 146;
constexpr double kDustJoint = 46;               // pieces 1 and 2 hang this far from 3 and 4
constexpr double kDustLeftTurn = 130, kDustRightTurn = 50;
constexpr double kAimLeftTurn = 24, kAimRightTurn = 156;
constexpr double kSpearHoldEnd = 200;           // the spear piece keeps whole pixels until then
// Where the hit boxes are made.
constexpr double kHitBoxX = 696, kHitBoxY = 1080;

}  // namespace

// --- the fight's shared operations ---

namespace arena {

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::keepspearing, "keepspearing"},
    {Key::cannonsssss, "cannonsssss"},
    {Key::dontshootdamnit, "dontshootdamnit"},
    {Key::bossmax, "bossmax"},
    {Key::triedweakshot, "triedweakshot"},
    {Key::companion_mode, "100mode", fight_keys::Table::story},
    {Key::companion_attacking, "100attacking", fight_keys::Table::story},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

FrameObject* first_part(GameFrame& f, int number) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && part_of(p) == number) found = &p;
  });
  return found;
}

FrameObject* first_effect(GameFrame& f, int kind) {
  FrameObject* found = nullptr;
  for_effects(f, kind, [&](FrameObject& e) {
    if (found == nullptr) found = &e;
  });
  return found;
}

FrameObject* first_npc_of_kind(GameFrame& f, int kind) {
  FrameObject* found = nullptr;
  for_npcs(f, kind, [&](FrameObject& o) {
    if (found == nullptr) found = &o;
  });
  return found;
}


Sprite& generator(GameFrame& f, double x, double y, int kind, int layer) {
  Sprite& g = *make_random(f, trunc_i32(x), trunc_i32(y), layer);
  value(g, R::type) = random_type::generator;
  value(g, R::value2) = kind;
  return g;
}

Sprite& full_screen_flash(GameFrame& f, double subopacity) {
  Sprite& flash = *make_effect(f, 0, 0, level_layer::hud);
  flash.force_frame(effect_frame::screen_overlay);
  flash.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
  flash.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
  value(flash, E::subopacity) = subopacity;
  value(flash, E::type) = effect_kind::front_effect;
  return flash;
}

Sprite& drop_kind6_enemy(GameFrame& f, double x, double y, FrameObject& from, int top) {
  Sprite& goop = generator(f, x, y, generator_kind::spark_ring);
  value(goop, R::value5) = 150;
  value(goop, R::grey) = 1;
  Sprite& enemy = new_sprite(f, type_id::NPC, x, y, level_layer::collisions);
  value(enemy, N::type) = npc_kind::first_area_enemy;
  const int drop_y = top - 408 - random_int(81);
  const double drop_x = from.exact_x - 200 + random_int(401);
  text(enemy, N::data) = number_to_string(drop_x) + "," + int_to_string(drop_y) + ",50,50,0";
  return enemy;
}

void back_to_idle(FrameObject& c) {
  set_state(value(c, C::attack), ArenaAttack::idle);
  timer(c) = 0;
}

void swing_return(GameFrame& f) {
  const double d = dt();
  for_parts(f, piece::swing_left, piece::swing_right, [&](FrameObject& p) {
    double& swing = value(p, P::angle_offset1);
    if (part_of(p) == piece::swing_left && swing < 0) swing += 150 * width_sign(p) * d;
  });
  for_parts(f, piece::swing_left, piece::swing_right, [&](FrameObject& p) {
    double& swing = value(p, P::angle_offset1);
    if (part_of(p) == piece::swing_right && swing > 0) swing += 150 * width_sign(p) * d;
  });
}

void set_companion_mode(GameFrame& f, CompanionMode mode) { set_state(f, Key::companion_mode, mode); }

void set_companion(GameFrame& f, CompanionMode mode, double attacking) {
  set_companion_mode(f, mode);
  set(f, Key::companion_attacking, attacking);
}

void run_with_all(GameFrame& f, void (*group)(GameFrame&), SavedLists lists) {
  f.params.count = 0;
  call_group(f, group, lists);
}

}  // namespace arena

namespace {

// Whether the boss's reactions run: the section runs and the fight's byte is on.
bool arena_guard(GameFrame& f) { return section1_reactions_run(f) && f.state<Area01State>().arena_boss; }

// --- the pose reset ---

void reset_body_rest_y(GameFrame& f) {
  for_part(f, piece::body, [](FrameObject& b) { b.set_position(b.exact_x, value(b, P::rest_y)); });
  for_parts(f, piece::joint_left, piece::joint_right, [](FrameObject& p) { value(p, P::home_x) = 0; });
}

}  // namespace

void boss_attack_changed(GameFrame& f) {
  if (!arena_guard(f)) return;
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    for (alt::ValueSlot s : {P::offset1_x, P::offset1_y, P::offset2_x, P::offset2_y, P::angle_offset1,
                             P::angle_offset2, P::angle_offset3, P::joint_offset1, P::joint_offset2}) {
      value(p, s) = 0;
    }
  });
  reset_body_rest_y(f);
}

namespace {

// --- the piece placement ---

struct Joint {
  double x, y;
};
Joint joint_from(double x, double y, double distance, double angle) {
  return {x + distance * cos_deg(angle), y + distance * sin_deg(angle)};
}
Joint joint_from(FrameObject& o, double distance, double angle) {
  return joint_from(o.exact_x, o.exact_y, distance, angle);
}

// Places the pieces numbered `counter` at the controller's joint, with its joint angle (999 none)
// added to their own angle offsets; the counter moves on to the next piece either way.
void place_boss_piece(GameFrame& f, FrameObject& c, int& counter) {
  if (!arena_guard(f)) return;
  const double joint_angle = value(c, C::joint_angle);
  for_part(f, counter, [&](FrameObject& p) {
    value(p, P::point_x) = value(c, C::joint_x);
    value(p, P::point_y) = value(c, C::joint_y);
    if (part_of(p) != piece::plate) p.set_visible(true);
    const double offsets = value(p, P::angle_offset1) + value(p, P::angle_offset2) + value(p, P::angle_offset3);
    set_angle(p, joint_angle != kNoJointAngle ? joint_angle + offsets : offsets);
  });
  ++counter;
  value(c, C::joint_angle) = kNoJointAngle;
}

void set_joint(FrameObject& c, Joint j) {
  value(c, C::joint_x) = j.x;
  value(c, C::joint_y) = j.y;
}

// The ten pieces hung on the body, each at a distance and an angle from it.
struct BodyJoint {
  double distance, angle;  // a distance below 0: the body's own position
  bool body_angle;         // the piece takes the body's angle
};
constexpr BodyJoint kBodyJoints[] = {
    {58, 50, false},   // 5
    {58, 130, false},  // 6
    {136, -6, true},   // 7
    {136, -174, true}, // 8
    {-1, 0, true},     // 9: at the body
    {-1, 0, true},     // 10: at the body as well
    {34, -90, false},  // 11
    {126, -20, false}, // 12
    {126, -160, false},// 13
    {56, -90, false},  // 14
};

void place_body_pieces(GameFrame& f, FrameObject& c, FrameObject& body, int& counter) {
  const double theta = angle_of(body);
  counter = piece::aim_left;
  for (const BodyJoint& row : kBodyJoints) {
    if (row.distance >= 0) set_joint(c, joint_from(body, row.distance, theta + row.angle));
    else set_joint(c, {body.exact_x, body.exact_y});
    if (row.body_angle) value(c, C::joint_angle) = theta;
    place_boss_piece(f, c, counter);
  }
}

// Pieces 3 and 4 hang from the body at radius 146; pinned, they keep their rest y.
void place_joint_pieces(GameFrame& f, FrameObject& body, int number, double spread) {
  const double bx = body.exact_x, by = body.exact_y, theta = angle_of(body);
  for_part(f, number, [&](FrameObject& p) {
    p.set_visible(true);
    const double a = theta + spread + value(p, P::joint_offset1) + value(p, P::joint_offset2);
    const Joint j = joint_from(bx, by, kJointRadius, a);
    value(p, P::point_x) = j.x;
    value(p, P::point_y) = j.y;
    if (value(p, P::seen_once) > 0 && value(p, P::home_x) == 1) value(p, P::point_y) = value(p, P::rest_y);
  });
}

void snap_piece(FrameObject& p) {
  p.set_position(round_half_up(value(p, P::point_x)), round_half_up(value(p, P::point_y)));
  set_angle(p, 0);
}

void ease_front_pieces(GameFrame& f) {
  const double k = 15 * dt();
  const bool cannon_idle = any_controller(f, [](FrameObject& c) {
    return is_idle(c) && mode_of(c) == ArenaMode::cannon;
  });
  for_parts(f, piece::spear, piece::cannon_right, [&](FrameObject& p) {
    const double x = p.exact_x, y = p.exact_y;
    value(p, P::point_x) = round_half_up(value(p, P::offset1_x) + value(p, P::point_x) + value(p, P::offset2_x));
    value(p, P::point_y) = round_half_up(value(p, P::offset1_y) + value(p, P::point_y) + value(p, P::offset2_y));
    set_angle(p, x - value(p, P::point_x) + value(p, P::angle_offset1) + value(p, P::angle_offset2) +
                     value(p, P::angle_offset3));
    p.set_position(x + (value(p, P::point_x) - x) * k, y + (value(p, P::point_y) - y) * k);
    if (value(p, P::seen_once) == 0 || cannon_idle) snap_piece(p);
  });
}

// Pieces 5 and 6 look at pieces 3 and 4.
void aim_pieces(GameFrame& f, int looker, int target, double turn) {
  FrameObject* t = first_part(f, target);
  if (t == nullptr) return;
  const int tx = trunc_i32(t->exact_x), ty = trunc_i32(t->exact_y);
  for_part(f, looker, [&](FrameObject& p) {
    set_angle(p, std::atan2(ty - trunc_i32(p.exact_y), tx - trunc_i32(p.exact_x)) * kDegreesPerRadian - turn);
  });
}

void record_rest_pose(FrameObject& p) {
  if (part_of(p) == piece::body) {
    value(p, P::rest_y) = p.exact_y;
    value(p, P::home_x) = p.exact_x;
  }
  if (part_of(p) == piece::spear || part_in(p, piece::joint_left, piece::joint_right)) value(p, P::rest_y) = p.exact_y;
}

bool spear_running(GameFrame& f, double below) {
  return any_controller(f, [&](FrameObject& c) {
    return attack_of(c) == ArenaAttack::spear && value(c, C::attack_timer) < below;
  });
}

}  // namespace

void place_boss_pieces(GameFrame& f) {
  FrameObject* c = f.instances(type_id::N_Controller).size() > 0 ? first_of(f, type_id::N_Controller) : nullptr;
  FrameObject* body = first_part(f, piece::body);
  // The joint chain hangs on the body; without one (or without the controller that carries the
  // joints) nothing is placed by it, rather than from a stale joint.
  if (c != nullptr && body != nullptr) {
    for_part(f, piece::body, [](FrameObject& b) {
      value(b, P::point_x) = b.exact_x;
      value(b, P::point_y) = b.exact_y;
    });
    const double theta = angle_of(*body);
    const Joint centre = joint_from(*body, kControllerLift, theta - kQuarterTurn);
    c->set_position(centre.x, centre.y);
    value(*c, C::joint_angle) = kNoJointAngle;
    c->set_angle(static_cast<float>(theta));
    for_part(f, piece::body, [](FrameObject& b) { b.set_visible(true); });
    int counter = 0;
    place_body_pieces(f, *c, *body, counter);
    place_joint_pieces(f, *body, piece::joint_left, kJointLeftSpread);
    place_joint_pieces(f, *body, piece::joint_right, kJointRightSpread);
    if (FrameObject* left = first_part(f, piece::joint_left)) {
      counter = piece::dust_left;
      set_joint(*c, joint_from(*left, kDustJoint, angle_of(*left) + kDustLeftTurn));
      place_boss_piece(f, *c, counter);
    }
    if (FrameObject* right = first_part(f, piece::joint_right)) {
      set_joint(*c, joint_from(*right, kDustJoint, angle_of(*right) + kDustRightTurn));
      place_boss_piece(f, *c, counter);
    }
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    const double number = part_of(p);
    if (number == piece::body || (number >= piece::spear && number <= piece::cannon_right)) return;
    p.set_position(round_half_up(value(p, P::point_x)) + value(p, P::offset1_x) + value(p, P::offset2_x),
                   round_half_up(value(p, P::point_y)) + value(p, P::offset1_y) + value(p, P::offset2_y));
  });
  if (spear_running(f, std::numeric_limits<double>::infinity()) &&
      value(protagonist(f), M::move1) == special_state::bolt_turn) {
    for_part(f, piece::spear, [](FrameObject& p) {
      value(p, P::point_x) = p.exact_x;
      value(p, P::point_y) = p.exact_y - value(p, P::offset1_y);
    });
  }
  ease_front_pieces(f);
  aim_pieces(f, piece::aim_left, piece::joint_left, kAimLeftTurn);
  aim_pieces(f, piece::aim_right, piece::joint_right, kAimRightTurn);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (value(p, P::seen_once) != 0) return;
    value(p, P::seen_once) = 1;
    record_rest_pose(p);
  });
  if (spear_running(f, kSpearHoldEnd)) {
    for_part(f, piece::spear, [](FrameObject& p) { p.set_y(round_half_up(value(p, P::point_y))); });
  }
  place_spear_debris(f);
}

namespace {

constexpr StateStep<ArenaAttack, ControllerStep> kAttackSteps[] = {
    {ArenaAttack::idle, idle_attack},   {ArenaAttack::step, step_attack},   {ArenaAttack::slam, slam_attack},
    {ArenaAttack::smash, smash_attack}, {ArenaAttack::drop, drop_attack},   {ArenaAttack::spear, spear_attack},
};

// --- the stage driver ---

void spawn_hit_box(GameFrame& f, double kind, double w, double h, double health, const char* weakmulti) {
  Sprite& box = new_sprite(f, type_id::NPC, kHitBoxX, kHitBoxY, level_layer::sprites);
  value(box, N::type) = kind;
  set_state(value(box, N::set), NpcSetup::registered);
  box.set_width(static_cast<float>(w));
  box.set_height(static_cast<float>(h));
  value(box, N::health) = health;
  value(box, N::maxhealth) = health;
  value(box, N::seeme) = 1;
  value(box, N::deathstyle) = 2;
  text(box, N::weaknesses) = "1,1,1,1,1,1,0";
  if (weakmulti != nullptr) text(box, N::weakmulti) = weakmulti;
  value(box, N::width) = box.get_width();
  value(box, N::height) = box.get_height();
  value(box, N::drop) = 0;
}

void spawn_arena_hitboxes(GameFrame& f) {
  spawn_hit_box(f, area01_npc_kind::arena_boss_box, 84, 74, 550, nullptr);
  spawn_hit_box(f, area01_npc_kind::arena_weak_point, 160, 140, 230, "-0.8,0,0,0,0,-0.5,0,-0.5,-0.5");
}

void choose_step(GameFrame& f, FrameObject& c, FrameObject& body) {
  const double mx = protagonist(f).exact_x, bx = body.exact_x, home = value(body, P::home_x);
  if (is_idle(c) && bx > mx + kStepReach && bx > home - kStepHomeReach) {
    set_state(value(c, C::attack), ArenaAttack::step);
    value(c, C::facing) = -1;
  }
  if (is_idle(c) && bx < mx - kStepReach && bx < home + kStepHomeReach) {
    set_state(value(c, C::attack), ArenaAttack::step);
    value(c, C::facing) = 1;
  }
}

void choose_smash(GameFrame& f, FrameObject& c, double clock_after) {
  set_state(value(c, C::attack), ArenaAttack::smash);
  value(c, C::facing) = sign(protagonist(f).exact_x - c.exact_x);
  value(c, C::clock) = clock_after;
}

void first_schedule(GameFrame& f, FrameObject& c) {
  double& clock = value(c, C::clock);
  if (state_is(value(c, C::stage), ArenaStage::round1) && in_open(clock, kDropSlot, kDropSlotEnd) && is_idle(c)) {
    clock = kFirstSmashSlot;  // the first round has no drop
  }
  if (in_open(clock, kDropSlot, kDropSlotEnd) && is_idle(c)) {
    set_state(value(c, C::attack), ArenaAttack::drop);
    clock = kDropSlotEnd;
  }
  if (in_open(clock, kFirstSmashSlot, kFirstSmashEnd) && is_idle(c)) choose_smash(f, c, kFirstSmashEnd);
  if (in_open(clock, kSecondSmashSlot, kSecondSmashEnd) && is_idle(c)) choose_smash(f, c, kSecondSmashEnd);
  if (in_open(clock, kSpearSlot, kSpearSlotEnd) && is_idle(c)) {
    set_state(value(c, C::attack), ArenaAttack::spear);
    clock = kSpearSlotEnd;
    insert(f, Key::keepspearing, 0);
  }
  if (clock >= kRestartAt && is_idle(c)) {
    clock = has(f, Key::keepspearing) ? kRestartAfterSpear : 1;
  }
  if (clock > 0 && clock < kRestartAt) {
    if (FrameObject* body = first_part(f, piece::body)) choose_step(f, c, *body);
  }
  if (f.instances(type_id::FirstAreaEnemyBody).size() < kBusyEnemies && value(c, C::attack) <= as_number(ArenaAttack::step)) {
    clock += frame_units();
  }
}

// A five-tick slot of the second schedule: due while the clock is in it, or when its last advance
// carried it over the whole slot.
bool second_slot(GameFrame& f, double clock, double from) {
  return in_open(clock, from, from + kSlotWidth) ||
         (memo(f).second_advanced_from < from && clock >= from + kSlotWidth);
}

void second_schedule(GameFrame& f, FrameObject& c) {
  double& clock = value(c, C::clock);
  if (second_slot(f, clock, kSlamSlot) && clock < kCannonSlot && is_idle(c)) {
    set_state(value(c, C::attack), ArenaAttack::slam);
    clock = kSlamSlotEnd;
    memo(f).second_advanced_from = std::numeric_limits<double>::infinity();
  }
  if (second_slot(f, clock, kCannonSlot) && is_idle(c)) {
    set_state(value(c, C::mode), ArenaMode::cannon);
    clock = kCannonSlotEnd;
    memo(f).second_advanced_from = std::numeric_limits<double>::infinity();
    insert(f, Key::cannonsssss, 0);
  }
  if (mode_of(c) != ArenaMode::cannon && value(c, C::attack) <= as_number(ArenaAttack::step)) {
    memo(f).second_advanced_from = clock;
    clock += frame_units();
  }
}

// Stage 3 becomes 4: the boss's plate shows, the spear piece bursts off.
void arena_opening(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::pulley) g.destroy();  // the still props
  });
  for_part(f, piece::plate, [](FrameObject& p) { p.set_visible(true); });
  if (FrameObject* p = first_part(f, piece::spear)) {
    generator(f, p->exact_x, p->get_box_edge(BoxEdge::top) - 32, generator_kind::spark_ring);
    const double x = p->exact_x - 32, y = value(*p, P::rest_y) - 464;
    for (double direction : {45.0, 135.0}) {
      Sprite& g = generator(f, x, y, generator_kind::trail);
      value(g, R::value4) = 600;
      value(g, R::value5) = 500;
      value(g, R::value3) = direction;
    }
    for_part(f, piece::spear, [](FrameObject& s) { s.destroy(); });
  }
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) != area01_effect_kind::arena_debris) return;
    value(e, E::movespeed) = 2500;
    value(e, E::movedir) = random_int(kFullTurn);
    value(e, E::angle) = 1500;
    value(e, E::subopacity) = 50;
    e.set_layer(level_layer::front);
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == area01_effect_kind::arena_cover) e.destroy();
  });
}

void arena_stage_events(GameFrame& f) {
  for_controllers(f, [&](FrameObject& c) {
    if (value(c, C::clock) <= 0 || value(c, C::party_cleared) != 0) return;
    value(c, C::party_cleared) = 1;
    if (story_has(f, story_flag::party)) f.story_flags()->set_string(story_flag::party, "");
    spawn_arena_hitboxes(f);
  });
  for_controllers(f, [&](FrameObject& c) {
    if (value(c, C::clock) > 0 && value(c, C::stage) < as_number(ArenaStage::opening) && mode_of(c) == ArenaMode::normal) {
      first_schedule(f, c);
    }
  });
  for_controllers(f, [&](FrameObject& c) {
    if (!state_is(value(c, C::stage), ArenaStage::opening)) return;
    set_state(value(c, C::stage), ArenaStage::cannons);
    value(c, C::clock) = 1;
    play_sound_call(f, sound_id::boom, 0.6, 0, -2, {type_id::N_Controller});
    play_sound_call(f, sound_id::enemy_burst, 0.7, 0, -7, {type_id::N_Controller});
    arena_opening(f);
  });
  for_controllers(f, [&](FrameObject& c) {
    if (value(c, C::clock) > 0 && state_is(value(c, C::stage), ArenaStage::cannons) && mode_of(c) == ArenaMode::normal) {
      second_schedule(f, c);
    }
  });
  for_controllers(f, [&](FrameObject& c) {
    if (value(c, C::clock) > 0 && state_is(value(c, C::stage), ArenaStage::defeat)) arena_defeat_sequence(f, c);
  });
}

// --- the top group's own events ---

void hold_in_arena(GameFrame& f) {
  if (!any_controller(f, [](FrameObject& c) { return value(c, C::clock) > 0; })) return;
  FrameObject& m = protagonist(f);
  const double middle =
      first_of(f, type_id::ViewAnchor)->exact_x + static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
  const auto put = [&](double bound) {
    value(m, M::x) = bound;
    m.set_x(round_half_up(bound));
  };
  const double left = middle - kArenaHalfWidth + kArenaMargin;
  if (m.exact_x < left) put(left);
  const double right = middle + kArenaHalfWidth - kArenaMargin;
  if (m.exact_x > right) put(right);
}

void notice_attack_change(GameFrame& f) {
  for_controllers(f, [&](FrameObject& c) {
    if (value(c, C::attack) == value(c, C::attack_seen) || mode_of(c) == ArenaMode::stunned) return;
    f.params.count = 0;
    {
      SelectionGuard all(f, type_id::N_Controller, SelectionStart::select_all);
      boss_attack_changed(f);
    }
    value(c, C::attack_seen) = value(c, C::attack);
    timer(c) = 0;
  });
}

void run_attacks(GameFrame& f) {
  for_controllers(f, [&](FrameObject& c) {
    const ArenaAttack a = attack_of(c);
    const ArenaMode m = mode_of(c);
    if (a == ArenaAttack::idle && (m == ArenaMode::cannon || m == ArenaMode::weak_shot)) return;
    run_state_step(kAttackSteps, a, f, c);
  });
}

constexpr StateStep<ArenaMode, ControllerStep> kModeSteps[] = {
    {ArenaMode::cannon, cannon_mode},
    {ArenaMode::weak_shot, weak_shot_mode},
    {ArenaMode::stunned, stunned_mode},
};

// Each mode in the table's order takes the controllers that are in it by then: the lift's landing
// turns the cannon mode into the weak-shot mode, whose start (the flash, the companion called back
// to follow, the plate's burst) runs in that same update while its timer is still 0.
void run_modes(GameFrame& f) {
  for (const StateStep<ArenaMode, ControllerStep>& row : kModeSteps) {
    for_controllers(f, [&](FrameObject& c) {
      if (mode_of(c) == row.state) row.step(f, c);
    });
  }
}

void age_shot_cooldown(GameFrame& f) {
  if (!has(f, Key::dontshootdamnit)) return;
  add(f, Key::dontshootdamnit, frame_units());
  if (get(f, Key::dontshootdamnit) >= kCooldownEnd) remove(f, Key::dontshootdamnit);
}

void advance_timers(GameFrame& f) {
  for_controllers(f, [](FrameObject& c) {
    if (value(c, C::attack) >= as_number(ArenaAttack::idle)) timer(c) += frame_units();
    if (value(c, C::mode) > as_number(ArenaMode::normal)) value(c, C::mode_timer) += frame_units();
    if (value(c, C::attack) < as_number(ArenaAttack::idle)) timer(c) = 0;
    if (value(c, C::mode) <= as_number(ArenaMode::normal)) value(c, C::mode_timer) = 0;
  });
}

// The protagonist's sprite goes in front while the lift holds it, and back behind the fight after.
void protagonist_layer(GameFrame& f) {
  FrameObject& m = protagonist(f);
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  const bool held = value(m, M::move1) == special_state::bolt_turn;
  if (held) tavik.set_layer(level_layer::front);
  if (tavik.layer != nullptr && tavik.layer->index == level_layer::front && !held) {
    tavik.set_layer(level_layer::sprites);
    tavik.move_to_back();
    for_each_instance(f, type_id::N_Yeska, [&](FrameObject& y) { y.move_behind(tavik); });
  }
}

void grey_new_boss(GameFrame& f) {
  for_controllers(f, [&](FrameObject& c) {
    if (attack_of(c) != ArenaAttack::built) return;
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { home::tint_keeping_alpha(p, kGrey, kGrey, kGrey); });
    set_state(value(c, C::attack), ArenaAttack::dormant);
  });
}

// Effects of kind 13 hear of a rocket bomb's hit on any NPC.
void effects_kind13_hit(GameFrame& f) {
  bool hit = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& o) {
    if (value(o, N::hitby) != damage_type::rocket_bomb) return;
    hit = true;
    value(o, N::hitby) = 0;
  });
  if (!hit) return;
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == effect_kind::rocket_bomb) value(e, E::variable6) = 1;
  });
}

}  // namespace

ArenaBar arena_boss_bar(GameFrame& f) {
  ArenaBar bar;
  double weak_max = 0;
  if (FrameObject* weak = first_npc_of_kind(f, area01_npc_kind::arena_weak_point)) {
    weak_max = value(*weak, N::maxhealth);
    bar.amount += std::clamp(value(*weak, N::health), 0.0, std::max(weak_max, 0.0));
    bar.maximum += 2 * weak_max;
    FrameObject* staged = nullptr;
    for_controllers(f, [&](FrameObject& c) {
      if (staged == nullptr && value(c, C::stage) < as_number(ArenaStage::opening)) staged = &c;
    });
    if (staged != nullptr) {
      const double left = std::clamp(as_number(ArenaStage::opening) - value(*staged, C::stage), 0.0, 3.0);
      bar.amount += static_cast<float>(left) / 3.0f * weak_max;
    }
  }
  if (FrameObject* box = first_npc_of_kind(f, area01_npc_kind::arena_boss_box)) {
    const double top = value(*box, N::maxhealth);
    // A box without a maximum has no share to show (its ratio would be no number).
    const float ratio = top != 0 ? static_cast<float>(value(*box, N::health)) / static_cast<float>(top) : 0.0f;
    bar.amount += 2 * weak_max * (std::isfinite(ratio) ? ratio : 0.0f);
    bar.maximum += 2 * weak_max;
    bar.box_seen = true;
  }
  return bar;
}

void boss_health_bar_values(GameFrame& f) {
  const ArenaBar bar = arena_boss_bar(f);
  // A maximum of 0 (a box without a weak point beside it) is never stored: the bar could not
  // show a later maximum.
  if (bar.box_seen && bar.maximum > 0) insert(f, Key::bossmax, bar.maximum);
  // Until the boss's box has stored the bar's maximum, the bar shows the maximum it has now, so
  // that the HUD never gets a bar of no size while a weak point stands.
  const double maximum = has(f, Key::bossmax) ? get(f, Key::bossmax) : bar.maximum;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    if (!is_boss_bar_piece(p)) return;
    value(p, Bar::health) = bar.amount;
    value(p, Bar::max_health) = maximum;
  });
}

void arena_boss_events(GameFrame& f) {
  hold_in_arena(f);
  arena_stage_events(f);
  notice_attack_change(f);
  run_attacks(f);
  age_shot_cooldown(f);
  run_modes(f);
  advance_timers(f);
  protagonist_layer(f);
  place_boss_pieces(f);
  grey_new_boss(f);
  if (count_where(f, type_id::HudPiece, SelectionStart::select_all, is_boss_bar_piece) > 0) boss_health_bar_values(f);
  bool kind13 = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) != effect_kind::rocket_bomb) return;
    value(e, E::variable8) = 1;
    value(e, E::variable9) = -30;
    kind13 = true;
  });
  if (kind13) effects_kind13_hit(f);
}
