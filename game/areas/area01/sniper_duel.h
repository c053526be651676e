#pragma once
// The sniper duel of the home village's room "6+": the names the fight and its room share, the
// fight's memories, and the fight's groups that its room and its tests call. The fight's root,
// `sniper_duel_events`, is declared with the section's other fights in area01.h.

#include <cstdint>

#include "game/kit/event_kit.h"

namespace sniper_duel {
// ObstacleBox `wall_id` of the target box beside the sniper's ledge, which takes the hits.
inline constexpr int32_t target_box = 51;
// Effects `type` of the three hit markers (their `variable`: 0 left, 1 right, 2 top).
inline constexpr int32_t hit_marker = -7777;
// Demo `id` of the actor that follows the sniper (and drives the armour after the duel).
inline constexpr int32_t sniper_actor = 2;
}  // namespace sniper_duel

// The memories of the duel's events that fire once per run of passes or on a timer.
struct SniperDuelState {
  PassMemo top_hit;                  // the protagonist's sprite turning `alt` 1
  PassMemo step_five, step_ten;      // the walking armour on its step frames
  EverySecondsMemo charge_puffs{0};  // the puffs at the muzzle while the shot charges
};

// The duel's own keys of the scene table are removed, so that the next duel (a second visit in
// the boss rush) starts from its start step.
void sniper_duel_clear_keys(GameFrame& f);
// Whether the duel's group byte is on, and switching it.
bool sniper_duel_on(GameFrame& f);
void set_sniper_duel(GameFrame& f, bool on);

// The groups below run inside sniper_duel_events; they are declared for the tests, which call them
// with the duel's keys written.
void sniper_move_events(GameFrame& f);      // the level changes, with the duel NPC selected
void sniper_approach_events(GameFrame& f);  // the approach walk, with the duel NPC selected
void sniper_search_walk(GameFrame& f);      // the search after losing sight
void sniper_shot_clock(GameFrame& f);
void sniper_shooting_events(GameFrame& f);
void duel_hit_events(GameFrame& f);
void duel_ending_events(GameFrame& f);
