// The boss health bar, the parry and the boss motion routines.

#include <gtest/gtest.h>

#include <cmath>

#include "game/common/boss_health_bar.h"
#include "game/common/boss_motion.h"
#include "game/kit/function_groups.h"
#include "game/common/parry.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace boss_fight_groups_test {

using level_test::LevelFixture;
using level_test::LevelStart;

double& v(FrameObject* o, alt::ValueSlot slot) { return value(*o, slot); }

// --- boss health bar ---

std::vector<Sprite*> pieces_of_kind(LevelFixture& t, double kind) {
  // Looks only at pieces created since the last commit, so older pieces of the same kind are not
  // counted.
  std::vector<Sprite*> out;
  for (Sprite* o : t.created(type_id::HudPiece))
    if (v(o, alt::HudPiece::kind) == kind) out.push_back(o);
  return out;
}

// The first call must build five pieces of kinds 7 to 11 and three markers; a second call must
// leave them alone.
TEST(BossHealthBar, BuiltOnceWithItsMarkers) {
  LevelFixture t(LevelStart::bare);
  t.scene().set_double_if_absent("BossMax", 5);
  t.call([&] { show_boss_health_bar_call(t.f, 2, 400); });
  for (int kind = 7; kind <= 11; ++kind) ASSERT_EQ(pieces_of_kind(t, kind).size(), 1u) << kind;
  // The call was given 2, and piece 8 is expected to hold one more than that.
  EXPECT_EQ(v(pieces_of_kind(t, 8)[0], alt::HudPiece::BossBar::segments), 3);
  EXPECT_EQ(v(pieces_of_kind(t, 8)[0], alt::HudPiece::BossBar::maximum), 400);
  EXPECT_EQ(v(pieces_of_kind(t, 11)[0], alt::HudPiece::BossBar::maximum), 400);
  // The maximum put in the scene beforehand must be gone; the new one is carried by the pieces
  // themselves.
  EXPECT_FALSE(t.scene().has("bossmax"));
  EXPECT_EQ(t.scene().get_number("bossbarx"), -90);
  EXPECT_EQ(t.scene().get_number("bossbary1"), 54);
  EXPECT_EQ(t.scene().get_number("bossbary2"), -128);
  // p1 = 2 shows the first two markers.
  const bool shown[] = {true, true, false};
  for (int i = 0; i < 3; ++i) {
    // The markers have consecutive kinds, 3016 to 3018, and each holds its own index from 0 to 2
    // in the segments slot.
    const auto markers = pieces_of_kind(t, 3016 + i);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(v(markers[0], alt::HudPiece::BossBar::segments), i);
    EXPECT_EQ(markers[0]->is_visible(), shown[i]) << i;
  }
  // After the commit the bar counts as standing and no longer as created, so the empty list below
  // proves that the second call built nothing.
  t.commit();

  // A second call while the bar stands changes nothing, not even the maximum.
  t.call([&] { show_boss_health_bar_call(t.f, 3, 999); });
  EXPECT_TRUE(t.created(type_id::HudPiece).empty());
  EXPECT_EQ(v(t.f.instances(type_id::HudPiece).instance(1), alt::HudPiece::BossBar::maximum), 400);
}

TEST(BossHealthBar, RebuiltWhenOnlyMarkersRemain) {
  LevelFixture t(LevelStart::bare);
  // Leftover markers without the other pieces must not be taken for a standing bar.
  for (int kind : {3016, 3017, 3018}) v(t.place(type_id::HudPiece, 0, 0, 9), alt::HudPiece::kind) = kind;
  t.call([&] { show_boss_health_bar_call(t.f, 5, 10); });
  // Five pieces of the bar plus three fresh markers. The leftover ones are not in this list,
  // because they were placed and not created by the call.
  EXPECT_EQ(t.created(type_id::HudPiece).size(), 8u);
  for (int kind = 3016; kind <= 3018; ++kind) EXPECT_TRUE(pieces_of_kind(t, kind)[0]->is_visible());

  LevelFixture closed(LevelStart::bare);
  // With this flag off the call does nothing at all, even in an empty scene.
  set_level_flag(closed.f, level_flag::function_groups_active, false);
  closed.call([&] { show_boss_health_bar_call(closed.f, 0, 10); });
  EXPECT_TRUE(closed.created(type_id::HudPiece).empty());
}

// --- parry ---

TEST(Parry, SparksUseTheParametersKeptAroundTheNestedCalls) {
  LevelFixture t(LevelStart::bare);
  t.place(type_id::Tavik, 500, 600);
  // Below the 8 expected afterwards, so the parry has to raise it. The next test starts at 12 to
  // show the other case.
  t.global(global_value::hit_stop_timer) = 3;
  t.call([&] {
    parry_call(t.f, 200.7, 300.2, {type_id::Effects, type_id::Randoms});
  });  // no achievements object in this frame: no fault

  const auto effects = t.created(type_id::Effects);
  // One flash at the parry point and six sparks around it.
  ASSERT_EQ(effects.size(), 7u);
  // The position is cut to whole numbers, so 200.7 becomes 200.
  EXPECT_EQ(effects[0]->x, 200);
  EXPECT_EQ(effects[0]->y, 300);
  EXPECT_EQ(effects[0]->color.g, 241);
  EXPECT_EQ(v(effects[0], alt::Effects::resize), 900);
  for (int i = 0; i < 6; ++i) {
    const double a = 30 + 60 * i;
    SCOPED_TRACE(a);
    // The sparks sit 72 pixels out, every 60 degrees from 30. The fraction of the point has to
    // survive until the end: at 30 degrees 200.7 + 62.35 gives 263, while starting from a cut 200
    // would give 262.
    EXPECT_EQ(effects[1 + i]->x, trunc_i32(200.7 + 72 * cos_deg(a)));
    EXPECT_EQ(effects[1 + i]->y, trunc_i32(300.2 + 72 * sin_deg(a)));
    EXPECT_EQ(v(effects[1 + i], alt::Effects::movedir), a);
    EXPECT_EQ(v(effects[1 + i], alt::Effects::movespeed), 800);
  }
  // The count is back to the parry's own two numbers, although creating the sparks involved nested
  // calls that use the same parameters.
  EXPECT_EQ(t.f.params.count, 2);
  EXPECT_EQ(t.global(global_value::hit_stop_timer), 8);
  EXPECT_EQ(t.scene().get_number("nodeflect"), 20);
}

// Neither value may be overwritten: the hit stop is only ever raised, and "nodeflect" gets its 20
// only if the key is absent.
TEST(Parry, KeepsALongerHitStopAndAnExistingDeflectKey) {
  LevelFixture t(LevelStart::bare);
  t.place<FrameObject>(type_id::Achievements, 0, 0, 0);
  t.global(global_value::hit_stop_timer) = 12;
  t.scene().set_double_if_absent("nodeflect", 5);
  t.call([&] { parry_call(t.f, 0, 0, {type_id::Effects, type_id::Randoms}); });
  EXPECT_EQ(t.global(global_value::hit_stop_timer), 12);
  EXPECT_EQ(t.scene().get_number("nodeflect"), 5);
}

// --- boss motion ---

struct Mover : LevelFixture {
  // The keys are created first because the plain set_double that follows writes only to existing
  // ones. The anchor ends up at 400, 300 with the ground at 1000.
  Mover() : LevelFixture(LevelStart::bare) {
    for (const char* key : {"mo_gox", "mo_goy", "mo_ground", "mo_pushjointback1", "mo_pushjointback2"})
      scene().set_double_if_absent(key, 0);
    scene().set_double("mo_gox", 400);
    scene().set_double("mo_goy", 300);
    scene().set_double("mo_ground", 1000);
    // At this step an easing of 5 covers 5 * 0.1 = half of the remaining distance, which keeps the
    // expected numbers simple.
    game_manager().frame_time = 0.1;
  }
  // A mirror of -1 turns the piece's horizontal offset round; the default leaves it as it is.
  Sprite* part(double part_class, double mirror = 1) {
    Sprite* o = place(type_id::BossPart, 0, 0);
    v(o, alt::BossPart::JointRig::part_class) = part_class;
    v(o, alt::BossPart::JointRig::mirror) = mirror;
    return o;
  }
};

TEST(BossMotion, RigidAndEasedPiecesHangOffTheAnchor) {
  Mover t;
  Sprite* still = t.part(4, -1);
  v(still, alt::BossPart::JointRig::offset_x) = 10.25;
  v(still, alt::BossPart::JointRig::offset_y) = 20.5;
  Sprite* arm = t.part(4, 1);
  v(arm, alt::BossPart::JointRig::arm_length_a) = 50;
  v(arm, alt::BossPart::JointRig::arm_length_b) = 50;  // arm length 100
  // Length 100 at 90 degrees adds nothing to x and 100 to y, so the arm should end at 400, 400.
  v(arm, alt::BossPart::JointRig::arm_direction_a) = 90;  // straight down
  Sprite* eased = t.part(4, -1);
  v(eased, alt::BossPart::JointRig::position_easing) = 5;  // half way per pass at dt 0.1
  v(eased, alt::BossPart::JointRig::angle_easing) = 5;
  v(eased, alt::BossPart::JointRig::target_angle_a) = 80;
  v(eased, alt::BossPart::JointRig::target_angle_b) = 20;  // target angle 100
  t.call(mover_go_to);
  EXPECT_DOUBLE_EQ(still->exact_x, 400 - 10.25);  // the offset is mirrored, class 4 keeps fractions
  EXPECT_DOUBLE_EQ(still->exact_y, 320.5);
  EXPECT_DOUBLE_EQ(arm->exact_x, 400);
  EXPECT_DOUBLE_EQ(arm->exact_y, 400);
  // The piece starts at 0, 0 and goes half way to the anchor at 400, 300.
  EXPECT_DOUBLE_EQ(eased->exact_x, 200);
  EXPECT_DOUBLE_EQ(eased->exact_y, 150);
  EXPECT_NEAR(v(eased, alt::BossPart::JointRig::current_angle), 50, 1e-4);  // eased toward 100, not mirrored
  EXPECT_NEAR(eased->get_angle(), 310, 1e-3);  // shown mirrored: -50
}

TEST(BossMotion, FeetStandOnTheGroundAndReportTheirPush) {
  Mover t;
  // The overshoot is far more than the 500 at which the push is capped, so both joints must report
  // the full 125.
  t.scene().set_double("mo_goy", 5000);  // far below the ground
  Sprite* back = t.part(0);
  v(back, alt::BossPart::JointRig::ground_push_class) = 7;
  Sprite* front = t.part(0);
  v(front, alt::BossPart::JointRig::ground_push_class) = 0;
  Sprite* held = t.part(1);
  v(held, alt::BossPart::JointRig::held_above_ground) = 1;
  t.call(mover_go_to);
  EXPECT_EQ(back->get_box_edge(BoxEdge::bottom), 1000);
  EXPECT_EQ(front->get_box_edge(BoxEdge::bottom), 1000);
  EXPECT_EQ(v(back, alt::BossPart::JointRig::on_ground), 1);
  EXPECT_EQ(t.scene().get_number("mo_pushjointback1"), 125);  // capped at 500 x 0.25
  EXPECT_EQ(t.scene().get_number("mo_pushjointback2"), 125);
  // A held piece stops 54 above the ground at 1000, while the feet touch it with the bottom edge
  // of their box.
  EXPECT_DOUBLE_EQ(held->exact_y, 946);

  // Above the ground: nothing pushes and the feet are in the air.
  t.scene().set_double("mo_goy", 0);
  // A value the routine would not produce here, so finding it again shows that the key was not
  // written.
  t.scene().set_double("mo_pushjointback1", -1);
  t.call(mover_go_to);
  EXPECT_EQ(v(back, alt::BossPart::JointRig::on_ground), 0);
  EXPECT_EQ(t.scene().get_number("mo_pushjointback1"), -1);
}

// Tests both sides of the landing limit: 55 above the ground snaps to the held height, 56 stays in
// the air.
TEST(BossMotion, HeldPieceLandsWithinFiftySixPixels) {
  Mover t;
  Sprite* held = t.part(1);
  v(held, alt::BossPart::JointRig::held_above_ground) = 1;
  // The offset is 645, which puts the piece at 300 + 645 = 945, one pixel inside the limit; it is
  // then set to 946.
  v(held, alt::BossPart::JointRig::offset_y) = 1000 - 300 - 55;  // ends at g - 55: within the landing gap
  t.call(mover_go_to);
  EXPECT_DOUBLE_EQ(held->exact_y, 946);
  EXPECT_EQ(v(held, alt::BossPart::JointRig::on_ground), 1);
  // One pixel less offset gives 944, which is outside the limit, so the position is kept and
  // on_ground goes back to 0.
  v(held, alt::BossPart::JointRig::offset_y) = 1000 - 300 - 56;  // at g - 56: still in the air
  t.call(mover_go_to);
  EXPECT_DOUBLE_EQ(held->exact_y, 944);
  EXPECT_EQ(v(held, alt::BossPart::JointRig::on_ground), 0);
}

// The mover has to work within the caller's selection and hand it back: the chosen part moves, the
// other stays at 0.
TEST(BossMotion, MoverLeavesTheCallersSelection) {
  Mover t;
  Sprite* chosen = t.part(4);
  Sprite* other = t.part(4);
  InstanceList& parts = t.f.instances(type_id::BossPart);
  SelectionGuard caller(t.f, type_id::BossPart, SelectionStart::keep);
  keep_selected(parts, [&](FrameObject* o) { return o == chosen; });
  t.call(mover_go_to);
  EXPECT_EQ(parts.selected_count(), 1);
  EXPECT_DOUBLE_EQ(chosen->exact_x, 400);
  EXPECT_DOUBLE_EQ(other->exact_x, 0);
}

TEST(BossMotion, BezierEndPointsAndMidpoint) {
  LevelFixture t(LevelStart::bare);
  struct Case {
    double t, x, y;
  } cases[] = {{0, 10, 20}, {1, 90, 100}, {0.5, 50, 45}};
  for (const Case& c : cases) {
    // The parameter t comes first, then three points as x, y pairs. At 0.5 the weights are a
    // quarter, a half and a quarter: x = 2.5 + 25 + 22.5 = 50 and y = 5 + 15 + 25 = 45.
    const double p[] = {c.t, 10, 20, 50, 30, 90, 100};
    // Parameters are numbered from 1, while the array starts at 0.
    for (int k = 0; k < 7; ++k) set_param(t.f, k + 1, p[k]);
    t.call(compute_bezier_point);
    EXPECT_DOUBLE_EQ(t.scene().get_number("bezierx"), c.x) << c.t;
    EXPECT_DOUBLE_EQ(t.scene().get_number("beziery"), c.y) << c.t;
  }
}

TEST(BossMotion, DashPathSeedsOnlyAbsentKeys) {
  LevelFixture t(LevelStart::bare);
  // The last value has a fraction on purpose: "silverdash_fast" must hold 1, so 1.9 is cut and not
  // rounded.
  const double first[] = {1, 2, 3, 4, 1.9};
  for (int k = 0; k < 5; ++k) set_param(t.f, k + 1, first[k]);
  t.call(set_boss_dash_path);
  EXPECT_EQ(t.scene().get_number("silverdash_x2"), 3);
  EXPECT_EQ(t.scene().get_number("silverdash_fast"), 1);
  // Quite different values for the second call, so that any key it overwrote would show up as 50.
  for (int k = 1; k <= 5; ++k) set_param(t.f, k, 50);
  t.call(set_boss_dash_path);
  EXPECT_EQ(t.scene().get_number("silverdash_x1"), 1);
  EXPECT_EQ(t.scene().get_number("silverdash_travel"), 0);
}

}  // namespace
