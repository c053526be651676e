// The glasses scene: White's walk, his alternating attacks, the weakened phase with the
// companion's punch and the seeds, the defeat's hand-over, and his contact box at any frame rate.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/areas/area03/glasses_scene_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace glasses_scene_test {

namespace N = alt::NPC;
namespace H = alt::HudPiece;

using area03_test::Glasses;

TEST(GlassesScene, TheKeysStartOnceAndTheCompanionMayShootOnlyBeforeTheWeakenedPhase) {
  Glasses t;
  t.pass();
  for (const char* k : {"behave", "behave2", "glasses", "glasses2", "endglasses", "healthloss", "seeds", "yeskashoot"}) {
    EXPECT_TRUE(t.scene().has(k)) << k;
  }
  EXPECT_EQ(t.key("seeds2"), 3);
  EXPECT_EQ(t.key("makeyeskashoot"), 1);
  EXPECT_EQ(t.key("behave2"), 1);
  // The body stands on the box, twice its image wide and mirrored by its facing (toward him).
  EXPECT_EQ(t.body->exact_x, 1100);
  EXPECT_EQ(t.body->get_width(), -2.0 * t.body->image_width());
  t.set_key("behave", 3);
  t.set_key("behave2", 600);
  t.pass();
  EXPECT_FALSE(t.scene().has("makeyeskashoot"));
}

// Distance from the protagonist -> facing and walking (the protagonist at x 800).
TEST(GlassesScene, HeKeepsHisDistanceInsideTheView) {
  struct Case {
    double white_x, anchor_x, direction, moving;
  } cases[] = {
      {900, 0, 1, 1},      // too close: he backs away
      {1100, 0, -1, 0},    // 300 away: he stands
      {1300, 0, -1, 1},    // far: he walks toward him
      {700, 600, 1, 0},    // backing left into the view's margin: he turns and stops
      {920, -300, -1, 0},  // backing right into the margin: he turns and stops
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.white_x);
    Glasses t;
    t.first(type_id::ViewAnchor).set_position(c.anchor_x, 0);
    t.value(*t.white, N::x) = c.white_x;
    t.pass();
    EXPECT_EQ(t.value(*t.white, N::direction), c.direction);
    EXPECT_EQ(t.value(*t.white, N::moving), c.moving);
    EXPECT_EQ(t.global(global_value::scratch_counter), 0) << "the defeat check clears it";
  }
}

// The first attack is the point attack, the second the beam; the beam's clock runs at twice the
// tick rate and its variant decides its sweep and length.
TEST(GlassesScene, TheAttacksAlternateBeginningWithThePointAttack) {
  Glasses t;
  EXPECT_EQ(t.pass_until([&] { return t.key("behave") != 0; }, 100), 50);
  EXPECT_EQ(t.key("behave"), 2);
  EXPECT_EQ(t.key("glasses"), 1);
  EXPECT_TRUE(t.body->animation_is("Point Up"));
  EXPECT_EQ(t.key("behave2"), 1);
  // The dash at 50, toward the protagonist.
  EXPECT_EQ(t.pass_until([&] { return t.body->animation_is("Point"); }, 100), 49);
  EXPECT_EQ(t.key("behave2"), 70);
  EXPECT_EQ(t.value(*t.white, N::speed), -1500);
  EXPECT_EQ(t.pass_until([&] { return t.key("behave") == 0; }, 100), 50);
  EXPECT_GE(t.key("behave2"), -20);
  EXPECT_LE(t.key("behave2"), 21);
  EXPECT_TRUE(t.body->animation_is("Default"));
  // The beam: red glasses, the glint at 8 (four passes), the beam at 100.
  t.set_key("behave2", 49);
  t.pass();
  EXPECT_EQ(t.key("behave"), 1);
  EXPECT_EQ(t.key("glasses"), 0);
  EXPECT_TRUE(t.body->animation_is("Red Glasses"));
  EXPECT_EQ(t.key("behave2"), 2);
  t.pass(3);
  EXPECT_EQ(t.key("behave2"), 18);
  EXPECT_EQ(t.beam(), nullptr);
  EXPECT_EQ(t.pass_until([&] { return t.beam() != nullptr; }, 100), 41);
  FrameObject& beam = *t.beam();
  const double s = -1;  // he faces left
  if (t.key("glasses2") == 0) {
    EXPECT_EQ(t.value(beam, H::value10), 67 * s - 90);
    EXPECT_EQ(t.value(beam, H::value12), -110 * s);
    EXPECT_EQ(t.key("endglasses"), 90);
  } else {
    EXPECT_EQ(t.value(beam, H::value10), 90 - 67 * s);
    EXPECT_EQ(t.value(beam, H::value12), 80 * s);
    EXPECT_EQ(t.key("endglasses"), 65);
  }
  EXPECT_EQ(beam.exact_x, 1100 - 30);
  // From 150 "endglasses" runs down at the single rate; then the beam goes.
  const double length = t.key("endglasses");
  const int to_hold = t.pass_until([&] { return t.key("behave2") >= 150; }, 100);
  EXPECT_GT(to_hold, 0);
  EXPECT_EQ(t.pass_until([&] { return t.key("behave") == 0; }, 200), static_cast<int>(length) - 1);
  t.commit();
  EXPECT_EQ(t.beam(), nullptr);
}

TEST(GlassesScene, TheBeamTurnsIntoThePointAttackOnlyWithTheProtagonistBehindHimOnTheGround) {
  for (double air : {1.0, 0.0}) {
    Glasses t;
    t.pass();
    t.set_key("behave", 1);
    t.set_key("behave2", 130);
    t.set_key("endglasses", 50);
    t.value(*t.white, N::direction) = 1;  // he faces right, the protagonist is on his left
    t.body->set_width(static_cast<float>(2 * t.body->image_width()));
    t.value(*t.mother, alt::Mother::air) = air;
    t.pass();
    EXPECT_EQ(t.key("behave"), air == 0 ? 2 : 1) << air;
  }
}

// Weakened at 40 %: he crouches and heals; the companion runs in from 90, reaches him, punches
// at 420, lands on frame 5 (500), and the blow plants the first seed and knocks him away.
TEST(GlassesScene, TheCompanionsPunchPlantsASeedAndHeWalksAgainAt660) {
  Glasses t;
  t.story().set_double_if_absent("100mode", 1);
  t.story().set_double_if_absent("100attacking", 1);
  Sprite* companion = t.npc(npc_kind::shotgun_companion, 500, 600, 4);
  t.value(*companion, N::maxspeed) = 300;
  Sprite* yeska = t.place(type_id::N_Yeska, 500, 600);
  t.pass();
  t.value(*t.white, N::health) = 400;
  t.pass();
  EXPECT_EQ(t.key("behave"), 3);
  EXPECT_EQ(t.key("behave2"), 1);
  EXPECT_TRUE(t.body->animation_is("Crouch"));
  EXPECT_EQ(t.text(*t.white, N::weaknesses), "0,0,0,0,0,0,0");
  EXPECT_EQ(t.story().get_number("100attacking"), 0);
  t.pass();
  EXPECT_DOUBLE_EQ(t.value(*t.white, N::health), 400 + 2 * 500.0 / 60);
  // The run from 90.
  t.set_key("behave2", 90);
  t.pass();
  EXPECT_EQ(t.story().get_number("100mode"), 0);
  EXPECT_EQ(t.value(*companion, N::direction), 1);
  EXPECT_EQ(t.value(*companion, N::speed), 300);
  EXPECT_TRUE(yeska->animation_is("Shotgun Run"));
  // Within 64 pixels he stops beside White and the clock jumps to 400.
  t.value(*companion, N::x) = 1050;
  t.pass();
  EXPECT_EQ(t.key("behave2"), 401);
  EXPECT_EQ(t.value(*companion, N::x), 1100 - 64);
  EXPECT_EQ(t.value(*companion, N::speed), 0);
  EXPECT_TRUE(yeska->animation_is("Default"));
  EXPECT_EQ(t.pass_until([&] { return yeska->animation_is("Punch"); }, 30), 20);
  EXPECT_EQ(t.key("behave2"), 431);
  t.pass();
  EXPECT_EQ(t.key("behave2"), 432) << "no landing before frame 5";
  yeska->force_frame(5);
  t.pass();
  EXPECT_EQ(t.key("behave2"), 501);
  EXPECT_EQ(t.value(t.first(type_id::Scroll), alt::Scroll::shake), 10);
  EXPECT_EQ(t.sounds().back().sound, sound_id::splat);
  const double before = t.value(*t.white, N::health);
  t.pass();
  EXPECT_EQ(t.key("seeds"), 1);
  EXPECT_EQ(t.key("behave2"), 511);
  EXPECT_TRUE(t.body->animation_is("Punched"));
  EXPECT_EQ(t.value(*t.white, N::speed), 800) << "knocked away from the companion on his left";
  EXPECT_DOUBLE_EQ(t.value(*t.white, N::health), before + 500.0 / 60 - 1) << "one seed drains a point a tick";
  // The seed marker at 550, back to walking at 660.
  t.pass(40);
  EXPECT_EQ(t.key("behave2"), 561);
  EXPECT_EQ(t.effects_of(3), 1);
  t.set_key("behave2", 660);
  t.pass();
  EXPECT_EQ(t.key("behave"), 0);
  EXPECT_EQ(t.story().get_number("100mode"), 1);
  // Healed to full in the crouch, he weakens again later and each phase adds one seed.
  t.value(*t.white, N::health) = 300;
  t.pass();
  EXPECT_EQ(t.key("behave"), 3);
}

// The third seed finishes him: 5 more seeds, the protagonist locked facing him; the drain takes
// him to 0 and the actors take the two characters' places for cutscene 2.
TEST(GlassesScene, TheThirdSeedFinishesHimAndHandsOverToTheCutscene) {
  Glasses t;
  Sprite* companion = t.npc(npc_kind::shotgun_companion, 500, 600, 4);
  Sprite* yeska = t.place(type_id::N_Yeska, 500, 600);
  Sprite* actor6 = t.place(type_id::Demo, 0, 0);
  t.value(*actor6, alt::Demo::id) = 6;
  Sprite* actor7 = t.place(type_id::Demo, 0, 0);
  t.value(*actor7, alt::Demo::id) = 7;
  t.pass();
  t.set_key("behave", 3);
  t.set_key("seeds", 2);
  t.set_key("behave2", 500);
  t.value(*t.white, N::health) = 100;
  t.pass();
  EXPECT_EQ(t.key("seeds"), 8);
  EXPECT_EQ(t.value(*t.mother, alt::Mother::direction), 1);
  EXPECT_DOUBLE_EQ(t.value(*t.white, N::health), 100 + 500.0 / 60 - 8) << "healed in the crouch, then drained";
  const int passes = t.pass_until([&] { return !t.f.state<Area03State>().glasses_scene; }, 100);
  EXPECT_EQ(passes, 13);
  EXPECT_TRUE(companion->is_destroyed());
  EXPECT_EQ(actor6->exact_x, yeska->exact_x);
  EXPECT_EQ(t.value(*actor6, alt::Demo::uid), yeska->get_identity_value());
  EXPECT_EQ(actor7->exact_x, t.body->exact_x);
  EXPECT_EQ(t.value(*actor7, alt::Demo::direction), -1);
  EXPECT_EQ(t.text(*actor7, alt::Demo::animation), "Punched");
}

// White's contact box comes on every pass; the protagonist's invincibility after a hit makes a
// second of contact cost the same at any frame rate.
double health_lost_to_white(int fps) {
  area_test::RateStage level(fps, 1280, 640);
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::area) = "vesh";
  level.text(location, alt::LocationObject::room) = "a+";
  level.scene().set_double_if_absent("behave", 0);
  level.scene().set_double_if_absent("behave2", -1e6);  // no attack in the measured time
  Sprite* white = level.place(type_id::NPC, 640, player_test::kFloorTop);
  value(*white, N::type) = isle_box::glasses_fighter;
  value(*white, N::x) = 640;
  value(*white, N::y) = player_test::kFloorTop;
  value(*white, N::health) = 1000;
  value(*white, N::maxhealth) = 1000;
  level.place(type_id::N_White, 640, player_test::kFloorTop);
  level.f.state<Area03State>().glasses_scene = true;
  level.step();
  level.f.state<Area03State>().glasses_scene = true;
  return area_test::health_lost_over(level, fps, 2.0);
}

TEST(GlassesScene, ContactCostsTheSameAtAnyFrameRate) { area_test::expect_same_loss_at_any_rate(health_lost_to_white); }

}  // namespace
