/*
 * Checks how a sprite plays, picks and measures its animations, by stepping time by hand and
 * reading back frame, image, size and collision shape. The fixture gives the shared image records
 * known sizes before each test; a test then installs its directions with `table`, which also
 * selects the animation, and moves time on with `run` or single updates. The sprite reads the
 * fixture's tables through pointers, so `table` comes before any step that expects a frame. Frame
 * numbers read from the sprite start at 1.
 */
#include "runtime/scene/sprite.h"

#include <gtest/gtest.h>

#include <limits>

#include <vector>

#include "runtime/platform/images.h"
#include "runtime/scene/value.h"

namespace sprite_test {

// Image records of the game's store with sizes set by hand (no pack in the test folder).
constexpr int kFirstImage = 9100;

// Writes straight into the store's record, so the handle must have one and the sizes must fit 16
// bits. The record outlives the test; action points are left as they were.
void define_image(int handle, int w, int h, int hx, int hy) {
  Image* img = get_image_by_handle(handle);
  img->width = static_cast<int16_t>(w);
  img->height = static_cast<int16_t>(h);
  img->hotspot_x = static_cast<int16_t>(hx);
  img->hotspot_y = static_cast<int16_t>(hy);
}

// Each frame has its own image, so a test can tell from the image alone which frame is shown.
const AnimationFrame kWalkFrames[] = {{kFirstImage, 0.1f}, {kFirstImage + 1, 0.1f}, {kFirstImage + 2, 0.1f}};
const AnimationFrame kFiveFrames[] = {{kFirstImage, 0.1f}, {kFirstImage, 0.1f}, {kFirstImage, 0.1f},
                                      {kFirstImage, 0.1f}, {kFirstImage, 0.1f}};

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    define_image(kFirstImage, 10, 20, 5, 20);
    define_image(kFirstImage + 1, 12, 20, 6, 20);
    define_image(kFirstImage + 2, 14, 20, 7, 20);
    get_image_by_handle(kFirstImage)->points[0] = ActionPoint{8, 4};
  }

  // One animation table per test, kept alive by the fixture.
  void table(std::vector<AnimationDirection> dirs, const char* name = "Walk") {
    // The vector is filled before its address goes into `animations_[0]`; changing `directions_`
    // afterwards without another `table` call could leave that pointer dangling.
    directions_ = std::move(dirs);
    animations_[0] = Animation{name, static_cast<int>(directions_.size()), directions_.data()};
    animations_[1] = Animation{"Stand", 1, &stand_};
    sprite_.set_animation_table(animations_, 2);
    sprite_.set_animation(name);
  }
  void run(double seconds, double step = 0.05) {
    // The small slack stops a sum that rounding leaves just below the end from adding one more
    // update: `run(0.25)` makes five updates of 0.05.
    for (double t = 0; t < seconds - 1e-9; t += step) sprite_.update_animation(step);
  }

  Sprite sprite_{100, 200, 1};
  std::vector<AnimationDirection> directions_;
  // In order: speed, angle, loop count (0 repeats for ever), zero-based frame to loop back to,
  // frame count, frames.
  AnimationDirection stand_{1.0f, 0.0f, 0, 0, 1, kWalkFrames};
  Animation animations_[2];
};

TEST_F(SpriteTest, PlaysOnceAndFinishesOnTheLastFrame) {
  table({{1.0f, 0.0f, 1, 0, 3, kWalkFrames}});
  EXPECT_EQ(sprite_.get_frame(), 1);
  EXPECT_EQ(sprite_.image, get_image_by_handle(kFirstImage));
  run(0.25);
  EXPECT_EQ(sprite_.get_frame(), 3);
  EXPECT_FALSE(sprite_.is_animation_finished());
  // The last frame ends at 0.3 s: within 0.35 s the sprite has stopped on it.
  double t = 0.25;
  // Rounding decides which update crosses 0.3 s, so the loop allows for a later one. It must stop
  // at once when the end is seen, since the next update clears the finished state.
  while (!sprite_.is_animation_finished() && t < 0.35) {
    sprite_.update_animation(0.05);
    t += 0.05;
  }
  EXPECT_EQ(sprite_.get_frame(), 3);
  EXPECT_EQ(sprite_.image, get_image_by_handle(kFirstImage + 2));
  EXPECT_EQ(sprite_.width, 14);
  EXPECT_TRUE(sprite_.is_animation_finished());
  EXPECT_TRUE(sprite_.animation_finished_is("Walk"));
  EXPECT_FALSE(sprite_.animation_finished_is("walk"));  // exact case here
  sprite_.update_animation(0.05);
  EXPECT_FALSE(sprite_.is_animation_finished());  // only in the update in which it ended
  EXPECT_EQ(sprite_.get_frame(), 3);
}

TEST_F(SpriteTest, AFrameLastsItsDurationOverTheSpeed) {
  table({{2.0f, 0.0f, 0, 0, 3, kWalkFrames}});  // 0.1 s frames at speed 2: 0.05 s each
  // 0.049 s is still inside the 0.05 s frame; the next 0.002 s makes 0.051 and crosses into frame
  // 2.
  sprite_.update_animation(0.049);
  EXPECT_EQ(sprite_.get_frame(), 1);
  sprite_.update_animation(0.002);
  EXPECT_EQ(sprite_.get_frame(), 2);
  // Several frames can pass in one update; the loop goes on for ever with loop count 0.
  sprite_.update_animation(0.1);
  // 0.151 s in all: frame 2 ended at 0.10 and frame 3 at 0.15, so the sprite is 0.001 s into frame
  // 1 again.
  EXPECT_EQ(sprite_.get_frame(), 1);
  sprite_.set_animation_speed(0.0f);
  run(1.0);
  EXPECT_EQ(sprite_.get_frame(), 1);
}

TEST_F(SpriteTest, LoopsBackToTheLoopStartAndCountsLoops) {
  table({{1.0f, 0.0f, 2, 1, 3, kWalkFrames}});  // twice, back to frame 2
  run(0.3);
  EXPECT_EQ(sprite_.get_frame(), 2);  // past the end: back to the loop start
  EXPECT_FALSE(sprite_.is_animation_finished());
  // The second pass starts at frame 2 and so lasts 0.2 s, not 0.3: the whole play takes 0.5 s.
  run(0.2);
  EXPECT_TRUE(sprite_.is_animation_finished());
  EXPECT_EQ(sprite_.get_frame(), 3);
  sprite_.restart_animation();
  EXPECT_EQ(sprite_.get_frame(), 1);
  run(0.15);
  EXPECT_EQ(sprite_.get_frame(), 2);
}

TEST_F(SpriteTest, ForcedFramesStopAndClamp) {
  table({{1.0f, 0.0f, 0, 0, 5, kFiveFrames}});
  sprite_.force_frame(0);
  EXPECT_EQ(sprite_.get_frame(), 1);
  run(1.0);
  EXPECT_EQ(sprite_.get_frame(), 1);  // stopped
  sprite_.force_frame(99);
  EXPECT_EQ(sprite_.get_frame(), 5);
  // The ends of the int range, as "AnimFrame,-2147483648" gives, clamp without overflowing.
  sprite_.force_frame(std::numeric_limits<int>::min());
  // Turning the 1-based number into an index by subtracting 1 before clamping would overflow on
  // this input.
  EXPECT_EQ(sprite_.get_frame(), 1);
  sprite_.force_frame(std::numeric_limits<int>::max());
  EXPECT_EQ(sprite_.get_frame(), 5);
  sprite_.resume_animation();
  sprite_.update_animation(0.1);
  // Resumed on frame 5, the 0.1 s update uses up that frame and wraps to the loop start, frame 1.
  EXPECT_EQ(sprite_.get_frame(), 1);
}

TEST_F(SpriteTest, NamesMatchWithoutCaseAndUnknownNamesKeepTheAnimation) {
  table({{1.0f, 0.0f, 0, 0, 3, kWalkFrames}});
  sprite_.set_animation("STAND");
  EXPECT_TRUE(sprite_.animation_is("stand"));
  // Prefixes, longer names, a trailing space and a missing first letter all fail: only the whole
  // name matches.
  for (const char* other : {"", "Stan", "Standing", "stAnD ", "Walk", "tand"}) EXPECT_FALSE(sprite_.animation_is(other)) << other;
  EXPECT_EQ(sprite_.get_animation_name(), "Stand");
  sprite_.set_animation("nothing");
  EXPECT_EQ(sprite_.get_animation_name(), "Stand");
  // A number is not taken as an animation index; the current animation stays.
  sprite_.set_animation_value(Value(3.0));
  EXPECT_EQ(sprite_.get_animation_name(), "Stand");
  sprite_.set_animation_value(Value(std::string("walk")));
  EXPECT_EQ(sprite_.get_animation_name(), "Walk");
  // A sprite without an animation takes the first one for an unknown name.
  Sprite fresh(0, 0, 1);
  fresh.set_animation_table(animations_, 2);
  fresh.set_animation("nothing");
  EXPECT_EQ(fresh.get_animation_name(), "Walk");
}

TEST_F(SpriteTest, AnglesNormaliseAndPickTheNearestDirection) {
  const AnimationFrame other[] = {{kFirstImage + 1, 0.1f}};
  table({{1.0f, 0.0f, 0, 0, 3, kWalkFrames}, {3.0f, 180.0f, 0, 0, 1, other}});
  const struct { float in, stored; } angles[] = {{-90.0f, 270.0f}, {720.0f, 0.0f}, {359.5f, 359.5f}, {-1e9f, 80.0f}};
  for (const auto& a : angles) {
    sprite_.set_angle(a.in);
    EXPECT_GE(sprite_.get_angle(), 0.0);
    EXPECT_LT(sprite_.get_angle(), 360.0);
    // The huge angle is checked for range only; the others must also match their stored value, as
    // -90 + 360 = 270.
    if (a.in > -1e8f) {
      EXPECT_FLOAT_EQ(static_cast<float>(sprite_.get_angle()), a.stored) << a.in;
    }
  }
  sprite_.set_direction(350.0f);  // |350 - 180| < |350 - 0|: no wrap around
  EXPECT_EQ(sprite_.direction, &directions_[1]);
  // Changing direction also brings in that direction's own speed and image.
  EXPECT_EQ(sprite_.speed, 3.0f);
  EXPECT_EQ(sprite_.image, get_image_by_handle(kFirstImage + 1));
  sprite_.set_direction(10.0f);
  EXPECT_EQ(sprite_.direction, &directions_[0]);
  // The shape turns the opposite way of the display angle.
  sprite_.sprite_flags &= ~kSpriteRotateWithDirection;
  sprite_.set_angle(90.0f);
  EXPECT_EQ(sprite_.shape().angle, -90.0f);
  sprite_.sprite_flags |= kSpriteShapeNeverRotated;
  sprite_.set_angle(45.0f);
  EXPECT_EQ(sprite_.shape().angle, 0.0f);
}

TEST_F(SpriteTest, ActionPointsFollowHotspotScaleAndMirror) {
  table({{1.0f, 0.0f, 0, 0, 3, kWalkFrames}});  // image 10x20, hotspot (5, 20), point (8, 4)
  EXPECT_EQ(sprite_.action_point_x(0), 100 + 8 - 5);
  EXPECT_EQ(sprite_.action_point_y(0), 200 + 4 - 20);
  // Scale is the wanted width over the image's: 20 / 10 = 2, which puts the point at 100 + 3 * 2 =
  // 106.
  sprite_.set_width(20.0f);  // scale x 2
  EXPECT_EQ(sprite_.width, 20);
  EXPECT_EQ(sprite_.action_point_x(0), 100 + (8 - 5) * 2);
  sprite_.set_width(-10.0f);  // mirrored: the point flips about the hotspot
  EXPECT_EQ(sprite_.width, -10);
  EXPECT_EQ(sprite_.action_point_x(0), 100 - (8 - 5));
  EXPECT_EQ(sprite_.action_point_y(0), 200 + 4 - 20);
  // The box keeps left below right although the width is negative: the hotspot is in the middle of
  // the 10 pixels, so mirroring gives 95 to 105 again.
  EXPECT_EQ(sprite_.shape().box, (Box{95, 180, 105, 200}));
}

TEST_F(SpriteTest, CollisionTypesSetTheShapeMode) {
  table({{1.0f, 0.0f, 0, 0, 3, kWalkFrames}});
  // Same place and same image as `sprite_`, so whether the two overlap depends on the collision
  // types alone.
  Sprite other(100, 200, 1);
  other.set_animation_table(animations_, 2);
  other.set_animation("Walk");
  other.set_collision_type(2);
  sprite_.set_collision_type(2);
  EXPECT_EQ(sprite_.shape().shape_type, kShapeSpriteBox);
  EXPECT_TRUE(sprite_.overlaps(other));
  sprite_.set_collision_type(1);
  EXPECT_EQ(sprite_.shape().flags, kShapeBoxMode | kShapePointMode);
  sprite_.set_collision_type(0);
  EXPECT_EQ(sprite_.shape().flags, 0u);
  EXPECT_FALSE(sprite_.overlaps(other));
  sprite_.set_collision_type(3);
  EXPECT_EQ(sprite_.shape().shape_type, kShapeImageMask);
}

TEST_F(SpriteTest, SpritesWithoutAnimationsOrFramesStaySafe) {
  const AnimationDirection empty_dir{1.0f, 0.0f, 0, 0, 0, nullptr};
  const Animation no_dirs{"None", 0, nullptr};
  const Animation empty{"Empty", 1, &empty_dir};
  // Three ways to have no frame: no table, an animation without directions, a direction without
  // frames. Each call below must get through without an image to read.
  for (const Animation* table : {static_cast<const Animation*>(nullptr), &no_dirs, &empty}) {
    Sprite s(10, 10, 1);
    s.set_animation_table(table, table != nullptr ? 1 : 0);
    s.set_animation("Anything");
    s.update_animation(0.5);
    s.force_frame(3);
    s.restart_animation();
    s.set_angle(45.0f);
    s.set_direction(90.0f);
    s.set_width(50.0f);
    s.set_height(50.0f);
    EXPECT_EQ(s.scale_x, 1.0f);
    EXPECT_EQ(s.get_frame_count(), 0);
    // Without an image the action point is the sprite's own x.
    EXPECT_EQ(s.action_point_x(0), 10);
    EXPECT_EQ(s.image, nullptr);
    s.draw();
  }
  // An image of size 0 keeps the scale.
  define_image(kFirstImage + 3, 0, 0, 0, 0);
  const AnimationFrame zero[] = {{kFirstImage + 3, 0.1f}};
  table({{1.0f, 0.0f, 0, 0, 1, zero}});
  // Dividing 30 by a size of 0 would give an infinite scale, so both scales must stay 1.
  sprite_.set_width(30.0f);
  sprite_.set_height(30.0f);
  EXPECT_EQ(sprite_.scale_x, 1.0f);
  EXPECT_EQ(sprite_.scale_y, 1.0f);
}

}  // namespace
