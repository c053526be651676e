/*
 * Runs the rocket bomb's group one pass at a time and checks what the pass leaves behind. A case
 * fills a fresh arena with bombs, writes their alterable values by hand to pick a mode or a timer,
 * runs the pass, then reads the bombs and mostly also the sprites it made, sorted by hit target or
 * animation. A speed or damage left unset is 0, which the group replaces with its default.
 * Creation order matters where two bombs share an event, because the event acts at the first of
 * its selection.
 */
#include <gtest/gtest.h>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace rocket_bomb_test {

using namespace projectile_test;
namespace RB = alt::Effects::RocketBomb;

// Both bombs are in mode 1 and clear of walls, so one selection holds them and the box lands at
// (400, 300), on the first bomb's layer 3. Mode 1 isn't 0, so the default damage of 9 passes it
// by, while the unset speed becomes 1500.
TEST(RocketBomb, EnemyHurtingBombsShareOneHitBoxAtTheFirst) {
  Arena a;
  Sprite* first = a.effect(effect_kind::rocket_bomb, 400, 300, 3);
  Sprite* second = a.effect(effect_kind::rocket_bomb, 700, 300, 3);
  for (Sprite* b : {first, second}) a.v(b, RB::mode_or_damage) = 1;
  const std::vector<Sprite*> made = a.dispatch();
  const std::vector<Sprite*> boxes = hit_boxes(made, hit_target::enemies);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::make_pair(boxes[0]->x, boxes[0]->y), std::make_pair(400, 300));
  EXPECT_EQ(boxes[0]->layer->index, 3);
  EXPECT_NEAR(boxes[0]->get_width(), 128, 1e-3);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 80);
  EXPECT_EQ(value(*boxes[0], R::HitBox::post_invincible), 20);
  EXPECT_EQ(value(*boxes[0], R::damagetype), damage_type::rocket_bomb);
  EXPECT_EQ(a.v(first, RB::mode_or_damage), 1) << "the mode is tested before the default damage";
  EXPECT_EQ(a.v(first, E::movespeed), 1500);
}

TEST(RocketBomb, BurstsInThePassItFirstTouchesAWall) {
  Arena a;
  a.wall(300, 200, 256, 256);
  Sprite* bomb = a.effect(effect_kind::rocket_bomb, 410, 300);
  // Walls are tested only for bombs in mode 1; left at 0, this one would never be marked as
  // touching and would not burst.
  a.v(bomb, RB::mode_or_damage) = 1;
  a.v(bomb, E::movedir) = 30;
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(bomb->is_destroyed());
  const std::vector<Sprite*> goo = goop(made);
  ASSERT_EQ(goo.size(), 1u);
  EXPECT_EQ(value(*goo[0], R::Generator::kind), generator_kind::spark_fan);
  EXPECT_EQ(value(*goo[0], R::Generator::SparkFan::heading), 30) << "the burst's direction";
  EXPECT_EQ(goo[0]->layer->index, 1);
  const std::vector<Sprite*> blasts = hit_boxes(made, hit_target::enemies);
  ASSERT_EQ(blasts.size(), 2u) << "the flight box, then the blast";
  // The flight box is made before the wall test and the blast after it, so index 1 is the blast
  // only while sprites are listed in the order they were made.
  EXPECT_NEAR(blasts[1]->get_width(), 140, 1e-3);
  EXPECT_EQ(value(*blasts[1], R::HitBox::damage), 100);
  EXPECT_EQ(value(*blasts[1], R::HitBox::attack), attack_kind::bomb);
  EXPECT_EQ(value(*blasts[1], R::damagetype), damage_type::shotgun_blast);
  EXPECT_EQ(blasts[1]->layer->index, 6);
  EXPECT_EQ(a.level.value(a.level.first(type_id::Scroll), alt::Scroll::shake), 5);
  EXPECT_TRUE(hit_boxes(made, hit_target::protagonist).empty()) << "a burst bomb runs nothing more";

  // One whose burst is held flies on through.
  Sprite* held = a.effect(effect_kind::rocket_bomb, 410, 300);
  a.v(held, RB::mode_or_damage) = 1;
  // The wall test still marks this bomb, but the burst event asks for a hold of 0 and passes it
  // over. The mark also keeps it out of the enemy-hurting event from the next pass on.
  a.v(held, RB::burst_held) = 1;
  a.dispatch();
  EXPECT_FALSE(held->is_destroyed());
  EXPECT_EQ(a.v(held, RB::touched_wall), 1);
}

TEST(RocketBomb, TheBurstSoundsOnce) {
  Arena a;
  a.wall(300, 200, 256, 256);
  Sprite* bomb = a.effect(effect_kind::rocket_bomb, 410, 300);
  a.v(bomb, RB::mode_or_damage) = 1;
  a.step();
  EXPECT_EQ(played(a.level, 27), 1);
}

TEST(RocketBomb, AnEnemyHurtingBombThatAlsoHurtsTheProtagonistDealsOne) {
  Arena a;
  Sprite* pinned = a.effect(effect_kind::rocket_bomb, 400, 300);
  // The default damage replaces only a 0, so the mode's 1 survives and is handed to the
  // protagonist's hit box as its damage.
  a.v(pinned, RB::mode_or_damage) = 1;
  a.v(pinned, RB::target) = 2;
  std::vector<Sprite*> boxes = hit_boxes(a.dispatch(), hit_target::protagonist);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 1);
  EXPECT_NEAR(boxes[0]->get_width(), 36, 1e-3);
  EXPECT_EQ(boxes[0]->layer->index, 1);

  // One box is made for the whole selection, with the first bomb's damage. The pinned bomb has to
  // leave the list, or its 1 could hide the plain bomb's 9.
  pinned->destroy();
  a.level.f.flush_destroyed();  // the next pass: the pinned bomb has gone
  Sprite* plain = a.effect(effect_kind::rocket_bomb, 400, 300);
  a.v(plain, RB::target) = 2;
  boxes = hit_boxes(a.dispatch(), hit_target::protagonist);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 9) << "the default damage";
}

TEST(RocketBomb, GoesPastAnyEdgeOfTheView) {
  Arena a;
  Sprite* probe = a.effect(effect_kind::rocket_bomb, 0, 0);
  const double w = probe->image_width();
  const double h = probe->image_height();
  probe->destroy();
  FrameObject& anchor = a.level.first(type_id::ViewAnchor);
  anchor.set_position(0, 0);
  // With the anchor at (0, 0) the view spans 1280 by 720, and the margin is the bomb's own image
  // size. On the right and bottom a bomb goes on reaching the margin exactly; the left and top
  // cases sit one pixel beyond it.
  Sprite* gone[] = {a.effect(effect_kind::rocket_bomb, 1280 + w, 300), a.effect(effect_kind::rocket_bomb, -w - 1, 300),
                    a.effect(effect_kind::rocket_bomb, 300, 720 + h), a.effect(effect_kind::rocket_bomb, 300, -h - 1)};
  // Exactly one image height above the view is still inside the margin: the top edge needs the
  // extra pixel.
  Sprite* kept = a.effect(effect_kind::rocket_bomb, 300, -h);
  a.dispatch();
  for (Sprite* b : gone) EXPECT_TRUE(b->is_destroyed()) << b->exact_x << " " << b->exact_y;
  EXPECT_FALSE(kept->is_destroyed());
}

TEST(RocketBomb, TrailsAPuffEveryFourTicksAtTheFirstBomb) {
  Arena a;
  Sprite* first = a.effect(effect_kind::rocket_bomb, 400, 300, 3);
  Sprite* second = a.effect(effect_kind::rocket_bomb, 600, 300, 3);
  // A pass adds one tick: 1 becomes 2, which is due, and stepping down by 4 leaves -2, four ticks
  // from the next puff. The second bomb goes from -5 to -4 and isn't selected.
  a.v(first, RB::trail_timer) = 1;
  a.v(second, RB::trail_timer) = -5;
  // A copy of the seed foretells the puff's draws, y before x as the puff makes them. This holds
  // only if nothing else in the pass draws first.
  uint32_t seed = random_seed();
  const int dy = random_int(seed, 41);
  const int dx = random_int(seed, 41);
  const std::vector<Sprite*> puffs = showing(a.dispatch(), "Explosion 1");
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0]->x, 400 - 20 + dx);
  EXPECT_EQ(puffs[0]->y, 300 - 20 + dy);
  EXPECT_EQ(puffs[0]->layer->index, 3);
  EXPECT_DOUBLE_EQ(a.v(first, RB::trail_timer), -2);
  EXPECT_DOUBLE_EQ(a.v(second, RB::trail_timer), -4) << "only the bombs the event selected step down";
  // The height is refitted after the flash sets the width, so both keep the same ratio to the
  // image.
  EXPECT_NEAR(first->get_height(), first->image_height() * (first->get_width() / first->image_width()), 1e-3);
}

}  // namespace
