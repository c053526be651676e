// The village square's arena boss (blocky 12+) on the game binary, from start point 1 at the
// normal difficulty (taken on the difficulty page): the square at night, the boss built from its
// pieces and woken by the introduction, and the fight played through the lockstep channel by the
// square's player (support/fights/village_square_fight.h), as the new game's win plays it, as far
// as the first charged shot at the weak point. The reports show what a player sees: the bar, its
// fall at each stage, the hit boxes and the companion; the square loads once a try.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/fights/village_square_fight.h"

namespace village_square_test {

using namespace demo_route;

class DemoRouteVillage : public SlotRoute {};

bool has_npc(const Report& r, int kind) { return npc_in(r, kind).has_value(); }
double bar(const Report& r) { return std::atof(r.field("boss_bar").c_str()); }

// The square's player until the first shot at the weak point has landed, then a stop.
struct ToTheWeakPoint : LivePlayer {
  VillageSquarePlayer fight;
  long hit = -1;
  explicit ToTheWeakPoint(long from) : fight(from) {}
  void play(const Screen& s, Hands& h) override {
    if (hit >= 0) return h.finish();
    fight.play(s, h);
    const std::vector<double>& bars = fight.bars_seen;
    const auto weak = std::find(bars.begin(), bars.end(), village_square::kWeakPoint);
    if (fight.plate_broken >= 0 && weak != bars.end() && bars.back() < village_square::kWeakPoint) {
      hit = s.pass();
      h.release_all();
      h.stop("weak_point_hit");
      h.wait(5);
    }
  }
};

// Start point 1 resumes the story at the night's attack ("village17" 11): the square is blue and
// the boss lies built and dormant in its pit under the lift floor. Walking right starts the
// introduction (X moves its lines on), whose end walls the arena and puts the bar up at 920 (the
// weak point's 230, a full round share of 230 and twice 230 for the plate's box). Three times the
// spear comes up, the protagonist holds on to its bolt and the companion's shot stuns the boss, a
// third of the round share off the bar each time; the opening leads to the cannon mode, where
// charged shots down from jumps off the flung lift floor break the plate's 550 (the bar is down to
// the weak point's 230), and the first charged shot at the weak point takes some of them.
TEST_F(DemoRouteVillage, TheSquaresBossIsStunnedThriceAndLosesItsPlateUnderAPlayersKeys) {
  RouteScript r;
  start_at_point(r, 1, Difficulty::normal);
  r.stop("square").dump_state();
  ToTheWeakPoint player(r.now());
  const LiveRun::Result run = play_live(r, player, r.now() + 15000, "village-");
  const std::string& log = run.log;
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const char* name) { return live_stop(run, at, name); };
  const Report square = at_stop(at, r, "square"), fight = stop("square_fight"), plate = stop("square_plate_broken"),
               weak = stop("weak_point_hit");
  for (const Report& report : {square, fight, plate, weak}) ASSERT_TRUE(report.found()) << log;

  // The night: the square at the attack's step, the boss dormant (no bar, no hit boxes yet).
  EXPECT_EQ(square.room(), "blocky 12+") << square.line();
  EXPECT_EQ(dumped_value(log, log.find("Input script: pass " + std::to_string(r.pass_of("square")) + " "), "story flags",
                         "village17"),
            "11");
  EXPECT_EQ(square.field("boss_bar"), "none") << square.line();
  // The fight: the bar full, the boss's two hit boxes and the companion an ally.
  EXPECT_EQ(fight.field("cutscene"), "-1") << fight.line();
  EXPECT_EQ(bar(fight), village_square::kBar) << fight.line();
  EXPECT_TRUE(has_npc(fight, -10) && has_npc(fight, -11) && has_npc(fight, 100)) << fight.line();
  // Each stun takes a third of the round share (230 / 3) off the bar.
  const std::vector<double>& bars = player.fight.bars_seen;
  ASSERT_GE(bars.size(), 4u);
  EXPECT_NEAR(bars[1], 920 - 230.0 / 3, 0.01);
  EXPECT_NEAR(bars[2], 920 - 2 * 230.0 / 3, 0.01);
  EXPECT_NEAR(bars[3], village_square::kStunned, 0.01);
  // The plate broken: its box is gone and the bar shows the weak point's 230; a charged shot
  // takes some of them.
  EXPECT_FALSE(has_npc(plate, -10)) << plate.line();
  EXPECT_EQ(bar(plate), village_square::kWeakPoint) << plate.line();
  EXPECT_LT(bar(weak), village_square::kWeakPoint) << weak.line();
  EXPECT_GT(std::atof(weak.field("health").c_str()), 0) << weak.line();
  // A death's Try Again loads the square afresh for the next try.
  const int deaths = player.fight.tries().deaths();
  EXPECT_LT(deaths, Tries::kTries) << "within three tries";
  EXPECT_EQ(room_loads(log), std::vector<std::string>(static_cast<size_t>(deaths + 1), "blocky 12+")) << "the square loaded again";
}

}  // namespace village_square_test
