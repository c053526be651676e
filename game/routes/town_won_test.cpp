// The island town's fight (vesh 5+) won on the game binary at the default difficulty from a new
// game's walk: the villager's door 6 to the island, across its pool to the right bank, and door 14
// (x 880) into the town. No scene holds the soldiers there: the first one runs at him as he comes
// in. The first step off the door starts the kill quota (the counter shows 3), so the soldier
// beaten a few steps in counts; a shield soldier and the second soldier follow, and the third
// knockout ends the fight: the counter goes and the first end scene takes him, where he stands, to
// the laboratory (vesh 4+), which hands him the upgraded wrench and plays the scene after it; two
// spins there charge the arm, as only that wrench's do. Its door 20 leads back to the town beside
// the town's door to the island; out by that one and straight back in, the won fight stays won: no
// counter comes up again. Then on, as a player goes on with the upgraded wrench: nothing saves
// between the laboratory and the fights that need it, so the walk goes back out to the island,
// across its pool to the villager's room and one door back to the sixth room's statue, whose
// checkpoint it keeps for the runs chained after it (upgrade_walk.h). (Start point 12 plays the
// same fight after its opening scene: island_and_fortress_fights_test.cpp.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "game/routes/support/door_walk.h"
#include "game/routes/support/upgrade_walk.h"

namespace town_won_test {

using namespace demo_route;

class DemoRouteTownWon : public SlotRoute {};

// Of the wrench: a new game's and the laboratory's.
constexpr const char* kFirstWrench = "1";
constexpr const char* kUpgradedWrench = "2";
// The arm's charge at which the wrench is electrified; two spins of the upgraded wrench reach it.
constexpr double kCharged = 1000;
constexpr int kSoldier = 18, kShieldSoldier = 19;
// Six blows of 30 knock a soldier out (1160 to 980), three on its back a shield soldier (1080 to
// 990): below 1000 it lies beaten.
constexpr double kKnockedOut = 1000;


TEST_F(DemoRouteTownWon, FromANewGamesWalkTheTownsThreeKnockoutsEndItsFightAtTheDefaultDifficulty) {
  RouteScript r;
  town_walk_to_the_statue(r);
  const long arrival = r.pass_of("town");
  for (long pass = arrival; pass < arrival + kTownWon; pass += 10) r.at(pass, "report");
  r.at(arrival + 41, "state").at(arrival + 451, "state");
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
  // The room plays the scene after the hand-over (the second end scene), its step done once
  // ("postlab" 1), and that scene hands him back: he is no longer held in a scene, as he was for
  // good when the walk's story lacked the laboratory's first step.
  EXPECT_EQ(story_at(end, "postlab"), "1");
  EXPECT_EQ(lab.field("cutscene"), "-1") << "handed back: " << lab.line();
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

  // Free to swim, he crosses the pool back to the left bank and its door, and the sixth room's
  // statue saves the checkpoint with the upgraded wrench (the statue makes him whole too).
  const Report left_bank = at_stop(at, r, "left_bank"), statue = at_stop(at, r, "statue");
  EXPECT_EQ(left_bank.room(), "vesh 1+") << left_bank.line();
  EXPECT_LT(std::abs(feet_x(left_bank) - kOnTheLeftBank), 25) << "out of the water: " << left_bank.line();
  EXPECT_EQ(left_bank.field("water"), "0") << left_bank.line();
  ASSERT_EQ(statue.room(), "house 34+") << statue.line();
  EXPECT_LT(std::abs(feet_x(statue) - kStatueX), 25) << statue.line();
  EXPECT_EQ(statue.field("move1"), "19") << "the statue's page: " << statue.line();
  EXPECT_EQ(statue.field("health"), "100") << statue.line();
  EXPECT_EQ(story_at(r.pass_of("statue"), story_flag::wrenchplus), kUpgradedWrench);
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "vesh 1+", "vesh 5+", "vesh 4+",
                                                       "vesh 5+", "vesh 1+", "vesh 5+", "vesh 1+", "house 40+", "house 34+"}));
  keep_checkpoint(kUpgradeStatueSave);
}

}  // namespace town_won_test
