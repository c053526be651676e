// Call wrappers of the function groups that the HUD, parry, character-switch, stack-slot, table
// and music-layer parts of the Level core define; the wrappers of the sound, spawn and
// music-request groups are in function_groups.cpp, those of the cutscene groups in
// game/cutscenes/cutscene_start.cpp.

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"

void play_music_layers_call(GameFrame& f, double p1, double p2, double p3, double p4, SavedLists saved) {
  numbers_call(f, play_music_layers, saved, {p1, p2, p3, p4}, 4);
}

void end_character_switch_call(GameFrame& f, double p1, SavedLists saved) {
  numbers_call(f, end_character_switch, saved, {p1}, 1);
}

void count_stack_slot_item_call(GameFrame& f, double item, SavedLists saved) {
  numbers_call(f, count_stack_slot_item, saved, {item}, 1);
}

void show_boss_health_bar_call(GameFrame& f, double kind, double maximum, SavedLists saved) {
  numbers_call(f, show_boss_health_bar, saved, {kind, maximum}, 2);
}

void set_array_cell_flag_call(GameFrame& f, double p1, double cell, SavedLists saved) {
  numbers_call(f, set_array_cell_flag, saved, {p1, cell}, 2);
}

void parry_call(GameFrame& f, double p1, double p2, SavedLists saved) { numbers_call(f, parry, saved, {p1, p2}, 2); }

// store_params_in_array takes P1..P7, two texts in T8 and T9, then P10 and P11.
void store_params_in_array_call(GameFrame& f, double p1, double p2, double p3, double p4, double p5, double p6,
                                double p7, const std::string& t8, const std::string& t9, double p10, double p11,
                                SavedLists saved) {
  int k = 1;
  for (double v : {p1, p2, p3, p4, p5, p6, p7}) set_param(f, k++, v);
  set_text_param(f, 8, t8);
  set_text_param(f, 9, t9);
  set_param(f, 10, p10);
  set_param(f, 11, p11);
  f.params.count = 11;
  call_group(f, store_params_in_array, saved);
}
