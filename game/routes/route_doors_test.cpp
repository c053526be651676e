// The doors of the README's demo route on the game binary, each walked from a new game (the
// wrench taken in the start room, then the doors a player takes to the walk's first room) or from
// the start point nearest the walk's first room (4, the burrowing boss; 9, the shock machine; 43,
// the sand pit), as game/routes/support/walks/door_walk.h describes.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/walks/fortress_play.h"

namespace route_doors_test {

using namespace demo_route;

class DemoRouteDoors : public DoorWalkRoute {};

// Where the walks begin, each a player's way there from a new game.
RouteScript& at_jumps_rooms_village_door(RouteScript& r) {
  return to_jumps_room_door(r, jumps_room_door::kVillage).until(kAtDoorBeforeTheWall);
}
RouteScript& at_jumps_rooms_camp_door(RouteScript& r) {
  return to_jumps_room_door(r, jumps_room_door::kSoldierCamp).until(kAtDoorBeforeTheWall);
}
RouteScript& at_jumps_rooms_square_door(RouteScript& r) {
  return to_jumps_room_door(r, jumps_room_door::kSquare).until(kAtDoorPastTheWall);
}
RouteScript& in_sixth_room(RouteScript& r) { return to_sixth_room(r); }
RouteScript& in_villagers_room(RouteScript& r) { return to_villagers_room(r); }
RouteScript& in_tower(RouteScript& r) { return to_tower(r); }
RouteScript& in_mountain(RouteScript& r) { return through_villagers_door(r, villagers_room_door::kMountain).wait(kThroughADoor); }
RouteScript& in_city(RouteScript& r) { return through_villagers_door(r, villagers_room_door::kCity).wait(kThroughADoor); }
RouteScript& in_lifts_room(RouteScript& r) {
  at_jumps_rooms_camp_door(r).hold(kLeft, passes_to_walk(jumps_room_door::kSoldierCamp, jumps_room_door::kLifts)).wait(10);
  return r.tap(kDown).wait(kThroughADoor);
}

// The village street (house 2+) from the jumps room's door 2: walking right into its lower square
// plays its first story scene (X moves its lines on), whose end leaves him at x 2001; the walk on
// brings him to its far door (x 3600), the view following him across the street's screens.
RouteScript& at_village_streets_far_door(RouteScript& r) {
  at_jumps_rooms_village_door(r).tap(kDown).wait(kThroughADoor);
  r.hold(kRight, passes_to_walk(200, 2036)).wait(30);
  for (int line = 0; line < 7; ++line) r.tap(kJump).wait(30);
  constexpr int kSceneLeavesHim = 2001;
  return r.wait(10).hold(kRight, passes_to_walk(kSceneLeavesHim, 3600)).wait(40);
}

const std::vector<std::string> kToJumpsRoom = {"house 29+"};
const std::vector<std::string> kToJumpsRoomAndOn = {"house 29+", "house 30+"};
const std::vector<std::string> kToSixthRoom = {"house 29+"};
const std::vector<std::string> kToVillagersRoom = {"house 29+", "house 34+"};
const std::vector<std::string> kThroughVillagersRoom = {"house 29+", "house 34+", "house 40+"};

// The jumps room's doors left of its block: the village (house 2+) and back, then the desert's
// room 25+, whose helicopter scene takes the protagonist in hand.
TEST_F(DemoRouteDoors, TheJumpsRoomsDoorsLeftOfItsBlockLeadToTheVillageAndTheDesert) {
  walk({"house", "30+", 120, 560, {{120, "house 2+", 200, true}, {220, "desert 25+", 0, false, 0, true}},
        {at_jumps_rooms_village_door, kToJumpsRoom}});
}

// Between the block and the tall wall: the soldier camp (desert 18+), the pulleys and lifts (36+)
// and the bridge (blocky 5+), whose scene holds the protagonist.
TEST_F(DemoRouteDoors, TheJumpsRoomsDoorsBeforeItsWallLeadToTheLiftsTheCampAndTheBridge) {
  walk({"house", "30+", 630, 560,
        {{630, "desert 18+", 80, true}, {540, "house 36+", 80, true}, {720, "blocky 5+", 120, false, 0, true}},
        {at_jumps_rooms_camp_door, kToJumpsRoom}});
}

// Right of the wall: the village square (blocky 12+) and the mass-attack fighters' arena, which
// holds the view on its two fighters.
TEST_F(DemoRouteDoors, TheJumpsRoomsDoorsPastItsWallLeadToTheSquareAndTheFightersArena) {
  walk({"house", "30+", 1165, 560, {{1165, "blocky 12+", 120, true}, {1075, "house 27+", 1400, false, 2, true}},
        {at_jumps_rooms_square_door, kToJumpsRoom}});
}

// From the sixth room into the villager's room, and through its doors in turn: the tower, the
// mountain, the city, the storm fortress, each and back, then the nightmare, where the dream
// begins.
TEST_F(DemoRouteDoors, TheVillagersRoomsDoorsLeadToTheAreasTheirSignsName) {
  walk({"house", "34+", 120, 560,
        {{1170, "house 40+", 120},
         {760, "tower 2+", 200, true},
         {920, "mountain 5+", 120, true, 4},
         {1080, "city 15+", 3200, true},
         {1720, "veldraneb 5+", 200, true},
         {1400, "house 22+", 488}},
        {in_sixth_room, kToSixthRoom}});
}

// The villager's door to the island, whose landing scene holds the protagonist among its enemies.
TEST_F(DemoRouteDoors, TheVillagersIslandDoorLeadsToTheIslandsLanding) {
  walk({"house", "40+", 120, 560, {{40, "vesh 1+", 0, false, 6}}, {in_villagers_room, kToVillagersRoom}});
}

// The villager's last door, before the island's story: White's room, whose scene holds the
// protagonist while it walks him in to White's fight (game/routes/white_won_test.cpp wins it).
TEST_F(DemoRouteDoors, TheVillagersLastDoorLeadsToWhitesRoomAndItsFight) {
  walk({"house", "40+", 120, 560, {{2040, "vesh 14+", 0, false, 1, true}}, {in_villagers_room, kToVillagersRoom}});
}

// The forest behind the villager's door at x 1240: arrived on its right screen, clear of its
// arena, the protagonist walks on through its door to Lorcanzo's find; walking left there plays
// the find's scene, and past it the doors lead to the blade machine, the cave and the hunter's
// clearing, where he walks on to the hunter's scene.
TEST_F(DemoRouteDoors, TheForestLeadsToLorcanzosFindAndItsThreeDoors) { walk(forest_to_the_hunters_scene()); }

// The storm fortress's doors, from a new game that took the fights room's bombs on its way, into
// the gas boss's arrival (kStormFortressToTheGasBoss), whose scene walks him in as the fight starts
// (gas_boss_won_test.cpp plays the fight on from the same door).
TEST_F(DemoRouteDoors, TheStormFortressLeadsToTheLaunchAndLunchRoomsAndTheGasBoss) {
  walk(kStormFortressToTheGasBoss);
}

// The tower's doors past the watchman's arena: its guards' room and the elevator, each and back,
// then the prison.
TEST_F(DemoRouteDoors, TheTowersDoorsLeadToItsGuardsTheElevatorAndThePrison) {
  walk({"tower", "2+", 200, 320,
        {{600, "tower 6+", 200, true, 4}, {1000, "tower 18+", 200, true}, {1400, "tower 19+", 200}},
        {in_tower, kThroughVillagersRoom}});
}

// The tower's rooms with the watchman's arena stand side by side on the map, one's arena floor
// beside the next one's higher corridor: from start point 25 (the prison, "19+", after its fight)
// each end of the room stops him on its floor, in view, and no other room loads (walking off its
// left end he dropped into the ground of "6+"; from 6+'s right end, into the ground of "19+" and
// under it off its far end, where no room lies, for good).
TEST_F(DemoRouteDoors, TheTowersArenaRoomsKeepHimOnTheirFloorAtEitherEnd) {
  RouteScript r;
  start_at_point(r, 25).wait(30);
  r.hold(kLeft, 300).wait(30).stop("left_end");
  r.hold(kRight, passes_to_walk(0, 3840) + 120).wait(30).stop("right_end");
  const std::string log = play(r, "");
  for (const std::string& room : room_loads(log)) EXPECT_EQ(room, "tower 19+") << "no other room loads";
  EXPECT_EQ(log.find("Room change refused"), std::string::npos);
  const std::map<long, Report> at = reports(log);
  struct End {
    const char* stop;
    int floor;
  };
  for (const End end : {End{"left_end", 320}, End{"right_end", 512}}) {
    const auto found = at.find(r.pass_of(end.stop));
    ASSERT_NE(found, at.end()) << end.stop;
    const Report& here = found->second;
    EXPECT_EQ(here.room(), "tower 19+") << here.line();
    EXPECT_EQ(here.y(), end.floor) << "on the floor: " << here.line();
    EXPECT_TRUE(feet_x(here) > 0 && feet_x(here) < 3840) << here.line();
    EXPECT_TRUE(here.view_x() > 0 && here.view_x() < 1280) << "in view: " << here.line();
  }
}

// The desert's rooms from start point 4 (the burrowing boss's room, desert 23+, at its door 15,
// x 120, short of the fight): the door leads to desert 4+ and its enemies, at its door 15 (x 300);
// the hopper there soon hops at the protagonist, so he looks and walks on at once, to its door 13
// (x 120), which leads to desert 25+ (its scenes of a first visit behind the point's story), at its
// door 13 (x 1200), and back; and from there at once to the door 15 again and back to the
// burrowing boss's room.
RouteScript& at_the_burrowing_bosses_door(RouteScript& r) { return start_at_point(r, 4).wait(20); }
TEST_F(DemoRouteDoors, TheDesertsEnemiesRoomLeadsToTheDesertAndTheBurrowingBoss) {
  walk({"desert", "23+", 120, 640,
        {{120, "desert 4+", 300, false, 3, false, nullptr, 0, true},
         {120, "desert 25+", 1200},
         {1200, "desert 4+", 120, false, 3, false, nullptr, 0, true},
         {300, "desert 23+", 120}},
        {at_the_burrowing_bosses_door}});
}

// Rooms behind single doors of the route: the village street's far door into the cave ride,
// whose scene carries on into the reforestation; the lifts room's door into the brawler's shaft;
// the mountain's two doors, into the rising pit and the cave boss's walk-in; the city's door to
// its street and its spring trap; the fights room's door to the shock machine.
TEST_F(DemoRouteDoors, TheVillageStreetsFarDoorLeadsIntoTheCaveRide) {
  walk({"house", "2+", 3600, 1344, {{3600, "house 23+", 0, false, 0, true, "house 24+", 600}},
        {at_village_streets_far_door, kToJumpsRoomAndOn}});
}

// The same ride from a new game's walk, before any of the story that comes before it in the
// game: the reforestation's scene still leads on to the village's closing room (blocky 3+1) and
// gives the protagonist back to its scene, never leaving him held in the reforestation.
TEST_F(DemoRouteDoors, FromANewGameTheCaveRideLeadsOnToTheVillagesClosing) {
  RouteScript r;
  at_village_streets_far_door(r).tap(kDown).wait(2700).stop("on");
  const std::string log = play(r, "");
  EXPECT_EQ(log.find("Room not loaded"), std::string::npos);
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 30+", "house 2+", "house 23+", "house 24+", "blocky 3+1"}));
  const std::map<long, Report> at = reports(log);
  const auto on = at.find(r.pass_of("on"));
  ASSERT_NE(on, at.end());
  EXPECT_EQ(on->second.room(), "blocky 3+1") << on->second.line();
}

TEST_F(DemoRouteDoors, TheLiftsRoomsDoorLeadsIntoTheBrawlersShaft) {
  walk({"house", "36+", 80, 560, {{300, "house 18+", 200}}, {in_lifts_room, kToJumpsRoomAndOn}});
}

// The pit's first visit: its scene holds him on the floor as he arrives.
TEST_F(DemoRouteDoors, TheMountainsFirstDoorLeadsIntoTheRisingPit) {
  walk({"mountain", "5+", 120, 560, {{880, "mountain 43+", 200, false, 0, true}}, {in_mountain, kThroughVillagersRoom}});
}

// The cave's arrival: its scene holds him and walks him in to the fight.
TEST_F(DemoRouteDoors, TheMountainsSecondDoorLeadsToTheCaveBoss) {
  walk({"mountain", "5+", 1160, 560, {{1160, "mountain 19+", 0, false, 4, true}},
        {at_the_mountains_cave_door, kThroughVillagersRoom}});
}

TEST_F(DemoRouteDoors, TheCitysDoorLeadsToItsStreet) {
  walk({"city", "15+", 3200, 592, {{2600, "city 26+", 200, false, 1}}, {in_city, kThroughVillagersRoom}});
}

// From start point 9 (the shock machine's room): its door 20 leads to the fights room's, and back.
TEST_F(DemoRouteDoors, TheFightsRoomsDoorLeadsToTheShockMachine) {
  walk({"vesh", "29+", kShockMachineArrival, 560, {{360, "house 32+", 760}, {760, "vesh 29+", 360, false, 1}},
        {at_the_shock_machines_door}});
}

// The first fortress's doors (its enemies stand between them): the sand pit's room (start point
// 43, at its door 11, x 200) leads to the fortress, at its door 11 (x 300), where the rusher soon
// runs at the protagonist: he looks and goes back at once. The blocker's door, whose walk-in holds
// the protagonist, from a new game: the fortress run through past its soldiers as a player runs it,
// a jump at each that comes near (support/walks/fortress_play.h), to door 10 (x 1180), and on
// through the gate room "32+" (its checkpoint) to its door 12 (x 1000).
RouteScript& at_the_sand_pits_door(RouteScript& r) { return start_at_point(r, 43).wait(20); }
TEST_F(DemoRouteDoors, TheFirstFortressLeadsToTheSandPit) {
  walk({"veldrane", "50+", 200, 638, {{200, "veldrane 31+", 300, true, 4, false, nullptr, 0, true}}, {at_the_sand_pits_door}});
}

TEST_F(DemoRouteDoors, TheFirstFortressLeadsToTheBlocker) {
  struct ToTheArena : LivePlayer {
    FortressWalk walk{steps_through_the_villagers_door(280)};
    FortressCrossing crossing{false};
    Screen at_door;
    int step = 0;
    void play(const Screen& s, Hands& h) override {
      if (!walk.play(s, h)) return;
      if (step == 0) {
        if (!crossing.play(s, h)) return;
        at_door = s;
        step = 1;
        return h.wait(120);
      }
      if (step == 1) {
        h.stop("in0");
        step = 2;
        return h.wait(60);
      }
      if (step == 2) {
        h.stop("still0");
        step = 3;
        return h.wait(5);
      }
      h.finish();
    }
  };
  RouteScript r;
  start_new_game(r);
  ToTheArena player;
  const LiveRun::Result run = play_live(r, player, 6000);
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) {
    return live_stop(run, at, name);
  };
  EXPECT_EQ(room_loads(run.log),
            (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "veldrane 31+", "veldrane 32+", "veldrane 33+"}))
      << "each room entered once a visit, by its door";
  EXPECT_EQ(player.at_door.room(), "veldrane 32+") << player.at_door.line();
  EXPECT_LT(std::abs(player.at_door.x() - first_fortress::kGateRoomArenaDoor), 25)
      << "at the gate room's door at x 1000: " << player.at_door.line();
  const Report in = stop("in0"), still = stop("still0");
  EXPECT_EQ(in.room(), "veldrane 33+") << in.line();
  EXPECT_GE(std::atoi(in.field("enemies").c_str()), 2) << in.line();
  EXPECT_EQ(in.field("cutscene"), "1") << "the arena's scene holds the protagonist: " << in.line();
  EXPECT_EQ(still.room(), "veldrane 33+") << still.line();
}

// The warp room, entered by the scene of house 10+ (the villager's door 3 at x 1880, from a new
// game): once the warp has let the protagonist go, walking left takes him to the exit at x 200;
// touching it stops him, the view fades and he is back in 10+, at its arrival point, in one load
// of each room.
TEST_F(DemoRouteDoors, TheWarpRoomsLeftExitLeadsBackToTheWayIn) {
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kWarp).wait(370).stop("warped");
  r.down(kLeft).wait(240).stop("at_exit").up(kLeft).wait(100).stop("back");
  const std::string log = play(r, "");
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const char* name) {
    const auto found = at.find(r.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "house 10+", "house 9+", "house 10+"}));
  EXPECT_EQ(stop("warped").field("at"), "1920,560") << stop("warped").line();
  const Report exit = stop("at_exit"), back = stop("back");
  EXPECT_EQ(exit.room(), "house 9+") << exit.line();
  EXPECT_LT(feet_x(exit), 280) << "stopped at the exit: " << exit.line();
  EXPECT_GT(feet_x(exit), 200) << "stopped at the exit: " << exit.line();
  EXPECT_EQ(back.room(), "house 10+") << back.line();
  EXPECT_EQ(back.field("at"), "640,560") << "at 10+'s arrival point: " << back.line();
}

}  // namespace
