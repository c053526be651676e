/*
 * Checks the motion and lifetime rules of effects pass by pass: a test places effects, writes
 * their values, runs move_effects_group through MotionLevel and compares the outcome with
 * worked-out numbers. Speeds are per second and a pass lasts 1/60 of one, while life gains one
 * tick per pass. move() calls the group without stepping the level, so destroyed effects can still
 * be read and new objects add up from pass to pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/effects/effects.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/platform/images.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace effect_motion_test {

namespace E = alt::Effects;
using level_test::LevelFixture;
using level_test::LevelStart;

constexpr double kDt = 1.0 / 60.0;

struct MotionLevel {
  MotionLevel() {
    level.step();  // the visit opens; the protagonist stands in the middle of the view
  }
  // An effect far from the protagonist, of a kind without a behaviour of its own.
  Sprite* effect(double x = 100, double y = 100, double kind = effect_kind::inert_24) {
    Sprite* e = level.place(type_id::Effects, x, y, 2);
    level.value(*e, E::type) = kind;
    level.value(*e, E::life) = 1;  // already placed
    return e;
  }
  double& v(FrameObject* o, alt::ValueSlot slot) { return level.value(*o, slot); }
  void move(int passes = 1) {
    for (int i = 0; i < passes; ++i) level.call([&] { move_effects_group(level.f); });
  }
  // Picks out the new objects of type Randoms, which is what hurt boxes are made as. Boxes from
  // earlier move() calls are still in the list, so a second touching pass shows as a count of 2.
  std::vector<FrameObject*> new_hit_boxes() {
    std::vector<FrameObject*> out;
    for (FrameObject* o : level.f.new_objects()) {
      if (o->type_id == type_id::Randoms) out.push_back(o);
    }
    return out;
  }
  LevelFixture level{LevelStart::game};
};

TEST(EffectMotion, StraightMotionFollowsItsDirectionWithoutDrift) {
  struct Case {
    double direction, dx, dy;
  };
  // At speed 100 a pass covers 100 / 60, about 1.67. y grows downward, so 90 adds to y and -90
  // takes away from it.
  for (const Case& c : {Case{0, 1, 0}, Case{90, 0, 1}, Case{180, -1, 0}, Case{-90, 0, -1}}) {
    MotionLevel m;
    Sprite* e = m.effect(300, 200);
    m.v(e, E::movedir) = c.direction;
    m.v(e, E::movespeed) = 100;
    m.move();
    EXPECT_DOUBLE_EQ(e->exact_x, 300 + c.dx * 100 * kDt) << c.direction;
    EXPECT_DOUBLE_EQ(e->exact_y, 200 + c.dy * 100 * kDt) << c.direction;
  }
}

TEST(EffectMotion, SlowingStopsAtExactlyZero) {
  MotionLevel m;
  Sprite* e = m.effect();
  m.v(e, E::movespeed) = 300;
  m.v(e, E::slowdown) = 600;
  // A pass takes off 600 / 60 = 10, leaving 10 after 29 passes and 0 after the 30th. The speed
  // must not end below zero: a negative movespeed selects ballistic motion later in the same pass,
  // with movedir read as an x speed.
  m.move(29);
  EXPECT_GT(m.v(e, E::movespeed), 0);
  m.move();
  EXPECT_EQ(m.v(e, E::movespeed), 0) << "stopped after half a second";
  const double x = e->exact_x, y = e->exact_y;
  m.move(5);
  EXPECT_EQ(std::make_pair(e->exact_x, e->exact_y), std::make_pair(x, y)) << "neither moving nor ballistic";
}

TEST(EffectMotion, FadingInStopsAtFullAndFadingOutEndsTheEffect) {
  MotionLevel m;
  Sprite* in = m.effect();
  m.v(in, E::opacity) = 0;
  m.v(in, E::subopacity) = -200;
  Sprite* out = m.effect();
  m.v(out, E::subopacity) = 200;
  Sprite* rounded = m.effect();
  m.v(rounded, E::opacity) = 10.7;
  m.v(rounded, E::subopacity) = 12;  // 10.5 after a pass: drawn as 11 percent
  m.move();
  EXPECT_EQ(rounded->color.a, opacity_to_alpha(11));
  // 200 a second is about 3.33 a pass, so both effects need 30 passes for their 100.
  m.move(29);
  EXPECT_NEAR(m.v(in, E::opacity), 100, 1e-9) << "full after half a second";
  EXPECT_NEAR(m.v(out, E::opacity), 0, 1e-9);
  int passes = 30;
  // Rounding may leave the opacity a hair above 0 after 30 passes, so the end is awaited for up to
  // ten more.
  while (!out->is_destroyed() && passes++ < 40) {
    EXPECT_GT(m.v(out, E::opacity), 0);
    m.move();
  }
  EXPECT_TRUE(out->is_destroyed()) << "on the pass its opacity reaches 0";
  EXPECT_LE(m.v(out, E::opacity), 0);
  // subopacity is still -200, so a pass lifts the opacity to about 103.3 and the cap brings it
  // back to 100. The alpha is taken before the cap, from 103, and must still come out as 255.
  m.move(10);
  EXPECT_EQ(m.v(in, E::opacity), 100) << "and stays";
  EXPECT_EQ(in->color.a, 255);
}

TEST(EffectMotion, GrowthKeepsProportionsOrAFixedWidthAndEndsAtZero) {
  MotionLevel m;
  Sprite* free = m.effect();
  free->set_height(static_cast<float>(free->image_height() * 2));  // the image's proportions come back
  m.v(free, E::resize) = -1000;
  // With fixwidth set, the loss of 1000 / 60, about 16.7 a pass, falls on the height, and the
  // width is written back to 40.
  Sprite* fixed = m.effect();
  m.v(fixed, E::resize) = -1000;
  m.v(fixed, E::fixwidth) = 40;
  const double width = free->get_width();
  const double height = fixed->get_height();
  m.move();
  EXPECT_NEAR(free->get_width(), width - 1000 * kDt, 1e-3);
  EXPECT_NEAR(free->get_height(), free->image_height() * (free->get_width() / free->image_width()), 1e-3);
  EXPECT_NEAR(fixed->get_width(), 40, 1e-3);
  EXPECT_NEAR(fixed->get_height(), height - 1000 * kDt, 1e-3);

  int passes = 1;
  while (!free->is_destroyed() && passes < 100) {
    const double before = free->get_width();
    m.move();
    ++passes;
    if (!free->is_destroyed()) {
      EXPECT_GT(before, 0);
    }
  }
  EXPECT_TRUE(free->is_destroyed());
  EXPECT_LE(free->get_width(), 0);
  while (!fixed->is_destroyed() && passes++ < 100) m.move();
  EXPECT_LE(fixed->get_height(), 0);
  EXPECT_NEAR(fixed->get_width(), 40, 1e-3) << "the width held while the height ran out";
}

// An image without width gives its effect no width: growing, it ends by the width rule, its
// height never taken from a division by that width.
TEST(EffectMotion, GrowthOfAnImageWithoutWidthEndsWithoutDividingByIt) {
  MotionLevel m;
  Sprite* e = m.effect();
  m.v(e, E::resize) = 600;
  Image* image = get_image_by_handle(e->direction->frames[e->frame].image);
  // The image is reached by its handle and changed in place, so its width is kept here and put
  // back before the checks. The height is read before that, while the image still has no width.
  const int16_t width = image->width;
  image->width = 0;
  const double height = e->get_height();
  m.move();
  const double after = e->get_height();
  image->width = width;
  EXPECT_EQ(after, height);
  EXPECT_TRUE(e->is_destroyed());
}

TEST(EffectMotion, AgeingCapsLifeWithoutDeathAndEndsItWithOne) {
  MotionLevel m;
  Sprite* old = m.effect();
  m.v(old, E::life) = 250;
  Sprite* brief = m.effect();
  m.v(brief, E::life) = 0;
  m.v(brief, E::death) = 30;
  m.move();
  EXPECT_EQ(m.v(old, E::life), 100);
  // life is 29 after 29 passes, below the death of 30, and exactly 30 on the next, which is enough
  // because the comparison includes equality.
  m.move(28);
  EXPECT_FALSE(brief->is_destroyed());
  m.move();
  EXPECT_TRUE(brief->is_destroyed()) << "half a second";
}

TEST(EffectMotion, SpinAndBallisticFlight) {
  MotionLevel m;
  Sprite* spinner = m.effect();
  m.v(spinner, E::angle) = 90;
  Sprite* ball = m.effect(200, 400);
  m.v(ball, E::movespeed) = -1000;
  m.v(ball, E::movedir) = 200;
  m.v(ball, E::gravity) = -500;
  m.move();
  EXPECT_FLOAT_EQ(static_cast<float>(spinner->get_angle()), 1.5f);
  EXPECT_DOUBLE_EQ(ball->exact_x, 200 + 200 * kDt);
  EXPECT_DOUBLE_EQ(ball->exact_y, 400 - 500 * kDt) << "moved with the speed it had";
  EXPECT_DOUBLE_EQ(m.v(ball, E::gravity), -500 + 1000 * kDt);
  double y = ball->exact_y, vy = m.v(ball, E::gravity);
  // The expected path repeats the code's order: y moves with the old speed, then the speed
  // changes. Swapping the two would shift y by an extra 1000 / 3600, about 0.28, a pass.
  for (int i = 0; i < 60; ++i) {
    m.move();
    y += vy * kDt;
    vy += 1000 * kDt;
  }
  EXPECT_NEAR(ball->exact_y, y, 1e-9);
  EXPECT_GT(ball->exact_y, 400) << "it rose, slowed and fell";
}

TEST(EffectMotion, DebrisGoesWhenItLeavesTheViewItWasIn) {
  MotionLevel m;
  FrameObject& anchor = m.level.first(type_id::ViewAnchor);
  const double right = anchor.exact_x + m.level.global(global_value::view_width);
  Sprite* leaf = m.effect(right - 1, anchor.exact_y + 100, effect_kind::leaf_debris);
  Sprite* beside = m.effect(right + 40, anchor.exact_y + 100, effect_kind::leaf_debris);
  m.move();
  EXPECT_EQ(m.v(leaf, E::variable), 1);
  // The view's right edge is exclusive, so an x equal to it is already outside. The pass turns
  // variable from 1 to -1, finds no reason to set it back and destroys the leaf; the other one's
  // variable was never 1.
  leaf->set_x(right);
  m.move();
  EXPECT_TRUE(leaf->is_destroyed()) << "on the first pass outside";
  m.move(10);
  EXPECT_FALSE(beside->is_destroyed()) << "never inside, never culled";
}

TEST(EffectMotion, CutscenePurgeSparesWhatMustStay) {
  MotionLevel m;
  Sprite* made = m.effect();
  m.v(made, E::cutscenemade) = 1;
  Sprite* spared = m.effect();
  m.v(spared, E::cutscenemade) = 1;
  m.v(spared, E::dontdestroy) = 1;
  // Randoms carry their own cutscenemade value and go in the same purge, which has no dontdestroy
  // test for them.
  Sprite* drop = m.level.place(type_id::Randoms, 50, 50, 2);
  m.level.value(*drop, alt::Randoms::cutscenemade) = 1;
  m.move();
  EXPECT_FALSE(made->is_destroyed()) << "nothing is purged outside a cutscene";
  m.level.value(m.level.first(type_id::Mother), alt::Mother::cutscene) = 1;
  m.move();
  EXPECT_TRUE(made->is_destroyed());
  EXPECT_FALSE(spared->is_destroyed());
  EXPECT_TRUE(drop->is_destroyed());
}

// Touching is judged from the effect's position against the protagonist's box widened by 0.8 of
// the effect's size; vertically the band runs from 0.8 of its height below the box's top to 0.8
// of its height below the box's bottom, as the game has it (a top bound of T + 0.8h, not T - 0.8h):
// kept, though it looks like a slipped sign, so an effect over the protagonist's middle does not
// hurt while one at its feet does.
TEST(EffectMotion, HarmfulEffectsDropAHurtBoxOnEveryPassTheyTouch) {
  MotionLevel m;
  FrameObject& mother = m.level.first(type_id::Mother);
  const int left = mother.get_box_edge(BoxEdge::left), top = mother.get_box_edge(BoxEdge::top);
  const int right = mother.get_box_edge(BoxEdge::right), bottom = mother.get_box_edge(BoxEdge::bottom);
  // A throwaway effect supplies the size from which the reach is worked out. The cases open levels
  // of their own, so it cannot add to their counts.
  Sprite* probe = m.effect();
  const double w = probe->get_width(), h = probe->get_height();
  probe->destroy();
  struct Case {
    const char* where;
    double x, y;
    bool hurts;
  };
  const double mid = (left + right) / 2.0;
  // The limits of the band and of the sideways reach are inclusive: the exact edge hurts and one
  // pixel further does not.
  const Case cases[] = {
      {"the protagonist's middle, above the band", mid, (top + bottom) / 2.0, false},
      {"top of the band", mid, top + 0.8 * h, true},
      {"just above the band", mid, top + 0.8 * h - 1, false},
      {"bottom of the band", mid, bottom + 0.8 * h, true},
      {"just below the band", mid, bottom + 0.8 * h + 1, false},
      {"right reach", right + 0.8 * w, top + 0.8 * h, true},
      {"beyond the right reach", right + 0.8 * w + 1, top + 0.8 * h, false},
      {"left reach", left - 0.8 * w, bottom + 0.8 * h, true},
      {"beyond the left reach", left - 0.8 * w - 1, bottom + 0.8 * h, false},
  };
  for (const Case& c : cases) {
    MotionLevel level;
    Sprite* e = level.effect(c.x, c.y);
    level.v(e, E::damager) = 10;
    level.move();
    const std::vector<FrameObject*> boxes = level.new_hit_boxes();
    ASSERT_EQ(boxes.size(), c.hurts ? 1u : 0u) << c.where;
    if (!c.hurts) continue;
    auto& box = static_cast<Sprite&>(*boxes[0]);
    EXPECT_EQ(level.level.value(box, alt::Randoms::HitBox::damage), 10);
    EXPECT_EQ(level.level.value(box, alt::Randoms::HitBox::target), hit_target::protagonist) << "it strikes the protagonist";
    EXPECT_NEAR(box.get_width(), 8, 1e-3);
    EXPECT_NEAR(box.get_height(), 8, 1e-3);
    level.move();
    EXPECT_EQ(level.new_hit_boxes().size(), 2u) << "one more on every pass it touches";
  }

  // One destroyed earlier in the pass (here by its age, a step before the contact in this same
  // group; or by its kind's row) stays in the list to the pass's end: the contact step selects by
  // "damager" alone, so it hurts on that last pass too.
  for (const bool by_age : {true, false}) {
    MotionLevel dead;
    FrameObject& centre = dead.level.first(type_id::Mother);
    // One pixel inside the band's upper end, so the position itself counts as touching.
    Sprite* gone = dead.effect(centre.exact_x, centre.get_box_edge(BoxEdge::top) + 0.8 * h + 1);
    dead.v(gone, E::damager) = 10;
    if (by_age) {
      // life goes from 5 to 6, past the death of 1, and ageing runs before contact in the group,
      // so the effect is already destroyed when it is tested for touching.
      dead.v(gone, E::death) = 1;
      dead.v(gone, E::life) = 5;
    } else {
      gone->destroy();
    }
    dead.move();
    EXPECT_TRUE(gone->is_destroyed());
    EXPECT_EQ(dead.new_hit_boxes().size(), 1u) << (by_age ? "aged out" : "destroyed by its row");
  }
}

}  // namespace
