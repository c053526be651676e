/*
 * Checks what passes of run_npc_hit_group do to enemies, hit boxes, shots and the enemy memory. A
 * test sets fields on sprites in a bare level, runs the pass, then reads fields back and counts
 * the effects left behind. All tests but the room-start one build on HitRig, and each table case
 * makes a new rig, so health, timers and effect counts do not carry over between cases. Inputs
 * have to be in place before the pass, because the tests advance the level only through it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/state_steps.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/npc_setup.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace enemy_damage_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace N = alt::NPC;
namespace R = alt::Randoms;

// An enemy whose feet stand at (400, 300) (its centre is 32 higher) and a 40 x 40 hit box of the
// protagonist's, in a room already running (no room-start ageing).
struct HitRig {
  // The entries of `weaknesses` go by damage type: the default type 1 box is judged by the first
  // entry, the stomp by the seventh. `level` has its own initializer, so it already exists when
  // this body places the enemy.
  explicit HitRig(const std::string& weaknesses, double weakangle = 0) {
    level.global(global_value::level_started) = 1;
    npc = level.place(type_id::NPC, 400, 300);
    level.text(*npc, N::weaknesses) = weaknesses;
    level.value(*npc, N::weakangle) = weakangle;
    level.value(*npc, N::health) = 100;
    level.value(*npc, N::vulnerable) = 1;
  }
  // With the defaults a damaging hit takes health from 100 to 90 and leaves 1, the damage type, in
  // `hitby`.
  Sprite* hit_box(double x, double y, double damage = 10, double damage_type = 1) {
    Sprite* box = level.place(type_id::Randoms, x, y);
    box->set_width(40);
    box->set_height(40);
    level.value(*box, R::type) = random_type::hitbox;
    level.value(*box, R::HitBox::damage) = damage;
    level.value(*box, R::HitBox::target) = hit_target::enemies;
    level.value(*box, R::damagetype) = damage_type;
    return box;
  }
  // The comparison adds 0 or 1 per effect, so an animation that was not created gives 0 and tests
  // can assert its absence.
  int created(const char* animation) {
    int n = 0;
    for (Sprite* e : level.created(type_id::Effects)) n += e->get_animation_name() == animation;
    return n;
  }
  // One call is one pass, and timers step once per pass, which is why expected values sit one tick
  // past the stored ones.
  void hit() { level.call(run_npc_hit_group); }
  LevelFixture level{LevelStart::bare};
  Sprite* npc = nullptr;
};

// deflect keeps the health but shows a cross and a short invincibility; damage takes health and
// uses up the box; pass leaves enemy and box as if they had not met.
enum class Outcome { deflect, damage, pass };

// Hit box positions around the enemy's centre (400, 268), by the side they hit from.
struct Side {
  double x;
  double y;
};
// Offsets from the centre are 32 up (268 - 236) or 28 to a side, so the 40 x 40 box lies clearly
// to one side yet still touches the enemy.
constexpr Side kFromAbove{400, 236};
constexpr Side kFromLeft{372, 268};
constexpr Side kFromRight{428, 268};

TEST(EnemyDamage, WeaknessWeakSideAndHitSideDecideDeflectDamageOrPass) {
  struct Case {
    const char* weaknesses;
    double weakangle;
    Side side;
    Outcome outcome;
  };
  // Several rows differ in one input only: weak sides 5 and 6 get the same box from the left, 7
  // and 8 the same box from above, and each pair must give opposite results.
  const Case cases[] = {
      {"0,0", 0, kFromAbove, Outcome::deflect},
      {"1,0", 0, kFromLeft, Outcome::damage},
      {"1,0", 2, kFromAbove, Outcome::damage},   // weak from above, hit from above
      {"1,0", 2, kFromLeft, Outcome::deflect},   // weak from above, hit from the side
      {"2,0", 2, kFromLeft, Outcome::damage},    // 2: damages from any side
      {"1,0", 3, kFromLeft, Outcome::damage},
      {"1,0", 1, kFromRight, Outcome::damage},
      {"1,0", 6, kFromLeft, Outcome::damage},    // the enemy right of the box: the right half
      {"1,0", 5, kFromLeft, Outcome::deflect},
      {"1,0", 8, kFromAbove, Outcome::damage},   // the enemy below the box: the lower half
      {"1,0", 7, kFromAbove, Outcome::deflect},
      {"-1,0", 0, kFromAbove, Outcome::pass},
      {"-2,0", 2, kFromLeft, Outcome::pass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weaknesses) + " weak side " + std::to_string(c.weakangle));
    HitRig rig(c.weaknesses, c.weakangle);
    Sprite* box = rig.hit_box(c.side.x, c.side.y);
    rig.hit();
    const double health = rig.level.value(*rig.npc, N::health);
    switch (c.outcome) {
      case Outcome::deflect:
        EXPECT_EQ(health, 100);
        // `hitby` separates the three outcomes: -1 for a deflected hit, the damage type for a
        // damaging one, 0 when nothing registered.
        EXPECT_EQ(rig.level.value(*rig.npc, N::hitby), -1);
        EXPECT_EQ(rig.level.value(*rig.npc, N::invincible), 4) << "5, then one tick of this pass";
        EXPECT_EQ(rig.created("HitCross"), 1);
        EXPECT_EQ(rig.created("Explosion 1"), 1);
        EXPECT_FALSE(box->is_destroyed());
        break;
      case Outcome::damage:
        EXPECT_EQ(health, 90);
        EXPECT_EQ(rig.level.value(*rig.npc, N::hitby), 1);
        EXPECT_EQ(rig.level.value(*rig.npc, N::lastdamage), 10);
        EXPECT_LT(rig.level.value(*rig.npc, N::vulnerable), -10) << "hurt, counting down";
        EXPECT_EQ(rig.created("HitSkull"), 1);
        EXPECT_EQ(rig.created("Red Puff"), 1);
        EXPECT_TRUE(box->is_destroyed());
        break;
      case Outcome::pass:
        EXPECT_EQ(health, 100);
        EXPECT_EQ(rig.level.value(*rig.npc, N::hitby), 0);
        EXPECT_EQ(rig.created("HitCross") + rig.created("HitSkull"), 0);
        EXPECT_FALSE(box->is_destroyed());
        break;
    }
  }
}

TEST(EnemyDamage, ExtraFactorRouletteAndTheQuadsThatDamageBuys) {
  struct Case {
    bool weak_roulette;
    double damage_quads_before;
    double damage;
    double health_after;
    double damage_quads_after;
    size_t quads_dropped;
  };
  // A factor of 0.5 makes 10 points 15; the weak roulette scales health loss, not the tally. The
  // tally pays 30 a quad, at most two a hit: 25 + 60 = 85 is cut to 60 and pays two.
  const Case cases[] = {
      {false, 0, 10, 85, 15, 0},
      {true, 0, 10, 100 - 2.25, 15, 0},
      {false, 25, 40, 40, 0, 2},
      {false, 10, 20, 70, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage_quads_before);
    HitRig rig("1,0");
    // The factor is stored as text and added to one: 10 x (1 + 0.5) = 15.
    rig.level.text(*rig.npc, N::weakmulti) = "0.5";
    Hashtable& story = rig.level.story();
    // The key is created even when the starting tally is 0, because its presence is what turns the
    // tally on.
    story.set_double_if_absent("damage_quads", c.damage_quads_before);
    story.set_double_if_absent("stackslots", 1);
    // The second row loses 15 x 0.15 = 2.25 health while its tally still gains the full 15. The
    // other rows leave both keys absent.
    if (c.weak_roulette) {
      story.set_double_if_absent("roulette_mode", 1);
      story.set_double_if_absent("roulette_type", 5);
    }
    rig.hit_box(kFromAbove.x, kFromAbove.y, c.damage);
    rig.hit();
    EXPECT_DOUBLE_EQ(rig.level.value(*rig.npc, N::health), c.health_after);
    // In the last row 20 points become 30 and the tally 10 + 30 = 40; one quad costs 30, so 10
    // stay for the next hit.
    EXPECT_EQ(story.get_number("damage_quads"), c.damage_quads_after);
    EXPECT_EQ(rig.created("Quad"), static_cast<int>(c.quads_dropped));
  }
}

TEST(EnemyDamage, WithoutTheTallyKeyNoQuadsAccumulate) {
  HitRig rig("1,0");
  rig.level.story().set_double_if_absent("stackslots", 1);
  // 100 points would be worth more than one quad at 30 each, so a count of zero cannot come from
  // too weak a hit.
  rig.hit_box(kFromAbove.x, kFromAbove.y, 100);
  rig.hit();
  EXPECT_FALSE(rig.level.story().has("damage_quads"));
  EXPECT_EQ(rig.created("Quad"), 0);
}

TEST(EnemyDamage, OneHitBoxDamagesEveryEnemyItTouches) {
  HitRig rig("1,0");
  // Ten pixels beside the first enemy, so the same box overlaps both. A damaging box is destroyed,
  // and that must not spare the second enemy within the pass.
  Sprite* second = rig.level.place(type_id::NPC, 410, 300);
  rig.level.text(*second, N::weaknesses) = "1,0";
  rig.level.value(*second, N::health) = 100;
  rig.hit_box(kFromAbove.x, kFromAbove.y);
  rig.hit();
  EXPECT_EQ(rig.level.value(*rig.npc, N::health), 90);
  EXPECT_EQ(rig.level.value(*second, N::health), 90);
}

TEST(EnemyDamage, APlainShotDeflectedComesBackAtThePlayer) {
  HitRig rig("0,0", 2);
  Sprite* shot = rig.level.place(type_id::PlayerShot, 380, 268);
  rig.level.value(*shot, alt::PlayerShot::shot_id) = 7;
  rig.level.value(*shot, alt::PlayerShot::kind) = player_shot_kind::standard_shot;
  rig.level.value(*shot, alt::PlayerShot::life) = 10;
  Sprite* box = rig.hit_box(kFromLeft.x, kFromLeft.y);
  // The same number as the shot's `shot_id` ties the box to its shot; the deflection has to find
  // the shot through it to end its life.
  rig.level.value(*box, R::id) = 7;
  rig.level.value(*box, R::HitBox::attack) = attack_kind::plain_shot;
  rig.level.value(*box, R::HitBox::life) = 30;
  rig.hit();
  EXPECT_EQ(rig.level.value(*shot, alt::PlayerShot::life), 0) << "the old shot is spent";
  EXPECT_EQ(rig.level.value(*box, R::HitBox::life), 1);
  const std::vector<Sprite*> shots = rig.level.created(type_id::PlayerShot);
  // An ASSERT rather than an EXPECT, since the lines below index shots[0] and must not run on an
  // empty list.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(rig.level.value(*shots[0], alt::PlayerShot::speed), 847);
  EXPECT_EQ(rig.level.value(*shots[0], alt::PlayerShot::range_left), 110);
  EXPECT_EQ(rig.level.value(*shots[0], alt::PlayerShot::life), 5);
  EXPECT_EQ(rig.level.value(*shots[0], alt::PlayerShot::no_hitbox), 1);
  // The protagonist's default stand-in is at the origin, up and to the left: the shot flies back
  // that way, within 40 degrees.
  const double back = rig.level.value(*rig.npc, N::angle) - 180;
  const double angle = shots[0]->get_angle();
  // Adding 720 keeps the fmod result from going negative. With angle 350 and back 10 the turn is
  // 340, which is 20 degrees the other way, hence the two-sided check.
  const double turn = std::fmod(angle - back + 720.0, 360.0);
  EXPECT_TRUE(turn <= 40 || turn >= 320) << angle << " vs " << back;
  EXPECT_EQ(rig.created("Explosion 1"), 1) << "a plain shot's spark is at its tip only";
}

TEST(EnemyDamage, WhileAParryRunsNoMarkersShowButDamageApplies) {
  HitRig rig("1,0");
  rig.level.scene().set_double_if_absent("nodeflect", 20);
  rig.hit_box(kFromAbove.x, kFromAbove.y);
  rig.hit();
  EXPECT_EQ(rig.level.value(*rig.npc, N::health), 90);
  EXPECT_EQ(rig.created("HitSkull"), 0);
  EXPECT_EQ(rig.level.scene().get_number("nodeflect"), 19);
}

TEST(EnemyDamage, AHurtEnemyRecoversAfterSevenPasses) {
  for (double weakangle : {0.0, 2.0}) {
    HitRig rig("1,0", weakangle);
    // -10 is where the hurt countdown starts. No hit box is placed, so the passes do nothing but
    // count: six reach -16 and the seventh restores the enemy.
    rig.level.value(*rig.npc, N::vulnerable) = -10;
    for (int i = 0; i < 6; ++i) rig.hit();
    EXPECT_EQ(rig.level.value(*rig.npc, N::vulnerable), -16);
    rig.hit();
    // The restored value depends on the weak side: 1 without one, 2 with one.
    EXPECT_EQ(rig.level.value(*rig.npc, N::vulnerable), weakangle != 0 ? 2 : 1);
  }
}

TEST(EnemyDamage, AtARoomStartTheMemoryAgesAndWeakSidesRestart) {
  // HitRig is not used here because it marks the level as started, which would skip the ageing.
  LevelFixture level(LevelStart::bare);
  level.place(type_id::EnemyMemory, 0, 0, 0);
  // The table belongs to the EnemyMemory object, so that object must be placed before this pointer
  // is dereferenced.
  Hashtable& memory = *level.f.enemy_memory();
  // Killed an update ago (1) survives this room and goes with the next; 99 (remembered dead at
  // registration) comes round to 1; never killed (0) stays.
  memory.set_int_if_absent("a", 1);
  memory.set_int_if_absent("b", 2);
  memory.set_int_if_absent("c", 99);
  memory.set_int_if_absent("d", 0);
  Sprite* npc = level.place(type_id::NPC, 0, 0);
  level.value(*npc, N::vulnerable) = 2;
  level.global(global_value::level_started) = 0;
  level.call(run_npc_hit_group);
  EXPECT_EQ(memory.get_number("a"), 2);
  EXPECT_FALSE(memory.has("b"));
  EXPECT_EQ(memory.get_number("c"), 1);
  EXPECT_EQ(memory.get_number("d"), 0);
  EXPECT_EQ(level.value(*npc, N::vulnerable), -1);
}

TEST(EnemyDamage, AnEnemyCaughtInAWallIsCrushedAndDiesWithoutHitStop) {
  HitRig rig("0,0");
  Sprite* wall = rig.level.place(type_id::SolidWall, 400, 280);
  wall->set_width(100);
  wall->set_height(100);
  rig.level.value(*rig.npc, N::enabled) = 1;
  set_state(rig.level.value(*rig.npc, N::set), NpcSetup::set_up);
  // An ordinary burst would set the hit-stop timer to 3 x 8 = 24, so the 0 expected below shows
  // that the crush leaves no pause.
  rig.level.value(*rig.npc, N::deathpause) = 3;
  rig.hit();
  EXPECT_EQ(rig.level.value(*rig.npc, N::health), 0);
  EXPECT_EQ(rig.level.value(*rig.npc, N::vulnerable), -100);
  EXPECT_EQ(rig.level.global(global_value::hit_stop_timer), 0);
}

TEST(EnemyDamage, TheStompHurtsEveryStompableEnemyWithFivePuffsAndMarkers) {
  // The seventh entry is both the stomp's weakness and its damage: 100 - 4 = 96, with 7 in
  // `hitby`.
  HitRig rig("1,0,0,0,0,0,4", 0);
  rig.level.value(*rig.npc, N::stompable) = 3;
  Sprite* far = rig.level.place(type_id::NPC, 2000, 300);
  rig.level.text(*far, N::weaknesses) = "0,0,0,0,0,0,0";
  rig.level.value(*far, N::stompable) = 3;
  rig.level.value(*far, N::health) = 100;
  Sprite* mother = rig.level.place(type_id::Mother, 0, 0);
  // No hit box takes part; the stomp comes from the state of this Mother object alone.
  rig.level.value(*mother, alt::Mother::move1) = special_state::stomp_recoil;
  rig.level.value(*mother, alt::Mother::move4) = 14;
  rig.hit();
  EXPECT_EQ(rig.level.value(*rig.npc, N::health), 96);
  EXPECT_EQ(rig.level.value(*rig.npc, N::hitby), 7);
  EXPECT_EQ(rig.level.value(*rig.npc, N::stompedwait), 30);
  EXPECT_EQ(rig.level.value(*far, N::health), 100) << "no weakness to the stomp";
  // Five for the one enemy hurt, against one from a hit box; the unhurt enemy adds none.
  EXPECT_EQ(rig.created("Red Puff"), 5);
  EXPECT_EQ(rig.created("HitSkull"), 5);
}

}  // namespace
