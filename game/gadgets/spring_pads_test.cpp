/*
 * Runs the whole spring pad group on a stage with one pad and moves the protagonist's movement box
 * by hand between passes. Because a launch, the parking of the box and the first animation tick
 * all happen within one group pass, a single call is enough to see their results together. The
 * tests cover a launch and its re-arming, a body that is not in the air, and the ground pound's
 * dive.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace spring_pads_test {

using gadget_test::Stage;
namespace P = alt::Gadget::SpringPad;

struct PadStage : Stage {
  PadStage() {
    pad = gadget(gadget_kind::spring_pad, 400, 500);
    group(spring_pad_group, gadget_kind::spring_pad);  // set-up: the pad's box
    box = made(type_id::ObstacleBox).at(0);
    level.commit();
    group(spring_pad_group, gadget_kind::spring_pad);  // the box, listed now, goes under the pad
  }
  // The movement box just over the pad's box, in the air or not.
  void body_over_pad(double air) {
    // This is the middle of the 64 px box and 8 px below its top edge, so the trigger's 2 px probe
    // upwards still leaves the point 6 px inside.
    mother().set_position(box->get_box_edge(BoxEdge::left) + 32, box->get_box_edge(BoxEdge::top) + 8);
    v(&mother(), alt::Mother::air) = air;
  }
  Sprite* pad = nullptr;
  Sprite* box = nullptr;
};

TEST(SpringPads, ALandingFromTheAirLaunchesTheProtagonistOnce) {
  PadStage s;
  EXPECT_EQ(s.v(s.pad, alt::Gadget::setup_stage), 3);
  EXPECT_EQ(s.box->get_width(), 64);
  EXPECT_EQ(s.box->get_height(), 16);
  EXPECT_EQ(s.box->exact_x, 400 - 32) << "placed under the pad's top";

  s.body_over_pad(1);
  s.group(spring_pad_group, gadget_kind::spring_pad);
  EXPECT_EQ(s.v(s.pad, P::launched), 1);
  EXPECT_EQ(s.v(&s.mother(), alt::Mother::speed2), -600);
  EXPECT_EQ(s.v(&s.mother(), alt::Mother::lockjump), 1);
  EXPECT_TRUE(s.tavik().animation_is("Flip"));
  EXPECT_EQ(s.level.global(global_value::hit_stop_timer), 4);
  ASSERT_EQ(s.level.sounds().size(), 2u);
  EXPECT_EQ(s.level.sounds()[0].sound, sound_id::clink);
  // launch() sets launched before the animation step plays the sounds, which picks the pitches 0.8
  // and 0.7 over 0.6 and 0.5.
  EXPECT_FLOAT_EQ(s.level.sounds()[0].frequency, 0.8f) << "the pad is launched by its first bounce";
  EXPECT_FLOAT_EQ(s.level.sounds()[1].frequency, 0.7f);
  EXPECT_EQ(s.box->exact_x, -64) << "out of the way while the protagonist flies";
  // The launch sets the timer to 1 and the animation step of the same pass adds a tick. At 2 the
  // sounds, which need exactly 1, do not play again.
  EXPECT_EQ(s.v(s.pad, P::bounce_timer), 2);

  s.group(spring_pad_group, gadget_kind::spring_pad);
  EXPECT_EQ(s.level.sounds().size(), 2u) << "no second launch in flight";
  // The mark is dropped only when the air value is no longer rising, so the landing has to be set
  // before this pass.
  s.v(&s.mother(), alt::Mother::air) = air_state::grounded;
  s.group(spring_pad_group, gadget_kind::spring_pad);
  EXPECT_EQ(s.v(s.pad, P::launched), 0) << "armed again once landed";
}

TEST(SpringPads, WalkingOntoAPadDoesNothing) {
  PadStage s;
  // The body stands just as in the launch test; the air value alone holds the launch back.
  s.body_over_pad(0);
  s.group(spring_pad_group, gadget_kind::spring_pad);
  EXPECT_EQ(s.v(s.pad, P::launched), 0);
  EXPECT_EQ(s.level.sounds().size(), 0u);
}

TEST(SpringPads, ADivingProtagonistLeavesTheBoxesAwayAndTheMarksSet) {
  PadStage s;
  // The parked box and the mark are set by hand, so the diving pass has something to leave alone
  // and the next pass something to restore.
  s.box->set_position(-64, 0);
  s.v(s.pad, P::dive_switched) = 1;
  s.v(&s.mother(), alt::Mother::move1) = special_state::ground_pound;
  s.group(spring_pad_group, gadget_kind::spring_pad);
  EXPECT_EQ(s.box->exact_x, -64);
  EXPECT_EQ(s.v(s.pad, P::dive_switched), 1);
  s.v(&s.mother(), alt::Mother::move1) = special_state::normal;
  s.group(spring_pad_group, gadget_kind::spring_pad);
  EXPECT_EQ(s.box->exact_x, 368);
  EXPECT_EQ(s.v(s.pad, P::dive_switched), 0);
}

}  // namespace
