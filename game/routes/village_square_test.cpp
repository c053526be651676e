// The village square's arena boss (blocky 12+) on the game binary, from start point 1: the
// square at night, the boss built from its pieces and woken by the introduction, and the fight
// under a player's keys as far as a scripted run takes it. The reports show what a player sees:
// the bar, its fall at each stage, the hit boxes and the companion; the square loads once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace village_square_test {

using namespace demo_route;

class DemoRouteVillage : public SlotRoute {};

// A story flag's number in the first dump of the story flags after a stop's report; -1 when absent.
double story_flag_after(const std::string& log, long pass, const std::string& key) {
  const std::string value = dumped_value(log, log.find("Input script: pass " + std::to_string(pass) + " "), "story flags", key);
  return value.empty() ? -1 : std::atof(value.c_str());
}

bool has_npc(const Report& r, int kind) { return npc_in(r, kind).has_value(); }
double bar(const Report& r) { return std::atof(r.field("boss_bar").c_str()); }

// The keys of the run, at their passes (they overlap, so they are written as lines of the script).
class Keys {
 public:
  Keys& press(long pass, int key, long passes) {
    out_ += std::to_string(pass) + " down " + std::to_string(key) + "\n" + std::to_string(pass + passes) + " up " +
            std::to_string(key) + "\n";
    return *this;
  }
  const std::string& text() const { return out_; }

 private:
  std::string out_;
};

// The spear comes up through the lift floor with its bolt at the protagonist's chest: he turns
// to it (a short press toward the spear) and swings the wrench, which holds him on the bolt, and
// each further press turns it, pulling the column's covers open; the companion runs clear, aims
// at the opening and shoots, and the boss is stunned.
void hold_the_spear(Keys& k, long pass, int toward) {
  k.press(pass, toward, 2);
  for (int turn = 0; turn < 60; ++turn) k.press(pass + 6 + 5 * turn, kWrench, 2);
}

// A charged shot of the arm gun from a jump off the lift floor, aimed down: the gun charges on
// the floor, the jump lifts him clear of it and the shot goes down at the boss's plate (in the
// cannon mode) or at its weak point (after).
void charged_shot_down(Keys& k, long pass) {
  k.press(pass, kShoot, 64).press(pass + 50, kJump, 12).press(pass + 54, kDown, 16);
}

// Start point 1 resumes the story at the night's attack ("village17" 11): the square is blue and
// the boss lies built and dormant in its pit under the lift floor. Walking right starts the
// introduction (X moves its lines on), whose end walls the arena and puts the bar up at 920 (the
// weak point's 230, a full round share of 230 and twice 230 for the plate's box). Three times
// the spear comes up, the protagonist holds on to its bolt and the companion's shot stuns the
// boss, a round share off the bar each time; the opening leads to the cannon mode, where charged
// shots down from jumps off the flung lift floor break the plate's 550 (the bar is down to the
// weak point's 230), and the first charged shot at the weak point takes 100 of them. The square
// loads once.
TEST_F(DemoRouteVillage, TheSquaresBossIsStunnedThriceAndLosesItsPlateUnderAPlayersKeys) {
  RouteScript r;
  start_at_point(r, 1);
  Keys k;
  // Right across the square, and X through the introduction's lines.
  k.press(365, kRight, 200);
  for (int line = 0; line < 41; ++line) k.press(545 + 33 * line, kJump, 2);
  for (long spear : {1870, 2933, 3994}) hold_the_spear(k, spear, kLeft);
  // The cannon mode: over the plate, then a charged shot down from each jump.
  k.press(4420, kLeft, 36);
  for (long shot = 4480; shot < 6650; shot += 110) charged_shot_down(k, shot);
  r.lines(k.text());
  r.stop("square").dump_state();
  r.until(700).stop("introduction");
  r.until(1760).stop("fight");
  r.until(2300).stop("first_stun");
  r.until(3400).stop("second_stun");
  r.until(4400).stop("third_stun");
  r.until(6400).stop("plate_broken");
  r.until(6700).stop("weak_point_hit");
  const std::string log = play(r, "village-");
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const std::string& name) { return at_stop(at, r, name); };
  const Report square = stop("square"), intro = stop("introduction"), fight = stop("fight"), first = stop("first_stun"),
               second = stop("second_stun"), third = stop("third_stun"), plate = stop("plate_broken"),
               weak = stop("weak_point_hit");
  for (const Report& report : {square, intro, fight, first, second, third, plate, weak}) ASSERT_TRUE(report.found()) << log;

  // The night: the square at the attack's step, the boss dormant (no bar, no hit boxes yet).
  EXPECT_EQ(square.room(), "blocky 12+") << square.line();
  EXPECT_EQ(story_flag_after(log, r.pass_of("square"), "village17"), 11);
  EXPECT_EQ(square.field("boss_bar"), "none") << square.line();
  EXPECT_EQ(intro.field("cutscene"), "1") << intro.line();
  // The fight: the bar full, the boss's two hit boxes and the companion an ally.
  EXPECT_EQ(fight.field("cutscene"), "-1") << fight.line();
  EXPECT_EQ(bar(fight), 920) << fight.line();
  EXPECT_TRUE(has_npc(fight, -10) && has_npc(fight, -11) && has_npc(fight, 100)) << fight.line();
  // Each stun takes a third of the round share (230 / 3) off the bar.
  EXPECT_NEAR(bar(first), 920 - 230.0 / 3, 0.01) << first.line();
  EXPECT_NEAR(bar(second), 920 - 2 * 230.0 / 3, 0.01) << second.line();
  EXPECT_NEAR(bar(third), 690, 0.01) << third.line();
  // The plate broken: its box is gone and the bar shows the weak point's 230; a charged shot
  // takes 100 of them.
  EXPECT_FALSE(has_npc(plate, -10)) << plate.line();
  EXPECT_EQ(bar(plate), 230) << plate.line();
  EXPECT_EQ(bar(weak), 130) << weak.line();
  EXPECT_GT(std::atof(weak.field("health").c_str()), 0) << weak.line();
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"blocky 12+"}) << "the square loaded again";
}

}  // namespace
