// The way on from the village square (blocky 12+) after its night fight, on the game binary, from
// the checkpoint the companion's scene saves ("village17" 12, the companion in the party, the
// arena's walls gone with the fight). Walking right up the two steps at x 1248 onto the ledge
// beyond the lift floor and on past x 1696 starts the ride out: the scooter, the soldier's
// grenade and the blast; then, each room's scenes playing by themselves while X moves their lines on, the craft ride of "13+", the jetty of
// the house's "3+", the drop into the water back in "13+" and the wake-up in the desert's "2+".
// There the protagonist is free again and walks through the door back to the jumps room.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"
#include "game/routes/support/slot_runs.h"

namespace village_square_way_out_test {

using namespace demo_route;

class DemoRouteVillage3 : public SlotRoute {};

// The checkpoint of the companion's scene: the protagonist where the scene frees him, on the lift
// floor and facing right, the companion in the party.
constexpr const char* kCheckpointSlot =
    "folder=\"blocky\nfile=\"12+\nposition=\"960,352\nfacing=1\nvillage17=12\nparty=\"2\n"
    "stackslots=3\ndifficulty=0\nlastsaveslot=1\n";

// A key held from `pass` for `passes`, as a line pair of the script.
std::string press(long pass, int key, long passes) {
  return std::to_string(pass) + " down " + std::to_string(key) + "\n" + std::to_string(pass + passes) + " up " +
         std::to_string(key) + "\n";
}

// The wake-up leaves the protagonist at x 16 of the desert's room; its door stands at x 400.
constexpr int kWokenX = 16, kDesertDoorX = 400;

TEST_F(DemoRouteVillage3, AfterTheSquaresFightThePlayerWalksOutAndTheNightGoesOnToTheDesert) {
  constexpr long kClimbFrom = kContinuedPlayFrom + 30, kRideAt = 500, kLinesFrom = 530, kLinesTo = 3950;
  RouteScript r;
  r.until(kContinuedPlayFrom).stop("square").dump_state();
  // Right to the steps at x 1248 and up them (a jump a step) onto the ledge, then on past x 1696.
  for (long jump : {kClimbFrom, kClimbFrom + 24, kClimbFrom + 48}) r.lines(press(jump, kJump, 14));
  r.hold(kRight, 150).until(kRideAt).stop("ride").dump_state();
  // X moves the scenes' lines on, every 33 passes until the wake-up's last line is behind.
  for (long pass = kLinesFrom; pass < kLinesTo; pass += 33) r.lines(press(pass, kJump, 2));
  r.until(1800).stop("craft");
  r.until(2300).stop("jetty");
  r.until(3000).stop("drop");
  r.until(3450).stop("woken");
  r.until(4100).stop("free").dump_state();
  r.hold(kRight, passes_to_walk(kWokenX, kDesertDoorX)).wait(30).stop("door");
  r.tap(kDown).wait(120).stop("back");
  const std::string log = play(kCheckpointSlot, r, "", "village3-");
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const std::string& name) { return at_stop(at, r, name); };
  const Report square = stop("square"), ride = stop("ride"), craft = stop("craft"), jetty = stop("jetty"),
               drop = stop("drop"), woken = stop("woken"), free = stop("free"), door = stop("door"), back = stop("back");
  for (const Report& report : {square, ride, craft, jetty, drop, woken, free, door, back}) ASSERT_TRUE(report.found()) << log;
  const auto dumped = [&](const std::string& name, const std::string& part, const std::string& key) {
    return dumped_value(log, log.find("Input script: pass " + std::to_string(r.pass_of(name)) + " "), part, key);
  };

  EXPECT_EQ(square.room(), "blocky 12+") << square.line();
  EXPECT_EQ(square.field("cutscene"), "-1") << square.line();
  EXPECT_EQ(dumped("square", "story flags", "village17"), "12");

  // Past x 1696 the ride out starts: the night's next step, the scripted walk to x 1706, the party
  // emptied and the companion's first line of the ride.
  EXPECT_EQ(ride.room(), "blocky 12+") << ride.line();
  EXPECT_EQ(ride.field("at"), "1706,160") << ride.line();
  EXPECT_EQ(ride.field("cutscene"), "1") << ride.line();
  EXPECT_EQ(ride.field("texts"), "229") << ride.line();
  EXPECT_EQ(dumped("ride", "story flags", "village17"), "13");
  EXPECT_EQ(dumped("ride", "story flags", "party"), "");

  // Each room of the night's way on holds the protagonist in its scene.
  EXPECT_EQ(craft.room(), "blocky 13+") << craft.line();
  EXPECT_EQ(jetty.room(), "house 3+") << jetty.line();
  EXPECT_EQ(drop.room(), "blocky 13+") << drop.line();
  EXPECT_EQ(woken.room(), "desert 2+") << woken.line();
  for (const Report& held : {craft, jetty, drop, woken}) EXPECT_EQ(held.field("cutscene"), "1") << held.line();

  // The wake-up hands him back with his health full, and he walks on.
  EXPECT_EQ(free.room(), "desert 2+") << free.line();
  EXPECT_EQ(free.field("cutscene"), "-1") << free.line();
  EXPECT_EQ(free.field("at"), std::to_string(kWokenX) + ",560") << free.line();
  EXPECT_EQ(std::atof(free.field("health").c_str()), 100) << free.line();
  EXPECT_EQ(dumped("free", "story flags", "village17"), "22");
  EXPECT_EQ(back.room(), "house 30+") << back.line();
  EXPECT_EQ(room_loads(log),
            (std::vector<std::string>{"blocky 12+", "blocky 13+", "house 3+", "blocky 13+", "desert 2+", "house 30+"}));
}

}  // namespace
