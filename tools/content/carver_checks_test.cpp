#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/content/carver_room.h"
#include "tools/content/demo_checks.h"

namespace carver_checks_test {

using level_record::piece;

// The machine arena's floor (y 2064) across its three screens, as the demo lays it.
LevelFileWriter flat_arena() {
  LevelFileWriter room({.width = 3, .height = 4, .map_x = 9, .map_y = 1, .cells = "1+,2+,3+,"});
  room.add(piece(1, 1920, 2144, 4240, 160));
  return room;
}

bool has_finding(const std::vector<std::string>& found, const std::string& text) {
  for (const std::string& line : found) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// The machine throws the protagonist onto the circle inside its track (feet 732 px round
// (1920, 1136)) and the boss scene lifts the floor props of "4" frame 66 by 192 px: a flat floor
// alone is refused for both, a ledge missing from the circle is named by its angle, props laid too
// high rest above the circle's bottom, and the demo's arena passes.
TEST(CarverArenaChecks, TheMachineArenaHasItsRaisedFloorAndLedgesAllRound) {
  std::vector<std::string> found;
  content_checks_carver_arena({"wood", "37+", flat_arena()}, found);
  EXPECT_TRUE(has_finding(found, "wood 37+: the blade machine's arena has no raised floor")) << found.size();
  // Every 30 degrees above the raised floor: 0 to 330 less 90 (the floor's own place).
  EXPECT_EQ(found.size(), 1u + 11u);
  EXPECT_TRUE(has_finding(found, "nothing to stand on at 270 degrees round its inner circle (feet at 1920, 404)"));
  EXPECT_TRUE(has_finding(found, "nothing to stand on at 0 degrees round its inner circle (feet at 2652, 1136)"));

  LevelFileWriter whole = flat_arena();
  carver_room::add_carver_arena(whole, 2064);
  found.clear();
  content_checks_carver_arena({"wood", "37+", whole}, found);
  EXPECT_EQ(found, std::vector<std::string>{});

  // The same pieces laid 192 px higher: the props rise above the circle's bottom.
  LevelFileWriter lifted = flat_arena();
  carver_room::add_carver_arena(lifted, 1872);
  found.clear();
  content_checks_carver_arena({"wood", "37+", lifted}, found);
  EXPECT_TRUE(has_finding(found, "has no raised floor")) << found.size();

  found.clear();
  content_checks_carver_arena({"wood", "33+", flat_arena()}, found);
  EXPECT_EQ(found, std::vector<std::string>{}) << "another room is not the machine's";
}

}  // namespace
