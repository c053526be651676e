// The cutscene engine: the clock, the due test and the timing of each line, the start and the end
// of a run.

#include "game/cutscenes/cutscenes.h"

#include "game/areas/extra/ending_scenes.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscene_script.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/common/player_hold.h"
#include "game/objects/object_types.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace cutscene_keys {
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::cutscene, "cutscene"},
    {Key::cutscene_skip, "cutscene_skip"},
    {Key::cutscene_no, "cutscene_no"},
    {Key::cutscene_pos, "cutscene_pos"},
    {Key::cutscene_x, "cutscene_x"},
    {Key::cutscene_y, "cutscene_y"},
    {Key::cutscene_query, "cutscene_query"},
    {Key::finishcutscene, "finishcutscene"},
    {Key::stoptext, "stoptext"},
    {Key::skippo2, "skippo2"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace cutscene_keys

namespace {

using cutscene_keys::Key;
using EndingKey = ending_keys::Key;

// The position register is seen by the line after "get_pos" and emptied for the one after that.
constexpr double kPositionRegisterSpent = 3.0;

// The keys of one run; the random registers outlive it.
void remove_run_keys(GameFrame& f) {
  for (const Key k : {Key::finishcutscene, Key::cutscene, Key::cutscene_pos, Key::cutscene_x, Key::cutscene_y,
                      Key::cutscene_skip, Key::cutscene_no, Key::cutscene_query}) {
    remove(f, k);
  }
}

// The first pass of a run.
void insert_default_keys(GameFrame& f) {
  const GameTable scene = scene_table(f);
  insert(f, Key::finishcutscene, 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "random1", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "random2", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "random3", 0);
  insert(f, Key::cutscene_x, 0);
  insert(f, Key::cutscene_y, 0);
  insert(f, Key::cutscene_pos, 0);
  insert(f, Key::cutscene_skip, -1);
  insert(f, Key::cutscene_query, 0);
}

// The end of a run: the keys go, the protagonist's cutscene mark and the camera's slide targets
// are cleared. The engine is not called again once "cutscene" is gone.
void finish_cutscene(GameFrame& f) {
  remove_run_keys(f);
  value(protagonist(f), alt::Mother::cutscene) = 0.0;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::slidex) = 0.0;
  value(scroll, alt::Scroll::slidey) = 0.0;
}

int slice_number(GameFrame& f) { return trunc_i32(get(f, Key::cutscene_no)); }

// Whether the slice holds any command: a scene file that could not be loaded leaves its slice
// empty.
bool has_commands(const Array& table, int slice) {
  for (int line = 1; line <= table.size_y(); ++line) {
    if (!table.get3(scene_column::kCommand, line, slice).text_or_empty().empty()) return true;
  }
  return false;
}

void log_refused(const char* why, int slice) {
  log_write_string("Cutscene ");
  log_write_int(slice);
  log_write_string(why);
  log_write_char('\n');
}

// A run whose slice was never loaded or failed to load would hold the protagonist for good:
// nothing in it could end it. Such a run ends on its first pass, and the protagonist is given
// back (the caller locks it after starting the run, so the release comes after the lock). A
// loaded script runs as it is written, an "end" line or another group ending it.
bool run_can_end(GameFrame& f) {
  const Array* table = f.first_data<Array>(type_id::CutsceneTable);
  const int slice = slice_number(f);
  if (table == nullptr || slice < 1 || slice > table->size_z() || !has_commands(*table, slice)) {
    log_refused(" is not loaded: the cutscene ends", slice);
    return false;
  }
  return true;
}

// A dialogue box that waits for the player: a live box id and neither a life nor a kill timer.
bool dialogue_box_waits(GameFrame& f) {
  return count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& box) {
           return value(box, alt::MenuElement::element_id) > 0.0 && value(box, alt::MenuElement::life) == 0.0 &&
                  value(box, alt::MenuElement::kill_timer) == 0.0;
         }) > 0;
}

void run_due_lines(GameFrame& f) {
  double& line_register = global_number(f, global_value::scratch_counter);
  line_register = 0.0;
  // The register lives within one pass.
  set(f, Key::cutscene_pos, 0);
  set(f, Key::cutscene_x, 0);
  set(f, Key::cutscene_y, 0);
  Array* table = f.first_data<Array>(type_id::CutsceneTable);
  if (table == nullptr) return;
  const int lines = table->size_y();
  for (int line = 1; line <= lines; ++line) {
    // The engine counts the lines itself; the register shows the line to the commands' callers.
    line_register = line;
    schedule_cutscene_line(f, ScriptLine{table, line, slice_number(f)});
  }
}

}  // namespace

void abandon_cutscene(GameFrame& f) {
  finish_cutscene(f);
  f.params.count = 0;
  unlock_player(f);
}

bool cutscene_runs(GameFrame& f) { return has(f, Key::cutscene); }

void run_cutscene_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (value(protagonist(f), alt::Mother::cutscene) == 1.0) set_lock_press(f);
  advance_cutscene_clock(f);
  if (!has(f, Key::finishcutscene)) {
    insert_default_keys(f);
    if (!run_can_end(f)) {
      abandon_cutscene(f);
      return;
    }
  }
  if (value(protagonist(f), alt::Mother::move1) != special_state::walk_to_place) run_due_lines(f);
  if (get(f, Key::finishcutscene) == 1.0) finish_cutscene(f);
}

void advance_cutscene_clock(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  double hold = 0.0;
  if (dialogue_box_waits(f)) hold = 1.0;
  if (value(protagonist(f), alt::Mother::move1) == special_state::walk_to_place) hold = 1.0;
  if (hold != 0.0) return;
  if (scene->has_cached(HT_SLOT(), "anusanusanus") || has(f, EndingKey::credit_roll)) return;
  if (get(f, Key::cutscene) <= 0.0) return;
  if (value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::hold_latch) != 0.0) return;
  add(f, Key::cutscene, frame_units());
}

void schedule_cutscene_line(GameFrame& f, const ScriptLine& line) {
  if (f.scene_variables() == nullptr) return;
  const int start = line.whole(scene_column::kStart);
  if (start <= get(f, Key::cutscene_skip)) return;
  if (get(f, Key::cutscene) < start) return;
  if (line.whole(scene_column::kDone) != 0) return;
  run_cutscene_line(f, line);
}

void run_cutscene_line(GameFrame& f, const ScriptLine& line) {
  if (f.scene_variables() == nullptr) return;
  if (get(f, Key::cutscene_pos) > 0.0) {
    add(f, Key::cutscene_pos, 1);
    reset_cutscene_position(f);
  }
  double hold = 0.0;
  const int end = line.whole(scene_column::kEnd);
  const bool last_pass = end != 0 && get(f, Key::cutscene) >= end;
  if (end == 0 || last_pass) line.set(scene_column::kDone, 1.0);
  if (line.whole(scene_column::kInterval) > 0) {
    hold = 1.0;
    const double accumulator = line.number(scene_column::kAccumulator) + frame_units();
    line.set(scene_column::kAccumulator, accumulator);
    if (step_repeating_line(line, accumulator)) hold = 0.0;
  }
  if (last_pass) hold = 0.0;
  if (hold == 0.0) run_cutscene_command(f, line);
}

void reset_cutscene_position(GameFrame& f) {
  if (f.scene_variables() == nullptr || get(f, Key::cutscene_pos) != kPositionRegisterSpent) return;
  set(f, Key::cutscene_pos, 0);
  set(f, Key::cutscene_x, 0);
  set(f, Key::cutscene_y, 0);
}

bool step_repeating_line(const ScriptLine& line, double accumulator) {
  if (accumulator < line.whole(scene_column::kInterval)) return false;
  line.set(scene_column::kAccumulator, 0.0);
  return true;
}
