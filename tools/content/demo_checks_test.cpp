#include "tools/content/demo_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using level_record::door;
using level_record::piece;
using level_record::zone;

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The demo rooms as `content demo` writes them pass every rule: a finding here is a room the game
// would meet as a character that never appears or a room that loads itself again.
TEST(DemoChecks, TheDemoRoomsAreSound) {
  const std::vector<std::string> findings = check_demo_levels(demo_levels());
  EXPECT_TRUE(findings.empty()) << joined(findings);
}

TEST(DemoChecks, StoryCharactersAreNamedWithoutTheGamesPrefix) {
  struct Case {
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"5,0,0,0,N_Usselt,2,1", true},
      {"5,0,0,0,N_HazardArmor,2,-1", true},
      {"5,0,0,0,Usselt,2,1", false},
      {"5,0,0,0,Nesrelle,15,1", false},  // a name that begins with N is no prefix
      {"13,N_sumira_out", false},          // not a story character's zone
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,"});
    room.add(zone(400, 512, 96, 96, c.text));
    const std::vector<std::string> findings = check_character_records({{"house", "6+", room}});
    EXPECT_EQ(findings.size(), c.refused ? 1u : 0u) << c.text << "\n" << joined(findings);
    if (c.refused && !findings.empty()) EXPECT_NE(findings[0].find("house 6+"), std::string::npos) << findings[0];
  }
}

// Two rooms side by side on the map: "1+" at map x 1 shows map cell 2, "2+" at map x 2 shows map
// cell 3. Walking right out of "1+" enters "2+" and back; the other two sides lead nowhere.
struct Pair {
  LevelFileWriter left{{.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,"}};
  LevelFileWriter right{{.width = 1, .height = 1, .map_x = 2, .map_y = 1, .cells = "1+,"}};
  std::vector<std::string> findings() const { return check_exit_fall_backs({{"blocky", "1+", left}, {"blocky", "2+", right}}); }
};

// A floor piece from `from` to `to` under the screen (pieces are centred on their place).
LevelRecord floor_piece(double from, double to) { return piece(1, (from + to) / 2, 640, to - from, 160); }

TEST(DemoChecks, AFloorPastAnEdgeWithNoRoomBeyondIsRefused) {
  struct Case {
    const char* name;
    double left_from, left_to, right_from, right_to;
    size_t findings;
    const char* said;  // a part of the finding
  };
  const Case cases[] = {
      {"floors end at the open edges", 0, 1480, -200, 1280, 0, ""},
      {"past the left edge of the left room", -200, 1480, -200, 1280, 1, "1+: the floor at (-200, 560) reaches past the left edge"},
      {"past the right edge of the right room", 0, 1480, -200, 1480, 1, "2+: the floor at (-200, 560) reaches past the right edge"},
      {"both", -200, 1480, -200, 1480, 2, "map cell (1, 1)"},
  };
  for (const Case& c : cases) {
    Pair rooms;
    rooms.left.add(floor_piece(c.left_from, c.left_to));
    rooms.right.add(floor_piece(c.right_from, c.right_to));
    const std::vector<std::string> findings = rooms.findings();
    EXPECT_EQ(findings.size(), c.findings) << c.name << "\n" << joined(findings);
    EXPECT_NE(joined(findings).find(c.said), std::string::npos) << c.name << "\n" << joined(findings);
  }
}

TEST(DemoChecks, ARoomOffTheMapHasNoRoomBeyondAnyEdge) {
  Pair rooms;
  rooms.left = LevelFileWriter({.width = 1, .height = 1, .map_x = 0, .map_y = 1, .cells = "1+,"});
  rooms.right = LevelFileWriter({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,"});  // beyond its right edge
  rooms.left.add(floor_piece(0, 1480));
  EXPECT_EQ(rooms.findings().size(), 1u) << joined(rooms.findings());
}

// A room three screens wide and high whose floor is on the bottom row: with only its top-left
// screen listed the view never comes down to the door, and the protagonist coming in there has
// left the view at once.
TEST(DemoChecks, DoorsAndStartPointsStandInListedScreens) {
  for (const char* cells : {"1+,", "1+,2+,3+,16+,17+,18+,31+,32+,33+,"}) {
    LevelFileWriter room({.width = 3, .height = 3, .map_x = 1, .map_y = 5, .cells = cells});
    room.add(door(200, 1788, "FarmDoor", "5,house,40+,1,1"));
    room.add(zone(2000, 1820, 32, 32, "1"));
    const std::vector<std::string> findings = check_exit_fall_backs({{"house", "6+", room}});
    const bool all = std::string(cells).size() > 3;
    EXPECT_EQ(findings.size(), all ? 0u : 2u) << cells << "\n" << joined(findings);
    if (!all) EXPECT_NE(joined(findings).find("door at (200, 1788) stands in a screen"), std::string::npos) << joined(findings);
  }
}

}  // namespace
