/*
 * Fires single shots through setup_player_shot on a gun stage and reads back what the shot, the
 * arm and the scene were given. The stage first sets the arm's aim and charge clock, because the
 * setup takes the charged release and the muzzle from there, and commits the new objects before
 * the checks. The tests go from the plain numbers of the kinds to the cases that depend on
 * surroundings: stack items, roulette, walls, magnets and darkness.
 */
#include <gtest/gtest.h>

#include "game/player/shot_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace shot_kinds_test {

using namespace shot_test;

class KindStage : public GunStage {
 public:
  // A new shot of the bullet type at the muzzle, made as the gun makes it (a charged release
  // negates the kind).
  Sprite* fire(int bullet, bool charged, float angle = 0) {
    arm_value(A::aim_angle) = angle;
    arm_value(A::charge_clock) = charged ? -1 : 0;
    // Speed and life start at 0, so a value found later was written by the setup. The ray's speed
    // stays at this 0.
    Sprite* s = shot(bullet, box().exact_x + 48, box().exact_y - 68, angle, 0, 0);
    call(setup_player_shot, *s);
    commit();
    return s;
  }
};

TEST(ShotKinds, EachKindGetsItsSpeedLifeHeatAndCooldown) {
  struct Case {
    const char* name;
    int bullet;
    bool charged;
    int kind;
    double speed, life, heat, cooldown;
  };
  const Case cases[] = {
      {"standard", 1, false, 1, 847, 300, 0, 8},
      {"charged", 1, true, -1, 600, 15, 1001, 0},
      {"missile", 2, true, -2, 1000, 9999, 1001, 0},
      {"usurper", 3, false, 3, 1100, 25, 300, 16},
      {"ray", 3, true, -3, 0, 1500, 1001, 0},
  };
  // Each case gets a stage of its own, since heat, cooldown and the wrench's wait would otherwise
  // carry over to the next kind.
  for (const Case& c : cases) {
    KindStage stage;
    Sprite* s = stage.fire(c.bullet, c.charged);
    EXPECT_EQ(stage.value(*s, S::kind), c.kind) << c.name;
    EXPECT_EQ(stage.value(*s, S::speed), c.speed) << c.name;
    EXPECT_EQ(stage.value(*s, S::life), c.life) << c.name;
    EXPECT_EQ(stage.arm_value(A::heat), c.heat) << c.name;
    EXPECT_EQ(stage.arm_value(A::fire_cooldown), c.cooldown) << c.name;
    EXPECT_EQ(stage.t(alt::Tavik::kickback), c.charged ? 1 : 0) << c.name;
    EXPECT_EQ(stage.scene().has("lockwrench_away"), c.charged) << c.name;
  }
}

TEST(ShotKinds, FastFireItemsShortenTheCooldownAndRouletteEightOverheats) {
  KindStage stage;
  stage.stack_slots({stack_slot_item::fast_fire, stack_slot_item::fast_fire});
  stage.fire(1, false);
  EXPECT_EQ(stage.arm_value(A::fire_cooldown), 5);
  stage.story().set_double_if_absent("roulette_mode", 1);
  stage.story().set_double_if_absent("roulette_type", 8);
  stage.fire(1, false);
  // The first shot was fired before the roulette was set and adds no heat, so the whole 1001 comes
  // from the second.
  EXPECT_EQ(stage.arm_value(A::heat), 1001);
}

TEST(ShotKinds, TheRayIsInvisibleRaisedAndCoolsAtItsOwnRate) {
  KindStage stage;
  const double y = stage.box().exact_y - 68;
  Sprite* ray = stage.fire(3, true);
  EXPECT_FALSE(ray->flags & kFlagVisible);
  EXPECT_EQ(ray->exact_y, y - 4);
  EXPECT_EQ(stage.arm_value(A::cool_rate), 500);
  EXPECT_TRUE(ray->animation_is("Usurp Detect"));
}

// The bomb becomes a thrown explosive at once; held long, it flies farther; thrown inside a wall,
// it starts at the protagonist's chest.
TEST(ShotKinds, TheBombIsThrownAsAnExplosive) {
  // The vertical speed is negative upward, so even a level throw starts with -40 from the lift.
  struct Case {
    const char* name;
    float aim;
    bool far, in_wall;
    double speed, speed2;
  };
  const Case cases[] = {
      {"ahead", 0, false, false, 600, -40},
      {"far", 0, true, false, 900, -40},
      {"up", 270, false, false, 0, -940},
      {"into a wall", 0, false, true, 600, -40},
  };
  for (const Case& c : cases) {
    KindStage stage;
    // The value 0 is deliberate: the key only has to exist for the far throw.
    if (c.far) stage.scene().set_double_if_absent("halfchub", 0);
    const double bx = stage.box().exact_x, by = stage.box().exact_y;
    // The wall covers x from 30 to 70 ahead of the box and y from 100 to 40 above its feet. The
    // bomb's start, 48 ahead and 60 up, falls inside it.
    if (c.in_wall) stage.solid(bx + 30, by - 100, 40, 60);
    Sprite* s = stage.fire(2, false, c.aim);
    EXPECT_TRUE(s->is_destroyed()) << c.name;
    std::vector<FrameObject*> npcs = stage.bombs();
    ASSERT_EQ(npcs.size(), 1u) << c.name;
    FrameObject& bomb = *npcs[0];
    EXPECT_NEAR(stage.value(bomb, alt::NPC::speed), c.speed, 1e-9) << c.name;
    EXPECT_NEAR(stage.value(bomb, alt::NPC::speed2), c.speed2, 1e-9) << c.name;
    EXPECT_EQ(stage.text(bomb, alt::NPC::data), "0,40,100,150") << c.name;
    EXPECT_EQ(stage.arm_value(A::heat), 1001) << c.name;
    if (c.in_wall) {
      EXPECT_EQ(bomb.exact_x, bx) << c.name;
      EXPECT_EQ(bomb.exact_y, by - 60) << c.name;
    }
  }
}

// A shot within a magnet's reach turns straight at it; a charged one snaps to a right angle and
// its muzzle effects follow the magnet.
TEST(ShotKinds, AMagnetInReachTurnsTheShot) {
  for (bool charged : {false, true}) {
    KindStage stage;
    // The magnet is 100 right of the shot and 100 above it, about 141 pixels away and so within
    // its reach of 200.
    const double mx = stage.box().exact_x + 48 + 100, my = stage.box().exact_y - 68 - 100;
    Sprite* magnet = stage.place(type_id::Effects, mx, my);
    stage.value(*magnet, alt::Effects::type) = effect_kind::charge_field;
    stage.value(*magnet, alt::Effects::variable5) = 200;
    Sprite* s = stage.fire(1, charged);
    // The direction to the magnet is -45 degrees, read back as 315. The charged shot rounds this
    // up: 315 / 90 + 0.5 = 4, and four right angles are a full turn, read back as 0.
    EXPECT_FLOAT_EQ(static_cast<float>(s->get_angle()), charged ? 0.0f : 315.0f) << charged;
    if (charged) {
      EXPECT_NE(stage.arm_value(A::aim_angle), 0);
    }
  }
  KindStage far;
  // About 552 pixels ahead of the shot, well beyond the reach of 200, so the shot keeps its angle.
  Sprite* magnet = far.place(type_id::Effects, far.box().exact_x + 600, far.box().exact_y);
  far.value(*magnet, alt::Effects::type) = effect_kind::charge_field;
  far.value(*magnet, alt::Effects::variable5) = 200;
  EXPECT_EQ(far.fire(1, false)->get_angle(), 0);
}

TEST(ShotKinds, ShotsMakeALightRingOnlyInTheDark) {
  for (double dark : {0.0, 40.0}) {
    KindStage stage;
    stage.story().set_double_if_absent("subtractive", dark);
    stage.story().set_double("subtractive", dark);
    stage.fire(1, false);
    int rings = 0;
    // Each comparison adds 0 or 1, so the sum counts the effects that show the ring's animation.
    for (FrameObject* e : stage.all(type_id::Effects)) rings += static_cast<Sprite*>(e)->animation_is("Subtractive");
    EXPECT_EQ(rings, dark > 0 ? 1 : 0) << dark;
  }
}

}  // namespace
