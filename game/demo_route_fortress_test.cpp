// The storm fortress's fights on the game binary, each from a saved slot at its room's entrance,
// continued from the title: the README's walk in starts the fight, the README's keys take the
// boss's health down, and the room loads once for the whole run. The pictures of the stops stay in
// the build folder (demo-route/) and none is a single flat colour.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/demo_route_slot_runs.h"

namespace {

using namespace demo_route;

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

class DemoRouteFortress : public SlotRoute {};

// The fire fighter's room "veldraneb" "17+", where the companion is played (the slot's
// "character1" 1, as the story hands her the fight): walking right past x 672 plays his arrival,
// which shuts the arena and shows his bar with his 4000. Her shot (C to aim, C to fire) is the
// rocket blast of damage type 6: while he does not burn it throws him back, away from her, onto
// the electrified floor in the arena's middle, whose shock costs him a fifth of his 4000 at once.
TEST_F(DemoRouteFortress, TheFireFightersBarShowsAndTheCompanionsShotThrowsHimOntoTheElectrifiedFloor) {
  const std::string slot = "folder=\"veldraneb\nfile=\"17+\nposition=\"656,576\nfacing=1\ncharacter1=1\n"
                           "tools=\"1,0,0,0,\nbullets=\"1,0,0,0,\ngotawrench=1\ndifficulty=0\nlastsaveslot=1\n";
  RouteScript r;
  r.wait(kContinuedPlayFrom - 1).stop("fire_entrance");
  // Right into the arena, with a jump on the way over the edge of the platform ahead (its wall
  // box stands a little proud of the floor where its picture is anchored at its middle).
  r.hold_with(kRight, 200, kJump, 60, 12).until(kContinuedPlayFrom + 330).stop("fire_fight");
  // His first cycles: the shock comes after about 1400 passes of this run, the win (four more
  // cycles and his three-phase death) far later than a test run may take.
  const long shots_until = kContinuedPlayFrom + 1650;
  while (r.now() < shots_until) {
    r.lines(std::to_string(r.now()) + " report\n");
    r.tap(SDLK_c).wait(18).tap(SDLK_c).wait(36);
  }
  r.stop("fire_shocked");
  const std::string out = play(slot, r);
  const std::map<long, Report> at = reports(out);
  const Report entrance = at.count(r.pass_of("fire_entrance")) ? at.at(r.pass_of("fire_entrance")) : Report();
  ASSERT_EQ(entrance.room(), "veldraneb 17+") << entrance.line() << "\n" << out;
  EXPECT_EQ(entrance.field("character"), "1") << entrance.line();
  EXPECT_EQ(entrance.field("boss_bar"), "none") << entrance.line();
  const Report fight = at.at(r.pass_of("fire_fight"));
  EXPECT_EQ(fight.field("boss_bar"), "4000") << fight.line();
  // The bar falls under her shots, and once by the shock's 800 (with the 200 of the shot that
  // threw him there) from one report to the next; no shot alone costs him that much.
  double biggest_fall = 0, last = 4000;
  for (auto it = at.find(r.pass_of("fire_fight")); it != at.end(); ++it) {
    const double bar = number(it->second, "boss_bar");
    if (last - bar > biggest_fall) biggest_fall = last - bar;
    last = bar;
  }
  EXPECT_GE(biggest_fall, 800) << "no shock on the electrified floor";
  const Report shocked = at.at(r.pass_of("fire_shocked"));
  EXPECT_EQ(shocked.room(), "veldraneb 17+") << shocked.line();
  EXPECT_EQ(shocked.field("character"), "1") << shocked.line();
  EXPECT_LE(number(shocked, "boss_bar"), 4000 - 800) << shocked.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"veldraneb 17+"}) << "the room loaded again";
}

}  // namespace
