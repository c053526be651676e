#pragma once
// The Level frame's start: the handlers its descriptor runs when the frame is selected. The start
// builds the frame (size, background, the eleven layers, the 31 objects every pass relies on) and
// puts every group flag and event memo in its start state; the first-frame handler then prepares
// the texts, the dialogue table and the tables the events fill, before the first event pass.
// Rooms are loaded later, by the room loader.

#include <array>

#include "game/objects/level_layers.h"

class Frame;
class GameFrame;

// One of the objects the Level start places, in creation order.
struct LevelInitialObject {
  int type_id;
  int x;
  int y;
  int layer;
  bool second_variant;  // the ControlState the Level uses is its type's second variant
};
inline constexpr int kLevelInitialObjectCount = 31;
extern const std::array<LevelInitialObject, kLevelInitialObjectCount> kLevelInitialObjects;

// The descriptor's start handler: frame settings, layers, the initial objects, group flags and
// every subsystem's event state (GameFrame::reset_states).
void level_on_start(GameFrame& f);
// The descriptor's first-frame handler, run once after the first object update.
void level_on_start_events(GameFrame& f);
