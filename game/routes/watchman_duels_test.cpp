// Fights of the demo route on the game binary, each from a saved slot at its room's entrance: the
// slot is written into the run folder's data/ and continued from the title, then the player's
// keys walk in and fight. The reports show the boss bar's health falling under the keys, the fight
// won and its end; the room loads once; the pictures of the stops stay in the build folder
// (demo-route/) and none is a single flat colour.

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace watchman_duels_test {

using namespace demo_route;
namespace fs = std::filesystem;

// The continued game's first pass of play, well after the title's keys.
constexpr long kPlayFrom = kContinuedPlayFrom;

// A saved game standing at a room's entrance, with the wrench and the arm gun.
std::string slot_at(const std::string& area, const std::string& room, double x, double y) {
  return "folder=\"" + area + "\nfile=\"" + room + "\nposition=\"" + std::to_string(static_cast<int>(x)) + "," +
         std::to_string(static_cast<int>(y)) + "\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\nlastsaveslot=1\n";
}

// Fields of the reports at the stops.
struct Expected {
  const char* stop;
  const char* field;
  const char* value;
};
void expect_fields(const std::map<long, Report>& reports, const RouteScript& route, std::initializer_list<Expected> expected) {
  for (const Expected& e : expected) {
    const auto found = reports.find(route.pass_of(e.stop));
    ASSERT_NE(found, reports.end()) << e.stop;
    EXPECT_EQ(found->second.field(e.field), e.value) << e.stop << ": " << found->second.line();
  }
}

// A number of the reports that fell from one stop to a later one.
void expect_fell(const Report& before, const Report& after, const std::string& field) {
  EXPECT_LT(std::atof(after.field(field).c_str()), std::atof(before.field(field).c_str()))
      << field << ":\n" << before.line() << "\n" << after.line();
}

// How often the game wrote its checkpoint.
int checkpoints_saved(const std::string& log) {
  int saves = 0;
  const std::string marker = "Save ./data\\point";
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) ++saves;
  return saves;
}

// Out of his reel after a hit the watchman dashes after the baton the parry knocked from his hand,
// on through it and out of the view, far from the floor (y 512) that he stands on and the height
// (his middle) that he dashes back at.
::testing::AssertionResult gone_after_his_baton(const Report& r) {
  const std::string npcs = r.field("npcs");  // "-159:820@3110:-515"
  const size_t colon = npcs.find(':', npcs.find('@'));
  if (colon == std::string::npos) return ::testing::AssertionFailure() << "no watchman: " << r.line();
  if (std::abs(std::atof(npcs.c_str() + colon + 1) - 512) <= 100) {
    return ::testing::AssertionFailure() << "he did not go after his baton: " << r.line();
  }
  return ::testing::AssertionSuccess();
}

class DemoRouteVillageTower : public SlotRoute {};

// The protagonist at the stop in `room`, with no boss bar up yet.
::testing::AssertionResult entered_before_the_fight(const std::map<long, Report>& reports, const RouteScript& route,
                                                    const std::string& stop, const std::string& room) {
  const auto found = reports.find(route.pass_of(stop));
  if (found == reports.end()) return ::testing::AssertionFailure() << "no report at " << stop;
  if (found->second.room() != room || found->second.field("boss_bar") != "none") {
    return ::testing::AssertionFailure() << stop << ": " << found->second.line();
  }
  return ::testing::AssertionSuccess();
}

// The tower's first duel: walking into the arena shuts it and brings the watchman, whose bar shows
// his four lives. A strike parried with the wrench (facing him as it comes) staggers him, and a
// wrench hit while he reels costs him a life, and he dashes off after his dropped baton before he
// comes back; the fourth ends the duel, opens the arena and saves.
TEST_F(DemoRouteVillageTower, TheWatchmansFirstDuelIsWonByParryAndHit) {
  RouteScript r;
  r.wait(kPlayFrom - 1).stop("tower_entrance");
  // Right into the arena; then, for each of the four lives, a turn to face him as his strike
  // comes and a swing that parries it, then a walk after him as he reels and a swing that hits.
  r.hold(kRight, 300).until(700).stop("watchman_duel");
  struct Press {
    long pass;
    int key;
    long passes;
  };
  constexpr Press kDuel[] = {
      {754, kLeft, 1},   {757, kWrench, 3},  {799, kLeft, 20},   {821, kWrench, 3},   // first life
      {1070, kRight, 1}, {1073, kWrench, 3}, {1128, kRight, 37}, {1167, kWrench, 3},  // second
      {1327, kLeft, 1},  {1330, kWrench, 3}, {1345, kLeft, 50},  {1397, kWrench, 3},  // third
      {1719, kRight, 1}, {1722, kWrench, 3}, {1737, kRight, 50}, {1789, kWrench, 3},  // fourth
  };
  for (const Press& p : kDuel) {
    r.until(p.pass).hold(p.key, p.passes);
    if (p.pass == 821) r.until(900).stop("watchman_hit");
  }
  r.until(2400).stop("watchman_won");
  const std::string out = play(slot_at("tower", "2+", 300, 512), r);
  const std::map<long, Report> at = reports(out);
  ASSERT_TRUE(entered_before_the_fight(at, r, "tower_entrance", "tower 2+")) << out;
  // The bar shows his lives; the box behind him takes the wrench's damage as well.
  // Won: he is gone with his bar, the arena is open and the game saved (as the arena shut, and now).
  expect_fields(at, r,
                {{"watchman_duel", "boss_bar", "4"},
                 {"watchman_duel", "enemies", "1"},
                 {"watchman_hit", "boss_bar", "3"},
                 {"watchman_won", "enemies", "0"},
                 {"watchman_won", "boss_bar", "none"}});
  expect_fell(at_stop(at, r, "watchman_duel"), at_stop(at, r, "watchman_hit"), "enemy_health");
  EXPECT_TRUE(gone_after_his_baton(at_stop(at, r, "watchman_hit")));
  EXPECT_EQ(at_stop(at, r, "watchman_won").room(), "tower 2+");
  EXPECT_EQ(checkpoints_saved(out), 2);
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"tower 2+"}) << "the room loaded again";
}

// The tower's second fight (room 19+, door 10 of 2+): the first step into the arena past x 2124
// brings the watchman with five lives on his bar and shuts the arena on its right. He guards, but
// a strike parried with the wrench (facing him as it comes) staggers him as in the first duel, and
// a wrench hit while he reels costs him a life. His overhead dash strikes the moment its window
// opens, so that parry is a swing begun just before. After a hit he dashes off after his dropped
// baton and comes back to the arena's middle, and standing there starts his close strike at once,
// so the protagonist steps away. His stab has no parry: the protagonist takes its blow and parries
// the strike after it. The fifth life ends the fight: he dashes off, the bar goes, the arena opens
// on a checkpoint.
TEST_F(DemoRouteVillageTower, TheWatchmansSecondFightIsWonByFiveParriesAndHits) {
  RouteScript r;
  r.wait(kPlayFrom - 1).stop("prison_entrance");
  r.hold(kRight, 250).until(700).stop("second_duel");
  struct Press {
    long pass;
    int key;
    long passes;
  };
  constexpr Press kDuel[] = {
      {838, kWrench, 3},  {900, kRight, 40},  {941, kWrench, 3},                       // first life
      {1278, kLeft, 1},   {1280, kWrench, 3}, {1300, kLeft, 46},  {1348, kWrench, 3},  // second
      {1718, kRight, 1},  {1720, kWrench, 3}, {1740, kRight, 46}, {1788, kWrench, 3},  // third
      {2347, kRight, 1},  {2350, kWrench, 3}, {2370, kRight, 46}, {2418, kWrench, 3},  // fourth
      {2739, kRight, 1},  {2742, kWrench, 3}, {2760, kRight, 52}, {2814, kWrench, 3},  // fifth
  };
  for (const Press& p : kDuel) {
    r.until(p.pass).hold(p.key, p.passes);
    if (p.pass == 941) r.until(1000).stop("second_duel_hit").until(1030).stop("second_duel_baton");
  }
  r.until(3200).stop("second_duel_won");
  const std::string out = play(slot_at("tower", "19+", 300, 512), r);
  const std::map<long, Report> at = reports(out);
  ASSERT_TRUE(entered_before_the_fight(at, r, "prison_entrance", "tower 19+")) << out;
  expect_fields(at, r,
                {{"second_duel", "boss_bar", "5"},
                 {"second_duel", "enemies", "1"},
                 {"second_duel_hit", "boss_bar", "4"},
                 {"second_duel_baton", "boss_bar", "4"},
                 {"second_duel_won", "enemies", "0"},
                 {"second_duel_won", "boss_bar", "none"}});
  EXPECT_TRUE(gone_after_his_baton(at_stop(at, r, "second_duel_baton")));
  const Report won = at_stop(at, r, "second_duel_won");
  EXPECT_EQ(won.room(), "tower 19+");
  EXPECT_GT(std::atof(won.field("health").c_str()), 0) << won.line();
  // The arena shut on a checkpoint and opens on another.
  EXPECT_EQ(checkpoints_saved(out), 2);
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"tower 19+"}) << "the room loaded again";
}

// The protagonist's x ("at x,y").
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// The tower's third fight, in the elevator (room 18+, door 9 of 2+): entered at its door, the
// ride's scene brings the watchman down onto the elevator with his 900 health on the bar. Standing
// just short of his home place and swinging the wrench without pause hits him as he lands from his
// leaping stab and through his hop slashes, until his health is gone: he dashes off, the bar goes,
// and the protagonist walks to the elevator's middle.
TEST_F(DemoRouteVillageTower, TheWatchmansThirdFightOnTheElevatorIsWonByWrenchSwings) {
  RouteScript r;
  r.wait(kPlayFrom - 1).stop("elevator_entrance");
  r.hold(kRight, 60).until(860).hold(kRight, 40);
  // A swing every 15 passes from pass 901; the stops fall between two swings.
  const std::map<long, std::string> stops = {{901, "elevator_fight"}, {1021, "elevator_hit"}, {1951, "elevator_won"}};
  for (long swing = 901; swing < 2600; swing += 15) {
    r.until(swing).hold(kWrench, 3);
    const auto stop = stops.find(swing);
    if (stop != stops.end()) r.until(swing + 8).stop(stop->second);
  }
  r.until(2650).stop("elevator_middle");
  const std::string out = play(slot_at("tower", "18+", 200, 512), r);
  const std::map<long, Report> at = reports(out);
  ASSERT_TRUE(entered_before_the_fight(at, r, "elevator_entrance", "tower 18+")) << out;
  expect_fields(at, r,
                {{"elevator_fight", "enemies", "1"},
                 {"elevator_won", "enemies", "0"},
                 {"elevator_won", "boss_bar", "none"},
                 {"elevator_middle", "boss_bar", "none"}});
  const Report fight = at_stop(at, r, "elevator_fight"), hit = at_stop(at, r, "elevator_hit");
  EXPECT_EQ(fight.field("boss_bar"), "900") << fight.line();
  expect_fell(fight, hit, "boss_bar");
  const Report middle = at_stop(at, r, "elevator_middle");
  EXPECT_EQ(middle.room(), "tower 18+");
  EXPECT_GT(std::atof(middle.field("health").c_str()), 0) << middle.line();
  EXPECT_NEAR(x_of(middle), 448, 8) << "walked to the elevator's middle: " << middle.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"tower 18+"}) << "the room loaded again";
}

// The mass-attack fighters' arena: entered at its door, the arrival lets the two fighters leap to
// their sides and opens the fight with the bar, with the room loaded once (the door stands inside
// the view the arrival turns to). The fight holds the view on the arena (x 960 to 2240): walking
// left into its side meets the wall there and keeps the room and the fight (past the view's side
// the protagonist would leave the room, which would load again without them). Wrench swings at
// the one that closes in take the shared health down. (Winning takes far longer than a test run
// may.)
TEST_F(DemoRouteVillageTower, TheMassAttackFightersHoldTheProtagonistInTheirArenaAndTakeWrenchHits) {
  RouteScript r;
  r.wait(kPlayFrom - 1).stop("fighters_entrance");
  r.until(400).stop("fighters_fight");
  r.hold(kLeft, 150).stop("fighters_arena_side");
  while (r.now() < 1000) r.tap(kWrench).wait(17);
  r.until(1000).stop("fighters_hit");
  const std::string out = play(slot_at("house", "27+", 1400, 592), r);
  const std::map<long, Report> at = reports(out);
  const Report entrance = at_stop(at, r, "fighters_entrance");
  ASSERT_EQ(entrance.room(), "house 27+") << entrance.line() << "\n" << out;
  expect_fields(at, r, {{"fighters_fight", "enemies", "2"}, {"fighters_arena_side", "enemies", "2"}, {"fighters_hit", "enemies", "2"}});
  const Report fight = at_stop(at, r, "fighters_fight"), side = at_stop(at, r, "fighters_arena_side"),
               hit = at_stop(at, r, "fighters_hit");
  EXPECT_NE(fight.field("boss_bar"), "none") << fight.line();
  EXPECT_EQ(side.room(), "house 27+") << side.line();
  EXPECT_NE(side.field("boss_bar"), "none") << side.line();
  EXPECT_GE(x_of(side), 960) << "walked out of the held view: " << side.line();
  EXPECT_LT(x_of(side), 1100) << "did not walk to the arena's side: " << side.line();
  expect_fell(fight, hit, "enemy_health");
  expect_fell(fight, hit, "boss_bar");
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"house 27+"}) << "the room loaded again";
}

}  // namespace
