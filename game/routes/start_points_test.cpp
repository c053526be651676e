// The developer's way into any room, on the game binary: F2 on the title's main page opens the
// developer page, its Start Points row opens the list, and a row of the list, through the
// difficulty page, starts a player's game in the room its story point resumes in. Each run takes
// one start point into its room and walks on a little (or meets the first blows of its fight),
// checking what a player would see: the room entered once, the protagonist standing on its floor,
// and what the room holds; the player's keys answer as in any game, and a death's Try Again
// returns to the point's room.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/fights/final_battle_looks.h"
#include "game/routes/support/fights/final_rider_tells.h"
#include "game/routes/support/play/island_reports.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/fights/storm_brawler_keys.h"
#include "game/routes/support/fights/shock_keys.h"
#include "game/routes/support/fights/shock_room.h"
#include "tools/content/start_points.h"

namespace start_points_test {

using namespace demo_route;
using game_binary::frames_set;
namespace fs = std::filesystem;

class DemoRouteStartPoints : public PointRoute {
 protected:
  void play(Run& run) { PointRoute::play(run, "start-points-"); }
};

// The row of the list's point: the list opens on its first start point (-1), one row a Down.
const StartPoint& row_of(int point) {
  const auto points = start_points();
  const auto found = std::find_if(points.begin(), points.end(), [&](const StartPoint& p) { return p.point == point; });
  EXPECT_NE(found, points.end()) << point;
  return *found;
}

std::string room_of(const StartPoint& p) { return std::string(p.area) + " " + p.room; }

long count_of(const std::vector<std::string>& rooms, const std::string& room) {
  return std::count(rooms.begin(), rooms.end(), room);
}

// The developer page is the title's page 1, whose build puts the game in developer mode
// (global value 64): the title's main page does not.
void expect_the_developer_page_opened(const std::string& log) {
  const std::string marker = "Game state, global values changed:";
  const size_t first = log.find(marker);
  ASSERT_NE(first, std::string::npos) << log;
  const size_t second = log.find(marker, first + 1);
  ASSERT_NE(second, std::string::npos) << log;
  const std::string before = log.substr(first, log.find('\n', first) - first);
  const std::string after = log.substr(second, log.find('\n', second) - second);
  EXPECT_EQ((before + " ").find(" 64=1 "), std::string::npos) << before;
  EXPECT_NE((after + " ").find(" 64=1 "), std::string::npos) << after;
}

TEST_F(DemoRouteStartPoints, TheSniperDuelsPointEntersItsRoomOnTheFloorByTheDoor) {
  const StartPoint& duel = row_of(15);
  Run run;
  start_at_point(run.script, duel.point);
  run.script.stop("arrived").wait(60).stop("standing");
  run.script.hold(kRight, 120).wait(30).stop("walked");
  play(run);
  expect_the_developer_page_opened(run.log);
  EXPECT_EQ(run.stop("developer").field("frame"), "0");
  const Report arrived = run.stop("arrived");
  ASSERT_TRUE(arrived.found()) << run.log;
  EXPECT_EQ(arrived.room(), room_of(duel)) << arrived.line();
  // Standing, not falling: the same height a second later, and well inside the room.
  const Report standing = run.stop("standing");
  EXPECT_EQ(standing.y(), arrived.y()) << standing.line();
  EXPECT_EQ(standing.field("move1"), "0") << standing.line();
  EXPECT_GT(std::atof(standing.field("at").c_str()), 64) << standing.line();
  // Walking right keeps to the room: no reload, no other room.
  EXPECT_EQ(run.stop("walked").room(), room_of(duel)) << run.stop("walked").line();
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{room_of(duel)})) << run.log;
}

TEST_F(DemoRouteStartPoints, TheFireFightersPointEntersHisRoomWithHimThere) {
  const StartPoint& fire = row_of(53);
  Run run;
  start_at_point(run.script, fire.point);
  // The banner opens half a second after the fighter's entrance scene lets the protagonist go.
  run.script.stop("arrived");
  watch(run.script, 400);
  run.script.hold(kRight, 60).wait(60).stop("fight");
  // Once his bar is up the view holds the arena (x 640 to 1920): walking into either side of it
  // stops at its wall, inside the view, and the room does not load again without the fight.
  run.script.wait(200).hold(kLeft, 150).stop("arena_left").hold(kRight, 250).stop("arena_right");
  play(run);
  const Report arrived = run.stop("arrived");
  ASSERT_TRUE(arrived.found()) << run.log;
  EXPECT_EQ(arrived.room(), room_of(fire)) << arrived.line();
  EXPECT_EQ(arrived.field("health"), "100") << arrived.line();
  // Past x 672 he drops in: the boss is there and the room holds.
  const Report fight = run.stop("fight");
  EXPECT_EQ(fight.room(), room_of(fire)) << fight.line();
  EXPECT_NE(fight.field("enemies"), "0") << fight.line();
  for (const char* side : {"arena_left", "arena_right"}) {
    const Report r = run.stop(side);
    const double x = std::atof(r.field("at").c_str());
    EXPECT_EQ(r.room(), room_of(fire)) << r.line();
    EXPECT_NE(r.field("boss_bar"), "none") << r.line();
    EXPECT_GE(x, 640) << r.line();
    EXPECT_LE(x, 1920) << r.line();
  }
  EXPECT_EQ(count_of(room_loads(run.log), room_of(fire)), 1) << run.log;
  // The arrival banner names the fortress the room is in (One Veldrane East, text 3540), not the
  // home village's Tavik's house (3527).
  const std::set<int> shown = texts_shown(run.at, run.script.pass_of("arrived"));
  EXPECT_EQ(shown.count(3540), 1u) << run.log;
  EXPECT_EQ(shown.count(3527), 0u) << run.log;
}

// The pit's point (33) resumes the story at the pit's first visit: its scene holds him on the
// floor as he arrives, then the floor rises and carries him up while "The floor is moving!"
// (1874) shows, in one load of the room.
TEST_F(DemoRouteStartPoints, ThePitsPointEntersItsFirstVisitAndTheFloorCarriesHimUp) {
  const StartPoint& pit = row_of(33);
  Run run;
  RouteScript& r = start_at_point(run.script, pit.point).stop("arrived");
  watch(r, 700);
  r.wait(700).stop("rising");
  play(run);
  const Report arrived = run.stop("arrived"), rising = run.stop("rising");
  ASSERT_TRUE(arrived.found()) << run.log;
  EXPECT_EQ(arrived.room(), room_of(pit)) << arrived.line();
  EXPECT_EQ(arrived.field("cutscene"), "1") << "the pit's scene holds him: " << arrived.line();
  EXPECT_EQ(rising.room(), room_of(pit)) << rising.line();
  EXPECT_LT(rising.y(), arrived.y() - 200) << "carried up: " << rising.line();
  EXPECT_EQ(texts_shown(run.at, run.script.pass_of("arrived")).count(1874), 1u) << "the floor's line";
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{room_of(pit)})) << run.log;
}

// The shock machine's room from its start point: past the walk-in, a wrench swing at the flash
// tile by the right wall powers the drum, and turns of the bolt under it (a swing locks onto the
// bolt, each press turns it) charge the drum until it fires and starts the fight, its bar shown.
// The machine then holds its place in the middle of the arena: its pilot box, which rides under
// the body, stays at x 1280 (a body that played through its bank of pictures was taken for an arm
// and ran off to the left wall).
TEST_F(DemoRouteStartPoints, TheShockMachinesDrumStartsTheFightAndTheMachineHoldsTheMiddle) {
  const StartPoint& machine = row_of(9);
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, machine.point);
  walk_in_and_fire_the_drum(r);
  r.wait(300).stop("fight").wait(600).stop("held");
  play(run);
  ASSERT_EQ(run.stop("arrived").room(), room_of(machine)) << run.log;
  const Report fight = run.stop("fight"), held = run.stop("held");
  EXPECT_NE(fight.field("boss_bar"), "none") << fight.line();
  for (const Report* at : {&fight, &held}) EXPECT_EQ(pilot_box_x(*at), 1280) << "the machine in the middle: " << at->line();
  EXPECT_EQ(count_of(room_loads(run.log), room_of(machine)), 1) << run.log;
}

// The final battle's last phase from point 70, at the normal difficulty, played by what the screen
// shows (support/fights/final_rider_tells.h): the rider (2650 health, the boss bar's maximum) spins
// above the view, then hops at the place the protagonist stood when he took off (at some seeds
// after dives from above the view, each walked out from under and jumped as it lands, which knocks
// down whoever stands on the floor). A step aside as he takes off keeps the protagonist out of his
// reach (his body hurts within 96 pixels) as he lands, and wrench swings at him as he lands, faced
// toward that spot, hurt him. His punch (or a spin that ends in one) begins with its mark drawn
// over his fist's side, and its blow reaches from 80 to some 430 pixels ahead of him and from the
// floor to above a jump: walking out of its reach at the mark, and answering his tells on the way
// (a step aside at each hop, out from under each dive and a jump as it lands, a jump over a stomp's
// runners, a step clear of each orb his charged blows fling and of the flames they leave), the
// protagonist stands out of it as the blow lands and loses no health from the mark to after it.
// Each attack is such a punch or spin at one draw in two (three in four while he is charged), his
// dive and his charging spin coming between: within 10000 passes (20 attacks or more at his pace)
// fewer than one seed in 100000 goes without one.
TEST_F(DemoRouteStartPoints, TheRiderLandsWhereYouStoodAndHisPunchMissesOutOfItsReach) {
  RouteScript r;
  start_at_point(r, kLastPhasePoint);
  const long from = r.now();
  watch(r, 10000);
  RiderTellsPlayer player(from);
  const LiveRun::Result run = play_live(r, player, from + 10000, "start-points-");
  ASSERT_EQ(run.exit_code, 0) << run.log;
  const auto rider_x = [](const Screen& s) {
    const std::vector<ShownSprite> rider = s.sprites(type_id::R_Oduzereze);
    return rider.empty() ? 0.0 : rider.front().x;
  };
  const Screen &took_off = player.took_off, &landed = player.landed, &wind_up = player.wind_up, &after = player.after_punch;
  ASSERT_TRUE(took_off.in_play() && landed.in_play()) << run.log.substr(run.log.size() - 3000);
  EXPECT_EQ(took_off.room(), "descent 10+") << took_off.line();
  EXPECT_EQ(took_off.record().field("boss_bar"), "2650") << took_off.line();
  // Landed beside the protagonist, not on him: no health lost to the landing; the swings hurt him.
  EXPECT_GT(std::abs(landed.x() - rider_x(landed)), 96) << landed.line();
  EXPECT_EQ(landed.health(), took_off.health()) << landed.line();
  ASSERT_TRUE(after.in_play()) << "a punch's mark and blow seen";
  EXPECT_LT(after.boss_bar(), 2650) << after.line();
  EXPECT_EQ(after.record().field("boss_bar"), after.record().field("enemy_health")) << after.line();
  // Out of its reach through the wind-up and the blow: no health lost.
  const Screen& blow = player.blow;
  EXPECT_GE(std::abs(blow.x() - rider_x(blow)), RiderTellsPlayer::kBlowMissesFrom) << blow.line();
  EXPECT_EQ(after.health(), wind_up.health()) << after.line();
  EXPECT_EQ(count_of(room_loads(run.log), "descent 10+"), 1) << run.log;
}

// The storm (point 60), played by what the screen shows (storm_brawler_keys.h): walking left past
// x 3840 plays the storm's first scene, whose end starts the brawler's second fight with his bar
// at 500, on the storm's floor level with the protagonist. Wrench swings throw him back dazed;
// Down beside him while he is down plants a seed (his first line), and with three seeds he runs to
// the middle and punches the glass, saying his line of three seeds; the fight then goes on, in one
// load of the room (and one more for each death's Try Again, at the approach's checkpoint).
struct StormBrawlerToTheGlass : LivePlayer {
  long from = 0;
  StormBrawlerPlayer brawler;
  Tries tries;
  long fight = -1, glass = -1;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (s.pass() == from) {
      StormBrawlerPlayer::look(h);
      h.stop("storm_arrived");
    }
    if (tries.on_death_screen(s, h)) return h.wait(5);
    if (tries.out_of_tries() || s.pass() > from + 12000 || (glass > 0 && s.pass() > glass + 60)) return h.finish();
    h.wait(2);
    if (s.in_scene()) return h.release_all();
    if (s.sprites(type_id::N_Black2).empty()) return h.hold_only({kLeft});
    if (fight < 0 && s.boss_bar() > 0) {
      fight = s.pass();
      h.stop("brawler_fight");
    }
    if (glass < 0 && s.shows_text(3182)) {
      glass = s.pass();
      h.dump_state();
      h.stop("past_the_glass");
    }
    brawler.play(s, h);
  }
};

TEST_F(DemoRouteStartPoints, TheStormsBrawlerTakesThreeSeedsAndIsSentAtTheGlass) {
  const StartPoint& storm = row_of(60);
  RouteScript r;
  start_at_point(r, storm.point);
  StormBrawlerToTheGlass player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, player.from + 13000, "start-points-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const std::string& name) {
    return live_stop(run, at, name);
  };
  const Report arrived = stop("storm_arrived");
  ASSERT_EQ(arrived.room(), room_of(storm)) << arrived.line() << run.log;
  const Report fight = stop("brawler_fight");
  ASSERT_TRUE(fight.found()) << run.log;
  EXPECT_TRUE(npc_in(fight, kStormBrawler).has_value()) << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "500") << fight.line();
  const Report glass = stop("past_the_glass");
  ASSERT_TRUE(glass.found()) << "the glass never came: " << player.tries.deaths() << " deaths";
  RecordProperty("tries", player.tries.deaths() + 1);
  EXPECT_LT(player.tries.deaths(), Tries::kTries);
  EXPECT_TRUE(npc_in(glass, kStormBrawler).has_value()) << glass.line();
  EXPECT_NE(("," + glass.field("texts") + ",").find(",3182,"), std::string::npos) << "his line of three seeds: " << glass.line();
  EXPECT_GE(last_scene_key(run.log, "me-seeds"), 3);
  EXPECT_GE(last_scene_key(run.log, "me-glass"), 1);
  EXPECT_GT(std::atof(glass.field("health").c_str()), 0) << glass.line();
  EXPECT_EQ(glass.y(), arrived.y()) << "on the storm's floor: " << glass.line();
  EXPECT_EQ(count_of(room_loads(run.log), room_of(storm)), 1 + player.tries.deaths()) << run.log;
}

// The machine's first stage, won from its start point as a player plays it (ShockFighter,
// shock_keys.h): the fight started as above, each later shock is powered and charged the same way
// (a dark tile, then the bolt) and runs while sparks crackle round the core; during it a swing from
// the plank under the lever (the left one first, then the right one) sends the machine 256 px
// aside, and a bomb thrown straight up under its pilot is a hit. The bar shows the pilot box's
// 1000 plus 500 times the share of the two hits still to come: 1500, 1250, 1000. The machine
// stays aside a while after the lever's slide, then slides home.
TEST_F(DemoRouteStartPoints, TwoBombsOnThePilotBreakTheShockMachinesFirstStage) {
  const StartPoint& machine = row_of(9);
  RouteScript r;
  start_at_point(r, machine.point);
  ShockFighter fighter(r.now(), true);
  const LiveRun::Result run = play_live(r, fighter, r.now() + 9000, "start-points-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const std::string& name) { return report_at_stop(at, r, run, name); };
  ASSERT_TRUE(fighter.moments().count("broken")) << "the first stage stood at pass " << run.last_pass << ": " << fighter.trail();
  EXPECT_LT(fighter.tries().deaths(), Tries::kTries);
  EXPECT_EQ(stop("fight").field("boss_bar"), "1500") << stop("fight").line();
  EXPECT_EQ(stop("first_hit").field("boss_bar"), "1250") << stop("first_hit").line();
  EXPECT_EQ(pilot_box_x(stop("first_hit")), 1280 + 256) << "hit while aside: " << stop("first_hit").line();
  EXPECT_EQ(stop("second_hit").field("boss_bar"), "1000") << stop("second_hit").line();
  EXPECT_EQ(pilot_box_x(stop("second_hit")), 1280 - 256) << stop("second_hit").line();
  ASSERT_TRUE(fighter.moments().count("slid_home"));
  EXPECT_EQ(pilot_box_x(stop("slid_home")), 1280) << "slid home: " << stop("slid_home").line();
  EXPECT_GT(fighter.aside_for(), 100) << "it stays aside a while";
  EXPECT_LT(fighter.aside_for(), 600) << "and slides home";
  const Report broken = stop("broken");
  EXPECT_EQ(broken.room(), room_of(machine)) << broken.line();
  EXPECT_GT(std::atof(broken.field("health").c_str()), 0) << broken.line();
  EXPECT_EQ(count_of(room_loads(run.log), room_of(machine)), 1 + fighter.tries().deaths()) << run.log;
}

// The shock machine's room from its start point, played with a player's keys: V chooses the next
// bullet kind the story holds (the protagonist arrives with the standard shot; bombs, then the
// standard shot again) and never switches the played character, and Up held with C thrown and let
// go throws a bomb straight up from the protagonist.
TEST_F(DemoRouteStartPoints, VChoosesTheBombsAndUpWithCThrowsOneStraightUp) {
  const StartPoint& machine = row_of(9);
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, machine.point);
  r.wait(60).stop("arrived").tap(SDLK_v).wait(10).stop("bombs");
  r.down(kUp).wait(3).hold(kShoot, 10).wait(2).stop("thrown").wait(12).stop("rising").up(kUp);
  r.wait(10).tap(SDLK_v).wait(10).stop("standard");
  play(run);
  const Report arrived = run.stop("arrived"), bombs = run.stop("bombs"), standard = run.stop("standard");
  ASSERT_EQ(arrived.room(), room_of(machine)) << run.log;
  EXPECT_EQ(arrived.field("bullets"), "1,1,0,0,") << arrived.line();
  EXPECT_EQ(arrived.field("bullet"), "1") << arrived.line();
  EXPECT_EQ(bombs.field("bullet"), "2") << "V chose the bombs: " << bombs.line();
  EXPECT_EQ(standard.field("bullet"), "1") << "V again: the standard shot: " << standard.line();
  for (const Report* at : {&arrived, &bombs, &standard}) EXPECT_EQ(at->field("character"), "0") << at->line();
  // The thrown bomb (an NPC of kind 9) over the protagonist's head, and higher still a moment on.
  const auto bomb_height = [](const Report& at) {
    const std::optional<ReportedNpc> bomb = npc_in(at, 9);
    if (!bomb) return -1.0;
    return std::abs(bomb->x - std::atof(at.field("at").c_str())) <= 8 ? at.y() - bomb->y : -1.0;
  };
  const Report thrown = run.stop("thrown"), rising = run.stop("rising");
  EXPECT_GT(bomb_height(thrown), 64) << "a bomb over his head: " << thrown.line();
  EXPECT_GT(bomb_height(rising), bomb_height(thrown)) << "rising straight up: " << rising.line();
}

// A death in a start point's game (the village square, point 1, chosen at the hard difficulty)
// goes to the death screen, whose return page opens on Try Again; Return there starts the game
// again in the point's room, its first checkpoint, with the point's story state and the difficulty
// chosen (not the new game's start room, not a reload at once).
TEST_F(DemoRouteStartPoints, ADeathShowsTheDeathScreenAndTryAgainReturnsToThePointsRoom) {
  const StartPoint& square = row_of(1);
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, square.point, Difficulty::hard);
  r.wait(60).stop("arrived").dump_state().kill().wait(150).stop("death_screen");
  r.wait(149).stop("return_page").tap(SDLK_RETURN).wait(200).stop("again").dump_state();
  play(run);
  const auto dumped = [&](const char* stop, const char* part, const char* key) {
    return dumped_value(run.log, run.log.find("Input script: pass " + std::to_string(r.pass_of(stop)) + " "), part, key);
  };
  for (const char* stop : {"arrived", "again"}) {
    EXPECT_EQ(dumped(stop, "story flags", "difficulty"), "1") << "the hard game, " << stop;
    EXPECT_EQ(dumped(stop, "story flags", "relaxed"), "0") << stop;
  }
  const Report arrived = run.stop("arrived"), death = run.stop("death_screen"), page = run.stop("return_page"),
               again = run.stop("again");
  ASSERT_EQ(arrived.room(), room_of(square)) << run.log;
  EXPECT_EQ(death.field("frame"), "0") << death.line();
  EXPECT_EQ(death.field("menu"), "66") << "the death screen plays: " << death.line();
  EXPECT_EQ(page.field("page"), "8") << page.line();
  EXPECT_EQ(page.field("row"), "0") << page.line();
  EXPECT_NE(("," + page.field("texts") + ",").find(",3927,"), std::string::npos) << "Try Again: " << page.line();
  EXPECT_EQ(again.room(), room_of(square)) << again.line();
  EXPECT_EQ(again.field("at"), arrived.field("at")) << again.line();
  EXPECT_EQ(again.field("health"), "100") << again.line();
  EXPECT_EQ(again.field("bullets"), arrived.field("bullets")) << again.line();
  EXPECT_EQ(frames_set(run.log), (std::vector<int>{0, 1, 0, 1})) << run.log;
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{room_of(square), room_of(square)})) << run.log;
}

// The way to the warp room (start point 58), which the story reaches from One Veldrane East: its
// scene carries the protagonist into the warp room, where the arrival banner names One Veldrane
// East (3540), and so does the pause page's title there; neither names Tavik's house (3527), whose
// name the warp room showed, as if it stood in the home village.
TEST_F(DemoRouteStartPoints, TheWarpRoomsBannerAndPauseTitleNameTheAreaItIsEnteredFrom) {
  const StartPoint& way = row_of(58);
  Run run;
  start_at_point(run.script, way.point);
  run.script.wait(400).stop("warp").wait(300).tap(kPause).wait(90).stop("paused");
  play(run);
  const Report warp = run.stop("warp"), paused = run.stop("paused");
  ASSERT_EQ(warp.room(), "house 9+") << warp.line();
  const std::set<int> banner = texts_shown({{0, warp}}, 0);
  EXPECT_EQ(banner.count(3540), 1u) << warp.line();
  EXPECT_EQ(banner.count(3527), 0u) << warp.line();
  EXPECT_EQ(paused.field("newpause"), "25") << paused.line();
  const std::set<int> page = texts_shown({{0, paused}}, 0);
  EXPECT_EQ(page.count(3540), 1u) << paused.line();
  EXPECT_EQ(page.count(3527), 0u) << paused.line();
}

}  // namespace
