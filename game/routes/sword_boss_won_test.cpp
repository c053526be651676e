// The sword boss won on the game binary with a player's keys, at the default difficulty: the
// lunch room's scene hands the party over to the sword ally and sends him along Harrik's path to
// the boss's room, whose arrival saves a checkpoint and starts the fight; twelve sword hits beat
// him, the closing scene plays and the room hands the protagonist on to house 10+. From start point
// 56 (the lunch room's door, at the default difficulty), as the first run of the sword boss is
// (sword_boss_reached_test.cpp); and from a new game's walk (the villager's door 11, the storm
// fortress's door 14 into the lunch room, on to the boss's room), whose arrival checkpoint the
// next run continues from the title and wins (CMakeLists.txt chains the two entries).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/point_runs.h"
#include "game/routes/support/slot_runs.h"
#include "runtime/scene/hashtable.h"

namespace sword_boss_won_test {

using namespace demo_route;

class DemoRouteSwordBossWon : public SlotRoute {};

// What answers the boss, found by playing the fight one answer at a time (his draws come from the
// route's seed, so his moves come at the same passes in every run of the same keys). Right is held
// from the arrival's end, so the ally walks up to him again after every counter punch's throw;
// where he shoots, Down is held and Right let go: his shots fly 84 px over his feet and the crouch
// (48 px high) passes under them, at his gun as well as across the arena. His knife at chest
// height is knocked away with the block (Z) as it comes within about 170 px, his low knife is
// jumped (X held, a full jump), and the sword (C) swings once the ally stands 116 px short of
// him. The run takes six knocks (12.75 each): three knives thrown at him as a swing came too late
// in the throw to stop it, and three low knives jumped too late.
struct Crouch {
  long from, to;
};
constexpr Crouch kCrouches[] = {{1509, 1647}, {1885, 2023}, {2842, 2961}, {3598, 3710}, {5586, 5680},
                                {6981, 7065}, {7259, 7343}, {7653, 7733}, {7909, 7989}, {8728, 8805}};
struct FightKey {
  long pass;
  char key;  // 'Z' block, 'C' sword, 'X' a full jump
};
constexpr FightKey kFightKeys[] = {
    {1051, 'Z'}, {1231, 'C'}, {2025, 'C'}, {2354, 'Z'}, {2577, 'C'}, {3211, 'C'}, {3216, 'X'},
    {3337, 'C'}, {3963, 'C'}, {4109, 'C'}, {4415, 'Z'}, {4655, 'C'}, {4957, 'Z'}, {5199, 'C'},
    {5336, 'C'}, {5924, 'X'}, {6068, 'C'}, {6365, 'X'}, {6608, 'Z'}, {6738, 'C'}, {7415, 'C'},
    {8081, 'C'}, {8394, 'Z'}, {8565, 'X'}, {8826, 'C'},
};
constexpr long kWalkFrom = 785, kWalkUntil = 8870;
// The twelfth hit lands at about pass 8853; the closing scene then asks for house 10+.
constexpr long kWonBy = 8880, kHomeBy = 8905;
// The passes above count from a run whose Level began on pass 297, its generator started again 23
// passes in and the lunch room's walk begun 53 passes in: a run's keys move with its Level's first
// pass.
constexpr long kFoundLevelFrom = 297, kSeededAfter = 23, kWalkIn = 53;

// The fight's keys as script lines: Right held from `walk_from` to `walk_until` but while
// crouching, the answers at their passes; every pass `from` + 5k to `report_until` reported.
std::string fight_keys(std::span<const Crouch> crouches, std::span<const FightKey> answers, long walk_from, long walk_until,
                       long report_until) {
  std::ostringstream keys;
  keys << walk_from << " down " << kRight << "\n" << walk_until << " up " << kRight << "\n";
  for (const Crouch& c : crouches) {
    keys << c.from << " up " << kRight << "\n" << c.from << " down " << kDown << "\n";
    keys << c.to << " up " << kDown << "\n" << c.to << " down " << kRight << "\n";
  }
  for (const FightKey& k : answers) {
    const int key = k.key == 'Z' ? kWrench : k.key == 'C' ? kShoot : kJump;
    keys << k.pass << " down " << key << "\n" << k.pass + (k.key == 'X' ? 20 : 2) << " up " << key << "\n";
  }
  for (long pass = walk_from; pass < report_until; pass += 5) keys << pass << " report\n";
  return keys.str();
}

// The lunch room from its door: Right a second into its scene, X for each of its ten lines, and
// Down at Harrik's path's door (veldraneb 28+, x 200), where the scene leaves the ally.
RouteScript& through_the_lunch_room(RouteScript& r) {
  r.hold(kRight, 60);
  for (int line = 0; line < 10; ++line) r.wait(20).tap(kJump);
  return r.wait(60).tap(kDown);
}

// Each hit takes 70 of his 800 in the reports from `from` to `to`, all in his room; the ally
// lives through them. The hits counted come back.
int count_sword_hits(const std::map<long, Report>& at, long from, long to) {
  double lowest_health = 100, bar = 800;
  int hits = 0;
  for (const auto& [pass, report] : at) {
    if (pass < from || pass > to) continue;
    EXPECT_EQ(report.room(), "veldraneb 31+") << report.line();
    lowest_health = std::min(lowest_health, std::atof(report.field("health").c_str()));
    const double shown = std::atof(report.field("boss_bar").c_str());
    if (shown < bar) {
      EXPECT_EQ(bar - shown, std::min(70.0, bar)) << "70 a sword hit: " << report.line();
      ++hits;
      bar = shown;
    }
  }
  EXPECT_GT(lowest_health, 0) << "the ally lives to the end of the fight";
  return hits;
}

// Beaten, he is gone from the room and its closing scene plays; its end hands the protagonist on
// to house 10+ with his own health.
void expect_won_and_home(const Report& won, const Report& home) {
  EXPECT_EQ(won.room(), "veldraneb 31+") << won.line();
  EXPECT_EQ(won.field("boss_bar"), "0") << won.line();
  EXPECT_EQ(won.field("cutscene"), "1") << "the closing scene plays: " << won.line();
  EXPECT_EQ(home.room(), "house 10+") << home.line();
  EXPECT_EQ(home.field("character"), "0") << "the protagonist is played again: " << home.line();
  EXPECT_EQ(home.field("boss_bar"), "none") << home.line();
}

TEST_F(DemoRouteSwordBossWon, TwelveSwordHitsBeatHimAndTheClosingSceneSendsTheProtagonistToHouse10) {
  RouteScript r;
  start_at_point(r, 56);
  const long level_from = r.now() - kPointLevelPasses, shift = level_from - kFoundLevelFrom;
  r.until(level_from + kWalkIn);
  through_the_lunch_room(r);
  r.lines(keys_moved_to_level(fight_keys(kCrouches, kFightKeys, kWalkFrom, kWalkUntil, kHomeBy), kFoundLevelFrom, level_from,
                              kSeededAfter));
  r.until(kWalkFrom + shift + 60).stop("fight");
  r.until(kWonBy + shift).stop("won").until(kHomeBy + shift).stop("home");
  const std::string log = play(r, "sword2_");
  const auto at = reports(log);
  const Report fight = at_stop(at, r, "fight"), won = at_stop(at, r, "won"), home = at_stop(at, r, "home");
  ASSERT_TRUE(home.found()) << log;
  EXPECT_EQ(fight.room(), "veldraneb 31+") << fight.line();
  EXPECT_EQ(fight.field("character"), "2") << "the sword ally is played: " << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "800") << fight.line();

  // Each hit takes 70 off his 800; the twelfth empties the bar.
  EXPECT_EQ(count_sword_hits(at, kWalkFrom + shift, kWonBy + shift), 12);
  expect_won_and_home(won, home);

  // The arrival saves the checkpoint a death in the fight goes back to; each room loads once.
  const size_t arrival = log.find("Load ./data\\lvl\\veldraneb\\31+.lvl");
  ASSERT_NE(arrival, std::string::npos) << log;
  EXPECT_NE(log.find("Save ./data\\point", arrival), std::string::npos) << "no checkpoint at the arrival";
  const std::vector<std::string> loads = room_loads(log);
  for (const char* room : {"veldraneb 27+", "veldraneb 28+", "veldraneb 31+", "house 10+"}) {
    EXPECT_EQ(std::count(loads.begin(), loads.end(), room), 1) << room << "\n" << log;
  }
}

// --- from a new game's walk ---

constexpr const char* kArrivalSave = "sword-boss-arrival";

// From a new game: the villager's door 11 into the storm fortress (veldraneb 5+, at x 200), right
// to its door 14 (x 800) into the lunch room (veldraneb 27+, at x 200 on its floor), its scene, and
// Harrik's path's door on to the boss's room, whose arrival saves the checkpoint. Stops: "fortress",
// "lunch", "arrived".
RouteScript& walk_to_the_sword_boss(RouteScript& r) {
  through_villagers_door(r, villagers_room_door::kStormFortress).wait(kThroughADoor).stop("fortress");
  r.hold(kRight, passes_to_walk(200, 800)).wait(30).tap(kDown).wait(kThroughADoor).stop("lunch");
  through_the_lunch_room(r);
  return r.wait(600).stop("arrived");
}

// The walk from a new game to the sword boss: the lunch room's scene hands the party to the sword
// ally as from start point 56, and the boss's room opens his fight (his 800 on the bar). The
// checkpoint its arrival saved names his room and is kept for the next run.
TEST_F(DemoRouteSwordBossWon, TheWalkThroughTheLunchRoomSavesAtTheSwordBossesArrival) {
  RouteScript r;
  walk_to_the_sword_boss(r);
  const std::string log = play(r, "sword3_");
  const auto at = reports(log);
  const Report lunch = at_stop(at, r, "lunch"), arrived = at_stop(at, r, "arrived");
  ASSERT_TRUE(arrived.found()) << log;
  EXPECT_EQ(lunch.room(), "veldraneb 27+") << lunch.line();
  EXPECT_EQ(lunch.y(), 1280) << "on the lunch room's floor: " << lunch.line();
  EXPECT_EQ(arrived.room(), "veldraneb 31+") << arrived.line();
  EXPECT_EQ(arrived.field("character"), "2") << "the sword ally is played: " << arrived.line();
  EXPECT_EQ(arrived.field("boss_bar"), "800") << arrived.line();
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "veldraneb 5+", "veldraneb 27+",
                                                       "veldraneb 28+", "veldraneb 31+"}));
  Hashtable point(0, 0, 0);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_string("file"), "31+");
  keep_checkpoint(kArrivalSave);
}

// The answers of the fight in the game continued from the walk's checkpoint, found as those
// above were, at passes counted from the pass the continued game plays (kContinuedPlayFrom, where
// the generator starts again from the route's seed): the arrival's scene plays again and the
// fight starts at once. His draws hang on the story the walk saved, so they hold for that walk.
// The run takes two knocks (12.75 each): low knives thrown as the ally came down from a counter
// punch's throw, too soon to be jumped.
constexpr Crouch kWalkCrouches[] = {
    {1400, 1520}, {2030, 2150}, {4460, 4550}, {5085, 5162}, {5914, 5990}, {6270, 6345},
};
constexpr FightKey kWalkFightKeys[] = {
    {275, 'Z'}, {540, 'C'}, {865, 'Z'}, {1112, 'C'}, {1742, 'C'}, {2365, 'C'}, {2925, 'Z'}, {3058, 'C'}, {3358, 'Z'},
    {3602, 'C'}, {3898, 'Z'}, {4108, 'X'}, {4190, 'C'}, {4754, 'Z'}, {4815, 'C'}, {5364, 'Z'}, {5428, 'C'},
    {5714, 'X'}, {6008, 'C'}, {6524, 'Z'}, {6615, 'C'}, {6892, 'X'}, {7238, 'C'},
};
constexpr long kWalkFightFrom = 80, kWalkFightUntil = 7300, kWalkWonBy = 7290, kWalkHomeBy = 7320;

// The boss's room continued from the walk's checkpoint at the default difficulty, as a player who
// quit or died in the fight does: the sword ally stands by the protagonist again (x 1500) with
// the boss's 800 on the bar; twelve sword hits beat him, and the closing scene hands the
// protagonist on to house 10+. The room loads once.
TEST_F(DemoRouteSwordBossWon, FromTheWalksCheckpointTwelveSwordHitsBeatHimAgain) {
  if (!std::filesystem::exists(walk_save(kArrivalSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    RouteScript walk;
    walk_to_the_sword_boss(walk);
    play(walk, "sword3_");
    keep_checkpoint(kArrivalSave);
  }
  RouteScript r;
  const long from = kContinuedPlayFrom;
  r.until(from).stop("continued");
  std::ostringstream moved;
  std::istringstream keys(fight_keys(kWalkCrouches, kWalkFightKeys, kWalkFightFrom, kWalkFightUntil, kWalkHomeBy));
  for (std::string line; std::getline(keys, line);) moved << std::atol(line.c_str()) + from << line.substr(line.find(' ')) << "\n";
  r.lines(moved.str());
  r.until(from + 200).stop("fight").until(from + kWalkWonBy).stop("won").until(from + kWalkHomeBy).stop("home");
  const std::string log = play_saved(walk_save(kArrivalSave), r, "sword4_");
  const auto at = reports(log);
  const Report continued = at_stop(at, r, "continued"), fight = at_stop(at, r, "fight");
  ASSERT_TRUE(at_stop(at, r, "home").found()) << log;
  EXPECT_EQ(continued.room(), "veldraneb 31+") << continued.line();
  EXPECT_EQ(feet_x(continued), 1500) << "by the ally: " << continued.line();
  EXPECT_EQ(fight.field("character"), "2") << "the sword ally is played: " << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "800") << fight.line();
  EXPECT_EQ(count_sword_hits(at, from + kWalkFightFrom, from + kWalkWonBy), 12);
  expect_won_and_home(at_stop(at, r, "won"), at_stop(at, r, "home"));
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"veldraneb 31+", "house 10+"}));
}

}  // namespace sword_boss_won_test
