// The cutscene engine: the clock, the due test and the timing of each line, the start and the end
// of a run.

#include "game/cutscenes/cutscenes.h"

#include "game/cutscenes/cutscene_script.h"
#include "game/kit/event_kit.h"
#include "game/common/player_hold.h"
#include "game/objects/object_types.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// The position register is seen by the line after "get_pos" and emptied for the one after that.
constexpr double kPositionRegisterSpent = 3.0;

FrameObject& mother(GameFrame& f) { return *first_of(f, type_id::Mother); }

// The keys of one run; the random registers outlive it.
void remove_run_keys(Hashtable& scene) {
  for (const char* key : {"finishcutscene", "cutscene", "cutscene_pos", "cutscene_x", "cutscene_y", "cutscene_skip",
                          "cutscene_no", "cutscene_query"}) {
    scene.remove(key);
  }
}

// The first pass of a run.
void insert_default_keys(Hashtable& scene) {
  scene.set_int_if_absent_cached(HT_SLOT(), "finishcutscene", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "random1", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "random2", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "random3", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "cutscene_x", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "cutscene_y", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "cutscene_pos", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "cutscene_skip", -1);
  scene.set_int_if_absent_cached(HT_SLOT(), "cutscene_query", 0);
}

// The end of a run: the keys go, the protagonist's cutscene mark and the camera's slide targets
// are cleared. The engine is not called again once "cutscene" is gone.
void finish_cutscene(GameFrame& f, Hashtable& scene) {
  remove_run_keys(scene);
  value(mother(f), alt::Mother::cutscene) = 0.0;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::slidex) = 0.0;
  value(scroll, alt::Scroll::slidey) = 0.0;
}

int slice_number(Hashtable& scene) { return trunc_i32(scene.get_number_cached(HT_SLOT(), "cutscene_no")); }

bool has_end_line(const Array& table, int slice) {
  for (int line = 1; line <= table.size_y(); ++line) {
    if (table.get3(scene_column::kCommand, line, slice).text_or_empty() == "end") return true;
  }
  return false;
}

void log_refused(const char* why, int slice) {
  log_write_string("Cutscene ");
  log_write_int(slice);
  log_write_string(why);
  log_write_char('\n');
}

// A run whose slice was never loaded, failed to load or has no "end" line would hold the
// protagonist for good: nothing could end it. Such a run ends on its first pass, and the
// protagonist is given back (the caller locks it after starting the run, so the release comes
// after the lock).
bool run_can_end(GameFrame& f, Hashtable& scene) {
  const Array* table = f.first_data<Array>(type_id::CutsceneTable);
  const int slice = slice_number(scene);
  if (table == nullptr || slice < 1 || slice > table->size_z()) {
    log_refused(" is not loaded: the cutscene ends", slice);
    return false;
  }
  if (!has_end_line(*table, slice)) {
    log_refused(" has no \"end\" line: the cutscene ends", slice);
    return false;
  }
  return true;
}

void abandon_cutscene(GameFrame& f, Hashtable& scene) {
  finish_cutscene(f, scene);
  f.params.count = 0;
  unlock_player(f);
}

// A dialogue box that waits for the player: a live box id and neither a life nor a kill timer.
bool dialogue_box_waits(GameFrame& f) {
  return count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& box) {
           return value(box, alt::MenuElement::element_id) > 0.0 && value(box, alt::MenuElement::life) == 0.0 &&
                  value(box, alt::MenuElement::kill_timer) == 0.0;
         }) > 0;
}

void run_due_lines(GameFrame& f, Hashtable& scene) {
  double& line_register = global_number(f, global_value::scratch_counter);
  line_register = 0.0;
  // The register lives within one pass.
  scene.set_int_cached(HT_SLOT(), "cutscene_pos", 0);
  scene.set_int_cached(HT_SLOT(), "cutscene_x", 0);
  scene.set_int_cached(HT_SLOT(), "cutscene_y", 0);
  Array* table = f.first_data<Array>(type_id::CutsceneTable);
  if (table == nullptr) return;
  const int lines = table->size_y();
  for (int line = 1; line <= lines; ++line) {
    // The engine counts the lines itself; the register shows the line to the commands' callers.
    line_register = line;
    schedule_cutscene_line(f, ScriptLine{table, line, slice_number(scene)});
  }
}

}  // namespace

void run_cutscene_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (value(mother(f), alt::Mother::cutscene) == 1.0) set_lock_press(f);
  global_number(f, global_value::scratch_counter) = 0.0;
  advance_cutscene_clock(f);
  if (!scene->has_cached(HT_SLOT(), "finishcutscene")) {
    insert_default_keys(*scene);
    if (!run_can_end(f, *scene)) {
      abandon_cutscene(f, *scene);
      return;
    }
  }
  if (value(mother(f), alt::Mother::move1) != special_state::walk_to_place) run_due_lines(f, *scene);
  if (scene->get_number_cached(HT_SLOT(), "finishcutscene") == 1.0) finish_cutscene(f, *scene);
}

void advance_cutscene_clock(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  double& hold = global_number(f, global_value::scratch_counter);
  if (dialogue_box_waits(f)) hold = 1.0;
  if (value(mother(f), alt::Mother::move1) == special_state::walk_to_place) hold = 1.0;
  if (hold != 0.0) return;
  if (scene->has_cached(HT_SLOT(), "anusanusanus") || scene->has_cached(HT_SLOT(), "credit_roll")) return;
  if (scene->get_number_cached(HT_SLOT(), "cutscene") <= 0.0) return;
  if (value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::hold_latch) != 0.0) return;
  scene->add_double_cached(HT_SLOT(), "cutscene", frame_units());
}

void schedule_cutscene_line(GameFrame& f, const ScriptLine& line) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const int start = line.whole(scene_column::kStart);
  if (start <= scene->get_number_cached(HT_SLOT(), "cutscene_skip")) return;
  if (scene->get_number_cached(HT_SLOT(), "cutscene") < start) return;
  if (line.whole(scene_column::kDone) != 0) return;
  global_number(f, global_value::scratch_angle) = 0.0;
  run_cutscene_line(f, line);
}

void run_cutscene_line(GameFrame& f, const ScriptLine& line) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (scene->get_number_cached(HT_SLOT(), "cutscene_pos") > 0.0) {
    scene->add_int_cached(HT_SLOT(), "cutscene_pos", 1);
    reset_cutscene_position(f);
  }
  double& hold = global_number(f, global_value::scratch_angle);
  const int end = line.whole(scene_column::kEnd);
  const bool last_pass = end != 0 && scene->get_number_cached(HT_SLOT(), "cutscene") >= end;
  if (end == 0 || last_pass) line.set(scene_column::kDone, 1.0);
  if (line.whole(scene_column::kInterval) > 0) {
    hold = 1.0;
    double& accumulator = global_number(f, global_value::scratch_index);
    accumulator = line.number(scene_column::kAccumulator) + frame_units();
    line.set(scene_column::kAccumulator, accumulator);
    step_repeating_line(f, line);
  }
  if (last_pass) hold = 0.0;
  if (hold == 0.0) run_cutscene_command(f, line);
}

void reset_cutscene_position(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || scene->get_number_cached(HT_SLOT(), "cutscene_pos") != kPositionRegisterSpent) return;
  scene->set_int_cached(HT_SLOT(), "cutscene_pos", 0);
  scene->set_int_cached(HT_SLOT(), "cutscene_x", 0);
  scene->set_int_cached(HT_SLOT(), "cutscene_y", 0);
}

void step_repeating_line(GameFrame& f, const ScriptLine& line) {
  if (global_number(f, global_value::scratch_index) < line.whole(scene_column::kInterval)) return;
  global_number(f, global_value::scratch_angle) = 0.0;
  line.set(scene_column::kAccumulator, 0.0);
}
