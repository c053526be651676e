#include "game/effects/projectile_steps.h"

#include <gtest/gtest.h>

#include "game/frames/event_kit.h"
#include "game/frames/testing/level_fixture.h"
#include "game/objects/object_groups.h"
#include "game/objects/alterable_names.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

namespace {

namespace R = alt::Randoms;
using level_test::LevelFixture;

TEST(ProjectileSteps, TheHurtBoxSitsOnTheProtagonistsMiddle) {
  LevelFixture level{level_test::LevelStart::game};
  level.step();
  auto& mother = static_cast<Sprite&>(level.first(type_id::Mother));
  mother.set_position(300.7, 500.2);
  const ProtagonistCentre c = protagonist_centre(level.f);
  EXPECT_EQ(c.x, 300.7);
  EXPECT_EQ(c.y, 500.2 - static_cast<float>(mother.get_height()) * 0.5f);
  Sprite* box = spawn_protagonist_hurt_box(level.f, 7);
  EXPECT_EQ(std::make_pair(box->x, box->y), std::make_pair(300, trunc_i32(c.y)));
  EXPECT_EQ(box->layer->index, 2);
  EXPECT_NEAR(box->get_width(), 8, 1e-3);
  EXPECT_NEAR(box->get_height(), 8, 1e-3);
  EXPECT_EQ(level.value(*box, R::value2), 7);
  EXPECT_EQ(level.value(*box, R::value3), 2);
  EXPECT_EQ(level.value(*box, R::type), 0) << "a hit box";
  EXPECT_EQ(level.value(*box, R::damagetype), 1);
}

TEST(ProjectileSteps, OnlyTheWrenchsOwnHitBoxesCountAsTheWrench) {
  struct Case {
    double type, weapon, target;
    bool near;
    bool wrench, attack;
  };
  const Case cases[] = {
      {0, 101, 0, true, true, true},   {0, 102, 2, true, true, false}, {0, 100, 0, true, false, true},
      {0, 120, 1, true, false, true},  {5, 101, 0, true, false, false}, {0, 101, 0, false, false, false},
  };
  for (const Case& c : cases) {
    LevelFixture level{level_test::LevelStart::game};
    level.step();
    Sprite* shot = level.place(type_id::Effects, 400, 400, 2);
    Sprite* hit = level.place(type_id::Randoms, c.near ? 400 : 900, 400, 2);
    level.value(*hit, R::type) = c.type;
    level.value(*hit, R::value6) = c.weapon;
    level.value(*hit, R::value3) = c.target;
    InstanceList& randoms = level.f.instances(type_id::Randoms);
    keep_selected(randoms, [](FrameObject*) { return false; });  // the caller's selection
    EXPECT_EQ(touches_wrench_hit_box(level.f, *shot), c.wrench) << c.weapon << " " << c.type;
    EXPECT_EQ(touches_player_attack(level.f, *shot), c.attack) << c.target << " " << c.type;
    EXPECT_FALSE(randoms.any_selected()) << "the caller's selection comes back";
    randoms.select_all();
  }
}

TEST(ProjectileSteps, AHeartPickupRemembersItsHeight) {
  LevelFixture level{level_test::LevelStart::game};
  level.step();
  Sprite* heart = spawn_heart_pickup(level.f, 120.9, 340.5);
  EXPECT_EQ(std::make_pair(heart->x, heart->y), std::make_pair(120, 340));
  EXPECT_EQ(heart->layer->index, 6);
  EXPECT_EQ(level.value(*heart, alt::Gadget::kind), gadget_kind::heart);
  EXPECT_EQ(level.value(*heart, alt::Gadget::Heart::centre_y), 340);
  EXPECT_TRUE(heart->animation_is("Heart"));
}

TEST(ProjectileSteps, SpawnWrappersMakeTheEffectAndGiveBothListsBack) {
  struct Case {
    const char* wrapper;
    int second_list;
    void (*spawn)(GameFrame&, double, double);
  };
  const Case cases[] = {
      {"t87_t33", type_id::Randoms,
       [](GameFrame& f, double x, double y) { spawn_effect_call_t87_t33_layer_index(f, 3, x, y, "#Type,5,#Movespeed,300"); }},
      {"t87_t179", type_id::EffectBackdrop,
       [](GameFrame& f, double x, double y) { spawn_effect_call_t87_t179_layer_index(f, 3, x, y, "#Type,5,#Movespeed,300"); }},
      {"t87_t272", group_id::Solids,
       [](GameFrame& f, double x, double y) { spawn_effect_call_t87_t272(f, "Front", x, y, "#Type,5,#Movespeed,300"); }},
      {"t87_t272 by index", group_id::Solids,
       [](GameFrame& f, double x, double y) { spawn_effect_call_t87_t272_layer_index(f, 3, x, y, "#Type,5,#Movespeed,300"); }},
  };
  for (const Case& c : cases) {
    LevelFixture level{level_test::LevelStart::game};
    level.step();
    level.place(type_id::Effects, 10, 10, 2);
    level.place(type_id::Randoms, 10, 10, 2);
    level.place<FrameObject>(type_id::EffectBackdrop, 10, 10, 2);
    level.place<FrameObject>(type_id::ObstacleBox, 10, 10, 6);  // one of the solids
    // The caller has narrowed both lists to nothing.
    InstanceList& effects = level.f.instances(type_id::Effects);
    InstanceList& second = level.f.instances(c.second_list);
    keep_selected(effects, [](FrameObject*) { return false; });
    keep_selected(second, [](FrameObject*) { return false; });
    set_param(level.f, 5, 9);
    c.spawn(level.f, 250.5, 120);
    EXPECT_FALSE(effects.any_selected()) << c.wrapper;
    EXPECT_FALSE(second.any_selected()) << c.wrapper;
    EXPECT_EQ(level.f.params.count, 4) << c.wrapper;
    EXPECT_EQ(param(level.f, 5), 0) << c.wrapper;
    effects.select_all();
    second.select_all();
    Sprite* made = nullptr;
    for (FrameObject* o : level.f.new_objects()) {
      if (o->type_id == type_id::Effects) made = static_cast<Sprite*>(o);
    }
    ASSERT_NE(made, nullptr) << c.wrapper;
    EXPECT_EQ(std::make_pair(made->x, made->y), std::make_pair(250, 120)) << c.wrapper;
    EXPECT_EQ(made->layer->index, 3) << c.wrapper;
    EXPECT_EQ(level.value(*made, alt::Effects::type), 5) << c.wrapper;
    EXPECT_EQ(level.value(*made, alt::Effects::movespeed), 300) << c.wrapper;
  }
}

}  // namespace
