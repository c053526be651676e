#include <gtest/gtest.h>

#include <string>

#include "game/areas/area06/area06_test_support.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"

namespace silver_creature_test {

using area06_test::Creature;
using area06_test::Mountain;
namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

// Health in (200, 1000] stuns, from any state but the defeat; the box can no longer be hit.
TEST(SilverCreature, StunsOnlyWithinItsHealthWindow) {
  const struct {
    double health;
    bool stuns;
  } cases[] = {{1000, true}, {1000.5, false}, {200.5, true}, {200, false}, {5, false}};
  for (const auto& c : cases) {
    Creature m;
    m.scene().set_double("e_silverbehave", static_cast<int>(SilverState::slash_down));
    m.value(*m.box(mountain_boss_box::silver), N::health) = c.health;
    m.pass();
    EXPECT_EQ(m.state() == SilverState::stunned, c.stuns) << c.health;
    if (!c.stuns) continue;
    FrameObject& box = *m.box(mountain_boss_box::silver);
    EXPECT_EQ(m.value(box, N::seeme), 0);
    EXPECT_EQ(m.text(box, N::weaknesses), "");
    EXPECT_EQ(m.key("e_silverdirlock"), 1);
    EXPECT_EQ(m.key("e_random2"), -100) << "the eye's own behaviour is interrupted";
    EXPECT_GE(m.key("e_silverattack"), 25);
    EXPECT_LE(m.key("e_silverattack"), 124);
  }
}

// The stun's clock: the orbit piece swings out and the eye can be hurt after 240, is closed and
// retracts from 550 (from above 500 in challenge mode), the health is lifted from 640 and the
// creature is up again at 770 with its weaknesses back.
TEST(SilverCreature, StunClock) {
  {
    Creature m;
    m.stun_at(240);
    m.pass();
    EXPECT_EQ(m.key("e_hurtable"), 0) << "240 is not past 240";
    m.pass();
    EXPECT_EQ(m.key("e_hurtable"), 1);
    EXPECT_GT(m.value(*m.piece(mountain_piece::orbit), B::length), 0) << "the stalk grows out";
    m.scene().set_double("e_silveradd", 549);
    m.pass();
    EXPECT_EQ(m.key("e_hurtable"), 1);
    m.pass();
    EXPECT_EQ(m.key("e_hurtable"), 0);
    EXPECT_EQ(m.key("e_silveradd2"), 1) << "the retraction has begun";
  }
  for (double level : {0.0, 1.0}) {
    Creature m;
    m.global(global_value::challenge_level) = level;
    m.stun_at(500.5);
    m.pass();
    if (level > 0) {
      EXPECT_EQ(m.key("e_hurtable"), 0) << "challenge mode shortens the window";
      EXPECT_EQ(m.key("e_silveradd2"), 1);
      EXPECT_DOUBLE_EQ(m.key("e_silveradd"), 551);
    } else {
      EXPECT_EQ(m.key("e_hurtable"), 1);
      EXPECT_EQ(m.key("e_silveradd2"), 0);
    }
  }
  {
    Creature m;
    m.stun_at(640, 2);
    FrameObject& box = *m.box(mountain_boss_box::silver);
    m.value(box, N::health) = 5;
    m.pass();
    EXPECT_EQ(m.value(box, N::health), 1010) << "lifted above the stun's window";
    EXPECT_DOUBLE_EQ(m.key("e_silveradd"), 661) << "the first refill moves the clock to 660";
    EXPECT_EQ(m.state(), SilverState::stunned);
    m.value(box, N::health) = m.value(box, N::maxhealth) - 1;
    m.pass();
    EXPECT_EQ(m.value(box, N::health), m.value(box, N::maxhealth)) << "capped";
    m.scene().set_double("e_silveradd", 769.5);
    m.pass();
    EXPECT_EQ(m.state(), SilverState::idle);
    EXPECT_EQ(m.value(box, N::seeme), 1);
    EXPECT_EQ(m.text(box, N::weaknesses), "1,1,1,1,1,1,1,0,1,1,1");
    EXPECT_EQ(m.key("e_silverdirlock"), 0);
  }
}

// A stun in which the orbit box has no health left, or is gone, ends in the defeat: the phase 200,
// the creature's box removed, and after 390 ticks the eye fights alone. Without the orbit piece the
// defeat still runs its course.
TEST(SilverCreature, DefeatWhenTheOrbitBoxIsSpent) {
  for (int variant = 0; variant < 3; ++variant) {
    Creature m;
    m.stun_at(300);
    if (variant == 0) m.value(*m.box(mountain_boss_box::orbit), N::health) = 0;
    if (variant == 1) m.box(mountain_boss_box::orbit)->destroy();
    if (variant == 2) {
      m.value(*m.box(mountain_boss_box::orbit), N::health) = -1;
      m.piece(mountain_piece::orbit)->destroy();
    }
    m.pass();
    EXPECT_EQ(m.state(), SilverState::defeat) << variant;
    m.pass(2);
    EXPECT_EQ(m.key("e_active"), mountain_boss_phase::creature_down) << variant;
    EXPECT_EQ(m.box(mountain_boss_box::silver), nullptr) << variant;
    m.pass(400);
    EXPECT_EQ(m.state(), SilverState::defeated) << variant;
    EXPECT_EQ(m.key("e_active"), mountain_boss_phase::eye_alone) << variant;
    EXPECT_EQ(m.key("e_darknut"), 255) << variant;
  }
  // An orbit box with health left that is destroyed earlier in the pass is still read, health and
  // all, to the pass's end: the defeat waits for the pass after it.
  Creature m;
  m.stun_at(300);
  ASSERT_GT(m.value(*m.box(mountain_boss_box::orbit), N::health), 0);
  m.box(mountain_boss_box::orbit)->destroy();
  m.later_in_the_pass();
  EXPECT_EQ(m.state(), SilverState::stunned);
  m.pass();
  EXPECT_EQ(m.state(), SilverState::defeat);
}

// The countdown runs only in the fight with the creature's box on screen; 0.5 left starts an attack
// in the next counted update.
TEST(SilverCreature, ChoosesAnAttackWhenTheCountdownRunsOut) {
  for (bool on_screen : {true, false}) {
    Creature m;
    m.scene().set_double("e_silverattack", 0.5);
    m.value(*m.box(mountain_boss_box::silver), N::onscreen) = on_screen ? 1 : 0;
    m.pass();
    if (on_screen) {
      // The energy ball returns to idle in the same update until it is built.
      EXPECT_TRUE(m.state() == SilverState::flip || m.state() == SilverState::slash_down ||
                  (m.state() == SilverState::idle && m.key("e_silverattack") >= 25));
    } else {
      EXPECT_EQ(m.state(), SilverState::idle);
      EXPECT_EQ(m.key("e_silverattack"), 0.5);
    }
  }
}

// Idle: the body eases after the core, faces the protagonist, holds a blade out every update.
TEST(SilverCreature, IdleFollowsFacesAndHoldsItsBlade) {
  Creature m;
  const double core_x = m.piece(mountain_piece::core)->exact_x;
  first_of(m.f, type_id::Mother)->set_x(100);
  const double before = m.demo->exact_x;
  m.pass();
  EXPECT_NEAR(m.demo->exact_x, before + (core_x - before) * 2.0 / 60, 1e-6);
  EXPECT_EQ(m.value(*m.demo, alt::Demo::direction), -1);
  int blades = 0;
  for (FrameObject* r : m.all(type_id::Randoms)) {
    blades += !r->is_destroyed() && m.value(*r, alt::Randoms::HitBox::damage) == 10 &&
                      m.value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist
                  ? 1
                  : 0;
  }
  EXPECT_GE(blades, 1);
  m.scene().set_double("e_silverdirlock", 1);
  first_of(m.f, type_id::Mother)->set_x(3000);
  m.pass();
  EXPECT_EQ(m.value(*m.demo, alt::Demo::direction), -1) << "the facing is frozen";
}

}  // namespace

namespace silver_creature_test {

using area06_test::Creature;
using area06_test::Mountain;

// The slash-down: the start freezes the facing and puts a marker up; the slam at frame 7 sends
// goop both ways and shakes the view; 100 ticks later the creature is back to idle.
TEST(SilverCreature, SlashDownSlamsAndEnds) {
  Mountain m;
  m.place(type_id::Demo, 1500, 540);
  Sprite* silver = m.place(type_id::N_Silver, 1500, 540);
  m.build_boss();
  m.pass();
  m.scene().set_double("e_active", mountain_boss_phase::fight);
  m.scene().set_double("e_silverbehave", static_cast<int>(SilverState::slash_down));
  m.pass();
  EXPECT_TRUE(silver->animation_is("Eye Slashdown"));
  EXPECT_EQ(m.scene().get_number("e_silverdirlock"), 1);
  EXPECT_EQ(m.effects_of(effect_kind::alert_mark), 1);
  m.scene().set_double("e_silveradd", 150);
  silver->force_frame(7);
  const size_t randoms = m.all(type_id::Randoms).size();
  m.pass();
  EXPECT_DOUBLE_EQ(m.scene().get_number("e_silveradd"), 201);
  EXPECT_GE(m.all(type_id::Randoms).size(), randoms + 2) << "goop both ways";
  m.scene().set_double("e_silveradd", 299.5);
  m.pass(2);
  EXPECT_EQ(m.scene().get_number("e_silverbehave"), static_cast<int>(SilverState::idle));
  EXPECT_EQ(m.scene().get_number("e_silverdirlock"), 0);
}

// The flip: the creature cannot be hit while it somersaults; the fourth landing ends the arcs at
// once, it stumbles on the ground line and can be hit again, and is back to idle at 380.
TEST(SilverCreature, FlipLandsFourTimesThenStumbles) {
  Mountain m;
  Sprite* demo = m.place(type_id::Demo, 1500, 540);
  m.place(type_id::N_Silver, 1500, 540);
  m.build_boss();
  m.pass();
  m.scene().set_double("e_active", mountain_boss_phase::fight);
  m.scene().set_double("e_silverbehave", static_cast<int>(SilverState::flip));
  m.pass();
  FrameObject& box = *m.box(mountain_boss_box::silver);
  EXPECT_EQ(m.value(box, alt::NPC::seeme), 0);
  EXPECT_EQ(m.scene().get_number("e_silverbehave2"), 540);
  EXPECT_NE(demo->exact_y, 540) << "on its arc";
  m.scene().set_double("e_silveradd", 100);
  m.scene().set_double("e_silveradd2", -179.5);
  m.scene().set_double("e_silveradd3", 3);
  m.pass();
  EXPECT_EQ(m.scene().get_number("e_silveradd3"), 4);
  EXPECT_DOUBLE_EQ(m.scene().get_number("e_silveradd"), 300) << "the clock jumps to the stumble";
  EXPECT_EQ(demo->exact_y, 540);
  EXPECT_EQ(m.value(box, alt::NPC::seeme), 1);
  m.scene().set_double("e_silveradd", 379.5);
  m.pass();
  EXPECT_EQ(m.scene().get_number("e_silverbehave"), static_cast<int>(SilverState::idle));
  EXPECT_EQ(m.scene().get_number("e_silveradd3"), 0);
}

}  // namespace
