#pragma once
// The block of values shared by all event code and tied to no object: 256 numbers, 256 strings
// and 256 Values. The game manager builds it once at start-up; the frame holds the same pointer
// and the block survives every frame change.

#include <array>
#include <string>

#include "runtime/scene/value.h"

class GlobalValues {
 public:
  static constexpr int kCount = 256;

  // Numbers 0, strings empty, values the number 0.
  GlobalValues() { numbers.fill(0.0); }

  std::array<double, kCount> numbers;
  std::array<std::string, kCount> strings;
  std::array<Value, kCount> values;
};

// The global values with a fixed meaning, by index: every name the game gives a global, in one
// place. Numbers are global_value::, strings global_text::, Values global_cell::. The "scratch"
// numbers are working registers that event groups pass results in; their values stay behind after
// a call, and some callers rely on that. Complete and stable: adding an event never changes this
// list; an index that is not here has no fixed meaning.
namespace global_value {
enum Index : int {
  scratch_counter = 0,       // loop counters, results left for the caller (drop_quads: 0 done, 1 refused)
  pause_menu_code = 1,       // which menu holds the game (pause_menu:: in game/objects/kinds.h)
  scratch_angle = 3,
  view_zoom = 4,             // divides the sound pan distance; saved as "panwidth" (initial 1)
  frame_countdown = 5,       // a countdown in frames; the story-flag events decrease it while positive
  scratch_index = 7,
  next_object_id = 8,        // running id of text boxes, gadgets and NPCs; 0 at the Level's first frame
  hit_stop_timer = 9,        // remaining hit-stop in frame units; above 0 freezes the Pausables
  // also the result of count_stack_slot_item; start_cutscene keeps Mother cutscene here
  scratch_state = 11,      
  play_clock_seconds = 12,   // the play clock (result_value_2); saved as status item 1
  play_clock_minutes = 13,   // (result_value_3) status item 2
  play_clock_hours = 14,     // (result_value_4) status item 3
  play_clock_fraction = 15,  // (result_value_1) the fraction of the running second
  reset_value_16 = 16,       // saved as status item 5
  death_count = 17,          // counts deaths (reset_value_17); saved as "deaths" and status item 6
  scratch_x = 19,
  scratch_y = 20,            // play_sound leaves it 0
  dialogue_choice_cursor = 21,  // the answer under the question cursor
  dialogue_choice_result = 22,  // the confirmed answer; -1 while there is none (initial -1)
  screen_width = 25,         // 1280: a room cell's width
  screen_height = 26,        // 720
  textbox_life_rate = 28,    // speed factor of a text box's life (init_value_28; initial 1.5)
  auto_aim_block = 29,       // auto-aim runs only while 0
  player_shot_counter = 30,  // running id of the protagonist's shots; kept at or below 1000
  level_started = 31,        // 0 in the first update of a Level visit or room load, then 1
  scratch_offset = 32,       // also the saved "defense", which hazard damage adds
  overlay_visibility = 33,   // the overlay layer's visibility in percent (story_timer; initial 100)
  reset_value_34 = 34,       // saved as status item 4 (initial 45)
  gunpower_value = 35,       // saved "gunpower"
  scratch_amount = 37,
  dialogue_choice_max = 38,  // the highest choice index of the open question (its value 5 - 2)
  last_textbox_id = 40,      // id of the last text box created
  restart_slot = 41,         // 0 normal, above 0 a save slot, below 0 a checkpoint, -10 a scripted restart
  cooldown_value = 42,       // saved "cooldown"
  scratch_toggle = 43,
  slow_motion_timer = 44,    // remaining slow motion: quarter speed while above 0 (shake_timer)
  weather_enabled = 45,      // 1 at the start; at 0 the village's third backdrop is destroyed
  debug_toggle_5 = 47,       // a developer toggle (selects the desert puzzle's solution)
  view_width = 48,           // the visible play area (initial 1280)
  view_height = 49,          // (initial 720)
  view_scale = 50,           // the view edges: scale of the view,
  view_side_border = 51,     // width of the side borders,
  view_top_border = 52,      // height of the top and bottom borders
  boost_level = 53,          // view mode: 0 a view half-width of 480, 1 of 640 (initial 1)
  last_text_id = 55,         // id of the dialogue text shown in this update (0 otherwise)
  music_enabled = 56,        // the music groups run only while 1 (initial 1)
  pad_is_xbox = 57,          // 1 when the last control bit came from a pad (pad_in_use)
  view_fit_option = 58,      // the settings' "option7", copied every pass for the view edges
  save_slot = 61,            // the running game's save slot; -1 after a checkpoint save
  restart_request = 62,      // 1 = a restart requested by the death sequence
  debug_mode = 64,           // 0 off, 1 on, 2 a start point on its way in: off from the first pass of play
  ability_key_count = 65,    // how many "ability" keys the game-state group makes (initial 3)
  pending_story_point = 68,  // a story point to apply; -1 none (title_value_68)
  // the story point of a developer start (title_value_69); copied to 68 in debug mode
  start_story_point = 69,  
  input_device_kind = 71,    // pad configuration: 0 generic, 1 PlayStation family, 2 custom
  restart_param = 72,        // 1 after a death; kept by the save record
  controls_mode = 73,        // 1 normal, -1 confirm and back swapped (initial 1)
  demo_mode = 75,            // 0 off, 1 the demo, 2 the demo ran out
  challenge_level = 76,      // 0 normal, 1 and 2 the challenge levels (saved "difficulty")
  platform_variant = 77,
  platform_flag_78 = 78,     // 0 unless the platform sets it; 1 clears demo_mode after the demo
  // the room-event dispatcher runs while 1; speech bubbles need it (dev_keys_enabled)
  room_events_enabled = 79,
  pad_prompt_kind = 80,      // 0 "xb", 1 "ps" prompts (initial 1)
  debug_scroll_override = 81,  // 2 a free camera, 1 and up a clean capture view
  japanese_logos = 82,       // 1 for Japanese: the logo order (japanese_mode)
  scratch_hit = 83,
  last_saved_slot = 85,      // save_game writes the slot here too
  // Mother character at death: the death screen shows 1 N_Yeska, 2 N_Harrik3 (title_flag_86)
  death_character = 86,    
  japanese_credits = 87,     // 1 for Japanese (japanese_mode in the endings)
  custom_pad_active = 88,
  challenge_flag = 89,       // the relaxed mode chosen with a new game (saved "relaxed")
  pad_is_switch = 90,
  boss_rush_state = 92,      // the boss-rush course 1 .. 4 (0 none); drop_quads' limit
  boss_rush_state2 = 93,     // 1 makes the title reopen the boss-rush page
  expertise = 94,            // saved and restored as "expertise" (it once shared scratch_toggle)
};
}  // namespace global_value

// Global strings with a fixed meaning.
namespace global_text {
enum Index : int {
  // number of the current area's name text (global_text_36); saved as status item 7
  area_name_text = 36,     
  textbox_request = 54,      // a text box request: fields separated by "\" (global_text_54)
  pending_area = 59,         // the area key of the next room load (global_text_59)
  pending_room = 60,         // the room key of the next room load (global_text_60)
  leaving_room = 66,         // "area,room" of the room an edge exit leaves (global_text_66)
};
}  // namespace global_text

// Global Values (number or text) with a fixed meaning.
namespace global_cell {
enum Index : int {
  scratch_list = 24,   // a text scratch: token lists, keys, the "map_icons" entry being read
  scratch_list2 = 27,  // a second text scratch: weakness lists, fonts, property lists
};
}  // namespace global_cell

// The generated initial values: every listed number, string and value, with numbers 69 and 77
// still at their generated 20 and 1 (the engine's fixed values replace them afterwards).
void init_global_values(GlobalValues& block);

// The engine's own values that follow the generated ones, and the Japanese switches.
void apply_engine_globals(GlobalValues& block, bool japanese);
