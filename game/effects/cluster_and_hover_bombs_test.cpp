/*
 * Places frown shots, hover bombs and cluster bombs in an Arena, runs a pass with dispatch() and
 * examines the placed objects together with the list of new ones it returns. Fuses and timers are
 * written directly so that blinking, explosion or burst falls in the next pass. A destroyed object
 * can still be read afterwards, and the tests use this to check what its last pass left behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace cluster_and_hover_bombs_test {

using namespace projectile_test;
namespace HB = alt::Effects::HoverBomb;
namespace CB = alt::Effects::ClusterBomb;
namespace FS = alt::Effects::FrownShot;

// With the view's corner at (0, 0) the bounds are tested from both sides: x -17 goes while -16
// stays, and y 736 goes while 735 stays. On the right, x 1296 is already out.
TEST(FrownShot, GoesSixteenPixelsOutsideTheViewOrOnAWall) {
  Arena a;
  a.level.first(type_id::ViewAnchor).set_position(0, 0);
  Sprite* gone[] = {a.effect(effect_kind::frown_shot, 1296, 300), a.effect(effect_kind::frown_shot, -17, 300),
                    a.effect(effect_kind::frown_shot, 300, 736), a.effect(effect_kind::frown_shot, -17, -17)};
  Sprite* kept = a.effect(effect_kind::frown_shot, -16, 735);
  a.wall(600, 100, 100, 100);
  Sprite* walled = a.effect(effect_kind::frown_shot, 650, 150);
  const std::vector<Sprite*> made = a.dispatch();
  for (Sprite* s : gone) EXPECT_TRUE(s->is_destroyed()) << s->exact_x << " " << s->exact_y;
  EXPECT_FALSE(kept->is_destroyed());
  EXPECT_TRUE(walled->is_destroyed());
  // Every shot leaves its puff, those destroyed a step before by the view's edges or the wall too:
  // they stay selected to the pass's end.
  EXPECT_EQ(showing(made, "Frown Shot").size(), 6u);
  // The spark has no kind of its own and is told from other plain effects, such as the puffs with
  // their 800, by its subopacity of 2500.
  int sparks = 0;
  for (Sprite* e : effects_of_kind(made, 0)) sparks += value(*e, E::subopacity) == 2500 ? 1 : 0;
  EXPECT_EQ(sparks, 1) << "the wall's spark";
}

TEST(FrownShot, LeavesFrozenPuffsAndEachShotTouchingHurts) {
  Arena a;
  a.put_protagonist(400, 390);  // its box, standing on its feet, holds both shots' corners
  Sprite* one = a.effect(effect_kind::frown_shot, 400, 300);
  Sprite* two = a.effect(effect_kind::frown_shot, 410, 300);
  one->set_animation("Frown Shot");
  // A copy of the seed foretells the draw without moving the game's own sequence. This holds as
  // long as the first puff's direction is the first random number of the pass.
  uint32_t seed = random_seed();
  const int d1 = random_int(seed, 360);
  const std::vector<Sprite*> made = a.dispatch();
  ASSERT_EQ(hit_boxes(made, hit_target::protagonist).size(), 2u);
  EXPECT_EQ(value(*hit_boxes(made, hit_target::protagonist)[0], R::HitBox::damage), 7);
  const std::vector<Sprite*> puffs = showing(made, "Frown Shot");
  ASSERT_EQ(puffs.size(), 2u);
  EXPECT_EQ(value(*puffs[0], E::movedir), d1);
  EXPECT_EQ(value(*puffs[0], E::movespeed), 300);
  EXPECT_EQ(value(*puffs[0], E::subopacity), 800);
  EXPECT_NE(puffs[0]->sprite_flags & kSpriteStopped, 0u) << "frozen on its frame";
  // The timer starts at 0, gains one tick and pays back 5, so it stands at -4.
  EXPECT_DOUBLE_EQ(a.v(one, FS::puff_timer), 1.0 / 60 * 60 - 5);
  EXPECT_FALSE(one->is_destroyed()) << "a hit does not end it";
  (void)two;
}

// Both bombs get a long fuse, as one left at 0 would explode in the first pass. The moving one is
// there to show that rest_y stays unset until a bomb stops.
TEST(HoverBomb, BobsOnceStoppedBlinksAtTheEndAndExplodes) {
  Arena a;
  Sprite* moving = a.effect(effect_kind::hover_bomb, 400, 300);
  a.v(moving, E::movespeed) = 100;
  a.v(moving, HB::fuse) = 300;
  Sprite* bomb = a.effect(effect_kind::hover_bomb, 600, 300);
  a.v(bomb, HB::fuse) = 300;
  a.dispatch();
  EXPECT_EQ(a.v(moving, HB::rest_y), 0) << "a moving bomb does not bob";
  EXPECT_EQ(a.v(bomb, HB::rest_y), 300);
  // One pass turns the phase by 700 / 60 = 11.67 degrees, which puts the bomb about 3.2 pixels off
  // its line.
  EXPECT_NEAR(bomb->exact_y, 300 + sin_deg(700.0 / 60) * 16, 1e-9);

  a.v(bomb, HB::fuse) = 81;  // 80 after this pass: white
  a.dispatch();
  EXPECT_EQ(bomb->color.g, 255);
  // The pass raises this to 8.5, just past the change to red at 8.
  a.v(bomb, HB::blink_timer) = 7.5;
  a.dispatch();
  EXPECT_EQ(std::make_tuple(bomb->color.r, bomb->color.g), std::make_tuple(255, 0)) << "red from tick 8";

  // The pass takes the last tick, and the explosion follows at a fuse of exactly 0.
  a.v(bomb, HB::fuse) = 1;
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(bomb->is_destroyed());
  FrameObject& scroll = a.level.first(type_id::Scroll);
  EXPECT_EQ(a.level.value(scroll, alt::Scroll::shake), 8);
  EXPECT_EQ(a.level.value(scroll, alt::Scroll::shakevel), 10);
  const std::vector<Sprite*> goo = goop(made);
  ASSERT_EQ(goo.size(), 1u);
  EXPECT_EQ(value(*goo[0], R::Generator::kind), generator_kind::spark_ring);
  const std::vector<Sprite*> blast = effects_of_kind(made, effect_kind::falling_bomb);
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_EQ(value(*blast[0], E::FallingBomb::y_speed), -1000);
  EXPECT_EQ(value(*blast[0], E::FallingBomb::damage), 10);
  EXPECT_EQ(blast[0]->layer->index, 6);
}

// The moving bomb goes from 110 to 109, then stopped from 109 to 107. With 2 ticks left, one more
// stopped pass reaches 0 and bursts it.
TEST(ClusterBomb, BurnsFasterOnceStoppedAndBurstsIntoEightShots) {
  Arena a;
  Sprite* bomb = a.effect(effect_kind::cluster_bomb, 400, 300);
  a.v(bomb, E::movespeed) = 100;
  a.v(bomb, CB::fuse) = 110;
  a.dispatch();
  EXPECT_DOUBLE_EQ(a.v(bomb, CB::fuse), 109);
  a.v(bomb, E::movespeed) = 0;
  a.dispatch();
  EXPECT_DOUBLE_EQ(a.v(bomb, CB::fuse), 107) << "twice as fast once stopped";

  a.v(bomb, CB::fuse) = 2;
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(bomb->is_destroyed());
  // Bomb and shots share one kind, but the list holds what this pass made, so the old bomb is not
  // among the eight.
  const std::vector<Sprite*> shots = effects_of_kind(made, effect_kind::cluster_bomb);
  ASSERT_EQ(shots.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    // Relies on the shots being listed in the order they were made, starting at 0 degrees.
    EXPECT_EQ(value(*shots[i], E::movedir), 45 * i);
    EXPECT_EQ(value(*shots[i], CB::is_shot), 1);
    EXPECT_EQ(value(*shots[i], E::damager), 15);
    EXPECT_EQ(value(*shots[i], E::movespeed), 350);
    EXPECT_EQ(value(*shots[i], E::death), 200);
    EXPECT_TRUE(shots[i]->animation_is("Frown Shot"));
    EXPECT_EQ(shots[i]->layer->index, 3);
  }
}

TEST(ClusterBomb, TheWrenchKnocksItsShotsOut) {
  Arena a;
  Sprite* hit = a.effect(effect_kind::cluster_bomb, 400, 300);
  Sprite* missed = a.effect(effect_kind::cluster_bomb, 900, 300);
  // Marked as shots, they skip the bomb's branch; otherwise their fuse of 0 would burst them and
  // the wrench would prove nothing.
  for (Sprite* s : {hit, missed}) a.v(s, CB::is_shot) = 1;
  a.weapon(400, 300);
  a.dispatch();
  EXPECT_TRUE(hit->is_destroyed());
  EXPECT_FALSE(missed->is_destroyed());
}

// A shot destroyed earlier in the pass is still in the Effects list: its step runs once more and
// leaves its last sparkle.
TEST(ClusterBomb, AShotDestroyedEarlierInThePassSparklesOnceMore) {
  Arena a;
  Sprite* shot = a.effect(effect_kind::cluster_bomb, 400, 300);
  a.v(shot, CB::is_shot) = 1;
  // Destroyed before the pass, the shot is still stepped: its timer goes from 0 to 1, fires and
  // pays back 6, ending at -5.
  shot->destroy();
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_DOUBLE_EQ(a.v(shot, CB::sparkle_timer), 1 - 6);
  EXPECT_EQ(showing(made, "Default2").size(), 1u);
}

}  // namespace
