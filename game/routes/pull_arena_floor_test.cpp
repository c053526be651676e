// The pull arena (wood 24+) on the game binary from its start point, the companion played by a
// player who answers what the screen shows (support/fights/pull_arena_play.h): she stays on the arena's
// bending floor through the creature's bursts and her shots take its health down, with the room
// loaded once for the whole run. The stops' pictures stay in the build folder (demo-route/) and
// none is a single flat colour.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/play/keys_in_turn.h"
#include "game/routes/support/fights/pull_arena_play.h"
#include "game/routes/support/play/slot_runs.h"

namespace pull_arena_floor_test {

using namespace demo_route;

class DemoRoutePull : public SlotRoute {};

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// The pull arena's player, watched through the fight's first 1200 passes and on until the bar
// shows her first hit (the core swings across the arena's top, and how soon a shot meets it
// depends on how the bursts and swings fall): then the "pull_shot" stop, and she is done. At most
// 6000 passes of the fight.
class FirstHitPlayer : public ReportingPlayer<PullArenaPlayer> {
 public:
  static constexpr long kWatched = 1200, kAtMost = 6000;
  static constexpr double kFullBar = 1250;
  void play(const Screen& s, Hands& h) override {
    if (stopped_) return h.finish();
    const long from = fight_from();
    const bool hit = s.in_play() && s.boss_bar() > 0 && s.boss_bar() < kFullBar;
    if (from >= 0 && ((hit && s.pass() >= from + kWatched) || s.pass() >= from + kAtMost)) {
      h.release_all();
      h.stop("pull_shot");
      stopped_ = true;
      return h.wait(5);
    }
    ReportingPlayer<PullArenaPlayer>::play(s, h);
  }

 private:
  bool stopped_ = false;
};

// Start point 19: the walk-in scene leaves the companion in the arena's middle with the creature's
// bar at its 1250. The mounds under her rise as the creature comes up out of them (she was once
// pushed down through a mound and fell out of the room, which loaded again without the fight):
// through the fight's first 1200 passes and on to her first hit she stays on the floor or on top
// of its mounds, and her shots at the hanging core bring the bar down.
TEST_F(DemoRoutePull, TheCompanionStaysOnTheRisingFloorThroughTheBurstsAndHerShotsHurtTheCreature) {
  RouteScript r;
  start_at_point(r, 19);
  FirstHitPlayer player;
  const LiveRun::Result run = play_live(r, player, 9000, "pull_");
  const std::map<long, Report> at = reports(run.log);
  ASSERT_EQ(run.stops.count("pull_fight"), 1u) << run.log;
  const Report fight = at.count(run.stops.at("pull_fight")) != 0 ? at.at(run.stops.at("pull_fight")) : Report();
  ASSERT_EQ(fight.room(), "wood 24+") << fight.line() << "\n" << run.log;
  EXPECT_EQ(fight.field("character"), "1") << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "1250") << fight.line();
  for (auto it = at.find(run.stops.at("pull_fight")); it != at.end(); ++it) {
    EXPECT_EQ(it->second.room(), "wood 24+") << it->second.line();
    EXPECT_LE(it->second.y(), 560) << "sank into the arena's floor: " << it->second.line();
  }
  ASSERT_EQ(run.stops.count("pull_shot"), 1u) << run.log;
  const Report shot = at.count(run.stops.at("pull_shot")) != 0 ? at.at(run.stops.at("pull_shot")) : Report();
  EXPECT_LT(number(shot, "boss_bar"), 1250) << shot.line();
  EXPECT_GT(number(shot, "health"), 0) << shot.line();
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"wood 24+"}) << "the room loaded again";
}

}  // namespace pull_arena_floor_test
