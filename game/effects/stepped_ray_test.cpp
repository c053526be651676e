/*
 * Walks rays by calling their handler directly on a bare level, so each test places only the
 * walls, protagonist or enemies it needs. A ray does its whole walk in one call, and the tests
 * then read its position, walk state, result and contact fields. A second call is needed only to
 * see walked rays removed.
 */
#include <gtest/gtest.h>

#include "game/effects/kind_handlers.h"
#include "game/kit/testing/level_fixture.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace stepped_ray_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace Ray = alt::Effects::SteppedRay;

// Leaves the step length at 0, which the handler turns into 16. The last step is an index counted
// from 0 and included, so a value of 3 gives four steps. The default target of 0 aims at nothing.
Sprite* make_ray(LevelFixture& level, double x, double y, double heading, double last_step, double target = 0) {
  Sprite* ray = level.place(type_id::Effects, x, y, level_layer::collisions);
  ray->set_width(2);
  ray->set_height(2);
  level.value(*ray, alt::Effects::type) = effect_kind::stepped_ray;
  level.value(*ray, Ray::direction) = heading;
  level.value(*ray, Ray::last_step) = last_step;
  level.value(*ray, Ray::target) = target;
  return ray;
}

void walk_rays(LevelFixture& level) { level.call(stepped_ray_group); }

TEST(SteppedRay, WalksItsStepsInOnePassThenGoesTheNextPass) {
  LevelFixture level(LevelStart::bare);
  Sprite* ray = make_ray(level, 100, 500, 0, 80);
  level.value(*ray, Ray::step_length) = 30;
  Sprite* still = make_ray(level, 100, 600, 0, -1);
  Sprite* up = make_ray(level, 100, 700, 270, 2);
  walk_rays(level);
  EXPECT_DOUBLE_EQ(ray->exact_x, 100 + 81 * 30) << "80 + 1 steps of 30";
  // Result and target are both 0 here, so the check for a miss on the last step finds them equal
  // and does not mark the ray as stopped.
  EXPECT_EQ(level.value(*ray, Ray::walk), 1) << "no target, nothing to miss";
  EXPECT_EQ(still->exact_x, 100) << "-1 makes no step";
  EXPECT_EQ(level.value(*still, Ray::walk), 1);
  EXPECT_DOUBLE_EQ(up->exact_y, 700 - 3 * 16) << "a step of 16 when none is given";
  // Needs cos_deg(270) to be exactly 0; a tiny rounding remainder would give a sign of 1 or -1.
  EXPECT_EQ(level.value(*up, Ray::horizontal_sign), 0) << "straight up has no sideways part";
  EXPECT_FALSE(ray->is_destroyed());
  // Removal is tested before walking within a call, so the first call sees new rays and only this
  // one finds them walked.
  walk_rays(level);
  EXPECT_TRUE(ray->is_destroyed());
  EXPECT_TRUE(still->is_destroyed());
}

TEST(SteppedRay, AWallStopsTheWalkAtTheStepThatTouchesIt) {
  LevelFixture level(LevelStart::bare);
  Sprite* wall = level.place(type_id::SolidWall, 100, 500, level_layer::collisions);
  wall->set_width(64);
  wall->set_height(64);
  Sprite* ray = make_ray(level, wall->get_box_edge(BoxEdge::left) + 8, wall->get_box_edge(BoxEdge::top) + 8, 0, 10);
  const double start = ray->exact_x;
  walk_rays(level);
  // The ray moves before it tests, so even one that begins in a wall advances 16 pixels. Eleven
  // steps would have taken it 176.
  EXPECT_EQ(ray->exact_x, start + 16) << "made inside the wall: one step, then stopped";
  EXPECT_EQ(level.value(*ray, Ray::walk), 2);
}

TEST(SteppedRay, ATargetMissedByTheLastStepMarksTheRayStopped) {
  LevelFixture level(LevelStart::bare);
  // Far out of reach: four steps of 16 take the ray only from x 100 to 164.
  level.place(type_id::Mother, 5000, 5000);
  Sprite* ray = make_ray(level, 100, 500, 0, 3, -1);
  walk_rays(level);
  EXPECT_EQ(level.value(*ray, Ray::walk), 2);
  EXPECT_EQ(level.value(*ray, Ray::result), 0);
}

TEST(SteppedRay, TheDodgeAbilityLetsOnlyHeadOnRaysHit) {
  struct Case {
    bool ability;
    double dodgeable;  // the ray's `movedir`: 0 can be dodged
    double facing;
    double heading;
    bool hit;
  };
  // A hit needs the ray's horizontal sign to be the opposite of the facing, unless the ability is
  // absent or the dodgeable field is not 0. In the last row heading 180 gives -1 against a facing
  // of 1, so it hits.
  const Case cases[] = {
      {false, 0, 1, 0, true},
      {true, 1, 1, 0, true},
      {true, 0, -1, 0, true},   // travelling right into a protagonist facing left
      {true, 0, 1, 0, false},   // from behind
      {true, 0, 1, 180, true},
  };
  for (const Case& c : cases) {
    LevelFixture level(LevelStart::bare);
    if (c.ability) level.story().set_double_if_absent("active_ability10", 1);
    Sprite* mother = level.place(type_id::Mother, 300, 520);
    level.value(*mother, alt::Mother::direction) = c.facing;
    // Starts 100 pixels to the side the ray comes from; 13 steps of 16 make 208 pixels, enough to
    // reach the protagonist and pass the centre.
    const double from = c.heading == 0 ? mother->exact_x - 100 : mother->exact_x + 100;
    Sprite* ray = make_ray(level, from, (mother->get_box_edge(BoxEdge::top) + mother->get_box_edge(BoxEdge::bottom)) / 2.0, c.heading, 12, -1);
    level.value(*ray, Ray::dodgeable) = c.dodgeable;
    // 1 asks for contact to be reported; the walk changes it to 2 on a touch, whether or not the
    // ray was dodged.
    level.value(*ray, Ray::player_contact) = 1;
    walk_rays(level);
    EXPECT_EQ(level.value(*ray, Ray::result), c.hit ? -1 : 0) << c.ability << c.dodgeable << c.facing << c.heading;
    EXPECT_EQ(level.value(*ray, Ray::player_contact), 2) << "a touch is reported, hit or not";
  }
}

TEST(SteppedRay, AnEnemyRayHitsAnotherEnemyWithOneDrawNeverItsShooter) {
  LevelFixture level(LevelStart::bare);
  for (double id : {1.0, 2.0, 3.0}) {
    Sprite* npc = level.place(type_id::NPC, 300, 532);
    level.value(*npc, alt::NPC::id) = id;
  }
  // A last step of 0 still makes one step, down from 500 to 516.
  Sprite* own = make_ray(level, 300, 500, 90, 0, 1);
  level.value(*own, Ray::shooter) = 1;
  Sprite* other = make_ray(level, 300, 500, 90, 0, 1);
  level.value(*other, Ray::shooter) = 9;
  Sprite* lone = make_ray(level, 1000, 500, 90, 0, 1);
  // Copied before the walk and advanced by hand through the expected draws, so that equal seeds at
  // the end prove that no extra draw was made. The lone ray touches nobody and returns before
  // drawing.
  uint32_t seed = random_seed();
  random_int(seed, 2);  // own ray: enemies 2 and 3
  random_int(seed, 3);  // the other ray: all three
  walk_rays(level);
  // The result is the ray's own target number, not the id of the enemy that was drawn.
  EXPECT_EQ(level.value(*own, Ray::result), 1);
  EXPECT_EQ(level.value(*other, Ray::result), 1);
  EXPECT_EQ(level.value(*lone, Ray::result), 0);
  EXPECT_EQ(random_seed(), seed) << "one draw per ray that touched enemies";
}

}  // namespace
