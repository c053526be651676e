#pragma once
// Walks through the demo route's doors on the game binary, with a player's keys from where a
// player starts (a new game and the doors to the walk's first room, or a start point and the
// doors on from its room): the protagonist goes through a door (Down), looks at the room behind
// it, and either comes back through the door he arrived by and walks on to the next door, or goes
// on from the room he arrived in. Each room is entered once a visit (no room loads again), he
// stands on its floor, and what the route's row says is there is there. A walk ends in a room
// whose scene or fight holds him, or where the walk has nothing more to show. The door route tests
// (game/routes/route_doors_test.cpp, more_doors_test.cpp and seen_more_test.cpp) walk their rooms
// with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"

namespace demo_route {

// A step of a walk through the route's doors.
struct Visit {
  int door_x;         // the door, walked to from where the protagonist stands
  const char* room;   // the room it leads into ("area room"); none for a walk to a scene's line
  int arrive_x;       // where he arrives there, at the door of the same number (0: a scene moves him)
  bool back = false;  // Down there leads back, and the walk goes on from the door he took
  int enemies = 0;    // at least this many enemies are in the room
  bool held = false;  // the room's scene or fight holds him on arrival
  const char* then = nullptr;  // the room that room's scene carries him on to
  int wait = 0;       // for a walk to a scene's line, or a room whose scene carries him on: the passes its scene takes
  bool brief = false;  // enemies come at him at once: one look as he arrives, and on (or back)
};

// A player's way to where a walk begins: the keys from the run's first pass to standing in the
// walk's first room, and the rooms those keys enter before it, in order.
struct WalkStart {
  RouteScript& (*keys)(RouteScript&) = nullptr;
  std::vector<std::string> rooms = {};
};

// The passes from Down at a door to a brief visit's look (and, going back, to the look back): the
// fade and the arrival have played, before the enemies of the room he comes into reach him.
inline constexpr long kBriefLook = 90;

struct DoorWalk {
  const char* area;
  const char* room;
  int x, y;                 // where the walk begins: where the start leaves him
  std::vector<Visit> visits;
  WalkStart start;          // a player's way there
};

// Where the walks of more than one route file begin, each a player's way there.

// Start point 9, the shock machine's room (vesh 29+): he stands free at its door 19 (x 200), and
// its door 20 (x 360) leads to the fights room (house 32+), at its door 20 (x 760).
inline constexpr int kShockMachinePoint = 9, kShockMachineArrival = 200;
inline RouteScript& at_the_shock_machines_door(RouteScript& r) { return start_at_point(r, kShockMachinePoint).wait(20); }

// From there through the fights room into the puzzle room (house 33+) and over its two hard rocks
// (x 860 and 924): right from the fights room's door 20 with a jump every 30 passes, over its
// spikes (x 872 to 968) and the schematic (at x 1060; the protagonist stops as he takes it), over
// its workbench and off its right edge into the puzzle room, through its open gate to x 441; then
// a walk to x 780 and a running jump over the rocks, which leaves him at x 1140, short of the far
// side's door 1 (x 1100).
inline constexpr int kPastThePuzzleRoomsRocks = 1140;
inline RouteScript& past_the_puzzle_rooms_rocks(RouteScript& r) {
  through_door_at(at_the_shock_machines_door(r), kShockMachineArrival, 360);
  r.down(kRight).wait(6);
  for (int jump = 0; jump < 8; ++jump) r.hold(kJump, 20).wait(10);
  r.up(kRight).wait(60);
  constexpr int kInThePuzzleRoom = 441, kBeforeTheRocks = 780;
  r.hold(kRight, passes_to_walk(kInThePuzzleRoom, kBeforeTheRocks)).wait(10);
  return r.down(kRight).wait(2).hold(kJump, 20).wait(20).up(kRight).wait(40);
}

// Start point 34, the boat crash (mountain 44+): the crash's scene holds the protagonist at the
// room's door 10 (x 5200) and lets him go by kCrashLetsGo passes after the point's keys; the door
// leads to the shaft (mountain 41+), at its door 10 (x 1000) on the ground under the rising floor,
// and the shaft's door 13 (x 200) to the pit's (mountain 43+, x 1000), on its floor: the pit's
// first visit, the rise, lies behind the story the point resumes.
inline constexpr long kCrashLetsGo = 1340;
inline constexpr int kCrashRoomDoor = 5200;
inline RouteScript& after_the_boat_crash(RouteScript& r) { return start_at_point(r, 34).wait(kCrashLetsGo); }

// From a new game to the cave under Gavrosh's house (wood 20+), whose story a player meets on the
// way in: the villager's door 4 (x 1240) to the forest (descent 3+, x 2400), its door 6 (x 1800)
// to Lorcanzo's find (wood 33+, x 3700), left past x 3392, where his scene plays and leaves the
// protagonist at x 3280, and on to the find's door 8 (x 1200), which leads to the cave, at its door
// 8 (x 3500). The rooms on the way: kToTheCave.
inline constexpr int kCaveDoor = 3500;
inline RouteScript& into_the_cave(RouteScript& r) {
  to_villagers_room(r);
  through_door_at(r, 120, villagers_room_door::kForest);
  constexpr int kForestArrival = 2400, kFindArrival = 3700, kFindsScene = 3300, kFindsSceneLeavesHim = 3280;
  through_door_at(r, kForestArrival, 1800);
  r.hold(kLeft, passes_to_walk(kFindArrival, kFindsScene)).wait(450);
  return through_door_at(r, kFindsSceneLeavesHim, 1200);
}
inline const std::vector<std::string> kToTheCave = {"house 29+", "house 34+", "house 40+", "descent 3+", "wood 33+"};

// The island from a new game: the villager's door 6 (x 40) leads to its left bank, at its door 6
// (x 120). The walker patrols the right bank, from x 779 to 1421 and back, a screen's walk each
// way; 560 passes after Down at the villager's door it walks away to the right, and the swim
// starts: right into the pool, then Up and Right held with two strokes (X) bring him up out of the
// water past the biter, and Right let go in the air lands him on the right bank at x 747.
inline constexpr int kOnTheRightBank = 747;
// The swim from Down at the villager's door 6, whatever the difficulty the game was begun at.
inline RouteScript& swim_across_the_islands_pool(RouteScript& r) {
  constexpr long kSwimAfter = 560;
  r.wait(kSwimAfter).down(kRight).wait(40).up(kRight).wait(20).down(kUp).down(kRight);
  for (int stroke = 0; stroke < 2; ++stroke) r.hold(kJump, 5).wait(15);
  return r.wait(2).up(kUp).wait(12).up(kRight).wait(40);
}
inline RouteScript& across_the_islands_pool(RouteScript& r) {
  through_villagers_door(r, villagers_room_door::kIsland);
  return swim_across_the_islands_pool(r);
}

// From a new game to the mountain's door 9 (x 1160), the cave boss's: the villager's door 8 (x 920)
// into the mountain's room (mountain 5+, at x 120), then a run right with jumps over its eyes and
// its walker, across the battery's place at x 300 (its zone lets the boss rise), which stops
// against the battery's wall at x 1199; four passes left take him back to the door. Down there
// leads into the cave (mountain 19+), whose scene walks him to x 2240 and starts the fight.
inline RouteScript& at_the_mountains_cave_door(RouteScript& r) {
  through_villagers_door(r, villagers_room_door::kMountain).wait(kThroughADoor);
  jump_along(r, 200).wait(40);
  return r.hold(kLeft, 4).wait(10);
}

// From a new game through the forest to Lorcanzo's find and its doors: the villager's door 4 (x
// 1240) to the forest (descent 3+, x 2400), its door 6 (x 1800) to the find (wood 33+, x 3700),
// left past x 3300 for Lorcanzo's scene, his find's doors 11 (x 1600, the blade machine's room) and
// 8 (x 1200, the cave) and back, then its door 7 (x 200) into the hunter's clearing (wood 42+, x
// 200). Walked right from there past x 3072 at the top of its slope, he saves the checkpoint a walk
// keeps as kHunterSceneSave, and the hunter's scene walks him on to x 3216 and lets him go as the
// hunt begins (about 130 passes).
inline constexpr const char* kHunterSceneSave = "hunter-scene";
inline constexpr int kHunterSceneFrom = 3072, kHunterSceneLeavesHim = 3216;
inline DoorWalk forest_to_the_hunters_scene() {
  return {"house", "40+", 120, 560,
          {{1240, "descent 3+", 2400, false, 5},
           {1800, "wood 33+", 3700},
           {3300, nullptr, 3280, false, 0, false, nullptr, 450},
           {1600, "wood 37+", 3500, true},
           {1200, "wood 20+", 3500, true},
           {200, "wood 42+", 200},
           {kHunterSceneFrom + 28, nullptr, kHunterSceneLeavesHim, false, 0, false, nullptr, 130}},
          {to_villagers_room, {"house 29+", "house 34+"}}};
}

// The storm fortress's doors from a new game that took the fights room's bombs on its way (the gas
// boss's blow-blocks want them; to_storm_fortress_with_the_bombs): the launch room and the lunch
// room, each and back, then the gas boss's room (veldraneb 26+), arrived on its ledge (x 1850).
// Walked left past x 1830, its arrival saves a checkpoint, walls the way out and walks him to
// x 1568 as the fight starts.
inline RouteScript& in_storm_fortress_with_the_bombs(RouteScript& r) { return to_storm_fortress_with_the_bombs(r); }
inline const DoorWalk kStormFortressToTheGasBoss = {
    "veldraneb", "5+", 200, 560,
    {{400, "veldraneb 19+", 200, true},
     {800, "veldraneb 27+", 200, true},
     {1320, "veldraneb 26+", 1850},
     {1780, nullptr, 1568, false, 0, false, nullptr, 250}},
    {in_storm_fortress_with_the_bombs, kWithTheBombsToTheStormFortress}};

class DoorWalkRoute : public SlotRoute {
 protected:
  void walk(const DoorWalk& w) {
    ASSERT_NE(w.start.keys, nullptr) << "a walk begins where a player starts";
    RouteScript r;
    w.start.keys(r);
    std::string here = std::string(w.area) + " " + w.room;
    int x = w.x;
    std::vector<std::string> rooms = w.start.rooms;
    rooms.push_back(here);
    std::vector<std::string> from;  // the room each visit starts in
    for (size_t i = 0; i < w.visits.size(); ++i) {
      const Visit& v = w.visits[i];
      const std::string n = std::to_string(i);
      from.push_back(here);
      const bool after_brief = i > 0 && w.visits[i - 1].brief;
      if (v.door_x != x) r.hold(v.door_x > x ? kRight : kLeft, passes_to_walk(x, v.door_x)).wait(after_brief ? 4 : 30);
      if (v.room == nullptr) {
        r.wait(v.wait).stop("walked" + n);
        x = v.arrive_x;
        continue;
      }
      r.stop("door" + n).tap(kDown);
      if (v.brief) {
        r.wait(kBriefLook).stop("in" + n);
      } else {
        r.wait(120).stop("in" + n).wait(v.then != nullptr && v.wait > 0 ? v.wait : 60).stop("still" + n);
      }
      rooms.push_back(v.room);
      if (v.then != nullptr) rooms.push_back(v.then);
      if (v.back) {
        r.tap(kDown).wait(v.brief ? kBriefLook : 120).stop("back" + n);
        rooms.push_back(here);
        x = v.door_x;
      } else {
        here = v.room;
        x = v.arrive_x;
      }
    }
    const std::string log = play(r, "");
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
      const Report door = stop("door" + n), in = stop("in" + n);
      EXPECT_EQ(door.room(), from[i]) << door.line();
      EXPECT_LT(std::abs(feet_x(door) - v.door_x), 25) << "at the door at x " << v.door_x << ": " << door.line();
      // A room whose scene passes him on at once may already be behind him at the look: the rooms
      // loaded show he went through it.
      if (v.then == nullptr || in.room() != v.then) {
        EXPECT_EQ(in.room(), v.room) << in.line();
      }
      if (v.arrive_x != 0) {
        EXPECT_EQ(feet_x(in), v.arrive_x) << "arrived at the door of the same number: " << in.line();
      }
      if (!v.brief) {
        const Report still = stop("still" + n);
        EXPECT_EQ(still.room(), v.then != nullptr ? v.then : v.room) << still.line();
        // On the room's floor: the same height a second later, not falling.
        if (v.then == nullptr && !v.held) {
          EXPECT_EQ(still.y(), in.y()) << v.room << " " << still.line();
        }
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

}  // namespace demo_route
