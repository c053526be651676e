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

namespace ending_scenes_test {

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
  // Updates the scene until it asks for its end (the fade, or the credits' end); the updates it took.
  int run_scene(int limit = 60 * 90) {
    int updates = 0;
    for (; updates < limit && !ended(); ++updates) update();
    return updates;
  }
  bool ended() { return level.scene().has("scene_transition") || level.scene().has("credit_end"); }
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

// Scene 4, the last: the walker comes to rest and turns, both take the "Marry" pose, actor 2 steps
// out of the view and 11.6 s into that step the credits' end begins instead of a fade; a walker that
// never comes to rest, or none at all, holds the scene only 20 s of its clock.
TEST(EndingScenes, TheLastSceneStartsTheCreditsEndEvenWithoutItsWalker) {
  for (const bool walker : {true, false}) {
    Ending e;
    FrameObject* groom = walker ? e.actor(1, 0, 0) : nullptr;
    FrameObject* bride = e.actor(2, 0, 0);
    e.start_scene(4);
    e.update();
    EXPECT_EQ(e.key("credit_seeds1"), 0);
    EXPECT_EQ(e.level.value(*e.scroll, alt::Scroll::forcex), 4480);
    EXPECT_EQ(bride->exact_x, 4604);
    if (walker) {
      EXPECT_EQ(groom->exact_x, 4432);
      e.level.value(*groom, alt::Demo::stopped) = 1;
    }
    const int updates = 1 + e.run_scene();
    ASSERT_TRUE(e.level.scene().has("credit_end")) << walker;
    EXPECT_FALSE(e.level.scene().has("scene_transition"));
    EXPECT_EQ(e.key("end_time2"), 2);
    EXPECT_EQ(bride->exact_x, 4604 - 640);
    if (walker) {
      EXPECT_EQ(e.level.text(*groom, alt::Demo::animation), "Marry");
      EXPECT_EQ(e.level.value(*groom, alt::Demo::movex), 4550);
      EXPECT_NEAR(updates, (4 + 10.6) * 60, 2);
    } else {
      EXPECT_NE(e.level.log().find("Demo actor 1 did not come to rest"), std::string::npos);
      EXPECT_NEAR(updates, (20 + 10.6) * 60, 2);
    }
  }
}

// Scene 5: actor 4 takes its five poses (each a second's jump), so the scene ends 18 s in; without
// it the scene ends at 23 s; a long frame over a window leaves that pose out.
TEST(EndingScenes, SceneFivePosesAndEndsByItsClock) {
  struct Case {
    bool poser;
    double skip_from;  // a long frame from just below this window's start past its end; 0 none
    int updates;
  };
  // The long frame itself moves the clock the second the skipped pose would have.
  for (const Case& c : {Case{true, 0, 18 * 60}, Case{false, 0, 23 * 60}, Case{true, 6.5, 18 * 60}}) {
    Ending e;
    FrameObject* poser = c.poser ? e.actor(4, 0, 0) : nullptr;
    e.start_scene(5);
    int updates = 0;
    bool skipped = c.skip_from == 0;
    for (; updates < 60 * 60 && !e.ended(); ++updates) {
      if (!skipped && e.key("end_time1") >= c.skip_from - 0.01) {
        e.level.scene().set_double("end_time1", c.skip_from + 1.01);
        skipped = true;
        e.update();
        ++updates;
        EXPECT_EQ(e.level.text(*poser, alt::Demo::animation), "Prennet Ending") << "the skipped pose does not come";
        continue;
      }
      e.update();
    }
    EXPECT_NEAR(updates, c.updates, 3) << c.poser << " " << c.skip_from;
    EXPECT_EQ(e.level.value(*e.scroll, alt::Scroll::forcex), 5760);
    if (poser != nullptr) {
      EXPECT_EQ(e.level.value(*poser, alt::Demo::direction), 1) << "the last pose turns it back";
      EXPECT_EQ(e.level.text(*poser, alt::Demo::animation), "Prennet Ending 2");
    }
  }
}

// Scene 6: the flash and the bolt at 4 s, the four actors thrown at 5.1 s, their celebration, the
// end 12 s into the second step. A long frame over the flash's window leaves out the flash and the
// bolt, and one over the throw's window still throws (the scene would otherwise never end).
TEST(EndingScenes, SceneSixFiresTheBoltAndThrowsTheFourActors) {
  struct Case {
    double long_frame_from, long_frame_to;  // 0: none
    bool flash;
  };
  for (const Case& c : {Case{0, 0, true}, Case{3.99, 5.05, false}, Case{5.05, 6.5, true}}) {
    Ending e;
    std::vector<FrameObject*> actors;
    for (int id = 5; id <= 8; ++id) actors.push_back(e.actor(id, 7000, 500));
    e.start_scene(6);
    e.update();
    int machines = 0;
    for (FrameObject* m : e.level.all(type_id::Effects)) machines += e.level.value(*m, alt::Effects::cutscene) == effect_mark::scene_prop;
    EXPECT_EQ(machines, 1);
    EXPECT_EQ(e.level.text(*actors[1], alt::Demo::animation), "Sit");
    EXPECT_EQ(e.level.text(e.level.first(type_id::LocationObject), alt::LocationObject::scenery), "0,1376");
    bool jumped = c.long_frame_from == 0;
    int effects_at_throw = -1;
    for (int i = 0; i < 60 * 30 && !e.ended(); ++i) {
      if (!jumped && e.key("end_time1") >= c.long_frame_from) {
        e.level.scene().set_double("end_time1", c.long_frame_to);
        jumped = true;
      }
      e.update();
      if (effects_at_throw < 0 && e.key("end_time2") == 1) effects_at_throw = static_cast<int>(e.level.all(type_id::Effects).size());
    }
    ASSERT_TRUE(e.ended()) << c.long_frame_from;
    EXPECT_EQ(effects_at_throw, c.flash ? 3 : 1) << "machine, flash and bolt";
    EXPECT_EQ(e.level.value(*actors[0], alt::Demo::movex), 7184);
    EXPECT_EQ(e.level.value(*actors[3], alt::Demo::forceframe2), 1);
    EXPECT_EQ(e.level.text(*actors[2], alt::Demo::animation), "Celebrate");
    EXPECT_EQ(e.level.value(*actors[2], alt::Demo::animspeed), 11);
  }
}

// Scene 7: the two bubbles above actor 12 follow the N_Ash objects' facing, one each with two, both
// the one with one, width 0 for a zero-width one; without actor 10 the scene still reaches its second
// step and ends, saying what is missing.
TEST(EndingScenes, SceneSevenMirrorsTheBubblesAndEndsWithoutItsDancer) {
  struct Case {
    bool dancer;
    std::vector<float> ash_widths;
    std::vector<double> bubble_signs;
  };
  for (const Case& c : {Case{true, {-32, 32}, {-1, 1}}, Case{true, {-32}, {-1, -1}}, Case{false, {0}, {0, 0}}}) {
    Ending e;
    if (c.dancer) e.actor(10, 8000, 500);
    e.actor(12, 8200, 500);
    for (float w : c.ash_widths) e.level.place<Sprite>(type_id::N_Ash, 0, 0, 2)->set_width(w);
    e.start_scene(7);
    const int updates = e.run_scene();
    ASSERT_TRUE(e.ended());
    EXPECT_NEAR(updates, (c.dancer ? 4.5 + 11 : 5.5 + 11) * 60, 2) << c.dancer;
    std::vector<double> signs;
    for (FrameObject* b : e.level.all(type_id::Effects)) {
      if (e.level.value(*b, alt::Effects::type) != effect_kind::energy_burst) continue;
      EXPECT_EQ(b->exact_y, 450);
      const double w = sprite_of(*b).get_width();
      signs.push_back(w > 0 ? 1 : (w < 0 ? -1 : 0));
    }
    EXPECT_EQ(signs, c.bubble_signs);
    EXPECT_EQ(e.level.log().find("no Demo actor 10") != std::string::npos, !c.dancer);
  }
}

// Scene 11 darkens the view and ends after 12 s; the scenes 12 to 16 run their clocks at 0.8, so
// they end 16.25, 16.25, 17.5, 12.5 and 11.25 s in, with or without their actors.
TEST(EndingScenes, TheDarkenedViewAndTheSlowerScenesEndOnTime) {
  struct Case {
    int part;
    double seconds;
    double camera_x, camera_y;
  };
  for (const Case& c : {Case{11, 12, 5760, 1208}, Case{12, 16.25, 7040, 1208}, Case{13, 16.25, 3200, 2056},
                        Case{14, 17.5, 8320, 1208}, Case{15, 12.5, 4480, 2056}, Case{16, 11.25, 1920, 2056}}) {
    Ending e;
    e.level.story().set_double_if_absent("subtractive", 0);
    e.start_scene(c.part);
    const int updates = e.run_scene();
    EXPECT_NEAR(updates, c.seconds * 60, 4) << c.part;
    EXPECT_EQ(e.level.value(*e.scroll, alt::Scroll::forcex), c.camera_x) << c.part;
    EXPECT_EQ(e.level.value(*e.scroll, alt::Scroll::forcey), c.camera_y) << c.part;
    if (c.part == 11) {
      EXPECT_EQ(e.level.story().get_number("subtractive"), 20);
    }
  }
}

// Scene 12's timeline: the praying actor, the four saluting, the kneeling and the surprise, at
// 5, 6.625, 7.875, 8.75, 9.375 and 9.875 s.
TEST(EndingScenes, SceneTwelveStepsThroughItsTimeline) {
  Ending e;
  FrameObject* prayer = e.actor(34, 7000, 1300);
  FrameObject* first = e.actor(30, 7100, 1300);
  FrameObject* last = e.actor(33, 7200, 1300);
  e.start_scene(12);
  std::vector<int> changes;
  std::string prayer_was, first_was, last_was;
  double direction_was = 0;
  for (int i = 1; i <= 60 * 20 && !e.ended(); ++i) {
    e.update();
    const std::string& p = e.level.text(*prayer, alt::Demo::animation);
    const std::string& a = e.level.text(*first, alt::Demo::animation);
    const std::string& b = e.level.text(*last, alt::Demo::animation);
    const double d = e.level.value(*prayer, alt::Demo::direction);
    if (i > 1 && (p != prayer_was || a != first_was || b != last_was || d != direction_was)) changes.push_back(i);
    prayer_was = p;
    first_was = a;
    last_was = b;
    direction_was = d;
  }
  const std::vector<double> seconds{5, 6.625, 7.875, 8.75, 9.375, 9.875};
  ASSERT_EQ(changes.size(), seconds.size());
  for (size_t i = 0; i < seconds.size(); ++i) EXPECT_NEAR(changes[i], seconds[i] * 60, 4) << i;
  EXPECT_EQ(prayer_was, "Ending Surprise");
  EXPECT_EQ(first_was, "Kneel");
  EXPECT_EQ(direction_was, -1);
}

// The pair of scene 13 stays only once its side story reached stage 3 (and then takes its second
// pose); actor 2300 of scene 15 goes while "varrowyn_done" is absent.
TEST(EndingScenes, ThePairAndTheQuietOneDependOnTheirStories) {
  for (const bool done : {false, true}) {
    Ending e;
    if (done) {
      e.level.story().set_double_if_absent("esquaval_bonifrey", 3);
      e.level.story().set_double_if_absent("varrowyn_done", 1);
    }
    FrameObject* pair = e.actor(35, 3200, 2000);
    FrameObject* quiet = e.actor(2300, 4400, 2000);
    e.start_scene(13);
    e.run_scene();
    EXPECT_EQ(e.level.value(*pair, alt::Demo::destroy), done ? 0 : 1);
    EXPECT_EQ(e.level.value(*pair, alt::Demo::forceframe), 3);
    e.level.scene().remove("scene_transition");
    e.start_scene(15);
    e.update();
    EXPECT_EQ(e.level.value(*quiet, alt::Demo::destroy), done ? 0 : 1);
  }
}

// Scene 14 turns and drifts the two wreck sprites and scrolls the dark cave backdrop.
TEST(EndingScenes, SceneFourteenDriftsTheWreck) {
  Ending e;
  std::vector<Sprite*> wreck;
  for (int frame : {26, 27}) {
    Sprite* s = e.level.place<Sprite>(type_id::ScenerySprite, 8000, 1000, level_layer::front);
    level_test::give_long_animation(*s, 30);
    s->force_frame(frame);
    s->set_angle(350);
    s->set_visible(false);
    wreck.push_back(s);
  }
  FrameObject* cave = e.level.place(type_id::DarkCaveBackdropB, 8320, 848, level_layer::front);
  e.start_scene(14);
  for (int i = 0; i < 60; ++i) e.update();
  EXPECT_NEAR(wreck[0]->exact_x, 8000 - 8, 1e-6);
  EXPECT_NEAR(wreck[0]->get_angle(), 352, 1e-3);
  EXPECT_NEAR(wreck[1]->exact_x, 8000 - 4, 1e-6);
  EXPECT_NEAR(wreck[1]->get_angle(), 351, 1e-3);
  EXPECT_TRUE(wreck[1]->is_visible());
  EXPECT_FALSE(wreck[0]->is_visible());
  EXPECT_NEAR(e.level.value(*cave, alt::DarkCaveBackdropB::texture_y), 2, 1e-9);
  for (int i = 0; i < 60 * 5; ++i) e.update();
  EXPECT_LT(wreck[0]->get_angle(), 360) << "the angle wraps";
  EXPECT_GE(wreck[0]->get_angle(), 0);
}

}  // namespace
