// The pause map: drawing the area's icons once per pause with the exploration counts and the loot
// total, the cell tiles, the centring on the view, the room marker's blink and the status figures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/menu_test_support.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace pause_map_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace alt::MapIcon;

// A small area on a bare Level with its pause open: the area map, the visited cells, the travel
// points and the scene and story tables.
struct PauseMap : LevelFixture {
  explicit PauseMap(const char* area = "wood") : LevelFixture(LevelStart::bare) {
    view = place(type_id::ViewAnchor, 0, 0);
    location = place(type_id::LocationObject, 0, 0);
    text(*location, alt::LocationObject::area) = area;
    value(*location, alt::LocationObject::minimap) = 1;
    area_map = place<Array>(type_id::AreaMap, 0, 0, 0);
    area_map->resize(100, 101, 4);
    landmarks = place<Array>(type_id::LandmarkTable, 0, 0, 0);
    grid = place<Array>(type_id::MapGrid, 0, 0, 0);
    global(global_value::pause_menu_code) = pause_page::opened(pause_page::main);
    set_flag(level_flag::gameplay_group_list, true);
  }
  // A cell of room (id, id2) with its wall code; listed in the room's list.
  void cell(int room, int x, int y, int id, int id2 = 1, int wall = 0) {
    area_map->set_int3(x, y, 1, id);
    area_map->set_int3(x, y, 2, id2);
    area_map->set_int3(x, y, 4, wall);
    list(room, std::to_string(x) + "+" + std::to_string(y) + ",");
  }
  void list(int room, const std::string& entry) {
    const std::string before = area_map->get3(room, 101, 1).text_or_empty();
    area_map->set_string2(room, 101, before + entry);
  }
  void story_text(const char* key, const char* text) { story().set_string_if_absent(key, text); }
  std::vector<Sprite*> icons(const char* animation) {
    std::vector<Sprite*> out;
    for (Sprite* s : created(type_id::MapIcon)) {
      if (s->animation_is(animation)) out.push_back(s);
    }
    return out;
  }
  double drawn() { return landmarks->get3(2, 101, 1).as_number(); }
  double visited_cells() { return landmarks->get3(3, 101, 1).as_number(); }

  FrameObject* view;
  FrameObject* location;
  Array* area_map;
  Array* landmarks;
  Array* grid;
};

// Room 1 lists three cells: two of the map (one a visited, found loot landmark) and one that is
// not. The area has an elevator in "map_icons" (and one of another area), a travel point on a
// cell, and the forest helper's marker at mode 1, which the forest shows at its fixed cell.
TEST(PauseMap, DrawsTilesLandmarksElevatorsAndMarkersOnce) {
  PauseMap t;
  t.cell(1, 3, 4, 7, 1, 1100);
  t.cell(1, 4, 4, 7);
  t.list(1, "5+4,");
  t.area_map->set_int3(4, 4, 3, 3);
  t.landmarks->set_int3(4, 4, 1, 1);
  t.landmarks->set_int3(4, 4, 2, 1);
  t.grid->set_string2(5, 1, "wood");
  t.grid->set_string2(7, 1, "3");
  t.grid->set_int2(8, 1, 4);
  t.story_text("map_icons", "wood+7+8+2,city+1+1+1");
  t.story_text("map_pastry", "10,10,1");
  t.story_text("map_rsvp", "20,20,0");  // mode 0 shows only in "vesh"

  t.call(start_area_map_drawing);
  EXPECT_EQ(t.drawn(), 3);
  EXPECT_EQ(t.visited_cells(), 1);
  EXPECT_EQ(t.scene().get_number("wood_loots"), 3);  // one loot landmark, and the forest's two
  EXPECT_EQ(t.story().get_string("map_pastry"), "35,52,1");  // moved to its forest cell

  std::vector<Sprite*> all = t.created(type_id::MapIcon);
  ASSERT_EQ(all.size(), 7u);
  for (Sprite* icon : all) {
    EXPECT_FALSE(icon->is_visible());
    EXPECT_EQ(t.value(*icon, pause_icon), 1);
    EXPECT_EQ(icon->exact_x, 16 * t.value(*icon, cell_x) + 1);
    EXPECT_EQ(icon->exact_y, 16 * t.value(*icon, cell_y) + 1);
  }
  std::vector<Sprite*> tiles;
  for (Sprite* icon : all) {
    if (t.value(*icon, listed) == 0) tiles.push_back(icon);
  }
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(t.value(*tiles[0], area_layer1), 7);
  EXPECT_EQ(t.value(*tiles[0], area_layer4), 1100);
  EXPECT_EQ(t.value(*tiles[0], visited), 0);
  EXPECT_EQ(t.value(*tiles[1], visited), 1);
  std::vector<Sprite*> elevators = t.icons("Elevator");
  ASSERT_EQ(elevators.size(), 4u);  // "map_icons", the travel point, the marker with each of the two tiles
  EXPECT_EQ(t.value(*elevators[0], cell_x), 7);
  EXPECT_EQ(elevators[0]->get_frame(), 2);
  EXPECT_EQ(t.value(*elevators[1], cell_x), 3);
  for (int i : {2, 3}) {
    EXPECT_EQ(t.value(*elevators[i], cell_x), 35) << i;
    EXPECT_EQ(t.value(*elevators[i], cell_y), 52) << i;
  }
  EXPECT_EQ(t.icons("Landmarked").size(), 1u);

  t.commit();
  t.call(start_area_map_drawing);  // "drawingmap" holds: nothing is drawn again
  EXPECT_TRUE(t.created(type_id::MapIcon).empty());
}

// On the title the map is drawn by the title's own menu copy: while a page is open ("menu" 3) or
// one closes ("endpause"), never while "stop_nodebug" stands; the Level's groups, off there, do
// not decide it.
TEST(PauseMap, OnTheTitleTheMapIsDrawnThroughTheTitlesMenuCopy) {
  struct Case {
    const char* name;
    double menu;
    bool endpause, stop_nodebug;
    int drawn;
  };
  const Case cases[] = {
      {"a page open", 3, false, false, 1},
      {"a page closing", 0, true, false, 1},
      {"no page", 0, false, false, 0},
      {"stop_nodebug", 3, false, true, 0},
  };
  for (const Case& c : cases) {
    PauseMap t;
    t.f.current_frame_index = kStartFrameIndex;
    t.set_flag(level_flag::gameplay_group_list, false);
    t.cell(1, 3, 4, 7);
    t.scene().set_double_if_absent("menu", c.menu);
    if (c.endpause) t.scene().set_double_if_absent("endpause", pause_page::none);
    if (c.stop_nodebug) t.scene().set_double_if_absent("stop_nodebug", 0);
    t.call(start_area_map_drawing);
    EXPECT_EQ(t.drawn(), c.drawn) << c.name;
  }
}

TEST(PauseMap, AnAreaWithoutAMapGetsOnlyItsElevatorIcons) {
  PauseMap t;
  t.value(*t.location, alt::LocationObject::minimap) = 0;
  t.cell(1, 3, 4, 7);
  t.story_text("map_icons", "wood+7+8+2");
  t.call(start_area_map_drawing);
  EXPECT_EQ(t.created(type_id::MapIcon).size(), 1u);
  EXPECT_EQ(t.drawn(), 0);
  EXPECT_EQ(t.visited_cells(), 0);
}

// Each marker shows in its areas at its modes, made with each tile drawn: two tiles, two identical
// icons at the marker's cell.
TEST(PauseMap, RoamingMarkersShowInTheirAreas) {
  struct Case {
    const char* area;
    const char* key;
    const char* fields;
    int x, y;  // 0: not shown
  };
  const Case cases[] = {
      {"vesh", "map_wuspel", "5,6,0", 5, 6},      {"blocky", "map_wuspel", "5,6,1", 5, 6},
      {"vesh", "map_wuspel", "5,6,1", 0, 0},      {"veldrane", "map_rsvp", "5,6,1", 5, 6},
      {"wood", "map_pastry", "5,6,0", 5, 6},      {"mountain", "map_pastry", "5,6,1", 48, 42},
      {"veldrane", "map_pastry", "5,6,1", 50, 46}, {"mountain", "map_pastry", "5,6,0", 0, 0},
  };
  for (const Case& c : cases) {
    PauseMap t(c.area);
    t.cell(1, 3, 4, 7);
    t.cell(2, 9, 9, 8);
    t.story_text(c.key, c.fields);
    t.call(start_area_map_drawing);
    std::vector<Sprite*> markers = t.icons("Elevator");
    ASSERT_EQ(markers.size(), c.x != 0 ? 2u : 0u) << c.area << " " << c.key;
    for (Sprite* marker : markers) {
      EXPECT_EQ(t.value(*marker, cell_x), c.x) << c.area;
      EXPECT_EQ(t.value(*marker, cell_y), c.y) << c.area;
      EXPECT_EQ(marker->get_frame(), 3) << c.area;
    }
    if (c.x == 0) continue;
    // The forest helper's marker keeps the cell it was drawn at; the others stay as they were.
    const bool moved = std::string(c.key) == "map_pastry" && std::string(c.fields).back() == '1';
    EXPECT_EQ(t.story().get_string(c.key),
              moved ? std::to_string(c.x) + "," + std::to_string(c.y) + ",1" : std::string(c.fields)) << c.area;
  }
}

// Tiles open towards the neighbouring cells of their own room (both identity layers equal).
TEST(PauseMap, CellTilesOpenTowardsTheirRoom) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> room;  // cells of room (7, 1) around (10, 10)
    std::vector<std::pair<int, int>> other;  // cells of room (7, 2)
    const char* tile;
  };
  const Case cases[] = {
      {"single cell", {}, {}, "16"},
      {"corridor", {{9, 10}, {11, 10}}, {}, "14"},
      {"another room beside", {}, {{9, 10}, {11, 10}}, "16"},
      {"up and down", {{10, 9}, {10, 11}}, {}, "15"},
      {"left, up and right", {{9, 10}, {10, 9}, {11, 10}}, {}, "3"},
      {"all four", {{9, 10}, {11, 10}, {10, 9}, {10, 11}}, {}, "1"},
  };
  for (const Case& c : cases) {
    PauseMap t;
    t.area_map->set_int3(10, 10, 1, 7);
    t.area_map->set_int3(10, 10, 2, 1);
    for (auto [x, y] : c.room) {
      t.area_map->set_int3(x, y, 1, 7);
      t.area_map->set_int3(x, y, 2, 1);
    }
    for (auto [x, y] : c.other) {
      t.area_map->set_int3(x, y, 1, 7);
      t.area_map->set_int3(x, y, 2, 2);
    }
    Sprite* icon = t.place(type_id::MapIcon, 0, 0, 8);
    t.value(*icon, cell_x) = 10;
    t.value(*icon, cell_y) = 10;
    t.value(*icon, area_layer1) = 7;
    t.value(*icon, area_layer2) = 1;
    t.call(draw_map_tiles);
    EXPECT_TRUE(icon->animation_is(c.tile)) << c.name;
  }
}

TEST(PauseMap, WallCodesPickTheTileIndex) {
  PauseMap t;
  const std::pair<double, double> cases[] = {{1000, 1}, {1, 4}, {1010, 9}, {101, 10}, {1111, 15}, {0, 77}, {1234, 77}};
  std::vector<Sprite*> icons;
  for (auto [code, tile] : cases) {
    icons.push_back(t.place(type_id::MapIcon, 0, 0, 8));
    t.value(*icons.back(), area_layer4) = code;
    t.value(*icons.back(), tile_index) = 77;
  }
  t.call(set_map_tile_frames);
  for (size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(t.value(*icons[i], tile_index), cases[i].second) << cases[i].first;
}

// The icons' box is centred on the view, 26 pixels lower, once per pause.
TEST(PauseMap, IconsAreCentredOnTheViewOnce) {
  PauseMap t;
  t.view->set_position(100, 50);
  t.global(global_value::view_width) = 1280;
  t.global(global_value::view_height) = 720;
  Sprite* a = t.place(type_id::MapIcon, 0, 40, 8);
  Sprite* b = t.place(type_id::MapIcon, 800, 40, 8);
  t.call(set_map_icon_bounds);
  EXPECT_EQ(t.scene().get_number("mapx1"), 800);
  EXPECT_EQ(t.scene().get_number("mapx2"), 0);
  EXPECT_EQ(a->exact_x, 100 + 640 - 400);
  EXPECT_EQ(b->exact_x, 100 + 640 + 400);
  EXPECT_EQ(a->exact_y, 50 + 360 + 26);
  t.call(set_map_icon_bounds);  // the bounds are kept: nothing moves again
  EXPECT_EQ(b->exact_x, 100 + 640 + 400);
}

// The room marker: made once, only for an area with a map; on the main page it blinks on the
// protagonist's cell inside the map window, and each time it goes dark it sends out one ring.
TEST(PauseMap, RoomMarkerBlinksOnTheCurrentCellWithOneRingPerBlink) {
  PauseMap t;
  t.global(global_value::view_height) = 720;
  t.value(*t.location, alt::LocationObject::map_x) = 5;
  t.value(*t.location, alt::LocationObject::map_y) = 6;
  t.scene().set_double_if_absent("newpause", pause_page::main);
  t.scene().set_double_if_absent("menucreation", 20);
  Sprite* icon = t.place(type_id::MapIcon, 300, 300, 8);
  t.value(*icon, cell_x) = 5;
  t.value(*icon, cell_y) = 6;
  t.value(*icon, pause_icon) = 1;
  t.value(*icon, listed) = 2;
  t.call(run_map_page_markers);
  ASSERT_EQ(t.created(type_id::Effects).size(), 1u);
  t.commit();
  int rings = 0;
  std::vector<bool> shown;
  for (int pass = 0; pass < 30; ++pass) {
    t.call(run_map_page_markers);
    FrameObject& marker = *t.all(type_id::Effects).front();
    shown.push_back(marker.is_visible());
    rings += static_cast<int>(t.created(type_id::HudPiece).size());
    t.commit();
  }
  EXPECT_EQ(t.all(type_id::Effects).size(), 1u);  // not made twice
  EXPECT_EQ(t.all(type_id::Effects).front()->exact_x, icon->exact_x);  // on the (centred) icon
  EXPECT_TRUE(shown.front());
  EXPECT_FALSE(shown[20]);
  EXPECT_TRUE(shown[29]);
  EXPECT_EQ(rings, 1);

  PauseMap no_map;
  no_map.value(*no_map.location, alt::LocationObject::minimap) = 0;
  no_map.call(run_map_page_markers);
  EXPECT_TRUE(no_map.created(type_id::Effects).empty());
}

// The page adds a tick to each cursor's clock, then the cursor shows opaque for the first quarter
// of each half second and at alpha 165 otherwise.
TEST(PauseMap, ElevatorCursorsBlinkAtAQuarterSecond) {
  PauseMap t;
  const std::pair<double, int> cases[] = {{13.9, 255}, {14.0, 165}, {29.5, 255}};
  std::vector<Sprite*> cursors;
  for (auto [clock, alpha] : cases) {
    cursors.push_back(t.place(type_id::Effects, 0, 0, 8));
    t.value(*cursors.back(), alt::Effects::type) = effect_kind::elevator_cursor;
    t.value(*cursors.back(), alt::Effects::MapMarker::blink) = clock;
  }
  t.call(run_map_page_markers);
  for (size_t i = 0; i < cursors.size(); ++i) EXPECT_EQ(cursors[i]->color.a, cases[i].second) << cases[i].first;
  EXPECT_NEAR(t.value(*cursors[2], alt::Effects::MapMarker::blink), 0.5, 1e-9);
}

// The loot share of the area: found (saved) against the total the map drawing counted; without a
// total the quotient is no number and the share shows its least, 1.
TEST(PauseMap, LootStatusShowsTheShareFound) {
  struct Case {
    const char* area;
    int loot_cells;  // -1: the total was never counted
    double found;    // -1: no loot record
    double shown;
    double no_record;
  };
  const Case cases[] = {
      {"wood", 3, 1, 20, 0},    {"house", 3, 1, 33, 0}, {"house", 3, 3, 100, 0}, {"house", 300, 1, 1, 0},
      {"house", -1, 1, 1, 0},   {"house", 3, 0, 0, 0},  {"house", 3, -1, 0, 1},
  };
  for (const Case& c : cases) {
    PauseMap t(c.area);
    for (int i = 0; i < c.loot_cells; ++i) t.call(count_loots_for_area);
    if (c.found >= 0) t.story().set_double_if_absent(std::string(c.area) + "_loot", c.found);
    Sprite* box = t.place(type_id::Textbox, 0, 0, 8);
    t.call([&] { collect_area_loot_status(t.f, *box); });
    EXPECT_EQ(t.value(*box, alt::Textbox::text_id), c.shown) << c.area << " " << c.loot_cells << " " << c.found;
    EXPECT_EQ(t.value(*box, alt::Textbox::removal), c.no_record) << c.area << " " << c.found;
  }
}

TEST(PauseMap, ExplorationShareOfTheDrawnCells) {
  struct Case {
    double visited, drawn, minimap, shown;
  };
  const Case cases[] = {{2, 10, 1, 20}, {0, 10, 1, 1}, {1, 3, 1, 33}, {0, 0, 1, 1}, {2, 10, 0, -5}};
  for (const Case& c : cases) {
    PauseMap t;
    t.value(*t.location, alt::LocationObject::minimap) = c.minimap;
    t.landmarks->set_double3(3, 101, 1, c.visited);
    t.landmarks->set_double3(2, 101, 1, c.drawn);
    Sprite* box = t.place(type_id::Textbox, 0, 0, 8);
    t.value(*box, alt::Textbox::text_id) = -5;
    t.call([&] { compute_map_completion(t.f, *box); });
    EXPECT_EQ(t.value(*box, alt::Textbox::text_id), c.shown) << c.visited << "/" << c.drawn;
  }
}

}  // namespace
