// The island town's fight (vesh 5+) won on the game binary at the default difficulty from a new
// game's walk: the villager's door 6 to the island, across its pool to the right bank, and door 14
// (x 880) into the town. No scene holds the soldiers there: the first one runs at him as he comes
// in. The first step off the door starts the kill quota (the counter shows 3), so the soldier
// beaten a few steps in counts; a shield soldier and the second soldier follow, and the third
// knockout ends the fight: the counter goes and the first end scene takes him, where he stands, to
// the laboratory (vesh 4+), which hands him the upgraded wrench and plays the scene after it; two
// spins there charge the arm, as only that wrench's do. Its door 20 leads back to the town beside
// the town's door to the island; out by that one and straight back in, the won fight stays won: no
// counter comes up again. (Start point 12 plays the same fight after its opening scene:
// island_and_fortress_fights_test.cpp.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "game/routes/support/door_walk.h"

namespace town_won_test {

using namespace demo_route;

class DemoRouteTownWon : public SlotRoute {};

constexpr int kTownDoorX = 880, kTownArrivalX = 200, kLabDoorX = 1600, kTownsLabDoorX = 80;
// Of the wrench: a new game's and the laboratory's.
constexpr const char* kFirstWrench = "1";
constexpr const char* kUpgradedWrench = "2";
// The arm's charge at which the wrench is electrified; two spins of the upgraded wrench reach it.
constexpr double kCharged = 1000;
constexpr int kSoldier = 18, kShieldSoldier = 19;
// Six blows of 30 knock a soldier out (1160 to 980), three on its back a shield soldier (1080 to
// 990): below 1000 it lies beaten.
constexpr double kKnockedOut = 1000;

// Wrench swings, `count` of them, each `gap` passes after the last one's key came up; with Right
// held through them for `right_held`.
void swings(RouteScript& r, int count, long gap, bool right_held = false) {
  if (right_held) r.down(kRight);
  for (int i = 0; i < count; ++i) r.hold(kWrench, 3).wait(gap);
  if (right_held) r.up(kRight);
}

// Swinging on the spot, turning to the other side every three swings, until pass `until`.
void turning_swings(RouteScript& r, long until) {
  for (int side = 0; r.now() < until; ++side) {
    r.hold(side % 2 == 0 ? kRight : kLeft, 1);
    swings(r, 3, 9);
  }
}

// The fight's keys, as a player plays it, from the pass he stands in the town (the generator
// seeded again there, so the same soldiers meet them in every run): a few steps right, over the
// quota's triggers, and the wrench on the first soldier, which jumps at him; on right towards the
// first shield soldier, swinging as it comes; then swinging and turning on the spot while the
// second soldier jumps to and fro over him and the shield soldier closes in, their shots knocking
// him about; a walk right after the second soldier and more turning swings finish him. The third
// knockout comes by kTownWon.
constexpr long kTownWon = 1700;
// Where he stands once the fight is won (the laboratory keeps the place), and a few steps in from
// the door on the way back.
constexpr int kWonAt = 1345, kPastTheQuota = 420;
// Where two spins in the laboratory leave him: each whirl carries him a little back.
constexpr int kAfterTheSpins = 1262;
void play_town_fight(RouteScript& r) {
  const long from = r.now();
  r.hold(kRight, 30);
  swings(r, 10, 7);
  r.wait(20).hold(kRight, 100);
  swings(r, 14, 9, true);
  turning_swings(r, from + 1500);
  r.hold(kRight, 60);
  turning_swings(r, from + kTownWon);
}

TEST_F(DemoRouteTownWon, FromANewGamesWalkTheTownsThreeKnockoutsEndItsFightAtTheDefaultDifficulty) {
  RouteScript r;
  across_the_islands_pool(r);
  r.hold(kRight, passes_to_walk(kOnTheRightBank, kTownDoorX)).wait(30).stop("town_door").tap(kDown);
  const long arrival = r.now() + kThroughADoor;
  seed_again(r.until(arrival)).stop("town").dump_state();
  for (long pass = arrival; pass < arrival + kTownWon; pass += 10) r.at(pass, "report");
  r.at(arrival + 41, "state").at(arrival + 451, "state");
  play_town_fight(r);
  // The end scenes and the laboratory's hand-over; then right to its door, back into the town.
  r.wait(60).stop("lab").state();
  // Two wrench spins there, which only the upgraded wrench turns into the arm's charge.
  r.hold(kWrench, 48).wait(4).hold(kWrench, 30);
  r.at(r.now(), "state values").wait(10);
  r.hold(kRight, passes_to_walk(kAfterTheSpins, kLabDoorX)).wait(30).stop("lab_door").tap(kDown).wait(kThroughADoor);
  r.stop("town_again");
  // Back out to the island by the door and straight in again, a few steps past the quota's place.
  r.hold(kRight, passes_to_walk(kTownsLabDoorX, kTownArrivalX)).wait(30).stop("out_door").tap(kDown).wait(kBriefLook);
  r.stop("island_again").tap(kDown).wait(kThroughADoor);
  r.hold(kRight, passes_to_walk(kTownArrivalX, kPastTheQuota)).wait(30).stop("back_in").state();
  const std::string out = play(r, "town-walk-");
  const std::map<long, Report> at = reports(out);
  const auto story_at = [&](long pass, const char* key) {
    return dumped_value(out, out.find("Input script: pass " + std::to_string(pass) + " "), "story flags", key);
  };
  const Report door = at_stop(at, r, "town_door"), town = at_stop(at, r, "town");
  ASSERT_EQ(door.room(), "vesh 1+") << door.line() << "\n" << out;
  EXPECT_LT(std::abs(feet_x(door) - kTownDoorX), 25) << door.line();
  ASSERT_EQ(town.room(), "vesh 5+") << town.line() << "\n" << out;
  EXPECT_EQ(feet_x(town), kTownArrivalX) << town.line();
  EXPECT_EQ(npcs_in(town).size(), 4u) << "two soldiers and two shield soldiers: " << town.line();
  EXPECT_EQ(story_at(arrival, "murderrate"), "") << "standing at the door starts no quota";

  // The first step in starts the quota of three; the first soldier, beaten a few steps from the
  // door, brings the counter down to 2.
  EXPECT_EQ(story_at(arrival + 40, "murderrate"), "3");
  EXPECT_EQ(story_at(arrival + 40, "murderrate2"), "1");
  const Report first = at.at(arrival + 450);
  const std::vector<ReportedNpc> soldiers = npcs_in(first);
  ASSERT_EQ(soldiers.size(), 4u) << first.line();
  EXPECT_EQ(soldiers[0].kind, kSoldier) << first.line();
  EXPECT_LT(soldiers[0].health, kKnockedOut) << "the first soldier lies beaten: " << first.line();
  EXPECT_EQ(story_at(arrival + 450, "murderrate"), "2") << "and counts";

  // Through the fight he keeps some health and stays in the town until the end scene takes him to
  // the laboratory; three of the four are out by then, which took the quota and its counter away.
  const Report* won = nullptr;
  bool in_the_lab = false;
  for (const auto& [pass, report] : at) {
    if (pass < arrival || pass > r.pass_of("lab")) continue;
    if (report.room() == "vesh 5+") {
      ASSERT_FALSE(in_the_lab) << "back in the town before the laboratory's door: " << report.line();
      won = &report;
    } else {
      ASSERT_EQ(report.room(), "vesh 4+") << report.line();
      in_the_lab = true;
    }
    EXPECT_GT(std::atof(report.field("health").c_str()), 0) << report.line();
  }
  ASSERT_NE(won, nullptr);
  int soldiers_out = 0, shields_out = 0;
  for (const ReportedNpc& n : npcs_in(*won)) {
    if (n.kind == kSoldier) soldiers_out += n.health < kKnockedOut;
    if (n.kind == kShieldSoldier) shields_out += n.health < kKnockedOut;
  }
  EXPECT_EQ(soldiers_out + shields_out, 3) << won->line();
  EXPECT_GE(shields_out, 1) << "a shield soldier beaten from behind: " << won->line();
  const long end = r.pass_of("lab");
  EXPECT_EQ(story_at(end, "murderrate"), "") << "the quota is over";
  EXPECT_EQ(story_at(end, "murderrate2"), "");
  EXPECT_NE(story_at(end, "soldier+900+640+vesh+5+"), "") << "the first soldier is remembered";
  for (const char* scene : {"veshfight2", "veshfight3"}) {
    EXPECT_NE(out.find(std::string("Load ./data\\scene\\") + scene), std::string::npos) << "the end scene " << scene;
  }

  // The laboratory: he stands where the fight left him and leaves with the upgraded wrench, which he
  // came in without.
  const Report lab = at_stop(at, r, "lab"), lab_door = at_stop(at, r, "lab_door"), town_again = at_stop(at, r, "town_again");
  ASSERT_EQ(lab.room(), "vesh 4+") << lab.line();
  EXPECT_LT(std::abs(feet_x(lab) - kWonAt), 25) << lab.line();
  EXPECT_EQ(story_at(arrival, story_flag::wrenchplus), kFirstWrench);
  EXPECT_EQ(story_at(end, story_flag::wrenchplus), kUpgradedWrench);
  // The room plays the scene after the hand-over (the second end scene) once the pickup is done.
  EXPECT_EQ(dumped_value(out, out.find("Input script: pass " + std::to_string(end) + " "), "scene variables", "cutscene_no"),
            "2");
  const std::string arm = "Game state, instance " + std::to_string(type_id::PlayerArm) + ".0:";
  const size_t arm_at = out.find(arm, out.find("Input script: pass " + std::to_string(end) + " "));
  ASSERT_NE(arm_at, std::string::npos);
  const std::string arm_line = out.substr(arm_at, out.find('\n', arm_at) - arm_at) + " ";
  const std::string charge_key = " v" + std::to_string(alt::PlayerArm::overdrive.index) + "=";
  const size_t charge = arm_line.find(charge_key);
  ASSERT_NE(charge, std::string::npos) << "no charge: " << arm_line;
  EXPECT_GE(std::atof(arm_line.c_str() + charge + charge_key.size()), kCharged) << arm_line;
  EXPECT_EQ(lab_door.room(), "vesh 4+") << lab_door.line();
  EXPECT_LT(std::abs(feet_x(lab_door) - kLabDoorX), 25) << lab_door.line();
  ASSERT_EQ(town_again.room(), "vesh 5+") << town_again.line();
  EXPECT_LT(std::abs(feet_x(town_again) - kTownsLabDoorX), 25) << town_again.line();
  EXPECT_EQ(story_at(r.pass_of("back_in"), story_flag::wrenchplus), kUpgradedWrench) << "the upgrade stays";

  // Back in, the won fight stays won: the soldiers left start no counter that could never end.
  const Report out_door = at_stop(at, r, "out_door"), back_in = at_stop(at, r, "back_in");
  EXPECT_LT(std::abs(feet_x(out_door) - kTownArrivalX), 25) << out_door.line();
  ASSERT_EQ(at_stop(at, r, "island_again").room(), "vesh 1+") << at_stop(at, r, "island_again").line();
  ASSERT_EQ(back_in.room(), "vesh 5+") << back_in.line();
  EXPECT_GT(feet_x(back_in), kPastTheQuota - 60) << back_in.line();
  EXPECT_EQ(story_at(r.pass_of("back_in"), "murderrate"), "") << "no quota again";
  EXPECT_EQ(story_at(r.pass_of("back_in"), "murderrate2"), "");
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "vesh 1+", "vesh 5+",
                                                       "vesh 4+", "vesh 5+", "vesh 1+", "vesh 5+"}));
}

}  // namespace town_won_test
