/*
 * Puts scaled explosions through whole dispatched passes: tests place them in an Arena, set their
 * clocks, let passes run and examine what was made or changed. One pass adds 1 to the flicker,
 * debris and smoke timers and 0.5 to the phase clock, so starting values are chosen with that step
 * in mind. Where chance matters, a test copies the random seed beforehand and draws from the copy
 * in the group's own order; an extra or reordered draw in the group breaks those expectations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace scaled_explosion_test {

using namespace projectile_test;
namespace SE = alt::Effects::ScaledExplosion;

TEST(ScaledExplosion, HurtsEnemiesAndLeavesItsMarkerEveryPass) {
  Arena a;
  Sprite* boom = a.effect(effect_kind::scaled_explosion, 400, 300);
  // Both timers start far below their thresholds of 7 and 5, so the pass makes no debris, smoke or
  // ring.
  a.v(boom, SE::debris_timer) = -100;
  a.v(boom, SE::smoke_timer) = -100;
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(a.v(boom, SE::scale), 1);
  EXPECT_TRUE(boom->animation_is("Default2"));
  EXPECT_EQ(boom->get_frame(), 7);
  const std::vector<Sprite*> boxes = hit_boxes(made, hit_target::enemies);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]->get_width(), 140, 1e-3);
  EXPECT_EQ(boxes[0]->layer->index, 6);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 10);
  EXPECT_EQ(value(*boxes[0], R::HitBox::post_invincible), 6);
  EXPECT_EQ(value(*boxes[0], R::damagetype), damage_type::shock_escape);
  const std::vector<Sprite*> markers = effects_of_kind(made, effect_kind::destroy_at_once);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_FALSE(markers[0]->is_visible());
  EXPECT_EQ(value(*markers[0], E::variable), 64);
  EXPECT_EQ(a.v(boom, SE::phase_clock), 0.5) << "the dispatcher's 30 a second";
}

TEST(ScaledExplosion, FlickersAtRightAnglesAndJittersItsWidth) {
  Arena a;
  Sprite* boom = a.effect(effect_kind::scaled_explosion, 400, 300);
  a.v(boom, SE::scale) = 2;
  a.v(boom, E::life) = 5;
  a.v(boom, SE::flicker_timer) = 2.5;
  boom->set_animation("Default2");
  boom->force_frame(7);
  uint32_t seed = random_seed();
  // The group turns the explosion before it jitters the width, so the angle has to be drawn from
  // the copied seed before the two offsets.
  const int turn = random_int(seed, 4);
  const int wa = random_int(seed, 33);
  const int wb = random_int(seed, 33);
  a.dispatch();
  EXPECT_EQ(boom->get_frame(), 8);
  EXPECT_EQ(boom->get_angle(), turn * 90);
  EXPECT_NEAR(boom->get_width(), (2.0 * boom->image_width() + wa - wb) * 2, 1e-3);
  // 2.5 + 1 is 3.5, and the group subtracts the period of 3 instead of zeroing the timer, so the
  // surplus counts towards the next flip.
  EXPECT_DOUBLE_EQ(a.v(boom, SE::flicker_timer), 0.5);
}

TEST(ScaledExplosion, EndsAtFiftyAndShrinksStillHurting) {
  Arena a;
  Sprite* boom = a.effect(effect_kind::scaled_explosion, 400, 300);
  a.v(boom, E::life) = 5;
  a.v(boom, SE::scale) = 1.5;
  // 49.6 + 0.5 is 50.1, so the active phase ends within this pass.
  a.v(boom, SE::phase_clock) = 49.6;
  std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(a.v(boom, SE::ended), 1);
  EXPECT_EQ(a.v(boom, E::resize), -900);
  const std::vector<Sprite*> last = effects_of_kind(made, 0);
  ASSERT_EQ(last.size(), 1u) << "its last puff";
  EXPECT_EQ(value(*last[0], E::resize), 800);
  EXPECT_TRUE(effects_of_kind(made, effect_kind::destroy_at_once).empty()) << "no marker once ended";
  // The phase clock is still past 50, but the ended flag prevents a second puff. The hit box is
  // made before explosion_step looks at that flag, so it keeps coming.
  made = a.dispatch();
  EXPECT_EQ(hit_boxes(made, hit_target::enemies).size(), 1u) << "the hit box outlives the active phase";
  EXPECT_TRUE(effects_of_kind(made, 0).empty());
}

TEST(ScaledExplosion, ThrowsDebrisOutwardsAndPuffsScaledSmoke) {
  Arena a;
  Sprite* boom = a.effect(effect_kind::scaled_explosion, 400, 300);
  a.v(boom, E::life) = 5;
  a.v(boom, SE::scale) = 1.5;
  a.v(boom, SE::debris_timer) = 6.5;
  a.v(boom, SE::smoke_timer) = 4.5;
  a.level.f.total_time = 0.05;  // the rumble's clock has not come round
  uint32_t seed = random_seed();
  // The first two draws shift the piece along y and the last two along x, hence the crossed
  // indices in the position checks.
  int r[4];
  for (int& v : r) v = random_int(seed, 37);  // 25 x 1.5, truncated
  const int frame = 68 + random_int(seed, 3);
  const int ring_angle = random_int(seed, 360);
  const std::vector<Sprite*> made = a.dispatch();
  std::vector<Sprite*> debris;
  std::vector<Sprite*> rings;
  std::vector<Sprite*> smoke;
  for (Sprite* e : effects_of_kind(made, 0)) {
    if (value(*e, E::movespeed) == 200) debris.push_back(e);
    if (e->get_frame() == 16) rings.push_back(e);
    if (value(*e, E::subopacity) == 1600) smoke.push_back(e);
  }
  ASSERT_EQ(debris.size(), 1u);
  Sprite& piece = *debris[0];
  EXPECT_EQ(piece.x, 400 + r[2] - r[3]);
  EXPECT_EQ(piece.y, 300 + r[0] - r[1]);
  EXPECT_EQ(piece.get_frame(), frame);
  // atan2 points from the piece back to the centre, and taking off 180 turns it outwards: a piece
  // 10 pixels to the right gets 180 - 180 = 0.
  EXPECT_DOUBLE_EQ(value(piece, E::movedir),
                   std::atan2(300.0 - piece.y, 400.0 - piece.x) * 57.29577951308232 - 180);
  ASSERT_EQ(smoke.size(), 1u);
  EXPECT_EQ(value(*smoke[0], E::resize), 3000);
  EXPECT_NEAR(smoke[0]->get_width(), smoke[0]->image_width() * 0.3, 1e-3);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(value(*rings[0], E::resize), -1500);
  EXPECT_EQ(rings[0]->get_angle(), ring_angle);
  EXPECT_NEAR(rings[0]->get_width(), 3 * rings[0]->image_width() * 1.5, 1e-3);
}

// 25 x 0.03 is 0.75, which truncates to a spread of 0. The piece then starts on the centre itself,
// where atan2(0, 0) gives 0 and the direction becomes 0 - 180.
TEST(ScaledExplosion, ATinyScaleThrowsItsDebrisFromTheCentre) {
  Arena a;
  Sprite* boom = a.effect(effect_kind::scaled_explosion, 400, 300);
  a.v(boom, E::life) = 5;
  a.v(boom, SE::scale) = 0.03;
  a.v(boom, SE::debris_timer) = 7;
  for (Sprite* e : effects_of_kind(a.dispatch(), 0)) {
    if (value(*e, E::movespeed) != 200) continue;
    EXPECT_EQ(std::make_pair(e->x, e->y), std::make_pair(400, 300));
    EXPECT_EQ(value(*e, E::movedir), -180);
  }
}

TEST(ScaledExplosion, DarkRoomsGetOneDarkeningPerExplosionAtTheFirst) {
  Arena a;
  a.level.story().set_int_if_absent("subtractive", 1);
  a.level.story().set_int("subtractive", 1);
  a.dispatch();  // a dark room lights the protagonist's own halo on its first pass
  Sprite* first = a.effect(effect_kind::scaled_explosion, 400, 300);
  Sprite* second = a.effect(effect_kind::scaled_explosion, 900, 100);
  // The second explosion keeps its defaults, yet its darkening must also be twice the image's
  // width and last 55 ticks, because the group reads the first explosion's values once and uses
  // them for both.
  a.v(first, SE::scale) = 2;
  a.v(first, SE::phase_clock) = 24.5;  // 25 after the dispatcher's step
  std::vector<Sprite*> dark = effects_of_kind(a.dispatch(), effect_kind::halo);
  ASSERT_EQ(dark.size(), 2u);
  for (Sprite* d : dark) {
    EXPECT_EQ(std::make_pair(d->x, d->y), std::make_pair(400, 300));
    EXPECT_TRUE(d->animation_is("Subtractive"));
    EXPECT_EQ(d->layer->index, 5);
    EXPECT_NEAR(d->get_width(), 2 * d->image_width(), 1e-3);
    EXPECT_EQ(value(*d, E::variable6), d->get_height());
    EXPECT_EQ(value(*d, E::death), (50 - 25) * 2 + 5);
  }
  EXPECT_EQ(a.v(second, SE::darkened), 1);
  EXPECT_TRUE(effects_of_kind(a.dispatch(), effect_kind::halo).empty()) << "once each";
}

TEST(ScaledExplosion, RumblesEveryFifthOfASecondForAllExplosions) {
  Arena a;
  a.effect(effect_kind::scaled_explosion, 400, 300);
  a.effect(effect_kind::scaled_explosion, 500, 300);
  // Thirty passes last half a second, in which a period of 0.2 comes round two or three times;
  // separate clocks would give at least four rumbles. The phase clocks only reach 15, so both
  // explosions stay active.
  a.level.run(30);
  EXPECT_GE(played(a.level, 83), 2);
  EXPECT_LE(played(a.level, 83), 3) << "one clock for both";
}

}  // namespace
