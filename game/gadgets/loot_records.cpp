// Loot records: when the protagonist takes an item's loot, the screen is marked cleared on the map
// once no other unopened item remains on it, the loot is counted in the area's and the game's
// tallies, and the game's tally reaching its total unlocks the loot achievement.

#include "game/areas/extra/extra.h"
#include "game/gadgets/gadget_steps.h"
#include "runtime/platform/steam.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// An item still shows its first frame until it is opened.
constexpr int kUnopenedFrame = 1;
// The area map lays a room's screens out in rows of 15.
constexpr int kMapRowLength = 15;
// The plane (z) of LandmarkTable whose cells mark the cleared screens.
constexpr int kClearedCellPlane = 2;
// Each loot adds 2 to the tallies; all the loot of the game makes 150.
constexpr int kLootWorth = 2;
constexpr float kAllLoot = 150;
constexpr const char* kLootAchievement = "KAVRO_DESSEL";

// The screen column (or row) of a coordinate: truncated single-precision division.
int screen_of(double coordinate, double screen_size) {
  return trunc_i32(static_cast<float>(coordinate) / static_cast<float>(screen_size));
}

bool on_same_screen(GameFrame& f, const FrameObject& item, const FrameObject& body) {
  const double w = global_number(f, global_value::screen_width);
  const double h = global_number(f, global_value::screen_height);
  const int column = screen_of(body.exact_x, w), row = screen_of(body.exact_y, h);
  return item.exact_x >= column * w && item.exact_x < (column + 1) * w && item.exact_y >= row * h &&
         item.exact_y < (row + 1) * h;
}

void flag_overlapped_landmark_icons(GameFrame& f) {
  static const std::string kLandmarks = "Landmarks";
  static const std::string kLandmarked = "Landmarked";
  for_each_instance(f, type_id::Effects, [&](FrameObject& marker) {
    if (value(marker, alt::Effects::type) != effect_kind::blinker_spin) return;  // the map's markers over its icons
    for_each_instance(f, type_id::MapIcon, [&](FrameObject& icon) {
      if (marker.overlaps(icon) && sprite_of(icon).animation_is(kLandmarks)) sprite_of(icon).set_animation(kLandmarked);
    });
  });
}

void mark_cleared_map_cell(GameFrame& f) {
  gadget_steps::mark_room_map_cell(f);
  flag_overlapped_landmark_icons(f);
}

// The announcement of the achievement, by its id, on every loot from the one that completes the
// tally (the bubble itself shows only in debug mode, once a room).
void announce_all_loot(GameFrame& f) {
  const int count = f.params.count;
  show_speech_bubble_call(f, kLootAchievement);
  f.params.count = count;
}

void count_loot(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  std::string& key = f.state<GadgetState>().key;
  key = text(*first_of(f, type_id::LocationObject), alt::LocationObject::area);
  key += "_loot";
  if (!story->has(key)) return;
  story->add_int(key, kLootWorth);
  story->add_int_cached(HT_SLOT(), "all_loot", kLootWorth);
  const float tally = static_cast<float>(story->get_number_cached(HT_SLOT(), "all_loot"));
  double& percent = global_number(f, global_value::scratch_state);
  percent = trunc_i32(tally / kAllLoot * 100.0f);
  if (percent < 100) return;
  set_steam_achievement(kLootAchievement);
  announce_all_loot(f);
}

}  // namespace

void record_loot(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  global_number(f, global_value::scratch_counter) = 0;
  record_loot_body(f);
}

void record_loot_body(GameFrame& f) {
  FrameObject& body = *first_of(f, type_id::Mother);
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& g) {
        return gadget_steps::is_kind(g, gadget_kind::chest) && sprite_of(g).get_frame() == kUnopenedFrame;
      },
      [&](FrameObject& item) {
        if (on_same_screen(f, item, body)) global_number(f, global_value::scratch_counter) = 1;
      });
  if (global_number(f, global_value::scratch_counter) == 0) mark_cleared_map_cell(f);
  count_loot(f);
}

void gadget_steps::mark_room_map_cell(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  const std::string& origin = text(location, alt::LocationObject::map_origin);
  const int t1 = string_to_int(get_token_default(origin, 1));
  const int t2 = string_to_int(get_token_default(origin, 2));
  const int n = trunc_i32(cell(location, alt::LocationObject::current_cell).as_number());
  const int x = t1 - 1 + n % kMapRowLength;
  const int y = trunc_i32(t2 + static_cast<float>(n) / static_cast<float>(kMapRowLength));
  if (Array* landmarks = f.first_data<Array>(type_id::LandmarkTable)) landmarks->set_int3(x, y, kClearedCellPlane, 1);
}
