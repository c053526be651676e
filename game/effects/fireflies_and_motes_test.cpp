/*
 * Runs one kind's handler at a time on a small stage and compares the sprites with values worked
 * out by hand. The handlers read `life` but never advance it, so the tests set it themselves to
 * reach a given age. Expected random results come from a copy of the seed taken before the run,
 * and they match only while the handlers draw in the same order. As elsewhere in the effects, the
 * meaning of the numbered values changes with the kind.
 */
#include "game/effects/flourish_test_support.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

#include <cmath>

namespace fireflies_and_motes_test {

namespace E = alt::Effects;
using flourish_test::kDt;
using flourish_test::Stage;

TEST(Fireflies, DrawTheirDirectionOnceBobAndFadeIn) {
  Stage s;
  Sprite* fly = s.effect(effect_kind::firefly, 300, 200);
  uint32_t seed = random_seed();
  // A draw of 0 is turned into -1, since a direction of 0 would leave the firefly without drift or
  // spin.
  const double dir = random_int(seed, 2) == 0 ? -1 : 1;
  s.run(firefly_effect_group, effect_kind::firefly);
  EXPECT_EQ(s.v(fly, E::movedir), dir);
  EXPECT_EQ(s.v(fly, E::variable), 200);
  EXPECT_DOUBLE_EQ(fly->exact_x, 300 + 100 * kDt * dir);
  EXPECT_DOUBLE_EQ(fly->exact_y, 200) << "the bob starts at its base height";
  EXPECT_EQ(s.v(fly, E::angle), 150 * dir);
  // Setting up and the first step happen in the same pass: the clock starts at -10 and is already
  // one tick down, and the opacity has its first share of the fade.
  EXPECT_DOUBLE_EQ(s.v(fly, E::death), -11);
  EXPECT_DOUBLE_EQ(s.v(fly, E::opacity), 150 * kDt);
  EXPECT_EQ(fly->color.a, opacity_to_alpha(150 * kDt));

  s.v(fly, E::life) = 15;  // a quarter of its bob: 32 pixels down
  s.run(firefly_effect_group, effect_kind::firefly);
  EXPECT_EQ(s.v(fly, E::movedir), dir) << "drawn once";
  EXPECT_NEAR(fly->exact_y, 232, 1e-9);
  // From this age on the fade out is set and the fade in no longer applies.
  s.v(fly, E::life) = 150;
  s.run(firefly_effect_group, effect_kind::firefly);
  EXPECT_EQ(s.v(fly, E::subopacity), 150);
}

TEST(Fireflies, LeaveAYellowCopyEverySevenTicks) {
  Stage s;
  Sprite* fly = s.effect(effect_kind::firefly, 300, 200);
  // Any life but 0 skips the setup, which would overwrite the direction, base height, clock and
  // opacity given below.
  s.v(fly, E::life) = 5;
  s.v(fly, E::movedir) = 1;
  s.v(fly, E::variable) = 200;
  // One tick takes the clock to -17, where a copy is due.
  s.v(fly, E::death) = -16;
  s.v(fly, E::opacity) = 40;
  fly->set_angle(33);
  uint32_t seed = random_seed();
  s.run(firefly_effect_group, effect_kind::firefly);
  const std::vector<Sprite*> copies = s.made(type_id::Effects);
  ASSERT_EQ(copies.size(), 1u);
  // The first draw belongs to y and the second to x. Each is 0 to 20, so less 10 the copy lies
  // within 10 pixels of the firefly's new position.
  const int a = random_int(seed, 21), b = random_int(seed, 21);
  Sprite& copy = *copies[0];
  EXPECT_EQ(copy.x, fly->x - 10 + b);
  EXPECT_EQ(copy.y, fly->y - 10 + a);
  EXPECT_EQ(copy.layer->index, 6);
  EXPECT_TRUE(copy.animation_is("Firefly"));
  // The copy is made before the fade-in step of the same pass, so it has 40 and not 42.5.
  EXPECT_EQ(s.v(&copy, E::opacity), 40) << "the opacity the firefly had";
  EXPECT_EQ(s.v(&copy, E::subopacity), 300);
  // The handler writes 150 times the direction into the `angle` value, but the copy takes the
  // angle the sprite is shown at.
  EXPECT_FLOAT_EQ(static_cast<float>(copy.get_angle()), 33.0f) << "its display angle";
  EXPECT_EQ(std::make_tuple(copy.color.r, copy.color.g, copy.color.b), std::make_tuple(255, 255, 0));
  EXPECT_EQ(s.v(fly, E::death), -10);
  // Six ticks from -10 reach -16, one short of the next copy.
  for (int pass = 0; pass < 6; ++pass) s.run(firefly_effect_group, effect_kind::firefly);
  EXPECT_TRUE(s.made(type_id::Effects).empty());
  s.run(firefly_effect_group, effect_kind::firefly);
  EXPECT_EQ(s.made(type_id::Effects).size(), 1u) << "the seventh tick";
}

TEST(MoteChains, EachSegmentAddsTheNextBentUntilTheCountIsUsed) {
  Stage s;
  Sprite* first = s.effect(effect_kind::mote_chain, 300, 200, 3);
  first->set_animation("Default2");
  first->set_angle(10);
  // Two more segments may follow, their frames start from 1, and each turns by one step of 45
  // degrees.
  s.v(first, E::variable) = 2;
  s.v(first, E::variable2) = 1;
  s.v(first, E::variable3) = 1;
  s.run(mote_chain_group, effect_kind::mote_chain);
  EXPECT_TRUE(s.made(type_id::Effects).empty()) << "a segment acts one tick after it appears";
  s.v(first, E::life) = 1;
  uint32_t seed = random_seed();
  s.run(mote_chain_group, effect_kind::mote_chain);
  // The draws must be replayed in this order: two for the spark's y, two for its x, then one for
  // the next segment's frame. On each axis the spark lies 0 to 15 pixels before and 0 to 32 past
  // the action point.
  const int r1 = random_int(seed, 16), r2 = random_int(seed, 33), r3 = random_int(seed, 16), r4 = random_int(seed, 33);
  const int frame = 1 + random_int(seed, 3);
  const std::vector<Sprite*> made = s.made(type_id::Effects);
  ASSERT_EQ(made.size(), 2u);
  const int px = first->action_point_x(0), py = first->action_point_y(0);
  EXPECT_EQ(made[0]->x, px - r3 + r4);
  EXPECT_EQ(made[0]->y, py - r1 + r2);
  EXPECT_EQ(s.v(made[0], E::subopacity), 800);
  Sprite& next = *made[1];
  EXPECT_EQ(next.x, px);
  EXPECT_EQ(next.layer->index, 3);
  EXPECT_EQ(s.v(&next, E::type), effect_kind::mote_chain);
  EXPECT_TRUE(next.animation_is("Default2"));
  EXPECT_EQ(next.get_frame(), frame);
  EXPECT_EQ(s.v(&next, E::variable), 1);
  // The starting 10 degrees plus one bend of 45.
  EXPECT_FLOAT_EQ(static_cast<float>(next.get_angle()), 55.0f);
  EXPECT_EQ(s.v(first, E::subopacity), 800);
  EXPECT_EQ(s.v(first, E::variable4), 1);
  s.run(mote_chain_group, effect_kind::mote_chain);
  EXPECT_TRUE(s.made(type_id::Effects).empty()) << "once";

  s.v(&next, E::life) = 1;
  // With no count left the segment still starts its fade, but makes neither a spark nor a
  // successor.
  s.v(&next, E::variable) = 0;
  s.run(mote_chain_group, effect_kind::mote_chain);
  EXPECT_TRUE(s.made(type_id::Effects).empty()) << "the last segment adds nothing";
  EXPECT_EQ(s.v(&next, E::subopacity), 800);
}

TEST(SwitchingParticles, TravelTheirPathAndAllReverseOnTheSwitch) {
  Stage s;
  Sprite* a = s.effect(effect_kind::switch_stream_particle);
  Sprite* b = s.effect(effect_kind::switch_stream_particle);
  Sprite* at_start = s.effect(effect_kind::switch_stream_particle);
  // `variable` is the place on a path of length `variable2`, and the sign of `variable3` chooses
  // the way along it. At 600 a second a pass covers 10, so 50 becomes 40 for one particle and 60
  // for the other.
  for (Sprite* p : {a, b}) {
    s.v(p, E::variable) = 50;
    s.v(p, E::variable2) = 100;
    s.v(p, E::variable3) = 1;
    s.v(p, E::movespeed) = 600;
    s.v(p, E::movedir) = 90;
  }
  s.v(b, E::variable3) = -1;
  s.run(switching_particle_group, effect_kind::switch_stream_particle);
  EXPECT_DOUBLE_EQ(s.v(a, E::variable), 40);
  EXPECT_DOUBLE_EQ(s.v(b, E::variable), 60);
  EXPECT_TRUE(at_start->is_destroyed()) << "made at 0 of its path";
  // The handler tests that the key exists and does not remove it, so each later run reverses the
  // particles again.
  s.level.scene().set_int_if_absent("polarityswitch", 1);
  s.run(switching_particle_group, effect_kind::switch_stream_particle);
  EXPECT_DOUBLE_EQ(s.v(a, E::variable), 50);
  EXPECT_EQ(s.v(a, E::movedir), -90);
  EXPECT_DOUBLE_EQ(s.v(b, E::variable), 50);
  // The second reversal makes the particle travel down again, from 115 to 105, which is still
  // beyond its path of 100, so it is destroyed. The other one goes from 50 to 60 and stays.
  s.v(a, E::variable) = 115;
  s.run(switching_particle_group, effect_kind::switch_stream_particle);
  EXPECT_EQ(s.v(a, E::variable3), 1) << "reversed again while the key stays";
  EXPECT_TRUE(a->is_destroyed());
  EXPECT_FALSE(b->is_destroyed());
}

}  // namespace
