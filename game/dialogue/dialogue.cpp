#include "game/dialogue/dialogue.h"

// Least bodies: the full behaviour comes with the dialogue subsystem.

void layout_textbox_portrait(GameFrame&) {}
