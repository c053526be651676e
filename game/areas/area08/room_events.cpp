// The city's room events: one group per room, matched by the room string (or by its first token
// before "+"), and the small rooms' events written here: the return scene of the "4" rooms, the
// meeting and the leave scene of "16+", the checkpoint of "27+" and a depth fix in "28+".

#include <string_view>

#include "game/areas/area08/area08.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace {

// Each pass reads the current room from the location object and runs the groups that match it, and
// a later check sees the story flags an earlier group wrote. Work done once per visit sits behind
// the entering pass, work done once per game behind story keys. "seen_orrunfeld" is the progress
// the rooms share: room 16 takes it from 1 to 2, room 27 to 20 and room 4 to 30, and the guard on
// each step keeps it from going back. A scene leaves a room by setting the scene key "goroom",
// which ends as a request on the location object.
constexpr double kReturnWalkX = 800, kReturnLineX = 830;
constexpr double kRoom27Fade = 60;

// `level_started` is 0 when a room load begins, so this holds back work that must not repeat while
// the room runs.
bool entering(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }

// "goroom" from a scene: served once, with the room it leads to.
void serve_goroom(GameFrame& f, const char* request) {
  Hashtable* s = f.scene_variables();
  // Only the key's presence counts, not its value: a "goroom" of 0 is served too.
  if (s == nullptr || !s->has_cached(HT_SLOT(), "goroom")) return;
  s->remove("goroom");
  city_request_room(f, request);
}

void run_city_room4_events(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == city_effect_mark::room4_scene) e.destroy();
  });
  Hashtable& story = *f.story_flags();
  // Before the story key exists the return scene is off, and a "goroom" is left unserved as well.
  if (!story.has_cached(HT_SLOT(), "seen_orrunfeld")) return;
  if (entering(f)) load_cutscene_scripts_call(f, "city_peaceout");
  FrameObject& mother = protagonist(f);
  // The line may already be crossed on the entering pass, so the scripts are loaded above, before
  // the scene can start. Raising the flag to 30 stops the next pass from starting it again.
  if (mother.exact_x <= kReturnLineX && story.get_number_cached(HT_SLOT(), "seen_orrunfeld") < 30) {
    story.set_int_cached(HT_SLOT(), "seen_orrunfeld", 30);
    story.set_int_if_absent_cached(HT_SLOT(), "veldraneb_1+", 1);
    value(mother, alt::Mother::move1) = special_state::walk_to_place;
    // The walk's goal, 800, lies 30 left of the trigger line at 830.
    value(mother, alt::Mother::move3) = kReturnWalkX;
    start_cutscene_call_flag(f, 1, 0);
  }
  serve_goroom(f, "1,city,3+,1,1,1");
}

void run_city_room16_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  if (entering(f)) {
    // This key marks the meeting as begun, and the dispatcher also reads it to switch on the night
    // sky. It is written before that check, so the sky can start in this same pass.
    if (!story.has_cached(HT_SLOT(), "-orrunfeld")) {
      story.set_int_if_absent_cached(HT_SLOT(), "-orrunfeld", 1);
      story.set_string_cached(HT_SLOT(), story_flag::party, "");
      load_cutscene_scripts_call(f, "city_orrunfeld2");
      start_cutscene_call_flag(f, 1, 0);
      value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
    }
    // Only the exact value 1 starts the leave scene; moving it to 2 keeps a later entry from
    // replaying it.
    if (story.has_cached(HT_SLOT(), "seen_orrunfeld") && story.get_number_cached(HT_SLOT(), "seen_orrunfeld") == 1) {
      story.set_int_cached(HT_SLOT(), "seen_orrunfeld", 2);
      story.set_string_cached(HT_SLOT(), story_flag::party, "4,3,2");
      // These inserts leave a key that already exists at its present value.
      story.set_int_if_absent_cached(HT_SLOT(), "city_15+", 1);
      story.set_int_if_absent_cached(HT_SLOT(), "city_12+", 1);
      story.set_int_if_absent_cached(HT_SLOT(), "city_11+", 1);
      story.set_int_if_absent_cached(HT_SLOT(), "city_7+", 1);
      story.set_int_if_absent_cached(HT_SLOT(), "city_4+", 1);
      story.set_int_if_absent_cached(HT_SLOT(), "city_1+", 1);
      load_cutscene_scripts_call(f, "city_orrunfeld_leave");
      start_cutscene_call_flag(f, 1, 0);
    }
  }
  serve_goroom(f, "1,city,27+,1,1,1");
}

// The checkpoint waits for the room to run (not the pass that enters it).
void city_room27_checkpoint(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  // The presence test is needed because an absent key reads as 0, which would pass the "below 20"
  // test and save too early.
  if (global_number(f, global_value::level_started) <= 0 || !story.has_cached(HT_SLOT(), "seen_orrunfeld") ||
      story.get_number_cached(HT_SLOT(), "seen_orrunfeld") >= 20) {
    return;
  }
  // The progress is raised before the save call, so the story flags already hold 20 when the save
  // is made, and the next pass returns above.
  story.set_int_cached(HT_SLOT(), "seen_orrunfeld", 20);
  save_game_call(f, -1);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == city_effect_mark::room27_scene) value(e, alt::Effects::subopacity) = kRoom27Fade;
  });
}

void city_room28_depth_fix(GameFrame& f) {
  // An object moved to the back layer no longer matches the filter, so the count falls to 0 on
  // later passes and the props below are reordered only in a pass that moved something.
  const int moved = for_each_where(
      f, type_id::N_Dunmarrow, SelectionStart::select_all,
      [](FrameObject& d) { return d.layer != nullptr && d.layer->index == level_layer::sprites; },
      [](FrameObject& d) { d.set_layer(level_layer::back); });
  if (moved == 0) return;
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    const Sprite& prop = sprite_of(p);
    if (prop.animation_is("9") && prop.get_frame() == 88) p.move_to_front();
  });
}

}  // namespace

// Needs a location object to exist. A second request in the same pass overwrites the first.
void city_request_room(GameFrame& f, const char* request) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  text(location, alt::LocationObject::room_change_request) = request;
  value(location, alt::LocationObject::room_change_trigger) = 0;
}

void run_section8_room_events(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  // Both names are views, not copies, so the room text must stay unchanged until the last
  // comparison below.
  const std::string_view room = text(location, alt::LocationObject::room);
  // Without a "+" `find` gives `npos` and the token is the whole string: "4" and "4+" both give
  // "4", while "40+" gives "40".
  const std::string_view token = room.substr(0, room.find('+'));
  Hashtable& story = *f.story_flags();
  if (room == "3+") run_city_gates_room(f);
  if (room == "7+") {
    for_each_instance(f, type_id::N_Pirrel, [](FrameObject& o) { o.set_visible(false); });
    for_each_instance(f, type_id::N_Vemmeli, [](FrameObject& o) { o.set_visible(false); });
  }
  if (token == "4") run_city_room4_events(f);
  if (token == "15") city_room15_events(f);
  if (room == "22+" && entering(f)) store_params_in_array_call(f, 8, 50, 1, 50, 39, 576, 400, "city", "23+", 71, 27);
  // The checkpoint further down cannot run in this pass, since it waits for `level_started` to
  // rise above 0.
  if (room == "27+" && entering(f) && !story.has_cached(HT_SLOT(), "-mother2")) {
    load_cutscene_scripts_call(f, "city_orrunfeld");
    start_cutscene_call_flag(f, 1, 0);
    story.set_int_if_absent_cached(HT_SLOT(), "-mother2", 1);
  }
  if (room == "16+") run_city_room16_events(f);
  // An absent "-shard_guy" reads as 0, so the courier's room stays idle until something has
  // started its clock.
  if (room == "26+" && story.get_number_cached(HT_SLOT(), "-shard_guy") > 0) run_shard_courier_room(f);
  if (room == "27+") city_room27_checkpoint(f);
  if (room == "28+") city_room28_depth_fix(f);
  if (room == "29+") city_room29_events(f);
  const double row = value(location, alt::LocationObject::area_row);
  // Rows 15 and 17 are both included. While a pause page is open the sky does not run, so its
  // countdowns and the satellite's drift stand still.
  if (global_number(f, global_value::pause_menu_code) == pause_page::none && story.has_cached(HT_SLOT(), "-orrunfeld") && row >= 15 &&
      row <= 17) {
    run_war_night_sky(f);
  }
}
