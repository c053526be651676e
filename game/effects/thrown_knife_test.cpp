/*
 * Drives the thrown knife's handler through an arena and checks its hit box and trail, its halt in
 * mid-air, its removal at the screen's sides and the wrench's deflection. The tests set the
 * knife's values, dispatch passes and inspect both the knife and what the pass made. Several
 * results depend on the order within one pass: flight first, then the wrench test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace thrown_knife_test {

using namespace projectile_test;
namespace K = alt::Effects::Knife;

struct KnifeArena : Arena {
  // With the anchor at 0, 0 the view starts at x 0, so the limits at the sides are plain numbers,
  // -64 and 1344.
  KnifeArena() { level.first(type_id::ViewAnchor).set_position(0, 0); }
  Sprite* knife(double x = 400, double y = 300) {
    Sprite* k = effect(effect_kind::thrown_knife, x, y);
    // Hidden at first, so that a test can see the flight step reveal it along with the animation.
    k->set_visible(false);
    v(k, E::movespeed) = 900;
    v(k, E::movedir) = 180;
    return k;
  }
};

TEST(ThrownKnife, CarriesAHitBoxAsWideAsItselfAndTrails) {
  KnifeArena a;
  Sprite* knife = a.knife();
  std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(knife->animation_is("Hunting Knife"));
  EXPECT_TRUE(knife->is_visible());
  std::vector<Sprite*> boxes = hit_boxes(made, hit_target::protagonist);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 15);
  EXPECT_EQ(boxes[0]->layer->index, 6);
  EXPECT_EQ(std::make_pair(boxes[0]->x, boxes[0]->y), std::make_pair(400, 300));
  EXPECT_NEAR(boxes[0]->get_height(), 60, 1e-3);
  // The box is made anew from the current width, so a change between passes shows in the next one.
  knife->set_width(-50);
  boxes = hit_boxes(a.dispatch(), hit_target::protagonist);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(std::abs(boxes[0]->get_width()), 50, 1e-3) << "as wide as the knife, mirrored with it";

  // Its trail timer rises by 2 a tick and a piece takes 1.5 of it: a piece every pass.
  int trails = 0;
  // The timer gains 0.5 a pass, yet the handler takes off 1.5 at most once a pass, so the surplus
  // never yields a second piece.
  for (int pass = 0; pass < 6; ++pass) {
    for (Sprite* e : showing(a.dispatch(), "Default2")) {
      ++trails;
      EXPECT_EQ(e->get_frame(), 118);
      EXPECT_EQ(value(*e, E::subopacity), 350);
    }
  }
  EXPECT_EQ(trails, 6);

  a.v(knife, K::no_hit_box) = 1;
  EXPECT_TRUE(hit_boxes(a.dispatch(), hit_target::protagonist).empty());
}

TEST(ThrownKnife, AHaltingThrowStopsOnceThenSpeedsUpAgain) {
  KnifeArena a;
  Sprite* knife = a.knife();
  a.v(knife, K::halting) = 1;
  knife->set_width(-knife->image_width());
  a.dispatch();
  EXPECT_EQ(knife->get_frame(), 1);
  EXPECT_EQ(a.v(knife, E::angle), 1100) << "spinning the way a mirrored knife faces";
  std::vector<double> speeds;
  // Braking takes 2200 / 60, about 36.7, a pass: 900 falls to 20 after 24 passes and is clamped on
  // the 25th. Counting the dispatch above, that is the loop's 24th, which leaves six passes of
  // speeding up.
  for (int pass = 0; pass < 30; ++pass) {
    a.dispatch();
    speeds.push_back(a.v(knife, E::movespeed));
  }
  EXPECT_EQ(a.v(knife, K::halt_phase), 1);
  double lowest = 1e9;
  for (double s : speeds) lowest = std::min(lowest, s);
  EXPECT_NEAR(lowest, 1000.0 / 60, 1e-9) << "clamped to 0, then 1000 a second in the same pass";
  EXPECT_NEAR(speeds.back() - speeds[speeds.size() - 2], 1000.0 / 60, 1e-9);
  EXPECT_EQ(a.v(knife, E::movedir), 180);
}

TEST(ThrownKnife, GoesSixtyFourPixelsBeyondEitherSideOfTheScreen) {
  KnifeArena a;
  // The limit is inclusive: -64 lies 704 from the screen's middle at 640, exactly 640 + 64, while
  // -63 lies 703 away and stays.
  Sprite* left = a.knife(-64, 300);
  Sprite* right = a.knife(1280 + 64, 300);
  Sprite* low = a.knife(-63, 5000);
  a.v(right, K::halting) = 1;
  a.dispatch();
  EXPECT_TRUE(left->is_destroyed());
  EXPECT_TRUE(right->is_destroyed());
  EXPECT_FALSE(low->is_destroyed()) << "the height does not matter";
  EXPECT_NEAR(a.v(right, E::movespeed), 900 - 2200.0 / 60, 1e-9) << "its halt still runs in the pass it goes";
}

TEST(ThrownKnife, TheWrenchKnocksItSpinningAwayOnce) {
  KnifeArena a;
  Sprite* knife = a.knife();
  // Set to a non-zero value so that the strike's reset to 0 can be seen.
  a.v(knife, E::damager) = 10;
  a.weapon(400, 300);
  a.dispatch();
  EXPECT_TRUE(parried(a.level));
  EXPECT_EQ(a.v(knife, K::deflected), 1);
  EXPECT_EQ(knife->layer->index, 6);
  EXPECT_EQ(a.v(knife, E::damager), 0);
  EXPECT_EQ(a.v(knife, E::angle), -2100);
  EXPECT_EQ(a.v(knife, E::movedir), 200);
  EXPECT_EQ(a.v(knife, E::gravity), -900);
  EXPECT_EQ(a.v(knife, E::movespeed), -2500);
  EXPECT_EQ(a.v(knife, E::death), 100);
  // Far beyond the side limit, where the flight step would destroy it. A deflected knife skips
  // that step, so it survives and makes neither box nor trail.
  knife->set_position(5000, 300);
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_FALSE(knife->is_destroyed()) << "left to the generic motion";
  EXPECT_TRUE(made.empty());
}

// A knife that its flight destroys at the screen's edge stays in its list to the pass's end: the
// wrench test after the flight still knocks it away.
TEST(ThrownKnife, TheWrenchStillKnocksAKnifeGoneAtTheScreensEdgeThatPass) {
  KnifeArena a;
  // Exactly on the left limit, with the weapon on the same spot, so both outcomes fall in one
  // pass.
  Sprite* knife = a.knife(-64, 300);
  a.weapon(-64, 300);
  a.dispatch();
  EXPECT_TRUE(knife->is_destroyed());
  EXPECT_TRUE(parried(a.level));
  EXPECT_EQ(a.v(knife, K::deflected), 1);
}

}  // namespace
