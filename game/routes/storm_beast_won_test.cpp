// The storm fortress's beast on the game binary, won from a new game's walk at its default
// difficulty (Normal) by a player who answers what the screen shows (storm_beast.h): the wrench,
// the start room's door 1, the sixth room's door 2 and the villager's door 11 into the beast's
// room "veldraneb" "5+" at its door 11 (x 200), with the arm gun's standard shot alone; right
// along the room to door 17 (x 1320), where start point 55's door back from the gas boss's room
// sets a player down, and on past the trigger. Core 1 is shot from just short of the barrier
// before its wall; cores 2 and 3 from short of both swipes' reach when they show within the gun's
// reach (a jump where only its height reaches them); then the climbing body from below. A death
// tries again at the trigger's checkpoint, the beast rising at once. The pictures of the stops
// stay in the build folder (demo-route/).
//
// Tried and left: the earlier run of fixed keys (50 rounds of a step and seven shots, 282 jumps)
// won on its own seed only; standing in the swipes' shadow without jumping took core 3 but never
// core 2, which its lunge brings within reach only for a moment and only of a jump's height.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/fights/storm_beast.h"

namespace storm_beast_won_test {

using namespace demo_route;

class DemoRouteBeastWin : public SlotRoute {};

double bar(const Report& r) { return std::atof(r.field("boss_bar").c_str()); }

// Whether a report shows the beast: its cores' hit boxes, its body or its climbing body.
bool beast_in(const Report& r) {
  return !kind_health(r, -85).empty() || !kind_health(r, -86).empty() || !kind_health(r, -87).empty();
}

// From a new game to the storm fortress: the villager's door 11 leads to its door 11 (x 200);
// right from there to its door 17 (x 1320), short of the beast's trigger (x 1500). The rooms the
// walk enters, in order: kToTheStormFortress.
constexpr int kWalkArrival = 200, kDoor17 = 1320;
const std::vector<std::string> kToTheStormFortress = {"house 29+", "house 34+", "house 40+", "veldraneb 5+"};
RouteScript& to_door_17_from_a_new_game(RouteScript& r) {
  through_villagers_door(r, villagers_room_door::kStormFortress).wait(kThroughADoor);
  return r.hold(kRight, passes_to_walk(kWalkArrival, kDoor17)).wait(59);
}

// Right past the trigger, the fight by what the screen shows, and once the closing scene has
// loaded the room again at door 17, a walk right.
struct BeastFromTheWalk : StormFortressRun {
  long back_at_door_17 = -1, over = -1, walked = -1;
  void play(const Screen& s, Hands& h) override {
    if (!started(s, h)) return;
    if (tries.on_death_screen(s, h)) {
      beast = StormBeastPlayer(kStormBeastArena);  // the fight starts again
      return h.wait(5);
    }
    if (tries.out_of_tries() || s.pass() > from + 40000 || (walked > 0 && s.pass() > walked + 30)) return h.finish();
    report(s, h, 20);
    if (beast.part() == StormBeastPlayer::Part::climber && s.boss_bar() < 0) {
      // Beaten: the closing scene holds him, then the room loads again at door 17.
      // (A moment after it lets him go: the room's cover has lifted.)
      if (over < 0 && !s.in_scene() && std::abs(s.x() - kDoor17) < 60) {
        if (back_at_door_17 < 0) back_at_door_17 = s.pass();
        if (s.pass() >= back_at_door_17 + 40) {
          over = s.pass();
          h.release_all();
          h.stop("closing_scene_over");
        }
      }
      if (over < 0) return h.release_all();
      if (s.pass() < over + 60) return h.hold_only({kRight});
      if (walked < 0) {
        walked = s.pass();
        h.release_all();
        h.stop("walks_again");
      }
      return;
    }
    if (!walked_past_the_trigger(s, h)) return;
    if (s.boss_bar() < 0 && beast.part() == StormBeastPlayer::Part::first_core) return h.release_all();
    beast.play(s, h);
  }
};

// Past the trigger the beast rises with its three cores (the bar's 1350). They fall one by one,
// the bar showing what they have left; their loss breaks the beast open, and its climbing body
// (800 on the bar) falls to the shots from below. Beaten, the storm's closing scene holds the
// protagonist, then the room loads again at door 17 (x 1320) with his health full, and he walks
// on: the fight is not asked for again. As the trigger asks for the fight the game saves a
// checkpoint, so a death in it tries again in this room, not at the walk's last checkpoint, the
// start room's. All with the wrench and the arm gun's standard shot, no bombs, at the default
// difficulty.
TEST_F(DemoRouteBeastWin, FromANewGamesWalkTheArmGunsShotsBeatTheBeastAndTheProtagonistWalksAgain) {
  RouteScript r;
  to_door_17_from_a_new_game(r);
  BeastFromTheWalk player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, player.from + 41000, "beast_won_");
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const std::string& name) {
    return live_stop(run, at, name);
  };
  const Report entrance = stop("beast_entrance"), risen = stop("beast_risen");
  ASSERT_EQ(entrance.room(), "veldraneb 5+") << entrance.line() << "\n" << out;
  EXPECT_NEAR(feet_x(entrance), kDoor17, 20) << entrance.line();
  EXPECT_EQ(entrance.field("bullets"), "1,0,0,0,") << "the walk's arm gun: its standard shot alone: " << entrance.line();
  EXPECT_EQ(entrance.field("health"), "100") << entrance.line();
  EXPECT_EQ(bar(risen), 1350) << risen.line();
  EXPECT_EQ(kind_health(risen, -85), (std::vector<double>{800, 350, 200})) << risen.line();
  RecordProperty("tries", player.tries.deaths() + 1);
  EXPECT_LT(player.tries.deaths(), Tries::kTries);
  // The cores fall one by one, the bar with them; then the climbing body comes and goes.
  std::vector<bool> cores_left(4, false);
  long climber_from = -1, climber_gone = -1, held = -1;
  for (const long pass : player.reports) {
    const auto seen = at.find(pass);
    if (seen == at.end() || pass <= player.risen) continue;
    const Report& report = seen->second;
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
    if (climber_from >= 0 && held < 0 && report.in_scene()) held = pass;
  }
  EXPECT_TRUE(cores_left[3] && cores_left[2] && cores_left[1]) << "the cores fell one by one";
  ASSERT_GT(climber_from, 0) << "the beast never broke open; deaths: " << player.tries.deaths();
  ASSERT_GT(climber_gone, climber_from) << "the climbing body stood";
  EXPECT_GT(held, climber_from) << "the closing scene never held the protagonist";
  // The room loaded again by the closing scene, at door 17, his health full, the fight over; the
  // checkpoint the trigger saved, and a load of the room for each Try Again.
  const size_t in_the_fortress = out.find("veldraneb\\5+.lvl");
  ASSERT_NE(in_the_fortress, std::string::npos) << out;
  EXPECT_NE(out.find("Save ./data\\point", in_the_fortress), std::string::npos) << "no checkpoint in the beast's room";
  std::vector<std::string> loads = kToTheStormFortress;
  for (int death = 0; death < player.tries.deaths(); ++death) loads.push_back("veldraneb 5+");
  loads.push_back("veldraneb 5+");
  EXPECT_EQ(room_loads(out), loads) << "the walk's rooms, then the beast's room again at the closing scene's end";
  const Report over = stop("closing_scene_over"), walks = stop("walks_again");
  ASSERT_TRUE(over.found() && walks.found()) << "the closing scene never let him go";
  EXPECT_EQ(over.room(), "veldraneb 5+") << over.line();
  EXPECT_NEAR(feet_x(over), kDoor17, 60) << over.line();
  EXPECT_EQ(over.field("health"), "100") << over.line();
  EXPECT_GT(feet_x(walks), feet_x(over) + 150) << walks.line();
  for (const Report& after : {over, walks}) {
    EXPECT_EQ(after.field("boss_bar"), "none") << after.line();
    EXPECT_FALSE(beast_in(after)) << after.line();
  }
}

}  // namespace storm_beast_won_test
