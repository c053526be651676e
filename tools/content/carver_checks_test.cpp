#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/content/carver_room.h"
#include "tools/content/demo_checks.h"

namespace carver_checks_test {

using level_record::piece;

// The machine arena's floor (y 2064) across its three screens, as the demo lays it: the piece
// under the crash site (from x 1728, 384 wide) apart, and the forest floor (y 2784) a row of
// screens lower; each screen its own camera zone, or not.
LevelFileWriter flat_arena(bool zones = true) {
  LevelFileWriter room({.width = 3, .height = 4, .map_x = 9, .map_y = 1, .cells = "1+,2+,3+,", .screens_are_camera_zones = zones});
  room.add(piece(1, 784, 2144, 1888, 160)).add(piece(1, 1920, 2144, 384, 160)).add(piece(1, 3056, 2144, 1888, 160));
  room.add(piece(1, 1920, 2864, 4240, 160));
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

// The crash puts the protagonist at x 1990 and the floor piece from (1728, 2064) gives way: the
// drop lands on the forest floor a row of screens lower, which the view follows only from a
// camera zone of the landing's own; without the piece, or with nothing below, the fight's drop
// is refused too.
TEST(CarverArenaChecks, TheDropThroughTheGivingFloorLandsWhereTheViewFollows) {
  const auto findings = [](const LevelFileWriter& room) {
    LevelFileWriter arena = room;
    carver_room::add_carver_arena(arena, 2064);
    std::vector<std::string> found;
    content_checks_carver_arena({"wood", "37+", arena}, found);
    return found;
  };
  EXPECT_EQ(findings(flat_arena()), std::vector<std::string>{});
  const std::vector<std::string> one_zone = findings(flat_arena(false));
  ASSERT_EQ(one_zone.size(), 1u);
  EXPECT_TRUE(has_finding(one_zone, "wood 37+: the drop through the blade machine's floor (y 2064) lands on the floor at y 2784, a row of "
                                    "screens lower, but the room's screens share one camera zone"))
      << one_zone[0];

  // One piece for the whole arena floor: nothing of it gives way, and nothing lies under it.
  LevelFileWriter whole({.width = 3, .height = 4, .map_x = 9, .map_y = 1, .cells = "1+,2+,3+,"});
  whole.add(piece(1, 1920, 2144, 4240, 160));
  const std::vector<std::string> unbroken = findings(whole);
  EXPECT_TRUE(has_finding(unbroken, "no floor piece of the blade machine's arena starts at (1728, 2064)"));
  EXPECT_TRUE(has_finding(unbroken, "nothing stands under the blade machine's crash site (x 1990)"));
  EXPECT_EQ(unbroken.size(), 2u);

  // A landing in the arena's own row of screens needs no zones of its own.
  LevelFileWriter near({.width = 3, .height = 4, .map_x = 9, .map_y = 1, .cells = "1+,2+,3+,"});
  near.add(piece(1, 784, 2080, 1888, 32)).add(piece(1, 1920, 2080, 384, 32)).add(piece(1, 3056, 2080, 1888, 32));
  near.add(piece(1, 1920, 2196, 4240, 32));
  EXPECT_EQ(findings(near), std::vector<std::string>{});
}

}  // namespace
