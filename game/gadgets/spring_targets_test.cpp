/*
 * Sets up a spring target on a stage, then runs its events pass by pass and follows the body, the
 * marker and the tether. The push test acts as other code would, by moving the body directly, and
 * the expected values are worked out from 60 passes a second. The remaining tests check what
 * set-up makes, the blink's frames and an orbit with one speed.
 */
#include <cmath>

#include "game/gadgets/gadget_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/npc_setup.h"

namespace spring_targets_test {

using gadget_test::Stage;
namespace T = alt::Gadget::SpringTarget;

// The constructor runs the set-up pass and commits, so that later passes find the body and the
// tether. Size and orbit text must be in place before that pass, since set-up reads them once.
struct TargetStage : Stage {
  explicit TargetStage(const char* orbit = "") {
    clear_ground();
    target = gadget(gadget_kind::spring_target, 400, 300);
    target->set_width(48);
    target->set_height(64);
    level.text(*target, alt::Gadget::params) = orbit;
    each(spring_target_events, target);
    body = made(type_id::NPC).at(0);
    tether = made(type_id::Effects).at(0);
    level.commit();
  }
  void pass() { each(spring_target_events, target); }
  double state() { return v(body, alt::NPC::variable); }
  // With the height of 64 this is 332. It holds for a target whose anchor stays at y 300.
  double rest_y() { return 300 + target->height / 2.0; }
  Sprite* target = nullptr;
  Sprite* body = nullptr;
  Sprite* tether = nullptr;
};

TEST(SpringTargets, SetUpMakesTheBodyAndTetherOnTheAnchor) {
  TargetStage s;
  EXPECT_EQ(s.v(s.target, T::stage), 3);
  EXPECT_EQ(s.target->layer->index, level_layer::back);
  EXPECT_EQ(s.v(s.body, alt::NPC::type), npc_kind::spring_target_body);
  EXPECT_EQ(s.v(s.body, alt::NPC::id), s.v(s.target, T::identity));
  EXPECT_EQ(s.v(s.body, alt::NPC::set), as_number(NpcSetup::gadget_body));
  EXPECT_EQ(s.v(s.body, alt::NPC::usurper), 1);
  EXPECT_EQ(s.v(s.body, alt::NPC::notenemy), 1);
  EXPECT_EQ(s.body->exact_y, trunc_i32(s.rest_y()));
  EXPECT_EQ(s.v(s.tether, alt::Effects::variable), s.v(s.target, T::identity));
  EXPECT_EQ(s.tether->color.g, 87);
  EXPECT_EQ(s.v(s.target, T::orbiting), 0);
}

TEST(SpringTargets, APushedBodySwingsBackThroughTheAnchorAndComesToRest) {
  TargetStage s;
  s.pass();
  ASSERT_EQ(s.state(), 0) << "at rest on its anchor";
  s.body->set_position(500, s.body->exact_y);  // pushed 100 px right
  s.pass();
  EXPECT_EQ(s.state(), 1);
  EXPECT_EQ(s.target->exact_x, 500) << "the marker rides its body";
  // The tether is measured to the marker, level with the anchor, so it is 100 long and not the 105
  // of the swing's amplitude.
  EXPECT_NEAR(s.tether->get_width(), 100, 1e-3) << "stretched from the anchor";
  s.pass();
  EXPECT_EQ(s.state(), 2);
  // Measured from the anchor to the body, which hangs half the marker's height below it.
  const double amplitude = std::hypot(100, 32);
  // The first swinging pass has already taken its 200 / 60 off the measured amplitude.
  EXPECT_NEAR(s.v(s.target, T::swing_amp), amplitude - 200.0 / 60, 1e-9);
  EXPECT_NEAR(s.v(s.target, T::swing_dir), std::atan2(-32, -100) * 57.29577951308232, 1e-9);
  bool crossed = false;
  // Counts the pass that found the push and the first one that swung. The limit of 100 below ends
  // the loop if the body never comes to rest.
  int passes = 2;
  while (s.state() != 0 && passes < 100) {
    s.body->set_position(s.body->exact_x + 30, s.body->exact_y);  // pushes meanwhile are not measured
    s.pass();
    crossed = crossed || s.body->exact_x < 400;
    ++passes;
  }
  EXPECT_TRUE(crossed);
  EXPECT_EQ(s.state(), 0);
  // An amplitude of about 105 lasts 31.5 passes, so the expected total is 33.5, give or take one.
  EXPECT_NEAR(passes, 2 + amplitude / 200 * 60, 1) << "the amplitude loses 200 px a second";
  EXPECT_EQ(s.body->exact_x, 400);
  EXPECT_EQ(s.body->exact_y, s.rest_y());
  const double width = s.tether->get_width();
  s.pass();
  EXPECT_EQ(s.tether->get_width(), width) << "at rest the tether keeps its stretch";
}

TEST(SpringTargets, TheBlinkIsFortySevenFramesLong) {
  TargetStage s;  // its first pass was frame 1
  std::vector<int> green, light;
  // Frame 60 lies past the wrap, with the clock at 60 - 47 = 13. The next green would come at
  // frame 68, so one blink is seen.
  for (int frame = 2; frame <= 60; ++frame) {
    s.pass();
    // Red alone tells the colours apart: 0 in green, 160 in light green, 255 in white.
    if (s.target->color.r == 0) green.push_back(frame);
    if (s.target->color.r == 160) light.push_back(frame);
  }
  EXPECT_EQ(green, (std::vector<int>{21, 22, 23}));
  EXPECT_EQ(light, (std::vector<int>{24, 25, 26, 27})) << "light green up to the frame that wraps";
}

TEST(SpringTargets, AnOrbitWithOnlyAYSpeedStillSitsAtItsXOffset) {
  TargetStage s(",0,40,0,90,30,90");  // x: speed 0, radius 40, angle 0; y: speed 90, radius 30, angle 90
  EXPECT_EQ(s.v(s.target, T::orbiting), 1);
  s.pass();
  EXPECT_EQ(s.v(s.target, T::anchor_x), 440);
  // The set-up pass had no body to find and did not turn the orbit, so the angle has advanced
  // once, from 90 to 91.5 degrees.
  EXPECT_NEAR(s.v(s.target, T::anchor_y), 300 + 30 * std::sin((90 + 90.0 / 60) / 57.29577951308232), 1e-9);
  EXPECT_EQ(s.tether->exact_x, 440);
  EXPECT_EQ(s.body->exact_x, 440) << "a body at rest follows its anchor";
}

}  // namespace
