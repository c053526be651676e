#pragma once
// The pull arena's own names, shared by its files (pull_arena.cpp, pull_arena_attacks.cpp,
// pull_arena_prop_blast.cpp) and the arena room (cave_boss_room.cpp): the creature's states in the scene key
// "behave", the keys' accessor, the objects' tests and the timers of the timed events. Not for
// other subsystems.

#include "game/areas/area04/area04.h"
#include "game/kit/fight_keys.h"
#include "game/kit/event_kit.h"
#include "game/objects/kinds.h"

// The prop blast's rings: Effects whose `cutscene` is effect_mark::pull_ring.
namespace effect_mark {
inline constexpr int32_t pull_ring = 3;  // a ring of the prop blast, cleared by the arena's defeat
}  // namespace effect_mark
namespace alt::Effects::PullRing {
inline constexpr ValueSlot mark = Effects::cutscene;
}  // namespace alt::Effects::PullRing

namespace pull {

// The prop blast's channels: the whine rising while it charges ("channel 48") and
// the ring's flashes, on the rumble's channel ("channel 47").
inline constexpr sound_channel::SoundChannel kBlastWhine = sound_channel::rumble;
inline constexpr sound_channel::SoundChannel kBlastFlash = sound_channel::cave_rumble;

// The creature's state, in the scene key "behave".
enum class PullState : int { idle = 0, dive = 1, burst = 2, converge = 3, wave = 4, prop_blast = 5, sweep = 6, defeat = 7 };
// The prop blast's side, in the scene key "behave2" (which counts the rotation's strong attacks
// otherwise).
enum class BlastSide : int { left = -1, right = 1 };

// The encounter's keys in the scene variables (absent keys read 0 and writes to them are lost):
// the creature's state "behave" and its clocks, the pulls on the floor, the shaking and the sounds,
// the intro (the cutscene engine's clock and skip are `CutsceneKey`'s).
enum class Key : int {
  behave, yeskahill, safetyend, behave4, behave2, behave3, add, side, prutt, basey, multip, pullx1,
  pully1, pullw1, pullx2, pully2, pullw2, sounding, shaking, value, value2, balls, rumble,
  intro, basey2, blubber, count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

// The creature's state.
inline PullState state(GameFrame& f) { return fight_keys::state<PullState>(f, Key::behave); }
inline bool in(GameFrame& f, PullState s) { return state_is(f, Key::behave, s); }
inline void set_state(GameFrame& f, PullState s) { fight_keys::set_state(f, Key::behave, s); }

// The rest height of the ground and the body's parking depth under it.
inline constexpr double kBaseY = 528;
inline constexpr double kParkedY = 720;
inline constexpr double kArenaRight = 2560;
inline constexpr double kArenaMiddle = 1280;
// The height the rising body stops at.
inline constexpr double kPeakY = 182;

// The creature's hurt counter (NPC `vulnerable`) over which its parts flash red.
inline constexpr double kPartsRedFrom = -25, kPartsRedTo = -10;

// The creature's body: a Demo with `id` 2.
inline constexpr double kBodyId = 2;
inline bool is_body(const FrameObject& d) { return value(d, alt::Demo::id) == kBodyId; }
inline bool is_part(const FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::pull_creature_part; }
// The first body (null when none) and every body, in list order.
FrameObject* first_body(GameFrame& f);
template <class Fn>
void for_each_body(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (is_body(d)) fn(d);
  });
}
template <class Fn>
void for_each_part(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_part(e)) fn(e);
  });
}
// The floor tiles and the prop blast's props: RoomProps "5" at frame 58 or 59 (cave_boss_room.cpp).
bool is_floor_tile(const FrameObject& p);
// Every part's spin (Effects value 12).
void set_parts_spin(GameFrame& f, double spin);
// Every NPC's `vulnerable`.
void set_npcs_vulnerable(GameFrame& f, double v);
// The position of the first instance of a type (0, 0 when none).
double first_x(GameFrame& f, int type);
double first_y(GameFrame& f, int type);
inline double controller_x(GameFrame& f) { return first_x(f, type_id::N_Controller); }
inline double controller_y(GameFrame& f) { return first_y(f, type_id::N_Controller); }
// A piece of debris from the first N_Controller flying off at `direction` (the caller's draw), on
// the layer named.
void controller_debris(GameFrame& f, const char* layer, double x, double y, double direction);
// How far either side of its x a smoke puff of the creature starts (body_smoke's `spread`).
inline constexpr int kBodySmokeSpread = 64;
// A smoke puff at x, `spread` pixels either side (the speed drawn first), rising or falling at
// 100 + random(range).
void body_smoke(GameFrame& f, const char* layer, const char* animation, double x, double y, double dir, int range,
                int spread = kBodySmokeSpread);

// The timers of the arena's timed events, 0 at the Level start.
struct PullArenaState {
  EverySecondsMemo burst_smoke{0};
  EverySecondsMemo converge_debris{0};
  EverySecondsMemo converge_smoke{0};
  EverySecondsMemo wave_debris{0};
  EverySecondsMemo wave_smoke{0};
  EverySecondsMemo wave_growl{0};
  EverySecondsMemo sweep_roll_slow{0};
  EverySecondsMemo sweep_roll_fast{0};
  EverySecondsMemo sweep_debris{0};
  EverySecondsMemo sweep_growl{0};
  EverySecondsMemo sweep_smoke{0};
  EverySecondsMemo sweep_swell_smoke{0};
  EverySecondsMemo defeat_blasts{0};
  EverySecondsMemo rumble{0};
  EverySecondsMemo aftermath_smoke{0};
  EverySecondsMemo blast_whine{0};
  std::array<EverySecondsMemo, 2> blast_smoke{EverySecondsMemo{0}, EverySecondsMemo{0}};  // one clock per pull point
  double blast_prop_x = 0, blast_prop_y = 0;  // where the prop blast's prop was last seen, for its ring
  double blast_x = 0;  // the centre of the blast's ring, whose reach hurts the protagonist
  // The room's camera limits (Scroll left and right) as the fight found them, given back when it
  // ends: the fight holds the view between 1088 and 1472, short of the arena's door at 2400.
  bool room_limits_kept = false;
  double room_left = 0, room_right = 0;
  PassMemo intro_rumble;
  bool setup_due = false;  // the arena room's first-entry set-up waits for the action flag
  std::string number_text;  // numbers put into property lists, in a buffer that keeps its capacity
};

// The states' steps (pull_arena_attacks.cpp; the defeat's in pull_arena.cpp).
// The room's pull keys at their first values (inserted only where absent).
void insert_arena_keys(GameFrame& f);
void pull_dive_events(GameFrame& f);
void pull_burst_events(GameFrame& f);
void pull_converge_events(GameFrame& f);
void pull_wave_events(GameFrame& f);
void pull_prop_blast_events(GameFrame& f);  // pull_arena_prop_blast.cpp
void pull_sweep_events(GameFrame& f);
void pull_defeat_start(GameFrame& f);
void pull_defeat_events(GameFrame& f);
// The camera limits the fight found, back on the Scroll (pull_arena.cpp).
void give_back_room_limits(GameFrame& f);

}  // namespace pull
