// The final battle (descent 10+) on the game binary, played by what the screen shows
// (support/fights/final_battle.h), each run from a start point of the developer page with the relaxed row
// picked on its difficulty page (the protagonist takes the knocks of both bosses without losing
// health; the player still has to bring every shot and swing home). Two runs, one per half:
//
// - from start point 67 (the arena before its first entry, the protagonist at x 1800): the
//   opening, the final boss's bar, its health worn away by shots from below its head, the grab at
//   30 %, the swings round the wrench point its right hand holds out, which burst the hand, and
//   phase 2. The first hook is played as the route's row once read (face the point, X, Z, then
//   Right held): with forward let go as the wrench hooks, the swing's catch hangs him from the
//   point, where Right alone does nothing (the grab counts swings, and a hang is none); X with
//   Right held swings him off, and that counts;
// - from start point 70 (the checkpoint the boss's collapse saves: the battle resumed at its last
//   phase): the rider drops in with his bar and the wrench wears him down past 55 %, where his
//   button raises the ring of hard rocks that keeps him from harm until bombs have broken every
//   rock.
//
// Both load the arena once, and pass whatever the run's seed (QUORVANE_ROUTE_SEED).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/final_battle.h"
#include "game/routes/support/fights/final_battle_halves.h"
#include "game/routes/support/fights/final_battle_looks.h"
#include "game/routes/support/play/slot_runs.h"

namespace final_battle_test {

using namespace demo_route;

class DemoRouteFinal : public FinalBattleRoute {};

// The boss's half takes some 7,000 to 11,000 passes to phase 2, the ring some 5,000.
constexpr long kBossHalf = 14000, kRingHalf = 13000;

TEST_F(DemoRouteFinal, ShotsFromBelowWearTheBossDownAndThreeSwingsOnItsGrabbingHandBurstIt) {
  FinalBattlePlayer player("final_");
  player.boss_play().hang_first();
  // Done once phase 2 has begun: the grab point gone with the burst hand, 200 passes on.
  player.done = [](const FinalBattlePlayer& p, const Screen& s) { return p.grab_gone() >= 0 && s.pass() > p.grab_gone() + 200; };
  const LiveRun::Result run = play_from_point(kFirstEntryPoint, kBossHalf, player, "final_");
  const std::map<long, Report> seen = reports(run.log);

  const Report bar = live_stop(run, seen, "final_boss_bar");
  ASSERT_EQ(bar.room(), "descent 10+") << run.log;
  EXPECT_EQ(bar.field("boss_bar"), "2400") << bar.line();
  const BeforeTheGrab grab = before_the_grab(seen);
  EXPECT_LE(grab.lowest, 0.3 * kFinalBossHealth) << "the shots wear it down to its grab";
  EXPECT_GT(grab.lowest, 0.1 * kFinalBossHealth) << "the grab's phase keeps it above 10 %";
  ASSERT_GT(grab.parked, 0) << "the grab parks the receiver out of reach";
  ASSERT_GT(player.grab_seen(), 0) << "the wrench point on the hand held out";

  // The first hook, forward let go: hung from the point, Right alone counts nothing; X with
  // Right held swings him off, one swing counted.
  const FinalBossPlay& boss = player.boss();
  ASSERT_GT(boss.hung_at, player.grab_seen()) << "the catch hangs him from the point";
  ASSERT_GT(boss.right_alone_until, boss.hung_at) << run.log.substr(run.log.size() - 3000);
  EXPECT_EQ(state_dumped_at(run.log, boss.right_alone_until, "scene variables", "whand"), "0") << "a hang is no swing";
  EXPECT_GT(boss.swung_off_at, boss.right_alone_until) << "X with Right held swings him off";

  // Three swings burst the hand: phase 2, the receiver back on the head.
  EXPECT_EQ(state_dumped_at(run.log, player.grab_gone(), "scene variables", "whand"), "101") << "the hand burst";
  const size_t last_dump = run.log.rfind("Game state, scene variables:");
  EXPECT_EQ(dumped_value(run.log, last_dump, "scene variables", "wphase"), "2");
  const auto back = std::find_if(seen.rbegin(), seen.rend(), [](const auto& at) { return final_npc(at.second, kFinalBossBox).health >= 0; });
  ASSERT_NE(back, seen.rend());
  EXPECT_GT(final_npc(back->second, kFinalBossBox).y, 0) << "the receiver is back on the head: " << back->second.line();
  EXPECT_LT(final_npc(back->second, kFinalBossBox).health, 0.3 * kFinalBossHealth);
  EXPECT_GT(player.grab_gone(), player.grab_seen()) << "phase 2 came in time";
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"descent 10+"});
}

// The checkpoint of the last phase (start point 70): the rider drops in with his bar of 2650, and
// the wrench wears it past the 55 % at which his button raises the ring of hard rocks around him;
// while they circle he takes no harm, and bombs thrown into the ring break them, until none is
// left.
TEST_F(DemoRouteFinal, TheWrenchWearsTheRiderDownToHisRingOfRocksAndBombsBreakIt) {
  FinalBattlePlayer player("final_");
  player.done = [](const FinalBattlePlayer& p, const Screen& s) { return p.ring_gone() >= 0 && s.pass() > p.ring_gone() + 60; };
  const LiveRun::Result run = play_from_point(kLastPhasePoint, kRingHalf, player, "final_");
  const std::map<long, Report> seen = reports(run.log);

  ASSERT_GT(player.rider_seen(), 0) << run.log;
  const Report rider = live_stop(run, seen, "final_rider");
  ASSERT_EQ(rider.room(), "descent 10+") << run.log;
  EXPECT_EQ(rider.field("boss_bar"), "2650") << rider.line();
  EXPECT_EQ(final_npc(rider, kFinalRiderBox).health, kFinalRiderHealth) << rider.line();
  ASSERT_GT(player.ring_seen(), player.rider_seen()) << "the ring of rocks";
  ASSERT_GT(player.ring_gone(), player.ring_seen()) << "the bombs broke every rock";
  EXPECT_GT(player.rider().throws(), 0);
  EXPECT_EQ(state_dumped_at(run.log, player.ring_seen(), "scene variables", "cockrocks"), "0") << "the ring circles him";
  const size_t last_dump = run.log.rfind("Game state, scene variables:");
  ASSERT_NE(last_dump, std::string::npos);
  EXPECT_EQ(dumped_value(run.log, last_dump, "scene variables", "cockrocks"), "") << "every rock broken";
  // His health while the ring stood (to the last pass a rock of it was drawn): worn past 55 %, and
  // no harm taken.
  ASSERT_LT(player.ring_drawn(), player.ring_gone());
  double at_ring = -1;
  for (const auto& [pass, report] : seen) {
    if (pass < player.ring_seen() || pass > player.ring_drawn()) continue;
    const double health = final_npc(report, kFinalRiderBox).health;
    if (health < 0) continue;
    if (at_ring < 0) at_ring = health;
    EXPECT_EQ(health, at_ring) << "no harm while the ring circled: " << report.line();
    EXPECT_EQ(std::atof(report.field("boss_bar").c_str()), health) << "the bar follows him: " << report.line();
  }
  EXPECT_LE(at_ring, 0.55 * kFinalRiderHealth);
  EXPECT_GT(at_ring, 0);
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"descent 10+"});
}

}  // namespace final_battle_test
