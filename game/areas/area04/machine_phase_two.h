#pragma once
// The blade machine's breakdown and second phase, shared by machine_breakdown.cpp,
// machine_phase_two.cpp, machine_shove.cpp, machine_sword.cpp and machine_ending.cpp: the
// behaviours below 0 in "behave", the sword's states, the steps of "shoves", the timers.

#include <string>

#include "game/areas/area04/blade_machine.h"
#include "game/kit/function_groups.h"

namespace machine {

// The second phase's behaviours, in "behave".
enum class PhaseTwoBehaviour : int { advance = -1, stunned = -2, shoved = -3, dig = -4 };
inline bool behaving(GameFrame& f, PhaseTwoBehaviour b) { return keys(f).state_is("behave", b); }
inline void set_behaviour(GameFrame& f, PhaseTwoBehaviour b) { keys(f).set_state("behave", b); }

// The thrown sword's state, in its Effects `variable`.
enum class SwordState : int { flying = 0, stuck = 1, knocked_up = 2, knocked_down = 3, landed = 4, in_ground = 5 };
inline bool sword_in(const FrameObject& s, SwordState st) { return state_is(value(s, alt::Effects::variable), st); }
inline void set_sword(FrameObject& s, SwordState st) { value(s, alt::Effects::variable) = static_cast<int>(st); }

// The steps of "shoves" past the count of shoves.
namespace shoves {
inline constexpr double won = 20;  // the main part reached the far side
inline constexpr double ending = 21;  // the ending runs
inline constexpr double ally_gone = 22;  // the ally has run off
}  // namespace shoves

// The second phase's places.
inline constexpr double kGroundY = 2782;  // the main part's rest on the forest floor
inline constexpr double kWinX = 3254;  // the main part driven this far wins the fight
inline constexpr double kWonX = 3382;  // where the won machine stands
inline constexpr double kSwordFloorY = 2764, kSwordTopY = 2484;  // the lines a knocked-off sword bounces at

// A piece of debris thrown up from the ground at (x, y), its direction and gravity drawn by the
// caller (machine_breakdown.cpp).
void ground_debris(GameFrame& f, double x, double y, int direction, int gravity, SavedLists saved, const char* layer);

// The sword's and the chain's Effects types.
namespace machine_kind {
inline constexpr int32_t sword = -74;
inline constexpr int32_t sword_chain = -73;
// The sword's mark in its Effects `cutscene` while a main part exists (effect_mark has no name
// for it yet).
inline constexpr int32_t sword_mark = 8;
}  // namespace machine_kind

inline bool live(const FrameObject& o) { return !o.is_destroyed(); }
inline bool is_sword(const FrameObject& e) { return live(e) && value(e, alt::Effects::type) == machine_kind::sword; }
inline bool is_chain(const FrameObject& e) { return live(e) && value(e, alt::Effects::type) == machine_kind::sword_chain; }
inline bool is_ally_npc(const FrameObject& n) { return live(n) && value(n, alt::NPC::type) == npc_kind::sword_ally; }
inline bool is_ally_actor(const FrameObject& d) { return live(d) && value(d, alt::Demo::id) == 1; }
Sprite* first_sword(GameFrame& f);
Sprite* first_ally_sprite(GameFrame& f);  // the first N_Harrik2
FrameObject* first_ally_npc(GameFrame& f);
inline Sprite& as_sprite_ref(FrameObject& o) { return static_cast<Sprite&>(o); }
// Every N_Harrik2 playing `playing` (any animation when empty) takes `animation`, restarted.
void ally_sprites_play(GameFrame& f, const char* playing, const char* animation);
// A story flag's write that changes only a key that exists.
void set_story(GameFrame& f, const char* key, double v);
// The sword ally's mode, its story key "102mode": it follows the protagonist, or the fight moves it.
enum class SwordAllyMode : int { scripted = 0, follow = 1 };

// The main part's wobble, which the blades sway with.
struct Wobble {
  double phase = 0, amplitude = 0;
};
// Where the first sword stands: the chains reach for it.
struct SwordPoint {
  double x = 0, y = 0;
};

// Timers of the timed events (0 at the Level start), the events that run once, a text buffer,
// and the last wobble and sword place (kept while the main part or the sword is gone).
struct PhaseTwoState {
  EverySecondsMemo ground_smoke{0};
  EverySecondsMemo jolt{0};
  EverySecondsMemo jolt2{0};
  EverySecondsMemo wobble_smoke{0};
  EverySecondsMemo slide_smoke{0};
  EverySecondsMemo dig_smoke{0};
  EverySecondsMemo dig_shots{0};
  EverySecondsMemo stuck_sparkle{0};
  EverySecondsMemo launch_effects{0};
  EverySecondsMemo launch_sounds{0};
  PassMemo turn_over;
  PassMemo dig_start;
  PassMemo dig_sound;
  PassMemo sword_spawn;
  bool floor_piece_missing_logged = false;
  bool ending_cue_logged[4] = {false, false, false, false};
  std::string number_text;
  std::string number_text2;
  Wobble wobble;
  SwordPoint sword_at;
};

// The groups of the second phase.
void phase_two_core(GameFrame& f);  // machine_phase_two.cpp
void phase_two_machine_motion(GameFrame& f);
void machine_shove_check(GameFrame& f);  // machine_shove.cpp
void shoved_slide(GameFrame& f);
void machine_stunned_behaviour(GameFrame& f);
void machine_shoved_behaviour(GameFrame& f);
void dig_attack_timer(GameFrame& f);
void machine_advance_behaviour(GameFrame& f);
void machine_dig_attack(GameFrame& f);
void ally_throw_sword(GameFrame& f);  // machine_sword.cpp
void sword_loose_check(GameFrame& f);
// Returns whether a flying sword stuck in the machine in this update.
bool sword_flight_events(GameFrame& f);
void sword_chain_events(GameFrame& f, bool stuck_now);
void sword_pickup_events(GameFrame& f);
void phase_two_ending(GameFrame& f);  // machine_ending.cpp
void leave_for_boss_rush(GameFrame& f);  // machine_breakdown.cpp: the boss rush's exit, the machine's channels silenced

}  // namespace machine
