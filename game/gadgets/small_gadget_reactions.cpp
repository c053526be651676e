#include "game/gadgets/gadgets.h"

// Least bodies: the small reactions (the bashed-rocks feedback, padlocks, puff vents, the components timer) do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void rocks_bashed_feedback(GameFrame&) {}
void link_padlock(GameFrame&, FrameObject&) {}
void puff_vent_update(GameFrame&, FrameObject&) {}
void showcomponents_countdown(GameFrame&) {}
