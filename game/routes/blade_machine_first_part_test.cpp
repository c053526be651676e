// The blade machine's first part (wood 37+) at Normal, from start point 20, played on the game
// binary by the first part's player of support/fights/blade_machine_fight.h, which answers only
// what the screen shows: walked left past x 1870 into the arena, the machine's 1000 is worn down
// by the wrench within three tries, whatever the run's seed. The run ends as the bar empties; the
// crash, the forest floor and the second part are the win test's (blade_machine_won_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/fights/blade_machine_fight.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/play/title_keys.h"

namespace blade_machine_first_part_test {

using namespace demo_route;

class DemoRouteBladeMachineFirstPart : public SlotRoute {};

// The walk left past x 1870 that walls the arena; the machine's bar as the fight opens.
constexpr double kWalkIn = 1860, kFullBar = 1000;

// The walk in, then the first part played until the bar is empty; a death tries again from the
// walk in, the bar full again.
class FirstPartPlayer : public LivePlayer {
 public:
  Tries tries;
  long fight_at = -1, beaten_at = -1;
  double health_left = -1;
  std::vector<double> bars_left;  // the bar as each lost try ended
  // The bar as each swing of the try that emptied it was taken.
  const std::vector<double>& bars() const { return fight_.bars; }

  void play(const Screen& s, Hands& h) override {
    if (!looking_) {
      h.look(type_id::BossPart);
      h.look(type_id::Effects);
      h.look(type_id::Tavik);
      h.look(type_id::Gadget);
      looking_ = true;
    }
    if (s.in_play()) played_ = true;
    if (played_ && tries.on_death_screen(s, h)) {
      if (fight_at >= 0) bars_left.push_back(last_bar_);
      fight_at = -1;
      last_bar_ = kFullBar;
      fight_.reset();
      if (tries.out_of_tries()) h.finish();
      return h.wait(5);
    }
    if (!s.in_play() || s.room() != "wood 37+") return h.wait(5);
    if (fight_at < 0) return walk_in(s, h);
    if (s.health() <= 0) return h.wait(5);
    // The bar shows its last blow below 0 as it empties; it also goes as he falls, so only with
    // health left has the machine been beaten.
    if (s.boss_bar() <= 0) {
      beaten_at = s.pass();
      health_left = s.health();
      h.release_all();
      h.stop("beaten");
      return h.finish();
    }
    last_bar_ = s.boss_bar();
    fight_.play(s, h);
  }

 private:
  // From the room's door, left past x 1870; the fight begins once the bar shows.
  void walk_in(const Screen& s, Hands& h) {
    if (s.boss_bar() > 0) {
      h.release_all();
      fight_at = s.pass();
      h.stop("fight");
      return h.wait(1);
    }
    if (s.x() > kWalkIn && !s.in_scene()) {
      h.press(kLeft);
      return h.wait(2);
    }
    h.release(kLeft);
    h.wait(5);
  }

  blade_machine::BladeMachineFirstPart fight_;
  bool looking_ = false, played_ = false;
  double last_bar_ = kFullBar;
};

TEST_F(DemoRouteBladeMachineFirstPart, FromStartPointTwentyAtNormalTheWrenchEmptiesTheMachinesBarWithinThreeTries) {
  RouteScript r;
  start_at_point(r, 20, Difficulty::normal);
  FirstPartPlayer player;
  const LiveRun::Result run = play_live(r, player, 60000, "blade1-point-");
  const std::map<long, Report> at = reports(run.log);
  ASSERT_GT(player.fight_at, 0) << "the fight began\n" << run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
  const Report fight = live_stop(run, at, "fight");
  EXPECT_EQ(fight.room(), "wood 37+") << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "1000") << "the bar shows: " << fight.line();

  ASSERT_GT(player.beaten_at, 0) << "the bar emptied within three tries; it stood at " << ::testing::PrintToString(player.bars_left)
                                 << " as each try ended";
  EXPECT_LT(player.tries.deaths(), Tries::kTries);
  EXPECT_GT(player.health_left, 0) << "he stands as it empties";
  ASSERT_FALSE(player.bars().empty());
  EXPECT_TRUE(std::is_sorted(player.bars().rbegin(), player.bars().rend())) << "the bar never rises";
  std::printf("The blade machine's first part: %d deaths (the bar left at %s), the bar emptied %ld passes into the try with %.2f health left\n",
              player.tries.deaths(), ::testing::PrintToString(player.bars_left).c_str(), player.beaten_at - player.fight_at,
              player.health_left);
}

}  // namespace blade_machine_first_part_test
