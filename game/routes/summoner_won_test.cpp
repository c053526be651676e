// The summoner of the strait's arena "6+" won on the game binary with a player's keys, from a slot
// at the arena's door, in the relaxed mode a player can pick (the protagonist takes no harm there;
// in the default difficulty the creature's volleys wear him down long before its 3750 are gone).
// What a player sees: walked up to the summoner and swinging the wrench, 30 a swing, his countdown
// runs out and the creature he calls fills the boss bar; bombs thrown straight up under it take 40
// a blast, also after its core bursts at half health, until it is beaten; then the closing scene
// leads on to "7+". The strait's arena loads once.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace summoner_won_test {

using namespace demo_route;

class DemoRouteSummoner : public SlotRoute {};

// A game saved at the arena's door (x 200) with the arm gun's standard shot chosen and bombs owned,
// in the relaxed mode.
constexpr const char* kArenaDoorSlot =
    "folder=\"strait\nfile=\"6+\nposition=\"200,560\nfacing=1\ntools=\"1,0,0,0,\nbullets=\"1,1,1,0,\ngun_used=1\n"
    "difficulty=0\nrelaxed=1\nlastsaveslot=1\nmapx=1\nmapy=1\nmapload=\"./data\\lvl\\house\\map.file\ntime=\"11:00.14, \n";

constexpr int kSummoner = -2222, kCreature = -2223;

// The health of the NPC of `kind` in a report ("npcs -2222:5080@1043:560,..."); -1 without it.
double health_of(const Report& r, int kind) {
  std::istringstream in(r.field("npcs"));
  for (std::string one; std::getline(in, one, ',');) {
    const size_t colon = one.find(':');
    if (colon != std::string::npos && std::atoi(one.c_str()) == kind) return std::atof(one.c_str() + colon + 1);
  }
  return -1;
}

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }

// The intro walks the protagonist in; Left held up to the summoner and the wrench swinging until
// his countdown has run out and the creature has risen. Then bombs chosen (V once from the standard
// shot), a step right under the creature, and bombs thrown straight up (Up held, C) every 40 passes
// while it follows the summoner left across the arena.
TEST_F(DemoRouteSummoner, TheWrenchRaisesTheCreatureAndBombsBeatItInTheRelaxedMode) {
  RouteScript r;
  r.wait(kContinuedPlayFrom - 1).stop("summoner_entrance");
  r.until(kContinuedPlayFrom + 100).down(SDLK_LEFT).wait(319);
  r.stop("summoner_walked_in");
  while (r.now() < kContinuedPlayFrom + 2450) r.hold(kWrench, 3).wait(8);
  r.up(SDLK_LEFT).wait(299).stop("summoner_creature");
  r.tap(SDLK_v).wait(7).hold(SDLK_RIGHT, 20).wait(5);
  for (long next_report = r.now() + 250; r.now() < 14900;) {
    r.down(SDLK_UP).wait(3).hold(kShoot, 10).wait(2).up(SDLK_UP).wait(24);
    if (r.now() >= next_report) {
      r.lines(std::to_string(r.now()) + " report\n");
      next_report += 250;
    }
  }
  r.stop("summoner_creature_beaten");
  r.until(16400).stop("summoner_next_room");
  const std::string out = play(kArenaDoorSlot, r);
  const std::map<long, Report> at = reports(out);
  auto stop = [&](const char* name) { return at_stop(at, r, std::string("summoner_") + name); };
  ASSERT_TRUE(stop("next_room").found()) << out;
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
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"strait 6+", "strait 7+"})) << "the arena loaded again";
}

}  // namespace
