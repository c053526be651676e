#include <cmath>

#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace door_openers_test {

using gadget_test::Stage;
using namespace alt::Gadget::DoorOpener;

// A cog linked to id 5, and a wrench hit box of an attack on it.
struct CogStage : Stage {
  CogStage() {
    cog = gadget(gadget_kind::door_opener, 400, 300);
    v(cog, link_id) = 5;
    v(&mother(), alt::Mother::direction) = 1;
  }
  Sprite* hit(int attack) {
    Sprite* h = level.place(type_id::Randoms, cog->exact_x, cog->exact_y);
    v(h, alt::Randoms::type) = random_type::hitbox;
    v(h, alt::Randoms::HitBox::attack) = attack;
    return h;
  }
  void pass() {
    each(door_opener_events, cog);
    level.f.frame_counter += 1;
  }
  std::string& interact() { return level.text(tavik(), alt::Tavik::interact); }
  Sprite* cog = nullptr;
};

TEST(DoorOpeners, ASpinWritesTheTriggerSpinsTheCogAndSparks) {
  CogStage s;
  Sprite* spin = s.hit(attack_kind::wrench_spin);
  s.pass();
  EXPECT_EQ(s.interact(), "5,roadblock,1");
  EXPECT_EQ(s.v(s.cog, cooldown), 7 - 1) << "7, then one tick of the cooldown";
  ASSERT_EQ(s.level.sounds().size(), 1u);
  EXPECT_EQ(s.level.sounds()[0].sound, 20);
  EXPECT_GE(s.level.sounds()[0].frequency, 1.8f);
  EXPECT_LE(s.level.sounds()[0].frequency, 2.0f);
  ASSERT_EQ(s.made(type_id::Effects).size(), 1u);
  Sprite* spark = s.made(type_id::Effects)[0];
  EXPECT_EQ(s.v(spark, alt::Effects::type), effect_kind::streak);
  EXPECT_EQ(spark->layer->index, level_layer::collisions);
  EXPECT_NEAR(std::hypot(s.v(spark, alt::Effects::x) - 400, s.v(spark, alt::Effects::y) - 300), 8, 1e-9);
  // Spinning against the facing at 500 degrees a second, slowing by 500 each second.
  EXPECT_NEAR(s.v(s.cog, spin_speed), -500 + 500.0 / 60, 1e-9);
  EXPECT_NEAR(s.cog->display_angle, 360 - 500.0 / 60, 1e-3);
  s.interact().clear();
  for (int i = 0; i < 5; ++i) s.pass();
  EXPECT_TRUE(s.interact().empty()) << "the cooldown ignores the hit box still there";
  spin->destroy();
  s.level.f.flush_destroyed();
  for (int i = 0; i < 60 && s.v(s.cog, spin_speed) != 0; ++i) s.pass();
  EXPECT_EQ(s.v(s.cog, spin_speed), 0);
  EXPECT_EQ(s.v(s.cog, cooldown), 0);
}

TEST(DoorOpeners, ALockedCogOrOneCoolingDownIgnoresHits) {
  for (const bool locked : {true, false}) {
    CogStage s;
    if (locked) s.v(s.cog, disabled) = 1;
    if (!locked) s.v(s.cog, cooldown) = 0.5;
    s.hit(attack_kind::wrench_spin);
    s.pass();
    EXPECT_TRUE(s.interact().empty()) << locked;
    EXPECT_EQ(s.v(s.cog, spin_speed), 0);
  }
}

// A swing jiggles the cog by up to 5 degrees; a swing that goes on over consecutive passes
// jiggles it once, even when nothing else holds it back.
TEST(DoorOpeners, ASwingOnlyJigglesOncePerSwing) {
  CogStage s;
  s.hit(attack_kind::wrench_swing);
  s.pass();
  EXPECT_TRUE(s.interact().empty());
  const double angle = s.cog->display_angle;
  EXPECT_TRUE(angle <= 5 || angle >= 355);
  EXPECT_EQ(s.sounds_of(58), 1);
  ASSERT_EQ(s.made(type_id::Effects).size(), 1u);
  EXPECT_TRUE(s.made(type_id::Effects)[0]->animation_is("Smoke 1"));
  s.v(s.cog, cooldown) = 0;
  s.pass();
  EXPECT_EQ(s.sounds_of(58), 1) << "the same swing";
  s.level.f.frame_counter += 1;  // a pass without the swing's hit
  s.pass();
  EXPECT_EQ(s.sounds_of(58), 2) << "a new swing";
}

}  // namespace
