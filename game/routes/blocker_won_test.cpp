// The blocker of the first fortress's arena "veldrane" "33+" won on the game binary at the normal
// difficulty, from a new game, played through the lockstep channel as a player plays it
// (support/walks/fortress_play.h, support/fights/blocker_fight.h): the keys answer what the screen shows, so the
// win holds whatever the run's seed (QUORVANE_ROUTE_SEED). A start point's story is past this fight
// (from point 43 on the arena stays empty), so the run takes the new game's way: the wrench in the
// start room, doors on through the sixth room and the villager's room to the city's room "15+",
// where the usurper's zone by the door hands over the third bullet kind and chooses it, back to the
// villager's room and its door 9 to the fortress "31+", run through with a jump at each soldier or
// shot that comes near, Down at the save statue by its right side (its checkpoint and full health)
// and at door 10 into the gate room "32+" (its own checkpoint), whose door 12 leads into the arena.
// There the scene walks him to the gate; a jump left over the pit
// brings the blocker in, a jump back right, and it walks at him and drops onto the spikes; crouched
// at the pit's edge, the charged usurper let go once it stands out of its hurt stagger swaps the
// two, and it drops in against the other end; out of the pit to the far side and again. Seven drops
// empty its bar.
//
// Tried and left: letting the charged usurper go as soon as the blocker's "Hurt" pose ends (its
// stagger's stamp follows, through which it cannot be seized: the beam does nothing); crouching
// where he lands (x 1840 and more, the beam stops at the shield from there). The crossing with the
// wrench swung at the rusher from the door (it charges on, and the hazard walker's grenades reach
// him while he stands) costs more health than running through.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "game/areas/area07/area07.h"
#include "game/routes/support/fights/blocker_fight.h"
#include "game/routes/support/walks/fortress_play.h"
#include "game/routes/support/play/slot_runs.h"

namespace blocker_won_test {

using namespace demo_route;

class DemoRouteBlocker : public SlotRoute {};

// The way from a new game to the arena, the fight, and the way out by the arena's door, with a
// death's Try Again back at the statue (its checkpoint) and on again from there.
struct BlockerRun : LivePlayer {
  FortressWalk walk{steps_to_the_fortress_with_the_usurper()};
  FortressCrossing crossing;
  BlockerFight fight;
  OutOfTheArena out;
  Tries tries;
  bool started = false;
  long arrived = -1, entrance = -1, won_at = -1, first_swap = -1;
  int ending = 0;
  bool arrival_seen = false;
  void play(const Screen& s, Hands& h) override {
    if (started && tries.on_death_screen(s, h)) {
      crossing.again();
      fight.again();
      return h.wait(2);
    }
    if (!walk.play(s, h)) return;
    started = true;
    if (!crossing.play(s, h)) return;
    if (arrived < 0 && s.in_play() && s.room() == "veldrane 33+") arrived = s.pass();
    if (arrived >= 0 && !arrival_seen && s.pass() >= arrived + 30) {
      arrival_seen = true;
      h.stop("blocker_arrival");
    }
    if (!fight.won()) {
      if (entrance < 0 && s.boss_bar() > 0) {
        entrance = s.pass();
        h.stop("blocker_entrance");
      }
      // A report every 10 passes of the long jump, for the view's check.
      const auto [long_from, long_to] = fight.long_jump();
      if (long_from >= 0 && long_to < 0 && s.pass() % 10 == 0) h.report();
      if (!fight.play(s, h) && fight.swaps() == 1 && first_swap < 0 && s.y() == blocker_arena::kPitFloor) {
        first_swap = s.pass();
        h.stop("blocker_first_swap");
      }
      return;
    }
    // Once the defeat lets him go (he moves with Right held): the beaten arena, then its door.
    const bool pressed = out.play(s, h);
    if (won_at < 0 && out.free_at() >= 0) {
      won_at = s.pass();
      h.stop("blocker_won");
      h.dump_state();
    }
    if (!pressed) return;
    if (ending == 0) {
      ending = 1;
      return h.wait(150);
    }
    if (ending == 1) {
      ending = 2;
      h.stop("blocker_way_back");
      return h.wait(5);
    }
    h.finish();
  }
};

// The route table's row, at length. The blocker drops onto the spikes at the end it comes from; its
// shield keeps shots off its front. After a swap it walks at the protagonist from his old place.
// At the second drop (370 on the bar) he jumps out of the pit to the left with Left held on: the
// arena's held view (x 1280 to 2560, its floor going on left of it) keeps him inside it, the fight
// on, and the arena is not loaded again (it was, from a landing at about x 1276, on the view's side).
TEST_F(DemoRouteBlocker, FromANewGameWithTheUsurperSevenDropsOntoThePitsSpikesBeatItAndTheArenaSaves) {
  RouteScript r;
  start_new_game(r);
  BlockerRun player;
  player.fight.hold_on_jumping_out_at(370, 200);
  const LiveRun::Result run = play_live(r, player, 16000);
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) {
    return live_stop(run, at, name);
  };
  EXPECT_EQ(stop("city").room(), "house 40+") << stop("city").line();
  EXPECT_EQ(stop("usurper_taken").field("bullet"), "3") << "the usurper's zone chooses it: " << stop("usurper_taken").line();
  EXPECT_EQ(stop("villager_back").room(), "house 40+") << stop("villager_back").line();
  // The statue past door 10: its page, and the health it gives back.
  ASSERT_TRUE(player.crossing.statue_page_seen()) << run.log;
  EXPECT_EQ(stop("statue_page").room(), "veldrane 31+") << stop("statue_page").line();
  EXPECT_EQ(stop("statue_page").field("health"), "100") << "the statue refills his health: " << stop("statue_page").line();
  ASSERT_EQ(stop("blocker_arrival").room(), "veldrane 33+") << stop("blocker_arrival").line() << "\n" << run.log;
  EXPECT_GT(feet_x(stop("blocker_arrival")), 1900) << "walked in from the arena's door (x 3000): " << stop("blocker_arrival").line();
  EXPECT_EQ(stop("blocker_entrance").field("boss_bar"), "550") << stop("blocker_entrance").line();
  // The first swap: he stands in the pit where the blocker lay (its floor at y 560), the blocker
  // on the floor (y 448) right of the pit where he stood.
  const Report swapped = stop("blocker_first_swap");
  EXPECT_EQ(swapped.y(), 560) << swapped.line();
  const std::optional<ReportedNpc> blocker = npc_in(swapped, fortress_box::blocker);
  ASSERT_TRUE(blocker.has_value()) << swapped.line();
  EXPECT_EQ(blocker->y, 448) << swapped.line();
  // Only the spikes hurt it: its bar falls 90 a drop, through 460 ... 10, in the last try.
  ASSERT_TRUE(player.fight.won()) << "not won in " << Tries::kTries << " tries; last pass " << run.last_pass;
  std::cout << "The blocker won in " << player.tries.deaths() + 1 << " tries, by pass " << player.won_at << "\n";
  std::vector<double> bars;
  for (const auto& [pass, bar] : player.fight.bars()) {
    if (bar == 550) bars.clear();
    bars.push_back(bar);
  }
  EXPECT_EQ(bars, (std::vector<double>{550, 460, 370, 280, 190, 100, 10}));
  // The long jump left at the second drop: held inside the view, the fight on.
  const auto [from, to] = player.fight.long_jump();
  ASSERT_GT(to, from) << "no long jump at the second drop";
  int left_most = 4000;
  for (auto it = at.lower_bound(from); it != at.upper_bound(to); ++it) {
    const Report& seen = it->second;
    EXPECT_EQ(seen.room(), "veldrane 33+") << seen.line();
    EXPECT_EQ(seen.field("newpause"), "0") << "no room change: " << seen.line();
    // The side holds his feet on the view's edge before he moves in the pass: they may end it
    // less than a pixel past it.
    EXPECT_GE(seen.view_x(), -1) << "in the view: " << seen.line();
    EXPECT_NE(seen.field("boss_bar"), "none") << "the fight goes on: " << seen.line();
    left_most = std::min(left_most, feet_x(seen));
  }
  EXPECT_LT(left_most, 1300) << "Left held to the view's side";
  // Beaten: the bar and the blocker gone, control back, the fight's keys cleared, a checkpoint.
  const Report won = stop("blocker_won");
  EXPECT_EQ(won.field("boss_bar"), "none") << won.line();
  EXPECT_FALSE(npc_in(won, fortress_box::blocker).has_value()) << won.line();
  const size_t dump = run.log.rfind("Game state, scene variables:");
  ASSERT_NE(dump, std::string::npos);
  EXPECT_EQ(dumped_value(run.log, dump, "scene variables", "behave"), "") << "the fight's keys are cleared";
  const Report back = stop("blocker_way_back");
  EXPECT_EQ(back.room(), "veldrane 32+") << "its door leads out: " << back.line();
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(std::vector<std::string>(rooms.end() - std::min<size_t>(rooms.size(), 3), rooms.end()),
            (std::vector<std::string>{"veldrane 32+", "veldrane 33+", "veldrane 32+"}))
      << "the arena loaded again: " << testing::PrintToString(rooms);
}

// From a new game by the villager's door 9 into the fortress "31+", whose right side has no way on:
// its door 10 (x 1180) is the way into the arena. Run through past its soldiers, Down at the statue
// against the right side (its page and checkpoint), then Right held into the side: the room's side
// holds him, the arena is not entered (entered by running off that side, the arena's scene walked
// him into the blocker, which stands between its left end and the gate, and held him there for
// good). Then back left among the soldiers, standing there until they have worn his health away:
// the death screen's Try Again puts him back by the statue, in the fortress, not in the start room
// (before the statue stood there, nothing on the way from a new game saved after the opening).
TEST_F(DemoRouteBlocker, TheFortresssRightSideIsNoWayOnAndADeathTriesAgainAtItsStatue) {
  struct SideAndDeath : LivePlayer {
    FortressWalk walk{steps_through_the_villagers_door(280, "fortress_door")};
    FortressCrossing crossing;
    Tries tries;
    int phase = 1;
    long since = 0, side_from = -1, side_to = -1, died = -1;
    Screen back;
    void play(const Screen& s, Hands& h) override {
      if (!walk.play(s, h)) return;
      if (phase == 1) {
        if (!s.in_play() || s.room() != "veldrane 31+") return h.wait(5);
        crossing.play(s, h);
        // The crossing goes on to door 10 once the statue is done; here the side instead.
        if (!crossing.statue_page_seen() || s.page() != 0) return;
        phase = 2;
        side_from = s.pass();
        h.release_all();
        h.press(kRight);
        return h.wait(1);
      }
      if (phase == 2 && s.pass() < side_from + 300) {
        h.report();
        return h.wait(10);
      }
      if (phase == 2) {
        side_to = s.pass();
        h.stop("at_the_side");
        h.release(kRight);
        phase = 3;
        return h.wait(2);
      }
      if (phase == 3) {
        if (tries.on_death_screen(s, h)) {
          if (died < 0) died = s.pass();
          return h.wait(2);
        }
        if (died >= 0) {
          phase = 4;
          return h.wait(2);
        }
        walk_to(s, h, 700, 10);
        return h.wait(5);
      }
      if (phase == 4 && s.in_play() && s.room() == "veldrane 31+" && s.y() == first_fortress::kFloor) {
        back = s;
        phase = 5;
        return h.wait(40);
      }
      if (phase == 5) {
        h.stop("tried_again");
        phase = 6;
        return h.wait(5);
      }
      if (phase == 6) h.finish();
    }
  };
  RouteScript r;
  start_new_game(r);
  SideAndDeath player;
  const LiveRun::Result run = play_live(r, player, 9000, "side_");
  const std::map<long, Report> at = reports(run.log);
  ASSERT_GT(player.side_to, player.side_from) << run.log;
  for (auto it = at.lower_bound(player.side_from); it != at.upper_bound(player.side_to); ++it) {
    EXPECT_EQ(it->second.room(), "veldrane 31+") << "the fortress's side is no way on: " << it->second.line();
    EXPECT_LE(feet_x(it->second), 1280) << it->second.line();
  }
  int right_most = 0;
  for (auto it = at.lower_bound(player.side_from); it != at.upper_bound(player.side_to); ++it) {
    right_most = std::max(right_most, feet_x(it->second));
  }
  EXPECT_GT(right_most, first_fortress::kStatue - 20) << "Right held into the side";
  // The death, and Try Again: the game goes on in the fortress, by the statue.
  ASSERT_GE(player.died, 0) << "no death among the soldiers; last pass " << run.last_pass;
  const Screen& back = player.back;
  EXPECT_EQ(back.room(), "veldrane 31+") << back.line();
  EXPECT_NEAR(back.x(), first_fortress::kStatue, 28) << "by the statue: " << back.line();
  EXPECT_LT(back.pass(), player.died + 400) << "the game goes on at once";
  EXPECT_EQ(back.y(), first_fortress::kFloor) << back.line();
  EXPECT_GT(back.health(), 0) << back.line();
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(rooms, (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "veldrane 31+", "veldrane 31+"}))
      << testing::PrintToString(rooms);
}

// From a new game through the fortress without its statue, door 10 and the gate room into the
// arena: once the blocker has come in with its bar (the row's jump left over the pit and back), he
// walks into the pit and stands on its spikes until he dies.
// Try Again goes on in the gate room by the checkpoint it saved on the way in (not at the start
// room's opening), and its door 12 leads into the arena again, where the scene walks him in once
// more and the blocker comes with its whole bar.
TEST_F(DemoRouteBlocker, ADeathInTheArenaTriesAgainInTheGateRoomAndTheBlockerComesAgain) {
  struct DeathInTheArena : LivePlayer {
    FortressWalk walk{steps_through_the_villagers_door(280, "fortress_door")};
    FortressCrossing crossing{false};
    BlockerFight fight;
    Tries tries;
    long first_bar = -1, died = -1, second_bar = -1;
    Screen back;
    bool tried_again = false;
    void play(const Screen& s, Hands& h) override {
      if (!walk.play(s, h)) return;
      if (first_bar >= 0 && tries.on_death_screen(s, h)) {
        if (died < 0) died = s.pass();
        crossing.again();
        fight.again();
        return h.wait(2);
      }
      // The first pass he stands in play after the death: where Try Again put him.
      if (died >= 0 && !tried_again) {
        if (!s.in_play() || s.y() != first_fortress::kFloor) return h.wait(1);
        tried_again = true;
        back = s;
      }
      if (!crossing.play(s, h)) return;
      // The fight as its row has it, until the blocker has come in with its bar.
      if (s.boss_bar() <= 0) return (void)fight.play(s, h);
      if (died < 0) {
        if (first_bar < 0) {
          first_bar = s.pass();
          h.release_all();
          h.stop("arena_first");
        }
        // Into the pit and onto the spikes at its right end, and stay there.
        walk_to(s, h, blocker_arena::kPitRight - 10, 2);
        return h.wait(1);
      }
      if (second_bar >= 0) return h.finish();
      second_bar = s.pass();
      h.stop("arena_again");
      return h.wait(5);
    }
  };
  RouteScript r;
  start_new_game(r);
  DeathInTheArena player;
  const LiveRun::Result run = play_live(r, player, 12000, "death_");
  const std::map<long, Report> at = reports(run.log);
  ASSERT_GE(player.first_bar, 0) << "the blocker never came; last pass " << run.last_pass << "\n" << run.log;
  EXPECT_EQ(live_stop(run, at, "arena_first").field("boss_bar"), "550");
  ASSERT_GE(player.died, 0) << "no death on the spikes; last pass " << run.last_pass;
  ASSERT_TRUE(player.tried_again) << run.log;
  const Screen& back = player.back;
  EXPECT_EQ(back.room(), "veldrane 32+") << "Try Again by the gate room's checkpoint: " << back.line();
  EXPECT_NEAR(back.x(), first_fortress::kGateRoomCheckpoint, 40) << back.line();
  EXPECT_GT(back.health(), 0) << back.line();
  ASSERT_GT(player.second_bar, player.died) << "the blocker did not come again; last pass " << run.last_pass;
  const Report again = live_stop(run, at, "arena_again");
  EXPECT_EQ(again.room(), "veldrane 33+") << again.line();
  EXPECT_EQ(again.field("boss_bar"), "550") << "a fight still to fight: " << again.line();
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(rooms, (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "veldrane 31+", "veldrane 32+",
                                             "veldrane 33+", "veldrane 32+", "veldrane 33+"}))
      << testing::PrintToString(rooms);
}

}  // namespace blocker_won_test
