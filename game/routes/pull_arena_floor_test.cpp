// The pull arena (wood 24+) on the game binary from its start point, with a player's keys: the
// companion stays on the arena's bending floor through the creature's bursts and her shots take
// its health down, with the room loaded once for the whole run. The stops' pictures stay in the
// build folder (demo-route/) and none is a single flat colour.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace pull_arena_floor_test {

using namespace demo_route;

class DemoRoutePull : public SlotRoute {};

Report at_stop(const std::map<long, Report>& reports, const RouteScript& route, const char* stop) {
  const auto found = reports.find(route.pass_of(stop));
  return found == reports.end() ? Report() : found->second;
}

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// Start point 19: the walk-in scene leaves the companion in the arena's middle with the creature's
// bar at its 1250. Standing there she fires straight up (Up held as C starts the aim, C again to
// fire). At the first burst the mound under her jumps up as the creature rises out of it and hits
// her: knocked up, she comes out on top of the mound and lands back on the floor (she was once
// pushed down through the mound and fell out of the room, which loaded again without the fight).
// Through the sweep that follows her shots bring the creature's health down.
TEST_F(DemoRoutePull, TheCompanionStaysOnTheRisingFloorThroughTheBurstsAndHerShotsHurtTheCreature) {
  RouteScript r;
  start_at_point(r, 19);
  r.until(1150).stop("pull_fight");
  constexpr long kShootUntil = 1700;
  long hurt_from = 0;
  while (r.now() < kShootUntil) {
    r.at(r.now(), "report");
    if (hurt_from == 0 && r.now() >= 1300) hurt_from = r.now();
    r.down(kUp).wait(1).tap(kShoot).wait(4).tap(kShoot).wait(30).up(kUp).wait(3);
  }
  r.stop("pull_shot");
  const std::string out = play(r, "pull_");  // from the title, which the script walks
  const std::map<long, Report> at = reports(out);
  const Report fight = at_stop(at, r, "pull_fight");
  ASSERT_EQ(fight.room(), "wood 24+") << fight.line() << "\n" << out;
  EXPECT_EQ(fight.field("character"), "1") << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "1250") << fight.line();
  for (auto it = at.find(r.pass_of("pull_fight")); it != at.end(); ++it) {
    EXPECT_EQ(it->second.room(), "wood 24+") << it->second.line();
    EXPECT_LE(it->second.y(), 560) << "sank into the arena's floor: " << it->second.line();
  }
  const Report burst = at.at(hurt_from);
  EXPECT_LT(number(burst, "health"), 100) << "the burst's hit: " << burst.line();
  const Report shot = at_stop(at, r, "pull_shot");
  EXPECT_LT(number(shot, "boss_bar"), 1250) << shot.line();
  EXPECT_GT(number(shot, "health"), 0) << shot.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"wood 24+"}) << "the room loaded again";
}

}  // namespace
