#pragma once
// Call wrappers of the function groups that the enemy, effect, gadget and area code share, in the
// shapes the Level core's wrappers (game/kit/function_groups.h) do not have yet. Each writes
// the parameters and their count, saves the lists it is given, selects all of their instances,
// calls the group and gives the lists back, so the group sees every instance and the caller
// finds its selection unchanged:
//
//   spawn_hitbox_call(f, "Sprites", x, y, "Life,2,Damage,10,HitPlayer", {type_id::NPC});
//
// The game's events name a wrapper by the lists it saves ("spawn_hitbox_call_t86": the NPC list;
// "play_sound_call_t86_87": NPC, then Effects): pass those lists, in that order, to the one
// wrapper. Saving a list takes one selection-stack entry per instance and two more; the stack's
// 4096 entries are a hard limit (a save beyond it is logged and ends the game).

#include <string>

#include "game/kit/function_groups.h"

// spawn_hitbox has the Level core's one wrapper, spawn_hitbox_call (game/kit/function_groups.h).
// spawn_burst_effect: P1 x, P2 y; count 2.
void spawn_burst_effect_call(GameFrame& f, double x, double y, SavedLists saved = {});
// compute_bezier_point: P1 t, then the three control points as x, y pairs in P2 .. P7; count 7.
void compute_bezier_point_call(GameFrame& f, double t, double x1, double y1, double x2, double y2, double x3,
                               double y3, SavedLists saved = {});
// spawn_effects_kind10_11_if_active: P1 x, P2 y, P3 the layer choice and value, P4 a value; count 4.
void spawn_effects_kind10_11_call(GameFrame& f, double x, double y, double p3, double p4, SavedLists saved = {});
// point_start_move: P1 the children's point id, P2 the parent's; count 2.
void point_start_move_call(GameFrame& f, double child, double parent, SavedLists saved = {});
