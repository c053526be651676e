/*
 * Checks the boss-fight fire by presetting a sprite's numbered values, dispatching passes and
 * looking at what was changed, made or destroyed. The same numbered value means different things
 * per kind: for a ground flame `variable` is the life left and `variable6` its colour, while a
 * falling fireball keeps the life of its future flame in `variable9`. The protagonist's place
 * matters in several tests, since nearness or contact alone makes a hurt box, so she is moved far
 * off where none is wanted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/effects/hazard_test_level.h"
#include "game/objects/kinds.h"
#include "runtime/platform/images.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace fireballs_test {

namespace E = alt::Effects;
using hazard_test::HazardLevel;

// A wall 200 pixels wide whose top edge is at y.
Sprite* floor_at(HazardLevel& h, double x, double y, double height = 200) {
  Sprite* wall = h.level.place(type_id::SolidWall, x, y, 2);
  wall->set_width(200);
  wall->set_height(static_cast<float>(height));
  h.level.commit();
  return wall;
}

TEST(Fireballs, AFireballLandsAsAFlameOfItsLifeLiftedAtMost33Pixels) {
  struct Case {
    double flame_life;
    double expected_life;
  };
  // A life of 0 stands for "not set" and becomes 250, while 500 is handed on unchanged. The new
  // flame still has its full life afterwards, so it does not burn during the pass that makes it.
  for (const Case& c : {Case{0, 250}, Case{500, 500}}) {
    HazardLevel h;
    // The wall reaches from 400 to 1000, so a fireball at 700 is too deep to be lifted clear and
    // the lift stops at its limit, at 667.
    Sprite* wall = floor_at(h, 300, 400, 600);
    Sprite* fireball = h.effect(effect_kind::falling_fireball, 300, 700);
    h.level.value(*fireball, E::variable9) = c.flame_life;
    const std::vector<Sprite*> made = h.dispatch();
    ASSERT_TRUE(fireball->is_destroyed());
    EXPECT_EQ(fireball->exact_y, 700 - 33) << "still inside the wall";
    const std::vector<Sprite*> flames = HazardLevel::effects_of_kind(made, effect_kind::ground_flame);
    ASSERT_EQ(flames.size(), 1u);
    EXPECT_EQ(h.level.value(*flames[0], E::variable), c.expected_life);
    EXPECT_EQ(h.level.value(*flames[0], E::variable6), 0) << "always orange";
    ASSERT_FALSE(h.level.sounds().empty());
    EXPECT_EQ(h.level.sounds().back().sound, sound_id::fireball_landing);
    (void)wall;
  }
}

TEST(Fireballs, AFallingFireballHurtsOnContactUnlessHarmless) {
  for (double harmless : {0.0, 1.0}) {
    HazardLevel h;
    Sprite* fireball = h.effect(effect_kind::falling_fireball, 300, 300);
    h.level.value(*fireball, E::variable8) = harmless;
    h.mother().set_position(fireball->exact_x, fireball->exact_y + 10);
    const std::vector<Sprite*> made = h.dispatch();
    // The speed was left at 0, and any speed that is not negative is replaced by the fall.
    EXPECT_EQ(h.level.value(*fireball, E::movespeed), -2800);
    EXPECT_EQ(HazardLevel::hurt_boxes(made).size(), harmless == 0 ? 1u : 0u);
  }
}

TEST(Fireballs, ABlueFlameGoingOutMayLeaveAHeart) {
  struct Case {
    double blue, health, challenge;
    bool boss_rush;
    bool heart;
  };
  // At health 11 the draw is 0 to 10, which never exceeds the limit of 10, so the heart is
  // certain. The row with health 100 works because that is full health; otherwise its draw of 0 to
  // 99 would sometimes give a heart. Challenge level 1 still allows one and 2 does not.
  const Case cases[] = {
      {1, 11, 0, false, true},  {1, 0, 0, false, true},  {1, -5, 1, false, true},  // certain, and no health
      {0, 11, 0, false, false}, {1, 100, 0, false, false}, {1, 11, 2, false, false}, {1, 11, 0, true, false},
  };
  for (const Case& c : cases) {
    HazardLevel h;
    h.level.value(h.level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = c.health;
    h.level.global(global_value::challenge_level) = c.challenge;
    if (c.boss_rush) h.level.story().set_double_if_absent("bossrush", 1);
    Sprite* flame = h.effect(effect_kind::ground_flame, 300, 300);
    // Already showing a flame animation, it skips the ignition step. The colour that decides about
    // the heart is read from `variable6`, so a blue flame may look orange here.
    flame->set_animation("Flame");
    h.level.value(*flame, E::variable6) = c.blue;
    // One tick of life is used up within this pass, so the flame goes out at once.
    h.level.value(*flame, E::variable) = 1;
    const std::vector<Sprite*> made = h.dispatch();
    EXPECT_TRUE(flame->is_destroyed());
    EXPECT_EQ(HazardLevel::of_type(made, type_id::Randoms).size(), 1u) << "the smoke it ends in";
    EXPECT_EQ(HazardLevel::of_type(made, type_id::Gadget).size(), c.heart ? 1u : 0u)
        << c.blue << " " << c.health << " " << c.challenge << " " << c.boss_rush;
  }
}

TEST(Fireballs, AGroundFlameIgnitesBurnsHurtsNearbyAndIsPutOutByAttacks) {
  HazardLevel h;
  Sprite* flame = h.effect(effect_kind::ground_flame, 300, 300);
  // The test runs 36 passes in all, so 100 ticks cannot run out and the attack at the end is what
  // destroys the flame.
  h.level.value(*flame, E::variable) = 100;
  h.level.value(*flame, E::variable6) = 1;
  flame->set_width(0);
  h.mother().set_position(900, 300);
  const std::vector<Sprite*> first = h.dispatch();
  EXPECT_TRUE(flame->animation_is("Blue Flame"));
  EXPECT_EQ(HazardLevel::of_type(first, type_id::Effects).size(), 1u) << "the puff it ignites with";
  EXPECT_TRUE(HazardLevel::hurt_boxes(first).empty());
  // Growth is 600 / 60 = 10 pixels a pass, so 31 passes from width 0 could give 310; the width
  // stops at twice the image.
  for (int pass = 0; pass < 30; ++pass) h.dispatch();
  EXPECT_NEAR(flame->get_width(), 2.0 * flame->image_width(), 1e-3);

  struct Near {
    double dx, box_top_dy;  // the protagonist's offset; where its box top lies against the flame
    bool hurts;
  };
  // The sideways reach includes 32 and excludes 33. In the last row the box top lies 5 pixels
  // below the flame, which is then above the protagonist and harmless.
  for (const Near& n : {Near{0, -10, true}, Near{32, -10, true}, Near{33, -10, false}, Near{0, 5, false}}) {
    FrameObject& mother = h.mother();
    mother.set_position(300 + n.dx, 300);
    const double top = mother.get_box_edge(BoxEdge::top);
    // The first placement serves to measure the box top. If it is at 250 and should be at 290, the
    // protagonist moves down by 40, to 340.
    mother.set_position(300 + n.dx, 300 + (300 + n.box_top_dy - top));
    EXPECT_EQ(HazardLevel::hurt_boxes(h.dispatch()).size(), n.hurts ? 1u : 0u) << n.dx << " " << n.box_top_dy;
  }

  // An attack on enemies sets the flame's life to 0 before the life is tested, so it goes out in
  // the same pass.
  Sprite* hit = h.level.place(type_id::Randoms, 300, 300, 2);
  h.level.value(*hit, alt::Randoms::type) = random_type::hitbox;
  h.level.value(*hit, alt::Randoms::HitBox::target) = hit_target::enemies;
  h.dispatch();
  EXPECT_TRUE(flame->is_destroyed()) << "doused by the attack";
}

TEST(Fireballs, ABlueFireballPulsesBetween90And40) {
  HazardLevel h;
  Sprite* fireball = h.effect(effect_kind::blue_fireball, 300, 300);
  fireball->set_width(90);
  h.mother().set_position(900, 300);
  std::vector<double> widths;
  for (int pass = 0; pass < 7; ++pass) {
    h.dispatch();
    widths.push_back(fireball->get_width());
  }
  // Each pass takes off about 9.17. Five passes leave 44.17, the sixth would leave 35, which is
  // not above 40, so that pass ends at 90 and the smaller width is never seen.
  EXPECT_NEAR(widths[0], 90 - 550.0 / 60, 1e-3);
  EXPECT_EQ(*std::min_element(widths.begin(), widths.end()) > 40, true);
  EXPECT_NEAR(widths[5], 90, 1e-3) << "at most 40 jumps back to 90";
}

TEST(Fireballs, ABlueFireballWhoseImageHasNoWidthKeepsItsHeight) {
  HazardLevel h;
  Sprite* fireball = h.effect(effect_kind::blue_fireball, 300, 300);
  fireball->set_width(90);
  h.mother().set_position(900, 300);
  h.dispatch();
  const double height = fireball->get_height();
  // The height follows the width in the image's proportion, which has none without a width.
  const int16_t width = fireball->image->width;
  // The width still shrinks in this pass, but the height is left alone, because scaling it would
  // divide by the image width of 0.
  fireball->image->width = 0;
  h.dispatch();
  fireball->image->width = width;
  EXPECT_EQ(fireball->get_height(), height);
}

}  // namespace
