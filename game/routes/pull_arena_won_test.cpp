// The pull arena's creature (wood 24+) beaten on the game binary from start point 19 with a
// player's keys: the companion's shots bring it below a third of its health through its first
// attacks (a sweep, a wave and a burst), her swings on the swollen floor tile turn two prop blasts
// into its counterattacks, and her shots at it there finish it. The closing scene plays, the
// arena's walls come down and she walks out through its door into "22+", with the arena loaded
// once. The fight draws random numbers, so the run starts the generator from a fixed seed (the
// start point's script does), and the keys were measured on it.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace pull_arena_won_test {

using namespace demo_route;

class DemoRoutePullWin : public SlotRoute {};

// The keys of the fight, each at its pass of the run, in the order the game reads them (a key let
// go before one pressed in the same pass).
class FightKeys {
 public:
  // Walking: `key` held for `passes`.
  FightKeys& walk(long at, int key, long passes) { return hold(at, key, passes); }
  // A shot aimed up: Up held as C starts the aim (just short of straight up, on the side she
  // faces, or on `face` when given, tapped just before), then Down held `lower` passes to bring it
  // down 110 degrees a second, and C again to fire.
  FightKeys& shot_up(long at, long lower = 0, int face = 0) {
    if (face != 0) hold(at - 2, face, 1);
    press(at, kUp);
    hold(at + 1, kShoot, 2);
    let_go(at + 2, kUp);
    long fire = at + 3;
    if (lower > 0) {
      hold(fire, kDown, lower);
      fire += lower;
    }
    return hold(fire + 1, kShoot, 2);
  }
  // A shot aimed level: C starts the aim, `face` turns her (the aim level that way), Up held
  // `raise` passes lifts it 110 degrees a second, and C again fires.
  FightKeys& shot_level(long at, int face, long raise) {
    hold(at, kShoot, 2);
    hold(at + 1, face, 1);
    long fire = at + 3;
    if (raise > 0) {
      hold(fire, kUp, raise);
      fire += raise;
    }
    return hold(fire + 1, kShoot, 2);
  }
  // The companion's swing.
  FightKeys& swing(long at) { return hold(at, kWrench, 2); }

  std::string lines() const {
    std::vector<Event> sorted = events_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
      return std::make_tuple(a.pass, a.down) < std::make_tuple(b.pass, b.down);
    });
    std::string out;
    for (const Event& e : sorted) out += std::to_string(e.pass) + (e.down ? " down " : " up ") + std::to_string(e.key) + "\n";
    return out;
  }

 private:
  struct Event {
    long pass;
    bool down;
    int key;
  };
  FightKeys& press(long at, int key) {
    events_.push_back({at, true, key});
    return *this;
  }
  FightKeys& let_go(long at, int key) {
    events_.push_back({at, false, key});
    return *this;
  }
  FightKeys& hold(long at, int key, long passes) { return press(at, key).let_go(at + passes, key); }
  std::vector<Event> events_;
};

// The fight's keys. Through the first sweep she steps left of the mound and hits the creature as
// it hangs, as it passes over her twice and as it falls; the wave pushes her to the left wall,
// where she hits it as it hovers beside her and at the top of its leap; the burst's mound follows
// her to the wall and she steps out from under it, then hits it three times as it hangs. Below a
// third of its health: the first prop blast swells the tile at 928, she walks up and swings at it,
// the creature erupts at 1408 and she hits it twice; the second swells the tile at 1632, and she
// hits it at 1152 until it is beaten.
FightKeys fight_keys() {
  FightKeys k;
  k.walk(1150, kLeft, 14).shot_level(1222, kRight, 37).shot_up(1360).shot_up(1424).shot_up(1502).shot_up(1575, 7);
  k.walk(1886, kRight, 24).shot_level(1905, kLeft, 11).shot_level(2014, kRight, 22);
  k.walk(2202, kRight, 18).shot_up(2262, 15, kLeft).shot_up(2348, 14).shot_up(2436, 14);
  k.walk(2600, kRight, 30).swing(2690).shot_level(2770, kRight, 15).shot_level(2850, kRight, 9);
  k.walk(2922, kRight, 86).swing(3060).shot_level(3132, kLeft, 22).shot_level(3220, kLeft, 19);
  return k;
}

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

TEST_F(DemoRoutePullWin, TheCompanionBeatsTheCreatureAndWalksOutThroughTheArenasDoor) {
  RouteScript r;
  start_at_point(r, 19);
  r.until(1150).stop("pull_win_fight");
  r.lines(fight_keys().lines());
  watch(r, 3550, 10);
  r.until(3300).stop("pull_win_beaten");
  // The closing scene: its keys in the scene dumps while it plays.
  for (long pass = 3700; pass < 3800; pass += 10) r.at(pass, "state");
  // Out through the door at 2400, once the walls are down and the view follows her again.
  r.until(3800).hold(kRight, 122).until(3930).hold(kDown, 4).wait(60).stop("pull_win_out");
  const std::string out = play(r, "pull_");
  const std::map<long, Report> at = reports(out);
  auto stop = [&](const char* name) {
    const auto found = at.find(r.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  const Report fight = stop("pull_win_fight");
  ASSERT_EQ(fight.room(), "wood 24+") << fight.line() << "\n" << out;
  EXPECT_EQ(fight.field("character"), "1") << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "1250") << "the bar shows the creature's health: " << fight.line();

  // The bar falls, under a third of the health before the first prop blast (which swells the
  // ground only then), and the creature's health runs out.
  double last = 1250, lowest = 1250;
  long third_at = 0;
  for (auto it = at.find(r.pass_of("pull_win_fight")); it != at.end() && it->first < 3300; ++it) {
    const Report& rep = it->second;
    EXPECT_EQ(rep.room(), "wood 24+") << rep.line();
    EXPECT_GT(number(rep, "health"), 0) << "the companion fell: " << rep.line();
    if (rep.field("boss_bar") == "none") continue;
    const double bar = number(rep, "boss_bar");
    EXPECT_LE(bar, last) << rep.line();
    last = bar;
    lowest = std::min(lowest, bar);
    if (third_at == 0 && bar < 0.33 * 1250) third_at = it->first;
  }
  EXPECT_GT(third_at, 0) << "the creature never fell under a third of its health";
  EXPECT_LT(third_at, 2600) << "the first prop blast comes after the burst that takes it under a third";
  EXPECT_LE(lowest, 0) << "the creature is not beaten";
  const Report beaten = stop("pull_win_beaten");
  EXPECT_EQ(beaten.field("enemies"), "0") << "the creature's body bursts: " << beaten.line();
  EXPECT_GT(number(beaten, "health"), 0) << beaten.line();

  // The defeat drops the body into the closing scene (cutscene 2), whose keys the room answers.
  EXPECT_TRUE(scene_key_dumped(out, "blubber")) << "the closing scene did not play";
  EXPECT_TRUE(scene_key_dumped(out, "balls")) << "the closing scene did not end";

  const Report out_room = stop("pull_win_out");
  EXPECT_EQ(out_room.room(), "wood 22+") << "the arena's door: " << out_room.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"wood 24+", "wood 22+"})) << "the arena loaded again";
}

}  // namespace
