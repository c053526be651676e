#include "game/menus/menus.h"

#include "game/frames/event_kit.h"
#include "runtime/scene/hashtable.h"

namespace {

// Each answer of a cutscene question continues this many ticks after the question's start.
constexpr double kTicksPerAnswer = 200;
// Lines this close before the answer's lines count as skipped.
constexpr double kSkipMargin = 10;

}  // namespace

// The rest of the dialogue box's support comes with the dialogue boxes, which extend this file.
void handle_cutscene_skip_query(GameFrame& f) {
  if (Hashtable* scene = f.scene_variables(); scene != nullptr && scene->has_cached(HT_SLOT(), "cutscene")) {
    const double answer = global_number(f, global_value::dialogue_choice_result);
    scene->set_double_cached(HT_SLOT(), "cutscene",
                             scene->get_number_cached(HT_SLOT(), "cutscene_query") + (answer + 1) * kTicksPerAnswer);
    scene->set_double_cached(HT_SLOT(), "cutscene_skip", scene->get_number_cached(HT_SLOT(), "cutscene") - kSkipMargin);
  }
  global_number(f, global_value::dialogue_choice_result) = -1;
  global_number(f, global_value::dialogue_choice_cursor) = 0;
  global_number(f, global_value::last_textbox_id) = 0;
}
