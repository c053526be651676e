// The nightmare (house 22+) on the game binary, from start point 68 chosen Relaxed, as a player
// plays its first stage: the protagonist drops into the bed, the dream's walker comes, and it
// walks its arena between the two walls of the dream's band, turning (and hopping back) at them,
// where before it walked out through the room's left edge and fell for good. The creature cannot
// be hurt: Z swung all the time hooks the nut that swings across the arena's middle, each hook
// charging the stalk; once the charge is full the walker breaks apart and the second stage, the
// flyer, comes. Its two stalks each carry a tesla coil, which zaps the protagonist while his
// overdrive is full: three wrench spins (the point's upgraded wrench fills the overdrive while it
// whirls) bring it to its burst, and each zap charges the coil's stalk. The flyer's blows push him
// left: spun from x 450 the left coil charges its stalk, spun from the arena's right wall the right
// one; with both charges full the flyer falls and the third stage comes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "game/objects/kinds.h"
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/slot_runs.h"

namespace nightmare_test {

using namespace demo_route;

class DemoRouteNightmare : public SlotRoute {};

// The dream's arena: the inner faces of its walls.
constexpr double kArenaLeft = 272, kArenaRight = 1008;

// The x of the dream creature in a report ("npcs 43:1080@896:1376"); -1 without it.
double creature_x(const Report& r) {
  const std::optional<ReportedNpc> creature = npc_in(r, npc_kind::dream_creature);
  return creature ? creature->x : -1;
}

// Three wrench spins, a few passes apart, then a wait while the overdrive lasts.
void three_spins(RouteScript& r) {
  for (int spin = 0; spin < 3; ++spin) r.hold(kWrench, 48).wait(spin < 2 ? 4 : 0);
  r.wait(250);
}

// The second stage's keys from arrival + kSecondStageFrom: five times Left to the arena's left wall,
// a walk right to x 450 (under the left stalk's coil) and three spins; then seven times Right to
// the arena's right wall (the right stalk's coil in reach) and three spins.
constexpr long kSecondStageFrom = 4450;
constexpr int kAtLeftWall = 304, kUnderLeftCoil = 450;
void charge_the_coils(RouteScript& r) {
  for (int cycle = 0; cycle < 5; ++cycle) {
    r.hold(kLeft, 60).wait(5).hold(kRight, passes_to_walk(kAtLeftWall, kUnderLeftCoil)).wait(30);
    three_spins(r);
  }
  for (int cycle = 0; cycle < 7; ++cycle) {
    r.hold(kRight, 90).wait(30);
    three_spins(r);
  }
}

TEST_F(DemoRouteNightmare, TheWalkerKeepsToItsArenaTheNutBringsTheFlyerAndItsCoilsTheThirdStage) {
  constexpr long kSwingUntil = 4000, kSecondStageBy = 4400, kThirdStageBy = 11300, kReportEvery = 50, kStateEvery = 150;
  RouteScript r;
  start_at_point(r, 68, Difficulty::relaxed);
  const long arrival = r.now();
  r.stop("arrival");
  for (long pass = arrival + kReportEvery; pass < arrival + kSecondStageBy; pass += kReportEvery) {
    r.lines(std::to_string(pass) + " report\n");
  }
  // A state dump, and the report a dump is found by, every kStateEvery passes to the third stage.
  for (long pass = arrival + kStateEvery; pass <= arrival + kThirdStageBy; pass += kStateEvery) {
    r.lines(std::to_string(pass) + " state\n");
    if (pass >= arrival + kSecondStageBy) r.lines(std::to_string(pass) + " report\n");
  }
  while (r.now() < arrival + kSwingUntil) r.tap(kWrench).wait(5);
  r.until(arrival + kSecondStageBy).stop("second_stage");
  r.until(arrival + kSecondStageFrom);
  charge_the_coils(r);
  r.until(arrival + kThirdStageBy).stop("third_stage");
  const std::string out = play(r, "nightmare-");
  const std::map<long, Report> at = reports(out);

  ASSERT_EQ(at_stop(at, r, "arrival").room(), "house 22+") << out;
  long charged_at = -1, second_stage_at = -1;
  for (long pass = arrival + kStateEvery; pass <= arrival + kSecondStageBy; pass += kStateEvery) {
    const size_t from = out.find("Input script: pass " + std::to_string(pass) + " ");
    if (charged_at < 0 && dumped_value(out, from, "scene variables", "lerp_stalk1") == "1") charged_at = pass;
    if (second_stage_at < 0 && dumped_value(out, from, "scene variables", "nmset") == "2") second_stage_at = pass;
  }
  ASSERT_GT(charged_at, 0) << "the nut's hooks fill the stalk's charge\n" << out;
  EXPECT_GT(second_stage_at, charged_at) << "the second stage comes after the charge";

  // Through the first stage the walker stays between the walls, on the dream's floor.
  int seen = 0;
  for (auto it = at.lower_bound(arrival); it != at.end() && it->first < charged_at; ++it) {
    const double x = creature_x(it->second);
    if (x < 0) continue;
    ++seen;
    EXPECT_TRUE(x >= kArenaLeft && x <= kArenaRight) << "the walker inside its arena: " << it->second.line();
    EXPECT_EQ(it->second.room(), "house 22+") << it->second.line();
  }
  EXPECT_GT(seen, 20) << "the walker was there";
  const Report second = at_stop(at, r, "second_stage");
  EXPECT_GT(creature_x(second), 0) << "the second stage's creature: " << second.line();
  EXPECT_EQ(second.field("health"), "100") << "the relaxed mode: " << second.line();

  // The coils' zaps fill both stalks' charges in the second stage, and the third stage follows.
  long both_charged_at = -1, third_stage_at = -1;
  for (long pass = second_stage_at; pass <= arrival + kThirdStageBy; pass += kStateEvery) {
    const size_t from = out.find("Input script: pass " + std::to_string(pass) + " ");
    const std::string stage = dumped_value(out, from, "scene variables", "nmset");
    if (both_charged_at < 0 && stage == "2" && dumped_value(out, from, "scene variables", "lerp_stalk1") == "1" &&
        dumped_value(out, from, "scene variables", "lerp_stalk2") == "1") {
      both_charged_at = pass;
    }
    if (third_stage_at < 0 && stage == "3") third_stage_at = pass;
  }
  ASSERT_GT(both_charged_at, 0) << "the coils' zaps fill both stalks";
  EXPECT_GT(third_stage_at, both_charged_at) << "the third stage comes after both charges";
  EXPECT_EQ(at_stop(at, r, "third_stage").room(), "house 22+") << at_stop(at, r, "third_stage").line();
}

}  // namespace nightmare_test
