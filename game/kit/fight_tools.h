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
// The same on a view the caller already holds (a Scroll it selected or looped to).
void shake_view(FrameObject& view, double amount);
void shake_view(FrameObject& view, double amount, double speed);
// Only the shake's strength (the first Scroll's, or the one held), leaving the request as it is.
void set_shake_speed(GameFrame& f, double speed);
void set_shake_speed(FrameObject& view, double speed);
// How fast the shake's strength runs down (it settles back to its default once a shake ends).
void set_shake_settle(GameFrame& f, double rate);
void set_shake_settle(FrameObject& view, double rate);
// Ends a shake at once: no request waiting and no time left.
void stop_view_shake(FrameObject& view);
