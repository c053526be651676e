// The mass-attack boss: its set-up, the intro's stand-still, the behaviour roll, the tag play and
// its hand-over, the together attack and the tag's end at the pool's marks, the shared health and
// the end seen through fighter 1 one update later, the arcs and the arena's walls.

#include <gtest/gtest.h>

#include <vector>

#include "game/areas/extra/extra.h"
#include "game/areas/extra/mass_attack_test_support.h"
#include "game/areas/home/home.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace mass_attack_boss_test {

namespace N = alt::NPC;
namespace C = alt::N_Corner;
using mass_attack::FighterState;

using mass_test::Fight;

TEST(MassAttackBoss, SetUpMakesKeysBoxesAndLinksOnce) {
  Fight t;
  t.put("ccenter", 1500);  // a key already there keeps its value
  Sprite* stray = t.place(type_id::N_Corner, 100, 100);
  t.value(*stray, C::actor_id) = 7;
  t.pass();
  EXPECT_EQ(t.key("cbehave"), 0);
  EXPECT_EQ(t.key("ccenter"), 1500);
  EXPECT_EQ(t.key("cground"), 592);
  EXPECT_EQ(t.key("ctogether2"), 0);
  EXPECT_GE(t.key("ctagout"), 2);
  EXPECT_LE(t.key("ctagout"), 8);
  EXPECT_TRUE(t.scene().has("cscroll"));
  EXPECT_EQ(t.box(1).exact_x, 1100);
  EXPECT_EQ(t.box(2).exact_x, 1900);
  for (int id : {1, 2}) {
    EXPECT_EQ(t.value(t.box(id), N::health), 3750);
    EXPECT_EQ(t.value(t.box(id), N::maxhealth), 3750);
    EXPECT_EQ(t.text(t.box(id), N::weakmulti), "1,1,1,1,-0.5,1,0,1,1,1,-0.4");
  }
  EXPECT_EQ(t.value(*t.corner[0], C::actor_id), 1);
  EXPECT_EQ(t.value(*t.corner[1], C::actor_id), 2);
  EXPECT_EQ(t.text(*t.corner[0], C::anim_suffix), "");
  EXPECT_EQ(t.text(*t.corner[1], C::anim_suffix), " B");
  EXPECT_GE(t.value(*t.corner[0], C::idle_timer), 100);
  EXPECT_LT(t.value(*t.corner[0], C::idle_timer), 130);
  EXPECT_EQ(t.value(*stray, C::actor_id), 7);  // no body names it
  t.pass(3);
  EXPECT_EQ(t.all(type_id::NPC).size(), 2u);  // the set-up runs once per fight
}

TEST(MassAttackBoss, IntroStartsNoBehaviourNorTag) {
  Fight t;
  t.pass(120);
  EXPECT_EQ(t.state(0), 0);
  EXPECT_EQ(t.state(1), 0);
  EXPECT_EQ(t.key("cbehave2"), 0);
  EXPECT_EQ(t.key("ctogether2"), 0);
}

TEST(MassAttackBoss, RollGivesBehaviourByTens) {
  const std::pair<double, FighterState> cases[] = {
      {0, FighterState::flip_dive},      {9, FighterState::flip_dive},     {10, FighterState::vault_slam},
      {29, FighterState::shockwave_slam}, {30, FighterState::sword_throw}, {49, FighterState::sword_swing},
      {50, FighterState::charged_swing}, {59, FighterState::charged_swing}, {60, FighterState::tag_in},
  };
  for (auto [roll, wanted] : cases) {
    EXPECT_EQ(mass_attack::behaviour_from_roll(roll, FighterState::tag_in), wanted) << roll;
  }
}

TEST(MassAttackBoss, TaggedFighterAttacksWhileTheOtherStepsOut) {
  Fight t;
  t.stand(3000, 100);  // out of close range
  t.open(1);
  t.put("ctagout", 5);
  t.pass();
  EXPECT_GE(t.state(0), 1);
  EXPECT_LE(t.state(0), 7);
  EXPECT_NE(t.state(0), 5);
  EXPECT_EQ(t.state(1), static_cast<int>(FighterState::tag_out));
  EXPECT_EQ(t.key("ctagout"), 4);  // one choice made
}

TEST(MassAttackBoss, CloseProtagonistDrawsAnImmediateSwing) {
  Fight t;
  t.open(1);
  t.stand(1200 + 140, 592);
  t.pass();
  EXPECT_EQ(t.state(0), static_cast<int>(FighterState::sword_swing));
  EXPECT_GE(t.value(*t.corner[0], C::step_counter), 13);  // the swing starts in the same update
  EXPECT_TRUE(t.corner[0]->animation_is("Sword Swing"));
  EXPECT_EQ(t.value(*t.body[0], alt::Demo::direction), 1);
}

TEST(MassAttackBoss, TagPassesOnceTheDelayRunsOut) {
  Fight t;
  t.stand(3000, 100);
  t.open(2);
  t.put("ctagout", -99);  // each fighter's update takes one more second's sixtieth
  t.pass();
  EXPECT_EQ(t.key("cbehave2"), 1);  // 2 wraps to 1
  EXPECT_GE(t.key("ctagout"), 2);
  EXPECT_LE(t.key("ctagout"), 8);
}

TEST(MassAttackBoss, PoolMarksArmTheTogetherAttackThenDropTheTag) {
  Fight t;
  t.stand(3000, 100);
  t.open(1);
  t.value(t.box(1), N::health) = t.value(t.box(2), N::health) = 2650;
  t.pass();
  EXPECT_EQ(t.key("ctogether2"), 1);  // armed at 60 %
  t.value(*t.corner[0], C::behaviour_state) = 0;  // the tagged fighter's behaviour over
  t.pass();
  // Due at its next choice, and both fighters take it in the same update.
  EXPECT_EQ(t.key("ctogether2"), 1);
  EXPECT_EQ(t.state(0), static_cast<int>(FighterState::together));
  EXPECT_EQ(t.state(1), static_cast<int>(FighterState::together));
  EXPECT_EQ(std::abs(t.value(*t.corner[0], C::together_side)), 1);
  t.value(t.box(1), N::health) = t.value(t.box(2), N::health) = 1550;
  t.pass();
  EXPECT_EQ(t.key("cbehave2"), 0);
  EXPECT_EQ(t.key("ctogether2"), 0);
}

TEST(MassAttackBoss, LowerHealthWinsAndOnlyFighterOnesHitPassesWhenBothAreHit) {
  Fight t;
  t.pass();
  t.value(t.box(2), N::health) = 3000;
  t.value(t.box(2), N::hitby) = 1;
  t.pass();
  EXPECT_EQ(t.value(t.box(1), N::health), 3000);
  EXPECT_EQ(t.value(t.box(2), N::hitby), 0);
  t.value(t.box(1), N::health) = 2800;  // a hit box with more health does not raise the other
  t.value(t.box(2), N::health) = 2900;
  t.value(t.box(2), N::hitby) = 1;
  t.pass();
  EXPECT_EQ(t.value(t.box(1), N::health), 2800);
  t.value(t.box(1), N::hitby) = 1;
  t.value(t.box(2), N::hitby) = 1;
  t.value(t.box(2), N::health) = 2500;
  t.pass();
  EXPECT_EQ(t.value(t.box(2), N::health), 2500);
  EXPECT_EQ(t.value(t.box(1), N::health), 2800);
  EXPECT_EQ(t.value(t.box(2), N::hitby), 1);  // passed on in the next update
  t.pass();
  EXPECT_EQ(t.value(t.box(1), N::health), 2500);
}

TEST(MassAttackBoss, FighterTwosLastHitEndsTheFightOneUpdateLater) {
  Fight t;
  t.stand(3000, 100);
  t.open(0);
  t.value(t.box(2), N::health) = 990;
  t.value(t.box(2), N::hitby) = 1;
  t.pass();
  EXPECT_EQ(t.key("cbehave"), 1);
  EXPECT_EQ(t.value(t.box(1), N::health), 990);
  t.pass();
  EXPECT_EQ(t.key("cbehave"), 4);
  const double states[] = {t.state(0), t.state(1)};
  t.pass(30);  // won: no behaviour runs any more
  EXPECT_EQ(t.state(0), states[0]);
  EXPECT_EQ(t.state(1), states[1]);
}

TEST(MassAttackBoss, HealthBarShowsThePoolAboveTheFloor) {
  Fight t;
  t.pass();
  Sprite* piece = t.place_boss_bar();
  t.value(t.box(1), N::health) = 2000;
  t.pass();
  EXPECT_EQ(t.bar_health(*piece), 1000);
  EXPECT_EQ(t.bar_max(*piece), 2750);
  t.value(t.box(1), N::health) = 900;
  t.value(t.box(1), N::maxhealth) = 5000;  // "bossmax" was fixed on the first bar update
  t.pass();
  EXPECT_EQ(t.bar_health(*piece), 0);
  EXPECT_EQ(t.bar_max(*piece), 2750);
}

TEST(MassAttackBoss, ArcCarriesTheBodyToItsEndAndTheArenaHoldsIt) {
  Fight t;
  t.pass();
  FrameObject& c = *t.corner[0];
  t.value(c, C::arc_speed) = 2;  // 1 / (0.75 * 2) s: 40 updates
  t.value(c, C::arc_progress) = 0;
  t.value(c, C::arc_start_x) = 1200;
  t.value(c, C::arc_start_y) = 592;
  t.value(c, C::arc_end_x) = 1600;
  t.value(c, C::arc_end_y) = 592;
  t.value(c, C::arc_control_x) = 1400;
  t.value(c, C::arc_control_y) = 192;
  t.pass(20);
  EXPECT_NEAR(t.body[0]->exact_x, 1400, 1e-6);
  EXPECT_NEAR(t.body[0]->exact_y, 392, 1e-6);  // the top of the arc
  EXPECT_NEAR(t.box(1).exact_x, 1400, 1);      // the box rides on the body
  t.pass(19);
  EXPECT_LT(t.value(c, C::arc_progress), 1);
  t.pass();
  EXPECT_EQ(t.body[0]->exact_x, 1600);
  EXPECT_EQ(t.value(c, C::arc_progress), 1);
  t.pass();
  EXPECT_EQ(t.value(c, C::arc_speed), 0);  // ended on the update after
  t.body[1]->set_x(2500);
  t.pass();
  EXPECT_EQ(t.body[1]->exact_x, 1600 + 544);
}

TEST(MassAttackBoss, HurtBoxTintsItsFighterRedAndShakesTheBody) {
  Fight t;
  t.pass();
  t.value(t.box(2), N::vulnerable) = -12;
  t.pass();
  EXPECT_EQ(t.corner[1]->color.g, 0);
  EXPECT_EQ(t.value(*t.body[1], alt::Demo::shake), 4);
  EXPECT_EQ(t.corner[0]->color.g, 255);
  t.value(t.box(2), N::vulnerable) = -25;
  t.pass();
  EXPECT_EQ(t.corner[1]->color.g, 255);
}

}  // namespace

namespace mass_attack_boss_test {

// Home room "27+" on its own: a gate whose walls are linked to it, and one without walls.
struct CornerRoom : Fight {
  Sprite* gate;
  Sprite* bare_gate;
  CornerRoom() {
    gate = place(type_id::Gadget, 2100, 500);
    value(*gate, alt::Gadget::kind) = gadget_kind::roadblock;
    value(*gate, alt::Gadget::id) = 5;
    Sprite* wall = place(type_id::ObstacleBox, 2100, 500, 6);
    value(*wall, alt::ObstacleBox::link_id) = 5;
    bare_gate = place(type_id::Gadget, 1000, 500);
    value(*bare_gate, alt::Gadget::kind) = gadget_kind::roadblock;
    value(*bare_gate, alt::Gadget::id) = 6;
  }
  void room() {
    call(home_room_27_events);
    commit();
  }
};

TEST(MassAttackBossRoom, FirstVisitArmsTheFightOnceAndTheScriptOpensIt) {
  CornerRoom t;
  t.f.state<ExtraSectionState>().mass_attack_boss = false;
  t.global(global_value::level_started) = 0;
  t.room();
  EXPECT_TRUE(t.f.state<ExtraSectionState>().mass_attack_boss);
  EXPECT_TRUE(t.flag(level_flag::extra_room_events));  // the fighters' arcs act
  EXPECT_TRUE(t.story().has("-varnholt"));
  EXPECT_FALSE(t.gate->is_visible());
  t.global(global_value::level_started) = 1;
  t.pass();  // the fight's set-up: "ccenter" 1600, "cground" 592
  t.put("placements", 0);
  t.room();
  EXPECT_FALSE(t.scene().has("placements"));
  EXPECT_EQ(t.value(*t.corner[0], C::arc_end_x), 1600 - 320);
  EXPECT_EQ(t.value(*t.corner[1], C::arc_end_x), 1600 + 320);
  EXPECT_EQ(t.value(*t.corner[1], C::arc_speed), 1.47);
  t.put("placements2", 0);
  for (int i = 0; i < 29; ++i) t.room();
  EXPECT_EQ(t.key("cbehave"), 0);
  EXPECT_TRUE(t.gate->is_visible());
  t.room();
  t.room();
  EXPECT_EQ(t.key("cbehave"), 1);
  EXPECT_TRUE(t.key("cbehave2") == 1 || t.key("cbehave2") == 2);
  EXPECT_FALSE(t.scene().has("placements2"));
  // A second visit leaves the fight off.
  t.global(global_value::level_started) = 0;
  t.room();
  EXPECT_FALSE(t.f.state<ExtraSectionState>().mass_attack_boss);
}

TEST(MassAttackBossRoom, DoneFightTakesDownOnlyGatesWithWalls) {
  CornerRoom t;
  t.put("donefight", 0);
  t.room();
  EXPECT_TRUE(t.gate->is_destroyed());
  EXPECT_FALSE(t.bare_gate->is_destroyed());
  EXPECT_FALSE(t.scene().has("donefight"));
}

}  // namespace
