#include "game/frames/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

namespace camera_test {

using level_test::LevelFixture;
using level_test::LevelStart;

namespace S = alt::Scroll;

TEST(RoomCells, PointOnABorderBelongsToTheCellRightOrBelow) {
  struct Case {
    double x, y;
    int column, row, number;
  };
  const Case cases[] = {
      {0, 48, 0, 0, 1},         {1279.5, 767.5, 0, 0, 1}, {1280, 48, 1, 0, 2},
      {1280, 768, 1, 1, 17},    {2560, 300, 2, 0, 3},     {100, 1488, 0, 2, 31},
  };
  for (const Case& c : cases) {
    const RoomCell cell = room_cell_at(c.x, c.y, 1280, 720);
    EXPECT_EQ(cell.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(cell.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(cell.number, c.number) << c.x << "," << c.y;
  }
}

TEST(RoomCells, ExploredMapCellOfEveryColumnIncludingTheFifteenth) {
  struct Case {
    int n, x, y;
  };
  // A room whose first cell is at (10, 4): cell n lies at (10 + (n - 1) mod 15, 4 + (n - 1) div 15).
  const Case cases[] = {{1, 10, 4}, {2, 11, 4}, {14, 23, 4}, {15, 24, 4}, {16, 10, 5}, {30, 24, 5}, {31, 10, 6}};
  for (const Case& c : cases) {
    const GridPoint p = explored_map_cell(c.n, 10, 4);
    EXPECT_EQ(p.x, c.x) << c.n;
    EXPECT_EQ(p.y, c.y) << c.n;
  }
}

// A Level room three cells wide and two high, the camera at the top-left corner and the
// protagonist in cell 1, before the first update of the visit.
struct CameraLevel : LevelFixture {
  CameraLevel() : LevelFixture(LevelStart::bare) {
    GameManager& gm = game_manager();
    gm.frame_time = 1.0 / 60.0;
    gm.time_scale = 1.0f;
    f.set_size(3840, 1440);
    global(global_value::screen_width) = 1280;
    global(global_value::screen_height) = 720;
    global(global_value::view_height) = 720;
    camera = place(type_id::Scroll, 0, 0);
    location = place(type_id::LocationObject, 0, 0);
    mother = place(type_id::Mother, 600, 400);
    anchor = place(type_id::ViewAnchor, 0, 0);
    explored = place<Array>(type_id::LandmarkTable, 0, 0, 0);
    place<Array>(type_id::AreaMap, 0, 0, 0);
    place<Array>(type_id::RoomMap, 0, 0, 0);
    set_level_flag(f, level_flag::gameplay_group_list, true);  // the camera runs inside the gameplay list
    text(*location, alt::LocationObject::map_origin) = "10,4";
    // Cells 1 and 2 form group 1, cell 3 is shared (group 0), the lower row is group 2.
    text(*location, alt::LocationObject::cell_list) = "1+1,2+1,3+0,16+2,17+2,18+2,";
  }

  double& cam(alt::ValueSlot slot) { return value(*camera, slot); }
  void put_mother(double x, double y) { mother->set_position(x, y); }
  void update() {
    call(camera_group);
    global(global_value::level_started) = 1;
  }

  Sprite* camera;
  Sprite* location;
  Sprite* mother;
  Sprite* anchor;
  Array* explored;
};

TEST(Camera, LimitsFollowTheCellGroupInBothViewModes) {
  struct Case {
    const char* name;
    double boost, x, y;
    double left, right, top, bottom;
  };
  const Case cases[] = {
      // Narrow view: 160 px beyond the cell group, and the room, on each side.
      {"group 1 from cell 1, narrow", 0, 600, 400, 480, 2080, 360, 360},
      {"group 1 from cell 1, wide", 1, 600, 400, 640, 1920, 360, 360},
      // From cell 2, the shared cell 3 widens group 1 by one cell.
      {"group 1 from cell 2, narrow", 0, 1900, 400, 480, 3360, 360, 360},
      {"group 2 from cell 17, wide", 1, 1900, 1000, 640, 3200, 1080, 1080},
  };
  for (const Case& c : cases) {
    CameraLevel level;
    level.global(global_value::boost_level) = c.boost;
    level.put_mother(c.x, c.y);
    level.update();
    EXPECT_EQ(level.cam(S::left), c.left) << c.name;
    EXPECT_EQ(level.cam(S::right), c.right) << c.name;
    EXPECT_EQ(level.cam(S::top), c.top) << c.name;
    EXPECT_EQ(level.cam(S::bottom), c.bottom) << c.name;
    // The first update snaps the camera into its limits.
    EXPECT_GE(level.camera->exact_x, c.left) << c.name;
    EXPECT_LE(level.camera->exact_x, c.right) << c.name;
    EXPECT_EQ(level.camera->exact_y, c.top) << c.name;
  }
}

TEST(Camera, FindingTheCellStopsTheLookupAndKeepsTheStopIndex) {
  CameraLevel level;
  level.update();
  EXPECT_EQ(level.f.state<CameraState>().lookup_loop_index, CameraState::kLoopStopIndex);
  EXPECT_EQ(level.global(global_value::scratch_index), 1);

  // A cell without an entry keeps the previous limits.
  CameraLevel lost;
  text(*lost.location, alt::LocationObject::cell_list) = "5+1,";
  lost.global(global_value::boost_level) = 0;
  lost.cam(S::left) = 111;
  lost.cam(S::right) = 2222;
  lost.update();
  EXPECT_EQ(lost.f.state<CameraState>().lookup_loop_index, 0);
  EXPECT_EQ(lost.cam(S::left), 480);  // only the room clamp: max(111, 640 - 160)
  EXPECT_EQ(lost.cam(S::right), 2222);
}

TEST(Camera, MarksExploredCellsAndFollowsTheProtagonist) {
  CameraLevel level;
  level.update();
  EXPECT_EQ(level.explored->get2(10, 4).number(), 1);
  EXPECT_EQ(value(*level.location, alt::LocationObject::last_cell), 1);  // the cell handled

  level.put_mother(1900, 400);  // into cell 2, the second explored column
  const double before = level.camera->exact_x;
  level.update();
  EXPECT_EQ(level.explored->get2(11, 4).number(), 1);
  EXPECT_EQ(value(*level.location, alt::LocationObject::last_cell), 2);
  EXPECT_DOUBLE_EQ(level.cam(S::gox), 1900);
  EXPECT_DOUBLE_EQ(level.camera->exact_x, before + (1900 - before) * 10.0 / 60.0);
  EXPECT_EQ(level.f.display_center_x, level.camera->exact_x);

  // While a menu is open the camera holds still.
  level.global(global_value::pause_menu_code) = pause_page::main;
  const double held = level.camera->exact_x;
  level.update();
  EXPECT_EQ(level.camera->exact_x, held);
}

TEST(Camera, UnsetLimitsTakeTheirDefaults) {
  CameraLevel level;
  level.global(global_value::level_started) = 1;
  value(*level.location, alt::LocationObject::last_cell) = 1;  // no cell change: the limits stay as they are
  cell(*level.location, alt::LocationObject::current_cell).set_number(1);
  level.cam(S::right) = 2000;
  level.call(follow_camera_target);
  EXPECT_EQ(level.cam(S::left), 640);
  EXPECT_EQ(level.cam(S::right), 2000);
  EXPECT_EQ(level.cam(S::top), 360);
  EXPECT_EQ(level.cam(S::bottom), 1080);
}

TEST(Camera, ForcedPositionAndSlide) {
  CameraLevel level;
  level.update();
  level.cam(S::forcex) = 900;
  level.cam(S::forcey) = 0;  // 0 is no request
  const double y = level.camera->exact_y;
  level.call(apply_forced_camera_position);
  EXPECT_EQ(level.camera->exact_x, 900);
  EXPECT_EQ(level.cam(S::x), 900);
  EXPECT_EQ(level.cam(S::gox), 900);
  EXPECT_EQ(level.cam(S::forcex), 0);
  EXPECT_EQ(level.camera->exact_y, y);

  value(*level.anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;  // slide mode: no following
  level.cam(S::slidex) = 1500;
  std::vector<double> xs;
  for (int pass = 0; pass < 200 && level.cam(S::slidex) != 0; ++pass) {
    level.update();
    xs.push_back(level.camera->exact_x);
  }
  EXPECT_EQ(level.cam(S::slidex), 0);
  EXPECT_EQ(std::floor(xs.back() + 0.5), 1500);
  EXPECT_DOUBLE_EQ(xs[0], 900 + 600 * 10.0 / 60.0);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
}

TEST(Camera, BobRaisesTheDisplayCentre) {
  CameraLevel level;
  level.update();
  level.cam(S::mode) = 1;
  level.cam(S::modevar) = 358;
  level.update();
  EXPECT_DOUBLE_EQ(level.cam(S::modevar), 0);  // 360 wraps
  EXPECT_DOUBLE_EQ(level.cam(S::yoff), 6 * std::sin(360 / kDegreesPerRadian));
  level.update();
  EXPECT_DOUBLE_EQ(level.cam(S::yoff), 6 * std::sin(2 / kDegreesPerRadian));
  EXPECT_DOUBLE_EQ(level.f.display_center_y, level.camera->exact_y + level.cam(S::yoff));
  level.cam(S::mode) = 0;
  level.update();
  EXPECT_EQ(level.cam(S::yoff), 0);
}

TEST(Camera, ShakeAlternatesAndSettles) {
  for (float scale : {1.0f, 0.0f}) {  // a zero time scale shakes at normal speed
    CameraLevel level;
    level.update();
    game_manager().time_scale = scale;
    level.cam(S::shake) = 5;
    level.cam(S::shakevel) = 10;  // falls by 180 per second (3 per update), never below 0
    std::vector<double> offsets;
    for (int pass = 0; pass < 6; ++pass) {
      level.call(update_camera_shake);
      offsets.push_back(level.cam(S::shakerandy));
    }
    EXPECT_EQ(offsets, (std::vector<double>{-11, -8, 10, 4, 0, 0})) << scale;
    EXPECT_EQ(level.cam(S::shakevel2), 180);
    game_manager().time_scale = 1.0f;
  }

  CameraLevel paused;  // a pause keeps the offset off the display but the shake runs on
  paused.update();
  paused.global(global_value::pause_menu_code) = pause_page::main;
  paused.cam(S::shake) = 5;
  paused.update();
  EXPECT_EQ(paused.cam(S::shaker), 4);
  EXPECT_EQ(paused.f.display_center_y, paused.camera->exact_y);
}

}  // namespace
