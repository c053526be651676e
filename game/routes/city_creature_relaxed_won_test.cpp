// The city creature's fight won on the game binary at Relaxed (the creature's knocks cost no health
// there), played through the lockstep channel as a player plays it (support/fights/city_creature_run.h):
// the keys answer what the screen shows, so the win holds whatever the run's seed
// (QUORVANE_ROUTE_SEED). From start point 47 (the city's room "15+", by its door at x 3200) with
// the relaxed row picked on the difficulty page, and from a new game at Relaxed by the doors a
// player takes (the wrench, the start room's door 1, the sixth room's door 2, the villager's door
// 10): a walk right to the usurper's zone (x 3330), whose Down hands it over and chooses it, then
// on right past x 3648, where the meeting saves its checkpoint and its scene starts the fight; four
// seeds planted in its rider, the defeat, the end scene (the tree and the volley) and the way on to
// the street.
//
// Tried and left: standing 75 px short of the head's middle (from there a swing lands only when
// the head bobs toward him); the walk's checkpoint continued with Relaxed taken on the loaded
// game's difficulty page (a save a player cannot make: the walk now goes on into the fight).
// Not won at Normal yet (a knock costs 8.5 of 100, and nothing in the fight gives health back, so a
// try takes at most eleven). The Normal player (CreatureRun's keep-away one) now meets the open
// head from 95 px in front of it and crouches through each blast: the blasts fly straight on from
// the head at its height, over a crouch, 45 passes after the head opens and then every 70; it brings
// the head down in each vomit it meets, and it walks 400 px off the punched rider, where the body
// forms again. Counted at seeds 1 to 8 and 14 (three tries each, 24 to 28 knocks where it lost):
// the summoned rock hurled at him 3 to 8 a fight (it is aimed at where he stands and bursts there,
// quicker than a run), the body on the floor (the charges, a walk into it, cornered at a wall) 3 to
// 9, a leap landing on him 2 to 7, the rocks rising from below 1 to 5, the ball 0 to 3, the vomit 0
// to 4 (a swing under way as a blast comes); it won within a try at one to four of the nine seeds,
// whichever change was tried. Tried and left: running under a hop to where it rose (it lands where
// he stood as it rose); going to 260 px from the far wall while the rock hovers and running on to
// the wall 505 passes after its summons (fewer rock knocks, more on the floor). Earlier: standing 35
// or 75 px short of the head's middle on the body's side (the blast starts there), keeping off the
// rider while it summons, running from a leap and from a rock within 260 px. The default
// difficulty's head, rider and first seed are played by wilds_test.cpp.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/city_creature_run.h"
#include "game/routes/support/fights/city_reports.h"
#include "game/routes/support/walks/fortress_play.h"
#include "game/routes/support/play/slot_runs.h"

namespace city_creature_relaxed_won_test {

using namespace demo_route;
using namespace city_creature;

class DemoRouteCity : public SlotRoute {};

// Four vomits, four heads brought down, four riders caught and punched: each punch takes 35 % of
// the rider's 5000 (its health cap falls by a quarter a seed, and the goop heals it up to the cap
// in between), the fourth leaves it the 200 it cannot fall below, and the creature is beaten. The
// defeat's end plays the end scene, which grows the tree, fires the volley and leads on to the
// street. What the head took stays for its next vomit: a fall may come in the first swings of a
// vomit, and the rider's seed follows the head's fall.
TEST_F(DemoRouteCity, TheCreatureFallsToFourSeedsAndTheEndSceneLeadsOn) {
  struct FromThePoint : LivePlayer {
    CreatureRun run;
    void play(const Screen& s, Hands& h) override {
      if (run.play(s, h)) h.finish();
    }
  };
  RouteScript r;
  start_at_point(r, 47, Difficulty::relaxed);
  FromThePoint player;
  const LiveRun::Result run = play_live(r, player, 20000, "city_");
  const std::map<long, Report> seen = reports(run.log);
  ASSERT_TRUE(player.run.fight().won()) << "not won; last pass " << run.last_pass;
  std::cout << "The city creature (Relaxed, start point 47) won by pass " << run.stops.at("beaten") << "\n";
  EXPECT_EQ(player.run.arrived().record().field("at"), "3200,592") << "by the room's door";
  EXPECT_EQ(player.run.usurper_taken().record().field("bullet"), "3") << "the zone's Down chooses the usurper";
  ASSERT_EQ(creature_stop(seen, run.stops, "fight").room(), "city 15+") << run.log;
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "relaxed"), "1") << "the relaxed row";
  expect_creature_beaten(run.log, seen, run.stops, player.run.fight().fight_from());
  EXPECT_EQ(creature_stop(seen, run.stops, "beaten").field("health"), "100");
  // The head's box is hurt by the swings and whole again the moment it falls; the rider's seed
  // follows within seven seconds of the first fall (a vomit comes far less often).
  const std::vector<long> punches = seed_punches(seen);
  ASSERT_FALSE(punches.empty());
  ASSERT_GE(player.run.fight().first_hang(), 0);
  EXPECT_GT(punches.front(), player.run.fight().first_hang()) << "the seed follows the head's fall";
  EXPECT_LT(punches.front() - player.run.fight().first_hang(), 420) << "no seed followed the head's fall";
  bool struck = false;
  for (const auto& [pass, report] : seen) {
    const double head = npc_health(report, kHeadBox);
    struck = struck || (head > 0 && head < kHeadWhole);
  }
  EXPECT_TRUE(struck) << "the wrench never hurt the open head";
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "city 15+"), 1) << testing::PrintToString(rooms);
}

// From a new game at Relaxed (the relaxed row on its difficulty page) by the villager's door 10:
// arrived at the city's door (x 3200) with the arm gun's standard shot alone; the usurper's zone
// adds the third bullet kind and chooses it; walked on right past x 3648, the meeting saves the
// checkpoint a death there goes back to, and its scene starts the fight, which the same run wins
// as from the start point.
TEST_F(DemoRouteCity, FromANewGameAtRelaxedTheUsurpersZoneAndTheMeetingLeadToTheCreaturesFallInTheSameRun) {
  struct FromANewGame : LivePlayer {
    FortressWalk walk{steps_through_the_villagers_door(1080)};
    CreatureRun run;
    void play(const Screen& s, Hands& h) override {
      if (!walk.play(s, h)) return;
      if (run.play(s, h)) h.finish();
    }
  };
  RouteScript r;
  start_new_game(r, Difficulty::relaxed);
  FromANewGame player;
  const LiveRun::Result run = play_live(r, player, 24000, "city-walk-");
  const std::map<long, Report> seen = reports(run.log);
  ASSERT_TRUE(player.run.fight().won()) << "not won; last pass " << run.last_pass;
  std::cout << "The city creature (Relaxed, from a new game) won by pass " << run.stops.at("beaten") << "\n";
  const Screen& door = player.run.arrived();
  ASSERT_EQ(door.room(), "city 15+") << run.log;
  EXPECT_EQ(door.x(), kCityDoor) << door.line();
  EXPECT_EQ(door.record().field("bullets"), "1,0,0,0,") << door.line();
  EXPECT_EQ(player.run.usurper_taken().record().field("bullets"), "1,0,1,0,") << player.run.usurper_taken().line();
  EXPECT_EQ(player.run.usurper_taken().record().field("bullet"), "3") << "the zone's Down chooses the usurper";
  // The meeting saves a checkpoint before its scene: the first save in this room.
  const size_t city = run.log.find("city\\15+.lvl"), saved = run.log.find("Save ./data\\point", city);
  ASSERT_NE(city, std::string::npos);
  EXPECT_NE(saved, std::string::npos) << "the meeting saves a checkpoint";
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "relaxed"), "1") << "the relaxed row";
  expect_creature_beaten(run.log, seen, run.stops, player.run.fight().fight_from());
  EXPECT_EQ(creature_stop(seen, run.stops, "beaten").field("health"), "100");
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(std::vector<std::string>(rooms.begin(), rooms.begin() + std::min<size_t>(rooms.size(), 4)),
            (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "city 15+"}))
      << testing::PrintToString(rooms);
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "city 15+"), 1) << testing::PrintToString(rooms);
}

}  // namespace city_creature_relaxed_won_test
