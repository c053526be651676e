// Room exits and arrival: an edge exit finds the room of the area that covers the map cell walked
// into (or leads back when there is none), the protagonist enters the new room at the matching
// place of its edge; a door arrival plays the door's sound; a loaded save restores the character
// switch.

#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/rooms/room_loading.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

namespace L = alt::LocationObject;

// A map row holds 15 cells: a cell number n is column n mod 15, row n div 15 from the origin.
constexpr int kCellsPerMapRow = 15;
// The room table's rows.
constexpr int kTableCells = 1, kTableMapX = 2, kTableMapY = 3, kTableBaseRoom = 4;
// The header cell of the room being left that gives its map x: 0 lies off the map.
constexpr int kHeaderMapX = 4, kHeaderMapY = 5;
constexpr const char* kOutOfBounds = "ERROR: OUT OF BOUNDS.\nReturned to previous room.";
// The door's sound, and the effects volume range: step 9 plays at 0 dB, step 0 at -27 dB.
constexpr double kEffectsVolumeSteps = 10;
constexpr double kEffectsVolumeRangeDb = 30;

// The rooms the demo enters as their variant 1.
constexpr const char* kDemoVariantRooms[] = {"blocky_4+", "blocky_7+", "blocky_14+", "blocky_8+", "desert_23+",
                                             "wood_1+",   "wood_14+",  "wood_12+",   "wood_2+",   "wood_5+",
                                             "wood_8+",   "wood_4+",   "wood_9+"};

double header(GameFrame& f, int column) {
  const Array* map = f.first_data<Array>(type_id::RoomMap);
  return map != nullptr ? map->get2(column, 1).as_number() : 0.0;
}

// The room whose base name is in the scratch text; its variant when the story asks for one. A
// variant key present with 0 or less keeps the base room, as a door request does.
void exit_take_room(GameFrame& f) {
  FrameObject& location = location_object(f);
  const std::string base = global_cell_value(f, global_cell::scratch_list).as_string();
  text(location, L::room) = room_variant(f, text(location, L::area), base);
  value(location, L::exit_result) = exit_result::room_found;
}

}  // namespace

void exit_room_by_edge(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  if (global_number(f, global_value::demo_mode) == 1 && !story->has_cached(HT_SLOT(), "blocky_4+")) {
    for (const char* key : kDemoVariantRooms) story->set_int_if_absent(key, 1);
  }
  FrameObject& location = location_object(f);
  const int exit_x = trunc_i32(scene->get_number_cached(HT_SLOT(), "exit_mapx"));
  const int exit_y = trunc_i32(scene->get_number_cached(HT_SLOT(), "exit_mapy"));
  const Array* table = f.first_data<Array>(type_id::RoomStateTable);
  const int columns = table != nullptr ? table->size_x() : 0;
  for (int c = 1; c <= columns; ++c) {
    global_cell_value(f, global_cell::scratch_list).assign(table->get2(c, kTableBaseRoom));
    const std::string cells = value_to_string(table->get2(c, kTableCells));
    const int origin_x = trunc_i32(table->get2(c, kTableMapX).as_number());
    const int origin_y = trunc_i32(table->get2(c, kTableMapY).as_number());
    const int fields = count_tokens_default(cells) - 1;  // the list ends with a comma
    for (int field = 1; field <= fields; ++field) {
      const int n = string_to_int(get_token(get_token_default(cells, field), 1, "+"));
      if (int64_t{n % kCellsPerMapRow} + origin_x == exit_x && int64_t{n / kCellsPerMapRow} + origin_y == exit_y) {
        exit_take_room(f);
      }
    }
  }
  double& result = value(location, L::exit_result);
  if (result == exit_result::room_found && header(f, kHeaderMapX) == 0) result = 0;  // a room off the map leads back
  if (result == 0) result = exit_result::go_back;
}

void return_to_previous_room(GameFrame& f) {
  FrameObject& location = location_object(f);
  const std::string& left = global_string(f, global_text::leaving_room);
  text(location, L::area) = get_token_default(left, 1);
  text(location, L::room) = get_token_default(left, 2);
  if (auto* message = static_cast<TextHolder*>(f.first_data_instance(type_id::LevelText))) {
    message->text = kOutOfBounds;
    value(*message, alt::LevelText::message_age) = 0;
  }
  value(location, L::exit_result) = 0;
  value(location, L::restore_safe_position) = 1;
}

void place_player_at_edge_entry(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || scene->get_number_cached(HT_SLOT(), "exit_dir") < 1) return;
  const double x = (scene->get_number_cached(HT_SLOT(), "exit_mapx") - header(f, kHeaderMapX) - 1) *
                       global_number(f, global_value::view_width) +
                   scene->get_number_cached(HT_SLOT(), "exit_x_offset");
  const double y = (scene->get_number_cached(HT_SLOT(), "exit_mapy") - header(f, kHeaderMapY)) *
                       global_number(f, global_value::view_height) +
                   scene->get_number_cached(HT_SLOT(), "exit_y_offset");
  first_of(f, type_id::Mother)->set_position(x, y);
}

void play_door_sound(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  if (effects_volume(f) <= 0 || story->has_cached(HT_SLOT(), story_flag::bossrush)) return;
  AudioSystem& audio = audio_system();
  play_sound_by_index_marked(audio, sound_id::door, -1, false);
  // A play that found no free channel leaves the last channel of an earlier play: leave it be.
  if (audio.last_played_channel == nullptr) return;
  const int channel = audio.last_free_channel - 1;
  Hashtable* settings = f.settings();
  const double step = settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting3") : 0;
  set_channel_frequency(audio, channel, 1.0);
  set_channel_volume(audio, channel, -(1 - (step + 1) / kEffectsVolumeSteps) * kEffectsVolumeRangeDb);
}

void restore_character_switch(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const int character = trunc_i32(story->get_number_cached(HT_SLOT(), "character1"));
  if (character > 0) end_character_switch_call(f, character);
  value(*first_of(f, type_id::Mother), alt::Mother::character2) = trunc_i32(story->get_number_cached(HT_SLOT(), "character2"));
}
