/*
 * Checks how boss parts get their goals and move to them, on a bare level without a running fight.
 * Each test places parts through a small rig, writes their values, then runs either the start-move
 * call, which sets goals around a parent, or the per-pass update, which moves parts towards those
 * goals. The expected numbers assume 60 passes a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/testing/level_fixture.h"
#include "game/world/world_call_wrappers.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/bosses.h"

namespace boss_point_motion_test {

namespace P = alt::BossPart::PointRig;
using level_test::LevelFixture;
using level_test::LevelStart;

struct Rig {
  Rig() {
    // The keys exist before a test runs, and a value already there is kept.
    for (const char* key : {"from_x", "from_y", "from_a"}) level.scene().set_int_if_absent(key, 0);
  }
  // The start position goes into the part's own values as well as the sprite, because the update
  // eases those values.
  Sprite* part(double id, double x = 0, double y = 0) {
    Sprite* p = level.place(type_id::BossPart, x, y);
    level.value(*p, P::point_id) = id;
    level.value(*p, P::part_x) = x;
    level.value(*p, P::part_y) = y;
    return p;
  }
  double& v(FrameObject* o, alt::ValueSlot slot) { return level.value(*o, slot); }
  void update(int passes = 1) {
    for (int i = 0; i < passes; ++i) level.call(update_point_objects);
  }
  LevelFixture level{LevelStart::bare};
};

TEST(BossPointMotion, ChildrenTakeTheirGoalAroundTheirParent) {
  Rig rig;
  Sprite* parent = rig.part(1, 400, 300);
  parent->set_angle(30);
  Sprite* child = rig.part(2);
  rig.v(child, P::orbit_angle) = 45;
  rig.v(child, P::orbit_spin) = 15;  // 45 + 15 + 30: straight down
  // Radius and reach add up: 80 + 20 puts the child 100 pixels from its parent.
  rig.v(child, P::orbit_radius) = 80;
  rig.v(child, P::orbit_reach) = 20;
  rig.v(child, P::offset_x) = 5;
  rig.v(child, P::offset_y) = -5;
  // The parent's angle turns the facing too: 10 + 2 + 30 = 42.
  rig.v(child, P::face_angle) = 10;
  rig.v(child, P::face_spin) = 2;
  rig.level.call([&] { point_start_move_call(rig.level.f, 2, 1, {type_id::BossPart}); });
  EXPECT_EQ(rig.v(child, P::goal_x), 405) << "cos 90 counts as exactly 0";
  EXPECT_EQ(rig.v(child, P::goal_y), 300 + 100 - 5);
  EXPECT_EQ(rig.v(child, P::goal_angle), 42);
  EXPECT_EQ(rig.level.scene().get_number("from_a"), 30);

  // A parent id that no part has: the children are placed from the keys as they stand.
  rig.v(child, P::orbit_spin) = 105;  // 45 + 105 + 30: 180, sin counts as exactly 0
  // The first call left 400, 300 and 30 in the keys, so the goal is 305, 295.
  rig.level.call([&] { point_start_move_call(rig.level.f, 2, 9); });
  EXPECT_EQ(rig.v(child, P::goal_x), 400 - 100 + 5);
  EXPECT_EQ(rig.v(child, P::goal_y), 300 - 5);
}

TEST(BossPointMotion, PartsEaseTowardsTheirGoalAndTheirWobbleDiesAway) {
  Rig rig;
  Sprite* jump = rig.part(1, 10, 10);
  // With no ease rate set, this part reaches its goal in one pass.
  rig.v(jump, P::goal_x) = 200.4;
  rig.v(jump, P::goal_y) = 100.5;
  rig.v(jump, P::goal_angle) = 20;
  rig.v(jump, P::wobble) = 10;
  Sprite* ease = rig.part(2, 0, 0);
  rig.v(ease, P::goal_x) = 100;
  rig.v(ease, P::ease_rate) = 3;
  rig.update();
  EXPECT_EQ(rig.v(jump, P::part_x), 200.4);
  // Only the sprite's position is rounded; `part_x` keeps its fraction.
  EXPECT_EQ(std::make_pair(jump->exact_x, jump->exact_y), std::make_pair(200.0, 101.0)) << "rounded, halves up";
  EXPECT_FLOAT_EQ(static_cast<float>(jump->get_angle()), 30.0f) << "its goal angle plus its wobble";
  EXPECT_NEAR(rig.v(ease, P::part_x), 5, 1e-12) << "5 % of the way at 3 per second";

  rig.update(12);
  EXPECT_EQ(rig.v(jump, P::wobble), 0) << "10 degrees die away in about 0.2 seconds";
  EXPECT_FLOAT_EQ(static_cast<float>(jump->get_angle()), 20.0f);
  rig.v(jump, P::wobble) = -1;
  rig.update(2);
  EXPECT_EQ(rig.v(jump, P::wobble), 0) << "it never changes sign";
}

TEST(BossPointMotion, AnglesEaseByAShareOfTheRemainingTurn) {
  Rig rig;
  Sprite* p = rig.part(1);
  p->set_angle(0);
  rig.v(p, P::goal_angle) = 90;
  rig.v(p, P::angle_ease_rate) = 6;  // a tenth of the way per pass
  rig.update();
  EXPECT_NEAR(p->get_angle(), 9, 1e-4);
  // The second pass takes a tenth of the remaining 81 degrees, not another 9.
  rig.update();
  EXPECT_NEAR(p->get_angle(), 9 + 8.1, 1e-4);
}

}  // namespace
