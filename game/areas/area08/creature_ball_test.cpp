// The creature's ball attack: its phases from the curl to the unroll, the drop that faces the
// protagonist, the contact hit from the ball itself, and the knock-backs with their cooldown.

#include <gtest/gtest.h>

#include "game/areas/area08/area08_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace creature_ball_test {

using area08_test::Stance;
namespace B = alt::BossPart::CityCreature;

// A standing creature curled into the ball form, the protagonist on the ground ahead of it.
struct Ball : Stance {
  Ball() : Stance(CreatureAnimation::idle) {
    set_key("mo_ball", 2);
    set_key("mo_ball2", 0);
    set_key("mo_animvar2", 0);
    mother->set_position(key("mo_mainx") + 700, key("mo_ground"));
  }
  void roll(int passes = 1) {
    for (int i = 0; i < passes; ++i) {
      call([&] {
        with_kept(f, type_id::BossPart, SelectionStart::select_all,
                  [](FrameObject& p) { return ::value(p, B::kind) >= creature_part::ball; },
                  [&](InstanceList&) { run_creature_ball_attack(f); });
      });
      commit();
    }
  }
  // Passes until the phase clock reaches `phase` (at most 2000).
  int passes_until(double phase) {
    int n = 0;
    while (key("mo_ball2") < phase && key("mo_ball") == 2 && n < 2000) {
      roll();
      ++n;
    }
    return n;
  }
  int hits() {
    int n = 0;
    for (FrameObject* r : all(type_id::Randoms)) {
      n += !r->is_destroyed() && value(*r, alt::Randoms::type) == random_type::hitbox &&
                   value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist
               ? 1
               : 0;
    }
    return n;
  }
};

// Curl (10 to 190 degrees at 300 a second: 36 passes), drop to 200 above the ground facing the
// protagonist, roll out beyond the arena, hop, curl again and unroll into a jump from 0.3.
TEST(CreatureBall, CurlsDropsRollsOutAndUnrollsIntoAJump) {
  Ball city;
  const double ground = city.key("mo_ground");
  EXPECT_EQ(city.passes_until(200), 36);
  EXPECT_EQ(city.key("mo_ballsizex"), 0);
  EXPECT_LT(city.key("mo_ball3"), 0);  // falling from -800
  city.passes_until(500);
  EXPECT_EQ(city.key("mo_bally"), ground - 200);
  EXPECT_EQ(city.key("mo_maind"), 1);
  city.roll(60);
  EXPECT_EQ(city.key("mo_ball3"), 600);  // the top speed
  EXPECT_EQ(city.key("mo_mainx"), city.key("mo_ballx") - 10);  // where it was before this pass's roll
  city.passes_until(800);
  EXPECT_GT(city.key("mo_ballx"), city.key("mo_limitr") + 1040);
  city.passes_until(900);
  EXPECT_EQ(city.key("mo_ball3"), -1200 + 4500 / 60.0);  // the hop out
  // The hop's top (-100) comes 14 passes later; the curl to unroll takes 36 more.
  EXPECT_EQ(city.passes_until(2000), 50);
  EXPECT_EQ(city.key("mo_ball"), 0);
  EXPECT_EQ(city.animation(), static_cast<int>(CreatureAnimation::jump));
  EXPECT_EQ(city.key("mo_jump2"), 0.3);
  EXPECT_EQ(city.key("mo_jumpheight"), 500);
  EXPECT_EQ(city.key("mo_mainx"), city.key("mo_ballx"));
  for (FrameObject* p : city.all(type_id::BossPart)) {
    if (value(*p, B::kind) >= creature_part::ball) {
      EXPECT_FALSE(p->is_visible());
    }
  }
}

// Landing right on the protagonist's x it faces right and rolls backwards at 300.
TEST(CreatureBall, ADropOnTheProtagonistsXFacesRightAndRollsBackwards) {
  Ball city;
  city.set_key("mo_ball2", 201);
  city.set_key("mo_ball3", 0);
  city.set_key("mo_ballx", 4500);
  city.set_key("mo_bally", city.key("mo_ground") - 201);
  city.mother->set_position(4500, city.key("mo_ground"));
  city.set_key("mo_maind", -1);
  city.roll();
  EXPECT_EQ(city.key("mo_ball2"), 500);
  EXPECT_EQ(city.key("mo_maind"), 1);
  EXPECT_EQ(city.key("mo_ball3"), -300 + 1000 / 60.0);  // the roll speeds it up in the same pass
}

// The ball hurts when the protagonist's centre is within 240 pixels, in any phase, as long as any
// effect exists in the room: the contact test runs over the effects, one destroyed earlier in the
// pass included.
TEST(CreatureBall, TheBallHurtsWithinItsReachWhileAnyEffectExists) {
  Ball city;
  city.roll();
  EXPECT_EQ(city.hits(), 0);
  for (FrameObject* e : city.all(type_id::Effects)) e->destroy();
  city.f.flush_destroyed();  // gone at the end of an earlier pass
  city.mother->set_position(city.key("mo_ballx") + 100, city.key("mo_bally") + 50);
  city.roll();
  EXPECT_EQ(city.hits(), 0) << "no effect in the room";
  city.place(type_id::Effects, 0, 0)->destroy();
  city.roll();
  EXPECT_EQ(city.hits(), 1) << "the effect destroyed earlier in the pass is still listed";
}

// Knock-backs while rolling: a charged hit pushes the ball back (never faster than 500) and then
// none counts for 15 ticks; a missile is used up by its hit.
TEST(CreatureBall, KnockBacksAreCappedCooledDownAndUseUpAMissile) {
  Ball city;
  city.set_key("mo_ball2", 600);
  city.set_key("mo_ball3", 400);
  city.set_key("mo_ballx", 4400);
  city.set_key("mo_bally", 300);
  auto attack = [&](double damage_type) {
    Sprite* r = city.place(type_id::Randoms, city.key("mo_ballx") + 100, 300);
    value(*r, alt::Randoms::type) = random_type::hitbox;
    value(*r, alt::Randoms::HitBox::damage) = 10;
    value(*r, alt::Randoms::HitBox::target) = hit_target::everyone;
    value(*r, alt::Randoms::damagetype) = damage_type;
  };
  attack(damage_type::charged);
  city.roll();
  EXPECT_EQ(city.key("mo_ball3"), -500);
  EXPECT_EQ(city.key("mo_multihits"), 15);
  const double before = city.key("mo_ball3");
  attack(damage_type::charged);
  city.roll();
  EXPECT_NEAR(city.key("mo_ball3"), before + 1000 / 60.0, 1e-9);  // only the roll's acceleration
  city.scene().remove("mo_multihits");
  Sprite* missile = city.place(type_id::PlayerShot, city.key("mo_ballx"), 300);
  value(*missile, alt::PlayerShot::kind) = player_shot_kind::missile;
  value(*missile, alt::PlayerShot::life) = 50;
  value(*missile, alt::PlayerShot::kind_state_b) = 0;
  city.roll();
  EXPECT_EQ(city.key("mo_ball3"), -500);
  EXPECT_EQ(city.value(*missile, alt::PlayerShot::kind_state_b), -1);
}

}  // namespace
