// The tower's room events: the blinking props, the rooms' own groups by the room string, and the
// night flag. Each room test is independent; several can hold in one pass.

#include <string>

#include "game/areas/area05/area05.h"
#include "game/areas/home/home.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

constexpr uint8_t kDimmed = 178;
constexpr int kBlinkFrom = 94, kBlinkTo = 96;
constexpr double kRoom6CleanupFrom = 2220;

FrameObject& location(GameFrame& f) { return *first_of(f, type_id::LocationObject); }
const std::string& room(GameFrame& f) { return text(location(f), alt::LocationObject::room); }

bool blinking(FrameObject& o) {
  Sprite& s = sprite_of(o);
  return s.animation_is("5") && s.get_frame() >= kBlinkFrom && s.get_frame() <= kBlinkTo;
}

// The blinking props, on the props the caller selected: the opaque ones dim, and when none was
// opaque they all light up, so they alternate from one pass to the next.
void tower_prop_flicker(GameFrame& f) {
  bool some_dimmed = false;
  with_kept(f, type_id::RoomProp, SelectionStart::keep, [](FrameObject& o) { return o.color.a == kOpaque; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& o) { o.color.a = kDimmed; });
              some_dimmed = true;
            });
  if (!some_dimmed) {
    for_each_selected(f.instances(type_id::RoomProp), [](FrameObject& o) { o.color.a = kOpaque; });
  }
}

}  // namespace

// The leave request: a scene asks to go back to the village.
void tower_leave_request(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  if (!scene.has("leaved")) return;
  scene.remove("leaved");
  FrameObject& loc = location(f);
  text(loc, alt::LocationObject::room_change_request) = "99,house,8+,1,1";
  value(loc, alt::LocationObject::room_change_trigger) = 0;
}

namespace {

void tower_room3_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  if (story.get_number(story_flag::guideflies) < 3) story.set_double(story_flag::guideflies, 3);
  tower_leave_request(f);
}

bool arena_room(int number) { return number >= 2 && number <= 6 && number != 3 && number != 4 && number != 5; }

}  // namespace

int tower_room_number(GameFrame& f) { return string_to_int(get_token(room(f), 1, "+")); }

void tower_roadblock_request(GameFrame& f, int number) {
  text(*first_of(f, type_id::Tavik), alt::Tavik::interact) = int_to_string(number) + ",roadblock";
}

void run_section5_room_events(GameFrame& f) {
  with_kept(f, type_id::RoomProp, SelectionStart::keep, blinking, [&](InstanceList&) {
    tower_prop_flicker(f);
  });
  const std::string& r = room(f);
  if (r == "5+") tower_prison_events(f);
  if (r == "3+") tower_room3_events(f);
  // A key taken in rooms 1 and 15 drops its icon from the map.
  const bool key_taken = story_has(f, HT_SLOT(), "towerkeys") && scene_has(f, HT_SLOT(), "keyget");
  if (r == "1+" && key_taken) rebuild_map_icons_call(f, "tower+50+50+2");
  if (arena_room(tower_room_number(f))) watchman_arena_events(f);
  if (r == "6+" && first_of(f, type_id::Mother)->exact_x >= kRoom6CleanupFrom) tower_room6_cleanup(f);
  if (r == "8+") tower_room8_events(f);
  if (r == "9+") tower_room9_events(f);
  if (r == "10+") tower_door_room_events(f);
  if (r == "20+") crafter_room_events(f);
  if (r == "13+") gun_argument_room_events(f);
  if (r == "15+" && key_taken) rebuild_map_icons_call(f, "tower+53+47+2");
  if (r == "16+") bullets_room_events(f);
  if (r == "18+") elevator_guard_room_events(f);
  if (r == "19+" && global_number(f, global_value::level_started) == 0) {
    f.params.count = 0;
    release_menu_elements(f);
  }
  if (r == "17+") theater_room_events(f);
  if (r == "19+") second_watchman_room_events(f);
  if (r == "22+") black_tower_room_events(f);
  // Night ends everywhere in the tower until the black tower's second scene. Only a flag that
  // exists is cleared (the Level's start makes it); a missing one reads as day all the same.
  Hashtable& story = *f.story_flags();
  if (!story.has("blacktower2")) story.set_double("night", 0);
}
