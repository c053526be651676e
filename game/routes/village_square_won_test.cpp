// The village square's arena boss (blocky 12+) won on the game binary as a player wins it, from a
// new game's walk at Normal, within three tries: the wrench, the jumps room's tall wall, the save
// statue on its top (where a death's Try Again stands him) and door 13 past the night trigger, and
// Down there. The fight is played through the lockstep channel by the square's player
// (support/fights/village_square_fight.h), by what the screen draws: the introduction's lines moved
// on by X, the spear's bolt held and turned each time it comes up until the companion's shot stuns
// the boss (three times), then charged shots down from jumps over the boss's middle until the
// plate and the weak point are gone. The defeat shatters the boss and the lift lands; the
// companion's scene follows, with the health refilled, and hands control back on a checkpoint,
// with the arena's right wall gone. The same run then goes on as the player does: up the steps
// beyond the lift floor and on to the right the ride out starts, then the night: the scooter, the
// soldier's grenade and the blast; each room's scenes playing by themselves while X moves their
// lines on, the craft ride of "13+", the jetty of the house's "3+", the drop into the water back in
// "13+" and the wake-up in the desert's "2+", where the protagonist is free again and walks through
// the door back to the jumps room.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/fights/village_square_fight.h"

namespace village_square_won_test {

using namespace demo_route;

class DemoRouteVillageSquareWon : public SlotRoute {};

double health(const Report& r) { return std::atof(r.field("health").c_str()); }
bool has_npc(const Report& r, int kind) { return npc_in(r, kind).has_value(); }

// The wake-up leaves the protagonist at x 16 of the desert's room; its door stands at x 400.
constexpr int kWokenX = 16, kDesertDoorX = 400;

// The fight won, then the night's way on: from where the companion's scene leaves him (x 960),
// right up the two steps at x 1248 (a jump a step) onto the ledge, where the arena's right wall
// stood, and on past x 1696, where the ride out starts; X every 33 passes while a scene shows a
// line; once the desert's wake-up has let him go, right to its door and Down there.
struct WinAndRideOut : LivePlayer {
  explicit WinAndRideOut(long in_square) : fight(in_square) { fight.come_back_by("house 30+", jumps_room_door::kSquare); }
  VillageSquarePlayer fight;
  long way_on = -1, woken = -1, at_door = -1, door = -1, arrived = -1, in_jumps_room = -1, next_line = 0;
  std::map<std::string, long> rooms;  // the first pass of each room the way on shows in a scene
  std::set<std::string> pictured;
  void play(const Screen& s, Hands& h) override {
    if (fight.freed < 0) {
      fight.play(s, h);
      if (fight.freed >= 0) {
        way_on = s.pass() + 20;
        h.wait_until(way_on);
      }
      return;
    }
    if (door >= 0) {
      if (arrived >= 0) return h.finish();
      // In the jumps room again, a second in, once the door's fade is over.
      if (s.room() == "house 30+" && s.in_play() && !s.in_scene()) {
        if (in_jumps_room < 0) in_jumps_room = s.pass();
        if (s.pass() >= in_jumps_room + 60) {
          arrived = s.pass();
          h.stop("jumps_room");
        }
      }
      return h.wait(5);
    }
    // Right held for 150 passes, with a jump at each step.
    const long into = s.pass() - way_on;
    if (into == 0) h.press(kRight);
    if (into == 30 || into == 54 || into == 78) h.tap(kJump, 14);
    if (into == 150) h.release(kRight);
    for (long next : {30L, 54L, 78L, 150L}) {
      if (into < next) return h.wait_until(way_on + next);
    }
    // A stop a second into each room's scene, once its fade is over.
    const bool held = s.in_scene();
    if (held && rooms.count(s.room()) == 0) rooms[s.room()] = s.pass();
    if (held && rooms.at(s.room()) + 60 <= s.pass() && pictured.insert(s.room()).second) h.stop("ride_" + std::to_string(pictured.size()));
    if (held && !s.texts().empty() && s.pass() >= next_line) {
      h.tap(kJump);
      next_line = s.pass() + 33;
    }
    if (!held && s.room() == "desert 2+" && s.in_play()) {
      if (woken < 0) {
        woken = s.pass();
        h.stop("desert");
        h.dump_state();
        return h.wait(2);
      }
      if (at_door < 0 && walk_to(s, h, kDesertDoorX, 6)) {
        at_door = s.pass();
        return h.wait(30);  // standing still at the door
      }
      if (at_door >= 0) {
        h.stop("desert_door");
        h.tap(kDown);
        door = s.pass();
      }
    }
    h.wait(2);
  }
};

// The walk: to the jumps room's door 13 (x 1165) over its tall wall, past the night trigger at
// x 1120, which sets the night in a story that has no "village17" yet; Down there, and the square
// is at night with its boss built and dormant. The introduction's end walls the arena and puts the
// bar up at 920, with the companion an ally, in the same load of the room. Each stun takes a third
// of the round share (230) off the bar; the plate's 550 go in the cannon mode; the weak point's 230
// alone stand on the bar once it breaks, and three charged shots of 100 take them. The companion's
// scene refills his health and frees him on a checkpoint.
TEST_F(DemoRouteVillageSquareWon, FromANewGamesWalkTheSquaresBossIsBeatenAtNormalAndTheNightGoesOnToTheDesert) {
  RouteScript r;
  over_the_tall_wall_by_the_statue(r, jumps_room_door::kSquare, Difficulty::normal).wait(20).stop("night_door");
  r.tap(kDown).wait(100).stop("square").dump_state();
  WinAndRideOut player(r.now());
  const LiveRun::Result run = play_live(r, player, r.now() + 30000, "village2-");
  const std::string& log = run.log;
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const std::string& name) { return live_stop(run, at, name); };
  const auto dumped = [&](const std::string& name, const std::string& part, const std::string& key) {
    return first_region_dumped(log, run, name, part, key);
  };
  const Report door = at_stop(at, r, "night_door"), square = at_stop(at, r, "square");
  ASSERT_EQ(door.room(), "house 30+") << door.line() << "\n" << log;
  EXPECT_LT(std::abs(feet_x(door) - jumps_room_door::kSquare), 25) << door.line();
  ASSERT_EQ(square.room(), "blocky 12+") << square.line();
  EXPECT_EQ(square.field("boss_bar"), "none") << square.line();
  EXPECT_EQ(dumped_value(log, log.find("Input script: pass " + std::to_string(r.pass_of("square")) + " "), "story flags",
                         "village17"),
            "11")
      << "the night the trigger set, the square entered";

  const VillageSquarePlayer& fight = player.fight;
  const Report shown = stop("square_fight"), cannon = stop("square_cannon"), weak = stop("square_weak_shot"),
               won = stop("square_won"), rejoined = stop("square_rejoined"), free = stop("square_free");
  ASSERT_TRUE(won.found()) << "the bar never emptied; deaths " << fight.tries().deaths() << ", the last pass " << run.last_pass
                           << ", rooms " << ::testing::PrintToString(room_loads(log));
  ASSERT_TRUE(free.found()) << "the companion's scene never let him go; deaths " << fight.tries().deaths() << ", the last pass "
                            << run.last_pass << ", rooms " << ::testing::PrintToString(room_loads(log));
  // The introduction's end: the boss's two hit boxes (550 and 230) and the companion, an ally of
  // kind 100, the bar at 920.
  EXPECT_EQ(shown.field("cutscene"), "-1") << shown.line();
  EXPECT_EQ(npc_health(shown, -10), 550) << shown.line();
  EXPECT_EQ(npc_health(shown, -11), 230) << shown.line();
  EXPECT_TRUE(has_npc(shown, 100)) << shown.line();
  // The bar: three stuns of a third of 230 each, then the plate's share falling, then the weak
  // point's 230 alone, by whole charged shots of 100, to empty.
  const std::vector<double>& bars = fight.bars_seen;
  ASSERT_GE(bars.size(), 8u);
  EXPECT_EQ(bars[0], village_square::kBar);
  EXPECT_NEAR(bars[1], 920 - 230.0 / 3, 0.01);
  EXPECT_NEAR(bars[2], 920 - 2 * 230.0 / 3, 0.01);
  EXPECT_NEAR(bars[3], village_square::kStunned, 0.01);
  // The plate's break leaves the weak point's 230 alone on the bar; from there it only falls, a
  // charged shot taking 100, to empty.
  const auto weak_from = std::find(bars.begin() + 4, bars.end(), village_square::kWeakPoint);
  ASSERT_NE(weak_from, bars.end()) << ::testing::PrintToString(bars);
  for (auto b = bars.begin() + 4; b != weak_from; ++b) EXPECT_LT(*b, *(b - 1)) << "the plate's share only falls";
  bool charged_hit = false;
  for (auto b = weak_from + 1; b != bars.end(); ++b) {
    EXPECT_LT(*b, *(b - 1)) << "the weak point's health only falls";
    charged_hit = charged_hit || *(b - 1) - *b == 100;
  }
  EXPECT_TRUE(charged_hit) << ::testing::PrintToString(bars);
  EXPECT_EQ(bars.back(), 0);
  EXPECT_GT(health(cannon), 0) << "alive as the cannons open: " << cannon.line();
  // What he stands on and what he takes hold of show: the lift floor's deck under his feet as
  // the fight opens, the spear's bolt bright where it comes up.
  EXPECT_GT(village_square::deck_under_feet(Picture(folder() / "square_fight.png"), shown), 0.5) << shown.line();
  const Report bolt = stop("square_bolt");
  ASSERT_TRUE(bolt.found()) << "the spear's bolt never showed";
  EXPECT_GT(village_square::yellow_in_box(Picture(folder() / "square_bolt.png"), bolt, fight.first_bolt), 0.15)
      << bolt.line();
  // The weak-shot mode, as the first charged shot reaches the weak point: the plate's box gone,
  // and the companion following again and firing at the flyers.
  EXPECT_FALSE(has_npc(weak, -10)) << weak.line();
  EXPECT_TRUE(has_npc(weak, -11) && has_npc(weak, 100)) << weak.line();
  const std::string companion = dumped("square_weak_shot", "story flags", "100mode");
  EXPECT_TRUE(companion == "1" || companion == "4") << "following or firing, not resting as on the flung lift: " << companion;
  // The defeat: the companion's scene refills the health and speaks; its end frees the player on a
  // checkpoint, with the companion back in the party.
  EXPECT_EQ(rejoined.field("texts"), "225") << rejoined.line();
  EXPECT_EQ(free.field("cutscene"), "-1") << free.line();
  EXPECT_EQ(free.room(), "blocky 12+") << free.line();
  EXPECT_EQ(health(free), 100) << free.line();
  EXPECT_EQ(free.field("boss_bar"), "none") << "the boss stays beaten: " << free.line();
  EXPECT_EQ(dumped("square_free", "story flags", "party"), "2");
  EXPECT_EQ(dumped("square_free", "story flags", "village17"), "12") << "the night's step after the fight";
  const size_t emptied = log.find("Input script: pass " + std::to_string(run.stops.at("square_won")) + " ");
  ASSERT_NE(emptied, std::string::npos);
  EXPECT_NE(log.find("Save ./data\\point", emptied), std::string::npos) << "no checkpoint after the fight";

  // The night's way on: each room holds the protagonist in its scene, and the desert's wake-up
  // hands him back with his health full; he walks on through the desert's door.
  for (const char* room : {"blocky 13+", "house 3+", "desert 2+"}) EXPECT_EQ(player.rooms.count(room), 1u) << room;
  const Report desert = stop("desert"), jumps_room = stop("jumps_room");
  ASSERT_TRUE(desert.found()) << "the wake-up never let him go; the last pass " << run.last_pass << ", rooms "
                               << ::testing::PrintToString(room_loads(log));
  EXPECT_EQ(desert.room(), "desert 2+") << desert.line();
  EXPECT_EQ(desert.field("at"), std::to_string(kWokenX) + ",560") << desert.line();
  EXPECT_EQ(health(desert), 100) << desert.line();
  EXPECT_EQ(dumped("desert", "story flags", "village17"), "22");
  EXPECT_EQ(jumps_room.room(), "house 30+") << jumps_room.line();
  EXPECT_LT(fight.tries().deaths(), Tries::kTries);
  std::vector<std::string> rooms = {"house 29+", "house 30+", "blocky 12+"};
  for (const char* on : {"blocky 13+", "house 3+", "blocky 13+", "desert 2+", "house 30+"}) rooms.push_back(on);
  if (fight.tries().deaths() == 0) {
    EXPECT_EQ(room_loads(log), rooms);
  }
}

// The row's way over the tall wall can carry him past x 1120 in the air: from the wall's top, a
// jump with Right held for 12 passes flies high over where the night trigger once lay (a strip from
// x 1120 to 1152 that took only feet within 52 pixels of the floor) and lands him by door 13, so
// that this way found the square by day, with no boss and no fight. The trigger now lies where his
// feet stand as he takes the door. Down there: the square at night, and walking right its
// introduction, which puts the fight's bar up.
TEST_F(DemoRouteVillageSquareWon, OverTheTallWallInOneLeapTheNightTriggerCatchesHimInTheAir) {
  RouteScript r;
  take_the_wrench(r, Difficulty::normal);
  r.down(kRight).until(1066).hold(kJump, 8).until(1100);
  up_the_tall_wall(r);
  r.down(kRight).wait(4).hold(kJump, 20).wait(12).up(kRight).wait(60).stop("landed");
  const long door = r.now();
  r.tap(kDown).wait(100).stop("square").dump_state();
  struct ToTheFight : LivePlayer {
    VillageSquarePlayer fight;
    explicit ToTheFight(long from) : fight(from) {}
    void play(const Screen& s, Hands& h) override {
      if (fight.fight_shown >= 0) return h.finish();
      fight.play(s, h);
      if (fight.fight_shown >= 0) h.wait(5);
    }
  } player(door + 100);
  const LiveRun::Result run = play_live(r, player, door + 3000);
  const std::map<long, Report> at = reports(run.log);
  const Report landed = at_stop(at, r, "landed"), square = at_stop(at, r, "square");
  ASSERT_EQ(landed.room(), "house 30+") << landed.line();
  EXPECT_LT(std::abs(feet_x(landed) - jumps_room_door::kSquare), 20) << "landed by the door: " << landed.line();
  ASSERT_EQ(square.room(), "blocky 12+") << square.line() << "\n" << run.log;
  EXPECT_EQ(dumped_value(run.log, run.log.find("Input script: pass " + std::to_string(r.pass_of("square")) + " "), "story flags",
                         "village17"),
            "11")
      << "the night the trigger sets";
  const Report shown = live_stop(run, at, "square_fight");
  ASSERT_TRUE(shown.found()) << "no fight in the square";
  EXPECT_EQ(shown.field("boss_bar"), "920") << shown.line();
  // He stands on the lift floor, and it shows under his feet.
  ASSERT_GT(feet_x(shown), village_square::kLiftFloorLeft) << shown.line();
  EXPECT_GT(village_square::deck_under_feet(Picture(folder() / "square_fight.png"), shown), 0.5)
      << "the lift floor under his feet: " << shown.line();
}

// The square saves no checkpoint before its fight, and a death there from a new game's walk once
// tried again from the start room. The save statue on the jumps room's tall wall keeps one a few
// steps from door 13: a walk that saves there and stands in the square's fight without holding the
// spear's bolt falls to the boss, and Try Again stands him at the statue, whence the way to door 13
// passes the night trigger again and the square has its night and its fight.
TEST_F(DemoRouteVillageSquareWon, ADeathInTheSquareTriesAgainAtTheStatueOnTheTallWall) {
  struct FallThenComeBack : LivePlayer {
    VillageSquarePlayer intro;  // across the square and through the introduction's lines
    long back = -1, tried = -1, again = -1;
    Tries tries;
    explicit FallThenComeBack(long from) : intro(from) {}
    void play(const Screen& s, Hands& h) override {
      if (tries.on_death_screen(s, h)) return h.wait(5);
      if (again >= 0) return h.finish();
      if (tries.deaths() == 0) {
        if (intro.fight_shown < 0) return intro.play(s, h);
        // Beside the boss, the wrench left alone: its blows take his health.
        const std::vector<ShownSprite> boss = s.sprites(type_id::N_Controller);
        if (!boss.empty()) walk_to(s, h, std::min(village_square::kRightmost, boss.front().x + 80), 16);
        return h.wait(5);
      }
      if (!s.in_play()) return h.wait(3);
      if (s.room() == "house 30+" && tried < 0) {
        if (back < 0) {
          back = s.pass();
          return h.wait(60);  // the fade over
        }
        tried = s.pass();
        h.stop("tried_again");
        return h.wait(5);
      }
      if (s.room() == "house 30+") {
        if (!walk_to(s, h, jumps_room_door::kSquare, 6)) return h.wait(2);
        h.tap(kDown);
        return h.wait(20);
      }
      if (s.room() == "blocky 12+" && s.boss_bar() > 0 && !s.in_scene()) {
        again = s.pass();
        h.stop("square_again");
        return h.wait(5);
      }
      // In the square again: across it, X through the introduction's lines.
      if (s.in_scene()) {
        h.release(kRight);
        h.tap(kJump);
        return h.wait(33);
      }
      h.press(kRight);
      h.wait(5);
    }
  };
  RouteScript r;
  over_the_tall_wall_by_the_statue(r, jumps_room_door::kSquare, Difficulty::normal).wait(20).tap(kDown).wait(100);
  FallThenComeBack player(r.now());
  const LiveRun::Result run = play_live(r, player, r.now() + 20000);
  const std::map<long, Report> at = reports(run.log);
  const Report statue = at_stop(at, r, "wall_statue"), tried = live_stop(run, at, "tried_again"),
               again = live_stop(run, at, "square_again");
  expect_tried_again_at_the_wall_statue(statue, tried, player.tries.deaths());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(again.found()) << "door 13 did not lead into the square's fight again";
  EXPECT_EQ(again.room(), "blocky 12+") << again.line();
  EXPECT_EQ(again.field("boss_bar"), "920") << again.line();
}

}  // namespace village_square_won_test
