// The fire fighter on the game binary, from start point 53 (his room) in the relaxed mode (the
// difficulty page's first row), where the companion is played: her arrival starts the fight, a
// player's keys take his health down, and the room loads once for the whole run. The pictures of
// the stops stay in the build folder (demo-route/) and none is a single flat colour.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace fire_fighter_won_test {

using namespace demo_route;

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

class DemoRouteFortress : public SlotRoute {};

// The fire fighter's room "veldraneb" "17+", where the companion is played (as the story hands her
// the fight), from inside the arena's walls: past x 672 his arrival plays, which shuts the arena
// and shows his bar with his 4000. Her shot (C to aim, C to fire) is the rocket blast of damage
// type 6: while he does not burn it throws him back, away from her, and from the left platform (x
// 832) onto the electrified floor in the arena's middle, whose shock costs him a fifth of his 4000
// at once. She stands at the arena's left wall (x 672, Left held half a second from where the
// arrival leaves her), facing right, and fires all the time; he often perches high on the right
// (x 1760, y 196), where a shot goes with the aim tilted up, and her next aim keeps that tilt until
// she moves or a direction steers it: Right tapped while aiming brings it level. Beaten, he burns, sinks
// and blows up the gates, and the game saves a checkpoint; the room never loads again and she
// lives. At the default difficulty his grabs and dives (8.5 each) end her there before he is
// beaten, with 180 to 410 of his health left in scripted runs.
//
// The route table's row, at length: Right between the two Cs, every fourth pair raised for the
// perch. His landing on the electrified floor costs him 800 at once. At
// the default difficulty his grabs and dives, at 8.5 each, ended her in scripted runs with 180 to
// 410 of his health left; hence the relaxed mode.
TEST_F(DemoRouteFortress, HerShotsLevelledAgainAfterRaisedOnesThrowTheFireFighterOntoTheElectrifiedFloorAndBeatHim) {
  RouteScript r;
  start_at_point(r, 53, Difficulty::relaxed);
  // His draws start from the route's seed as the arrival plays (the passes, counted from the end
  // of the point's keys, that the run was found on).
  const long arrived = r.now();
  r.seed_at(arrived - 3);
  r.stop("fire_entrance");
  // His arrival, then to the left wall, facing right.
  r.until(arrived + 326).stop("fire_fight").hold(kLeft, 30).tap(kRight);
  // Rounds of three level shots and one raised for the perch. A new aim keeps the last one's angle
  // until she moves, so after a raised shot the level ones would fly over him: Right tapped while
  // she aims levels it again.
  constexpr int kRounds = 42, kRaise = 11;
  long first_raised = -1;
  for (int round = 0; round < kRounds; ++round) {
    for (int shot = 0; shot < 3; ++shot) {
      r.at(r.now(), "report");
      r.tap(kShoot).wait(7).tap(kRight).wait(6).tap(kShoot).wait(36);
    }
    if (first_raised < 0) first_raised = r.now();
    r.at(r.now(), "report");
    r.tap(kShoot).hold(kUp, kRaise).tap(kShoot).wait(30);
  }
  // His death: the flight (2 s), the explosions (about 4 s) and the sinking (about 8.5 s).
  r.wait(1000).stop("fire_beaten");
  const std::string out = play(r, "fire_");
  const std::map<long, Report> at = reports(out);
  const Report entrance = at.count(r.pass_of("fire_entrance")) ? at.at(r.pass_of("fire_entrance")) : Report();
  ASSERT_EQ(entrance.room(), "veldraneb 17+") << entrance.line() << "\n" << out;
  EXPECT_EQ(entrance.field("character"), "1") << entrance.line();
  const Report fight = at.count(r.pass_of("fire_fight") + 35) ? at.at(r.pass_of("fire_fight") + 35) : Report();
  EXPECT_LE(feet_x(fight), 680) << "at the arena's left wall (x 672): " << fight.line();
  EXPECT_EQ(at.at(r.pass_of("fire_fight")).field("boss_bar"), "4000") << at.at(r.pass_of("fire_fight")).line();
  // The shock's 800 (with the 200 of the shot that threw him there) from one report to the next;
  // no shot alone costs him that much.
  double biggest_fall = 0, last = 4000;
  for (auto it = at.find(r.pass_of("fire_fight")); it != at.end(); ++it) {
    if (it->second.field("boss_bar") == "none") continue;
    const double bar = number(it->second, "boss_bar");
    biggest_fall = std::max(biggest_fall, last - bar);
    last = bar;
  }
  EXPECT_GE(biggest_fall, 800) << "no shock on the electrified floor";
  // Level shots after the raised ones still land on him where he stands on the floor (y 576).
  int floor_hits = 0;
  last = number(at.at(first_raised), "boss_bar");
  for (auto it = at.upper_bound(first_raised); it != at.end(); ++it) {
    if (it->second.field("boss_bar") == "none") continue;
    const double bar = number(it->second, "boss_bar");
    const std::optional<ReportedNpc> him = npc_in(it->second, 1005);
    if (bar < last && him && him->y == 576) ++floor_hits;
    last = bar;
  }
  EXPECT_GE(floor_hits, 5) << "after a raised shot the level ones flew over him";
  const Report beaten = at.at(r.pass_of("fire_beaten"));
  EXPECT_EQ(beaten.room(), "veldraneb 17+") << beaten.line();
  EXPECT_EQ(beaten.field("boss_bar"), "none") << beaten.line();
  EXPECT_FALSE(npc_in(beaten, 1005).has_value()) << beaten.line();
  EXPECT_GT(number(beaten, "health"), 0) << beaten.line();
  EXPECT_NE(beaten.field("cutscene"), "1") << "the death's end hands her back the controls: " << beaten.line();
  // The arrival's checkpoint, then the one his death's end writes.
  const std::string save = "Save ./data\\point";
  const size_t first = out.find(save);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find(save, first + 1), std::string::npos) << "no checkpoint at his death's end";
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"veldraneb 17+"}) << "the room loaded again";
}

}  // namespace fire_fighter_won_test
