#include "game/gadgets/gadget_test_support.h"
#include "runtime/platform/audio_system.h"

namespace forest_walkers_test {

using gadget_test::Stage;
namespace W = alt::Gadget::ForestWalker;

// The view at (0, 0), 1280 x 720; a ground box whose top is at y 600, from x 0 to 640.
struct WalkStage : Stage {
  WalkStage() {
    clear_ground();
    level.first(type_id::ViewAnchor).set_position(0, 0);
    level.global(global_value::view_width) = 1280;
    level.global(global_value::view_height) = 720;
    Sprite* ground = level.place(type_id::ObstacleBox, 0, 600, level_layer::collisions);
    ground->set_width(640);
    ground->set_height(64);
  }
  Sprite* walker(double x, double y, double speed) {
    Sprite* w = gadget(gadget_kind::forest_walker, x, y);
    v(w, W::speed) = speed;
    return w;
  }
  void pass() { group(forest_walker_group, gadget_kind::forest_walker); }
  double bottom(Sprite* w) { return w->get_box_edge(BoxEdge::bottom); }
};

TEST(ForestWalkers, AWalkerFollowsTheGroundAndTheThirdStepOffALedgeEndsIt) {
  WalkStage s;
  Sprite* w = s.walker(560, 560, 1200);  // 20 px a pass, toward the ledge at 640
  s.pass();
  ASSERT_FALSE(w->is_destroyed());
  EXPECT_EQ(s.v(w, W::seen), 1);
  EXPECT_NEAR(s.bottom(w), 600, 1) << "dropped 32 and lifted back onto the ground";
  EXPECT_EQ(s.v(w, W::no_ground_steps), 0);
  std::vector<double> falls;
  for (int i = 0; i < 20 && !w->is_destroyed(); ++i) {
    s.pass();
    falls.push_back(s.v(w, W::no_ground_steps));
  }
  EXPECT_TRUE(w->is_destroyed());
  ASSERT_GE(falls.size(), 3u);
  EXPECT_EQ((std::vector<double>(falls.end() - 3, falls.end())), (std::vector<double>{1, 2, 3}));
}

TEST(ForestWalkers, AWalkerOutOfViewWaitsAndOneThatWalksOutOfViewIsGone) {
  WalkStage s;
  Sprite* waiting = s.walker(2000, 560, 600);
  Sprite* leaving = s.walker(1275, 560, 600);
  s.level.commit();
  s.pass();
  EXPECT_EQ(s.v(waiting, W::seen), 0);
  EXPECT_EQ(waiting->exact_x, 2000) << "not stepping unseen";
  EXPECT_FALSE(leaving->is_destroyed()) << "in view when the step began";
  s.pass();
  EXPECT_TRUE(leaving->is_destroyed());
}

// A walker whose third step finds no ground dies in view, and in that pass it still crunches the
// decoration it reached and leaves its trail; the crunch is panned at the first tree piece (far
// to the left here), not at the walker.
TEST(ForestWalkers, AWalkerDyingInViewCrunchesWhatItReached) {
  WalkStage s;
  s.level.global(global_value::view_zoom) = 1;
  s.level.place(type_id::GadgetPiece, -20000, 300);
  Sprite* w = s.walker(1000, 300, 0);
  s.v(w, W::no_ground_steps) = 2;
  Sprite* decor = s.level.place(type_id::AnimatedDecor, 1000, 500);
  s.pass();
  EXPECT_TRUE(w->is_destroyed());
  EXPECT_TRUE(decor->is_destroyed());
  ASSERT_EQ(s.sounds_of(sound_id::goop), 1);
  EXPECT_EQ(s.level.sounds().back().channel, sound_channel::walker_crunch);
  const PanGains gains = audio_system().channels[sound_channel::walker_crunch].voice->pan_gains();
  EXPECT_EQ(gains.left, 1);
  EXPECT_EQ(gains.right, 0);
  EXPECT_GE(s.made(type_id::GadgetPiece).size(), 1u + 4u) << "a goop drop and a tree group";
}

TEST(ForestWalkers, TheTrailDropsGoopAndTreesAsOftenWalkingLeftAsRight) {
  for (double speed : {-600.0, 600.0}) {
    WalkStage s;
    Sprite* w = s.walker(320, 560, speed);
    s.pass();
    const double group = s.v(w, W::tree_group);
    EXPECT_TRUE(group == 2 || group == 3) << "the first group after coming into view, or the one after: " << group;
    const size_t after_first = s.made(type_id::GadgetPiece).size();
    EXPECT_GE(after_first, 1u + 4u) << "a goop drop and the first tree group";
    EXPECT_LT(s.v(w, W::goop_counter), 0);
    EXPECT_LT(s.v(w, W::tree_counter), 0);
  }
}

}  // namespace
