#pragma once
// The helicopter fight's own names, shared by its files (helicopter_boss.cpp, the root and the
// health bar; helicopter_phase_a.cpp, the first phase): the fight's step kept in "heli_mode", the
// scene keys it reads and writes, and its groups.

#include <cstdint>

#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/state_steps.h"
#include "game/world/explosive_bodies.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

class GameFrame;
class FrameObject;

namespace helicopter {

// The fight's step, kept in the scene key "heli_mode".
enum class HelicopterBossState : int {
  opening_first = -2,   // Grask throws alone; each throw adds 1
  opening_second = -1,
  entrance = 0,         // the helicopter flies in by two points
  introduction = 1,     // its text runs; it waits
  hovering = 2,         // over Grask, with strafing runs
  rising = 3,           // 96 px up while Grask's bomb flies
  hit_reaction = 4,     // shake and debris
  carried_off = 10,     // it takes Grask away
  between_phases = 11,  // neither phase runs
  crash = 12,           // the second phase: arrival
  rise_on_arms = 13,
  on_foot = 14,
  defeat = 15,
};

// The second phase's attack, kept in "heli_mode3" while it fights on foot.
enum class AttackState : int { walking = 0, rotor = 1, beam = 2, bombs = 3 };

// Where the attack choice is in its cycle of three, kept in "heli_behave2": a random one of the
// rotor and the bombs, the other one, then the beam; just after the beam until the next choice.
enum class AttackCycle : int { after_beam = -1, first = 0, second = 1, beam = 2 };
// The attack the cycle's first two choices stand on, kept in "heli_behave".
enum class CycleAttack : int { rotor = 0, bombs = 1 };

// Grask's mode, kept in "grask_mode".
enum class GraskMode : int { on_foot = 0, knocked_down = 1, throwing = 2, worried = 4, taking_cover = 5, taken_away = 10 };

// The entrance's sub-step, kept in "heli_mode2" while the helicopter flies in (it is a clock in
// the other steps).
enum class EntranceStep : int { spawn = 0, to_first_point = 1, to_hover_point = 2 };

// The throws counted in "heli_mode3" while the first phase hovers and rises (a clock in the
// strafing run and the hit reaction): none yet, the first one, the hint given after it while
// nothing has struck the helicopter, and the count at which it starts again.
enum class ThrowTally : int { none = 0, first = 1, hinted = 2, wrap = 4 };

// How the body is moved, kept in "heli_movemode": steered toward its target points, or held still.
enum class MoveMode : int { steered = 0, held = 1 };

// The fight's keys in the scene variables (an absent key reads 0 and writes to it are lost): the
// fight's step "heli_mode" and its sub-steps and clocks, the helicopter's flight, Grask's mode and
// clocks, the points the pieces hang from, the bar's maximum and the room's "event".
enum class Key : int {
  heli_mode, heli_mode2, heli_mode3, heli_mode4, heli_behave, heli_behave2, heli_maxhp,
  heli_topspeed, heli_gox, heli_goy, heli_movex, heli_tilt, heli_text, heli_hp, heli_volume2,
  heli_speed, heli_movespeed, heli_shield, heli_moveangle, heli_movemode, heli_healthbar, heli_x,
  heli_y, grask_mode, grask_throwtime, grask_add, graskbomb, grask_stuns, grask_stun_boom,
  grask_stun_shot, grask_stun_wrench, pointx, pointy, point2x, point2y, point3x, point3y, armpoint1x,
  armpoint1y, armpoint2x, armpoint2y, armpoint3x, armpoint3y, armpoint4x, armpoint4y, bossmax, event,
  count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

// The fight's step.
inline HelicopterBossState boss_state(GameFrame& f) { return fight_keys::state<HelicopterBossState>(f, Key::heli_mode); }

// The hover clock "heli_mode4" at which a strafing run starts; from there on the hit test is off
// and Grask does not start a throw.
inline constexpr double kStrafeStartTicks = 450;

// The body's action points beyond the picture's own (0 the hot spot, 1 to 4 the corners): the
// cockpit seat and the cannon the shots, the beam and the shockers leave from.
namespace heli_point {
inline constexpr int seat = 5;
inline constexpr int cannon = 6;
}  // namespace heli_point

// The fight's own Effects kinds ("type"); the stars over Grask are effect_kind::grask_stars
// (area02.h).
namespace heli_effect {
inline constexpr int32_t strafe_marker = 3;   // the mark over Grask through a strafing run
inline constexpr int32_t hit_flash = 16;      // the white flash of a hit, on the view
inline constexpr int32_t rotor_light = -242;  // the light on the body's action point 4
inline constexpr int32_t pilot_piece = -243;
inline constexpr int32_t pilot_piece2 = -244;
inline constexpr int32_t beam = -16;         // the second phase's beam
inline constexpr int32_t strafe_shot = -245;  // a shot of a strafing run; "variable" 1 once it has ended
}  // namespace heli_effect

// The fight's lines (dialogue text ids).
namespace line {
inline constexpr int introduction = 448;  // the helicopter has arrived
inline constexpr int strike_back_hint = 450;  // with the first throw while it has taken no hit
inline constexpr int first_hit = 451;         // a bomb has struck it
inline constexpr int one_hit_low = 454;       // once, low over the arena after the first hit
}  // namespace line

// The helicopter's keys after "heli_mode", each inserted when absent, as both phases start them.
void insert_helicopter_defaults(GameFrame& f);

// A text box for dialogue text `id` (the dialogue box shows it).
void request_line(GameFrame& f, int id);

bool is_body(const FrameObject& p);
// The helicopter's body (piece 0), or null.
FrameObject* helicopter_body(GameFrame& f);
// Whether `o` is within `reach` pixels of the target point ("heli_gox", "heli_goy").
bool at_target(GameFrame& f, const FrameObject& o, double reach);

// The thrown explosive's variants of Grask's bomb and of the helicopter's shockers.
inline constexpr double kGraskBombVariant = 4;
inline constexpr double kShockerVariant = 5;

inline void set_angle(FrameObject& p, double a) { sprite_of(p).set_angle(static_cast<float>(a)); }
inline double angle_of(FrameObject& p) { return sprite_of(p).get_angle(); }

// The damage of a strafing shot or of the rotor on the protagonist.
inline constexpr double kHeliTouchDamage = 15;
// An 8-pixel hit box of `damage` for the protagonist at his middle, unless he is invincible.
void hurt_box_on_protagonist(GameFrame& f, double damage);

// The first phase (helicopter_phase_a.cpp), run while "heli_mode" is below 11.
void helicopter_phase_a_events(GameFrame& f);
void init_helicopter_a_keys(GameFrame& f);
void heli_a_aim_struck_bombs(GameFrame& f);
void heli_a_steering_events(GameFrame& f);
void grask_events(GameFrame& f);            // Grask on foot, throwing, taking cover, knocked down
// The helicopter rises 96 px while the bomb Grask has just released flies (hovering only).
void heli_a_rise_on_throw(GameFrame& f, FrameObject& bomb);
void heli_a_bomb_hit_events(GameFrame& f);  // a struck bomb reaching the body
void heli_a_hit_shake(GameFrame& f);        // the hit reaction (helicopter_phase_a_hits.cpp)
void heli_a_exit_events(GameFrame& f);      // it carries Grask away
// The second phase, run while "heli_mode" is 12 or more (helicopter_phase_b.cpp).
void helicopter_phase_b_events(GameFrame& f);
// The standing pose after the landing and the rise: the body at "heli_y", the forearms beside it.
void snap_heli_b_parts_call(GameFrame& f);
// The pieces' placement and the cockpit's followers, in both phases.
void helicopter_piece_placement(GameFrame& f);
void heli_cockpit_events(GameFrame& f);

}  // namespace helicopter
