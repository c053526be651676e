/*
 * Runs the third watchman duel without its room and checks the scene keys it leaves. The fixture
 * places the sprite and its health box, starts fight 3 and runs one pass, so each test begins one
 * tick into the duel. Tests then overwrite the keys and the box's position or health to reach a
 * given moment, and step on from there.
 */
#include <gtest/gtest.h>

#include "game/areas/area05/area05_test_support.h"
#include "game/areas/area05/watchman_duel.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace watchman_duel_third_fight_test {

using area05_test::Tower;
namespace N = alt::NPC;
namespace D = alt::Demo;

constexpr double kHome = 448, kFloor = 152;

// The elevator fight as its room leaves it: the sprite and the box at home, the duel on.
struct Third : Tower {
  explicit Third(double health = 900, double maxhealth = 900) {
    silver_at(kHome, kFloor);
    box = place(type_id::NPC, kHome, kFloor, level_layer::collisions);
    value(*box, N::type) = tower::watchman_box;
    value(*box, N::x) = kHome;
    value(*box, N::y) = kFloor;
    value(*box, N::health) = health;
    value(*box, N::maxhealth) = maxhealth;
    // The sprite and the filled-in box must be in place first, since the pass after this already
    // runs the duel on them.
    start_fight(3);
    pass();
  }
  Sprite* box = nullptr;
};

TEST(WatchmanThirdFight, OpensWithThreeHopsThenALeapAndHopsToTheSideAwayFromHome) {
  Third t;
  EXPECT_EQ(t.key("silver_x"), kHome);
  EXPECT_EQ(t.key("silver_hop"), 4);
  // The count starts at -50 and the constructor's pass has added one, giving -49.
  EXPECT_EQ(t.key("silver_add"), -50 + 1);
  // At home the side is drawn; away from home the hop lands on home's other side.
  struct Case {
    double x;
    double side;
  };
  // From x 438 the side is -1 and the hop aims at 448 + 54 = 502; from 458 it is 1 and the aim is
  // 394.
  for (const Case& c : {Case{kHome - 10, -1}, Case{kHome + 10, 1}}) {
    Third h;
    h.box->set_position(c.x, kFloor);
    h.set("silver_behave", 2);
    h.set("silver_add", 0);
    h.with_boss(watchman_third_duel);
    EXPECT_EQ(h.key("silverdash_x2"), kHome - c.side * 54) << c.x;
    EXPECT_EQ(h.value(*h.box, N::direction), c.side);
    EXPECT_EQ(h.key("dodgeside"), c.side);  // the cue waits for the bystanders
  }
  Third w;
  // Half a tick below zero, so a single step carries the count past it with one hop left.
  w.set("silver_add", -0.5);
  w.set("silver_hop", 1);
  w.with_boss(watchman_third_duel);
  EXPECT_EQ(w.key("silver_behave"), 1) << "the last hop becomes a leap";
  // The new hop count is drawn at random, so only its range can be checked.
  EXPECT_GE(w.key("silver_hop"), 2);
  EXPECT_LE(w.key("silver_hop"), 6);
}

TEST(WatchmanThirdFight, LeapWaitsForTheFloorAndABoxWithoutMaximumMovesAtTheQuickestPace) {
  Third t(0, 0);
  t.set("silver_behave", 1);
  t.set("silver_add", 1000);
  t.with_boss(watchman_third_duel);
  EXPECT_NEAR(t.key("silver_add"), 1012, 1e-9);  // twice the pace: r is 0
  EXPECT_EQ(t.value(*t.box, N::speed2), -460);
  // Off the floor the count goes from 1120 to 1150, and the next step must leave it under 1250;
  // back at kFloor, one step brings it to 1250.
  t.box->set_position(kHome, kFloor - 100);
  t.set("silver_add", 1120);
  t.with_boss(watchman_third_duel);
  EXPECT_EQ(t.key("silver_add"), 1150);
  t.with_boss(watchman_third_duel);
  EXPECT_GE(t.key("silver_add"), 1150);
  EXPECT_LT(t.key("silver_add"), 1250);
  t.box->set_position(kHome, kFloor);
  t.with_boss(watchman_third_duel);
  EXPECT_EQ(t.key("silver_add"), 1250);
}

TEST(WatchmanThirdFight, DefeatRisesInAngerDashesOffAndEndsTheFight) {
  Third t;
  Sprite* guard = t.place(type_id::Demo, 300, kFloor);
  t.value(*guard, D::id) = 22;
  t.value(*t.box, N::health) = 0;
  t.pass();
  EXPECT_EQ(t.key("silver_death"), 2);  // counted on in the pass it began
  EXPECT_EQ(t.global(global_value::hit_stop_timer), 25);
  // The cap of 400 passes makes a defeat that never finishes fail below instead of looping
  // forever.
  for (int i = 0; i < 400 && watchman_duel_on(t.f); ++i) t.pass();
  EXPECT_FALSE(watchman_duel_on(t.f));
  EXPECT_TRUE(t.scene().has("boogey"));
  EXPECT_FALSE(t.scene().has("silver_x"));
  EXPECT_EQ(t.value(*guard, D::movex), kHome - 52);
  EXPECT_EQ(t.text(*guard, D::animation), "Run");
}

}  // namespace
