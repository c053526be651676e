#pragma once
// The small groups of the Level core that run every pass or once per visit: the first group of
// the gameplay list (camera and view edges, and the settling of a visit's objects in its first
// update), the control settings group, the scene-key countdowns, the debug keys, the one-shot
// water sprite and the first-time fade of a new game.

#include <string>

class GameFrame;

// The first group of the gameplay list.
void level_core_group(GameFrame& f);
// Developer keys, run only in debug mode: F5 a burst of quads at the mouse, F6 a checkpoint save.
void debug_keys_group(GameFrame& f);

// Steps of level_core_group.
void level_first_update(GameFrame& f);
void keep_night_props(GameFrame& f);
void set_view_edge_plain_x(GameFrame& f);
// ViewEdgeLeft value 0: the view's left edge with the parallax offset.
void set_view_edge_x(GameFrame& f);

// Scene keys counted down by the gameplay list go once they reach 0.
void expire_waitingpause(GameFrame& f);
void expire_lock_press(GameFrame& f);
void expire_hoproll(GameFrame& f);

// Once per visit (Level group flag 122, cleared here): the water sprite when a room prop shows
// water (animation "2").
void create_water_sprite(GameFrame& f);
// A new game ("firsttime" in the scene) starts from black with no story flags (except in demo
// mode).
void first_time_fade(GameFrame& f);
