/*
 * Tests for the thrown lit bomb and the deflect flash, run in an arena where one dispatch call is
 * one pass of the effect handlers and returns the objects made in it. Each test places its
 * objects, presets the bomb's values to reach a given state, dispatches, then checks the bomb and
 * what it made. Where the game draws random numbers, the test first copies the seed and makes the
 * same draws in the same order, so exact results can be expected. Setting started to 1 beforehand
 * skips the bomb's opening step and its spin draw, which would otherwise shift that order.
 */
#include <gtest/gtest.h>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace thrown_lit_bomb_test {

using namespace projectile_test;
namespace TB = alt::Effects::ThrownBomb;
namespace Body = alt::ExplosiveBody;

// Finds the first explosive body among the new objects, or nullptr if the pass made none, so a
// caller has to check before dereferencing.
Sprite* body_of(const std::vector<Sprite*>& made) {
  for (Sprite* o : made) {
    if (o->type_id == type_id::ExplosiveBody) return o;
  }
  return nullptr;
}

// A bomb's spin takes the sign of its x speed and a size of 500 plus a draw from 0 to 1000, so a
// left-flying bomb that draws 250 spins at -750.
TEST(ThrownBomb, SpinsTheWayItFliesAndALinkedBombTiesABodyAndAFlash) {
  Arena a;
  a.level.place(type_id::NPC, 200, 500, 2);
  Sprite& thrower = static_cast<Sprite&>(a.level.first(type_id::NPC));  // the first enemy flashes
  Sprite* plain = a.effect(effect_kind::thrown_lit_bomb, 400, 300);
  a.v(plain, TB::x_speed) = -300;
  Sprite* still = a.effect(effect_kind::thrown_lit_bomb, 400, 300);
  Sprite* linked = a.effect(effect_kind::thrown_lit_bomb, 400, 300);
  a.v(linked, TB::x_speed) = 300;
  a.v(linked, TB::linked) = 1;
  // The link number is what ties the three objects together: the new body carries it as npc_id and
  // the flash as body_link, so both are expected to hold 77.
  a.v(linked, TB::link_number) = 77;
  // The local copy of the seed advances on its own, leaving the game's generator where the
  // dispatch will start drawing.
  uint32_t seed = random_seed();
  const int spin_plain = random_int(seed, 1001);
  // This draw belongs to the motionless bomb. Its result is dropped, but leaving the call out
  // would give the linked bomb the wrong number.
  random_int(seed, 1001);
  const int spin_linked = random_int(seed, 1001);
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(a.v(plain, TB::spin), -(500 + spin_plain));
  EXPECT_EQ(a.v(still, TB::spin), 0) << "no spin without an x speed, the draw made all the same";
  EXPECT_EQ(a.v(linked, TB::spin), 500 + spin_linked);
  EXPECT_EQ(a.v(plain, TB::started), 1);

  Sprite* body = body_of(made);
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->is_visible());
  EXPECT_EQ(value(*body, Body::npc_id), 77);
  EXPECT_EQ(value(*body, Body::value36), -880);
  EXPECT_EQ(value(*body, Body::parried), 1);
  EXPECT_EQ(std::make_pair(body->exact_x, body->exact_y), std::make_pair(0.0, 0.0)) << "not yet listed";
  const std::vector<Sprite*> flashes = effects_of_kind(made, effect_kind::deflect_flash);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(value(*flashes[0], E::DeflectFlash::body_link), 77);
  EXPECT_EQ(flashes[0]->x, trunc_i32(thrower.exact_x));
  // The flash appears half the thrower's width above its origin, cut to whole pixels.
  EXPECT_EQ(flashes[0]->y, trunc_i32(thrower.exact_y - 0.5 * thrower.get_width()));
  // A second pass is needed because the body made in the first one has not been moved to its bomb
  // yet.
  a.dispatch();
  EXPECT_EQ(std::make_pair(body->exact_x, body->exact_y), std::make_pair(linked->exact_x, linked->exact_y))
      << "then kept on the bomb";
}

// The bomb's own damage value is passed on to a hit box 64 pixels wide, aimed at the protagonist.
// Once struck_ticks is above zero, the pass makes no such box.
TEST(ThrownBomb, DropsItsHitBoxWhileLive) {
  Arena a;
  Sprite* bomb = a.effect(effect_kind::thrown_lit_bomb, 400, 300);
  a.v(bomb, TB::damage) = 12;
  std::vector<Sprite*> boxes = hit_boxes(a.dispatch(), hit_target::protagonist);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 12);
  EXPECT_NEAR(boxes[0]->get_width(), 64, 1e-3);
  a.v(bomb, TB::struck_ticks) = 3;
  a.v(bomb, TB::linked) = 1;  // a returned bomb neither hurts nor fizzles
  EXPECT_TRUE(hit_boxes(a.dispatch(), hit_target::protagonist).empty());
}

TEST(ThrownBomb, OnlyTheWrenchsSpinKnocksAPlainBombAway) {
  // Each attack gets an arena of its own, so neither the struck bomb nor the weapon of one round
  // can affect the next.
  for (double attack : {attack_kind::wrench_spin, attack_kind::wrench_swing, attack_kind::bomb}) {
    Arena a;
    Sprite* bomb = a.effect(effect_kind::thrown_lit_bomb, 400, 300);
    a.v(bomb, TB::started) = 1;
    a.v(bomb, TB::x_speed) = 200;
    a.v(bomb, TB::y_speed) = -100;
    a.weapon(380, 280, attack);
    uint32_t seed = random_seed();
    // The strike draws twice, first the starting tick and then the smoke's direction; swapping
    // these two lines would break both expectations.
    const int start = random_int(seed, 8);
    const int smoke_direction = random_int(seed, 360);
    const std::vector<Sprite*> made = a.dispatch();
    // The other two attacks must leave the bomb as it was, with its speed unchanged and its strike
    // counter still at 0.
    if (attack != attack_kind::wrench_spin) {
      EXPECT_EQ(a.v(bomb, TB::struck_ticks), 0) << attack;
      EXPECT_EQ(a.v(bomb, TB::x_speed), 200);
      continue;
    }
    EXPECT_EQ(a.v(bomb, TB::x_speed), -400) << "twice as fast the other way";
    // Only the x speed is doubled: 200 becomes -400, while the y speed merely changes sign, from
    // -100 to 100.
    EXPECT_EQ(a.v(bomb, TB::y_speed), 100);
    // The strike sets the counter to 1 plus a draw from 0 to 7 and the same pass adds its tick, so
    // a draw of 3 reads 5 here. The random head start makes bombs fizzle after differing times.
    EXPECT_EQ(a.v(bomb, TB::struck_ticks), 1 + start + 1) << "then a tick since the strike";
    const std::vector<Sprite*> smoke = showing(made, "Smoke 1");
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(value(*smoke[0], E::movedir), smoke_direction);
    EXPECT_EQ(value(*smoke[0], E::movespeed), 50);
    EXPECT_TRUE(hit_boxes(made, hit_target::protagonist).empty()) << "struck: no hit box";
    EXPECT_FALSE(parried(a.level)) << "a plain bomb is no parry";

    // It fizzles once 15 ticks have passed since the strike.
    a.v(bomb, TB::struck_ticks) = 15;
    const std::vector<Sprite*> later = a.dispatch();
    EXPECT_TRUE(bomb->is_destroyed());
    EXPECT_EQ(showing(later, "Smoke 1").size(), 1u);
  }
}

// Run once with an NPC whose id matches the bomb's thrower_id and once with one whose id does not.
// The parry, the hit stop and the detonate mark come in both cases; only the turn in flight
// depends on finding the thrower.
TEST(ThrownBomb, TheWrenchSendsALinkedBombBackToItsThrower) {
  for (bool thrower_there : {true, false}) {
    Arena a;
    Sprite* thrower = a.level.place(type_id::NPC, 100, 300, 2);
    // The bomb looks for id 9, so an NPC with id 8 counts as no thrower at all.
    a.level.value(*thrower, alt::NPC::id) = thrower_there ? 9 : 8;
    Sprite* bomb = a.effect(effect_kind::thrown_lit_bomb, 400, 300);
    a.v(bomb, TB::started) = 1;
    a.v(bomb, TB::linked) = 1;
    a.v(bomb, TB::thrower_id) = 9;
    a.v(bomb, TB::link_number) = 5;
    a.v(bomb, TB::x_speed) = 200;
    a.v(bomb, TB::y_speed) = -100;
    Sprite* body = a.level.place(type_id::ExplosiveBody, 0, 0, 2);
    // The body is found through its npc_id, which has to equal the bomb's link_number of 5.
    a.level.value(*body, Body::npc_id) = 5;
    a.weapon(380, 280);
    a.dispatch();
    EXPECT_TRUE(parried(a.level));
    EXPECT_GE(a.level.global(global_value::hit_stop_timer), 8);
    // Unlike a plain bomb's, a linked bomb's counter has no random start: it reads exactly 1 after
    // the pass.
    EXPECT_EQ(a.v(bomb, TB::struck_ticks), 1);
    // The speeds are negated, neither doubled nor aimed. The thrower stands level with the bomb at
    // y 300, yet the y speed still goes from -100 to 100.
    EXPECT_EQ(a.v(bomb, TB::x_speed), thrower_there ? -200 : 200);
    EXPECT_EQ(a.v(bomb, TB::y_speed), thrower_there ? 100 : -100);
    EXPECT_EQ(a.level.value(*body, Body::detonate), 1) << "its body is marked either way";
  }
}

TEST(ThrownBomb, BurstsOnAWallPannedByTheFirstShooterBody) {
  Arena a;
  // Order matters here: the body at 900 is placed first and the pan is expected to follow it, not
  // the one at 200 nor the bomb's own x of -3000.
  a.level.place(type_id::IsleShooterBody, 900, 300, 2);
  a.level.place(type_id::IsleShooterBody, 200, 300, 2);
  a.wall(-3100, 200, 256, 256);
  Sprite* bomb = a.effect(effect_kind::thrown_lit_bomb, -3000, 300);
  a.v(bomb, TB::started) = 1;
  // The linked flag is left unset, so this shows that a matching link number is enough for a burst
  // on a wall to mark the body.
  a.v(bomb, TB::link_number) = 4;
  Sprite* body = a.level.place(type_id::ExplosiveBody, 0, 0, 2);
  a.level.value(*body, Body::npc_id) = 4;
  uint32_t seed = random_seed();
  // The pitch is drawn before the smoke's direction, and the replay has to keep that order.
  const int pitch = random_int(seed, 300);
  const int direction = random_int(seed, 360);
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(bomb->is_destroyed());
  EXPECT_EQ(a.level.value(a.level.first(type_id::Scroll), alt::Scroll::shake), 3);
  EXPECT_EQ(a.level.value(*body, Body::detonate), 1);
  const std::vector<Sprite*> smoke = showing(made, "Smoke 2");
  ASSERT_EQ(smoke.size(), 1u);
  EXPECT_EQ(value(*smoke[0], E::movedir), direction);

  // The burst sound was the last call: at 1.4 to 1.7 times its pitch, panned by the first island
  // shooter body's x.
  EXPECT_EQ(param(a.level.f, 1), 2);
  // The sum is divided as a float so that the result compares exactly; a draw of 150 gives 1.55.
  EXPECT_EQ(param(a.level.f, 2), static_cast<float>(1400 + pitch) / 1000.0f);
  EXPECT_EQ(param(a.level.f, 3), 900);
}

// The test runs the same timing helper on clocks of its own and compares totals, so it does not
// depend on the exact pass in which a step or puff falls.
TEST(ThrownBomb, LoopsTwoFramesAndSputtersOnItsLitFrames) {
  Arena a;
  Sprite* bomb = a.effect(effect_kind::thrown_lit_bomb, 400, 300);
  a.v(bomb, TB::started) = 1;
  a.v(bomb, TB::loop_frame) = 94;
  bomb->force_frame(94);
  // The two clocks, replayed on the same times: one step every 0.1 s, a puff every 0.2 s.
  double frame_clock = 0, fuse_clock = 0;
  int steps = 0, expected_puffs = 0, changes = 0, puffs = 0;
  int frame = bomb->get_frame();
  for (int pass = 0; pass < 40; ++pass) {
    // Forty passes of a sixtieth of a second cover about 0.67 s, enough for several frame steps
    // and a few puffs.
    a.level.f.total_time += 1.0 / 60;
    const double now = a.level.f.total_time;
    // Judged on the frame shown before the pass, because the dispatch below may already step to
    // the next one.
    const bool lit = frame >= 94 && frame <= 97;
    if (lit && every_seconds(fuse_clock, now, 0.2)) ++expected_puffs;
    if (every_seconds(frame_clock, now, 0.1)) ++steps;
    const std::vector<Sprite*> made = a.dispatch();
    changes += bomb->get_frame() != frame ? 1 : 0;
    frame = bomb->get_frame();
    EXPECT_TRUE(frame == 94 || frame == 95) << frame;
    for (Sprite* p : showing(made, "Explosion 1")) {
      puffs += 1;
      EXPECT_EQ(value(*p, E::movedir), -90);
    }
  }
  // The lower bounds here and on the puffs keep the equality checks from passing with nothing
  // counted.
  EXPECT_GE(steps, 6);
  // With two frames in the loop each step changes the picture, so counting changes counts steps.
  EXPECT_EQ(changes, steps);
  EXPECT_GE(expected_puffs, 3);
  EXPECT_EQ(puffs, expected_puffs);
}

TEST(ThrownBomb, TheDeflectFlashShowsForOnePassOnItsBody) {
  Arena a;
  Sprite* body = a.level.place(type_id::ExplosiveBody, 500, 200, 2);
  a.level.value(*body, Body::npc_id) = 3;
  // The flash starts at 0, 0 so that ending at 500, 200 proves it was moved to the body whose
  // npc_id equals its body_link.
  Sprite* flash = a.effect(effect_kind::deflect_flash, 0, 0);
  a.v(flash, E::DeflectFlash::body_link) = 3;
  a.dispatch();
  EXPECT_TRUE(flash->is_destroyed());
  EXPECT_EQ(std::make_pair(flash->exact_x, flash->exact_y), std::make_pair(500.0, 200.0));
  EXPECT_TRUE(flash->animation_is("Deflect"));
  EXPECT_NEAR(flash->get_width(), 2 * flash->image_width(), 1e-3) << "twice its size";
}

}  // namespace
