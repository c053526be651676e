// The mass-attack fighters' arena (house "27+", through door 27 of the jumps room) on the game
// binary, from a new game: the wrench taken in the start room, the jumps room (house 30+) walked
// over its tall wall to door 27 (x 1075), and Down there; the arrival lets the two fighters leap to
// their sides and opens their fight with the shared bar. The fight is played through the lockstep
// channel by the fighters' player (support/fights/mass_fighters_fight.h), who walks off to the
// middle between the fighters as they leap in and then swings at the fighter on the floor nearest
// to him, so that it holds for any start seed. What a player sees: every hit that lands takes 60
// off the bar, and however far a fighter runs or slides at him it stays inside the arena's walls,
// in the view the fight holds (x 960 to 2240); walked into the arena's left side he meets the wall
// there and keeps the room and the fight. All in one load of the room.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/fights/mass_fighters_fight.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"

namespace mass_fighters_arena_test {

using namespace demo_route;

class DemoRouteMass : public SlotRoute {};

constexpr long kDoor = kAtDoorPastTheWall;

// The view the fight holds, between its two walls.
constexpr double kViewLeft = 960, kViewRight = 2240;

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }

// The fighters' player for `passes` from the fight's opening, with a report every 20 passes; first,
// when `to_the_side`, Left held as the fight opens until his feet stay put short of x 1100, with a
// jump over a fighter on the floor in his way (stop "fighters_arena_side").
struct FightAWhile : LivePlayer {
  MassFightersPlayer fight{kDoor + 10, 60, MassWeapon::wrench};
  bool to_the_side = false;
  long passes = 0, opened = -1, side_until = -1, next_report = 0;
  double last_x = -1, hits_bar = -1;  // with hits_bar, done once the bar shows it or less
  bool done = false;
  void play(const Screen& s, Hands& h) override {
    if (done) return h.finish();
    if (opened < 0 && !to_the_side) {
      fight.play(s, h);
      opened = fight.fight_shown;
      return;
    }
    if (opened < 0) {
      if (s.pass() < kDoor + 10) return h.wait_until(kDoor + 10);
      if (!s.in_play() || s.boss_bar() <= 0 || s.in_scene()) return h.wait(2);
      opened = s.pass();
      h.look(type_id::N_Corner);
      h.stop("fighters_fight");
      h.press(kLeft);
      return h.wait(2);
    }
    if (side_until < 0) {
      // Left to the side, over a fighter on the floor in the way; there once his feet stay put.
      for (const ShownSprite& f : mass_fighters_shown(s)) {
        const double ahead = s.x() - f.x;
        if (ahead > 0 && ahead < 160 && f.y >= mass_fighters::kFloor - 20 && !h.holding(kJump)) h.tap(kJump, 20);
      }
      const bool still = std::abs(s.x() - last_x) < 0.5;
      last_x = s.x();
      if ((s.x() < 1100 && still) || s.pass() > opened + 900) {
        side_until = s.pass();
        h.release(kLeft);
        h.stop("fighters_arena_side");
      }
      return h.wait(3);
    }
    if (s.pass() >= opened + passes || (s.boss_bar() > 0 && s.boss_bar() <= hits_bar)) {
      h.release_all();
      h.stop("fighters_hit");
      done = true;
      return h.wait(5);
    }
    if (s.pass() >= next_report) {
      h.report();
      next_report = s.pass() + 20;
    }
    fight.play(s, h);
  }
};

RouteScript& into_the_arena(RouteScript& r) {
  to_jumps_room_door(r, jumps_room_door::kMassArena);
  return r.until(kDoor).tap(kDown).wait(kThroughADoor - 40).stop("fighters_entrance");
}

TEST_F(DemoRouteMass, SwingsTakeSixtyAHitAndTheFightersStayInsideTheArenasWalls) {
  RouteScript r;
  into_the_arena(r);
  FightAWhile player;
  player.passes = 1200;
  const LiveRun::Result run = play_live(r, player, kDoor + 4000);
  const std::map<long, Report> at = reports(run.log);
  const Report entrance = at_stop(at, r, "fighters_entrance"), fight = live_stop(run, at, "mass_fight"),
               swung = live_stop(run, at, "fighters_hit");
  ASSERT_EQ(entrance.room(), "house 27+") << entrance.line() << "\n" << run.log;
  ASSERT_TRUE(swung.found()) << run.log;
  EXPECT_EQ(fight.field("boss_bar"), "2750") << fight.line();
  EXPECT_EQ(fight.field("enemies"), "2") << fight.line();
  const double bar = number(swung, "boss_bar");
  EXPECT_LT(bar, 2750) << swung.line();
  EXPECT_EQ(std::fmod(2750 - bar, 60), 0) << "60 a hit: " << swung.line();
  // Both boxes hold the pool: the bar shows it above the floor of 1000.
  for (const ReportedNpc& b : npcs_in(swung)) EXPECT_EQ(b.health - 1000, bar) << swung.line();
  for (const auto& [pass, report] : at) {
    if (pass < player.fight.fight_shown || report.field("boss_bar") == "none") continue;
    for (const ReportedNpc& b : npcs_in(report)) {
      EXPECT_GE(b.x, kViewLeft) << "a fighter left the arena: " << report.line();
      EXPECT_LE(b.x, kViewRight) << "a fighter left the arena: " << report.line();
    }
  }
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 29+", "house 30+", "house 27+"})) << "a room loaded again";
}

// The fight holds the view on the arena (x 960 to 2240): walking left into its side meets the wall
// there and keeps the room and the fight (past the view's side the protagonist would leave the
// room, which would load again without them). The arrival stands inside the view it turns to, the
// room loaded once. Then swings at the one that closes in take the shared health down.
TEST_F(DemoRouteMass, TheMassAttackFightersHoldTheProtagonistInTheirArenaAndTakeWrenchHits) {
  RouteScript r;
  into_the_arena(r);
  FightAWhile player;
  player.to_the_side = true;
  player.passes = 2000;
  player.hits_bar = 2750 - 2 * 60;  // two hits
  const LiveRun::Result run = play_live(r, player, kDoor + 4000);
  const std::map<long, Report> at = reports(run.log);
  const Report entrance = at_stop(at, r, "fighters_entrance"), fight = live_stop(run, at, "fighters_fight"),
               side = live_stop(run, at, "fighters_arena_side"), hit = live_stop(run, at, "fighters_hit");
  ASSERT_EQ(entrance.room(), "house 27+") << entrance.line() << "\n" << run.log;
  ASSERT_TRUE(fight.found() && side.found() && hit.found()) << run.log;
  for (const Report& each : {fight, side, hit}) EXPECT_EQ(each.field("enemies"), "2") << each.line();
  EXPECT_NE(fight.field("boss_bar"), "none") << fight.line();
  EXPECT_EQ(side.room(), "house 27+") << side.line();
  EXPECT_NE(side.field("boss_bar"), "none") << side.line();
  EXPECT_GE(feet_x(side), 960) << "walked out of the held view: " << side.line();
  EXPECT_LT(feet_x(side), 1100) << "did not walk to the arena's side: " << side.line();
  EXPECT_LT(number(hit, "enemy_health"), number(fight, "enemy_health")) << fight.line() << "\n" << hit.line();
  EXPECT_LT(number(hit, "boss_bar"), number(fight, "boss_bar")) << fight.line() << "\n" << hit.line();
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 29+", "house 30+", "house 27+"})) << "a room loaded again";
}

// The fights past the jumps room's tall wall save no checkpoint of their own, and a death in the
// arena once tried again from the start room, a minute's walk and the wall's climb away. The save
// statue on the wall's top keeps one a few steps from door 27: a new game's walk that saves there
// and meets the fighters without a swing falls to their blows, and Try Again stands him at the
// statue, whence door 27 leads into the arena and its fight again.
TEST_F(DemoRouteMass, ADeathInTheArenaTriesAgainAtTheStatueOnTheTallWall) {
  struct FallThenComeBack : LivePlayer {
    long from = 0, back = -1, tried = -1, again = -1;
    bool saw_death = false;
    Tries tries;
    void play(const Screen& s, Hands& h) override {
      if (s.pass() < from) return h.wait_until(from);
      h.look(type_id::N_Corner);
      if (tries.on_death_screen(s, h)) {
        saw_death = true;
        return h.wait(5);
      }
      if (!s.in_play()) return h.wait(3);
      if (again >= 0) return h.finish();
      if (saw_death && tried < 0 && s.room() == "house 30+" && !s.in_scene()) {
        // A picture a second in, once the fade is over.
        if (back < 0) {
          back = s.pass();
          return h.wait(60);
        }
        tried = s.pass();
        h.stop("tried_again");
        return h.wait(30);
      }
      if (tried >= 0 && s.room() == "house 30+") {
        if (!walk_to(s, h, jumps_room_door::kMassArena, 6)) return h.wait(2);
        h.tap(kDown);
        return h.wait(20);
      }
      if (tried >= 0 && s.room() == "house 27+" && s.boss_bar() > 0 && !s.in_scene()) {
        again = s.pass();
        h.stop("arena_again");
        return h.wait(5);
      }
      // No swing: beside the nearest fighter until its blows take his health.
      const std::vector<ShownSprite> fighters = mass_fighters_shown(s);
      if (!saw_death && !fighters.empty()) walk_to(s, h, fighters.front().x, 60);
      h.wait(5);
    }
  } player;
  RouteScript r;
  over_the_tall_wall_by_the_statue(r, jumps_room_door::kMassArena, Difficulty::normal).wait(20).tap(kDown);
  player.from = r.now() + kThroughADoor;
  const LiveRun::Result run = play_live(r, player, r.now() + 12000);
  const std::map<long, Report> at = reports(run.log);
  const Report statue = at_stop(at, r, "wall_statue"), tried = live_stop(run, at, "tried_again"),
               again = live_stop(run, at, "arena_again");
  expect_tried_again_at_the_wall_statue(statue, tried, player.tries.deaths());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(again.found()) << "door 27 did not lead into the fight again";
  EXPECT_EQ(again.room(), "house 27+") << again.line();
  EXPECT_EQ(again.field("boss_bar"), "2750") << again.line();
}

}  // namespace mass_fighters_arena_test
