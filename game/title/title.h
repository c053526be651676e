#pragma once
// The title frame ("START"): logos, title screen, intro, death screen and menus. These are the
// handlers its frame descriptor forwards to.

class GameFrame;

// Frame size, layers and initial objects, group flags and memos; records frame index 0.
void start_on_start(GameFrame& frame);
// The title frame's first-frame handler.
void start_on_start_events(GameFrame& frame);
// The title event list, run every pass.
void start_run_events(GameFrame& frame);
// Leaving the title frame: the view anchor's two hand-over values are cleared and new objects
// committed.
void start_on_end(GameFrame& frame);

// The data objects that live through frame changes (the game-state tables, the arrays and text
// holders the whole game shares, the Steam object), each created the first time only. The frame
// must have a layer.
void create_surviving_objects(GameFrame& frame);
