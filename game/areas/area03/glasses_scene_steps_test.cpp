// The glasses scene's steps in one pass: a state that a step moves on runs the next state's first
// tick in the same pass, and a state left behind runs nothing more.

#include <gtest/gtest.h>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/areas/area03/glasses_scene_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace glasses_scene_steps_test {

namespace N = alt::NPC;

// The glasses fight with the scene's keys inserted by a first pass.
struct WhiteFight : area03_test::Glasses {
  WhiteFight() { pass(); }
};

// At 50 on the walk's clock the next attack starts, and its first tick runs in the same pass: the
// point attack's (one tick on its clock) or the beam's (two, its clock at twice the tick rate).
TEST(GlassesSceneSteps, TheAttackThatStartsRunsItsFirstTickAtOnce) {
  struct Case {
    double next_attack;  // "glasses" before the toggle
    double state;
    double clock;
    const char* animation;
  } cases[] = {{0, 2, 1, "Point Up"}, {1, 1, 2, "Red Glasses"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next_attack);
    WhiteFight t;
    t.set_key("glasses", c.next_attack);
    t.set_key("behave2", 49);
    t.pass();
    EXPECT_EQ(t.key("behave"), c.state);
    EXPECT_EQ(t.key("behave2"), c.clock);
    EXPECT_TRUE(t.body->animation_is(c.animation)) << t.body->get_animation_name();
  }
}

// The beam turned into the point attack (the protagonist behind him on the ground) starts the
// point attack in the same pass.
TEST(GlassesSceneSteps, TheBeamTurnedIntoThePointAttackStartsItAtOnce) {
  WhiteFight t;
  t.set_key("behave", 1);
  t.set_key("behave2", 130);
  t.set_key("endglasses", 50);
  t.value(*t.white, N::direction) = 1;
  t.body->set_width(static_cast<float>(2 * t.body->image_width()));
  t.value(*t.mother, alt::Mother::air) = air_state::grounded;
  t.pass();
  EXPECT_EQ(t.key("behave"), 2);
  EXPECT_EQ(t.key("behave2"), 1);
  EXPECT_TRUE(t.body->animation_is("Point Up"));
}

// At 660 in the weakened phase, with seeds still to come, he walks again: the companion's part and
// the weakened clock do not run in that pass.
TEST(GlassesSceneSteps, BackToWalkingEndsTheWeakenedPhaseAtOnce) {
  WhiteFight t;
  t.story().set_double_if_absent("100attacking", 1);
  t.npc(npc_kind::shotgun_companion, 500, 600, 4);
  t.place(type_id::N_Yeska, 500, 600);
  t.value(*t.white, N::health) = 300;
  t.set_key("behave", 3);
  t.set_key("behave2", 660);
  t.pass();
  EXPECT_EQ(t.key("behave"), 0);
  EXPECT_EQ(t.key("behave2"), 0);
  EXPECT_EQ(t.story().get_number("100attacking"), 1);
}

}  // namespace
