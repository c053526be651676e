/*
 * Runs the energy burst and flutter groups directly on staged effects and compares their fields,
 * sounds and new sprites with values worked out here. Random results are predicted by replaying
 * the draws from a copy of the seed, so these tests depend on the order in which the groups draw.
 * made() hands over the sprites created since its last call, which lets a test look at one pass
 * alone.
 */
#include "game/effects/flourish_test_support.h"

#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace energy_burst_test {

namespace E = alt::Effects;
using flourish_test::kDt;
using flourish_test::Stage;

// `variable3` carries the direction: 1 swells from 1 to 8, -1 collapses from 8 to 1.
struct BurstStage : Stage {
  Sprite* burst(double direction) {
    Sprite* b = effect(effect_kind::energy_burst, 300, 200);
    v(b, E::variable3) = direction;
    return b;
  }
  void pass() { run(energy_burst_effects_group, effect_kind::energy_burst); }
};

TEST(EnergyBurst, GrowsToEightTimesInAThirdOfASecondThenGoesWithAFlash) {
  for (const double direction : {1.0, -1.0}) {
    BurstStage s;
    Sprite* b = s.burst(direction);
    s.pass();
    EXPECT_EQ(s.v(b, E::set), 3);
    EXPECT_EQ(s.sounds_of(99), 1);
    EXPECT_DOUBLE_EQ(s.v(b, E::variable2), (direction > 0 ? 1 : 8) + 20 * direction * kDt);
    int passes = 1;
    while (s.v(b, E::variable4) == 0 && passes < 100) {
      // Drops the sparks of earlier passes, so that after the loop only the finishing pass's
      // sprites are left to search for the flash.
      s.made(type_id::Effects);
      s.pass();
      ++passes;
    }
    // At 60 passes a second the factor moves a third per pass, so 21 passes just reach the limit;
    // the group wants it strictly passed, and rounding may cost one more.
    EXPECT_GE(passes, 21) << "about 7 / 20 of a second";
    EXPECT_LE(passes, 22);
    EXPECT_EQ(s.v(b, E::variable4), direction > 0 ? -1 : 1);
    bool flashed = false;
    for (Sprite* e : s.made(type_id::Effects)) flashed |= e->get_frame() == 122;
    EXPECT_TRUE(flashed);
    // Finishing only sets `variable4`; the removal stands at the top of the group and so waits for
    // the next pass.
    EXPECT_FALSE(b->is_destroyed());
    s.pass();
    EXPECT_TRUE(b->is_destroyed());
    EXPECT_EQ(s.sounds_of(100), 1);
    // The flicker clock advances only while `variable4` is 0 and each pass leaves it negative, so
    // the removing pass can't spark.
    for (Sprite* e : s.made(type_id::Effects)) EXPECT_NE(e->get_frame(), 8) << "no spark from a burst that went";
  }
}

TEST(EnergyBurst, IsSilentWhileTheSceneHasEndTime) {
  BurstStage s;
  s.level.scene().set_int_if_absent("end_time1", 1);
  Sprite* b = s.burst(1);
  s.pass();
  s.v(b, E::variable4) = -1;
  s.pass();
  EXPECT_TRUE(b->is_destroyed());
  EXPECT_EQ(s.sounds_of(99) + s.sounds_of(100), 0);
}

TEST(EnergyBurst, FlickersEveryTwoTicksWithASparkInsideItsDoubledImage) {
  BurstStage s;
  Sprite* b = s.burst(1);
  s.v(b, E::opacity) = 100;
  // Copied before the pass; the draws below must keep the flicker's order: opacity, spark size, y,
  // x, aspect.
  uint32_t seed = random_seed();
  s.pass();
  // Full opacity before: a faint one now.
  const int faint = 10 + random_int(seed, 30);
  const float size = static_cast<float>(20 - random_int(seed, 10)) / 100.0f;
  const int w = 2 * b->image_width(), h = 2 * b->image_height();
  const int ry = random_int(seed, h), rx = random_int(seed, w);
  const float aspect = static_cast<float>(100 - random_int(seed, 80)) / 100.0f;
  EXPECT_EQ(s.v(b, E::opacity), faint);
  EXPECT_EQ(b->color.a, opacity_to_alpha(faint));
  const std::vector<Sprite*> sparks = s.made(type_id::Effects);
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(std::make_pair(sparks[0]->x, sparks[0]->y), std::make_pair(300 - w / 2 + rx, 200 - h / 2 + ry));
  EXPECT_EQ(s.v(sparks[0], E::death), 2);
  EXPECT_NEAR(sparks[0]->get_width(), size * sparks[0]->image_width(), 0.01);
  const double factor = 1 + 20 * kDt;
  EXPECT_NEAR(b->get_width(), w * aspect * factor, 1e-3);
  EXPECT_NEAR(b->get_height(), h * (1 - aspect) * factor, 1e-3);
  EXPECT_DOUBLE_EQ(s.v(b, E::variable), 1 - 2);
  s.pass();  // the clock, at 0 again, flickers once more
  EXPECT_EQ(s.v(b, E::opacity), 100) << "full again";
  EXPECT_EQ(s.made(type_id::Effects).size(), 1u);
  s.pass();
  EXPECT_TRUE(s.made(type_id::Effects).empty()) << "then every second tick";
  s.pass();
  EXPECT_EQ(s.made(type_id::Effects).size(), 1u);
}

TEST(FlutteringParticles, TakeTheirValuesFieldByFieldThenFallCappedAndSway) {
  Stage s;
  Sprite* a = s.effect(effect_kind::fluttering_particle, 100, 100);
  Sprite* b = s.effect(effect_kind::fluttering_particle, 200, 100);
  Sprite* given = s.effect(effect_kind::fluttering_particle, 300, 100);
  s.v(given, E::set) = 3;
  s.v(given, E::gravity) = 50;
  s.v(given, E::movespeed) = -100;
  uint32_t seed = random_seed();
  s.run(flutter_effects_group, effect_kind::fluttering_particle);
  // Each field is drawn for both new particles before the next field, and `given`, already
  // started, draws nothing.
  const int ga = random_int(seed, 200), gb = random_int(seed, 200);
  const int ma = random_int(seed, 2000), mb = random_int(seed, 2000);
  EXPECT_EQ(s.v(a, E::gravity), -200 - ga);
  EXPECT_EQ(s.v(b, E::gravity), -200 - gb);
  EXPECT_EQ(s.v(a, E::movespeed), -600 - ma);
  EXPECT_EQ(s.v(b, E::movespeed), -600 - mb);
  EXPECT_EQ(s.v(a, E::subopacity), 600);
  EXPECT_GE(s.v(a, E::opacity), 400);
  EXPECT_EQ(s.v(given, E::gravity), 25) << "capped at a quarter of its acceleration";
  EXPECT_NEAR(s.v(given, E::variable), 100 * 0.5 * kDt, 1e-12);
  // The sway angle is in degrees, hence the division to get radians for std::sin.
  EXPECT_NEAR(given->exact_x, 300 + std::sin(s.v(given, E::variable) / 57.29577951308232) * 5 * kDt, 1e-12);
  EXPECT_EQ(a->exact_x, 100) << "rising: no sway";
}

}  // namespace
