#pragma once
// The gadgets' placeholder looks, each drawn as the thing its kind is, so that no two kinds of a
// room look alike: a cog as a toothed wheel, a gate as iron bars, a rock as a boulder, a bird, a
// spring-mounted target, the boxes by what they do (a key box with its key, a breakable crate
// with its cracks, a heavy iron box with its weight, a heatable copper box, a stone block), a
// hatch, pulleys and lifts, a lever switch, a tesla coil, a train's car and door, a key, the warp
// room's dial with its destination, the bridge's pillars... The picture a gadget shows is chosen
// by its image's animation and frame, as the rooms and the gadgets' code set them
// (game/rooms/named_objects.cpp gives each code its frame of "Default").

#include <string>

#include "tools/content/placeholder_canvas.h"

// Draws the look of the gadget picture of `animation` at `frame` (from 1); false for a picture
// without one of its own kind (it keeps the plain gadget mark).
bool draw_gadget_look(placeholder::Canvas& c, const std::string& animation, int frame);

// A wooden crate with its cross braces: the demo rooms' crate prop and the gadgets' plain box.
void draw_crate(placeholder::Canvas& c);
