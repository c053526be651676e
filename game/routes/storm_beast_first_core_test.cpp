// The storm fortress's beast on the game binary, from start point 55 (the gas boss's room, at the
// default difficulty), whose door leads back to the beast's room "veldraneb" "5+" at its door 17,
// played by what the screen shows (storm_beast.h): walking right past the trigger raises the beast
// beyond its wall, the view settles on the wall, and the arm gun's shots from just short of the
// barrier take its first core down; then the protagonist walks on into the barrier until it has
// taken all his health, and the death screen's Try Again starts again in the beast's room, from
// the checkpoint its trigger saved. The pictures of the stops stay in the build folder
// (demo-route/).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/fights/storm_beast.h"

namespace storm_beast_first_core_test {

using namespace demo_route;

class DemoRouteBeast : public SlotRoute {};

// The cores' hit boxes of a report (NPC kind -85), in list order: core 1, 2, 3 while all stand.
std::vector<double> core_health(const Report& r) { return kind_health(r, -85); }

constexpr double kFirstCoreGone = 550;

struct FirstCoreThenTheBarrier : StormFortressRun {
  long shot = -1, page = -1, again = -1;
  void play(const Screen& s, Hands& h) override {
    if (!started(s, h)) return;
    if (tries.on_death_screen(s, h)) {
      if (page < 0 && s.offers_try_again()) {
        page = s.pass();
        h.stop("return_page");
      }
      return h.wait(1);
    }
    if (s.pass() > from + 12000 || (again > 0 && s.pass() > again + 5)) return h.finish();
    report(s, h, 10);
    if (tries.deaths() > 0) {
      // Tried again: the beast rises again at once.
      if (again < 0 && s.boss_bar() >= 1350) {
        again = s.pass();
        h.stop("tried_again");
      }
      return h.release_all();
    }
    if (!walked_past_the_trigger(s, h)) return;
    if (shot < 0 && s.boss_bar() >= 0 && s.boss_bar() <= kFirstCoreGone) {
      shot = s.pass();
      h.release_all();
      h.stop("beast_shot");
      h.dump_state();
    }
    if (shot < 0) return beast.play(s, h);
    h.hold_only({kRight});  // into the barrier, again and again
  }
};

// Past the trigger at x 1500 the beast rises beyond its wall (x 1856) with its three cores (800,
// 350 and 200: the bar's 1350); once it has risen the view holds the wall's line in its middle, so
// the barrier that hurts him begins 30 px short of the wall. From just short of it, facing the
// wall and firing (C), stepping up again after each knock-back, the shots reach core 1, 10 a hit,
// until it dies; the bar falls with it. All in one load of the room. Then, walked on into the
// barrier, he dies: the trigger saved a checkpoint where he stood as it asked for the fight, so Try
// Again on the death screen starts the game again in this room, and the beast rises again at once,
// its cores whole.
TEST_F(DemoRouteBeast, FromBeforeItsWallTheArmGunsShotsWearTheBeastsFirstCoreDownAndADeathTriesAgainAtTheBeast) {
  RouteScript r;
  into_the_storm_fortress(r);
  FirstCoreThenTheBarrier player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, player.from + 13000, "beast1_");
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const std::string& name) {
    return live_stop(run, at, name);
  };
  const Report entrance = stop("beast_entrance"), risen = stop("beast_risen"), shot = stop("beast_shot");
  ASSERT_EQ(entrance.room(), "veldraneb 5+") << entrance.line() << "\n" << out;
  EXPECT_EQ(risen.field("boss_bar"), "1350") << risen.line();
  EXPECT_EQ(core_health(risen), (std::vector<double>{800, 350, 200})) << risen.line();
  ASSERT_TRUE(shot.found()) << "core 1 stood";
  // Core 1 lost to the shots, 10 a hit, and the bar with it; the beast fights on.
  EXPECT_GE(last_scene_key(out, "me-deadcore1"), 0) << shot.line();
  double least = 800;
  for (const long pass : player.reports) {
    const auto seen = at.find(pass);
    if (seen == at.end() || pass <= player.risen || pass > player.shot) continue;
    const std::vector<double> cores = core_health(seen->second);
    if (cores.size() == 3) least = std::min(least, cores[0]);
  }
  EXPECT_LT(least, 800) << "no shot reached core 1";
  const double bar = std::atof(shot.field("boss_bar").c_str());
  EXPECT_LE(bar, kFirstCoreGone) << shot.line();
  EXPECT_EQ(std::fmod(1350 - bar, 10), 0) << "10 a hit: " << shot.line();
  EXPECT_GT(std::atof(shot.field("health").c_str()), 0) << shot.line();
  const std::string fight = out.substr(0, out.find("Input script: pass " + std::to_string(run.stops.at("beast_shot")) + " "));
  EXPECT_EQ(room_loads(fight), (std::vector<std::string>{"veldraneb 26+", "veldraneb 5+"})) << "the room loaded again";
  // The trigger saved a checkpoint as it asked for the fight, where he stood, without the ask: a
  // death's Try Again starts the game again there, in the beast's room, and the beast rises again
  // at once, its cores whole.
  EXPECT_EQ(player.tries.deaths(), 1);
  const Report page = stop("return_page"), again = stop("tried_again");
  EXPECT_EQ(page.field("page"), "8") << "Try Again is offered: " << page.line();
  EXPECT_EQ(room_loads(out).back(), "veldraneb 5+") << "Try Again";
  EXPECT_EQ(again.room(), "veldraneb 5+") << again.line();
  EXPECT_GT(std::atof(again.field("health").c_str()), 0) << again.line();
  EXPECT_EQ(again.field("boss_bar"), "1350") << again.line();
  EXPECT_EQ(core_health(again), (std::vector<double>{800, 350, 200})) << again.line();
}

}  // namespace storm_beast_first_core_test
