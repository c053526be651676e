#include "game/gadgets/gadgets.h"

// Least bodies: the help bubbles do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void help_bubble_group(GameFrame&) {}
void help_ball_trail(GameFrame&) {}
