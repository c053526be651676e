#include <gtest/gtest.h>

#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/scenes_test_support.h"

namespace scene_gull_pan_test {

using scenes_test::SceneStage;

int count_animation(level_test::LevelFixture& level, const char* name) {
  int n = 0;
  for (FrameObject* o : level.all(type_id::Effects)) n += static_cast<Sprite*>(o)->animation_is(name) ? 1 : 0;
  return n;
}

TEST(GullPan, PansDownWithFiveGullsAndRequestsTheHouse) {
  SceneStage s("blocky", "2+");
  FrameObject& camera = s.level.first(type_id::Scroll);
  s.update();
  EXPECT_EQ(s.level.text(s.anchor(), alt::ViewAnchor::newsong), "birds,-3,1,1");
  EXPECT_FALSE(s.hero().is_visible());
  s.update_until([&] { return s.clock() >= 80; });
  EXPECT_EQ(camera.exact_y, 384);
  // The first stop: the clock jumps to 700 and the last stretch moves the camera in that update.
  s.update_until([&] { return s.clock() >= 700; });
  EXPECT_GT(camera.exact_y, 1012);
  EXPECT_LT(camera.exact_y, 1013);
  EXPECT_EQ(count_animation(s.level, "Gull"), 5);
  // The last stretch runs for 100 ticks at 30 pixels a second: 50 pixels, short of its stop.
  s.update_until([&] { return s.clock() >= 800; });
  EXPECT_NEAR(camera.exact_y, 1062, 1);
  s.update_until([&] { return s.clock() >= 884; });
  EXPECT_EQ(s.level.text(s.anchor(), alt::ViewAnchor::newsong), "");
  s.update_until([&] { return !s.request().empty(); });
  EXPECT_EQ(s.request(), "99,house,1+,1,0");
  EXPECT_EQ(s.clock(), 906);  // the update's advance follows the last step
  EXPECT_EQ(s.level.value(s.location(), alt::LocationObject::room_change_trigger), 0);
  EXPECT_EQ(count_animation(s.level, "Gull"), 5);
}

// A skip writes the request at once and stops the steps: no black overlay, the song stays.
TEST(GullPan, SkipRequestsTheHouseAtOnce) {
  SceneStage s("blocky", "2+");
  s.update_until([&] { return s.clock() >= 300; });
  ASSERT_GT(s.level.all(type_id::HudPiece).size(), 0u);
  s.skip();
  EXPECT_EQ(s.request(), "99,house,1+,1,0");
  EXPECT_EQ(s.clock(), 905);
  s.update();
  EXPECT_EQ(s.clock(), 905);
  EXPECT_EQ(s.level.text(s.anchor(), alt::ViewAnchor::newsong), "birds,-3,1,1");
  for (FrameObject* o : s.level.all(type_id::Effects)) {
    EXPECT_NE(s.level.value(*o, alt::Effects::type), effect_kind::view_overlay);
  }
}

}  // namespace
