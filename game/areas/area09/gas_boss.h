#pragma once
// What the gas boss fight's files share: its scene keys (each with its own cache slot), its
// behaviour states, the boss's logic box (NPC `type` 1005), his body N_Trastel and the bystanders'
// hit boxes (NPC `type` 1006).

#include "game/kit/fight_keys.h"
#include "game/areas/area09/area09.h"
#include "game/areas/area09/curve_jump.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace gas_boss {

namespace N = alt::NPC;

// "me-behave1": before the behaviour starts, a wait (no event of the fight enters it), on floor 1
// or 4 (walks and floor jumps), on floor 2 or 3 (dash, wait, run, jump away), knocked down by a
// gadget, holding a grabbed bystander. The attack cool-down also stands still in a sixth state that
// no event of the fight enters either (`unreached`).
enum class Behaviour : int {
  before = 0,
  wait = 1,
  ground = 2,
  middle_floors = 3,
  knocked_down = 4,
  holding = 5,
  unreached = 6,
};
// "me-behave2": every change of state sets it to `start`. The middle floors' decision runs at
// `start` and moves it to `middle_routine`; the wait leaves `start` at once and counts its ticks on
// in the key (a clock there).
enum class SubStep : int { start = 0, middle_routine = 1 };
// "me-move1" of the ground state.
enum class GroundStep : int { walking = 0, run_up = 1, landing = 2 };
// "me-move1" in the wait, which opens as the fire boss opens his fight: the wait's clock runs while
// no move is set; it sets `opening` as it starts (no event of this fight clears it) and `closing`
// as it hands over to the ground state, which has no step of that number.
enum class WaitMove : int { none = 0, opening = 1, closing = 6 };
// "me-phase", raised as his health falls: the EMP roll from `emps`, the Druvix roll from `druvix`,
// the fading on his own in `fading`.
enum class Phase : int { opening = 0, emps = 1, druvix = 2, fading = 3 };
// "me-death": inserted at the defeat, whose timeline runs while it is `running` (the fight sets no
// other value).
enum class Defeat : int { running = 0 };

enum class Key : int {
  behave1, start, center, scroll, move1, move2, move3, move4, move5, move6, from_x, from_y, to_x, to_y, peak_x,
  peak_y, along, leap_rate, invisible, opacity, opacity2, floor, floorx, transforming, totalgone, phase, gas, gas2,
  gassed, starting, behave2, behave3, nearby, placed, death, death2, death3,
  // The curve's point that the path calls leave.
  point_x, point_y,
  key_count
};

const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

inline bool behaviour_is(GameFrame& f, Behaviour b) { return get(f, Key::behave1) == as_number(b); }
inline void set_behaviour(GameFrame& f, Behaviour b) { set_state(f, Key::behave1, b); }

inline bool is_boss(const FrameObject& n) { return value(n, N::type) == npc_kind::section_boss; }
inline bool is_bystander_box(const FrameObject& n) {
  return value(n, N::type) == npc_kind::revived_boss;
}
// The boss the events read: the first selected NPC, else the list's first instance.
FrameObject& boss(GameFrame& f);
// Every N_Trastel.
template <class Fn>
void each_body(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Trastel, [&](FrameObject& b) { fn(static_cast<Sprite&>(b)); });
}
// The boss boxes the behaviour works on (its narrowed NPC selection).
template <class Fn>
void each_boss(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::NPC), fn);
}
template <class Pred>
bool any_boss(GameFrame& f, Pred pred) {
  bool found = false;
  each_boss(f, [&](FrameObject& n) { found = found || pred(n); });
  return found;
}
// Every body shows `animation` from its first frame.
void show_on_bodies(GameFrame& f, const char* animation);
// The move reset with every NPC selected, as the fight's calls want.
void reset_moves_all_selected(GameFrame& f);
// -1 or 1 at random.
inline double random_side() { return random_int(2) * 2 - 1; }
// A box that was just hit: its `vulnerable` at -10 or below.
inline bool was_hit(const FrameObject& n) { return value(n, N::vulnerable) <= -10; }
// Whether any effect of `kind` is alive.
bool effect_exists(GameFrame& f, double kind);
// A puff over the first body that turns the boss invisible (or, with `visible`, visible again).
void transformation_puff(GameFrame& f, bool visible);
// A hand-bomb dropped at (x, y - 20), the drop's height above the boss's feet.
void drop_hand_bomb(GameFrame& f, double x, double y);
// The boss's logic box caught in a wall: whether any selected boss box overlaps a solid.
bool boss_in_wall(GameFrame& f);

// The edges of each floor, this far either side of the centre line.
inline constexpr double kEdgeOut = 480;

// The y of floor `n` (1 to 4) of "me-floors", as a whole number.
double floor_y(GameFrame& f, double n);
// The body back on the layer "Sprites", just behind the protagonist.
void body_behind_protagonist(GameFrame& f);

// The callable groups of the fight, each guarded by the groups that enclose it: the move keys and
// the jump's progress cleared; the jump given up (back to its start); a jump (mode 1 works out its
// peak, to_front draws the body in front), with every NPC selected during the call.
void gas_boss_reset_moves(GameFrame& f);
void gas_boss_end_jump(GameFrame& f);
void gas_boss_jump_call(GameFrame& f, curve_jump::Peak peak, double rate, const curve_jump::Path& path, bool to_front);
// The jump on to the floor above or below, drawn at random (from an outer floor, inward), landing
// on the edge behind him; the ground state's landing follows.
void jump_to_next_floor(GameFrame& f);
// A jump from the boss's position to (x, y): one second, its peak worked out, drawn in front.
void jump_to(GameFrame& f, double x, double y);

// The behaviour (gas_boss.cpp), with the NPC selection narrowed to the boss box.
void run_gas_boss_behaviour(GameFrame& f);
// The phase (0 to 3) raised through every health threshold passed, with the boss selected.
void update_gas_boss_phase(GameFrame& f);
// The states and rolls the behaviour's dispatch runs: the wait and the ground, the middle floors,
// the grab and hold, the EMPs and Druvix, the knock-down and the hand-bombs (gas_boss_moves.cpp);
// the visibility and repositions (gas_boss_gas.cpp).
void gas_boss_wait(GameFrame& f);
void gas_boss_ground(GameFrame& f);
void gas_boss_middle_floors(GameFrame& f);
void gas_boss_grab_roll(GameFrame& f);
void gas_boss_holding(GameFrame& f);
void gas_boss_emp_roll(GameFrame& f);
void gas_boss_druvix_roll(GameFrame& f);
void gas_boss_visibility(GameFrame& f);
void gas_boss_reposition(GameFrame& f);
void gas_boss_knock_down_test(GameFrame& f);
void gas_boss_knocked_down(GameFrame& f);
void gas_boss_hand_bomb(GameFrame& f, FrameObject& bomb);
void gas_boss_emp_landing(GameFrame& f);
// The EMP a fully faded boss may leave behind on an outer floor (the reposition's last step).
void place_gas_boss_emp(GameFrame& f);
// The fading and the transformation puffs, the poison gas, the bystanders (gas_boss_gas.cpp) and
// the defeat, begun once when his health runs out (gas_boss.cpp).
void update_gas_boss_fading(GameFrame& f);
void run_gas_boss_poison_gas(GameFrame& f);
void update_bystander(GameFrame& f, FrameObject& hit_box);
void update_bystander_body(GameFrame& f, FrameObject& hit_box);
void begin_gas_boss_defeat(GameFrame& f);
void run_gas_boss_defeat(GameFrame& f);

}  // namespace gas_boss
