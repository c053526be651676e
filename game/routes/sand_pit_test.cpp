// The sand pit's section boss on the game binary, played with a player's keys from its start point
// (43, the protagonist at the door at x 200): the pit's walls keep him in, its scene hands over to
// the fight, the opening grab's five slams leave him 10 health; and, with the relaxed row picked,
// the arm gun's shots bring the bar down and the wall right of the fight stops him where the floor
// runs on out of the room. Each run loads the room once. What the fight draws at random is answered
// as a player answers it (the lockstep channel, support/play/live_play.h), so each run holds for any seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/slot_runs.h"

namespace sand_pit_test {

using namespace demo_route;

class DemoRouteSandPit : public SlotRoute {};

// The report of a stop, the live player's or the script's; an empty one without it.
Report stop_of(const LiveRun::Result& run, const RouteScript& r, const std::map<long, Report>& at, const char* name) {
  const auto live = run.stops.find(name);
  const long pass = live != run.stops.end() ? live->second : (r.stops().count(name) != 0 ? r.pass_of(name) : -1);
  return at.count(pass) != 0 ? at.at(pass) : Report();
}

double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }
double health_of(const Report& r) { return std::atof(r.field("health").c_str()); }

// The boss's logic box in a report ("npcs 5002:1500@1904:638,..."): its health, or -1 when absent.
double boss_health(const Report& r) { return npc_health(r, 5002); }

// Start point 43 with the relaxed row picked, then Right held into the pit: its scene walks him
// to x 580 and hands the fight over (the stop "in_the_fight").
RouteScript& into_the_relaxed_fight(RouteScript& r) {
  start_at_point(r, 43, Difficulty::relaxed);
  return r.down(kRight).wait(120).up(kRight).wait(160).stop("in_the_fight");
}

// Start point 43 puts the protagonist at the pit's door (x 200). Walked left, he stops at the wall
// at the room's side instead of leaving the room; walked right, past x 488 its scene walks him on
// to x 580 and starts the fight with the boss's 1500 on the bar. The fight opens with a grab whose
// five slams leave him 10 health (the stop once the screen shows them done). All in one load.
TEST_F(DemoRouteSandPit, TheWalledPitsFightOpensWithItsGrab) {
  struct Grabbed : LivePlayer {
    long from = 0;
    bool stopped = false;
    void play(const Screen& s, Hands& h) override {
      if (s.pass() < from) return h.wait_until(from);
      if (stopped) return h.finish();
      if (!s.in_play() || s.boss_bar() < 0 || s.health() > 10) {
        if (s.pass() > from + 1500) h.finish();
        return h.wait(5);
      }
      h.stop("slammed");
      stopped = true;
      h.wait(5);
    }
  };
  RouteScript r;
  start_at_point(r, 43);
  r.stop("arrived").hold(kLeft, 60).stop("left_wall");
  r.down(kRight).wait(120).up(kRight).wait(160).stop("walked_in");
  Grabbed player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, 4000, "sandpit-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) { return stop_of(run, r, at, name); };
  const Report arrived = stop("arrived"), left_wall = stop("left_wall"), walked_in = stop("walked_in"), slammed = stop("slammed");
  ASSERT_TRUE(slammed.found()) << run.log;
  EXPECT_EQ(arrived.room(), "veldrane 50+") << arrived.line();
  EXPECT_EQ(arrived.field("at"), "200,638") << arrived.line();
  EXPECT_EQ(left_wall.room(), "veldrane 50+") << left_wall.line();
  EXPECT_GE(x_of(left_wall), 32) << "stopped by the wall at the room's side: " << left_wall.line();
  EXPECT_LT(x_of(left_wall), 200) << left_wall.line();
  EXPECT_EQ(walked_in.field("at"), "580,638") << "the scene's walk: " << walked_in.line();
  EXPECT_EQ(walked_in.field("boss_bar"), "1500") << walked_in.line();
  EXPECT_EQ(boss_health(walked_in), 1500) << walked_in.line();
  EXPECT_EQ(health_of(slammed), 10) << "the five slams leave 10: " << slammed.line();
  EXPECT_EQ(slammed.field("boss_bar"), "1500") << slammed.line();
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"veldrane 50+"}) << "the room loaded again";
}

// From the same point with the relaxed row picked (the boss's blows cost no health there, and it
// grabs nowhere): walked in, the scene hands over to the fight at x 580; the arm gun's shots (C
// every quarter second, aimed by the gun itself) bring the bar down, 10 a hit, once the boss comes
// into their reach; then walking on right the protagonist stops at the wall right of the fight (its
// left face at x 2000), where the floor runs on to x 4270 and past its end he would fall out of the
// room and it would load again. Right is held until his feet have stood still past x 1800 for a
// third of a second: the punches that throw him back are walked off again.
TEST_F(DemoRouteSandPit, TheArmGunsShotsHurtTheBossAndTheWallRightOfTheFightStopsTheProtagonist) {
  struct ShotsThenTheWall : LivePlayer {
    long from = 0, still_since = -1, shot_at = -100;
    double last_x = -1;
    int phase = 0;
    void play(const Screen& s, Hands& h) override {
      if (s.pass() < from) return h.wait_until(from);
      if (s.pass() > from + 4000 || phase == 3) return h.finish();
      if (phase == 0) {
        if (s.boss_bar() > 0 && s.boss_bar() < 1500) {
          h.stop("shot");
          phase = 1;
          return h.wait(2);
        }
        if (s.pass() - shot_at >= 15) {
          h.tap(kShoot, 4);
          shot_at = s.pass();
        }
        return h.wait(1);
      }
      h.press(kRight);
      if (s.x() != last_x) still_since = s.pass();
      last_x = s.x();
      if (phase == 1 && s.x() > 1800 && s.pass() - still_since >= 20) {
        h.stop("at_wall");
        phase = 3;
        return h.wait(5);
      }
      h.wait(1);
    }
  };
  RouteScript r;
  into_the_relaxed_fight(r);
  ShotsThenTheWall player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, 6000, "sandpit-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) { return stop_of(run, r, at, name); };
  const Report fight = stop("in_the_fight"), shot = stop("shot"), at_wall = stop("at_wall");
  ASSERT_TRUE(at_wall.found()) << run.log;
  EXPECT_EQ(fight.field("at"), "580,638") << "the scene's walk: " << fight.line();
  const double bar = std::atof(shot.field("boss_bar").c_str());
  EXPECT_LT(bar, 1500) << shot.line();
  EXPECT_EQ(std::fmod(1500 - bar, 10), 0) << "10 a shot: " << shot.line();
  EXPECT_EQ(boss_health(shot), bar) << shot.line();
  EXPECT_EQ(at_wall.room(), "veldrane 50+") << at_wall.line();
  EXPECT_GT(x_of(at_wall), 1800) << at_wall.line();
  EXPECT_LT(x_of(at_wall), 2000) << "stopped at the wall: " << at_wall.line();
  EXPECT_EQ(at_wall.y(), 638) << "on the floor: " << at_wall.line();
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"veldrane 50+"}) << "the room loaded again";
}

// From the same point with the relaxed row picked: once the scene has handed over the fight at
// x 580, the gate its "close5" dropped stands drawn between him and the door (x 200) he came in by.
// Walked back left he stops at it, and Down there, the crouch, keeps him in the pit: the room does
// not load again.
TEST_F(DemoRouteSandPit, DuringTheFightTheDroppedGateKeepsTheDoorOutOfHisReach) {
  struct BackToTheDoor : LivePlayer {
    long from = 0, still_since = -1, crouched_from = -1;
    double last_x = -1;
    std::vector<ShownSprite> gate;
    void play(const Screen& s, Hands& h) override {
      if (s.pass() < from) return h.wait_until(from);
      if (s.pass() > from + 2000 || !gate.empty()) return h.finish();
      h.look(type_id::Gadget);
      if (crouched_from >= 0) {
        if (s.pass() - crouched_from < 60) return h.wait(1);
        h.stop("crouched");
        gate = s.sprites(type_id::Gadget);
        h.release_all();
        return h.wait(5);
      }
      h.press(kLeft);
      if (s.x() != last_x) still_since = s.pass();
      last_x = s.x();
      if (s.x() < 560 && s.pass() - still_since >= 20) {
        h.stop("stopped");
        h.hold_only({kDown});
        crouched_from = s.pass();
      }
      h.wait(1);
    }
  };
  RouteScript r;
  into_the_relaxed_fight(r);
  BackToTheDoor player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, 4000, "sandpit3-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) { return stop_of(run, r, at, name); };
  const Report fight = stop("in_the_fight"), stopped = stop("stopped"), crouched = stop("crouched");
  ASSERT_TRUE(crouched.found()) << run.log;
  EXPECT_EQ(fight.field("at"), "580,638") << "the scene's walk: " << fight.line();
  EXPECT_GT(x_of(stopped), 258) << "out of the reach of the door's Down (to 26 px right of its box, x 258): " << stopped.line();
  EXPECT_LT(x_of(stopped), 488) << stopped.line();
  EXPECT_EQ(crouched.room(), "veldrane 50+") << crouched.line();
  EXPECT_GT(x_of(crouched), 258) << "a blow may throw him about, but not past the gate: " << crouched.line();
  const bool drawn = std::any_of(player.gate.begin(), player.gate.end(), [&](const ShownSprite& g) {
    return g.right <= x_of(stopped) && g.left > 232 && g.bottom >= 630;
  });
  EXPECT_TRUE(drawn) << "a gate block drawn on the floor between him and the door: " << crouched.line();
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"veldrane 50+"}) << "the room loaded again";
}

// From the same point with the relaxed row picked, the fight won: C tapped every quarter second,
// walking toward the boss while it is drawn more than 400 px off. Once its bar is gone and the
// scene after its fall has let go, the gate is lifted: walked back left he comes past it to the
// door (x 168 to 232), and Down there takes him out to veldrane 31+.
TEST_F(DemoRouteSandPit, OnceTheBossHasFallenTheLiftedGateLetsHimOutByTheDoor) {
  struct WonThenOut : LivePlayer {
    long from = 0, shot_at = -100, free_since = -1, out_since = -1;
    int phase = 0;
    void play(const Screen& s, Hands& h) override {
      if (s.pass() < from) return h.wait_until(from);
      if (s.pass() > from + 30000 || phase == 4) return h.finish();
      h.look(type_id::N_Black2);
      if (phase == 0) {
        if (!s.in_scene() && s.shows_boss_bar() && s.boss_bar() > 0) phase = 1;
        return h.wait(1);
      }
      if (phase == 1) {
        if (!s.shows_boss_bar() || s.boss_bar() <= 0) {
          h.release_all();
          h.stop("won");
          phase = 2;
          return h.wait(1);
        }
        const std::vector<ShownSprite> boss = s.sprites(type_id::N_Black2);
        const double off = boss.empty() ? 0 : boss.front().x - s.x();
        if (std::abs(off) > 400) {
          h.hold_only({off > 0 ? kRight : kLeft});
        } else {
          h.release_all();
        }
        if (s.pass() - shot_at >= 15) {
          h.tap(kShoot, 4);
          shot_at = s.pass();
        }
        return h.wait(1);
      }
      if (phase == 2) {
        if (s.in_scene() || !s.in_play()) {
          free_since = -1;
          return h.wait(1);
        }
        if (free_since < 0) free_since = s.pass();
        if (s.pass() - free_since < 60) return h.wait(1);
        if (s.x() > 220) {
          h.hold_only({kLeft});
          return h.wait(1);
        }
        h.release_all();
        h.stop("at_the_door");
        phase = 3;
        return h.wait(10);
      }
      if (s.room() == "veldrane 50+") {
        h.hold_only({kDown});
        return h.wait(1);
      }
      h.release_all();
      // The stop once the new room has faded in.
      if (!s.in_play()) return h.wait(1);
      if (out_since < 0) out_since = s.pass();
      if (s.pass() - out_since < 90) return h.wait(1);
      h.stop("out");
      phase = 4;
      h.wait(30);
    }
  };
  RouteScript r;
  start_at_point(r, 43, Difficulty::relaxed);
  r.down(kRight).wait(120).up(kRight).wait(160).stop("walked_in");
  WonThenOut player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, 40000, "sandpit4-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) { return stop_of(run, r, at, name); };
  const Report won = stop("won"), door = stop("at_the_door"), out = stop("out");
  ASSERT_TRUE(won.found()) << run.log;
  EXPECT_LE(boss_health(won), 0) << "the boss beaten: " << won.line();
  ASSERT_TRUE(door.found()) << run.log;
  EXPECT_EQ(door.room(), "veldrane 50+") << door.line();
  EXPECT_LE(x_of(door), 220) << "past the gate to the door: " << door.line();
  ASSERT_TRUE(out.found()) << run.log;
  EXPECT_EQ(out.room(), "veldrane 31+") << out.line();
}

}  // namespace sand_pit_test
