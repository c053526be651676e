// Starts from start point 74 in the relaxed mode (the point's difficulty page), and from a new game
// in the relaxed mode (its difficulty page) that takes the fights room's bombs on its way: the
// summoner of the strait's arena "6+" won on the game binary with a player's keys (the protagonist takes no harm
// there; in the default difficulty the creature's volleys wear him down long before its 3750 are
// gone). What a player sees: the intro walks him in past the summoner, who faces him; walked back
// up to the summoner and swinging the wrench, 30 a swing, his countdown runs out and the creature
// he calls fills the boss bar; bombs thrown straight up under it take 40 a blast, also after its
// core bursts at half health, until it is beaten; then the closing scene leads on to "7+". The
// summoner walks right, towards the protagonist, and stops inside the arena, so the arena loads
// once.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/slot_runs.h"

namespace summoner_won_test {

using namespace demo_route;

class DemoRouteSummoner : public SlotRoute {};

constexpr int kSummoner = -2222, kCreature = -2223;

// The health of the NPC of `kind` in a report ("npcs -2222:5080@1043:560,..."); -1 without it.
double health_of(const Report& r, int kind) { return npc_health(r, kind); }

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }

// The intro walks the protagonist in; Left held up to the summoner and the wrench swinging until
// his countdown has run out and the creature has risen. Then bombs chosen (V once from the standard
// shot, where they are not chosen yet), a step right under the creature, and bombs thrown straight
// up (Up held, C) every 40 passes while it follows the summoner right across the arena to his last
// stop (x 2560). `in` is the pass the room's intro begins at. Stops: "summoner_entrance",
// "summoner_walked_in", "summoner_creature", "summoner_creature_beaten", "summoner_next_room".
RouteScript& fight_the_summoner(RouteScript& r, long in, bool choose_bombs) {
  r.until(in).stop("summoner_entrance");
  r.until(in + 100).down(SDLK_LEFT).wait(319);
  r.stop("summoner_walked_in");
  while (r.now() < in + 2450) r.hold(kWrench, 3).wait(8);
  r.up(SDLK_LEFT).wait(299).stop("summoner_creature");
  if (choose_bombs) {
    r.tap(SDLK_v);
  } else {
    r.wait(3);
  }
  r.wait(7).hold(SDLK_RIGHT, 20).wait(5);
  for (long next_report = r.now() + 250; r.now() < in + 14580;) {
    r.down(SDLK_UP).wait(3).hold(kShoot, 10).wait(2).up(SDLK_UP).wait(24);
    if (r.now() >= next_report) {
      r.at(r.now(), "report");
      next_report += 250;
    }
  }
  r.stop("summoner_creature_beaten");
  return r.until(in + 16080).stop("summoner_next_room");
}

// What the fight's stops show: the wrench's swings took 30 each off the summoner until the
// creature rose with its 3750 on the bar; the blasts took it down 40 at a time, past half health,
// with no harm to the protagonist; it is beaten, he stands, and the closing scene leads on.
void expect_summoner_won(const std::map<long, Report>& at, const RouteScript& r) {
  auto stop = [&](const char* name) { return at_stop(at, r, std::string("summoner_") + name); };
  ASSERT_TRUE(stop("next_room").found());
  ASSERT_EQ(stop("entrance").room(), "strait 6+") << stop("entrance").line();
  const Report walked = stop("walked_in"), creature = stop("creature"), beaten = stop("creature_beaten"), next = stop("next_room");
  const double hurt = health_of(creature, kSummoner);
  EXPECT_LT(hurt, 7000) << creature.line();
  EXPECT_EQ(static_cast<long>(7000 - hurt) % 30, 0) << "30 a swing: " << creature.line();
  EXPECT_EQ(health_of(creature, kCreature), 3750) << creature.line();
  EXPECT_EQ(creature.field("boss_bar"), "3750") << creature.line();
  // The bombs' blasts take the creature down 40 at a time, the bar with it.
  double left = 3750;
  bool halved = false;
  for (const auto& [pass, report] : at) {
    if (pass <= r.pass_of("summoner_creature") || pass >= r.pass_of("summoner_creature_beaten")) continue;
    const double now = health_of(report, kCreature);
    if (now < 0) continue;
    EXPECT_LE(now, left) << report.line();
    EXPECT_EQ(static_cast<long>(3750 - now) % 40, 0) << "40 a blast: " << report.line();
    EXPECT_EQ(number(report, "boss_bar"), now) << report.line();
    EXPECT_EQ(number(report, "health"), 100) << "no harm in the relaxed mode: " << report.line();
    halved = halved || now <= 1875;
    left = now;
  }
  EXPECT_TRUE(halved) << "the blasts went on hurting it past half health";
  EXPECT_EQ(health_of(beaten, kCreature), -1) << "beaten: " << beaten.line();
  EXPECT_GT(health_of(beaten, kSummoner), 0) << beaten.line();
  EXPECT_EQ(walked.room(), "strait 6+");
  EXPECT_EQ(next.room(), "strait 7+") << "the closing scene leads on: " << next.line();
}

TEST_F(DemoRouteSummoner, TheWrenchRaisesTheCreatureAndBombsBeatItInTheRelaxedMode) {
  RouteScript r;
  start_at_point(r, 74, Difficulty::relaxed);
  fight_the_summoner(r, r.now(), true);
  const std::string out = play(r, "summoner-");
  expect_summoner_won(reports(out), r);
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"strait 6+", "strait 7+"})) << "the arena loaded again";
}

// From a new game in the relaxed mode (Up on its difficulty page): the fights room's bombs first,
// for only blasts hurt the creature and the villager's doors bring none: Down at their zone
// (x 183, where he comes in) takes them and chooses them, and the fights room's, the hall's,
// White's and the villager's doors lead to the storm fortress (to_storm_fortress_with_the_bombs,
// at x 200); right to its door 13 (x 600) into the summoner's arena.
// The fight's keys as from start point 74, the bombs already chosen. The arena loads once.
TEST_F(DemoRouteSummoner, FromANewGameInTheRelaxedModeTheFightsRoomsBombsBeatTheCreature) {
  RouteScript r;
  to_storm_fortress_with_the_bombs(r, Difficulty::relaxed);
  r.hold(kRight, passes_to_walk(200, 600)).wait(30).tap(kDown);
  // The arena's intro begins as its Level does, some 70 passes after Down at the door.
  fight_the_summoner(r, r.now() + 70, false);
  const std::string out = play(r, "summoner-walk-");
  const std::map<long, Report> at = reports(out);
  EXPECT_EQ(at_stop(at, r, "difficulty").field("row"), "0") << "the relaxed row: " << at_stop(at, r, "difficulty").line();
  const Report bombs = at_stop(at, r, "bombs");
  EXPECT_EQ(bombs.field("bullets"), "1,1,0,0,") << "the bombs taken: " << bombs.line();
  EXPECT_EQ(bombs.field("bullet"), "2") << "and chosen: " << bombs.line();
  expect_summoner_won(at, r);
  std::vector<std::string> rooms = kWithTheBombsToTheStormFortress;
  rooms.insert(rooms.end(), {"veldraneb 5+", "strait 6+", "strait 7+"});
  EXPECT_EQ(room_loads(out), rooms);
}

}  // namespace
