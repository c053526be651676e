// The helicopter fight's second phase: the crash's timeline and the hit box made ready at the
// landing, the rise into the first attack, and the defeat's two ways out, to the room's story
// scene after 100 ticks or, in the boss rush, to the hub after 125.

#include <gtest/gtest.h>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_fight.h"
#include "game/areas/area02/helicopter_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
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

}  // namespace
