// The summoner of the strait's arena "6+" won on the game binary as a player wins him, by the
// player of support/fights/summoner_fight.h: from start point 74 at the default difficulty
// (Normal), and from a new game at Normal that takes the fights room's bombs on its way to the
// storm fortress's door 13, in the same run. What a player sees: the intro
// walks him in past the summoner, who faces him; walked back up to the summoner and swinging the
// wrench, 30 a swing, his countdown runs out and the creature he calls fills the boss bar; bombs
// thrown straight up into its body take 40 a blast until its core bursts at half health, and from
// then on the standard shot fired straight up into it takes 10 a shot; at a fifth of its health
// the summoner collapses (he sits) and its life hangs on the body below it, under which the bombs
// go on; beaten, its bar empties, its body trembles, sinks and fades, the view goes black and the
// closing scene leads on to "7+", some twenty seconds after the bar emptied. The arena loads once
// a try.
//
// What a try holds at Normal: a hit costs 0.85 of its damage, 8.5 for the nails', the beams', a
// minion's dash and the summoner's touch (10), 12.75 for a column's and the ring's (15), and a try
// holds 100. The ring the core's burst releases hurts within its shown width of its middle, twice
// the demo's 32 px picture times its depth (1 to 1.5 on its near side), so up to 96 px; under the
// body, where the shots and bombs reach it, its line runs 107 px or more above his middle and it
// passes over him; it reaches him only where its tilted line dips to the ground far to one side,
// where a nail's walk can take him. Played from start point 74, this player won at seeds 1 to 16 (each on
// its first try, 2.25 to 83 health left at the lowest), 21, 33 and 40; from a new game at seeds 1
// to 16, 21, 33 and 40, on the first try but at seeds 8 and 10, where it won on the second.
//
// Why a player saw nothing follow the emptied bar (start point 74, the row's keys): the
// creature's end takes 1200 passes from the bar's emptying to the closing scene (the body's
// tremble 500, its fall and fade 250, then the summoner's glow dying and the fade to black), which
// the row did not say; a player who stopped 900 passes on had not reached the fade. The summoner's
// own life box keeps what the wrench left of it: the creature's defeat, not his health, ends the
// fight.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/fights/summoner_fight.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"

namespace summoner_won_test {

using namespace demo_route;

class DemoRouteSummoner : public SlotRoute {};

constexpr const char* kArena = kSummonerArena;
constexpr int kSummoner = kSummonerBox;


// What the fight shows: the wrench's swings took 30 each off the summoner until the creature rose
// with its 3750 on the bar; the blasts took it down 40 at a time to half health, the standard
// shot on 10 at a time to empty; the closing scene led on to "7+" some 1200 passes after the bar
// emptied, within three tries.
void expect_summoner_won(const SummonerPlayer& p, const LiveRun::Result& run, const std::map<long, Report>& at) {
  ASSERT_GE(p.creature_from, 0) << "the creature never rose";
  // The summoner's life box as the creature rose, from the stop's report.
  const double at_the_rise = npc_health(live_stop(run, at, "summoner_creature"), kSummoner);
  EXPECT_GT(at_the_rise, 0) << "the swings alone do not beat him";
  EXPECT_LT(at_the_rise, 7000);
  EXPECT_EQ(static_cast<long>(7000 - at_the_rise) % 30, 0) << "30 a swing: " << at_the_rise;
  ASSERT_FALSE(p.creature_bars.empty());
  EXPECT_EQ(p.creature_bars.front(), 3750);
  bool halved = false, shot = false;
  for (size_t i = 0; i + 1 < p.creature_bars.size(); ++i) {
    const double before = p.creature_bars[i], now = p.creature_bars[i + 1];
    if (now < 0) continue;
    EXPECT_LE(now, before);
    // Until its core bursts at half health only the blasts hurt it, 40 each; after, a shot 10.
    if (before > 1875) {
      EXPECT_EQ(static_cast<long>(3750 - now) % 40, 0) << "40 a blast: " << now;
    }
    EXPECT_EQ(static_cast<long>(3750 - now) % 10, 0) << now;
    shot = shot || (before <= 1875 && before - now == 10);
    halved = halved || now <= 1875;
  }
  EXPECT_TRUE(halved) << "the blasts went on hurting it past half health";
  EXPECT_TRUE(shot) << "the standard shot hurts it once its core has burst";
  std::printf("The summoner's creature: %d deaths, the lowest health %.2f\n", p.tries.deaths(), p.lowest_health);
  ASSERT_GE(p.emptied, 0) << "the bar never emptied; deaths " << p.tries.deaths();
  EXPECT_LT(p.tries.deaths(), Tries::kTries);
  ASSERT_GE(p.led_on, 0) << "no way on after the bar emptied";
  EXPECT_GT(p.led_on - p.emptied, 1000) << "the creature's end plays out first";
  EXPECT_LT(p.led_on - p.emptied, 1400) << "about twenty seconds";
}

constexpr long kFightPasses = 40000;

// The rooms loaded from the arena on: the arena once a try (a death's Try Again loads it again),
// then the strait's next room.
std::vector<std::string> the_arena_each_try_then_on(const SummonerPlayer& p) {
  std::vector<std::string> rooms(static_cast<size_t>(p.tries.deaths() + 1), kArena);
  rooms.push_back("strait 7+");
  return rooms;
}

TEST_F(DemoRouteSummoner, FromItsPointTheWrenchRaisesTheCreatureAndBombsUnderItsBodyBeatIt) {
  RouteScript r;
  start_at_point(r, 74);
  r.stop("summoner_entrance");
  SummonerPlayer p;
  p.from = r.now() + 100;
  const LiveRun::Result run = play_live(r, p, r.now() + kFightPasses, "summoner-");
  const std::map<long, Report> at = reports(run.log);
  EXPECT_EQ(at_stop(at, r, "summoner_entrance").room(), kArena) << at_stop(at, r, "summoner_entrance").line();
  expect_summoner_won(p, run, at);
  EXPECT_EQ(p.next_room.room(), "strait 7+") << p.next_room.line();
  EXPECT_EQ(room_loads(run.log), the_arena_each_try_then_on(p)) << "the arena loaded again";
}

// The strait's arena entered from the storm fortress's door 13 (x 600): he comes in at its door at
// the right end (x 3600); Down at the save statue a step left of it (x 3480) saves the checkpoint
// (the arena saves none of its own) as its page opens, Escape closes the page, and Left held past
// x 1760 plays the intro, which walks him to x 1560 as the fight begins. Stops "arena_door",
// "statue".
constexpr int kArenaDoor = 3600, kArenaStatue = 3480;
RouteScript& into_the_arena_by_its_statue(RouteScript& r) {
  through_door_at(r, 200, 600).stop("arena_door");
  r.hold(kLeft, passes_to_walk(kArenaDoor, kArenaStatue)).wait(30).tap(kDown).wait(60).stop("statue").tap(SDLK_ESCAPE).wait(40);
  return r.down(kLeft);
}

// The statue's checkpoint as the stops show it: in the arena by its door, the page open, and the
// checkpoint saved since the arena's arrival.
void expect_the_statues_checkpoint(const std::map<long, Report>& at, const RouteScript& r, const std::string& log) {
  const Report door = at_stop(at, r, "arena_door"), statue = at_stop(at, r, "statue");
  EXPECT_EQ(door.room(), kArena) << door.line();
  EXPECT_EQ(feet_x(door), kArenaDoor) << "at the arena's door: " << door.line();
  EXPECT_EQ(door.field("boss_bar"), "none") << "the fight still to come: " << door.line();
  EXPECT_NEAR(feet_x(statue), kArenaStatue, 16) << statue.line();
  EXPECT_NE(statue.field("newpause"), "0") << "the statue's page: " << statue.line();
  const auto line_of = [&](const char* stop) { return log.find("Input script: pass " + std::to_string(r.pass_of(stop)) + " "); };
  const size_t arrived = line_of("arena_door"), at_statue = line_of("statue");
  ASSERT_TRUE(arrived != std::string::npos && at_statue != std::string::npos);
  EXPECT_LT(log.find("Save ./data\\point", arrived), at_statue) << "a checkpoint at the arena's statue";
}

// From a new game at the default difficulty: the fights room's bombs first, for only blasts hurt
// the creature and the villager's doors bring none: Down at their zone (x 183, where he comes in)
// takes them and chooses them, and the fights room's, the hall's, White's and the villager's doors
// lead to the storm fortress (at x 200); its door 13 and the arena's statue; the fight as from
// start point 74, the bombs already chosen. The arena loads once a try.
TEST_F(DemoRouteSummoner, FromANewGameTheFightsRoomsBombsBeatTheCreature) {
  RouteScript r;
  to_storm_fortress_with_the_bombs(r);
  into_the_arena_by_its_statue(r).stop("summoner_entrance");
  SummonerPlayer p;
  p.from = r.now() + 100;
  const LiveRun::Result run = play_live(r, p, r.now() + kFightPasses, "summoner-walk-");
  const std::map<long, Report> at = reports(run.log);
  EXPECT_EQ(at_stop(at, r, "difficulty").field("row"), "1") << "the default row: " << at_stop(at, r, "difficulty").line();
  const Report bombs = at_stop(at, r, "bombs");
  EXPECT_EQ(bombs.field("bullets"), "1,1,0,0,") << "the bombs taken: " << bombs.line();
  EXPECT_EQ(bombs.field("bullet"), "2") << "and chosen: " << bombs.line();
  EXPECT_EQ(at_stop(at, r, "summoner_entrance").room(), kArena) << at_stop(at, r, "summoner_entrance").line();
  expect_summoner_won(p, run, at);
  expect_the_statues_checkpoint(at, r, run.log);
  std::vector<std::string> rooms = kWithTheBombsToTheStormFortress;
  rooms.push_back("veldraneb 5+");
  for (const std::string& room : the_arena_each_try_then_on(p)) rooms.push_back(room);
  EXPECT_EQ(room_loads(run.log), rooms);
}

// The arena's checkpoint is where a death's Try Again goes back to, at the default difficulty: from
// start point 55 its door back to the storm fortress (at door 17, x 1320) and left to its door 13;
// the statue's checkpoint, the intro and the fight, where the protagonist stands still until the
// summoner's strikes end him (about a minute and a half). Try Again: he stands at the statue again,
// the fight still to come, and Left held plays the intro again, which starts the summoner's fight.
class StandsStillUntilTheTryAgain : public LivePlayer {
 public:
  long from = 0;
  Tries tries;
  Screen fight_begun, back, intro_again, fight_again;
  static constexpr long kLook = 60;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (tries.on_death_screen(s, h)) return h.wait(5);
    if (!looking_) {
      h.look(type_id::N_Obrenn);
      looking_ = true;
    }
    if (!s.in_play() || s.room() != kArena) return h.wait(10);
    // The fight is on once the intro's scene has played out with the summoner drawn.
    const bool summoner_drawn = !s.sprites(type_id::N_Obrenn).empty();
    if (tries.deaths() == 0) {
      intro_seen_ = intro_seen_ || s.in_scene();
      if (!fight_begun.in_play() && intro_seen_ && summoner_drawn && !s.in_scene()) {
        fight_begun = s;
        h.release_all();
      }
      return h.wait(20);
    }
    // Back in the room (it comes in from black): a look, then Left.
    if (!back.in_play()) {
      back = s;
      return h.wait(kLook);
    }
    if (!h.holding(kLeft)) {
      h.stop("back_at_the_statue");
      h.press(kLeft);
      return h.wait(5);
    }
    if (!intro_again.in_play() && s.in_scene()) intro_again = s;
    if (fight_again.in_play()) return h.finish();
    if (intro_again.in_play() && summoner_drawn && !s.in_scene()) {
      fight_again = s;
      h.stop("fight_again");
      return h.wait(5);
    }
    h.wait(5);
  }

 private:
  bool looking_ = false, intro_seen_ = false;
};

TEST_F(DemoRouteSummoner, ADeathInTheArenaTriesAgainAtItsStatueWithTheFightToCome) {
  RouteScript r;
  start_at_point(r, 55).tap(kDown).wait(60);
  r.hold(kLeft, passes_to_walk(1320, 200)).wait(30);
  into_the_arena_by_its_statue(r);
  StandsStillUntilTheTryAgain p;
  p.from = r.now() + 10;
  const LiveRun::Result run = play_live(r, p, r.now() + 15000, "summoner-try-");
  const std::map<long, Report> at = reports(run.log);
  expect_the_statues_checkpoint(at, r, run.log);
  ASSERT_TRUE(p.fight_begun.in_play()) << "the intro never started the fight";
  EXPECT_EQ(p.tries.deaths(), 1) << "no death";
  ASSERT_TRUE(p.back.in_play()) << "no Try Again";
  EXPECT_EQ(p.back.room(), kArena) << p.back.line();
  EXPECT_NEAR(p.back.x(), kArenaStatue, 16) << "at the statue: " << p.back.line();
  EXPECT_EQ(p.back.boss_bar(), -1) << p.back.line();
  const Report back = live_stop(run, at, "back_at_the_statue");
  EXPECT_TRUE(npcs_in(back).empty()) << "the fight still to come: " << back.line();
  EXPECT_EQ(p.back.health(), 100) << p.back.line();
  ASSERT_TRUE(p.intro_again.in_play()) << "the intro did not play again";
  ASSERT_TRUE(p.fight_again.in_play()) << "the fight did not begin again";
  const Report again = live_stop(run, at, "fight_again");
  EXPECT_EQ(npc_health(again, kSummoner), 7000) << again.line();
}


}  // namespace summoner_won_test
