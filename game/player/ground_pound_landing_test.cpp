#include <gtest/gtest.h>

#include "game/player/tool_test_support.h"

namespace ground_pound_landing_test {

using namespace player_test;

// A ground pound's landing pending at x 300 on the floor.
class Landing : public ToolStage {
 public:
  Landing() {
    m(M::move1) = special_state::ground_pound;
    m(M::move3) = 1;
    value(tavik(), T::alt) = 1;
  }
  void land() { call(run_stomp_landing); }
};

// With the power active the first landing update sends a shockwave and eight puffs; the landing's
// later updates do not.
TEST(PlayerGroundPoundLanding, TheShockwaveGoesOncePerLanding) {
  Landing stage;
  value(stage.tavik(), T::quadactive) = 100;
  stage.land();
  const std::vector<Sprite*> waves = stage.created(type_id::Randoms);
  ASSERT_EQ(waves.size(), 1u);
  const Sprite& wave = *waves[0];
  EXPECT_EQ(wave.get_width(), 320);
  EXPECT_EQ(wave.get_height(), 56);
  EXPECT_EQ(wave.exact_y, kFloorTop + 8);
  EXPECT_EQ(value(wave, R::HitBox::damage), 50);
  EXPECT_EQ(value(wave, R::HitBox::post_invincible), 20);
  EXPECT_EQ(value(wave, R::HitBox::attack), attack_kind::wrench_swing);
  EXPECT_EQ(value(wave, R::damagetype), damage_type::shockwave);
  EXPECT_EQ(stage.created(type_id::Effects).size(), 8u);
  EXPECT_EQ(stage.global(global_value::scratch_counter), 128);
  EXPECT_EQ(value(stage.tavik(), T::alt), 0);
  stage.commit();
  stage.f.frame_counter += 1;
  value(stage.tavik(), T::alt) = 1;
  stage.land();
  EXPECT_TRUE(stage.created(type_id::Randoms).empty());
}

// Open space diagonally below one side slides the protagonist off that side (the left when both
// are open); a platform there keeps it standing.
TEST(PlayerGroundPoundLanding, AnOpenEdgeStartsTheSlide) {
  struct Case {
    const char* name;
    double floor_left, floor_width;
    bool platform;
    double direction;  // 0: no slide
  };
  const Case cases[] = {
      {"in the middle of a floor", 0, 1280, false, 0},
      {"three pixels on at the right rim", 0, 287, false, 1},
      {"four pixels on at the right rim", 0, 288, false, 0},
      {"three pixels on at the left rim", 313, 600, false, -1},
      {"over nothing", 2000, 10, false, -1},
      {"at the right rim over a platform", 0, 287, true, 0},
  };
  for (const Case& c : cases) {
    Landing s;
    for (FrameObject* o : s.all(type_id::SolidWall)) o->set_position(-5000, -5000);
    s.solid(c.floor_left, kFloorTop, c.floor_width, 32);
    if (c.platform) s.platform(300, kFloorTop, 100);
    s.land();
    EXPECT_EQ(s.m(M::move1), c.direction == 0 ? special_state::ground_pound : special_state::edge_slide) << c.name;
    if (c.direction != 0) {
      EXPECT_EQ(s.m(M::direction), c.direction) << c.name;
    }
    EXPECT_EQ(s.box().exact_x, 300) << c.name;
    EXPECT_EQ(s.box().exact_y, kFloorTop) << c.name;
  }
}

TEST(PlayerGroundPoundLanding, APendingBounceFlips) {
  Landing stage;
  value(stage.tavik(), T::bounce) = 1;
  stage.land();
  EXPECT_EQ(value(stage.tavik(), T::bounce), 0);
  EXPECT_TRUE(stage.tavik().animation_is("Flip"));
  EXPECT_EQ(stage.m(M::speed2), -600);
  EXPECT_EQ(stage.m(M::lockjump), 1);
  EXPECT_EQ(stage.m(M::air), air_state::rising);
}

}  // namespace
