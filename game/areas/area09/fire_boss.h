#pragma once
// What the fire boss fight's files share: its scene keys (each with its own cache slot), its
// behaviour states and moves, the boss's logic box (NPC `type` 1005) and its visible body N_Bluvanek.

#include <optional>

#include "game/kit/fight_keys.h"
#include "game/areas/area09/area09.h"
#include "game/areas/area09/curve_jump.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"

namespace fire_boss {

// "me-behave1": the opening (Ignite, a pause, Wall kick), the attack cycle, a picked move running.
enum class Behaviour : int { opening = 0, attack_cycle = 1, move_running = 2 };
// "me-move1": the moves; there is no move 8.
enum class Move : int { none = 0, ignite = 1, hops = 2, flips = 3, grab = 4, dive = 5, wall_kick = 6, knock_down = 7, leap = 9 };

enum class Key : int {
  start, trail, center, move1, move2, move3, move4, move5, move6, ignited, ignited2, ignitetime, from_x, from_y,
  to_x, to_y, peak_x, peak_y, along, el_move, el_move2, landing, behave1, behave2, behave3, scroll, wait,
  betweenattack, makeignite, fellover, grabber, movefloor, followfloor, death, death2, death3,
  // The curve's point that the path calls leave.
  point_x, point_y,
  key_count
};

const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

// The arrival scene's actor that stands in for the boss (Demo `id`), kept on him as he dies.
inline constexpr double kBossActor = 1;

// "me-behave2" in the attack cycle: its start (the wait drawn), the wait, the attack (a re-ignition
// or a picked move). The opening counts ticks in the same key.
enum class CycleStep : int { start = 0, waiting = 1, attacking = 2 };

// "me-ignited": the burning state.
enum class Burning : int { cooling = -1, normal = 0, burning = 1 };

// "me-death": the defeat, from the body's flight to the burnt remains.
enum class DeathPhase : int { flight = 0, explosions = 1, burnt = 2 };

// "el-move": whether the floor under the boss is moving.
enum class FloorState : int { still = 0, moving = 1 };

// The fight's interval events, each with its last firing time (0 at the frame start).
struct FireBossState {
  EverySecondsMemo smoke{0}, flames{0}, charge_flames{0}, roar_flames{0}, afterimage{0};
  // The knock-down's shock and the death's explosions and smoke.
  EverySecondsMemo shock_debris{0}, shock_pieces{0}, death_debris{0}, death_pieces{0}, death_smoke{0};
};

// The boss's position for the moves: the first selected boss box, or the first NPC when none is.
inline FrameObject& boss_box(GameFrame& f) { return selected_or_first(f, type_id::NPC); }
// The boss box's height (image height times scale).
inline double boss_height(GameFrame& f) { return sprite_of(boss_box(f)).get_height(); }
// The middle of the boss box's collision box.
struct BoxMiddle {
  double x, y;
};
inline BoxMiddle box_middle(GameFrame& f) {
  const FrameObject& n = boss_box(f);
  return {(n.get_box_edge(BoxEdge::left) + n.get_box_edge(BoxEdge::right)) * 0.5,
          (n.get_box_edge(BoxEdge::top) + n.get_box_edge(BoxEdge::bottom)) * 0.5};
}
// Every selected boss body.
template <class Fn>
void each_body(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::N_Bluvanek), [&](FrameObject& b) { fn(sprite_of(b)); });
}
// Every selected boss box.
template <class Fn>
void each_box(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::NPC), fn);
}
// The lists the fight's calls keep: the boss's box and body.
inline const SavedLists kBossLists = {type_id::NPC, type_id::N_Bluvanek};
// A sound of the fight at the boss's x.
void boss_sound(GameFrame& f, int sound, double frequency, double volume);
// A Randoms object or an effect of the fight, placed on a layer by name.
// The list as a view: a literal list spawns without building a string.
void boss_random(GameFrame& f, const char* layer, double x, double y, std::string_view list);
void boss_effect(GameFrame& f, const char* layer, double x, double y, std::string_view list);
// The 8 x 8 hit box on the protagonist's middle that hurts him for 7.
void hit_protagonist(GameFrame& f);

inline void set_move(GameFrame& f, Move m) { set_state(f, Key::move1, m); }
inline bool behaviour_is(GameFrame& f, Behaviour b) { return get(f, Key::behave1) == as_number(b); }
inline void set_behaviour(GameFrame& f, Behaviour b) { set_state(f, Key::behave1, b); }

bool is_boss(const FrameObject& n);
// A side marker of the arena: a Gadget of kind 40.
bool is_side_marker(const FrameObject& g);
bool is_body(const FrameObject& b);
// The boss is present: a boss box and a body exist.
bool boss_present(GameFrame& f);
// With every NPC and N_Bluvanek selected and the parameter count 0: the move keys, the path
// progress and the trail cleared, while the fight's byte is on. Selections come back as they were.
void reset_boss_moves(GameFrame& f);

// The floor move of the side markers (with the markers selected) and the leap target that follows
// the marker on the boss's side (fire_boss_leaps.cpp).
void move_side_markers(GameFrame& f);
void follow_side_marker(GameFrame& f);

// The effect rules of the fight and his after-images (fire_boss_death.cpp).
void run_fire_boss_effects(GameFrame& f);
void run_fire_boss_afterimages(GameFrame& f);
// The burst of a shock or of his burning death about (x, y): every 0.03 s a fast debris spark
// thrown upwards on "Back", every 0.06 s a burning piece on "Front" within 64 px of x and 48 px of y.
void burst_of_sparks(GameFrame& f, EverySecondsMemo& debris, EverySecondsMemo& pieces, double x, double y,
                     SavedLists lists);

// The set-up, the hazards and the bar (fire_boss.cpp).
void start_fire_boss_fight(GameFrame& f);
void raise_fire_boss_hazards(GameFrame& f);
void copy_boss_health_to_bar(GameFrame& f);
// The behaviour selection (fire_boss.cpp), with the boss box selected.
void select_fire_boss_behaviour(GameFrame& f);
// The hits, the death's start and the body sync (fire_boss.cpp), boss box and body selected.
void fire_boss_hits_and_death(GameFrame& f);
// The move dispatcher (fire_boss.cpp), boss box and body selected; and the moves and the
// burning state it runs (fire_boss_leaps.cpp, fire_boss_grab.cpp).
void run_fire_boss_moves(GameFrame& f);
void fire_boss_ignite(GameFrame& f);
void update_fire_boss_burning(GameFrame& f);
void fire_boss_hops(GameFrame& f);
void fire_boss_flips(GameFrame& f);
void fire_boss_grab(GameFrame& f);
void fire_boss_burning_walk(GameFrame& f);
void fire_boss_retreat_leap(GameFrame& f);
void fire_boss_dive(GameFrame& f);
void fire_boss_wall_kick(GameFrame& f);
void fire_boss_knock_down(GameFrame& f);
void fire_boss_leap(GameFrame& f);
// The probe of move 4 (fire_boss_grab.cpp): the boss boxes one body width ahead and 2 px down;
// "me-gox" := the x of a side marker under them (take_marker_x, true when it found one); the way
// is clear when one is there and the boxes, back in place, touch no solid; otherwise "me-move2" :=
// 31, the retreat. True when the way ahead is clear.
bool probe_marker_ahead(GameFrame& f);
bool take_marker_x(GameFrame& f);
// The death in its three phases (fire_boss_death.cpp), with the boss bodies selected.
void fire_boss_death(GameFrame& f);

// Leaps and landings (fire_boss_leaps.cpp): each leap step places the boss on the path by
// "me-lerp", shows the flip frame, and on the pass the path ends writes the move's next step and
// lands. The landing animation runs from the group with the boss bodies selected.
void fire_boss_retreat_leap_step(GameFrame& f);
void fire_boss_landing_leap(GameFrame& f);
void fire_boss_recovery_leap_step(GameFrame& f);
void fire_boss_leap_move_step(GameFrame& f);
void fire_boss_wall_leap_step(GameFrame& f);
void fire_boss_landing_animation(GameFrame& f);
// A heavy landing on the floor: "me-landing", a shake of 10, its two sounds and a large puff.
void heavy_landing(GameFrame& f);
// The boss box's x and y from the curve's point at "me-lerp".
void place_on_path(GameFrame& f);
// The turn before a leap down to the floor: the path from where he is over y 80 down to the height
// the move started from ("me-wasy"), facing the centre line; the caller then aims it.
void turn_for_landing_leap(GameFrame& f);
// "me-gox" on the side marker on the boss's side, "me-peakx" halfway from "me-wasx".
void aim_at_side_marker(GameFrame& f);
// The x of the first side marker that started on the boss box's side (or, with `opposite`, on
// the other side), each marker paired with the boss boxes in turn; none when no marker did.
std::optional<double> first_side_marker_x(GameFrame& f, bool opposite);
FrameObject* first_side_marker(GameFrame& f, bool opposite);
// Single-precision midpoint of "me-gox" and "me-wasx".
double path_midpoint(GameFrame& f);

}  // namespace fire_boss
