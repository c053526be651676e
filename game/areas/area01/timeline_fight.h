#pragma once
// The timeline fight's own names, shared by its files: timeline_fight.cpp (the root, the clock
// and its one-shot steps, the shared operations, stage two and the couplings of every stage),
// timeline_fight_stage_one.cpp (the opening, the leap and the dive) and timeline_fight_finale.cpp
// (the blasts, the crash, the dying swing, the pillars' fall and the win).

#include <cstdint>
#include <limits>

#include "game/areas/area01/area01.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace timeline_fight {

namespace Fighter = alt::N_Controller::Fighter;
namespace Clock = alt::ViewAnchor::TimelineFight;
namespace Pillar = alt::Gadget::Pillar;
namespace BoxPillar = alt::ObstacleBox::Pillar;

// The fight's stages, by the timeline (the top schedule runs each in its range, in this order).
enum class FightStage : int { opening = 0, rolling = 1, finale = 2 };
constexpr double kRollingFrom = 2300, kFinaleFrom = 2900, kWonAt = 4250;
inline FightStage stage_at(double t) {
  if (t < kRollingFrom) return FightStage::opening;
  return t < kFinaleFrom ? FightStage::rolling : FightStage::finale;
}

// The next attack of stage one, in the fighter's `stage_value` while the opening loops: the
// selector flips (1 - it) before each pick.
enum class NextAttack : int { dive = 0, leap = 1 };
inline bool next_attack_is(FrameObject& fighter, NextAttack a) {
  return value(fighter, Fighter::stage_value) == as_number(a);
}

// Tuning the fight's files share.
constexpr double kRestY = 640;           // the pillars' resting height
constexpr double kTargetBelow = 48;      // the target hangs this far below the fighter
constexpr double kFloorBoxLowest = -99;  // floor boxes have value 0 above this and y below the ceiling
constexpr const char* kFightSong = "foe_fighters,4,1";
constexpr const char* kWeak = "1,1,1,1,1,1,0,0,0,1,1";

// The clock's memory: where the last advance started, and the craft's smoke memo.
struct FightClock {
  double advanced_from = std::numeric_limits<double>::infinity();  // the clock before its last advance
  PassMemo craft_smoke;  // the craft's smoke puffs once per run of passes on which one is due
};

FrameObject& anchor(GameFrame& f);                 // the first ViewAnchor
double& timeline(GameFrame& f);                    // the fight's clock on the anchor
Sprite& protagonist_sprite(GameFrame& f);          // the protagonist's sprite (the first Tavik)
double screen_half(GameFrame& f);
double view_middle(GameFrame& f);
FightClock& clock_state(GameFrame& f);
void advance(GameFrame& f);
// A jump of the clock: nothing is carried over from before it.
void jump(GameFrame& f, double t);
// The one-shot step of the window [a, a + 5): due while the clock is in it, or once when the last
// advance carried the clock over it. The step moves the clock to `to` (never back) and latches.
bool one_shot(GameFrame& f, double a, double to);
bool in_range(GameFrame& f, double a, double b);
// Whether the last advance carried the clock over the window of `a` without its step firing:
// the group that holds the step must run once more.
bool one_shot_pending(GameFrame& f, double a);
// --- the fight's objects ---
bool is_pillar(FrameObject& g);
bool is_floor_box(FrameObject& b);
FrameObject* first_fighter(GameFrame& f);
double first_fighter_x(GameFrame& f);
// The NPCs whose id is their paired fighter's target id (the k-th NPC with the k-th fighter,
// cycling; the default fighter when there is none), narrowed from the caller's selection.
bool is_target(GameFrame& f, FrameObject& n, int k);
// --- shared operations ---
Sprite& smoke(GameFrame& f, double x, double y, const char* animation, double scale);
void spawn_fight_smoke_cloud(GameFrame& f);
void spawn_fight_dust_puff(GameFrame& f, FrameObject* fighter);
void spawn_fight_dust_burst(GameFrame& f, FrameObject* fighter);
void play_fight_rumble(GameFrame& f, double base_db);
// The text gets room for the longest list the first time, so the fight's turns between its lists
// reuse it.
void set_target_weakness(GameFrame& f, const char* list);
void set_target_seen(GameFrame& f, double seen);
void pillars_follow(GameFrame& f);
void smoke_clouds(GameFrame& f);
void fight_expose_target(GameFrame& f);
void fight_dive_expose_target(GameFrame& f);
void fight_stage_two_expose_target(GameFrame& f);
void fight_settle_pillars(GameFrame& f);
void tremble(FrameObject& g);
// The rhythm of a wind-up: every 8 ticks the rumble, at most once per update.
void wind_up_rhythm(GameFrame& f, void (*rumble)(GameFrame&));
void rumble_loud(GameFrame& f);
void rumble_soft(GameFrame& f);
void rumble_stage_two(GameFrame& f);
// The floor line a fighter stands on: the first floor box's top, 48 above the target's middle.
double floor_line(GameFrame& f);
// An attack that ran out of its window without landing: the fighter is put on the floor line,
// stopped, and the fight goes back to the opening loop, whose check may start stage two. Left to
// run on, it would keep falling with its gravity through the floor into the next attack or stage
// two, with the target out of reach for good.
void land_overdue_attack(GameFrame& f, const char* attack);
// The rise that opens an attack: the rumble stops, the blast sounds at the view's middle, the
// screen shakes and the target is exposed.
void rise_with_blast(GameFrame& f, double frequency, double volume, void (*expose)(GameFrame&));
// A puff of smoke (or of an explosion) rising from near the craft.
void smoke_from(GameFrame& f, FrameObject& c, const char* animation);

template <class Fn>
void for_each_pillar(GameFrame& f, Fn fn) {
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_pillar, fn);
}

template <class Fn>
void for_each_fighter(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Controller, fn);
}

template <class Fn>
int for_each_target(GameFrame& f, Fn fn) {
  int k = 0;
  return for_each_where(
      f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& n) { return is_target(f, n, k++); }, fn);
}

// --- the fighter's landings on the floor boxes ---

// The targets of the fighters that pass `falling`, each with a new contact on a floor box (the
// test's own mark); `land` gets each such fighter with its box (the n-th fighter with the n-th
// box, cycling). Returns whether any landed.
template <class Land>
bool landings(GameFrame& f, uint32_t mark, bool only_falling, Land land) {
  SelectionGuard guard(f, {type_id::NPC, type_id::ObstacleBox}, SelectionStart::select_all);
  InstanceList& npcs = f.instances(type_id::NPC);
  keep_selected(npcs, [&](FrameObject& n) {
    for (int k = 0; k < f.instances(type_id::N_Controller).size(); ++k) {
      FrameObject* c = f.instances(type_id::N_Controller).instance(k);
      if (value(n, alt::NPC::id) == value(*c, Fighter::target_id) &&
          (!only_falling || value(*c, Fighter::vertical_speed) > 0)) {
        return true;
      }
    }
    return false;
  });
  if (npcs.size() == 0) return false;
  if (keep_new_contacts(f, npcs, type_id::ObstacleBox, mark) == 0) return false;
  InstanceList& boxes = f.instances(type_id::ObstacleBox);
  if (keep_selected(boxes, is_floor_box) == 0) return false;
  int n = 0;
  bool any = false;
  for_each_fighter(f, [&](FrameObject& c) {
    if (only_falling && value(c, Fighter::vertical_speed) <= 0) return;
    land(c, *partner(f, type_id::ObstacleBox, n++));
    any = true;
  });
  return any;
}

// The phases kept in their own files.
void fight_stage_one_events(GameFrame& f);  // the timeline from 905 to stage two
void timeline_fight_ending(GameFrame& f);   // the finale, from 2900 to the win

}  // namespace timeline_fight
