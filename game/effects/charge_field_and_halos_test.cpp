/*
 * Puts charge fields or halos into a small level, runs their effect group one pass at a time and
 * compares stored values, sounds and newly made effects with numbers worked out beforehand.
 * FieldStage and HaloStage do the placing and run the pass, while the tests write the other inputs
 * straight into the objects' variables. Timers gain one per pass, so a start value just below a
 * threshold makes the next event fall on a known pass.
 */
#include "game/effects/flourish_test_support.h"

#include <cmath>

#include "game/effects/projectile_steps.h"
#include "runtime/platform/images.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace charge_field_and_halos_test {

namespace E = alt::Effects;
namespace Arm = alt::PlayerArm;
using flourish_test::kDt;
using flourish_test::Stage;

// With the Mother at (400, 500) the feed point lies at (400, 452), 48 pixels higher. Fields are
// placed relative to that point, so dx and dy give the distance that is held against the radius.
struct FieldStage : Stage {
  FieldStage() {
    arm = &level.first(type_id::PlayerArm);
    mother().set_position(400, 500);
  }
  // The radius goes into variable5 and the remaining ticks into variable. With the default of 300
  // a field 200 away feeds and one 400 away does not.
  Sprite* field(double dx, double dy, double radius = 300, double time = 600) {
    Sprite* f = effect(effect_kind::charge_field, 400 + dx, 452 + dy);  // from the feed point
    v(f, E::variable5) = radius;
    v(f, E::variable) = time;
    return f;
  }
  void tick() { run(charge_field_effects_group, effect_kind::charge_field); }
  FrameObject* arm = nullptr;
};

// Two passes take the timer from 8.5 to 9.5 and then to 10.5; passing 10 pays out 150 and leaves
// 0.5. Two fields stand in the level, yet the timer moves by one a pass and a single portion is
// paid.
TEST(ChargeField, TopsUpACharged150EveryTenTicksWithinItsRadius) {
  FieldStage s;
  Sprite* near = s.field(200, 0);
  s.field(400, 0);  // out of reach
  s.v(s.arm, Arm::overdrive) = 1000;
  s.v(s.arm, Arm::charge_field_timer) = 8.5;
  s.tick();
  EXPECT_EQ(s.v(s.arm, Arm::overdrive), 1000);
  s.tick();
  EXPECT_EQ(s.v(s.arm, Arm::overdrive), 1150);
  EXPECT_DOUBLE_EQ(s.v(s.arm, Arm::charge_field_timer), 0.5);
  EXPECT_EQ(s.sounds_of(18), 1);
  std::vector<Sprite*> made = s.made(type_id::Effects);
  ASSERT_EQ(made.size(), 2u) << "the flash and the spark";
  EXPECT_EQ(std::make_pair(made[1]->x, made[1]->y), std::make_pair(400, 452));
  EXPECT_EQ(made[1]->layer->index, 3);
  EXPECT_EQ(s.v(made[1], E::movespeed), 800);
  EXPECT_EQ(s.v(made[1], E::movedir), 0) << "towards the field";
  // At 800 pixels a second the spark covers 800 / 60 = 13.33 pixels a tick, so its life of 200 /
  // 13.33 = 15 ticks ends as it reaches the field.
  EXPECT_NEAR(s.v(made[1], E::death), 200 / 13.333333, 1e-4);
  EXPECT_EQ(made[0]->layer->index, 2);

  // The timer is set well past 10, so the overdrive of 999 is what stops the payment here.
  s.v(s.arm, Arm::overdrive) = 999;
  s.v(s.arm, Arm::charge_field_timer) = 20;
  s.tick();
  EXPECT_EQ(s.v(s.arm, Arm::overdrive), 999) << "not charged";
  // The field's own time runs down by one a pass, whether or not it feeds.
  EXPECT_EQ(s.v(near, E::variable), 600 - 3);
}

// The feed test reads the radius before the default is filled in. The first pass therefore sees 0
// and pays nothing although the timer stands at 20; the second sees 640 and pays.
TEST(ChargeField, ARadiusOfZeroBecomes640AfterTheFirstFeedTest) {
  FieldStage s;
  Sprite* f = s.field(100, 0, 0);
  s.v(s.arm, Arm::overdrive) = 1000;
  s.v(s.arm, Arm::charge_field_timer) = 20;
  s.tick();
  EXPECT_EQ(s.v(s.arm, Arm::overdrive), 1000);
  EXPECT_EQ(s.v(f, E::variable5), 640);
  s.tick();
  EXPECT_EQ(s.v(s.arm, Arm::overdrive), 1150);
}

TEST(ChargeField, HumsNoLouderThanMinus18AndFadesWhenItsTimeIsUp) {
  FieldStage s;
  FrameObject& anchor = s.level.first(type_id::ViewAnchor);
  anchor.set_position(0, 0);
  Sprite* f = s.effect(effect_kind::charge_field, 640 + 900, 360);  // 900 from the view's centre
  // One tick of time left: the first pass brings it to 0, so the fade values can be checked
  // together with the first hum.
  s.v(f, E::variable) = 1;
  s.tick();
  EXPECT_EQ(s.sounds_of(62), 1);
  EXPECT_FLOAT_EQ(static_cast<float>(s.v(f, E::variable3)), -900.0f / 30.0f);
  // The hum timer goes from 0 to 1, plays and pays back 14, which leaves -13. Thirteen more passes
  // bring it to 0, where the second hum falls.
  EXPECT_DOUBLE_EQ(s.v(f, E::variable2), 1 - 14);
  EXPECT_EQ(s.v(f, E::subopacity), 400);
  EXPECT_EQ(s.v(f, E::resize), -600);
  for (int i = 0; i < 13; ++i) s.tick();
  EXPECT_EQ(s.sounds_of(62), 2) << "every 14 ticks";
  // At distance 0 the rule of -distance / 30 would give 0, so the cap of -18 shows. Fourteen
  // passes are enough to include another hum.
  f->set_position(640, 360);
  for (int i = 0; i < 14; ++i) s.tick();
  EXPECT_EQ(s.v(f, E::variable3), -18);
}

// A halo finds its host through the number in movedir: negative values stand for the protagonist's
// two halos, positive ones for the id of a hosting object.
struct HaloStage : Stage {
  Sprite* halo(double host) {
    Sprite* h = effect(effect_kind::halo, 10, 10, 5);
    h->set_animation("Subtractive");
    v(h, E::movedir) = host;
    return h;
  }
  void follow() { run(halo_effects_group, effect_kind::halo); }
};

// Follows the large halo (-1) from its making through the loss of charge, then checks that the
// small one (-2) takes its place. While the large halo exists, keep_protagonist_halo adds nothing.
TEST(Halos, TheProtagonistsHalosAreMadeOnceAndFollowIt) {
  HaloStage s;
  s.level.story().set_int_if_absent("subtractive", 1);
  FrameObject* arm = &s.level.first(type_id::PlayerArm);
  s.v(arm, Arm::overdrive) = 1200;
  s.level.call(add_charge_halo);
  std::vector<Sprite*> made = s.made(type_id::Effects);
  ASSERT_EQ(made.size(), 1u);
  Sprite& charge = *made[0];
  EXPECT_EQ(s.v(&charge, E::movedir), -1);
  EXPECT_EQ(charge.layer->index, 5);
  EXPECT_NEAR(charge.get_width(), 2.2 * charge.image_width(), 1e-3);
  EXPECT_EQ(s.v(&charge, E::variable6), charge.image_height());
  EXPECT_EQ(s.v(&charge, E::variable), 1);
  s.level.call([&] {
    global_number(s.level.f, global_value::scratch_counter) = 0;
    keep_protagonist_halo(s.level.f);
  });
  EXPECT_TRUE(s.made(type_id::Effects).empty()) << "a protagonist halo is there";

  // Facing left turns the halo's x offset to -76, while its y stays that of the protagonist's
  // centre.
  s.v(&s.mother(), alt::Mother::direction) = -1;
  s.follow();
  const ProtagonistCentre c = protagonist_centre(s.level.f);
  EXPECT_EQ(charge.exact_x, s.mother().exact_x - 76);
  EXPECT_EQ(charge.exact_y, c.y);
  EXPECT_EQ(s.v(&charge, E::opacity), 100);
  EXPECT_EQ(s.v(&charge, E::variable8), 1);

  // Below 1000 the halo stops pulsing (variable 0) and shrinks instead of disappearing at once.
  s.v(arm, Arm::overdrive) = 900;
  s.follow();
  EXPECT_EQ(s.v(&charge, E::variable), 0);
  EXPECT_EQ(s.v(&charge, E::resize), -3000);
  charge.destroy();
  // The step takes the destroyed halo out of the object lists, so that the next call finds no
  // protagonist halo and makes one.
  s.level.step();  // gone from the lists
  s.level.call([&] {
    global_number(s.level.f, global_value::scratch_counter) = 0;
    keep_protagonist_halo(s.level.f);
  });
  made = s.made(type_id::Effects);
  ASSERT_EQ(made.size(), 1u) << "the small halo";
  EXPECT_EQ(s.v(made[0], E::movedir), -2);
  EXPECT_EQ(made[0]->color.a, 127);
  EXPECT_NEAR(made[0]->get_width(), 0.2 * made[0]->image_width(), 1e-3);
}

TEST(Halos, HostedHalosFollowALampAnNpcOrAShotAndGoWithIt) {
  HaloStage s;
  Sprite* lamp = s.level.place(type_id::Gadget, 300, 200);
  s.v(lamp, alt::Gadget::kind) = gadget_kind::lamp;
  s.v(lamp, alt::Gadget::id) = 5;
  Sprite* npc = s.level.place(type_id::NPC, 600, 400);
  s.v(npc, alt::NPC::id) = 6;
  Sprite* shot = s.level.place(type_id::PlayerShot, 800, 100);
  s.v(shot, alt::PlayerShot::shot_id) = 3;
  Sprite* on_lamp = s.halo(5);
  Sprite* on_npc = s.halo(6);
  // Shots have a number range of their own: 10000 plus the shot_id, here 10000 + 3. Lamps and NPCs
  // are found by their plain id.
  Sprite* on_shot = s.halo(10003);
  // No object carries id 7, so this halo must go in the first pass.
  Sprite* lost = s.halo(7);
  s.follow();
  EXPECT_EQ(std::make_pair(on_lamp->exact_x, on_lamp->exact_y), std::make_pair(380.0, 216.0));
  EXPECT_EQ(std::make_pair(on_npc->exact_x, on_npc->exact_y), std::make_pair(600.0, 400 - npc->get_height() / 2));
  EXPECT_FLOAT_EQ(static_cast<float>(on_shot->exact_x), (shot->get_box_edge(BoxEdge::left) + shot->get_box_edge(BoxEdge::right)) / 2.0f);
  EXPECT_TRUE(lost->is_destroyed());
  EXPECT_FALSE(on_npc->is_destroyed());

  // A negative width mirrors the lamp, and the halo's x offset of 80 changes sides with it: 300 +
  // 80 = 380 becomes 300 - 80 = 220.
  lamp->set_width(static_cast<float>(-lamp->image_width()));  // mirrored to the left
  shot->destroy();
  s.follow();
  EXPECT_EQ(on_lamp->exact_x, 220);
  EXPECT_FALSE(on_shot->is_destroyed()) << "a destroyed shot stays listed until the next update";
  s.level.step();
  EXPECT_TRUE(on_shot->is_destroyed());
}

// From 1.5 the timer passes 2 in the first call and flips variable5 to 1, the full size. The next
// flip takes two more calls and gives the smaller, slightly fainter phase. Host number 0 keeps the
// halo alive without a host.
TEST(Halos, APulsingHaloBreathesEveryTwoTicks) {
  HaloStage s;
  Sprite* h = s.halo(0);
  s.v(h, E::variable) = 1;
  s.v(h, E::variable6) = 50;
  s.v(h, E::opacity) = 80;
  s.v(h, E::variable4) = 1.5;
  s.follow();
  EXPECT_EQ(s.v(h, E::variable5), 1);
  EXPECT_NEAR(h->get_height(), 50, 1e-3);
  EXPECT_EQ(h->color.a, opacity_to_alpha(80));
  EXPECT_NEAR(h->get_width(), h->image_width() * 50.0 / h->image_height(), 1e-3);
  s.follow();
  s.follow();
  EXPECT_EQ(s.v(h, E::variable5), 0);
  EXPECT_NEAR(h->get_height(), 48, 1e-3);
  EXPECT_EQ(h->color.a, opacity_to_alpha(80 * 0.99));
}

TEST(Halos, AHaloWithoutImageHeightIsNotDrawn) {
  HaloStage s;
  Sprite* h = s.halo(0);
  s.v(h, E::variable) = 1;
  s.v(h, E::variable4) = 2;
  s.v(h, E::variable6) = 50;
  // An image of no height: the width rule has no proportion.
  const int16_t height = h->image->height;
  // The width follows from the height times the image's proportion, which would divide by this 0.
  // The true height is put back before the checks, since the image itself was changed.
  h->image->height = 0;
  s.follow();
  h->image->height = height;
  EXPECT_FALSE(h->is_visible());
  EXPECT_FALSE(std::isnan(h->get_width()));
}

}  // namespace
