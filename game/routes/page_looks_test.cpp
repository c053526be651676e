// What the protagonist and the key items page look like as a player meets them from the shock
// machine's start point: the arm gun held while he fires, the key items he carries, the pool of
// the room before it under water.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/slot_runs.h"

namespace page_looks_test {

using namespace demo_route;

class DemoRoutePageLooks : public SlotRoute {};

// The protagonist's shirt (the demo's blue for him) and his skin, as his pictures draw them.
bool shirt(int red, int green, int blue) { return blue - red >= 140 && green <= 150 && blue >= 170; }
bool skin(int red, int green, int blue) { return red >= 220 && green >= 170 && green <= 230 && blue >= 140 && blue <= 200; }

// From the fights room (house 32+), Left held into the room before it (house 31+), whose pool lies
// left of the door he comes in by: once he is in the water (his figure swimming, the screen's own
// cue), Left and Down swim him on and down, and he is let sink to the pool's floor; Up held then
// swims him up to the surface.
struct IntoThePool : LivePlayer {
  long from = 0;
  long swimming_from = -1;
  bool swam = false, sunk = false, risen = false;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (s.pass() == from) h.look(type_id::PlayerArm);
    const std::vector<ShownSprite> arm = s.sprites(type_id::PlayerArm);
    const bool swims = std::any_of(arm.begin(), arm.end(), [](const ShownSprite& a) { return a.animation == "Swim"; });
    if (swimming_from < 0) {
      if (s.pass() > from + 600) return h.finish();  // never reached the water
      if (!swims) {
        h.press(kLeft);
        return h.wait(2);
      }
      swimming_from = s.pass();
      h.press(kDown);
      return h.wait(10);
    }
    if (!swam) {
      swam = true;
      h.stop("swimming");
      h.release(kLeft);
      h.release(kDown);
      return h.wait(120);
    }
    if (!sunk) {
      sunk = true;
      h.stop("pool_floor");
      h.press(kUp);  // Up swims him up to the surface, where he treads water
      return h.wait(40);
    }
    if (!risen) {
      risen = true;
      h.stop("risen");
      h.release(kUp);
      return h.wait(5);
    }
    h.finish();
  }
};

// Start point 9 (the shock machine's door, three hand-overs of the shock coil carried) and through
// the door into the fights room: C held fires the arm gun, which stands at his front hand, clear
// of his body; the key items page (Escape, Left, X) lists the coil in a row for each hand-over,
// with no box over the list, and its Quit asks its question inside the list's panel; then into
// the pool, where he swims and sinks as himself, no box over him (every stop in play is checked
// for one).
TEST_F(DemoRoutePageLooks, HeShowsWhileHeFiresAndSwimsAndKeyItemsListsWhatHeCarries) {
  RouteScript r;
  through_door_at(at_the_shock_machines_door(r), kShockMachineArrival, 360);
  r.down(kShoot).wait(30).stop("firing").up(kShoot).wait(5);
  r.tap(kPause).wait(40).tap(kLeft).wait(20).tap(kJump).wait(60).stop("key_items");
  r.tap(kRight).wait(15).tap(kJump).wait(45).stop("quit_question").tap(kWrench).wait(30).tap(kPause).wait(40);
  IntoThePool player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, r.now() + 900, "page-looks-");
  const std::map<long, Report> at = reports(run.log);

  // While he fires, his body's middle (a torso's height from 28 to 58 pixels above his feet) shows
  // his shirt, not the gun drawn over it.
  const Report firing = at_stop(at, r, "firing");
  EXPECT_EQ(firing.room(), "house 32+") << firing.line();
  const Picture fired(folder() / "firing.png");
  ASSERT_TRUE(fired.full_size());
  const int fx = trunc_i32(firing.view_x()), fy = trunc_i32(firing.view_y());
  EXPECT_GT(fired.share({fx - 20, fy - 58, fx + 20, fy - 28}, shirt), 0.3) << "his middle while he fires: " << firing.line();
  const Report items = at_stop(at, r, "key_items");
  ASSERT_EQ(items.field("newpause"), "23") << items.line();
  const Picture page(folder() / "key_items.png");
  ASSERT_TRUE(page.full_size());
  // The list's panel from 410, 300 to 1058, 556; its first row's name from x 518 on the line y 326.
  EXPECT_FALSE(placeholder_box_in(page, {420, 310, 1048, 546})) << "a box over the key items' list";
  EXPECT_GT(page.share({516, 314, 660, 338}, [](int red, int green, int blue) { return std::min({red, green, blue}) >= 220; }),
            0.05)
      << "the first key item's name";

  // Its Quit (Right, X) asks the quit question at x 808, over the list's panel: its words end
  // inside the panel, short of the border at x 1050 (none of them between 1038 and 1049). They lie
  // in the list's second column, in the gap between the bands of its sixth and eighth items' rows
  // (y 426 and 476, tags 20 pixels tall), and read apart from the white names in yellow.
  const Picture quit(folder() / "quit_question.png");
  ASSERT_TRUE(quit.full_size());
  const auto yellow = [](int red, int green, int blue) { return red > 220 && green > 220 && blue < 140; };
  EXPECT_GT(quit.share({804, 446, 900, 462}, yellow), 0.05) << "the quit question's words";
  EXPECT_LT(quit.share({1038, 446, 1049, 462}, yellow), 0.01) << "the quit question runs onto the list panel's border";
  for (const Rect row : {Rect{790, 414, 1040, 437}, Rect{790, 465, 1040, 488}}) {
    EXPECT_EQ(quit.share(row, yellow), 0) << "the quit question reaches into a row of the list at y " << row.y0;
  }

  ASSERT_GE(player.swimming_from, 0) << "he never reached the pool\n" << run.log.substr(0, 4000);
  for (const char* stop : {"swimming", "pool_floor", "risen"}) {
    ASSERT_EQ(run.stops.count(stop), 1u) << stop;
    const auto report = at.find(run.stops.at(stop));
    ASSERT_NE(report, at.end()) << stop;
    EXPECT_EQ(report->second.room(), "house 31+") << report->second.line();
    EXPECT_EQ(report->second.field("water"), "1") << stop << ": " << report->second.line();
  }
  // From the pool's floor (y 700) Up held two thirds of a second swims him up to the surface (the
  // pool is only some 25 pixels deeper than he is tall), where he treads water and breathes.
  const Report floor = at.at(run.stops.at("pool_floor")), risen = at.at(run.stops.at("risen"));
  EXPECT_EQ(floor.field("movestate"), "0") << floor.line();
  EXPECT_LT(risen.y(), floor.y() - 20) << "Up did not swim him up: " << floor.line() << "\n" << risen.line();
  EXPECT_EQ(risen.field("movestate"), "1") << "not treading at the surface: " << risen.line();
  // Swimming, he lies along the stroke at his feet's height: his head and reaching hand show (the
  // gun alone was drawn in his place).
  const Report swimming = at.at(run.stops.at("swimming"));
  const Picture swim(folder() / "swimming.png");
  ASSERT_TRUE(swim.full_size());
  const int sx = trunc_i32(swimming.view_x()), sy = trunc_i32(swimming.view_y());
  EXPECT_GT(swim.share({sx - 80, sy - 40, sx + 80, sy + 4}, skin), 0.002) << "his head and hand while he swims: " << swimming.line();
}

}  // namespace page_looks_test

namespace page_looks_test {

// Start point 28 has no room in the demo (its row on the start list says "(no room)"): the game
// lays its placeholder ground, whose pool (x 1000 to 1240 of the view) is left empty, as the
// README says such a point is; its water gadget's mark, stretched over the pool, stood there as a
// large yellow diamond.
TEST_F(DemoRoutePageLooks, AStartPointWithNoRoomShowsItsPlaceholderGroundEmpty) {
  RouteScript r;
  start_at_point(r, 28).wait(60).stop("no_room").wait(5);
  const std::map<long, Report> at = reports(play(r, "page-looks-"));
  const Report shown = at_stop(at, r, "no_room");
  ASSERT_EQ(shown.field("frame"), "1") << shown.line();
  const Picture p(folder() / "no_room.png");
  ASSERT_TRUE(p.full_size());
  const auto yellow = [](int red, int green, int blue) { return red >= 200 && green >= 160 && blue <= 100; };
  EXPECT_LT(p.share({1000, 380, 1240, 640}, yellow), 0.01) << "a yellow mark over the pool";
  // The start list as it opens, the first of its rows 40 apart (row 3) with its words' middle at
  // 4 x 40 + 66: the thirteenth (row 15, its middle at 706) ends inside the view, its panel's lower
  // border drawn along the view's last rows.
  const Picture list(folder() / "list.png");
  ASSERT_TRUE(list.full_size());
  EXPECT_GT(list.share({700, 712, 880, 720}, panel_border),
            0.15)
      << "the start list's thirteenth row cut by the view's bottom edge";
}

}  // namespace page_looks_test
