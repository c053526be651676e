// What a player reads and reaches on the game binary: the lines the rooms' own code answers (the
// city's roar and its tree's quake, the storm's shaking, the ally's covering fire in the final
// battle) reach the screen in the rooms' scenes, each run from the developer page's start point of
// its room; the island's door to the station, walked to from a new game through the villager's
// room, and the shaft's doors answer; and the rows of the route that no other walk passes through
// are walked (the fights room's right edge from a new game).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/walks/door_walk.h"

namespace seen_more_test {

using namespace demo_route;

class DemoRouteSeenMore : public DoorWalkRoute {
 protected:
  // A new game at start point `point`, walking left `walk` passes: line `text` of its room's scene
  // is on screen within about six seconds, and the room is loaded once.
  void expect_scene_line(int point, const std::string& room, long walk, int text) {
    constexpr long kWatch = 400;
    RouteScript r;
    start_at_point(r, point);
    const long from = r.now();
    watch(r, kWatch);
    if (walk > 0) r.hold(kLeft, walk);
    r.until(from + kWatch / 2).stop("line");
    r.until(from + kWatch);
    const std::string log = play(r, "seen-more-" + std::to_string(point) + "-");
    EXPECT_EQ(texts_shown(reports(log), from).count(text), 1u) << text << " never on screen";
    EXPECT_EQ(room_loads(log), std::vector<std::string>{room});
  }
};

// The final battle from its start point: its opening calls out the ally's covering fire (4010)
// before it hands the fight over.
TEST_F(DemoRouteSeenMore, TheFinalBattlesOpeningShowsTheAllysLine) { expect_scene_line(67, "descent 10+", 0, 4010); }

// The island as a player has it coming in from the villager's room, from a new game: the
// villager's door 6 (x 40), whose flag trigger leaves the island's story past its opening scenes,
// brings him to the island at x 120. Standing ten seconds there, then walking to the station's
// door (18) at the left bank's end and waiting there five more, he stays on the bank, out of the
// walker's reach, and Down takes the door to the station's meeting, which holds him.
TEST_F(DemoRouteSeenMore, TheIslandsStationDoorAnswersOutOfTheWalkersReach) {
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kIsland).wait(kThroughADoor + 600).stop("arrival");
  r.hold(kLeft, passes_to_walk(120, 40)).wait(300).stop("station_door");
  r.tap(kDown).wait(120).stop("station");
  const std::string log = play(r, "seen-more-island-");
  const std::map<long, Report> at = reports(log);
  const Report arrival = at_stop(at, r, "arrival"), door = at_stop(at, r, "station_door"), in = at_stop(at, r, "station");
  EXPECT_EQ(arrival.room(), "vesh 1+") << arrival.line();
  EXPECT_EQ(feet_x(arrival), 120) << arrival.line();
  EXPECT_EQ(door.room(), "vesh 1+") << door.line();
  EXPECT_LT(std::abs(feet_x(door) - 40), 25) << door.line();
  EXPECT_EQ(door.y(), 560) << "on the bank: " << door.line();
  EXPECT_EQ(in.room(), "midway 7+") << in.line();
  EXPECT_EQ(in.field("cutscene"), "1") << "the meeting holds him: " << in.line();
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "vesh 1+", "midway 7+"}));
}

// The shaft "41+" entered by the pit's door 13 on the pit's first visit: the descent is set up and
// the protagonist lands at x 600 on the shaft's floor, which rises only on the clock the pit's own
// scene starts. He walks to the shaft's door 13 and it leads back to the pit, at its door.
TEST_F(DemoRouteSeenMore, TheShaftsDoorAnswersOnTheFloorItsDescentLays) {
  walk({"mountain", "44+", kCrashRoomDoor, 560,
        {{kCrashRoomDoor, "mountain 41+", 1000}, {200, "mountain 43+", 1000}, {1000, "mountain 41+", 200}},
        {after_the_boat_crash}});
}

// The rows of the route that no other walk passes through. The fights room's right edge, walked
// to from a new game (over the jumps room's wall, through the climbs room, past the fights room's
// spikes to its workbench), leads into the puzzle room, at its left end (a step or two in from its
// edge, where the run carries him), on its floor, its gate standing closed further on; its chest
// opens on Down and names the component it holds (the reports refuse a "text N" on screen).
TEST_F(DemoRouteSeenMore, TheFightsRoomsRightEdgeLeadsToThePuzzleRoom) {
  RouteScript r;
  to_fights_room_workbench(r).hold(kRight, 30).wait(60).stop("puzzle");
  // On to the chest (x 220) and Down: its component rises, its name in a box beside him.
  r.hold(kRight, 26).wait(10).tap(kDown).wait(70).stop("chest");
  const std::string log = play(r, "seen-more-fights-");
  const std::map<long, Report> at = reports(log);
  const Report puzzle = at_stop(at, r, "puzzle");
  const Report chest = at_stop(at, r, "chest");
  EXPECT_NE(("," + chest.field("texts") + ",").find(",3593,"), std::string::npos) << "the springs' box: " << chest.line();
  EXPECT_EQ(puzzle.room(), "house 33+") << puzzle.line();
  EXPECT_LT(feet_x(puzzle), 40) << "at the left end: " << puzzle.line();
  EXPECT_EQ(puzzle.y(), 560) << puzzle.line();
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 30+", "house 31+", "house 32+", "house 33+"}));
}

// Past the puzzle room's gate, its door 1 at the far side (x 1100) leads to the boxes and blocks
// room, at its door (x 100), and back.
TEST_F(DemoRouteSeenMore, ThePuzzleRoomsFarDoorLeadsToTheBoxesAndBack) {
  walk({"house", "33+", kPastThePuzzleRoomsRocks, 560, {{1100, "house 56+", 100, true}},
        {past_the_puzzle_rooms_rocks, {"vesh 29+", "house 32+"}}});
}

// The cave's rooms on the way to the pull arena: the cave "wood" 20+'s scene walks the protagonist
// in to x 1786 and lets him go; its door 9 (x 300) leads to 22+, at its door (x 1100), and 22+'s
// door 10 (x 200) into the pull arena, whose arrival holds him.
TEST_F(DemoRouteSeenMore, TheCaveLeadsThroughItsSecondRoomToThePullArena) {
  walk({"wood", "20+", kCaveDoor, 560,
        {{1300, nullptr, 1786, false, 0, false, nullptr, 450}, {300, "wood 22+", 1100}, {200, "wood 24+", 0, false, 0, true}},
        {into_the_cave, kToTheCave}});
}

}  // namespace
