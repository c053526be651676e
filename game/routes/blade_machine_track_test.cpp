// Starts from start point 20, at the blade machine's arena ("wood" "37+", x 3500), on the game
// binary with a player's keys: walking left past x 1870 walls the arena and plays the boss scene, which lifts the
// arena's floor to the bottom of the circle inside the machine's track; the machine then runs round
// its track and throws the protagonist, wherever he stands outside the band ahead of its front, onto
// that circle, where the room's ledges hold him. The player is the win test's first part's
// (support/fights/blade_machine_fight.h): he keeps ahead of the front and swings at it from its
// reach. The room loads once; the stops' pictures stay in the
// build folder (demo-route/) and none is one flat colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/fights/blade_machine_fight.h"
#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/play/live_play.h"

namespace blade_machine_track_test {

using namespace demo_route;

class DemoRouteBlade : public SlotRoute {};

// Where start point 20 puts the protagonist, and the walk left past x 1870 from there.
constexpr int kPointX = 3500, kWalkIn = 1860;

double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// The circle the machine throws the protagonist onto: his feet 732 px round a point 48 px below
// the track's centre (1920, 1088); its bottom is where the boss scene lifts the floor to.
constexpr double kFeetX = 1920, kFeetY = 1136, kFeetRadius = 732, kRaisedFloor = 1872;
// The ledges round the circle hold him up to 64 px inside it (he stands on one at y 1386 from
// x 1280 to 1301, on its left side).
constexpr double kOnALedge = 70;
double off_the_circle(const Report& r) { return std::fabs(std::hypot(x_of(r) - kFeetX, r.y() - kFeetY) - kFeetRadius); }

// Walking left past x 1870 walls the arena and plays the boss scene; once it has lifted the floor
// the machine runs round its track, its 1000 on the bar. Wherever it catches the protagonist it
// throws him onto the circle inside its track, so he is always inside that circle: on the lifted
// floor or on a ledge round the circle, never back on the old floor (y 2064) and never held in
// the air at a throw's target. The wrench swung at the machine's front strikes its blades, and the
// bar falls. The room loads once.
// The machine's full bar, the passes watched at least and the most.
constexpr double kFullBar = 1000;
constexpr long kWatched = 1990, kLongest = 6000;

// Through the fight's first 1990 passes, and on until the bar has fallen (at most 6000 passes): a
// report every 10 passes (the test's checks of where he stands), the fight played by the first
// part's player of the win test, who keeps in the band ahead of the machine's front and swings at
// it from its reach (a swinger that only stood and swung where a part came by was thrown until he
// fell at some start seeds, the bar still full).
class TrackSwinger : public LivePlayer {
 public:
  TrackSwinger(long from, long enough, long until) : from_(from), enough_(enough), until_(until) {}
  void play(const Screen& s, Hands& h) override {
    if (!looking_) {
      h.look(type_id::BossPart);
      h.look(type_id::Effects);
      h.look(type_id::Tavik);
      h.look(type_id::Gadget);
      looking_ = true;
    }
    if (s.pass() < from_) return h.wait_until(from_);
    if (stopped_) return h.finish();
    if (s.pass() >= until_ || (s.shows_boss_bar() && s.boss_bar() < kFullBar && s.pass() >= enough_)) {
      h.release_all();
      h.stop("hurt");
      stopped_ = true;
      return h.wait(5);
    }
    if (s.pass() >= next_report_) {
      h.report();
      next_report_ = s.pass() + 10;
    }
    fight_.play(s, h);
  }

 private:
  long from_, enough_, until_, next_report_ = 0;
  blade_machine::BladeMachineFirstPart fight_;
  bool looking_ = false, stopped_ = false;
};

TEST_F(DemoRouteBlade, TheMachineThrowsTheProtagonistOntoTheLedgesRoundItsTrackAndTheWrenchHurtsIt) {
  RouteScript r;
  start_at_point(r, 20);
  r.stop("arrival").wait(19).hold(kLeft, passes_to_walk(kPointX, kWalkIn));
  const long walked = r.now(), fight_at = walked + 200, end_at = fight_at + kLongest;
  r.wait(50).stop("walled");
  r.until(fight_at).stop("fight");
  TrackSwinger player(r.now(), fight_at + kWatched, end_at);
  const LiveRun::Result run = play_live(r, player, end_at + 20, "blade-");
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const Report arrival = at_stop(at, r, "arrival"), walled = at_stop(at, r, "walled");
  ASSERT_EQ(arrival.room(), "wood 37+") << out;
  EXPECT_EQ(feet_x(arrival), kPointX) << arrival.line();
  EXPECT_LT(x_of(walled), 1870) << walled.line();
  EXPECT_EQ(walled.field("cutscene"), "1") << "the boss scene plays: " << walled.line();
  const Report fight = at_stop(at, r, "fight");
  EXPECT_EQ(std::atof(fight.field("boss_bar").c_str()), kFullBar) << fight.line();

  // Every report of the fight: inside the circle, and where he stays put (five reports running at
  // one place), standing on the lifted floor or on the circle.
  long still = 0;
  std::string last;
  const long hurt_at = run.stops.count("hurt") != 0 ? run.stops.at("hurt") : end_at;
  for (auto it = at.lower_bound(fight_at); it != at.end() && it->first <= hurt_at; ++it) {
    const Report& now = it->second;
    if (!now.found() || now.room() != "wood 37+") continue;
    EXPECT_LE(now.y(), kRaisedFloor) << "below the lifted floor: " << now.line();
    still = now.field("at") == last ? still + 1 : 0;
    last = now.field("at");
    if (still == 4) {
      EXPECT_TRUE(now.y() == kRaisedFloor || off_the_circle(now) <= kOnALedge) << "held off any floor: " << now.line();
    }
  }
  ASSERT_EQ(at.count(hurt_at), 1u) << "the fight's end was not reached";
  const Report hurt = at.at(hurt_at);
  EXPECT_LT(std::atof(hurt.field("boss_bar").c_str()), kFullBar) << "the wrench reaches the blades: " << hurt.line();
  EXPECT_GT(std::atof(hurt.field("boss_bar").c_str()), 0) << hurt.line();
  const std::vector<std::string> loads = room_loads(out);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "wood 37+"), 1) << out;
}

}  // namespace blade_machine_track_test
