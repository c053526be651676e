/*
 * Follows one spawner through set-up, counting, spawning, throwing and being stunned. The fixture
 * reads the state and clock from the body and the sight mark from the NPC, and the tests write
 * these directly or force animation frames to reach a moment without playing up to it. Near the
 * protagonist one pass adds one tick to a waiting spawner's clock.
 */
#include <gtest/gtest.h>

#include "game/areas/area02/area02_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/npc_setup.h"
#include "runtime/scene/sprite.h"

namespace desert_spawner_test {

using area02_test::Desert;
namespace N = alt::NPC;
namespace D = alt::DesertSpawnerBody;

// Repeats the numbers of SpawnerState, which is local to desert_spawner.cpp; the two must agree.
constexpr double kWaiting = 0, kStunned = 1, kSpawning = 2;

// A spawner at (400, 300), set up, that has seen the protagonist.
struct Spawner : Desert {
  Spawner() {
    n = npc(npc_kind::desert_spawner, 400, 300);
    pass();
    b = body(type_id::DesertSpawnerBody);
    // Must follow the set-up pass, which writes -1 here.
    value(*n, N::findplayer) = -2;
  }
  double& state() { return value(*b, D::state); }
  double& timer() { return value(*b, D::state_timer); }
  std::vector<FrameObject*> bombs() {
    std::vector<FrameObject*> out;
    for (FrameObject* o : all(type_id::NPC)) {
      if (value(*o, N::type) == npc_kind::thrown_explosive) out.push_back(o);
    }
    return out;
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(DesertSpawner, SetsUpOnce) {
  Spawner t;
  ASSERT_NE(t.b, nullptr);
  EXPECT_EQ(t.value(*t.n, N::set), as_number(NpcSetup::set_up));
  EXPECT_EQ(t.value(*t.n, N::width), 54);
  EXPECT_EQ(t.value(*t.n, N::health), 40);
  t.pass(3);
  EXPECT_EQ(t.all(type_id::DesertSpawnerBody).size(), 1u);
}

// The clock runs only strictly inside the 800 x 640 window around the protagonist.
TEST(DesertSpawner, CountsOnlyStrictlyInsideTheWindow) {
  struct Case {
    double dx, dy, timer;
  } cases[] = {{399, 0, 1}, {400, 0, 0}, {-400, 0, 0}, {0, 319, 1}, {0, 320, 0}, {0, -320, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Spawner t;
    t.protagonist_at(t.b->exact_x + c.dx, t.b->exact_y + c.dy);
    t.value(*t.n, N::findplayer) = -1;  // nobody seen: it counts but does not spawn
    t.pass();
    EXPECT_NEAR(t.timer(), c.timer, 1e-9);
  }
}

TEST(DesertSpawner, SpawnsAfterTenTicksInSightAndThrowsOncePerSpawn) {
  Spawner t;
  t.protagonist_at(600, 300);
  t.pass(9);
  EXPECT_EQ(t.state(), kWaiting);
  t.pass();
  ASSERT_EQ(t.state(), kSpawning);
  EXPECT_TRUE(t.b->animation_is("Spawn"));
  // Aim on frame 7, throw on frame 9, only once however long frame 9 shows.
  t.b->force_frame(7);
  t.pass();
  // Recomputed from the body's own position: 200 pixels away gives 400.
  EXPECT_EQ(t.value(*t.b, D::aim_horizontal), std::fabs(t.b->exact_x - 600) * 2);
  t.b->force_frame(9);
  t.pass();
  t.b->force_frame(9);
  t.pass();
  ASSERT_EQ(t.bombs().size(), 1u);
  FrameObject& bomb = *t.bombs()[0];
  EXPECT_EQ(t.text(bomb, N::data), "10,100,0");
  EXPECT_EQ(t.value(bomb, N::speed2), t.value(*t.b, D::aim_vertical) - 600);
  EXPECT_EQ(t.value(bomb, N::direction), 1) << "facing the protagonist on its right";
  EXPECT_EQ(t.value(*t.b, D::thrown), 1);
}

TEST(DesertSpawner, AStompStunsItForThirtyTicksThenCoolsDown) {
  Spawner t;
  // Starting from a spawn shows that a stomp interrupts it.
  t.state() = kSpawning;
  t.value(*t.n, N::stompable) = 2;
  t.pass();
  EXPECT_EQ(t.state(), kStunned);
  EXPECT_EQ(t.value(*t.n, N::hurtful), 0);
  // Left at 2, it would restart the stun on every pass.
  t.value(*t.n, N::stompable) = 1;
  // The stomp's own pass counted one tick, so 28 more make 29, one short of the 30 that end the
  // stun.
  t.pass(28);
  EXPECT_EQ(t.state(), kStunned);
  t.pass();
  EXPECT_EQ(t.state(), kWaiting);
  // Exactly -60, because waiting clocks advance before the states run, so the cool-down's first
  // tick falls in the next pass.
  EXPECT_EQ(t.timer(), -60);
  EXPECT_EQ(t.value(*t.n, N::hurtful), 1);
  EXPECT_EQ(t.value(*t.b, D::thrown), 0);
}

}  // namespace
