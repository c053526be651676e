#include <gtest/gtest.h>

#include <string>

#include "game/areas/area01/area01_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/npc_setup.h"
#include "game/player/player_test_support.h"

namespace timeline_fight_test {

using area01_test::Area1;
namespace Fighter = alt::N_Controller::Fighter;
namespace Clock = alt::ViewAnchor::TimelineFight;

constexpr double kFightId = 9;

// The bridge as the scene hands the fight over: the fighter resting on the pillar solids (one
// floor box across the arena, its top at 640), its target below it, its prop, and the clock.
struct Fight : Area1 {
  explicit Fight(double clock = 905, level_test::FixtureOptions options = {}) : Area1(options) {
    anchor = place(type_id::ViewAnchor, 0, 0);
    place(type_id::Scroll, 640, 360);
    place(type_id::LocationObject, 0, 0);
    floor = place(type_id::ObstacleBox, 256, 640, level_layer::collisions);
    floor->set_width(768);
    floor->set_height(176);
    floor->set_collision_type(collision_type::box);
    value(*floor, alt::ObstacleBox::link_id) = 100;
    fighter = place(type_id::N_Controller, 824, 592);
    value(*fighter, Fighter::target_id) = kFightId;
    target = place(type_id::NPC, 824, 640);
    set_state(value(*target, alt::NPC::set), NpcSetup::registered);
    value(*target, alt::NPC::id) = kFightId;
    value(*target, alt::NPC::health) = 700;
    value(*target, alt::NPC::maxhealth) = 700;
    target->set_width(96);
    target->set_height(96);
    target->set_collision_type(collision_type::box);
    prop = place(type_id::Gadget, 696, 576);
    value(*prop, alt::Gadget::kind) = area01_gadget::fallen_pillar;
    value(*prop, alt::Gadget::id) = kFightId;
    for (double x : {300.0, 700.0}) {
      Sprite* p = place(type_id::Gadget, x, 640);
      value(*p, alt::Gadget::kind) = area01_gadget::pillar_top;
      pillars.push_back(p);
    }
    value(*anchor, Clock::fight_clock) = clock;
    f.state<Area01State>().timeline_fight = true;
  }
  double clock() { return value(*anchor, Clock::fight_clock); }
  bool on() { return f.state<Area01State>().timeline_fight; }
  // Passes until `done` holds (at most `limit`).
  template <class Done>
  void pass_until(Done done, int limit = 5000) {
    for (int i = 0; i < limit && !done(); ++i) pass();
  }
  int flashes() { return effects_of(effect_kind::front_effect); }
  Sprite* anchor = nullptr;
  Sprite* floor = nullptr;
  Sprite* fighter = nullptr;
  Sprite* target = nullptr;
  Sprite* prop = nullptr;
  std::vector<Sprite*> pillars;
};

TEST(TimelineFight, TheOpeningReleasesThePlayerAndTheFirstAttackIsTheLeap) {
  Fight s;
  s.pass_until([&] { return s.clock() >= 950; });
  EXPECT_EQ(s.text(*s.anchor, alt::ViewAnchor::newsong), "foe_fighters,4,1");
  EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 0);
  EXPECT_EQ(s.value(s.first(type_id::Tavik), alt::Tavik::idle), 1);
  s.pass();
  EXPECT_EQ(s.text(*s.target, alt::NPC::weaknesses), "") << "shielded while the floor trembles";
  s.pass_until([&] { return s.clock() >= 1150; });
  EXPECT_EQ(s.value(*s.fighter, Fighter::stage_value), 1);
  const double side = s.value(*s.fighter, Fighter::side);
  EXPECT_TRUE(side == -1 || side == 1) << side;
  // The wind-up holds the fighter at its side while the pillars of that half tremble.
  s.pass(10);
  EXPECT_EQ(s.fighter->exact_x, side * 256 + 640);
  EXPECT_EQ(s.fighter->exact_y, 704);
}

// The check at 980 sends a target at 55 % health or less into stage two, which starts at once.
TEST(TimelineFight, StageTwoStartsAtTheCheckOnlyAt55PercentOrLess) {
  for (auto [health, rolls] : {std::pair{385.0, true}, std::pair{386.0, false}}) {
    Fight s(975);
    s.value(*s.target, alt::NPC::health) = health;
    s.pass_until([&] { return s.clock() >= 985; });
    EXPECT_EQ(s.clock() >= 2300, rolls) << health;
    if (rolls) {
      EXPECT_EQ(s.clock(), 2305);
      EXPECT_EQ(s.value(*s.fighter, Fighter::side), -1);
      EXPECT_EQ(s.value(*s.fighter, Fighter::stage_value), 704);
      EXPECT_EQ(s.value(*s.pillars[0], alt::Gadget::Pillar::fast_follow), 1);
    }
  }
}

// A window five ticks wide that a long frame carries the clock over still fires, once.
TEST(TimelineFight, OneShotStepsFireOnceWhenALongFrameCrossesTheirWindow) {
  level_test::FixtureOptions slow;
  slow.frame_time = 0.2;  // 12 ticks a pass
  Fight s(938, slow);
  s.pass();
  EXPECT_EQ(s.clock(), 950) << "the advance carried the clock over 945 to 950";
  s.pass();
  EXPECT_EQ(s.text(*s.anchor, alt::ViewAnchor::newsong), "foe_fighters,4,1") << "the opening ran";
  EXPECT_EQ(s.clock(), 955 + 12) << "the opening set it to 955";
  s.text(*s.anchor, alt::ViewAnchor::newsong) = "";
  s.pass();
  EXPECT_EQ(s.text(*s.anchor, alt::ViewAnchor::newsong), "") << "once";
  Fight e(2930, slow);
  e.value(*e.target, alt::NPC::health) = 0;
  e.pass();
  EXPECT_EQ(e.flashes(), 1) << "the flash at 2935";
  EXPECT_EQ(e.value(*e.mother, alt::Mother::stop), 1) << "the player is held";
  e.pass();
  EXPECT_EQ(e.flashes(), 1);
}

// Driven through its windows at 60 passes a second, each one-shot step of the finale fires once:
// the flashes at 2935, at the last of the 28 blasts (3150) and at 4070.
TEST(TimelineFight, TheFinaleFiresEachStepOnceAndTheFightIsWonAt4250) {
  Fight s(2400);
  s.value(*s.target, alt::NPC::health) = 0;
  s.pass();
  EXPECT_EQ(s.clock(), 2900 + 1);
  EXPECT_EQ(s.value(*s.fighter, Fighter::spin_rate), 0);
  EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 1);
  s.pass_until([&] { return s.clock() >= 3150; });
  EXPECT_EQ(s.value(*s.fighter, Fighter::stage_value), 28);
  EXPECT_EQ(s.flashes(), 2);
  s.pass_until([&] { return s.clock() >= 3245; });
  EXPECT_EQ(s.fighter->exact_x, 640);
  s.pass_until([&] { return s.clock() >= 3280; });
  // Crashed on the pillars: the swing's amplitude, already lowered by its first pass.
  EXPECT_EQ(s.value(*s.fighter, Fighter::stage_value), 320 - 100 * (1.0 / 60));
  s.pass_until([&] { return s.clock() >= 4075; });
  EXPECT_EQ(s.flashes(), 3);
  EXPECT_FALSE(s.fighter->is_visible());
  for (FrameObject* b : s.all(type_id::ObstacleBox)) EXPECT_TRUE(b->is_destroyed());
  s.pass_until([&] { return !s.on(); });
  EXPECT_EQ(s.clock(), 0);
  EXPECT_EQ(s.text(*s.anchor, alt::ViewAnchor::autoplay), "x");
  EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 0);
  EXPECT_EQ(s.value(*s.anchor, alt::ViewAnchor::health), 100);
  for (FrameObject* g : s.all(type_id::Gadget)) {
    EXPECT_TRUE(g->is_destroyed() || s.value(*g, alt::Gadget::kind) != area01_gadget::pillar_top) << "the pillars are gone";
  }
}

// In the boss rush the fight hands over to the rush at 3150 instead of its ending.
TEST(TimelineFight, TheBossRushEndsTheFightAt3150) {
  Fight s(3100);
  s.value(*s.fighter, Fighter::stage_value) = 28;
  s.story().set_double_if_absent("bossrush", 1);
  s.scene().set_double_if_absent("skippo2", 1);
  s.pass_until([&] { return !s.on(); }, 200);
  EXPECT_GE(s.clock(), 3150);
  EXPECT_LT(s.clock(), 3160);
  EXPECT_EQ(s.story().get_number("bossrush"), 2);
  EXPECT_EQ(s.global(global_value::hit_stop_timer), 100);
  EXPECT_EQ(s.scene().get_number("newpause"), pause_page::room_change);
  EXPECT_FALSE(s.scene().has("skippo2"));
  EXPECT_EQ(s.text(s.first(type_id::LocationObject), alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
}

// An attack that runs out of its window without its landing ends with the fighter on the floor
// line and the opening loop, whose check may then start stage two.
TEST(TimelineFight, AnAttackWithoutItsLandingEndsOnTheFloorBeforeTheNextStage) {
  for (double clock : {1690.0, 2190.0}) {
    Fight s(clock);
    s.fighter->set_y(300);
    s.value(*s.fighter, Fighter::vertical_speed) = -100;
    s.pass_until([&] { return s.clock() < clock; }, 30);
    EXPECT_EQ(s.clock(), 950 + 1) << clock;
    EXPECT_EQ(s.fighter->exact_y, 592) << clock;
    EXPECT_EQ(s.value(*s.fighter, Fighter::vertical_speed), 0) << clock;
  }
}

// The dive lands on the floor box, bounces and ends in the opening loop.
TEST(TimelineFight, TheDiveLandsBouncesAndGoesBackToTheOpening) {
  Fight s(2050);
  s.fighter->set_y(300);
  s.pass_until([&] { return s.clock() >= 2100; }, 60);
  EXPECT_EQ(s.clock(), 2100 + 1);
  // On the floor line, then the bounce's first step under gravity.
  EXPECT_EQ(s.fighter->exact_y, 592 + (-600 + 1600 * (1.0 / 60)) * (1.0 / 60));
  EXPECT_EQ(s.value(*s.fighter, Fighter::gravity), 1600);
  s.pass_until([&] { return s.clock() < 2100; }, 200);
  EXPECT_EQ(s.clock(), 950 + 1);
  EXPECT_EQ(s.fighter->exact_y, 592);
}

// The health bar shows the target's health clamped to 0 and its maximum.
TEST(TimelineFight, TheHealthBarShowsTheTargetsHealth) {
  Fight s(0);
  Sprite* bar = s.place_boss_bar(level_layer::hud);
  s.value(*s.target, alt::NPC::health) = -20;
  s.pass();
  EXPECT_EQ(s.bar_health(*bar), 0);
  EXPECT_EQ(s.bar_max(*bar), 700);
  EXPECT_EQ(s.target->exact_y, s.fighter->exact_y + 48);
}

// The fighter hurts by touch through a new hit box on every pass of contact; the protagonist's
// invincibility after a hit absorbs the extra boxes of a fast frame rate.
double health_lost_under_the_fighter(int fps) {
  level_test::FixtureOptions options;
  options.frame_time = 1.0 / fps;
  player_test::Stage level(options);
  level.solid(-2000, player_test::kFloorTop, 6000, 32);
  // A kind of the section far off keeps the section's key on in this room.
  Sprite* charger = level.place(type_id::NPC, -3000, player_test::kFloorTop - 40);
  value(*charger, alt::NPC::type) = npc_kind::first_area_charger;
  level.put(600, player_test::kFloorTop);
  level.step();
  Sprite* fighter = level.place(type_id::N_Controller, 600, player_test::kFloorTop - 48);
  value(*fighter, Fighter::target_id) = kFightId;
  value(level.first(type_id::ViewAnchor), Clock::fight_clock) = 0;  // the clock stands
  level.f.state<Area01State>().timeline_fight = true;
  const double lost = area_test::health_lost_over(level, fps, 2);
  EXPECT_TRUE(level.f.state<Area01State>().timeline_fight) << "the fight ran";
  return lost;
}

TEST(TimelineFight, ContactCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_under_the_fighter);
}

}  // namespace
