// The first area's two fights of the demo route on the game binary, each from a saved slot in the
// jumps room (house 30+) at its door: the bridge (blocky 5+, door 5) and the village square at
// night (blocky 12+, door 13, past the night trigger). The reports show what a player sees: the
// room entered once, the fight's bar, the boss's health under the wrench, and the fight kept when
// the protagonist walks to the room's side or the introduction ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace bridge_and_square_test {

using namespace demo_route;

class DemoRouteBlocky : public SlotRoute {
 protected:
  // A saved game in the jumps room at `x`, with the wrench; the story has no night yet.
  static std::string jumps_room_slot(int x) {
    return "folder=\"house\nfile=\"30+\nposition=\"" + std::to_string(x) +
           ",560\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\nlastsaveslot=1\n";
  }
  Report at(const RouteScript& route, const std::string& stop) const {
    const auto found = reports_.find(route.pass_of(stop));
    return found == reports_.end() ? Report() : found->second;
  }
  std::string run(int x, const RouteScript& route) {
    const std::string log = play(jumps_room_slot(x), route);
    reports_ = reports(log);
    return log;
  }

 private:
  std::map<long, Report> reports_;
};

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// Door 5 to the bridge: the scene drops the flying craft and hands the fight over, with its bar.
// The fight holds the view on the one-screen room, and walking right meets the wall at its side
// instead of leaving for the square. Wrench swings reach the boss again and again as it lands
// (not once only), and its health falls on the bar.
TEST_F(DemoRouteBlocky, TheBridgeFightKeepsTheProtagonistOnTheBridgeAndTakesWrenchHits) {
  RouteScript r;
  r.wait(kContinuedPlayFrom).stop("bridge_door");
  r.tap(kDown).until(1300).stop("bridge_fight");
  r.hold(kRight, 200).stop("bridge_right_side");
  while (r.now() < 3400) r.tap(kWrench).wait(9);
  r.stop("bridge_hits");
  const std::string log = run(720, r);
  const Report fight = at(r, "bridge_fight"), side = at(r, "bridge_right_side"), hits = at(r, "bridge_hits");
  ASSERT_EQ(fight.room(), "blocky 5+") << fight.line() << "\n" << log;
  EXPECT_EQ(fight.field("boss_bar"), "700") << fight.line();
  EXPECT_EQ(side.room(), "blocky 5+") << "walked off the bridge: " << side.line();
  EXPECT_GT(x_of(side), 1100) << "did not walk to the bridge's right side: " << side.line();
  EXPECT_LE(x_of(side), 1248) << side.line();
  EXPECT_EQ(side.field("boss_bar"), "700") << side.line();
  // Each wrench hit takes 30; two or more have landed.
  EXPECT_LE(number(hits, "boss_bar"), 640) << hits.line();
  EXPECT_GT(number(hits, "boss_bar"), 0) << hits.line();
  EXPECT_EQ(hits.room(), "blocky 5+") << hits.line();
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 30+", "blocky 5+"})) << "a room loaded again";
}

// Past the night trigger, door 13 to the square: the square is at night, its boss built and
// dormant. Walking right starts the introduction (the companion runs in, the soldier's item
// bursts and wakes the boss); its end walls the arena and starts the fight, with the companion an
// ally and the bar up, in the same load of the room: the end once asked for the room again, and
// the square came back without a boss.
TEST_F(DemoRouteBlocky, TheVillageSquaresIntroductionEndsInTheArenaBossFight) {
  RouteScript r;
  r.wait(kContinuedPlayFrom).hold(kRight, 12).wait(20).stop("night_door");
  r.tap(kDown).wait(100).stop("square");
  r.hold(kRight, 150).wait(30).stop("square_introduction");
  // Confirm keys move the introduction's lines on.
  while (r.now() < 2300) r.wait(30).tap(kJump).wait(27);
  r.stop("square_fight");
  const std::string log = run(1090, r);
  const Report square = at(r, "square"), intro = at(r, "square_introduction"), fight = at(r, "square_fight");
  ASSERT_EQ(square.room(), "blocky 12+") << square.line() << "\n" << log;
  EXPECT_EQ(square.field("boss_bar"), "none") << square.line();
  EXPECT_EQ(intro.field("cutscene"), "1") << intro.line();
  EXPECT_EQ(fight.room(), "blocky 12+") << fight.line();
  EXPECT_EQ(fight.field("cutscene"), "-1") << "the introduction did not end: " << fight.line();
  EXPECT_NE(fight.field("boss_bar"), "none") << fight.line();
  // The boss's two hit boxes (550 and 230) and the companion, an ally of kind 100.
  EXPECT_EQ(fight.field("enemies"), "3") << fight.line();
  EXPECT_NE(fight.field("npcs").find("-10:550@"), std::string::npos) << fight.line();
  EXPECT_NE(fight.field("npcs").find("-11:230@"), std::string::npos) << fight.line();
  EXPECT_NE(fight.field("npcs").find("100:"), std::string::npos) << fight.line();
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 30+", "blocky 12+"})) << "a room loaded again";
}

}  // namespace
