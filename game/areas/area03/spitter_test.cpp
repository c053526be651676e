/*
 * Runs the spitter in a small room and checks its values and effects after whole passes. Each test
 * builds a Spitter, adds walls where it needs them, then calls set_up, whose one pass makes the
 * body that later checks read. After that the tests write state, timers and direction directly,
 * which takes the random draws out of play. Very low timers and clocks hold off behaviour a test
 * does not want.
 */
#include <gtest/gtest.h>

#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/world_objects.h"

namespace spitter_test {

using area03_test::Isle;
namespace N = alt::NPC;
namespace S = alt::IsleSpitterBody;
namespace E = alt::Effects;

constexpr double kResting = 0, kCrawling = 1, kSpitting = 2;
constexpr double kFloor = 0, kCeiling = 1, kRightWall = 2, kLeftWall = 3;

// A spitter of the room's `data` at (400, 300), on screen, set up on its surface.
struct Spitter : Isle {
  explicit Spitter(const char* data = "0,0", level_test::FixtureOptions options = {}) : Isle(options) {
    // The NPC has no body yet. Its data is written before the first pass because setup reads the
    // variant from the second token, and b stays null until set_up.
    n = npc(npc_kind::spitter, 400, 300);
    text(*n, N::data) = data;
    value(*n, N::onscreen) = 1;
  }
  void set_up() {
    pass();
    b = body(type_id::IsleSpitterBody);
  }
  // Holds it resting with its spit clock at `clock`.
  void rest_at(double clock) {
    value(*b, S::state) = kResting;
    // Resting adds ticks until the timer reaches 10 and a crawl starts, so -1000 keeps it still.
    value(*b, S::state_timer) = -1000;
    value(*b, S::spit_clock) = clock;
  }
  // The globs it has spat.
  std::vector<FrameObject*> globs() {
    std::vector<FrameObject*> out;
    for (FrameObject* e : all(type_id::Effects)) {
      if (value(*e, E::type) == effect_kind::spit_glob) out.push_back(e);
    }
    return out;
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(Spitter, FindsItsSurfaceByProbesWhereALaterMatchWins) {
  struct Case {
    const char* name;
    bool ceiling, right, left;
    double surface, angle, dx, dy;
  } cases[] = {
      {"floor", false, false, false, kFloor, 0, 0, 0},
      {"ceiling", true, false, false, kCeiling, 180, 0, -32},
      {"right wall", false, true, false, kRightWall, 270, 16, -16},
      {"left wall", false, false, true, kLeftWall, 90, -16, -16},
      {"ceiling and left wall", true, false, true, kLeftWall, 90, -16, -16},
      {"both walls", false, true, true, kLeftWall, 90, -16, -16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spitter t;
    // The box is sized 32 square at set-up, standing on (400, 300): walls touching its sides.
    if (c.ceiling) t.wall(300, 228, 200, 40);
    if (c.right) t.wall(416, 200, 40, 200);
    if (c.left) t.wall(344, 200, 40, 200);
    // Walls must stand before this, as the surface is probed only at setup. The box covers x 384
    // to 416, so a right wall at 416 merely touches it until the probe moves one pixel right.
    t.set_up();
    ASSERT_NE(t.b, nullptr);
    EXPECT_EQ(t.value(*t.b, S::surface), c.surface);
    EXPECT_EQ(t.b->get_angle(), c.angle);
    EXPECT_EQ(t.value(*t.b, S::offset_x), c.dx);
    EXPECT_EQ(t.value(*t.b, S::offset_y), c.dy);
    EXPECT_EQ(t.n->get_width(), 32);
  }
}

// Every variant spits, each on frame 3 of its own spit animation; the glob leaves away from the
// surface, sideways three times faster on a challenge level.
TEST(Spitter, EachVariantSpitsOnceAGlobAwayFromItsSurface) {
  struct Case {
    const char* data;
    double challenge;
    bool ceiling, left;
    double gravity, sideways;
  } cases[] = {
      {"0,0", 0, false, false, -800, 0},  {"0,1", 0, false, false, -800, 0}, {"0,0", 0, true, false, 600, 0},
      {"0,0", 0, false, true, 0, 400},    {"0,1", 1, false, true, 0, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data) + (c.ceiling ? " ceiling" : c.left ? " left wall" : " floor"));
    Spitter t(c.data);
    t.global(global_value::challenge_level) = c.challenge;
    if (c.ceiling) t.wall(300, 228, 200, 40);
    if (c.left) t.wall(344, 200, 40, 200);
    t.set_up();
    // At a tick a pass, the next pass brings the clock to 50, where charging jumps it to 55; 35
    // more reach 90 and the spit animation, so 41 passes are enough.
    t.rest_at(49);
    t.pass();
    EXPECT_EQ(t.value(*t.b, S::state), kSpitting) << "charging";
    const std::string spit = "Spit" + std::to_string(static_cast<int>(t.value(*t.b, S::variant)));
    t.pass(41);
    EXPECT_TRUE(t.b->animation_is(spit));
    t.b->force_frame(3);
    t.pass();
    // The shot set the body's timer to 1, and spitting adds no ticks to it, so seeing frame 3
    // again fires nothing.
    t.b->force_frame(3);
    t.pass();
    ASSERT_EQ(t.globs().size(), 1u) << "one glob however long frame 3 shows";
    FrameObject& glob = *t.globs()[0];
    EXPECT_EQ(t.value(glob, E::gravity), c.gravity);
    EXPECT_EQ(t.value(glob, E::movedir), c.sideways);
    EXPECT_EQ(t.value(glob, E::damager), 10);
    int splats = 0;
    for (const auto& s : t.sounds()) splats += s.sound == sound_id::splat ? 1 : 0;
    EXPECT_EQ(splats, 1);
  }
}

TEST(Spitter, OffScreenItNeverSpitsAndADeadOneLosesItsBodyAtOnce) {
  Spitter t;
  t.set_up();
  t.rest_at(49);
  t.value(*t.n, N::onscreen) = 0;
  t.pass(100);
  EXPECT_EQ(t.value(*t.b, S::spit_clock), 49);
  EXPECT_TRUE(t.globs().empty());
  t.value(*t.n, N::health) = 0;
  t.pass();
  EXPECT_TRUE(t.b->is_destroyed());
}

TEST(Spitter, TurnsBackAtAWallAndAtTheEndOfItsFloor) {
  {
    // Crawling right into a wall: back in the same pass, no edge probe.
    Spitter t;
    t.wall(0, 316, 1280, 100);
    t.wall(420, 0, 40, 316);
    t.set_up();
    t.value(*t.b, S::state) = kCrawling;
    t.value(*t.b, S::state_timer) = 1000;
    t.value(*t.b, S::crawl_direction) = 1;
    // From -1000 the clock cannot reach 50 and turn the crawl into a charge during the test.
    t.value(*t.b, S::spit_clock) = -1000;
    int passes = 0;
    while (t.value(*t.b, S::crawl_direction) == 1 && passes < 60) {
      t.pass();
      ++passes;
    }
    EXPECT_EQ(t.value(*t.b, S::crawl_direction), -1);
    EXPECT_LE(t.n->get_box_edge(BoxEdge::right), 420);
  }
  {
    // A floor that ends at 500: it turns before the edge.
    Spitter t;
    t.wall(0, 300, 500, 100);
    t.set_up();
    t.value(*t.b, S::state) = kCrawling;
    t.value(*t.b, S::state_timer) = 1000;
    t.value(*t.b, S::crawl_direction) = 1;
    t.value(*t.b, S::spit_clock) = -1000;
    // At a sixtieth of a second a pass, it crawls about 4.7 a pass. The probe loses the floor near
    // x 484, where its left edge is 484 + 32 - 16 = 500; that takes 18 passes, and the other 12
    // bring it back to about 428.
    t.pass(30);
    EXPECT_LE(t.n->exact_x, 500);
    EXPECT_GT(t.n->exact_x, 400);
  }
}

}  // namespace
