// The shock machine (vesh 29+) won on the game binary with a player's keys, from its start point
// (9) at the default difficulty. Its first stage falls as the start points' run breaks it: the
// drum fired at the pilot, each shock's lever sends the machine aside, and two bombs thrown up at
// the pilot while a shock runs. The machine then falls apart (arms, cogs and levers flung off) and
// its second stage opens: the pilot box under the body takes harm from every weapon, its 1000 are
// the whole bar, and after each 250 the body slides across to the far side (x 1600, then 960).
// Goo dropped from the rail every few seconds hatches drifters that hunt the protagonist: a knock
// costs 12.75 health, and each drifter beaten leaves 20 where it falls. With the standard shot
// chosen again, the protagonist stands under the pilot, holds Up and fires (10 a shot, which the
// gun turns to a drifter close above by itself), walks after the body when it slides, and turns
// to shoot or jumps away from the drifters that come low from the side. The pilot beaten, the
// machine blinks and bursts, the protagonist is stood at x 1024 (on the hall's floor, which stands
// higher than the machine's own pose height), the pilot's controller falls and its landing starts
// the closing scene with his health refilled, whose cues store the beaten machine ("veshboss"),
// take the bar away and let him walk again. The run starts from the route's seed, so the drops,
// the drifters and the knocks come at the same passes every time; the second stage's moves were
// found on that seed.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/point_runs.h"
#include "game/routes/support/shock_keys.h"

namespace shock_machine_won_test {

using namespace demo_route;

class DemoRouteShock : public PointRoute {
 protected:
  void play(Run& run) { PointRoute::play(run, "shock-"); }
};

// The second stage's moves, from the pass the pilot box first takes harm (4150).
constexpr Step kSecondStage[] = {
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::jump_left},
    {ShockMove::jump_right}, {ShockMove::shots_right}, {ShockMove::run_left}, {ShockMove::jump_right}, {ShockMove::shots_up, 23},
    {ShockMove::jump_left}, {ShockMove::run_left}, {ShockMove::shots_left}, {ShockMove::jump_right}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::jump_left}, {ShockMove::jump_right},
    {ShockMove::shots_up, 68}, {ShockMove::shots_up, 2}, {ShockMove::shots_up, 1}, {ShockMove::shots_up, 1}, {ShockMove::shots_up, 1},
    {ShockMove::shots_up, 1}, {ShockMove::shots_up, 1}, {ShockMove::shots_up, 1}, {ShockMove::shots_up, 1}, {ShockMove::shots_up, 1},
    {ShockMove::shots_left}, {ShockMove::run_right}, {ShockMove::run_left}, {ShockMove::shots_left}, {ShockMove::shots_right},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_right},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_right},
    {ShockMove::shots_left}, {ShockMove::run_left}, {ShockMove::run_right}, {ShockMove::shots_right}, {ShockMove::shots_right},
    {ShockMove::shots_up, 2}, {ShockMove::shots_up, 2}, {ShockMove::shots_right}, {ShockMove::shots_right}, {ShockMove::shots_right},
    {ShockMove::shots_right}, {ShockMove::shots_up}, {ShockMove::run_left}, {ShockMove::shots_right}, {ShockMove::shots_left},
    {ShockMove::run_left}, {ShockMove::shots_up, -50}, {ShockMove::jump_left}, {ShockMove::shots_right}, {ShockMove::run_left},
    {ShockMove::shots_left}, {ShockMove::shots_up, -3}, {ShockMove::shots_up, -1}, {ShockMove::shots_up, -1}, {ShockMove::shots_up, -1},
    {ShockMove::run_left}, {ShockMove::run_right}, {ShockMove::shots_right}, {ShockMove::shots_right}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_right}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::jump_right}, {ShockMove::jump_left},
    {ShockMove::shots_up}, {ShockMove::shots_right}, {ShockMove::shots_up}, {ShockMove::shots_right}, {ShockMove::shots_up},
    {ShockMove::run_right}, {ShockMove::run_right}, {ShockMove::shots_up, 48}, {ShockMove::run_left}, {ShockMove::run_right},
    {ShockMove::shots_up, -3}, {ShockMove::run_left}, {ShockMove::shots_up, 1}, {ShockMove::jump_right}, {ShockMove::run_left},
    {ShockMove::shots_up, -8}, {ShockMove::run_left}, {ShockMove::shots_left}, {ShockMove::shots_up, -11}, {ShockMove::shots_up, -1},
    {ShockMove::shots_up, -1}, {ShockMove::shots_up, -1}, {ShockMove::jump_right}, {ShockMove::run_left}, {ShockMove::shots_right},
    {ShockMove::run_left}, {ShockMove::run_right}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
};



double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// The pilot box's health in a report ("-16:1000@1024:320"); -1 when it is not there.
double pilot_health(const Report& r) { return npc_health(r, -16); }

// The drifters (kind 6) alive in a report.
int drifters(const Report& r) {
  int n = 0;
  for (const ReportedNpc& d : npcs_in(r)) n += d.kind == 6 && d.health > 0 ? 1 : 0;
  return n;
}

// The route table's row, at length. A shock runs about 20 seconds. A start point's game comes with
// the standard shot chosen, hence V once for bombs; the bomb goes straight up when Up is held first
// and C is pressed while Up stays held (the default bindings, which a start point's game keeps).
// Goo dropped from the rail hatches drifters that hunt the protagonist (a knock costs 12.75 health;
// each one beaten leaves 20 where it falls: walk over it). The pilot's controller's landing starts
// the closing scene: the health is filled, the beaten machine is stored ("veshboss"), the bar goes
// and he walks again. At the default difficulty from start point 9 the pilot falls about 3000
// passes into the second stage with 83.5 health left, the closing scene about 800 passes later.
TEST_F(DemoRouteShock, ShotsFromUnderThePilotBeatItAndTheMachinesFallEndsTheFight) {
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, 9);
  walk_in_and_fire_the_drum(r);
  r.wait(300);
  break_the_first_stage(r);
  // The standard shot chosen again (V) while the machine falls apart.
  r.until(r.pass_of("second_hit") + 172);
  r.tap(SDLK_v).wait(23);
  r.until(r.pass_of("second_hit") + 201).stop("second_stage");
  const long from = r.now();
  watch(r, 4200, 6);
  for (const Step& s : kSecondStage) play_step(r, s);
  r.stop("pilot_beaten").wait(850).stop("closing_scene").wait(300).dump_state().stop("after");
  r.hold(kLeft, 60).stop("walks");
  play(run);

  const Report stage = run.stop("second_stage");
  ASSERT_EQ(stage.room(), "vesh 29+") << run.log;
  EXPECT_EQ(stage.field("boss_bar"), "1000") << "the second stage's bar is the pilot box's: " << stage.line();
  EXPECT_EQ(pilot_health(stage), 1000) << stage.line();

  // The second stage: the pilot box worn down, drifters dropped in and beaten, and the protagonist
  // never down.
  double lowest = 100;
  bool drifters_came = false, drifter_beaten = false, slid = false;
  int last_drifters = 0;
  long beaten_at = -1;
  for (const auto& [pass, report] : run.at) {
    if (pass < from || pass > run.script.pass_of("pilot_beaten")) continue;
    lowest = std::min(lowest, number(report, "health"));
    drifters_came = drifters_came || drifters(report) > 0;
    drifter_beaten = drifter_beaten || drifters(report) < last_drifters;
    last_drifters = drifters(report);
    for (const ReportedNpc& n : npcs_in(report)) slid = slid || n.x == 1600;
    if (beaten_at < 0 && report.field("boss_bar") == "0") beaten_at = pass;
  }
  EXPECT_GT(lowest, 0) << "the protagonist went down";
  EXPECT_TRUE(drifters_came) << "no drifter hatched from the drops";
  EXPECT_TRUE(drifter_beaten);
  EXPECT_TRUE(slid) << "the body never slid to x 1600";
  ASSERT_GT(beaten_at, 0) << run.stop("pilot_beaten").line();
  EXPECT_EQ(pilot_health(run.stop("pilot_beaten")), -1) << "the beaten pilot box goes: " << run.stop("pilot_beaten").line();

  // The fall: the controller lands, the closing scene starts with the protagonist's health refilled,
  // and its cues store the beaten machine and take the bar away.
  const Report closing = run.stop("closing_scene"), after = run.stop("after");
  EXPECT_EQ(closing.field("cutscene"), "1") << closing.line();
  EXPECT_EQ(closing.field("health"), "100") << closing.line();
  EXPECT_EQ(after.field("boss_bar"), "none") << after.line();
  EXPECT_EQ(pilot_health(after), -1) << after.line();
  const size_t dump = run.log.rfind("Game state, story flags:");
  EXPECT_NE(dumped_value(run.log, dump, "story flags", "veshboss"), "") << "the beaten machine is stored";
  // Free again after the scene: a walk to the left, in the one load of the room.
  EXPECT_LT(number(run.stop("walks"), "at"), number(after, "at") - 100) << run.stop("walks").line();
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"vesh 29+"}) << "the room loaded again";
}

}  // namespace
