/*
 * Readies a cutscene: it fills the cutscene table from scene files, one slice per file, and resets
 * the engine's scene keys so that the clock starts at 0 on the chosen slice. The call wrappers put
 * their arguments into the parameters and run the function groups, whose gates lead to the bodies.
 * The steps hand their state on through scratch globals: the saved hold for a start, and the
 * scene, line and column counters for a load. A body entered directly needs its globals set
 * beforehand.
 */
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/cutscenes/scene_columns.h"

#include <string>

#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/object_types.h"
#include "game/rooms/content_numbers.h"
#include "runtime/platform/log.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {


// Joined between app_path() and the scene's name as it stands; no further separator or extension
// is added.
constexpr const char* kSceneFolder = "data\\scene\\";
// P2 of start_cutscene: keep the protagonist's hold as the caller had it.
constexpr int kKeepHold = 1;
// The HUD pieces (value 3) a cutscene start takes off the screen.
constexpr double kCutsceneHudKind = 19;

// load_cutscene_scripts with one to three scene files in T1..T3, the unused ones empty.
void load_scenes(GameFrame& f, const std::string& first, const std::string& second, const std::string& third,
                 int count, SavedLists saved) {
  set_text_param(f, 1, first);
  set_text_param(f, 2, second);
  set_text_param(f, 3, third);
  // The count decides how many slices are built and files read, so the empty texts beyond it are
  // never opened.
  f.params.count = count;
  call_group(f, load_cutscene_scripts, saved);
}

// Numbers of a scene file that no scene comes near, each said in the log (content_numbers.h); the
// commands that take them do their arithmetic so that they play as the nearest value they hold.
void report_damaged_numbers(const Array& file, const std::string& path) {
  // Rows and columns count from 1. Damaged cells are only logged; the file is not changed here,
  // and loading goes on.
  for (int y = 1; y <= file.size_y(); ++y) {
    for (int x = 1; x <= scene_column::kCount; ++x) {
      const Value& cell = file.get2(x, y);
      double v = cell.as_number();
      const bool damaged = cell.is_number() ? beyond_content_range(v) : field_beyond_content_range(cell.text_or_empty(), v);
      if (!damaged) continue;
      log_write_string("Scene file " + path + ", line " + std::to_string(y) + ": column " + std::to_string(x) +
                       " holds " + number_to_string(v) + ", beyond what a scene can use\n");
    }
  }
}

}  // namespace

// Both flags must be on. start_cutscene_body does not ask again, so a caller that enters there has
// to test this first.
bool cutscene_can_start(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world);
}

void start_cutscene(GameFrame& f) {
  if (!cutscene_can_start(f)) return;
  double& hold = value(*first_of(f, type_id::Mother), alt::Mother::cutscene);
  // Saved before the hold is set to 1, because the body restores it from here when P2 is 1. With a
  // hold of 0, P2 = 1 ends with 0 again, and P2 = 0 leaves 1.
  global_number(f, global_value::scratch_state) = hold;
  hold = 1;
  start_cutscene_body(f);
}

void start_cutscene_body(GameFrame& f) {
  if (trunc_i32(param(f, 2)) == kKeepHold) {
    value(*first_of(f, type_id::Mother), alt::Mother::cutscene) = global_number(f, global_value::scratch_state);
  }
  if (f.scene_variables() != nullptr) {
    for (const CutsceneKey k : {CutsceneKey::finishcutscene, CutsceneKey::cutscene, CutsceneKey::cutscene_pos,
                                CutsceneKey::cutscene_x, CutsceneKey::cutscene_y, CutsceneKey::cutscene_skip,
                                CutsceneKey::cutscene_no, CutsceneKey::cutscene_query}) {
      // Clears what an earlier scene left, after which only the clock and the slice are put back.
      // "stoptext" and "skippo2" are not in the list and keep their values.
      remove(f, k);
    }
    insert(f, CutsceneKey::cutscene, 0);
    insert(f, CutsceneKey::cutscene_no, param(f, 1));
  }
  destroy_hud_pieces_of_kind(f, kCutsceneHudKind);
}

void load_cutscene_scripts(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  // The body counts up from whatever this holds, so it must be 0 for the first file to land in
  // slice 1.
  global_number(f, global_value::scratch_counter) = 0;
  load_cutscene_scripts_body(f);
}

void load_cutscene_scripts_body(GameFrame& f) {
  Array* table = f.first_data<Array>(type_id::CutsceneTable);
  if (table == nullptr) return;
  const int scenes = param_count(f);
  table->fill_number(0);
  // Cut to one line, with a slice for each file; load_scene_file adds lines as the files need
  // them.
  table->resize(kSceneLineWidth, 1, scenes);
  for (int k = 1; k <= scenes; ++k) {
    // This number picks both the text parameter with the file name and the slice it fills: 1, 2,
    // 3.
    global_number(f, global_value::scratch_counter) += 1;
    load_scene_file(f);
  }
}

void load_scene_file(GameFrame& f) {
  Array* table = f.first_data<Array>(type_id::CutsceneTable);
  Array* file = f.first_data<Array>(type_id::SceneFile);
  if (table == nullptr || file == nullptr) return;
  const int scene = trunc_i32(global_number(f, global_value::scratch_counter));
  const std::string path = app_path() + kSceneFolder + text_param(f, scene);
  file->load(path);
  report_damaged_numbers(*file, path);
  double& line = global_number(f, global_value::scratch_angle);
  line = 0;
  if (table->size_y() < file->size_y()) table->resize(table->size_x(), file->size_y(), table->size_z());
  for (int y = 1; y <= file->size_y(); ++y) {
    line += 1;
    // copy_scene_line adds 1 per cell, so the column register has to start each line at 0.
    global_number(f, global_value::scratch_index) = 0;
    copy_scene_line(f, scene);
  }
}

// Copies the line that scratch_angle names, which load_scene_file must have advanced first. The
// table's width sets the number of columns, so cells of a wider file are left out.
void copy_scene_line(GameFrame& f, int scene) {
  Array* table = f.first_data<Array>(type_id::CutsceneTable);
  Array* file = f.first_data<Array>(type_id::SceneFile);
  if (table == nullptr || file == nullptr) return;
  const int y = trunc_i32(global_number(f, global_value::scratch_angle));
  double& column = global_number(f, global_value::scratch_index);
  for (int x = 1; x <= table->size_x(); ++x) {
    column += 1;
    table->set_value3(x, y, scene, file->get2(x, y));
  }
}

void start_cutscene_call(GameFrame& f, double cutscene, SavedLists saved) {
  // P2 is filled although the count is 1, because the body reads it without looking at the count;
  // 0 leaves the hold on.
  numbers_call(f, start_cutscene, saved, {cutscene, 0.0}, 1);
}

void start_cutscene_call_flag(GameFrame& f, double cutscene, double flag, SavedLists saved) {
  numbers_call(f, start_cutscene, saved, {cutscene, flag}, 2);
}

void load_cutscene_scripts_call(GameFrame& f, const std::string& scene_file, SavedLists saved) {
  load_scenes(f, scene_file, std::string(), std::string(), 1, saved);
}

void load_cutscene_scripts_call2(GameFrame& f, const std::string& first, const std::string& second,
                                 SavedLists saved) {
  load_scenes(f, first, second, std::string(), 2, saved);
}

void load_cutscene_scripts_call3(GameFrame& f, const std::string& first, const std::string& second,
                                 const std::string& third, SavedLists saved) {
  load_scenes(f, first, second, third, 3, saved);
}
