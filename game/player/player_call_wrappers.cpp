// Call wrappers of the protagonist's code, under the names its events call them by: the Level
// core's function groups run with all instances of the companions' or the HUD pieces' lists
// selected.

#include "game/kit/function_groups.h"
#include "game/player/player.h"

void play_sound_call_t71(GameFrame& f, double sound, double frequency, double x, double volume) {
  play_sound_call(f, sound, frequency, x, volume, {type_id::N_Yeska});
}

void play_sound_call_t111(GameFrame& f, double sound, double frequency, double x, double volume) {
  play_sound_call(f, sound, frequency, x, volume, {type_id::N_Harrik3});
}

void count_stack_slot_item_call_t220(GameFrame& f, double item) {
  count_stack_slot_item_call(f, item, {type_id::HudPiece});
}

void spawn_random_call_t220(GameFrame& f, const std::string& layer, double x, double y, const std::string& list) {
  spawn_random_call(f, layer, x, y, list, {type_id::HudPiece});
}

void spawn_effect_call_t220(GameFrame& f, const std::string& layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::HudPiece});
}
