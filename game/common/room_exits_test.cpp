#include "game/common/room_exits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace room_exits_test {

using level_test::LevelFixture;
using level_test::LevelStart;

constexpr double kMapColumn = 3;
constexpr double kMapRow = 2;

// A started Level with the movement box, the view edges, the camera and a room three screens wide
// and high whose map origin is column 3, row 2.
struct ExitLevel : LevelFixture {
  ExitLevel() : LevelFixture(LevelStart::bare) {
    game_manager().frame_time = 1.0 / 60.0;
    f.set_size(3 * 1280, 3 * 720);
    global(global_value::level_started) = 1;
    global(global_value::view_width) = 1280;
    global(global_value::view_height) = 720;
    mother = place(type_id::Mother, 600, 300);
    edges = place(type_id::ViewEdgeLeft, 0, 0);
    camera = place(type_id::Scroll, 640, 360);
    Array* room_map = place<Array>(type_id::RoomMap, 0, 0, 0);
    room_map->resize(5, 1, 1);
    room_map->set_double2(4, 1, kMapColumn);
    room_map->set_double2(5, 1, kMapRow);
  }

  void put_mother(double x, double y) {
    mother->set_position(x, y);
    value(*mother, alt::Mother::x) = x;
    value(*mother, alt::Mother::y) = y;
  }
  double key(const char* name) { return scene().get_number(name); }

  Sprite* mother;
  Sprite* edges;
  Sprite* camera;
};

TEST(RoomExit, PositionsGiveDirectionCellAndOffsets) {
  struct Case {
    const char* name;
    double view_left, x, y, move1;
    double dir, mapx, mapy, x_offset, y_offset;
  };
  const Case cases[] = {
      {"right", 0, 1282, 300, 0, 1, 5, 2, 2, 300},
      {"left out of the first screen", 0, -3, 300, 0, 2, 3, 2, 1277, 300},
      {"left of a later screen", 1280, 1277, 300, 0, 2, 4, 2, 1277, 300},
      {"down", 0, 500, 790, 0, 3, 4, 3, 500, 70},
      {"up", 0, 500, 40, 0, 4, 4, 1, 500, 760},
      {"up while climbing", 0, 500, 40, 39, 4, 4, 1, 500, 744},
      {"up out of the room", 0, 500, -10, 0, 4, 4, 1, 500, 710},
  };
  for (const Case& c : cases) {
    ExitLevel level;
    value(*level.edges, alt::ViewEdgeLeft::view_left) = c.view_left;
    level.put_mother(c.x, c.y);
    value(*level.mother, alt::Mother::move1) = c.move1;
    value(*level.camera, alt::Scroll::shaker) = 30;
    level.call(room_exit_group);
    EXPECT_EQ(level.key("exit_dir"), c.dir) << c.name;
    EXPECT_EQ(level.key("exit_mapx"), c.mapx) << c.name;
    EXPECT_EQ(level.key("exit_mapy"), c.mapy) << c.name;
    EXPECT_EQ(level.key("exit_x_offset"), c.x_offset) << c.name;
    EXPECT_EQ(level.key("exit_y_offset"), c.y_offset) << c.name;
    EXPECT_EQ(level.key("newpause"), pause_page::room_change) << c.name;
    EXPECT_EQ(level.key("transitype"), 1) << c.name;
    EXPECT_FALSE(level.scene().has("exit_xadd") || level.scene().has("exit_yadd")) << c.name;
    EXPECT_EQ(value(*level.camera, alt::Scroll::shaker), 0) << c.name;
  }
}

TEST(RoomExit, NothingLeavesWhileHeldOrBlocked) {
  struct Case {
    const char* name;
    void (*arrange)(ExitLevel&);
  };
  const Case cases[] = {
      {"inside the room", [](ExitLevel&) {}},
      {"not started", [](ExitLevel& l) { l.global(global_value::level_started) = 0; }},
      {"cutscene", [](ExitLevel& l) { value(*l.mother, alt::Mother::cutscene) = 1; }},
      {"stay in room", [](ExitLevel& l) { value(*l.mother, alt::Mother::stayroom) = 1; }},
      {"through a hatch", [](ExitLevel& l) { value(*l.mother, alt::Mother::move1) = special_state::stomp_recoil; }},
      {"pause pending", [](ExitLevel& l) { l.scene().set_double_if_absent("newpause", pause_page::main); }},
      {"quick exit held", [](ExitLevel& l) { l.scene().set_double_if_absent("stopquickexit", 30); }},
      {"inside a wall", [](ExitLevel& l) { l.place(type_id::SolidWall, l.mother->x, l.mother->y - 32); }},  // the box stands on its feet
      {"ledge above the top",
       [](ExitLevel& l) {
         l.put_mother(500, 40);
         Sprite* ledge = l.place(type_id::Gadget, 500, 20);
         value(*ledge, alt::Gadget::kind) = gadget_kind::view_top_ceiling;
       }},
  };
  for (const Case& c : cases) {
    ExitLevel level;
    if (std::string(c.name) != "inside the room") level.put_mother(1290, 300);
    c.arrange(level);
    level.call(room_exit_group);
    EXPECT_FALSE(level.scene().has("exit_dir")) << c.name;
  }
}

// While a fight's bar is up, a side of the view that the room goes on beyond holds his feet on the
// view's edge (the room is not left into its own cell and loaded again); a side at the room's edge,
// or any side with no bar up, is left as before.
TEST(RoomExit, AFightsHeldViewKeepsHimInsideWhereTheRoomGoesOn) {
  struct Case {
    const char* name;
    bool bar;
    double view_left, x;
    double held_x;  // -1: no hold, the exit as before
  };
  const Case cases[] = {
      {"left side inside the room", true, 1280, 1277, 1280},
      {"right side inside the room", true, 1280, 2563, 2560},
      {"inside the view", true, 1280, 1300, 1300},
      {"the room's own left edge", true, 0, -3, -1},
      {"the room's own right edge", true, 2560, 3843, -1},
      {"no fight on", false, 1280, 1277, -1},
  };
  for (const Case& c : cases) {
    ExitLevel level;
    if (c.bar) value(*level.place(type_id::HudPiece, 0, 0), alt::HudPiece::kind) = hud_piece_kind::boss_bar_fill;
    value(*level.edges, alt::ViewEdgeLeft::view_left) = c.view_left;
    level.put_mother(c.x, 300);
    value(*level.mother, alt::Mother::speed) = 400;
    level.call(room_exit_group);
    if (c.held_x < 0) {
      EXPECT_TRUE(level.scene().has("exit_dir")) << c.name;
      continue;
    }
    EXPECT_FALSE(level.scene().has("exit_dir") || level.scene().has("newpause")) << c.name;
    EXPECT_EQ(level.mother->exact_x, c.held_x) << c.name;
    EXPECT_EQ(value(*level.mother, alt::Mother::x), c.held_x) << c.name;
    EXPECT_EQ(value(*level.mother, alt::Mother::speed), c.held_x == c.x ? 400 : 0) << c.name;
  }
}

TEST(RoomExit, QuickExitHoldCountsDownBeforeDetecting) {
  ExitLevel level;
  level.put_mother(1290, 300);
  level.scene().set_double_if_absent("stopquickexit", 2);
  level.call(room_exit_group);
  EXPECT_FALSE(level.scene().has("exit_dir"));
  level.call(room_exit_group);  // reaches 0 and goes: detection runs in the same update
  EXPECT_FALSE(level.scene().has("stopquickexit"));
  EXPECT_EQ(level.key("exit_dir"), 1);
}

TEST(SafePosition, KeptWhileStandingClearAndOnTheHalfSecond) {
  ExitLevel level;
  level.put_mother(100, 200);
  level.call(update_safe_position);  // inserted at once
  EXPECT_EQ(level.key("error_x"), 100);

  level.put_mother(150, 200);
  value(*level.mother, alt::Mother::air) = air_state::rising;
  level.f.total_time = 0.5;
  level.call(update_safe_position);  // due, but in the air
  EXPECT_EQ(level.key("error_x"), 100);

  value(*level.mother, alt::Mother::air) = air_state::grounded;
  // (time, x): the clock fires on the half second, catches up when a little late and restarts
  // from the current time when late by more than 0.02 s.
  struct Pass {
    double time;
    double x;
    double kept;
  };
  const Pass passes[] = {{0.9, 200, 100}, {1.01, 210, 210}, {1.49, 220, 210}, {1.5, 230, 230},
                         {2.1, 240, 240}, {2.55, 250, 240}, {2.61, 260, 260}};
  for (const Pass& p : passes) {
    level.put_mother(p.x, 200);
    level.f.total_time = p.time;
    level.call(update_safe_position);
    EXPECT_EQ(level.key("error_x"), p.kept) << p.time;
  }

  level.place(type_id::SolidWall, level.mother->x, level.mother->y - 32);  // the box stands on its feet
  level.put_mother(270, 200);
  level.f.total_time = 3.1;
  level.call(update_safe_position);  // inside a solid: not safe
  EXPECT_EQ(level.key("error_x"), 260);
}

// A safe position is a place to come back to: one from which the protagonist would leave the room
// again at once is none. The view is on the room's top-left screen.
TEST(SafePosition, NeverWhereTheExitWouldLeaveAgain) {
  struct Case {
    const char* name;
    double x, y;
    bool started;
    bool exit_pending;
    bool kept;
  };
  const Case cases[] = {
      {"inside the view", 600, 300, true, false, true},
      {"on a floor past the room's left edge", -8, 592, true, false, false},
      {"past the view's right edge", 1290, 300, true, false, false},
      {"below the view, on the room's lowest floor", 200, 1820, true, false, false},
      {"with the head above the view", 600, 40, true, false, false},
      {"while an exit is under way", 600, 300, true, true, false},
      {"the first update, inside the room", 2000, 1820, false, false, true},
      {"the first update, past the room's edge", 3900, 300, false, false, false},
  };
  for (const Case& c : cases) {
    for (const bool first_stand : {true, false}) {
      ExitLevel level;
      level.global(global_value::level_started) = c.started ? 1 : 0;
      if (c.exit_pending) level.scene().set_double_if_absent("exit_dir", static_cast<double>(ExitDirection::left));
      if (!first_stand) {  // a safe position kept before, and the clock due
        level.scene().set_double_if_absent("error_x", 100);
        level.scene().set_double_if_absent("error_y", 300);
        level.f.total_time = 0.5;
      }
      level.put_mother(c.x, c.y);
      level.call(update_safe_position);
      const double expected = c.kept ? c.x : first_stand ? 0 : 100;
      EXPECT_EQ(level.scene().has("error_x") ? level.key("error_x") : 0, expected)
          << c.name << (first_stand ? ", first stand" : ", on the clock");
    }
  }
}

}  // namespace
