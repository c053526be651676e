// The mountain's cave boss on the game binary, from start point 29 (its room "mountain" "19+",
// at the normal difficulty). The boss is built only once the battery of room 21 is in place (the
// story flag "9+battery+mountain+21+", which the demo's room "5+" sets as the protagonist walks
// past x 300): without it the cave stays empty, so the run walks out to "5+" past x 300 and back
// in, as a player does (out_to_the_battery_and_back). The pictures of the stops stay in the build
// folder (demo-route/) and none is a single flat colour.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/cave_boss.h"
#include "game/routes/support/play/slot_runs.h"

namespace cave_boss_battery_test {

using namespace demo_route;

class DemoRouteMountain : public SlotRoute {};

// Once the fight is on (the bar up, the scene over): to the silver creature, as it shows, and
// six wrench swings from within a swing's reach of it.
struct ToTheCreature : LivePlayer {
  static constexpr double kSwingReach = 90;
  long from = 0, swung_from = -1;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (s.pass() == from) return h.look(type_id::N_Silver);
    if (swung_from >= 0) {
      const long c = s.pass() - swung_from;
      if (c % 8 == 0 && c < 8 * 6) h.tap(kWrench, 3);
      if (c == 8 * 6) h.stop("cave_hit");
      if (c > 8 * 6 + 2) h.finish();
      return;
    }
    if (s.boss_bar() <= 0 || s.in_scene()) return;
    if (entrance_fight < 0) {
      entrance_fight = s.pass();
      h.stop("cave_fight");
      return;
    }
    const std::vector<ShownSprite> creature = s.sprites(type_id::N_Silver);
    if (creature.empty()) return;
    const double off = creature.front().x - s.x();
    if (std::abs(off) > kSwingReach) return h.hold_only({off > 0 ? kRight : kLeft});
    h.release_all();
    h.tap(off > 0 ? kRight : kLeft, 1);
    swung_from = s.pass();
  }
  long entrance_fight = -1;
};

// From the point the cave is empty, no bar up; the walk through "5+" puts the battery in place
// without a hit taken. Entering again, the room's scene walks the protagonist to x 2240 and the
// fight starts: the boss bar shows, the silver creature (its hit box of kind -696, 1300 health)
// stands on the floor under the eye, and wrench swings at it take its health down.
TEST_F(DemoRouteMountain, TheBatteryLetsTheCaveBossRiseAndTheWrenchHurtsItsSilverCreature) {
  RouteScript r;
  out_to_the_battery_and_back(r, Difficulty::normal);
  r.wait(60).state().stop("cave_entrance");
  ToTheCreature player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, r.now() + 2000);
  const std::map<long, Report> at = reports(run.log);
  const Report empty = at_stop(at, r, "cave_start");
  ASSERT_EQ(empty.room(), kCaveRoom) << empty.line() << "\n" << run.log;
  EXPECT_EQ(empty.field("boss_bar"), "none") << empty.line();
  EXPECT_EQ(empty.field("npcs"), "-") << "no boss without the battery: " << empty.line();
  EXPECT_EQ(at_stop(at, r, "battery_room").room(), "mountain 5+");
  const Report entrance = at_stop(at, r, "cave_entrance");
  ASSERT_EQ(entrance.room(), kCaveRoom) << entrance.line();
  EXPECT_EQ(entrance.field("boss_bar"), "none") << entrance.line();
  EXPECT_EQ(entrance.field("health"), "100") << "no hit taken in 5+: " << entrance.line();
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "9+battery+mountain+21+"), "1");
  const Report fight = live_stop(run, at, "cave_fight");
  EXPECT_NE(fight.field("boss_bar"), "none") << fight.line();
  EXPECT_EQ(npc_health(fight, kCreatureBox), 1300) << fight.line();
  EXPECT_EQ(fight.y(), 560) << "on the cave's floor: " << fight.line();
  const Report hit = live_stop(run, at, "cave_hit");
  EXPECT_LT(npc_health(hit, kCreatureBox), 1300) << hit.line();
  EXPECT_GT(std::atof(hit.field("health").c_str()), 0) << hit.line();
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{kCaveRoom, "mountain 5+", kCaveRoom})) << "a room loaded again";
}

}  // namespace cave_boss_battery_test
