#include "game/gadgets/gadgets.h"

// Least bodies: the polarity bars, nuts and switches do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void polarity_bar_events(GameFrame&) {}
void polarity_wrench_step(GameFrame&) {}
void polarity_switch_events(GameFrame&) {}
