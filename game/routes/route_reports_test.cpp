// The route runs' shared report path: reading a run's reports fails the test on every report
// whose screen shows a text the demo's dialogue gives no line of its own ("text N").

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "game/routes/support/route_script.h"

namespace route_reports_test {

using demo_route::reports;

// The id no demo line has: the placeholder files run to 4300, the game shows none this high.
constexpr int kUntold = 4299;

TEST(RouteReports, AReportShowingATextWithoutALineFailsTheTestThatReadsIt) {
  ASSERT_FALSE(demo_route::demo_lines().has_line(kUntold));
  ASSERT_TRUE(demo_route::demo_lines().has_line(3527));
  EXPECT_EQ(reports("Input script: pass 5 frame 1 room house 29+ at 1,2 texts 3527,3559\n"
                    "Input script: pass 6 frame 0 menu 0 page 0 row 0 letters 3 texts -\n")
                .size(),
            2u);
  EXPECT_NONFATAL_FAILURE(reports("Input script: pass 7 frame 1 room house 29+ at 1,2 texts 3527,4299\n"),
                          "pass 7 shows \"text N\" on screen");
}

}  // namespace route_reports_test
