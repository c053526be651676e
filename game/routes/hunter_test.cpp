// The hunter's clearing (wood 42+, start point 36) on the game binary, with a player's keys: the
// walk right across the clearing's three screens to the hunter's scene, the hunt that follows it,
// and the two characters hidden in the deep grass while the hunter comes out to its walk points.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "game/routes/support/play/slot_runs.h"

namespace hunter_test {

using namespace demo_route;

// The report of a pass; empty when the run made none there.
Report at(const std::map<long, Report>& reports, long pass) {
  const auto found = reports.find(pass);
  return found == reports.end() ? Report() : found->second;
}

class DemoRouteHunter : public SlotRoute {};

double x_of(const Report& report) { return std::atof(report.field("at").c_str()); }

// The hunter's place in the report's npcs ("-74:330@2552:400"); 0 when it is not there.
double hunter_x(const Report& report) {
  const std::optional<ReportedNpc> n = npc_in(report, -74);
  return n ? n->x : 0;
}

// Start point 36 puts the protagonist at the clearing's door (x 200). Walking right he crosses
// the whole clearing (once he was held at x 1280, where the room's screens ended) to the scene at
// x 3072; after it the hunter, its figure made by the scene, walks in from the left. Down in the
// deep grass (x 1904 to 2096) hides the protagonist, Z there hands the keys to the companion (the
// scene left her at x 3136), who walks to the same grass and crouches, and Z again hands them
// back: with both hidden the hunter is put at a walk point and walks about it, and nobody is
// caught. The grass they hide in is drawn as grass, the deep grass taller than a crouch.
TEST_F(DemoRouteHunter, BothHiddenInTheDeepGrassTheHunterComesOutToWalk) {
  constexpr long kAcross = 845, kScene = 905, kHunt = 1000, kWalking = 1500, kWalkedOn = 1800;
  RouteScript r;
  start_at_point(r, 36);
  for (long pass : {kAcross, kScene, kHunt}) r.at(pass, "report");
  r.hold(kRight, 400).until(kHunt + 1);
  r.hold(kLeft, 158).down(kDown).wait(15).tap(kWrench).wait(6).up(kDown).wait(4);
  r.hold(kLeft, 148).down(kDown).wait(20).stop("companion_hidden").tap(kWrench).wait(6).stop("both_hidden");
  r.until(kWalking).stop("walking");
  watch(r, kWalkedOn - kWalking, 10);
  r.until(kWalkedOn).stop("walked_on");
  const std::string log = play(r, "hunter-");
  const std::map<long, Report> reports = demo_route::reports(log);
  const auto stop = [&](const std::string& name) { return at(reports, r.pass_of(name)); };

  const Report across = at(reports, kAcross), scene = at(reports, kScene), hunt = at(reports, kHunt);
  ASSERT_TRUE(across.found() && scene.found() && hunt.found()) << log;
  EXPECT_EQ(across.room(), "wood 42+") << across.line();
  EXPECT_GT(x_of(across), 2 * 1280) << "past the clearing's first two screens: " << across.line();
  EXPECT_EQ(scene.field("cutscene"), "1") << scene.line();
  EXPECT_EQ(hunt.field("boss_bar"), "330") << hunt.line();
  EXPECT_NE(hunter_x(hunt), 0) << hunt.line();

  const Report companion = stop("companion_hidden"), both = stop("both_hidden");
  EXPECT_EQ(companion.field("character"), "1") << companion.line();
  EXPECT_EQ(both.field("character"), "0") << both.line();
  for (const Report& hidden : {companion, both}) {
    EXPECT_GE(x_of(hidden), 1904) << hidden.line();
    EXPECT_LE(x_of(hidden), 2096) << hidden.line();
    EXPECT_EQ(hidden.field("movestate"), "1") << "crouched: " << hidden.line();
  }
  const Report walking = stop("walking"), walked_on = stop("walked_on");
  ASSERT_TRUE(walking.found() && walked_on.found()) << log;
  EXPECT_NE(hunter_x(walking), 0) << walking.line();
  EXPECT_NE(hunter_x(walking), hunter_x(both)) << "put at a walk point: " << walking.line();
  std::set<double> places;
  for (auto it = reports.lower_bound(r.pass_of("walking")); it != reports.end() && it->first <= r.pass_of("walked_on"); ++it) {
    if (hunter_x(it->second) != 0) places.insert(hunter_x(it->second));
  }
  EXPECT_GT(places.size(), 1u) << "walking about it: " << walked_on.line();
  for (const Report& hidden : {walking, walked_on}) {
    EXPECT_EQ(hidden.field("move1"), "0") << "not caught: " << hidden.line();
    EXPECT_EQ(hidden.field("health"), "100") << hidden.line();
  }
  for (const Report& report : {across, scene, hunt, companion, both, walking, walked_on}) {
    EXPECT_EQ(report.room(), "wood 42+") << report.line();
  }
  // The deep grass she hides in is drawn as grass standing over her, in front of her crouch: blades
  // of green over the patch, where the clearing once showed a row of wooden crates.
  const Picture picture(folder() / "both_hidden.png");
  ASSERT_TRUE(picture.full_size());
  const double view_left = x_of(both) - both.view_x(), view_top = both.y() - both.view_y();
  constexpr double kDeepGrassLeft = 1904, kDeepGrassRight = 2096, kDeepGrassTop = 320, kClearingFloor = 400;
  const Rect grass{static_cast<int>(kDeepGrassLeft - view_left), static_cast<int>(kDeepGrassTop + 20 - view_top),
                   static_cast<int>(kDeepGrassRight - view_left), static_cast<int>(kClearingFloor - view_top)};
  const double green = picture.share(grass, [](int r, int g, int b) { return g > r + 30 && g > b + 20; });
  const double wood = picture.share(grass, [](int r, int g, int b) { return r > 140 && g > 90 && g < 135 && b < 80; });
  EXPECT_GT(green, 0.4) << "the deep grass is drawn as grass";
  EXPECT_LT(wood, 0.05) << "a crate's wood where the deep grass stands";
  EXPECT_EQ(log.find("Room change refused"), std::string::npos) << log;
  // The scene makes the hunter's figure (the game adds the "N_" to the name it is given).
  EXPECT_EQ(log.find("No match found: N_N_Ash"), std::string::npos) << log;
}

}  // namespace
