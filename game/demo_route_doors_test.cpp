// The doors of the README's demo route on the game binary, walked with a player's keys from a saved
// slot: the protagonist goes through a door (Down), looks at the room behind it, and either comes
// back through the door he arrived by and walks on to the next door, or goes on from the room he
// arrived in. Each room is entered once a visit (no room loads again), he stands on its floor, and
// what the route's row says is there is there. A run ends in a room whose scene or fight holds him.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/demo_route_slot_runs.h"

namespace {

using namespace demo_route;

// A step of a walk through the route's doors.
struct Visit {
  int door_x;         // the door, walked to from where the protagonist stands
  const char* room;   // the room it leads into ("area room"); none for a walk to a scene's line
  int arrive_x;       // where he arrives there, at the door of the same number (0: a scene moves him)
  bool back = false;  // Down there leads back, and the walk goes on from the door he took
  int enemies = 0;    // at least this many enemies are in the room
  bool held = false;  // the room's scene or fight holds him on arrival
  const char* then = nullptr;  // the room that room's scene carries him on to
  int wait = 0;       // for a walk to a scene's line: the passes its scene takes
};

struct DoorWalk {
  const char* area;
  const char* room;
  int x, y;                 // the slot's place: at the first door
  std::vector<Visit> visits;
  std::string story = "";   // story keys of the slot, as "key=value" lines
};

// At a full run the protagonist covers 7.83 pixels a pass, and slides about 4 more once let go.
long passes_to_walk(int from, int to) { return std::max(1L, std::lround((std::abs(to - from) - 4) / 7.83)); }

int feet_x(const Report& r) { return std::atoi(r.field("at").c_str()); }

class DemoRouteDoors : public SlotRoute {
 protected:
  void walk(const DoorWalk& w) {
    const std::string slot = "folder=\"" + std::string(w.area) + "\nfile=\"" + w.room + "\nposition=\"" + std::to_string(w.x) +
                             "," + std::to_string(w.y) + "\nfacing=1\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\nlastsaveslot=1\n" +
                             w.story;
    RouteScript r;
    r.until(kContinuedPlayFrom + 20);
    std::string here = std::string(w.area) + " " + w.room;
    int x = w.x;
    std::vector<std::string> rooms{here};
    std::vector<std::string> from;  // the room each visit starts in
    for (size_t i = 0; i < w.visits.size(); ++i) {
      const Visit& v = w.visits[i];
      const std::string n = std::to_string(i);
      from.push_back(here);
      if (v.door_x != x) r.hold(v.door_x > x ? kRight : kLeft, passes_to_walk(x, v.door_x)).wait(30);
      if (v.room == nullptr) {
        r.wait(v.wait).stop("walked" + n);
        x = v.arrive_x;
        continue;
      }
      r.stop("door" + n).tap(kDown).wait(120).stop("in" + n).wait(60).stop("still" + n);
      rooms.push_back(v.room);
      if (v.then != nullptr) rooms.push_back(v.then);
      if (v.back) {
        r.tap(kDown).wait(120).stop("back" + n);
        rooms.push_back(here);
        x = v.door_x;
      } else {
        here = v.room;
        x = v.arrive_x;
      }
    }
    const std::string log = play(slot, r);
    const std::map<long, Report> at = reports(log);
    const auto stop = [&](const std::string& name) {
      const auto found = at.find(r.pass_of(name));
      return found == at.end() ? Report() : found->second;
    };
    EXPECT_EQ(room_loads(log), rooms) << "each room entered once a visit, by its door";
    for (size_t i = 0; i < w.visits.size(); ++i) {
      const Visit& v = w.visits[i];
      const std::string n = std::to_string(i);
      if (v.room == nullptr) {
        // The scene has let him go where it leaves him, in the room he walked in.
        EXPECT_EQ(stop("walked" + n).room(), from[i]) << stop("walked" + n).line();
        EXPECT_EQ(feet_x(stop("walked" + n)), v.arrive_x) << stop("walked" + n).line();
        EXPECT_EQ(stop("walked" + n).field("cutscene"), "-1") << stop("walked" + n).line();
        continue;
      }
      const Report door = stop("door" + n), in = stop("in" + n), still = stop("still" + n);
      EXPECT_EQ(door.room(), from[i]) << door.line();
      EXPECT_LT(std::abs(feet_x(door) - v.door_x), 25) << "at the door at x " << v.door_x << ": " << door.line();
      EXPECT_EQ(in.room(), v.room) << in.line();
      EXPECT_EQ(still.room(), v.then != nullptr ? v.then : v.room) << still.line();
      if (v.arrive_x != 0) {
        EXPECT_EQ(feet_x(in), v.arrive_x) << "arrived at the door of the same number: " << in.line();
      }
      // On the room's floor: the same height a second later, not falling.
      if (v.then == nullptr && !v.held) {
        EXPECT_EQ(still.y(), in.y()) << v.room << " " << still.line();
      }
      EXPECT_GE(std::atoi(in.field("enemies").c_str()), v.enemies) << v.room << " " << in.line();
      if (v.held) {
        EXPECT_EQ(in.field("cutscene"), "1") << v.room << " holds the protagonist: " << in.line();
      }
      if (!v.back) continue;
      const Report back = stop("back" + n);
      EXPECT_EQ(back.room(), from[i]) << back.line();
      EXPECT_LT(std::abs(feet_x(back) - v.door_x), 25) << "back at the door at x " << v.door_x << ": " << back.line();
    }
  }
};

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

// The villager's last door, before the island's story: White's room, whose scene carries the
// protagonist on to the shock machine.
TEST_F(DemoRouteDoors, TheVillagersLastDoorLeadsToWhitesRoomAndOnToTheMachine) {
  walk({"house", "40+", 2040, 560, {{2040, "vesh 14+", 0, false, 0, true, "vesh 29+"}}});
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
        {{400, "veldraneb 19+", 200, true}, {800, "veldraneb 27+", 200, true}, {1320, "veldraneb 26+", 2300}}});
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
