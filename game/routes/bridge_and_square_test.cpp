// The first area's bridge fight of the demo route on the game binary, from a new game: the wrench
// taken in the start room and the jumps room (house 30+) walked to the bridge's door (blocky 5+,
// door 5). The reports show what a player sees: the room entered once, the fight's bar, the
// boss's health under the wrench, and the fight kept when the protagonist walks to the room's
// side. (The village square's walk from a new game is village_square_won_test.cpp's.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/bridge_fight.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"

namespace bridge_and_square_test {

using namespace demo_route;

class DemoRouteBlocky : public SlotRoute {};

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// Door 5 to the bridge: the scene drops the flying craft and hands the fight over, with its bar.
// The fight holds the view on the one-screen room: Right held for 200 passes as the fight opens
// meets the wall at its side instead of leaving for the square (a jump out of the gap before the
// bridge where he drops into it). Then the fight's player (its keys answering the craft's wind-ups,
// as bridge_fight.h says) lands wrench swings on the boss again and again as it comes down (not
// once only), and its health falls on the bar.
struct ToTheSideThenFight : LivePlayer {
  BridgeFightPlayer fight{0};
  long opened = -1, side = -1, hits = -1;
  void play(const Screen& s, Hands& h) override {
    if (side >= 0) {
      if (s.boss_bar() >= 0 && s.boss_bar() <= 640 && hits < 0) {
        hits = s.pass();
        h.release_all();
        h.stop("bridge_hits");
        return h.wait(5);
      }
      if (hits >= 0 || s.pass() > side + 6000) return h.finish();
      return fight.play(s, h);
    }
    if (opened < 0) {
      if (s.in_play() && s.boss_bar() > 0 && !s.in_scene()) {
        opened = s.pass();
        h.stop("bridge_fight_opens");
        h.press(kRight);
      }
      return h.wait(5);
    }
    if (s.pass() >= opened + 200) {
      h.release(kRight);
      side = s.pass();
      h.stop("bridge_right_side");
      return h.wait(5);
    }
    // Between the door's ledge and the bridge's first column lies a gap down to the ground; where
    // the column sways up as he comes to it, he drops in against its side and jumps out.
    if (s.y() >= kInTheGap && s.pass() - jumped >= kJumpAgain) {
      h.tap(kJump, kJumpAgain / 2);
      jumped = s.pass();
    }
    h.wait(2);
  }
  static constexpr double kInTheGap = 690;
  static constexpr long kJumpAgain = 20;
  long jumped = -100;
};

TEST_F(DemoRouteBlocky, TheBridgeFightKeepsTheProtagonistOnTheBridgeAndTakesWrenchHits) {
  constexpr long kDoor = kAtDoorBeforeTheWall;
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kBridge);
  r.until(kDoor - 10).stop("bridge_door");
  r.until(kDoor).tap(kDown);
  ToTheSideThenFight player;
  const LiveRun::Result run = play_live(r, player, kDoor + 9000);
  const std::string& log = run.log;
  const std::map<long, Report> all = reports(log);
  const auto stop = [&](const char* name) { return live_stop(run, all, name); };
  const Report door = at_stop(all, r, "bridge_door"), fight = stop("bridge_fight_opens"), side = stop("bridge_right_side"),
               hits = stop("bridge_hits");
  ASSERT_EQ(door.room(), "house 30+") << door.line() << "\n" << log;
  EXPECT_LT(std::abs(feet_x(door) - jumps_room_door::kBridge), 25) << door.line();
  ASSERT_EQ(fight.room(), "blocky 5+") << fight.line() << "\n" << log;
  EXPECT_EQ(fight.field("boss_bar"), "700") << fight.line();
  EXPECT_EQ(side.room(), "blocky 5+") << "walked off the bridge: " << side.line();
  EXPECT_GT(x_of(side), 1100) << "did not walk to the bridge's right side: " << side.line();
  EXPECT_LE(x_of(side), 1248) << side.line();
  EXPECT_EQ(side.field("boss_bar"), "700") << side.line();
  // Each wrench hit takes 30; two or more have landed.
  ASSERT_TRUE(hits.found()) << "the wrench never brought the bar to 640";
  EXPECT_LE(number(hits, "boss_bar"), 640) << hits.line();
  EXPECT_GT(number(hits, "boss_bar"), 0) << hits.line();
  EXPECT_EQ(hits.room(), "blocky 5+") << hits.line();
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 30+", "blocky 5+"})) << "a room loaded again";
}

}  // namespace
