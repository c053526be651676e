/*
 * Runs the rocket's handler pass by pass through flight, wall contact, explosion, bounce and
 * deflection. A case launches a rocket with known speed and direction, places a wall, the
 * protagonist or a wrench hit box as needed, and compares the rocket's values and the sprites made
 * after one or more passes. Several state changes can happen within a single pass, so the expected
 * numbers depend on the order of the handler's steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace rocket_test {

using namespace projectile_test;
namespace RK = alt::Effects::Rocket;

struct RocketArena : Arena {
  Sprite* rocket(double x = 400, double y = 300, double direction = 0) {
    Sprite* r = effect(effect_kind::rocket, x, y);
    // Launched invisible, as in the game; the handler shows it when it first gives it the "RPG"
    // animation.
    r->set_visible(false);
    v(r, E::movespeed) = 800;
    v(r, E::movedir) = direction;
    // Smoke is due at 0 or above, so -100 keeps it away for these short runs. That leaves the
    // random sequence untouched for the deflection case, which foretells its draw.
    v(r, RK::smoke_timer) = -100;
    return r;
  }
  // The protagonist with its centre at (x, y).
  void centre_protagonist_at(double x, double y) {
    // The protagonist is placed by its feet and y grows downwards, so half its height is added to
    // bring the centre to y.
    put_protagonist(x, y + static_cast<float>(mother().get_height()) * 0.5f);
  }
};

TEST(Rocket, ShowsItselfPointsAlongItsFlightAndSpeedsUp) {
  RocketArena a;
  Sprite* rocket = a.rocket(400, 300, 135);
  a.dispatch();
  EXPECT_TRUE(rocket->is_visible());
  EXPECT_TRUE(rocket->animation_is("RPG"));
  EXPECT_EQ(rocket->get_angle(), 135);
  // 1200 pixels per second squared over a sixtieth of a second adds 20.
  EXPECT_DOUBLE_EQ(a.v(rocket, E::movespeed), 800 + 20);
}

TEST(Rocket, HurtsHarderUpCloseUntilDeflected) {
  struct Case {
    double distance;
    bool deflected;
    std::vector<double> damages;
  };
  // At 15 both reaches apply, the near box of 10 coming first because the flight step runs before
  // the final flight check. At 25 only the reach of 30 holds, and at 35 neither does. Deflection
  // removes the 10 but leaves the 7.
  const Case cases[] = {{15, false, {10, 7}}, {25, false, {7}}, {35, false, {}}, {15, true, {7}}};
  for (const Case& c : cases) {
    RocketArena a;
    Sprite* rocket = a.rocket();
    a.v(rocket, RK::deflected) = c.deflected ? 1 : 0;
    a.centre_protagonist_at(400 + c.distance, 300);
    std::vector<double> damages;
    for (Sprite* box : hit_boxes(a.dispatch(), hit_target::protagonist)) damages.push_back(value(*box, R::HitBox::damage));
    EXPECT_EQ(damages, c.damages) << c.distance << " " << c.deflected;
  }
}

TEST(Rocket, ExplodesOnAWallForTenTicks) {
  RocketArena a;
  a.wall(380, 200, 200, 200);
  Sprite* rocket = a.rocket(400, 300, 0);
  rocket->set_collision_type(1);
  std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(a.v(rocket, RK::state), 2);
  EXPECT_FALSE(rocket->is_visible());
  EXPECT_EQ(a.v(rocket, E::movespeed), 0);
  EXPECT_EQ(a.level.value(a.level.first(type_id::Scroll), alt::Scroll::shake), 15);
  const std::vector<Sprite*> goo = goop(made);
  ASSERT_EQ(goo.size(), 1u);
  EXPECT_EQ(value(*goo[0], R::Generator::kind), generator_kind::spark_ring);
  EXPECT_EQ(value(*goo[0], R::Generator::SparkRing::speed), 800);
  // The goop is placed after the push-out, so it is measured from where the rocket ended up, not
  // from its launch point at 400.
  EXPECT_EQ(goo[0]->x, trunc_i32(rocket->exact_x + 8));
  EXPECT_EQ(goo[0]->y, trunc_i32(rocket->exact_y - 48));
  EXPECT_EQ(goo[0]->layer->index, 3);
  EXPECT_EQ(showing(made, "Explosion 1").size(), 1u) << "its first explosion step in the same pass";
  // Impact sets the smoke timer to 0 and the second timer was never run, so one tick makes both
  // due at once.
  EXPECT_EQ(showing(made, "Explosion 2").size(), 1u);

  // 45 is outside the flight reach of 30 but inside the blast's 50, so a box here can come only
  // from the explosion.
  a.centre_protagonist_at(rocket->exact_x + 45, rocket->exact_y);
  int passes = 1;
  while (!rocket->is_destroyed() && passes < 20) {
    made = a.dispatch();
    // 7 within 50, also in the pass its tenth tick destroys it (it stays listed to the pass's end).
    EXPECT_EQ(hit_boxes(made, hit_target::protagonist).size(), 1u) << passes;
    ++passes;
  }
  // The impact pass already counts as tick 1, so nine more bring it to 10. The loop's limit of 20
  // ends the case if the rocket never goes.
  EXPECT_EQ(passes, 10);
}

TEST(Rocket, PushedOutOfTheWallAlongItsAxes) {
  RocketArena a;
  a.wall(380, 200, 200, 200);
  Sprite* down = a.rocket(400, 250, 90);
  const double x = down->exact_x;
  a.dispatch();
  // Each axis moves by the sign of its component, so even a tiny rounding error in the cosine
  // would push the rocket sideways. Here x stays put while y steps up a pixel at a time.
  EXPECT_EQ(down->exact_x, x) << "the cosine of 90 is exactly 0";
  EXPECT_LT(down->exact_y, 250);
}

TEST(Rocket, BouncesOnceThenExplodes) {
  RocketArena a;
  a.wall(380, 200, 200, 200);
  // At 170 degrees the cosine is negative, which flips the spin of 2000 and the sideways -1100 to
  // -2000 and 1100. The fall and rise values are not mirrored.
  Sprite* rocket = a.rocket(400, 300, 170);
  a.v(rocket, RK::bounce_next) = 1;
  std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(a.v(rocket, RK::state), 0);
  EXPECT_EQ(a.v(rocket, RK::bounce_next), 0);
  EXPECT_EQ(a.v(rocket, E::angle), -2000) << "flying left: sign -1";
  EXPECT_EQ(a.v(rocket, E::movedir), 1100);
  EXPECT_EQ(a.v(rocket, E::movespeed), -2000) << "set after this pass's speed-up";
  EXPECT_EQ(a.v(rocket, E::gravity), -550);
  ASSERT_EQ(goop(made).size(), 1u);
  EXPECT_EQ(value(*goop(made)[0], R::Generator::kind), generator_kind::dust_puffs);
  // The push-out moved the rocket, so it is put back into the wall. The bounce is spent by now and
  // the second contact explodes.
  rocket->set_position(400, 300);
  a.dispatch();
  EXPECT_EQ(a.v(rocket, RK::state), 2);
}

TEST(Rocket, TheWrenchTurnsItAwayFromTheProtagonistOnce) {
  RocketArena a;
  a.put_protagonist(200, 400);
  Sprite* rocket = a.rocket(400, 300, 180);
  a.weapon(400, 300);
  uint32_t seed = random_seed();
  const int spread = random_int(seed, 90);
  a.dispatch();
  EXPECT_TRUE(parried(a.level));
  EXPECT_EQ(a.v(rocket, RK::deflected), 1);
  // The aim point is (200, 352), so from (400, 300) the angle is atan2(52, -200), about 165.4
  // degrees. Taking off 180 and 45 and adding 0 to 89 gives about -59.6 to 29.4, a cone centred
  // directly away from that point.
  const double aim = std::atan2(trunc_i32(400.0 - 48) - 300.0, 200.0 - 400.0) * 57.29577951308232;
  EXPECT_DOUBLE_EQ(a.v(rocket, E::movedir), aim - 180 - 45 + spread);
  const double turned = a.v(rocket, E::movedir);
  a.dispatch();
  EXPECT_EQ(a.v(rocket, E::movedir), turned) << "once";
}

// The explosion's last tick destroys the rocket, which stays in its list to the pass's end: the
// wrench test after it still sees it.
TEST(Rocket, TheWrenchStillTurnsARocketItsExplosionDestroyedThisPass) {
  RocketArena a;
  a.put_protagonist(200, 400);
  Sprite* rocket = a.rocket(400, 300, 180);
  a.v(rocket, RK::state) = 2;
  // One tick takes 9.5 to 10.5, past the limit of 10, so this single pass is the explosion's last.
  a.v(rocket, RK::explosion_ticks) = 9.5;
  a.weapon(400, 300);
  a.dispatch();
  EXPECT_TRUE(rocket->is_destroyed());
  EXPECT_TRUE(parried(a.level));
  EXPECT_EQ(a.v(rocket, RK::deflected), 1);
}

}  // namespace
