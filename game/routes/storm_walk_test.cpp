// A player's walk from a new game to a fight that a start point also opens, on the game binary
// with a player's keys: the fight starts from the story the walk leaves, not from the one a
// start point writes. Each stop's picture stays in the build folder (demo-route/walks-*.png).
//
//   storm   the wrench; the jumps room's door 14, back to its door 1 into the lifts room; its door
//           17 into the brawler's shaft (house 18+), whose scene starts his first fight; the three
//           generators on the bottom storey charge the elevator; its door 19 (x 120) into the
//           lift (house 17+), whose scene clears the shaft's fight; its door 19 into the storm
//           (house 19+, at x 4000); left past x 3840: the checkpoint, the storm's scene, the
//           brawler's second fight (his bar 500); continued from that checkpoint, the fight again,
//           won, and the west wall open onto the beast, won in the same run (its closing scene
//           leads on to house 20+)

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

namespace storm_walk_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteStormWalk : public SlotRoute {};

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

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
TEST_F(DemoRouteStormWalk, TheShaftsWalkThroughTheLiftOpensTheStormsFight) {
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
TEST_F(DemoRouteStormWalk, TheStormsCheckpointFromTheWalkOpensItsFightAgainAndTheBrawlerAndTheBeastAreWon) {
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

}  // namespace storm_walk_test
