/*
 * Runs updates of the first area with a hopper either under a wall or standing free, and checks
 * its state after the protagonist, its hurt value or its stompable value is changed. A shared
 * fixture sets up the hanging hopper, while the ground cases build their own area.
 */
#include <gtest/gtest.h>

#include "game/areas/area01/area01_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace hopper_test {

using area01_test::Area1;
namespace N = alt::NPC;
namespace H = alt::FirstAreaHopperBody;

struct CeilingHopper : Area1 {
  // A hopper hanging from a ceiling whose underside is at y 168 (its box's top), at x 600.
  CeilingHopper() {
    // The wall spans y 100 to 168, and an NPC at y 200 with a height of 32 has its top exactly
    // there, so the one-pixel probe finds it.
    wall(400, 100, 400, 68);
    n = npc(npc_kind::first_area_hopper, 600, 200);
    pass();
    b = body(type_id::FirstAreaHopperBody);
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(Hopper, ACeilingHopperHangsUpsideDownUntilThePlayerPassesBelow) {
  struct Case {
    const char* where;
    double x, y;
    bool drops;
  };
  const Case cases[] = {
      {"below, within reach", 700, 400, true},
      {"289 pixels to the side", 889, 400, false},
      {"above it", 600, 150, false},
      {"more than 320 below", 600, 521 + 200, false},
  };
  for (const Case& k : cases) {
    CeilingHopper h;
    EXPECT_EQ(h.value(*h.b, H::hanging), 1) << k.where;
    EXPECT_EQ(h.b->get_angle(), 180) << k.where;
    EXPECT_EQ(h.value(*h.b, H::drop_offset), -32) << k.where;
    // Moved only after the fixture's first pass, so the hopper already hangs when it gets to see
    // the protagonist.
    h.mother->set_position(k.x, k.y);
    h.pass();
    EXPECT_EQ(h.value(*h.b, H::state) == 1, k.drops) << k.where;
  }
}

TEST(Hopper, HurtingAHangingHopperMakesItDrop) {
  CeilingHopper h;
  h.value(*h.n, N::vulnerable) = -12;
  h.pass();
  EXPECT_EQ(h.value(*h.b, H::state), 1);
  EXPECT_TRUE(h.b->animation_is("Jump"));
}

TEST(Hopper, AGroundHopperStartsAtOnceTowardTheProtagonist) {
  Area1 t;
  t.mother->set_position(100, 300);
  Sprite* n = t.npc(npc_kind::first_area_hopper, 600, 300);
  t.pass(2);
  Sprite* b = t.body(type_id::FirstAreaHopperBody);
  EXPECT_EQ(t.value(*b, H::state), 2);
  EXPECT_EQ(t.value(*n, N::enabled), 1);
  EXPECT_EQ(t.value(*n, N::direction), -1);
  // Half of the maximum fall speed of 1500.
  EXPECT_EQ(t.value(*n, N::speed2), 750);
}

TEST(Hopper, StandingOnItStopsItAndSteppingOffLetsItGo) {
  Area1 t;
  Sprite* n = t.npc(npc_kind::first_area_hopper, 600, 300);
  t.pass(2);
  Sprite* b = t.body(type_id::FirstAreaHopperBody);
  t.value(*n, N::stompable) = 3;
  t.value(*n, N::speed) = 300;
  t.pass();
  EXPECT_EQ(t.value(*b, H::state), 3);
  EXPECT_EQ(t.value(*n, N::speed), 0);
  t.value(*n, N::stompable) = 1;
  // One pass is enough, as the state goes back as soon as the stomp step reads 1.
  t.pass();
  EXPECT_EQ(t.value(*b, H::state), 2);
}

TEST(Hopper, LeavingTheFrameAtTheBottomTakesItAway) {
  Area1 t;
  Sprite* n = t.npc(npc_kind::first_area_hopper, 600, 300);
  t.pass(2);
  Sprite* b = t.body(type_id::FirstAreaHopperBody);
  t.value(*n, N::y) = 800;
  // Two passes, because the body has to follow its owner down before the bottom test, which reads
  // the body, can see it.
  t.pass(2);
  EXPECT_TRUE(n->is_destroyed());
  EXPECT_TRUE(b->is_destroyed());
}

}  // namespace
