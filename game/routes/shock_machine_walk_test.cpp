// A player's walk from a new game to a fight that a start point also opens, on the game binary
// with a player's keys: the fight starts from the story the walk leaves, not from the one a
// start point writes. Each stop's picture stays in the build folder (demo-route/walks-*.png).
//
//   shock machine  the jumps room, the climbs room and the fights room (house 32+), its bombs
//           taken where a player comes out of the climbs room's pool (x 74, under their arrow:
//           once the arrow showed there and Down took nothing), its door 20 (x 760), whose flag
//           trigger leaves the machine's fight prepared before the island's story has begun, into
//           the hall (vesh 29+), whose statue between its doors saves the checkpoint Try Again
//           starts from (the room's code saves none on this way in): the fight as a player fights
//           it, won at the default difficulty
//

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/play/island_reports.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/fights/shock_keys.h"
#include "game/routes/support/fights/shock_room.h"
#include "game/routes/support/play/slot_runs.h"

namespace shock_machine_walk_test {

using namespace demo_route;

class DemoRouteShockWalk : public SlotRoute {};

// The hall's door 20, and where the fights room's door 20 brings him in.
constexpr int kFightsRoomDoor = 760, kHallArrivalX = 360;
// Where a player comes into the fights room out of the climbs room's pool (its jump lands him some
// 70 px in, under the bombs' arrow), and where the bombs' ceremony stands him: under their sign.
constexpr int kOutOfThePoolX = 74, kBombsTakenAtX = 160;

// From a new game into the fights room, a few steps back to where the pool's jump lands a player,
// Down there (the arrow over him says it takes the bombs, and it does: their zone reaches from the
// room's left side), right to its door 20 (x 760), whose flag trigger leaves the machine's fight
// prepared while the island's story has not begun, and Down there into the hall (at its door 20,
// x 360). Stops: "out_of_the_pool", "bombs", "hall".
RouteScript& walk_to_the_shock_machine(RouteScript& r) {
  to_fights_room(r).until(kFromFightsRoomArrival);
  r.hold(kLeft, passes_to_walk(kFightsRoomArrivalX, kOutOfThePoolX)).wait(20).stop("out_of_the_pool");
  r.tap(kDown).wait(250).stop("bombs");
  through_door_at(r, kBombsTakenAtX, kFightsRoomDoor);
  return r.stop("hall");
}

// The walk from a new game into the shock machine's hall with the fights room's bombs, the fight
// prepared by the fights room's door, then the fight as a player fights it (ShockFighter,
// shock_keys.h): right to x 960, where start point 9's walk-in leaves the protagonist, a dark
// floor tile lit with the wrench and the bolt under the drum turned until the drum fires at the
// pilot. The fight opens: its bar shows and the machine holds the middle (its pilot's box at
// x 1280). At the default difficulty, as from the start point: each shock's lever from its plank
// sends the machine aside, and two bombs thrown straight up under the pilot while it stands there
// break the first stage; V (the standard shot) and shots from under the pilot, followed across as
// the body slides, wear the second stage's 1000 down. The pilot falls, the closing scene refills
// his health, takes the bar away and stores the beaten machine.
TEST_F(DemoRouteShockWalk, TheFightsRoomsDoorOpensTheShockMachinesFightAndBombsThenShotsBeatIt) {
  RouteScript r;
  walk_to_the_shock_machine(r);
  ShockFighter fighter(r.now(), false, true);
  const LiveRun::Result run = play_live(r, fighter, r.now() + 14000, "walks-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const std::string& name) { return report_at_stop(at, r, run, name); };
  const Report pool = stop("out_of_the_pool"), bombs = stop("bombs"), hall = stop("hall"), fight = stop("fight");
  ASSERT_EQ(hall.room(), "vesh 29+") << hall.line() << "\n" << run.log;
  EXPECT_EQ(pool.room(), "house 32+") << pool.line();
  EXPECT_LT(std::abs(feet_x(pool) - kOutOfThePoolX), 12) << pool.line();
  EXPECT_EQ(bombs.field("bullets"), "1,1,0,0,") << "the bombs taken where the arrow showed: " << bombs.line();
  EXPECT_EQ(bombs.field("bullet"), "2") << "and chosen: " << bombs.line();
  EXPECT_EQ(feet_x(bombs), kBombsTakenAtX) << "the ceremony stands him under their sign: " << bombs.line();
  EXPECT_EQ(feet_x(hall), kHallArrivalX) << hall.line();
  EXPECT_EQ(hall.field("boss_bar"), "none") << hall.line();
  // The hall's statue, between its doors: its page opens as it saves the checkpoint a death's Try
  // Again starts from (nothing on this way in saves one from the start room on).
  const Report statue = stop("statue_page");
  EXPECT_EQ(statue.field("newpause"), "15") << "the statue's page: " << statue.line();
  EXPECT_LT(std::abs(feet_x(statue) - ShockFighter::kStatueX), 40) << statue.line();
  ASSERT_TRUE(fighter.moments().count("walks")) << "not won by pass " << run.last_pass << ": " << fighter.trail() << "\n" << (at.empty() ? std::string() : at.rbegin()->second.line());
  EXPECT_LT(fighter.tries().deaths(), Tries::kTries);
  std::printf("The shock machine from the walk: %d deaths, the lowest health %.2f\n", fighter.tries().deaths(), fighter.lowest_health());
  EXPECT_NE(fight.field("boss_bar"), "none") << "the fight opens: " << fight.line();
  EXPECT_EQ(pilot_box_x(fight), 1280) << fight.line();

  // Two bomb hits of 250 each: the first stage's 1500 down to the second stage's 1000.
  EXPECT_EQ(stop("first_hit").field("boss_bar"), "1250") << stop("first_hit").line();
  const Report stage = stop("second_stage");
  EXPECT_EQ(stage.field("boss_bar"), "1000") << "the second stage's bar is the pilot box's: " << stage.line();
  EXPECT_EQ(npc_health(stage, -16), 1000) << stage.line();
  EXPECT_EQ(stop("pilot_beaten").field("boss_bar"), "0") << "the bar emptied: " << stop("pilot_beaten").line();

  const Report closing = stop("closing_scene"), after = stop("after");
  EXPECT_EQ(closing.field("cutscene"), "1") << closing.line();
  EXPECT_EQ(closing.field("health"), "100") << closing.line();
  EXPECT_EQ(after.field("boss_bar"), "none") << after.line();
  EXPECT_NE(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "veshboss"), "")
      << "the beaten machine is stored";
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(std::vector<std::string>(rooms.begin(), rooms.begin() + 5),
            (std::vector<std::string>{"house 29+", "house 30+", "house 31+", "house 32+", "vesh 29+"}));
}

}  // namespace shock_machine_walk_test
