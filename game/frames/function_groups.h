#pragma once
// Function groups of the Level frame core: event groups that event code calls like functions
// (play a sound, spawn an effect, a random object or a hit box from a property list, change the
// music ...). Each takes only the frames object and reads its arguments from the frame's shared
// parameter block (FunctionParams); a group runs its body only while its gate byte is set, so a
// closed gate makes the call a no-op.
//
// Event code normally calls a group through a call wrapper (the *_call functions below): the
// wrapper writes the arguments into the block, saves the selections of the lists it names and
// selects all of their instances, calls the group, and restores the lists. The group thus sees
// every instance whatever the calling event had narrowed, and the caller finds its own selection
// unchanged. The suffix names the lists a wrapper saves (_t86: the NPC list; _multi: NPC,
// N_Controller and ObstacleBox). Other subsystems write their own wrappers with call_group.

#include <initializer_list>
#include <string>

class GameFrame;

using FunctionGroup = void (*)(GameFrame&);

// Saves the named lists, selects all of their instances, runs the group and restores the lists.
void call_group(GameFrame& f, FunctionGroup group, std::initializer_list<int> saved_lists);
// call_group after writing `numbers` into P1, P2, ... and `count` as the parameter count. The
// count may be smaller than the numbers written: a wrapper then clears a slot the group must not
// inherit from an earlier call.
void numbers_call(GameFrame& f, FunctionGroup group, std::initializer_list<int> saved_lists,
                  std::initializer_list<double> numbers, int count);

// --- the Level core's function groups (gates in the comments) ---

// function groups flag: P1 sound (1-based bank index), P2 frequency factor, P3 x for the pan
// (0: centred), P4 volume in dB; play_channel_sound adds P5, the 1-based channel.
void play_sound(GameFrame& f);
void play_channel_sound(GameFrame& f);
// The title frame's twins, gated by its own function-groups byte.
void play_sound_start(GameFrame& f);
void play_channel_sound_start(GameFrame& f);
// music_enabled == 1 and the music groups flag: P1..P4 the request.
void change_music(GameFrame& f);
// As change_music, and only while the scene has no "preventmusic" key: P1 music slot.
void restart_music_slot(GameFrame& f);
// function groups flag: the story flag "bgm_lock" := 1 / 0 (an absent key stays absent).
void lock_bgm(GameFrame& f);
void unlock_bgm(GameFrame& f);
// The music-folder scan of each frame (its function-groups byte).
void scan_music_folder(GameFrame& f);
void scan_music_folder_start(GameFrame& f);

// spawn groups flag: P1 layer index, P2 x, P3 y, T4 property list.
void spawn_effect(GameFrame& f);
void spawn_random(GameFrame& f);
void spawn_hitbox(GameFrame& f);
// spawn groups flag: P1 identity of a Demo object, T2 property list.
void edit_demo_properties(GameFrame& f);
// spawn groups flag: P1 wall id, P2 x, P3 y, P4 width, P5 height.
void spawn_wall(GameFrame& f);
// function groups flag: P1 x, P2 y.
void spawn_burst_effect(GameFrame& f);
// function groups flag: P1 x, P2 y, P3 and P5 values for the goop; the volley takes none.
void spawn_goop_burst(GameFrame& f);
void spawn_goop_volley(GameFrame& f);
// Level flags 2, 6 and 108: P1 x, P2 y, P3 width factor.
void spawn_subtractive_effect(GameFrame& f);
// function groups flag: P1 x, P2 y, P3 count; global scratch_counter is 1 afterwards when the
// drop was refused.
void drop_quads(GameFrame& f);
// No gate: P1 count, P2 layer, P3 x, P4 y, T5 animation, P6 and P7 values.
void spawn_t223_objects(GameFrame& f);
// function groups flag: releases every MenuElement with value 12 >= 0.
void release_t88_objects(GameFrame& f);

// --- function groups of the other Level-core parts, defined with them ---
void start_cutscene(GameFrame& f);
void load_cutscene_scripts(GameFrame& f);
void end_character_switch(GameFrame& f);
void count_stack_slot_item(GameFrame& f);
void show_boss_health_bar(GameFrame& f);
void set_array_cell_flag(GameFrame& f);
void store_params_in_array(GameFrame& f);
void parry(GameFrame& f);
void play_music_layers(GameFrame& f);

// --- call wrappers ---

// play_sound: P1..P4 as named, count 4, P5 := 0.
void play_sound_call(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t86(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t162(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t219(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t272(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t87(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t142_162(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t220(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t3(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t88_3(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_multi(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t88(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t106(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t86_3(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t69_86(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t187(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t69(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t87_3(GameFrame& f, double sound, double frequency, double x, double volume);
void play_sound_call_t246(GameFrame& f, double sound, double frequency, double x, double volume);

// play_channel_sound: P1..P5, count 5.
void play_channel_sound_call(GameFrame& f, double sound, double frequency, double x, double volume,
                             double channel);
void play_channel_sound_call_t3(GameFrame& f, double sound, double frequency, double x, double volume,
                                double channel);
void play_channel_sound_call_t87(GameFrame& f, double sound, double frequency, double x, double volume,
                                 double channel);
void play_channel_sound_call_t69(GameFrame& f, double sound, double frequency, double x, double volume,
                                 double channel);
void play_channel_sound_call_t162(GameFrame& f, double sound, double frequency, double x, double volume,
                                  double channel);

// spawn_effect and spawn_random: the layer by name (case-insensitive; an unknown name is logged
// and gives layer 0) into P1, P2 x, P3 y, T4 list, count 4, P5 := 0.
void spawn_effect_call(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_effect_call_t162(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_effect_call_t87(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_effect_call_t87_layer_index(GameFrame& f, int layer, double x, double y, const std::string& list);
void spawn_effect_call_t220(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_effect_call_t3(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_effect_call_t69(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_effect_call_t69_86(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_effect_call_t86(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_effect_call_t246(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_random_call(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_random_call_t162(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_random_call_t87(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_random_call_t246(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_random_call_t69(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void spawn_random_call_t3(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);

// Music: P1..P4, count 4 (no P5); the restart takes P1, count 1.
void change_music_call(GameFrame& f, double p1, double p2, double p3, double p4);
void change_music_call_t69(GameFrame& f, double p1, double p2, double p3, double p4);
void change_music_call_t86(GameFrame& f, double p1, double p2, double p3, double p4);
void restart_music_slot_call(GameFrame& f, double slot);
void restart_music_slot_call_t86(GameFrame& f, double slot);
void play_music_layers_call(GameFrame& f, double p1, double p2, double p3, double p4);

// Cutscenes: P1 number, P2 := 0 (or the flag), count 1 (2 with the flag).
void start_cutscene_call(GameFrame& f, double cutscene);
void start_cutscene_call_flag(GameFrame& f, double cutscene, double flag);
void start_cutscene_call_t3(GameFrame& f, double cutscene);
// T1 scene-file name, T2 and T3 := empty, count 1.
void load_cutscene_scripts_call(GameFrame& f, const std::string& scene_file);
// Two scene files (T3 := empty, count 2) or three (count 3): cutscene n plays the n-th.
void load_cutscene_scripts_call2(GameFrame& f, const std::string& first, const std::string& second);
void load_cutscene_scripts_call3(GameFrame& f, const std::string& first, const std::string& second,
                                 const std::string& third);

void save_game_call(GameFrame& f, double slot);
void end_character_switch_call(GameFrame& f, double p1);
void count_stack_slot_item_call(GameFrame& f, double item);
void show_boss_health_bar_call(GameFrame& f, double kind, double maximum);
void show_boss_health_bar_call_t86(GameFrame& f, double kind, double maximum);
void set_array_cell_flag_call(GameFrame& f, double p1, double cell);
void drop_quads_call(GameFrame& f, double x, double y, double count);
void parry_call_t87_33(GameFrame& f, double p1, double p2);
void edit_demo_properties_call_t3(GameFrame& f, double demo_identity, const std::string& list);
// P1..P7, T8, T9, P10, P11, count 11; the plain call saves no list, _t162 saves the Gadget list.
void store_params_in_array_call(GameFrame& f, double p1, double p2, double p3, double p4, double p5, double p6,
                                double p7, const std::string& t8, const std::string& t9, double p10,
                                double p11);
void store_params_in_array_call_t162(GameFrame& f, double p1, double p2, double p3, double p4, double p5,
                                     double p6, double p7, const std::string& t8, const std::string& t9,
                                     double p10, double p11);
void show_speech_bubble_call(GameFrame& f, const std::string& text);
