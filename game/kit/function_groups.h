#pragma once
// Function groups of the Level frame core: event groups that event code calls like functions
// (play a sound, spawn an effect, a random object or a hit box from a property list, change the
// music ...). Each takes only the frames object and reads its arguments from the frame's shared
// parameter block (FunctionParams); a group runs its body only while its gate byte is set, so a
// closed gate makes the call a no-op.
//
// Event code normally calls a group through its call wrapper (the *_call functions below, one per
// group): the wrapper writes the arguments into the block, saves the selections of the lists it
// is given and selects all of their instances, calls the group, and restores the lists. The group
// thus sees every instance whatever the calling event had narrowed, and the caller finds its own
// selection unchanged. The lists come last and default to none:
//
//   play_sound_call(f, sound_id::shell, 1, x, -6);                                 // saves no list
//   play_sound_call(f, sound_id::shell, 1, x, -6, {type_id::NPC, type_id::Demo});  // "play_sound_call_t86_3"
//
// The game's event code names a wrapper with a suffix that spells the lists it saves
// (play_sound_call_t86_3: the NPC and Demo lists; _t272 is the Solids group; _multi is NPC,
// N_Controller and ObstacleBox): pass those lists to the one wrapper. Other subsystems write the
// wrappers of their own groups with call_group and numbers_call.

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/objects/sounds.h"

class GameFrame;

using FunctionGroup = void (*)(GameFrame&);
// The instance lists (type or group ids, at most four) a call saves and selects in full.
using SavedLists = std::initializer_list<int>;

// Saves the given lists, selects all of their instances, runs the group and restores the lists.
void call_group(GameFrame& f, FunctionGroup group, SavedLists saved);
// call_group after writing `numbers` into P1, P2, ... and `count` as the parameter count. The
// count may be smaller than the numbers written: a wrapper then clears a slot the group must not
// inherit from an earlier call.
void numbers_call(GameFrame& f, FunctionGroup group, SavedLists saved, std::initializer_list<double> numbers,
                  int count);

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
// (spawn_t223_objects) No gate: P1 count, P2 layer, P3 x, P4 y, T5 animation, P6 and P7 values;
// GadgetPiece objects.
void spawn_gadget_pieces(GameFrame& f);
// (release_t88_objects) function groups flag: releases every MenuElement with value 12 >= 0
// (game/common/event_helpers.cpp).
void release_menu_elements(GameFrame& f);

// --- function groups of the other Level-core parts, defined with them (the cutscene groups and
// their wrappers are in game/cutscenes/cutscenes.h) ---
void end_character_switch(GameFrame& f);
void count_stack_slot_item(GameFrame& f);
// The count itself, without the gate (the title frame's stub gates it with its own byte): the
// active stack slots holding item P1 into scratch_state, the slot counter in scratch_amount.
void count_stack_slot_item_body(GameFrame& f);
void show_boss_health_bar(GameFrame& f);
void set_array_cell_flag(GameFrame& f);
void store_params_in_array(GameFrame& f);
void parry(GameFrame& f);
void play_music_layers(GameFrame& f);

// --- call wrappers ---

// play_sound: P1..P4 as named, count 4, P5 := 0.
void play_sound_call(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume, SavedLists saved = {});
// The sounds of one enemy kind or fight, which always save the same lists: a file names its
// sound once, `constexpr auto sound = kind_sound<type_id::NPC, type_id::TurnerBody>;`, and calls
// sound(f, id, pitch, x, volume) as it would play_sound_call.
template <int... Lists>
void kind_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume) {
  static_assert(sizeof...(Lists) >= 1 && sizeof...(Lists) <= 4, "a call saves one to four lists");
  play_sound_call(f, sound, frequency, x, volume, {Lists...});
}
// play_channel_sound: P1..P4, the channel numbered from 1 in P5, count 5.
void play_channel_sound_call(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                             sound_channel::SoundChannel channel, SavedLists saved = {});

// spawn_effect and spawn_random: the layer by name (case-insensitive; an unknown name is logged
// and gives layer 0) or by index into P1, P2 x, P3 y, T4 list, count 4, P5 := 0.
void spawn_effect_call(GameFrame& f, const std::string& layer, double x, double y, std::string_view list,
                       SavedLists saved = {});
void spawn_effect_call(GameFrame& f, int layer, double x, double y, std::string_view list, SavedLists saved = {});
void spawn_random_call(GameFrame& f, const std::string& layer, double x, double y, std::string_view list,
                       SavedLists saved = {});
void spawn_random_call(GameFrame& f, int layer, double x, double y, std::string_view list, SavedLists saved = {});
// spawn_hitbox: the layer by name, x, y, the hit-box list ("HitPlayer,Damage,10,Width,8,Height,8").
void spawn_hitbox_call(GameFrame& f, const std::string& layer, double x, double y, std::string_view list,
                       SavedLists saved = {});

// Music: P1..P4, count 4 (no P5); the restart takes P1, count 1.
void change_music_call(GameFrame& f, double p1, double p2, double p3, double p4, SavedLists saved = {});
void restart_music_slot_call(GameFrame& f, double slot, SavedLists saved = {});
void play_music_layers_call(GameFrame& f, double p1, double p2, double p3, double p4, SavedLists saved = {});

void save_game_call(GameFrame& f, double slot, SavedLists saved = {});
void end_character_switch_call(GameFrame& f, double p1, SavedLists saved = {});
void count_stack_slot_item_call(GameFrame& f, double item, SavedLists saved = {});
void show_boss_health_bar_call(GameFrame& f, double kind, double maximum, SavedLists saved = {});
void set_array_cell_flag_call(GameFrame& f, double p1, double cell, SavedLists saved = {});
void drop_quads_call(GameFrame& f, double x, double y, double count, SavedLists saved = {});
// spawn_subtractive_effect: P1 x, P2 y, P3 width factor, count 3.
void spawn_subtractive_effect_call(GameFrame& f, double x, double y, double scale, SavedLists saved = {});
void parry_call(GameFrame& f, double p1, double p2, SavedLists saved = {});
void edit_demo_properties_call(GameFrame& f, double demo_identity, const std::string& list, SavedLists saved = {});
// P1..P7, T8, T9, P10, P11, count 11.
void store_params_in_array_call(GameFrame& f, double p1, double p2, double p3, double p4, double p5, double p6,
                                double p7, const std::string& t8, const std::string& t9, double p10, double p11,
                                SavedLists saved = {});
void show_speech_bubble_call(GameFrame& f, const std::string& text, SavedLists saved = {});

