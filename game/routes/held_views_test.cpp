// Fights' rooms and their views, played on the game binary with a player's keys from where a player
// starts them: the view keeps the protagonist while a fight is on, and walking or jumping at the
// view's side never loads the room again (which dropped the fight for good: the story already past
// its start, its controller gone with the room). Each run stops shortly after what it shows.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/slot_runs.h"

namespace held_views_test {

using namespace demo_route;

class DemoRouteHeldViews : public SlotRoute {};

// Desert 23+ from start point 4, as the burrowing boss's row starts it: Right from the room's first
// pass walks him past x 672 into the arrival scene, two Returns once its first line shows skip it
// and the boss bursts out, its bar up. Then Left held, all the way to the held view's left side
// (while the fight is on the view's left edge goes no further left than x 224, the room's floor
// goes on to x 0) and on against it: the arena's gate, down while the fight is on, holds the whole
// of him inside the view, the room is not loaded again and the fight goes on, its bar still up.
TEST_F(DemoRouteHeldViews, TheBurrowingArenasLeftSideHoldsWhileItsFightIsOn) {
  RouteScript r;
  start_at_point(r, 4);
  const long level_from = r.now() - kPointLevelPasses;
  r.lines(std::to_string(level_from) + " down " + std::to_string(kRight) + "\n" + std::to_string(level_from + 123) +
          " up " + std::to_string(kRight) + "\n");
  // The scene's first line shows from about 156 passes into the room; a Return then brings up the
  // skip prompt, the second skips.
  r.until(level_from + 184).hold(SDLK_RETURN, 2).until(level_from + 197).hold(SDLK_RETURN, 2);
  r.until(level_from + 258).stop("burst_out");
  r.down(kLeft);
  watch(r, 260);
  r.wait(260).stop("against_the_side").up(kLeft);
  const std::string out = play(r, "held_burrow_");
  const std::map<long, Report> at = reports(out);
  const Report burst = at_stop(at, r, "burst_out"), side = at_stop(at, r, "against_the_side");
  ASSERT_EQ(burst.room(), "desert 23+") << burst.line() << "\n" << out;
  ASSERT_NE(burst.field("boss_bar"), "none") << "the fight is on: " << burst.line();
  expect_kept_in_view(at, r.pass_of("burst_out"), "desert 23+");
  EXPECT_NE(side.field("boss_bar"), "none") << "the fight goes on: " << side.line();
  EXPECT_LT(feet_x(side), 300) << "walked to the side: " << side.line();
  // His middle stands where the view's x says; at 0 half of him was off the screen.
  EXPECT_GE(side.view_x(), 16) << "the whole of him inside the view, stopped by the arena's gate: " << side.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"desert 23+"}) << "the room loaded again";
}

// Midway 7+ from start point 63, as the station's row starts it: three screens wide, each its own
// camera zone, so the view frames the screen walked into. Once the meeting's scene has let him go
// (its view back on him), Right held from the door (x 200) to the room's third screen: the view
// follows him all the way and the room is not loaded again (with one zone for the room the view
// kept its first two screens, and walking on past x 2560 left through the view's side into the
// room's own third screen, which loaded it again).
TEST_F(DemoRouteHeldViews, TheStationsViewFollowsHimIntoItsThirdScreen) {
  RouteScript r;
  start_at_point(r, 63);
  r.wait(330).stop("entered").down(kRight);
  watch(r, 420);
  r.wait(420).stop("third_screen").up(kRight);
  const std::string out = play(r, "held_station_");
  const std::map<long, Report> at = reports(out);
  ASSERT_EQ(at_stop(at, r, "entered").room(), "midway 7+") << out;
  expect_kept_in_view(at, r.pass_of("entered"), "midway 7+");
  EXPECT_GT(feet_x(at_stop(at, r, "third_screen")), 2700) << at_stop(at, r, "third_screen").line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"midway 7+"}) << "the room loaded again";
}

}  // namespace held_views_test

