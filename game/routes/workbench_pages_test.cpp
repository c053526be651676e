// The workbench's pages on the game binary, from a new game: over the jumps room's wall, through
// the climbs room into the tutorial's fights room "house" "32+", over its spikes (the schematic
// taken, its page closed with Escape) to the bench, which the game has never used. Down opens the
// tweak lore page (its three lines and its title), which after its reading time Escape leaves for
// the crafting page (the recipes by name), which Escape closes to play; the protagonist walks
// again.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"

namespace workbench_pages_test {

using namespace demo_route;

class DemoRouteWorkbench : public SlotRoute {};

bool shows(const Report& r, int id) { return ("," + r.field("texts") + ",").find("," + std::to_string(id) + ",") != std::string::npos; }

TEST_F(DemoRouteWorkbench, EscapeLeavesTheLorePageForCraftingAndCraftingForPlay) {
  RouteScript r;
  to_fights_room_workbench(r).stop("at_bench");
  // The lore page holds its reader for 2.5 seconds (150 passes) before any key leaves it.
  r.tap(kDown).wait(240).stop("lore");
  r.tap(SDLK_ESCAPE).wait(80).stop("crafting");
  r.tap(SDLK_ESCAPE).wait(60).stop("closed");
  // A few steps to the left (the schematic waits further on, the next room on the right).
  r.hold(kLeft, 6).wait(10).stop("walked");
  const std::string out = play(r, "workbench-");
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const char* name) {
    const auto found = at.find(r.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  const Report bench = stop("at_bench"), lore = stop("lore"), crafting = stop("crafting"), closed = stop("closed"), walked = stop("walked");
  ASSERT_EQ(bench.room(), "house 32+") << bench.line() << "\n" << out;
  EXPECT_LT(std::abs(feet_x(bench) - kWorkbenchX), 64) << "at the bench: " << bench.line();
  EXPECT_EQ(bench.field("newpause"), "0") << "the schematic's page is closed: " << bench.line();
  EXPECT_EQ(lore.field("newpause"), "27") << lore.line() << "\n" << out;
  for (int id : {104, 105, 106, 3516}) EXPECT_TRUE(shows(lore, id)) << id << ": " << lore.line();
  EXPECT_EQ(crafting.field("newpause"), "11") << crafting.line();
  EXPECT_TRUE(shows(crafting, 3516)) << crafting.line();
  EXPECT_TRUE(shows(crafting, 3499)) << "the first recipe's name: " << crafting.line();
  EXPECT_EQ(closed.field("newpause"), "0") << closed.line();
  EXPECT_EQ(closed.field("texts"), "-") << closed.line();
  EXPECT_EQ(closed.field("move1"), "0") << "the bench lets the protagonist go: " << closed.line();
  EXPECT_EQ(walked.room(), "house 32+") << walked.line();
  EXPECT_LT(feet_x(walked), feet_x(bench)) << walked.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "house 31+", "house 32+"}));
}

}  // namespace workbench_pages_test
