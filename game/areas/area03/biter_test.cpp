#include <gtest/gtest.h>

#include "game/areas/area03/area03_test_support.h"
#include "game/areas/owner_bodies.h"
#include "game/objects/alterable_names/player_objects.h"

namespace biter_test {

using area03_test::Isle;
namespace N = alt::NPC;
namespace B = alt::IsleBiterBody;

constexpr double kLurking = 0, kWindingUp = 1, kLunging = 2, kLost = 3, kStunned = 4;

// A biter at (400, 300) facing right, its body made, and the protagonist swimming in front of it
// (his aim point level with the middle of its box), already seen by the common sight test.
struct Biter : Isle {
  explicit Biter(double mother_x = 600, double water = 1) {
    value(*mother, alt::Mother::water) = water;
    n = npc(npc_kind::biter, 400, 300);
    const double middle = (n->get_box_edge(BoxEdge::top) + n->get_box_edge(BoxEdge::bottom)) / 2.0;
    mother->set_position(mother_x, middle + kProtagonistAimAbove);
    pass();
    b = body(type_id::IsleBiterBody);
    value(*n, N::findplayer) = -2;
  }
  double state() { return value(*b, B::state); }
  double speed() { return value(*n, N::maxspeed); }
  // Passes until the body is in `s` (at most `limit`); how many it took.
  int until(double s, int limit = 300) {
    int k = 0;
    while (state() != s && k < limit) {
      pass();
      ++k;
    }
    return k;
  }
  Sprite* wrench() {
    Sprite* r = randoms(n->exact_x, n->exact_y);
    value(*r, alt::Randoms::type) = random_type::hitbox;
    value(*r, alt::Randoms::HitBox::attack) = attack_kind::wrench_swing;
    return r;
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(Biter, SetsUpItsBoxAndItsBody) {
  Biter t;
  ASSERT_NE(t.b, nullptr);
  EXPECT_EQ(t.value(*t.b, B::npc_id), 7);
  EXPECT_EQ(t.value(*t.n, N::set), as_number(NpcSetup::set_up));
  EXPECT_EQ(t.value(*t.n, N::health), 40);
  EXPECT_EQ(t.value(*t.n, N::enabled), 0);
  EXPECT_EQ(t.text(*t.n, N::weaknesses), "0,0,0,1,1,1,0,0,0,1,1");
  EXPECT_EQ(t.state(), kLurking);
}

TEST(Biter, SpotsOnlyASeenSwimmerInFrontWithinReach) {
  struct Case {
    const char* name;
    double mother_x, water, direction, findplayer, state;
  } cases[] = {
      {"swimming in front", 600, 1, 1, -2, kWindingUp},
      {"on dry land", 600, 0, 1, -2, kLurking},
      {"behind it", 200, 1, 1, -2, kLurking},
      {"beyond 620", 1100, 1, 1, -2, kLurking},
      {"not seen", 600, 1, 1, -1, kLurking},
      {"facing him from the right", 200, 1, -1, -2, kWindingUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Biter t(c.mother_x, c.water);
    t.value(*t.n, N::direction) = c.direction;
    t.value(*t.n, N::findplayer) = c.findplayer;
    t.pass();
    EXPECT_EQ(t.state(), c.state);
    EXPECT_EQ(t.all(type_id::Effects).size(), c.state == kWindingUp ? 1u : 0u) << "the alert mark";
  }
}

TEST(Biter, WindsUpLungesWithACappedSpeedAndGlidesToAStopWhenHeLeavesTheWater) {
  Biter t;
  t.pass();
  EXPECT_EQ(t.until(kLunging), 20) << "the wind-up lasts 20 ticks";
  EXPECT_NEAR(t.value(*t.n, N::maxfall), 0, 1e-9) << "heading straight at him";
  t.pass(15);
  EXPECT_NEAR(t.speed(), 16 * 400.0 / 60, 1e-6);
  t.pass(40);
  EXPECT_EQ(t.speed(), 300);
  EXPECT_EQ(t.state(), kLunging) << "he is near and in the water";
  t.value(*t.mother, alt::Mother::water) = 0;
  t.pass();
  EXPECT_EQ(t.state(), kLost);
  const double before = t.speed();
  t.pass();
  EXPECT_NEAR(t.speed(), before - 6, 1e-9) << "gliding at 360 a second";
  t.pass(60);
  EXPECT_EQ(t.speed(), 0);
  // Lost for 101 passes: its clock jumps to 5 on the first and from 20 to 25 with the question.
  EXPECT_EQ(t.until(kLurking), 101 - 61);
}

TEST(Biter, SwimsAlongAWallAndStays96PixelsUnderTheSurface) {
  Biter t;
  Sprite* water = t.gadget(gadget_kind::water, 0, 250);
  water->set_width(1280);
  water->set_height(400);
  t.commit();
  t.value(*t.n, N::maxspeed) = 300;
  t.value(*t.n, N::maxfall) = -45;  // up and to the right
  t.value(*t.b, B::state) = kLost;
  t.pass();
  EXPECT_GT(t.n->exact_x, 400);
  EXPECT_EQ(t.n->exact_y, water->get_box_edge(BoxEdge::top) + 96);
  EXPECT_EQ(t.value(*t.n, N::y), t.n->exact_y);
  const double y = t.n->exact_y;
  t.wall(t.n->get_box_edge(BoxEdge::right) + 2, 0, 100, 720);
  t.value(*t.n, N::maxspeed) = 300;
  t.value(*t.n, N::maxfall) = 45;  // down and into the wall
  const double x = t.n->exact_x;
  t.pass();
  EXPECT_EQ(t.n->exact_x, x) << "the wall stops the way into it";
  EXPECT_GT(t.n->exact_y, y) << "the free axis still moves";
}

TEST(Biter, AWrenchStunsItOnceEvenMidLungeAndItRecoversFacingHim) {
  Biter t(200);
  t.value(*t.n, N::direction) = -1;
  t.until(kLunging);
  t.pass(5);
  // The swing's box spent earlier in the pass (the common hit group destroys it before the area's
  // step) still overlaps the biter, and stuns it: a destroyed object stays in its list to the
  // pass's end.
  Sprite* swing = t.wrench();
  swing->destroy();
  t.pass();
  EXPECT_EQ(t.state(), kStunned);
  EXPECT_EQ(t.speed(), 0);
  ASSERT_EQ(t.sounds().size(), 1u);
  EXPECT_EQ(t.sounds()[0].sound, sound_id::target_crack);
  t.pass(30);
  EXPECT_EQ(t.sounds().size(), 1u) << "a swing during the stun does nothing more";
  t.f.flush_destroyed();  // the next pass's start removes it
  t.value(*t.n, N::direction) = 1;
  EXPECT_EQ(t.until(kLurking), 100 - 30) << "100 ticks from the swing";
  EXPECT_EQ(t.value(*t.n, N::direction), -1) << "facing him again";
  EXPECT_TRUE(t.b->animation_is("Default"));
}

// The stun's shake starts anew on each tick of [60, 65], both ends in: a clock between 65 and
// 66 is past it.
TEST(Biter, TheStunsShakeWindowEndsAt65Inclusive) {
  struct Case {
    double before;  // the stun clock before the pass, which adds one tick
    bool shakes;
  };
  for (const Case& c : {Case{58.5, false}, Case{63.5, true}, Case{64, true}, Case{64.5, false}}) {
    Biter t;
    t.value(*t.b, B::state) = kStunned;
    t.value(*t.b, B::state_timer) = c.before;
    t.b->set_animation("Default");
    t.pass();
    EXPECT_EQ(t.b->animation_is("Shake"), c.shakes) << c.before;
  }
}

TEST(Biter, BitesOnlyASwimmerAndSnapsOncePerBite) {
  for (double water : {1.0, 0.0}) {
    SCOPED_TRACE(water);
    Biter t(400, water);
    t.pass();
    EXPECT_EQ(t.contact_boxes(), water == 1 ? 1 : 0);
  }
  Biter t;
  t.value(*t.b, B::state) = kLunging;
  t.b->set_animation("Bite");
  t.b->force_frame(5);
  t.pass(3);
  int snaps = 0;
  for (const auto& s : t.sounds()) snaps += s.sound == sound_id::ball_burst ? 1 : 0;
  EXPECT_EQ(snaps, 1);
}

TEST(Biter, ADyingBodyShakesInFrontAndGoesWithItsNpc) {
  Biter t;
  t.value(*t.n, N::vulnerable) = -100;
  t.pass();
  EXPECT_NE(t.b->layer->index, level_layer::front) << "health above 0 is not dying";
  t.value(*t.n, N::health) = 0;
  t.pass();
  EXPECT_EQ(t.b->layer->index, level_layer::front);
  EXPECT_TRUE(t.b->animation_is("Hurt"));
  t.value(*t.n, N::vulnerable) = -110;
  t.pass();
  EXPECT_TRUE(t.b->is_destroyed());
}

}  // namespace
