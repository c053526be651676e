// The mountain's cave boss ("mountain" "19+") won on the game binary, played by what the screen
// shows (support/fights/cave_boss.h), at the normal difficulty, within three tries: from start
// point 29 (Normal taken on the difficulty page), out to "5+" past the battery's place and back
// in, which lets the boss rise; and from a new game (the villager's door 8, "5+" run across past
// the battery's place to its door 9), whose Try Again starts again at the cave's arrival. The arm
// gun's standard shot, which both games have chosen, does the work. The cave is dark, with one
// light on its floor in the middle of the fight.
//
// At Normal the creature's blade (held some 130 px ahead of it; its slash away reaches some 200)
// and its flips' landings cost 8.5 to 17 a blow, and so does the ball it throws: the player keeps
// 190 to 300 px off it while the cave's wall leaves him room to step back, runs from a flip (or,
// with the wall near, under one of its arcs to the open side), tells the stagger after a flip from
// a fall, jumps the thrown ball, leaves the stunned creature before it rises with a slash (past it
// when the wall is close behind him), and stands off the eye by 230 to 280 px.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/routes/support/fights/cave_boss.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"

namespace cave_boss_won_test {

using namespace demo_route;

class DemoRouteCave : public SlotRoute {
 protected:
  // The fight from the end of `r`'s keys, for at most `passes`.
  LiveRun::Result play_the_cave(RouteScript& r, long passes, LivePlayer& player, const std::string& prefix) {
    watch(r, passes);
    return play_live(r, player, r.now() + passes + 10, prefix);
  }
};

// Three tries of the whole fight, each as long as it can be: the creature's three falls take a try
// some 7000 passes, and the eye alone can hold its phase some 10500 more where it comes to rest at
// the light's edge, open only now and then as it creeps in; with the death screens and the
// arrivals between them three such tries end within 54000 passes, and the won stop comes 700
// later. A run that wins ends there.
constexpr long kFight = 54000;

// The boss beaten as the game shows it, checked on the run's reports (the boxes' health and place,
// which the player does not see) and its stops: the scene walks the protagonist to x 2240 and the
// fight starts with the bar at 880 (the orbit box's 660 and the eye's 220); the creature (kind
// -696, 1300) falls stunned at 1000 (its health then 200) and the orbit box (-698) hangs over it,
// 100 to 250 px above the floor, where the shots wear it down; with the orbit box spent the
// creature lies beaten and the eye (-699, 220) fights alone, its 220 on the bar; open in the light
// (at x 1920) it falls to the shots. The death sequence then clears the boss's keys, the bar goes
// and the checkpoint is saved.
void expect_the_cave_boss_beaten(const LiveRun::Result& run, const std::map<long, Report>& at, const CavePlayer& p) {
  const Report fight = live_stop(run, at, "cave_fight");
  ASSERT_EQ(fight.room(), kCaveRoom) << run.log.substr(run.log.size() - 4000);
  EXPECT_EQ(fight.field("boss_bar"), "880") << "the orbit's 660 and the eye's 220: " << fight.line();
  EXPECT_GT(npc_health(fight, kCreatureBox), 1000) << "of its 1300: " << fight.line();
  EXPECT_GE(p.stuns(), 1);
  // The cave's arrival saved a checkpoint before the fight: Try Again starts there.
  const size_t fight_line = run.log.find("Input script: pass " + std::to_string(run.stops.at("cave_fight")) + " ");
  EXPECT_NE(run.log.rfind("Save ./data\\point", fight_line), std::string::npos) << "a checkpoint before the fight";

  bool stunned = false;
  double orbit = 660;
  for (const auto& [pass, report] : at) {
    if (pass < p.fight() || (p.downed() > 0 && pass > p.downed())) continue;
    stunned = stunned || npc_health(report, kCreatureBox) == 200;
    const std::optional<ReportedNpc> box = npc_in(report, kOrbitBox);
    if (box && box->health < orbit && box->y > 0) {
      orbit = box->health;
      EXPECT_GE(560 - box->y, 100) << "it swings out over the creature: " << report.line();
      EXPECT_LE(560 - box->y, 450) << report.line();
    }
  }
  EXPECT_TRUE(stunned) << "the shots took it to 1000: stunned";
  EXPECT_LT(orbit, 660) << "the shots reach the orbit box";

  const Report alone = live_stop(run, at, "eye_alone");
  EXPECT_EQ(npc_health(alone, kCreatureBox), -1) << "the creature is beaten: " << alone.line();
  EXPECT_EQ(npc_health(alone, kOrbitBox), -1) << alone.line();
  EXPECT_EQ(npc_health(alone, kCaveEyeBox), 220) << alone.line();
  EXPECT_EQ(alone.field("boss_bar"), "220") << alone.line();
  const Report hurt = live_stop(run, at, "eye_hurt");
  const std::optional<ReportedNpc> eye = npc_in(hurt, kCaveEyeBox);
  ASSERT_TRUE(eye.has_value()) << hurt.line();
  EXPECT_LT(eye->health, 220) << hurt.line();
  EXPECT_NEAR(eye->x, 1920, 300) << "on the floor by the light: " << hurt.line();

  const Report won = live_stop(run, at, "won");
  EXPECT_EQ(won.field("boss_bar"), "none") << won.line();
  EXPECT_EQ(won.room(), kCaveRoom) << won.line();
  EXPECT_EQ(npc_health(won, kCaveEyeBox), -1) << won.line();
  EXPECT_EQ(npc_health(won, kArmourBox), -1) << "the boss's hit boxes go with it: " << won.line();
  EXPECT_EQ(state_dumped_at(run.log, p.won() + CavePlayer::kWonLook, "scene variables", "e_active"), "")
      << "the boss's keys are cleared";
  const auto after_the_bar = at.lower_bound(p.won());
  ASSERT_NE(after_the_bar, at.end());
  const size_t bar_gone = run.log.find("Input script: pass " + std::to_string(after_the_bar->first) + " ");
  EXPECT_NE(run.log.find("Save ./data\\point", bar_gone), std::string::npos) << "the checkpoint after the win";
}

TEST_F(DemoRouteCave, TheArmGunBeatsTheCaveCreatureAndThenTheEyeHeldOpenInTheLight) {
  RouteScript r;
  out_to_the_battery_and_back(r, Difficulty::normal);
  CavePlayer player(r.now(), r.now() + kFight);
  const LiveRun::Result run = play_the_cave(r, kFight, player, "");
  const std::map<long, Report> at = reports(run.log);
  EXPECT_EQ(at_stop(at, r, "battery_room").room(), "mountain 5+");
  expect_the_cave_boss_beaten(run, at, player);
  EXPECT_LE(player.tries.deaths(), Tries::kTries - 1) << "won within three tries";
  std::vector<std::string> loads{kCaveRoom, "mountain 5+"};
  loads.insert(loads.end(), 1 + player.tries.deaths(), kCaveRoom);
  EXPECT_EQ(room_loads(run.log), loads) << "a room loaded again, but for a Try Again";
}

// From a new game at the normal difficulty: the villager's door 8 (x 920) into the mountain's
// room (mountain 5+, at x 120), crossed by what it draws (AcrossTheMountainsRoom: on the floor
// under the eye that circles over the battery's place at x 300 and past the walker, one leap over
// the pounder once no eye hangs low over it) to its door 9, and Down there into the cave, whose
// scene walks him in and starts the fight. He reaches the door unhurt; a death in the cave tries
// again at its arrival.
TEST_F(DemoRouteCave, FromANewGameTheMountainsDoorLeadsToTheCaveWhoseCreatureAndEyeFallToTheArmGun) {
  struct AcrossToTheCave : LivePlayer {
    AcrossTheMountainsRoom walk;
    CavePlayer cave;
    long at_door = -1;
    explicit AcrossToTheCave(long from) : walk(from), cave(from, from + kFight) {}
    void play(const Screen& s, Hands& h) override {
      if (at_door >= 0) return cave.play(s, h);
      if (walk.play(s, h)) {
        at_door = s.pass();
        h.stop("cave_door");
      }
    }
  };
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kMountain).wait(kThroughADoor);
  AcrossToTheCave player(r.now());
  const LiveRun::Result run = play_the_cave(r, kFight, player, "cave-");
  const std::map<long, Report> at = reports(run.log);
  const Report door = live_stop(run, at, "cave_door");
  EXPECT_EQ(door.room(), "mountain 5+") << door.line();
  EXPECT_LT(std::abs(feet_x(door) - AcrossTheMountainsRoom::kDoor), 10) << "at the door: " << door.line();
  EXPECT_EQ(door.field("health"), "100") << "past the room's eyes, walker and pounder unhurt: " << door.line();
  expect_the_cave_boss_beaten(run, at, player.cave);
  EXPECT_LE(player.cave.tries.deaths(), Tries::kTries - 1) << "won within three tries";
  std::vector<std::string> loads{"house 29+", "house 34+", "house 40+", "mountain 5+"};
  loads.insert(loads.end(), 1 + player.cave.tries.deaths(), kCaveRoom);
  EXPECT_EQ(room_loads(run.log), loads) << "a room loaded again, but for a Try Again";
}

}  // namespace cave_boss_won_test
