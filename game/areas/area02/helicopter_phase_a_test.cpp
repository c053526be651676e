// The helicopter fight's root and first phase: the step picks the phase, the bar follows the
// hits, the keys' defaults, the steering and tilt, the entrance, the blink and the aiming of
// struck bombs.

#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/areas/area02/helicopter_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/world/section_test_support.h"
#include "runtime/scene/sprite.h"

namespace helicopter_phase_a_test {

namespace H = alt::BossPart::Helicopter;
using helicopter_test::HeliFight;
using section_test::v;

TEST(HelicopterFight, FirstUpdateInsertsTheKeysAfterGraskHasRun) {
  HeliFight s;
  s.update();
  const std::pair<const char*, double> keys[] = {{"heli_mode", -2}, {"heli_maxhp", 3},     {"heli_topspeed", 700}, {"heli_gox", -1},
                                                 {"heli_goy", -1},  {"heli_tilt", 50},     {"grask_mode", 0},      {"grask_throwtime", 150},
                                                 {"grask_add", 50}, {"grask_stun_wrench", 0}};
  for (const auto& [k, start] : keys) {
    EXPECT_TRUE(s.scene().has(k)) << k;
    EXPECT_EQ(s.key(k), start) << k;
  }
  // A fight whose keys stand is not reset; the step is left alone.
  s.set("heli_mode", 3);
  s.set("heli_maxhp", 5);
  s.update();
  EXPECT_EQ(s.key("heli_maxhp"), 5);
}

TEST(HelicopterFight, StepPicksThePhaseAndTheBarFollows) {
  struct Case {
    double mode, hp;
    bool phase_a;  // the body's blink clock runs only in the first phase
    double bar;
  };
  for (const Case& c : {Case{2, 0, true, 300}, Case{2, 1, true, 200}, Case{3, 3, true, 0}, Case{10.5, 2, true, 100},
                        Case{11, 0, false, 300}, Case{11.5, 0, false, 300}}) {
    SCOPED_TRACE(c.mode);
    HeliFight s;
    s.body_at(3520, 224);
    FrameObject* bar = s.bar();
    s.set("heli_mode", c.mode);
    s.set("heli_hp", c.hp);
    s.update();
    EXPECT_EQ(s.key("heli_shield") > 0, c.phase_a);
    EXPECT_EQ(s.bar_health(*bar), c.bar);
    EXPECT_EQ(s.bar_max(*bar), 300);
  }
  // Without a bar piece the bar is not updated and keeps no maximum.
  HeliFight s;
  s.update();
  EXPECT_FALSE(s.scene().has("bossmax"));
}

TEST(HelicopterFight, SecondPhaseBarTakesTheHitBoxAndKeepsItsFirstMaximum) {
  HeliFight s;
  s.update();
  FrameObject* bar = s.bar();
  FrameObject* box = s.place(type_id::NPC, 0, 0);
  v(box, alt::NPC::type) = npc_kind::helicopter_body;
  v(box, alt::NPC::health) = 14;
  v(box, alt::NPC::maxhealth) = 14;
  s.commit();
  s.set("heli_mode", 12);
  s.update();
  EXPECT_EQ(s.bar_health(*bar), 1400);
  EXPECT_EQ(s.key("bossmax"), 1400);
  v(box, alt::NPC::health) = 3;
  v(box, alt::NPC::maxhealth) = 20;
  s.update();
  EXPECT_EQ(s.bar_health(*bar), 300);
  EXPECT_EQ(s.bar_max(*bar), 1400);
}

TEST(HelicopterFight, SteeringAcceleratesCappedByDistanceAndTilts) {
  HeliFight s;
  FrameObject* body = s.body_at(1000, 200);
  s.set("heli_mode", 2);
  s.set("heli_mode2", -1000);  // no new hover point yet
  s.set("heli_mode4", -100000);  // nor a strafing run
  s.set("heli_gox", 1300.9);
  s.set("heli_goy", 200.5);
  s.update();
  // The wanted speed is 3 x the exact distance, capped at 700; the speed grows by 350 a second.
  EXPECT_EQ(s.key("heli_speed"), 700);
  EXPECT_NEAR(s.key("heli_movespeed"), 350.0 / 60, 1e-9);
  EXPECT_EQ(s.key("heli_moveangle"), 0);  // the direction uses whole pixels
  EXPECT_NEAR(body->exact_x, 1000 + 350.0 / 3600, 1e-9);
  for (int i = 0; i < 60; ++i) s.update();
  EXPECT_GT(s.key("heli_movex"), 50);
  EXPECT_GT(v(body, H::tilt_angle), 0);
  EXPECT_LT(v(body, H::tilt_angle), 20);
  EXPECT_EQ(v(body, H::bob_phase), v(body, H::tilt_angle));
  // Near the target the wanted speed falls under the speed reached.
  for (int i = 0; i < 600; ++i) s.update();
  EXPECT_NEAR(body->exact_x, 1300.9, 1);
  EXPECT_LT(s.key("heli_movespeed"), 3);

  // Straight down: no horizontal speed, so the tilt stays; a target at -1 stops the steering.
  const double tilt = v(body, H::tilt_angle);
  s.set("heli_gox", std::trunc(body->exact_x));
  s.set("heli_goy", 900);
  s.update();
  EXPECT_EQ(s.key("heli_moveangle"), 90);
  EXPECT_EQ(s.key("heli_movex"), 0);
  EXPECT_NEAR(v(body, H::tilt_angle), tilt, 2);  // only the slow bob moves it
  s.set("heli_goy", -1);
  const double y = body->exact_y, speed = s.key("heli_movespeed");
  s.update();
  EXPECT_EQ(body->exact_y, y);
  EXPECT_EQ(s.key("heli_movespeed"), speed);
}

TEST(HelicopterFight, StrafingRunTiltsFurtherToTheRightOnly) {
  for (const double mode4 : {0.0, 2100.0}) {
    HeliFight s;
    FrameObject* body = s.body_at(1000, 200);
    s.set("heli_mode", 1);  // the introduction: no hover points, no strafing run
    s.set("heli_mode2", -100000);
    s.set("heli_mode4", mode4);
    s.set("heli_gox", 40000);  // never reached: it keeps flying fast, so the body does not bob
    s.set("heli_goy", 200);
    for (int i = 0; i < 600; ++i) s.update();
    EXPECT_NEAR(v(body, H::tilt_angle), mode4 < 450 ? 20 : 30, 0.01) << mode4;
  }
}

TEST(HelicopterFight, EntranceFliesInByTwoPointsThenIntroducesAndShowsTheBar) {
  HeliFight s;
  s.update();
  s.set("heli_mode", 0);
  s.scene().set_double_if_absent("heli_volume2", -50);  // the room that brings the helicopter inserts it
  s.update();
  EXPECT_EQ(s.all(type_id::BossPart).size(), 12u);
  EXPECT_EQ(s.key("heli_volume2"), -6);
  EXPECT_EQ(s.key("heli_gox"), 4354);
  EXPECT_EQ(s.key("heli_mode2"), 1);
  // An entrance started again (a scene removed "heli_mode") builds no second helicopter.
  s.set("heli_mode2", 0);
  s.update();
  EXPECT_EQ(s.all(type_id::BossPart).size(), 12u);
  int passes = 0;
  while (s.key("heli_mode") == 0 && passes < 1200) {
    s.update();
    ++passes;
  }
  ASSERT_EQ(s.key("heli_mode"), 1);
  EXPECT_EQ(s.key("heli_gox"), 3520);
  EXPECT_EQ(s.key("heli_topspeed"), 700);
  // The introduction runs in the update in which the entrance ends: its clock has its first tick.
  EXPECT_NEAR(s.key("heli_mode2"), 1, 1e-9);
  bool intro = false;
  for (FrameObject* m : s.all(type_id::MenuElement)) intro = intro || v(m, alt::MenuElement::text_id) == 448;
  EXPECT_TRUE(intro);
  for (int i = 0; i < 448; ++i) s.update();
  EXPECT_EQ(s.key("heli_mode"), 1);
  s.update();
  // The hover runs in the same update: its clocks have their first tick.
  EXPECT_EQ(s.key("heli_mode"), 2);
  EXPECT_NEAR(s.key("heli_mode2"), 1, 1e-9);
  EXPECT_NEAR(s.key("heli_mode4"), 1, 1e-9);
}

TEST(HelicopterFight, BlinkCycleShortensWithEachHit) {
  for (const double hp : {0.0, 1.0, 2.0}) {
    SCOPED_TRACE(hp);
    HeliFight s;
    FrameObject* body = s.body_at(3520, 224);
    s.set("heli_mode", 1);
    s.set("heli_mode2", -100000);
    s.set("heli_hp", hp);
    s.set("heli_shield", 0);
    const double cycle = 30 - 7.5 * hp;
    int wrapped_at = 0;
    bool blue = false;
    for (int i = 1; i <= 40 && wrapped_at == 0; ++i) {
      const double before = s.key("heli_shield");
      s.update();
      if (s.key("heli_shield") < before) wrapped_at = i;
      if (s.key("heli_shield") >= 5 && s.key("heli_shield") < 9) blue = blue || (body->color.r == 87 && body->color.g == 201);
    }
    EXPECT_EQ(wrapped_at, static_cast<int>(std::ceil(cycle - 1e-9)));
    EXPECT_TRUE(blue);
    EXPECT_EQ(body->color.r, 255);
  }
}

// A struck bomb is aimed once, at the hit box's centre; without a hit box, at the point the
// scratch values hold.
TEST(HelicopterFight, StruckBombsAreAimedOnceAtTheHitBoxOrTheScratchPoint) {
  for (const bool box_there : {true, false}) {
    SCOPED_TRACE(box_there);
    HeliFight s;
    s.body_at(3520, 224);
    s.set("heli_mode", 1);
    s.set("heli_mode2", -100000);
    if (box_there) {
      Sprite* box = s.place(type_id::NPC, 400, 300);
      v(box, alt::NPC::type) = npc_kind::helicopter_body;
      box->set_height(100);
    }
    // What the scratch values hold is the aim point while there is no hit box.
    s.global(global_value::scratch_counter) = 12345;
    s.global(global_value::scratch_angle) = 350;
    auto bomb = [&](double x, double y, double variant, double maxspeed) {
      FrameObject* b = s.place(type_id::NPC, x, y);
      v(b, alt::NPC::type) = npc_kind::thrown_explosive;
      v(b, alt::NPC::variable) = variant;
      v(b, alt::NPC::maxspeed) = maxspeed;
      return b;
    };
    FrameObject* struck = bomb(400, 350.7, 4, -999);  // straight below the box's centre (400, 250)
    FrameObject* beside = bomb(300.9, 250, 4, -999);
    FrameObject* shocker = bomb(400, 350, 5, -999);
    FrameObject* flying = bomb(400, 350, 4, 45);
    s.commit();
    s.update();
    const double toward_scratch = std::atan2(350.0 - 250.0, 12345.0 - 300.0) * 57.29577951308232;
    EXPECT_EQ(v(struck, alt::NPC::maxspeed), box_there ? -90 : 0);
    EXPECT_DOUBLE_EQ(v(beside, alt::NPC::maxspeed), box_there ? 0 : toward_scratch);
    EXPECT_EQ(v(shocker, alt::NPC::maxspeed), -999);
    EXPECT_EQ(v(flying, alt::NPC::maxspeed), 45);
  }
}

}  // namespace
