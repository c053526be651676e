#include <gtest/gtest.h>

#include "game/player/tool_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace wrench_hook_test {

using namespace player_test;

// The protagonist in the air, swinging the wrench (frame 3), facing right at (300, 400).
class Hook : public ToolStage {
 public:
  Hook() {
    put(300, 400, 1);
    m(M::move1) = special_state::wrench_attack;
    show("Wrench Attack", 3);
  }
  // The wrench head reaches around (370, 344).
  static constexpr double kHeadX = 370, kHeadY = 344;
  bool hooked(const FrameObject* g) { return ::value(*g, WP::hooked) == 1; }
};

TEST(PlayerWrenchHook, TheReachEndsAt80PixelsAndTheEarlierOfTwoEqualPointsWins) {
  Hook far;
  Sprite* out = far.wrench_point(Hook::kHeadX + 81, Hook::kHeadY);
  far.call(run_wrench_hook_group);
  EXPECT_FALSE(far.hooked(out));
  EXPECT_EQ(far.m(M::move1), special_state::wrench_attack);

  Hook two;
  Sprite* far_point = two.wrench_point(300, 500);  // nearer the box, out of the head's reach
  Sprite* first = two.wrench_point(340, 330);      // both in reach and as far from the box
  Sprite* second = two.wrench_point(370, 360);
  two.call(run_wrench_hook_group);
  EXPECT_FALSE(two.hooked(far_point));
  EXPECT_TRUE(two.hooked(first));
  EXPECT_FALSE(two.hooked(second));
}

TEST(PlayerWrenchHook, AHookedPointStartsTheSwingBelowIt) {
  Hook stage;
  Sprite* point = stage.wrench_point(Hook::kHeadX, Hook::kHeadY);
  stage.call(run_wrench_hook_group);
  EXPECT_EQ(stage.m(M::move1), special_state::wrench_swing);
  EXPECT_EQ(stage.m(M::x), point->exact_x - 82 + 6);  // and the first step forward
  EXPECT_EQ(stage.m(M::y), point->exact_y + 112);
  EXPECT_EQ(stage.m(M::freepos), 1);
  EXPECT_EQ(stage.m(M::multiy), 0);
  EXPECT_TRUE(stage.tavik().animation_is("Swing Wrench"));
  EXPECT_EQ(stage.plays_of(5), 1);
}

// A point whose swing position lies in a wall is left alone, the box where it was.
TEST(PlayerWrenchHook, NoSwingIntoAWall) {
  Hook stage;
  stage.wrench_point(Hook::kHeadX, Hook::kHeadY);
  stage.solid(Hook::kHeadX - 100, Hook::kHeadY + 60, 40, 60);
  stage.call(run_wrench_hook_group);
  EXPECT_EQ(stage.m(M::move1), special_state::wrench_attack);
  EXPECT_EQ(stage.box().exact_x, 300);
  EXPECT_EQ(stage.box().exact_y, 400);
}

class Swinging : public Hook {
 public:
  Swinging() {
    point = wrench_point(Hook::kHeadX, Hook::kHeadY);
    call(run_wrench_hook_group);
  }
  Sprite* point;
};

// Letting go of forward in frames 6 to 9 catches the point; holding it on keeps the swing.
TEST(PlayerWrenchHook, LettingGoOfForwardCatchesThePoint) {
  for (double horizontal : {0.0, 5.0, -5.0}) {
    Swinging stage;
    stage.show("Swing Wrench", 7);
    stage.hold(CS::hold_horizontal) = horizontal;
    stage.call(run_wrench_hook_group);
    const bool caught = horizontal <= 0;
    EXPECT_EQ(stage.m(M::move1), caught ? special_state::wrench_grab : special_state::wrench_swing) << horizontal;
    if (caught) {
      EXPECT_EQ(stage.m(M::x), stage.point->exact_x);
    }
  }
}

TEST(PlayerWrenchHook, AWallEndsTheSwingWithGravityBack) {
  Swinging stage;
  stage.solid(stage.box().exact_x + 10, 300, 40, 200);
  stage.hold(CS::hold_horizontal) = 5;
  stage.call(run_wrench_hook_group);
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::multiy), 1);
  EXPECT_EQ(stage.m(M::freepos), 0);
  EXPECT_EQ(stage.m(M::stop), 0);
}

// The grab, once "Wrench Hang" is past frame 6: the box 118 below the point in the first update,
// 96 from then on, with the wrench stuck in the point.
class Hanging : public ToolStage {
 public:
  Hanging() {
    put(500, 400, 1);
    point = wrench_point(500, 200);
    value(*point, WP::hooked) = 1;
    m(M::move1) = special_state::wrench_grab;
    show("Wrench Hang", 7);
  }
  Sprite* point;
  FrameObject* marker() {
    for (FrameObject* h : all(type_id::HudPiece)) {
      if (!h->is_destroyed() && ::value(*h, alt::HudPiece::kind) == hud_piece_kind::wrench_marker) return h;
    }
    return nullptr;
  }
};

TEST(PlayerWrenchHang, TheGrabHangsBelowThePoint) {
  Hanging stage;
  stage.call(run_wrench_rail_group);
  EXPECT_EQ(stage.m(M::move1), special_state::wrench_hang);
  EXPECT_EQ(stage.m(M::move7), 1);
  EXPECT_DOUBLE_EQ(stage.m(M::move4), 60 - 0.6);  // and the first update of its decay
  EXPECT_EQ(value(stage.tavik(), T::swingx), 500);
  EXPECT_EQ(stage.box().exact_y, 296);
  EXPECT_EQ(stage.m(M::y), 296);
  stage.commit();
  ASSERT_NE(stage.marker(), nullptr);
  EXPECT_EQ(static_cast<Sprite*>(stage.marker())->get_frame(), 31);
}

TEST(PlayerWrenchHang, ThePendulumDiesDownTo8Degrees) {
  Hanging stage;
  stage.call(run_wrench_rail_group);
  stage.commit();
  int updates = 0;
  while (stage.m(M::move4) > 8 && updates < 200) {
    stage.call(run_wrench_rail_group);
    ++updates;
  }
  EXPECT_NEAR(updates + 1, 87, 1);  // 52 degrees at 36 a second: 1.44 seconds
}

TEST(PlayerWrenchHang, AJumpLetsGoUpOrDown) {
  struct Case {
    double horizontal, vertical, speed2;
  };
  for (const Case& c : {Case{0, 0, -600}, Case{0, 5, 0}}) {
    Hanging stage;
    stage.call(run_wrench_rail_group);
    stage.commit();
    stage.hold(CS::hold_horizontal) = c.horizontal;
    stage.hold(CS::hold_vertical) = c.vertical;
    stage.press(CS::Play::hold_jump);
    stage.call(run_wrench_rail_group);
    EXPECT_EQ(stage.m(M::move1), special_state::normal);
    EXPECT_EQ(stage.m(M::speed2), c.speed2);
    stage.commit();
    stage.call(run_wrench_rail_group);
    EXPECT_EQ(stage.marker(), nullptr);  // destroyed, gone at the next step
  }
}

// A jump with a direction swings off a point at the wrench head; with none there it does nothing.
TEST(PlayerWrenchHang, AJumpWithADirectionSwingsOff) {
  for (bool point_there : {true, false}) {
    Hanging stage;
    stage.call(run_wrench_rail_group);
    if (!point_there) value(stage.tavik(), T::swingx) = 520;
    stage.hold(CS::hold_horizontal) = -3;
    stage.press(CS::Play::hold_jump);
    stage.call(run_wrench_rail_group);
    EXPECT_EQ(stage.m(M::move1), point_there ? special_state::wrench_swing : special_state::wrench_hang) << point_there;
    if (!point_there) continue;
    EXPECT_EQ(stage.m(M::direction), -1);
    EXPECT_EQ(value(stage.tavik(), T::hanger), 2);
  }
}

TEST(PlayerWrenchHang, ARailAtThePointStartsARideWithAnUpgradedWrench) {
  for (double level : {1.0, 2.0}) {
    Hanging stage;
    stage.story().set_double("wrenchplus", level);
    Sprite* bar = stage.rail(510, 200, 300, 0);
    stage.call(run_wrench_rail_group);
    EXPECT_EQ(stage.m(M::move7), level == 2 ? 0 : 1) << level;
    EXPECT_EQ(value(*bar, alt::Gadget::PolarityBar::impact_hit), level == 2 ? 1 : 0) << level;
  }
}

// A ride on rail A (300 long, to the right) that meets rail B going down at its end.
class Riding : public Hanging {
 public:
  Riding() {
    story().set_double("wrenchplus", 2);
    a = rail(500, 200, 300, 0);
    call(run_wrench_rail_group);
    commit();
  }
  Sprite* a;
};

TEST(PlayerWrenchRails, TheRideReaches400In44Updates) {
  Riding stage;
  int updates = 0;
  while (stage.m(M::move6) < 400 && updates < 100) {
    stage.call(run_wrench_rail_group);
    ++updates;
  }
  EXPECT_EQ(updates + 1, 44);  // 0.73 seconds, the first update with the grab
  value(stage.arm(), alt::PlayerArm::overdrive) = 1000;
  stage.call(run_wrench_rail_group);
  EXPECT_EQ(stage.m(M::move6), 750);
}

TEST(PlayerWrenchRails, AJunctionCarriesTheOvershootOnToTheNextRail) {
  Riding stage;
  Sprite* b = stage.rail(805, 200, 200, 90);
  value(stage.tavik(), T::swingx) = 795;
  stage.m(M::move6) = 400;
  stage.call(run_wrench_rail_group);
  // 795 + 400 / 60 passes the end at 800 by 1.67 pixels: that far down rail B.
  EXPECT_EQ(value(*stage.a, alt::Gadget::PolarityBar::impact_hit), 0);
  EXPECT_EQ(value(*b, alt::Gadget::PolarityBar::impact_hit), 1);
  EXPECT_EQ(value(stage.tavik(), T::swingx), 805);
  EXPECT_NEAR(value(stage.tavik(), T::swingy), 200 + 400.0 / 60 - 5, 1e-3);
  EXPECT_EQ(stage.m(M::move1), special_state::wrench_hang);
}

TEST(PlayerWrenchRails, ARailEndingInTheOpenDropsTheProtagonist) {
  Riding stage;
  value(stage.tavik(), T::swingx) = 799;
  stage.m(M::move6) = 400;
  stage.call(run_wrench_rail_group);
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::freepos), 0);
}

TEST(PlayerWrenchRails, AWrenchPointAtTheEndStopsTheRide) {
  Riding stage;
  Sprite* stop = stage.wrench_point(802, 204);
  value(stage.tavik(), T::swingx) = 799;
  stage.m(M::move6) = 400;
  stage.call(run_wrench_rail_group);
  EXPECT_EQ(stage.m(M::move1), special_state::wrench_grab);
  EXPECT_EQ(value(*stop, WP::hooked), 1);
  EXPECT_EQ(stage.m(M::y), 204 + 112);
  EXPECT_EQ(stage.tavik().get_frame(), 7);
}

}  // namespace
