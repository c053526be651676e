/*
 * Turns ordinary C++ arguments into calls of event groups, which can read them only from the
 * frame's parameter block. Each wrapper writes its slots and the parameter count, then goes
 * through call_group, which widens the named lists for the length of the call. Groups with only
 * numbers share numbers_call, spawns share spawn_call, and those with other text arguments fill
 * the block themselves. The block is written before the group runs and is not restored afterwards,
 * unlike the selections.
 */
#include "game/kit/function_groups.h"

#include "game/kit/event_kit.h"
#include "game/kit/kit_hooks.h"

// The guard lives until this function returns, so the lists are restored after the group has
// finished, even if it narrowed them itself. The group pointer is called unchecked and must not be
// null.
void call_group(GameFrame& f, FunctionGroup group, SavedLists saved) {
  SelectionGuard guard(f, saved, SelectionStart::select_all);
  group(f);
}

// Slots past the last number keep what an earlier call left there. A group that calls a wrapper in
// the middle of its own work has its parameters overwritten, so it must keep those it still needs.
void numbers_call(GameFrame& f, FunctionGroup group, SavedLists saved, std::initializer_list<double> numbers,
                  int count) {
  int k = 1;
  for (double v : numbers) set_param(f, k++, v);
  // The count is passed separately because it can differ from the numbers written: play_sound_call
  // writes five and reports 4.
  f.params.count = count;
  call_group(f, group, saved);
}

namespace {

void spawn_call(GameFrame& f, FunctionGroup group, SavedLists saved, int layer, double x, double y,
                std::string_view list) {
  set_param(f, 1, layer);
  set_param(f, 2, x);
  set_param(f, 3, y);
  // Texts have slots of their own under the same numbering: writing text 4 leaves number 4
  // untouched.
  set_text_param(f, 4, list);
  f.params.count = 4;
  // Cleared after the count is set to 4, since slot 5 is no argument of the spawn; it only must
  // not carry over an old value.
  set_param(f, 5, 0.0);
  call_group(f, group, saved);
}

}  // namespace

// The four sound parameters; the wrapper also clears P5, so a later play_channel_sound never
// inherits a channel from an unrelated call.
void play_sound_call(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume, SavedLists saved) {
  numbers_call(f, play_sound, saved, {static_cast<double>(sound), frequency, x, volume, 0.0}, 4);
}

void play_channel_sound_call(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                             sound_channel::SoundChannel channel, SavedLists saved) {
  // The channel is converted to its number counted from 1, so the enum's own value must not be
  // written into P5 directly.
  numbers_call(f, play_channel_sound, saved,
               {static_cast<double>(sound), frequency, x, volume, static_cast<double>(sound_channel::number(channel))}, 5);
}

void spawn_effect_call(GameFrame& f, const std::string& layer, double x, double y, std::string_view list,
                       SavedLists saved) {
  // The name is resolved to an index before anything is written, so the group sees the same
  // numeric P1 as from the overload below.
  spawn_call(f, spawn_effect, saved, f.get_layer_index(layer), x, y, list);
}
void spawn_effect_call(GameFrame& f, int layer, double x, double y, std::string_view list, SavedLists saved) {
  spawn_call(f, spawn_effect, saved, layer, x, y, list);
}
void spawn_random_call(GameFrame& f, const std::string& layer, double x, double y, std::string_view list,
                       SavedLists saved) {
  spawn_call(f, spawn_random, saved, f.get_layer_index(layer), x, y, list);
}
void spawn_random_call(GameFrame& f, int layer, double x, double y, std::string_view list, SavedLists saved) {
  spawn_call(f, spawn_random, saved, layer, x, y, list);
}
void spawn_hitbox_call(GameFrame& f, const std::string& layer, double x, double y, std::string_view list,
                       SavedLists saved) {
  spawn_call(f, spawn_hitbox, saved, f.get_layer_index(layer), x, y, list);
}

// Unlike the sound and spawn wrappers, this clears no extra slot, so P5 still holds whatever the
// last call wrote.
void change_music_call(GameFrame& f, double p1, double p2, double p3, double p4, SavedLists saved) {
  numbers_call(f, change_music, saved, {p1, p2, p3, p4}, 4);
}
void restart_music_slot_call(GameFrame& f, double slot, SavedLists saved) {
  numbers_call(f, restart_music_slot, saved, {slot}, 1);
}

// The group comes from the kit's hooks and is looked up at each call, so the hook must be set
// before the first save.
void save_game_call(GameFrame& f, double slot, SavedLists saved) { numbers_call(f, kit_hooks().save_game, saved, {slot}, 1); }

void drop_quads_call(GameFrame& f, double x, double y, double count, SavedLists saved) {
  numbers_call(f, drop_quads, saved, {x, y, count}, 3);
}
void spawn_subtractive_effect_call(GameFrame& f, double x, double y, double scale, SavedLists saved) {
  numbers_call(f, spawn_subtractive_effect, saved, {x, y, scale}, 3);
}

// A number followed by a text does not fit numbers_call, so the slots are filled here; the count
// of 2 includes the text.
void edit_demo_properties_call(GameFrame& f, double demo_identity, const std::string& list, SavedLists saved) {
  set_param(f, 1, demo_identity);
  set_text_param(f, 2, list);
  f.params.count = 2;
  call_group(f, edit_demo_properties, saved);
}

void show_speech_bubble_call(GameFrame& f, const std::string& text, SavedLists saved) {
  set_text_param(f, 1, text);
  f.params.count = 1;
  call_group(f, kit_hooks().show_speech_bubble, saved);
}

// The wrappers of the groups the common routines, the Level core and the music define.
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
  // The slot number runs on across both kinds: seven numbers fill 1 to 7, the texts take 8 and 9,
  // and the numbers resume at 10. Number slots 8 and 9 are not written and keep their earlier
  // values.
  int k = 1;
  for (double v : {p1, p2, p3, p4, p5, p6, p7}) set_param(f, k++, v);
  set_text_param(f, 8, t8);
  set_text_param(f, 9, t9);
  set_param(f, 10, p10);
  set_param(f, 11, p11);
  f.params.count = 11;
  call_group(f, store_params_in_array, saved);
}
