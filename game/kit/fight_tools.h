#pragma once
// Small helpers every fight and enemy kind shares: the sign of a number, the protagonist, and the
// view's shake. The tick conversion is the kit's `frame_units()` (60 times the frame's seconds).

#include "game/kit/event_kit.h"
#include "game/kit/sign.h"  // sign(v): 1, -1 or 0

// The first Mother, or the list's default object while there is none (as `first_of`).
FrameObject& protagonist(GameFrame& f);
// The first Mother, or null while there is none.
FrameObject* protagonist_or_null(GameFrame& f);

// Shakes the view: the Scroll's shake request, and with `speed` its shake strength as well. It
// writes to the first Scroll, or the list's default object while there is none (as `first_of`);
// nothing when the list has neither.
void shake_view(GameFrame& f, double amount);
void shake_view(GameFrame& f, double amount, double speed);
