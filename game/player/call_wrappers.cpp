// Call wrappers of the protagonist's code: the Level core's function groups run with all
// instances of the companions' or the HUD pieces' lists selected.

#include "game/frames/function_groups.h"
#include "game/player/player.h"

void play_sound_call_t71(GameFrame& f, double sound, double frequency, double x, double volume) {
  numbers_call(f, play_sound, {type_id::N_Yeska}, {sound, frequency, x, volume, 0.0}, 4);
}

void play_sound_call_t111(GameFrame& f, double sound, double frequency, double x, double volume) {
  numbers_call(f, play_sound, {type_id::N_Harrik3}, {sound, frequency, x, volume, 0.0}, 4);
}

void count_stack_slot_item_call_t220(GameFrame& f, double item) {
  numbers_call(f, count_stack_slot_item, {type_id::HudPiece}, {item}, 1);
}

void spawn_random_call_t220(GameFrame& f, const std::string& layer, double x, double y, const std::string& list) {
  set_param(f, 1, f.get_layer_index(layer));
  set_param(f, 2, x);
  set_param(f, 3, y);
  set_text_param(f, 4, list);
  f.params.count = 4;
  call_group(f, spawn_random, {type_id::HudPiece});
}
