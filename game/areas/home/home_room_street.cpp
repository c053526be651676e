// The village street, room "2+": the villagers face the protagonist and offer their lines by
// story progress (rows written into their trigger zones), shown texts become story flags, the
// answer to question 113 is spoken, villager 6 hands out stack slots, the camera is held in three
// parts of the street, and the street's story steps ("sumira", "village17") run in their places
// (home_room_street_steps.cpp).

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

namespace {

// The street's villagers by their Demo "id".
enum Villager : int {
  // A plain enum, so the ids convert by themselves where they meet the objects' numbers and the
  // whole-number tokens of the zone records.
  wenzi = 1,
  sumira = 2,
  worrier = 4,
  brindox = 6,
  watcher = 9,
  answerer = 10,
};

// Effects kinds of this room only.
namespace room_effect {
constexpr int32_t full_screen_picture = -102102;
}  // namespace room_effect

// "brindox": absent until his line is shown, then met, then the gift handed out.
enum class BrindoxStage : int { met = 0, gift_given = 1 };

// The zone is recognised by its exact place. Once moved to (688, 368) it no longer matches
// wenzi_zone, so later rewrites of its record pass it by.
constexpr double kWenziZoneX = 864, kWenziZoneY = 544, kWenziMovedX = 688, kWenziMovedY = 368;
constexpr double kUpperStreetEnd = 5760, kUpperStreetBelow = 580;
constexpr double kQuestionText = 113;
// Both the limit and the amount: 2 slots become 5, while 3 or more get nothing.
constexpr int kStackSlotsGiven = 3;

// Sets 1 when the protagonist is to the right, -1 when he is to the left: a villager at 700 with
// him at 500 gets -1. At the same x the result is 0, unless keep_when_level is set, which leaves
// the old direction alone.
void face_protagonist(GameFrame& f, FrameObject& demo, bool keep_when_level) {
  const double box_x = first_of(f, type_id::Mother)->exact_x;
  if (box_x == demo.exact_x && keep_when_level) return;
  value(demo, alt::Demo::direction) = box_x > demo.exact_x ? 1 : box_x < demo.exact_x ? -1 : 0;
}

// Runs fn on each Demo with this id; when none stands in the room, nothing happens.
template <typename Fn>
void for_villager(GameFrame& f, double id, Fn fn) {
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all, [&](FrameObject& d) { return value(d, alt::Demo::id) == id; }, fn);
}

// True only while a menu element with this text exists, so callers that need to remember it must
// store a flag in the same update.
bool text_shown(GameFrame& f, double text_id) {
  bool shown = false;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& m) {
    shown = shown || value(m, alt::MenuElement::text_id) == text_id;
  });
  return shown;
}

// All four bounds are exclusive: a box exactly on an edge is outside.
bool box_within(FrameObject& box, double x0, double x1, double y0, double y1) {
  return box.exact_x > x0 && box.exact_x < x1 && box.exact_y > y0 && box.exact_y < y1;
}

void full_screen_pictures(GameFrame& f) {
  const auto w = static_cast<float>(global_number(f, global_value::screen_width));
  const auto h = static_cast<float>(global_number(f, global_value::screen_height));
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, alt::Effects::type) == room_effect::full_screen_picture; },
      [&](FrameObject& e) {
        // The size is written again on every update, so the picture follows a change of the screen
        // size.
        Sprite& s = sprite_of(e);
        s.set_width(w);
        s.set_height(h);
      });
}

void keep_carried_objects_on_the_upper_street(GameFrame& f) {
  for_each_where(
      f, type_id::NPC, SelectionStart::select_all,
      [](FrameObject& n) {
        // Limits liftable objects above y 580 at x 5760; lower down the street they may go
        // further.
        return value(n, alt::NPC::liftable) > lift_state::not_liftable && n.exact_x > kUpperStreetEnd && n.exact_y < kUpperStreetBelow;
      },
      [](FrameObject& n) {
        n.set_x(kUpperStreetEnd);
        // The object keeps its own x besides its position, and both are set so that they agree.
        value(n, alt::NPC::x) = kUpperStreetEnd;
      });
}

bool wenzi_zone(FrameObject& z) { return z.exact_x == kWenziZoneX && z.exact_y == kWenziZoneY; }

// Moves the trigger zone and the villager to the same spot, so that his lines are still offered
// where he stands. A repeated call finds no zone at the old place and only puts him where he
// already is.
void relocate_wenzi_trigger(GameFrame& f) {
  for_each_where(f, type_id::TriggerZone, SelectionStart::select_all, wenzi_zone, [](FrameObject& z) {
    z.set_position(kWenziMovedX, kWenziMovedY);
    text(z, alt::TriggerZone::record) = "5,54,-160,-180,Wenzi,1";
  });
  for_villager(f, Villager::wenzi, [](FrameObject& d) { d.set_position(kWenziMovedX, kWenziMovedY); });
}

void wenzi_and_the_watcher(GameFrame& f, Hashtable& story) {
  FrameObject& box = *first_of(f, type_id::Mother);
  // While a scene step is running he keeps the direction he has.
  if (value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) == 0) {
    for_villager(f, Villager::wenzi, [&](FrameObject& d) { face_protagonist(f, d, false); });
  }
  for_villager(f, Villager::sumira, [&](FrameObject& d) {
    // She turns only in her "Default" animation; in another one her direction is left alone.
    if (text(d, alt::Demo::animation) == "Default") face_protagonist(f, d, false);
  });
  const double clock = value(box, alt::Mother::move2);
  const auto half = static_cast<float>(global_number(f, global_value::screen_width)) * 0.5f;
  // The move happens during the bed rest, in a short window of its clock (above 90, below 95)
  // rather than on one exact value, which a clock moving in uneven steps could miss.
  if (value(box, alt::Mother::move1) == special_state::bed_rest && box.exact_x < half && clock > 90 && clock < 95) {
    relocate_wenzi_trigger(f);
  }
  const double progress = story.get_number_cached(HT_SLOT(), story_flag::village17);
  // The watcher stays for the whole numbers 2 to 5 only: at 3 he is kept, at 1, 3.5 or 6 he is
  // removed.
  if (progress < 2 || progress > 5 || progress != trunc_i32(progress)) {
    SelectionGuard guard(f, {type_id::Demo, type_id::TriggerZone}, SelectionStart::select_all);
    with_kept(
        f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == as_number(Villager::watcher); },
        [&](InstanceList& watchers) {
          // He is marked through his own destroy value here, not destroyed on the spot.
          for_each_selected(watchers, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
          match_location_tokens(f);
        });
  }
  if (progress >= 2) {
    for_each_where(f, type_id::TriggerZone, SelectionStart::select_all, wenzi_zone,
                   [](FrameObject& z) { text(z, alt::TriggerZone::record) = "5,92,-128,-242,Wenzi,1"; });
  }
}

// The answer to question 113 is spoken once per answer: the choice stays in the globals after the
// box has closed, so without the latch a new bubble would come on every update.
void show_question_113_answer(GameFrame& f) {
  // The latch lives in the frame's state, so it lasts from one update to the next.
  HomeRoomsState& state = f.state<HomeRoomsState>();
  const double answer = global_number(f, global_value::dialogue_choice_result);
  const bool asked = global_number(f, global_value::last_textbox_id) == kQuestionText && answer >= 0;
  if (!asked) {
    // Another text box or a negative answer opens the latch again, so that the next answer to the
    // question is spoken too.
    state.question_113_answered = false;
    return;
  }
  if (state.question_113_answered) return;
  state.question_113_answered = true;
  static constexpr double kAnswerTexts[] = {119, 116, 118, 245};
  // Only 0 to 3 may index the table: 0 gives text 119 and 3 gives 245, while 4 or 1.5 shows no
  // bubble. The latch is already closed by then, so such a value is not looked at again until it
  // reopens.
  if (answer != 0 && answer != 1 && answer != 2 && answer != 3) return;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const float half = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
  // The place is relative to the view anchor: with a view 1280 wide and the anchor at x 0, the
  // bubble comes at 640 - 112 = 528.
  Sprite& bubble = new_sprite(f, type_id::MenuElement, half + anchor.exact_x - 112, anchor.exact_y + 250, level_layer::hud);
  value(bubble, alt::MenuElement::speaker) = Villager::answerer;
  value(bubble, alt::MenuElement::text_id) = kAnswerTexts[trunc_i32(answer)];
}

void give_brindox_stack_slots(GameFrame& f, Hashtable& story) {
  if (story.get_number_cached(HT_SLOT(), "stackslots") >= kStackSlotsGiven) return;
  Hashtable* scene = f.scene_variables();
  // Without scene variables only the notice is dropped; the slots are still given.
  if (scene != nullptr) {
    scene->set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::result_notice);
    scene->remove("GotElse1");
    scene->remove("GotElse2");
    scene->set_int_if_absent_cached(HT_SLOT(), "gotelse1", 3579);
    scene->set_int_if_absent_cached(HT_SLOT(), "gotelse2", 3580);
  }
  // raise_stack_slots_by_three
  if (story.get_number_cached(HT_SLOT(), "stackslots") < kStackSlotsGiven) story.add_int_cached(HT_SLOT(), "stackslots", kStackSlotsGiven);
  // Must follow the raise, so that the active count takes in the new slots: 2 becomes 5 in both.
  story.set_double_cached(HT_SLOT(), "stackactive", story.get_number_cached(HT_SLOT(), "stackslots"));
}

void run_brindox_actor_events(GameFrame& f, Hashtable& story) {
  for_villager(f, Villager::brindox, [&](FrameObject& d) { face_protagonist(f, d, true); });
  // The zone is found by the sixth token of its record, the villager's id. The new record ends in
  // 6 as well, so it goes on matching. As the flag is set further down, the record changes on the
  // update after text 69 is first seen.
  if (story.has_cached(HT_SLOT(), story_flag::brindox)) {
    for_each_where(
        f, type_id::TriggerZone, SelectionStart::select_all,
        [](FrameObject& z) { return string_to_int(get_token_default(text(z, alt::TriggerZone::record), 6)) == Villager::brindox; },
        [](FrameObject& z) { text(z, alt::TriggerZone::record) = "5,72,-160,-220,brindox,6"; });
  }
  // Written only when absent, so showing the text again cannot turn "gift given" back into "met"
  // and hand out the slots twice.
  if (text_shown(f, 69)) story.set_int_if_absent_cached(HT_SLOT(), story_flag::brindox, static_cast<int>(BrindoxStage::met));
  FrameObject& box = *first_of(f, type_id::Mother);
  // "Met" is stored as 0, so presence is tested as well as the value. The gift then waits until
  // the protagonist is no longer held and is not reading a sign.
  if (story.has_cached(HT_SLOT(), story_flag::brindox) &&
      story.get_number_cached(HT_SLOT(), story_flag::brindox) == static_cast<int>(BrindoxStage::met) &&
      value(box, alt::Mother::stop) == 0 && value(box, alt::Mother::move1) != special_state::read_sign) {
    // The stage moves on before the gift and whether or not slots are added, so this branch runs
    // once.
    story.set_int_cached(HT_SLOT(), story_flag::brindox, static_cast<int>(BrindoxStage::gift_given));
    give_brindox_stack_slots(f, story);
  }
}

// The flags start at 0 and are written only when absent, so a text shown again does not reset
// progress stored under the same name.
void shown_texts_become_flags(GameFrame& f, Hashtable& story) {
  if (text_shown(f, 55)) story.set_int_if_absent_cached(HT_SLOT(), "sumira", 0);
  if (text_shown(f, 59)) story.set_int_if_absent_cached(HT_SLOT(), "vemmeli", 0);
  if (!story.has_cached(HT_SLOT(), "plimsey")) {
    // Walking through this part of the street counts the same as having seen text 73.
    if (text_shown(f, 73) || box_within(*first_of(f, type_id::Mother), 1600, 2240, 672, 882)) {
      story.set_int_if_absent_cached(HT_SLOT(), "plimsey", 0);
    }
  }
}

// A later call in the same update would win, but the x ranges that home_room_2_events uses do not
// overlap, so it makes at most one of its three holds per update.
void hold_camera(GameFrame& f, double x) { value(*first_of(f, type_id::Scroll), alt::Scroll::forcex) = x; }

}  // namespace

void home_room_2_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  FrameObject& box = *first_of(f, type_id::Mother);
  full_screen_pictures(f);
  keep_carried_objects_on_the_upper_street(f);
  if (home::room_starts(f)) {
    // Stores the protagonist's place on entry as "x,y", the room's scenery point.
    text(home::location(f), alt::LocationObject::scenery) =
        number_to_string(box.exact_x) + "," + number_to_string(box.exact_y);
  }
  wenzi_and_the_watcher(f, *story);
  show_question_113_answer(f);
  // Without this villager in the room, text 69 sets no flag and no slots are given.
  if (first_of_kind(f, type_id::Demo, alt::Demo::id, Villager::brindox) != nullptr) run_brindox_actor_events(f, *story);
  shown_texts_become_flags(f, *story);
  // Tests x only: the camera is held at any height here, while the arrival below also needs y
  // between 1024 and 1410.
  const bool lower_square = box.exact_x > 1562 && box.exact_x < 2286;
  if (lower_square) hold_camera(f, 1920);
  if (lower_square && box.exact_y > 1024 && box.exact_y < 1410) home::run_klemmet_arrival(f, *story);
  home::settle_klemmet(f, *story);
  home::klemmet_on_room_start(f, *story);
  // 4480 is the middle of 3840 to 5120, just as 640 below is the middle of 0 to 1280.
  if (box.exact_x > 3840 && box.exact_x < 5120 && box.exact_y > 720) hold_camera(f, 4480);
  home::village_item_step(f, *story);
  if (box.exact_x < 1280 && box.exact_y < 720) hold_camera(f, 640);
  home::village_story_steps(f, *story);
  // Applied once on entry, and the villager may be absent, so the pointer is checked before his
  // identity is used to edit him alone.
  if (home::room_starts(f) && story->has_cached(HT_SLOT(), "vesh_desert_link")) {
    if (FrameObject* worrier = first_of_kind(f, type_id::Demo, alt::Demo::id, Villager::worrier)) {
      edit_demo_properties_call(f, worrier->get_identity_value(), "!Animation,Worry,#NextAnim,0", {type_id::Demo});
    }
  }
}
