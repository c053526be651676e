// The creature's rocks state: the companion's arrival, the rock's rise (unbreakable), throw and
// hurl, its burst by itself or broken early, and the end 80 ticks after the rock is gone.

#include <gtest/gtest.h>

#include "game/areas/area08/area08_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace creature_rocks_test {

using area08_test::animate;
using area08_test::Stance;
namespace N = alt::NPC;

struct Rocks : Stance {
  explicit Rocks(bool boss_rush = false) : Stance(CreatureAnimation::rocks) {
    if (boss_rush) story().set_double_if_absent("bossrush", 1);
    place(type_id::N_Mother, key("mo_mainx"), key("mo_mainy") - 100);
    if (all(type_id::ViewAnchor).empty()) place(type_id::ViewAnchor, key("mo_mainx") - 640, 0);
    place(type_id::N_Pimbrel, key("mo_mainx") - 600, key("mo_ground"));
    Sprite* actor = place(type_id::Demo, 0, 0);
    value(*actor, alt::Demo::id) = 13;
    value(*actor, alt::Demo::uid) = 1;
    mother->set_position(key("mo_mainx") - 500, key("mo_ground"));
    set_key("mo_behave_busy", 1);
    set_key("pimbrel_behave", 3);
  }
  // Passes of the driver; the smoke, sparks and hurt boxes they leave are swept away as the effects
  // and the protagonist's hits would.
  void run(int passes = 1) {
    for (int i = 0; i < passes; ++i) {
      animate(*this);
      for (FrameObject* e : all(type_id::Effects)) {
        if (value(*e, alt::Effects::type) != creature_effect::rock) e->destroy();
      }
      for (FrameObject* r : all(type_id::Randoms)) r->destroy();
      f.flush_destroyed();
    }
  }
  int passes_until_the_end() {
    int n = 0;
    while (animation() == static_cast<int>(CreatureAnimation::rocks) && n < 1000) {
      run();
      ++n;
    }
    return n;
  }
  int rocks() {
    int n = 0;
    for (FrameObject* e : all(type_id::Effects)) {
      n += !e->is_destroyed() && value(*e, alt::Effects::type) == creature_effect::rock ? 1 : 0;
    }
    return n;
  }
  int lines(double text_id) {
    int n = 0;
    for (FrameObject* m : all(type_id::MenuElement)) n += value(*m, alt::MenuElement::text_id) == text_id ? 1 : 0;
    return n;
  }
};

// The companion joins once per request (line 2746 but in boss rush); the rock comes up at 50,
// unbreakable; from 150 it is thrown (clock 180) and breakable; at 550 it is hurled and, off
// screen, bursts (clock 800); 80 ticks later the state ends with the pose reset.
TEST(CreatureRocks, RisesIsThrownHurledBurstsAndTheStateEnds) {
  for (bool boss_rush : {false, true}) {
    Rocks city(boss_rush);
    city.run(2);
    EXPECT_EQ(city.boxes(npc_kind::bomb_ally), 1);
    EXPECT_EQ(city.lines(city_text::pimbrel_joins), boss_rush ? 0 : 1);
    EXPECT_EQ(city.key("mo_rideyoff"), -40);
    EXPECT_EQ(city.key("mo_summon"), 1);
    city.run(48);
    ASSERT_EQ(city.rocks(), 1);
    Sprite* box = city.box(creature_box::rock);
    ASSERT_NE(box, nullptr);
    city.run(99);
    EXPECT_EQ(city.text(*box, N::weaknesses), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    city.run();
    EXPECT_EQ(city.key("mo_animvar1"), 180);
    EXPECT_EQ(city.text(*box, N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
    city.run(369);
    EXPECT_EQ(city.rocks(), 1);
    EXPECT_EQ(city.key("mo_animvar4"), 50);  // slowed to its least
    city.run();
    EXPECT_EQ(city.rocks(), 0);  // hurled, and off screen at once
    EXPECT_EQ(city.key("mo_animvar1"), 800);
    EXPECT_EQ(city.key("pimbrel_behave"), 4);
    EXPECT_EQ(city.passes_until_the_end(), 80);
    EXPECT_EQ(city.key("mo_behave_busy"), 0);
    EXPECT_EQ(city.key("mo_rideyoff"), 0);
    EXPECT_EQ(city.boxes(npc_kind::bomb_ally), 1);
  }
}

// Broken while thrown, the rock ends the attack at once.
TEST(CreatureRocks, BreakingTheThrownRockEndsTheAttack) {
  Rocks city;
  city.run(200);
  Sprite* box = city.box(creature_box::rock);
  ASSERT_NE(box, nullptr);
  value(*box, N::onscreen) = 1;
  city.run();
  EXPECT_EQ(city.rocks(), 1);
  value(*box, N::health) = 0;
  city.run();
  EXPECT_EQ(city.rocks(), 0);
  EXPECT_EQ(city.key("mo_animvar1"), 800);
  EXPECT_EQ(city.key("pimbrel_behave"), 4);
}

}  // namespace
