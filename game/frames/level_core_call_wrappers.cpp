// Call wrappers of the function groups that the cutscene, HUD, parry, character-switch and music
// parts of the Level core define; the wrappers of the sound, spawn and music-request groups are in
// function_groups.cpp.

#include "game/frames/event_kit.h"
#include "game/frames/function_groups.h"

namespace {

// store_params_in_array takes P1..P7, two texts in T8 and T9, then P10 and P11.
void store_params_call(GameFrame& f, std::initializer_list<int> lists, std::initializer_list<double> first_seven,
                       const std::string& t8, const std::string& t9, double p10, double p11) {
  int k = 1;
  for (double v : first_seven) set_param(f, k++, v);
  set_text_param(f, 8, t8);
  set_text_param(f, 9, t9);
  set_param(f, 10, p10);
  set_param(f, 11, p11);
  f.params.count = 11;
  call_group(f, store_params_in_array, lists);
}

// load_cutscene_scripts with one to three scene files in T1..T3, the unused ones empty.
void load_scenes(GameFrame& f, const std::string& first, const std::string& second, const std::string& third,
                 int count) {
  set_text_param(f, 1, first);
  set_text_param(f, 2, second);
  set_text_param(f, 3, third);
  f.params.count = count;
  call_group(f, load_cutscene_scripts, {});
}

}  // namespace

void play_music_layers_call(GameFrame& f, double p1, double p2, double p3, double p4) {
  numbers_call(f, play_music_layers, {}, {p1, p2, p3, p4}, 4);
}

void start_cutscene_call(GameFrame& f, double cutscene) {
  numbers_call(f, start_cutscene, {}, {cutscene, 0.0}, 1);
}
void start_cutscene_call_flag(GameFrame& f, double cutscene, double flag) {
  numbers_call(f, start_cutscene, {}, {cutscene, flag}, 2);
}
void start_cutscene_call_t3(GameFrame& f, double cutscene) {
  numbers_call(f, start_cutscene, {type_id::Demo}, {cutscene, 0.0}, 1);
}

void load_cutscene_scripts_call(GameFrame& f, const std::string& scene_file) {
  load_scenes(f, scene_file, std::string(), std::string(), 1);
}
void load_cutscene_scripts_call2(GameFrame& f, const std::string& first, const std::string& second) {
  load_scenes(f, first, second, std::string(), 2);
}
void load_cutscene_scripts_call3(GameFrame& f, const std::string& first, const std::string& second,
                                 const std::string& third) {
  load_scenes(f, first, second, third, 3);
}

void end_character_switch_call(GameFrame& f, double p1) { numbers_call(f, end_character_switch, {}, {p1}, 1); }

void count_stack_slot_item_call(GameFrame& f, double item) {
  numbers_call(f, count_stack_slot_item, {}, {item}, 1);
}

void show_boss_health_bar_call(GameFrame& f, double kind, double maximum) {
  numbers_call(f, show_boss_health_bar, {}, {kind, maximum}, 2);
}
void show_boss_health_bar_call_t86(GameFrame& f, double kind, double maximum) {
  numbers_call(f, show_boss_health_bar, {type_id::NPC}, {kind, maximum}, 2);
}

void set_array_cell_flag_call(GameFrame& f, double p1, double cell) {
  numbers_call(f, set_array_cell_flag, {}, {p1, cell}, 2);
}

void parry_call_t87_33(GameFrame& f, double p1, double p2) {
  numbers_call(f, parry, {type_id::Effects, type_id::Randoms}, {p1, p2}, 2);
}

void store_params_in_array_call(GameFrame& f, double p1, double p2, double p3, double p4, double p5, double p6,
                                double p7, const std::string& t8, const std::string& t9, double p10,
                                double p11) {
  store_params_call(f, {}, {p1, p2, p3, p4, p5, p6, p7}, t8, t9, p10, p11);
}

void store_params_in_array_call_t162(GameFrame& f, double p1, double p2, double p3, double p4, double p5,
                                     double p6, double p7, const std::string& t8, const std::string& t9,
                                     double p10, double p11) {
  store_params_call(f, {type_id::Gadget}, {p1, p2, p3, p4, p5, p6, p7}, t8, t9, p10, p11);
}
