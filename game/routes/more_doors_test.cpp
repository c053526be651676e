// More doors of the README's demo route on the game binary, each walked from a saved slot as
// game/routes/support/door_walk.h describes: the island's, the storm's, the pit's, and the storm fortress's
// doors to the summoner, the sword boss and the fire fighter. And the desert's scenes, read with
// the key that advances a scene's line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"

namespace more_doors_test {

using namespace demo_route;

class DemoRouteDoorsMore : public DoorWalkRoute {};

// The island as a player has it coming in from the villager's room ("vesh" 2: the arrival, the
// waking and the walk to the scientist behind him), who goes on before its walker reaches him (it
// soon shoves a protagonist standing on the right bank into the pool): door 14 leads to the town
// and back; door 10 to the final battle, where he arrives at its door with the boss's bar up.
const std::string kIslandFromTheVillager = "vesh=2\n";

TEST_F(DemoRouteDoorsMore, TheIslandsRightBankLeadsToTheTownAndBack) {
  walk({"vesh", "1+", 880, 560, {{880, "vesh 5+", 200, true, 4}}, kIslandFromTheVillager});
}

TEST_F(DemoRouteDoorsMore, TheIslandsMiddleDoorLeadsToTheFinalBattle) {
  walk({"vesh", "1+", 760, 560, {{760, "descent 10+", 1800, false, 1}}, kIslandFromTheVillager});
}

// The mountain's pit as a player finds it on a later visit (its first visit's rise behind him):
// door 12 of the mountain leads down into it and back up to the same door (before the doors were
// numbered apart, back up was at the cave boss's door), and its door 13 to the shaft, where he
// lands at the bottom (x 600).
TEST_F(DemoRouteDoorsMore, ThePitLeadsBackUpToItsOwnDoorAndOnToTheShaft) {
  walk({"mountain", "5+", 880, 560, {{880, "mountain 43+", 200, true}, {880, "mountain 43+", 200}, {1000, "mountain 41+", 600}},
        "-omega_controller=1\n"});
}

// The pit's door 11 leads to the machine room, whose ride holds him.
TEST_F(DemoRouteDoorsMore, ThePitLeadsToTheMachineRoom) {
  walk({"mountain", "43+", 600, 1338, {{600, "mountain 42+", 0, false, 0, true}}, "-omega_controller=1\n"});
}

// The brawler's shaft's bottom storey: arriving there, the ally's scene walks the protagonist to
// x 864 and lets him go; he walks back to the bottom door past the brawler's fight, and the door
// leads to the storm, at its door 19 on the right.
TEST_F(DemoRouteDoorsMore, TheShaftsBottomDoorLeadsToTheStorm) {
  walk({"house", "18+", 2400, 2000, {{2400, nullptr, 864, false, 0, false, nullptr, 300}, {2400, "house 19+", 4000}}});
}

// The storm fortress's doors to the summoner's arena (strait 6+), whose intro walks the
// protagonist in; the sword boss (veldraneb 31+), whose arrival stands him by the ally (x 1500)
// with the boss's bar up; and the fire fighter (veldraneb 17+), whose arrival shuts the arena.
TEST_F(DemoRouteDoorsMore, TheStormFortressLeadsToTheSummoner) {
  walk({"veldraneb", "5+", 600, 560, {{600, "strait 6+", 0, false, 0, true}}});
}

TEST_F(DemoRouteDoorsMore, TheStormFortressLeadsToTheSwordBoss) {
  walk({"veldraneb", "5+", 1000, 560, {{1000, "veldraneb 31+", 1500, false, 1}}});
}

TEST_F(DemoRouteDoorsMore, TheStormFortressLeadsToTheFireFighter) {
  walk({"veldraneb", "5+", 1200, 560, {{1200, "veldraneb 17+", 0, false, 1, true}}});
}

// The desert's room 25+ from its start point: its helicopter scene and the capture play while X
// advances each line that waits for it (about a minute and a quarter to the capture's last line).
// The capture's lines that its steps wait for (the beam coming down, the fall into the bed, the
// soldiers looking away, the beam's end) each reach the screen, in one load of the room, and the
// capture plays on its stage, where the protagonist lands.
class DemoRouteDesertScenes : public game_binary::GameBinary {};

TEST_F(DemoRouteDesertScenes, TheCapturesWaitedLinesShowWhileXAdvancesItsScenes) {
  RouteScript r;
  start_at_point(r, 5);
  const long from = r.now();
  constexpr long kScenes = 4300, kEvery = 10;
  std::ostringstream watch;
  for (long pass = from; pass < from + kScenes; pass += kEvery) watch << pass << " report\n";
  r.lines(watch.str());
  for (long pass = 0; pass < kScenes; pass += 30) r.hold(kJump, 2).wait(27);
  r.stop("after");
  std::ofstream(folder() / "route.txt") << r.text();
  std::string log;
  ASSERT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" +
                         std::to_string(r.now() + 10),
                     log, kRouteTimeLimit),
            0);
  std::set<int> shown;
  double lowest = 0;
  for (const auto& [pass, report] : reports(log)) {
    std::istringstream ids(report.field("texts"));
    for (std::string id; std::getline(ids, id, ',');) shown.insert(std::atoi(id.c_str()));
    lowest = std::max(lowest, report.y());
  }
  for (int id : {400, 406, 416, 417, 420, 422}) EXPECT_EQ(shown.count(id), 1u) << "line " << id << " never shown";
  // The companion carries him to the soldiers' stage, whose floor is at y 2048, and the flip lands
  // him on it: he never falls below it.
  EXPECT_EQ(lowest, 2048) << "the protagonist's lowest feet";
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"desert 25+"});
}

}  // namespace
