/*
 * Checks the shared projectile steps on live levels: where the hurt box lands, which hit boxes
 * count as the wrench or as a player attack, what a heart stores, and whether spawning disturbs
 * the caller's selections. Each test builds its own LevelFixture, and the looping tests build a
 * new one per case, so objects from one case cannot affect the next. Fractional coordinates are
 * used to tell exact positions from truncated ones.
 */
#include "game/effects/projectile_steps.h"

#include <gtest/gtest.h>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_groups.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace projectile_steps_test {

namespace R = alt::Randoms;
using level_test::LevelFixture;
using level_test::LevelStart;

TEST(ProjectileSteps, TheHurtBoxSitsOnTheProtagonistsMiddle) {
  LevelFixture level{LevelStart::game};
  level.step();
  auto& mother = static_cast<Sprite&>(level.first(type_id::Mother));
  mother.set_position(300.7, 500.2);
  const ProtagonistCentre c = protagonist_centre(level.f);
  EXPECT_EQ(c.x, 300.7);
  // Repeats the single-precision halving of protagonist_centre, which is what allows an exact
  // comparison here.
  EXPECT_EQ(c.y, 500.2 - static_cast<float>(mother.get_height()) * 0.5f);
  Sprite* box = spawn_protagonist_hurt_box(level.f, 7);
  EXPECT_EQ(std::make_pair(box->x, box->y), std::make_pair(300, trunc_i32(c.y)));
  EXPECT_EQ(box->layer->index, 2);
  EXPECT_NEAR(box->get_width(), 8, 1e-3);
  EXPECT_NEAR(box->get_height(), 8, 1e-3);
  EXPECT_EQ(level.value(*box, R::HitBox::damage), 7);
  EXPECT_EQ(level.value(*box, R::HitBox::target), hit_target::protagonist);
  // The spawn function writes neither this kind nor the damage type below, so these two checks pin
  // the values a new Randoms starts with.
  EXPECT_EQ(level.value(*box, R::type), random_type::hitbox) << "a hit box";
  EXPECT_EQ(level.value(*box, R::damagetype), damage_type::standard);
}

TEST(ProjectileSteps, OnlyTheWrenchsOwnHitBoxesCountAsTheWrench) {
  struct Case {
    double type, weapon, target;
    bool near;
    bool wrench, attack;
  };
  // The second row is a wrench swing with target 2: it counts as the wrench but not as a player
  // attack. Attack values 100 and 120 fall either side of the wrench's 101 to 102, the fifth row
  // has the wrong kind, and the last is right in every value but sits 500 pixels away.
  const Case cases[] = {
      {0, 101, 0, true, true, true},   {0, 102, 2, true, true, false}, {0, 100, 0, true, false, true},
      {0, 120, 1, true, false, true},  {5, 101, 0, true, false, false}, {0, 101, 0, false, false, false},
  };
  for (const Case& c : cases) {
    LevelFixture level{LevelStart::game};
    level.step();
    Sprite* shot = level.place(type_id::Effects, 400, 400, 2);
    Sprite* hit = level.place(type_id::Randoms, c.near ? 400 : 900, 400, 2);
    level.value(*hit, R::type) = c.type;
    level.value(*hit, R::HitBox::attack) = c.weapon;
    level.value(*hit, R::HitBox::target) = c.target;
    InstanceList& randoms = level.f.instances(type_id::Randoms);
    // Emptying the selection first proves two things: a true answer below shows that unselected
    // Randoms are searched, and an empty selection afterwards shows that it was put back.
    keep_selected(randoms, [](FrameObject*) { return false; });  // the caller's selection
    EXPECT_EQ(touches_wrench_hit_box(level.f, *shot), c.wrench) << c.weapon << " " << c.type;
    EXPECT_EQ(touches_player_attack(level.f, *shot), c.attack) << c.target << " " << c.type;
    EXPECT_FALSE(randoms.any_selected()) << "the caller's selection comes back";
    randoms.select_all();
  }
}

TEST(ProjectileSteps, AHeartPickupRemembersItsHeight) {
  LevelFixture level{LevelStart::game};
  level.step();
  Sprite* heart = spawn_heart_pickup(level.f, 120.9, 340.5);
  EXPECT_EQ(std::make_pair(heart->x, heart->y), std::make_pair(120, 340));
  EXPECT_EQ(heart->layer->index, 6);
  EXPECT_EQ(level.value(*heart, alt::Gadget::kind), gadget_kind::heart);
  // The height was given as 340.5, so 340 shows that the heart stores its own position and not the
  // argument.
  EXPECT_EQ(level.value(*heart, alt::Gadget::Heart::centre_y), 340);
  EXPECT_TRUE(heart->animation_is("Heart"));
}

// The handlers' spawns save the Effects list and a second one (Randoms, EffectBackdrop or the
// Solids group) and give both back as the caller had narrowed them.
TEST(ProjectileSteps, SpawnsGiveTheEffectsListAndTheSecondListBack) {
  // Each entry is converted to int so that the braced list has a single element type.
  for (int second : {int{type_id::Randoms}, int{type_id::EffectBackdrop}, int{group_id::Solids}}) {
    LevelFixture level{LevelStart::bare};
    level.place(type_id::Effects, 10, 10, 2);
    level.place(type_id::Randoms, 10, 10, 2);
    level.place(type_id::EffectBackdrop, 10, 10, 2);
    // Gives the Solids group a member; with nothing in the list, the check that it comes back
    // unselected would prove nothing.
    level.place(type_id::ObstacleBox, 10, 10, 6);  // one of the solids
    SelectionGuard caller(level.f, {type_id::Effects, second}, SelectionStart::keep);
    InstanceList& effects = level.f.instances(type_id::Effects);
    InstanceList& kept = level.f.instances(second);
    keep_selected(effects, [](FrameObject&) { return false; });
    keep_selected(kept, [](FrameObject&) { return false; });
    // The list text is read as name and value pairs, checked at the end through the type and
    // movespeed of the new effect. The x of 250.5 is there to show truncation to 250.
    level.call([&] { spawn_effect_call(level.f, 3, 250.5, 120, "#Type,5,#Movespeed,300", {type_id::Effects, second}); });
    // The new effect joins this same list, so this also shows that it is not left selected for the
    // caller.
    EXPECT_FALSE(effects.any_selected()) << second;
    EXPECT_FALSE(kept.any_selected()) << second;
    const std::vector<Sprite*> made = level.created(type_id::Effects);
    // An assertion that stops the test, because the lines below index made[0].
    ASSERT_EQ(made.size(), 1u) << second;
    EXPECT_EQ(std::make_pair(made[0]->x, made[0]->y), std::make_pair(250, 120)) << second;
    EXPECT_EQ(made[0]->layer->index, 3) << second;
    EXPECT_EQ(level.value(*made[0], alt::Effects::type), effect_kind::speech_bubble_pointer) << second;
    EXPECT_EQ(level.value(*made[0], alt::Effects::movespeed), 300) << second;
  }
}

}  // namespace
