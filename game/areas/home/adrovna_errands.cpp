// The errands of actor 447 ("Adrovna"), who stands in rooms of several areas: her trigger row
// follows the story flag "adrovna", her two questions are answered, three item notices are handed
// out with a map mark, and she leaves for good once her story is over.

#include "game/areas/home/home.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"

namespace {

constexpr int kAdrovnaId = 447;
constexpr int kDialogueRow = 5;
constexpr int kRowActorToken = 6;

// Her text ids.
constexpr int first_question = 3963, second_question = 3966, first_answer = 3965, second_answer = 3968;

// The errand's stages, as the story flag "adrovna" holds them.
enum class AdrovnaStage : int {
  talked = 1,
  first_item = 2,
  asked = 3,
  second_asked = 4,
  waiting = 5,
  second_item = 6,
  declined = 10,
  declined_item = 11,
};

constexpr const char* kFirstRow = "5,1681,0,0,Adrovna,447,2";
constexpr const char* kAskRow = "5,3960,0,0,Adrovna,447,2";
constexpr const char* kSecondAskRow = "5,3974,0,0,Adrovna,447,2";
constexpr const char* kPastryMark = "42,49,0";
// Where a new text box opens from her.
constexpr double kBoxDx = -80;
constexpr double kBoxDy = -220;

double stage(GameFrame& f) { return story_number(f, HT_SLOT(), "adrovna"); }
void set_stage(GameFrame& f, AdrovnaStage s) {
  if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), "adrovna", static_cast<int>(s));
}

void open_text_box_at_her(GameFrame& f, int text_id) {
  FrameObject* her = first_selected(f.instances(type_id::Demo));
  if (her == nullptr) her = first_of(f, type_id::Demo);
  Sprite& box = new_sprite(f, type_id::MenuElement, her->exact_x + kBoxDx, her->exact_y + kBoxDy, level_layer::text);
  value(box, alt::MenuElement::text_id) = text_id;
}

void store_adrovna_trigger_row(GameFrame& f, FrameObject& zone) {
  const std::string& row = text(zone, alt::TriggerZone::record);
  if (string_to_int(get_token_default(row, 1)) != kDialogueRow ||
      string_to_int(get_token_default(row, kRowActorToken)) != kAdrovnaId) {
    return;
  }
  if (Hashtable* scene = f.scene_variables()) scene->set_string_if_absent_cached(HT_SLOT(), "adrovnaaa", row);
}

void set_up_adrovna_triggers(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story_has(f, HT_SLOT(), "-varrowyn_done") && story_has(f, HT_SLOT(), "-midway") && story != nullptr) {
    for_each_selected(f.instances(type_id::Demo), [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
    story->set_int_if_absent_cached(HT_SLOT(), "-adrovna_done", 1);
    story->set_int_if_absent_cached(HT_SLOT(), "adrovna_done", 1);
  }
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& zone) { store_adrovna_trigger_row(f, zone); });
  if (!story_has(f, HT_SLOT(), "adrovna")) set_actor_trigger_string_call(f, kFirstRow);
  if (stage(f) == static_cast<int>(AdrovnaStage::asked)) set_actor_trigger_string_call(f, kAskRow);
  if (stage(f) == static_cast<int>(AdrovnaStage::second_asked)) set_actor_trigger_string_call(f, kSecondAskRow);
}

void restore_adrovna_trigger_after_talk(GameFrame& f) {
  const int talking = count_where(f, type_id::MenuElement, SelectionStart::select_all,
                                  [](FrameObject& m) { return value(m, alt::MenuElement::speaker) == kAdrovnaId; });
  if (talking == 0) return;
  if (Hashtable* story = f.story_flags()) story->set_int_if_absent_cached(HT_SLOT(), "adrovna", 1);
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const std::string row = scene->get_string_cached(HT_SLOT(), "adrovnaaa");
  set_actor_trigger_string_call(f, row);
  scene->remove("adrovnaaa");
}

// Her own row back, from the one the room placed (empty when the room placed none).
void give_back_room_row(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const std::string row = scene->get_string_cached(HT_SLOT(), "adrovnaaa");
  set_actor_trigger_string_call(f, row);
  scene->remove("adrovnaaa");
}

void give_adrovna_pastry(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  std::string& notice = text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request);
  if (stage(f) == static_cast<int>(AdrovnaStage::talked)) {
    set_stage(f, AdrovnaStage::first_item);
    notice = "5,16,0,0";
    story->set_string_if_absent_cached(HT_SLOT(), "map_pastry", kPastryMark);
  }
  if (stage(f) == static_cast<int>(AdrovnaStage::waiting)) {
    set_stage(f, AdrovnaStage::second_item);
    give_back_room_row(f);
    notice = "5,18,0,0";
    story->set_string_cached(HT_SLOT(), "map_pastry", kPastryMark);
  }
  if (stage(f) == static_cast<int>(AdrovnaStage::declined)) {
    set_stage(f, AdrovnaStage::declined_item);
    give_back_room_row(f);
    notice = "5,17,0,0";
    story->set_string_cached(HT_SLOT(), "map_pastry", kPastryMark);
  }
}

// One answer per question box: the latch keeps the text id answered, so an answer acts once and
// the box it opens is made once, not again on every update until the dialogue box registers a new
// last text (a "no" would otherwise undo the notice step that follows it, update after update).
bool answer_once(GameFrame& f, double text_id) {
  double& answered = f.state<HomeRoomsState>().adrovna_answered;
  if (answered == text_id) return false;
  answered = text_id;
  return true;
}

void answer_adrovna_question(GameFrame& f) {
  const double answer = global_number(f, global_value::dialogue_choice_result);
  if ((answer != 0 && answer != 1) || !answer_once(f, first_question)) return;
  if (answer == 0) set_stage(f, AdrovnaStage::declined);
  if (answer == 1) {
    set_stage(f, AdrovnaStage::second_asked);
    set_actor_trigger_string_call(f, kSecondAskRow);
    open_text_box_at_her(f, first_answer);
  }
}

void answer_second_question(GameFrame& f) {
  const double answer = global_number(f, global_value::dialogue_choice_result);
  if ((answer != 0 && answer != 1) || !answer_once(f, second_question)) return;
  if (answer == 0) set_stage(f, AdrovnaStage::declined);
  if (answer == 1) {
    set_stage(f, AdrovnaStage::waiting);
    open_text_box_at_her(f, second_answer);
  }
}

}  // namespace

void run_adrovna_events(GameFrame& f) {
  if (global_number(f, global_value::level_started) == 0) {
    if (Hashtable* scene = f.scene_variables()) scene->remove("adrovnaaa");
    set_up_adrovna_triggers(f);
  }
  if (!story_has(f, HT_SLOT(), "adrovna") && scene_has(f, HT_SLOT(), "adrovnaaa")) restore_adrovna_trigger_after_talk(f);
  if (value(*first_of(f, type_id::Mother), alt::Mother::move1) != special_state::read_sign) give_adrovna_pastry(f);
  const double last_box = global_number(f, global_value::last_textbox_id);
  if (last_box != first_question && last_box != second_question) f.state<HomeRoomsState>().adrovna_answered = 0;
  if (last_box == first_question) answer_adrovna_question(f);
  if (last_box == second_question) answer_second_question(f);
}
