// The final battle (descent 10+) won on the game binary with a player's keys, in the relaxed mode
// a player can pick (the protagonist takes the knocks of both bosses without losing health; the
// keys still have to bring every shot and swing home). Two runs, one per half of the battle:
//
// - from start point 69 (the arena with the battle begun, "final_battle" 1, as after the
//   nightmare): the later opening, the final boss worn down through its grab and
//   phase 2 until its receiver is spent, the collapse with its checkpoint of the last phase, and
//   the rider dropping in with his bar;
// - from start point 70 (that checkpoint): the rider worn down through his ring of rocks while the
//   boss waits low and grey, the boss's rise at his last button, his fall, the end scene with the
//   boss's button masher, and the battle's completion, which takes the protagonist home to the
//   village's room "23+".
//
// And the battle as a new game's walk leaves it (the island's door 10: more_doors_test.cpp keeps
// the checkpoint of its first entry), in two runs chained by CTest fixtures: the boss to its
// collapse from the walk's checkpoint, and the rider from the collapse's checkpoint that run saved.
//
// All start at the relaxed difficulty (the walk's save through the loaded game's difficulty page).
// The fights draw random numbers, so the runs start the generator from a fixed seed, and the keys
// were measured on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/final_battle.h"

namespace final_battle_won_test {

using namespace demo_route;

class DemoRouteFinalBattleWon : public FinalRoute {};

// The key's value in the dump of a part ("scene variables", "story flags") that follows a stop.
std::string dumped_after(const std::string& log, const RouteScript& stops, const std::string& stop,
                         const std::string& part, const std::string& key) {
  return dumped_value(log, log.find("Input script: pass " + std::to_string(stops.pass_of(stop)) + " "), part, key);
}

// The lowest health of an NPC kind over a run's reports; kFinalBossHealth * 2 when never seen.
double lowest_health(const std::map<long, Report>& seen, int kind) {
  double lowest = 2 * kFinalBossHealth;
  for (const auto& [pass, report] : seen) {
    const Npc n = npc_of(report, kind);
    if (n.health != -1) lowest = std::min(lowest, n.health);
  }
  return lowest;
}

}  // namespace final_battle_won_test

namespace final_battle_won_test {

using namespace demo_route;

// The final boss's half from the later opening, found on the route's seed: the walks back under
// its head after each knock and the hooks at the grabbing hand.
const std::vector<Move> kBossToCollapse = {
    {996, kLeft, 115}, {1171, kRight, 92}, {1321, kLeft, 70}, {1436, kRight, 16}, {1551, kRight, 29},
    {1641, kLeft, 19}, {1721, kRight, 19}, {1801, kLeft, 12}, {2276, kLeft, 32}, {2366, kRight, 25},
    {2451, kLeft, 15}, {2526, kRight, 13}, {2636, kRight, 29}, {2726, kLeft, 18}, {2801, kRight, 15},
    {2876, kRight, 24}, {2961, kLeft, 62}, {3081, kRight, 25}, {3151, kRight, 78}, {3286, kLeft, 76},
    {3421, kRight, 57}, {3536, kLeft, 32}, {3626, kRight, 14}, {4081, kRight, 27}, {4166, kLeft, 12},
    {4236, kRight, 11}, {4386, kLeft, 28}, {4441, kLeft, 53}, {4671, kRight, 35}, {4726, kRight, 49},
    {4836, kLeft, 32}, {5006, kRight, 15}, {5061, kRight, 31}, {5186, kLeft, 13}, {5296, kLeft, 28},
    {5381, kRight, 22}, {5426, kRight, 51}, {5696, kRight, 9}, {5806, kRight, 27}, {5916, kLeft, 9},
    {5981, kLeft, 31}, {6071, kLeft, 10}, {6116, kLeft, 37}, {6251, kRight, 59}, {6371, kLeft, 67},
    {6536, kLeft, 10}, {6606, kRight, 23}, {6661, kRight, 40}, {6841, kRight, 15}, {6951, kRight, 24},
    {7036, kLeft, 12}, {7076, kLeft, 43}, {7176, kRight, 30}, {7266, kLeft, 16}, {7381, kLeft, 25},
    {7466, kRight, 13}, {7511, kRight, 45}, {7616, kLeft, 61}, {7721, kRight, 64}, {7881, kLeft, 30},
    {8006, kLeft, 12}, {8141, kLeft, 20}, {8256, kLeft, 24}, {8376, kLeft, 11}, {8446, kRight, 10},
    {8501, kRight, 28}, {8586, kLeft, 15}, {8696, kLeft, 27}, {8781, kRight, 22}, {8826, kRight, 50},
    {8936, kLeft, 31}, {9026, kLeft, 9}, {9106, kRight, 17}, {9181, kLeft, 18}, {9416, kRight, 10},
    {9486, kHook, 30}, {9641, kLeft, 22}, {9721, kHook, 30}, {9786, kRight, 23}, {9866, kHook, 30},
    {10041, kHook, 30}, {10176, kLeft, 22}, {10256, kRight, 17}, {10331, kRight, 23}, {10411, kLeft, 20},
    {10491, kLeft, 45}, {10576, kRight, 52}, {10686, kLeft, 59}, {10806, kRight, 44}, {10911, kLeft, 30},
    {10996, kLeft, 63}, {11116, kRight, 46}, {11221, kLeft, 30}, {11311, kRight, 58}, {11426, kRight, 63},
    {11546, kLeft, 60}, {11701, kLeft, 91}, {11851, kRight, 77}, {11986, kRight, 23}, {12041, kRight, 36},
    {12136, kLeft, 23}, {12256, kRight, 9}, {12326, kLeft, 24}, {12366, kLeft, 52}, {12476, kRight, 25},
    {12561, kLeft, 16}, {12676, kLeft, 29}, {12766, kRight, 57}, {12881, kRight, 41}, {12981, kRight, 21},
    {13036, kRight, 89}, {13221, kLeft, 28}, {13346, kLeft, 18}, {13421, kRight, 32}, {13471, kRight, 59},
    {13591, kLeft, 75}, {13726, kRight, 56}, {13841, kLeft, 38}, {13936, kRight, 30}, {14051, kRight, 21},
    {14131, kLeft, 13}, {14176, kLeft, 44}, {14281, kRight, 67}, {14386, kLeft, 9}, {14456, kLeft, 24},
    {14516, kRight, 20},
};
// The bar shown, phase 2 begun, the collapse under way and the rider in with his bar.
constexpr long kBarShown = 650, kPhaseTwo = 10300, kCollapse = 14600, kRiderIn = 16200;

// From the battle begun: the later opening hands the fight over with the boss's bar at 2400; the
// shots from below the target on its head wear it to 30 %, the grab follows and three hooked
// swings burst the grabbing hand, which opens phase 2; the shots wear the rest away, and the
// receiver's end starts the collapse: the battle's last phase is recorded ("final_battle" 3,
// "skiptophase3") and the collapse's scene drops the rider in with his bar of 2650. The arena
// loads once.
//
// The route table's row, at length. The grab comes at 30 % of the boss's bar, and bursting the
// grabbing hand opens phase 2. The rider first spins above the view for about six seconds. His
// punch reaches some 430 px ahead, so from 250 px or more a jump (X) while walking at him carries
// the protagonist over it. While his ring of hard rocks stands it keeps harm off him; face him for
// the bombs. Below 25 % the boss rises again. In the relaxed mode knocks cost no health.
// final_battle_test.cpp plays the boss from point 67 (the first entry) and the ring from point 70;
// this file plays the boss from point 69 and the rider from point 70.
TEST_F(DemoRouteFinalBattleWon, ShotsAndHooksWearTheBossThroughBothPhasesToItsCollapse) {
  RouteScript stops;
  const long shift = start(stops, kBattleBegunPoint);
  stops.until(kBarShown + shift).stop("boss_bar");
  stops.until(kPhaseTwo + shift).stop("phase_two").dump_state();
  stops.until(kCollapse + shift).stop("collapse").dump_state();
  stops.until(kRiderIn + shift).stop("rider_in").dump_state();
  const std::string log = play(stops, boss_keys(kBossToCollapse, kCollapse), 900);
  const std::map<long, Report> seen = reports(log);

  const Report bar = at_stop(seen, stops, "boss_bar");
  ASSERT_EQ(bar.room(), "descent 10+") << log;
  EXPECT_EQ(bar.field("boss_bar"), "2400") << bar.line();
  long grab = -1;
  double before_grab = kFinalBossHealth;
  for (const auto& [pass, report] : seen) {
    const Npc boss = npc_of(report, -159);
    if (boss.health != -1 && boss.x == 0 && boss.y == 0 && grab < 0) grab = pass;
    if (boss.health != -1 && grab < 0) before_grab = std::min(before_grab, boss.health);
  }
  ASSERT_GT(grab, 0) << "the grab parks the receiver out of reach";
  EXPECT_LE(before_grab, 0.3 * kFinalBossHealth) << "the shots wear it down to its grab";
  EXPECT_GT(before_grab, 0.1 * kFinalBossHealth) << "the grab's phase keeps it above 10 %";
  EXPECT_EQ(dumped_after(log, stops, "phase_two", "scene variables", "whand"), "101") << "the hand burst";
  EXPECT_EQ(dumped_after(log, stops, "phase_two", "scene variables", "wphase"), "2");
  EXPECT_EQ(lowest_health(seen, -159), 0) << "the shots took the rest";
  EXPECT_EQ(dumped_after(log, stops, "collapse", "scene variables", "wanim"), "8") << "the collapse";
  const Report rider = at_stop(seen, stops, "rider_in");
  EXPECT_EQ(rider.field("boss_bar"), "2650") << rider.line();
  EXPECT_EQ(npc_of(rider, -666).health, kFinalRiderHealth) << rider.line();
  EXPECT_EQ(dumped_after(log, stops, "rider_in", "story flags", "final_battle"), "3");
  EXPECT_EQ(dumped_after(log, stops, "rider_in", "story flags", "skiptophase3"), "1") << "the checkpoint of the last phase";
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"descent 10+"});
}

}  // namespace final_battle_won_test

namespace final_battle_won_test {

using namespace demo_route;

// The rider's half after his ring, found on the route's seed: the walks back to him.
const std::vector<Move> kRiderAfterRing = {
    {4761, kLeft, 97}, {4901, kLeft, 38}, {4966, kLeft, 33}, {5646, kLeft, 76}, {5766, kRight, 66},
    {5916, kRight, 14}, {6106, kRight, 13}, {6226, kRight, 14}, {6326, kRight, 24}, {6431, kRight, 21},
    {6536, kRight, 21},
};
// The ring broken, the rider fallen (the last swing about pass 6620), the end scene's masher,
// the village.
constexpr long kRingBroken = 4520, kRiderFallen = 6620, kMasher = 7300, kVillage = 8300;
// His body is gone a little after the last swing's pass.
constexpr long kRiderGone = 6700;

// From the checkpoint of the last phase: the wrench wears the rider through his ring of rocks
// (bombs break it) while the boss waits low and grey; his last button raises the boss into phase
// 3, and the wrench takes the rest of his 2650. His fall stops the fight and starts the end scene:
// the boss's button masher presses him down, and the completion takes the protagonist to the
// village's room "23+", the battle recorded ("freshtrees").
TEST_F(DemoRouteFinalBattleWon, TheWrenchBeatsTheRiderAndTheBattlesEndLeadsHome) {
  std::vector<Move> moves = kRiderThroughRing;
  moves.insert(moves.end(), kRiderAfterRing.begin(), kRiderAfterRing.end());
  RouteScript stops;
  const long shift = start(stops, kLastPhasePoint);
  dumped_stops(stops, shift, {{kRingBroken, "ring_broken"}, {kRiderGone, "rider_fallen"}, {kMasher, "masher"}, {kVillage, "village"}});
  const std::string log = play(stops, rider_keys(moves, kRiderFallen), 4000);
  const std::map<long, Report> seen = reports(log);

  const Report broken = at_stop(seen, stops, "ring_broken");
  ASSERT_EQ(broken.room(), "descent 10+") << log;
  EXPECT_LT(npc_of(broken, -666).health, 0.55 * kFinalRiderHealth) << broken.line();
  EXPECT_EQ(dumped_after(log, stops, "ring_broken", "scene variables", "wanim_add"), "4000")
      << "the boss waits low and grey while the rider fights";
  EXPECT_LE(lowest_health(seen, -666), 0) << "the wrench took all of his health";
  const Report fallen = at_stop(seen, stops, "rider_fallen");
  EXPECT_EQ(npc_of(fallen, -666).health, -1) << "the fallen rider's body is gone: " << fallen.line();
  EXPECT_EQ(dumped_after(log, stops, "rider_fallen", "scene variables", "wphase"), "3") << "his last button raised the boss";
  EXPECT_EQ(dumped_after(log, stops, "masher", "scene variables", "wanim"), "12") << "the boss's button masher";
  EXPECT_EQ(at_stop(seen, stops, "masher").field("cutscene"), "1") << "the end scene holds the protagonist";
  const Report home = at_stop(seen, stops, "village");
  EXPECT_EQ(home.room(), "house 23+") << home.line();
  EXPECT_EQ(home.field("health"), "100") << home.line();
  EXPECT_EQ(dumped_after(log, stops, "village", "story flags", "freshtrees"), "1") << "the battle's completion";
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"descent 10+", "house 23+"}));
}

}  // namespace final_battle_won_test

namespace final_battle_won_test {

using namespace demo_route;

// From a new game's walk: the island's right bank and its door 10 (more_doors_test.cpp) lead into
// the arena, whose first entry saves the checkpoint the walk keeps ("final_battle_walk"). A player
// continues it from the title, Relaxed taken on the loaded game's difficulty page (Up from the
// save's Normal). The walk leaves a story of its own: the arm gun has only its standard shot (no
// bombs), the wrench is the first one, and no choice was made at the nightmare's end, so the rider's
// ring is of ordinary rocks, which only a charged shot breaks (a hard ring, after the nightmare's
// left door, takes bombs). The keys were found on that story with the route's seed.
constexpr const char* kWalkSave = "final_battle_walk";
constexpr const char* kWalkCollapseSave = "final_battle_walk_collapse";

const std::vector<Move> kWalkBossToCollapse = {
    {720, kLeft, 63}, {1623, kRight, 0}, {2080, kLeft, 32}, {2170, kRight, 11}, {2800, kRight, 30}, {2890, kLeft, 6},
    {2965, kLeft, 22}, {3165, kLeft, 18}, {3325, kLeft, 9}, {3355, kLeft, 7}, {3455, kRight, 14}, {3490, kLeft, 17},
    {3695, kLeft, 14}, {4065, kRight, 8}, {4090, kRight, 11}, {4200, kLeft, 11}, {4230, kRight, 10},
    {4260, kRight, 5}, {4705, kRight, 23}, {4860, kRight, 24}, {4905, kRight, 24}, {4960, kRight, 32},
    {5010, kLeft, 33}, {5070, kLeft, 15}, {5285, kLeft, 21}, {5400, kLeft, 17}, {5515, kLeft, 8}, {5640, kLeft, 48},
    {5705, kRight, 29}, {5760, kRight, 38}, {5815, kLeft, 32}, {5865, kRight, 14}, {6010, kRight, 20},
    {6140, kRight, 22}, {6385, kRight, 26}, {6430, kRight, 13}, {6460, kRight, 14}, {6575, kLeft, 12},
    {6605, kRight, 7}, {6630, kLeft, 7}, {6750, kRight, 14}, {6785, kLeft, 14}, {7110, kHook, 30}, {7260, kHook, 30},
    {7415, kHook, 30}, {7520, kLeft, 25}, {7605, kHook, 30}, {7670, kLeft, 15}, {7705, kLeft, 13}, {7735, kLeft, 10},
    {7845, kLeft, 6}, {7870, kLeft, 13}, {7980, kRight, 13}, {8010, kLeft, 11}, {8355, kLeft, 23}, {8580, kLeft, 20},
    {8645, kLeft, 7}, {8670, kLeft, 9}, {8705, kLeft, 31}, {8755, kRight, 23}, {8810, kRight, 23}, {8850, kLeft, 14},
    {8910, kRight, 10}, {8960, kRight, 34}, {9125, kRight, 25}, {9275, kRight, 19}, {9315, kRight, 9},
    {9345, kRight, 12}, {9410, kLeft, 9}, {9455, kLeft, 24}, {9500, kLeft, 25}, {9640, kLeft, 6}, {9665, kRight, 16},
    {9735, kRight, 27}, {9795, kLeft, 6}, {9835, kLeft, 48}, {9920, kRight, 11}, {9950, kRight, 7}, {9985, kLeft, 5},
    {10010, kRight, 13}, {10075, kLeft, 7}, {10120, kRight, 18}, {10155, kLeft, 19}, {10220, kLeft, 33},
    {10270, kRight, 32}, {10320, kLeft, 10}, {10465, kLeft, 21}, {10595, kLeft, 20}, {10660, kRight, 9},
    {10720, kRight, 33}, {10770, kLeft, 6}, {10820, kLeft, 36}, {10875, kLeft, 16}, {10920, kLeft, 28},
    {10965, kRight, 26}, {11025, kRight, 15},
};
// The bar shown, the grab under way, phase 2 begun, the collapse and the rider in.
constexpr long kWalkGrab = 7300, kWalkPhaseTwo = 8000, kWalkCollapse = 11500, kWalkRiderIn = 12800;

// The walk's checkpoint: the first entry's opening plays again and hands the fight over with the
// bar at 2400; the standard shot from below the target on the head wears the boss to 30 %, three
// hooked swings burst the grabbing hand, the shots take the rest, and the collapse records the
// battle's last phase and saves its checkpoint, which the rider's run continues; the rider drops
// in with his bar. The arena loads once.
TEST_F(DemoRouteFinalBattleWon, FromTheIslandsWalkShotsAndHooksWearTheBossToItsCollapse) {
  RouteScript stops;
  const long shift = start_saved(stops, kWalkSave, LoadedRow::above);
  stops.until(kBarShown + shift).stop("walk_boss_bar");
  stops.until(kWalkGrab + shift).stop("walk_grab");
  dumped_stops(stops, shift, {{kWalkPhaseTwo, "walk_phase_two"}, {kWalkCollapse, "walk_collapse"}, {kWalkRiderIn, "walk_rider_in"}});
  const std::string log = play(stops, boss_keys(kWalkBossToCollapse, kWalkRiderIn + 40), 700);
  const std::map<long, Report> seen = reports(log);

  const Report bar = at_stop(seen, stops, "walk_boss_bar");
  ASSERT_EQ(bar.room(), "descent 10+") << log;
  EXPECT_EQ(bar.field("boss_bar"), "2400") << bar.line();
  EXPECT_EQ(bar.field("bullets"), "1,0,0,0,") << "the walk's arm gun: its standard shot alone: " << bar.line();
  const Npc grab = npc_of(at_stop(seen, stops, "walk_grab"), -159);
  EXPECT_EQ(grab.x, 0) << "the grab parks the receiver out of reach";
  EXPECT_LE(grab.health, 0.3 * kFinalBossHealth);
  EXPECT_GT(grab.health, 0.1 * kFinalBossHealth);
  EXPECT_EQ(dumped_after(log, stops, "walk_phase_two", "story flags", "relaxed"), "1") << "the row taken on the difficulty page";
  EXPECT_EQ(dumped_after(log, stops, "walk_phase_two", "scene variables", "whand"), "101") << "the hand burst";
  EXPECT_EQ(dumped_after(log, stops, "walk_phase_two", "scene variables", "wphase"), "2");
  EXPECT_EQ(lowest_health(seen, -159), 0) << "the shots took the rest";
  EXPECT_EQ(dumped_after(log, stops, "walk_collapse", "scene variables", "wanim"), "8") << "the collapse";
  const Report rider = at_stop(seen, stops, "walk_rider_in");
  EXPECT_EQ(npc_of(rider, -666).health, kFinalRiderHealth) << rider.line();
  EXPECT_EQ(dumped_after(log, stops, "walk_rider_in", "story flags", "final_battle"), "3");
  EXPECT_EQ(dumped_after(log, stops, "walk_rider_in", "story flags", "skiptophase3"), "1") << "the checkpoint of the last phase";
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"descent 10+"});
  keep_checkpoint(kWalkCollapseSave);
}

const std::vector<Move> kWalkRider = {
    {900, kRight, 26}, {1590, kRight, 13}, {1705, kRight, 13}, {1860, kRight, 12}, {1915, kRight, 5},
    {1965, kRight, 21}, {2070, kRight, 23}, {2175, kRight, 22}, {2280, kRight, 20}, {2380, kRight, 20},
    {2440, kRight, 5}, {2520, kRight, 21}, {2590, kRight, 20}, {2695, kRight, 22}, {2800, kRight, 21},
    {2900, kRight, 20}, {2960, kRight, 5}, {3040, kRight, 21}, {3110, kRight, 20}, {3215, kRight, 22},
    {3320, kRight, 21}, {3420, kRight, 20}, {3480, kRight, 4}, {3525, kRight, 21}, {3630, kRight, 23},
    {3735, kRight, 22}, {3840, kRight, 21}, {3900, kChargedRight, 60}, {3975, kChargedRight, 60}, {4100, kRight, 27},
    {4170, kChargedRight, 60}, {4250, kRight, 24}, {4315, kRight, 12}, {4400, kRight, 20}, {4460, kChargedRight, 60},
    {4590, kRight, 22}, {4655, kChargedRight, 60}, {4730, kRight, 26}, {4795, kChargedRight, 60}, {4900, kRight, 21},
    {4960, kChargedRight, 60}, {5035, kRight, 26}, {5100, kChargedRight, 60}, {5205, kRight, 20}, {5255, kRight, 30},
    {5325, kChargedRight, 60}, {5400, kRight, 10}, {5445, kRight, 27}, {5545, kRight, 20}, {5605, kChargedRight, 60},
    {5680, kRight, 9}, {5730, kChargedRight, 60}, {5835, kRight, 21}, {5905, kRight, 20}, {5965, kChargedRight, 60},
    {6040, kChargedRight, 60}, {6140, kRight, 28}, {6210, kRight, 19}, {6265, kRight, 24}, {6370, kRight, 23},
    {6475, kRight, 22}, {6580, kRight, 21}, {6680, kRight, 20}, {6740, kRight, 4}, {6785, kRight, 21},
    {6940, kChargedRight, 60}, {7095, kRight, 13}, {7150, kChargedRight, 60}, {7250, kChargedRight, 60},
    {7325, kRight, 60}, {7425, kRight, 28}, {7490, kChargedRight, 60}, {7565, kRight, 31}, {7675, kRight, 25},
    {7735, kRight, 25}, {7840, kRight, 23}, {7940, kRight, 20}, {8000, kRight, 4}, {8045, kRight, 21},
    {8150, kRight, 23}, {8255, kRight, 22}, {8360, kRight, 21}, {8460, kRight, 20}, {8520, kRight, 4},
    {8565, kRight, 21}, {8625, kRight, 4}, {8705, kRight, 21}, {8775, kRight, 21}, {8880, kRight, 21},
    {8980, kRight, 19},
};
// The rider in, his ring up, the ring broken, his fall, the end scene's masher and the village.
constexpr long kWalkRing = 3800, kWalkRingBroken = 6200, kWalkRiderFallen = 9100,
               kWalkMasher = 9500, kWalkVillage = 10900;

// The collapse's checkpoint from the walk's run, continued (the save is Relaxed, the row the
// difficulty page opens on): the wrench wears the rider to his ring of ordinary rocks, which keeps
// harm off him until charged shots (C held about a second, let go facing him) have broken every
// rock; the wrench takes the rest, and the battle ends at home as from the start points.
TEST_F(DemoRouteFinalBattleWon, FromTheWalksCollapseChargedShotsBreakTheRidersRingAndTheWrenchBeatsHim) {
  RouteScript stops;
  const long shift = start_saved(stops, kWalkCollapseSave, LoadedRow::own);
  dumped_stops(stops, shift,
               {{kWalkRing, "walk_ring"}, {kWalkRingBroken, "walk_ring_broken"}, {kWalkRiderFallen, "walk_rider_fallen"},
                {kWalkMasher, "walk_masher"}, {kWalkVillage, "walk_village"}});
  const std::string log = play(stops, rider_keys(kWalkRider, kWalkRiderFallen), 900);
  const std::map<long, Report> seen = reports(log);

  const Report ring = at_stop(seen, stops, "walk_ring");
  ASSERT_EQ(ring.room(), "descent 10+") << log;
  EXPECT_EQ(ring.field("bullets"), "1,0,0,0,") << "no bombs: " << ring.line();
  EXPECT_LT(npc_of(ring, -666).health, 0.55 * kFinalRiderHealth) << ring.line();
  EXPECT_EQ(dumped_after(log, stops, "walk_ring", "scene variables", "cockrocks"), "0") << "his ring circles him";
  EXPECT_EQ(dumped_after(log, stops, "walk_ring_broken", "scene variables", "cockrocks"), "") << "every rock broken";
  EXPECT_LT(lowest_health(seen, -666), 36) << "the wrench wore him down to less than a hit";
  EXPECT_EQ(npc_of(at_stop(seen, stops, "walk_rider_fallen"), -666).health, -1) << "the fallen rider's body is gone";
  EXPECT_EQ(dumped_after(log, stops, "walk_rider_fallen", "scene variables", "wphase"), "3") << "his last button raised the boss";
  EXPECT_EQ(dumped_after(log, stops, "walk_masher", "scene variables", "wanim"), "12") << "the boss's button masher";
  const Report home = at_stop(seen, stops, "walk_village");
  EXPECT_EQ(home.room(), "house 23+") << home.line();
  EXPECT_EQ(dumped_after(log, stops, "walk_village", "story flags", "freshtrees"), "1") << "the battle's completion";
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"descent 10+", "house 23+"}));
}

}  // namespace final_battle_won_test
