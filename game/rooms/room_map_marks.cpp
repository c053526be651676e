// Area map marks: for an area whose rooms are on the map, the story flag "<area>_map" lists the
// area's marked landmarks with their states, "x+y+state," each, in the order of the area map's
// landmark row (row 101, columns 1 to 100, each cell a list of "x+y" landmark tokens). The text is
// rebuilt from the landmark table at every call, so it is current in every save.

#include <string>

#include "game/common/common_hooks.h"
#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

namespace {

constexpr int kLandmarkRow = 101;
constexpr int kLandmarkColumns = 100;
constexpr int kMarkedLayer = 1, kStateLayer = 2;

// One landmark token ("x+y") of the cell being walked: marked landmarks join the area's text.
void append_visited_landmark(GameFrame& f, Hashtable& story, const std::string& key) {
  const std::string token = global_cell_value(f, global_cell::scratch_list).to_string();
  const int x = string_to_int(get_token(token, 1, "+"));
  const int y = string_to_int(get_token(token, 2, "+"));
  const Array* marks = f.first_data<Array>(type_id::LandmarkTable);
  if (marks == nullptr || !(marks->get3(x, y, kMarkedLayer).as_number() > 0)) return;
  story.set_string(key, story.get_string(key) + token + "+" + value_to_string(marks->get3(x, y, kStateLayer)) + ",");
}

// Runs the step once per comma token of the landmark cell in column scratch_angle.
template <class Step>
void walk_area_landmark_tokens(const std::string& cell, Step step) {
  const int tokens = count_tokens_default(cell);
  for (int i = 0; i < tokens; ++i) step();
}

}  // namespace

void mark_room_mapped_body(GameFrame& f) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  Hashtable* story = f.story_flags();
  if (story == nullptr || value(location, alt::LocationObject::minimap) != 1) return;
  const std::string key = text(location, alt::LocationObject::area) + "_map";
  story->set_string_if_absent(key, std::string());
  story->set_string(key, std::string());

  double& column = global_number(f, global_value::scratch_angle);
  double& token_number = global_number(f, global_value::scratch_state);
  column = 0;
  token_number = 0;
  const Array* map = f.first_data<Array>(type_id::AreaMap);
  for (int pass = 0; pass < kLandmarkColumns; ++pass) {
    column += 1;
    // A number in the row holds no landmarks: it reads as the empty text.
    const std::string cell = map != nullptr ? map->get2(trunc_i32(column), kLandmarkRow).text_or_empty() : std::string();
    if (cell.size() <= 1) continue;
    token_number = 0;
    walk_area_landmark_tokens(cell, [&] {
      token_number += 1;
      global_cell_value(f, global_cell::scratch_list).set_string(get_token_default(cell, trunc_i32(token_number)));
      append_visited_landmark(f, *story, key);
    });
  }
}

[[maybe_unused]] const bool kMappedHooked = (common_hooks().mark_room_mapped_body = mark_room_mapped_body, true);
