/*
 * Runs whole updates of the first area on drifters spawned from data strings and reads the results
 * from the NPC and its body. The cases follow a drifter from its flight and spin-up to the
 * handover of its health or its death. Some of them write the state or the clocks directly, which
 * skips long waits and random draws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area01/area01_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace drifter_test {

using area01_test::Area1;
namespace N = alt::NPC;
namespace D = alt::FirstAreaEnemyBody;
namespace I = alt::IsleShooterBody;

// The data has to be in place before the first pass, because the set-up reads its numbers from it.
Sprite* drifter(Area1& t, const char* data, double x = 100, double y = 300) {
  Sprite* n = t.npc(npc_kind::first_area_enemy, x, y);
  t.text(*n, N::data) = data;
  return n;
}

TEST(Drifter, ItFliesToItsPointAndSpinsUp) {
  Area1 t;
  Sprite* n = drifter(t, "600,268,30,30,0");
  t.pass(2);
  Sprite* b = t.body(type_id::FirstAreaEnemyBody);
  EXPECT_EQ(t.value(*n, N::health), 30);
  EXPECT_EQ(t.value(*n, N::enabled), 0);
  EXPECT_NEAR(b->exact_x, 100 + 2000.0 / 60, 0.01) << "2000 pixels a second toward its point";
  // At 33.3 pixels an update, 14 moves cover all but 33.3 of the 500 pixels, which is inside the
  // reach of 50, so 20 passes are enough.
  t.pass(20);
  EXPECT_EQ(b->exact_x, 600);
  EXPECT_GE(t.value(*b, D::state), 1);
  EXPECT_EQ(t.value(*n, N::vulnerable), 1);
}

// From its arrival it carries a 48 x 48 damage box of 15 for the protagonist, made anew every
// update for each body in state 1 or more with its seek clock below 200: a body destroyed earlier
// in the update is still such a body, and makes its box.
TEST(Drifter, ItCarriesADamageBoxEveryUpdateEvenInTheOneItGoes) {
  for (bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed earlier in the update" : "live");
    Area1 t;
    drifter(t, "600,268,30,30,0");
    t.pass(22);
    Sprite* b = t.body(type_id::FirstAreaEnemyBody);
    ASSERT_GE(t.value(*b, D::state), 1);
    const int before = t.contact_boxes();
    if (destroyed) b->destroy();
    t.later_in_the_pass();
    EXPECT_EQ(t.contact_boxes(), before + 1);
  }
}

TEST(Drifter, AnUnknownVariantHuntsAndIsLogged) {
  Area1 t;
  // The target is the body's own starting point, so it arrives at once. The 400 needed to become
  // active then takes 54 updates at 7.5 each, within the 60 run below.
  drifter(t, "100,268,30,30,4");
  t.pass();
  EXPECT_NE(t.log().find("Drifter variant 4 unknown"), std::string::npos);
  t.pass(60);
  EXPECT_EQ(t.value(*t.body(type_id::FirstAreaEnemyBody), D::state), 2) << "it leaves the fly-in";
}

TEST(Drifter, AWandererClaimsAFreeShooterBodyAndHandsItsHealthOver) {
  Area1 t;
  Sprite* taken = t.place(type_id::IsleShooterBody, 300, 300);
  t.value(*taken, I::npc_id) = 40;
  t.value(*taken, I::claimed) = 1;
  Sprite* shooter = t.place(type_id::IsleShooterBody, 900, 300);
  t.value(*shooter, I::npc_id) = 41;
  Sprite* n = drifter(t, "100,268,25,30,1");
  t.pass(2);
  Sprite* b = t.body(type_id::FirstAreaEnemyBody);
  t.value(*b, D::state) = 2;
  t.value(*b, D::spin_rate) = 800;
  // Just short of 100, so the next pass enters the claim window. The spin rate of 800 set above
  // keeps the spin pass from touching this body.
  t.value(*b, D::seek_clock) = 99.5;
  t.pass();
  EXPECT_EQ(t.value(*b, D::claimed_shooter), 41) << "the claimed one is not taken twice";
  EXPECT_EQ(t.value(*shooter, I::claimed), 1);
  // The 800 pixels to the shooter take a little under 50 updates at 16.7 each; the limit of 120
  // only ends the loop if the handover fails.
  for (int i = 0; i < 120 && !b->is_destroyed(); ++i) t.pass();
  EXPECT_TRUE(b->is_destroyed());
  EXPECT_TRUE(n->is_destroyed());
  EXPECT_EQ(t.value(*shooter, I::handed_health), 25);
  EXPECT_EQ(t.value(*shooter, I::phase), 1);
}

TEST(Drifter, ItsDeathFreesTheShooterBodyItClaimed) {
  Area1 t;
  Sprite* shooter = t.place(type_id::IsleShooterBody, 900, 300);
  t.value(*shooter, I::npc_id) = 41;
  t.value(*shooter, I::claimed) = 1;
  Sprite* n = drifter(t, "100,268,25,30,1");
  t.pass(2);
  t.value(*t.body(type_id::FirstAreaEnemyBody), D::claimed_shooter) = 41;
  t.value(*n, N::health) = 0;
  t.value(*n, N::vulnerable) = -110;
  t.pass();
  EXPECT_EQ(t.value(*shooter, I::claimed), 0);
}

}  // namespace
