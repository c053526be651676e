// The ending scenes: the scenery built at the credits' start, the opening's steps and title card,
// the step before every later scene, and the scenes 8 and 9 with and without their actors.

#include <gtest/gtest.h>

#include "game/areas/extra/credits.h"
#include "game/areas/extra/endings.h"
#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

struct Ending {
  LevelFixture level{LevelStart::bare};
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  FrameObject* anchor = level.place(type_id::ViewAnchor, 100, 50, 10);
  FrameObject* scroll = level.place(type_id::Scroll, 0, 0, 6);

  Ending() {
    level.global(global_value::view_width) = 1280;
    level.global(global_value::view_height) = 720;
    for (const char* k : {"end_time1", "end_time2", "end_var", "credit_seeds1"}) level.scene().set_double_if_absent(k, 0);
    level.scene().set_double_if_absent("end_part", 1);
  }
  double key(const char* k) { return level.scene().get_number(k); }
  // One update of the scene that runs, as the credits' driver calls it.
  void update() {
    const int part = static_cast<int>(key("end_part"));
    if (part == 1) level.call(ending_part_events, 1);
    if (key("end_part") != 1) level.call(ending_part_common);
    const int now = static_cast<int>(key("end_part"));
    if (now >= 2) level.call(ending_part_events, now);
    level.commit();
  }
  void start_scene(int part) {
    level.scene().set_double("end_part", part);
    for (const char* k : {"end_time1", "end_time2", "end_var"}) level.scene().set_double(k, 0);
  }
  FrameObject* actor(int id, double x, double y) {
    FrameObject* d = level.place(type_id::Demo, x, y);
    level.value(*d, alt::Demo::id) = id;
    return d;
  }
  int scene_effects() {
    int n = 0;
    for (FrameObject* e : level.all(type_id::Effects)) n += level.value(*e, alt::Effects::cutscene) == effect_mark::scene_prop;
    return n;
  }
};

TEST(EndingScenery, TheCreditsStartBuildItAndTheNightRecoloursTheVillage) {
  for (const bool night : {false, true}) {
    Ending e;
    if (night) e.level.story().set_double_if_absent("night", 1.4);
    FrameObject* parallax = e.level.place(type_id::VillageParallax, 0, 0, 0);
    FrameObject* rain = e.level.place(type_id::RainLayerA, 0, 0, 3);
    FrameObject* first_area = e.level.place(type_id::FirstAreaBackdropC, 0, 0, 0);
    FrameObject* overlay_prop = e.level.place(type_id::RoomProp, 0, 0, level_layer::overlay);
    Sprite* sky = e.level.place(type_id::RoomProp, 0, 0, level_layer::far);
    sky->set_animation("3");
    sky->force_frame(14);
    e.level.call(ending_scenery_setup);
    e.level.commit();

    EXPECT_EQ(overlay_prop->layer->index, level_layer::hud);
    EXPECT_FALSE(rain->is_visible());
    EXPECT_TRUE(first_area->is_destroyed());
    int bands = 0;
    for (FrameObject* b : e.level.all(type_id::SkyBand)) bands += e.level.value(*b, alt::SkyBand::band) == 87 || e.level.value(*b, alt::SkyBand::band) == 88;
    EXPECT_EQ(bands, 2);
    ASSERT_EQ(e.level.all(type_id::TintOverlay).size(), 1u);
    EXPECT_FALSE(e.level.all(type_id::TintOverlay)[0]->is_visible());
    EXPECT_EQ(e.level.all(type_id::ScenerySprite)[1]->get_angle(), 360 - 22.5);
    EXPECT_EQ(parallax->color.g, night ? 70 : 255) << night;
    EXPECT_EQ(sky->color.r, night ? 148 : 255) << night;
  }
}

// The four stations hold the camera at x 640 and go down the room; a long frame's excess carries
// into the next step; the title card fades from 8 s to 10 s; 40 s in, the second scene runs.
TEST(EndingOpening, TheStationsTheCardAndTheHandOver) {
  for (const bool card : {true, false}) {
    Ending e;
    Sprite* widget = nullptr;
    if (card) {
      widget = e.level.place(type_id::TitleWidget, 0, 0, level_layer::top);
      e.level.value(*widget, alt::TitleWidget::role) = hud_piece_kind::credits_card;
      widget->set_visible(false);
    }
    e.level.scene().set_double("end_time1", 4.3);  // a long frame from 3.9
    e.update();
    EXPECT_EQ(e.key("end_time2"), 1);
    EXPECT_NEAR(e.key("end_time1"), 0.3 + 1.0 / 60, 1e-9);
    EXPECT_EQ(e.level.value(*e.scroll, alt::Scroll::forcey), 360);
    std::vector<double> ys{360};
    for (int i = 0; i < 60 * 60 && e.key("end_part") == 1; ++i) {
      e.update();
      if (e.key("end_part") != 1) break;
      const double y = e.level.value(*e.scroll, alt::Scroll::forcey);
      if (y != ys.back()) ys.push_back(y);
      EXPECT_EQ(e.level.value(*e.scroll, alt::Scroll::forcex), 640);
      if (card && e.key("end_time2") == 5 && std::abs(e.key("end_time1") - 9) < 0.5 / 60) {
        EXPECT_TRUE(widget->is_visible());
        const float shown = static_cast<float>((e.key("end_time1") - 1.0 / 60 - 8) * 100);  // the clock it was set by
        EXPECT_EQ(widget->color.a, static_cast<int>((100.0f - shown * 0.5f) / 100.0f * 255.0f));
      }
    }
    EXPECT_EQ(ys, (std::vector<double>{360, 1080, 1800, 2520}));
    EXPECT_EQ(e.key("end_part"), 2) << card;
    EXPECT_EQ(e.key("end_time2"), 0);
    EXPECT_EQ(e.level.value(*e.scroll, alt::Scroll::forcex), 1920) << "the second scene ran in the same update";
    if (card) {
      EXPECT_TRUE(widget->is_destroyed());
    }
  }
}

// Every later scene starts with the shared scenery hidden; a backdrop it does not show stays so.
TEST(EndingScenes, TheStepBeforeEachSceneHidesTheSharedScenery) {
  Ending e;
  FrameObject* snow = e.level.place(type_id::SnowLayerA, 0, 0, 0);
  FrameObject* isle = e.level.place(type_id::IsleBackdropA, 0, 0, 0);
  FrameObject* top_bar = e.level.place(type_id::Effects, 0, 0, level_layer::top);
  e.level.value(*top_bar, alt::Effects::cutscene) = effect_mark::letterbox_top;
  e.level.story().set_double_if_absent("subtractive", 10);
  e.start_scene(8);
  e.update();
  EXPECT_TRUE(snow->is_visible()) << "scene 8 shows the snow again";
  EXPECT_FALSE(isle->is_visible());
  EXPECT_FALSE(top_bar->is_visible());
  EXPECT_EQ(e.level.story().get_number("subtractive"), 0);
  EXPECT_EQ(e.level.value(*e.scroll, alt::Scroll::forcey), 1208);
  e.start_scene(10);
  e.update();
  EXPECT_FALSE(snow->is_visible());
  EXPECT_EQ(e.level.story().get_number("subtractive"), 10);
}

// Scene 8's four throws come once each at 3, 3.1, 3.3 and 4 s, then the pose; without its actor the
// scene still ends, by the clock, and says what is missing.
TEST(EndingScenes, SceneEightThrowsFourTimesAndEndsWithoutItsActor) {
  for (const bool thrower : {true, false}) {
    Ending e;
    FrameObject* d = thrower ? e.actor(13, 1900, 1200) : nullptr;
    e.start_scene(8);
    std::vector<int> throws_at;
    int updates = 0;
    for (; updates < 60 * 30 && !e.level.scene().has("scene_transition"); ++updates) {
      const int before = e.scene_effects();
      e.update();
      if (e.scene_effects() > before && updates > 0) throws_at.push_back(updates);
    }
    ASSERT_TRUE(e.level.scene().has("scene_transition")) << thrower;
    if (thrower) {
      // 3, 3.1, 3.3 and 4 s in (sixtieths summed fall a hair short of 3 s: one update later)
      EXPECT_EQ(throws_at, (std::vector<int>{181, 187, 199, 241}));
      EXPECT_EQ(e.level.value(*d, alt::Demo::forceframe), 7) << "the pose";
      EXPECT_EQ(e.level.text(*d, alt::Demo::animation), "Ending");
      EXPECT_NEAR(updates, 241 + 10 * 60 - 60, 2) << "the pose skips a second of the last 10";
    } else {
      EXPECT_TRUE(throws_at.empty());
      EXPECT_NE(e.level.log().find("no Demo actor 13"), std::string::npos);
    }
  }
}

// Scene 9: the grabber stopping sets the clock to 40, the grabbed actor moves 640 to the left and
// the scene ends 7 s later; a grabber that never stops leaves the scene to its 47 s.
TEST(EndingScenes, SceneNineGrabsWhenTheGrabberStops) {
  for (const bool stops : {true, false}) {
    Ending e;
    FrameObject* grabber = e.actor(14, 3000, 1200);
    FrameObject* grabbed = e.actor(1400, 0, 1200);
    e.start_scene(9);
    e.update();
    EXPECT_EQ(grabber->exact_x, 3360);
    EXPECT_EQ(grabbed->exact_x, 3520);
    int updates = 1;
    for (; updates < 60 * 60 && !e.level.scene().has("scene_transition"); ++updates) {
      if (stops && updates == 120) e.level.value(*grabber, alt::Demo::stopped) = 1;
      e.update();
    }
    EXPECT_EQ(grabbed->exact_x, stops ? 3520 - 640 : 3520);
    EXPECT_EQ(e.level.value(*grabber, alt::Demo::forceframe), stops ? 5 : 0);
    const int expected = stops ? 121 + 7 * 60 : 47 * 60 + 1;
    EXPECT_NEAR(updates, expected, 2) << stops;
  }
}

// Scene 3 with both actors resting whenever asked: the walk, the stand, the meeting (whose three
// jumps let the sitter's rest act in the same update), the kiss; without its actors the scene still
// ends, each waiting step going on after 20 s and saying why.
TEST(EndingScenes, SceneThreeWalksToTheKissAndEndsWithoutItsActors) {
  for (const bool actors : {true, false}) {
    Ending e;
    FrameObject* walker = actors ? e.actor(1, 0, 0) : nullptr;
    FrameObject* sitter = actors ? e.actor(2, 0, 0) : nullptr;
    e.start_scene(3);
    e.update();
    if (actors) {
      EXPECT_EQ(walker->exact_x, 3152);
      EXPECT_EQ(e.level.text(*sitter, alt::Demo::animation), "Sit");
      e.level.value(*walker, alt::Demo::stopped) = 1;
      e.level.value(*sitter, alt::Demo::stopped) = 1;
    }
    bool met_at_once = false;
    int updates = 1;
    for (; updates < 60 * 90 && !e.level.scene().has("scene_transition"); ++updates) {
      const double step = e.key("end_time2");
      e.update();
      if (step == 2 && e.key("end_time2") == 3) met_at_once = true;
    }
    ASSERT_TRUE(e.level.scene().has("scene_transition")) << actors;
    EXPECT_EQ(e.level.value(*e.scroll, alt::Scroll::forcex), 3200);
    EXPECT_EQ(e.key("credit_seeds1"), 1);
    if (actors) {
      EXPECT_TRUE(met_at_once);
      EXPECT_EQ(e.level.text(*walker, alt::Demo::animation), "Kiss");
      EXPECT_EQ(sitter->exact_x, 3568 - 640);
      EXPECT_EQ(e.level.value(*sitter, alt::Demo::direction), 1);
      EXPECT_LT(updates, 60 * 25);
    } else {
      EXPECT_NE(e.level.log().find("did not come to rest"), std::string::npos);
      EXPECT_NE(e.level.log().find("no Demo actor 2"), std::string::npos);
    }
  }
}

}  // namespace
