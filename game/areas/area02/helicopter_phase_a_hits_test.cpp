// The helicopter fight's first phase in the air: the hover points over Grask and their clamp, the
// strafing run's marks and shots, the rise on a throw, the hits of struck bombs (one an update),
// the hit reaction and the exit that carries Grask away, or ends the phase without him.

#include <gtest/gtest.h>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/areas/area02/helicopter_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/player/player_test_support.h"
#include "runtime/scene/sprite.h"

namespace helicopter_phase_a_hits_test {

namespace H = alt::BossPart::Helicopter;
using helicopter_test::HeliFight;
using section_test::v;

int count_effects(HeliFight& s, double type) {
  int n = 0;
  for (FrameObject* e : s.all(type_id::Effects)) n += !e->is_destroyed() && v(e, alt::Effects::type) == type ? 1 : 0;
  return n;
}

// A bomb of Grask's near the body, and its body object; `struck` as the wrench leaves it.
FrameObject* grask_bomb(HeliFight& s, double x, double y, double id, bool struck) {
  FrameObject* bomb = s.place(type_id::NPC, x, y);
  v(bomb, alt::NPC::type) = npc_kind::thrown_explosive;
  v(bomb, alt::NPC::variable) = helicopter::kGraskBombVariant;
  v(bomb, alt::NPC::id) = id;
  v(bomb, alt::NPC::maxspeed) = 45;
  FrameObject* body = s.place(type_id::ExplosiveBody, x, y);
  v(body, alt::ExplosiveBody::npc_id) = id;
  v(body, alt::ExplosiveBody::parried) = struck ? 1 : 0;
  s.commit();
  return body;
}

TEST(HelicopterHover, PicksAPointOverGraskAfterArrivalAndClampsIt) {
  HeliFight s;
  FrameObject* body = s.body_at(3520, 224);
  FrameObject* cam = s.place(type_id::Scroll, 0, 0);
  v(cam, alt::Scroll::left) = 3392;
  v(cam, alt::Scroll::right) = 3648;
  s.commit();
  s.grask_at(4200);
  s.set("heli_mode", 2);
  s.set("heli_gox", 3520);
  s.set("heli_goy", 224);
  s.set("heli_mode2", 29.5);
  s.update();
  // Arrived, 30 ticks on: a point 132 px about Grask, clamped to the camera's right limit + 640 - w.
  const double w = sprite_of(*body).image_width();
  EXPECT_LE(s.key("heli_gox"), 3648 + 640 - w);
  EXPECT_GE(s.key("heli_goy"), 160);
  EXPECT_LE(s.key("heli_goy"), 208);
  EXPECT_NEAR(s.key("heli_mode2"), 30.5 - 110, 1e-9);
  // Not arrived: no new point however long.
  s.set("heli_gox", 100);
  s.set("heli_mode2", 500);
  s.update();
  EXPECT_EQ(s.key("heli_gox"), 100);
}

TEST(HelicopterHover, TheLowLineComesOnceAfterTheFirstHit) {
  HeliFight s;
  s.body_at(3520, 200);
  s.grask_at(3520);
  s.set("heli_mode", 2);
  s.set("heli_hp", 1);
  for (int i = 0; i < 2; ++i) {
    s.set("heli_gox", 3520);
    s.set("heli_goy", 200);
    s.set("heli_mode2", 40);
    s.update();
  }
  int shown = 0;
  for (FrameObject* m : s.all(type_id::MenuElement)) shown += v(m, alt::MenuElement::text_id) == helicopter::line::one_hit_low ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(s.key("heli_text"), 1);
}

TEST(HelicopterStrafe, ARunSendsGraskToCoverFliesAcrossFiringAndGoesBack) {
  HeliFight s;
  FrameObject* body = s.body_at(3520, 224);
  s.grask_at(3300);
  s.set("heli_mode", 2);
  s.set("heli_mode4", 449.5);
  s.update();
  EXPECT_EQ(s.key("heli_mode4"), 455);
  EXPECT_EQ(s.key("grask_mode"), as_number(helicopter::GraskMode::taking_cover));
  EXPECT_EQ(count_effects(s, helicopter::heli_effect::strafe_marker), 1);
  EXPECT_EQ(s.key("heli_gox"), 2304);
  EXPECT_EQ(s.key("heli_goy"), 64);
  // Arrived at the upper left: the clock jumps to 2000, waits 10 ticks and turns right.
  body->set_position(2304, 64);
  s.update();
  EXPECT_NEAR(s.key("heli_mode4"), 2000, 1e-9);
  for (int i = 0; i < 11; ++i) s.update();
  EXPECT_EQ(s.key("heli_gox"), 4336);
  EXPECT_GE(s.key("heli_mode4"), 2075);
  // Firing starts 20 ticks after the turn, a shot every 7 ticks.
  s.set("heli_mode4", 2095);
  s.set("heli_mode3", 0);
  body->set_position(3000, 64);
  s.set("heli_movemode", 1);  // hold the body still
  int fired = 0;
  for (int i = 0; i < 15; ++i) {
    const double clock = s.key("heli_mode3");
    s.update();
    fired += s.key("heli_mode3") < clock ? 1 : 0;
  }
  EXPECT_EQ(fired, 2);
  int shots = 0;  // made, whether or not they have turned to smoke since
  for (FrameObject* e : s.all(type_id::Effects)) shots += v(e, alt::Effects::type) == helicopter::heli_effect::strafe_shot ? 1 : 0;
  EXPECT_EQ(shots, 2);
  body->set_position(4336, 64);
  s.update();
  EXPECT_EQ(s.key("heli_mode4"), -160);
  EXPECT_EQ(s.key("heli_gox"), 3520);
}

TEST(HelicopterStrafe, AThrowMakesTheHoveringHelicopterRiseOnly) {
  for (const double mode : {2.0, 3.0, 4.0}) {
    SCOPED_TRACE(mode);
    HeliFight s;
    FrameObject* body = s.body_at(3520, 224);
    s.set("heli_mode", mode);
    FrameObject* bomb = s.place(type_id::NPC, 0, 0);
    s.commit();
    helicopter::heli_a_rise_on_throw(s.f, *bomb);
    EXPECT_EQ(s.key("heli_mode"), mode == 2 ? 3 : mode);
    if (mode == 2) {
      EXPECT_EQ(s.key("heli_goy"), body->exact_y - 96);
    }
  }
}

TEST(HelicopterHits, OnlyAStruckBombNearTheBodyHitsAndTwoInOneUpdateCountOnce) {
  struct Case {
    const char* what;
    int struck_near, unstruck_near, struck_far;
    double hits;
  };
  for (const Case& c : {Case{"one struck", 1, 0, 0, 1}, Case{"two struck", 2, 0, 0, 1}, Case{"unstruck", 0, 1, 0, 0},
                        Case{"far", 0, 0, 1, 0}}) {
    SCOPED_TRACE(c.what);
    HeliFight s;
    s.body_at(3520, 224);
    s.set("heli_mode", 1);
    s.set("heli_mode2", -100000);
    double id = 1;
    for (int i = 0; i < c.struck_near; ++i) grask_bomb(s, 3520 + 100, 224 + 100, id++, true);
    for (int i = 0; i < c.unstruck_near; ++i) grask_bomb(s, 3520, 224, id++, false);
    for (int i = 0; i < c.struck_far; ++i) grask_bomb(s, 3520 + 200, 224 + 200, id++, true);
    s.update();
    EXPECT_EQ(s.key("heli_hp"), c.hits);
    EXPECT_EQ(s.key("heli_mode"), c.hits > 0 ? 4 : 1);
    EXPECT_EQ(s.line_shown(helicopter::line::first_hit), c.hits > 0);
  }
}

TEST(HelicopterHits, TheReactionEndsInARunOrAfterTheLastHitInTheExit) {
  struct Case {
    double hp;
    bool grask;
    double mode;
  };
  for (const Case& c : {Case{1, true, 2}, Case{3, true, 10}, Case{4, true, 10}, Case{3, false, 10}}) {
    SCOPED_TRACE(c.hp);
    HeliFight s;
    s.body_at(3520, 224);
    if (c.grask) s.grask_at(3000);
    s.set("heli_mode", 4);
    s.set("heli_hp", c.hp);
    s.set("heli_mode2", 134.5);
    s.update();
    EXPECT_EQ(s.key("heli_mode"), c.mode);
    if (c.mode == 2) {
      EXPECT_EQ(s.key("heli_mode4"), 450);  // the run starts in the next update
    }
    if (c.mode == 10 && c.grask) {
      EXPECT_EQ(s.key("grask_mode"), as_number(helicopter::GraskMode::taken_away));
    }
  }
}

TEST(HelicopterExit, ComesDownTakesGraskAndFliesOffEndingThePhase) {
  HeliFight s;
  FrameObject* body = s.body_at(3520, 224);
  s.grask_at(3000);
  for (int piece : {7, 9}) {
    FrameObject* p = s.place(type_id::BossPart, 3520, 224);
    v(p, H::piece) = piece;
  }
  FrameObject* wall = s.place(type_id::ObstacleBox, 7392, 16);
  s.commit();
  s.set("heli_mode", 10);
  s.set("grask_mode", 10);
  s.scene().set_double_if_absent("event", 2);
  s.set("heli_mode2", 9.5);
  s.update();
  EXPECT_EQ(s.key("heli_gox"), 3000);
  EXPECT_EQ(s.key("heli_goy"), 300);
  body->set_position(3000, 300);
  s.update();
  EXPECT_EQ(s.key("heli_mode2"), 1020);
  for (int i = 0; i < 60 && s.key("heli_mode2") < 1080; ++i) s.update();
  for (FrameObject* g : s.all(type_id::N_Grask)) sprite_of(*g).set_animation("Worry");
  for (int i = 0; i < 60; ++i) s.update();
  EXPECT_EQ(s.key("heli_gox"), 2400);
  int boxes = 0;
  for (FrameObject* b : s.all(type_id::NPC)) boxes += !b->is_destroyed() && v(b, alt::NPC::type) == npc_kind::helicopter_rider ? 1 : 0;
  EXPECT_EQ(boxes, 0);  // taken once the arm swung back past 0
  body->set_position(2400, -288);
  s.update();
  EXPECT_EQ(s.key("heli_mode"), 11);
  EXPECT_EQ(s.key("event"), 3);
  EXPECT_TRUE(wall->is_destroyed());
}

// A strafing shot that stays on the protagonist (it never reaches the floor or the arena's end)
// drops a hurt box on him on each pass of contact; his invincibility after a hit keeps the cost the
// same at any frame rate.
double health_lost_under_a_shot(int fps) {
  area_test::RateStage level(fps, 2048, 1024);
  text(level.first(type_id::LocationObject), alt::LocationObject::area) = "desert";
  level.scene().set_double_if_absent("heli_mode", 11);  // between the phases: only the cockpit runs
  FrameObject* body = level.place(type_id::BossPart, 400, 100);
  v(body, H::piece) = 0;
  Sprite* shot = level.place<Sprite>(type_id::Effects, 1024, player_test::kFloorTop - 40, level_layer::sprites);
  shot->set_width(64);
  shot->set_height(64);
  v(shot, alt::Effects::type) = helicopter::heli_effect::strafe_shot;
  level.set_flag(level_flag::helicopter_boss, true);
  level.step();
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(HelicopterStrafe, AShotOnTheProtagonistCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_under_a_shot);
}

}  // namespace
