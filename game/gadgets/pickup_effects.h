#pragma once
// What the pickups of hearts and keys show: a half-opaque flash and puffs of coloured smoke.

#include "runtime/platform/draw_types.h"

class GameFrame;
class Sprite;

// A flash at (x, y) on the Sprites layer: frame 12, half opaque, fading fast.
Sprite* pickup_flash(GameFrame& f, double x, double y);
// A puff of "Smoke 1" at (x, y) behind everything on the Sprites layer, flying out at 125-225
// pixels a second in any direction (speed drawn first), tinted (its alpha kept).
void pickup_puff(GameFrame& f, double x, double y, Color tint);
