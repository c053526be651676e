/*
 * Runs refresh_minimap on a small hand-made level and checks the map icons it creates. The Minimap
 * fixture supplies the objects the code looks up, and each test adds an explored cell, list
 * entries or a changed condition before the call. Expected positions follow from the panel at
 * (1000, 50) and the 16-pixel grid.
 */
#include "game/frames/minimap_icons.h"

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace minimap_icons_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Returns a reference, so the same shorthand serves for setting up values and for checking them.
double& v(FrameObject* o, alt::ValueSlot slot) { return value(*o, slot); }

// A room at area-map origin (10, 20) in the area "forest". The protagonist stands in the room's
// cell (1, 1), so on the area map at (11, 21); the window spans x 9..13 and y 20..22.
struct Minimap : LevelFixture {
  Minimap() : LevelFixture(LevelStart::bare) {
    location = place(type_id::LocationObject, 0, 0);
    text(*location, alt::LocationObject::area) = "forest";
    v(location, alt::LocationObject::minimap) = 1;
    mother = place(type_id::Mother, 1300, 800);
    panel = place(type_id::HudPiece, 1000, 50, 8);
    // The body picks its panel by this kind; with another kind no icon is built.
    v(panel, alt::HudPiece::kind) = hud_piece_kind::play_interface_piece;
    room_map = place<Array>(type_id::RoomMap, 0, 0, 0);
    room_map->resize(13, 3, 1);
    // Columns 4 and 5 of record 1 are where refresh_minimap reads the room's origin.
    room_map->set_int2(4, 1, 10);
    room_map->set_int2(5, 1, 20);
    area_map = place<Array>(type_id::AreaMap, 0, 0, 0);
    area_map->resize(40, 40, 4);
    explored = place<Array>(type_id::LandmarkTable, 0, 0, 0);
    records = place<Array>(type_id::MapGrid, 0, 0, 0);
    // Leaves record 1 blank and fills record 2 below, so a match also shows that the scan goes on
    // past a record that does not fit.
    records->resize(10, 2, 1);
  }
  // The explored room cell (10, 21): window column 2, row 2, with a landmark and an elevator.
  void explored_cell_with_landmark_and_elevator() {
    // Layers 1, 2 and 4 are copied to the cell's icon; layer 3 is the landmark frame.
    area_map->set_int3(10, 21, 1, 5);
    area_map->set_int3(10, 21, 2, 6);
    area_map->set_int3(10, 21, 4, 8);
    area_map->set_int3(10, 21, 3, 2);
    // Without this mark the cell counts as unexplored and gets neither its own icon, a landmark
    // nor an elevator.
    explored->set_int3(10, 21, 1, 1);
    records->set_string2(5, 2, "forest");
    // One coordinate is text and the other an integer, because the comparison goes through
    // as_number and has to accept both.
    records->set_string2(7, 2, "10");
    records->set_int2(8, 2, 21);
  }
  std::vector<Sprite*> icons() { return created(type_id::MapIcon); }

  FrameObject* location;
  FrameObject* mother;
  FrameObject* panel;
  Array* room_map;
  Array* area_map;
  Array* explored;
  Array* records;
};

TEST(Minimap, RebuildsTheWindowsIcons) {
  Minimap t;
  FrameObject* old_icon = t.place(type_id::MapIcon, 0, 0, 8);
  t.explored_cell_with_landmark_and_elevator();
  // The second entry names a cell inside the window but another area, so it must add no icon.
  t.story().set_string_if_absent("map_icons", "forest+12+20+3,cave+10+21+1");
  t.call(refresh_minimap);

  EXPECT_EQ(v(t.location, alt::LocationObject::map_x), 11);
  EXPECT_EQ(v(t.location, alt::LocationObject::map_y), 21);
  EXPECT_TRUE(old_icon->is_destroyed());
  const auto icons = t.icons();
  // One listed icon, one cell, one elevator and one landmark; the old icon is not among them.
  ASSERT_EQ(icons.size(), 4u);
  // In build order: the listed icon of window cell (4, 1), then cell (2, 2) with its elevator and
  // landmark.
  Sprite* listed = icons[0];
  EXPECT_EQ(v(listed, alt::MapIcon::cell_x), 12);
  EXPECT_EQ(v(listed, alt::MapIcon::window_column), 3);
  EXPECT_EQ(v(listed, alt::MapIcon::window_row), 0);
  EXPECT_EQ(v(listed, alt::MapIcon::listed), 1);
  EXPECT_FALSE(listed->is_visible());
  // Window column 4 is three steps of 16 from the panel, and row 1 is level with it.
  EXPECT_DOUBLE_EQ(listed->exact_x, 1000 + 3 * 16);
  EXPECT_DOUBLE_EQ(listed->exact_y, 50);

  Sprite* cell = icons[1];
  EXPECT_EQ(v(cell, alt::MapIcon::area_layer1), 5);
  EXPECT_EQ(v(cell, alt::MapIcon::area_layer2), 6);
  EXPECT_EQ(v(cell, alt::MapIcon::area_layer4), 8);
  EXPECT_EQ(v(cell, alt::MapIcon::listed), 0);
  EXPECT_TRUE(cell->is_visible());
  // Window cell (2, 2) is one step right and one step down: 1000 + 16 and 50 + 16.
  EXPECT_DOUBLE_EQ(cell->exact_x, 1016);
  EXPECT_DOUBLE_EQ(cell->exact_y, 66);

  Sprite* elevator = icons[2];
  EXPECT_EQ(v(elevator, alt::MapIcon::listed), 1);
  EXPECT_FALSE(elevator->is_visible());
  Sprite* landmark = icons[3];
  EXPECT_EQ(v(landmark, alt::MapIcon::listed), 1);
  EXPECT_TRUE(landmark->is_visible());
  EXPECT_EQ(v(landmark, alt::MapIcon::cell_y), 21);
}

TEST(Minimap, CutscenesHideCellsAndStateThirtyEightHidesElevators) {
  Minimap t;
  t.explored_cell_with_landmark_and_elevator();
  v(t.mother, alt::Mother::cutscene) = 1;
  // During the ride the records are not scanned at all, so the elevator icon is missing rather
  // than hidden.
  v(t.mother, alt::Mother::move1) = special_state::elevator_ride;
  t.call(refresh_minimap);
  const auto icons = t.icons();
  ASSERT_EQ(icons.size(), 2u);  // the cell and its landmark
  EXPECT_FALSE(icons[0]->is_visible());
}

TEST(Minimap, NothingIsBuiltWithoutPanelOrOutsideTheMap) {
  {
    Minimap t;
    t.explored_cell_with_landmark_and_elevator();
    FrameObject* old_icon = t.place(type_id::MapIcon, 0, 0, 8);
    // The old icon still goes, because icons are cleared before the panel is looked up.
    v(t.panel, alt::HudPiece::kind) = 15;
    t.call(refresh_minimap);
    EXPECT_TRUE(t.icons().empty());
    EXPECT_TRUE(old_icon->is_destroyed());
  }
  {
    Minimap t;
    t.explored_cell_with_landmark_and_elevator();
    FrameObject* old_icon = t.place(type_id::MapIcon, 0, 0, 8);
    v(t.location, alt::LocationObject::minimap) = 0;
    t.call(refresh_minimap);
    EXPECT_TRUE(t.icons().empty());
    EXPECT_TRUE(old_icon->is_destroyed());
    // The map cell is written only in rooms that take part in the map, so it keeps its starting 0.
    EXPECT_EQ(v(t.location, alt::LocationObject::map_x), 0);
  }
  {
    // A cell beyond the arrays reads as 0 and gives no icon.
    Minimap t;
    // The protagonist's x becomes 1000 + 1 = 1001, so the window covers x 999 to 1003, far beyond
    // the 40 by 40 area map.
    t.room_map->set_int2(4, 1, 1000);
    t.call(refresh_minimap);
    EXPECT_TRUE(t.icons().empty());
  }
}

}  // namespace
