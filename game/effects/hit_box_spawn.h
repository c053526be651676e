#pragma once
// Hit boxes spawned by the effects: the spawn_hitbox function group called as the effects' own
// events call it, with the layer by name (an unknown name is logged and gives layer 0), P2 x, P3 y,
// T4 the hit-box list, count 4 and P5 := 0; the given lists are saved and selected in full.

#include <string>

#include "game/frames/function_groups.h"

void spawn_hitbox_call(GameFrame& f, const std::string& layer, double x, double y, const std::string& list,
                       SavedLists saved = {});
