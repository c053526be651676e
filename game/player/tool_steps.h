#pragma once
// What the protagonist's tool files share inside game/player: the tools group's sub-groups, the
// steps one tool file runs for another (the hang and the rails, the hook and the bolts), the
// one-update keys they read and write, and the small effects several of them make.
//
// The tools run only for the protagonist (character 0): the wrench (wrench_attack.cpp,
// wrench_spin.cpp, wrench_hook.cpp, wrench_hang.cpp, wrench_rails.cpp, wrench_bolts.cpp), lifting
// and throwing (lift_throw.cpp), the ground pound with its edge slide (ground_pound.cpp) and the
// stomps (stomps.cpp); tools.cpp runs them in their order with the detonator and the
// sit-and-balance sequence.

#include "game/kit/function_groups.h"
#include "game/common/player_hold.h"
#include "game/kit/spawners.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

// --- the tools group's sub-groups, in the order it runs them ---

void run_lift_throw_group(GameFrame& f);
void run_ground_pound_group(GameFrame& f);
void detonate_thrown_explosives(GameFrame& f);
void run_wrench_group(GameFrame& f);
void run_sit_and_balance_group(GameFrame& f);

// The ObstacleBoxes linked to a gadget (their value 0 is the gadget's value 1) go: each is moved
// to (0, -64) first, then destroyed. A socket powered on a rail and a block smashed by a dive
// open their barriers this way.
void remove_linked_obstacle_boxes(GameFrame& f, const FrameObject& gadget);

// --- the wrench's sub-groups, in the order the wrench group runs them ---

void run_wrench_attack_group(GameFrame& f);
void run_wrench_hook_group(GameFrame& f);
void run_bolt_group(GameFrame& f);
void run_wrench_spin_group(GameFrame& f);
void run_wrench_rail_group(GameFrame& f);

// The spin's length in 1/60 s (30, 20 more for each stack slot holding the long-spin item, 70 in
// the demo), left in scratch_index.
void compute_spin_length(GameFrame& f);

// The hook's steps the bolts use: the box back at its values, the marks of the points cleared.
void undo_wrench_hook(GameFrame& f);

// The hang's steps (wrench_hang.cpp), run by the hook and rail groups in their order.
void release_wrench_grab(GameFrame& f);
void attach_to_wrench_point(GameFrame& f);
void release_from_rail_on_jump(GameFrame& f);
void swing_from_wrench_point(GameFrame& f);
void remove_wrench_marker(GameFrame& f);
void place_body_on_rail(GameFrame& f);

// The rail ride's pose with the overdrive (wrench_rails.cpp), run by the hang's marker swing.
void show_overdrive_rail_pose(GameFrame& f);

// The stomps (stomps.cpp), run by the ground-pound group.
void run_stomp_test(GameFrame& f);
void run_stomp_recoil_state(GameFrame& f);

namespace player {

// --- values the tools read ---

inline constexpr double kTool = 1;  // token 1 of StoryFlags "tools": the wrench
// The protagonist's sprite hangs this far below a wrench point or rail.
inline constexpr double kSpriteBelow = 80;
// The tool points the wrench hooks and turns: Gadgets of kind 0.
inline bool is_wrench_point(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::pulley; }
inline bool is_marked_point(const FrameObject& g) {
  return is_wrench_point(g) && value(g, alt::Gadget::WrenchPoint::hooked) == 1;
}
inline bool is_rail(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::polarity_bar; }
inline bool is_active_rail(const FrameObject& g) {
  return is_rail(g) && value(g, alt::Gadget::PolarityBar::impact_hit) == 1;
}

// The wrench is owned: the first token of StoryFlags "tools" is 1.
bool wrench_owned(GameFrame& f);
// The upgrade level of the wrench, StoryFlags "wrenchplus".
double wrench_level(GameFrame& f);
inline double overdrive(GameFrame& f) { return value(player_arm(f), alt::PlayerArm::overdrive); }
inline bool overdrive_full(GameFrame& f) { return overdrive(f) >= kOverdriveFull; }

// Back to free control: zero_player_state, then unlock_player (each with no parameters).
void release_player(GameFrame& f);

// --- one-update keys of SceneVariables ---

void remove_scene_key(GameFrame& f, HashtableSlot slot, LiteralKey key);
void insert_scene_key(GameFrame& f, HashtableSlot slot, LiteralKey key, int v);
// Counts a SceneVariables countdown down by one update's units and removes it at 0 or below.
void count_down_scene_key(GameFrame& f, HashtableSlot slot, LiteralKey key);

// --- objects the tools make ---

// The flash where the wrench lets go of a point: a "Front" effect and a burst of particles, made
// around the lists saved (the caller's wrapper suffix).
void spawn_wrench_release(GameFrame& f, double x, double y, SavedLists saved = {});
// The flash where the wrench bites into a point (frame 5, turning and fading).
void spawn_wrench_bite(GameFrame& f, double x, double y);
// The electric shock effect at a point, when the wrench is electrified.
void spawn_wrench_shock(GameFrame& f, double x, double y);

// The first instance of a type for which keep(object) holds, whatever is selected; null when none.
template <class Keep>
FrameObject* first_where(GameFrame& f, int type, Keep keep) {
  const InstanceList& list = f.instances(type);
  for (int i = 0; i < list.size(); ++i) {
    if (keep(*list.instance(i))) return list.instance(i);
  }
  return nullptr;
}
// Among the instances for which keep(object) holds, the one nearest to (x, y) by squared distance
// (the earlier one on a tie); null when none.
template <class Keep>
FrameObject* nearest_where(GameFrame& f, int type, double x, double y, Keep keep) {
  FrameObject* nearest = nullptr;
  double best = 0;
  const InstanceList& list = f.instances(type);
  for (int i = 0; i < list.size(); ++i) {
    FrameObject& o = *list.instance(i);
    if (!keep(o)) continue;
    const double d = (o.exact_x - x) * (o.exact_x - x) + (o.exact_y - y) * (o.exact_y - y);
    if (nearest == nullptr || d < best) {
      nearest = &o;
      best = d;
    }
  }
  return nearest;
}

// The distance between two points.
inline double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// The per-update memos of the tools: once-per-run events and repeating timers.
struct ToolMemos {
  PassMemo swing_sound;        // the ground swing's sound at frame 2
  PassMemo swing_shock;        // the electric shock of a swing at frame 6
  PassMemo rail_junction;      // the turn onto the next rail
  PassMemo shockwave;          // the ground pound's shockwave
  EverySecondsMemo balance_dust;
  EverySecondsMemo charge_sparks;
  EverySecondsMemo charge_glow;
  EverySecondsMemo rail_buzz;
  EverySecondsMemo rail_buzz_overdrive;
  EverySecondsMemo rail_sparkle;
  EverySecondsMemo rail_spark;
  EverySecondsMemo rail_afterimage;
  EverySecondsMemo slide_dust;
};
inline ToolMemos& tool_memos(GameFrame& f) { return f.state<ToolMemos>(); }

}  // namespace player
