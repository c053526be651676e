/*
 * Steps a hatching spawner by direct calls to its group until it turns into an enemy, and runs
 * removal switches through the dispatcher. Each spawner call ages it by one tick and glides it
 * before the age is checked, so the hatching call moves it too.
 */
#include "game/effects/flourish_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

#include <string>

namespace hatching_spawner_test {

namespace E = alt::Effects;
using flourish_test::kDt;
using flourish_test::Stage;

struct SpawnerStage : Stage {
  Sprite* spawner(double x, double y, double target, double small = 0) {
    Sprite* s = effect(effect_kind::hatching_spawner, x, y, 3);
    v(s, E::variable) = target;
    v(s, E::variable3) = small;
    return s;
  }
  // Runs one step for this spawner alone, without the dispatcher.
  void hatch(Sprite* s) { level.call(hatching_spawner_group, *s); }
};

TEST(HatchingSpawner, GlidesToItsHeightThenHatchesAnEnemyWithAPuff) {
  for (const double small : {0.0, 1.0}) {
    SpawnerStage s;
    Sprite* spawner = s.spawner(250.75, 500, 300, small);
    s.hatch(spawner);
    EXPECT_EQ(s.v(spawner, E::variable2), 1);
    // One pass covers 5/60 of the 200 pixels left, so y goes from 500 to about 483.3.
    EXPECT_DOUBLE_EQ(spawner->exact_y, 500 + (300 - 500) * kDt * 5) << "five times the distance a second";
    const double y = spawner->exact_y;
    // Setting the age to 78 skips the wait: the next call makes it 79, still under 80, and the one
    // after reaches 80 and hatches.
    s.v(spawner, E::variable2) = 78;
    s.hatch(spawner);
    EXPECT_TRUE(s.made(type_id::NPC).empty()) << "79 ticks old";
    s.hatch(spawner);
    const std::vector<Sprite*> npcs = s.level.created(type_id::NPC);
    const std::vector<Sprite*> puffs = s.level.created(type_id::Randoms);
    s.level.commit();
    ASSERT_EQ(npcs.size(), 1u);
    // The spawner's x of 250.75 is truncated, not rounded, for the enemy.
    EXPECT_EQ(npcs[0]->x, 250);
    EXPECT_EQ(npcs[0]->layer->index, 3);
    EXPECT_EQ(s.v(npcs[0], alt::NPC::type), npc_kind::first_area_enemy);
    const std::string pos = std::to_string(npcs[0]->x) + "," + std::to_string(npcs[0]->y);
    // The data starts with the enemy's own whole-number position, here "250,454" after three
    // glides, and the variant only changes the tail.
    EXPECT_EQ(s.level.text(*npcs[0], alt::NPC::data), pos + (small == 1 ? ",50,50,0" : ",200,200,1"));
    EXPECT_LT(spawner->exact_y, y);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(s.v(puffs[0], alt::Randoms::type), random_type::generator);
    EXPECT_EQ(s.v(puffs[0], alt::Randoms::grey), 1);
    EXPECT_EQ(s.v(puffs[0], alt::Randoms::Generator::kind), generator_kind::spark_ring);
    EXPECT_EQ(s.sounds_of(20), 1);
    EXPECT_TRUE(spawner->is_destroyed());
  }
}

TEST(HatchingSpawner, ASpawnerAtItsHeightStaysThere) {
  SpawnerStage s;
  Sprite* spawner = s.spawner(100, 300, 300);
  s.hatch(spawner);
  EXPECT_EQ(spawner->exact_y, 300);
}

TEST(RemovalSwitch, GoesOnlyWhenAskedWithMinusOne) {
  Stage s;
  Sprite* asked = s.effect(effect_kind::removal_switch);
  Sprite* other = s.effect(effect_kind::removal_switch);
  // This switch keeps the value it was created with, which must not count as a request.
  Sprite* plain = s.effect(effect_kind::removal_switch);
  s.v(asked, E::variable) = -1;
  s.v(other, E::variable) = 1;
  s.dispatch();
  EXPECT_TRUE(asked->is_destroyed());
  EXPECT_FALSE(other->is_destroyed());
  EXPECT_FALSE(plain->is_destroyed());
}

}  // namespace
