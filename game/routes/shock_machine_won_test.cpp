// The shock machine (vesh 29+) won on the game binary from its start point (9) at the default
// difficulty, played by what the screen shows (ShockFighter, shock_keys.h). The walk-in's scene
// leaves him at x 960; a dark flash tile lit with the wrench (from a step beside it), the bolt under
// the drum turned from x 1240 until the drum fires at the pilot: the fight starts. Each later shock
// comes the same way (the tile, then the bolt) and runs while sparks crackle round the core: a
// running jump onto the plank under the lever (the left one for the first shock, the right one
// for the next) and a swing at the lever send the machine 256 px aside, and bombs thrown straight
// up under its pilot while it stands there are a hit (250 off the bar). Two hits break the first
// stage: the machine falls apart (arms, cogs and levers flung off) and its second stage opens: the
// pilot box under the body takes harm from every weapon, its 1000 are the whole bar, and after
// each 250 the body slides across to the far side (x 1600, then 960). Goo dropped from the rail
// every few seconds hatches drifters that hunt the protagonist: a knock costs 12.75 health, and
// each drifter beaten leaves 20 where it falls. With the standard shot chosen again (V), he stands
// under the pilot, holds Up and fires, follows the body when it slides, and faces and shoots a
// drifter that comes low. The pilot beaten, the machine blinks and bursts, the pilot's controller
// falls and its landing starts the closing scene with his health refilled, whose cues store the
// beaten machine ("veshboss"), take the bar away and let him walk again.
//
// Tried and left: the keys at fixed passes (the timetable the first stage was once won by) missed
// the levers on other seeds, where the machine's arms had knocked him elsewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/play/island_reports.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/fights/shock_keys.h"
#include "game/routes/support/fights/shock_room.h"

namespace shock_machine_won_test {

using namespace demo_route;

class DemoRouteShock : public PointRoute {};

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// The pilot box's health in a report ("-16:1000@1024:320"); -1 when it is not there.
double pilot_health(const Report& r) { return npc_health(r, -16); }

// The drifters (kind 6) alive in a report.
int drifters(const Report& r) {
  int n = 0;
  for (const ReportedNpc& d : npcs_in(r)) n += d.kind == 6 && d.health > 0 ? 1 : 0;
  return n;
}

TEST_F(DemoRouteShock, ShotsFromUnderThePilotBeatItAndTheMachinesFallEndsTheFight) {
  RouteScript r;
  start_at_point(r, 9);
  ShockFighter fighter(r.now(), false);
  const LiveRun::Result run = play_live(r, fighter, r.now() + 14000, "shock-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const std::string& name) { return report_at_stop(at, r, run, name); };
  ASSERT_TRUE(fighter.moments().count("walks")) << "not won by pass " << run.last_pass << ": " << fighter.trail();
  EXPECT_LT(fighter.tries().deaths(), Tries::kTries);
  std::printf("The shock machine from its start point: %d deaths, the lowest health %.2f\n", fighter.tries().deaths(), fighter.lowest_health());

  const Report stage = stop("second_stage");
  ASSERT_EQ(stage.room(), "vesh 29+") << run.log;
  EXPECT_EQ(stage.field("boss_bar"), "1000") << "the second stage's bar is the pilot box's: " << stage.line();
  EXPECT_EQ(pilot_health(stage), 1000) << stage.line();

  // The second stage: drifters dropped in and beaten, the body slid to the far side, the pilot box
  // worn down.
  const long from = fighter.moments().at("second_stage"), beaten = fighter.moments().at("pilot_beaten");
  bool drifters_came = false, drifter_beaten = false, slid = false;
  int last_drifters = 0;
  for (const auto& [pass, report] : at) {
    if (pass < from || pass > beaten) continue;
    drifters_came = drifters_came || drifters(report) > 0;
    drifter_beaten = drifter_beaten || drifters(report) < last_drifters;
    last_drifters = drifters(report);
    for (const ReportedNpc& n : npcs_in(report)) slid = slid || n.x == 1600;
  }
  EXPECT_TRUE(drifters_came) << "no drifter hatched from the drops";
  EXPECT_TRUE(drifter_beaten);
  EXPECT_TRUE(slid) << "the body never slid to x 1600";
  EXPECT_EQ(stop("pilot_beaten").field("boss_bar"), "0") << "the bar emptied: " << stop("pilot_beaten").line();

  // The fall: the controller lands, the closing scene starts with the protagonist's health refilled,
  // and its cues store the beaten machine and take the bar away.
  const Report closing = stop("closing_scene"), after = stop("after");
  EXPECT_EQ(closing.field("cutscene"), "1") << closing.line();
  EXPECT_EQ(closing.field("health"), "100") << closing.line();
  EXPECT_EQ(pilot_health(closing), -1) << "the beaten pilot box goes: " << closing.line();
  EXPECT_EQ(after.field("boss_bar"), "none") << after.line();
  EXPECT_EQ(pilot_health(after), -1) << after.line();
  const size_t dump = run.log.rfind("Game state, story flags:");
  EXPECT_NE(dumped_value(run.log, dump, "story flags", "veshboss"), "") << "the beaten machine is stored";
  // Free again after the scene: a walk to the left, in the room's loads (one, or one a try).
  EXPECT_LT(number(stop("walks"), "at"), number(after, "at") - 100) << stop("walks").line();
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(rooms.size(), static_cast<size_t>(1 + fighter.tries().deaths())) << "the room loaded again";
  EXPECT_TRUE(std::all_of(rooms.begin(), rooms.end(), [](const std::string& room) { return room == "vesh 29+"; }));
}

}  // namespace shock_machine_won_test
