/*
 * Drives one walker and its body through whole passes on a bare floor and reads back the values
 * they leave behind. Each test builds a fresh fixture, sets the situation up by placing objects or
 * writing values directly, then runs passes and checks the outcome. Timed states are followed by
 * counting those passes, so the pass counts in the tests are part of what they check.
 */
#include <gtest/gtest.h>

#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"

namespace walker_test {

using area03_test::Isle;
namespace N = alt::NPC;
namespace W = alt::IsleWalkerBody;

constexpr double kWalking = 0, kStunned = 1, kReeling = 2;

// A walker at (400, 300) facing right on a floor that ends at `floor_end`, its body made and its
// rider spawned.
struct Walker : Isle {
  // The floor and the NPC must be there before the pass, and the body is looked up only after it,
  // because that pass makes it.
  explicit Walker(double floor_end = 1280) {
    wall(0, 280, floor_end, 200);
    n = npc(npc_kind::walker, 400, 300);
    pass();
    b = body(type_id::IsleWalkerBody);
  }
  double state() { return value(*b, W::state); }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(Walker, SetsUpSpawnsItsRiderAndIsHurtOnlyByTypeTen) {
  Walker t;
  ASSERT_NE(t.b, nullptr);
  EXPECT_EQ(t.value(*t.n, N::set), 3);
  EXPECT_EQ(t.value(*t.n, N::enabled), 1);
  EXPECT_EQ(t.value(*t.n, N::findplayer), -1);
  std::vector<FrameObject*> npcs = t.all(type_id::NPC);
  ASSERT_EQ(npcs.size(), 2u);
  FrameObject& rider = *npcs[1];
  EXPECT_EQ(t.value(rider, N::type), npc_kind::blob);
  EXPECT_EQ(t.value(rider, N::set), as_number(NpcSetup::registered)) << "set up by its own group on the next pass";
  EXPECT_EQ(t.value(rider, N::variable), 7);
  EXPECT_EQ(t.value(rider, N::id), t.global(global_value::next_object_id));
  EXPECT_EQ(t.value(*t.n, N::weakangle), 5) << "facing right";
  // Eleven entries with ones in the eighth and tenth places; after the next pass there are ten,
  // and only the tenth is 1.
  EXPECT_EQ(t.text(*t.n, N::weaknesses), "0,0,0,0,0,0,0,1,0,1,0") << "its body joins the list at the commit";
  t.pass();
  EXPECT_EQ(t.text(*t.n, N::weaknesses), "0,0,0,0,0,0,0,0,0,1");
}

TEST(Walker, TurnsAtLedgesAndAtWallsButOnlyStopsAtAWallWhenAlerted) {
  {
    // The edge lies 30 pixels ahead of the walker's x of 400.
    Walker t(430);
    t.pass();
    EXPECT_EQ(t.value(*t.n, N::direction), -1) << "the floor ends ahead";
    EXPECT_TRUE(t.b->animation_is("Turn"));
  }
  for (double alert : {0.0, 1.0}) {
    SCOPED_TRACE(alert);
    Walker t;
    t.mother->set_position(600, 320);
    // Both runs get the same collision, so the alert alone decides: 0 turns it to -1 at speed 80,
    // while 1 keeps it facing 1 at speed 200.
    t.value(*t.b, W::alerted) = alert;
    t.value(*t.n, N::findplayer) = -2;
    t.value(*t.n, N::colliding) = 1;
    t.pass();
    EXPECT_EQ(t.value(*t.n, N::direction), alert == 1 ? 1 : -1);
    EXPECT_EQ(t.value(*t.n, N::maxspeed), alert == 1 ? 200 : 80);
    EXPECT_TRUE(t.b->animation_is(alert == 1 ? "Default" : "Turn"));
  }
}

TEST(Walker, AStrikeStunsItAndTheRidersHurtMakesItReelWithItsSoundsOnce) {
  Walker t;
  Sprite* strike = t.randoms(t.n->exact_x, t.n->exact_y);
  t.value(*strike, alt::Randoms::type) = random_type::hitbox;
  t.value(*strike, alt::Randoms::HitBox::target) = hit_target::enemies;
  strike->destroy();  // spent earlier in the pass by the common hit group: it still strikes
  t.pass();
  EXPECT_EQ(t.state(), kStunned);
  EXPECT_TRUE(t.b->animation_is("Shake"));
  t.f.flush_destroyed();  // the next pass's start removes it
  // The strike's own pass, these 109 and the 20 below make 130 passes from the blow to walking
  // again.
  t.pass(109);
  EXPECT_TRUE(t.b->animation_is("Recover"));
  t.pass(20);
  EXPECT_EQ(t.state(), kWalking);
  t.value(*t.b, W::state) = kReeling;
  t.value(*t.b, W::state_timer) = 0;
  t.pass();
  EXPECT_EQ(t.value(*t.n, N::vulnerable), -10) << "its own hurt shake starts with the reel";
  // The count is still 2 after 30 more passes, so the reel plays its sounds on its first pass and
  // does not repeat them.
  EXPECT_EQ(t.sounds().size(), 2u);
  t.pass(30);
  EXPECT_EQ(t.sounds().size(), 2u);
  EXPECT_EQ(t.state(), kReeling);
  t.pass(10);
  EXPECT_EQ(t.state(), kWalking) << "185 + 40 ticks";
}

TEST(Walker, TouchHurtsUnlessStunnedWhileHePoundsAndARiderDeathKillsIt) {
  // The contact box goes only when a stun meets one of the two moves; the first and last rows show
  // that neither is enough alone.
  struct Case {
    double state, move, boxes;
  } cases[] = {{kWalking, special_state::ground_pound, 1},
               {kStunned, special_state::ground_pound, 0},
               {kStunned, special_state::stomp_recoil, 0},
               {kStunned, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    Walker t;
    t.mother->set_position(t.n->exact_x, t.n->exact_y);
    t.value(*t.mother, alt::Mother::move1) = c.move;
    t.value(*t.b, W::state) = c.state;
    t.pass();
    EXPECT_EQ(t.contact_boxes(), c.boxes);
  }
  Walker t;
  // The flag is written by hand, so the test covers the walker's answer to it and not how a rider
  // dies.
  t.value(*t.b, W::rider_dead) = 1;
  t.pass();
  EXPECT_EQ(t.value(*t.n, N::health), 0);
}

}  // namespace
