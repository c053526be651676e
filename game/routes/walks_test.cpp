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
//           won, and the west wall open onto the beast, won in the same run (its closing scene
//           leads on to house 20+)
//   shock machine  the jumps room, the climbs room and the fights room (house 32+), its bombs
//           taken where he comes in, its door 20 (x 760), whose flag trigger leaves the machine's
//           fight prepared before the island's story has begun, into the hall (vesh 29+): the
//           floor tile, the bolt turned until the drum fires, the fight, won at the default
//           difficulty (no checkpoint lies on this walk, so the one run walks and wins)
//
//   sand pit  the villager's door 9 into the first fortress (veldrane 31+), at once a few steps right
//           to its door 11 (x 300), before its rusher comes, into the sand pit (veldrane 50+), and
//           right past x 488: the checkpoint (kept as walk_save("sand-pit-intro"), from which
//           sand_pit_won_test.cpp wins the fight), the scene, the section boss's fight and its
//           opening grab
//   forest's arena  the villager's door 4 into the forest (descent 3+), left past x 1280: the arena
//           holds him, its roller comes and falls to the wrench, its pods hatch two critters; a
//           charged shot and the wrench take the pounder, shots from under the shelf its crawler,
//           and the third death opens the walls for good
//   blade machine  the villager's door 4 into the forest, its door 6 to Lorcanzo's find (his scene
//           on the way), its door 11 (x 1600) into the machine's room (wood 37+), and left past
//           x 1870: the machine's scene and its fight, with the wrench a new game has
//   train ride  the jumps room's door 12 (x 220) into the desert's room 25+, whose scenes Return
//           skips, onto the train's roof (house 5+), right to the arena's side: Grask and the
//           helicopter, whose three hits the bombs the wrench strikes back take; on to its wreck,
//           won by shots from the top of each jump, then the ride's story scene and the flight to
//           the island (vesh 1+), their lines moved on by X
//
// White's fight (white_won_test.cpp) leads on to the same hall, but by then the island's story
// is past the machine (it comes before White's scene): the hall stands beaten there.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/areas/area02/area02.h"
#include "game/areas/area04/blade_machine.h"
#include "game/areas/area07/area07.h"
#include "game/objects/kinds.h"
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/shaft_walk.h"
#include "game/routes/support/shock_keys.h"
#include "game/routes/support/slot_runs.h"
#include "game/routes/support/storm_beast.h"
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
// Past this x beyond the opened west wall the beast wakes, its bar at 1350: its body (kind -86)
// stands on the arena's ground line, y 576, and its first core (kind -85) holds 800.
constexpr int kBeastWakesX = 1980;
constexpr double kBeastGround = 576, kFirstCore = 800;
// While the beast fights, the view is held with its middle on the beast's wall (x 1856): its left
// edge, the arena's west side, is x 1216.
constexpr int kBeastArenaLeft = 1216;
// The view's height: what stands in the view lies less than this below its top.
constexpr double kViewHeight = 720;
// The beast's win from the walk's continued run at the default difficulty: the rounds of a step
// and seven shots that bring core 1 down, and the passes right from the arena's west side that
// the jumps at cores 2 and 3 start from. The counts are those with which the run won: the fight
// turns on every pass of the keys, and other counts lost all his health or left a core standing.
constexpr int kFirstCoreRounds = 21;
constexpr long kStepsFromTheArenasSide = 10;
// The beast's cores (its bar is their sum), and its climbing body once they are lost.
const std::vector<double> kBeastCores = {800, 350, 200};
constexpr double kClimbingBody = 800;

// The storm's checkpoint the walk saved, continued from the title at the default difficulty: the
// protagonist stands where it was saved, short of x 3840, and the approach plays the storm's scene
// again; the brawler's fight opens with its bar at 500. Walking at him with the wrench brings him
// to his knees at half health, and Down beside him then plants a seed: with five (his lines for
// the first, the third to the fifth and for being full of seeds) he can fall below 200, and the
// wrench beats him. The protagonist lives through it; the fallen brawler's closing scene opens
// the west wall, and past x 1980 the beast wakes. Its body stands in the view on the floor he
// walks, and the arm gun's shots from before its wall bring its first core down; walked left, he
// stays in the held view. From there the jumps' shots take cores 2 and 3 low in its swipes (as in
// the storm fortress) and the shots straight up from under its wall the last of core 3; the
// cores' loss breaks it open, and its climbing body falls to the shots from below. He lives
// through it; the closing scene fills his health and ends in the room after the storm.
TEST_F(DemoRouteWalks, TheStormsCheckpointFromTheWalkOpensItsFightAgainAndTheBrawlerAndTheBeastAreWon) {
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
  r.wait(300).stop("fallen").wait(599).hold(kLeft, 290).wait(59).stop("beyond_the_wall");
  const long beast_from = r.now();
  shoot_the_first_core(r, kFirstCoreRounds);
  r.stop("at_the_beast").hold(kLeft, 200).wait(20).stop("held_by_the_arena");
  r.wait(1);
  shoot_the_low_cores(r, 282, kStepsFromTheArenasSide);
  r.wait(716);
  // Under the beast's wall the shots straight up take core 3 as it passes above him; once the
  // collapse lets him go, on right to the arena's right wall and back, below the climbing body.
  shoot_the_climbing_body(r, 2400);
  r.wait(400);
  shoot_the_climbing_body(r, 2400);
  r.wait(300);
  for (long pass = beast_from, end = r.now(); pass < end; pass += 20) r.at(pass, "report");
  r.stop("after_the_beast");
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
  // The beast on the protagonist's floor, in the view: its body's height over his feet, and his
  // feet's height in the view, give its place there.
  const Report shot = at_stop(at, r, "at_the_beast");
  const std::optional<ReportedNpc> body = npc_in(shot, -86);
  ASSERT_TRUE(body.has_value()) << shot.line();
  EXPECT_EQ(body->y, kBeastGround) << shot.line();
  const std::string feet = shot.field("at");
  const double feet_y = std::atof(feet.c_str() + feet.find(',') + 1);
  const double body_in_view = body->y - feet_y + shot.view_y();
  EXPECT_GE(body_in_view, 0) << "the beast's body stands above the view: " << shot.line();
  EXPECT_LT(body_in_view, kViewHeight) << "the beast's body stands below the view: " << shot.line();
  EXPECT_GT(number(shot, "health"), 0) << shot.line();
  const std::vector<double> cores = kind_health(shot, -85);
  ASSERT_FALSE(cores.empty()) << shot.line();
  EXPECT_LT(cores.front(), kFirstCore) << "the shots reach the first core: " << shot.line();
  EXPECT_LT(number(shot, "boss_bar"), 1350) << shot.line();
  // Walked left, the arena's west side holds him at the held view's left edge, in the view.
  const Report held = at_stop(at, r, "held_by_the_arena");
  EXPECT_GE(feet_x(held), kBeastArenaLeft) << held.line();
  EXPECT_GE(held.view_x(), 0) << "in the view: " << held.line();
  EXPECT_EQ(held.room(), "house 19+") << held.line();
  EXPECT_EQ(kind_health(held, -85).size(), 2u) << "core 1 falls to the rounds: " << held.line();
  EXPECT_EQ(number(held, "boss_bar"), kBeastCores[1] + kBeastCores[2]) << held.line();
  // The cores fall one by one, the bar showing what they have left; then the climbing body
  // comes and goes, and the closing scene holds him with his health full. He lives throughout.
  std::vector<bool> cores_left(4, false);
  long climber_from = -1, climber_gone = -1, closing = -1;
  for (const auto& [pass, report] : at) {
    if (pass < r.pass_of("beyond_the_wall") || report.room() != "house 19+") continue;
    const std::vector<double> cores = kind_health(report, -85), climber = kind_health(report, -87);
    if (closing < 0) {
      EXPECT_GT(number(report, "health"), 0) << report.line();
    }
    if (climber_from < 0 && !cores.empty()) {
      cores_left[cores.size()] = true;
      EXPECT_EQ(number(report, "boss_bar"), std::accumulate(cores.begin(), cores.end(), 0.0)) << report.line();
    }
    if (climber_from < 0 && !climber.empty()) {
      climber_from = pass;
      EXPECT_TRUE(cores.empty()) << report.line();
      EXPECT_EQ(climber, std::vector<double>{kClimbingBody}) << report.line();
    }
    if (climber_from >= 0 && climber_gone < 0 && climber.empty()) climber_gone = pass;
    if (climber_gone >= 0 && closing < 0 && report.field("cutscene") == "1") {
      closing = pass;
      EXPECT_EQ(number(report, "health"), 100) << "the closing scene fills his health: " << report.line();
    }
  }
  EXPECT_TRUE(cores_left[3] && cores_left[2] && cores_left[1]) << "the cores fell one by one";
  ASSERT_GT(climber_from, 0) << "the beast never broke open";
  ASSERT_GT(climber_gone, climber_from) << "the climbing body stood";
  EXPECT_GE(closing, climber_gone) << "the closing scene never held the protagonist";
  // The closing scene ends in the room after the storm.
  const Report after = at_stop(at, r, "after_the_beast");
  EXPECT_EQ(after.room(), "house 20+") << after.line();
  EXPECT_EQ(after.field("boss_bar"), "none") << after.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 19+", "house 20+"}));
}

// --- the shock machine ---

// The hall's door 20, and the place its opening scene walks the protagonist to from start point 9.
constexpr int kFightsRoomDoor = 760, kHallArrivalX = 360, kMachineWalkIn = 960, kBoltFrom = 1240;
// Where Down at the bombs' zone leaves him in the fights room.
constexpr int kBombsTakenAtX = 160;

// From a new game into the fights room, Down at the bombs' zone where he comes in (which takes and
// chooses them), right to its door 20 (x 760), whose flag trigger leaves the machine's fight
// prepared while the island's story has not begun, and Down there into the hall (at its door 20,
// x 360). Stops: "bombs", "hall".
RouteScript& walk_to_the_shock_machine(RouteScript& r) {
  to_fights_room(r).until(kFromFightsRoomArrival).tap(kDown).wait(250).stop("bombs");
  r.hold(kRight, passes_to_walk(kBombsTakenAtX, kFightsRoomDoor)).wait(30).tap(kDown).wait(kThroughADoor);
  return r.stop("hall");
}

// The second stage's moves from the walk, found on the walk's own draws (its drops and drifters
// come at other passes than from start point 9), from the pass the pilot box first takes harm.
constexpr Step kWalkSecondStage[] = {
    {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
    {Move::run_right}, {Move::run_left}, {Move::run_right}, {Move::shots_up, -9}, {Move::shots_up},
    {Move::shots_up}, {Move::shots_up}, {Move::shots_left}, {Move::shots_right}, {Move::shots_up, -12},
    {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up, 56},
    {Move::shots_up}, {Move::shots_left}, {Move::shots_left}, {Move::shots_up}, {Move::shots_left},
    {Move::shots_up, 32}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
    {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
    {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
    {Move::shots_up, -66}, {Move::shots_up}, {Move::shots_up}, {Move::shots_right}, {Move::shots_up},
    {Move::shots_up}, {Move::shots_up, -15}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
    {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_right}, {Move::shots_left}, {Move::shots_up},
    {Move::shots_left}, {Move::shots_up, 20}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
    {Move::shots_up}, {Move::shots_up}, {Move::shots_up, 5}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
    {Move::shots_up}, {Move::shots_right}, {Move::shots_up, 83}, {Move::shots_up}, {Move::shots_right},
    {Move::shots_left}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
    {Move::shots_up}, {Move::shots_right}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
    {Move::shots_up}, {Move::shots_up}, {Move::shots_right}, {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
    {Move::shots_up}, {Move::shots_up}, {Move::shots_up},
};

// The protagonist's lowest health in the reports from pass `from` to `to`.
double lowest_health(const std::map<long, Report>& at, long from, long to) {
  double lowest = 100;
  for (const auto& [pass, report] : at) {
    if (pass >= from && pass <= to) lowest = std::min(lowest, number(report, "health"));
  }
  return lowest;
}

// The walk from a new game into the shock machine's hall with the fights room's bombs, the fight
// prepared by the fights room's door: a walk to x 960, where start point 9's opening scene leaves
// the protagonist, and its keys from there (shock_keys.h): a swing at the floor's tile, the bolt
// under the drum (x 1280) locked from x 1240 and turned until the drum fires at the pilot. The
// fight opens: its bar shows and the machine holds the middle (its pilot's box at x 1280). At the
// default difficulty, as from the start point: each shock's lever from its plank sends the machine
// aside, and two bombs thrown straight up under the pilot while it stands there break the first
// stage; V (the standard shot) and shots from under the pilot, followed across as the body slides,
// wear the second stage's 1000 down. The pilot falls, the closing scene refills his health, takes
// the bar away and stores the beaten machine.
TEST_F(DemoRouteWalks, TheFightsRoomsDoorOpensTheShockMachinesFightAndBombsThenShotsBeatIt) {
  RouteScript r;
  walk_to_the_shock_machine(r);
  r.hold(kRight, passes_to_walk(kHallArrivalX, kMachineWalkIn)).wait(30).stop("walked_in");
  r.tap(kLeft).wait(10).tap(kWrench).wait(40).stop("tile");
  r.hold(kRight, passes_to_walk(kMachineWalkIn, kBoltFrom)).wait(10).tap(kWrench).wait(30).stop("bolt");
  for (int turn = 0; turn < 8; ++turn) r.tap(kWrench).wait(30);
  r.wait(289);
  break_the_first_stage(r, true);
  r.until(r.pass_of("second_hit") + 172);
  r.tap(SDLK_v).wait(23);
  r.until(r.pass_of("second_hit") + 201).stop("second_stage");
  watch(r, 2200, 10);
  for (const Step& s : kWalkSecondStage) play_step(r, s);
  r.stop("pilot_beaten").wait(850).stop("closing_scene").wait(300).dump_state().stop("after");
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report bombs = at_stop(at, r, "bombs"), hall = at_stop(at, r, "hall"), fight = at_stop(at, r, "fight");
  ASSERT_EQ(hall.room(), "vesh 29+") << hall.line() << "\n" << out;
  EXPECT_EQ(bombs.field("bullets"), "1,1,0,0,") << "the bombs taken: " << bombs.line();
  EXPECT_EQ(bombs.field("bullet"), "2") << "and chosen: " << bombs.line();
  EXPECT_EQ(feet_x(hall), kHallArrivalX) << hall.line();
  EXPECT_EQ(hall.field("boss_bar"), "none") << hall.line();
  EXPECT_NE(fight.field("boss_bar"), "none") << "the fight opens: " << fight.line();
  EXPECT_EQ(pilot_box_x(fight), 1280) << fight.line();

  // Two bomb hits of 250 each: the first stage's 1500 down to the second stage's 1000.
  EXPECT_EQ(at_stop(at, r, "first_hit").field("boss_bar"), "1250") << at_stop(at, r, "first_hit").line();
  const Report stage = at_stop(at, r, "second_stage");
  EXPECT_EQ(stage.field("boss_bar"), "1000") << "the second stage's bar is the pilot box's: " << stage.line();
  EXPECT_EQ(npc_health(stage, -16), 1000) << stage.line();
  EXPECT_GT(lowest_health(at, r.pass_of("fight"), r.pass_of("pilot_beaten")), 0) << "the protagonist went down";
  const Report beaten = at_stop(at, r, "pilot_beaten");
  EXPECT_EQ(npc_health(beaten, -16), -1) << "the beaten pilot box goes: " << beaten.line();

  const Report closing = at_stop(at, r, "closing_scene"), after = at_stop(at, r, "after");
  EXPECT_EQ(closing.field("cutscene"), "1") << closing.line();
  EXPECT_EQ(closing.field("health"), "100") << closing.line();
  EXPECT_EQ(after.field("boss_bar"), "none") << after.line();
  EXPECT_NE(dumped_value(out, out.rfind("Game state, story flags:"), "story flags", "veshboss"), "") << "the beaten machine is stored";
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "house 31+", "house 32+", "vesh 29+"}));
}

// --- the sand pit ---

// The pit's door and the floor's height; the place its scene walks the protagonist to; the
// section boss's bar.
constexpr int kSandPitArrivalX = 200, kSandPitFloor = 638, kSandPitWalkIn = 580;
constexpr double kSectionBossBar = 1500;
// At the default difficulty the fight opens with a grab whose five slams leave him this.
constexpr double kAfterTheGrab = 10;

double health(const Report& r) { return number(r, "health"); }

// From a new game through the villager's door 9 into the first fortress, where the protagonist
// walks on at once to its door 11 (x 300), short of the rusher that runs at him, and into the sand
// pit, at its door (x 200); then right for two seconds, as start point 43's runs walk in
// (sand_pit_test.cpp), past x 488, where the room saves its checkpoint and the scene walks him to
// x 580 and hands over to the fight, whose grab soon follows. The checkpoint names the pit and
// holds no story of its scene, so a game continued from it plays the scene and the fight again:
// it is kept for the run chained after this one (sand_pit_won_test.cpp).
TEST_F(DemoRouteWalks, TheFirstFortresssDoorOpensTheSandPitsFightAtTheDefaultDifficulty) {
  RouteScript r;
  to_the_sand_pit(r);
  into_the_sand_pits_fight(r);
  r.wait(320).stop("grabbed");
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report fortress = at_stop(at, r, "fortress"), door = at_stop(at, r, "fortress_door"), pit = at_stop(at, r, "pit");
  const Report walked_in = at_stop(at, r, "walked_in"), grabbed = at_stop(at, r, "grabbed");
  ASSERT_EQ(fortress.room(), "veldrane 31+") << fortress.line() << "\n" << out;
  EXPECT_EQ(feet_x(fortress), first_fortress_door::kArrival) << fortress.line();
  EXPECT_LT(std::abs(feet_x(door) - first_fortress_door::kSandPit), 25) << door.line();
  EXPECT_EQ(health(door), 100) << "through the fortress unhurt: " << door.line();
  ASSERT_EQ(pit.room(), "veldrane 50+") << pit.line();
  EXPECT_EQ(feet_x(pit), kSandPitArrivalX) << pit.line();
  EXPECT_EQ(pit.y(), kSandPitFloor) << pit.line();
  EXPECT_EQ(feet_x(walked_in), kSandPitWalkIn) << "the scene's walk: " << walked_in.line();
  EXPECT_EQ(number(walked_in, "boss_bar"), kSectionBossBar) << walked_in.line();
  EXPECT_EQ(npc_health(walked_in, fortress_box::section_boss), kSectionBossBar) << walked_in.line();
  EXPECT_EQ(health(grabbed), kAfterTheGrab) << "the grab's five slams: " << grabbed.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "veldrane 31+", "veldrane 50+"}));
  Hashtable point(0, 0, 0);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_string("file"), "50+") << "the pit's checkpoint";
  EXPECT_FALSE(point.has("-sandpit")) << "the checkpoint holds the pit's scene as played";
  keep_checkpoint(kSandPitIntroSave);
}

// --- the forest's arena ---

// The forest (descent 3+) from a new game: the villager's door 4 puts him at x 2400; walking left
// past x 1280 closes its arena and holds him while the view slides over; then its first wave: a
// roller bursting out of the floor at x 864 (250 health), which the wrench wears down, and two
// critters that hatch from the pods at x 1000. The walls want three dead, and every enemy of the
// room that dies while the fight is on counts. A critter takes only the usurper's ray and the burst
// of a missile or of an electrified bomb or swing, none of which this walk carries: the shots and a
// bomb's blast glance off it and the wrench only stuns it. So the roller, the pounder and the
// shelf's crawler are the three.
constexpr int kForestArrival = 2400, kForestArenaLine = 1280, kRollerX = 864;
constexpr double kRollerHealth = 250, kCritterHealth = 50;
// The arena's key (a story flag) once its walls have opened for good.
constexpr const char* kForestArenaKey = "descent_3+_fight";
constexpr const char* kArenaDone = "400";

// The keys after the roller: a wait while the critters drift off his way; C held as he walks left
// (the charge) and let go in front of the pounder, which the charged shot knocks back and stuns;
// the wrench at the critters that the shot has set on him; a run and a jump at the pounder, whose
// front he lands against, a tap of Right, and the wrench, whose swing reaches past its middle to
// its back (30: it falls); then right under the shelf, the standard shot up (Up held as C is
// pressed) with a swing after each, at the crawler on it (25: three shots).
void beat_the_forests_pounder_and_crawler(RouteScript& r) {
  r.wait(90).down(kShoot).hold(kLeft, 110).wait(2).up(kShoot).wait(8).stop("charged");
  for (int i = 0; i < 3; ++i) r.tap(kWrench).wait(9);
  r.down(kLeft).wait(10).hold(kJump, 20).wait(15).up(kLeft).wait(12).tap(kRight).wait(3);
  for (int i = 0; i < 3; ++i) r.tap(kWrench).wait(9);
  r.stop("pounded");
  r.hold(kRight, passes_to_walk(765, 1242)).wait(5).stop("under_shelf");
  for (int i = 0; i < 8; ++i) r.down(kUp).wait(3).tap(kShoot).wait(3).up(kUp).wait(10).tap(kWrench).wait(12);
}

TEST_F(DemoRouteWalks, TheForestsArenaOpensForGoodOnceItsRollerThePounderAndTheCrawlerHaveFallen) {
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kForest);
  r.wait(kThroughADoor).stop("forest");
  const long in = r.now();
  watch(r, 2200, 10);
  r.hold(kLeft, passes_to_walk(kForestArrival, kForestArenaLine - 8)).until(in + 200).stop("held");
  r.until(in + 346).stop("roller");
  // Z every nine passes as the roller comes at him.
  for (int i = 0; i < 50; ++i) r.hold(kWrench, 3).wait(6);
  r.stop("swung");
  beat_the_forests_pounder_and_crawler(r);
  r.wait(400).stop("open").state();
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report forest = at_stop(at, r, "forest"), held = at_stop(at, r, "held"), roller = at_stop(at, r, "roller");
  const Report swung = at_stop(at, r, "swung"), pounded = at_stop(at, r, "pounded"), open = at_stop(at, r, "open");
  ASSERT_EQ(forest.room(), "descent 3+") << forest.line() << "\n" << out;
  EXPECT_EQ(feet_x(forest), kForestArrival) << forest.line();
  EXPECT_LT(feet_x(held), kForestArenaLine) << held.line();
  EXPECT_EQ(held.field("cutscene"), "1") << "the arena holds him: " << held.line();
  const std::optional<ReportedNpc> came = npc_in(roller, npc_kind::enemy_controller);
  ASSERT_TRUE(came.has_value()) << "the roller bursts out of the floor: " << roller.line();
  EXPECT_EQ(came->health, kRollerHealth) << roller.line();
  EXPECT_EQ(came->x, kRollerX) << roller.line();
  EXPECT_EQ(roller.field("cutscene"), "-1") << "he walks again: " << roller.line();
  EXPECT_FALSE(npc_in(swung, npc_kind::enemy_controller).has_value()) << "the wrench wore it down: " << swung.line();
  EXPECT_FALSE(npc_in(pounded, npc_kind::blocking_pounder).has_value()) << pounded.line();
  EXPECT_FALSE(npc_in(open, npc_kind::forest_crawler).has_value()) << open.line();
  // The pods' two critters and the room's own: none of them hurt, none of them counted.
  long most_critters = 0, held_after_the_fight = 0;
  for (const auto& [pass, report] : at) {
    if (pass < in) continue;
    const std::vector<ReportedNpc> all = npcs_in(report);
    most_critters = std::max<long>(most_critters, std::count_if(all.begin(), all.end(), [](const ReportedNpc& n) {
                                     return n.kind == npc_kind::forest_critter;
                                   }));
    for (const ReportedNpc& n : all) {
      if (n.kind == npc_kind::forest_critter) {
        EXPECT_EQ(n.health, kCritterHealth) << report.line();
      }
    }
    if (pass > r.pass_of("pounded") && report.field("cutscene") == "1") ++held_after_the_fight;
  }
  EXPECT_EQ(most_critters, 3) << "the room's critter and the two the pods hatched";
  EXPECT_GT(held_after_the_fight, 0) << "the third death ends the fight, and the walls' opening holds him a moment";
  EXPECT_EQ(open.field("cutscene"), "-1") << open.line();
  EXPECT_EQ(dumped_value(out, out.rfind("Game state, story flags:"), "story flags", kForestArenaKey), kArenaDone)
      << "the walls open for good";
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "descent 3+"}));
}

// --- the blade machine ---

// Lorcanzo's find: its arrival (by the forest's door 6), the place past which his scene plays and
// where it leaves the protagonist, its door 11; the machine's room's arrival; the machine's bar.
constexpr int kFindArrivalX = 3700, kFindsScene = 3300, kFindsSceneLeavesHim = 3280, kMachineDoor = 1600;
constexpr int kMachineRoomArrivalX = 3500, kMachineWalkInX = 1850;
constexpr double kMachineBar = 1000;
// A throw of the machine at the default difficulty.
constexpr double kThrowCost = 8.5;

// From a new game through the villager's door 4 into the forest (at x 2400), its door 6 (x 1800)
// to Lorcanzo's find (x 3700), left past x 3392 for his scene, on to its door 11 (x 1600) into the
// machine's room (x 3500), and left past x 1870: the machine's scene, then its fight with its bar
// at 1000; the machine catches him and throws him round its track, 8.5 a throw. (Its second part
// needs the upgraded wrench, which a new game does not have: blade_machine_won_test.cpp wins it
// from the town's walk, which takes the laboratory's upgrade.)
TEST_F(DemoRouteWalks, TheFindsDoorOpensTheBladeMachinesFightWhoseThrowsCostHealth) {
  RouteScript r;
  to_villagers_room(r);
  r.hold(kRight, passes_to_walk(120, villagers_room_door::kForest)).wait(30).tap(kDown).wait(kThroughADoor);
  constexpr int kForestArrival = 2400, kForestsFindDoor = 1800;
  r.hold(kLeft, passes_to_walk(kForestArrival, kForestsFindDoor)).wait(30).tap(kDown).wait(kThroughADoor);
  r.hold(kLeft, passes_to_walk(kFindArrivalX, kFindsScene)).wait(450);
  r.hold(kLeft, passes_to_walk(kFindsSceneLeavesHim, kMachineDoor)).wait(30).stop("find_door").tap(kDown);
  r.wait(kThroughADoor).stop("machine_room");
  r.hold(kLeft, passes_to_walk(kMachineRoomArrivalX, kMachineWalkInX)).wait(10);
  r.wait(400).stop("fight").wait(1100).stop("thrown");
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report room = at_stop(at, r, "machine_room"), fight = at_stop(at, r, "fight"), thrown = at_stop(at, r, "thrown");
  ASSERT_EQ(room.room(), "wood 37+") << room.line() << "\n" << out;
  EXPECT_EQ(feet_x(room), kMachineRoomArrivalX) << room.line();
  EXPECT_EQ(room.field("boss_bar"), "none") << room.line();
  EXPECT_EQ(number(fight, "boss_bar"), kMachineBar) << "the fight opens: " << fight.line();
  EXPECT_EQ(npc_health(fight, machine::machine_kind::hit_box), kMachineBar) << fight.line();
  const double lost = 100 - health(thrown);
  EXPECT_GT(lost, 0) << "the machine's throws: " << thrown.line();
  EXPECT_NEAR(std::fmod(lost, kThrowCost), 0, 1e-9) << "8.5 a throw: " << thrown.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "descent 3+", "wood 33+", "wood 37+"}));
}

// --- the train ride ---

// Where the desert's scenes land the protagonist on the train's roof, and the arena's right side
// the walk right ends at; the helicopter's bar: three hits of 100. On its arms the wreck's hit box
// has 1400, on the bar at 100 times that, and a shot takes 10.
constexpr int kRoofX = 400, kArenaSide = 3830;
constexpr double kHelicopterBar = 300, kStruckBackHit = 100, kWreckHealth = 1400, kWreckShot = 10, kWreckBarScale = 100;
// The ride's story scene after the wreck burns (its lines wait for X), the room entered again at
// the train's far end (x 9200) for the flight's scene, which hands over to the island.
constexpr int kFlightX = 9200;
constexpr int kRideEndLines[] = {456, 458, 461}, kFlightLines[] = {462, 467, 468};

// From a new game through the jumps room's door 12 (x 220) into the desert's room 25+, whose
// helicopter scene, capture and flight take the protagonist in hand: Return about once a second
// from its first line skips them, and the flight lands him on the train's roof (house 5+) at
// x 400, as from start point 5. Right to the arena's side, past x 3392: Grask comes, and his second
// bomb brings the helicopter in, its bar at 300. Facing him, the wrench swung all the time strikes
// his bombs back: each one that reaches the hovering helicopter takes 100, and the third sends
// it off with him, its bar gone. On right past x 4800 it crashes and gets up on its arms, its hit
// box's 1400 on the bar; a shot from the floor flies under it, so he keeps in front of it, jumps
// and fires at the top of each jump, 10 a shot, until it burns and he is walked off to the right.
// The ride's story scene follows, its lines moved on by X; the room is entered again at the
// train's far end for the flight's scene, which lands him on the island (vesh 1+), where the
// island's own scenes take over. The story has moved past the desert's fights: the burrowing boss
// (desert 23+) comes only while "village17" is below 28, and the ride leaves it at 31.
TEST_F(DemoRouteWalks, TheJumpsRoomsDesertDoorLeadsToTheTrainRideWonByStruckBackBombsAndShotsAtTheWreck) {
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kDesert).wait(20).tap(kDown).wait(kThroughADoor).stop("desert");
  const long scenes = r.now();
  for (int line = 0; line < 9; ++line) r.until(scenes + 60 + 60 * line).tap(SDLK_RETURN);
  r.until(scenes + 800).stop("roof");
  r.hold(kRight, passes_to_walk(kRoofX, kArenaSide)).wait(300).stop("ride");
  r.hold(kLeft, 1);
  const long swings = r.now();
  watch(r, 3200, 50);
  while (r.now() < swings + 3200) r.hold(kWrench, 3).wait(3);
  r.stop("carried_off");
  const long off = r.now();
  // On to the arena, then up to the wreck: a jump every 40 passes, shots at its top.
  watch(r, 2800, 10);
  r.hold(kRight, 200);
  const long jumps_from = off + 380, jumps_to = jumps_from + 2440;
  for (long jump = jumps_from; jump < jumps_to; jump += 40) {
    r.until(jump).hold(kLeft, 8);
    r.until(jump + 10).down(kJump);
    for (long shot : {14, 20, 26}) r.until(jump + shot).hold(kShoot, 2);
    r.until(jump + 30).up(kJump);
    r.until(jump + 32).hold(kShoot, 2);
    if (jump == jumps_from + 120) r.until(jump + 38).stop("wreck_stands");
  }
  r.until(jumps_to + 40).stop("wreck_beaten");
  // The story scene's lines and the flight's, each moved on by X.
  const long lines_from = r.now();
  watch(r, 3100, 25);
  while (r.now() < lines_from + 2950) r.until(r.now() + 58).tap(kJump);
  r.until(lines_from + 3100).stop("island");
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report desert = at_stop(at, r, "desert"), roof = at_stop(at, r, "roof"), ride = at_stop(at, r, "ride");
  const Report carried = at_stop(at, r, "carried_off");
  ASSERT_EQ(desert.room(), "desert 25+") << desert.line() << "\n" << out;
  EXPECT_EQ(desert.field("cutscene"), "1") << "its scene takes him in hand: " << desert.line();
  ASSERT_EQ(roof.room(), "house 5+") << roof.line();
  EXPECT_EQ(feet_x(roof), kRoofX) << roof.line();
  EXPECT_EQ(roof.field("newpause"), "0") << "no Return left over for the pause: " << roof.line();
  EXPECT_TRUE(npc_in(ride, npc_kind::helicopter_rider).has_value()) << "Grask: " << ride.line();
  // The bar falls a hit at a time, 100 each, to empty at the third.
  std::vector<double> bars;
  for (const auto& [pass, report] : at) {
    if (pass <= swings || pass >= off || report.field("boss_bar") == "none") continue;
    const double bar = number(report, "boss_bar");
    if (bars.empty() || bars.back() != bar) bars.push_back(bar);
  }
  EXPECT_EQ(bars, (std::vector<double>{kHelicopterBar, kHelicopterBar - kStruckBackHit, kHelicopterBar - 2 * kStruckBackHit, 0}));
  EXPECT_EQ(carried.field("boss_bar"), "none") << "the third hit: " << carried.line();
  EXPECT_FALSE(npc_in(carried, npc_kind::helicopter_rider).has_value()) << "Grask is carried off: " << carried.line();

  // The wreck: its hit box whole at 1400 when it stands, 10 off a shot, the bar 100 times it; he
  // keeps his health to the end.
  const Report stands = at_stop(at, r, "wreck_stands"), beaten = at_stop(at, r, "wreck_beaten");
  // While it drops the bar reads the first phase's box (its 10 left, 1000); the landing readies
  // the 1400.
  std::vector<double> wreck;
  for (const auto& [pass, report] : at) {
    if (pass < off || pass > r.pass_of("wreck_beaten")) continue;
    const std::optional<ReportedNpc> box = npc_in(report, npc_kind::helicopter_body);
    if (!box || report.field("boss_bar") == "none") continue;
    EXPECT_EQ(number(report, "boss_bar"), box->health * kWreckBarScale) << report.line();
    EXPECT_GT(number(report, "health"), 0) << report.line();
    if (box->health == kWreckHealth && wreck.empty()) wreck.push_back(box->health);
    if (!wreck.empty() && wreck.back() != box->health) wreck.push_back(box->health);
  }
  ASSERT_FALSE(wreck.empty()) << "the wreck never stood with its 1400";
  for (size_t i = 1; i < wreck.size(); ++i) {
    EXPECT_NEAR(std::fmod(wreck[i - 1] - wreck[i], kWreckShot), 0, 1e-9) << "10 a shot: " << wreck[i - 1] << " to " << wreck[i];
  }
  EXPECT_LE(wreck.back(), 0) << "the shots empty its bar";
  const std::optional<ReportedNpc> standing = npc_in(stands, npc_kind::helicopter_body);
  ASSERT_TRUE(standing.has_value()) << stands.line();
  EXPECT_LT(standing->health, kWreckHealth) << "the shots from the top of a jump reach it: " << stands.line();
  // The HUD stands inside the view through the wreck fight: no piece of it reaches the view's top
  // rows, and the gun icon's badge shows beside the bar's end.
  const Picture wreck_picture(folder() / "wreck_stands.png");
  ASSERT_TRUE(wreck_picture.full_size());
  EXPECT_EQ(wreck_picture.share({0, 0, kPictureWidth / 2, 4}, [](int r, int g, int b) { return r == 190 && g == 200 && b == 250; }), 0)
      << "a HUD piece's panel crosses the view's top edge";
  EXPECT_GT(wreck_picture.share({280, 12, 340, 56}, [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; }), 0.2)
      << "the gun icon's badge shows beside the bar's end";
  EXPECT_FALSE(npc_in(beaten, npc_kind::helicopter_body).has_value()) << beaten.line();
  EXPECT_EQ(beaten.field("boss_bar"), "none") << beaten.line();
  EXPECT_EQ(beaten.field("cutscene"), "1") << "the story scene has him: " << beaten.line();
  EXPECT_GT(feet_x(beaten), feet_x(stands)) << "he is walked off to the right: " << beaten.line();

  // What follows: the ride's story scene, the flight from the train's far end, the island.
  const std::set<int> shown = texts_shown(at, lines_from);
  for (const int line : kRideEndLines) EXPECT_EQ(shown.count(line), 1u) << "the ride's story scene: text " << line;
  for (const int line : kFlightLines) EXPECT_EQ(shown.count(line), 1u) << "the flight's scene: text " << line;
  bool flight = false;
  for (const auto& [pass, report] : at) flight = flight || (pass > lines_from && report.room() == "house 5+" && feet_x(report) == kFlightX);
  EXPECT_TRUE(flight) << "the room entered again at the train's far end";
  const Report island = at_stop(at, r, "island");
  EXPECT_EQ(island.room(), "vesh 1+") << island.line();
  EXPECT_EQ(island.field("health"), "100") << island.line();
  EXPECT_EQ(island.field("bullets"), "1,0,0,0,") << "the walk has the standard shot alone, no bombs: " << island.line();
  // The ride's room twice: the story scene's end enters it again for the flight.
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "desert 25+", "house 5+", "house 5+", "vesh 1+"}));
}

}  // namespace walks_test
