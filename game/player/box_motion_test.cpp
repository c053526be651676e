#include <gtest/gtest.h>

#include <cmath>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace box_motion_test {

using namespace player_test;

constexpr double kTop = 500;
constexpr double kGroundSpeed2 = 750 + 500 * kDt + 750 * kDt;  // after a whole update on the ground

TEST(PlayerLanding, LandsOnASolidAndOnAPlatformFromAbove) {
  for (bool platform : {false, true}) {
    Stage stage;
    if (platform) {
      stage.platform(200, kTop, 200);
    } else {
      stage.solid(200, kTop, 200, 32);
    }
    stage.put(300, 300, 2);
    ASSERT_GT(stage.run_until([&] { return stage.m(M::air) == air_state::grounded; }, 120), 0) << platform;
    EXPECT_EQ(stage.box().y, kTop) << platform;
    EXPECT_TRUE(stage.tavik().animation_is("Land")) << platform;  // the landing plays
    stage.step();
    EXPECT_EQ(stage.m(M::y), kTop) << platform;
    EXPECT_EQ(stage.m(M::air), air_state::grounded) << platform;
    EXPECT_DOUBLE_EQ(stage.m(M::speed2), kGroundSpeed2) << platform;
  }
}

TEST(PlayerLanding, JumpsUpThroughAPlatformAndLandsOnIt) {
  Stage stage;
  stage.solid(0, kTop, 1280, 32);
  stage.platform(200, kTop - 120, 200);
  stage.put(300, kTop);
  stage.step(bit::button_20);
  stage.run_until([&] { return stage.m(M::air) == air_state::grounded; }, 120, bit::button_20);
  EXPECT_EQ(stage.m(M::y), kTop - 120);
}

// Walking off a step: the ground is looked for 24 pixels below where this update's fall has carried
// the box, so at running speed a 30-pixel step is walked down too; a 40-pixel one is a fall.
TEST(PlayerLanding, WalkingOffAStepSnapsDownOrFalls) {
  for (double step : {20.0, 30.0, 40.0}) {
    Stage stage;
    stage.solid(0, kTop, 400, 32);
    stage.solid(400, kTop + step, 880, 32);
    stage.put(380, kTop);
    bool left_the_ground = false;
    for (int i = 0; i < 10; ++i) {
      stage.step(bit::right);
      left_the_ground |= stage.m(M::air) != air_state::grounded;
    }
    EXPECT_EQ(left_the_ground, step == 40) << step;
    stage.run(30, bit::right);
    EXPECT_EQ(stage.m(M::y), kTop + step) << step;
  }
}

TEST(PlayerCollision, RunningIntoAWallStopsAtItAndEndsTheRun) {
  Stage stage;
  stage.solid(0, kTop, 1280, 32);
  stage.solid(600, kTop - 200, 32, 200);
  stage.put(580, kTop);
  stage.m(M::speed) = 470;
  stage.tavik().set_animation("Running");
  stage.step(bit::right);
  EXPECT_EQ(stage.m(M::x), 600 - 16);
  EXPECT_EQ(stage.m(M::autocrouch), 1);
  EXPECT_EQ(stage.m(M::correctx), 5);
  EXPECT_DOUBLE_EQ(stage.m(M::speed), 2000 * kDt);  // stopped, then the second pass's push
  EXPECT_TRUE(stage.tavik().animation_is("Idle"));
  stage.step(bit::right);
  EXPECT_EQ(stage.m(M::x), 600 - 16);
  EXPECT_EQ(stage.m(M::correctx), 5);
}

TEST(PlayerCollision, RisingIntoACeilingSlowsToTwoHundred) {
  Stage stage;
  stage.solid(200, 300, 200, 32);  // ceiling bottom at 332
  stage.put(300, 332 + 96 + 5, 1);
  stage.m(M::speed2) = -750;
  stage.m(M::lockjump) = 1;
  stage.step(bit::button_20);
  EXPECT_EQ(stage.m(M::y), 332 + 96);  // pushed out below the ceiling
  EXPECT_DOUBLE_EQ(stage.m(M::speed2), -200 + 750 * kDt);
}

// A floor that rises faster than a box knocked up off it (a mound bursting up under a hurt
// protagonist) overtakes the box's feet: the box comes out on top of the floor and stands on it,
// not pushed down through the floor's body as it would be out of a ceiling it rose into.
TEST(PlayerCollision, AFloorRisingIntoARisingBoxLiftsItOut) {
  Stage stage;
  Sprite* floor = stage.solid(0, kTop, 1280, 64);
  stage.put(300, kTop, 1);
  stage.m(M::speed2) = -400;
  constexpr double kRise = 30;
  floor->set_position(floor->exact_x, floor->exact_y - kRise);
  stage.step();
  EXPECT_EQ(stage.m(M::y), kTop - kRise) << "the feet on the risen floor's top";
  EXPECT_EQ(stage.m(M::air), air_state::grounded);
  stage.run(30);
  EXPECT_EQ(stage.m(M::y), kTop - kRise) << "and standing there";
}

TEST(PlayerCollision, BrushingACornerInTheAirSlipsUnderIt) {
  Stage stage;
  stage.solid(600, 0, 100, 300);
  stage.put(580, 300 + 96 - 4, 2);  // the head 4 pixels above the corner's bottom
  stage.m(M::speed) = 470;
  stage.step();
  EXPECT_EQ(stage.m(M::y), 300 + 96);
  EXPECT_EQ(stage.m(M::speed), 230 - 750 * kDt);  // capped, then braked in the air
}

TEST(PlayerCollision, LandingInALowTunnelCrouches) {
  Stage stage;
  stage.solid(0, kTop, 1280, 32);
  stage.solid(0, 0, 1280, kTop - 60);  // a tunnel 60 pixels high
  stage.put(300, kTop + 10, 2);
  stage.m(M::speed2) = 750;
  stage.m(M::speed) = 400;
  stage.step();
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);
  EXPECT_EQ(stage.box().get_height(), 48);
  EXPECT_EQ(stage.m(M::y), kTop);
  EXPECT_LE(stage.m(M::speed), 230);
}

// Pushed up out of the floor with its head against a ceiling and no crouch to take, the box stops
// at the ceiling instead of climbing into it.
TEST(PlayerCollision, APushOutStopsAtTheCeiling) {
  Stage stage;
  stage.solid(0, kTop, 1280, 32);
  stage.solid(0, 0, 1280, kTop - 60);
  stage.put(300, kTop + 10, 2);
  stage.m(M::speed2) = 750;
  stage.m(M::movestate) = movestate::wall_jump;  // in a wall jump's flight: no crouching
  stage.m(M::character) = player_character::shotgun_companion;  // which no wall group ends
  stage.run(3);
  EXPECT_EQ(stage.m(M::y) - 96, kTop - 60);  // the head just below the ceiling
  stage.step();
  EXPECT_EQ(stage.m(M::y) - 96, kTop - 60);  // and kept there
}

TEST(PlayerCollision, RisingGroundAheadSlowsTheNextMove) {
  Stage stage;
  stage.solid(0, kTop, 1280, 32);
  stage.solid(600, kTop - 8, 680, 32);  // an 8-pixel rise
  stage.put(570, kTop);
  stage.m(M::speed) = 470;
  stage.run_until([&] { return stage.m(M::slope) != 1; }, 10, bit::right);
  EXPECT_EQ(stage.m(M::slope), 0.7);
  const double x = stage.m(M::x);
  stage.step(bit::right);
  EXPECT_NEAR(stage.m(M::x) - x, 470 * kDt * 0.7, 1e-9);
}

// A fall speed cap of 0 leaves nothing to scale the platform probe by: the probe is 1 pixel high.
TEST(PlayerCollision, AZeroFallCapStillLandsOnPlatforms) {
  Stage stage;
  stage.platform(200, kTop, 200);
  stage.put(300, kTop - 5, 2);
  stage.m(M::speed2) = 750;
  stage.m(M::maxfall) = 0;
  stage.step();
  EXPECT_EQ(stage.m(M::y), kTop);
  EXPECT_EQ(stage.m(M::air), air_state::grounded);
  EXPECT_EQ(stage.box().get_height(), 96);
}

TEST(PlayerBoxHeight, CrouchesAndStandsUpWhereThereIsHeadroom) {
  Stage stage;
  stage.solid(0, kTop, 1280, 32);
  stage.solid(500, kTop - 80, 200, 32);  // a low roof from x 500
  stage.put(300, kTop);
  stage.m(M::movestate) = movestate::crouch;
  stage.step(bit::down);
  EXPECT_EQ(stage.box().get_height(), 48);
  stage.m(M::movestate) = movestate::normal;
  stage.step();
  EXPECT_EQ(stage.box().get_height(), 96);  // stood up

  stage.m(M::movestate) = movestate::crouch;
  stage.step(bit::down);
  stage.put(600, kTop);  // crawled under the roof
  stage.m(M::movestate) = movestate::normal;
  stage.step();
  EXPECT_EQ(stage.box().get_height(), 48);
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);  // no headroom: crouching again
}

TEST(PlayerOnlyBoxes, BlockTheMovementCoreAndWaitOutsideTheRoomOtherwise) {
  Stage stage;
  stage.solid(0, kTop, 1280, 32);
  Sprite* wall = stage.shaped(type_id::ObstacleBox, 600, kTop - 96, 32, 96);
  value(*wall, alt::ObstacleBox::wall_id) = 66;
  value(*wall, alt::ObstacleBox::home_x) = wall->exact_x;
  value(*wall, alt::ObstacleBox::home_y) = wall->exact_y;
  park_player_only_boxes(stage.f);
  stage.put(570, kTop);
  stage.m(M::speed) = 470;
  stage.run(3, bit::right);
  EXPECT_EQ(stage.m(M::x), 600 - 16);
  EXPECT_EQ(wall->exact_x, 0);
  EXPECT_EQ(wall->exact_y, -200);
}

TEST(PlayerMovementCore, MarksThePlatformsStoodOn) {
  Stage stage;
  Sprite* under = stage.platform(200, kTop, 200);
  Sprite* beside = stage.platform(600, kTop, 200);
  for (Sprite* p : {under, beside}) value(*p, alt::Platform::kind) = 1;
  value(*beside, alt::Platform::stood_on) = 1;
  stage.put(300, kTop);
  stage.step();
  EXPECT_EQ(value(*under, alt::Platform::stood_on), 1);
  EXPECT_EQ(value(*beside, alt::Platform::stood_on), 0);
}

TEST(PlayerMovementCore, GasTakesBreathUnlessTheChallengeIsOn) {
  for (double challenge : {0.0, 1.0}) {
    Stage stage;
    stage.solid(0, kTop, 1280, 32);
    stage.put(300, kTop);
    value(stage.tavik(), alt::Tavik::gas) = 1;
    value(stage.tavik(), alt::Tavik::air) = 1000;  // the breath
    stage.global(global_value::challenge_flag) = challenge;
    stage.step();
    EXPECT_DOUBLE_EQ(value(stage.tavik(), alt::Tavik::air), challenge == 0 ? 1000 - 200 * kDt : 1000);
  }
}

TEST(PlayerMovementCore, TheSnowWindPushesUntilAWall) {
  Stage stage;
  stage.solid(0, kTop, 1280, 32);
  stage.solid(340, kTop - 96, 32, 96);
  stage.put(290, kTop);
  stage.story().set_double_if_absent("snow", 1);
  stage.story().set_double_if_absent("snow2", 1);
  stage.story().set_double_if_absent("snowdir", 3);
  stage.step();
  EXPECT_DOUBLE_EQ(stage.m(M::x), 290 + 3 * 100 * kDt);
  EXPECT_EQ(stage.box().get_height(), 96);  // the 12 pixels of the push given back
  stage.run(10);
  EXPECT_LE(stage.m(M::x) + 16, 340);
  EXPECT_GT(stage.m(M::x) + 16, 340 - 5);  // held back by the wall
}

TEST(PlayerMovementCore, ViewTopCeilingKeepsTheHeadInTheView) {
  Stage stage;
  Sprite* ceiling = stage.shaped(type_id::Gadget, 200, 0, 200, 100);
  value(*ceiling, alt::Gadget::kind) = gadget_kind::view_top_ceiling;
  stage.put(300, 50, 2);
  first_of(stage.f, type_id::Scroll)->set_position(640, 360);
  stage.step();
  EXPECT_EQ(stage.m(M::y), 360 - 720 * 0.5 + 16 + 48);
}

}  // namespace
