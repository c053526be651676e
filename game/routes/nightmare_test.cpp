// The nightmare (house 22+) on the game binary, from start point 68 chosen Relaxed, as a player
// plays its first stage: the protagonist drops into the bed, the dream's walker comes, and it
// walks its arena between the two walls of the dream's band, turning (and hopping back) at them,
// where before it walked out through the room's left edge and fell for good. The creature cannot
// be hurt: Z swung all the time hooks the nut that swings across the arena's middle, each hook
// charging the stalk; once the charge is full the walker breaks apart and the second stage, the
// flyer, comes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "game/objects/kinds.h"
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

TEST_F(DemoRouteNightmare, TheWalkerKeepsToItsArenaAndTheNutsChargeBringsTheSecondStage) {
  constexpr long kSwingUntil = 4000, kSecondStageBy = 4400, kReportEvery = 50, kStateEvery = 150;
  RouteScript r;
  start_at_point(r, 68, Difficulty::relaxed);
  const long arrival = r.now();
  r.stop("arrival");
  for (long pass = arrival + kReportEvery; pass < arrival + kSecondStageBy; pass += kReportEvery) {
    r.lines(std::to_string(pass) + " report\n");
  }
  for (long pass = arrival + kStateEvery; pass <= arrival + kSecondStageBy; pass += kStateEvery) r.lines(std::to_string(pass) + " state\n");
  while (r.now() < arrival + kSwingUntil) r.tap(kWrench).wait(5);
  r.until(arrival + kSecondStageBy).stop("second_stage");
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
}

}  // namespace nightmare_test
