// The pull arena's creature (wood 24+) beaten on the game binary from start point 19, the
// companion played at the default difficulty by a player who answers what the screen shows
// (support/fights/pull_arena_play.h): she keeps walking while the creature is under the ground, shoots
// its core with the aim line's dots on it while it hangs out of the ground, and once it is weak
// swings at the swollen tile as the ring of light shows round it, which makes it erupt beside the
// tile, where she shoots it again. The closing scene plays, the arena's walls come down and she
// walks out through its door into "22+", with the arena loaded once.
//
// Tried and not kept: shots straight up from the arena's middle (the core hangs anywhere along the
// arena's top, and most shots missed); standing still while it is under the ground (each burst's
// mound follows her, and its creature hits her as it bursts out: 8.5 each, half her health by the
// prop blasts). A swing as the tile starts to glow red, before the ring shows, lands too early (the
// companion's swing takes about half a second from the key to the blow, and holds her a second),
// and the blast then comes.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/pull_arena_play.h"
#include "game/routes/support/play/slot_runs.h"

namespace pull_arena_won_test {

using namespace demo_route;

class DemoRoutePullWin : public SlotRoute {};

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// Whether any "state" dump of the scene keys in the log holds the key.
bool scene_key_dumped(const std::string& log, const std::string& key) {
  const std::string marker = "Game state, scene variables:";
  for (size_t line = log.find(marker); line != std::string::npos; line = log.find(marker, line + 1)) {
    const size_t end = log.find('\n', line);
    const size_t at = log.find(" " + key + "=", line);
    if (at != std::string::npos && at < end) return true;
  }
  return false;
}

// The pull arena's player, with a report every ten passes and the scene keys dumped every ten
// passes from the defeat to the way out (for the test's own checks).
class WatchedPullArenaPlayer : public PullArenaPlayer {
 public:
  void play(const Screen& s, Hands& h) override {
    if (s.pass() >= next_report_) {
      h.report();
      if (beaten_at() >= 0 && out_at() < 0) h.dump_state();
      next_report_ = s.pass() + 10;
    }
    PullArenaPlayer::play(s, h);
  }

 private:
  long next_report_ = 0;
};

TEST_F(DemoRoutePullWin, TheCompanionBeatsTheCreatureAndWalksOutThroughTheArenasDoor) {
  RouteScript r;
  start_at_point(r, 19);
  WatchedPullArenaPlayer player;
  const LiveRun::Result run = play_live(r, player, 16000, "pull_");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) {
    return live_stop(run, at, name);
  };
  EXPECT_LE(player.tries.deaths(), Tries::kTries - 1) << "won within three tries";
  const Report fight = stop("pull_fight");
  ASSERT_EQ(fight.room(), "wood 24+") << fight.line() << "\n" << run.log;
  EXPECT_EQ(fight.field("character"), "1") << "the companion: " << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "1250") << "the bar shows the creature's health: " << fight.line();
  ASSERT_GT(player.beaten_at(), 0) << "the creature is not beaten\n" << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);

  // The bar falls, and it is under a third of the health before the first eruption, which only a
  // swing at the swollen tile brings; the creature's health runs out.
  double last = 1250;
  long third_at = 0, last_try_from = player.fight_from();
  for (const auto& [pass, rep] : at) {
    if (pass < player.fight_from() || pass > player.beaten_at()) continue;
    EXPECT_EQ(rep.room(), "wood 24+") << rep.line();
    if (rep.field("frame") != "1") {
      last_try_from = pass;  // a death: the bar starts again
      last = 1250;
      third_at = 0;
      continue;
    }
    if (rep.field("boss_bar") == "none") continue;
    const double bar = number(rep, "boss_bar");
    EXPECT_LE(bar, last) << rep.line();
    last = bar;
    if (third_at == 0 && bar < 0.33 * 1250) third_at = pass;
  }
  EXPECT_GT(third_at, last_try_from) << "the creature never fell under a third of its health";
  EXPECT_GT(player.eruptions(), 0) << "a swing at the swollen tile makes the creature erupt";
  EXPECT_GT(run.stops.count("pull_erupted"), 0u);
  if (run.stops.count("pull_erupted") != 0) {
    EXPECT_GT(run.stops.at("pull_erupted"), third_at) << "the prop blast comes once it is under a third";
  }
  const Report beaten = stop("pull_win_beaten");
  EXPECT_LE(number(beaten, "boss_bar"), 0) << "the bar empties: " << beaten.line();
  EXPECT_GT(number(beaten, "health"), 0) << beaten.line();
  bool burst = false;
  for (auto it = at.upper_bound(player.beaten_at()); it != at.end() && it->first < player.out_at(); ++it) {
    burst = burst || it->second.field("enemies") == "0";
  }
  EXPECT_TRUE(burst) << "the creature's body bursts";

  // The defeat drops the body into the closing scene, whose keys the room answers.
  EXPECT_TRUE(scene_key_dumped(run.log, "blubber")) << "the closing scene did not play";
  EXPECT_TRUE(scene_key_dumped(run.log, "balls")) << "the closing scene did not end";

  const Report out_room = stop("pull_win_out");
  EXPECT_EQ(out_room.room(), "wood 22+") << "the arena's door: " << out_room.line();
  const std::vector<std::string> loads = room_loads(run.log);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "wood 24+"), 1 + player.tries.deaths())
      << "the arena loaded again, but for a Try Again";
  EXPECT_EQ(loads.back(), "wood 22+") << "out through the arena's door";
}

}  // namespace pull_arena_won_test
