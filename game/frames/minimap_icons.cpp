/*
 * Rebuilds the mini-map's icons from the location object, the area arrays and the "map_icons"
 * story flag. refresh_minimap stores the protagonist's area-map cell, clears the old icons and
 * calls the group, whose body steps through the fifteen window cells. The steps pass their
 * position through globals rather than parameters: scratch_counter holds the column, scratch_angle
 * the row, and scratch_amount the running index of whichever list is being scanned. current_cell
 * turns those globals into an area-map cell, so column and row have to be settled before anything
 * calls it.
 */
#include "game/frames/minimap_icons.h"

#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The window: five columns by three rows around the protagonist's cell, 16 pixels a cell.
constexpr int kWindowColumns = 5;
// Has to stay columns times rows (5 * 3): the loop counts cells, and the row advances only when
// the column wraps.
constexpr int kWindowCells = 15;
// Three rather than two because columns count from 1: column 3 gives map_x - 3 + 3, the
// protagonist's own cell. Rows work the same way, with row 2 as the centre.
constexpr int kWindowLeftOfCentre = 3;
constexpr int kWindowAboveCentre = 2;
constexpr double kIconSpacing = 16;
// Positions are measured from the top of the protagonist's box, 48 pixels above its feet.
constexpr double kFeetToTop = 48;

using namespace alt::MapIcon;

// MapGrid record columns.
constexpr int kRecordArea = 5;
constexpr int kRecordCellX = 7;
constexpr int kRecordCellY = 8;


// The cast is unchecked, so the type passed must be one whose instances are Array objects. With no
// instance the shared empty value is returned, so callers need no null test of their own.
const Value& cell(GameFrame& f, int type, int x, int y, int z) {
  auto* array = static_cast<Array*>(first_of(f, type));
  return array != nullptr ? array->get3(x, y, z) : Value::shared_empty();
}

FrameObject* location(GameFrame& f) { return first_of(f, type_id::LocationObject); }
const std::string& area_key(GameFrame& f) {
  FrameObject* l = location(f);
  return l != nullptr ? text(*l, alt::LocationObject::area) : shared_empty_string();
}

// The window cell being built and its area-map cell.
struct WindowCell {
  // Both count from 1, column to 5 and row to 3, which is why grid offsets subtract one.
  int column, row;
  int x, y;
};

// Example: with the map cell at (11, 21), column 4 and row 1 give x = 11 - 3 + 4 = 12 and y = 21 -
// 2 + 1 = 20. Without a location object the map cell counts as (0, 0).
WindowCell current_cell(GameFrame& f) {
  WindowCell c{};
  c.column = trunc_i32(global_number(f, global_value::scratch_counter));
  c.row = trunc_i32(global_number(f, global_value::scratch_angle));
  FrameObject* l = location(f);
  const double map_x = l != nullptr ? value(*l, alt::LocationObject::map_x) : 0;
  const double map_y = l != nullptr ? value(*l, alt::LocationObject::map_y) : 0;
  c.x = trunc_i32(map_x - kWindowLeftOfCentre + c.column);
  c.y = trunc_i32(map_y - kWindowAboveCentre + c.row);
  return c;
}

// The icon is created at (0, 0) and carries only its area-map cell; the caller must still run
// place_on_grid to give it a position.
Sprite& new_icon(GameFrame& f, const WindowCell& c) {
  Sprite* icon = create_object_as<Sprite>(type_id::MapIcon, 0, 0);
  f.create_object(icon, level_layer::hud);
  value(*icon, cell_x) = c.x;
  value(*icon, cell_y) = c.y;
  return *icon;
}

// Stores the zero-based window position and derives the pixels from it: column 4, row 1 becomes
// (3, 0), which is 48 pixels right of the panel's position and level with it.
void place_on_grid(Sprite& icon, const FrameObject& panel, const WindowCell& c) {
  value(icon, window_column) = c.column - 1;
  value(icon, window_row) = c.row - 1;
  icon.set_position(panel.exact_x + (c.column - 1) * kIconSpacing, panel.exact_y + (c.row - 1) * kIconSpacing);
}

bool in_cutscene(GameFrame& f) {
  FrameObject* mother = first_of(f, type_id::Mother);
  return mother != nullptr && value(*mother, alt::Mother::cutscene) == 1;
}

}  // namespace

void refresh_minimap(GameFrame& f) {
  FrameObject* l = location(f);
  if (l != nullptr && value(*l, alt::LocationObject::minimap) == 1) {
    FrameObject* mother = first_of(f, type_id::Mother);
    auto* room_map = static_cast<Array*>(first_of(f, type_id::RoomMap));
    const double px = mother != nullptr ? mother->exact_x : 0;
    const double py = mother != nullptr ? mother->exact_y : 0;
    const double origin_x = room_map != nullptr ? room_map->get2(4, 1).as_number() : 0;
    const double origin_y = room_map != nullptr ? room_map->get2(5, 1).as_number() : 0;
    // The quotient is the screen-sized cell within the room, and the room's origin shifts it onto
    // the area map: room cell 1 with origin 10 gives 11. The icons are computed from map_x and
    // map_y, so both are stored before the group runs.
    value(*l, alt::LocationObject::map_x) = trunc_i32(divide_f32_or_nan(px, global_number(f, global_value::screen_width))) + origin_x;
    value(*l, alt::LocationObject::map_y) =
        trunc_i32(divide_f32_or_nan(py - kFeetToTop, global_number(f, global_value::screen_height))) + origin_y;
  }
  // Clearing happens outside the minimap test, so a room that takes no part in the map ends up
  // with no icons instead of keeping the last room's.
  for_each_instance(f, type_id::MapIcon, [](FrameObject& icon) { icon.destroy(); });
  f.params.count = 0;
  call_group(f, refresh_minimap_icons, {});
  // Runs on every refresh, after the new icons have been added and even when none were built.
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::blinker_spin; },
      [](FrameObject& o) { o.move_to_front(); });
}

void refresh_minimap_icons(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  FrameObject* l = location(f);
  if (l == nullptr || value(*l, alt::LocationObject::minimap) != 1) return;
  // The counter starts one short because the body increments it before each cell; the first cell
  // is therefore column 1, row 1.
  global_number(f, global_value::scratch_counter) = 0;
  global_number(f, global_value::scratch_angle) = 1;
  refresh_minimap_icons_body(f);
}

void refresh_minimap_icons_body(GameFrame& f) {
  SelectionGuard guard(f, type_id::HudPiece, SelectionStart::keep);
  InstanceList& pieces = f.instances(type_id::HudPiece);
  // Without a play interface piece there is nothing to place icons against, so no cell is built.
  if (keep_selected(pieces, [](FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::play_interface_piece; }) == 0) return;
  const FrameObject& panel = *first_selected(pieces);
  for (int i = 0; i < kWindowCells; ++i) {
    global_number(f, global_value::scratch_counter) += 1;
    build_map_cell_icon(f, panel);
  }
}

void build_map_cell_icon(GameFrame& f, const FrameObject& panel) {
  double& column = global_number(f, global_value::scratch_counter);
  // Works on the global itself through the reference: the sixth step raises the counter to 6,
  // which becomes column 1 of row 2.
  if (column == kWindowColumns + 1) {
    column = 1;
    global_number(f, global_value::scratch_angle) += 1;
  }
  global_number(f, global_value::scratch_amount) = 0;
  // Listed icons come before the explored test, so an entry can put an icon on a cell that is not
  // explored.
  scan_map_icons_list(f, panel);
  const WindowCell c = current_cell(f);
  const Value& room = cell(f, type_id::AreaMap, c.x, c.y, 1);
  // A cell needs both a room in layer 1 of the area map and a nonzero mark in layer 1 of the
  // landmark table.
  if (room.as_number() == 0 || cell(f, type_id::LandmarkTable, c.x, c.y, 1).as_number() == 0) return;
  decorate_map_cell_icon(f, panel);
}

void scan_map_icons_list(GameFrame& f, const FrameObject& panel) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const std::string& icons = story->get_string_cached(HT_SLOT(), "map_icons");
  if (icons.empty()) return;
  const int entries = count_tokens(icons, ",");
  for (int i = 0; i < entries; ++i) {
    map_icons_entry(f);
    place_listed_map_icon(f, panel);
  }
}

void map_icons_entry(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  double& index = global_number(f, global_value::scratch_amount);
  // Tokens count from 1 while the index starts at 0, hence the + 1. The entry is handed to
  // place_listed_map_icon through the scratch_list cell, so the two calls must stay paired and in
  // this order.
  global_cell_value(f, global_cell::scratch_list).set_string(
      get_token(story->get_string_cached(HT_SLOT(), "map_icons"), trunc_i32(index) + 1, ","));
  index += 1;
}

void place_listed_map_icon(GameFrame& f, const FrameObject& panel) {
  // An entry reads "<area>+<cell x>+<cell y>+<icon frame>".
  const std::string entry = global_cell_value(f, global_cell::scratch_list).as_string();
  const WindowCell c = current_cell(f);
  // Every window cell scans the whole list, and an entry yields an icon only when area, x and y
  // all match. "forest+12+20+3" matches cell (12, 20) in "forest" and then shows frame 3.
  if (get_token(entry, 1, "+") != area_key(f) || string_to_int(get_token(entry, 2, "+")) != c.x ||
      string_to_int(get_token(entry, 3, "+")) != c.y)
    return;
  Sprite& icon = new_icon(f, c);
  icon.set_animation("Elevator");
  icon.force_frame(string_to_int(get_token(entry, 4, "+")));
  place_on_grid(icon, panel, c);
  value(icon, listed) = 1;
  icon.set_visible(false);
}

void decorate_map_cell_icon(GameFrame& f, const FrameObject& panel) {
  const WindowCell c = current_cell(f);
  Sprite& icon = new_icon(f, c);
  value(icon, area_layer1) = cell(f, type_id::AreaMap, c.x, c.y, 1).as_number();
  value(icon, area_layer2) = cell(f, type_id::AreaMap, c.x, c.y, 2).as_number();
  value(icon, area_layer4) = cell(f, type_id::AreaMap, c.x, c.y, 4).as_number();
  place_on_grid(icon, panel, c);
  // Only the cell's own icon is hidden; a landmark made below keeps its visibility.
  if (in_cutscene(f)) icon.set_visible(false);
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr || value(*mother, alt::Mother::move1) != special_state::elevator_ride) {
    // The index was left at the number of "map_icons" entries by the earlier scan, so it is reset
    // before counting records.
    global_number(f, global_value::scratch_amount) = 0;
    scan_elevator_records(f, panel);
  }
  // Layer 3 holds the landmark's frame number, and 0 or less means the cell has none.
  const double landmark_frame = cell(f, type_id::AreaMap, c.x, c.y, 3).as_number();
  if (landmark_frame > 0) {
    Sprite& landmark = new_icon(f, c);
    landmark.set_animation("Landmarks");
    landmark.force_frame(trunc_i32(landmark_frame));
    place_on_grid(landmark, panel, c);
    value(landmark, listed) = 1;
    mark_landmark_seen(f, landmark);
  }
  if (in_cutscene(f)) icon.set_visible(false);
}

void scan_elevator_records(GameFrame& f, const FrameObject& panel) {
  auto* records = static_cast<Array*>(first_of(f, type_id::MapGrid));
  const int count = records != nullptr ? records->size_y() : 0;
  // Records count from 1. The match uses k; the global only advances in step with it.
  for (int k = 1; k <= count; ++k) {
    global_number(f, global_value::scratch_amount) += 1;
    place_elevator_icon(f, panel, k);
  }
}

void place_elevator_icon(GameFrame& f, const FrameObject& panel, int record) {
  auto* records = static_cast<Array*>(first_of(f, type_id::MapGrid));
  if (records == nullptr) return;
  const WindowCell c = current_cell(f);
  if (!records->get2(kRecordArea, record).equals_string(area_key(f)) ||
      trunc_i32(records->get2(kRecordCellX, record).as_number()) != c.x ||
      trunc_i32(records->get2(kRecordCellY, record).as_number()) != c.y)
    return;
  Sprite& icon = new_icon(f, c);
  icon.set_animation("Elevator");
  value(icon, listed) = 1;
  place_on_grid(icon, panel, c);
  icon.set_visible(false);
}

// Reads the cell back from the icon, so the icon must come from new_icon. A positive value in
// layer 2 of the landmark table swaps the animation.
void mark_landmark_seen(GameFrame& f, FrameObject& landmark_icon) {
  const int x = trunc_i32(value(landmark_icon, cell_x));
  const int y = trunc_i32(value(landmark_icon, cell_y));
  if (cell(f, type_id::LandmarkTable, x, y, 2).as_number() > 0)
    static_cast<Sprite&>(landmark_icon).set_animation("Landmarked");
}
