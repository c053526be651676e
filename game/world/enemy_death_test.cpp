#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace enemy_death_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace N = alt::NPC;

// A room already running, with the protagonist's health and stack slots set (quads need one).
struct DeathRig {
  explicit DeathRig(double health_percent = 50) {
    level.global(global_value::level_started) = 1;
    anchor = level.place(type_id::ViewAnchor, 0, 0);
    level.value(*anchor, alt::ViewAnchor::health) = health_percent;
    level.story().set_double_if_absent("stackslots", 1);
    level.place(type_id::EnemyMemory, 0, 0, 0);
  }
  Sprite* enemy(double x, double drop = 0) {
    Sprite* n = level.place(type_id::NPC, x, 300);
    level.value(*n, N::drop) = drop;
    level.value(*n, N::quads) = 0;
    return n;
  }
  int created(const char* animation) {
    int n = 0;
    for (Sprite* e : level.created(type_id::Effects)) n += e->get_animation_name() == animation;
    return n;
  }
  std::vector<Sprite*> hearts() {
    std::vector<Sprite*> made;
    for (Sprite* g : level.created(type_id::Gadget)) {
      if (level.value(*g, alt::Gadget::kind) == gadget_kind::heart) made.push_back(g);
    }
    return made;
  }
  LevelFixture level{LevelStart::bare};
  Sprite* anchor = nullptr;
};

TEST(EnemyDeath, AHeartDropsForRollsUpToTheLimitOfTheMissingHealth) {
  // The limit is (ability x 6 + 25) x (1 - p / 100) + 10 with p / 100 in single precision: at 60 %
  // it is just below 20.
  struct Case {
    double health;
    double ability;
    double challenge;
    bool boss_rush;
    int last_roll;  // the highest roll that drops a heart; 9: none
  };
  const Case cases[] = {
      {20, 0, 0, false, 29}, {50, 0, 0, false, 22}, {60, 0, 0, false, 19}, {100, 0, 0, false, 9},
      {50, 1, 0, false, 25}, {20, 0, 1, false, 29}, {20, 0, 2, false, 9}, {20, 0, 0, true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.health) + "% ability " + std::to_string(c.ability) + " challenge " +
                 std::to_string(c.challenge));
    DeathRig rig(c.health);
    rig.level.global(global_value::challenge_level) = c.challenge;
    rig.level.story().set_double_if_absent("active_ability12", c.ability);
    if (c.boss_rush) rig.level.story().set_double_if_absent("bossrush", 0);
    // Rolls 10 to 50; 45 is left out, as a drop of 45 is a sure heart.
    std::vector<Sprite*> enemies;
    for (int roll = 10; roll <= 50; ++roll) {
      if (roll != 45) enemies.push_back(rig.enemy(100.0 * roll, roll));
    }
    rig.level.call(start_npc_death);
    int highest = 9;
    for (Sprite* heart : rig.hearts()) highest = std::max(highest, static_cast<int>(heart->exact_x / 100));
    EXPECT_EQ(highest, c.last_roll);
    EXPECT_EQ(rig.hearts().size(), static_cast<size_t>(c.last_roll - 9));
    // Rolls up to 35 are spent; higher ones are kept.
    EXPECT_EQ(rig.level.value(*enemies[0], N::drop), 0);
    EXPECT_EQ(rig.level.value(*enemies.back(), N::drop), 50);
  }
}

TEST(EnemyDeath, TheHeartRollDrawsOnceOrTwiceOnTheHardChallenge) {
  for (double challenge : {0.0, 1.0}) {
    DeathRig rig(100);
    rig.level.global(global_value::challenge_level) = challenge;
    Sprite* rolling = rig.enemy(0, 1);
    Sprite* sure = rig.enemy(0, 45);
    uint32_t seed = random_seed();
    double expected = 10 + random_int(seed, 41);
    if (challenge == 1) expected = 10 + random_int(seed, 111);
    rig.level.call(start_npc_death);
    const double kept = expected > 35 ? expected : 0;
    EXPECT_EQ(rig.level.value(*rolling, N::drop), kept);
    EXPECT_EQ(rig.level.value(*sure, N::drop), 0) << "a sure heart rolls 10";
  }
}

TEST(EnemyDeath, OverkillAddsQuadsUpToTwentyWithTheOverstunMarker) {
  DeathRig rig;
  Sprite* n = rig.enemy(300);
  rig.level.value(*n, N::type) = npc_kind::first_area_charger;
  rig.level.value(*n, N::health) = -35;
  rig.level.value(*n, N::maxhealth) = 300;
  rig.level.value(*n, N::quads) = 3;
  rig.level.call(start_npc_death);
  EXPECT_EQ(rig.level.value(*n, N::quads), 20) << "3 + int(35 / 3.5) x (300 / 150), capped";
  EXPECT_EQ(rig.created("Overstun"), 1);
  EXPECT_EQ(rig.created("Quad"), 20);
}

TEST(EnemyDeath, EnemiesDyingInOnePassDropTheQuadsOfTheFirstOnly) {
  DeathRig rig;
  Sprite* kindless = rig.enemy(50);
  rig.level.value(*kindless, N::quads) = 7;
  std::vector<Sprite*> dying;
  for (double x : {100.0, 200.0}) {
    Sprite* n = rig.enemy(x);
    rig.level.value(*n, N::type) = npc_kind::first_area_charger;
    rig.level.value(*n, N::quads) = 3;
    rig.level.value(*n, N::health) = -35;
    rig.level.value(*n, N::maxhealth) = 150;
    dying.push_back(n);
  }
  rig.level.call(start_npc_death);
  // Both take the overkill bonus (3 + int(35 / 3.5) x 1); one marker, for the first; a kind-0
  // enemy is none of them.
  for (Sprite* n : dying) EXPECT_EQ(rig.level.value(*n, N::quads), 13);
  EXPECT_EQ(rig.created("Overstun"), 1);
  EXPECT_EQ(rig.created("Quad"), 13);
  int at_first = 0;
  for (Sprite* q : rig.level.created(type_id::Effects)) {
    at_first += q->get_animation_name() == "Quad" && std::abs(q->exact_x - 100) < 64;
  }
  EXPECT_EQ(at_first, 13) << "the first dying enemy's quads";
}

TEST(EnemyDeath, EachDeathStyleHasItsTimeline) {
  struct Case {
    double style;
    int passes_to_removal;  // 0: never removed here
    int explosions;
    int rays;
    double hit_stop;  // after the first pass, with deathpause 2
  };
  const Case cases[] = {
      {0, 11, 5, 4, 16}, {1, 2, 5, 4, 10}, {2, 2, 0, 4, 16}, {5, 11, 5, 4, 16}, {10, 11, 0, 4, 16}, {11, 0, 0, 4, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    DeathRig rig;
    Sprite* n = rig.enemy(500);
    rig.level.value(*n, N::health) = 0;
    rig.level.value(*n, N::deathstyle) = c.style;
    rig.level.value(*n, N::deathpause) = 2;
    rig.level.text(*n, N::memory) = "enemy-1";
    rig.level.f.enemy_memory()->set_int_if_absent("enemy-1", 0);
    rig.level.call(run_npc_hit_group);
    EXPECT_EQ(rig.created("Deathblock"), c.rays);
    EXPECT_EQ(rig.level.global(global_value::hit_stop_timer), c.hit_stop);
    int passes = 1;
    while (!n->is_destroyed() && passes < 20) {
      rig.level.call(run_npc_hit_group);
      ++passes;
    }
    EXPECT_EQ(n->is_destroyed() ? passes : 0, c.passes_to_removal);
    EXPECT_EQ(rig.created("Explosion 2"), c.explosions);
    EXPECT_EQ(rig.level.f.enemy_memory()->get_number("enemy-1"), c.passes_to_removal != 0 ? 1 : 0);
  }
}

TEST(EnemyDeath, TheFlightCarriesTheBodyAwayFromThePlayer) {
  DeathRig rig;
  Sprite* n = rig.enemy(500);
  rig.level.value(*n, N::vulnerable) = -100;
  rig.level.value(*n, N::health) = 0;
  // The protagonist's aim point level with the enemy's centre, to its left.
  rig.level.place(type_id::Mother, 400, 268 + 48);
  rig.level.call(run_npc_hit_group);
  EXPECT_EQ(rig.level.value(*n, N::vulnerable), -101);
  EXPECT_NEAR(n->exact_x, 525, 1e-9) << "1500 pixels a second for one 60th";
  EXPECT_EQ(rig.level.value(*n, N::x), n->exact_x);
}

TEST(EnemyDeath, AKeymasterDropsItsKeyUntilTheKeyIsTaken) {
  for (bool taken : {false, true}) {
    DeathRig rig;
    Sprite* place = rig.level.place(type_id::LocationObject, 0, 0);
    rig.level.text(*place, alt::LocationObject::area) = "blocky";
    rig.level.text(*place, alt::LocationObject::room) = "10+";
    if (taken) rig.level.story().set_double_if_absent("keymaster+blocky+10++2320+544", 0);
    Sprite* n = rig.enemy(500);
    rig.level.text(*n, N::data) = "1,4";
    rig.level.text(*n, N::startpos) = "2320+544";
    rig.level.value(*n, N::vulnerable) = -100;
    rig.level.value(*n, N::health) = 0;
    rig.level.call(run_npc_hit_group);
    EXPECT_EQ(rig.level.text(*n, N::data), "") << "the key drops once";
    const std::vector<Sprite*> keys = rig.level.created(type_id::Gadget);
    ASSERT_EQ(keys.size(), taken ? 0u : 1u);
    if (taken) continue;
    EXPECT_EQ(rig.level.value(*keys[0], alt::Gadget::kind), gadget_kind::key);
    EXPECT_EQ(keys[0]->exact_x, -200);
    EXPECT_EQ(rig.level.value(*keys[0], alt::Gadget::Key::start_speed2), -800);
    EXPECT_EQ(rig.level.value(*keys[0], alt::Gadget::Key::body_x), 500) << "where it died, before its flight";
    EXPECT_EQ(rig.level.text(*keys[0], alt::Gadget::params), "keymaster+blocky+10++2320+544");
  }
}

TEST(EnemyDeath, EnemiesCountedFromAThousandPayTheirOverkillToo) {
  DeathRig rig;
  Sprite* n = rig.enemy(300);
  rig.level.value(*n, N::health) = 965;
  rig.level.value(*n, N::maxhealth) = 1300;
  rig.level.value(*n, N::quads) = 1;
  rig.level.call(run_function_if_mover_idle);
  EXPECT_EQ(rig.level.value(*n, N::quads), 20) << "1 + int(35 / 3.5) x (300 / 150) = 21, capped";
  EXPECT_EQ(rig.created("Quad"), 20);
}

}  // namespace
