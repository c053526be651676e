#include "game/title/title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_type_table.h"
#include "game/objects/object_types.h"
#include "game/title/title_support.h"
#include "runtime/scene/array_object.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace title_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(TitleStart, SurvivingObjectsAreMadeOnceAndLiveThroughFrameChanges) {
  LevelFixture level(LevelStart::game);
  level.begin();
  int survivors = 0;
  for (int id = 0; id < kTypeListCount; ++id) {
    if (!object_type_row(id).survives_frame_change) continue;
    ++survivors;
    EXPECT_EQ(level.f.instances(id).size(), 1) << "type " << id;
  }
  EXPECT_EQ(survivors, 26);
  level.call(create_surviving_objects);  // a second title visit makes none
  EXPECT_EQ(level.f.instances(type_id::StoryFlags).size(), 1);
}

TEST(TitleStart, EightNamedLayersAndTheInitialObjectsOnTheirLayers) {
  LevelFixture title(LevelStart::title);
  title.begin();
  ASSERT_EQ(title.f.layer_count(), 8);
  EXPECT_EQ(title.f.layer(3).name, "Layer 4");
  EXPECT_EQ(title.f.layer(7).name, "Non-layout");
  std::vector<FrameObject*> help = title.all(type_id::ControlsHelpText);
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[0]->layer, &title.f.layer(1));
  EXPECT_EQ(help[1]->layer, &title.f.layer(4));
  FrameObject& anchor = title.first(type_id::ViewAnchor);
  EXPECT_EQ(anchor.layer, &title.f.layer(1));
  EXPECT_EQ(title.first(type_id::ViewEdgeBottom).x, -176);
  EXPECT_EQ(title.f.background_color.a, 255);
  EXPECT_EQ(title.f.background_color.r, 0);
  // The first-frame events have run: the game state is wiped, the start-up groups set.
  EXPECT_TRUE(title.scene().has("skippinahead"));
  EXPECT_FALSE(title.scene().has("title"));
  EXPECT_EQ(title.global(global_value::level_started), 1);
}

// What the first-frame events keep of the music table and the boss rush, by the kind of entry.
TEST(TitleStart, FirstFrameKeepsTheMusicOnlyForARestartOutsideDebugMode) {
  struct Case {
    double restart;
    double debug;
    bool music_kept;
  };
  for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, false}}) {
    LevelFixture title(LevelStart::title);
    title.global(global_value::restart_request) = c.restart;
    title.global(global_value::debug_mode) = c.debug;
    title.global(global_value::boss_rush_state) = 2;
    // The music table survives from the previous visit; the start would make a fresh one.
    title.begin();
    Array* music = title.f.first_data<Array>(type_id::MusicTable);
    ASSERT_NE(music, nullptr);
    music->set_int2(1, 1, 7);
    start_on_start_events(title.f);  // a second first pass of the visit, as a new entry runs it
    title.commit();
    EXPECT_EQ(music->get2(1, 1).as_number() == 7, c.music_kept) << c.restart << " " << c.debug;
    EXPECT_EQ(title.global(global_value::boss_rush_state), c.restart >= 1 ? 2 : 0);
  }
}

TEST(TitleStart, DebugStartsGoStraightToTheLevel) {
  {
    LevelFixture title(LevelStart::title, {.debug_mode = true});
    title.step();
    EXPECT_EQ(title.f.pending_frame_index, kLevelFrameIndex);
    EXPECT_TRUE(title.scene().has("stop_nodebug"));
    EXPECT_FALSE(title.scene().has("choices0"));  // the title's defaults are skipped
  }
  {
    // A return to the title in debug mode ends the debug mode instead.
    LevelFixture title(LevelStart::title, {.debug_mode = true});
    title.global(global_value::restart_request) = 1;
    title.step();
    EXPECT_EQ(title.f.pending_frame_index, kNoFrame);
    EXPECT_EQ(title.global(global_value::debug_mode), 0);
    EXPECT_EQ(title.global(global_value::restart_request), 2);
  }
  {
    // A debug restart with a save slot is back in the Level before the title shows.
    LevelFixture title(LevelStart::title, {.debug_mode = true});
    title.global(global_value::restart_request) = 1;
    title.global(global_value::restart_slot) = 3;
    title.begin();
    EXPECT_EQ(title.f.pending_frame_index, kLevelFrameIndex);
    EXPECT_EQ(title.global(global_value::restart_request), 0);
  }
}

TEST(TitleStart, EffectsThatFellFarBelowTheViewGo) {
  LevelFixture title(LevelStart::title);
  title.step();
  const int limit = title.first(type_id::ViewAnchor).y + 720 + 3000;
  auto effect = [&](double kind, double y) {
    FrameObject* e = title.place(type_id::Effects, 0, 0, 2);
    e->set_y(y);
    title.value(*e, alt::Effects::type) = kind;
    return e;
  };
  effect(7, limit);
  FrameObject* above = effect(7, limit - 1);
  FrameObject* other = effect(8, limit + 50000);
  title.step();
  title.step();  // destroyed objects leave their lists at the next pass
  std::vector<FrameObject*> left = title.all(type_id::Effects);
  std::sort(left.begin(), left.end());
  std::vector<FrameObject*> expected{above, other};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

// The controls help number, 1280 over half the view width less one in single precision, on both
// help texts; a zero view width divides by zero, which gives NaN.
TEST(TitleStart, TheControlsHelpShowsTheViewsScale) {
  LevelFixture title(LevelStart::title);
  for (const auto& [width, shown] : {std::pair{1280.0, 1.0}, {1000.0, 1.56}, {0.0, std::nan("")}}) {
    title.global(global_value::view_width) = width;
    title.step();
    for (FrameObject* help : title.all(type_id::ControlsHelpText)) {
      EXPECT_EQ(static_cast<TextHolder&>(*help).text, number_to_string(static_cast<double>(static_cast<float>(shown))))
          << width;
    }
  }
}

TEST(TitleStart, FirstPassWritesTheMenuDefaultsAndChoiceListsOnce) {
  LevelFixture title(LevelStart::title);
  title.step();
  Hashtable& scene = title.scene();
  EXPECT_EQ(scene.get_number("slides"), 4);
  EXPECT_EQ(scene.get_number("title"), 0);
  EXPECT_EQ(scene.get_string("choices0"), "3817,3818,3819,3820");
  const std::string options = scene.get_string("choices4");
  EXPECT_EQ(count_tokens_default(options), 82);
  EXPECT_EQ(options.substr(0, 14), "3842,0,0,3843,");
  EXPECT_EQ(options.substr(options.size() - 16), "3918,3919,0,3828");
  EXPECT_EQ(title.global(global_value::scratch_counter), 0);  // reused by later steps of the pass
  // A fresh start opens on the logos.
  EXPECT_EQ(title.f.state<StartGroupFlags>().logos_group_on, 1);
  EXPECT_EQ(title.f.state<StartGroupFlags>().title_menu_group_on, 0);
}

// A game started from the title leaves the title's menu state behind (the pause menu of play
// reads "menu" as the title's own menus), and so do the pause code and the music table.
TEST(TitleStart, AGameStartLeavesForTheLevelWithoutTheTitlesKeys) {
  LevelFixture title(LevelStart::title);
  title.step();
  Hashtable& scene = title.scene();
  ASSERT_TRUE(scene.has("menu"));
  Array* music = title.f.first_data<Array>(type_id::MusicTable);
  ASSERT_NE(music, nullptr);
  music->set_int2(1, 1, 7);
  title.global(global_value::pause_menu_code) = 3;
  title.call(start_game_from_title);
  EXPECT_EQ(title.f.pending_frame_index, kLevelFrameIndex);
  EXPECT_FALSE(scene.has("menu"));
  EXPECT_FALSE(scene.has("title"));
  EXPECT_EQ(title.global(global_value::pause_menu_code), pause_page::none);
  EXPECT_EQ(music->get2(1, 1).as_number(), 0);
}

TEST(TitleChoiceLists, ChallengeAndReturnsChangeTheLists) {
  {
    LevelFixture title(LevelStart::title);
    title.begin();
    title.settings().set_int_if_absent("challenge", 1);
    title.call(init_title_choice_lists);
    EXPECT_EQ(count_tokens_default(title.scene().get_string("choices0")), 5);
    EXPECT_EQ(count_tokens_default(title.scene().get_string("choices5")), 5);
    EXPECT_EQ(title.global(global_value::scratch_counter), 3920);
  }
  {
    LevelFixture title(LevelStart::title);
    title.global(global_value::restart_request) = 0;
    title.global(global_value::boss_rush_state2) = 1;
    title.begin();
    title.global(global_value::boss_rush_state) = 2;
    title.scene().set_int_if_absent("menu2", 0);
    title.scene().set_int_if_absent("selection", 0);
    title.call(init_title_choice_lists);
    StartGroupFlags& flags = title.f.state<StartGroupFlags>();
    EXPECT_EQ(flags.logos_group_on, 0);  // a boss-rush return skips the logos even on a fresh start
    EXPECT_EQ(flags.title_menu_group_on, 1);
    EXPECT_EQ(title.scene().get_number("menu2"), 13);
    EXPECT_EQ(title.scene().get_number("selection"), 4);
    EXPECT_EQ(title.scene().get_string("choices8"), "3927,3820");
    EXPECT_EQ(title.global(global_value::boss_rush_state2), 0);
    EXPECT_TRUE(title.scene().has("playthedamnmusic"));
  }
}

// The title song is asked for a third of a second after the request, whatever the frame rate.
TEST(TitleMusic, TheSongRequestWaitsTwentyTicks) {
  for (double rate : {60.0, 144.0}) {
    LevelFixture title(LevelStart::title, {.frame_time = 1.0 / rate});
    title.global(global_value::demo_mode) = 1;  // the demo's return starts the music at once
    int passes = 0;
    do {
      title.step();
      ++passes;
    } while (title.scene().has("playthedamnmusic") && passes < 200);
    EXPECT_NEAR(passes, rate / 3.0, 1.0) << rate;
  }
}

}  // namespace
