/*
 * Checks the crawler in small levels built for the purpose: a flat floor for creeping, turning and
 * being hurt, and a single solid beside the box for the other three surfaces. The floor fixture
 * runs one pass so that set-up makes the body, then makes it creep and holds off the random rolls,
 * which keeps the distances predictable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area01/area01_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace surface_crawler_test {

using area01_test::Area1;
namespace N = alt::NPC;
namespace W = alt::FirstAreaWalkerBody;

constexpr double kFloorTop = 400;

struct Crawler : Area1 {
  // A floor from x 0 to 600 and a crawler standing on it, creeping right.
  Crawler(double x = 300) {
    wall(0, kFloorTop, 600, 64);
    n = npc(npc_kind::first_area_walker, x, kFloorTop);
    pass();
    b = body(type_id::FirstAreaWalkerBody);
    value(*b, W::walking) = 1;
    // The timers add time to a negative decision and roll from 0 upward, so this start stays far
    // from a roll.
    value(*b, W::decision) = -1e9;  // no rolls
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(SurfaceCrawler, AFloorCrawlerCreepsAlongAFlatFloor) {
  Crawler c;
  EXPECT_EQ(c.value(*c.b, W::surface), 0);
  // At 100 pixels per second, 30 passes of a sixtieth of a second cover 50 pixels, from 300 to
  // 350.
  c.pass(30);
  EXPECT_EQ(c.value(*c.b, W::heading), 1) << "the floor under its feet lies ahead all the way";
  EXPECT_NEAR(c.b->exact_x, 350, 1);
  EXPECT_NEAR(c.value(*c.n, N::x), 350, 1) << "its box follows the body";
}

TEST(SurfaceCrawler, ItTurnsBackAtTheEndOfTheFloor) {
  Crawler c(560);
  c.pass(12);
  EXPECT_EQ(c.value(*c.b, W::heading), -1);
}

TEST(SurfaceCrawler, ItFindsItsSurfaceAtSetUp) {
  struct Case {
    const char* name;
    double wall_x, wall_y, wall_w, wall_h;  // a solid beside the box
    double surface, angle;
  };
  const Case cases[] = {
      {"ceiling", 200, 200, 200, 68, 1, 180},
      {"wall to the right", 316, 100, 64, 400, 2, 270},
      {"wall to the left", 220, 100, 64, 400, 3, 90},
  };
  for (const Case& k : cases) {
    Area1 t;
    t.wall(k.wall_x, k.wall_y, k.wall_w, k.wall_h);
    t.npc(npc_kind::first_area_walker, 300, 300);
    t.pass();
    Sprite* b = t.body(type_id::FirstAreaWalkerBody);
    EXPECT_EQ(t.value(*b, W::surface), k.surface) << k.name;
    EXPECT_EQ(b->get_angle(), k.angle) << k.name;
  }
}

TEST(SurfaceCrawler, AHurtCrawlerStopsCreeping) {
  Crawler c;
  // Set by hand, so the crawler's hurt branch runs without a real hit.
  c.value(*c.n, N::vulnerable) = -12;
  c.pass();
  EXPECT_EQ(c.value(*c.b, W::walking), 0);
  EXPECT_EQ(c.b->color.g, 0) << "it turns red";
}

}  // namespace
