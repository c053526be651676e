#pragma once
// The arena boss's own vocabulary, shared by the fight's files: the controller's three machines,
// the small operations every attack and mode uses, the fight's once-per-run memories, and the
// steps of the attacks and modes that live in their own files (arena_boss_attacks.cpp,
// arena_spear.cpp, arena_modes.cpp, arena_defeat.cpp).

#include <array>
#include <limits>

#include "game/areas/area01/area01.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"

// The village square's lift floor on the arena boss's back (mark 99).
namespace alt::ObstacleBox::Lift {
inline constexpr ValueSlot mark = ObstacleBox::link_id;  // 99
inline constexpr ValueSlot speed = ObstacleBox::group_id;  // vertical speed px/s, negative up
}  // namespace alt::ObstacleBox::Lift

namespace arena {

// The fight's keys: in the scene table the spear's restart after the stun, the weak-shot mode's
// cannon clock, the companion's cooldown after a shot, the bar's maximum, the weak-shot hint's
// clock; in the story flags the shotgun companion's mode "100mode" and attack "100attacking".
enum class Key : int {
  keepspearing, cannonsssss, dontshootdamnit, bossmax, triedweakshot, companion_mode, companion_attacking, count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

namespace C = alt::N_Controller::Arena;
namespace P = alt::BossPart::Arena;
namespace M = alt::Mother;
namespace N = alt::NPC;
namespace E = alt::Effects;
namespace R = alt::Randoms;
namespace piece = arena_piece;

// --- the machines, as the controller stores them ---

// The attack (controller `attack`).
enum class ArenaAttack : int {
  dormant = -3,  // built and greyed, waiting for the story scene that wakes it
  built = -2,    // as the room builds it; the first update greys the boss
  beaten = -1,   // the weak point is destroyed
  idle = 0,
  step = 1,
  smash = 2,
  drop = 3,
  spear = 4,
  slam = 5,
};
// The mode (controller `mode`).
enum class ArenaMode : int { normal = 0, cannon = 1, weak_shot = 2, stunned = 99 };
// The stage (controller `stage`): three rounds of the first schedule (each stun adds one), the
// opening (one update), the second schedule with the cannons, the defeat.
enum class ArenaStage : int { round1 = 0, round2 = 1, round3 = 2, opening = 3, cannons = 4, defeat = 5 };

// The shotgun companion's mode (StoryFlags "100mode") as the spear and the modes drive it.
enum class CompanionMode : int { follow = 1, held = 2, aiming = 3, firing = 4, lift = 5 };

inline ArenaAttack attack_of(const FrameObject& c) { return state_in<ArenaAttack>(value(c, C::attack)); }
inline ArenaMode mode_of(const FrameObject& c) { return state_in<ArenaMode>(value(c, C::mode)); }
inline bool is_idle(const FrameObject& c) { return value(c, C::attack) == 0; }

// --- small shared operations ---

inline double part_of(const FrameObject& p) { return value(p, P::part_number); }
inline bool part_in(const FrameObject& p, int from, int to) { return part_of(p) >= from && part_of(p) <= to; }
inline double width_sign(FrameObject& p) { return sign(sprite_of(p).get_width()); }
inline double angle_of(FrameObject& p) { return sprite_of(p).get_angle(); }
inline void set_angle(FrameObject& p, double a) { sprite_of(p).set_angle(static_cast<float>(a)); }
inline bool in_closed(double t, double a, double b) { return t >= a && t <= b; }
inline bool in_open(double t, double a, double b) { return t >= a && t < b; }
inline double& timer(FrameObject& c) { return value(c, C::attack_timer); }
inline double& mode_timer(FrameObject& c) { return value(c, C::mode_timer); }
inline int32_t pass(GameFrame& f) { return f.frame_counter; }

// Every piece of a part number (or a range of them), whatever is selected.
template <class Fn>
void for_parts(GameFrame& f, int from, int to, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (part_in(p, from, to)) fn(p);
  });
}
template <class Fn>
void for_part(GameFrame& f, int number, Fn fn) {
  for_parts(f, number, number, fn);
}
FrameObject* first_part(GameFrame& f, int number);
template <class Fn>
void for_controllers(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Controller, fn);
}
template <class Pred>
bool any_controller(GameFrame& f, Pred pred) {
  bool any = false;
  for_controllers(f, [&](FrameObject& c) { any = any || pred(c); });
  return any;
}
// Effects of one kind.
template <class Fn>
void for_effects(GameFrame& f, int kind, Fn fn) {
  for_each_of_kind(f, type_id::Effects, E::type, kind, fn);
}
FrameObject* first_effect(GameFrame& f, int kind);
// NPCs of one kind.
template <class Fn>
void for_npcs(GameFrame& f, int kind, Fn fn) {
  for_each_of_kind(f, type_id::NPC, N::type, kind, fn);
}
FrameObject* first_npc_of_kind(GameFrame& f, int kind);

// The first few instances of a type that pass a test, in list order: the objects an event pairs
// with another selection, the k-th with the k-th, cycling.
struct Paired {
  std::array<FrameObject*, 8> at{};
  size_t count = 0;
  FrameObject& operator[](size_t k) const { return *at[k % count]; }
  bool empty() const { return count == 0; }
};
template <class Pred>
Paired gather(GameFrame& f, int type, Pred pred) {
  Paired found;
  for_each_instance(f, type, [&](FrameObject& o) {
    if (found.count < found.at.size() && pred(o)) found.at[found.count++] = &o;
  });
  return found;
}
inline Paired gather_part(GameFrame& f, int number) {
  return gather(f, type_id::BossPart, [&](FrameObject& p) { return part_of(p) == number; });
}

// The arena's lift floor: the ObstacleBox marked 99 that rides on the boss's back.
inline constexpr double kLiftFloorMark = 99;
inline bool is_lift_floor(const FrameObject& b) { return value(b, alt::ObstacleBox::Lift::mark) == kLiftFloorMark; }
// The props that ride the lift (RoomProp frames 98 to 100).
inline bool is_lift_prop(FrameObject& p) { return sprite_of(p).get_frame() >= 98 && sprite_of(p).get_frame() <= 100; }

// The camera's shake (and, at 0 or more, its velocity).
// A sound around saved and fully selected BossPart and N_Controller lists.
inline constexpr auto boss_sound = kind_sound<type_id::BossPart, type_id::N_Controller>;
// A generator burst (Randoms) of a kind at a point, on the Sprites layer.
Sprite& generator(GameFrame& f, double x, double y, int kind, int layer = level_layer::sprites);
// The full-screen flash on the HUD layer.
Sprite& full_screen_flash(GameFrame& f, double subopacity);
// A kind-6 enemy dropped into the arena from a point with a burst of goop: its data string puts
// it 200 px either side of `from` and 408 to 488 px above `top`.
Sprite& drop_kind6_enemy(GameFrame& f, double x, double y, FrameObject& from, int top);
// The controller goes back to the idle with its timer at 0.
void back_to_idle(FrameObject& c);
// Pieces 7 and 8 swing back toward rest (the slam's settle, the cannon mode's landing).
void swing_return(GameFrame& f);
// StoryFlags "100mode" and "100attacking", each only where it exists.
void set_companion(GameFrame& f, CompanionMode mode, double attacking);
void set_companion_mode(GameFrame& f, CompanionMode mode);
// The spear's column, side pieces and base go.
void clear_spear_debris(GameFrame& f);
// The protagonist, the companion and the props on a lift floor are put back on it when they have
// sunk below it (floors and riders paired in order, cycling).
void keep_riders_on_floors(GameFrame& f);
// A function group run with the parameter count 0 around saved, fully selected lists.
void run_with_all(GameFrame& f, void (*group)(GameFrame&), SavedLists lists);

// The fight's memories of "the first update of a run of updates".
struct ArenaMemo {
  PassMemo step_sound, slam_sound, slam_puff;
  PassMemo spear_stop, stun_stop;
  PassMemo cannon_prompt, cannon_explosion, lift_launch, lift_smoke;
  PassMemo tint_blue, tint_light;
  PassMemo defeat_explosion;
  EverySecondsMemo weak_smoke{0};
  // The clock of the second schedule before its last advance, so a long frame does not carry it
  // over a five-tick slot unseen.
  double second_advanced_from = std::numeric_limits<double>::infinity();
};
inline ArenaMemo& memo(GameFrame& f) { return f.state<ArenaMemo>(); }

// --- the steps that live in their own files ---

using ControllerStep = void (*)(GameFrame&, FrameObject& controller);
// The step never takes the boss farther than this from its home x, and the schedule chooses it
// only inside that reach.
inline constexpr double kStepHomeReach = 250;
void idle_attack(GameFrame& f, FrameObject& c);         // arena_boss_attacks.cpp
void step_attack(GameFrame& f, FrameObject& c);         // arena_boss_attacks.cpp
void slam_attack(GameFrame& f, FrameObject& c);         // arena_boss_attacks.cpp
void smash_attack(GameFrame& f, FrameObject& c);        // arena_boss_attacks.cpp
void drop_attack(GameFrame& f, FrameObject& c);         // arena_boss_attacks.cpp
void spear_attack(GameFrame& f, FrameObject& c);        // arena_spear.cpp
void place_spear_debris(GameFrame& f);                  // arena_spear.cpp, the body group's last events
void stunned_mode(GameFrame& f, FrameObject& c);        // arena_spear.cpp
void cannon_mode(GameFrame& f, FrameObject& c);         // arena_modes.cpp
void weak_shot_mode(GameFrame& f, FrameObject& c);      // arena_modes.cpp
void arena_defeat_sequence(GameFrame& f, FrameObject& c);  // arena_defeat.cpp

}  // namespace arena
