// The tower's three fights with the watchman, on the game
// binary, each from a new game: the wrench taken in the start room, then the doors a player takes
// to the fight (the sixth room's door into the villager's room, its door 7 to the tower, and there
// door 10 to the prison or door 9 to the elevator). At
// the fight's door the random generator starts again from the route's seed, and the player's keys
// walk in and fight. The reports show the boss bar's health falling under the keys, the fight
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

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/pictures.h"
#include "game/routes/support/slot_runs.h"

namespace watchman_duels_test {

using namespace demo_route;
namespace fs = std::filesystem;

// Short steps right from a door at x 200, each held so many passes from standing and 20 passes
// apart: {13} leaves him at x 295, {13, 2, 1} at x 300, where the fights' keys begin.
void step_right(RouteScript& r, std::initializer_list<long> holds) {
  for (long passes : holds) {
    if (passes != *holds.begin()) r.wait(20);
    r.hold(kRight, passes);
  }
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

// How often the game wrote its checkpoint after the report of pass `from`.
int checkpoints_saved(const std::string& log, long from) {
  int saves = 0;
  const std::string marker = "Save ./data\\point";
  const size_t start = log.find("Input script: pass " + std::to_string(from) + " ");
  if (start == std::string::npos) return -1;
  for (size_t at = log.find(marker, start); at != std::string::npos; at = log.find(marker, at + 1)) ++saves;
  return saves;
}

// Out of his reel after a hit the watchman dashes after the baton the parry knocked from his hand,
// on through it and out of the view, far from the floor (y 512) that he stands on and the height
// (his middle) that he dashes back at.
::testing::AssertionResult gone_after_his_baton(const Report& r) {
  const std::vector<ReportedNpc> npcs = npcs_in(r);  // "-159:820@3110:-515"
  if (npcs.empty()) return ::testing::AssertionFailure() << "no watchman: " << r.line();
  if (std::abs(npcs.front().y - 512) <= 100) {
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
// his four lives. His dash strike winds up with his baton raised and a pale flash over it, then
// he dashes behind the protagonist; parried with the wrench (facing him as the blow comes) it
// staggers him, and a wrench hit while he reels costs him a life, and he dashes off after his
// dropped baton before he comes back; the fourth ends the duel, opens the arena and saves.
TEST_F(DemoRouteVillageTower, TheWatchmansFirstDuelIsWonByParryAndHit) {
  // Short steps right from the tower's door 7 leave him at x 300; at kWalkIn he walks right off
  // the corridor's end down into the arena and the generator starts again; the duel's keys are at
  // kShift + their pass.
  constexpr long kWalkIn = 1660, kShift = 1340;
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kTower);
  step_right(r.until(kWalkIn - 66), {13, 2, 1});
  r.until(kWalkIn - 1).stop("tower_entrance");
  seed_again(r);
  // Right into the arena; then, for each of the four lives, a turn to face him as his strike
  // comes (the flash over his raised baton) and a swing that parries it, then a walk after him as
  // he reels and a swing that hits. Between the second and third lives a walk to him, and between
  // the third and fourth one away, bring his dash strike in where the parry meets it.
  r.hold(kRight, 300).until(kShift + 700).stop("watchman_duel");
  struct Press {
    long pass;
    int key;
    long passes;
  };
  constexpr Press kDuel[] = {
      {754, kLeft, 1},   {757, kWrench, 3},  {799, kLeft, 20},   {821, kWrench, 3},   // first life
      {1070, kRight, 1}, {1073, kWrench, 3}, {1128, kRight, 37}, {1167, kWrench, 3},  // second
      {1327, kLeft, 1},  {1330, kWrench, 3}, {1345, kLeft, 50},                       // to him
      {1528, kRight, 1}, {1530, kWrench, 3}, {1550, kRight, 50}, {1602, kWrench, 3},  // third
      {1719, kRight, 1}, {1722, kWrench, 3}, {1737, kRight, 50}, {1789, kWrench, 3},  // away
      {1863, kLeft, 1},  {1865, kWrench, 3}, {1885, kLeft, 50},  {1937, kWrench, 3},  // fourth
  };
  for (const Press& p : kDuel) {
    r.until(kShift + p.pass).hold(p.key, p.passes);
    if (p.pass == 821) r.until(kShift + 900).stop("watchman_hit");
    if (p.pass == 1345) r.until(kShift + 1450).stop("watchman_strike");
  }
  r.until(kShift + 2550).stop("watchman_won");
  const std::string out = play(r, "");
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
  // The third life's strike winding up, before he dashes behind the protagonist: the pale flash
  // over his raised baton shows (some 200 pixels of it), as it does not while he stands at the
  // duel's start.
  const auto flash = [](unsigned char red, unsigned char green, unsigned char blue) {
    return red > 235 && green > 230 && blue > 140 && blue < 200;
  };
  const Rect view{0, 0, kPictureWidth, kPictureHeight};
  EXPECT_GT(Picture(folder() / "watchman_strike.png").share(view, flash), 0.0002) << "no flash over his baton";
  EXPECT_LT(Picture(folder() / "watchman_duel.png").share(view, flash), 0.00005) << "a flash before his strike";
  EXPECT_EQ(checkpoints_saved(out, r.pass_of("tower_entrance")), 2);
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "tower 2+"}))
      << "a room loaded again";
}

// To the prison's room (19+, door 10 of 2+) and short steps right to x 300 there, stopped at
// `stop`; at kPrisonWalkIn the generator starts again and he may walk right into the arena.
constexpr long kPrisonWalkIn = 1954;
void to_the_prisons_arena(RouteScript& r, const std::string& stop) {
  to_tower(r);
  r.hold(kRight, passes_to_walk(kTowerArrival, 1400)).wait(8).tap(kDown);
  step_right(r.until(1874), {13, 2, 1});
  r.until(kPrisonWalkIn - 1).stop(stop);
  seed_again(r);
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
  // At kPrisonWalkIn, standing at x 300 of the prison's room, he walks right into the arena and
  // the generator starts again; the fight's keys are at kShift + their pass.
  constexpr long kShift = 1624;
  RouteScript r;
  to_the_prisons_arena(r, "prison_entrance");
  // Off the corridor's end he drops into the arena as the watchman comes, and lands at x 2252.
  r.hold(kRight, 243).until(kShift + 700).stop("second_duel");
  struct Press {
    long pass;
    int key;
    long passes;
  };
  constexpr Press kDuel[] = {
      {838, kWrench, 3},  {900, kRight, 40},  {941, kWrench, 3},                       // first life
      {1186, kRight, 1},  {1188, kWrench, 3}, {1208, kRight, 46}, {1256, kWrench, 3},  // second
      {1862, kLeft, 1},   {1864, kWrench, 3}, {1884, kLeft, 30},  {1916, kWrench, 3},  // third, after a stab
      {2154, kRight, 1},  {2156, kWrench, 3}, {2176, kRight, 46}, {2224, kWrench, 3},  // fourth
      {2550, kRight, 1},  {2552, kWrench, 3}, {2572, kRight, 46}, {2620, kWrench, 3},  // fifth
  };
  for (const Press& p : kDuel) {
    r.until(kShift + p.pass).hold(p.key, p.passes);
    if (p.pass == 941) r.until(kShift + 1000).stop("second_duel_hit").until(kShift + 1030).stop("second_duel_baton");
  }
  r.until(kShift + 3200).stop("second_duel_won");
  const std::string out = play(r, "");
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
  EXPECT_EQ(checkpoints_saved(out, r.pass_of("prison_entrance")), 2);
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "tower 2+", "tower 19+"}))
      << "a room loaded again";
}

// The protagonist's x ("at x,y").
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// The second fight holds the view on x 2048 to 3328, and the arena's left side is the corridor's
// end (x 2112), which stands inside that view: walked in up against the watchman and left standing
// there, the protagonist takes his strikes, and the second knocks him back to that wall, where his
// whole body (32 pixels wide about his feet) stays in the view. Without the wall he was knocked on
// to the view's edge, one pixel inside it, with half his body out of the picture.
TEST_F(DemoRouteVillageTower, TheWatchmansSecondArenaHoldsAKnockedProtagonistInsideTheView) {
  constexpr long kKnockedToTheWall = kPrisonWalkIn + 606;
  constexpr double kHalfBody = 16, kViewWidth = 1280, kArenaWall = 2112;
  RouteScript r;
  to_the_prisons_arena(r, "knocked_entrance");
  r.hold(kRight, 250).until(kKnockedToTheWall).stop("knocked_to_the_wall");
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  ASSERT_TRUE(entered_before_the_fight(at, r, "knocked_entrance", "tower 19+")) << out;
  const Report knocked = at_stop(at, r, "knocked_to_the_wall");
  EXPECT_EQ(knocked.room(), "tower 19+") << knocked.line();
  EXPECT_EQ(knocked.field("boss_bar"), "5") << "in the fight: " << knocked.line();
  EXPECT_LT(std::atof(knocked.field("health").c_str()), 100) << "struck: " << knocked.line();
  EXPECT_NEAR(x_of(knocked), kArenaWall + kHalfBody, 2) << "knocked back to the arena's wall: " << knocked.line();
  EXPECT_GE(knocked.view_x(), kHalfBody) << "his body past the view's left edge: " << knocked.line();
  EXPECT_LE(knocked.view_x(), kViewWidth - kHalfBody) << knocked.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "tower 2+", "tower 19+"}))
      << "a room loaded again";
}

// The tower's third fight, in the elevator (room 18+, door 9 of 2+): entered at its door, the
// ride's scene brings the watchman down onto the elevator with his 900 health on the bar. Standing
// just short of his home place and swinging the wrench without pause hits him as he lands from his
// leaping stab and through his hop slashes, until his health is gone: he dashes off, the bar goes,
// and the protagonist walks to the elevator's middle.
TEST_F(DemoRouteVillageTower, TheWatchmansThirdFightOnTheElevatorIsWonByWrenchSwings) {
  // At kWalkIn, standing at the elevator's door (x 200), he walks in and the generator starts
  // again; the fight's keys are at kShift + their pass.
  constexpr long kWalkIn = 1800, kShift = 1480;
  RouteScript r;
  to_tower(r);
  r.hold(kRight, passes_to_walk(kTowerArrival, 1000)).wait(8).tap(kDown);
  r.until(kWalkIn - 1).stop("elevator_entrance");
  seed_again(r);
  r.hold(kRight, 60).until(kShift + 860).hold(kRight, 40);
  // A swing every 15 passes from pass 901; the stops fall between two swings.
  const std::map<long, std::string> stops = {{901, "elevator_fight"}, {1021, "elevator_hit"}, {2101, "elevator_won"}};
  for (long swing = 901; swing < 2600; swing += 15) {
    r.until(kShift + swing).hold(kWrench, 3);
    const auto stop = stops.find(swing);
    if (stop != stops.end()) r.until(kShift + swing + 8).stop(stop->second);
  }
  r.until(kShift + 2650).stop("elevator_middle");
  const std::string out = play(r, "");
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
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "tower 2+", "tower 18+"}))
      << "a room loaded again";
}

}  // namespace
