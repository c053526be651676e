/*
 * Runs the rocket group one pass at a time on a prepared stage and checks the glow colour, the
 * launch from creep to disappearance, and the box that carries the protagonist. Tests set the
 * rocket's clocks and flags directly, then read back what the pass left in them.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace rockets_test {

using gadget_test::kDt;
using gadget_test::Stage;
namespace R = alt::Gadget::Rocket;

// The rocket stands 100 pixels across from the view, inside the horizontal reach of 640, so an
// armed one starts its launch clock on the first pass. The 500 pixels down exceed the vertical
// reach of 180.
struct RocketStage : Stage {
  RocketStage() {
    FrameObject& view = level.first(type_id::Scroll);
    rocket = gadget(gadget_kind::rocket, view.exact_x + 100, view.exact_y + 500);
    v(rocket, R::armed) = 1;
  }
  void pass() { group(explosive_gadget_group, gadget_kind::rocket); }
  Sprite* rocket = nullptr;
};

// The glow's green and blue are 128 + 128 sin of its angle, modulo 256: white at 89 degrees,
// full red at exactly 90 (256 wraps to 0), white again past it, red at 270.
TEST(Rockets, TheGlowWrapsToRedAtExactlyNinetyDegrees) {
  RocketStage s;
  const struct {
    double angle;
    int green;
  } glows[] = {{89, 255}, {90, 0}, {91, 255}, {270, 0}};
  for (const auto& c : glows) {
    s.v(s.rocket, R::glow_angle) = c.angle;
    // Set again for each case, because the pass advances the clock after the glow has used it.
    s.v(s.rocket, R::launch_clock) = -12.8;  // the glow's turn, (20 x -12.8 + 256) a second, is 0
    s.pass();
    EXPECT_EQ(s.v(s.rocket, R::glow_angle), c.angle);
    EXPECT_EQ(s.rocket->color.r, 255) << c.angle;
    EXPECT_EQ(s.rocket->color.g, c.green) << c.angle;
    EXPECT_EQ(s.rocket->color.b, c.green) << c.angle;
  }
}

TEST(Rockets, ARocketCreepsThenFliesWithOneBlastAndAHitBoxEachPassUntilGone) {
  RocketStage s;
  s.level.commit();
  const double x0 = s.rocket->exact_x, y0 = s.rocket->exact_y;
  s.pass();
  EXPECT_NEAR(s.v(s.rocket, R::launch_clock), 73.2 * kDt, 1e-12) << "the view is within 640 pixels";
  // The clock advances before the creep test, so the very first pass already moves the rocket.
  EXPECT_NEAR(s.rocket->exact_y, y0 - 8 * kDt, 1e-9) << "creeping up along its nose";
  EXPECT_EQ(s.rocket->exact_x, x0);
  int passes = 1, flying = 0, hit_boxes = 0;
  while (!s.rocket->is_destroyed() && passes < 400) {
    const bool was_flying = s.v(s.rocket, R::launch_clock) >= 200;
    s.pass();
    ++passes;
    const size_t boxes = s.made(type_id::Randoms).size();
    s.level.commit();
    // The blast lifts the clock from 200 to 210 and later passes only add to it, so this also
    // holds on the pass that destroys the rocket, which still spawns its hit box.
    if (s.v(s.rocket, R::launch_clock) >= 200) {
      ++flying;
      EXPECT_EQ(boxes, 1u) << "a hit box anew in every flying pass";
      hit_boxes += static_cast<int>(boxes);
    }
    (void)was_flying;
  }
  EXPECT_TRUE(s.rocket->is_destroyed());
  EXPECT_EQ(s.sounds_of(52), 1) << "one blast (its roar takes the blast's channel in the same pass)";
  EXPECT_GT(flying, 0);
  EXPECT_EQ(hit_boxes, flying);

}

TEST(Rockets, AnUnarmedRocketStillCarriesWhoStandsOnItsBox) {
  RocketStage s;
  s.v(s.rocket, R::armed) = 0;
  Sprite* box = s.level.place(type_id::ObstacleBox, 0, 0, level_layer::collisions);
  box->set_width(32);
  box->set_height(176);
  s.v(box, alt::ObstacleBox::wall_id) = 668;
  s.v(box, alt::ObstacleBox::link_id) = s.v(s.rocket, alt::Gadget::id);
  // The pass moves the box before testing overlap, so its start at (0, 0) doesn't matter.
  s.mother().set_position(s.rocket->exact_x, s.rocket->exact_y + 20);
  s.pass();
  EXPECT_EQ(box->exact_x, s.rocket->exact_x - 16);
  EXPECT_EQ(s.v(s.rocket, R::launch_clock), 0);
  EXPECT_EQ(s.v(&s.mother(), alt::Mother::y), s.rocket->exact_y);
  EXPECT_EQ(s.mother().exact_y, s.rocket->exact_y);
}

}  // namespace
