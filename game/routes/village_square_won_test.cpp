// The village square's arena boss (blocky 12+) won on the game binary at the default difficulty,
// from a new game's walk: the wrench, the jumps room's tall wall and door 13 past the night
// trigger, the introduction, the three stuns through the spear, the cannon mode's plate broken by
// charged shots down from the lift floor, then the weak-shot mode, in which the companion is back
// on the attack and shoots the dropped flyers while three charged shots empty the weak point. The
// defeat shatters the boss and the lift lands; the companion's scene follows, with the health
// refilled, and hands control back on a checkpoint, with the arena's right wall gone. The run
// chained after it continues that checkpoint from the title, as a player who quit there does: up
// the steps beyond the lift floor and on to the right the ride out starts, then the night: the
// scooter, the soldier's grenade and the blast; each room's scenes playing by themselves while X
// moves their lines on, the craft ride of "13+", the jetty of the house's "3+", the drop into the
// water back in "13+" and the wake-up in the desert's "2+", where the protagonist is free again
// and walks through the door back to the jumps room.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/slot_runs.h"

namespace village_square_won_test {

using namespace demo_route;

class DemoRouteVillageSquareWon : public SlotRoute {};

double bar(const Report& r) { return std::atof(r.field("boss_bar").c_str()); }
double health(const Report& r) { return std::atof(r.field("health").c_str()); }
bool has_npc(const Report& r, int kind) { return npc_in(r, kind).has_value(); }

// The wake-up leaves the protagonist at x 16 of the desert's room; its door stands at x 400.
constexpr int kWokenX = 16, kDesertDoorX = 400;

// A key held from `pass` for `passes`, as a line pair of the script (the keys overlap).
std::string press(long pass, int key, long passes) {
  return std::to_string(pass) + " down " + std::to_string(key) + "\n" + std::to_string(pass + passes) + " up " +
         std::to_string(key) + "\n";
}

// The spear's bolt held and turned (a short press toward the spear, then the wrench every five
// passes), as the fight's first run does it.
void hold_the_spear(RouteScript& r, long pass, int toward) {
  r.lines(press(pass, toward, 2));
  for (int turn = 0; turn < 60; ++turn) r.lines(press(pass + 6 + 5 * turn, kWrench, 2));
}

// A charged shot down from a jump off the lift floor: the gun charges on the floor (ready after
// 45 passes of holding), the jump lifts him clear, Down aims the shot and letting C go fires it.
// The shot overheats the gun, which needs 200 passes to cool before it charges again, so the
// shots come 260 passes apart.
constexpr long kShotEvery = 260;
std::string charged_shot_down(long pass) { return press(pass, kShoot, 52) + press(pass + 40, kJump, 12) + press(pass + 44, kDown, 16); }

// The walk: to the jumps room's door 13 (x 1165) over its tall wall, past the night trigger at
// x 1120, which sets the night in a story that has no "village17" yet; Down there, and the square
// is at night with its boss built and dormant. Walking right plays the introduction (the companion
// runs in, the soldier's item bursts and wakes the boss), X moving its lines on; its end walls the
// arena and puts the bar up at 920, with the companion an ally, in the same load of the room (the
// end once asked for the room again, and the square came back without a boss). The fight's keys
// count from the pass Right is pressed in the square (kRightFrom). Three stuns bring the bar to
// 690 and the opening leads to the cannon mode: over the plate (x about 900) the charged shots
// break its 550 and the landing of the flung lift starts the weak-shot mode with the bar on the
// weak point's 230. The weak-shot mode's start calls the companion back from her rest on the lift,
// and she shoots the flyers the boss drops; three charged shots (100 each) empty the bar with
// health to spare. The defeat ends in the companion's scene: her line (text 225) is moved on with
// X, and the scene hands control back, with the health refilled, on a checkpoint.
//
// The route table's row, at length. The square's ground and the lift floor on the boss's back lie
// at y 352, over its pit. At each spear thrust the wrench holds on to the bolt, and turning it
// pulls the column's covers open; the companion runs clear and shoots. Keep her on the side away
// from the room's right wall, or she cannot run clear. A charged shot overheats the gun for over
// three seconds, hence a shot about every four and a half; not every one reaches the plate while
// the body bobs, so the shots go on until the weak point is empty. In the weak-shot mode the body
// sinks with the lift floor and the companion, back on the attack, shoots the flyers the boss
// drops. The defeat lands the lift; the companion's scene refills the health; its wall at x 384
// shuts the door at x 120 off, and it takes the arena's right wall away. This run wins at the
// default difficulty some 7,600 passes after the square's door, comes to the weak-shot mode with
// 30 health and is free on the checkpoint some 700 passes later.
constexpr long kSquareDoor = kAtDoorPastTheWall, kRightFrom = kSquareDoor + 103;
constexpr long kFightAt = kRightFrom + 1395, kCannonAt = kRightFrom + 4035, kFirstShot = kRightFrom + 4115;
constexpr int kShots = 14;
constexpr long kWeakFrom = kRightFrom + 6545, kWeakAt = kRightFrom + 6755, kWonBy = kRightFrom + 7615;
constexpr long kBeatenAt = kWonBy + 140, kRejoinedAt = kWonBy + 500, kFreeAt = kWonBy + 660;

// The checkpoint the square's won fight saves, kept for the run that goes on with the night.
constexpr const char* kSquareSave = "square-won";

RouteScript& walk_and_win_the_square(RouteScript& r) {
  to_jumps_room_door(r, jumps_room_door::kSquare);
  r.until(kSquareDoor - 10).stop("night_door");
  seed_again(r.until(kSquareDoor)).tap(kDown).until(kRightFrom).stop("square").dump_state();
  r.lines(press(kRightFrom, kRight, 200));
  for (int line = 0; line < 41; ++line) r.lines(press(kRightFrom + 180 + 33 * line, kJump, 2));
  for (long spear : {1505, 2568, 3629}) hold_the_spear(r, kRightFrom + spear, kLeft);
  r.lines(press(kRightFrom + 4055, kLeft, 36));
  for (int shot = 0; shot < kShots; ++shot) r.lines(charged_shot_down(kFirstShot + shot * kShotEvery));
  r.lines(press(kWonBy + 600, kJump, 2));
  for (long pass = kWeakFrom; pass < kWonBy; pass += 10) r.at(pass, "report");
  r.until(kRightFrom + 180).stop("square_introduction");
  r.until(kFightAt).stop("fight");
  r.until(kCannonAt).stop("cannon");
  r.until(kWeakAt).stop("weak_shot").dump_state();
  r.until(kWonBy).stop("won");
  r.until(kBeatenAt).stop("beaten");
  r.until(kRejoinedAt).stop("rejoined");
  return r.until(kFreeAt).stop("free").dump_state();
}

TEST_F(DemoRouteVillageSquareWon, FromANewGamesWalkTheSquaresBossIsBeatenAtTheDefaultDifficultyOnACheckpoint) {
  RouteScript r;
  walk_and_win_the_square(r);
  const std::string log = play(r, "village2-");
  keep_checkpoint(kSquareSave);
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const std::string& name) { return at_stop(at, r, name); };
  const Report door = stop("night_door"), square = stop("square"), intro = stop("square_introduction"),
               fight = stop("fight"), cannon = stop("cannon"), weak = stop("weak_shot"), won = stop("won"),
               beaten = stop("beaten"), rejoined = stop("rejoined"), free = stop("free");
  for (const Report& report : {door, square, intro, fight, cannon, weak, won, beaten, rejoined, free}) {
    ASSERT_TRUE(report.found()) << log;
  }
  const auto dumped = [&](const std::string& name, const std::string& part, const std::string& key) {
    return dumped_value(log, log.find("Input script: pass " + std::to_string(r.pass_of(name)) + " "), part, key);
  };

  // The walk: at door 13 past the night trigger; the square at night, its boss dormant.
  ASSERT_EQ(door.room(), "house 30+") << door.line();
  EXPECT_LT(std::abs(feet_x(door) - jumps_room_door::kSquare), 25) << door.line();
  ASSERT_EQ(square.room(), "blocky 12+") << square.line();
  EXPECT_EQ(square.field("boss_bar"), "none") << square.line();
  EXPECT_EQ(dumped("square", "story flags", "village17"), "11") << "the night the trigger set, the square entered";
  EXPECT_EQ(intro.field("cutscene"), "1") << intro.line();
  // The introduction's end: the boss's two hit boxes (550 and 230) and the companion, an ally of
  // kind 100, the bar at 920.
  EXPECT_EQ(fight.field("cutscene"), "-1") << "the introduction did not end: " << fight.line();
  EXPECT_EQ(bar(fight), 920) << fight.line();
  EXPECT_EQ(npc_health(fight, -10), 550) << fight.line();
  EXPECT_EQ(npc_health(fight, -11), 230) << fight.line();
  EXPECT_TRUE(has_npc(fight, 100)) << fight.line();
  EXPECT_NEAR(bar(cannon), 690, 0.01) << "three stuns: " << cannon.line();

  // The weak-shot mode: the plate's box gone, the bar on the weak point's 230, the lift floor sunk
  // with the body (the protagonist on it at y 462), and the companion following again and firing
  // at the flyers.
  EXPECT_EQ(bar(weak), 230) << weak.line();
  EXPECT_FALSE(has_npc(weak, -10)) << weak.line();
  EXPECT_TRUE(has_npc(weak, -11) && has_npc(weak, 100)) << weak.line();
  EXPECT_EQ(weak.y(), 462) << weak.line();
  const std::string companion = dumped("weak_shot", "story flags", "100mode");
  EXPECT_TRUE(companion == "1" || companion == "4") << "following or firing, not resting as on the flung lift: " << companion;

  // Each charged shot takes 100 off the weak point's 230, and he stands through it: the bar
  // only falls, by whole shots, to empty.
  std::vector<double> bars;
  for (auto it = at.lower_bound(kWeakFrom); it != at.end() && it->first < kWonBy; ++it) {
    const double now = bar(it->second);
    if (bars.empty() || now != bars.back()) bars.push_back(now);
    EXPECT_GT(health(it->second), 0) << it->second.line();
  }
  EXPECT_EQ(bars, (std::vector<double>{230, 130, 30, 0}));
  EXPECT_EQ(bar(won), 0) << won.line();

  // The defeat: the boss and its boxes gone; the companion's scene refills the health and speaks;
  // its end frees the player on a checkpoint, with the companion back in the party.
  EXPECT_EQ(beaten.field("boss_bar"), "none") << beaten.line();
  EXPECT_FALSE(has_npc(beaten, -11)) << beaten.line();
  EXPECT_EQ(rejoined.field("cutscene"), "1") << rejoined.line();
  EXPECT_EQ(rejoined.field("texts"), "225") << rejoined.line();
  EXPECT_EQ(health(rejoined), 100) << rejoined.line();
  EXPECT_EQ(free.field("cutscene"), "-1") << free.line();
  EXPECT_EQ(free.room(), "blocky 12+") << free.line();
  EXPECT_EQ(dumped("free", "story flags", "party"), "2");
  EXPECT_EQ(dumped("free", "story flags", "village17"), "12") << "the night's step after the fight";
  const size_t emptied = log.find("Input script: pass " + std::to_string(r.pass_of("won")) + " ");
  ASSERT_NE(emptied, std::string::npos);
  EXPECT_NE(log.find("Save ./data\\point", emptied), std::string::npos) << "no checkpoint after the fight";
  // The square loads once: no reload during the introduction, the fight or after it.
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 30+", "blocky 12+"}));
}

// The square's checkpoint that the won fight saved, continued from the title: he stands free where
// the companion's scene left him (x 960), and the way on is open. He walks right up the two steps
// at x 1248 (a jump a step) onto the ledge, where the arena's right wall stood, and on past x
// 1696: the ride out (X moves its lines on) plays on by itself through blocky 13+ (the craft
// ride), house 3+ (the jetty) and blocky 13+ again (the drop into the water) to desert 2+, where
// he wakes up free; its door 13 at x 400 leads back to the jumps room. The night's way on takes
// some 3,800 passes.
TEST_F(DemoRouteVillageSquareWon, TheSquaresCheckpointGoesOnWithTheNightToTheDesert) {
  if (!std::filesystem::exists(walk_save(kSquareSave))) {
    // Run alone, with no walk before it: the walk and the fight first, in this run's folder.
    RouteScript walk;
    walk_and_win_the_square(walk);
    play(walk, "village2-");
    keep_checkpoint(kSquareSave);
  }
  // The ride out's scenes, from the pass it starts (about kRideOut): X every 33 passes until the
  // wake-up's last line is behind; the rooms' scenes at these passes of the ride.
  constexpr long kClimbFrom = kContinuedPlayFrom + 80, kRideOut = kClimbFrom + 180;
  constexpr long kLinesFrom = kRideOut + 30, kLinesTo = kRideOut + 3450;
  constexpr long kCraft = kRideOut + 1300, kJetty = kRideOut + 1800, kDrop = kRideOut + 2500, kWoken = kRideOut + 2950,
                 kFree = kRideOut + 3600;
  RouteScript r;
  r.until(kContinuedPlayFrom).stop("continued").dump_state();
  r.lines(press(kClimbFrom, kRight, 150));
  for (long jump : {kClimbFrom + 30, kClimbFrom + 54, kClimbFrom + 78}) r.lines(press(jump, kJump, 14));
  r.until(kRideOut).stop("ride_out").dump_state();
  for (long pass = kLinesFrom; pass < kLinesTo; pass += 33) r.lines(press(pass, kJump, 2));
  r.until(kCraft).stop("craft");
  r.until(kJetty).stop("jetty");
  r.until(kDrop).stop("drop");
  r.until(kWoken).stop("woken");
  r.until(kFree).stop("desert").dump_state();
  r.hold(kRight, passes_to_walk(kWokenX, kDesertDoorX)).wait(30).stop("desert_door");
  r.tap(kDown).wait(120).stop("jumps_room");
  const std::string log = play_saved(walk_save(kSquareSave), r, "village2-");
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const std::string& name) { return at_stop(at, r, name); };
  const auto dumped = [&](const std::string& name, const std::string& part, const std::string& key) {
    return dumped_value(log, log.find("Input script: pass " + std::to_string(r.pass_of(name)) + " "), part, key);
  };
  const Report continued = stop("continued"), ride_out = stop("ride_out");
  ASSERT_EQ(continued.room(), "blocky 12+") << continued.line() << "\n" << log;
  EXPECT_EQ(continued.field("at"), "960,352") << continued.line();
  EXPECT_EQ(continued.field("cutscene"), "-1") << continued.line();
  EXPECT_EQ(continued.field("boss_bar"), "none") << "the boss stays beaten: " << continued.line();
  EXPECT_EQ(dumped("continued", "story flags", "village17"), "12");
  // The way on: the arena's right wall went with the companion's scene, and the ride out starts.
  EXPECT_EQ(ride_out.room(), "blocky 12+") << ride_out.line();
  EXPECT_EQ(ride_out.field("at"), "1706,160") << ride_out.line();
  EXPECT_EQ(ride_out.field("cutscene"), "1") << ride_out.line();
  EXPECT_EQ(dumped("ride_out", "story flags", "village17"), "13");
  EXPECT_EQ(dumped("ride_out", "story flags", "party"), "") << "the ride out empties the party";
  EXPECT_EQ(ride_out.field("texts"), "229") << "the companion's first line of the ride: " << ride_out.line();

  // Each room of the night's way on holds the protagonist in its scene.
  const Report craft = stop("craft"), jetty = stop("jetty"), drop = stop("drop"), woken = stop("woken"),
               desert = stop("desert"), desert_door = stop("desert_door"), jumps_room = stop("jumps_room");
  EXPECT_EQ(craft.room(), "blocky 13+") << craft.line();
  EXPECT_EQ(jetty.room(), "house 3+") << jetty.line();
  EXPECT_EQ(drop.room(), "blocky 13+") << drop.line();
  EXPECT_EQ(woken.room(), "desert 2+") << woken.line();
  for (const Report& held : {craft, jetty, drop, woken}) EXPECT_EQ(held.field("cutscene"), "1") << held.line();

  // The wake-up hands him back with his health full, and he walks on through the desert's door.
  EXPECT_EQ(desert.room(), "desert 2+") << desert.line();
  EXPECT_EQ(desert.field("cutscene"), "-1") << desert.line();
  EXPECT_EQ(desert.field("at"), std::to_string(kWokenX) + ",560") << desert.line();
  EXPECT_EQ(health(desert), 100) << desert.line();
  EXPECT_EQ(dumped("desert", "story flags", "village17"), "22");
  EXPECT_EQ(desert_door.room(), "desert 2+") << desert_door.line();
  EXPECT_EQ(jumps_room.room(), "house 30+") << jumps_room.line();
  EXPECT_EQ(room_loads(log),
            (std::vector<std::string>{"blocky 12+", "blocky 13+", "house 3+", "blocky 13+", "desert 2+", "house 30+"}));
}

}  // namespace
