/*
 * Checks the stalk pass on a small stage holding stalk 1, with the scene keys set by hand in place
 * of a room. One test follows the joints from the root to a gap in the chain; the other takes two
 * segments through partial lift, full lift, burst and endless spin. Both act only through the
 * scene keys and whole passes, then read the segments back.
 */
#include "game/gadgets/gadget_test_support.h"

namespace stalks_test {

using gadget_test::Stage;
namespace S = alt::Gadget::Stalk;

// Stalk 1 rooted at (400, 600), its segments resting straight up (-90).
struct StalkStage : Stage {
  Sprite* segment(int index, double stalk = 1) {
    Sprite* g = gadget(gadget_kind::stalk, 0, 0);
    v(g, S::number) = stalk;
    v(g, S::segment_index) = index;
    v(g, S::rest_angle) = -90;
    v(g, S::root_x) = 400;
    v(g, S::root_y) = 600;
    v(g, S::state) = 1;
    v(g, S::sway_phase) = 45 * index;  // no sway this pass
    return g;
  }
  void stalks(double n) {
    level.scene().set_double_if_absent("stalks", n);
    level.scene().set_double("stalks", n);
  }
  void lift(double l) { level.scene().set_double("lerp_stalk1", l); }
  void pass() { group(stalk_group, gadget_kind::stalk); }
};

TEST(Stalks, AChainIsLaidOutJointByJointUpToItsFirstMissingSegment) {
  StalkStage s;
  Sprite* root = s.segment(0);
  Sprite* second = s.segment(1);
  Sprite* orphan = s.segment(3);
  s.pass();
  EXPECT_FALSE(s.level.scene().has("lerp_stalk1")) << "no \"stalks\": nothing laid out";
  EXPECT_EQ(root->exact_x, 0);
  // The pass above laid nothing out, so the sway phases have not advanced. The next pass still
  // sees a sway of zero, which is why the second joint comes out at 600 - 64 = 536.
  s.stalks(1);
  s.pass();
  EXPECT_TRUE(s.level.scene().has("lerp_stalk1"));
  EXPECT_EQ(root->exact_x, 400);
  EXPECT_EQ(root->exact_y, 600);
  EXPECT_NEAR(second->exact_x, 400, 1e-9);
  EXPECT_NEAR(second->exact_y, 536, 1e-9) << "64 px along the root's angle";
  EXPECT_EQ(orphan->exact_x, 0) << "the chain stops at the missing segment 2";
}

TEST(Stalks, OnlyAFullLiftRaisesThemAndTheyBurstOnceThenSpinAndSmoke) {
  StalkStage s;
  s.stalks(1);
  Sprite* root = s.segment(0);
  s.segment(1);
  s.pass();
  s.lift(0.5);
  s.pass();
  EXPECT_EQ(s.v(root, S::state), 1);
  s.lift(1.0000001);  // only exactly 1 raises them
  s.pass();
  EXPECT_EQ(s.v(root, S::state), 1);
  s.lift(1);
  s.pass();
  EXPECT_GE(s.v(root, S::state), 2);
  EXPECT_EQ(root->get_frame(), 6);
  s.pass();
  EXPECT_EQ(s.sounds_of(sound_id::bounce), 2) << "each segment bursts once";
  // Enough passes to carry the state from 20 beyond 60, with the lift still at 1, so a second
  // burst would show in the sound count.
  for (int i = 0; i < 60; ++i) s.pass();
  EXPECT_EQ(s.sounds_of(sound_id::bounce), 2);
  EXPECT_GE(s.v(root, S::state), 60);
  EXPECT_NEAR(root->get_angle(), s.v(root, S::spin), 1e-3) << "the spin shows over the layout";
}

}  // namespace
