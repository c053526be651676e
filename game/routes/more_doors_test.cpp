// More doors of the README's demo route on the game binary, each walked from where a player
// starts as game/routes/support/walks/door_walk.h describes: the island's (from a new game, through the
// villager's door and across its pool), the pit's (from start point 34, the boat crash), the
// storm's (start point 60) and the storm fortress's doors to the summoner, the sword boss and the
// fire fighter (a new game, through the villager's door). And the desert's scenes from start
// point 5, read with the key that advances a scene's line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/play/screen_checks.h"

namespace more_doors_test {

using namespace demo_route;

class DemoRouteDoorsMore : public DoorWalkRoute {};

const std::vector<std::string> kThroughVillagersRoom = {"house 29+", "house 34+", "house 40+"};

// From there, before the walker comes back: door 14 (x 880) leads to the town and back (each load
// of the island starts the walker again from x 1150, walking left: he looks and goes on at once);
// door 10 (x 760) to the final battle, where he arrives at its door with the boss's bar up.
TEST_F(DemoRouteDoorsMore, TheIslandsRightBankLeadsToTheTownAndTheFinalBattle) {
  walk({"vesh", "1+", kOnTheRightBank, 560,
        {{880, "vesh 5+", 200, true, 4, false, nullptr, 0, true}, {760, "descent 10+", 1800, false, 1}},
        {across_the_islands_pool, kThroughVillagersRoom}});
}

// The pit as a player finds it after the Omega ride, from start point 34: the crash room's door 10
// leads to the shaft's bottom (x 1000), the shaft's door 13 (x 200) to the pit's floor, at its door
// 13 (x 1000); its door 12 (x 200) leads up into the mountain, at its door 12 (x 880), and back
// down to the same door (before the doors were numbered apart, back down was at the cave boss's
// door); its door 11 (x 600) to the machine room, which, its chase behind it, passes him on to
// the crash room at once.
TEST_F(DemoRouteDoorsMore, ThePitsDoorsLeadUpIntoTheMountainAndOnToTheMachineRoom) {
  walk({"mountain", "44+", kCrashRoomDoor, 560,
        {{kCrashRoomDoor, "mountain 41+", 1000},
         {200, "mountain 43+", 1000},
         {200, "mountain 5+", 880, true, 4},
         {600, "mountain 42+", 0, false, 0, false, "mountain 44+"}},
        {after_the_boat_crash}});
}

// The storm from start point 60 (x 4000, at its door 19): the door leads back down to the lift
// (house 17+, at its door 19, x 400), whose door leads into the storm again.
RouteScript& in_the_storm(RouteScript& r) { return start_at_point(r, 60).wait(20); }
TEST_F(DemoRouteDoorsMore, TheStormsDoorLeadsToTheLiftWhoseDoorLeadsBack) {
  walk({"house", "19+", 4000, 2000, {{4000, "house 17+", 400}, {400, "house 19+", 4000}}, {in_the_storm}});
}

// The storm fortress's doors to the summoner's arena (strait 6+), where he comes in at its door at
// the right end (x 3600), the fight to come left of it; the sword boss (veldraneb 31+), whose arrival stands him by the ally (x 1500)
// with the boss's bar up; and the fire fighter (veldraneb 17+), whose arrival shuts the arena:
// from a new game and the villager's door 11, which leads to the storm fortress's door 11
// (x 200). (The fire fighter is behind the story of start point 55, the nearest, whose gas boss's
// door leads back here; and from that point a run costs more than the walk from a new game.)
RouteScript& in_the_storm_fortress(RouteScript& r) {
  return through_villagers_door(r, villagers_room_door::kStormFortress).wait(kThroughADoor);
}

TEST_F(DemoRouteDoorsMore, TheStormFortressLeadsToTheSummoner) {
  walk({"veldraneb", "5+", 200, 560, {{600, "strait 6+", 3600}}, {in_the_storm_fortress, kThroughVillagersRoom}});
}

TEST_F(DemoRouteDoorsMore, TheStormFortressLeadsToTheSwordBoss) {
  walk({"veldraneb", "5+", 200, 560, {{1000, "veldraneb 31+", 1500, false, 1}}, {in_the_storm_fortress, kThroughVillagersRoom}});
}

// The fire fighter's arrival holds the protagonist as it shuts the arena (fire_fighter_won_test.cpp
// plays the fight on from the same door).
TEST_F(DemoRouteDoorsMore, TheStormFortressLeadsToTheFireFighter) {
  walk({"veldraneb", "5+", 200, 560, {{1200, "veldraneb 17+", 0, false, 1, true}}, {in_the_storm_fortress, kThroughVillagersRoom}});
}

// The desert's room 25+ from its start point: its helicopter scene and the capture play while X
// advances each line that waits for it (about a minute and a quarter to the capture's last line).
// The capture's lines that its steps wait for (the beam coming down, the fall into the bed, the
// soldiers looking away, the beam's end) each reach the screen, in one load of the room, and the
// capture plays on its stage, where the protagonist lands.
class DemoRouteDesertScenes : public RouteRun {};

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
  ASSERT_EQ(run_game(script_run("route.txt", r.now() + 10),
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
