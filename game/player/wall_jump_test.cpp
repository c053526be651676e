/*
 * Checks what ends a wall jump's flight and a wall slide, and which state, smoke, dust and sounds
 * they leave behind, on a stage with one floor and one wall block. The tests write a flight or
 * slide into the box by hand, then call the wall group alone where exact speeds matter, or run
 * whole updates where clocks and sounds do. Expected numbers repeat the thresholds and amounts of
 * the wall code, so a change there must be matched here.
 */
#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace wall_jump_test {

using namespace player_test;
namespace CS = alt::ControlState;

constexpr double kWallFace = 600;

class Wall : public Stage {
 public:
  Wall() {
    solid(0, 700, 1280, 32);  // the view's bottom is at 720
    // The block covers x 600 to 700 and y 200 to 600, so a slider with its feet at 600 still has
    // 100 pixels of air above the floor.
    solid(kWallFace, 200, 100, 400);
  }
  // In a wall jump's flight, as a ledge jump leaves the protagonist.
  void flying(double speed2) {
    put(500, 600, 1);
    // These values differ from the ones end_wall_jump writes, so the later checks prove the reset.
    // move1 is not set here, yet it must be normal for the attack and shoot controls to count.
    m(M::movestate) = movestate::wall_jump;
    m(M::multix) = 0.1;
    m(M::stop) = 1;
    m(M::anilock) = 1;
    m(M::speed2) = speed2;
    value(tavik(), alt::Tavik::noledge) = ledge_hold::on_wall;
  }
  // Sliding down the wall, facing it.
  void sliding(double speed2) {
    put(kWallFace - 16, 600, 2);
    m(M::direction) = 1;
    m(M::movestate) = movestate::wall_slide;
    m(M::speed2) = speed2;
    m(M::maxfall) = 200;  // slower than the fall that ends a slide
  }
  // The group applies no gravity, so a speed2 of 100 is compared as exactly 100.
  void run_wall_group_now() {
    call(run_wall_group);
  }
  int effects_showing(const char* animation) {
    int n = 0;
    for (FrameObject* e : all(type_id::Effects)) n += static_cast<Sprite*>(e)->animation_is(animation);
    return n;
  }
};

TEST(PlayerWallJump, WhatEndsTheFlight) {
  struct Case {
    const char* name;
    double speed2, air;
    alt::ValueSlot pressed;
    bool ends;
  };
  // hold_vertical marks a row without a press, since the flight does not read that control. The
  // fall limit is strict: 100 flies on, 101 ends it.
  const Case cases[] = {
      {"rising", -600, 1, CS::hold_vertical, false},
      {"falling at 100", 100, 2, CS::hold_vertical, false},
      {"falling faster than 100", 101, 2, CS::hold_vertical, true},
      {"landed", 0, 0, CS::hold_vertical, true},
      {"the attack control", -600, 1, CS::Play::hold_attack, true},
      {"the shoot control", -600, 1, CS::Play::hold_shoot, true},
  };
  for (const Case& c : cases) {
    Wall stage;
    stage.flying(c.speed2);
    stage.m(M::air) = c.air;
    if (c.pressed != CS::hold_vertical) stage.hold(c.pressed) = 1;  // pressed in this update
    stage.run_wall_group_now();
    EXPECT_EQ(stage.m(M::movestate), c.ends ? 0 : 3) << c.name;
    if (!c.ends) continue;
    EXPECT_EQ(stage.m(M::multix), 1) << c.name;
    EXPECT_EQ(stage.m(M::stop), 0) << c.name;
    EXPECT_EQ(stage.m(M::anilock), 0) << c.name;
    EXPECT_EQ(value(stage.tavik(), alt::Tavik::noledge), ledge_hold::released) << c.name;
    const bool shot = c.pressed == CS::Play::hold_shoot;
    EXPECT_EQ(value(stage.arm(), alt::PlayerArm::fire_now), shot ? 1 : 0) << c.name;
    EXPECT_EQ(value(stage.tavik(), alt::Tavik::shooting), shot ? 40 : 0) << c.name;
  }
}

// A slide lets out a puff of smoke for every four units of its clock, and can be jumped off only
// while sliding down.
TEST(PlayerWallSlide, SmokesAndCanBeJumpedOffOnTheWayDown) {
  {
    Wall stage;
    stage.sliding(20);
    // Whole updates are needed because the wall group only takes units off the clock in move2 and
    // never adds them.
    stage.run(9);
    EXPECT_EQ(stage.m(M::movestate), movestate::wall_slide);
    EXPECT_EQ(stage.m(M::move1), special_state::wall_slide);
    EXPECT_EQ(stage.effects_showing("Smoke 1"), 2);  // its clock reached 8
  }
  for (double speed2 : {50.0, -50.0}) {
    Wall stage;
    stage.sliding(speed2);
    stage.hold(CS::Play::hold_jump) = 1;
    stage.run_wall_group_now();
    const bool jumped = speed2 > 0;
    // The flight check already runs once in the call that leaps; the new rise of -700 keeps it
    // from ending there.
    EXPECT_EQ(stage.m(M::movestate), jumped ? 3 : 2) << speed2;
    if (!jumped) continue;
    EXPECT_EQ(stage.m(M::direction), -1);
    EXPECT_EQ(stage.m(M::speed), -500);
    EXPECT_EQ(stage.m(M::speed2), -700);
    EXPECT_EQ(stage.m(M::multix), 0.1);
    EXPECT_TRUE(stage.tavik().animation_is("Run Jump"));
    stage.step();
    EXPECT_EQ(stage.plays_of(6), 1);
    EXPECT_EQ(stage.plays_of(8), 1);
  }
}

TEST(PlayerWallSlide, WhatEndsTheSlide) {
  const char* cases[] = {"pushing away", "landed", "falling faster than 300", "the wall ends", "a stop prop",
                         "still sliding"};
  // The copy into std::string makes the == tests below compare text instead of pointers.
  for (const std::string c : cases) {
    Wall stage;
    stage.sliding(100);
    if (c == "pushing away") stage.hold(alt::ControlState::hold_horizontal) = -1;
    if (c == "landed") stage.m(M::air) = air_state::grounded;
    if (c == "falling faster than 300") stage.m(M::speed2) = 301;
    // Feet at 672 put the 48 high probe at y 600 to 648, just under the wall's bottom edge.
    if (c == "the wall ends") stage.put(kWallFace - 16, 200 + 400 + 72, 2);  // the upper body below it
    Sprite* prop = nullptr;
    if (c == "a stop prop") {
      prop = stage.shaped(type_id::RoomProp, kWallFace - 40, 560, 30, 30);
      prop->set_animation("1");
      prop->force_frame(94);
    }
    // Dust puffs only: the room's ambient particles come and go on their own clock.
    const auto dust_puffs = [&stage] {
      size_t n = 0;
      for (FrameObject* o : stage.all(type_id::Effects)) n += value(*o, alt::Effects::resize) == -200 ? 1 : 0;
      return n;
    };
    const size_t effects = dust_puffs();
    stage.run_wall_group_now();
    EXPECT_EQ(stage.m(M::movestate), c == "still sliding" ? 2 : 0) << c;
    EXPECT_EQ(stage.m(M::move1), c == "still sliding" ? 10 : 0) << c;
    // Ending a slide does not return early, so the probe shifts must cancel out in every case.
    EXPECT_EQ(stage.box().exact_x, kWallFace - 16) << "the probes put the box back";
    if (prop != nullptr) {
      stage.step();
      EXPECT_EQ(stage.plays_of(18), 1);
      // One burst is five puffs; the slide has ended, so the extra update adds no second burst.
      EXPECT_EQ(dust_puffs(), effects + 5);
    }
  }
}

}  // namespace
