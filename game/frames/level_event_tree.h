#pragma once
// The Level frame's event tree: the root of the whole game logic, run once per pass by the Level
// descriptor's event handler. It runs the per-instance events, then the Level event list (story
// flags, room loader, controls, the gameplay group list, music, settings, scratch keys, depth
// fixes and view-bound effects), then removes the effects that fell out of the world. The
// gameplay group list dispatches to every subsystem in a fixed order. Every group runs only while
// its group flag (or its other gate) allows.

#include <string>
#include <vector>

#include "game/kit/event_kit.h"

// The event tree's own state.
struct LevelTreeState {
  // The pass in which the debug-off ValueText clean-up last ran: the first run after a gap (the
  // gameplay list switched off for a pass or more) destroys every ValueText.
  PassMemo value_text_pass;
  // When a test installs a list here, every entry of the tree that runs appends its name.
  std::vector<std::string>* trace = nullptr;
  // The frame start keeps the trace a test installed.
  void reset() { value_text_pass.reset(); }
};

// The Level descriptor's event handler.
void level_run_events(GameFrame& f);
// The Level event list; each entry is followed by a commit of the objects it created.
void level_event_list(GameFrame& f);
// The gameplay group list (Level group flag 2).
void level_group_list(GameFrame& f);
// The view edges: the black borders that frame a view smaller than the screen, and the view
// anchor inside them.
void layout_view_edges(GameFrame& f);
// Effects of kind 7 that fell 3000 pixels below the view's bottom are destroyed.
void destroy_fallen_effects(GameFrame& f);
