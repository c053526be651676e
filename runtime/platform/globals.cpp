/*
 * Fills a GlobalValues block with its starting state in two passes over the same numbers. The
 * second overwrites part of the first, so init_global_values has to run before
 * apply_engine_globals; in the other order start_story_point would end at 20 instead of -1.
 */
#include "runtime/platform/globals.h"

#include <initializer_list>

namespace gv = global_value;

// Writes only entries that differ from the constructor's zeros and empty strings, so on a block
// already in use the others keep their old contents.
void init_global_values(GlobalValues& block) {
  auto& n = block.numbers;
  n[gv::view_zoom] = 1.0;
  n[gv::dialogue_choice_result] = -1.0;
  n[gv::screen_width] = 1280;
  n[gv::screen_height] = 720;
  n[gv::textbox_life_rate] = 1.5;
  n[gv::overlay_visibility] = 100;
  n[gv::reset_value_34] = 45;
  n[gv::weather_enabled] = 1.0;
  n[gv::view_width] = 1280;
  n[gv::view_height] = 720;
  n[gv::boost_level] = 1.0;
  n[gv::music_enabled] = 1.0;
  n[gv::ability_key_count] = 3.0;
  n[gv::pending_story_point] = -1.0;
  n[gv::start_story_point] = 20.0;
  n[gv::controls_mode] = 1.0;
  n[gv::platform_variant] = 1.0;
  n[gv::pad_prompt_kind] = 1.0;

  // These hold the one-character text "0", not the empty string the other entries start with.
  for (int index : std::initializer_list<int>{global_text::area_name_text, global_text::textbox_request, global_text::pending_area,
                                              global_text::pending_room, 63, global_text::leaving_room})
    block.strings[index].assign(1, '0');
  // GCC 12 at -O2 takes the inlined copy of this one-letter text into the value's string for one
  // of up to 2^63 bytes that may overlap itself (a false -Wrestrict inside std::string).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  for (int index : {global_cell::scratch_list, global_cell::scratch_list2}) block.values[index].set_string("0");
#pragma GCC diagnostic pop
}

void apply_engine_globals(GlobalValues& block, bool japanese) {
  auto& n = block.numbers;
  n[gv::start_story_point] = -1.0;
  n[gv::debug_mode] = 0;
  n[gv::music_enabled] = 1.0;
  n[gv::platform_variant] = 2.0;
  n[gv::platform_flag_78] = 0;
  n[84] = 0;
  n[gv::japanese_logos] = 0;
  n[gv::japanese_credits] = 0;
  n[gv::demo_mode] = 0;
  // Both switches were zeroed above, so a later call with false undoes an earlier one with true.
  if (japanese) {
    n[gv::japanese_logos] = 1.0;
    n[gv::japanese_credits] = 1.0;
  }
}
