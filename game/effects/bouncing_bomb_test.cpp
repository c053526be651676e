/*
 * Drives the bouncing bomb effect through whole passes and checks what each pass leaves behind. A
 * test places a bomb, adds walls or a weapon box where it needs them, runs dispatch, then reads
 * the bomb's own values and the objects that pass made. The expected numbers rest on a pass of
 * 1/60 second, so a speed of 600 moves the bomb 10 pixels. Expected random values are drawn
 * beforehand from a copy of the seed, which works only while the draws keep the order the bomb
 * makes them in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace bouncing_bomb_test {

using namespace projectile_test;
namespace BB = alt::Effects::BouncingBomb;

// A bomb in the middle of the view; its bounce tests use a 48.8-pixel box from its position.
struct BombArena : Arena {
  BombArena() {
    FrameObject& anchor = level.first(type_id::ViewAnchor);
    // With the view's corner at the origin, 640, 360 is both a level position and the middle of
    // the view.
    anchor.set_position(0, 0);
  }
  Sprite* bomb(double x_speed, double y_speed, double bounces) {
    Sprite* b = effect(effect_kind::bouncing_bomb, 640, 360);
    v(b, BB::x_speed) = x_speed;
    v(b, BB::y_speed) = y_speed;
    v(b, BB::bounces_left) = bounces;
    return b;
  }
};

TEST(BouncingBomb, BouncesOffTheFloorAndCountsIt) {
  BombArena a;
  Sprite* bomb = a.bomb(0, 600, 3);
  // The box ends at 360 + 48.8 = 408.8, clear of the floor at 412; the pass's 10 pixels take it to
  // 418.8, so the bounce comes in the first pass.
  a.wall(500, 412, 300, 100);
  // Read before dispatch, which draws from the same sequence; a later copy would predict the wrong
  // direction.
  uint32_t seed = random_seed();
  const int puff_direction = random_int(seed, 360);
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(a.v(bomb, BB::y_speed), -600);
  EXPECT_EQ(a.v(bomb, BB::bounces_left), 2);
  EXPECT_EQ(bomb->exact_y, 360) << "back where it was";
  EXPECT_EQ(a.v(bomb, BB::exact_y), 360);
  const std::vector<Sprite*> puffs = showing(made, "Explosion 1");
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(value(*puffs[0], E::movedir), puff_direction);
  EXPECT_EQ(value(*puffs[0], E::movespeed), 75);
  EXPECT_FALSE(bomb->is_destroyed());
  // Its contact hit box is as high as the bomb, on both sides.
  const std::vector<Sprite*> boxes = hit_boxes(made, hit_target::protagonist);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]->get_width(), bomb->get_height(), 1e-3);
  EXPECT_NEAR(boxes[0]->get_height(), bomb->get_height(), 1e-3);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 15);
}

TEST(BouncingBomb, MovesItselfOneAxisAtATimeAndSpinsTheWayItGoes) {
  BombArena a;
  Sprite* bomb = a.bomb(-300, 120, 3);
  a.dispatch();
  // 300 pixels a second to the left is 5 pixels in a pass, and 120 downward is 2.
  EXPECT_DOUBLE_EQ(a.v(bomb, BB::exact_x), 640 - 5);
  EXPECT_DOUBLE_EQ(a.v(bomb, BB::exact_y), 362);
  EXPECT_EQ(bomb->exact_x, 635);
  EXPECT_EQ(a.v(bomb, BB::started), 6);
  EXPECT_NEAR(a.v(bomb, BB::spin_angle), -500.0 / 60, 1e-9);
  // The stored spin goes below zero, while the sprite reports the same angle wrapped round: -8.33
  // reads as 351.67.
  EXPECT_NEAR(bomb->get_angle(), 360 - 500.0 / 60, 1e-3);
  EXPECT_NEAR(bomb->get_width(), bomb->image_width(), 1e-3) << "its size comes back after the tests";
}

// The bomb destroyed by its last bounce runs the rest of its step: the blast's box and its own
// contact box, as high as the bomb.
TEST(BouncingBomb, ItsLastBounceExplodesWithTheBlastBesideItsContactBox) {
  BombArena a;
  Sprite* bomb = a.bomb(0, 600, 1);
  a.wall(500, 412, 300, 100);
  uint32_t seed = random_seed();
  int debris[3][3];
  // Three draws for each piece of debris, in this order: sideways speed, upward speed, life.
  // Swapping any two shifts every value after them.
  for (auto& d : debris) {
    d[0] = random_int(seed, 801) - 400;
    d[1] = -400 - random_int(seed, 800);
    d[2] = 30 + random_int(seed, 21);
  }
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(bomb->is_destroyed());
  EXPECT_EQ(a.level.value(a.level.first(type_id::Scroll), alt::Scroll::shake), 8);
  const std::vector<Sprite*> goo = goop(made);
  ASSERT_EQ(goo.size(), 4u);
  // The goop is checked in the order it was made: three burning bodies first, the particle ring
  // last.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(value(*goo[i], R::Generator::kind), generator_kind::burning_body);
    EXPECT_EQ(value(*goo[i], R::Generator::BurningBody::speed_x), debris[i][0]);
    EXPECT_EQ(value(*goo[i], R::Generator::BurningBody::fall_speed), debris[i][1]);
    EXPECT_EQ(value(*goo[i], R::Generator::BurningBody::life), debris[i][2]);
    EXPECT_EQ(text(*goo[i], R::string), "Explosion 1");
  }
  EXPECT_EQ(value(*goo[3], R::Generator::kind), generator_kind::particle_ring);
  EXPECT_EQ(value(*goo[3], R::Generator::Particles::speed), 200);
  const std::vector<Sprite*> boxes = hit_boxes(made, hit_target::protagonist);
  ASSERT_EQ(boxes.size(), 2u) << "the blast, then the contact";
  EXPECT_NEAR(boxes[0]->get_width(), 128, 1e-3);
  EXPECT_NEAR(boxes[1]->get_width(), bomb->get_height(), 1e-3);
  EXPECT_NEAR(boxes[1]->get_height(), bomb->get_height(), 1e-3);
}

TEST(BouncingBomb, TheWrenchBlowsItUpWithoutTheBlastEvenOnItsLastBounce) {
  // With 3 bounces left only the wrench can end the bomb. With 1 left the floor would end it in
  // the same pass too, and there must still be a single explosion.
  for (double bounces : {3.0, 1.0}) {
    BombArena a;
    Sprite* bomb = a.bomb(0, 600, bounces);
    a.wall(500, 412, 300, 100);
    a.weapon(620, 340);
    const std::vector<Sprite*> made = a.dispatch();
    EXPECT_TRUE(bomb->is_destroyed());
    EXPECT_EQ(goop(made).size(), 4u) << "one explosion";
    const std::vector<Sprite*> boxes = hit_boxes(made, hit_target::protagonist);
    ASSERT_EQ(boxes.size(), 1u) << "no blast, the contact box only: " << bounces;
    EXPECT_NEAR(boxes[0]->get_width(), bomb->get_height(), 1e-3);
  }
}

TEST(BouncingBomb, AHorizontalFlyerCountsWallBouncesAndBouncesOnBothAxesCountOnce) {
  BombArena a;
  Sprite* flyer = a.bomb(600, 600, 2);
  a.v(flyer, BB::horizontal_flyer) = 1;
  // The box's right edge is at 688.8 and moves to 698.8, past the wall at 690.
  a.wall(690, 0, 100, 720);
  a.dispatch();
  EXPECT_EQ(a.v(flyer, BB::x_speed), -600);
  // The vertical speed is set but neither used nor cleared, so the position stays at 360.
  EXPECT_EQ(a.v(flyer, BB::y_speed), 600) << "no vertical motion";
  EXPECT_EQ(a.v(flyer, BB::exact_y), 360);
  EXPECT_EQ(a.v(flyer, BB::bounces_left), 1);
  flyer->destroy();

  BombArena b;
  Sprite* corner = b.bomb(600, 600, 3);
  b.wall(690, 0, 100, 720);
  // Wall and floor are both reached in the first pass: both speeds turn over, yet the count drops
  // only from 3 to 2.
  b.wall(0, 412, 1280, 100);
  b.dispatch();
  EXPECT_EQ(b.v(corner, BB::x_speed), -600);
  EXPECT_EQ(b.v(corner, BB::y_speed), -600);
  EXPECT_EQ(b.v(corner, BB::bounces_left), 2);
}

// Out of range it is destroyed and runs the rest of its step in that pass: its contact box too.
TEST(BouncingBomb, OutOfRangeItGoesAfterTheRestOfItsStep) {
  BombArena a;
  // Made without the helper, so no speeds or bounces are set; its position alone ends it.
  Sprite* bomb = a.effect(effect_kind::bouncing_bomb, 640 + 1280, 360);
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(bomb->is_destroyed());
  // Shows that the step ran although the bomb was destroyed in it.
  EXPECT_EQ(a.v(bomb, BB::started), 6);
  EXPECT_EQ(hit_boxes(made, hit_target::protagonist).size(), 1u);
}

// The after-image's list names the bomb's frame and angle as loose pieces: the pairs read give
// frame 2, upright.
TEST(BouncingBomb, BombsShareOneAfterImageClockAndTheImageShowsFrame2Upright) {
  BombArena a;
  Sprite* first = a.bomb(300, 0, 3);
  a.bomb(300, 0, 3);
  first->set_animation("Grenade");
  // Frame 3 differs from the frame 2 expected below, so an image that copied the bomb's frame
  // would fail.
  first->force_frame(3);
  int images = 0;
  for (int pass = 0; pass < 10; ++pass) {
    // The test moves the time on itself. Ten passes cover about 0.167 seconds, room for two
    // intervals of 0.07 and so three images at most; a clock for each bomb could give more.
    a.level.f.total_time += 1.0 / 60;
    for (Sprite* e : effects_of_kind(a.dispatch(), 0)) {
      // Other effects of kind 0 may be among those made; the images are told apart by their
      // subopacity.
      if (value(*e, E::subopacity) != 600) continue;
      ++images;
      EXPECT_TRUE(e->animation_is("Grenade"));
      EXPECT_EQ(e->get_frame(), 2);
      EXPECT_EQ(e->get_angle(), 0);
      EXPECT_EQ(e->layer->index, 2);
    }
  }
  EXPECT_GE(images, 1);
  EXPECT_LE(images, 3) << "at most one every 0.07 s for both bombs";
}

}  // namespace
