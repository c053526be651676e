// The mass-attack boss's fighters: each one's update (tag play, facing, the health thresholds, its
// behaviour), the reset to idle, the behaviour choice and the tag's rotation.

#include "game/areas/extra/mass_fighter.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/objects/object_types.h"

namespace mass_attack {

namespace {

namespace N = alt::NPC;
namespace C = alt::N_Corner;
namespace D = alt::Demo;

constexpr double kTagPassAt = -100, kCloseRange = 140, kCloseHeight = 48, kSwingAtOnce = 12;

bool in_rush_room(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  return text(location, alt::LocationObject::area) == "house" && text(location, alt::LocationObject::room) == "25+";
}

void pick_fighter_behaviour(GameFrame& f, Fighter& x) {
  const double roll = random_int(60);
  x.set_state(behaviour_from_roll(roll, x.state()));
  if (get(f, Key::ctogether2) == static_cast<int>(Together::armed)) add(f, Key::ctogether, -1);
  if (get(f, Key::ctagout) > 0) add(f, Key::ctagout, -1);
  if (get(f, Key::ctagout) == 0) add(f, Key::ctagout, -(random_int(80) + 1));
  FrameObject& mother = protagonist(f);
  const double px = mother.exact_x;
  const bool close = x.body.exact_x >= px - kCloseRange && x.body.exact_x <= px + kCloseRange;
  if (close && mother.exact_y >= x.body.exact_y - kCloseHeight) {
    v(x.body, D::direction) = sign_of(px - x.body.exact_x);
    x.set_state(FighterState::sword_swing);
    v(x.corner, C::step_counter) = kSwingAtOnce;
  }
  if (v(mother, alt::Mother::move1) == special_state::balancing) {
    v(x.body, D::direction) = sign_of(px - x.body.exact_x);
    x.set_state(FighterState::sword_swing);
  }
  if (get(f, Key::ctogether2) == static_cast<int>(Together::armed) && get(f, Key::ctogether) <= 0) {
    x.set_state(FighterState::idle);
    set(f, Key::ctogether2, static_cast<int>(Together::due));
  }
}

// The fighter holding the tag chains its behaviours without a pause.
void tagged_fighter_turn(GameFrame& f, Fighter& x) {
  double& idle = v(x.corner, C::idle_timer);
  if (idle > 0) idle = 0;
  if (idle != 0) return;
  fighter_reset(f, x.id());
  pick_fighter_behaviour(f, x);
}

// With nobody holding the tag, each fighter waits out its idle time, then rolls a behaviour.
void untagged_fighter_idle(GameFrame& f, Fighter& x) {
  double& idle = v(x.corner, C::idle_timer);
  if (idle > 0) idle = std::max(0.0, idle - 60 * dt());
  if (idle > 0) {
    v(x.corner, C::step_counter) += 60 * dt();
    fighter_wander(f, x);
  }
  if (idle != 0) return;
  fighter_reset(f, x.id());
  idle = -1;
  const double roll = random_int(60);
  x.set_state(behaviour_from_roll(roll, x.state()));
}

void rotate_tag(GameFrame& f) {
  if (get(f, Key::ctagout) > kTagPassAt) return;
  set(f, Key::ctagout, random_int(7) + 2);
  add(f, Key::cbehave2, 1);
  if (get(f, Key::cbehave2) == 3) set(f, Key::cbehave2, 1);
}

void arm_together_attack(GameFrame& f) {
  if (get(f, Key::ctogether2) != static_cast<int>(Together::off)) return;
  set(f, Key::ctogether, 0);
  set(f, Key::ctogether2, static_cast<int>(Together::armed));
}

// The health mark of `share` of the pool above the floor.
double pool_mark(const FrameObject& box, double share) { return (v(box, N::maxhealth) - kHealthFloor) * share + kHealthFloor; }

using FighterStep = void (*)(GameFrame&, Fighter&);
// The idle state's step is the tag play above; each attack and turn has its own.
constexpr StateStep<FighterState, FighterStep> kBehaviourSteps[] = {
    {FighterState::idle, [](GameFrame&, Fighter&) {}},
    {FighterState::flip_dive, flip_dive_attack},
    {FighterState::vault_slam, vault_slam_attack},
    {FighterState::shockwave_slam, shockwave_slam_attack},
    {FighterState::sword_throw, sword_throw_attack},
    {FighterState::together, together_attack},
    {FighterState::sword_swing, sword_swing_attack},
    {FighterState::charged_swing, charged_swing_attack},
    {FighterState::tag_out, tag_out_retreat},
    {FighterState::tag_in, tag_in_return},
};

void fighter_behaviour(GameFrame& f, Fighter& x) {
  const bool fighting = phase_is(f, Phase::fight);
  auto tag = [&] { return get(f, Key::cbehave2); };
  if (fighting && tag() >= 1 && x.state() == FighterState::idle && x.id() != tag()) {
    v(x.corner, C::idle_timer) = 0;
    x.set_state(FighterState::tag_out);
  }
  if (fighting && tag() >= 1 && x.state() == FighterState::tag_out && x.id() == tag()) {
    fighter_reset(f, x.id());
    v(x.corner, C::idle_timer) = 0;
    x.set_state(FighterState::tag_in);
  }
  if (fighting && tag() == 0 && x.state() == FighterState::tag_out) {
    fighter_reset(f, x.id());
    v(x.corner, C::idle_timer) = 0;
    x.set_state(FighterState::tag_in);
  }
  if (fighting && tag() >= 1 && x.state() == FighterState::idle && x.id() == tag()) tagged_fighter_turn(f, x);
  if (fighting && tag() == 0 && x.state() == FighterState::idle) untagged_fighter_idle(f, x);
  if (fighting && v(x.corner, C::behaviour_state) <= 0 && v(x.box, N::moving) == 0) {
    v(x.body, D::direction) = sign_of(protagonist(f).exact_x - x.body.exact_x);
    v(x.box, N::direction) = v(x.body, D::direction);
  }
  if (tag() >= 1 && get(f, Key::ctagout) < 0) {
    add(f, Key::ctagout, -60 * dt());
    rotate_tag(f);
  }
  if (v(x.box, N::health) <= pool_mark(x.box, 0.6) && tag() >= 1) arm_together_attack(f);
  if (v(x.box, N::health) <= pool_mark(x.box, 0.2) && tag() >= 1) {
    set(f, Key::cbehave2, 0);
    set(f, Key::ctogether2, static_cast<int>(Together::off));
  }
  if (tag() == 0) set(f, Key::ctogether2, static_cast<int>(Together::off));
  run_state_step(kBehaviourSteps, x.state(), f, x);
  fighter_upkeep(f, x);
}

FrameObject* first_matching(GameFrame& f, int list, alt::ValueSlot slot, double wanted) {
  FrameObject* found = nullptr;
  for_each_instance(f, list, [&](FrameObject& o) {
    if (found == nullptr && !o.is_destroyed() && v(o, slot) == wanted) found = &o;
  });
  return found;
}

// Whether a copy of the fight runs, so that a reset acts.
bool fight_active(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active) || !level_flag_on(f, level_flag::world)) return false;
  if (!f.state<ExtraSectionState>().mass_attack_boss) return false;
  return in_rush_room(f) || scene_number(f, "sh_extra") == 1;
}

}  // namespace

FighterState behaviour_from_roll(double roll, FighterState current) {
  constexpr FighterState kByTens[] = {FighterState::flip_dive,   FighterState::vault_slam,  FighterState::shockwave_slam,
                                      FighterState::sword_throw, FighterState::sword_swing, FighterState::charged_swing};
  if (roll >= 60) return current;
  return kByTens[std::clamp(trunc_i32(roll / 10), 0, 5)];
}

void fighter_pair_select(GameFrame& f, FrameObject& fighter) {
  FrameObject* body = first_matching(f, type_id::Demo, D::id, v(fighter, C::actor_id));
  if (body == nullptr) return;
  FrameObject* box = first_matching(f, type_id::NPC, N::type, box_kind(v(fighter, C::actor_id)));
  if (box == nullptr) return;
  Fighter x{fighter, *body, *box};
  fighter_behaviour(f, x);
}

void fighter_reset(GameFrame& f, double id) {
  if (!fight_active(f)) return;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::actor_id) != id) return;
    for (alt::ValueSlot s : {C::behaviour_state, C::step_counter, C::together_side, C::emission_timer, C::afterimage_clock}) v(c, s) = 0;
    if (v(c, C::idle_timer) == -1) v(c, C::idle_timer) = random_int(30) + 10;
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (v(n, N::type) != box_kind(id)) return;
    v(n, N::enabled) = 1;
    v(n, N::decelerate) = 5000;
  });
}

}  // namespace mass_attack
