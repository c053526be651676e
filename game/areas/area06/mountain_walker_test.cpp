#include <gtest/gtest.h>

#include "game/areas/area06/area06_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/npc_setup.h"

namespace mountain_walker_test {

using area06_test::Mountain;
namespace N = alt::NPC;

// A new walker is set up once with its body; the body sits on its own box at twice its image,
// mirrored by the facing (none at facing 0), shakes red only for a hurt in (-25, -10], and goes
// with the box's health. Two walkers never move each other's bodies.
TEST(MountainWalker, BodyFollowsItsOwnBox) {
  Mountain m;
  Sprite* a = m.npc(npc_kind::mountain_walker, 200, 300, 1);
  Sprite* b = m.npc(npc_kind::mountain_walker, 600, 300, 2, -1);
  m.pass();
  ASSERT_EQ(m.all(type_id::MountainWalkerBody).size(), 2u);
  Sprite* body_a = m.body(type_id::MountainWalkerBody, 0);
  Sprite* body_b = m.body(type_id::MountainWalkerBody, 1);
  EXPECT_EQ(m.value(*a, N::set), as_number(NpcSetup::set_up));
  EXPECT_EQ(m.value(*b, N::set), as_number(NpcSetup::set_up));
  EXPECT_EQ(m.value(*a, N::health), 30);
  EXPECT_EQ(m.text(*a, N::weaknesses), "1,1,1,1,1,1,30,1,1,1");
  EXPECT_EQ(a->get_width(), 48);
  m.value(*a, N::x) = 250.5;
  m.pass();
  EXPECT_EQ(body_a->exact_x, 251);
  EXPECT_EQ(body_b->exact_x, 600);
  EXPECT_EQ(body_a->get_width(), 2.0 * body_a->image_width());
  EXPECT_EQ(body_b->get_width(), -2.0 * body_b->image_width());
  for (double hurt : {-10.0, -25.0}) {
    m.value(*a, N::vulnerable) = hurt;
    m.pass();
    EXPECT_EQ(body_a->color.g, hurt == -10 ? 0 : 255) << hurt;
  }
  m.value(*a, N::vulnerable) = 1;
  m.value(*a, N::direction) = 0;
  m.pass();
  EXPECT_EQ(body_a->get_width(), 0);
  m.value(*a, N::health) = 0;
  m.pass();
  EXPECT_TRUE(body_a->is_destroyed());
  set_state(m.value(*a, N::set), NpcSetup::set_up);
  m.pass();
  m.f.flush_destroyed();
  EXPECT_EQ(m.all(type_id::MountainWalkerBody).size(), 1u) << "never set up again";
}

}  // namespace
