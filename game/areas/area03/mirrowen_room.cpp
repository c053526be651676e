// Room 2 of the island town: the conversations with Mirrowen (the counter "mirrowen", its map
// marker and notices), the laboratory's scene "tulvo_taken" once "postlab" is 1, and the late
// rows of the room's characters.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;
namespace M = alt::Mother;

// The answer line is placed from the first actor with id 5, 80 to its left and 220 above: an actor
// at (600, 1900) gives a line at (520, 1680).
constexpr double kQuestion = 564, kYes = 567, kNo = 566, kAnswerDx = -80, kAnswerDy = -220;
constexpr double kMirrowen = 5, kZoneX = 576, kZoneY = 1920, kLateZoneX = 960, kLateZoneY = 1920;
constexpr double kFarewellText = 3676, kLabLeft = 1900, kLabAbove = 720, kLabWalkTo = 1344;

bool level_starting(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }
double mirrowen(GameFrame& f) { return story_number(f, HT_SLOT(), "mirrowen"); }
void set_mirrowen(GameFrame& f, double v) { f.story_flags()->set_double_cached(HT_SLOT(), "mirrowen", v); }
// The request is one text field on the ControlState, so a second notice in the same pass replaces
// the first.
void notice(GameFrame& f, const char* row) { text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request) = row; }
bool protagonist_free(GameFrame& f) { return value(protagonist(f), M::move1) != special_state::read_sign; }
bool text_shown(GameFrame& f, double id) {
  return count_where(f, type_id::MenuElement, SelectionStart::select_all,
                     [id](FrameObject& e) { return value(e, alt::MenuElement::text_id) == id; }) > 0;
}
// Compares the exact coordinates with no tolerance, so a zone placed even a fraction away is
// passed over.
template <class Fn>
void each_zone_at(GameFrame& f, double x, double y, Fn fn) {
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
    if (z.exact_x == x && z.exact_y == y) fn(z);
  });
}
template <class Fn>
void each_actor(GameFrame& f, double id, Fn fn) {
  for_each_of_kind(f, type_id::Demo, D::id, id, fn);
}

// Gives the zone the row that belongs to the current state; 2 and 13 share one, and a state
// without a row leaves the record as it stands. At 18 the zone is destroyed, but the actors are
// marked for removal only while the room starts, so one that is present when 18 is reached stays
// until a later start.
void mirrowen_rows(GameFrame& f) {
  const char* row = nullptr;
  switch (trunc_i32(mirrowen(f))) {
    case 2:
    case 13: row = "5,570,-160,-212,Mirrowen,5,1,20"; break;
    case 11: row = "5,3662,-160,-212,Mirrowen,5,1,20"; break;
    case 16: row = "5,3673,-160,-212,Mirrowen,5,1,20"; break;
    default: break;
  }
  if (row != nullptr) each_zone_at(f, kZoneX, kZoneY, [&](FrameObject& z) { text(z, alt::TriggerZone::record) = row; });
  if (mirrowen(f) != 18) return;
  if (level_starting(f)) each_actor(f, kMirrowen, [](FrameObject& d) { value(d, D::destroy) = 1; });
  each_zone_at(f, kZoneX, kZoneY, [](FrameObject& z) { z.destroy(); });
}

// Moves "mirrowen" along by one state per test, and the order of the tests matters. The step from
// 12 to 13 stands above the one from 11 to 12, so the notice written on reaching 12 is not
// replaced in the same call. The steps from 16 to 17 and from 17 to 18 stand in rising order and
// can both happen in one pass.
void mirrowen_talk_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  if (mirrowen(f) == 12 && protagonist_free(f)) {
    notice(f, "5,3,569,0");
    set_mirrowen(f, 13);
    story.set_string_cached(HT_SLOT(), "map_wuspel", "71,37,1");
  }
  if (mirrowen(f) == 1 && protagonist_free(f)) {
    notice(f, "5,3,569,0");
    set_mirrowen(f, 2);
    story.set_string_if_absent_cached(HT_SLOT(), "map_wuspel", "71,37,1");
  }
  bool zone = false;
  each_zone_at(f, kZoneX, kZoneY, [&](FrameObject&) { zone = true; });
  if (zone && protagonist_free(f)) mirrowen_rows(f);
  if (mirrowen(f) == 11 && value(protagonist(f), M::move6) == 5) {
    set_mirrowen(f, 12);
    notice(f, "5,11,0,1");
  }
  if (mirrowen(f) == 16 && text_shown(f, kFarewellText)) set_mirrowen(f, 17);
  if (mirrowen(f) == 17 && protagonist_free(f) && global_number(f, global_value::pause_menu_code) == pause_page::none) {
    set_mirrowen(f, 18);
    notice(f, "5,11,0,1");
    story.set_string_cached(HT_SLOT(), "map_wuspel", "");
    story.set_double_if_absent_cached(HT_SLOT(), "mirrowen2", 1);
    story.set_double_if_absent_cached(HT_SLOT(), "-mirrowen2", 1);
  }
}

// Waits until the protagonist is both left of 1900 and above 720: (1899, 719) starts the scene,
// (1900, 719) does not. The scripts are loaded before that test, because he may already stand
// inside the area on the starting pass.
void tulvo_taken_events(GameFrame& f) {
  if (level_starting(f)) load_cutscene_scripts_call(f, "tulvo_taken");
  FrameObject& m = protagonist(f);
  if (m.exact_x >= kLabLeft || m.exact_y >= kLabAbove) return;
  // Writing 2 makes the caller's test for 1 fail, so the scene starts once.
  f.story_flags()->set_double_cached(HT_SLOT(), "postlab", 2);
  value(m, M::move1) = special_state::walk_to_place;
  value(m, M::move3) = kLabWalkTo;
  start_cutscene_call(f, 1);
  each_actor(f, 20, [](FrameObject& d) {
    text(d, D::animation) = "Shotgun Idle";
    value(d, D::nextanim) = 0;
  });
  each_actor(f, 21, [](FrameObject& d) {
    text(d, D::animation) = "Tulvo";
    value(d, D::nextanim) = 0;
  });
}

void section3_room2_late_rows(GameFrame& f) {
  give_actors_row(f, 4, "5,2038,-160,-242,Dremond,4,2");
  give_actors_row(f, 40, "5,2039,-160,-212,Nesrelle,40,2");
  each_zone_at(f, kLateZoneX, kLateZoneY,
               [](FrameObject& z) { text(z, alt::TriggerZone::record) = "5,2034,-160,-212,0,46,1,0,0,28"; });
  give_actors_row(f, 43, "5,2036,-160,-272,0,43,1,0,0,28");
}

}  // namespace

void section3_room2_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (level_starting(f)) {
    with_kept(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject&) { return true; },
              [&](InstanceList&) { release_selected_menu_elements(f); });
  }
  if (global_number(f, global_value::last_textbox_id) == kQuestion) {
    FrameObject* first = nullptr;
    each_actor(f, kMirrowen, [&](FrameObject& d) {
      if (first == nullptr) first = &d;
    });
    // Answer 0 is yes and makes text 567, answer 1 is no and makes text 566; other results make no
    // line.
    const double answer = global_number(f, global_value::dialogue_choice_result);
    if (first != nullptr && (answer == 0 || answer == 1)) {
      Sprite& line = new_sprite(f, type_id::MenuElement, first->exact_x + kAnswerDx, first->exact_y + kAnswerDy,
                                level_layer::text);
      value(line, alt::MenuElement::text_id) = answer == 0 ? kYes : kNo;
    }
  }
  // Showing the yes text opens the conversation at state 1. The write happens only if the key is
  // absent, so it cannot throw a conversation that has gone further back to its start. The key is
  // then present for the next test, and the first step can follow in this same pass.
  if (global_number(f, global_value::last_text_id) == kYes) story->set_double_if_absent_cached(HT_SLOT(), "mirrowen", 1);
  if (story->has_cached(HT_SLOT(), "mirrowen")) mirrowen_talk_events(f);
  if (story_number(f, HT_SLOT(), "postlab") == 1) tulvo_taken_events(f);
  if (level_starting(f) && story->has_cached(HT_SLOT(), "theveldrane")) section3_room2_late_rows(f);
}
