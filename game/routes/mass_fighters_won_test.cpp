// The mass-attack fighters (house "27+", through door 27 of the jumps room) won on the game binary
// as a player wins them, from a new game at Normal: the wrench taken in the start room, the jumps
// room walked over its tall wall to door 27 (x 1075), and Down there; he arrives at the arena's
// door (x 1400) with the wrench, the arm gun and his full health. While their scene leaps them in
// to their sides he walks to the middle between them: fighter 1 lands 120 px from the door, and as
// the scene ends and the fight opens a fighter within 140 px cuts at once as it picks its first
// move. The fighters' moves and turns come from the random generator, so the fight is played
// through the lockstep channel by the fighters' player (support/fights/mass_fighters_fight.h),
// within three tries (Try Again stands him at the statue on the tall wall, a few steps from door
// 27). The bar holds 2750: a standard shot takes 20 off it (10, doubled by the fighters' weakness
// to it), the wrench 60, and a try holds 11 of their blows (8.5 each at Normal). The one the player
// shoots stands 175 to 340 px off, out of the cut every fighter makes when it picks its next move
// with him within 140 px (its box reaches some 166 px); he jumps a run at him as it cuts, a thrown
// sword as it passes (48 passes after the mark over the thrower's head), fighter 2's slam landing
// (it holds him if he stands) and the together attack's landing from the far wall; he runs out from
// under a vault and on ahead of fighter 1's lunge after it, off a dive's aim, and off the flames
// the together attack leaves; he swings the wrench at fighter 2's beam as its charge is released
// (98 passes after it begins to shake), which turns the beam away. What a player sees: the shared
// bar slides in as their scene ends and the fight opens and falls while both fighters are beaten;
// at its end the protagonist stands at the arena's centre while they leap apart and drop off its
// edges; then the walls at the sides of the held view are gone and he walks out past them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/fights/mass_fighters_fight.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"

namespace mass_fighters_won_test {

using namespace demo_route;

class DemoRouteMassFightersWon : public SlotRoute {};

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }

// The health of each fighter's box in a report ("npcs -2001:3750@1280:592,-2002:...").
std::vector<double> box_health(const Report& r) {
  std::vector<double> out;
  for (const ReportedNpc& n : npcs_in(r)) out.push_back(n.health);
  return out;
}

// The fight opens with the bar full; each hit takes 20 (a shot) or 60 (the wrench) off it. At an
// empty bar both boxes stand at the floor of the shared pool, the protagonist is placed at the
// arena's centre and the fighters' outro plays; when it is over the fighters are gone, and so are
// the walls: he walks left out of the arena. All in one load of the room, but for a death's Try
// Again.
TEST_F(DemoRouteMassFightersWon, ShotsAtNormalBeatBothFightersAndTheArenasWallsGo) {
  RouteScript r;
  over_the_tall_wall_by_the_statue(r, jumps_room_door::kMassArena, Difficulty::normal).wait(20).tap(kDown);
  r.wait(kThroughADoor - 40).stop("mass2_entrance");
  MassFightersPlayer fighters(r.now() + 40);
  fighters.come_back_by("house 30+", jumps_room_door::kMassArena);
  FirstRegionFightThenLeft player(fighters, 20, 200, "mass2_walked_out");  // once the outro is over
  const LiveRun::Result run = play_live(r, player, r.now() + 45000);
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const char* name) { return live_stop(run, at, name); };
  const Report entrance = at_stop(at, r, "mass2_entrance"), fight = stop("mass_fight"), won = stop("mass_won"),
               over = stop("mass_outro_over"), walked = stop("mass2_walked_out");
  ASSERT_EQ(entrance.room(), "house 27+") << entrance.line() << "\n" << out;
  ASSERT_TRUE(won.found()) << "the bar never emptied; deaths " << fighters.tries().deaths();
  ASSERT_TRUE(walked.found()) << "the outro never let him go: the last pass " << run.last_pass;
  EXPECT_EQ(fight.field("boss_bar"), "2750") << fight.line();
  EXPECT_EQ(fight.field("enemies"), "2") << fight.line();
  // The bar falls by whole hits of 20 and 60 from its 2750 (the last hit takes what is left).
  const std::vector<double>& bars = fighters.bars_seen;
  ASSERT_GE(bars.size(), 3u);
  EXPECT_EQ(bars.front(), mass_fighters::kBar);
  for (size_t i = 1; i + 1 < bars.size(); ++i) {
    EXPECT_LT(bars[i], bars[i - 1]) << "the bar only falls";
    EXPECT_EQ(static_cast<long>(mass_fighters::kBar - bars[i]) % 20, 0) << "20 a hit: " << bars[i];
  }
  EXPECT_EQ(number(won, "boss_bar"), 0) << won.line();
  const std::vector<double> boxes = box_health(won);
  ASSERT_EQ(boxes.size(), 2u) << won.line();
  for (double h : boxes) EXPECT_LE(h, 1000) << "both fighters beaten: " << won.line();
  // The win stands him at the arena's centre (x 1600); a blow already under way as the bar
  // empties can still knock him off it (at some seeds he is already rising from it as the win's
  // report is taken, pushed back by the knock's first pass: 300 px a second, 5 px), and there the
  // outro leaves him, on the floor.
  EXPECT_LE(std::abs(feet_x(won) - 1600), 5) << "at the arena's centre: " << won.line();
  EXPECT_EQ(over.y(), 592) << "on the arena's floor: " << over.line();
  EXPECT_EQ(over.field("enemies"), "0") << "the fighters dropped off the edges: " << over.line();
  EXPECT_EQ(over.field("boss_bar"), "none") << over.line();
  EXPECT_LT(feet_x(walked), 960) << "a wall still stands at the held view's left side: " << walked.line();
  EXPECT_NE(out.find(" beat_varnie=1"), std::string::npos) << "the win is not in the story flags";
  EXPECT_LT(fighters.tries().deaths(), Tries::kTries);
}

}  // namespace mass_fighters_won_test
