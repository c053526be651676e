#include "game/dialogue/dialogue.h"

// Least bodies: the full behaviour comes with the dialogue subsystem.

void run_cutscene_group(GameFrame&) {}

void layout_textbox_portrait(GameFrame&) {}
