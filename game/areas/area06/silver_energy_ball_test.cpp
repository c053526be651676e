#include <gtest/gtest.h>

#include "game/areas/area06/area06_test_support.h"
#include "game/objects/alterable_names/level.h"

namespace silver_energy_ball_test {

using area06_test::Creature;
namespace E = alt::Effects;

// The creature in its energy-ball attack, charged: one ball and two rings in front of it.
struct BallFight : Creature {
  BallFight() {
    demo->set_collision_type(collision_type::box);
    scene().set_double("e_silverfollow", 0);  // the body stays where the test puts it
    scene().set_double("e_silverbehave", static_cast<int>(SilverState::energy_ball));
    pass();
    scene().set_double("e_silveradd", 50);
    pass();
  }
  Sprite* ball() {
    for (FrameObject* e : all(type_id::Effects)) {
      if (!e->is_destroyed() && value(*e, E::type) == silver_effect_kind::energy_ball) return static_cast<Sprite*>(e);
    }
    return nullptr;
  }
  // The ball thrown and flying at the protagonist, parryable at once.
  Sprite* thrown() {
    scene().set_double("e_silveradd", 230);
    pass();
    Sprite* b = ball();
    b->set_collision_type(collision_type::box);
    value(*b, E::variable9) = 0;
    return b;
  }
  // The protagonist's swing, where the ball is.
  void swing_at(const Sprite& b, double attack) {
    Sprite* hit = place(type_id::Randoms, b.exact_x, b.exact_y);
    hit->set_collision_type(collision_type::box);
    value(*hit, alt::Randoms::type) = random_type::hitbox;
    value(*hit, alt::Randoms::HitBox::attack) = attack;
  }
};

// The charge puts the ball 80 pixels ahead of the body, the throw sends it at 1000 towards the
// protagonist, and from then on the clock waits at 300 until the last ball has gone; 20 ticks later
// the creature is idle again and the rings are gone.
TEST(SilverEnergyBall, ChargeThrowAndEnd) {
  BallFight m;
  Sprite* b = m.ball();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(m.effects_of(silver_effect_kind::ball_ring), 2);
  EXPECT_DOUBLE_EQ(b->exact_x, m.demo->exact_x + 80);
  EXPECT_EQ(m.value(*b, E::variable4), 0) << "held";
  m.thrown();
  EXPECT_EQ(m.value(*b, E::variable4), 1);
  EXPECT_EQ(m.value(*b, E::movespeed), 1000);
  EXPECT_EQ(m.value(*b, E::movedir), 0) << "the protagonist is to the right";
  EXPECT_EQ(m.value(*b, E::death), 160);
  m.scene().set_double("e_silveradd", 299);
  m.pass(5);
  EXPECT_EQ(m.key("e_silveradd"), 300) << "held while a ball exists";
  b->destroy();
  m.pass(19);
  EXPECT_EQ(m.state(), SilverState::energy_ball);
  m.pass();
  EXPECT_EQ(m.state(), SilverState::idle);
  EXPECT_EQ(m.effects_of(silver_effect_kind::ball_ring), 0);
}

// The rally: only a parrying swing sends the ball back, and not in the 10 ticks after a throw; the
// creature returns it 1.2 times faster; the ball that comes back after five exchanges stuns the
// creature with 999 health instead.
TEST(SilverEnergyBall, ParryRallyUntilTheFifthExchangeStuns) {
  BallFight m;
  Sprite* b = m.thrown();
  m.swing_at(*b, attack_kind::bomb);
  m.pass();
  EXPECT_EQ(m.value(*b, E::variable7), 0) << "not a parry";
  m.value(*b, E::variable9) = 5;
  m.swing_at(*b, attack_kind::wrench_spin);
  m.pass();
  EXPECT_EQ(m.value(*b, E::variable7), 0) << "too soon after the throw";
  m.value(*b, E::variable9) = 0;
  m.pass();
  EXPECT_EQ(m.value(*b, E::variable7), 1) << "parried";
  EXPECT_EQ(m.value(*b, E::variable6), 1);
  EXPECT_EQ(m.value(*b, E::movedir), -180);
  EXPECT_EQ(m.value(*b, E::variable9), 9) << "10, one tick run down";
  for (FrameObject* r : m.all(type_id::Randoms)) r->destroy();
  m.pass();
  EXPECT_EQ(m.value(*b, E::variable7), 1) << "flies back; no return away from the body";
  b->set_position(m.demo->exact_x, m.demo->exact_y);
  m.pass();
  EXPECT_EQ(m.value(*b, E::variable7), 0) << "returned";
  EXPECT_EQ(m.value(*b, E::variable6), 2);
  EXPECT_DOUBLE_EQ(m.value(*b, E::movespeed), 1200);
  EXPECT_EQ(m.key("e_silveradd"), 240);
  m.value(*b, E::variable7) = 1;
  m.value(*b, E::variable6) = 5;
  ASSERT_GT(m.value(*m.box(mountain_boss_box::silver), alt::NPC::health), 1000);
  m.pass();
  EXPECT_EQ(m.state(), SilverState::stunned) << "999 is inside the stun's window";
}

// Each ball update leaves 1 in scratch_index for what reads it later in the pass; an update
// without a ball leaves it alone.
TEST(SilverEnergyBall, TheBallUpdateLeavesOneInTheIndex) {
  BallFight m;
  m.global(global_value::scratch_index) = 7;
  m.call(silver_energy_ball_attack);
  EXPECT_EQ(m.global(global_value::scratch_index), 1);
  m.ball()->destroy();
  m.global(global_value::scratch_index) = 7;
  m.call(silver_energy_ball_attack);
  EXPECT_EQ(m.global(global_value::scratch_index), 1) << "a ball destroyed earlier in the pass is still updated";
  m.f.flush_destroyed();  // gone at the end of that pass
  m.global(global_value::scratch_index) = 7;
  m.call(silver_energy_ball_attack);
  EXPECT_EQ(m.global(global_value::scratch_index), 7);
}

// The ball hurts the protagonist close to it from tick 180 on its way out (the clock jumps from 130
// to 200), never on its way back.
TEST(SilverEnergyBall, TouchHurtsOnTheWayOut) {
  const struct {
    double clock, flying_back;
    bool hurts;
  } cases[] = {{100, 0, false}, {130, 0, true}, {240, 1, false}};
  for (const auto& c : cases) {
    BallFight m;
    Sprite* b = m.ball();
    m.scene().set_double("e_silveradd", c.clock);
    m.value(*b, E::variable7) = c.flying_back;
    // The protagonist's centre 30 pixels to the right of the held ball.
    FrameObject& mother = *m.mother;
    mother.set_position(b->exact_x + 30, b->exact_y + sprite_of(mother).get_height() * 0.5);
    m.pass();
    int hurts = 0;
    for (FrameObject* r : m.all(type_id::Randoms)) {
      hurts += m.value(*r, alt::Randoms::HitBox::damage) == 20 ? 1 : 0;
    }
    EXPECT_EQ(hurts > 0, c.hurts) << c.clock << " " << c.flying_back;
  }
}

}  // namespace
