#include <gtest/gtest.h>

#include "game/player/tool_test_support.h"
#include "runtime/platform/images.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace lift_throw_test {

using namespace player_test;
namespace N = alt::NPC;

// The protagonist standing at x 300 on a small liftable enemy (64 wide, 40 high, standing on its
// feet as the game's enemies do: the placeholder image's hot spot is put at its bottom for the
// test, and back afterwards), with no other ground under the feet.
class Lift : public ToolStage {
 public:
  explicit Lift(double height = 40) {
    for (FrameObject* o : all(type_id::SolidWall)) o->set_position(-5000, -5000);
    solid(0, 700, 1280, 20);
    npc = place(type_id::NPC, 300, kFloorTop + height);
    image_ = npc->image;
    kept_hotspot_ = image_->hotspot_y;
    image_->hotspot_y = image_->height;
    npc->restart_animation();
    npc->set_width(64);
    npc->set_height(static_cast<float>(height));
    npc->set_position(300, kFloorTop + height);
    value(*npc, N::liftable) = lift_state::can_lift;
    value(*npc, N::height) = height;
    value(*npc, N::gravity) = 900;
    value(*npc, N::decelerate) = 600;
    value(*npc, N::id) = 5;
  }
  ~Lift() { image_->hotspot_y = kept_hotspot_; }
  void up() { hold(CS::hold_vertical) = -frame_units(); }
  void lift_group() { call(run_lift_throw_group); }
  Sprite* npc;

 private:
  Image* image_;
  int16_t kept_hotspot_;
};

TEST(PlayerLiftThrow, UpLiftsTheEnemyStoodOn) {
  Lift stage;
  stage.lift_group();
  EXPECT_TRUE(stage.scene().has("checklift"));  // a lift is possible, up or not
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  stage.up();
  stage.lift_group();
  EXPECT_EQ(stage.m(M::move1), special_state::lift);
  EXPECT_EQ(value(*stage.npc, N::liftable), lift_state::lifting);
  EXPECT_EQ(value(*stage.npc, N::gravity), 0);
  EXPECT_EQ(stage.m(M::move3), 900);
  EXPECT_EQ(stage.m(M::stop), 1);
  EXPECT_TRUE(stage.tavik().animation_is("Lift"));
  EXPECT_EQ(stage.plays_of(11), 1);
}

TEST(PlayerLiftThrow, WhatRefusesALift) {
  struct Case {
    const char* name;
    double height;
    void (*prepare)(Lift&);
  };
  const Case cases[] = {
      {"taller than 64", 65, [](Lift&) {}},
      {"not liftable", 40, [](Lift& s) { value(*s.npc, N::liftable) = lift_state::not_liftable; }},
      {"one foot on the ground", 40, [](Lift& s) { s.solid(200, kFloorTop, 90, 20); }},
      {"in the air", 40, [](Lift& s) { s.m(M::air) = air_state::falling; }},
      {"crouching under a low ceiling", 40,
       [](Lift& s) {
         s.m(M::movestate) = movestate::crouch;
         s.solid(250, kFloorTop - 150, 100, 20);
       }},
  };
  for (const Case& c : cases) {
    Lift stage(c.height);
    c.prepare(stage);
    stage.up();
    stage.lift_group();
    EXPECT_EQ(stage.m(M::move1), special_state::normal) << c.name;
    EXPECT_EQ(value(*stage.npc, N::liftable), std::string(c.name) == "not liftable" ? 0 : 1) << c.name;
  }
}

// The lift ends at frame 6 of "Lift": the enemy is carried overhead; a throw needs the 10-unit
// cool-down to have run out, then sends the enemy up and forward.
TEST(PlayerLiftThrow, CarryThenThrow) {
  Lift stage;
  stage.up();
  stage.lift_group();
  stage.hold(CS::hold_vertical) = 0;
  stage.show("Lift", 6);
  stage.lift_group();
  EXPECT_EQ(stage.m(M::move1), special_state::carry);
  EXPECT_EQ(value(*stage.npc, N::liftable), lift_state::carried);
  EXPECT_EQ(stage.scene().get_number("waittoss"), 10);
  EXPECT_EQ(stage.m(M::stop), 0);
  stage.lift_group();
  EXPECT_EQ(stage.npc->exact_y, stage.box().exact_y - 100);
  EXPECT_EQ(stage.m(M::liftbox), 2);
  EXPECT_NEAR(stage.box().get_height(), 136, 1e-3);  // the enemy and the protagonist

  stage.press(CS::Play::hold_attack);
  stage.lift_group();
  EXPECT_EQ(stage.m(M::move1), special_state::carry);  // too soon
  stage.scene().remove("waittoss");
  stage.press(CS::Play::hold_shoot);
  stage.lift_group();
  EXPECT_EQ(stage.m(M::move1), special_state::throw_enemy);
  EXPECT_EQ(value(*stage.npc, N::liftable), lift_state::thrown);
  EXPECT_EQ(value(*stage.npc, N::gravity), 900);
  EXPECT_EQ(value(*stage.npc, N::speed2), -400);
  EXPECT_EQ(value(*stage.npc, N::decelerate), 100);
  EXPECT_EQ(value(*stage.npc, N::direction), 1);
  EXPECT_EQ(value(*stage.npc, N::checkagainst), 1);
  EXPECT_EQ(stage.m(M::liftbox), 0);
  EXPECT_TRUE(stage.tavik().animation_is("Throw"));
  stage.show("Throw", 5);
  stage.lift_group();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::stop), 0);
}

}  // namespace
