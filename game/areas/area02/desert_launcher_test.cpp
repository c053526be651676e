/*
 * Runs a launcher of the desert through whole section passes and reads back its NPC and its body.
 * The NPC `n` carries the position, angle and weaknesses, while the body `b` carries the phase,
 * the countdown and the jumper mark. Launches are provoked by forcing the body's animation to
 * frame 6, which a waiting launcher takes as its cue. Passes last a sixtieth of a second, so 60 of
 * them make one second of flight.
 */
#include <gtest/gtest.h>

#include "game/areas/area02/area02_test_support.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/sprite.h"

namespace desert_launcher_test {

using area02_test::Desert;
namespace N = alt::NPC;
namespace L = alt::DesertEnemyBody;

// A launcher at (400, 300) placed at `angle`, set up, of `variant`, with the wait rate of `data`.
struct Launcher : Desert {
  explicit Launcher(double angle = 90, double variant = 0, const char* data = "0,0") {
    n = npc(npc_kind::desert_launcher, 400, 300);
    n->set_width(56);
    n->set_height(56);
    n->set_angle(static_cast<float>(angle));
    value(*n, N::variable) = variant;
    text(*n, N::data) = data;
    // Angle, variant and data must be in place before this pass, because set-up reads them once.
    pass();
    b = body(type_id::DesertEnemyBody);
  }
  // The launch and the first step of flight both happen in this one pass.
  void launch() {
    b->force_frame(6);
    pass();
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(DesertLauncher, SetsUpByVariant) {
  struct Case {
    double variant;
    // Tokens count from 1, so the wait rate comes from the second number of "0,30".
    const char* weaknesses;
    double vulnerable, jumper;
  } cases[] = {{0, "1,1,1,1,1,1,0,3,0,1,1", 1, 0}, {1, "0,0,0,1,1,1,-1,3,0,0,1", -1, 0}, {2, "0,0,0,1,1,1,-1,3,0,0,1", -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    Launcher t(90, c.variant, "0,30");
    ASSERT_NE(t.b, nullptr);
    EXPECT_EQ(t.text(*t.n, N::weaknesses), c.weaknesses);
    EXPECT_EQ(t.value(*t.n, N::vulnerable), c.vulnerable);
    EXPECT_EQ(t.value(*t.b, L::jumper), c.jumper);
    EXPECT_EQ(t.value(*t.b, L::wait_rate), 30);
    EXPECT_EQ(t.b->animation_is("Red"), c.variant >= 1);
  }
}

TEST(DesertLauncher, FliesAlongItsAngleLessAQuarterTurnWithExactZeros) {
  struct Case {
    double angle, dx, dy;
  } cases[] = {{90, 800, 0}, {180, 0, 800}, {270, -800, 0}, {0, 0, -800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Launcher t(c.angle);
    t.launch();  // the launch pass moves it 1/60 s
    t.pass(59);
    EXPECT_NEAR(t.value(*t.n, N::x), 400 + c.dx, 1e-6);
    EXPECT_NEAR(t.value(*t.n, N::y), 300 + c.dy, 1e-6);
    if (c.dx == 0) { EXPECT_EQ(t.value(*t.n, N::x), 400); }
    if (c.dy == 0) { EXPECT_EQ(t.value(*t.n, N::y), 300); }
  }
}

TEST(DesertLauncher, StopsInAWallBacksOutTurnsRoundAndWaits) {
  Launcher t(90);
  t.wall(460, 0, 200, 720);
  t.launch();
  // Ten passes cover about 133 pixels, enough to reach the wall; the limit ends the loop if it
  // does not stop.
  for (int i = 0; i < 10 && t.value(*t.b, L::launched) == 1; ++i) t.pass();
  ASSERT_EQ(t.value(*t.b, L::launched), 0);
  EXPECT_DOUBLE_EQ(t.n->get_angle(), 270);
  EXPECT_NEAR(t.value(*t.b, L::countdown), 99, 1e-9) << "100, less the wait of the same pass";
  // Pushed in by its height once clear: it sits in the wall, facing out.
  EXPECT_GT(t.value(*t.n, N::x), 460);
}

TEST(DesertLauncher, StillInsideAfterThirtyStepsItFliesOn) {
  Launcher t(90);
  t.wall(400, 0, 400, 720);
  // It flies 13.3 pixels in and backs out 30, which leaves it near x 383, its 56-pixel box still
  // touching the wall at 400.
  t.launch();
  EXPECT_EQ(t.value(*t.b, L::launched), 1);
}

TEST(DesertLauncher, WaitsAHundredUnitsAtItsRateThenJumpsBackToItsStart) {
  Launcher t(90, 2);
  t.launch();
  ASSERT_EQ(t.value(*t.b, L::launched), 1);
  EXPECT_LT(t.value(*t.n, N::y), 300);
  for (int i = 0; i < 120 && t.value(*t.b, L::launched) == 1; ++i) t.pass();
  EXPECT_EQ(t.value(*t.b, L::launched), 0);
  // Exact, because landing writes the stored start height back instead of keeping the overshoot.
  EXPECT_EQ(t.value(*t.n, N::y), 300);
  // 100 units at 60 a second: 100 passes of waiting, the landing pass the first.
  t.pass(98);
  EXPECT_GT(t.value(*t.b, L::countdown), 0);
  t.pass();
  EXPECT_EQ(t.value(*t.b, L::countdown), 0);
}

TEST(DesertLauncher, EachLauncherInReachMakesItsOwnHitBox) {
  Desert t;
  for (double x : {380.0, 420.0}) {
    Sprite* n = t.npc(npc_kind::desert_launcher, x, 300, x);
    n->set_width(56);
    n->set_height(56);
  }
  t.pass();
  // The reach is measured from 48 above his position, (400, 300), so both launchers are 20 away,
  // within their width of 56.
  t.protagonist_at(400, 348);
  t.pass();
  EXPECT_EQ(t.contact_boxes(), 2);
}

}  // namespace
