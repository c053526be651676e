// The hunter's clearing (wood 42+, start point 36) fought on the game binary by a player who
// answers what the screen shows (support/fights/hunt_play.h): the protagonist hides in the grass at the
// clearing's left, the companion in the deep grass, and her shotgun hurts the hunter while it walks
// in view, the grass puffing under its unseen steps, until its second mode begins.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/hunt_play.h"
#include "game/routes/support/play/slot_runs.h"

namespace hunter_second_mode_test {

using namespace demo_route;

class DemoRouteHunterWin : public SlotRoute {};

// The hunter's box in the report's npcs ("-74:330@2552:400"): its health, -1 when it is not there.
constexpr int kHunter = -74;
double hunter_health(const Report& report) { return npc_health(report, kHunter); }

// After the hunter's scene the protagonist walks back to the grass at x 900 and crouches there, Z
// hands the keys to the companion, who walks to the deep grass (x 1904 to 2096) and crouches: with
// both hidden the hunter comes out to walk. Standing up to fire at it alerts it, and a blast that
// reaches it within the second it stays weak lays its arm bare (330 has room for two of her 80s
// before it recovers); a blast while it walks out of sight lures it to the walk point nearest her.
// Each hit takes 80 off the bar, and below 35 % of its 330 its second mode begins with its line.
// The clearing loads once: walking across its third screen no longer leaves through the view's
// edge into the room itself.
TEST_F(DemoRouteHunterWin, TheCompanionsShotgunBringsTheHunterToItsSecondMode) {
  RouteScript r;
  start_at_point(r, 36);
  ReportingPlayer<HuntPlayer> player(true);
  const LiveRun::Result run = play_live(r, player, 20000, "hunter-win-");
  const std::map<long, Report> reports = demo_route::reports(run.log);
  const auto stop = [&](const std::string& name) {
    return live_stop(run, reports, name);
  };
  const Report hunt = stop("hunt"), mode = stop("second_mode");
  ASSERT_TRUE(hunt.found()) << run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
  EXPECT_EQ(hunt.field("boss_bar"), "330") << hunt.line();
  EXPECT_EQ(hunter_health(hunt), 330) << hunt.line();
  ASSERT_TRUE(mode.found()) << "the second mode never came";
  EXPECT_NE(mode.field("texts").find("2145"), std::string::npos) << "its second mode's line: " << mode.line();
  EXPECT_LT(hunter_health(mode), 0.35 * 330) << mode.line();
  // The bar only falls, 80 a blast.
  double last = 330;
  for (const auto& [pass, report] : reports) {
    if (pass < player.hunt_from() || pass > player.second_mode_at()) continue;
    EXPECT_EQ(report.room(), "wood 42+") << report.line();
    const double health = hunter_health(report);
    if (health < 0) continue;
    EXPECT_LE(health, last) << report.line();
    EXPECT_EQ(static_cast<long>(330 - health) % 80, 0) << "80 a blast: " << report.line();
    last = health;
  }
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"wood 42+"}) << "the clearing loaded again";
}

}  // namespace hunter_second_mode_test
