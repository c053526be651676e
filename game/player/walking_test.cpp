#include <gtest/gtest.h>

#include "game/player/player_test_support.h"

namespace walking_test {

using namespace player_test;

// A long floor with its top at y 500, the box standing on it at x 300.
class Floor : public Stage {
 public:
  Floor() {
    solid(0, kTop, 1280, 32);
    put(300, kTop);
  }
  static constexpr double kTop = 500;
};

TEST(PlayerWalk, SpeedCapFollowsItemsPostureAndCharacter) {
  struct Case {
    const char* name;
    int run_speed_items;
    double character, movestate;
    double cap;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 470},
      {"two run-speed items", 2, 0, 0, 570},
      {"two items, crouching", 2, 0, 1, 280},
      {"the shotgun companion ignores the items", 2, 1, 0, 470},
      {"the sword ally", 2, 2, 0, 110},
  };
  for (const Case& c : cases) {
    Floor stage;
    if (c.run_speed_items == 2) stage.stack_slots({4, 4});
    stage.m(M::character) = c.character;
    stage.m(M::movestate) = c.movestate;
    const int held = c.movestate == 1 ? bit::right | bit::down : bit::right;  // down keeps the crouch
    stage.step(held);
    EXPECT_EQ(stage.m(M::maxspeed), c.cap) << c.name;
    stage.run(60, held);
    EXPECT_EQ(stage.m(M::speed), c.cap) << c.name;
  }
}

TEST(PlayerWalk, AcceleratesFasterOnTheGround) {
  Floor stage;
  stage.step(bit::right);
  // First pass 1500 + 1000 px/s², second pass 1500 + 500 px/s².
  EXPECT_DOUBLE_EQ(stage.m(M::speed), 4500 * kDt);
  stage.put(300, 200, 2);  // in the air
  stage.step(bit::right);
  EXPECT_DOUBLE_EQ(stage.m(M::speed), 3000 * kDt);
}

// The braking step of the ground runs twice for a rightward speed and once for a leftward one,
// so the protagonist stops sooner after running right than after running left.
TEST(PlayerWalk, BrakesHarderToTheRightThanToTheLeft) {
  struct Case {
    double speed, after_one_update;
    int updates_to_stop;
  };
  const Case cases[] = {
      {470, 470 - 2 * (750 + 2 * 1250) * kDt, 5},
      {-470, -470 + 2 * (750 + 1250) * kDt, 7},
  };
  for (const Case& c : cases) {
    Floor stage;
    stage.m(M::speed) = c.speed;
    stage.step();
    EXPECT_NEAR(stage.m(M::speed), c.after_one_update, 1e-9) << c.speed;
    const int rest = stage.run_until([&] { return stage.m(M::speed) == 0; }, 20);
    EXPECT_EQ(rest + 1, c.updates_to_stop) << c.speed;
  }
}

TEST(PlayerWalk, AirControlAgainstTheMotionStopsAtHalfTheCap) {
  Floor stage;
  stage.put(300, 200, 2);
  stage.m(M::speed) = 470;
  stage.step(bit::left);
  // No braking while a direction is held: the first pass steers and caps at half of 470 (in
  // single precision), the second pass steers on.
  EXPECT_EQ(stage.m(M::speed), 235 - 1500 * kDt);
}

TEST(PlayerWalk, RouletteTypesGlideOrWalkSlowly) {
  Floor glide;
  glide.story().set_double_if_absent("roulette_mode", 1);
  glide.story().set_double_if_absent("roulette_type", 11);
  glide.story().set_double_if_absent("roulette_time", 60);  // no spin meanwhile
  glide.m(M::speed) = 400;
  glide.run(10);
  EXPECT_EQ(glide.m(M::speed), 400);  // no braking in either pass

  Floor slow;
  slow.story().set_double_if_absent("roulette_mode", 1);
  slow.story().set_double_if_absent("roulette_type", 0);
  slow.story().set_double_if_absent("roulette_time", 60);
  slow.m(M::speed) = -400;
  slow.m(M::direction) = -1;
  slow.step(bit::left);
  EXPECT_EQ(slow.m(M::maxspeed), 200);
  EXPECT_EQ(slow.m(M::speed), -200);
}

TEST(PlayerWalk, LockedFrictionDecaysOnlyAgainstTheInput) {
  Floor ground;
  ground.m(M::stop) = 1;
  ground.m(M::speed) = 300;
  ground.step(bit::right);
  EXPECT_NEAR(ground.m(M::speed), 300 - 4000 * kDt, 1e-9);  // no input acceleration, no late pass

  Floor air;
  air.put(300, 200, 2);
  air.m(M::stop) = 1;
  air.m(M::speed) = 300;
  air.step(bit::right);
  EXPECT_EQ(air.m(M::speed), 300);  // pushed along the motion: kept
  air.step();
  EXPECT_NEAR(air.m(M::speed), 300 - 1500 * kDt, 1e-9);
}

TEST(PlayerGravity, AStandingBoxEndsTheUpdateAboveItsGroundPress) {
  Floor stage;
  stage.run(3);
  // The ground sets 750; the second pass and the land gravity of the movement core add theirs.
  EXPECT_DOUBLE_EQ(stage.m(M::speed2), 750 + 500 * kDt + 750 * kDt);
  EXPECT_EQ(stage.m(M::air), air_state::grounded);
  EXPECT_EQ(stage.m(M::y), Floor::kTop);
}

TEST(PlayerGravity, LettingGoOfTheJumpCutsTheRiseUnlessLocked) {
  for (double lockjump : {0.0, 1.0}) {
    Floor stage;
    stage.put(300, 300, 1);
    stage.m(M::speed2) = -750;
    stage.m(M::lockjump) = lockjump;
    stage.step();
    const double first_pass = lockjump == 0 ? -200 : -750 + 750 * kDt;
    EXPECT_DOUBLE_EQ(stage.m(M::speed2), first_pass + 750 * kDt) << lockjump;
  }
}

TEST(PlayerGravity, ActiveAbilityNineFallsSlower) {
  for (bool slow : {false, true}) {
    Floor stage;
    if (slow) stage.story().set_double_if_absent("active_ability9", 1);
    stage.put(300, 100, 2);
    stage.m(M::speed2) = 100;
    stage.step();
    // Falling: 750 + 500 (- 875) in the first pass, 500 in the second, 750 in the core.
    const double gain = slow ? 750 + 500 - 875 + 500 + 750 : 2500;
    EXPECT_NEAR(stage.m(M::speed2), 100 + gain * kDt, 1e-9) << slow;
  }
}

// The constructor leaves `slope` at 0 and nothing before the first move writes it, so the first
// update of a visit moves nothing sideways; from then on `slope` is 1 on level ground.
TEST(PlayerWalk, TheFirstUpdateOfAVisitMovesNothingSideways) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  FrameObject& box = level.first(type_id::Mother);  // as the Level start made it
  EXPECT_EQ(level.value(box, M::slope), 0);
  level.value(box, M::speed) = 300;
  level.step();
  EXPECT_EQ(level.value(box, M::x), 640);  // where the room set-up put it
  EXPECT_EQ(level.value(box, M::slope), 1);
  level.step();
  // Braked in both passes of the first update and in the first pass of the second, then moved.
  const double ground_braking = (750 + 2 * 1250) * kDt;
  EXPECT_NEAR(level.value(box, M::x), 640 + (300 - 3 * ground_braking) * kDt, 1e-9);
}

}  // namespace
