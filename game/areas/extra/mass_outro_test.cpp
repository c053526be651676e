// The mass-attack boss's end: the defeat, the clean-up of the fight's missiles, the outro's stages
// on its clock, the close (every Demo of id 2 or less goes, the bystander stays), and the boss
// rush's stop at 550, in the extra section's copy and in the copy the boss-rush room runs.

#include <gtest/gtest.h>

#include "game/areas/extra/mass_attack_test_support.h"
#include "game/areas/extra/mass_fighter.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace mass_outro_test {

namespace E = alt::Effects;
namespace D = alt::Demo;
namespace C = alt::N_Corner;
namespace N = alt::NPC;

struct Won : mass_test::Fight {
  Sprite* bystander;
  Sprite* room_actor;
  Sprite* negative_actor;
  Won() {
    bystander = place(type_id::Demo, 1400, 592);
    value(*bystander, D::id) = 3;
    room_actor = place(type_id::Demo, 1500, 592);  // an actor of id 0 goes with the fighters
    value(*room_actor, D::id) = 0;
    negative_actor = place(type_id::Demo, 1700, 592);
    value(*negative_actor, D::id) = -4;
    stand(1300, 592);
    open(1);
  }
  void win() {
    value(box(1), N::health) = 990;
    pass();
  }
  // Passes until "cbadd" reaches `clock` (or the scene is gone).
  void run_to(double clock) {
    for (int n = 0; n < 2000 && scene().has("cbehave") && key("cbadd") < clock; ++n) pass();
  }
};

// The fight is won once a health box is at 1000 or below, also one destroyed earlier in the pass: it
// is still among the boxes to the pass's end.
TEST(MassAttackOutro, ABoxSpentAndDestroyedInThePassStillWins) {
  Won t;
  value(t.box(1), N::health) = 990;
  t.box(1).destroy();
  t.later_in_the_pass();
  EXPECT_EQ(t.key("cbehave"), 4);
}

TEST(MassAttackOutro, TheWinFreezesTheProtagonistAtTheCentreAndClearsTheMissiles) {
  Won t;
  Sprite* sword = t.place(type_id::Effects, 1500, 500);
  t.value(*sword, E::type) = mass_attack::effect_type::thrown_sword;
  t.value(*sword, E::variable3) = 2;
  Sprite* wave = t.place(type_id::Effects, 1500, 400);
  t.value(*wave, E::type) = mass_attack::effect_type::energy_wave;
  t.value(*wave, E::variable3) = 1;
  t.value(*wave, E::variable7) = 90;
  t.win();
  EXPECT_EQ(t.key("cbehave"), 4);
  EXPECT_TRUE(t.scene().has("donefight"));
  EXPECT_EQ(t.mother->exact_x, 1600);
  EXPECT_EQ(t.mother->exact_y, 592);
  EXPECT_EQ(t.value(*t.mother, alt::Mother::direction), 1);
  EXPECT_EQ(t.value(*t.mother, alt::Mother::stop), 1);  // locked
  EXPECT_TRUE(sword->is_destroyed());
  EXPECT_TRUE(wave->is_destroyed());
  EXPECT_EQ(t.value(*wave, E::variable5), 1);  // it ran once more, without hitting
  EXPECT_EQ(t.effects_of(16), 1);              // the defeat flash
  EXPECT_GT(t.key("cbadd"), 0);
  EXPECT_EQ(t.value(t.box(1), N::enabled), 0);
}

TEST(MassAttackOutro, StagesRunOnTheClockAndTheCloseTakesEveryDemoUpToIdTwo) {
  Won t;
  t.win();
  t.run_to(300);
  EXPECT_EQ(t.value(*t.corner[0], C::arc_end_x), 1600 - 320);
  EXPECT_EQ(t.value(*t.corner[1], C::arc_end_x), 1600 + 320);
  EXPECT_EQ(t.text(*t.bystander, D::animation), "Scared");
  t.run_to(500);
  EXPECT_EQ(t.key("cbadd"), 500);  // the landing jumps the clock
  EXPECT_TRUE(t.corner[0]->animation_is("Thud"));
  EXPECT_TRUE(t.corner[1]->animation_is("Thud B"));
  t.run_to(560);
  EXPECT_EQ(t.value(*t.mother, alt::Mother::cutscene), 1);
  t.run_to(710);
  ASSERT_EQ(t.all(type_id::MenuElement).size(), 1u);
  EXPECT_EQ(t.value(*t.all(type_id::MenuElement)[0], alt::MenuElement::text_id), 3738);
  t.run_to(1000);
  EXPECT_EQ(t.value(*t.corner[0], C::arc_speed), 1.2);
  t.run_to(1200);
  EXPECT_FALSE(t.scene().has("cbehave"));  // the scene keys are cleared
  EXPECT_TRUE(t.story().has("beat_varnie"));
  EXPECT_FALSE(t.f.state<ExtraSectionState>().mass_attack_boss);
  EXPECT_EQ(t.value(*t.body[0], D::destroy), 1);
  EXPECT_EQ(t.value(*t.body[1], D::destroy), 1);
  EXPECT_EQ(t.value(*t.bystander, D::destroy), 0);
  EXPECT_EQ(t.value(*t.room_actor, D::destroy), 1);  // every Demo of id 2 or less
  EXPECT_EQ(t.value(*t.negative_actor, D::destroy), 1);
  EXPECT_EQ(t.value(*t.mother, alt::Mother::cutscene), 0);
}

TEST(MassAttackOutro, BossRushStopsAtFiveHundredFiftyAndSendsTheProtagonistOn) {
  Won t;
  t.story().set_double_if_absent("bossrush", 1);
  t.put("waitrush", 1);
  t.win();
  t.run_to(549);
  EXPECT_TRUE(t.f.state<ExtraSectionState>().mass_attack_boss);
  for (int n = 0; n < 5 && t.f.state<ExtraSectionState>().mass_attack_boss; ++n) t.pass();
  EXPECT_FALSE(t.f.state<ExtraSectionState>().mass_attack_boss);
  EXPECT_GE(t.key("cbadd"), 550);
  EXPECT_LT(t.key("cbadd"), 552);
  EXPECT_FALSE(t.flag(level_flag::extra_room_events));
  EXPECT_EQ(t.story().get_number("bossrush"), 2);
  EXPECT_FALSE(t.scene().has("waitrush"));
  EXPECT_EQ(t.text(t.first(type_id::LocationObject), alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
  EXPECT_EQ(t.value(*t.mother, alt::Mother::cutscene), 0);  // no scene mode, no text
  EXPECT_TRUE(t.all(type_id::MenuElement).empty());
}

// Home room "25+" of a boss rush: the boss-rush group runs its own copy of the fight behind the
// same byte (the room is no extra-section room, so "sh_extra" is 0 there). The copy sets the fight
// up, runs the fighters' tag play and, once won, stops at 550 and hands over to the hub.
TEST(MassAttackOutro, TheBossRushRoomsCopyRunsTheFightAndHandsOverWhenWon) {
  mass_test::Fight t(boss_rush_group);
  t.put("sh_extra", 0);
  Sprite* location = t.place(type_id::LocationObject, 0, 0);
  t.text(*location, alt::LocationObject::area) = "house";
  t.text(*location, alt::LocationObject::room) = "25+";
  t.story().set_double_if_absent("bossrush", 3);
  t.put("waitrush", 1);
  t.stand(3000, 100);  // out of close range
  t.pass();
  EXPECT_EQ(t.key("cbehave"), 0) << "the copy set the fight up";
  EXPECT_EQ(t.value(*t.corner[1], C::actor_id), 2);
  t.put("cbehave", 1);
  t.put("cbehave2", 1);
  t.pass();
  EXPECT_GE(t.state(0), 1) << "the tagged fighter attacks";
  EXPECT_EQ(t.state(1), static_cast<int>(mass_attack::FighterState::tag_out));
  t.value(t.box(1), N::health) = 990;
  for (int n = 0; n < 1000 && t.f.state<ExtraSectionState>().mass_attack_boss; ++n) t.pass();
  EXPECT_FALSE(t.f.state<ExtraSectionState>().mass_attack_boss);
  EXPECT_GE(t.key("cbadd"), 550);
  EXPECT_LT(t.key("cbadd"), 552);
  EXPECT_FALSE(t.flag(level_flag::extra_room_events));
  EXPECT_EQ(t.story().get_number("bossrush"), 4);
  EXPECT_FALSE(t.scene().has("waitrush"));
  EXPECT_EQ(t.text(*location, alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
  EXPECT_TRUE(t.all(type_id::MenuElement).empty()) << "no outro text";
}

}  // namespace
