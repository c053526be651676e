#include <gtest/gtest.h>

#include <cmath>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace ledges_test {

using namespace player_test;

// A wall whose top is 400, its face towards the protagonist at x 600; the ground far below.
constexpr double kLedgeTop = 400;
constexpr double kWallFace = 600;
constexpr double kHangingY = kLedgeTop + 96;
constexpr double kFlushX = kWallFace - 16;

class Ledge : public Stage {
 public:
  // wall_height 30 makes an overhang: nothing below the hands to stand the feet against.
  explicit Ledge(double wall_height = 300) {
    solid(0, 700, 1280, 32);  // the view's bottom is at 720
    wall = solid(kWallFace, kLedgeTop, 100, wall_height);
    fall_from(kFlushX - 4);
  }
  // Falling past the wall's top, facing it, from just above it.
  void fall_from(double x) {
    put(x, kLedgeTop + 80, 2);
    m(M::direction) = 1;
  }
  // Falls until the hands catch (or the limit), holding the controls.
  bool grab(int controls = 0) {
    return run_until([&] { return m(M::movestate) == movestate::ledge_hang; }, 40, controls) > 0;
  }
  double noledge() { return value(tavik(), alt::Tavik::noledge); }
  Sprite* wall;
};

TEST(PlayerLedge, FallingPastAWallTopGrabsItFlush) {
  for (double wall_height : {300.0, 30.0}) {
    Ledge stage(wall_height);
    ASSERT_TRUE(stage.grab()) << wall_height;
    EXPECT_EQ(stage.m(M::y), kHangingY) << wall_height;
    EXPECT_EQ(stage.m(M::x), kFlushX) << "pulled against the wall";
    EXPECT_EQ(stage.m(M::move1), special_state::ledge_hang);
    EXPECT_EQ(stage.m(M::stop), 1);
    EXPECT_EQ(stage.m(M::anilock), 1);
    EXPECT_EQ(stage.m(M::multiy), 0);
    EXPECT_TRUE(stage.scene().has("hangless"));
    EXPECT_EQ(stage.plays_of(14), 1);
    EXPECT_FLOAT_EQ(stage.frequency_of(14), 1.25f);
    const bool wall_below = wall_height == 300;
    EXPECT_EQ(stage.noledge(), wall_below ? 2 : 3) << wall_height;
    EXPECT_TRUE(stage.tavik().animation_is(wall_below ? "Ledge Grab" : "Ledge Swing")) << wall_height;

    stage.run(30);  // hangs on, still; the grab's animation ends in the hang
    EXPECT_EQ(stage.m(M::y), kHangingY);
    EXPECT_EQ(stage.m(M::movestate), movestate::ledge_hang);
    EXPECT_TRUE(stage.tavik().animation_is("Ledge Hang")) << wall_height;
  }
}

TEST(PlayerLedge, WhatKeepsTheHandsOff) {
  const char* cases[] = {"a floor just below", "dropping through a platform", "just after a grab",
                         "down held", "a ceiling over the top", "the top of the view"};
  for (const std::string c : cases) {
    Ledge stage;
    int controls = 0;
    if (c == "a floor just below") stage.solid(0, kHangingY + 40, 580, 32);
    if (c == "dropping through a platform") stage.value(stage.tavik(), alt::Tavik::dropledge) = 50;
    if (c == "just after a grab") stage.scene().set_double_if_absent("hangless", 60);
    if (c == "down held") controls = bit::down;
    if (c == "a ceiling over the top") stage.solid(kWallFace + 17, kLedgeTop - 100, 83, 99);  // the step under it
    if (c == "the top of the view") {  // the view anchor at its top left corner
      stage.first(type_id::ViewAnchor).set_position(0, 0);
      stage.wall->set_position(stage.wall->exact_x, stage.wall->exact_y - kLedgeTop + 60);  // top at 60
      stage.put(kFlushX - 4, 60 + 80, 2);
    }
    EXPECT_FALSE(stage.grab(controls)) << c << " y " << stage.m(M::y);
    EXPECT_EQ(stage.plays_of(14), 0) << c;
    EXPECT_TRUE(std::isfinite(stage.m(M::y))) << c;
  }
}

// With no fall speed cap there is nothing to scale the probe by: the least probe is used. (The
// box does not fall without a cap, so the ledge group runs on its own with the head just past the
// top.)
TEST(PlayerLedge, AZeroFallCapProbesWithTheLeastProbe) {
  Ledge stage;
  stage.put(kFlushX, kHangingY + 1, 2);
  stage.m(M::direction) = 1;
  stage.m(M::maxfall) = 0;
  stage.m(M::speed2) = 60;
  stage.call(run_ledge_group);
  EXPECT_EQ(stage.m(M::movestate), movestate::ledge_hang);
  EXPECT_EQ(stage.m(M::y), kHangingY);
  EXPECT_EQ(stage.box().get_height(), 96);
}

TEST(PlayerLedge, UpClimbsOnTopIntoACrouch) {
  Ledge stage;
  ASSERT_TRUE(stage.grab());
  stage.step(bit::up);
  EXPECT_EQ(stage.m(M::movestate), movestate::ledge_climb);
  EXPECT_TRUE(stage.tavik().animation_is("Ledge Climb"));
  EXPECT_FLOAT_EQ(stage.frequency_of(11), 1.5f);
  ASSERT_GT(stage.run_until([&] { return stage.m(M::movestate) != movestate::ledge_climb; }, 200), 0);  // the climb's end
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);
  EXPECT_EQ(stage.m(M::x), kFlushX + 48);
  EXPECT_NEAR(stage.m(M::y), kHangingY - 95, 1.0);  // one pixel into the top, then pushed out
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.box().get_height(), 48);
  EXPECT_TRUE(stage.tavik().animation_is("Crouch Down"));
  EXPECT_EQ(stage.plays_of(10), 1);
  stage.run(3);
  EXPECT_EQ(stage.m(M::y), kLedgeTop);  // standing on the top
  EXPECT_EQ(stage.m(M::movestate), movestate::normal);
}

// The climb's end, on its own: crouching 48 pixels in and 95 up; a spot that turns out solid takes
// the climb back; a platform gadget marked for it takes the protagonist onto its top instead.
class ClimbEnd : public Ledge {
 public:
  ClimbEnd() {
    put(kFlushX, kHangingY);
    m(M::direction) = 1;
    m(M::movestate) = movestate::ledge_climb;
    m(M::move4) = 1;
  }
  void finish() {
    call(run_ledge_group);
  }
};

TEST(PlayerLedge, AFinishedClimbCrouchesOnTop) {
  ClimbEnd stage;
  stage.finish();
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);
  EXPECT_EQ(stage.m(M::x), kFlushX + 48);
  EXPECT_EQ(stage.m(M::y), kHangingY - 95);
  EXPECT_EQ(stage.m(M::air), air_state::grounded);
  EXPECT_EQ(stage.m(M::move4), 0);
  EXPECT_EQ(stage.box().get_height(), 48);
  EXPECT_TRUE(stage.tavik().animation_is("Crouch Down"));
  EXPECT_EQ(stage.tavik().get_frame(), 4);
}

TEST(PlayerLedge, AFinishedClimbIsTakenBackOrLandsOnAMarkedPlatform) {
  {
    ClimbEnd stage;
    stage.solid(kWallFace + 32, kLedgeTop - 48, 68, 48);  // where the climb ends
    stage.finish();
    EXPECT_EQ(stage.m(M::x), kFlushX);
    EXPECT_EQ(stage.m(M::y), kHangingY);
  }
  {
    ClimbEnd stage;
    Sprite* platform = stage.shaped(type_id::Gadget, 900, 200, 64, 16);
    stage.value(*platform, alt::Gadget::kind) = gadget_kind::roadblock;
    stage.value(*platform, alt::Gadget::ClimbPlatform::takes_climb) = 1;
    stage.finish();
    EXPECT_EQ(stage.m(M::y), 200);
    EXPECT_EQ(stage.m(M::speed2), 500);
    EXPECT_EQ(stage.value(*platform, alt::Gadget::ClimbPlatform::takes_climb), 0);
  }
}

// Under a low ceiling there is no room to climb: up hops with the rise kept, jump with a rise the
// release of jump cuts.
TEST(PlayerLedge, UnderALowCeilingUpAndJumpHopUp) {
  for (int press : {int(bit::up), int(bit::button_20)}) {
    Ledge stage;
    stage.solid(kWallFace, kLedgeTop - 70, 100, 30);
    ASSERT_TRUE(stage.grab());
    const double y = stage.m(M::y);
    stage.step(press);
    EXPECT_EQ(stage.m(M::movestate), movestate::normal) << press;
    EXPECT_EQ(stage.m(M::air), air_state::rising) << press;
    EXPECT_EQ(stage.m(M::lockjump), press == bit::up ? 1 : 0) << press;
    EXPECT_LT(stage.m(M::y), y) << press;
    EXPECT_EQ(stage.noledge(), 0) << press;
    EXPECT_FLOAT_EQ(stage.frequency_of(8), 1.5f) << press;
  }
}

TEST(PlayerLedge, DownLetsGo) {
  Ledge stage;
  ASSERT_TRUE(stage.grab());
  stage.step(bit::down);
  EXPECT_EQ(stage.m(M::movestate), movestate::normal);
  EXPECT_EQ(stage.m(M::multiy), 1);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.noledge(), 0);
  EXPECT_GT(stage.m(M::y), kHangingY + 7);  // let go 8 pixels lower, and falling
}

TEST(PlayerLedge, LooksAwayAndLeapsOff) {
  Ledge stage;
  ASSERT_TRUE(stage.grab());
  stage.run(10);
  stage.run(30, bit::left);
  EXPECT_TRUE(stage.tavik().animation_is("Ledge Turn"));
  EXPECT_EQ(stage.tavik().get_frame(), 4);  // held there
  const size_t effects = stage.all(type_id::Effects).size();
  stage.step(bit::left | bit::button_20);
  std::vector<FrameObject*> puffs = stage.all(type_id::Effects);
  EXPECT_EQ(stage.m(M::movestate), movestate::wall_jump);
  EXPECT_EQ(stage.m(M::direction), -1);
  EXPECT_EQ(stage.m(M::speed), -500);
  EXPECT_LT(stage.m(M::speed2), -600);
  EXPECT_EQ(stage.m(M::multix), 0.1);
  EXPECT_TRUE(stage.tavik().animation_is("Run Jump"));
  EXPECT_EQ(stage.plays_of(6), 1);
  EXPECT_EQ(stage.plays_of(8), 1);
  ASSERT_EQ(puffs.size(), effects + 5);
  for (size_t i = effects; i < puffs.size(); ++i) {
    const double speed = stage.value(*puffs[i], alt::Effects::movespeed);
    const double direction = stage.value(*puffs[i], alt::Effects::movedir);
    EXPECT_TRUE(speed >= 100 && speed <= 200) << speed;
    EXPECT_TRUE(direction >= 67 + 90 && direction <= 200 + 90) << direction;  // away from the wall
    EXPECT_EQ(stage.value(*puffs[i], alt::Effects::resize), -200);
  }

  // The flight ends once the fall is faster than 100 pixels per second.
  ASSERT_GT(stage.run_until([&] { return stage.m(M::movestate) != movestate::wall_jump; }, 120), 0);
  EXPECT_GT(stage.m(M::speed2), 100);
  EXPECT_EQ(stage.m(M::multix), 1);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.m(M::anilock), 0);
}

TEST(PlayerLedge, TurningBackPlaysTheTurnOutIntoTheHang) {
  Ledge stage;
  ASSERT_TRUE(stage.grab());
  stage.run(10);
  stage.run(30, bit::left);
  ASSERT_EQ(stage.tavik().get_frame(), 4);
  stage.step();
  EXPECT_EQ(stage.tavik().get_frame(), 5);
  ASSERT_GT(stage.run_until([&] { return stage.tavik().animation_is("Ledge Hang"); }, 60), 0);
  EXPECT_EQ(stage.m(M::movestate), movestate::ledge_hang);
}

// The hands follow a hangable ObstacleBox as it moves; pushed into a wall, they let go.
TEST(PlayerLedge, HangsOnAMovingObstacleBox) {
  Stage stage;
  Sprite* crate = stage.shaped(type_id::ObstacleBox, kWallFace, kLedgeTop, 64, 64);
  stage.value(*crate, alt::ObstacleBox::hangable) = 1;
  stage.put(kFlushX, kLedgeTop + 80, 2);
  ASSERT_GT(stage.run_until([&] { return stage.m(M::movestate) == movestate::ledge_hang; }, 40), 0);

  crate->set_position(crate->exact_x + 2, crate->exact_y - 6);
  stage.step();
  EXPECT_EQ(stage.m(M::movestate), movestate::ledge_hang);
  EXPECT_EQ(stage.m(M::y), kHangingY - 6);
  EXPECT_EQ(stage.m(M::x), kFlushX + 2);

  stage.solid(kFlushX - 40, kLedgeTop - 100, 16, 300);  // a wall the hands are carried into
  crate->set_position(crate->exact_x - 20, crate->exact_y);
  stage.step();
  EXPECT_NE(stage.m(M::movestate), movestate::ledge_hang);
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.m(M::multiy), 1);
}

}  // namespace

