/*
 * Runs the carrier box and glow fade groups one update at a time on a test stage, then reads back
 * the box's place or the glow's alpha and phase. Fields set between updates choose the case under
 * test.
 */
#include "game/gadgets/gadget_test_support.h"

namespace carrier_boxes_test {

using gadget_test::kDt;
using gadget_test::Stage;

TEST(CarrierBoxes, TheBoxFollowsItsCarrierUnlessHeld) {
  Stage s;
  s.clear_ground();
  Sprite* carrier = s.gadget(gadget_kind::carrier_box, 400, 300);
  s.group(carrier_box_events, gadget_kind::carrier_box);
  ASSERT_EQ(s.made(type_id::ObstacleBox).size(), 1u);
  Sprite* box = s.made(type_id::ObstacleBox)[0];
  // After this commit made() no longer lists the first box, so the empty list at the end shows
  // that later updates made no other.
  s.level.commit();
  EXPECT_EQ(box->get_width(), 256);
  EXPECT_EQ(box->get_height(), 96);
  EXPECT_EQ(box->exact_x, 272);
  carrier->set_position(500, 320);
  s.v(carrier, alt::Gadget::CarrierBox::box_frozen) = 1;
  s.group(carrier_box_events, gadget_kind::carrier_box);
  EXPECT_EQ(box->exact_x, 272) << "left behind";
  s.v(carrier, alt::Gadget::CarrierBox::box_frozen) = 0;
  s.group(carrier_box_events, gadget_kind::carrier_box);
  EXPECT_EQ(box->exact_x, 372);
  EXPECT_EQ(box->exact_y, 320);
  EXPECT_TRUE(s.made(type_id::ObstacleBox).empty()) << "one box only";
}

TEST(GlowFades, AGlowFadesOutAndRestartsFromTheRemainder) {
  Stage s;
  Sprite* glow = s.gadget(gadget_kind::glow_fade, 400, 300);
  // One step short of zero, so the update lands on phase 0, the brightest point.
  s.v(glow, alt::Gadget::GlowFade::phase) = -250 * kDt;
  s.group(glow_fade_events, gadget_kind::glow_fade);
  EXPECT_EQ(glow->color.a, 153);
  // Lands on 103, past the end of the cycle: alpha is clamped and the phase wraps to 3.
  s.v(glow, alt::Gadget::GlowFade::phase) = 103 - 250 * kDt;
  s.group(glow_fade_events, gadget_kind::glow_fade);
  EXPECT_EQ(glow->color.a, 0) << "an overshoot shows nothing for that frame";
  EXPECT_NEAR(s.v(glow, alt::Gadget::GlowFade::phase), 3, 1e-9);
}

}  // namespace
