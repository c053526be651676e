// The final battle (descent 10+) on the game binary with a player's keys, each run from a start
// point of the developer page with the relaxed row picked on its difficulty page (the protagonist
// takes the knocks of both bosses without losing health; the keys still have to bring every shot
// and swing home). Two runs, one per half of the battle:
//
// - from start point 67 (the arena before its first entry, the protagonist at x 1800): the
//   opening, the final boss's bar, its health worn away by shots from below its head, the grab at
//   30 %, the three swings on the grabbing hand's wrench point that burst it, and phase 2;
// - from start point 70 (the checkpoint the boss's collapse saves: the battle resumed at its last
//   phase): the rider drops in with his bar and the wrench wears him down past 55 %, where his
//   button raises the ring of hard rocks that keeps him from harm until bombs have broken every
//   rock.
//
// Both load the arena once. The fights draw random numbers, so
// the runs start the generator from a fixed seed, and the keys were measured on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/final_battle.h"

namespace final_battle_test {

using namespace demo_route;

class DemoRouteFinal : public FinalRoute {};

// The boss's half: its moves are kBossToPhaseTwo.
constexpr long kBossBarShown = 650, kBossEnd = 7700;

// From the first entry (start point 67): the opening cutscene hands the fight over and the boss's
// bar shows its 2400; the shots from below the target on its head wear it down to 30 %, and its
// next attack is the grab: the receiver is parked out of reach (0, 0) while the right hand holds
// the grab point by its head. A jump at
// the hand with a wrench swing in the air hooks the point, and forward held swings on round it
// and off; three such swings burst the hand ("whand" 101), the receiver comes back and phase 2
// begins. The arena loads once.
TEST_F(DemoRouteFinal, ShotsFromBelowWearTheBossDownAndThreeSwingsOnItsGrabbingHandBurstIt) {
  RouteScript stops;
  const long shift = start(stops, kFirstEntryPoint);
  stops.until(kBossBarShown + shift).stop("boss_bar");
  stops.until(kBossEnd + shift - 20).stop("phase_two").dump_state();
  const std::string log = play(stops, boss_keys(kBossToPhaseTwo, kBossEnd), 600);
  const std::map<long, Report> seen = reports(log);

  const Report bar = at_stop(seen, stops, "boss_bar");
  ASSERT_EQ(bar.room(), "descent 10+") << log;
  EXPECT_EQ(bar.field("boss_bar"), "2400") << bar.line();
  double lowest = kFinalBossHealth;
  long grab = -1;
  for (const auto& [pass, report] : seen) {
    const Npc boss = npc_of(report, -159);
    if (boss.health < 0) continue;
    if (boss.x == 0 && boss.y == 0) {
      if (grab < 0) grab = pass;
      continue;
    }
    if (grab < 0) lowest = std::min(lowest, boss.health);
  }
  EXPECT_LE(lowest, 0.3 * kFinalBossHealth) << "the shots wear it down to its grab";
  EXPECT_GT(lowest, 0.1 * kFinalBossHealth) << "the grab's phase keeps it above 10 %";
  ASSERT_GT(grab, 0) << "the grab parks the receiver out of reach";
  EXPECT_EQ(last_scene_key(log, "whand"), 101) << "the hand burst";
  EXPECT_EQ(last_scene_key(log, "wphase"), 2);
  const Npc back = npc_of(at_stop(seen, stops, "phase_two"), -159);
  EXPECT_GT(back.y, 0) << "the receiver is back on the head";
  EXPECT_LT(back.health, 0.3 * kFinalBossHealth);
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"descent 10+"});
}

// The rider's half: its moves are kRiderThroughRing. The last rock breaks at about pass 4500.
constexpr long kRiderBarShown = 850, kRingUp = 4100, kRingHeld = 4490, kRiderEnd = 4540;

// The checkpoint of the last phase (start point 70): the rider drops in with his bar of 2650, and the wrench wears
// it past the 55 % at which his button raises the ring of hard rocks around him; while they circle
// he takes no harm, and bombs thrown into the ring break them, until none is left. The arena
// loads once.
TEST_F(DemoRouteFinal, TheWrenchWearsTheRiderDownToHisRingOfRocksAndBombsBreakIt) {
  RouteScript stops;
  const long shift = start(stops, kLastPhasePoint);
  stops.until(kRiderBarShown + shift).stop("rider_bar");
  stops.until(kRingUp + shift).stop("rocks").dump_state();
  stops.until(kRingHeld + shift).stop("ring_held");
  stops.until(kRiderEnd + shift - 20).stop("ring_broken").dump_state();
  const std::string log = play(stops, rider_keys(kRiderThroughRing, kRiderEnd), 800);
  const std::map<long, Report> seen = reports(log);

  const Report bar = at_stop(seen, stops, "rider_bar");
  ASSERT_EQ(bar.room(), "descent 10+") << log;
  EXPECT_EQ(bar.field("boss_bar"), "2650") << bar.line();
  EXPECT_EQ(npc_of(bar, -666).health, kFinalRiderHealth) << bar.line();
  const Report rocks = at_stop(seen, stops, "rocks");
  const double worn = npc_of(rocks, -666).health;
  EXPECT_LE(worn, 0.55 * kFinalRiderHealth) << rocks.line();
  EXPECT_GT(worn, 0) << rocks.line();
  EXPECT_EQ(std::atof(rocks.field("boss_bar").c_str()), worn) << "the bar follows him";
  EXPECT_TRUE(some_dump_has(log, "cockrocks")) << "the ring of rocks circles him";
  EXPECT_EQ(last_scene_key(log, "cockrocks"), -1) << "the bombs broke every rock";
  EXPECT_EQ(npc_of(at_stop(seen, stops, "ring_held"), -666).health, worn) << "no harm while the ring circled";
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"descent 10+"});
}

}  // namespace final_battle_test
