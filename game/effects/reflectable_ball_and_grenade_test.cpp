/*
 * Places an energy ball or a grenade in an arena, runs single passes with dispatch and examines
 * the objects each pass returns, sorted by hit target, effect kind or animation. Many checks hang
 * on the order of steps inside one pass: what a contact sets may act in the same pass or only in
 * the next. The tests therefore dispatch once per expected stage and set timers just short of
 * their limits.
 */
#include <gtest/gtest.h>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace reflectable_ball_and_grenade_test {

using namespace projectile_test;
namespace EB = alt::Effects::EnergyBall;
namespace G = alt::Effects::Grenade;

struct BallArena : Arena {
  // Fixes the view, so that a ball at x -700 later lies beyond the 640 pixel margin to its left.
  BallArena() { level.first(type_id::ViewAnchor).set_position(0, 0); }
  Sprite* ball(double x = 400, double y = 300) {
    Sprite* b = effect(effect_kind::energy_ball, x, y, 3);
    v(b, EB::life_left) = 180;
    v(b, E::movedir) = 30;
    v(b, E::movespeed) = 400;
    v(b, E::slowdown) = 200;
    return b;
  }
};

TEST(EnergyBall, MakesItsFlashOnceAndHurtsTheProtagonistWhileHostile) {
  BallArena a;
  // The flash takes the next number, 11, and ball and flash must both hold it, as that is their
  // link.
  a.level.global(global_value::next_object_id) = 10;
  Sprite* ball = a.ball();
  std::vector<Sprite*> made = a.dispatch();
  const std::vector<Sprite*> flashes = effects_of_kind(made, effect_kind::deflect_flash);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(std::make_pair(flashes[0]->x, flashes[0]->y), std::make_pair(-200, 0));
  EXPECT_EQ(flashes[0]->layer->index, 3) << "on the ball's layer";
  EXPECT_EQ(value(*flashes[0], E::DeflectFlash::body_link), 11);
  EXPECT_EQ(value(*flashes[0], E::DeflectFlash::passes), 1);
  EXPECT_EQ(a.v(ball, EB::flash_link), 11);
  const std::vector<Sprite*> boxes = hit_boxes(made, hit_target::protagonist);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]->get_width(), 50, 1e-3);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 15);
  EXPECT_EQ(boxes[0]->layer->index, 6);
  // flash_made is now 1, so a second pass must not make another flash.
  made = a.dispatch();
  EXPECT_TRUE(effects_of_kind(made, effect_kind::deflect_flash).empty());
}

TEST(EnergyBall, TheWrenchSendsItBackAtEnemiesForGood) {
  BallArena a;
  Sprite* ball = a.ball();
  // Marked as made already, so no flash is created in this test.
  a.v(ball, EB::flash_made) = 1;
  a.weapon(400, 300, attack_kind::wrench_swing);
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(parried(a.level));
  EXPECT_EQ(a.v(ball, EB::sent_back), 1);
  EXPECT_EQ(a.v(ball, E::movespeed), 1000);
  EXPECT_EQ(a.v(ball, E::slowdown), 0);
  EXPECT_EQ(a.v(ball, E::movedir), 210);
  // The parry check comes before the hit boxes in the step, so the very pass of the parry drops
  // the box against enemies and no longer the hostile one.
  EXPECT_TRUE(hit_boxes(made, hit_target::protagonist).empty());
  const std::vector<Sprite*> boxes = hit_boxes(made, hit_target::enemies);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]->get_width(), 80, 1e-3);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 50);
  EXPECT_EQ(value(*boxes[0], R::damagetype), damage_type::shock_escape);
  EXPECT_EQ(value(*boxes[0], R::HitBox::post_invincible), 10);

  // Sent back, it no longer expires; far outside the view it goes without a burst.
  a.v(ball, EB::life_left) = -5;
  a.dispatch();
  EXPECT_FALSE(ball->is_destroyed());
  // -700 is past the limit of -640, and the wall covers x -760 to -632, so the ball is out of
  // range and on a wall at once. The burst check has already gone by in that pass, hence no smoke
  // although burst_now ends at 1.
  ball->set_position(-700, 300);
  a.wall(-760, 240, 128, 128);
  const std::vector<Sprite*> last = a.dispatch();
  EXPECT_TRUE(ball->is_destroyed());
  EXPECT_TRUE(showing(last, "Smoke 2").empty());
  EXPECT_EQ(a.v(ball, EB::burst_now), 1) << "its wall test still runs in the pass it goes";
}

// The steps after the burst still run for the destroyed ball: it drops its hit box once more.
TEST(EnergyBall, ExpiresOrBurstsThePassAfterAContactAndDropsItsHitBoxOnceMoreWhenItBursts) {
  BallArena a;
  Sprite* ball = a.ball();
  a.v(ball, EB::flash_made) = 1;
  // Less than one tick, so this pass takes the life below zero and the ball bursts at once.
  a.v(ball, EB::life_left) = 0.5;
  std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(ball->is_destroyed());
  EXPECT_EQ(showing(made, "Smoke 2").size(), 1u);
  EXPECT_EQ(hit_boxes(made, hit_target::protagonist).size(), 1u) << "its hit box once more in the burst pass";

  Sprite* walled = a.ball(400, 300);
  a.v(walled, EB::flash_made) = 1;
  a.wall(300, 200, 256, 256);
  // The wall test runs after the burst check: this pass only sets burst_now, and the next one
  // destroys the ball.
  made = a.dispatch();
  EXPECT_FALSE(walled->is_destroyed());
  EXPECT_EQ(a.v(walled, EB::burst_now), 1);
  a.dispatch();
  EXPECT_TRUE(walled->is_destroyed());
}

// A dead enemy in the same place, with health 0, must leave burst_now at 0. With health 5 the flag
// is set, and one pass is enough to see it.
TEST(EnergyBall, OnlyALiveEnemyBurstsIt) {
  for (double health : {0.0, 5.0}) {
    BallArena a;
    Sprite* ball = a.ball();
    a.v(ball, EB::flash_made) = 1;
    a.level.place(type_id::NPC, 400, 310, 2);  // an enemy stands on its feet: these are inside the ball
    for (FrameObject* npc : a.level.all(type_id::NPC)) a.level.value(*npc, alt::NPC::health) = health;
    a.dispatch();
    EXPECT_EQ(a.v(ball, EB::burst_now), health > 0 ? 1 : 0) << health;
  }
}

TEST(Grenade, SpinsWithItsSpeedAndBurstsOnAWallOnceArmed) {
  Arena a;
  a.wall(300, 200, 256, 256);
  Sprite* grenade = a.effect(effect_kind::grenade, 400, 300);
  a.v(grenade, E::movespeed) = 300;
  // The first pass makes it 19, one short of the 20 that arm it; the second reaches 20 and the
  // wall it already touches sets it off.
  a.v(grenade, G::age) = 18;
  a.dispatch();
  EXPECT_EQ(a.v(grenade, G::spin), 450);
  EXPECT_FALSE(grenade->is_destroyed()) << "19 ticks old: not armed";
  // His position is at his feet, so half his height is added to bring his centre to y 300.
  a.put_protagonist(400, 300 + a.mother().get_height() / 2);  // his middle on the grenade
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(grenade->is_destroyed());
  const std::vector<Sprite*> puffs = showing(made, "Smoke 1");
  ASSERT_EQ(puffs.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(value(*puffs[i], E::movedir), 45 + 90 * i);
  EXPECT_EQ(showing(made, "Explosion 2").size(), 1u);
  EXPECT_EQ(hit_boxes(made, hit_target::protagonist).size(), 1u) << "its touch still hurts in the burst pass";
}

TEST(Grenade, HurtsAProtagonistCloseByUntilTheWrenchSendsItBack) {
  Arena a;
  Sprite* grenade = a.effect(effect_kind::grenade, 400, 300);
  a.v(grenade, E::movespeed) = 200;
  a.v(grenade, E::movedir) = 10;
  const double half = a.mother().get_height() / 2;
  // 30 across and 49 down, inside both limits of 32 and 50. The move to 433 below breaks only the
  // limit across.
  a.put_protagonist(430, 300 + half + 49);
  EXPECT_EQ(hit_boxes(a.dispatch(), hit_target::protagonist).size(), 1u);
  a.put_protagonist(433, 300 + half);
  EXPECT_TRUE(hit_boxes(a.dispatch(), hit_target::protagonist).empty()) << "33 pixels across is too far";

  a.weapon(400, 300);
  // The parry check is the last step of the pass, after the box against enemies, so that box first
  // appears in the next pass.
  std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(parried(a.level));
  EXPECT_EQ(a.v(grenade, G::sent_back), 1);
  // 10 - 180, not wrapped; the speed goes from 200 to 200 * 1.5 = 300.
  EXPECT_EQ(a.v(grenade, E::movedir), -170);
  EXPECT_EQ(a.v(grenade, E::movespeed), 300);
  made = a.dispatch();
  std::vector<Sprite*> boxes = hit_boxes(made, hit_target::enemies);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 60);
  EXPECT_EQ(value(*boxes[0], R::damagetype), damage_type::deflected);
  EXPECT_NEAR(boxes[0]->get_width(), 64, 1e-3);
  EXPECT_EQ(a.v(grenade, G::spin), 450) << "1.5 times its new speed";
}

}  // namespace
