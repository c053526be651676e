// The sand pit's section boss on the game binary, played with a player's keys from its start point
// (43, the protagonist at the door at x 200): the pit's walls keep him in, its scene hands over to
// the fight, the opening grab's five slams leave him 10 health and the arm gun's shots bring the
// bar down; and, with the relaxed row picked, the wall right of the fight stops him where the
// floor runs on out of the room. Each run loads the room once.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/routes/support/point_runs.h"

namespace sand_pit_test {

using namespace demo_route;

class DemoRouteSandPit : public PointRoute {};

double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }
double health_of(const Report& r) { return std::atof(r.field("health").c_str()); }

// The boss's logic box in a report ("npcs 5002:1500@1904:638,..."): its health, or -1 when absent.
double boss_health(const Report& r) { return npc_health(r, 5002); }

// Start point 43 puts the protagonist at the pit's door (x 200). Walked left, he stops at the wall
// at the room's side instead of leaving the room; walked right, past x 488 its scene walks him on
// to x 580 and starts the fight with the boss's 1500 on the bar. The fight opens with a grab whose
// five slams leave him 10 health; the boss then leaps back to its side and walks at him, and the
// arm gun's shots (C), 10 a hit, bring its bar down once it is in their reach. All in one load.
TEST_F(DemoRouteSandPit, TheWalledPitsFightOpensWithItsGrabAndTheArmGunsShotsHurtTheBoss) {
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, 43);
  r.stop("arrived").hold(kLeft, 60).stop("left_wall");
  r.down(kRight).wait(120).up(kRight).wait(160).stop("walked_in");
  r.wait(260).stop("slammed");
  for (int shot = 0; shot < 46; ++shot) r.hold(kShoot, 4).wait(11);
  r.stop("shot");
  play(run, "sandpit-");

  const Report arrived = run.stop("arrived"), left_wall = run.stop("left_wall"), walked_in = run.stop("walked_in"),
               slammed = run.stop("slammed"), shot = run.stop("shot");
  ASSERT_TRUE(shot.found()) << run.log;
  EXPECT_EQ(arrived.room(), "veldrane 50+") << arrived.line();
  EXPECT_EQ(arrived.field("at"), "200,638") << arrived.line();
  EXPECT_EQ(left_wall.room(), "veldrane 50+") << left_wall.line();
  EXPECT_GE(x_of(left_wall), 32) << "stopped by the wall at the room's side: " << left_wall.line();
  EXPECT_LT(x_of(left_wall), 200) << left_wall.line();
  EXPECT_EQ(walked_in.field("at"), "580,638") << "the scene's walk: " << walked_in.line();
  EXPECT_EQ(walked_in.field("boss_bar"), "1500") << walked_in.line();
  EXPECT_EQ(boss_health(walked_in), 1500) << walked_in.line();
  EXPECT_EQ(health_of(slammed), 10) << "the five slams leave 10: " << slammed.line();
  const double bar = std::atof(shot.field("boss_bar").c_str());
  EXPECT_LT(bar, 1500) << shot.line();
  EXPECT_EQ(std::fmod(1500 - bar, 10), 0) << "10 a shot: " << shot.line();
  EXPECT_EQ(boss_health(shot), bar) << shot.line();
  EXPECT_GT(health_of(shot), 0) << shot.line();
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"veldrane 50+"}) << "the room loaded again";
}

// From the same point with the relaxed row picked (the boss's blows cost no health there):
// walked in, the scene hands over to the fight at x 580, and walking on right the protagonist stops
// at the wall right of the fight (its left face at x 2000), where the floor runs on to x 4270 and
// past its end he would fall out of the room and it would load again.
TEST_F(DemoRouteSandPit, TheWallRightOfTheFightStopsTheProtagonist) {
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, 43, Difficulty::relaxed);
  r.down(kRight).wait(120).up(kRight).wait(160).stop("in_the_fight").hold(kRight, 600).stop("at_wall");
  play(run, "sandpit-");
  const Report fight = run.stop("in_the_fight"), at_wall = run.stop("at_wall");
  ASSERT_TRUE(at_wall.found()) << run.log;
  EXPECT_EQ(fight.field("at"), "580,638") << "the scene's walk: " << fight.line();
  EXPECT_EQ(at_wall.room(), "veldrane 50+") << at_wall.line();
  EXPECT_GT(x_of(at_wall), 1800) << at_wall.line();
  EXPECT_LT(x_of(at_wall), 2000) << "stopped at the wall: " << at_wall.line();
  EXPECT_EQ(at_wall.y(), 638) << "on the floor: " << at_wall.line();
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"veldrane 50+"}) << "the room loaded again";
}

}  // namespace sand_pit_test
