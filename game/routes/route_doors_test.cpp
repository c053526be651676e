// The doors of the README's demo route on the game binary, each walked from a saved slot as
// game/routes/support/door_walk.h describes.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"

namespace route_doors_test {

using namespace demo_route;

class DemoRouteDoors : public DoorWalkRoute {};

// The jumps room's doors left of its block: the village (house 2+) and back, then the desert's
// room 25+, whose helicopter scene takes the protagonist in hand.
TEST_F(DemoRouteDoors, TheJumpsRoomsDoorsLeftOfItsBlockLeadToTheVillageAndTheDesert) {
  walk({"house", "30+", 120, 560, {{120, "house 2+", 200, true}, {220, "desert 25+", 0, false, 0, true}}});
}

// Between the block and the tall wall: the pulleys and lifts (36+), the soldier camp (desert 18+)
// and the bridge (blocky 5+), whose scene holds the protagonist.
TEST_F(DemoRouteDoors, TheJumpsRoomsDoorsBeforeItsWallLeadToTheLiftsTheCampAndTheBridge) {
  walk({"house", "30+", 540, 560,
        {{540, "house 36+", 80, true}, {630, "desert 18+", 80, true}, {720, "blocky 5+", 120, false, 0, true}}});
}

// Right of the wall: the village square (blocky 12+) and the mass-attack fighters' arena, which
// holds the view on its two fighters.
TEST_F(DemoRouteDoors, TheJumpsRoomsDoorsPastItsWallLeadToTheSquareAndTheFightersArena) {
  walk({"house", "30+", 1165, 560, {{1165, "blocky 12+", 120, true}, {1075, "house 27+", 1400, false, 2, true}}});
}

// From the sixth room into the villager's room, and through its doors in turn: the tower, the
// mountain, the city, the storm fortress, each and back, then the nightmare, where the dream
// begins.
TEST_F(DemoRouteDoors, TheVillagersRoomsDoorsLeadToTheAreasTheirSignsName) {
  walk({"house", "34+", 1170, 560,
        {{1170, "house 40+", 120},
         {760, "tower 2+", 200, true},
         {920, "mountain 5+", 120, true, 4},
         {1080, "city 15+", 3200, true},
         {1720, "veldraneb 5+", 200, true},
         {1400, "house 22+", 488}}});
}

// The villager's door to the island, whose landing scene holds the protagonist among its enemies.
TEST_F(DemoRouteDoors, TheVillagersIslandDoorLeadsToTheIslandsLanding) {
  walk({"house", "40+", 440, 560, {{440, "vesh 1+", 0, false, 6}}});
}

// The villager's last door, before the island's story: White's room, whose scene holds the
// protagonist while it walks him in to White's fight (game/routes/white_won_test.cpp wins it).
TEST_F(DemoRouteDoors, TheVillagersLastDoorLeadsToWhitesRoomAndItsFight) {
  walk({"house", "40+", 2040, 560, {{2040, "vesh 14+", 0, false, 1, true}}});
}

// The forest behind the villager's door at x 1240: arrived on its right screen, clear of its
// arena, the protagonist walks on through its door to Lorcanzo's find; walking left there plays
// the find's scene, and past it the doors lead to the blade machine, the cave and the hunter.
TEST_F(DemoRouteDoors, TheForestLeadsToLorcanzosFindAndItsThreeDoors) {
  walk({"house", "40+", 1240, 560,
        {{1240, "descent 3+", 2400, false, 5},
         {1800, "wood 33+", 3700},
         {3300, nullptr, 3280, false, 0, false, nullptr, 450},
         {1600, "wood 37+", 3500, true},
         {1200, "wood 20+", 3500, true},
         {200, "wood 42+", 200}}});
}

// The storm fortress's doors: the launch room and the lunch room, each and back, then the gas
// boss's room.
TEST_F(DemoRouteDoors, TheStormFortressLeadsToTheLaunchAndLunchRoomsAndTheGasBoss) {
  walk({"veldraneb", "5+", 400, 560,
        {{400, "veldraneb 19+", 200, true}, {800, "veldraneb 27+", 200, true}, {1320, "veldraneb 26+", 1850}}});
}

// The tower's doors past the watchman's arena: its guards' room and the elevator, each and back,
// then the prison.
TEST_F(DemoRouteDoors, TheTowersDoorsLeadToItsGuardsTheElevatorAndThePrison) {
  walk({"tower", "2+", 600, 512, {{600, "tower 6+", 200, true, 4}, {1000, "tower 18+", 200, true}, {1400, "tower 19+", 200}}});
}

// After the train ride ("village17" 30, the desert's back room met), the desert's room 25+ no
// longer plays its scenes: its door leads on to desert 4+ and its enemies (who soon push the
// protagonist about), and that room's door to the burrowing boss's room.
TEST_F(DemoRouteDoors, TheDesertsRoomLeadsOnToItsEnemies) {
  walk({"desert", "25+", 1200, 560, {{1200, "desert 4+", 120, false, 3}}, "village17=30\nchrome_first=1\n"});
}

TEST_F(DemoRouteDoors, TheDesertsEnemiesRoomLeadsToTheBurrowingBoss) {
  walk({"desert", "4+", 300, 560, {{300, "desert 23+", 120}}, "village17=30\nchrome_first=1\n"});
}

// Rooms behind single doors of the route: the village street's far door into the cave ride,
// whose scene carries on into the reforestation; the lifts room's door into the brawler's shaft;
// the mountain's two doors, into the rising pit and the cave boss's walk-in; the city's door to
// its street and its spring trap; the fights room's door to the shock machine.
TEST_F(DemoRouteDoors, TheVillageStreetsFarDoorLeadsIntoTheCaveRide) {
  walk({"house", "2+", 3600, 1344, {{3600, "house 23+", 0, false, 0, true, "house 24+"}}});
}

TEST_F(DemoRouteDoors, TheLiftsRoomsDoorLeadsIntoTheBrawlersShaft) { walk({"house", "36+", 300, 560, {{300, "house 18+", 200}}}); }

TEST_F(DemoRouteDoors, TheMountainsFirstDoorLeadsIntoTheRisingPit) {
  walk({"mountain", "5+", 880, 560, {{880, "mountain 43+", 200, false, 0, true}}});
}

TEST_F(DemoRouteDoors, TheMountainsSecondDoorLeadsToTheCaveBoss) {
  walk({"mountain", "5+", 1160, 560, {{1160, "mountain 19+", 0, false, 4, true}}});
}

TEST_F(DemoRouteDoors, TheCitysDoorLeadsToItsStreet) { walk({"city", "15+", 2600, 592, {{2600, "city 26+", 200, false, 1}}}); }

TEST_F(DemoRouteDoors, TheFightsRoomsDoorLeadsToTheShockMachine) {
  walk({"house", "32+", 760, 560, {{760, "vesh 29+", 360, false, 1}}});
}

// The first fortress's doors (its enemies stand between them): the sand pit's room, and back;
// the blocker's, whose walk-in holds the protagonist.
TEST_F(DemoRouteDoors, TheFirstFortressLeadsToTheSandPit) {
  walk({"veldrane", "31+", 300, 560, {{300, "veldrane 50+", 200, true}}});
}

TEST_F(DemoRouteDoors, TheFirstFortressLeadsToTheBlocker) {
  walk({"veldrane", "31+", 1180, 560, {{1180, "veldrane 33+", 0, false, 2, true}}});
}

// The warp room, entered by the scene of house 10+: once the warp has let the protagonist go,
// walking left takes him to the exit at x 200; touching it stops him, the view fades and he is
// back in 10+, at its arrival point, in one load of each room.
TEST_F(DemoRouteDoors, TheWarpRoomsLeftExitLeadsBackToTheWayIn) {
  const std::string slot = "folder=\"house\nfile=\"10+\nposition=\"600,560\nlastsaveslot=1\n";
  RouteScript r;
  r.until(kContinuedPlayFrom + 300).stop("warped");
  r.down(kLeft).wait(240).stop("at_exit").up(kLeft).wait(100).stop("back");
  const std::string log = play(slot, r);
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const char* name) {
    const auto found = at.find(r.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 10+", "house 9+", "house 10+"}));
  EXPECT_EQ(stop("warped").field("at"), "1920,560") << stop("warped").line();
  const Report exit = stop("at_exit"), back = stop("back");
  EXPECT_EQ(exit.room(), "house 9+") << exit.line();
  EXPECT_LT(feet_x(exit), 280) << "stopped at the exit: " << exit.line();
  EXPECT_GT(feet_x(exit), 200) << "stopped at the exit: " << exit.line();
  EXPECT_EQ(back.room(), "house 10+") << back.line();
  EXPECT_EQ(back.field("at"), "640,560") << "at 10+'s arrival point: " << back.line();
}

}  // namespace
