// The storm fortress's beast on the game binary, won with a player's keys from a new game's walk
// at its default difficulty (Normal): the wrench, the start room's door 1, the sixth room's door 2
// and the villager's door 11 into the beast's room "veldraneb" "5+" at its door 11 (x 200), with
// the arm gun's standard shot alone; right along the room to door 17 (x 1320), where start point
// 55's door back from the gas boss's room sets a player down, and on past the trigger. Its three
// cores shot with the arm gun, core 1 from before its wall, cores 2 and 3 while its swipes bring
// them low on the arena's left; then the climbing body from below. The pictures of the stops stay
// in the build folder (demo-route/).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/slot_runs.h"
#include "game/routes/support/storm_beast.h"

namespace storm_beast_won_test {

using namespace demo_route;

class DemoRouteBeastWin : public SlotRoute {};

double bar(const Report& r) { return std::atof(r.field("boss_bar").c_str()); }

// Whether a report shows the beast: its cores' hit boxes, its body or its climbing body.
bool beast_in(const Report& r) {
  return !kind_health(r, -85).empty() || !kind_health(r, -86).empty() || !kind_health(r, -87).empty();
}

double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// From a new game to the storm fortress: the villager's door 11 leads to its door 11 (x 200);
// right from there to its door 17 (x 1320), short of the beast's trigger (x 1500), and a second's
// stand. The rooms the walk enters, in order: kToTheStormFortress.
constexpr int kWalkArrival = 200, kDoor17 = 1320;
const std::vector<std::string> kToTheStormFortress = {"house 29+", "house 34+", "house 40+", "veldraneb 5+"};
RouteScript& to_door_17_from_a_new_game(RouteScript& r) {
  through_villagers_door(r, villagers_room_door::kStormFortress).wait(kThroughADoor);
  return r.hold(kRight, passes_to_walk(kWalkArrival, kDoor17)).wait(59);
}

// Past the trigger the beast rises with its three cores (the bar's 1350). Core 1 on its body
// wears down to the shots from before the wall; cores 2 and 3 come low only in its swipes, and
// the jumps' shots from short of their reach take them: the bar shows what the cores have left
// and falls with each. Their loss breaks the beast open; once its collapse lets him go, its
// climbing body (800 on the bar) falls to the shots from below. Beaten, the storm's closing scene
// holds the protagonist, then the room loads again at door 17 (x 1320) with his health full, and
// he walks on: the fight is not asked for again.
//
// The route table's row, at length, on the walk's game: the wrench and the arm gun's standard
// shot, no bombs, at the default difficulty. Once the protagonist stands a third of a second right
// of the arena's left wall he is out of both swipes' reach, so there is nothing to dodge there.
// The generator starts again from the route's seed as he stands at door 17; the counts of rounds
// at core 1 (50) and of jumps (282) are those with which runs from there won the fight: the fight
// turns on every pass of the keys, and other counts lost all his health or left a core standing.
// storm_beast_first_core_test.cpp plays core 1 alone, from start point 55.
TEST_F(DemoRouteBeastWin, FromANewGamesWalkTheArmGunsShotsBeatTheBeastAndTheProtagonistWalksAgain) {
  RouteScript r;
  to_door_17_from_a_new_game(r).stop("beast_entrance");
  const long fight_from = r.now();
  r.seed_at(fight_from);
  r.hold(kRight, 32).wait(149).stop("beast_risen");
  shoot_the_first_core(r, 50);
  r.wait(1);  // a pass between the runs of keys, as they were found
  shoot_the_low_cores(r, 282);
  // The collapse throws him to x 1504 and holds him there (keys do nothing) for some 12 seconds
  // from the cores' loss, which comes in the last jump: he waits until it lets him go.
  r.wait(716);
  shoot_the_climbing_body(r, 2400);
  r.wait(300);
  // Reports every 20 passes from the fight's start to the closing scene's end, which the rounds'
  // own reports could miss.
  for (long pass = fight_from, end = r.now(); pass < end; pass += 20) r.at(pass, "report");
  r.stop("closing_scene_over");
  r.hold(kRight, 60).wait(30).stop("walks_again").state();
  r.wait(120);
  const std::string out = play(r, "beast_won_");
  const std::map<long, Report> at = reports(out);
  const Report entrance = at_stop(at, r, "beast_entrance"), risen = at_stop(at, r, "beast_risen");
  ASSERT_EQ(entrance.room(), "veldraneb 5+") << entrance.line() << "\n" << out;
  EXPECT_NEAR(x_of(entrance), kDoor17, 20) << entrance.line();
  EXPECT_EQ(entrance.field("bullets"), "1,0,0,0,") << "the walk's arm gun: its standard shot alone: " << entrance.line();
  EXPECT_EQ(entrance.field("health"), "100") << entrance.line();
  EXPECT_EQ(bar(risen), 1350) << risen.line();
  EXPECT_EQ(kind_health(risen, -85), (std::vector<double>{800, 350, 200})) << risen.line();
  // The cores fall one by one, the bar with them; then the climbing body comes and goes.
  std::vector<bool> cores_left(4, false);
  long climber_from = -1, climber_gone = -1, held = -1;
  for (const auto& [pass, report] : at) {
    if (pass <= r.pass_of("beast_risen")) continue;
    const std::vector<double> cores = kind_health(report, -85);
    if (climber_from < 0 && !cores.empty()) {
      cores_left[cores.size()] = true;
      if (report.field("boss_bar") != "none") {
        EXPECT_EQ(bar(report), std::accumulate(cores.begin(), cores.end(), 0.0)) << report.line();
      }
    }
    const std::vector<double> climber = kind_health(report, -87);
    if (climber_from < 0 && !climber.empty()) {
      climber_from = pass;
      EXPECT_TRUE(cores.empty()) << report.line();
      EXPECT_EQ(climber, std::vector<double>{800}) << report.line();
    }
    if (climber_from >= 0 && climber_gone < 0 && climber.empty()) climber_gone = pass;
    if (climber_from >= 0 && held < 0 && report.field("cutscene") == "1") held = pass;
  }
  EXPECT_TRUE(cores_left[3] && cores_left[2] && cores_left[1]) << "the cores fell one by one";
  ASSERT_GT(climber_from, 0) << "the beast never broke open";
  ASSERT_GT(climber_gone, climber_from) << "the climbing body stood";
  EXPECT_GT(held, climber_from) << "the closing scene never held the protagonist";
  // The room loaded again by the closing scene, at door 17, his health full, the fight over.
  // As the trigger asks for the fight the game saves a checkpoint, so a death in it tries again
  // in this room, not at the walk's last checkpoint, the start room's.
  const size_t in_the_fortress = out.find("veldraneb\\5+.lvl");
  ASSERT_NE(in_the_fortress, std::string::npos) << out;
  EXPECT_NE(out.find("Save ./data\\point", in_the_fortress), std::string::npos) << "no checkpoint in the beast's room";
  std::vector<std::string> loads = kToTheStormFortress;
  loads.push_back("veldraneb 5+");
  EXPECT_EQ(room_loads(out), loads) << "the walk's rooms, then the beast's room again at the closing scene's end";
  const Report over = at_stop(at, r, "closing_scene_over"), walks = at_stop(at, r, "walks_again");
  EXPECT_EQ(over.room(), "veldraneb 5+") << over.line();
  EXPECT_NEAR(x_of(over), kDoor17, 60) << over.line();
  EXPECT_EQ(over.field("health"), "100") << over.line();
  EXPECT_NE(over.field("cutscene"), "1") << "still held: " << over.line();
  EXPECT_GT(x_of(walks), x_of(over) + 150) << walks.line();
  for (const Report& after : {over, walks}) {
    EXPECT_EQ(after.field("boss_bar"), "none") << after.line();
    EXPECT_FALSE(beast_in(after)) << after.line();
  }
}

}  // namespace
