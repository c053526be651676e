#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace swimming_test {

using namespace player_test;
namespace T = alt::Tavik;

// Deep in a pool whose surface is far above.
class Deep : public Stage {
 public:
  Deep() {
    Sprite* water = place(type_id::Gadget, 0, 0);
    water->set_width(1280);
    water->set_height(1000);
    value(*water, alt::Gadget::kind) = gadget_kind::water;
    put(640, 600);
    m(M::water) = 1;
  }
  double swim() { return m(M::swim); }
  double boost() { return value(tavik(), T::swimboost); }
};

TEST(PlayerSwim, EightDirectionsChooseTheAngle) {
  struct Case {
    int controls;
    double angle;
  };
  const Case cases[] = {
      {bit::right, 0},           {bit::right | bit::down, 45}, {bit::down, 90},     {bit::left | bit::down, 135},
      {bit::left, -180},         {bit::left | bit::up, -135},  {bit::up, -90},      {bit::right | bit::up, -45},
  };
  for (const Case& c : cases) {
    Deep stage;
    stage.step(c.controls);
    EXPECT_EQ(stage.m(M::swimangle), c.angle) << c.controls;
    EXPECT_EQ(stage.m(M::swimangle2), c.angle) << c.controls;
  }
}

// A held direction gains 1000 px/s per second up to 200; released, the angle stays and the speed
// falls by 600 px/s per second to a stop.
TEST(PlayerSwim, HeldItSpeedsUpToTheCapReleasedItDriftsToAStop) {
  Deep stage;
  stage.step(bit::left | bit::up);
  EXPECT_NEAR(stage.swim(), 1000.0 / 60, 1e-9);
  stage.run(20, bit::left | bit::up);
  EXPECT_EQ(stage.swim(), 200);
  stage.step();
  EXPECT_EQ(stage.m(M::swimangle), -135);
  EXPECT_NEAR(stage.swim(), 200 - 600.0 / 60, 1e-9);
  stage.run(30);
  EXPECT_EQ(stage.swim(), 0);
  const double x = stage.m(M::x), y = stage.m(M::y);
  stage.run(5);
  EXPECT_EQ(stage.m(M::x), x);
  EXPECT_EQ(stage.m(M::y), y);
}

// A stroke lifts the cap to 350 for a moment; its boost falls by 160 px/s per second.
TEST(PlayerSwim, AStrokeRaisesTheCapForAMoment) {
  Deep stage;
  stage.run(20, bit::right);
  ASSERT_EQ(stage.swim(), 200);
  stage.step(bit::right | bit::button_20);
  EXPECT_NEAR(stage.boost(), 150 - 160.0 / 60, 1e-9);
  EXPECT_EQ(stage.m(M::maxswim), 350);
  bool stroke_sound = false;
  for (const level_test::PlayedSound& s : stage.sounds()) {
    if (s.sound != sound_id::charge) continue;
    stroke_sound = true;
    EXPECT_GE(s.frequency, 1.3f);
    EXPECT_LT(s.frequency, 1.5f);
  }
  EXPECT_TRUE(stroke_sound);
  stage.run(5, bit::right | bit::button_20);  // held, it is no new stroke
  EXPECT_GT(stage.swim(), 200);
  EXPECT_NEAR(stage.boost(), 150 - 6 * 160.0 / 60, 1e-9);
}

TEST(PlayerSwim, WhatRefusesAStroke) {
  const char* cases[] = {"no direction held", "not moving", "no breath"};
  for (const std::string c : cases) {
    Deep stage;
    int controls = bit::right | bit::button_20;
    if (c == "no direction held") {
      stage.m(M::swim) = 100;
      controls = bit::button_20;
    }
    if (c == "no breath") {
      stage.m(M::swim) = 100;
      stage.value(stage.tavik(), T::air) = 0;
    }
    stage.step(controls);
    EXPECT_EQ(stage.boost(), 0) << c;
  }
}

// Swimming at 45 degrees into a wall slides along it: only the blocked axis is pushed back.
TEST(PlayerSwim, SlidesAlongAWall) {
  Deep stage;
  stage.solid(700, 0, 100, 1000);
  stage.put(700 - 16, 500);
  stage.run(30, bit::right | bit::down);
  EXPECT_EQ(stage.m(M::x), 700 - 16);
  EXPECT_GT(stage.m(M::y), 520);
}

// While the protagonist's own sprite shows (treading), the display angle stays upright; once the
// swimmer is shown it turns to the swim angle and ends on it.
TEST(PlayerSwim, TheDisplayAngleTurnsToTheSwim) {
  Deep stage;
  stage.step(bit::right);
  EXPECT_TRUE(stage.tavik().is_visible());
  EXPECT_NEAR(stage.m(M::swimangle3), -90 + 90 * 5 / 60.0 + 200 / 60.0, 1e-4);  // turned this update from upright
  ASSERT_GT(stage.run_until([&] { return !stage.tavik().is_visible(); }, 60, bit::right), 0);
  ASSERT_GT(stage.run_until([&] { return stage.m(M::swimangle3) == 0; }, 60, bit::right), 0);
  stage.run(5, bit::right);
  EXPECT_EQ(stage.m(M::swimangle3), 0);
}

}  // namespace
