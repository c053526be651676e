// The helicopter fight's second phase: the crash's timeline and the hit box made ready at the
// landing, the rise into the first attack, and the defeat's two ways out, to the room's story
// scene after 100 ticks or, in the boss rush, to the hub after 125.

#include <gtest/gtest.h>

#include <vector>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_fight.h"
#include "game/areas/area02/helicopter_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/sprite.h"

namespace {

namespace H = alt::BossPart::Helicopter;
using helicopter_test::HeliFight;
using section_test::v;

// The second phase as the room starts it: the helicopter the first phase left, its hit box.
struct SecondPhase : HeliFight {
  SecondPhase() {
    body = body_at(4320, -360);
    hit_box = place(type_id::NPC, 0, 0);
    v(hit_box, alt::NPC::type) = npc_kind::helicopter_body;
    sprite_of(*hit_box).set_width(450);
    commit();
    set("heli_mode", 12);
    set("heli_mode2", 0);
  }
  FrameObject* body;
  FrameObject* hit_box;
};

TEST(HelicopterSecondPhase, TheCrashDropsLandsAndReadiesTheHitBox) {
  SecondPhase s;
  s.update();
  EXPECT_EQ(s.key("heli_healthbar"), 1400);
  for (int i = 0; i < 4; ++i) s.update();
  EXPECT_EQ(s.key("heli_mode2"), 10);  // at 5 the pieces go to the drop point
  EXPECT_EQ(v(s.body, H::tilt_angle), -25);
  int updates = 0;
  while (s.key("heli_mode") == 12 && updates < 100) {
    s.update();
    ++updates;
  }
  EXPECT_EQ(updates, 21);
  EXPECT_EQ(s.key("heli_mode"), 13);
  EXPECT_EQ(v(s.hit_box, alt::NPC::health), 1400);
  EXPECT_EQ(v(s.hit_box, alt::NPC::maxhealth), 1400);
  EXPECT_DOUBLE_EQ(v(s.hit_box, alt::NPC::height), 0.7 * 450);  // the width's share, not the height's
  EXPECT_EQ(s.text(*s.hit_box, alt::NPC::weaknesses), "1,1,1,1,1,0,0,1,1,1,1");
  EXPECT_EQ(s.key("heli_y"), 232);
  EXPECT_EQ(s.global(global_value::slow_motion_timer), 50);
}

TEST(HelicopterSecondPhase, TheRiseEndsInTheRotorAttackWithItsLine) {
  SecondPhase s;
  s.set("heli_mode", 13);
  s.scene().set_double_if_absent("heli_y", 232);
  s.scene().set_double_if_absent("heli_x", 4400);
  int updates = 0;
  while (s.key("heli_mode") == 13 && updates < 100) {
    s.update();
    ++updates;
  }
  EXPECT_EQ(updates, 60);  // 180 a second
  EXPECT_EQ(s.key("heli_mode"), 14);
  EXPECT_EQ(s.key("heli_mode3"), static_cast<double>(n(helicopter::AttackState::rotor)));
  EXPECT_TRUE(s.line_shown(455));
  EXPECT_EQ(s.body->exact_y, 232);  // snapped to its standing height
}

TEST(HelicopterSecondPhase, TheDefeatGoesToTheStorySceneOrInTheBossRushToTheHub) {
  for (const bool rush : {false, true}) {
    SCOPED_TRACE(rush);
    SecondPhase s;
    FrameObject* anchor = s.place(type_id::ViewAnchor, 0, 0);
    FrameObject* wall = s.place(type_id::ObstacleBox, 7392, 16);
    s.commit();
    if (rush) s.story().set_double_if_absent("bossrush", 2);
    s.set("heli_mode", 14);
    s.set("heli_mode3", 2);
    v(s.hit_box, alt::NPC::health) = 0;
    s.update();
    EXPECT_EQ(s.key("heli_mode"), 15);
    EXPECT_EQ(s.key("heli_mode3"), 0);
    EXPECT_TRUE(wall->is_destroyed());
    s.set("heli_mode2", 99.5);
    s.update();
    EXPECT_EQ(s.flag(level_flag::npc_scenes), !rush);
    if (!rush) {
      EXPECT_EQ(s.key("event"), 0);  // "event" only moves on where the room has it
      EXPECT_EQ(v(anchor, alt::ViewAnchor::scene_step), 1);
    }
    s.set("heli_mode2", 124.5);
    s.update();
    EXPECT_EQ(s.flag(level_flag::helicopter_boss), !rush);
    if (rush) {
      EXPECT_EQ(s.story().get_number("bossrush"), 3);
      EXPECT_EQ(s.text(*s.location, alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
    }
  }
}

// The helicopter on foot, standing at its height with its forearms beside it, the protagonist's
// box far to its left, no attack due.
struct OnFoot : SecondPhase {
  OnFoot() {
    body->set_position(4400, 232);
    for (double n : {7.0, 8.0}) {
      FrameObject* arm = place(type_id::BossPart, 4400 + (n == 7 ? -96 : 96), 387);
      v(arm, H::piece) = n;
      v(arm, H::placement_flag) = 2;
      v(arm, H::bob_phase) = n == 7 ? 1 : -1;
      (n == 7 ? arm7 : arm8) = arm;
    }
    hero = protagonist_at(3000);
    v(hit_box, alt::NPC::health) = 1400;
    v(hit_box, alt::NPC::maxhealth) = 1400;
    v(hit_box, alt::NPC::vulnerable) = 1;
    set("heli_mode", 14);
    set("heli_mode3", 0);
    set("heli_mode2", 0);
    set("heli_topspeed", -1e6);
    scene().set_double_if_absent("heli_x", 4400);
    scene().set_double_if_absent("heli_y", 232);
    set("heli_y", 232);
    for (const char* k : {"heli_gox", "heli_moveangle", "heli_text"}) set(k, 0);
    set("heli_tilt", 1);
    set("heli_movex", 1);
    scene().set_double_if_absent("heli_behave", 0);
    scene().set_double_if_absent("heli_behave2", 0);
  }
  FrameObject* arm7 = nullptr;
  FrameObject* arm8 = nullptr;
  FrameObject* hero = nullptr;
};

TEST(HelicopterOnFoot, AStepTakes21TicksAndMovesTheBody105Pixels) {
  OnFoot s;
  s.hero->set_x(6000);  // more than 720 px to its right
  s.update();
  EXPECT_EQ(s.key("heli_gox"), 1);
  EXPECT_EQ(s.key("heli_moveangle"), 1);
  for (int i = 0; i < 20; ++i) s.update();
  EXPECT_GT(s.key("heli_gox"), 20);
  EXPECT_NEAR(s.body->exact_x, 4500, 0.5);
  s.update();  // the landing
  EXPECT_EQ(s.key("heli_tilt"), -1);
  EXPECT_NEAR(s.body->exact_x, 4505, 0.5);
  EXPECT_EQ(s.key("heli_x"), s.body->exact_x);
  EXPECT_EQ(s.body->exact_y, 232);
  EXPECT_EQ(v(s.body, H::tilt_angle), -18);
  EXPECT_NEAR(s.arm7->exact_x, 4400 - 96 + 210, 1);  // forearm 7 led: 600 px a second
  EXPECT_EQ(s.arm7->exact_y, 232 + 155);
  EXPECT_EQ(s.arm8->exact_x, 4496);  // the trailing forearm stays
  EXPECT_EQ(v(s.first(type_id::Scroll), alt::Scroll::shake), 5);
  // The next step starts as it lands and is led by the other forearm.
  s.update();
  EXPECT_EQ(s.key("heli_moveangle"), 2);
  for (int i = 0; i < 21; ++i) s.update();
  EXPECT_NEAR(s.arm8->exact_x, 4496 + 210, 1);
}

TEST(HelicopterOnFoot, WalksBackToStep18AndStepsBackWhenHurtExceptAtStep12) {
  struct Case {
    double steps;
    double vulnerable;
    double movex;  // 0: stays
  };
  for (const Case c : {Case{19, 1, -1}, Case{18, 1, 0}, Case{5, -12, -1}, Case{5, -25, 0}, Case{12, -20, 0}}) {
    SCOPED_TRACE(c.steps * 1000 + c.vulnerable);
    OnFoot s;
    s.set("heli_movex", 1);
    s.set("heli_moveangle", c.steps);
    v(s.hit_box, alt::NPC::vulnerable) = c.vulnerable;
    s.update();
    EXPECT_EQ(s.key("heli_gox"), c.movex == 0 ? 0 : 1);
    if (c.movex != 0) {
      EXPECT_EQ(s.key("heli_movex"), c.movex);
    }
  }
}

TEST(HelicopterOnFoot, AttacksComeInCyclesEndingInTheBeam) {
  OnFoot s;
  std::vector<double> picked;
  for (int i = 0; i < 9; ++i) {
    s.set("heli_mode3", 0);
    s.set("heli_topspeed", 24.99);
    s.update();
    picked.push_back(s.key("heli_mode3"));
  }
  for (size_t cycle = 0; cycle < 9; cycle += 3) {
    SCOPED_TRACE(cycle);
    EXPECT_TRUE(picked[cycle] == 1 || picked[cycle] == 3);
    EXPECT_EQ(picked[cycle + 1], 4 - picked[cycle]);  // the other family
    EXPECT_EQ(picked[cycle + 2], 2);
  }
}

TEST(HelicopterOnFoot, TheFirstHintWaitsFor12StepsAndTheSecondReplacesIt) {
  OnFoot s;
  v(s.hit_box, alt::NPC::health) = 1000;
  s.update();
  EXPECT_EQ(s.key("heli_text"), 0);  // not yet walked 12 steps
  s.set("heli_moveangle", 12);
  for (int i = 0; i < 22; ++i) s.update();
  EXPECT_EQ(s.key("heli_text"), 100);
  EXPECT_TRUE(s.line_shown(453));
  OnFoot late;
  late.set("heli_moveangle", 12);
  v(late.hit_box, alt::NPC::health) = 1000;
  for (int i = 0; i < 5; ++i) late.update();
  v(late.hit_box, alt::NPC::health) = 600;  // below half with the first hint pending
  for (int i = 0; i < 200; ++i) late.update();
  EXPECT_FALSE(late.line_shown(453));
  EXPECT_TRUE(late.line_shown(452));
}

TEST(HelicopterOnFoot, TheHurtTintIsSetOnceAsTheWindowOpensAndOnceAsItCloses) {
  OnFoot s;
  s.set("heli_moveangle", 12);  // no step back
  s.update();
  v(s.hit_box, alt::NPC::vulnerable) = -15;
  s.update();
  EXPECT_EQ(s.body->color.g, 0);
  s.body->color = Color{1, 2, 3, 255};
  s.update();  // still in the window: left alone
  EXPECT_EQ(s.body->color.r, 1);
  v(s.hit_box, alt::NPC::vulnerable) = 1;
  s.update();
  EXPECT_EQ(s.body->color.g, 255);
}

// The root runs the shocker correction for every NPC, the last one in the list too.
TEST(HelicopterOnFoot, AnAirborneShockerLastInTheListLosesItsGroundHeight) {
  OnFoot s;
  FrameObject* shocker = s.place(type_id::NPC, 4000, 100);
  v(shocker, alt::NPC::type) = npc_kind::thrown_explosive;
  v(shocker, alt::NPC::variable) = helicopter::kShockerVariant;
  v(shocker, alt::NPC::air) = air_state::rising;
  v(shocker, alt::NPC::id) = 77;
  FrameObject* body = s.place(type_id::ExplosiveBody, 4000, 100);
  v(body, alt::ExplosiveBody::npc_id) = 77;
  v(body, alt::ExplosiveBody::Thrown::start_y) = 300;
  s.commit();
  ASSERT_EQ(s.all(type_id::NPC).back(), shocker);
  s.call(helicopter::helicopter_phase_b_events);
  EXPECT_EQ(v(body, alt::ExplosiveBody::Thrown::start_y), 0);
}

// The rotor drops a hurt box on the protagonist on each pass of contact outside the rotor attack;
// his invincibility after a hit keeps the cost the same at any frame rate.
double health_lost_on_the_rotor(int fps) {
  area_test::RateStage level(fps, 2048, 1024);
  text(level.first(type_id::LocationObject), alt::LocationObject::area) = "desert";
  for (const char* key : {"heli_mode3", "heli_mode2", "heli_gox", "heli_behave", "heli_behave2", "heli_text"}) level.scene().set_double_if_absent(key, 0);
  level.scene().set_double_if_absent("heli_topspeed", -1e9);
  level.scene().set_double_if_absent("heli_moveangle", 12);
  level.scene().set_double_if_absent("heli_mode", 14);
  FrameObject* body = level.place(type_id::BossPart, 1900, 100);
  v(body, H::piece) = 0;
  Sprite* rotor = level.place<Sprite>(type_id::BossPart, 1024, player_test::kFloorTop - 40, level_layer::sprites);
  v(rotor, H::piece) = 11;
  v(rotor, H::placement_flag) = 2;
  rotor->set_width(128);
  rotor->set_height(128);
  level.set_flag(level_flag::helicopter_boss, true);
  level.step();
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(HelicopterOnFoot, TheRotorCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_on_the_rotor);
}

}  // namespace
