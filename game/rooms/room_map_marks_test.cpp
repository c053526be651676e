#include <gtest/gtest.h>

#include "game/common/player_hold.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

namespace room_map_marks_test {

using level_test::LevelFixture;
using level_test::LevelStart;

class MarksStage : public LevelFixture {
 public:
  MarksStage() : LevelFixture(LevelStart::game) {
    step();
    FrameObject& location = first(type_id::LocationObject);
    text(location, alt::LocationObject::area) = "vesh";
    value(location, alt::LocationObject::minimap) = 1;
    map = f.first_data<Array>(type_id::AreaMap);
    map->resize(100, 101, 1);  // an area map file's size
    marks = f.first_data<Array>(type_id::LandmarkTable);
    for (int x = 1; x <= 100; ++x) map->set_double2(x, 101, 0);
  }
  void mark(int x, int y, int state) {
    marks->set_int3(x, y, 1, 1);
    marks->set_int3(x, y, 2, state);
  }
  std::string text_of_area() { return story().get_string("vesh_map"); }
  Array* map = nullptr;
  Array* marks = nullptr;
};

// Entries follow the row's columns and each cell's tokens; unmarked landmarks, tokens without a
// row and empty tokens are skipped; a rebuild gives the same text.
TEST(AreaMapMarks, ListsTheMarkedLandmarksInMapOrder) {
  MarksStage level;
  level.map->set_string2(7, 101, "12+5,3+4");
  level.map->set_string2(2, 101, "9+9,,8,1+1");
  level.map->set_string2(9, 101, "x");  // one character: no landmarks
  level.mark(12, 5, 1);
  level.mark(3, 4, 2);
  level.mark(1, 1, 0);
  level.mark(9, 9, 0);
  level.marks->set_int3(9, 9, 1, 0);  // listed on the map, not marked
  level.call(mark_room_mapped_body);
  EXPECT_EQ(level.text_of_area(), "1+1+0,12+5+1,3+4+2,");
  // The walk counts in the shared values and leaves them behind: the last column, and the tokens of
  // the last cell it walked (column 7's two).
  EXPECT_EQ(level.global(global_value::scratch_angle), 100);
  EXPECT_EQ(level.global(global_value::scratch_state), 2);
  level.call(mark_room_mapped_body);
  EXPECT_EQ(level.text_of_area(), "1+1+0,12+5+1,3+4+2,");

  // No marked landmark: the key is there and empty.
  level.marks->fill_number(0);
  level.call(mark_room_mapped_body);
  EXPECT_TRUE(level.story().has("vesh_map"));
  EXPECT_EQ(level.text_of_area(), "");
}

TEST(AreaMapMarks, ARoomOffTheMapChangesNothing) {
  MarksStage level;
  level.map->set_string2(1, 101, "2+2");
  level.mark(2, 2, 1);
  level.story().set_string_if_absent("vesh_map", "kept,");
  for (double flag : {0.0, 2.0, 0.5}) {
    level.value(level.first(type_id::LocationObject), alt::LocationObject::minimap) = flag;
    level.call(mark_room_mapped);
    EXPECT_EQ(level.text_of_area(), "kept,") << flag;
  }
}

}  // namespace
