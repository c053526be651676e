// The village room "1+", the protagonist's house on two floors: the room's set-up on entry (the
// tool sign, the blocking wall by the stairs, the camera's floor limit), the two opening scenes,
// the visit scene and the closing scenes at home.

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

namespace {

// The story flag "cutsc1": how far the opening has come.
enum class OpeningStage : int {
  first_scene_due = 0,   // the first scene starts on the next update
  first_scene_on = 1,    // the first scene has started; the second waits for the first boss
  second_scene_on = 2,   // the second scene has started; the stair wall stays away from now on
};

// The story flag "endvar": the closing at home.
enum class ClosingStage : int {
  first_area_done = 1,  // set by the first area's closing; the scene "avslut_home" starts here
  home_scene_on = 2,    // the scene plays; its "goroom" sends the protagonist to room "25+"
};

// Effects kinds of this room only.
namespace room_effect {
constexpr int32_t tool_sign = -12;
}  // namespace room_effect

constexpr double kSignX = 496, kSignY = 796, kToolZoneX = 496, kToolZoneY = 880;
constexpr double kStairGadgetX = 816, kStairWallX = 816, kStairWallY = 528, kStairWallSize = 64;
constexpr double kFloorLine = 528, kRoomTopY = 360;
constexpr double kFirstSceneX = 348, kSecondSceneX = 526;
constexpr int kBlackFillFrame = 23;
constexpr double kObjectiveUnset = -1, kObjectiveGoOut = 1726;

// The first token of "tools" as a whole number (0 when the key or the token is missing).
int tools_held(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return 0;
  return string_to_int(get_token(story->get_string_cached(HT_SLOT(), "tools"), 1, ","));
}

double opening_stage(Hashtable& story) { return story.get_number_cached(HT_SLOT(), "cutsc1"); }
bool opening_is(Hashtable& story, OpeningStage stage) {
  return story.has_cached(HT_SLOT(), "cutsc1") && opening_stage(story) == static_cast<int>(stage);
}

void set_scroll_y(GameFrame& f, double y) { first_of(f, type_id::Scroll)->set_y(y); }

void place_protagonist(GameFrame& f, double x) {
  FrameObject& box = *first_of(f, type_id::Mother);
  value(*first_of(f, type_id::Tavik), alt::Tavik::land) = 0;
  value(box, alt::Mother::air) = air_state::grounded;
  value(box, alt::Mother::x) = x;
  value(box, alt::Mother::y) = kFloorLine;
  box.set_y(kFloorLine);
}

void set_up_on_entry(GameFrame& f) {
  if (!home::room_starts(f)) return;
  // The weather's reference point is the room's first zone; a room without one keeps the old point.
  if (!f.instances(type_id::TriggerZone).empty()) {
    FrameObject* zone = first_of(f, type_id::TriggerZone);
    text(home::location(f), alt::LocationObject::scenery) =
        number_to_string(zone->exact_x) + "," + number_to_string(zone->exact_y);
  }
  set_scroll_y(f, kRoomTopY);
}

void tool_sign(GameFrame& f, int tools) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::checkpoint_notice; },
      [](FrameObject& o) { o.set_visible(false); });
  auto is_sign = [](FrameObject& o) { return value(o, alt::Effects::type) == room_effect::tool_sign; };
  global_number(f, global_value::scratch_counter) = 0;
  bool sign_stands = false;
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_sign, [&](FrameObject& sign) {
    sign_stands = true;
    // remove_get_tools_sign: the sign goes once the tools are held.
    if (tools == 1) sign.destroy();
  });
  if (sign_stands) global_number(f, global_value::scratch_counter) = 1;
  if (sign_stands || tools != 0) return;
  Sprite* sign = make_effect(f, kSignX, kSignY, level_layer::back);
  value(*sign, alt::Effects::type) = room_effect::tool_sign;
  sign->set_animation("Get Tools");
  sign->force_frame(1);
  sign->stop_animation();
}

void clear_zones(GameFrame& f, Hashtable& story, int tools) {
  if (tools == 1) {
    for_each_where(
        f, type_id::TriggerZone, SelectionStart::select_all,
        [](FrameObject& z) { return z.exact_x == kToolZoneX && z.exact_y == kToolZoneY; },
        [](FrameObject& z) { z.destroy(); });
  }
  if (tools == 1 && story.get_number_cached(HT_SLOT(), story_flag::objective) == kObjectiveUnset) {
    for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) { z.destroy(); });
    story.set_int_cached(HT_SLOT(), story_flag::objective, kObjectiveGoOut);
  }
}

void stair_wall_and_bubbles(GameFrame& f, Hashtable& story) {
  if (opening_stage(story) < static_cast<int>(OpeningStage::second_scene_on)) {
    for_each_where(
        f, type_id::Gadget, SelectionStart::select_all,
        [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::secret_zone && g.exact_x == kStairGadgetX; },
        [&](FrameObject& g) {
          g.destroy();
          new_wall(f, kStairWallX, kStairWallY, kStairWallSize, kStairWallSize);
        });
  }
  if (story.get_number_cached(HT_SLOT(), story_flag::village17) >= 1) {
    for_each_where(
        f, type_id::Gadget, SelectionStart::select_all,
        [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::help_bubble; },
        [](FrameObject& g) { g.destroy(); });
  }
}

void second_opening_scene(GameFrame& f, Hashtable& story) {
  if (!story.has_cached(HT_SLOT(), "boss1") || !opening_is(story, OpeningStage::first_scene_on)) return;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  value(anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(anchor, alt::ViewAnchor::scene_step) = 1;
  play_music_layers_call(f, 21, 8, 0, 0);
  change_music_call(f, 0, 1, 0.5, 0);
  f.params.count = 0;
  lock_player(f);
  value(*first_of(f, type_id::Mother), alt::Mother::cutscene) = 1;
  place_protagonist(f, kSecondSceneX);
  story.set_int_cached(HT_SLOT(), "cutsc1", static_cast<int>(OpeningStage::second_scene_on));
  set_level_flag(f, level_flag::npc_scenes, true);
}

void first_opening_scene(GameFrame& f, Hashtable& story) {
  if (!opening_is(story, OpeningStage::first_scene_due)) return;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  value(anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  text(anchor, alt::ViewAnchor::autoplay) = "null";
  f.params.count = 0;
  lock_player(f);
  Sprite* fill = make_effect(f, 0, 0, level_layer::hud);
  home::tint_keeping_alpha(*fill, 0, 0, 0);
  value(*fill, alt::Effects::type) = effect_kind::view_overlay;
  fill->force_frame(kBlackFillFrame);
  fill->stop_animation();
  place_protagonist(f, kFirstSceneX);
  story.set_int_cached(HT_SLOT(), "cutsc1", static_cast<int>(OpeningStage::first_scene_on));
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::goy) = kRoomTopY;
  value(scroll, alt::Scroll::y) = kRoomTopY;
  scroll.set_y(kRoomTopY);
}

void visit_scene(GameFrame& f, Hashtable& story) {
  if (!story.has_cached(HT_SLOT(), "vesh") || story.has_cached(HT_SLOT(), "yeska_visits") ||
      story.has_cached(HT_SLOT(), "party_at_yorrendal")) {
    return;
  }
  // The once-per-save flag waits for a scene that can start (not in a hit stop or the pause).
  if (!level_flag_on(f, level_flag::world)) return;
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  story.set_int_if_absent_cached(HT_SLOT(), "yeska_visits", 1);
  load_cutscene_scripts_call(f, "yeska_visits");
  start_cutscene_call(f, 1);
}

// The camera's lower limit follows the floor the protagonist is on, unless a scene holds him.
void floor_limit(GameFrame& f) {
  FrameObject& box = *first_of(f, type_id::Mother);
  if (value(box, alt::Mother::cutscene) == 1) return;
  const float half = static_cast<float>(global_number(f, global_value::view_height)) * 0.5f;
  const double height = global_number(f, global_value::view_height);
  value(*first_of(f, type_id::Scroll), alt::Scroll::bottom) = box.exact_y <= kFloorLine ? half : half + height;
}

}  // namespace

void home_room_1_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const int tools = tools_held(f);
  set_up_on_entry(f);
  tool_sign(f, tools);
  clear_zones(f, *story, tools);
  stair_wall_and_bubbles(f, *story);
  second_opening_scene(f, *story);
  first_opening_scene(f, *story);
  visit_scene(f, *story);
  if (!story->has_cached(HT_SLOT(), "boss1")) {
    for_each_where(
        f, type_id::TriggerZone, SelectionStart::select_all,
        [](FrameObject& z) { return value(z, alt::TriggerZone::kind) == trigger_zone_kind::bed; },
        [](FrameObject& z) { z.destroy(); });
  }
  floor_limit(f);
}

void home_room_1_midway_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  // The scenes start only while the action flag lets them, so their once-only flags wait too.
  const bool scenes_can_start = level_flag_on(f, level_flag::world);
  if (scenes_can_start && !story->has_cached(HT_SLOT(), "-harrikhome")) {
    story->set_int_if_absent_cached(HT_SLOT(), "-harrikhome", 1);
    load_cutscene_scripts_call(f, "end_gohouse");
    start_cutscene_call(f, 1);
    story->set_string_cached(HT_SLOT(), "map_icons", "blocky+51+38+2");
    scene->set_int_if_absent_cached(HT_SLOT(), "map_updated", 0);
  }
  const double closing = story->get_number_cached(HT_SLOT(), "endvar");
  if (scenes_can_start && story->has_cached(HT_SLOT(), "endvar") && closing == static_cast<int>(ClosingStage::first_area_done)) {
    story->set_int_cached(HT_SLOT(), "endvar", static_cast<int>(ClosingStage::home_scene_on));
    load_cutscene_scripts_call(f, "avslut_home");
    start_cutscene_call_flag(f, 1, 0);
  }
  if (story->get_number_cached(HT_SLOT(), "endvar") == static_cast<int>(ClosingStage::home_scene_on) &&
      scene->has_cached(HT_SLOT(), "goroom")) {
    scene->remove("goroom");
    home::request_room_change(f, "99,house,25+,1,0,1");
  }
}
