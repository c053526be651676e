// The fire fighter on the game binary, from start point 53 (his room) in the relaxed mode (the
// difficulty page's first row), where the companion is played: her arrival starts the fight, a
// player's keys take his health down, and the room loads once for the whole run; and from the
// checkpoint of his arrival that the storm fortress's walk from a new game saves, where the
// protagonist fights him. The pictures of the stops stay in the build folder (demo-route/) and
// none is a single flat colour.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"

namespace fire_fighter_won_test {

using namespace demo_route;

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

class DemoRouteFortress : public SlotRoute {};

// The fire fighter's room "veldraneb" "17+", where the companion is played (as the story hands her
// the fight), from inside the arena's walls: past x 672 his arrival plays, which shuts the arena
// and shows his bar with his 4000. Her shot (C to aim, C to fire) is the rocket blast of damage
// type 6: while he does not burn it throws him back, away from her, and from the left platform (x
// 832) onto the electrified floor in the arena's middle, whose shock costs him a fifth of his 4000
// at once. She stands at the arena's left wall (x 672, Left held half a second from where the
// arrival leaves her), facing right, and fires all the time; he often perches high on the right
// (x 1760, y 196), where a shot goes with the aim tilted up, and her next aim keeps that tilt until
// she moves or a direction steers it: Right tapped while aiming brings it level. Beaten, he burns, sinks
// and blows up the gates, and the game saves a checkpoint; the room never loads again and she
// lives. At the default difficulty his grabs and dives (8.5 each) end her there before he is
// beaten, with 180 to 410 of his health left in scripted runs.
//
// The route table's row, at length: Right between the two Cs, every fourth pair raised for the
// perch. His landing on the electrified floor costs him 800 at once. At
// the default difficulty his grabs and dives, at 8.5 each, ended her in scripted runs with 180 to
// 410 of his health left; hence the relaxed mode.
TEST_F(DemoRouteFortress, HerShotsLevelledAgainAfterRaisedOnesThrowTheFireFighterOntoTheElectrifiedFloorAndBeatHim) {
  RouteScript r;
  start_at_point(r, 53, Difficulty::relaxed);
  // His draws start from the route's seed as the arrival plays (the passes, counted from the end
  // of the point's keys, that the run was found on).
  const long arrived = r.now();
  r.seed_at(arrived - 3);
  r.stop("fire_entrance");
  // His arrival, then to the left wall, facing right.
  r.until(arrived + 326).stop("fire_fight").hold(kLeft, 30).tap(kRight);
  // Rounds of three level shots and one raised for the perch. A new aim keeps the last one's angle
  // until she moves, so after a raised shot the level ones would fly over him: Right tapped while
  // she aims levels it again.
  constexpr int kRounds = 42, kRaise = 11;
  long first_raised = -1;
  for (int round = 0; round < kRounds; ++round) {
    for (int shot = 0; shot < 3; ++shot) {
      r.at(r.now(), "report");
      r.tap(kShoot).wait(7).tap(kRight).wait(6).tap(kShoot).wait(36);
    }
    if (first_raised < 0) first_raised = r.now();
    r.at(r.now(), "report");
    r.tap(kShoot).hold(kUp, kRaise).tap(kShoot).wait(30);
  }
  // His death: the flight (2 s), the explosions (about 4 s) and the sinking (about 8.5 s).
  r.wait(1000).stop("fire_beaten");
  const std::string out = play(r, "fire_");
  const std::map<long, Report> at = reports(out);
  const Report entrance = at.count(r.pass_of("fire_entrance")) ? at.at(r.pass_of("fire_entrance")) : Report();
  ASSERT_EQ(entrance.room(), "veldraneb 17+") << entrance.line() << "\n" << out;
  EXPECT_EQ(entrance.field("character"), "1") << entrance.line();
  const Report fight = at.count(r.pass_of("fire_fight") + 35) ? at.at(r.pass_of("fire_fight") + 35) : Report();
  EXPECT_LE(feet_x(fight), 680) << "at the arena's left wall (x 672): " << fight.line();
  EXPECT_EQ(at.at(r.pass_of("fire_fight")).field("boss_bar"), "4000") << at.at(r.pass_of("fire_fight")).line();
  // The shock's 800 (with the 200 of the shot that threw him there) from one report to the next;
  // no shot alone costs him that much.
  double biggest_fall = 0, last = 4000;
  for (auto it = at.find(r.pass_of("fire_fight")); it != at.end(); ++it) {
    if (it->second.field("boss_bar") == "none") continue;
    const double bar = number(it->second, "boss_bar");
    biggest_fall = std::max(biggest_fall, last - bar);
    last = bar;
  }
  EXPECT_GE(biggest_fall, 800) << "no shock on the electrified floor";
  // Level shots after the raised ones still land on him where he stands on the floor (y 576).
  int floor_hits = 0;
  last = number(at.at(first_raised), "boss_bar");
  for (auto it = at.upper_bound(first_raised); it != at.end(); ++it) {
    if (it->second.field("boss_bar") == "none") continue;
    const double bar = number(it->second, "boss_bar");
    const std::optional<ReportedNpc> him = npc_in(it->second, 1005);
    if (bar < last && him && him->y == 576) ++floor_hits;
    last = bar;
  }
  EXPECT_GE(floor_hits, 5) << "after a raised shot the level ones flew over him";
  const Report beaten = at.at(r.pass_of("fire_beaten"));
  EXPECT_EQ(beaten.room(), "veldraneb 17+") << beaten.line();
  EXPECT_EQ(beaten.field("boss_bar"), "none") << beaten.line();
  EXPECT_FALSE(npc_in(beaten, 1005).has_value()) << beaten.line();
  EXPECT_GT(number(beaten, "health"), 0) << beaten.line();
  EXPECT_NE(beaten.field("cutscene"), "1") << "the death's end hands her back the controls: " << beaten.line();
  // The arrival's checkpoint, then the one his death's end writes.
  const std::string save = "Save ./data\\point";
  const size_t first = out.find(save);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find(save, first + 1), std::string::npos) << "no checkpoint at his death's end";
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"veldraneb 17+"}) << "the room loaded again";
}

// The checkpoint the fire fighter's arrival saved on the walk from a new game (the villager's
// door 11, the storm fortress's door 16 at x 1200: more_doors_test.cpp keeps it), continued from
// the title with Relaxed taken on the loaded game's difficulty page, the row above the save's
// Normal. On the walk's story the protagonist fights him, not the companion (she takes his place
// only in the story the start point resumes), with the arm gun's standard shot alone: 10 a hit,
// and no shot of his throws the fire fighter down onto the electrified floor. The arrival walks
// him in and shuts the arena as before; he stays where the fight's throws leave him, at the
// arena's left wall, and taps C fifteen times a second: the gun aims by itself and the shots
// reach the fire fighter while he is on the left platform or near it, some 170 px off, and not
// while he stands on the right or perches there. In the relaxed mode his grabs and dives cost
// nothing, and the bar empties about seven minutes in (at the default difficulty they cost him 6
// to 17 each: 40 of his 100 had gone in a run of these keys while the bar had lost less than a
// fifth). Beaten, the fire fighter burns, sinks and blows up the gates, and the game saves a
// checkpoint. The fight's draws hang on the story the walk saved, so these keys hold for the walk
// as more_doors_test.cpp plays it.
constexpr const char* kWalkSave = "fire_fighter_walk";
constexpr long kWalkFightFrom = 160, kWalkShotEvery = 4, kWalkShotsUntil = 25000, kWalkBeaten = 25000,
               kWalkDeathEnd = 26100;

TEST_F(DemoRouteFortress, FromTheWalksCheckpointTheProtagonistsShotsBeatTheFireFighterInTheRelaxedMode) {
  if (!std::filesystem::exists(walk_save(kWalkSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder, on the passes and
    // with the stops the door walk plays it.
    RouteScript walk;
    through_villagers_door(walk, villagers_room_door::kStormFortress).wait(kThroughADoor);
    walk.hold(kRight, passes_to_walk(200, 1200)).wait(30).stop("fire_door").tap(kDown);
    walk.wait(120).stop("fire_arrival").wait(60).stop("fire_held");
    play(walk, "fire-walk-");
    keep_checkpoint(kWalkSave);
  }
  RouteScript r;
  const long from = kContinuedPlayFrom;
  r.until(from + 10).stop("walk_fire_again");
  watch(r, kWalkDeathEnd, 50);
  std::ostringstream shots;
  for (long pass = from + kWalkFightFrom; pass < from + kWalkShotsUntil; pass += kWalkShotEvery) {
    shots << pass << " down " << kShoot << "\n" << pass + 2 << " up " << kShoot << "\n";
  }
  r.lines(shots.str());
  r.until(from + 200).stop("walk_fire_fight");
  r.until(from + kWalkBeaten).stop("walk_fire_beaten");
  r.until(from + kWalkDeathEnd).state().stop("walk_fire_won");
  const std::string out = play_saved(walk_save(kWalkSave), r, "fire-", LoadedRow::above);
  const std::map<long, Report> at = reports(out);

  const Report again = at_stop(at, r, "walk_fire_again"), fight = at_stop(at, r, "walk_fire_fight");
  ASSERT_EQ(again.room(), "veldraneb 17+") << out;
  EXPECT_EQ(again.field("cutscene"), "1") << "the arrival's scene again: " << again.line();
  EXPECT_EQ(again.field("character"), "0") << "the protagonist: " << again.line();
  EXPECT_EQ(fight.field("boss_bar"), "4000") << fight.line();
  EXPECT_EQ(fight.field("bullets"), "1,0,0,0,") << "the walk's arm gun: its standard shot alone: " << fight.line();
  // Every hit is a shot's 10: no fall on the bar bigger than the shots between two reports; and
  // the first report with the bar empty.
  double last = 4000;
  long emptied = -1;
  for (auto it = at.upper_bound(r.pass_of("walk_fire_fight")); it != at.end() && emptied < 0; ++it) {
    EXPECT_EQ(it->second.field("health"), "100") << "nothing of his costs health when relaxed: " << it->second.line();
    const std::string bar_text = it->second.field("boss_bar");
    const double bar = bar_text == "none" ? 0 : number(it->second, "boss_bar");
    EXPECT_LE(last - bar, 10.0 * (50 / kWalkShotEvery + 1)) << it->second.line();
    last = bar;
    if (bar <= 0) emptied = it->first;
  }
  ASSERT_GT(emptied, 0) << "the bar never emptied";
  EXPECT_LE(emptied, r.pass_of("walk_fire_beaten")) << "while the shots last";
  const Report won = at_stop(at, r, "walk_fire_won");
  EXPECT_EQ(won.room(), "veldraneb 17+") << won.line();
  EXPECT_EQ(won.field("boss_bar"), "none") << won.line();
  EXPECT_FALSE(npc_in(won, 1005).has_value()) << won.line();
  EXPECT_NE(won.field("cutscene"), "1") << "the death's end hands him back the controls: " << won.line();
  EXPECT_EQ(dumped_value(out, out.rfind("Game state, story flags:"), "story flags", "relaxed"), "1")
      << "the row taken on the difficulty page";
  // The arrival's checkpoint again, then the one his death's end writes.
  const size_t emptied_line = out.find("Input script: pass " + std::to_string(emptied) + " ");
  ASSERT_NE(emptied_line, std::string::npos) << out;
  EXPECT_NE(out.find("Save ./data\\point", emptied_line), std::string::npos) << "the checkpoint at his death's end";
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"veldraneb 17+"}) << "the room loaded again";
}

}  // namespace fire_fighter_won_test
