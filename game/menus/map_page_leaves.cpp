#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

// The map page's leaves: each cell tile opens towards the cells of its own room, the icons are
// centred on the view once per pause, and the elevator cursors blink.

namespace {

using namespace alt::MapIcon;

constexpr int kRoomComponent = 1;
constexpr int kRoomComponent2 = 2;

// The neighbour flags of a cell tile, as bits.
constexpr unsigned kLeft = 1, kUp = 2, kRight = 4, kDown = 8;

// The tile animations by open sides, in the order they are tried: each one that the tile's open
// sides include is taken, so the last, most specific, wins.
struct TileShape {
  unsigned sides;
  const char* animation;
};
constexpr TileShape kTileShapes[] = {
    {kLeft, "10"},
    {kUp, "11"},
    {kRight, "12"},
    {kDown, "13"},
    {kLeft | kUp, "6"},
    {kLeft | kRight, "14"},
    {kLeft | kDown, "9"},
    {kRight | kUp, "7"},
    {kRight | kDown, "8"},
    {kUp | kDown, "15"},
    {kLeft | kUp | kRight, "3"},
    {kUp | kRight | kDown, "4"},
    {kRight | kDown | kLeft, "5"},
    {kDown | kLeft | kUp, "2"},
    {kLeft | kUp | kRight | kDown, "1"},
};
constexpr const char* kClosedTile = "16";

// The wall codes of a cell (four digits of 0 and 1) and the tile index each shows.
struct WallCode {
  double code;
  double tile;
};
constexpr WallCode kWallCodes[] = {
    {1000, 1}, {100, 2},  {10, 3},    {1, 4},     {1100, 5},  {110, 6},   {11, 7},    {1001, 8},
    {1010, 9}, {101, 10}, {1101, 11}, {1110, 12}, {111, 13},  {1011, 14}, {1111, 15},
};

// Bounds keys start where any icon widens them.
constexpr double kNoLowBound = 999999;
constexpr double kShowFrom = 15;
// The map's middle stands 26 pixels below the view's.
constexpr double kMapDy = 26;

// The elevator cursors: a half-second cycle, opaque for its first quarter.
constexpr double kBlinkCycle = 30;
constexpr double kBlinkOpaque = 15;

unsigned open_sides(const FrameObject& o) {
  return (value(o, open_left) == 1 ? kLeft : 0) | (value(o, open_up) == 1 ? kUp : 0) |
         (value(o, open_right) == 1 ? kRight : 0) | (value(o, open_down) == 1 ? kDown : 0);
}

}  // namespace

void draw_map_tiles(GameFrame& f) {
  Array* map = f.first_data<Array>(type_id::AreaMap);
  InstanceList& icons = f.instances(type_id::MapIcon);
  // A neighbour of the same room (both identity layers equal) opens that side; cells outside the
  // map read as empty and never match.
  struct Neighbour {
    int dx, dy;
    alt::ValueSlot flag;
  };
  constexpr Neighbour kNeighbours[] = {{-1, 0, open_left}, {1, 0, open_right}, {0, -1, open_up}, {0, 1, open_down}};
  for (const Neighbour& n : kNeighbours) {
    for_each_selected(icons, [&](FrameObject* o) {
      if (map == nullptr) return;
      const int x = trunc_i32(value(*o, cell_x) + n.dx);
      const int y = trunc_i32(value(*o, cell_y) + n.dy);
      if (map->get3(x, y, kRoomComponent).number() == value(*o, area_layer1) &&
          map->get3(x, y, kRoomComponent2).number() == value(*o, area_layer2)) {
        value(*o, n.flag) = 1;
      }
    });
  }
  for_each_selected(icons, [](FrameObject* o) { sprite_of(*o).set_animation(kClosedTile); });
  pick_map_tile_animation(f);
  set_map_tile_frames(f);
}

void pick_map_tile_animation(GameFrame& f) {
  for (const TileShape& shape : kTileShapes) {
    for_each_selected(f.instances(type_id::MapIcon), [&](FrameObject* o) {
      if ((open_sides(*o) & shape.sides) == shape.sides) sprite_of(*o).set_animation(shape.animation);
    });
  }
}

void set_map_tile_frames(GameFrame& f) {
  for_each_selected(f.instances(type_id::MapIcon), [](FrameObject* o) {
    for (const WallCode& w : kWallCodes) {
      if (value(*o, area_layer4) == w.code) value(*o, tile_index) = w.tile;
    }
  });
}

void set_map_icon_bounds(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  if (!scene->has_cached(HT_SLOT(), "mapx1")) {
    scene->set_double_if_absent_cached(HT_SLOT(), "mapx1", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "mapx2", kNoLowBound);
    scene->set_double_if_absent_cached(HT_SLOT(), "mapy1", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "mapy2", kNoLowBound);
    center_map_icons(f);
  }
  InstanceList& icons = f.instances(type_id::MapIcon);
  if (scene->get_number_cached(HT_SLOT(), "newpause") == pause_page::main &&
      scene->get_number_cached(HT_SLOT(), "menucreation") >= kShowFrom && !scene->has_cached(HT_SLOT(), "endpause")) {
    for_each_selected(icons, [](FrameObject* o) {
      if (value(*o, visited) == 1) o->set_visible(true);
    });
  }
  for_each_selected(icons, [](FrameObject* o) {
    if (sprite_of(*o).animation_is("Elevator")) o->move_to_front();
  });
}

void center_map_icons(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  int position = 0;
  for_each_selected(f.instances(type_id::MapIcon), [&](FrameObject* icon) {
    f.loop_index = ++position;
    extend_map_bounds(f, *icon);
  });
  FrameObject& view = menu::view(f);
  const double right = scene->get_number_cached(HT_SLOT(), "mapx1");
  const double left = scene->get_number_cached(HT_SLOT(), "mapx2");
  const double bottom = scene->get_number_cached(HT_SLOT(), "mapy1");
  const double top = scene->get_number_cached(HT_SLOT(), "mapy2");
  const float half_width = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
  const float half_height = static_cast<float>(global_number(f, global_value::view_height)) * 0.5f;
  const float half_span_x = static_cast<float>(right - left) * 0.5f;
  const float half_span_y = static_cast<float>(bottom - top) * 0.5f;
  for_each_selected(f.instances(type_id::MapIcon), [&](FrameObject* o) {
    o->set_position(o->exact_x - left + half_width + view.exact_x - half_span_x,
                    o->exact_y - top + half_height + view.exact_y - half_span_y + kMapDy);
  });
}

void extend_map_bounds(GameFrame& f, FrameObject& icon) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const double x = icon.exact_x, y = icon.exact_y;
  if (x < scene->get_number_cached(HT_SLOT(), "mapx2")) scene->set_double_cached(HT_SLOT(), "mapx2", x);
  if (x > scene->get_number_cached(HT_SLOT(), "mapx1")) scene->set_double_cached(HT_SLOT(), "mapx1", x);
  if (y < scene->get_number_cached(HT_SLOT(), "mapy2")) scene->set_double_cached(HT_SLOT(), "mapy2", y);
  if (y > scene->get_number_cached(HT_SLOT(), "mapy1")) scene->set_double_cached(HT_SLOT(), "mapy1", y);
}

void hide_covered_map_icons(GameFrame& f) {
  const int shown = count_where(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& o) {
    return value(o, alt::Effects::type) == effect_kind::room_marker && hud::is_shown(o);
  });
  if (shown == 0) return;
  for_each_selected(f.instances(type_id::MapIcon), [](FrameObject* o) { o->set_visible(false); });
}

void update_map_effects(GameFrame& f) {
  using alt::Effects::MapMarker::blink;
  InstanceList& cursors = f.instances(type_id::Effects);
  for_each_selected(cursors, [](FrameObject* o) {
    if (value(*o, blink) >= kBlinkCycle) value(*o, blink) -= kBlinkCycle;
  });
  for_each_selected(cursors, [](FrameObject* o) {
    if (value(*o, blink) < kBlinkOpaque) o->color.a = kOpaque;
  });
}
