#pragma once
// What the hunt's files share among themselves (noise_hunt.cpp, noise_hunt_senses.cpp,
// noise_hunt_patrol.cpp): its states, its keys in SceneVariables, the grass's names of the
// Gadgets' neutral slots, its own object kinds and timers. Not for other subsystems.

#include <string>
#include <string_view>

#include "game/areas/area04/area04.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/fight_tools.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"

// The hunt's grass (Gadget kind gadget_kind::waypoint, the track waypoints' kind).
namespace alt::Gadget::HuntGrass {
inline constexpr ValueSlot hiding = Gadget::value7;  // 1 hiding grass, 0 ordinary grass (a walk point)
inline constexpr ValueSlot deep = Gadget::value8;  // hiding grass: 1 deep grass
inline constexpr ValueSlot number = Gadget::value8;  // ordinary grass: the walk point's number
inline constexpr ValueSlot leaf_timer = Gadget::value15;  // hiding grass: ticks toward its next leaf
inline constexpr ValueSlot cooldown = Gadget::value19;  // ordinary grass: choices to rest before it is picked again
}  // namespace alt::Gadget::HuntGrass

namespace hunt {

// The hunter's state, in the scene key "behave".
enum class HuntState : int { entry_walk = -1, waiting = 0, walking = 1, alerted = 2, exposed = 4 };

// The hunter's mode ("ashmode"): its second mode from a share of its health on.
enum class HunterMode : int { first = 0, second = 1 };
// The shock the grab's escape gives the hunter ("shockedash", made by the grab): shocked, its
// lines shown and the sparks running, then its exposed arm posed once more.
enum class ShockStep : int { none = 0, shocked = 1, sparking = 2, posed = 3 };

// What the hunter noticed in one update.
enum class Detection : int {
  nothing = 0,
  noise = 1,
  saw_controlled = 2,
  saw_marker = 3,
  saw_controlled_half_hidden = 4,
  saw_marker_half_hidden = 5,
  patience_out = 6,
};

// The hunter's lines (dialogue text ids).
namespace line {
inline constexpr int caught = 2127;  // the default of "ashsays"
inline constexpr int noise = 2128;  // .. 2130
inline constexpr int seen = 2131;  // .. 2133
inline constexpr int seen_half_hidden = 2134;  // .. 2136
inline constexpr int patience_out = 2137;  // .. 2138
inline constexpr int crawled = 2139;
inline constexpr int walk_start = 2140;  // .. 2142
inline constexpr int hurt_retort = 2144;
inline constexpr int second_mode = 2145;
inline constexpr int shocked = 2146;
inline constexpr int charged_arrival = 2147;
inline constexpr int lenient = 2150;
inline constexpr int back_hint = 4169;
}  // namespace line

// The hunt's own effect kinds.
namespace hunt_effect {
inline constexpr int32_t arm = -6985;  // the hunter's arm, made at the start of an exposed phase
inline constexpr int32_t arm_pose = 54;  // the arm pose, mirrored like the hunter
inline constexpr int32_t grass_puff = 55;  // a puff of grass under the hunter's step
inline constexpr int32_t shot = 13;  // a shot the exposed hunter may be hit by
}  // namespace hunt_effect

// The weaknesses the hunter has while it may be hurt; the multipliers of its second mode.
inline constexpr const char* kWeaknesses = "1,1,-1,1,1,1,0,1,1,1";
inline constexpr const char* kSecondModeMultipliers = "1,1,1,1,1,1,0,1,1,1,1";

// The hunt's keys in the scene variables (absent keys read 0 and writes to them are lost, as
// everywhere): the hunter's state "behave" and its clocks, its mode, its walk, what it noticed, the
// hiding, the shock and the lines.
enum class Key : int {
  behave, behave2, behave3, ashmode, nohide, wasx, spawncount, ashsays, lenient, heart, hidetavik,
  hideyeska, deadash, hurtretort, ashmadeyou, walkpoint, walkwait, walkrandom, sonargrass, stepgrass,
  stepsound, sound, backhint, shockedash, vulnerable, whonoised, banuna, crawlcheck, count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

// The hunter's state, and whether it is `s`.
inline HuntState hunt_state(GameFrame& f) { return fight_keys::state<HuntState>(f, Key::behave); }
inline bool in(GameFrame& f, HuntState s) { return state_is(f, Key::behave, s); }

// Timers of the hunt that keep the frame time of their last firing (0 at the Level start).
struct NoiseHuntState {
  EverySecondsMemo approach_steps{0};
  EverySecondsMemo shock_sparks{0};
  bool hits_ended = false;  // the end of the hits came in this exposed phase
  std::string number_text;  // numbers put into property lists, in a buffer that keeps its capacity
};

inline bool is_hunter(const FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::forest_hunter; }
inline bool is_marker(const FrameObject& h) { return value(h, alt::HudPiece::kind) == hud_piece_kind::sight_marker; }
inline bool is_cover_marker(const FrameObject& h) {
  return value(h, alt::HudPiece::kind) == hud_piece_kind::partner_pointer;
}
// The first hunter box among the caller's NPCs (null when none).
FrameObject* first_hunter(GameFrame& f);
// Shows one of the hunter's lines: a text box at the usual place before the view, on the text
// layer.
void show_line(GameFrame& f, double text_id);
// release_t88_objects with the NPCs selected and no parameters.
void release_lines(GameFrame& f);
// section4_reset_behaviour with the NPCs selected and no parameters.
void reset_behaviour(GameFrame& f);
// A heart in the clearing, where the room puts it (kept at the back of its layer).
void place_heart(GameFrame& f);
// The view's centre from the ViewAnchor and the screen size.
double view_centre_x(GameFrame& f);
double view_centre_y(GameFrame& f);

// Below the root, each run with the NPC selection narrowed to the hunter boxes.
void hunt_hide_flags(GameFrame& f);
void hunter_main(GameFrame& f);
void hunter_patrol(GameFrame& f);
// `side_draw`: the update's draw of 0 or 1; the grass puffs are mirrored at 0.
void hunter_footsteps(GameFrame& f, double side_draw);
void hunter_alerted(GameFrame& f);
void hunter_weakness_refresh(GameFrame& f);
void hunter_exposed(GameFrame& f);
void mark_shots_near_hunter(GameFrame& f);

}  // namespace hunt
