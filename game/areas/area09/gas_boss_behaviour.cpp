// The gas boss's behaviour: its start (the bystanders' hit boxes made once), the dispatch of its
// states and rolls in their fixed order, and the phase raised as his health falls.

#include "game/areas/area09/gas_boss.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"

namespace gas_boss {

namespace {

// Bystanders at or below this y (the floor under the arena) get no hit box.
constexpr double kLowestBystander = 1194;
// The actors the room placed for its opening scene, removed when the behaviour starts.
constexpr double kLastSceneActor = 7;
// The phases' thresholds, as shares of the boss's maximum health.
constexpr double kPhaseShares[] = {0.85, 0.6, 0.3};

void create_bystander_hit_boxes(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::id) <= kLastSceneActor) d.destroy();
  });
  for_each_instance(f, type_id::N_Usselt, [&](FrameObject& u) {
    if (u.exact_y >= kLowestBystander) return;
    Sprite& n = new_sprite(f, type_id::NPC, trunc_i32(u.exact_x), trunc_i32(u.exact_y), level_layer::collisions);
    value(n, N::type) = npc_kind::revived_boss;
    // The bystander's body follows the box's `x` and `y`: they start where the box is.
    value(n, N::x) = n.exact_x;
    value(n, N::y) = n.exact_y;
    text(n, N::weakmulti) = "0,0,0,3,0,3,0,1,1,1,0";
    value(n, N::variable) = u.get_identity_value();
    value(n, N::enabled) = 1;
    value(n, N::direction) = 1;
    value(n, N::deathstyle) = 2;
    value(n, N::maxspeed) = 50;
    value(n, N::maxhealth) = 1100;
    value(n, N::decelerate) = 4000;
    value(n, N::health) = 1100;
    value(n, N::width) = 32;
    value(n, N::height) = 96;
    n.set_width(32);
    n.set_height(96);
    value(n, N::usurper) = 1;
    value(n, N::usurperlive) = 1;
    text(n, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  });
}

bool on_a_floor(GameFrame& f) {
  return behaviour_is(f, Behaviour::ground) || behaviour_is(f, Behaviour::middle_floors);
}

void count_down_cool_down(GameFrame& f) {
  if (get(f, Key::nearby) >= 0 || behaviour_is(f, Behaviour::holding) || get(f, Key::behave1) == 6) return;
  add(f, Key::nearby, frame_units());
  if (get(f, Key::nearby) > 0) set(f, Key::nearby, 0);
}

void run_hand_bombs(GameFrame& f) {
  with_kept(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return !e.is_destroyed() && value(e, alt::Effects::type) == gas_boss_effect::hand_bomb; },
      [&](InstanceList& bombs) {
        for_each_selected(bombs, [&](FrameObject& bomb) {
          value(bomb, alt::Effects::variable) += frame_units();
          value(bomb, alt::Effects::variable3) += frame_units();
          gas_boss_hand_bomb(f, bomb);
        });
      });
}

bool emp_exists(GameFrame& f) {
  bool found = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    found = found || (!e.is_destroyed() && value(e, alt::Effects::type) == gas_boss_effect::emp);
  });
  return found;
}

void dispatch_gas_boss_states(GameFrame& f) {
  if (behaviour_is(f, Behaviour::wait)) gas_boss_wait(f);
  if (behaviour_is(f, Behaviour::ground)) gas_boss_ground(f);
  if (behaviour_is(f, Behaviour::middle_floors)) gas_boss_middle_floors(f);
  count_down_cool_down(f);
  if (on_a_floor(f)) gas_boss_grab_roll(f);
  if (behaviour_is(f, Behaviour::holding)) gas_boss_holding(f);
  if (get(f, Key::phase) >= 1 && on_a_floor(f)) gas_boss_emp_roll(f);
  if (get(f, Key::phase) >= 2 && on_a_floor(f)) gas_boss_druvix_roll(f);
  if (!behaviour_is(f, Behaviour::wait) && !behaviour_is(f, Behaviour::knocked_down)) {
    add(f, Key::totalgone, -frame_units());
    gas_boss_visibility(f);
  }
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
    if (value(n, N::hitby) != 0) value(n, N::hitby) = 0;
  });
  // A fade-out allows one reposition: it is over once he fades in again or is visible.
  if (has(f, Key::placed) && (get(f, Key::opacity2) > 0 || get(f, Key::invisible) == 0)) remove(f, Key::placed);
  if (on_a_floor(f)) gas_boss_reposition(f);
  if (get(f, Key::bezier) == 0) gas_boss_knock_down_test(f);
  if (behaviour_is(f, Behaviour::knocked_down)) gas_boss_knocked_down(f);
  run_hand_bombs(f);
  if (emp_exists(f)) gas_boss_emp_landing(f);
}

}  // namespace

void update_gas_boss_phase(GameFrame& f) {
  const FrameObject& n = boss(f);
  for (int phase = 1; phase <= 3; ++phase) {
    if (get(f, Key::phase) < phase && value(n, N::health) <= kPhaseShares[phase - 1] * value(n, N::maxhealth)) {
      set(f, Key::phase, phase);
    }
  }
}

void run_gas_boss_behaviour(GameFrame& f) {
  if (!has(f, Key::behave2)) {
    for (Key k : {Key::behave2, Key::behave3, Key::nearby}) insert(f, k, 0);
    set_behaviour(f, Behaviour::ground);
    create_bystander_hit_boxes(f);
  }
  if (get(f, Key::transforming) == 0) dispatch_gas_boss_states(f);
  update_gas_boss_phase(f);
}

}  // namespace gas_boss
