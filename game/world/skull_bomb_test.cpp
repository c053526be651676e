/*
 * Runs the skull bomb's events pass by pass in a bare level and checks what they leave in the NPC,
 * its body and the effects. SkullLevel places a skull from a data string and steps the frame; the
 * first pass makes the body, so the tests fetch it after that and then read or overwrite its
 * values directly. The expected speeds count a pass as one sixtieth of a second and the expected
 * countdown counts it as one frame unit. The cases cover set-up, steering and braking, the parry,
 * the resting countdown and the removal of orphaned bodies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/state_steps.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/npc_setup.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace skull_bomb_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace N = alt::NPC;
namespace B = alt::ExplosiveBody;
namespace S = alt::ExplosiveBody::SkullBomb;
namespace E = alt::Effects;

struct SkullLevel {
  // The skull is put in the registered state by hand, so that the next pass sets it up. The
  // position goes into N::x and N::y as well as the object, because the body is made from those
  // values.
  Sprite* skull(const std::string& data, double x = 500, double y = 500, double variant = 0) {
    Sprite* n = level.place(type_id::NPC, x, y);
    set_state(level.value(*n, N::set), NpcSetup::registered);
    level.value(*n, N::id) = 5;
    level.value(*n, N::type) = npc_kind::skull_bomb;
    level.value(*n, N::variable) = variant;
    level.value(*n, N::x) = x;
    level.value(*n, N::y) = y;
    level.text(*n, N::data) = data;
    return n;
  }
  // The counter moves on before the events run, and the commit comes after them, so a test reads
  // the level as it stands between two passes.
  void pass() {
    level.f.frame_counter += 1;
    level.call(npc_skull_bomb_events);
    level.commit();
  }
  // Needs a body in the level: call it after the first pass, as front() has no meaning on an empty
  // list.
  Sprite* body() { return static_cast<Sprite*>(level.all(type_id::ExplosiveBody).front()); }
  // Destroyed effects can still be listed, so they are left out of the count.
  int effects_of_kind(double kind) {
    int n = 0;
    for (FrameObject* e : level.all(type_id::Effects)) n += !e->is_destroyed() && level.value(*e, E::type) == kind ? 1 : 0;
    return n;
  }
  LevelFixture level{LevelStart::bare};
};

TEST(SkullBomb, SetUpReadsItsFlightFromData) {
  SkullLevel l;
  Sprite* n = l.skull("0,0,0,30,0,0,0,1,7", 500, 500, 99);
  l.pass();
  Sprite* body = l.body();
  EXPECT_EQ(body->get_animation_name(), "Skullbomb");
  EXPECT_EQ(l.level.value(*body, S::heading), 30);
  EXPECT_EQ(body->get_angle(), 30);
  // Set-up copies the top speed before the default of 500 replaces a 0. Had the flight step
  // already run in this pass, the speed would be above 0.
  EXPECT_EQ(l.level.value(*body, S::speed), 0) << "the starting speed is the top speed as read";
  EXPECT_EQ(l.level.value(*body, B::lob_param), 7);
  EXPECT_EQ(l.level.value(*body, B::challenge_extra), 1);
  EXPECT_EQ(l.level.value(*n, N::variable), 0);
  EXPECT_EQ(l.level.value(*n, N::width), 40);
  EXPECT_EQ(l.level.value(*n, N::enabled), 0);
  EXPECT_EQ(l.effects_of_kind(effect_kind::deflect_flash), 1);
  // The second pass is the first to steer the body, and it fills in the three values that data
  // gave as 0.
  l.pass();
  EXPECT_EQ(l.level.value(*body, S::turn_rate), 5);
  EXPECT_EQ(l.level.value(*body, S::top_speed), 500);
  EXPECT_EQ(l.level.value(*body, S::acceleration), 500);
}

TEST(SkullBomb, HardTurnBrakesThenItAcceleratesAgain) {
  SkullLevel l;
  // Aimed at a fixed point straight to the right, heading 46 degrees off it.
  Sprite* n = l.skull("0,5,600,46,500,5000,500");
  l.pass();
  Sprite* body = l.body();
  l.pass();
  EXPECT_EQ(l.level.value(*body, B::hard_turn), 1);
  // The target lies at 0 degrees and 46 is over the limit of 45, so the skull brakes from 600 to
  // 595.
  EXPECT_DOUBLE_EQ(l.level.value(*body, S::speed), 600 - 600 * 0.5 / 60);
  EXPECT_LT(l.level.value(*body, S::heading), 46);
  // The cap of 20 passes keeps the loop from hanging if the hard turn never ends.
  int passes = 0;
  while (l.level.value(*body, B::hard_turn) == 1 && passes++ < 20) l.pass();
  EXPECT_EQ(l.level.value(*body, B::hard_turn), 0);
  const double braked = l.level.value(*body, S::speed);
  l.pass();
  EXPECT_DOUBLE_EQ(l.level.value(*body, S::speed), std::min(braked + 500.0 / 60, 600.0));
  EXPECT_EQ(l.level.value(*n, N::x), n->exact_x) << "the box's values follow it";
}

TEST(SkullBomb, WithoutSteeringItKeepsItsHeading) {
  SkullLevel l;
  // A first token of 1 is neither steering (0) nor parried (-1), so the heading stays as read.
  l.skull("1,5,300,120");
  l.pass();
  Sprite* body = l.body();
  for (int i = 0; i < 10; ++i) l.pass();
  EXPECT_EQ(l.level.value(*body, S::heading), 120);
  EXPECT_EQ(body->get_angle(), 120);
}

TEST(SkullBomb, AParriedSkullFliesAwayAndExplodesOnAWall) {
  SkullLevel l;
  l.level.place(type_id::Mother, 300, 548);
  Sprite* n = l.skull("0,5,400,180,500", 500, 500);
  l.pass();
  Sprite* wrench = l.level.place(type_id::Randoms, 490, 470);  // on the skull's box
  l.level.value(*wrench, alt::Randoms::HitBox::attack) = attack_kind::wrench_swing;
  l.pass();
  wrench->set_position(-5000, -5000);
  Sprite* body = l.body();
  EXPECT_EQ(l.level.value(*body, S::target_mode), -1);
  EXPECT_EQ(l.level.value(*body, B::parried), 1);
  // One and a half times the top speed of 400. The speed may stay above the top speed, since a
  // pass only accelerates a body that is below it.
  EXPECT_EQ(l.level.value(*body, S::speed), 600);
  EXPECT_EQ(l.effects_of_kind(effect_kind::deflect_flash), 0);
  const double heading = l.level.value(*body, S::heading);
  EXPECT_GT(std::cos(heading / kDegreesPerRadian), 0.9) << "away from the protagonist, to the right";
  l.pass();
  EXPECT_EQ(l.level.value(*body, S::heading), heading);
  // A wall ahead.
  Sprite* wall = l.level.place(type_id::ObstacleBox, static_cast<int>(n->exact_x) + 40, 300, level_layer::collisions);
  wall->set_width(64);
  wall->set_height(400);
  // At 600 a second the skull covers 10 pixels a pass, so 30 passes are ample for a wall 40 pixels
  // ahead. Meeting the wall marks the body and the next pass sets it off.
  for (int i = 0; i < 30 && !n->is_destroyed(); ++i) l.pass();
  EXPECT_TRUE(n->is_destroyed());
  EXPECT_EQ(l.level.value(*first_of(l.level.f, type_id::Scroll), alt::Scroll::shake), 10) << "it went off";
}

TEST(SkullBomb, RestingCountdownEndsInALob) {
  // The countdown goes off from 50 up to (not including) 55; one that starts at 55 or more never
  // reaches its window and never goes off by itself.
  for (double start : {0.0, 55.0, 300.0}) {
    SkullLevel l;
    Sprite* n = l.skull("0,5,500,0,500,0,0,0,4");
    l.pass();
    Sprite* body = l.body();
    l.level.value(*body, S::resting) = 1;
    // A resting skull counts in aim_x, the field that holds the aim point while it flies.
    l.level.value(*body, B::aim_x) = start;
    int passes = 0;
    while (!n->is_destroyed() && passes < 100) {
      l.pass();
      ++passes;
    }
    SCOPED_TRACE(start);
    EXPECT_EQ(n->is_destroyed(), start == 0);
    // From 0 the clock reaches 50 in pass 50, which lobs the shot and marks the body; pass 51
    // removes the skull.
    EXPECT_EQ(passes, start == 0 ? 51 : 100);
    EXPECT_EQ(l.effects_of_kind(effect_kind::falling_bomb), start == 0 ? 1 : 0) << "one lobbed shot";
  }
}

// A skull body whose skull is gone is removed at once in a room without thrown explosives; with
// one, the explosives' own orphan rule is left to take it.
TEST(SkullBomb, OrphanBodiesAreRemovedEvenWithoutThrownExplosives) {
  for (bool thrown : {false, true}) {
    SkullLevel l;
    Sprite* n = l.skull("0,5,500,0,500");
    l.pass();
    if (thrown) l.level.value(*l.level.place(type_id::NPC, 100, 100), N::type) = npc_kind::thrown_explosive;
    Sprite* body = l.body();
    l.level.call(remove_orphaned_skull_bodies);
    EXPECT_FALSE(body->is_destroyed()) << thrown;
    // Destroyed but not committed, so the rule has to pass over an owner that may still be listed.
    n->destroy();
    l.level.call(remove_orphaned_skull_bodies);
    EXPECT_EQ(body->is_destroyed(), !thrown);
  }
}

}  // namespace
