/*
 * Runs the shock crawler through whole passes in a small test room and checks the surface it
 * picks, its walk along a floor and the timing of its shock. The walking and shock tests share a
 * fixture that lets one pass build the body, then overwrites its state and timers so that random
 * starting values don't matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/areas/area04/area04_test_support.h"
#include "runtime/platform/game_manager.h"

namespace shock_crawler_test {

using area04_test::Forest;
namespace N = alt::NPC;
namespace K = alt::ForestShockerBody;

constexpr double kFloorTop = 400;
// These must match the numbers of ShockerState, which is local to the crawler's own source.
constexpr double kWalking = 1, kShocking = 2;

TEST(ShockCrawler, FindsItsSurfaceFromProbesAtSetUp) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 4>> walls;
    double angle, dx, dy;
  };
  // The 32-pixel box at (300, 300) spans x 284 to 316 and y 268 to 300, so each wall just touches
  // it and only a one-pixel probe overlaps.
  const Case cases[] = {
      {"nothing around: the floor", {}, 0, 0, 0},
      {"a ceiling", {{200, 200, 200, 68}}, 180, 0, -32},
      {"a wall to the right", {{316, 100, 64, 400}}, 270, 16, -16},
      {"a wall to the left", {{220, 100, 64, 400}}, 90, -16, -16},
      {"a ceiling and a wall to the right: the wall", {{200, 200, 200, 68}, {316, 100, 64, 400}}, 270, 16, -16},
  };
  for (const Case& k : cases) {
    Forest t;
    for (const auto& w : k.walls) t.wall(w[0], w[1], w[2], w[3]);
    t.npc(npc_kind::forest_crawler, 300, 300);
    t.pass();
    Sprite* b = t.body(type_id::ForestShockerBody);
    EXPECT_EQ(b->get_angle(), k.angle) << k.name;
    EXPECT_EQ(t.value(*b, K::offset_x), k.dx) << k.name;
    EXPECT_EQ(t.value(*b, K::offset_y), k.dy) << k.name;
  }
}

// A crawler walking on a floor from x 0 to 600 with a wall at its right end.
struct Walker : Forest {
  explicit Walker(double x) {
    wall(0, kFloorTop, 600, 64);
    wall(600, 0, 64, kFloorTop + 64);
    n = npc(npc_kind::forest_crawler, x, kFloorTop);
    pass();
    b = body(type_id::ForestShockerBody);
    value(*b, K::state) = kWalking;
    // Too long to run down here, so no rest interrupts the walk.
    value(*b, K::rest_walk_timer) = 1e9;
    value(*b, K::walk_direction) = 1;
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(ShockCrawler, WalksAlongItsFloorAndTurnsAtAWallAndAtTheLedge) {
  Walker w(300);
  w.pass(30);
  EXPECT_NEAR(w.value(*w.n, N::x), 340, 1) << "80 pixels a second";
  EXPECT_EQ(w.value(*w.b, K::walk_direction), 1);
  Walker at_wall(560);
  at_wall.pass(30);
  EXPECT_EQ(at_wall.value(*at_wall.b, K::walk_direction), -1);
  EXPECT_LT(at_wall.value(*at_wall.n, N::x), 584) << "its box's edge reached the wall at 584";
  Walker at_ledge(0);
  at_ledge.value(*at_ledge.b, K::walk_direction) = -1;
  at_ledge.pass(5);
  EXPECT_EQ(at_ledge.value(*at_ledge.b, K::walk_direction), 1) << "no floor 32 pixels ahead";
}

TEST(ShockCrawler, ChargesOnlyOnScreenAndDischargesOncePerShockEvenOverALongFrame) {
  Walker w(300);
  // Set-up leaves a negative random value; from 0, 60 passes on screen would be enough to reach 50
  // and start a shock.
  w.value(*w.b, K::shock_timer) = 0;
  w.pass(60);
  EXPECT_EQ(w.value(*w.b, K::shock_timer), 0) << "off screen the charge waits";
  w.value(*w.n, N::onscreen) = 1;
  // The next tick reaches 50, and the same pass goes on to the shock's first step, which shows the
  // animation.
  w.value(*w.b, K::shock_timer) = 49.5;
  w.pass();
  ASSERT_EQ(w.value(*w.b, K::state), kShocking);
  EXPECT_TRUE(w.b->animation_is("Shock"));
  w.value(*w.b, K::shock_timer) = 70;
  const size_t before = w.all(type_id::Randoms).size();
  const double frame_time = game_manager().frame_time;
  game_manager().frame_time = 16.0 / 60;  // one frame carries the clock from 70 past 85
  w.pass();
  // The frame time is global; at its normal length, five more passes leave the clock, now about
  // 86, short of the shock's end at 130.
  game_manager().frame_time = frame_time;
  EXPECT_EQ(w.all(type_id::Randoms).size(), before + 1) << "the discharge";
  w.pass(5);
  EXPECT_EQ(w.all(type_id::Randoms).size(), before + 1) << "once";
}

}  // namespace
