// The blocker's hand-bombs: the rocket that explodes at the arena's edges, hurts the protagonist
// while it races and, parried, flies back to blow up beside the blocker; the lobbed bomb that flies
// at its target point, lands 10 px above it and bursts into its blast when its fuse runs out.

#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area07/fortress_test_support.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace blocker_bombs_test {

using fortress_test::Arena;
namespace E = alt::Effects;

Sprite* bomb(Arena& s, double kind, double x, double y) {
  Sprite* b = s.place(type_id::Effects, x, y);
  s.value(*b, E::type) = kind;
  b->set_width(64);
  b->set_height(32);
  b->set_collision_type(collision_type::box);
  return b;
}

int explosions(Arena& s) {
  int n = 0;
  for (FrameObject* r : s.all(type_id::Randoms)) n += !r->is_destroyed() && s.value(*r, alt::Randoms::value2) == 2;
  return n;
}

// Rockets past either edge of the arena explode in the first pass that sees them: both go, one
// explosion is placed (at the first of them).
TEST(BlockerBombs, RocketsExplodeAtTheArenasEdges) {
  Arena s;
  s.walking();
  Sprite* left = bomb(s, blocker::kRocketKind, 541, 352);
  Sprite* right = bomb(s, blocker::kRocketKind, 2019, 352);
  Sprite* inside = bomb(s, blocker::kRocketKind, 1700, 352);
  s.pass();
  EXPECT_TRUE(left->is_destroyed());
  EXPECT_TRUE(right->is_destroyed());
  EXPECT_FALSE(inside->is_destroyed());
  EXPECT_EQ(explosions(s), 1);
  EXPECT_EQ(s.value(s.first(type_id::Scroll), alt::Scroll::shake), 8);
}

// A live rocket drops a hit box on the protagonist every pass and speeds up to 1000 px/s; a wrench
// swing that meets it turns it back at 1000 px/s and it hurts no more; back within 180 px of the
// blocker it blows up.
TEST(BlockerBombs, AParriedRocketFliesBackAndBlowsUpBesideTheBlocker) {
  Arena s;
  s.walking();
  s.pass();
  Sprite* rocket = bomb(s, blocker::kRocketKind, 1800, 352);
  s.value(*rocket, E::movespeed) = 200;
  s.pass(3);
  EXPECT_EQ(s.contact_boxes(), 3);
  EXPECT_NEAR(s.value(*rocket, E::movespeed), 200 + 3 * 850.0 / 60, 1e-9);
  Sprite* swing = s.randoms(1800 + 32, 352 + 16);
  s.value(*swing, alt::Randoms::type) = random_type::hitbox;
  s.value(*swing, alt::Randoms::HitBox::attack) = attack_kind::wrench_swing;
  s.pass();
  EXPECT_EQ(s.value(*rocket, E::variable6), 1);
  EXPECT_EQ(s.value(*rocket, E::movespeed), 1000);
  EXPECT_EQ(s.value(*rocket, E::movedir), 180);
  EXPECT_EQ(s.contact_boxes(), 3) << "a parried rocket hurts no more";
  swing->destroy();
  s.pass(3);
  EXPECT_FALSE(rocket->is_destroyed()) << "far from the blocker it flies on";
  rocket->set_x(s.body_sprite()->exact_x + 180);
  s.pass();
  EXPECT_TRUE(rocket->is_destroyed());
  EXPECT_EQ(explosions(s), 1);
}

// The lobbed bomb aims at ("xaim", 448) at 800 px/s, lands at y 438 wherever it is, and 180 ticks
// after it was thrown bursts into a 140 px blast of damage type 4 at its x, y 428.
TEST(BlockerBombs, TheLobbedBombLandsAndBurstsWhenItsFuseRunsOut) {
  Arena s;
  s.walking();
  s.scene().set_double("xaim", 1400);
  Sprite* b = bomb(s, blocker::kLobbedKind, 1000.7, 300.4);
  s.pass();
  EXPECT_EQ(s.value(*b, E::variable2), 1);
  EXPECT_DOUBLE_EQ(s.value(*b, E::movedir), std::atan2(448.0 - 300, 1400.0 - 1000) * 57.29577951308232);
  EXPECT_EQ(s.value(*b, E::movespeed), 800);
  b->set_y(440);
  s.pass();
  EXPECT_EQ(s.value(*b, E::variable2), 2);
  EXPECT_EQ(b->exact_y, 438);
  EXPECT_EQ(s.value(*b, E::movespeed), 0);
  s.value(*b, E::variable) = 179;
  s.pass();
  EXPECT_TRUE(b->is_destroyed());
  Sprite* blast = nullptr;
  for (FrameObject* r : s.all(type_id::Randoms)) {
    if (!r->is_destroyed() && s.value(*r, alt::Randoms::damagetype) == damage_type::shotgun_blast)
      blast = static_cast<Sprite*>(r);
  }
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->exact_x, 1000);
  EXPECT_EQ(blast->exact_y, 428);
  EXPECT_EQ(blast->get_width(), 140);
  EXPECT_EQ(s.value(s.first(type_id::Scroll), alt::Scroll::shake), 15);
}

}  // namespace
