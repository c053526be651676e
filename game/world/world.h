#pragma once
// The world branch: everything that lives in the world and is not the protagonist or the
// interface. Once per Level pass, while the world flag (Level group flag 6) is set, its root marks
// the enemies on screen, registers the enemies created since the previous pass, runs the groups
// every enemy shares, the world gadgets, the area dispatcher (the enemy kinds of every area, the
// eleven "sh_" area-section flags and the groups of the active area sections), the projectiles
// and effects, the screen tremors and the kind-5 Randoms generators, then steps a frame
// accumulator, keeps the protagonist's sprite on its movement box and restores the height of the
// subtractive effects.
//
// The enemy services (registration, physics, the routines the areas share) are in
// game/world/enemies.h, the call wrappers of their function groups in game/world/call_wrappers.h.

#include <string>
#include <vector>

#include "game/objects/level_group_flags.h"
#include "runtime/scene/numbers.h"

class FrameObject;
class GameFrame;

// The world branch's own state, back to its start values at every frame start.
struct WorldState {
  // The group bytes of the branch that are not Level group flags. The frame start sets them and
  // no event clears them, so in play every gated group runs; tests switch them off. (The scene
  // actors' byte is Level flag `scene_actors`, which the per-instance actor events test too.)
  bool enemy_scale_on = true;   // run_npc_scale_group: sizes and physics
  bool sight_probes_on = true;  // run_sight_probe_group
  bool enemy_hits_on = true;    // run_npc_hit_group
  bool enemy_light_on = true;   // run_npc_light_group
  bool world_gadgets_on = true;  // world_gadget_events and the gadgets' function groups
  bool tremors_on = true;       // run_tremors_group
  bool generators_on = true;    // run_goop_group, the kind-5 Randoms generators

  // The branch's frame accumulator: loses 1 once it reaches 1, then gains 60 x the frame time on
  // every pass the branch runs. It lives here rather than in the scratch global value 37, which
  // other groups use as a temporary.
  double frame_accumulator = 0;

  // The property list of a tremor particle, built in place so a tremor allocates nothing.
  std::string particle_list;

  // The stepped rays of the Effects list as the sight group starts, in list order: every looking
  // enemy reads the same ones, so they are found once a pass, not once an enemy. Its storage
  // stays, like the list's above.
  std::vector<FrameObject*> probes;

  // When a test installs a list here, every gated group and area-section group the branch runs
  // appends its name; the frame start keeps it.
  std::vector<std::string>* trace = nullptr;
  void reset();
};

// Appends a group's name to the test trace, when one is installed.
void trace_world(GameFrame& f, const char* group);

// --- the branch root ---

// Run by the gameplay group list once per pass while the world flag is set.
void run_world_gameplay_group(GameFrame& f);
// `onscreen` := 1 for the NPCs whose position lies in the view widened on each side by half the
// NPC's sprite size (the halves in single precision); the caller clears it first. Works on the
// selected NPCs.
void mark_onscreen_npcs(GameFrame& f);
// Function group (Level flags 2, 6 and `subtractive_effect`, the effects group's byte): among the
// selected Effects, the subtractive ones (kind 50) on animation frame 2 with a stored height in
// `variable9` get that height back.
void restore_subtractive_height(GameFrame& f);
void restore_subtractive_height_body(GameFrame& f);

// --- the area dispatcher (game/frames/area_dispatcher.cpp, above every area) ---

// The enemy kinds of every area (thrown explosives, skull bombs, companions), the area-section
// flags, then the group of each active section in its fixed order, the extra section last.
void run_area_sections(GameFrame& f);
// The guard of an area section's boss and scripted groups that other code calls directly (a
// scene's set-up of a boss, a boss's resets): the gameplay group list and the world run, the
// section's "sh_" key is 1 (the caller reads it, with its own cache slot) and the group's own
// flag is set.
bool section_group_runs(GameFrame& f, bool section_key_on, level_flag::LevelGroupFlag group);
// The eleven "sh_" keys of the scene variables, each set to 0 and then to 1 when an enemy of one
// of the section's kinds exists among the selected NPCs or the location belongs to the section.
// Absent keys stay absent (the map page group makes them).
void update_area_section_flags(GameFrame& f);
// The sections in dispatch order, 1 to 11, with their scene keys.
inline constexpr int kAreaSectionCount = 11;
const char* area_section_key(int section);

// x / a in single precision; a quiet NaN when a is 0. The enemy and area code's one division:
// callers never make a position, a colour byte or a frame of a NaN unguarded.
inline double safe_divide(double x, int a) { return divide_f32_or_nan(x, static_cast<double>(a)); }

// --- the screen tremors ---

// The tremor clock of the story flags: quiet waits and tremors that shake the view and scatter
// particles over it; configured by the keys "tremors_wait", "tremors_last", "tremors_severity"
// and "tremors_prevent".
void run_tremors_group(GameFrame& f);
// A running tremor ends at once while "tremors_prevent" is 1 or in the boss rush.
void cut_off_tremor(GameFrame& f);
// Global `scratch_toggle` := 1 in the one room where the quiet clock stands still ("house",
// "22+"), else left as it is; returns whether it is that room.
bool mark_tremor_free_room(GameFrame& f);

// --- BossPart point motion ---

// Function group: P1 the point id of the parts to place, P2 the point id of their parent. Over the
// selected BossParts: the first part with the parent's id writes its point and sprite angle into
// the scene keys "from_x", "from_y" and "from_a" (kept when there is none); each child then
// takes its goal point and goal angle around that parent. Its callers guard it.
void point_start_move(GameFrame& f);
// Eases the selected BossParts towards their goal points and goal angles, lets their wobble die
// away, and places them at their points.
void update_point_objects(GameFrame& f);

// --- the aim-marker pair: Effects of kinds 10 and 11 ---

// Function group (Level flags 2, 6 and `subtractive_effect`, the effects group's byte): P1 x, P2
// y, P3 the layer choice (0: the HUD layer, else the Collisions layer) and a value, P4 a value.
void spawn_effects_kind10_11_if_active(GameFrame& f);
void spawn_effects_kind10_11_body(GameFrame& f);
// Under the same flags, every Effects of kind 10 or 11 is destroyed.
void destroy_effects_kind10_11_if_active(GameFrame& f);
