/*
 * Flies helix missiles through single dispatcher passes and checks their defaults, movement, trail
 * and burst. A pass moves the missile and advances its timer and phase before it draws the trail,
 * so expected particle positions use the values read after the pass. A large life left keeps a
 * missile from bursting where only flight or trail is under test.
 */
#include <gtest/gtest.h>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace helix_missile_test {

using namespace projectile_test;
namespace HM = alt::Effects::HelixMissile;

// The pass takes 1 from a life left of 0, and 0 >= -1 triggers the burst. The trail timer only
// reaches 1 of its 2 ticks, so the burst particle is the only one.
TEST(HelixMissile, WithNothingSetItBurstsOnItsFirstPass) {
  Arena a;
  Sprite* missile = a.effect(effect_kind::helix_missile, 400, 300, 3);
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(a.v(missile, HM::speed), 500);
  EXPECT_EQ(a.v(missile, HM::size), 1);
  EXPECT_EQ(a.v(missile, HM::phase_speed), 550);
  EXPECT_TRUE(missile->is_destroyed()) << "its life left is already below its \"death\" of 0";
  const std::vector<Sprite*> burst = showing(made, "Mindbox");
  ASSERT_EQ(burst.size(), 1u);
  EXPECT_NEAR(burst[0]->get_width(), 3.5 * burst[0]->image_width(), 1e-3);
  EXPECT_EQ(value(*burst[0], E::resize), -600);
  EXPECT_EQ(value(*burst[0], E::angle), 2400);
  EXPECT_EQ(burst[0]->layer->index, 3);
}

TEST(HelixMissile, FliesAlongItsDisplayAngle) {
  struct Case {
    float angle;
    double dx, dy;
  };
  // 300 pixels a second is 5 a pass, and y grows downwards, so 90 degrees flies down.
  const Case cases[] = {{90, 0, 5}, {270, 0, -5}, {180, -5, 0}};
  for (const Case& c : cases) {
    Arena a;
    Sprite* missile = a.effect(effect_kind::helix_missile, 400, 300);
    a.v(missile, HM::speed) = 300;
    a.v(missile, HM::life_left) = 1000;
    missile->set_angle(c.angle);
    a.dispatch();
    EXPECT_EQ(missile->exact_x, 400 + c.dx) << c.angle;
    EXPECT_EQ(missile->exact_y, 300 + c.dy) << c.angle;
    EXPECT_DOUBLE_EQ(a.v(missile, HM::phase), 550.0 / 60);
  }
}

TEST(HelixMissile, EachTrailStepDrawsSparksThenMirroredStrands) {
  Arena a;
  Sprite* missile = a.effect(effect_kind::helix_missile, 400, 300);
  a.v(missile, HM::life_left) = 1000;
  a.v(missile, HM::size) = 2;
  // One pass adds a tick: 2.5 reaches the limit of 2, draws one trail step and leaves 0.5.
  a.v(missile, HM::trail_timer) = 1.5;
  a.v(missile, HM::phase) = 80;
  missile->set_angle(0);
  // The draws are replayed on a copy of the seed taken before the pass. The order matters: y
  // before x, both sparks before both strands, with bounds 2 * 64 = 128 and 2 * 8 = 16.
  uint32_t seed = random_seed();
  int draws[8];
  const int bounds[8] = {128, 128, 128, 128, 16, 16, 16, 16};
  for (int i = 0; i < 8; ++i) draws[i] = random_int(seed, bounds[i]);
  const std::vector<Sprite*> made = showing(a.dispatch(), "Mindbox");
  ASSERT_EQ(made.size(), 4u);
  const double x = missile->exact_x;
  const double y = missile->exact_y;
  const double phase = a.v(missile, HM::phase);
  // Sparks: y then x, 64 pixels wide per unit of size.
  EXPECT_EQ(made[0]->y, trunc_i32(y - 64 + draws[0]));
  EXPECT_EQ(made[0]->x, trunc_i32(x - 64 + draws[1]));
  EXPECT_EQ(made[1]->y, trunc_i32(y - 64 + draws[2]));
  // Strands up to 128 pixels either side of the line of flight, in opposite phase.
  EXPECT_EQ(made[2]->y, trunc_i32(y + 128 * sin_deg(90) * sin_deg(phase) - 8 + draws[4]));
  EXPECT_EQ(made[2]->x, trunc_i32(x + 128 * cos_deg(90) * sin_deg(phase) - 8 + draws[5]));
  EXPECT_EQ(made[3]->y, trunc_i32(y + 128 * sin_deg(90) * sin_deg(phase - 180) - 8 + draws[6]));
  EXPECT_EQ(made[3]->x, trunc_i32(x - 8 + draws[7])) << "the cosine of 90 is exactly 0";
  // The particle list multiplies the width twice, by 0.5 and then by size 2 * 2.5 = 5.
  EXPECT_NEAR(made[2]->get_width(), made[2]->image_width() * 0.5 * 5, 1e-3);
  EXPECT_EQ(random_seed(), seed) << "eight draws";
  EXPECT_DOUBLE_EQ(a.v(missile, HM::trail_timer), 0.5);
}

TEST(HelixMissile, ASmallMissilesStrandsHaveNoJitter) {
  Arena a;
  Sprite* missile = a.effect(effect_kind::helix_missile, 400, 300);
  a.v(missile, HM::life_left) = 1000;
  // The jitter range 0.1 * 8 = 0.8 truncates to 0, but the centring shift of half of 0.8 remains,
  // hence the 0.4 below.
  a.v(missile, HM::size) = 0.1;
  a.v(missile, HM::trail_timer) = 2;
  missile->set_angle(0);
  // The pass adds 550/60 and brings the phase to 0, where neither strand swings out and both share
  // one y.
  a.v(missile, HM::phase) = -550.0 / 60;
  const std::vector<Sprite*> made = showing(a.dispatch(), "Mindbox");
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[2]->y, trunc_i32(missile->exact_y - 0.4));
  EXPECT_EQ(made[3]->y, made[2]->y);
}

}  // namespace
