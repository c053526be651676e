/*
 * Checks the shared enemy routines one at a time on small hand-built levels: objects are placed,
 * their values set, the routine run through the fixture's call, and the values, positions or
 * created objects compared. Table cases sit on both sides of a routine's thresholds, and each
 * builds its own level so that no object or selection carries over. The sound test differs in
 * using a started game level, because it reads the recorded sounds and the volume settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace shared_enemy_routines_test {

namespace N = alt::NPC;
namespace E = alt::Effects;
using level_test::LevelFixture;
using level_test::LevelStart;

// A bare level with makers for the three kinds of object these routines link: an enemy, a body
// naming its enemy by id, and an effect of a given kind.
struct RoutineLevel {
  // The position is stored twice because the routines differ in what they read: npc_hurt_shake
  // uses the x and y values, while npc_contact_damage uses the object's own position.
  FrameObject* npc(double id, double x = 300, double y = 200) {
    FrameObject* n = level.place(type_id::NPC, x, y);
    level.value(*n, N::id) = id;
    level.value(*n, N::x) = x;
    level.value(*n, N::y) = y;
    return n;
  }
  // Placed at the origin, so a body that was never moved can be told by its x of 0.
  FrameObject* body(double npc_id) {
    FrameObject* b = level.place(type_id::Gadget, 0, 0);
    level.value(*b, alt::EnemyBody::npc_id) = npc_id;
    return b;
  }
  FrameObject* effect(double kind) {
    FrameObject* e = level.place(type_id::Effects, 0, 0);
    level.value(*e, E::type) = kind;
    return e;
  }
  LevelFixture level{LevelStart::bare};
};

TEST(SharedEnemyRoutines, BodiesGoWithTheirDeadEnemy) {
  struct Case {
    double vulnerable;
    bool removed;
  };
  // Death starts at exactly -110, so -109 is the nearest whole value that still keeps the bodies.
  for (const Case& c : {Case{-109, false}, Case{-110, true}, Case{-150, true}}) {
    RoutineLevel r;
    FrameObject* n = r.npc(4);
    r.level.value(*n, N::vulnerable) = c.vulnerable;
    FrameObject* own = r.body(4);
    FrameObject* other = r.body(5);
    FrameObject* any = r.body(9);
    r.level.call([&] {
      npc_remove_self_when_dead(r.level.f, *own);
      npc_remove_self_when_dead(r.level.f, *other);
      // This routine ignores the body's npc_id: 9 matches no enemy, yet the body goes as soon as a
      // selected NPC is dead.
      npc_remove_when_dead(r.level.f, *any);
    });
    EXPECT_EQ(own->is_destroyed(), c.removed) << c.vulnerable;
    EXPECT_FALSE(other->is_destroyed());
    EXPECT_EQ(any->is_destroyed(), c.removed);
  }
}

TEST(SharedEnemyRoutines, LinkedMarksArePairedWithTheSelectedNpcsInTurn) {
  RoutineLevel r;
  r.npc(1);
  r.npc(2);
  std::vector<FrameObject*> marks;
  // The marks at index 2 and 3 name NPCs that exist but still survive, because a mark is compared
  // only with the NPC at its turn and is never looked up by id.
  for (double id : {1, 2, 2, 1, 7}) {
    FrameObject* e = r.effect(effect_kind::npc_attached_mark);
    r.level.value(*e, E::movedir) = id;
    marks.push_back(e);
  }
  FrameObject* plain = r.effect(effect_kind::halo);
  // It carries the id of the first NPC, so only its kind keeps it from being destroyed.
  r.level.value(*plain, E::movedir) = 1;
  FrameObject* holder = r.body(0);
  r.level.call([&] { npc_remove_with_effects(r.level.f, *holder); });
  // Mark k is compared with NPC k mod 2: ids 1, 2, 1, 2, 1.
  const std::vector<bool> gone = {true, true, false, false, false};
  for (size_t k = 0; k < marks.size(); ++k) EXPECT_EQ(marks[k]->is_destroyed(), gone[k]) << k;
  EXPECT_FALSE(plain->is_destroyed());
  // The holder depends on a separate check at the end of the routine, which needs a dead NPC among
  // the selected ones; matching marks alone don't remove it.
  EXPECT_FALSE(holder->is_destroyed());

  // With one NPC selected, every mark is compared with it.
  RoutineLevel one;
  one.npc(1);
  FrameObject* only = one.npc(2);
  FrameObject* m1 = one.effect(effect_kind::npc_attached_mark);
  FrameObject* m2 = one.effect(effect_kind::npc_attached_mark);
  one.level.value(*m1, E::movedir) = 2;
  one.level.value(*m2, E::movedir) = 2;
  FrameObject* holder_of_one = one.body(0);
  one.level.call([&] {
    SelectionGuard guard(one.level.f, type_id::NPC, SelectionStart::keep);
    // The routine starts from the caller's selection, so narrowing it to NPC 2 changes the
    // pairing. With both NPCs selected, the first mark would meet NPC 1 and stay.
    keep_selected(one.level.f.instances(type_id::NPC), [&](FrameObject* n) { return n == only; });
    npc_remove_with_effects(one.level.f, *holder_of_one);
  });
  EXPECT_TRUE(m1->is_destroyed());
  EXPECT_TRUE(m2->is_destroyed());
}

TEST(SharedEnemyRoutines, AHurtEnemysBodyShakesRedAroundIt) {
  // The hurt band excludes -25 and includes -10, so the two middle states shake and the outer two
  // do not.
  for (const double state : {-9.0, -10.0, -24.0, -25.0}) {
    RoutineLevel r;
    // The halves show the rounding: 300.5 becomes 301 and 199.5 becomes 200 before the offset is
    // added.
    FrameObject* n = r.npc(1, 300.5, 199.5);
    r.level.value(*n, N::vulnerable) = state;
    FrameObject* o = r.body(1);
    o->color = Color{10, 20, 30, 40};
    // A copy of the seed taken before the call lets the test repeat the routine's draws afterwards
    // and predict the exact offset.
    uint32_t replay = random_seed();
    r.level.call([&] { npc_hurt_shake(r.level.f, *o); });
    const bool shakes = state == -10.0 || state == -24.0;
    if (!shakes) {
      EXPECT_EQ(o->exact_x, 0) << state;
      EXPECT_EQ(replay, random_seed()) << "no draw";
      continue;
    }
    // Seventeen is twice the reach of 8 plus one, so a draw of 0 to 16 gives an offset of -8 to 8.
    // Swapping these two draws would swap the expected offsets.
    const int dy = random_int(replay, 17);
    const int dx = random_int(replay, 17);
    EXPECT_EQ(o->exact_x, 301 - 8 + dx);
    EXPECT_EQ(o->exact_y, 200 - 8 + dy) << "the y offset is drawn first";
    EXPECT_EQ(o->color, (Color{255, 0, 0, 40}));
  }
}

TEST(SharedEnemyRoutines, ContactDamageNeedsAHurtfulLivingEnemyAndATouch) {
  struct Case {
    double dx, dy, invincible, hurtful, stompable, health;
    bool hits;
  };
  // The second row hits with three values at their limits: 24 pixels aside, level with the feet,
  // and stompable at 1. Each missing row has one condition that fails, such as 25 pixels aside or
  // a health of 0.
  const Case cases[] = {{0, 10, 0, 1, 0, 5, true},   {24, 0, 0, 1, 1, 5, true},  {25, 10, 0, 1, 0, 5, false},
                        {0, -1, 0, 1, 0, 5, false},  {0, 10, 3, 1, 0, 5, false}, {0, 10, 0, 0, 0, 5, false},
                        {0, 10, 0, 1, 2, 5, false},  {0, 10, 0, 1, 0, 0, false}};
  for (const Case& c : cases) {
    RoutineLevel r;
    FrameObject* n = r.npc(1, 300, 200);
    r.level.value(*n, N::hurtful) = c.hurtful;
    r.level.value(*n, N::stompable) = c.stompable;
    r.level.value(*n, N::health) = c.health;
    Sprite* box = r.level.place(type_id::Mother, 300 + c.dx, 200 + c.dy);
    // The height sets both the touch band, here y 200 to 248, and the hit box's place, half of it
    // higher. In the first row the box is at 210, so the hit box appears at 186.
    box->set_height(48);
    r.level.value(*box, alt::Mother::invincible) = c.invincible;
    r.level.call([&] { npc_contact_damage(r.level.f, *n); });
    const std::vector<Sprite*> hits = r.level.created(type_id::Randoms);
    ASSERT_EQ(hits.size(), c.hits ? 1u : 0u) << c.dx << " " << c.dy;
    if (!c.hits) continue;
    EXPECT_EQ(hits[0]->x, trunc_i32(300 + c.dx));
    EXPECT_EQ(hits[0]->y, trunc_i32(200 + c.dy - 24));
    EXPECT_EQ(r.level.value(*hits[0], alt::Randoms::HitBox::damage), 10);
    EXPECT_EQ(r.level.value(*hits[0], alt::Randoms::HitBox::target), hit_target::protagonist);
    EXPECT_EQ(hits[0]->get_width(), 8);
    EXPECT_EQ(hits[0]->layer, &r.level.f.layer(level_layer::sprites));
  }
}

TEST(SharedEnemyRoutines, LedgeProbesTurnOnlyWhereNothingIsUnderfoot) {
  for (const bool ground : {true, false}) {
    RoutineLevel r;
    if (ground) {
      Sprite* floor = r.level.place(type_id::SolidWall, 0, 200);
      floor->set_width(1000);
    }
    FrameObject* n = r.npc(1, 300, 200);
    r.level.value(*n, N::width) = 32;
    r.level.value(*n, N::height) = 40;
    r.level.value(*n, N::direction) = 1;
    // The routine undoes this offset itself: 332 - 32 * 1 = 300 and 224 - 24 = 200. It steps back
    // by the facing read before the turn, so the enemy returns to 300 even when its direction has
    // just become -1.
    n->set_position(300 + 32, 200 + 24);  // the caller's probe
    // The probe's height differs from the enemy's stored 40, so the last check shows that the
    // routine restores it.
    sprite_of(*n).set_height(24);
    r.level.call([&] { npc_turn_at_walls(r.level.f, *n); });
    EXPECT_EQ(r.level.value(*n, N::direction), ground ? 1 : -1);
    EXPECT_EQ(std::make_pair(n->exact_x, n->exact_y), std::make_pair(300.0, 200.0)) << "back where it stood";
    EXPECT_EQ(sprite_of(*n).get_height(), 40);
  }
}

TEST(SharedEnemyRoutines, ParriesReflectOnlyWrenchHitBoxes) {
  // 100 lies just below the wrench attacks, while 101 and 102 are reflected.
  for (const double kind : {100.0, 101.0, 102.0}) {
    RoutineLevel r;
    FrameObject* shot = r.effect(effect_kind::homing_red_shot);
    r.level.value(*shot, E::movedir) = 30;
    r.level.value(*shot, E::movespeed) = 200;
    r.level.value(*shot, E::slowdown) = 50;
    FrameObject* box = r.level.place(type_id::Randoms, 0, 0);
    r.level.value(*box, alt::Randoms::type) = random_type::hitbox;
    r.level.value(*box, alt::Randoms::HitBox::attack) = kind;
    r.level.call([&] { reflect_on_parry(r.level.f, *shot); });
    const bool reflected = kind != 100.0;
    // Reflection adds half a turn to the old direction: 30 + 180 = 210.
    EXPECT_EQ(r.level.value(*shot, E::movedir), reflected ? 210 : 30) << kind;
    EXPECT_EQ(r.level.value(*shot, E::movespeed), reflected ? 1000 : 200);
    EXPECT_EQ(r.level.value(*shot, E::slowdown), reflected ? 0 : 50);
    EXPECT_EQ(r.level.value(*shot, E::variable6), reflected ? 1 : 0);
    EXPECT_EQ(r.level.global(global_value::hit_stop_timer) >= 8, reflected) << "the parry group ran";
  }
}

TEST(SharedEnemyRoutines, SmallSteps) {
  RoutineLevel r;
  FrameObject* facing_right = r.npc(1);
  FrameObject* unset = r.npc(2);
  r.level.value(*facing_right, N::direction) = 1;
  r.level.value(*unset, N::direction) = 0;
  // The order matters here: the weak angle is set first, while the second NPC still has direction
  // 0. Run the other way round, it would already face right and get 6 as well.
  r.level.call([&] {
    npc_set_weak_angle_facing(r.level.f);
    npc_default_direction(r.level.f);
  });
  EXPECT_EQ(r.level.value(*facing_right, N::weakangle), 6);
  EXPECT_EQ(r.level.value(*unset, N::weakangle), 0) << "it faced no way yet";
  EXPECT_EQ(r.level.value(*unset, N::direction), 1);

  FrameObject* body = r.body(2);
  global_cell_value(r.level.f, global_cell::scratch_list2).set_string("1,2,0.5");
  r.level.call([&] { copy_global_string_to_npcs(r.level.f, *body); });
  EXPECT_EQ(r.level.text(*unset, N::weaknesses), "1,2,0.5");
  EXPECT_NE(r.level.text(*facing_right, N::weaknesses), "1,2,0.5");
  // The NPC still holds the earlier text, so an empty result shows that it was overwritten and not
  // merely skipped.
  global_cell_value(r.level.f, global_cell::scratch_list2).set_number(3);
  r.level.call([&] { copy_global_string_to_npcs(r.level.f, *body); });
  EXPECT_EQ(r.level.text(*unset, N::weaknesses), "") << "a number gives an empty text";

  FrameObject* bomb = r.effect(effect_kind::falling_bomb);
  FrameObject* flash = r.effect(effect_kind::deflect_flash);
  r.level.value(*flash, E::variable2) = 2;
  // Same kind as the flash above but not linked to enemy 2, so it must outlive the call.
  FrameObject* other_flash = r.effect(effect_kind::deflect_flash);
  r.level.call([&] {
    destroy_effects_kind12(r.level.f);
    destroy_linked_effects_kind20(r.level.f, *body);
  });
  EXPECT_TRUE(bomb->is_destroyed());
  EXPECT_TRUE(flash->is_destroyed());
  EXPECT_FALSE(other_flash->is_destroyed());
}

TEST(SharedEnemyRoutines, SlidingOutOfAWallAndTheLastSafeX) {
  RoutineLevel r;
  Sprite* wall = r.level.place(type_id::SolidWall, 280, 150);
  wall->set_width(100);
  wall->set_height(100);
  FrameObject* n = r.npc(1, 300, 200);
  r.level.value(*n, N::direction) = -1;
  r.level.call([&] { npc_slide_on_overlap(r.level.f, *n); });
  // One frame of 1/60 second at speed 350 moves it about 5.83 pixels left, to 294.17. The x value
  // keeps that fraction, while the object itself stands at the rounded 294.
  EXPECT_NEAR(r.level.value(*n, N::x), 300 - 350.0 / 60, 1e-9);
  EXPECT_EQ(n->exact_x, 294);

  Sprite* box = r.level.place(type_id::Mother, 600, 200);
  r.level.value(*box, alt::Mother::x) = 1;
  r.level.call(remember_safe_x);
  EXPECT_EQ(r.level.value(*box, alt::Mother::x), 600);
  // The box now overlaps the wall, so the 600 remembered from the open must stay.
  box->set_position(300, 200);
  r.level.call(remember_safe_x);
  EXPECT_EQ(r.level.value(*box, alt::Mother::x), 600) << "inside a wall is not safe";
}

TEST(SharedEnemyRoutines, TheFixedSoundFollowsTheEffectsVolume) {
  struct Case {
    double setting3;
    float gain_db;
  };
  // The expected decibels become a linear gain of 10^(dB/20): -10 gives about 0.316 and -37 about
  // 0.014.
  for (const Case& c : {Case{9, -10.0f}, Case{0, -37.0f}}) {
    LevelFixture level(LevelStart::game);
    level.step();
    level.settings().set_double_if_absent("setting3", c.setting3);
    level.settings().set_double("setting3", c.setting3);
    level.scene().set_int("basefx_vol", 1);
    level.call(play_fixed_sound);
    ASSERT_FALSE(level.sounds().empty());
    // Only the newest sound is examined, so sounds recorded earlier don't disturb the check.
    const level_test::PlayedSound& s = level.sounds().back();
    EXPECT_EQ(s.sound, sound_id::explosion);
    EXPECT_EQ(s.channel, sound_channel::locked);
    EXPECT_FLOAT_EQ(s.frequency, 1.4f);
    EXPECT_NEAR(s.gain, std::pow(10.0f, c.gain_db / 20.0f), 1e-6f) << c.setting3;
  }
  LevelFixture silent(LevelStart::game);
  silent.step();
  silent.scene().set_int("basefx_vol", 0);
  // Comparing counts, rather than expecting an empty list, allows for sounds recorded before the
  // call.
  const size_t before = silent.sounds().size();
  silent.call(play_fixed_sound);
  EXPECT_EQ(silent.sounds().size(), before);
}

}  // namespace
