// The save routine: the save record goes into the story flags and the whole table is saved.

#include <string>

#include "game/frames/event_kit.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"

namespace {

// The global numbers of the record's "status" text, in their order: the play clock's seconds,
// minutes and hours, then three progress figures.
constexpr global_value::Index kStatusNumbers[] = {
    global_value::play_clock_seconds, global_value::play_clock_minutes, global_value::play_clock_hours,
    global_value::reset_value_34,     global_value::reset_value_16,     global_value::death_count};

std::string status_record(GameFrame& f) {
  std::string status;
  for (global_value::Index index : kStatusNumbers) {
    status += number_to_string(global_number(f, index));
    status += ',';
  }
  status += global_string(f, global_text::area_name_text);
  return status;
}

}  // namespace

void save_game(GameFrame& f) {
  if (level_flag_on(f, level_flag::function_groups_active)) save_game_body(f);
}

void save_game_body(GameFrame& f) {
  RoomsState& state = f.state<RoomsState>();
  state.save_result = 0;
  const double slot = param(f, 1);
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;  // the accessor has logged the missing table
  std::string path;
  if (slot > 0.0) {
    path = "data\\save" + number_to_string(slot);
  } else if (slot < 0.0) {
    path = "data\\point";
  } else {
    log_write_string("Save slot 0 names no file; nothing saved\n");
    return;
  }
  const std::string status = status_record(f);
  story->set_string_if_absent_cached(HT_SLOT(), "status", status);
  story->set_string_cached(HT_SLOT(), "status", status);
  // Hashtable::save writes atomically and logs a failure; a failed save leaves the result at 0.
  if (story->save(path)) state.save_result = 1;
}
