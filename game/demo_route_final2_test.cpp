// The final battle (descent 10+) won on the game binary with a player's keys, in the relaxed mode
// a player can pick (the protagonist takes the knocks of both bosses without losing health; the
// keys still have to bring every shot and swing home). Two runs, one per half of the battle:
//
// - from a game saved at the arena with the battle begun ("final_battle" 1, as after the
//   nightmare; start point 69): the later opening, the final boss worn down through its grab and
//   phase 2 until its receiver is spent, the collapse with its checkpoint of the last phase, and
//   the rider dropping in with his bar;
// - from that checkpoint (start point 70): the rider worn down through his ring of rocks while the
//   boss waits low and grey, the boss's rise at his last button, his fall, the end scene with the
//   boss's button masher, and the battle's completion, which takes the protagonist home to the
//   village's room "23+".
//
// The fights draw random numbers, so the runs start the generator from a fixed seed, and the keys
// were measured on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/demo_route_final_support.h"

namespace {

using namespace demo_route;

class DemoRouteFinal2 : public FinalRoute {};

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

}  // namespace

namespace {

using namespace demo_route;

// The rider's half after his ring, found on the route's seed: the walks back to him.
const std::vector<Move> kRiderAfterRing = {
    {4761, kLeft, 97}, {4901, kLeft, 38}, {4966, kLeft, 33}, {5646, kLeft, 76}, {5766, kRight, 66},
    {5916, kRight, 14}, {6106, kRight, 13}, {6226, kRight, 14}, {6326, kRight, 24}, {6431, kRight, 21},
    {6536, kRight, 21},
};
// The ring broken, the rider fallen (about pass 6590), the end scene's masher, the village.
constexpr long kRingBroken = 4520, kRiderFallen = 6620, kMasher = 7300, kVillage = 8300;

// From the checkpoint of the last phase: the wrench wears the rider through his ring of rocks
// (bombs break it) while the boss waits low and grey; his last button raises the boss into phase
// 3, and the wrench takes the rest of his 2650. His fall stops the fight and starts the end scene:
// the boss's button masher presses him down, and the completion takes the protagonist to the
// village's room "23+", the battle recorded ("freshtrees").
TEST_F(DemoRouteFinal2, TheWrenchBeatsTheRiderAndTheBattlesEndLeadsHome) {
  std::vector<Move> moves = kRiderThroughRing;
  moves.insert(moves.end(), kRiderAfterRing.begin(), kRiderAfterRing.end());
  RouteScript stops;
  stops.until(kRingBroken).stop("ring_broken").dump_state();
  stops.until(kRiderFallen).stop("rider_fallen").dump_state();
  stops.until(kMasher).stop("masher").dump_state();
  stops.until(kVillage).stop("village").dump_state();
  const std::string log =
      play(final_arena_slot("1024,1328", 1, kLastPhaseCheckpoint), rider_keys(moves, kRiderFallen), stops, 4000);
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

}  // namespace
