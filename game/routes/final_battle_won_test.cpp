// The final battle (descent 10+) won on the game binary, played by what the screen shows
// (support/fights/final_battle.h). Three runs:
//
// - from start point 69 (the arena with the battle begun, "final_battle" 1, as after the
//   nightmare), at the normal difficulty, within three tries: the later opening, the final boss
//   worn down through its grab and phase 2 until its receiver is spent (its hands jumped as they
//   come into view sweeping the floor and stood clear of as they hang for the double slam, its eye
//   orbs left, its rollers charged at while they burst up and shot down crouched as they roll,
//   jumped as they close, a roller still rolling as the grab begins shot down before the hooks),
//   the collapse with its checkpoint of the last phase, and the rider dropping in with his bar;
// - from start point 70 (that checkpoint), at the normal difficulty, within three tries: the
//   rider worn down from outside his body's reach (the wrench from 150 to 210 px off, a step aside
//   at his hop, a jump over his runners, a run out of his punch's reach at its mark, out from under
//   his dive and a jump as he lands) through his ring of rocks while the boss waits low and grey,
//   the boss's rise at his last button, his fall, the end scene with the boss's button masher, and
//   the battle's completion, which takes the protagonist home to the village's room "23+";
// - from a new game, at the normal difficulty, within three tries: across the island's pool to its
//   right bank and through its door 10 into the arena, whose first entry opens the battle; the
//   whole battle in the same run, with the story that walk leaves (the arm gun's standard shot
//   alone, no choice made at the nightmare's end, so the rider's ring is of ordinary rocks, which
//   charged shots break, and his button lets out creatures, which shots wear down), to the way
//   home.
//
// Each passes whatever the run's seed (QUORVANE_ROUTE_SEED): the boss's attacks and the rider's
// are drawn from it, and the player answers what they show.
//
// At the boss, a try holds 100 health and the hearts that fall, against the rollers' 15 a touch,
// the hands' 10 and the eye orbs' 7 (each x 0.85 at Normal). At the rider, his punch is what costs
// the most: its blow lands from 80 to some 430 px ahead of him, over all of the wrench's reach, so
// at its warning mark the player runs out to 470 px on that side; his ring's rocks circle some
// 290 px to each side of him and hurt at a touch, so plain ones are shot from 340 to 420 px off.
// His dive's landing throws a protagonist standing on the floor off balance, under the next one,
// so the player walks from under him and is in the air as he lands; the creatures his button lets
// out cost 10 a touch (x 0.85) until shot down, but the flickering critter one of them lets out
// only flees from the wrench, and chases him once the arm fires; from point 70 his charged blows'
// orbs burn where they land, 10 a touch, so the player keeps a step out of the flames. From a new
// game the boss half leaves him what health it left, and the whole battle has three tries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/fights/final_battle.h"
#include "game/routes/support/fights/final_battle_looks.h"
#include "game/routes/support/play/slot_runs.h"

namespace final_battle_won_test {

using namespace demo_route;

class DemoRouteFinalBattleWon : public FinalBattleRoute {};

// The lowest health of an NPC kind over a run's reports; 2 x kFinalBossHealth when never seen.
double lowest_health(const std::map<long, Report>& seen, int kind) {
  double lowest = 2 * kFinalBossHealth;
  for (const auto& [pass, report] : seen) {
    const FinalNpc n = final_npc(report, kind);
    if (n.health != -1) lowest = std::min(lowest, n.health);
  }
  return lowest;
}

// The boss's half as both boss runs check it: the bar at 2400, the grab at 30 %, the hand burst
// (phase 2), the receiver spent (the collapse), the rider in with his bar, the last phase's
// checkpoint recorded.
void expect_the_boss_beaten(const LiveRun::Result& run, const std::map<long, Report>& seen, const FinalBattlePlayer& p,
                            const std::string& prefix) {
  const Report bar = live_stop(run, seen, prefix + "boss_bar");
  EXPECT_EQ(bar.room(), "descent 10+") << bar.line();
  EXPECT_EQ(bar.field("boss_bar"), "2400") << bar.line();
  const BeforeTheGrab grab = before_the_grab(seen);
  ASSERT_GT(grab.parked, 0) << "the grab parks the receiver out of reach";
  EXPECT_LE(grab.lowest, 0.3 * kFinalBossHealth) << "the shots wear it down to its grab";
  EXPECT_GT(grab.lowest, 0.1 * kFinalBossHealth) << "the grab's phase keeps it above 10 %";
  EXPECT_EQ(state_dumped_at(run.log, p.grab_gone(), "scene variables", "whand"), "101") << "the hand burst";
  EXPECT_EQ(state_dumped_at(run.log, p.collapse(), "scene variables", "wphase"), "2") << "phase 2 ran to the collapse";
  EXPECT_EQ(lowest_health(seen, kFinalBossBox), 0) << "the shots took the rest";
  EXPECT_EQ(state_dumped_at(run.log, p.collapse(), "scene variables", "wanim"), "8") << "the collapse";
  const Report rider = live_stop(run, seen, prefix + "rider");
  EXPECT_EQ(rider.field("boss_bar"), "2650") << rider.line();
  EXPECT_EQ(final_npc(rider, kFinalRiderBox).health, kFinalRiderHealth) << rider.line();
  EXPECT_TRUE(checkpoint_saved_between(run.log, seen, p.collapse(), p.rider_seen() + 1)) << "the collapse saves a checkpoint";
  EXPECT_EQ(state_dumped_at(run.log, p.rider_seen(), "story flags", "final_battle"), "3");
  EXPECT_EQ(state_dumped_at(run.log, p.rider_seen(), "story flags", "skiptophase3"), "1") << "the checkpoint of the last phase";
}

// The rider's half as both rider runs check it: his ring up below 55 % and broken, the wrench
// taking the rest, his body gone with the boss risen for his last button, the end scene's masher
// and home.
void expect_the_rider_beaten(const LiveRun::Result& run, const std::map<long, Report>& seen, const FinalBattlePlayer& p,
                             const std::string& prefix) {
  ASSERT_GT(p.ring_seen(), 0) << "his ring of rocks";
  ASSERT_GT(p.ring_gone(), p.ring_seen()) << "every rock broken";
  EXPECT_GT(p.rider().throws(), 0);
  const Report ring = live_stop(run, seen, prefix + "ring");
  EXPECT_LT(final_npc(ring, kFinalRiderBox).health, 0.55 * kFinalRiderHealth) << ring.line();
  EXPECT_EQ(state_dumped_at(run.log, p.ring_gone(), "scene variables", "wanim_add"), "4000")
      << "the boss waits low and grey while the rider fights";
  // The reports come every 10 passes: the last one before his fall shows no more than a swing's
  // 36 (a swing at 36 fells him).
  EXPECT_LE(lowest_health(seen, kFinalRiderBox), 36) << "the wrench took all of his health";
  ASSERT_GT(p.end_scene(), p.ring_gone());
  EXPECT_EQ(final_npc(live_stop(run, seen, prefix + "end_scene"), kFinalRiderBox).health, -1) << "the fallen rider's body is gone";
  EXPECT_EQ(state_dumped_at(run.log, p.end_scene(), "scene variables", "wphase"), "3") << "his last button raised the boss";
  // The masher comes within the end scene, which holds the protagonist.
  bool masher = false;
  for (size_t at = run.log.find("Game state, scene variables:"); at != std::string::npos;
       at = run.log.find("Game state, scene variables:", at + 1)) {
    masher = masher || dumped_value(run.log, at, "scene variables", "wanim") == "12";
  }
  EXPECT_TRUE(masher) << "the boss's button masher";
  ASSERT_GT(p.home(), p.end_scene()) << "the battle's end leads home";
  const Report home = live_stop(run, seen, prefix + "home");
  EXPECT_EQ(home.room(), "house 23+") << home.line();
  EXPECT_GT(std::atof(home.field("health").c_str()), 0) << "he walks home with the health the fight left him: " << home.line();
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "freshtrees"), "1")
      << "the battle's completion";
}

// From the battle begun, at the normal difficulty: the later opening hands the fight over with
// the boss's bar at 2400; the
// shots from below the target on its head wear it to 30 %, the grab follows and three hooked
// swings burst the grabbing hand, which opens phase 2; the shots wear the rest away, and the
// receiver's end starts the collapse: the battle's last phase is recorded ("final_battle" 3,
// "skiptophase3") and the collapse's scene drops the rider in with his bar of 2650. The arena
// loads once, and once more for each try after a death.
TEST_F(DemoRouteFinalBattleWon, ShotsAndHooksWearTheBossThroughBothPhasesToItsCollapse) {
  constexpr long kToTheRider = 45000;
  FinalBattlePlayer player("won_");
  player.done = [](const FinalBattlePlayer& p, const Screen& s) { return p.rider_seen() >= 0 && s.pass() > p.rider_seen() + 100; };
  const LiveRun::Result run = play_from_point(kBattleBegunPoint, kToTheRider, player, "won_", Difficulty::normal);
  const std::map<long, Report> seen = reports(run.log);
  ASSERT_GT(player.rider_seen(), 0) << run.log.substr(run.log.size() - 4000);
  expect_the_boss_beaten(run, seen, player, "won_");
  EXPECT_LE(player.tries.deaths(), Tries::kTries - 1) << "won within three tries";
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>(1 + player.tries.deaths(), "descent 10+"));
}

// From the checkpoint of the last phase, at the normal difficulty: the wrench wears the rider
// through his ring of rocks (bombs break it) while the boss waits low and grey; his last button
// raises the boss into phase 3, and the wrench takes the rest of his 2650. His fall stops the
// fight and starts the end scene: the boss's button masher presses him down, and the completion
// takes the protagonist to the village's room "23+", the battle recorded ("freshtrees"). A death
// tries again from the checkpoint, which loads the arena again.
TEST_F(DemoRouteFinalBattleWon, TheWrenchBeatsTheRiderAndTheBattlesEndLeadsHome) {
  // A third try, run out of the punch's reach at each of its marks, can go on past 20000 passes.
  constexpr long kToHome = 30000;
  FinalBattlePlayer player("won_");
  const LiveRun::Result run = play_from_point(kLastPhasePoint, kToHome, player, "won_", Difficulty::normal);
  const std::map<long, Report> seen = reports(run.log);
  ASSERT_GT(player.rider_seen(), 0) << run.log.substr(run.log.size() - 4000);
  expect_the_rider_beaten(run, seen, player, "won_");
  EXPECT_TRUE(player.rider().hard_ring()) << "the point's story: a ring of hard rocks, which bombs break";
  EXPECT_LE(player.tries.deaths(), Tries::kTries - 1) << "won within three tries";
  std::vector<std::string> loads(1 + player.tries.deaths(), "descent 10+");
  loads.push_back("house 23+");
  EXPECT_EQ(room_loads(run.log), loads);
}

// From a new game at the normal difficulty, across the island's pool to its right bank (x 747) and
// its door 10 (x 760): the first entry's opening plays and hands the fight over. The swim passes
// the pool's biter and the right bank's walker unhurt. The walk leaves a story of its own: the arm
// gun has only its standard shot (no bombs), the wrench is the first one, and no choice was made
// at the nightmare's end, so the rider's ring is of ordinary rocks (their picture frame 4), which
// the player breaks with charged shots (C held about a second, let go facing him). The whole
// battle in one run, to the way home; a death tries again at the entry's checkpoint or, once the
// boss has collapsed, at the last phase's.
TEST_F(DemoRouteFinalBattleWon, FromANewGameTheIslandsDoorLeadsToTheBattleWhoseBossAndRiderFall) {
  constexpr long kBattle = 65000;
  constexpr int kBattleDoor = 760;
  RouteScript r;
  across_the_islands_pool(r).stop("right_bank");
  r.hold(kRight, passes_to_walk(kOnTheRightBank, kBattleDoor)).wait(30).stop("battle_door").tap(kDown).wait(120);
  FinalBattlePlayer player("walk_");
  const LiveRun::Result run = play_battle(r, kBattle, player, "walk_");
  const std::map<long, Report> seen = reports(run.log);

  const Report door = at_stop(seen, r, "battle_door");
  EXPECT_EQ(door.room(), "vesh 1+") << door.line();
  EXPECT_EQ(door.field("health"), "100") << "the swim passed the island's enemies: " << door.line();
  const Report bar = live_stop(run, seen, "walk_boss_bar");
  ASSERT_EQ(bar.room(), "descent 10+") << run.log.substr(run.log.size() - 4000);
  EXPECT_EQ(bar.field("bullets"), "1,0,0,0,") << "the walk's arm gun: its standard shot alone: " << bar.line();
  EXPECT_EQ(state_dumped_at(run.log, player.grab_seen(), "story flags", "relaxed"), "0") << "the default row of the difficulty page";
  ASSERT_GT(player.rider_seen(), 0) << "deaths " << player.tries.deaths();
  EXPECT_TRUE(checkpoint_saved_between(run.log, seen, r.pass_of("battle_door"), player.grab_seen()))
      << "the first entry saves a checkpoint before the fight";
  expect_the_boss_beaten(run, seen, player, "walk_");
  expect_the_rider_beaten(run, seen, player, "walk_");
  EXPECT_FALSE(player.rider().hard_ring()) << "the walk's story: a ring of ordinary rocks, which charged shots break";
  EXPECT_LE(player.tries.deaths(), Tries::kTries - 1) << "won within three tries";
  std::vector<std::string> loads{"house 29+", "house 34+", "house 40+", "vesh 1+"};
  loads.insert(loads.end(), 1 + player.tries.deaths(), "descent 10+");
  loads.push_back("house 23+");
  EXPECT_EQ(room_loads(run.log), loads);
}

}  // namespace final_battle_won_test
