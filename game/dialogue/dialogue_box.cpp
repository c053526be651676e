#include "game/dialogue/dialogue.h"

// Least body: text boxes wait as they were made. The full behaviour comes with the dialogue
// boxes, which replace this file.
void dialogue_box_group(GameFrame&) {}
