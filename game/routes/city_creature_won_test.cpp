// The city creature's fight won on the game binary at Normal, the default difficulty (a knock costs
// 8.5 of his 100, and nothing in the fight gives health back: eleven a try), within three tries,
// played through the lockstep channel as a player plays it (support/fights/city_creature_run.h's
// keep-away player): the keys answer what the screen shows, so the win holds whatever the run's
// seed (QUORVANE_ROUTE_SEED). From start point 47 (the city's room "15+", by its door at x 3200),
// and from a new game by the doors a player takes (the wrench, the start room's door 1, the sixth
// room's door 2, the villager's door 10): a walk right to the usurper's zone (x 3330), whose Down
// hands it over and chooses it, then on right past x 3648, where the meeting saves its checkpoint
// (a death's Try Again goes back to it) and its scene starts the fight; four seeds planted in its
// rider, the defeat, the end scene (the tree and the volley) and the way on to the street.
//
// The player keeps 400 px off the rider between its moves (behind it, 140 px past its tail's end,
// out of a tail slam's sweep); meets the open head from a wrench's reach in front of it, crouched
// under each blast; breaks the rock the rider summons with one charged standard shot from under it
// (or, where it hovers past the body, keeps 700 px off it and runs on as it is hurled, never in
// under the body); walks off the line of a rock risen from below the view from the moment it stops
// to aim at him until it has dashed by (but for in front of the open head); runs from where a leap
// will land, and waits toward the arena's middle while a charge has taken the creature out past a
// wall. The charges themselves (a dash of some 1500 px along a box too tall to jump, which always
// turns to him first) cost most of the knocks a won try takes: some four a try.
//
// Tried and left: standing 75 px short of the head's middle (from there a swing lands only when
// the head bobs toward him); the walk's checkpoint continued with another difficulty taken on the
// loaded game's difficulty page (a save a player cannot make: the walk goes on into the fight);
// jumping the charge as it comes (its box stands higher than his jump: he is knocked in the air
// at the top of a held jump, some 130 px up, whenever he jumps); walking under the rock
// across the body (the body's box knocks him back each time); keeping 300 px from the rider as
// it leaps instead of running from where it rose (a hop aimed at him from afar catches him at the
// wall). The default difficulty's head, rider and first seed are also played by wilds_test.cpp.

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

namespace city_creature_won_test {

using namespace demo_route;
using namespace city_creature;

class DemoRouteCity : public SlotRoute {};

// Four vomits, four heads brought down, four riders caught and punched in the try that wins, with
// health left: each punch takes 35 % of the rider's 5000 (its health cap falls by a quarter a seed,
// and the goop heals it up to the cap in between), the fourth leaves it the 200 it cannot fall
// below, and the creature is beaten; the defeat's end plays the end scene, which grows the tree,
// fires the volley and leads on to the street. The head's box is hurt by the swings and whole again
// the moment it falls; the rider's seed follows within seven seconds of the first fall.
TEST_F(DemoRouteCity, AtNormalFromItsStartPointTheCreatureFallsToFourSeedsWithinThreeTries) {
  struct FromThePoint : LivePlayer {
    CreatureRun run{true};
    void play(const Screen& s, Hands& h) override {
      if (run.play(s, h) || run.tries().out_of_tries()) h.finish();
    }
  };
  RouteScript r;
  start_at_point(r, 47);
  FromThePoint player;
  const LiveRun::Result run = play_live(r, player, 40000, "city_normal_");
  const std::map<long, Report> seen = reports(run.log);
  ASSERT_TRUE(player.run.fight().won()) << "not won in " << Tries::kTries << " tries; last pass " << run.last_pass;
  std::cout << "The city creature (Normal, start point 47) won by pass " << run.stops.at("beaten") << " after "
            << player.run.tries().deaths() << " deaths\n";
  EXPECT_EQ(player.run.arrived().record().field("at"), "3200,592") << "by the room's door";
  EXPECT_EQ(player.run.usurper_taken().record().field("bullet"), "3") << "the zone's Down chooses the usurper";
  EXPECT_LT(player.run.tries().deaths(), Tries::kTries);
  ASSERT_EQ(creature_stop(seen, run.stops, "fight").room(), "city 15+") << run.log;
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "relaxed"), "0") << "Normal";
  expect_creature_beaten(run.log, seen, run.stops, player.run.fight().fight_from());
  EXPECT_GT(std::stod(creature_stop(seen, run.stops, "beaten").field("health")), 0);
  const std::map<long, Report> last_try(seen.lower_bound(player.run.fight().fight_from()), seen.end());
  const std::vector<long> punches = seed_punches(last_try);
  ASSERT_FALSE(punches.empty());
  ASSERT_GE(player.run.fight().first_hang(), 0);
  EXPECT_GT(punches.front(), player.run.fight().first_hang()) << "the seed follows the head's fall";
  EXPECT_LT(punches.front() - player.run.fight().first_hang(), 420) << "no seed followed the head's fall";
  bool struck = false;
  for (const auto& [pass, report] : last_try) {
    const double head = npc_health(report, kHeadBox);
    struck = struck || (head > 0 && head < kHeadWhole);
  }
  EXPECT_TRUE(struck) << "the wrench never hurt the open head";
}

// From a new game at Normal by the villager's door 10: arrived at the city's door (x 3200) with the
// arm gun's standard shot alone; the usurper's zone adds the third bullet kind and chooses it;
// walked on right past x 3648, the meeting saves the checkpoint a death there goes back to, and its
// scene starts the fight, which the same run wins as from the start point.
TEST_F(DemoRouteCity, AtNormalFromANewGameTheUsurpersZoneAndTheMeetingLeadToTheCreaturesFallInTheSameRun) {
  struct FromANewGame : LivePlayer {
    FortressWalk walk{steps_through_the_villagers_door(1080)};
    CreatureRun run{true};
    void play(const Screen& s, Hands& h) override {
      if (!walk.play(s, h)) return;
      if (run.play(s, h) || run.tries().out_of_tries()) h.finish();
    }
  };
  RouteScript r;
  start_new_game(r);
  FromANewGame player;
  const LiveRun::Result run = play_live(r, player, 44000, "city-walk-");
  const std::map<long, Report> seen = reports(run.log);
  ASSERT_TRUE(player.run.fight().won()) << "not won in " << Tries::kTries << " tries; last pass " << run.last_pass;
  std::cout << "The city creature (Normal, from a new game) won by pass " << run.stops.at("beaten") << " after "
            << player.run.tries().deaths() << " deaths\n";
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
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "relaxed"), "0") << "Normal";
  expect_creature_beaten(run.log, seen, run.stops, player.run.fight().fight_from());
  EXPECT_GT(std::stod(creature_stop(seen, run.stops, "beaten").field("health")), 0);
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(std::vector<std::string>(rooms.begin(), rooms.begin() + std::min<size_t>(rooms.size(), 4)),
            (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "city 15+"}))
      << testing::PrintToString(rooms);
}

}  // namespace city_creature_won_test
