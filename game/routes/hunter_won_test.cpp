// The hunter's clearing (wood 42+) won on the game binary from a new game's walk, in the same run,
// by a player who answers what the screen shows (support/fights/hunt_play.h): the wrench, the start
// room's door 1, the sixth room's door 2, the villager's door 4 into the forest, its door 6 to
// Lorcanzo's find (his scene, whose secret brings the story to the hunter's), its door 7 into the
// clearing and right up its slope, where the clearing saves its checkpoint and the hunter's scene
// starts the hunt. Its first walks out of the companion's reach, a blast it hears from afar brings
// the next one near her, her shotgun takes the hunter to its second mode, the two characters change
// places in the grass, the protagonist's shot from the front lays its arm out towards him, and her
// blast in its back ends it; its closing scene lifts the screen's black cover and opens the way on
// on a checkpoint.
//
// Tried and not kept: his shot from the grass's middle (x 2900): the hunter walks about its walk
// point at x 2500 within 250 px of it, and from there it came within his shot's reach too seldom;
// waiting while it walks beyond him (it walks there until it hears or sees one of them, so his
// shot lures it back).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/fights/hunt_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"
#include "runtime/scene/hashtable.h"

namespace hunter_won_test {

using namespace demo_route;

class DemoRouteHunterBeaten : public SlotRoute {};

// The hunter's health in the report's npcs ("-74:330@2552:400"); absent: -1000.
constexpr double kNoHunter = -1000;
double hunter_health(const Report& report) {
  const std::optional<ReportedNpc> n = npc_in(report, -74);
  return n ? n->health : kNoHunter;
}
double x_of(const Report& report) { return std::atof(report.field("at").c_str()); }

// From a new game to the clearing's door: the villager's door 4 (x 1240) to the forest (descent
// 3+, x 2400), its door 6 (x 1800) to the find (wood 33+, x 3700), left past x 3300 for Lorcanzo's
// scene, which leaves the protagonist at x 3280, and on to the find's door 7 (x 200), into the
// clearing at its door (x 200).
RouteScript& into_the_hunters_clearing(RouteScript& r) {
  through_villagers_door(r, villagers_room_door::kForest).wait(kThroughADoor);
  constexpr int kForestArrival = 2400, kForestsFindDoor = 1800, kFindArrival = 3700, kFindsScene = 3300;
  constexpr int kFindsSceneLeavesHim = 3280, kClearingDoor = 200;
  through_door_at(r, kForestArrival, kForestsFindDoor);
  r.hold(kLeft, passes_to_walk(kFindArrival, kFindsScene)).wait(450);
  through_door_at(r, kFindsSceneLeavesHim, kClearingDoor).stop("clearing");
  return r;
}

TEST_F(DemoRouteHunterBeaten, FromANewGamesWalkABlastInItsBackWhileItsArmIsOutEndsTheHunt) {
  RouteScript r;
  into_the_hunters_clearing(r);
  ReportingPlayer<HuntPlayer> player;
  const LiveRun::Result run = play_live(r, player, 30000, "hunter-beaten-");
  const std::string& log = run.log;
  const std::map<long, Report> reports = demo_route::reports(log);
  std::map<std::string, long> stops = r.stops();
  stops.insert(run.stops.begin(), run.stops.end());
  const auto stop = [&](const std::string& name) {
    const auto pass = stops.find(name);
    if (pass == stops.end()) return Report();
    const auto found = reports.find(pass->second);
    return found == reports.end() ? Report() : found->second;
  };
  const Report clearing = stop("clearing"), hunt = stop("hunt"), mode = stop("second_mode"), arm = stop("arm_out");
  const Report blast = stop("blast_in_its_back"), scene = stop("closing_scene"), way_on = stop("way_on"), walks = stop("walks_on");
  ASSERT_EQ(clearing.room(), "wood 42+") << clearing.line() << "\n" << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  // The clearing's checkpoint as he comes up its slope, before the hunter's scene.
  const size_t saved = log.find("Save ./data\\point", log.find("captured clearing.png"));
  ASSERT_NE(saved, std::string::npos) << "no checkpoint at the hunter's scene";
  EXPECT_LT(saved, log.find("captured hunt.png")) << "the checkpoint comes before the hunt";
  ASSERT_TRUE(hunt.found()) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  EXPECT_EQ(hunt.field("boss_bar"), "330") << hunt.line();
  ASSERT_TRUE(mode.found()) << "the second mode never came";
  EXPECT_NE(mode.field("texts").find("2145"), std::string::npos) << "its second mode's line: " << mode.line();
  EXPECT_LT(hunter_health(mode), 0.35 * 330) << mode.line();
  ASSERT_TRUE(arm.found()) << "its arm never came out";
  EXPECT_EQ(arm.field("character"), "0") << "his shot laid it out: " << arm.line();
  EXPECT_GT(x_of(arm), 2700) << "he shot from the grass on the right: " << arm.line();
  ASSERT_TRUE(blast.found()) << "the hunt was not won";
  EXPECT_LE(std::atof(blast.field("boss_bar").c_str()), 0) << "her blast in its back empties the bar: " << blast.line();
  EXPECT_EQ(blast.field("character"), "1") << blast.line();
  // The fade, then the closing scene with the keys back with the protagonist; then the player is
  // free in the clearing, its black cover lifted, and walks on.
  EXPECT_EQ(scene.field("cutscene"), "1") << scene.line();
  for (const Report& after : {scene, way_on, walks}) {
    EXPECT_EQ(after.field("character"), "0") << after.line();
    EXPECT_EQ(hunter_health(after), kNoHunter) << after.line();
  }
  EXPECT_EQ(way_on.field("cutscene"), "-1") << way_on.line();
  EXPECT_LT(x_of(walks), x_of(way_on) - 100) << walks.line();
  EXPECT_LT(black_share(folder() / "way_on.png"), 0.5) << "the closing scene lifts the hunt's black cover";
  for (const auto& [pass, report] : reports) {
    if (pass >= player.hunt_from()) {
      EXPECT_EQ(report.room(), "wood 42+") << report.line();
    }
  }
  // The closing scene is the hunter's, and the way on opens on a checkpoint that keeps it open.
  const size_t blasted = log.find("captured blast_in_its_back.png");
  ASSERT_NE(blasted, std::string::npos);
  const size_t closing = log.find("Load ./data\\scene\\ashboss2", blasted);
  EXPECT_NE(closing, std::string::npos) << "the hunter's closing scene";
  EXPECT_NE(log.find("Save ./data\\point", closing), std::string::npos) << "no checkpoint after the hunt";
  Hashtable point(0, 0, type_id::StoryFlags);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_number("into_veldrane"), 1);
  EXPECT_EQ(point.get_number("-enter_veldrane"), 1);
  EXPECT_EQ(point.get_string("map_icons"), "mountain+63+39+2");
  EXPECT_EQ(point.get_number("objective"), 2179);
  EXPECT_EQ(point.get_string("party"), "2");
  EXPECT_EQ(room_loads(log),
            (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "descent 3+", "wood 33+", "wood 42+"}))
      << "the clearing loaded once";
}

}  // namespace hunter_won_test
