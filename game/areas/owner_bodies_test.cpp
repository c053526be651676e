/*
 * Checks the routines that tie enemy bodies to their owner NPCs: following, owner lookup, contact
 * damage and death. The small cases use a bare level in which pair() places an NPC and a body
 * linked by one id, then run a routine through level.call. The damage case instead runs a stage
 * with a working charger for two seconds at three frame rates. The expected numbers follow from
 * the offsets, sizes and colour that pair() sets, so a change there changes what the tests assert.
 */
#include <gtest/gtest.h>

#include "game/areas/owner_bodies.h"
#include "game/world/enemies.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/player_test_support.h"
#include "runtime/scene/sprite.h"

namespace owner_bodies_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace N = alt::NPC;

struct Pair {
  Sprite* npc;
  Sprite* body;
};

// The values make each rule visible: 100.5 must round to 101 and 199.6 to 200, which truncation
// would not give, and a colour of 9, 9, 9, 77 shows whether the body was whitened and whether its
// alpha survived.
Pair pair(LevelFixture& level, double id, double x, double y, double direction) {
  Sprite* n = level.place(type_id::NPC, x, y);
  level.value(*n, N::id) = id;
  level.value(*n, N::x) = x + 0.5;
  level.value(*n, N::y) = y - 0.4;
  level.value(*n, N::direction) = direction;
  level.value(*n, N::width) = n->get_width();
  level.value(*n, N::height) = n->get_height() / 2;  // drawn twice as tall as its box says
  Sprite* b = level.place(type_id::TurnerBody, 0, 0);
  level.value(*b, alt::EnemyBody::npc_id) = id;
  b->color = Color{9, 9, 9, 77};
  return {n, b};
}

TEST(OwnerBodies, EachBodyFollowsOnlyItsOwnNpc) {
  LevelFixture level(LevelStart::bare);
  const Pair a = pair(level, 3, 100, 200, -1);
  const Pair b = pair(level, 4, 500, 300, 1);
  Sprite* orphan = level.place(type_id::TurnerBody, 40, 50);
  level.value(*orphan, alt::EnemyBody::npc_id) = 99;
  int ran = 0;
  for (Sprite* body : {a.body, b.body, orphan}) {
    level.call([&] { sync_body_to_owner_npc(level.f, *body, [&](FrameObject&, FrameObject&) { ++ran; }); });
  }
  EXPECT_EQ(ran, 2) << "the follow-up runs with an owner only";
  EXPECT_EQ(a.body->exact_x, 101) << "halves round upward";
  EXPECT_EQ(a.body->exact_y, 200);
  EXPECT_EQ(b.body->exact_x, 501);
  EXPECT_LT(a.body->get_width(), 0) << "mirrored by its owner's facing";
  // The declared width equals the drawn one, so only the fixed doubling remains; the declared
  // height is half the drawn one, so the scale of 2 times the doubling gives 4.
  EXPECT_EQ(b.body->get_width(), b.body->image_width() * 2);
  EXPECT_EQ(b.body->get_height(), b.body->image_height() * 4) << "scaled as its owner is drawn";
  EXPECT_EQ(a.body->color.r, 255);
  EXPECT_EQ(a.body->color.a, 77) << "white, its alpha kept";
  EXPECT_EQ(orphan->exact_x, 40) << "a body without an owner stays where it was";
}

TEST(OwnerBodies, TheOwnerIsSoughtAmongTheCallersNpcsOnly) {
  LevelFixture level(LevelStart::bare);
  const Pair a = pair(level, 3, 100, 200, 1);
  SelectionGuard caller(level.f, type_id::NPC, SelectionStart::keep);
  keep_selected(level.f.instances(type_id::NPC), [](FrameObject&) { return false; });
  // NPC 3 still exists with the matching id, so only the emptied selection can make the lookup
  // fail. Starting from true makes the test fail if the call never assigns a result.
  bool ran = true;
  level.call([&] { ran = run_with_owner_npc(level.f, *a.body, [](FrameObject&, FrameObject&) {}); });
  EXPECT_FALSE(ran);
}

// The leaping charger's touch drops a hit box on every pass of contact; the protagonist's
// invincibility after a hit absorbs the extra boxes of a fast frame rate.
double health_lost_to_a_charger(int fps) {
  level_test::FixtureOptions options;
  options.frame_time = 1.0 / fps;
  player_test::Stage stage(options);
  double& health = value(stage.first(type_id::ViewAnchor), alt::ViewAnchor::health);
  health = 100;
  stage.global(global_value::challenge_level) = 0;
  stage.solid(0, player_test::kFloorTop, 1280, 32);
  stage.put(640, player_test::kFloorTop);
  Sprite* n = stage.place(type_id::NPC, 640, player_test::kFloorTop, 2);
  value(*n, N::type) = npc_kind::first_area_charger;
  stage.run(3);  // registered and set up; then it stands still, hurtful, on the protagonist
  for (FrameObject* b : stage.all(type_id::FirstAreaChargerBody)) {
    value(*b, alt::FirstAreaChargerBody::decision) = -1e9;
  }
  value(*n, N::hurtful) = 1;
  EXPECT_EQ(stage.all(type_id::FirstAreaChargerBody).size(), 1u) << "set up by the section";
  stage.put(640, player_test::kFloorTop);  // back in its reach, his invincibility over
  value(stage.first(type_id::Mother), alt::Mother::invincible) = 0;
  // Filled again after the set-up passes, so that damage taken during them is not counted.
  health = 100;
  // Two seconds of game time at each rate: 60 passes at 30 fps, 288 at 144.
  stage.run(static_cast<int>(2.0 * fps));
  return 100 - health;
}

TEST(OwnerBodies, ContactDamageIsTheSameAtAnyFrameRate) {
  const double at_60 = health_lost_to_a_charger(60);
  // Without this, a charger that never touched him would let all rates agree on zero.
  EXPECT_GT(at_60, 0);
  for (int fps : {30, 144}) EXPECT_EQ(health_lost_to_a_charger(fps), at_60) << fps << " fps";
}

}  // namespace

namespace owner_bodies_test {

// Every step of a body's death waits for its owner's -100: one hurt count short of it, the
// owner's star marks stay and the body keeps its colour.
TEST(OwnerBodies, NothingOfTheDeathRunsAboveMinusOneHundred) {
  // The threshold includes -100 itself. Each value gets a level of its own, since the dying case
  // destroys the stars and recolours the body.
  for (double vulnerable : {-99.0, -100.0}) {
    LevelFixture level(LevelStart::bare);
    const Pair a = pair(level, 3, 100, 200, 1);
    level.value(*a.npc, N::vulnerable) = vulnerable;
    Sprite* stars = level.place(type_id::Effects, 100, 150);
    level.value(*stars, alt::Effects::type) = effect_kind::npc_attached_mark;
    level.value(*stars, alt::Effects::movedir) = 3;
    level.call([&] { npc_body_death(level.f, type_id::TurnerBody, {.remove = npc_remove_with_effects}); });
    const bool dying = vulnerable <= -100;
    EXPECT_EQ(stars->is_destroyed(), dying) << vulnerable;
    EXPECT_EQ(a.body->color.r, dying ? 255 : 9) << vulnerable;
    EXPECT_FALSE(a.body->is_destroyed()) << "the owner is not gone yet";
  }
}

}  // namespace
