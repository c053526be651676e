#include "tools/content/demo_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using level_record::door;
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
