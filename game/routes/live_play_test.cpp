// The lockstep channel on the game binary (game/frames/lockstep_channel.h): a player who looks at
// what the screen shows and answers with keys, on the pass he sees it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/slot_runs.h"

namespace live_play_test {

using namespace demo_route;

class DemoRouteLive : public SlotRoute {};

// From the start room's play, Right held until the protagonist's feet pass x 600, then let go; a
// seed asked for on the way is refused.
struct WalkTo600 : LivePlayer {
  long from = 0;
  long let_go = -1;
  Screen seen_at_let_go;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (s.pass() == from) {
      h.look(type_id::Tavik);
      h.raw("seed 3");
    }
    if (let_go < 0 && s.x() < 600) return h.press(kRight);
    if (let_go < 0) {
      let_go = s.pass();
      seen_at_let_go = s;
      h.release(kRight);
      h.stop("stopped");
      return;
    }
    if (s.pass() > let_go + 30) h.finish();
  }
};

TEST_F(DemoRouteLive, APlayerWalksTheStartRoomByWhatTheScreenShows) {
  RouteScript r;
  start_new_game(r);
  WalkTo600 player;
  player.from = r.now() + 400;
  const LiveRun::Result run = play_live(r, player, 3000);
  ASSERT_GT(player.let_go, player.from) << run.log;
  const Screen& seen = player.seen_at_let_go;
  EXPECT_EQ(seen.room(), "house 29+") << seen.line();
  EXPECT_GE(seen.x(), 600);
  EXPECT_LT(seen.x(), 620) << "he walks a few pixels a pass: " << seen.line();
  // The protagonist's figure, where his feet are, running.
  const std::vector<ShownSprite> figure = seen.sprites(type_id::Tavik);
  ASSERT_EQ(figure.size(), 1u) << seen.line();
  EXPECT_NEAR(figure[0].x, seen.x(), 2);
  EXPECT_EQ(figure[0].animation, "Running");
  // The stop's report, a pass after the let-go, and the run ended by the player.
  const std::map<long, Report> at = reports(run.log);
  ASSERT_EQ(run.stops.count("stopped"), 1u);
  const auto stopped = at.find(run.stops.at("stopped"));
  ASSERT_NE(stopped, at.end()) << run.log;
  EXPECT_NEAR(feet_x(stopped->second), seen.x(), 12) << stopped->second.line();
  EXPECT_LT(run.last_pass, player.let_go + 40);
  EXPECT_NE(run.log.find("Lockstep channel: refused \"seed 3\" (a player cannot)"), std::string::npos);
}

}  // namespace live_play_test
