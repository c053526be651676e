#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/object_type_table.h"
#include "tools/content/demo_checks.h"

namespace gas_room_checks_test {

using level_record::named;
using level_record::piece;

struct Layout {
  const char* what;
  double short_floor;  // a floor that ends at x 1200 instead of 1760; 0: all four are whole
  double block_x, block_floor;  // no blocks when block_x is 0
  const char* params;
  bool stopper;
  bool walls = true;  // a wall inside each side of the view his fight holds
  const char* area = "veldraneb";
  const char* finding = "";  // empty: passes
};

// The gas room's four floors from x 800 to 1760 (the bottom one wider), two blow-blocks (named
// code 20) stacked on `block_floor` at `block_x`, and a kerb against the lower one's left side.
LevelFileWriter gas_room(const Layout& c) {
  LevelFileWriter room({.width = 2, .height = 2, .map_x = 25, .map_y = 9, .cells = "1+,2+,16+,17+,"});
  room.add(piece(1, 1280, 1264, 2960, 160));
  for (const double top : {832.0, 640.0, 448.0}) {
    const double right = top == c.short_floor ? 1200 : 1760;
    room.add(piece(1, (800 + right) / 2, top + 16, right - 800, 32));
  }
  const double block = object_type_row(type_id::Gadget).height;
  if (c.block_x != 0) {
    for (int sub : {1, 2}) {
      room.add(named(20, c.block_x, c.block_floor - block / 2 - block * (sub - 1), c.params));
    }
  }
  if (c.stopper) room.add(piece(1, c.block_x - block / 2 - 8, c.block_floor - 8, 16, 16));
  if (c.walls) {
    for (const double x : {656.0, 1904.0}) room.add(piece(1, x, 592, 32, 1184));
  }
  return room;
}

// The boss waits 144 px either side of the centre line (x 1136 and 1424) on the middle floors,
// and only a sliding blow-block catches him: blocks that slide there (400 px at 400 px/s braking
// at 200) pass, with a stopper at the home of those that spring back (a kerb here); a floor cut short, blocks
// on the bottom floor or too far off to reach him, and spring-back blocks with nothing to stop
// them at home are refused, and so is a room without a wall inside each side of the view his
// fight holds (x 640 to 1920), past which the protagonist would leave the room and it would load
// again without the fight (a walk left to x 633 once did so); another room is not his.
TEST(GasRoomChecks, HisFloorsReachHisWalkAndABlowBlockSlidesThroughWhereHeWaits) {
  const char* spring = "26,1,200,1,0,0,2,400,0,0";
  const char* plain = "26,1,200,0,0,0,2,400,0,0";
  const Layout cases[] = {
      {"the demo's layout", 0, 1000, 832, spring, true},
      {"a block that stays out", 0, 1000, 832, plain, false},
      {"on the third floor", 0, 1000, 640, spring, true},
      {"a floor cut short", 640, 1000, 832, spring, true, true, "veldraneb", "has no floor at y 640 from x 800 to 1760"},
      {"no blocks", 0, 0, 832, spring, false, true, "veldraneb", "has no blow-block on a middle floor (y 832 or 640)"},
      {"blocks on the bottom floor", 0, 1000, 1184, spring, true, true, "veldraneb", "has no blow-block on a middle floor"},
      {"blocks too far off", 0, 400, 832, spring, true, true, "veldraneb", "whose slide reaches x 1136 or 1424"},
      {"no stopper", 0, 1000, 832, spring, false, true, "veldraneb",
       "has a spring-back blow-block at x 1000, y 814 with nothing to stop it"},
      {"no walls", 0, 1000, 832, spring, true, false, "veldraneb", "the gas boss's fight has no wall"},
      {"another room", 0, 0, 832, spring, false, false, "house"},
  };
  for (const Layout& c : cases) {
    std::vector<std::string> found;
    const DemoRoom level{c.area, "26+", gas_room(c)};
    content_checks_gas_room(level, found);
    content_checks_held_arena(level, found);
    if (*c.finding == 0) {
      EXPECT_EQ(found, std::vector<std::string>{}) << c.what;
      continue;
    }
    ASSERT_FALSE(found.empty()) << c.what;
    bool named = false;
    for (const std::string& line : found) named = named || line.find(c.finding) != std::string::npos;
    EXPECT_TRUE(named) << c.what << ": " << found[0];
    EXPECT_EQ(found[0].rfind("veldraneb 26+: the gas boss's ", 0), 0u) << found[0];
  }
}

}  // namespace
