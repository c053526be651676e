/*
 * Lets the root number and set up a box, a post and two rocks in one pass, then checks the
 * companion objects this creates. The gadgets are placed raw and given their kind by hand, because
 * Stage::gadget would already have registered them. Companions are matched to their gadgets
 * through the shared id.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/npc_setup.h"

namespace gadget_registration_test {

using gadget_test::Stage;
namespace N = alt::NPC;

TEST(GadgetRegistration, BoxesGetAPlatformAndABodyPostsABodyRocksAWall) {
  Stage s;
  // Registration adds 1 before assigning, so the box gets 41 and the post 42, in the order they
  // are placed.
  s.level.global(global_value::next_object_id) = 40;
  Sprite* box = s.level.place(type_id::Gadget, 400, 300);
  s.v(box, alt::Gadget::kind) = gadget_kind::box_body;
  s.v(box, alt::Gadget::BoxBody::is_keybox) = 1;
  Sprite* post = s.level.place(type_id::Gadget, 600, 300);
  s.v(post, alt::Gadget::kind) = gadget_kind::stompable_post;
  Sprite* rock = s.level.place(type_id::Gadget, 800, 300);
  s.v(rock, alt::Gadget::kind) = gadget_kind::bashable_rock;
  Sprite* orbiting = s.level.place(type_id::Gadget, 900, 300);
  s.v(orbiting, alt::Gadget::kind) = gadget_kind::bashable_rock;
  // Set-up builds a wall only while this value is 0.
  s.v(orbiting, alt::Gadget::BashableRock::orbiting) = 1;
  const double rock_width = rock->get_width();  // the rocks' own group then shows it at twice its picture
  s.root();

  EXPECT_EQ(s.v(box, alt::Gadget::id), 41);
  EXPECT_EQ(s.v(post, alt::Gadget::id), 42);
  const double w = box->get_width(), h = box->get_height();
  std::vector<Sprite*> platforms = s.made(type_id::Platform);
  ASSERT_EQ(platforms.size(), 1u);
  // The gadget's position is the bottom centre of its picture: a box 64 wide and 60 high at (400,
  // 300) would put the strip at (368, 240).
  EXPECT_EQ(platforms[0]->x, static_cast<int>(400 - w / 2));
  EXPECT_EQ(platforms[0]->y, static_cast<int>(300 - h));
  EXPECT_EQ(platforms[0]->get_width(), w);
  EXPECT_EQ(platforms[0]->get_height(), 8);
  EXPECT_FALSE(platforms[0]->is_visible());
  EXPECT_EQ(s.v(platforms[0], alt::Platform::link_id), 41);

  std::vector<Sprite*> bodies = s.made(type_id::NPC);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(s.v(bodies[0], N::id), 41);
  EXPECT_EQ(s.v(bodies[0], N::liftable), lift_state::can_lift);
  EXPECT_EQ(s.v(bodies[0], N::notenemy), 1);
  EXPECT_EQ(s.v(bodies[0], N::variable), 100) << "a box that holds a key";
  EXPECT_EQ(s.v(bodies[0], N::width), w);
  EXPECT_EQ(s.v(bodies[1], N::id), 42);
  EXPECT_EQ(s.v(bodies[1], N::stompable), 1);
  EXPECT_EQ(s.v(bodies[1], N::width), 48);
  EXPECT_EQ(s.v(bodies[1], N::height), 96);
  EXPECT_EQ(s.v(bodies[1], N::set), as_number(NpcSetup::registered));

  std::vector<Sprite*> walls = s.made(type_id::ObstacleBox);
  ASSERT_EQ(walls.size(), 1u) << "the orbiting rock has no wall";
  EXPECT_EQ(walls[0]->x, rock->get_box_edge(BoxEdge::left) + 8);
  EXPECT_EQ(walls[0]->y, rock->get_box_edge(BoxEdge::top) + 8);
  // The inset of 8 applies on both sides, hence 16 off the width measured before the root ran.
  EXPECT_EQ(walls[0]->get_width(), rock_width - 16);
  EXPECT_EQ(s.v(walls[0], alt::ObstacleBox::wall_id), 1);
  // The stage advances before the kind is looked at, so a gadget without companions still counts
  // as set up.
  EXPECT_EQ(s.v(orbiting, alt::Gadget::setup_stage), 2);
}

}  // namespace
