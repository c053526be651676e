#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/player/tool_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace ground_pound_test {

using namespace player_test;

// In the air above the floor, falling, at x 300.
class Pound : public ToolStage {
 public:
  explicit Pound(double above_floor = 200) { put(300, kFloorTop - above_floor, 2); }
  // Down held and jump pressed in this update.
  void ask() {
    hold(CS::hold_vertical) = 5;
    press(CS::Play::hold_jump);
  }
  void pound() { call(run_ground_pound_group); }
  // Straight into the dive, `move4` degrees.
  void diving(double angle = 90) {
    m(M::move1) = special_state::ground_pound;
    m(M::move2) = 100;
    m(M::move3) = 0;
    m(M::move4) = angle;
    m(M::stop) = 1;
    m(M::multiy) = 0;
    m(M::air) = air_state::grounded;
    show("Smackdown", 9);
  }
};

TEST(PlayerGroundPound, WhatStartsIt) {
  struct Case {
    const char* name;
    double above_floor;
    bool starts;
    void (*prepare)(Pound&);
  };
  const Case cases[] = {
      {"room under the feet", 200, true, [](Pound&) {}},
      {"eight pixels free", 8, true, [](Pound&) {}},
      {"seven pixels above the floor", 7, false, [](Pound&) {}},
      {"the interact control held instead of down",
       200, true,
       [](Pound& s) {
         s.hold(CS::hold_vertical) = 0;
         s.hold(CS::Play::hold_interact) = 3;
       }},
      {"down not held", 200, false, [](Pound& s) { s.hold(CS::hold_vertical) = 0; }},
      {"cool-down after a charged shot", 200, false, [](Pound& s) { s.scene().set_double_if_absent("nogroundpound", 20); }},
      {"a recoil running", 200, false, [](Pound& s) { s.scene().set_double_if_absent("kickbacking", 1); }},
      {"in water", 200, false, [](Pound& s) { s.m(M::water) = 1; }},
      {"a stomp still locks it", 200, false, [](Pound& s) { value(s.arm(), alt::PlayerArm::stomp_lock) = 1; }},
      {"rising through a platform", 200, false,
       [](Pound& s) { s.platform(250, s.box().exact_y - 20, 100); }},
      {"just above a platform", 200, false, [](Pound& s) { s.platform(250, s.box().exact_y + 1, 100); }},
      {"above water", 200, false,
       [](Pound& s) {
         Sprite* pool = s.shaped(type_id::Gadget, 250, s.box().exact_y + 4, 100, 100);
         value(*pool, alt::Gadget::kind) = gadget_kind::water;
       }},
  };
  for (const Case& c : cases) {
    Pound stage(c.above_floor);
    stage.ask();
    c.prepare(stage);
    stage.commit();
    stage.pound();
    EXPECT_EQ(stage.m(M::move1), c.starts ? special_state::ground_pound : 0) << c.name;
    if (!c.starts) continue;
    EXPECT_EQ(stage.m(M::stop), 1) << c.name;
    EXPECT_EQ(stage.m(M::multiy), 0) << c.name;
    EXPECT_EQ(stage.m(M::speed2), 0) << c.name;
    EXPECT_TRUE(stage.tavik().animation_is("Smackdown")) << c.name;
    EXPECT_EQ(stage.plays_of(64), 1) << c.name;
    // The wind-up flash and glow stand 48 pixels above the feet of the box as the start test has
    // lowered it, 2 pixels below where the box rests.
    const std::vector<Sprite*> windup = stage.created(type_id::Effects);
    EXPECT_EQ(windup.size(), 2u) << c.name;
    for (Sprite* e : windup) EXPECT_EQ(e->exact_y, stage.box().exact_y + 2 - 48) << c.name;
  }
}

TEST(PlayerGroundPound, TheCooldownCountsDownAndGoes) {
  Pound stage;
  stage.scene().set_double_if_absent("nogroundpound", 1.5);
  stage.pound();
  EXPECT_EQ(stage.scene().get_number("nogroundpound"), 0.5);
  stage.pound();
  EXPECT_FALSE(stage.scene().has("nogroundpound"));
}

// At frame 9 of "Smackdown" the dive bends towards a stompable enemy below, at most 45 degrees.
TEST(PlayerGroundPound, TheDiveHomesOnAStompableEnemyBelow) {
  struct Case {
    double dx, dy;  // of the enemy's aim point (40 below its top) from the box's feet
    double angle;
  };
  const Case cases[] = {{90, 300, std::atan2(300.0, 90.0) * 57.29577951308232},
                        {90, 60, 90},
                        {96, 300, 90},
                        {0, 450 - 23, 90}};
  for (const Case& c : cases) {
    Pound stage(700);
    stage.m(M::move1) = special_state::ground_pound;
    stage.show("Smackdown", 9);
    // An enemy 64 high at its feet: its aim point is 40 below its top.
    Sprite* enemy = stage.place(type_id::NPC, 300 + c.dx, stage.box().exact_y + c.dy + 24);
    enemy->set_height(64);
    value(*enemy, alt::NPC::stompable) = 1;
    stage.pound();
    EXPECT_EQ(stage.m(M::move2), 100) << c.dx << " " << c.dy;
    EXPECT_NEAR(stage.m(M::move4), c.angle, 1e-9) << c.dx << " " << c.dy;
    EXPECT_EQ(stage.plays_of(62), 1);
  }
}

TEST(PlayerGroundPound, AnAttackPressWithTheWrenchCancelsIt) {
  for (const char* tools : {"1,0,0,0,", "0,0,0,0,"}) {
    Pound stage;
    stage.story().set_string("tools", tools);
    stage.diving();
    stage.m(M::speed2) = 0;
    stage.press(CS::Play::hold_attack);
    stage.pound();
    EXPECT_EQ(stage.m(M::move1), tools[0] == '1' ? 0 : special_state::ground_pound) << tools;
  }
}

// The dive runs at 1600 pixels a second, with a pair of smoke puffs every 2 units.
TEST(PlayerGroundPound, TheDiveFallsFastAndSmokes) {
  Pound stage(700);
  stage.diving();
  for (int i = 0; i < 4; ++i) stage.pound();
  EXPECT_DOUBLE_EQ(stage.m(M::y), kFloorTop - 700 + 4 * 1600.0 / 60);
  int smoke = 0;
  for (Sprite* e : stage.created(type_id::Effects)) smoke += e->animation_is("Smoke 1");
  EXPECT_EQ(smoke, 4);
}

TEST(PlayerGroundPound, TheDiveSmashesRedBlocksAndSwitchesSpringPadsOnce) {
  Pound stage(300);
  stage.diving(60);
  const Sprite& box = stage.box();
  Sprite* block = stage.shaped(type_id::Gadget, box.exact_x - 40, box.exact_y - 40, 80, 80);
  value(*block, alt::Gadget::kind) = gadget_kind::red_block;
  value(*block, alt::Gadget::id) = 44;
  Sprite* barrier = stage.place(type_id::ObstacleBox, 900, 100);
  value(*barrier, alt::ObstacleBox::link_id) = 44;
  Sprite* pad = stage.shaped(type_id::Gadget, box.exact_x - 40, box.exact_y - 40, 80, 80);
  value(*pad, alt::Gadget::kind) = gadget_kind::spring_pad;
  value(*pad, alt::Gadget::SpringPad::dive_switched) = 1;  // switched by an earlier dive
  stage.pound();
  EXPECT_EQ(value(*block, alt::Gadget::RedBlock::break_now), 1);
  EXPECT_EQ(stage.m(M::move4), 90);  // straight down from here
  EXPECT_TRUE(barrier->is_destroyed());
  EXPECT_EQ(value(*pad, alt::Gadget::SpringPad::bounce_timer), 0);
}

TEST(PlayerGroundPound, LandingOnTheFloorIsAnImpact) {
  Pound stage(10);
  stage.diving();
  stage.hold(CS::Play::hold_attack) = 4;  // pressed a few units before
  stage.pound();
  EXPECT_EQ(stage.m(M::move3), 1);
  EXPECT_NEAR(stage.m(M::y), kFloorTop, 0.5);  // pushed back out of the floor
  EXPECT_TRUE(stage.tavik().animation_is("Smackland"));
  EXPECT_EQ(stage.plays_of(13), 1);
  EXPECT_EQ(stage.plays_of(23), 1);
  EXPECT_EQ(value(stage.first(type_id::Scroll), alt::Scroll::shake), 10);
  EXPECT_EQ(stage.created(type_id::Randoms).size(), 1u);
  EXPECT_TRUE(stage.scene().has("birdstomp"));
  EXPECT_TRUE(stage.scene().has("sdjhbfsued"));
  stage.pound();
  EXPECT_FALSE(stage.scene().has("sdjhbfsued"));
  EXPECT_EQ(value(stage.tavik(), T::alt), 1);
  stage.show("Smackland", 6);
  stage.pound();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.hold(CS::Play::hold_jump), 20);
}

// On a platform the feet end where a 64-pixel box above them is free of it; on a stand-on box
// they end on its top.
TEST(PlayerGroundPound, LandingOnAPlatformOrABoxTop) {
  Pound stage(300);
  stage.diving();
  const double top = stage.box().exact_y + 20;
  stage.platform(250, top, 100);
  stage.pound();
  EXPECT_EQ(stage.m(M::move3), 1);
  EXPECT_LE(stage.m(M::y), top);
  EXPECT_GT(stage.m(M::y), top - 10);

  Pound boxed(10);
  boxed.diving();
  Sprite* stand = boxed.shaped(type_id::ObstacleBox, 250, kFloorTop - 4, 100, 30);
  value(*stand, alt::ObstacleBox::hangable) = 1;
  boxed.pound();
  EXPECT_NEAR(boxed.m(M::y), kFloorTop - 4, 0.5);  // pushed out onto its top
}

TEST(PlayerGroundPound, DivingDeepIntoWaterEndsWithoutAnImpact) {
  Pound stage(300);
  stage.diving();
  Sprite* pool = stage.shaped(type_id::Gadget, 200, stage.box().exact_y - 60, 200, 300);
  value(*pool, alt::Gadget::kind) = gadget_kind::water;
  stage.pound();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.plays_of(23), 0);
  EXPECT_FALSE(stage.tavik().animation_is("Smackland"));
  EXPECT_TRUE(stage.scene().has("birdstomp"));
}

// The edge slide: no ground behind cancels it; running off the edge dives on at once.
TEST(PlayerGroundPound, EdgeSlide) {
  {
    // Landed 1 pixel past the floor's right end, the box standing in the floor as the movement
    // core leaves it.
    Pound stage(-1);
    for (FrameObject* o : stage.all(type_id::SolidWall)) o->set_position(-5000, -5000);
    stage.solid(0, kFloorTop, 285, 32);
    stage.m(M::move1) = special_state::edge_slide;
    stage.m(M::move2) = frame_units();
    stage.m(M::direction) = 1;
    stage.m(M::air) = air_state::grounded;
    stage.pound();
    EXPECT_EQ(stage.m(M::move1), special_state::edge_slide);
    EXPECT_EQ(stage.m(M::speed), 700);
    EXPECT_EQ(value(stage.tavik(), T::offy), 20);
    EXPECT_EQ(stage.plays_of(16), 1);
    stage.m(M::air) = air_state::falling;
    stage.m(M::move2) += frame_units();
    stage.pound();
    EXPECT_EQ(stage.m(M::move1), special_state::ground_pound);
    EXPECT_EQ(stage.m(M::move2), 100);
    EXPECT_EQ(stage.m(M::move4), 90);
    EXPECT_EQ(stage.tavik().get_frame(), 9);
  }
  {
    Pound stage(-1);
    stage.box().set_x(2000);  // nothing under the feet
    stage.m(M::move1) = special_state::edge_slide;
    stage.m(M::move2) = frame_units();
    stage.m(M::direction) = -1;
    stage.pound();
    EXPECT_EQ(stage.m(M::move1), special_state::normal);
  }
}

// The slide's dust comes every 0.05 s of frame time, from the first update of the room's first
// slide, and a later slide is no different: a timer left behind long ago fires once, not in a
// burst.
TEST(PlayerGroundPound, EdgeSlideDustEveryTwentiethOfASecond) {
  Pound stage(-1);
  for (FrameObject* o : stage.all(type_id::SolidWall)) o->set_position(-5000, -5000);
  stage.solid(0, kFloorTop, 285, 32);
  auto slide = [&stage](double from) {
    stage.m(M::move1) = special_state::edge_slide;
    stage.m(M::move2) = 2 * frame_units();
    stage.m(M::move3) = 0;
    stage.m(M::direction) = 1;
    stage.m(M::air) = air_state::grounded;
    stage.f.total_time = from;
    std::vector<int> puffs;
    for (int update = 0; update < 30; ++update) {
      stage.commit();
      stage.pound();
      for (Sprite* e : stage.created(type_id::Effects)) {
        if (e->animation_is("Smoke 1")) puffs.push_back(update);
      }
      stage.f.total_time += 1 / 60.0;
    }
    return puffs;
  };
  for (double from : {0.0, 5.0}) {
    const std::vector<int> puffs = slide(from);
    EXPECT_EQ(puffs.size(), 10u) << "slide at " << from;
    ASSERT_FALSE(puffs.empty());
    EXPECT_EQ(puffs[0], 0) << "slide at " << from;
    EXPECT_EQ(stage.m(M::move1), special_state::edge_slide);
  }
}

// A ground-pound-only box stands while the group runs, and is parked afterwards.
TEST(PlayerGroundPound, GroundPoundOnlyBoxesStandOnlyWhileItRuns) {
  Pound stage;
  Sprite* only = stage.place(type_id::ObstacleBox, 0, 0);
  value(*only, alt::ObstacleBox::wall_id) = 66;
  value(*only, alt::ObstacleBox::home_x) = 300;
  value(*only, alt::ObstacleBox::home_y) = 350;
  stage.pound();
  EXPECT_EQ(only->exact_x, 0);
  EXPECT_EQ(only->exact_y, -200);
}

}  // namespace
