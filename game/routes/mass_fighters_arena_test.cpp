// The mass-attack fighters' arena (house "27+", through door 27 of the jumps room) on the game
// binary, from a new game: the wrench taken in the start room, the jumps room (house 30+) walked
// over its tall wall to door 27 (x 1075), and Down there; the arrival lets the two fighters leap to their sides and opens
// their fight with the shared bar; the protagonist stands where the knock-backs leave him and
// swings at whichever fighter closes in. What a player sees: every hit that lands takes 60 off
// the bar, and however far a fighter runs or slides at him it stays inside the arena's walls, in
// the view the fight holds (x 960 to 2240). All in one load of the room.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/slot_runs.h"

namespace mass_fighters_arena_test {

using namespace demo_route;

class DemoRouteMass : public SlotRoute {};

// Down at door 27 of the jumps room, where the random generator starts again; the fight's passes
// below count from kShift, 240 passes before that Down.
constexpr long kDoor = kAtDoorPastTheWall, kShift = kDoor - 240;

// The view the fight holds, between its two walls.
constexpr double kViewLeft = 960, kViewRight = 2240;

struct Box {
  int kind;
  double health, x;
};
// The NPCs of a report ("npcs -2001:3750@1280:592,-2002:3750@1920:720").
std::vector<Box> boxes_of(const Report& r) {
  std::vector<Box> out;
  for (const ReportedNpc& n : npcs_in(r)) out.push_back({n.kind, n.health, n.x});
  return out;
}

TEST_F(DemoRouteMass, SwingsTakeSixtyAHitAndTheFightersStayInsideTheArenasWalls) {
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kMassArena);
  seed_again(r.until(kDoor)).tap(kDown).until(kShift + 319).stop("mass_entrance");
  r.until(kShift + 480).stop("mass_fight");
  const long fight_from = r.now();
  // A report (no picture) every 20 passes or so while the protagonist swings.
  for (long next_report = r.now() + 20; r.now() < kShift + 1700;) {
    r.hold(kWrench, 3).wait(13);
    if (r.now() >= next_report) {
      r.at(r.now(), "report");
      next_report += 20;
    }
  }
  r.stop("mass_swung");
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  const Report entrance = at_stop(at, r, "mass_entrance"), fight = at_stop(at, r, "mass_fight"),
               swung = at_stop(at, r, "mass_swung");
  ASSERT_EQ(entrance.room(), "house 27+") << entrance.line() << "\n" << out;
  ASSERT_TRUE(swung.found()) << out;
  EXPECT_EQ(fight.field("boss_bar"), "2750") << fight.line();
  EXPECT_EQ(fight.field("enemies"), "2") << fight.line();
  const double bar = std::atof(swung.field("boss_bar").c_str());
  EXPECT_LT(bar, 2750) << swung.line();
  EXPECT_EQ(std::fmod(2750 - bar, 60), 0) << "60 a hit: " << swung.line();
  // Both boxes hold the pool: the bar shows it above the floor of 1000.
  for (const Box& b : boxes_of(swung)) EXPECT_EQ(b.health - 1000, bar) << swung.line();
  for (const auto& [pass, report] : at) {
    if (pass < fight_from || report.field("boss_bar") == "none") continue;
    for (const Box& b : boxes_of(report)) {
      EXPECT_GE(b.x, kViewLeft) << "a fighter left the arena: " << report.line();
      EXPECT_LE(b.x, kViewRight) << "a fighter left the arena: " << report.line();
    }
  }
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "house 27+"})) << "a room loaded again";
}

}  // namespace
