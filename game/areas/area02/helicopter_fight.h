#pragma once
// The helicopter fight's own names, shared by its files (helicopter_boss.cpp, the root and the
// health bar; helicopter_phase_a.cpp, the first phase): the fight's step kept in "heli_mode", the
// scene keys it reads and writes, and its groups.

#include "game/kit/key_table.h"
#include "game/kit/state_steps.h"
#include "runtime/scene/hashtable.h"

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
inline constexpr int n(HelicopterBossState s) { return static_cast<int>(s); }

// Grask's mode, kept in "grask_mode".
enum class GraskMode : int { on_foot = 0, knocked_down = 1, throwing = 2, worried = 4, taking_cover = 5, taken_away = 10 };
inline constexpr int n(GraskMode m) { return static_cast<int>(m); }

// The fight's keys in the scene variables: an absent key reads 0 and writes to it are lost.
struct Keys : KeyTable {
  double mode() const { return get("heli_mode"); }
  HelicopterBossState state() const { return state_in<HelicopterBossState>(mode()); }
  void set_state(HelicopterBossState s) const { set("heli_mode", n(s)); }
};
Keys keys(GameFrame& f);

// The fight's lines (dialogue text ids).
namespace line {
inline constexpr int introduction = 448;  // the helicopter has arrived
inline constexpr int strike_back_hint = 450;  // with the first throw while it has taken no hit
}  // namespace line

bool is_body(const FrameObject& p);
// The helicopter's body (piece 0), or null.
FrameObject* helicopter_body(GameFrame& f);
// Whether `o` is within `reach` pixels of the target point ("heli_gox", "heli_goy").
bool at_target(const Keys& k, const FrameObject& o, double reach);

// A bomb the wrench has just struck: the thrown-explosive code flies it straight up while its
// "maxspeed" holds this mark, and toward any other "maxspeed" read as a direction.
inline constexpr double kStruckBombMark = -999;
// The thrown explosive's variant of Grask's bomb.
inline constexpr double kGraskBombVariant = 4;

// The first phase (helicopter_phase_a.cpp), run while "heli_mode" is below 11.
void helicopter_phase_a_events(GameFrame& f);
void init_helicopter_a_keys(GameFrame& f);
void heli_a_aim_struck_bombs(GameFrame& f);
void heli_a_steering_events(GameFrame& f);
void grask_events(GameFrame& f);            // Grask on foot, throwing, taking cover, knocked down
void heli_a_bomb_hit_events(GameFrame& f);  // a struck bomb reaching the body
// The second phase, run while "heli_mode" is 12 or more.
void helicopter_phase_b_events(GameFrame& f);
// The pieces' placement and the cockpit's followers, in both phases.
void helicopter_piece_placement(GameFrame& f);
void heli_cockpit_events(GameFrame& f);

}  // namespace helicopter
