// The city creature's fight at the default difficulty (Normal), where each of the creature's
// knocks costs 8.5 health (its 10 at the default's 85 %), from start point 47 (the city's room
// "15+", by its door at x 3200) with the Normal row picked on the difficulty page, played through
// the lockstep channel as a player plays it (support/city_reports.h): the usurper's zone, the
// meeting, the fight as at Relaxed, and between vomits the protagonist keeping away from the
// creature's middle (under its rider) toward the side of the arena with room. A death tries again
// from the meeting's checkpoint, three tries in all.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/city_reports.h"
#include "game/routes/support/slot_runs.h"

namespace city_creature_won_test {

using namespace demo_route;
using namespace city_creature;

class DemoRouteCityCreatureWon : public SlotRoute {};

// A knock at the default difficulty: 85 % of the creature's 10.
constexpr double kKnock = 8.5;

TEST_F(DemoRouteCityCreatureWon, TheCreatureFallsAtTheDefaultDifficulty) {
  struct FromThePoint : LivePlayer {
    CreatureRun run{true};
    void play(const Screen& s, Hands& h) override {
      if (run.play(s, h) || run.tries().out_of_tries()) h.finish();
    }
  };
  RouteScript r;
  start_at_point(r, 47);
  FromThePoint player;
  const LiveRun::Result run = play_live(r, player, 40000, "city2_");
  const std::map<long, Report> seen = reports(run.log);
  ASSERT_TRUE(player.run.fight().won()) << "not won in " << Tries::kTries << " tries; last pass " << run.last_pass;
  std::cout << "The city creature (Normal) won in " << player.run.tries().deaths() + 1 << " tries, by pass "
            << run.stops.at("beaten") << "\n";
  EXPECT_EQ(player.run.usurper_taken().field("bullet"), "3") << "the zone's Down chooses the usurper";
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "relaxed"), "0")
      << "the default difficulty, not the relaxed mode";
  // Every knock costs 8.5, none in the last try ends the protagonist.
  double before = 100, lowest = 100;
  int knocks = 0;
  for (const auto& [pass, report] : seen) {
    if (pass < player.run.fight().fight_from() || pass > run.stops.at("beaten")) continue;
    const double health = std::atof(report.field("health").c_str());
    if (health < before) {
      ++knocks;
      EXPECT_NEAR(before - health, kKnock, 1e-6) << report.line();
    }
    lowest = std::min(lowest, health);
    before = health;
  }
  EXPECT_GT(knocks, 0) << "the creature's knocks cost health here";
  EXPECT_GT(lowest, 0);
  expect_creature_beaten(run.log, seen, run.stops, player.run.fight().fight_from());
}

}  // namespace city_creature_won_test
