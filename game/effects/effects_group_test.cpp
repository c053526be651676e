/*
 * These tests check the effects branch through its visible results: placement of new effects, the
 * switches of its groups, the opacity conversion, and rows of the kind dispatcher. A test either
 * runs a whole pass with `step`, where placement, kinds and motion all act, or calls the
 * dispatcher alone, so that a changed value can only come from a row. The numbers expected are for
 * one pass of a sixtieth of a second, so a speed of 60 shows up as a change of 1.
 */
#include "game/effects/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace effects_group_test {

namespace E = alt::Effects;
using level_test::LevelFixture;
using level_test::LevelStart;

// Sets nothing but the kind. The alterable "x" and "y" stay 0, so the placement step leaves the
// effect at the coordinates given here, and a test adds just the values its row reads.
Sprite* effect(LevelFixture& level, double kind, double x = 100, double y = 100) {
  Sprite* e = level.place(type_id::Effects, x, y, 2);
  level.value(*e, E::type) = kind;
  return e;
}

// Skips placement, ambient particles and generic motion. Effects therefore do not age, drift or
// fade between the set-up and the checks unless a row does it.
void dispatch(LevelFixture& level) {
  level.call([&] { run_effect_kinds_group(level.f); });
}

TEST(EffectsGroup, NewEffectsTakeTheirExactPositionOnTheirFirstPassOnly) {
  LevelFixture level{LevelStart::game};
  Sprite* e = effect(level, effect_kind::inert_24, 10, 20);
  level.value(*e, E::x) = 90.5;
  level.step();
  EXPECT_EQ(e->exact_x, 90.5);
  EXPECT_EQ(e->exact_y, 20) << "a \"y\" of 0 keeps the creation y";
  EXPECT_GT(level.value(*e, E::life), 0);

  // The first pass ended with the motion group ageing the effect, so its life is above 0 by now
  // and this new "x" must be ignored.
  level.value(*e, E::x) = 300;
  level.step();
  EXPECT_EQ(e->exact_x, 90.5) << "only an effect whose life is 0 is placed";
}

TEST(EffectsGroup, TheWorldBranchRunsTheKindsAmbientAndMotionBehindTheirFlags) {
  LevelFixture level{LevelStart::game};
  Sprite* bomb = effect(level, effect_kind::cluster_bomb);
  // 60 a second is 1 in a pass, which takes the bomb from 100 to 101.
  level.value(*bomb, E::movespeed) = 60;
  level.value(*bomb, E::variable) = 1000;  // its fuse, burnt by its handler
  level.step();
  EXPECT_EQ(level.value(*bomb, E::variable), 999) << "the kind's handler ran";
  EXPECT_DOUBLE_EQ(bomb->exact_x, 101) << "moved by the generic motion";

  // The two switches live in different places: the dispatcher's byte in `EffectsState`, the
  // motion's in the Level flags. With both off, the fuse and the position must keep the values of
  // the first pass.
  level.f.state<EffectsState>().kinds_on = false;
  level.set_flag(level_flag::effect_motion, false);
  level.step();
  EXPECT_EQ(level.value(*bomb, E::variable), 999);
  EXPECT_DOUBLE_EQ(bomb->exact_x, 101);
}

TEST(EffectsGroup, OpacityToAlphaIsSinglePrecisionTruncatedAndClamped) {
  // 50 gives 127.5 and 33.3 gives about 84.9, both cut down rather than rounded. 150 would give
  // 382 and -20 would give -51, so these two exercise the clamp.
  const std::pair<double, int> cases[] = {{100, 255}, {50, 127}, {0, 0}, {-20, 0}, {150, 255}, {33.3, 84}};
  for (const auto& [opacity, alpha] : cases) EXPECT_EQ(opacity_to_alpha(opacity), alpha) << opacity;
  // The clamp works on integers, so the NaN has to be turned into a number before it. A plain cast
  // of NaN to an integer is undefined in C++, which is why the result rests on `trunc_i32`.
  EXPECT_EQ(opacity_to_alpha(std::nan("")), 0);
}

TEST(EffectsDispatcher, RowsReachOnlyThePresentKindsInTheirOrder) {
  LevelFixture level{LevelStart::game};
  level.step();
  Sprite* rocket = effect(level, effect_kind::rocket);
  // Two rays are needed to tell a handler run once for the group from one run per instance: the
  // latter would run twice here and remove them.
  Sprite* rays[2] = {effect(level, effect_kind::stepped_ray), effect(level, effect_kind::stepped_ray)};
  dispatch(level);
  for (Sprite* ray : rays) {
    EXPECT_GE(level.value(*ray, alt::Effects::SteppedRay::walk), 1) << "the group handler reached every ray";
    EXPECT_FALSE(ray->is_destroyed()) << "it ran once: a second run removes the rays that have walked";
  }
  EXPECT_NE(rocket->collision_shape.flags & kShapePointMode, 0u) << "a rocket's collision is its box";
}

TEST(EffectsDispatcher, PerInstanceRowsCountTheirInstancesAndRunTheirFirstActions) {
  LevelFixture level{LevelStart::game};
  level.step();
  Sprite* knives[3] = {effect(level, effect_kind::thrown_knife), effect(level, effect_kind::thrown_knife),
                       effect(level, effect_kind::thrown_knife)};
  Sprite* egg = effect(level, effect_kind::hatching_egg_bomb);
  // One pass adds 60 / 60 = 1, so -10 becomes -9.
  level.value(*egg, E::variable8) = -10;
  Sprite* drop = effect(level, effect_kind::swaying_drop);
  dispatch(level);
  for (Sprite* knife : knives) EXPECT_TRUE(knife->animation_is("Hunting Knife")) << "each knife ran its step";
  EXPECT_EQ(level.value(*egg, E::variable8), -9) << "60 a second, before the handler";
  EXPECT_TRUE(drop->animation_is("Default3"));
  // The row picks the frame and also stops the animation, so the drop holds frame 9 instead of
  // playing on.
  EXPECT_EQ(drop->get_frame(), 9);
  EXPECT_NE(drop->sprite_flags & kSpriteStopped, 0u);
}

// An effect destroyed earlier in the pass stays in the Effects list for the rest of it: the later
// rows still select it and run its behaviour once more. Kind 36 goes on its first pass.
TEST(EffectsDispatcher, AnEffectDestroyedEarlierInThePassStillRunsItsRow) {
  LevelFixture level{LevelStart::game};
  level.step();
  Sprite* gone = effect(level, effect_kind::hatching_egg_bomb);
  Sprite* kept = effect(level, effect_kind::hatching_egg_bomb);
  Sprite* once = effect(level, effect_kind::destroy_at_once);
  // A life of 50 and an opacity still above 0 show that the removal depends on the kind alone, not
  // on the effect being new or faded out.
  level.value(*once, E::life) = 50;
  level.value(*once, E::opacity) = 20;
  gone->destroy();
  dispatch(level);
  EXPECT_EQ(level.value(*kept, E::variable3), 1) << "the egg is set up";
  EXPECT_EQ(level.value(*gone, E::variable3), 1) << "and so is the destroyed one, still in the row's selection";
  EXPECT_EQ(level.value(*gone, E::variable8), level.value(*kept, E::variable8))
      << "the row's own action and its smoke clock reach it as they reach the live one";
  // Without this check the comparison above would also pass if the row had reached neither egg and
  // both values were still 0.
  EXPECT_NE(level.value(*gone, E::variable8), 0);
  EXPECT_TRUE(once->is_destroyed()) << "kind 36 never survives its first dispatcher pass";
}

TEST(EffectsDispatcher, InertKindsOnlyAgeMoveAndFade) {
  // The list goes by number because some kinds here, such as 22, 38 and 39, have names that do not
  // say they are inert. Each gets a fresh level, so nothing carries over from the kind before.
  for (double kind : {22, 24, 38, 39, 49, 57, 59, 65}) {
    LevelFixture level{LevelStart::game};
    level.step();
    Sprite* e = effect(level, kind);
    level.value(*e, E::movespeed) = 60;
    // Opacity lost per second: one pass takes 100 to 99.
    level.value(*e, E::subopacity) = 60;
    level.step();
    EXPECT_DOUBLE_EQ(e->exact_x, 101) << kind;
    EXPECT_DOUBLE_EQ(level.value(*e, E::opacity), 99) << kind;
    EXPECT_DOUBLE_EQ(level.value(*e, E::life), 1) << kind;
  }
}

TEST(EffectsDispatcher, RowsThatTestKeysAndGlobals) {
  LevelFixture level{LevelStart::game};
  level.begin();
  level.global(global_value::level_started) = 0;
  level.story().set_int_if_absent("subtractive", 1);
  level.scene().set_int_if_absent("redeye2x", 5);
  level.value(level.first(type_id::PlayerArm), alt::PlayerArm::overdrive) = 1000;
  Sprite* lamp_prop = level.place(type_id::RoomProp, 100, 100, 1);
  lamp_prop->set_animation("4");
  // Animation "4" at frame 24 is one of the lamp looks that receive a glow, so both the name and
  // the frame must match.
  lamp_prop->force_frame(24);
  level.f.total_time = 1;
  dispatch(level);
  // Room set-up: a lamp prop's glow and the charge halo; "subtractive": the small halo; the second
  // red eye glows; no halo row without a halo.
  int glows = 0, charge_halos = 0, small_halos = 0, red_eyes = 0;
  for (Sprite* e : level.created(type_id::Effects)) {
    glows += level.value(*e, E::type) == effect_kind::pulsing_glow;
    // Both halos share one kind and are told apart by "movedir": -1 for the charge halo, -2 for
    // the small one.
    charge_halos += level.value(*e, E::type) == effect_kind::halo && level.value(*e, E::movedir) == -1;
    small_halos += level.value(*e, E::type) == effect_kind::halo && level.value(*e, E::movedir) == -2;
    red_eyes += e->get_frame() == 62;
  }
  EXPECT_EQ(std::make_tuple(glows, charge_halos, small_halos, red_eyes), std::make_tuple(1, 1, 1, 1));
  level.commit();

  // The dash's one-pass signals end at the dispatcher, whether or not a dash runs.
  for (const char* key : {"silverdash_donex", "silverdash_doney", "silverdash_dashing"}) {
    level.scene().set_int_if_absent(key, 1);
  }
  dispatch(level);
  for (const char* key : {"silverdash_donex", "silverdash_doney", "silverdash_dashing"}) {
    // The keys must be gone, not merely set to 0.
    EXPECT_FALSE(level.scene().has(key)) << key;
  }
  EXPECT_FALSE(level.scene().has("silverdash_startend"));
  // The presence of this key is what makes the dash clock run, even at 0; one pass then takes it
  // to 1. The dispatch before, without the key, must not create it.
  level.scene().set_int_if_absent("silverdash_startend", 0);
  dispatch(level);
  EXPECT_DOUBLE_EQ(level.scene().get_number("silverdash_startend"), 1) << "the dash clock runs";
}

TEST(EffectsDispatcher, ViewPiecesStagedBoxesGlowsAndTrunks) {
  LevelFixture level{LevelStart::game};
  level.step();
  FrameObject& anchor = level.first(type_id::ViewAnchor);
  anchor.set_position(300, 200);
  level.global(global_value::view_width) = 960;
  level.global(global_value::view_height) = 540;
  // Starts away from the anchor, so the checks prove that the row moved it to 300, 200 and
  // stretched it to the view's size.
  Sprite* cover = effect(level, effect_kind::view_overlay, 5, 5);
  Sprite* glow = effect(level, effect_kind::pulsing_glow);
  level.value(*glow, E::opacity) = 60;
  Sprite* box = level.place(type_id::ObstacleBox, 10, 10, 6);
  level.value(*box, alt::ObstacleBox::wall_id) = 66;
  level.value(*box, alt::ObstacleBox::home_x) = 400;
  level.value(*box, alt::ObstacleBox::home_y) = 500;
  Sprite* trunk = level.place(type_id::Gadget, 0, 0, 3);
  level.value(*trunk, alt::Gadget::kind) = gadget_kind::swaying_trunk;
  // One pass adds 360 / 60 = 6, giving 180. The angle is then the rest angle plus amplitude times
  // sine, 5 + 10 x 0 = 5. The exact comparison needs a sine taken in degrees, since the radian
  // sine of pi is not quite 0 in floating point.
  level.value(*trunk, alt::Gadget::SwayingTrunk::swing_phase) = 174;  // degrees, growing 360 a second
  level.value(*trunk, alt::Gadget::SwayingTrunk::phase_speed) = 360;
  level.value(*trunk, alt::Gadget::SwayingTrunk::swing_amplitude) = 10;
  level.value(*trunk, alt::Gadget::SwayingTrunk::rest_angle) = 5;
  level.value(*trunk, alt::Gadget::setup_stage) = 5;  // sprouted already
  dispatch(level);

  EXPECT_EQ(std::make_pair(cover->exact_x, cover->exact_y), std::make_pair(300.0, 200.0));
  EXPECT_NEAR(cover->get_width(), 960, 1e-3);
  EXPECT_NEAR(cover->get_height(), 540, 1e-3);
  // A pulsing glow loses 3 in a pass here, and its colour's alpha must follow the new opacity in
  // the same pass: 57 gives 145.
  EXPECT_DOUBLE_EQ(level.value(*glow, E::opacity), 57);
  EXPECT_EQ(glow->color.a, opacity_to_alpha(57));
  EXPECT_EQ(std::make_pair(box->exact_x, box->exact_y), std::make_pair(0.0, -200.0))
      << "a staged box stands at its home only while the rocket bomb tests against it";
  EXPECT_EQ(level.value(*trunk, alt::Gadget::SwayingTrunk::swing_phase), 180);
  EXPECT_EQ(trunk->get_angle(), 5) << "the sine is exactly 0 at 180";
}

}  // namespace
