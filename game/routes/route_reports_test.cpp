// The route runs' shared report path: a run's reports read back, and the check their fixture makes
// on every run's log, which fails the test on every report whose screen shows a text the demo's
// dialogue gives no line of its own ("text N") and on every finding of the words check.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/screen_checks.h"

namespace route_reports_test {

using demo_route::reports;

// The id no demo line has: the placeholder files run to 4300, the game shows none this high.
constexpr int kUntold = 4299;

TEST(RouteReports, AReportShowingATextWithoutALineOrAWordsFindingFailsTheRunsCheck) {
  ASSERT_FALSE(demo_route::demo_lines().has_line(kUntold));
  ASSERT_TRUE(demo_route::demo_lines().has_line(3527));
  const std::string readable =
      "Input script: pass 5 frame 1 room house 29+ at 1,2 texts 3527,3559\n"
      "Input script: pass 6 frame 0 menu 0 page 0 row 0 letters 3 texts -\n";
  EXPECT_EQ(reports(readable).size(), 2u);
  demo_route::expect_readable_screens(readable);
  EXPECT_NONFATAL_FAILURE(demo_route::expect_readable_screens("Input script: pass 7 frame 1 room house 29+ at 1,2 texts 3527,4299\n"),
                          "pass 7 shows \"text N\" on screen");
  EXPECT_NONFATAL_FAILURE(demo_route::expect_readable_screens("Drawn words: pass 12: text 3593 crosses the view's left edge\n"),
                          "Drawn words: pass 12: text 3593");
  // Reading the reports alone checks nothing: a reader parsing a log is not failed by it.
  EXPECT_EQ(reports("Input script: pass 7 frame 1 room house 29+ at 1,2 texts 3527,4299\n").size(), 1u);
}

// The NPCs of a report's "npcs" field as the game writes it: kind and health as numbers, the
// place in whole units, "-" with none.
TEST(RouteReports, TheNpcsFieldReadsAsEachBoxsKindHealthAndPlace) {
  const demo_route::Report r("frame 1 room house 29+ npcs -951:10@1922:1424,5002:1500.5@1904:-638,-951:7@0:0 facings 1,-1,1");
  const std::vector<demo_route::ReportedNpc> npcs = demo_route::npcs_in(r);
  ASSERT_EQ(npcs.size(), 3u);
  EXPECT_EQ(npcs[0].kind, -951);
  EXPECT_EQ(npcs[0].health, 10);
  EXPECT_EQ(npcs[0].x, 1922);
  EXPECT_EQ(npcs[0].y, 1424);
  EXPECT_EQ(npcs[1].kind, 5002);
  EXPECT_EQ(npcs[1].health, 1500.5);
  EXPECT_EQ(npcs[1].y, -638);
  ASSERT_TRUE(demo_route::npc_in(r, -951).has_value());
  EXPECT_EQ(demo_route::npc_in(r, -951)->health, 10) << "the first box of the kind";
  EXPECT_EQ(demo_route::npc_health(r, 5002), 1500.5);
  EXPECT_EQ(demo_route::npc_health(r, 95), -1) << "a kind the report does not list";
  EXPECT_FALSE(demo_route::npc_in(r, 1922).has_value()) << "a place is no kind";
  for (const char* none : {"frame 1 room house 29+ npcs - facings -", "frame 0 menu 0"}) {
    EXPECT_TRUE(demo_route::npcs_in(demo_route::Report(none)).empty()) << none;
    EXPECT_EQ(demo_route::npc_health(demo_route::Report(none), -951), -1) << none;
  }
}

}  // namespace route_reports_test
