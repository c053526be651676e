// A player's walks from a new game to fights that start points also open, on the game binary with
// a player's keys: each fight starts from the story a walk leaves, not from the one a start point
// writes. The walk to the storm keeps the checkpoint it saves at the storm's approach
// (walk_save("storm-approach")); the run chained after it continues that file from the title, as
// a player who quit there does (CMakeLists.txt chains the two entries). Each stop's picture stays
// in the build folder (demo-route/walks-*.png).
//
//   storm   the wrench; the jumps room's door 14, back to its door 1 into the lifts room; its door
//           17 into the brawler's shaft (house 18+), whose scene starts his first fight; the three
//           generators on the bottom storey charge the elevator; its door 19 (x 120) into the
//           lift (house 17+), whose scene clears the shaft's fight; its door 19 into the storm
//           (house 19+, at x 4000); left past x 3840: the checkpoint, the storm's scene, the
//           brawler's second fight (his bar 500); continued from that checkpoint, the fight again,
//           won, and the west wall open onto the beast
//   shock machine  the jumps room, the climbs room and the fights room (house 32+), its door 20
//           (x 760), whose flag trigger leaves the machine's fight prepared before the island's
//           story has begun, into the hall (vesh 29+): the floor tile, the bolt turned until the
//           drum fires, the fight
//
// White's fight (white_won_test.cpp) leads on to the same hall, but by then the island's story
// is past the machine (it comes before White's scene): the hall stands beaten there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/objects/kinds.h"
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/shaft_walk.h"
#include "game/routes/support/shock_keys.h"
#include "game/routes/support/slot_runs.h"
#include "game/routes/support/storm_brawler_keys.h"
#include "runtime/scene/hashtable.h"

namespace walks_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteWalks : public SlotRoute {};

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// --- the storm ---

constexpr const char* kStormSave = "storm-approach";
// The brawler's box (his kind in the reports' npcs) and the bar his second fight shows.
constexpr int kBrawler = npc_kind::section_boss;
constexpr double kSecondFightBar = 500;
// The storm's first scene: its shaking line; the walls of the fight's arena.
constexpr const char* kStormLine = "3132";
constexpr int kStormArrivalX = 4000, kStormApproachX = 3840, kStormWestWall = 2528, kStormEastWall = 3808;

// The arenas route's walk into the shaft and its generators (shaft_walk.h), then a step right
// from where the last blow left him to door 19 (x 120) into the lift, a moment for its scene, its
// door 19 into the storm, and left past x 3840. Stops: "shaft_charged", "lift", "storm", "storm_fight".
RouteScript& walk_to_the_storm(RouteScript& r) {
  shaft_walk::into_the_shaft(r).stop("shaft_arrival");
  shaft_walk::down_the_shaft(r);
  shaft_walk::turn_the_generators(r);
  r.wait(60).stop("shaft_charged");
  r.hold(kRight, passes_to_walk(shaft_walk::kKnockedBackTo, shaft_walk::kLiftDoor)).wait(20).tap(kDown).wait(kThroughADoor).stop("lift");
  r.wait(120).tap(kDown).wait(kThroughADoor).stop("storm");
  r.hold(kLeft, passes_to_walk(kStormArrivalX, kStormApproachX - 20));
  watch(r, 500, 10);
  return r.wait(500).stop("storm_fight");
}

// The walk from a new game through the shaft and the lift: the storm's scene plays and the
// brawler's second fight opens as it does from start point 60 (his box and his bar at 500). The
// checkpoint the approach saved is kept for the next run: it names the storm and holds no story
// of the scene yet, so a game continued from it plays the approach again.
TEST_F(DemoRouteWalks, TheShaftsWalkThroughTheLiftOpensTheStormsFight) {
  RouteScript r;
  walk_to_the_storm(r);
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report lift = at_stop(at, r, "lift"), storm = at_stop(at, r, "storm"), fight = at_stop(at, r, "storm_fight");
  ASSERT_EQ(lift.room(), "house 17+") << lift.line() << "\n" << out;
  ASSERT_EQ(storm.room(), "house 19+") << storm.line();
  EXPECT_EQ(feet_x(storm), kStormArrivalX) << storm.line();
  EXPECT_TRUE(texts_shown(at, r.pass_of("storm")).count(std::atoi(kStormLine)) != 0) << "the storm's scene";
  EXPECT_GT(feet_x(fight), kStormWestWall) << "between the arena's walls: " << fight.line();
  EXPECT_LT(feet_x(fight), kStormEastWall) << fight.line();
  EXPECT_EQ(number(fight, "boss_bar"), kSecondFightBar) << fight.line();
  EXPECT_EQ(npc_health(fight, kBrawler), kSecondFightBar) << "the brawler stands in the storm: " << fight.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "house 36+", "house 18+", "house 17+", "house 19+"}));
  Hashtable point(0, 0, 0);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_string("file"), "19+");
  EXPECT_FALSE(point.has("mad_black3")) << "the checkpoint holds the storm's scene as played";
  keep_checkpoint(kStormSave);
}

// The keys that win the brawler's second fight in the game continued from the walk's checkpoint
// (storm_brawler_keys.h), from the pass the fight's keys start at, and their jumps: found by
// playing that fight a step at a time, walking at him, swinging and pressing Down beside him, and
// jumping where a jump was found that clears his shock wave or shots.
constexpr long kContinuedFightFrom = 400;
constexpr const char* kContinuedFightKeys =
    "<<LL-LLLlll-lllllll-lllLLLllllllll-lllllllllllLLLlllllll-lllllL<<<<<<<LLLL-LLllllLLlllllll"
    "lr>>>>>>>RRRR-RRrrrr-rrrrrrrRRrrrrrrrrRrrrrrrrrrrrrL<<<LL>>>>>>RrrrrrrrrrRRRRRrrrrrrrrrrrr"
    "r-rrlrrrllllrrrrrllllllllllllll";
const std::vector<long> kContinuedFightJumps = {83, 237, 400, 750, 1287, 1700, 2412, 2550, 4300};
// The storm's brawler's lines: the first seed, the third to the fifth, full of seeds.
constexpr const char* kSeedLines[] = {"3192", "3182", "3183", "3184", "3185"};
// Past this x beyond the opened west wall the beast wakes, its bar at 1350.
constexpr int kBeastWakesX = 1980;

// The storm's checkpoint the walk saved, continued from the title at the default difficulty: the
// protagonist stands where it was saved, short of x 3840, and the approach plays the storm's scene
// again; the brawler's fight opens with its bar at 500. Walking at him with the wrench brings him
// to his knees at half health, and Down beside him then plants a seed: with five (his lines for
// the first, the third to the fifth and for being full of seeds) he can fall below 200, and the
// wrench beats him. The protagonist lives through it; the fallen brawler's closing scene opens
// the west wall, and past x 1980 the beast wakes. The room loads once.
TEST_F(DemoRouteWalks, TheStormsCheckpointFromTheWalkOpensItsFightAgainAndTheBrawlerIsWon) {
  if (!fs::exists(walk_save(kStormSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    RouteScript walk;
    walk_to_the_storm(walk);
    play(walk, "walks-");
    keep_checkpoint(kStormSave);
  }
  RouteScript r;
  r.until(kContinuedPlayFrom).stop("continued");
  r.until(kContinuedFightFrom - 1).stop("fight_again");
  const long fight_from = r.now();
  play_storm_fight_keys(r, kContinuedFightKeys, kContinuedFightJumps);
  const long fight_to = r.now();
  for (long pass = kContinuedPlayFrom; pass < fight_to; pass += 10) r.at(pass, "report");
  r.wait(300).stop("fallen").wait(599).hold(kLeft, 500).wait(29).stop("beyond_the_wall");
  const std::string out = play_saved(walk_save(kStormSave), r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report continued = at_stop(at, r, "continued"), fight = at_stop(at, r, "fight_again");
  ASSERT_EQ(continued.room(), "house 19+") << continued.line() << "\n" << out;
  EXPECT_LE(feet_x(continued), kStormApproachX) << continued.line();
  EXPECT_TRUE(texts_shown(at, r.pass_of("continued")).count(std::atoi(kStormLine)) != 0) << "the storm's scene again";
  EXPECT_EQ(number(fight, "boss_bar"), kSecondFightBar) << fight.line();
  EXPECT_EQ(npc_health(fight, kBrawler), kSecondFightBar) << fight.line();
  // During the fight: his health below 200 once he is full of seeds, his seeds' lines, the
  // protagonist alive throughout; he falls before the keys end.
  double lowest = kSecondFightBar;
  std::set<std::string> lines;
  long last_seen = -1;
  for (const auto& [pass, report] : at) {
    if (pass < fight_from || pass > fight_to) continue;
    EXPECT_GT(number(report, "health"), 0) << report.line();
    const std::string texts = report.field("texts") + ",";
    for (size_t from = 0, comma; (comma = texts.find(',', from)) != std::string::npos; from = comma + 1) {
      lines.insert(texts.substr(from, comma - from));
    }
    if (npc_health(report, kBrawler) < 0) continue;
    lowest = std::min(lowest, npc_health(report, kBrawler));
    last_seen = pass;
  }
  EXPECT_LT(lowest, 200) << "the health floor stays until he is full of seeds";
  for (const char* line : kSeedLines) EXPECT_EQ(lines.count(line), 1u) << line;
  EXPECT_LT(last_seen, fight_to) << "he falls before the fight's keys end";
  const Report fallen = at_stop(at, r, "fallen");
  EXPECT_LT(npc_health(fallen, kBrawler), 0) << fallen.line();
  EXPECT_EQ(fallen.field("boss_bar"), "none") << fallen.line();
  const Report beyond = at_stop(at, r, "beyond_the_wall");
  EXPECT_LT(feet_x(beyond), kBeastWakesX) << "through the opened west wall: " << beyond.line();
  EXPECT_EQ(beyond.field("boss_bar"), "1350") << "the beast wakes: " << beyond.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"house 19+"});
}

// --- the shock machine ---

// The hall's door 20, and the place its opening scene walks the protagonist to from start point 9.
constexpr int kFightsRoomDoor = 760, kHallArrivalX = 360, kMachineWalkIn = 960, kBoltFrom = 1240;

// From a new game into the fights room, right to its door 20 (x 760), whose flag trigger leaves
// the machine's fight prepared while the island's story has not begun, and Down there into the
// hall (at its door 20, x 360). Stop: "hall".
RouteScript& walk_to_the_shock_machine(RouteScript& r) {
  to_fights_room(r).until(kFromFightsRoomArrival);
  r.hold(kRight, passes_to_walk(kFightsRoomArrivalX, kFightsRoomDoor)).wait(10).tap(kDown).wait(kThroughADoor);
  return r.stop("hall");
}

// The walk from a new game into the shock machine's hall, the fight prepared by the fights room's
// door: a walk to x 960, where start point 9's opening scene leaves the protagonist, and its keys
// from there (shock_keys.h): a walk right and a swing at the floor, then the bolt under the drum
// (x 1280) locked and turned until the drum fires at the pilot. The fight opens: its bar shows and the machine holds the middle (its pilot's box
// at x 1280).
TEST_F(DemoRouteWalks, TheFightsRoomsDoorOpensTheShockMachinesFight) {
  RouteScript r;
  walk_to_the_shock_machine(r);
  r.hold(kRight, passes_to_walk(kHallArrivalX, kMachineWalkIn)).wait(30).stop("walked_in");
  r.tap(kLeft).wait(10).tap(kWrench).wait(40).stop("tile");
  r.hold(kRight, passes_to_walk(kMachineWalkIn, kBoltFrom)).wait(10).tap(kWrench).wait(30).stop("bolt");
  for (int turn = 0; turn < 8; ++turn) r.tap(kWrench).wait(30);
  r.wait(300).stop("fight");
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report hall = at_stop(at, r, "hall"), fight = at_stop(at, r, "fight");
  ASSERT_EQ(hall.room(), "vesh 29+") << hall.line() << "\n" << out;
  EXPECT_EQ(feet_x(hall), kHallArrivalX) << hall.line();
  EXPECT_EQ(hall.field("boss_bar"), "none") << hall.line();
  EXPECT_NE(fight.field("boss_bar"), "none") << "the fight opens: " << fight.line();
  EXPECT_EQ(pilot_box_x(fight), 1280) << fight.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "house 31+", "house 32+", "vesh 29+"}));
}

}  // namespace walks_test
