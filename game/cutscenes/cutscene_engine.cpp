#include "game/cutscenes/cutscenes.h"

// Least body: no cutscene plays yet. The full behaviour comes with the cutscene subsystem.
void run_cutscene_group(GameFrame&) {}
