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

// Global numbers that have a name in the event code.
namespace global_value {
enum Index : int {
  scratch_counter = 0,
  pause_menu_code = 1,  // 0 none, 99 a room change in progress
  scratch_angle = 3,
  view_zoom = 4,
  scratch_index = 7,
  next_object_id = 8,
  hit_stop_timer = 9,
  scratch_state = 11,
  result_value_2 = 12,  // the play clock: seconds,
  result_value_3 = 13,  // minutes,
  result_value_4 = 14,  // hours
  scratch_x = 19,
  dialogue_choice_cursor = 21,
  dialogue_choice_result = 22,
  screen_width = 25,
  screen_height = 26,
  init_value_28 = 28,
  level_started = 31,
  story_timer = 33,  // the overlay layer's visibility in percent
  reset_value_34 = 34,
  scratch_amount = 37,
  last_textbox_id = 40,
  scratch_toggle = 43,
  shake_timer = 44,  // remaining slow motion
  debug_toggle_5 = 47,
  view_width = 48,
  view_height = 49,
  boost_level = 53,  // view mode: 0 a view half-width of 480, 1 of 640
  last_text_id = 55,
  music_enabled = 56,
  pad_is_xbox = 57,
  save_slot = 61,
  restart_request = 62,
  debug_mode = 64,
  title_value_68 = 68,
  title_value_69 = 69,
  input_device_kind = 71,
  restart_param = 72,
  controls_mode = 73,
  demo_mode = 75,
  challenge_level = 76,
  platform_variant = 77,
  platform_flag_78 = 78,
  dev_keys_enabled = 79,
  pad_prompt_kind = 80,
  debug_scroll_override = 81,
  japanese_logos = 82,
  japanese_credits = 87,
  custom_pad_active = 88,
  challenge_flag = 89,
  pad_is_switch = 90,
};
}  // namespace global_value

// Global strings that have a name in the event code.
namespace global_text {
enum Index : int {
  global_text_36 = 36,
  global_text_54 = 54,
  global_text_60 = 60,
};
}  // namespace global_text

// The generated initial values: every listed number, string and value, with numbers 69 and 77
// still at their generated 20 and 1 (the engine's fixed values replace them afterwards).
void init_global_values(GlobalValues& block);

// The engine's own values that follow the generated ones, and the Japanese switches.
void apply_engine_globals(GlobalValues& block, bool japanese);
