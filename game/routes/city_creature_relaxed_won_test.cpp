// The city creature's fight won on the game binary with scripted keys: four seeds planted in its
// rider, the defeat, the end scene (the tree and the volley) and the way on to the street. The run
// continues a slot saved in room 15 with the usurper bullet chosen, played in the relaxed mode (the
// difficulty page's first row, which a save marked relaxed brings up): the protagonist takes the
// creature's knocks without losing health, so the keys need only bring it to the head and under the
// rider. The fight draws random numbers, so the run starts the generator from a fixed seed, and the
// keys were measured on it.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/city_reports.h"
#include "game/routes/support/route_script.h"

namespace city_creature_relaxed_won_test {

using namespace demo_route;
using namespace city_creature;

// The slot in the relaxed mode.
class DemoRouteCity : public CreatureRun {
 protected:
  std::string play(const RouteScript& r, const std::string& trace) { return CreatureRun::play(r, trace, true, "city_"); }
};

// One walk up to the open head and the swings at it, 14 passes apart.
struct Approach {
  int key;
  long walk_at, walk_passes, swing_at;
  int swings;
};
// A seed: the head brought down by one or more approaches (its blasts throw the protagonist back
// between them), then the walk under the hanging rider and the usurper's beam aimed up at it (Up
// held, C charged for 50 passes and let go).
struct Seed {
  std::vector<Approach> approaches;
  long under_rider_at, under_rider_passes, usurp_at;
};

void plant(RouteScript& r, const Seed& seed) {
  for (const Approach& a : seed.approaches) {
    r.until(a.walk_at).hold(a.key, a.walk_passes);
    for (int i = 0; i < a.swings; ++i) r.until(a.swing_at + 14L * i).hold(kWrench, 3);
  }
  r.until(seed.under_rider_at).hold(kRight, seed.under_rider_passes);
  r.until(seed.usurp_at).down(kUp).wait(1).down(kShoot).wait(50).up(kShoot).wait(14).up(kUp);
}

// Four vomits, four open heads brought down, four riders caught and punched: each punch takes 35 %
// of the rider's 5000 (its health cap falls by a quarter a seed, and the goop heals it up to the
// cap in between), the fourth leaves it the 200 it cannot fall below, and the creature is beaten.
// The defeat's end plays the end scene, which grows the tree, fires the volley and leads on to the
// street.
TEST_F(DemoRouteCity, TheCreatureFallsToFourSeedsAndTheEndSceneLeadsOn) {
  RouteScript r;
  r.until(420).stop("fight");
  // The first vomit opens the head just left of the protagonist, pushed to x 3845; the second at
  // x 4214 (the rider hangs at 4342), the third at 4277 (rider at 4437), the fourth at 4537
  // (rider at 4702). What the head took before a blast threw the protagonist back stays for the
  // next approach, in the same vomit or the next one.
  const Seed seeds[] = {
      {{{kLeft, 1985, 1, 1988, 7}}, 2100, 12, 2115},
      {{{kRight, 4700, 130, 4845, 24}, {kRight, 5390, 40, 5478, 1}}, 5500, 47, 5550},
      {{{kRight, 7910, 93, 8033, 2}, {kRight, 8100, 25, 8128, 4}}, 8185, 44, 8232},
      {{{kRight, 11380, 126, 11508, 4}, {kRight, 11597, 20, 11620, 4}}, 11680, 49, 11732},
  };
  for (const Seed& seed : seeds) plant(r, seed);
  r.until(12000).stop("beaten");
  r.until(12450).stop("end_scene");
  r.until(12900).stop("street");
  const std::string log = play(r, fight_trace(420, r.now()));
  const std::map<long, Report> seen = reports(log);

  ASSERT_EQ(at_stop(seen, r, "fight").room(), "city 15+") << log;
  expect_creature_beaten(log, seen, r);
  EXPECT_EQ(at_stop(seen, r, "beaten").field("health"), "100");
}

}  // namespace
