// The cutscene command set: the dispatcher that runs the command of a line, and the commands that
// act on game-state keys, the clock, the protagonist, music and sound. The commands that find,
// create, move and edit objects are in cutscene_object_commands.cpp.

#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscene_script.h"

#include "game/cutscenes/cutscenes.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/common/player_hold.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "game/player/player.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The argument columns, as the command table names them.
constexpr int c2 = 2, c7 = 7, c8 = 8, c9 = 9, c10 = 10, c11 = 11;

// The transition of a scripted room change, and the fixed third field of its request.
constexpr const char* kScriptedRoomChange = "99,";
constexpr const char* kRequestMiddle = ",1,";
// What the room loader reads as "start the requested change".
constexpr double kStartRoomChange = 0.0;
// The "door" command's suffix of the protagonist's interaction text.
constexpr const char* kRoadblockSuffix = ",roadblock";

bool starts_with(const std::string& word, std::string_view prefix) { return word.rfind(prefix, 0) == 0; }

// Function groups called with no parameters still say so.
void call_without_params(GameFrame& f, FunctionGroup group) {
  f.params.count = 0;
  group(f);
}

void room_command(GameFrame& f, const ScriptLine& line) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  text(location, alt::LocationObject::room_change_request) =
      kScriptedRoomChange + line.text(c7) + "," + line.text(c8) + kRequestMiddle + line.text(c9);
  value(location, alt::LocationObject::room_change_trigger) = kStartRoomChange;
  if (Hashtable* story = f.story_flags()) story->set_double_if_absent_cached(HT_SLOT(), story_flag::skipped_to_room, line.whole(c10));
}

void night_command(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  story->set_double_cached(HT_SLOT(), "night", 1.0 - trunc_i32(story->get_number_cached(HT_SLOT(), "night")));
}

// "random1" to "random3": base + R(c8) - R(c9), drawn in that order, into an existing key only.
void random_command(GameFrame& f, const std::string& word, const ScriptLine& line) {
  const int up = random_int(line.whole(c8));
  const int down = random_int(line.whole(c9));
  if (Hashtable* scene = f.scene_variables()) scene->set_double(word, static_cast<double>(line.whole(c7)) + up - down);
}

// The registers of the "create_" and "edit_" commands.
Value& list_register(GameFrame& f) { return global_cell_value(f, global_cell::scratch_list2); }
Value& layer_register(GameFrame& f) { return global_cell_value(f, global_cell::scratch_list); }

void dispatch(GameFrame& f, const ScriptLine& line, const std::string& word) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr) return;
  if (word == "checkpoint") {
    scene->set_int_if_absent_cached(HT_SLOT(), "make_checkpoint", 0);
  } else if (word == "room") {
    room_command(f, line);
  } else if (word == "load_tracks") {
    play_music_layers_call(f, line.whole(c7), line.whole(c8), line.whole(c9), line.whole(c10));
  } else if (word == "play_track") {
    change_music_call(f, line.whole(c7), line.number(c8), line.number(c9), line.number(c10));
  } else if (word == "reset_track") {
    restart_music_slot_call(f, line.whole(c7));
  } else if (word == "lock_track") {
    call_without_params(f, lock_bgm);
  } else if (word == "unlock_track") {
    call_without_params(f, unlock_bgm);
  } else if (word == "set_time") {
    set(f, CutsceneKey::cutscene, line.whole(c7));
  } else if (word == "set_skiptime") {
    set(f, CutsceneKey::cutscene_skip, line.whole(c7));
    set(f, CutsceneKey::cutscene, line.whole(c7));
  } else if (word == "skip") {
    call_without_params(f, show_skip_prompt);
  } else if (word == "noskip") {
    SelectionGuard guard(f, type_id::HudPiece, SelectionStart::select_all);
    destroy_hud_pieces_of_kind(f, hud_piece_kind::skip_prompt);
  } else if (word == "lock") {
    call_without_params(f, lock_player);
  } else if (word == "unlock") {
    call_without_params(f, unlock_player);
  } else if (word == "zero") {
    call_without_params(f, zero_player_state);
  } else if (word == "toggle_scroll") {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = line.whole(c7);
  } else if (word == "end") {
    set(f, CutsceneKey::finishcutscene, 1);
  } else if (word == "question") {
    set(f, CutsceneKey::cutscene_query, line.whole(c2));
  } else if (word == "slowmo") {
    global_number(f, global_value::slow_motion_timer) = line.whole(c7);
  } else if (word == "night") {
    night_command(f);
  } else if (word == "door") {
    text(*first_of(f, type_id::Tavik), alt::Tavik::interact) = line.text(c7) + kRoadblockSuffix;
  } else if (word == "message") {
    scene->set_int_if_absent(line.text(c7), 0);
  } else if (word == "temp") {
    cutscene_table_command(*scene, line);
  } else if (word == "hash") {
    if (story != nullptr) cutscene_table_command(*story, line);
  } else if (starts_with(word, "random")) {
    random_command(f, word, line);
  } else if (word == "fillmap") {
    set_array_cell_flag_call(f, line.number(c7), line.number(c8));
  } else if (word == "get_pos") {
    set(f, CutsceneKey::cutscene_pos, 1);
    cutscene_get_pos_command(f, line);
  } else if (word == "sound") {
    global_number(f, global_value::scratch_x) = line.whole(c9);
    cutscene_sound_command(f, line);
  } else if (word == "sound2") {
    global_number(f, global_value::scratch_x) = line.whole(c9);
    cutscene_sound2_command(f, line);
  } else if (starts_with(word, "create_")) {
    layer_register(f) = line.cell(c7);
    global_number(f, global_value::scratch_index) = line.whole(c8);
    global_number(f, global_value::scratch_state) = line.whole(c9);
    list_register(f) = line.cell(c10);
    cutscene_create_command(f, line);
  } else if (word == "make_character") {
    cutscene_make_character_command(f, line);
  } else if (word == "make_text") {
    global_number(f, global_value::scratch_index) = line.whole(c8);
    global_number(f, global_value::scratch_state) = line.whole(c9);
    cutscene_make_text_command(f, line);
  } else if (word == "make_wall") {
    numbers_call(f, spawn_wall, {},
                 {double(line.whole(c7)), double(line.whole(c8)), double(line.whole(c9)), double(line.whole(c10)),
                  double(line.whole(c11))},
                 5);
  } else if (starts_with(word, "edit_")) {
    global_number(f, global_value::scratch_index) = line.whole(c7);
    list_register(f) = line.cell(c8);
    cutscene_edit_command(f, line);
  } else if (word == "destroy_wall") {
    numbers_call(f, destroy_wall, {}, {double(line.whole(c7))}, 1);
  } else if (word == "pos") {
    global_number(f, global_value::scratch_index) = line.whole(c8);
    cutscene_pos_command(f, line);
  }
}

// The x a sound is panned by: the held position replaces the line's own x.
double sound_x(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  const double held = scene != nullptr ? get(f, CutsceneKey::cutscene_x) : 0.0;
  return held != 0.0 ? held : global_number(f, global_value::scratch_x);
}

}  // namespace

void run_cutscene_command(GameFrame& f, const ScriptLine& line) {
  // A number in the command column matches no word.
  dispatch(f, line, line.string(scene_column::kCommand));
}

void cutscene_table_command(Hashtable& table, const ScriptLine& line) {
  const std::string& key = line.string(c7);
  const std::string& op = line.string(c8);
  if (op == "=") {
    // The key ends holding the cell, number or text, whether it was there or not.
    if (table.has(key)) table.set_value(key, line.cell(c9));
    if (!table.has(key)) table.set_value_if_absent(key, line.cell(c9));
  } else if (op == "+" || op == "-") {
    // The amount is per second: scene files are written for it, so "+5" adds 5 over a second of
    // passes whatever their rate. Only an existing key changes.
    if (!table.has(key)) return;
    const double amount = line.whole(c9) * game_manager().frame_time;
    table.set_double(key, table.get_number(key) + (op == "+" ? amount : -amount));
  } else if (op == "x") {
    table.remove(key);
  }
}

void cutscene_sound_command(GameFrame& f, const ScriptLine& line) {
  play_sound_call(f, sound_id::from_number(line.whole(c7)), line.number(c8), sound_x(f), line.number(c10));
}

void cutscene_sound2_command(GameFrame& f, const ScriptLine& line) {
  play_channel_sound_call(f, sound_id::from_number(line.whole(c7)), line.number(c8), sound_x(f), line.number(c10),
                          sound_channel::from_number(line.whole(c11)));
}

void destroy_wall(GameFrame& f) {
  run_gated(f, level_flag::spawn_groups_active, [](GameFrame& g) {
    const double id = param(g, 1);
    for_each_where(
        g, type_id::ObstacleBox, SelectionStart::select_all,
        [&](FrameObject& wall) { return value(wall, alt::ObstacleBox::wall_id) == id; },
        [](FrameObject& wall) { wall.destroy(); });
  });
}
