#include <string>

#include "game/kit/function_groups.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

// The pause map of the current area, built once per pause when the main page opens: one hidden
// MapIcon per listed cell of the area map (the tile), the elevators of "map_icons" and of the
// travel points, the three roaming story markers and the landmarks of visited cells. The map page
// (map_page_markers.cpp) tiles, centres and shows them; the end of the pause destroys them. While
// drawing, LandmarkTable (2, 101) counts the cells drawn and (3, 101) the visited ones, the two
// numbers of the exploration percentage.

namespace {

using namespace alt::MapIcon;

// A cell is 16 pixels; its icon stands one pixel in.
constexpr double kCellSize = 16;
constexpr double kCellInset = 1;
// AreaMap: 100 by 100 cells; row 101 holds each room's cell list ("x+y," entries).
constexpr int kRooms = 100;
constexpr int kListRow = 101;
// The counters of LandmarkTable's row 101: cells drawn (column 2), visited cells drawn (3).
constexpr int kDrawnColumn = 2;
constexpr int kVisitedColumn = 3;
// AreaMap components: the room's identity (1, 2), the landmark kind (3, 3 a loot landmark), the wall
// code (4).
constexpr int kRoomComponent = 1;
constexpr int kRoomComponent2 = 2;
constexpr int kLandmarkComponent = 3;
constexpr int kWallComponent = 4;
constexpr double kLootLandmark = 3;
constexpr int kFoundComponent = 2;
// MapGrid: one travel point a row, its area key in column 5 and its cell in columns 7 and 8.
constexpr int kGridArea = 5;
constexpr int kGridCellX = 7;
constexpr int kGridCellY = 8;
// The roaming markers show as frame 3 of "Elevator".
constexpr int kMarkerFrame = 3;

constexpr double kOnPauseMap = 1;
constexpr double kNotATile = 1;

Array* array_of(GameFrame& f, int type) { return f.first_data<Array>(type); }

double area_cell(Array* map, int x, int y, int component) {
  return map != nullptr ? map->get3(x, y, component).as_number() : 0;
}

int whole(const std::string& text) { return trunc_i32(parse_double(text)); }

Sprite& create_map_icon(GameFrame& f, int x, int y) {
  Sprite* icon = create_object_as<Sprite>(type_id::MapIcon, trunc_i32(kCellSize * x + kCellInset), trunc_i32(kCellSize * y + kCellInset));
  f.create_object(icon, menu::hud_layer(f));
  icon->set_visible(false);
  value(*icon, cell_x) = x;
  value(*icon, cell_y) = y;
  value(*icon, pause_icon) = kOnPauseMap;
  return *icon;
}

// An icon that is not a room cell: the tile step leaves it alone and the main page shows it.
Sprite& create_marked_icon(GameFrame& f, int x, int y, const char* animation, int frame) {
  Sprite& icon = create_map_icon(f, x, y);
  icon.set_animation(animation);
  icon.force_frame(frame);
  value(icon, listed) = kNotATile;
  value(icon, visited) = 1;
  return icon;
}

// One drawing: the area and its tables.
struct MapDrawing {
  GameFrame& f;
  const std::string& area;
  Array* map;
  Array* landmarks;

  void count(int column) {
    if (landmarks != nullptr) landmarks->set_double3(column, kListRow, 1, landmarks->get3(column, kListRow, 1).as_number() + 1);
  }
};

// "map_icons": "area+x+y+frame," entries; those of this area put an elevator on their cell.
void add_elevator_icons(MapDrawing& d) {
  Hashtable* story = d.f.story_flags();
  if (story == nullptr) return;
  const std::string& list = story->get_string_cached(HT_SLOT(), "map_icons");
  if (list.empty()) return;
  const int entries = count_tokens(list, ",");
  for (int n = 1; n <= entries; ++n) {
    Value& scratch = global_cell_value(d.f, global_cell::scratch_list);
    scratch.set_string(get_token(list, n, ","));
    const std::string& entry = scratch.text_or_empty();
    if (get_token(entry, 1, "+") != d.area) continue;
    create_marked_icon(d.f, whole(get_token(entry, 2, "+")), whole(get_token(entry, 3, "+")), "Elevator",
                       whole(get_token(entry, 4, "+")));
  }
}

// A roaming marker: "x,y,mode" in its StoryFlags key, shown in the areas its mode names. The
// forest helper's marker moves to a fixed cell in three areas at mode 1: drawn there, its key is
// rewritten to that cell ("35,52,1"), so it stays where the map last showed it.
struct RoamingMarker {
  const char* key;
  const char* mode0_area;
  const char* mode1_areas[3];
  int mode1_cells[3][2];  // {0, 0}: the cell of the key
};

constexpr RoamingMarker kRoamingMarkers[] = {
    {"map_wuspel", "vesh", {"blocky", nullptr, nullptr}, {{0, 0}}},
    {"map_rsvp", "vesh", {"veldrane", nullptr, nullptr}, {{0, 0}}},
    {"map_pastry", "wood", {"wood", "mountain", "veldrane"}, {{35, 52}, {48, 42}, {50, 46}}},
};

void add_roaming_marker(MapDrawing& d, Hashtable& story, const RoamingMarker& marker) {
  const std::string& fields = story.get_string(marker.key);
  if (fields.empty()) return;
  int x = whole(get_token(fields, 1, ","));
  int y = whole(get_token(fields, 2, ","));
  const int mode = whole(get_token(fields, 3, ","));
  bool shown = mode == 0 && d.area == marker.mode0_area;
  for (int i = 0; mode == 1 && !shown && i < 3 && marker.mode1_areas[i] != nullptr; ++i) {
    if (d.area != marker.mode1_areas[i]) continue;
    shown = true;
    if (marker.mode1_cells[i][0] != 0) {
      x = marker.mode1_cells[i][0];
      y = marker.mode1_cells[i][1];
      story.set_string(marker.key, std::to_string(x) + "," + std::to_string(y) + ",1");
    }
  }
  if (shown) create_marked_icon(d.f, x, y, "Elevator", kMarkerFrame);
}

// The travel points on this cell, and the roaming markers: each shown marker is made again with
// every tile, so it stands as that many identical icons at its own cell.
void add_cell_markers(MapDrawing& d, int x, int y) {
  if (Array* grid = array_of(d.f, type_id::MapGrid)) {
    for (int row = 1; row <= grid->size_y(); ++row) {
      if (grid->get3(kGridArea, row, 1).text_or_empty() != d.area) continue;
      if (trunc_i32(grid->get3(kGridCellX, row, 1).as_number()) != x ||
          trunc_i32(grid->get3(kGridCellY, row, 1).as_number()) != y) {
        continue;
      }
      create_marked_icon(d.f, x, y, "Elevator", 1);
    }
  }
  if (Hashtable* story = d.f.story_flags()) {
    for (const RoamingMarker& marker : kRoamingMarkers) add_roaming_marker(d, *story, marker);
  }
}

void add_landmark_icon(MapDrawing& d, int x, int y) {
  const double kind = area_cell(d.map, x, y, kLandmarkComponent);
  if (kind <= 0) return;
  Sprite& icon = create_marked_icon(d.f, x, y, "Landmarks", trunc_i32(kind));
  if (d.landmarks != nullptr && d.landmarks->get3(x, y, kFoundComponent).as_number() > 0) {
    icon.set_animation("Landmarked");
    icon.force_frame(trunc_i32(kind));
  }
}

void mark_map_cell(MapDrawing& d, Sprite& tile, int x, int y) {
  add_cell_markers(d, x, y);
  if (global_number(d.f, global_value::scratch_toggle) == 0 && area_cell(d.map, x, y, kLandmarkComponent) == kLootLandmark) {
    count_loots_for_area(d.f);
  }
  if (d.landmarks != nullptr && d.landmarks->get3(x, y, 1).as_number() > 0) {
    d.count(kVisitedColumn);
    value(tile, visited) = 1;
    add_landmark_icon(d, x, y);
  }
}

void draw_map_cell(MapDrawing& d, const std::string& entry) {
  d.count(kDrawnColumn);
  const int x = whole(get_token(entry, 1, "+"));
  const int y = whole(get_token(entry, 2, "+"));
  if (area_cell(d.map, x, y, kRoomComponent) <= 0) return;
  Sprite& tile = create_map_icon(d.f, x, y);
  value(tile, area_layer1) = area_cell(d.map, x, y, kRoomComponent);
  value(tile, area_layer2) = area_cell(d.map, x, y, kRoomComponent2);
  value(tile, area_layer4) = area_cell(d.map, x, y, kWallComponent);
  mark_map_cell(d, tile, x, y);
}

// A room's list: one entry before each comma.
void draw_map_room_cells(MapDrawing& d, const std::string& list) {
  const int entries = count_tokens(list, ",") - 1;
  for (int n = 1; n <= entries; ++n) draw_map_cell(d, get_token(list, n, ","));
}

}  // namespace

void start_area_map_drawing(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr || scene->has_cached(HT_SLOT(), "drawingmap")) return;
  scene->set_double_if_absent_cached(HT_SLOT(), "drawingmap", 0);
  f.params.count = 0;
  // The title draws the map through its own menu copy's gate; the Level's groups are off there.
  if (f.current_frame_index == kStartFrameIndex) {
    if (menu::title_menu_copy_runs(f)) draw_area_map(f);
    return;
  }
  run_gated(f, level_flag::gameplay_group_list, [](GameFrame& g) {
    Hashtable* s = menu::scene(g);
    if (s != nullptr && !s->has_cached(HT_SLOT(), "anusanusanus") && global_number(g, global_value::pause_menu_code) > pause_page::none) {
      draw_area_map(g);
    }
  });
}

void draw_area_map(GameFrame& f) {
  MapDrawing d{f, menu::area_key(f), array_of(f, type_id::AreaMap), array_of(f, type_id::LandmarkTable)};
  if (d.landmarks != nullptr) {
    d.landmarks->set_double3(kDrawnColumn, kListRow, 1, 0);
    d.landmarks->set_double3(kVisitedColumn, kListRow, 1, 0);
  }
  add_elevator_icons(d);
  global_number(f, global_value::scratch_toggle) = 0;
  has_area_loots(f);
  if (value(*first_of(f, type_id::LocationObject), alt::LocationObject::minimap) != 1 || d.map == nullptr) return;
  for (int room = 1; room <= kRooms; ++room) {
    const std::string& list = d.map->get3(room, kListRow, 1).text_or_empty();
    if (list.size() > 1) draw_map_room_cells(d, list);
  }
}
