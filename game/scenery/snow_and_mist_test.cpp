/*
 * Drives the snow and mist layers through the weather effects group of a started level and checks
 * their creation, position, drift and wrapping. The story flags are both input and state: they ask
 * for the layers, record that they were made, and hold the mist's drift and pulse. A new layer
 * joins the instance lists only after the pass that made it, so several tests run a second pass
 * before looking at positions or scroll values.
 */
#include <gtest/gtest.h>

#include "game/effects/effects.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "game/scenery/area_scenery.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"

namespace snow_and_mist_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// A started level with the view anchor moved away from 0, 0, where layers are created, so a layer
// that follows the anchor can be told from one that was never moved.
struct WeatherLevel {
  WeatherLevel() {
    level.step();
    level.first(type_id::ViewAnchor).set_position(2000, 800);
  }
  void run(int passes = 1) {
    for (int i = 0; i < passes; ++i) {
      level.call([&] { run_weather_effects_group(level.f); });
      // Adds the objects the pass created. Until then the loops over instances do not see them, so
      // after two passes a new snow layer has drifted only once.
      level.f.add_new_objects();
    }
  }
  int count(int type) { return static_cast<int>(level.all(type).size()); }
  TiledBackdrop& first(int type) { return static_cast<TiledBackdrop&>(level.first(type)); }
  LevelFixture level{LevelStart::game};
};

// The key counts up as layers are made. From 0 a single pass makes the front layer, sets 1, then
// makes the back layer and sets 2; from 1 only the back layer is made; 3 matches neither step and
// stays.
TEST(SnowAndMist, TheSnowKeySaysWhichLayersAreMade) {
  struct Case {
    double snow;
    int front, back;
    double after;
  };
  for (const Case& c : {Case{0, 1, 1, 2}, Case{1, 0, 1, 2}, Case{3, 0, 0, 3}}) {
    // A new level for each case, because layers and flags would otherwise carry over.
    WeatherLevel w;
    w.level.story().set_double_if_absent("snow", c.snow);
    w.run(3);
    EXPECT_EQ(w.count(type_id::SnowLayerB), c.front) << c.snow;
    EXPECT_EQ(w.count(type_id::SnowLayerA), c.back) << c.snow;
    EXPECT_EQ(w.level.story().get_value("snow").number(), c.after) << c.snow;
  }
  WeatherLevel w;
  w.level.story().set_double_if_absent("snow", 0);
  w.run();
  TiledBackdrop& front = w.first(type_id::SnowLayerB);
  TiledBackdrop& back = w.first(type_id::SnowLayerA);
  EXPECT_EQ(front.layer->index, 6);
  EXPECT_EQ(back.layer->index, 0);
  EXPECT_EQ(std::make_pair(front.get_width(), front.get_height()), std::make_pair(1280, 720));
  EXPECT_EQ(std::make_pair(back.tile_scale_x, back.tile_scale_y), std::make_pair(2.0f, 2.0f));
  EXPECT_EQ(back.color.a, 127);
  w.run();
  EXPECT_EQ(std::make_pair(front.exact_x, front.exact_y), std::make_pair(2000.0, 800.0)) << "kept over the view";
}

TEST(SnowAndMist, TheSnowPatternDriftsAndItsScrollStaysSmall) {
  WeatherLevel w;
  w.level.story().set_double_if_absent("snow", 0);
  w.level.story().set_double_if_absent("snowdir", -1);
  w.run();
  TiledBackdrop& front = w.first(type_id::SnowLayerB);
  w.run();
  // One drift of a sixtieth of a second: -1 x 800 / 60 is about -13.3 sideways, and 400 / 60 about
  // 6.7 down.
  EXPECT_DOUBLE_EQ(w.level.value(front, alt::SnowLayerA::scroll_x), -800.0 / 60);
  EXPECT_DOUBLE_EQ(w.level.value(front, alt::SnowLayerA::scroll_y), 400.0 / 60);
  w.run();
  // The offset is set before the scroll values advance, so the third pass draws what the second
  // one left.
  EXPECT_FLOAT_EQ(front.offset_y, static_cast<float>(-400.0 / 60)) << "the offset lags one pass";
  // "snow" is 2 once the layers are made: the fall wraps a tile at a time, the sideways scroll
  // runs on (the drawn offset wraps at the image size).
  for (int i = 0; i < 600; ++i) {
    w.run();
    // The fall grows by about 6.7 a pass, so taking off 256 once is enough to bring it back into
    // range.
    EXPECT_GE(w.level.value(front, alt::SnowLayerA::scroll_y), 0);
    EXPECT_LT(w.level.value(front, alt::SnowLayerA::scroll_y), 256);
  }
  // About 600 passes of -13.3 come to roughly -8000, far beyond ten tiles.
  EXPECT_LT(w.level.value(front, alt::SnowLayerA::scroll_x), -256 * 10);

  // While "snow" is -1 the sideways scroll wraps by 256 a pass from the left; at 2 it does not
  // ("snow" 1 makes the back layer and is 2 by the time the wraps run).
  struct Case {
    double snow, before, after;
  };
  // The limit itself wraps, -256 to 0, while -255 stays. Only one tile is added a pass, so -600
  // becomes -344 and not a value within one tile.
  const Case cases[] = {{-1, -256, 0}, {-1, -600, -344}, {-1, -255, -255}, {-1, 10, 10}, {2, 700, 700}, {2, -700, -700}};
  for (const Case& c : cases) {
    w.level.story().set_double("snow", c.snow);
    // Without sideways drift, only the wrap can change the value.
    w.level.story().set_double("snowdir", 0);
    w.level.value(front, alt::SnowLayerA::scroll_x) = c.before;
    w.run();
    EXPECT_EQ(w.level.value(front, alt::SnowLayerA::scroll_x), c.after) << c.snow << " " << c.before;
  }
}

// The isle shares layer 0 with the back snow, so only the order within the layer separates them.
// The first pass makes the snow, and the second can move it behind the isle.
TEST(SnowAndMist, TheBackSnowStaysBehindTheIsleBackdrop) {
  WeatherLevel w;
  FrameObject* isle = w.level.place<FrameObject>(type_id::IsleBackdropE, 0, 0, 0);
  w.level.story().set_double_if_absent("snow", 1);
  w.run(2);
  FrameObject& back = w.first(type_id::SnowLayerA);
  EXPECT_LT(back.get_layer_position(), isle->get_layer_position());
}

// The presence of "snow2" is what counts, not its value. Once the key is gone the 2 is no longer
// written, and the idle value reads 0 after a pass.
TEST(SnowAndMist, SnowTwoHoldsTheColdIdle) {
  WeatherLevel w;
  w.level.story().set_double_if_absent("snow", 2);
  w.level.story().set_int_if_absent("snow2", 1);
  FrameObject& tavik = w.level.first(type_id::Tavik);
  w.run();
  EXPECT_EQ(w.level.value(tavik, alt::Tavik::idle), 2);
  w.level.story().remove("snow2");
  w.run();
  EXPECT_EQ(w.level.value(tavik, alt::Tavik::idle), 0);
}

// Two bands share one type and are told apart by is_top; the top one is flipped and drifts the
// opposite way.
TEST(SnowAndMist, MistBandsHangAtTheBottomAndMirroredAtTheTop) {
  WeatherLevel w;
  Hashtable& story = w.level.story();
  story.set_double_if_absent("mist", 0);
  story.set_double_if_absent("mistx", 0);
  // One pass adds 50 / 60 of a degree, so this start brings the pulse to 180.
  story.set_double_if_absent("mistop", 180 - 50.0 / 60);
  w.run();
  EXPECT_EQ(w.count(type_id::MistLayer), 2);
  EXPECT_EQ(story.get_value("mist").number(), 1);
  w.run();
  EXPECT_EQ(w.count(type_id::MistLayer), 2) << "made once";
  TiledBackdrop* bottom = nullptr;
  TiledBackdrop* top = nullptr;
  for (FrameObject* o : w.level.all(type_id::MistLayer)) {
    (w.level.value(*o, alt::MistLayer::is_top) == 1 ? top : bottom) = static_cast<TiledBackdrop*>(o);
  }
  ASSERT_TRUE(bottom && top);
  EXPECT_EQ(top->tile_scale_y, -2.0f) << "upside down";
  const double mistx = story.get_value("mistx").number();
  // Both passes count here, unlike the snow's scroll, because the drift is kept in the story flags
  // and starts in the pass that makes the bands.
  EXPECT_DOUBLE_EQ(mistx, -20.0 / 60);
  EXPECT_EQ(std::make_pair(bottom->exact_x, bottom->exact_y),
            std::make_pair(2000.0, 800 + w.level.global(global_value::view_height) - 256));
  EXPECT_EQ(std::make_pair(top->exact_x, top->exact_y), std::make_pair(2000.0, 800.0));
  // The offset uses the drift already advanced in this pass, so the mist does not lag as the snow
  // does.
  EXPECT_FLOAT_EQ(bottom->offset_x, static_cast<float>(mistx));
  EXPECT_FLOAT_EQ(top->offset_x, static_cast<float>(-mistx));

  story.set_double("mistop", 180 - 50.0 / 60);
  w.run();
  EXPECT_EQ(story.get_value("mistop").number(), 180);
  EXPECT_EQ(bottom->color.a, opacity_to_alpha(15)) << "the pulse's middle at 180 degrees";

  // One pass carries both past their limits: 359.9 + 0.83 wraps to about 0.73, and -255.9 - 0.17
  // wraps to about -0.07.
  story.set_double("mistop", 359.9);
  story.set_double("mistx", -255.9);
  w.run();
  EXPECT_LT(story.get_value("mistop").number(), 360);
  EXPECT_GT(story.get_value("mistx").number(), -256);
}

}  // namespace
