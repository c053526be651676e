#pragma once
// The title frame ("START"): its start, first-frame events and event list, the settings file,
// the title input, the logos and intro of a fresh start, the title screen scene, the death screen
// of a return from play, the title music and the title's copies of the interface, control,
// text-box and general groups. The frame descriptor forwards to the four handlers below; every
// other group is reached from one step of start_run_events.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "game/objects/sounds.h"

class FrameObject;
class GameFrame;

// --- the frame's handlers ---

// Frame size and background, the eight layers, the initial objects, the group bytes and the
// event markers; records frame index 0.
void start_on_start(GameFrame& frame);
// Once per entry: the game state wiped, the dialogue table loaded, the start-up group bytes; in
// debug mode with a restart slot, straight back to the Level.
void start_on_start_events(GameFrame& frame);
// Every pass: the event list, then the clean-up of fallen effects.
void start_run_events(GameFrame& frame);
// Leaving the title frame: the view anchor's two hand-over values are cleared and new objects
// committed.
void start_on_end(GameFrame& frame);

// The data objects that live through frame changes (the game-state tables, the arrays and text
// holders the whole game shares, the Steam object), each created the first time only. The frame
// must have a layer.
void create_surviving_objects(GameFrame& frame);

// The title frame's group bytes (a group runs while its byte is non-zero), back to these start
// values at every frame start. The function-group and music bytes are GroupFlags'
// start_function_groups_active and start_music_groups_active; the dialogue box and glyph bytes are
// StartDialogueFlags (game/dialogue/dialogue.h).
struct StartGroupFlags {
  uint8_t control_group_on = 1;
  uint8_t input_group_on = 1;
  uint8_t logos_group_on = 0;
  uint8_t intro_state_group_on = 1;
  uint8_t death_group_on = 0;
  uint8_t song_request_group_on = 1;
  uint8_t title_menu_group_on = 1;
  uint8_t textbox_group_on = 1;
  uint8_t tremor_group_on = 1;
};

// The title's memory of timed and run-once conditions of its menu events (the menu copies read
// them).
struct StartEventMarkers {
  static constexpr double kNumberUnset = -9999999.0;
  std::array<double, 22> times{[] {
    std::array<double, 22> a{};
    a.fill(kNumberUnset);
    return a;
  }()};
  std::array<int32_t, 3> passes{-1, -1, -1};
  double clock = 0.0;
};

// --- the event list's groups ---

// Settings: the file read on the first pass of a visit, every missing setting given its default,
// a pending window apply carried out; apply_settings_globals copies two settings into globals.
void load_and_apply_settings(GameFrame& f);
void load_settings_file(GameFrame& f);
void apply_settings_globals(GameFrame& f);

// The window operations the settings apply goes through: the game manager's full-screen switch and
// the platform's display scale. Tests put recorders in their place.
struct TitleDisplay {
  void (*set_fullscreen)(bool on) = nullptr;
  void (*set_display_scale)(int n) = nullptr;
};
TitleDisplay& title_display();

// The title menu's choice lists, once per visit, and which title groups open it.
void init_title_choice_lists(GameFrame& f);

// Keys, control bits and the pad's confirm axis into the scene keys "x", "y", "confirm",
// "deny" and "confirmdeny".
void title_input_group(GameFrame& f);

// Music: the title song a third of a second after "playthedamnmusic", the music group, the title's
// stubs of the music function groups.
void start_title_music(GameFrame& f);
void start_music_group(GameFrame& f);
void change_music_start(GameFrame& f);
void restart_music_slot_start(GameFrame& f);
void play_music_layers_start(GameFrame& f);

// The title's call wrappers: each writes its numbers as P1, P2, ..., sets the count, selects the
// given lists in full for the call and restores them (the Level's call wrappers' rule). The sound
// wrappers also clear P5.
using StartSavedLists = std::initializer_list<int>;
void play_sound_start_call(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                           StartSavedLists saved = {});
void play_channel_sound_start_call(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                                   sound_channel::SoundChannel channel, StartSavedLists saved = {});
void change_music_start_call(GameFrame& f, double p1, double p2, double p3, double p4, StartSavedLists saved = {});
void restart_music_slot_start_call(GameFrame& f, double slot, StartSavedLists saved = {});
void play_music_layers_start_call(GameFrame& f, double p1, double p2, double p3, double p4,
                                  StartSavedLists saved = {});
void count_stack_slot_item_start_call(GameFrame& f, double item, StartSavedLists saved = {});
void show_speech_bubble_start_call(GameFrame& f, const std::string& key, StartSavedLists saved = {});

// The title's function groups of the menus: the stack-slot count (P1 item; the count in
// scratch_state) and the debug speech bubble (the text parameter names a scene key). The title's
// save, save_game_start, is the rooms subsystem's (game/rooms/rooms.h).
void count_stack_slot_item_start(GameFrame& f);
void show_speech_bubble_start(GameFrame& f);
void show_speech_bubble_start_body(GameFrame& f);

// The title's twins of the Level's control, text-box and general groups.
void control_group_start(GameFrame& f);
void textbox_life_group_start(GameFrame& f);
void layout_textbox_portrait_start(GameFrame& f);
void start_general_group(GameFrame& f);

// Button prompts: the device family in demo mode, page 2's pad family, the side prompts.
void start_pad_glyphs(GameFrame& f);
void switch_keyboard_prompts_to_pad(GameFrame& f);
void side_button_prompts(GameFrame& f);

// The title groups' own events (fades, the interface events, view bars, overlays).
void title_widget_fade_out_events(GameFrame& f);
void title_widget_fade_out(GameFrame& f);
void full_opacity_title_widgets(GameFrame& f);
void start_interface_events(GameFrame& f);
void start_view_bars(GameFrame& f);
void start_view_overlays(GameFrame& f);

// The opening of a fresh start: logos, then the intro.
void logos_group(GameFrame& f);
void intro_build(GameFrame& f);
void intro_scroll(GameFrame& f);
void intro_finale(GameFrame& f);
void intro_press_skip(GameFrame& f);
void intro_end(GameFrame& f);

// The title screen scene, and on a return from play the hand-over to the death screen.
void intro_state_group(GameFrame& f);
void title_scene_build(GameFrame& f);

// The death screen of a return from play (the demo's end text in demo mode).
void death_screen_group(GameFrame& f);

// The boss-rush page's record panel (run by the title menu with the panel widgets selected), and
// the developer's record reset.
void boss_rush_records_page(GameFrame& f);
void boss_rush_record_texts(GameFrame& f);
void clear_boss_rush_records(GameFrame& f);

// The title menu: the title pages, the option pages and the exit sequence, all kept in the scene
// table ("menu" the family, "menu2" the page, "applied" the choice clock).
void title_menu_group(GameFrame& f);
// F2 on the title's idle main page opens the developer page (no row leads there).
void developer_page_key(GameFrame& f);
// The title pages: clean-up at a page change, the row counts, the widgets' fade, the list and its
// input, and the builds of the title and option pages.
void title_page_cleanup(GameFrame& f);
void text_panel_slide(GameFrame& f);
void main_page_rows(GameFrame& f);
void difficulty_page_rows(GameFrame& f);
void return_page_rows(GameFrame& f);
void title_panel_fade(GameFrame& f);
void title_page_build(GameFrame& f);
void title_list(GameFrame& f);
void option_page_build(GameFrame& f);
// The option pages' cursor, confirm and value changes; the rows' layout under the panel and the
// values beside them.
void option_pages_group(GameFrame& f);
void option_rows_layout(GameFrame& f);
void option_value_widgets(GameFrame& f);
// The binding pages: a confirmed row's capture (its start, the delay before the runtime takes
// the next input, the wait for its end), the pages' layout and the labels' rebuild.
void begin_binding_capture(GameFrame& f);
void binding_capture_delay(GameFrame& f);
void binding_capture_wait(GameFrame& f);
void binding_page_layout(GameFrame& f);
void binding_label_rebuild(GameFrame& f);
void binding_label_text(GameFrame& f, FrameObject& label);
// What a confirmed or cancelled choice means, once its clock ran out.
void menu_choice_group(GameFrame& f);
// The way out of the title: the black cover, then quit, a game, a demo or a fresh title.
void title_exit_group(GameFrame& f);
void title_exit_dispatch(GameFrame& f);
void start_demo(GameFrame& f);
// Writes the settings table to "data\\settings"; a failed write is logged and reported.
bool save_title_settings(GameFrame& f);
// How a new game leaves the title, its values already in the globals: the title's scene keys
// (its menu state among them) stay behind, the pause code and the music table start at 0, and
// the Level is requested for the next pass.
void start_game_from_title(GameFrame& f);
