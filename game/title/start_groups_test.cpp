#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/rooms/rooms.h"
#include "game/title/title.h"
#include "game/title/title_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace start_groups_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// The title's function groups do nothing while its function-group byte is clear.
TEST(TitleFunctionGroups, NothingRunsWithTheByteClear) {
  LevelFixture title(LevelStart::title, {.debug_mode = true});
  title.begin();
  title.global(global_value::debug_mode) = 1;
  title.global(global_value::room_events_enabled) = 1;
  title.f.group_flags.start_function_groups_active = 0;
  title.global(global_value::scratch_amount) = 7;
  title.global(global_value::scratch_state) = 7;
  title.call([&] { count_stack_slot_item_start_call(title.f, 5); });
  title.call([&] { show_speech_bubble_start_call(title.f, "Key"); });
  title.call([&] { play_sound_start_call(title.f, sound_id::landing, 1, 0, 0); });
  title.call([&] { save_game_start_call(title.f, 1); });
  EXPECT_EQ(title.global(global_value::scratch_amount), 7);
  EXPECT_EQ(title.global(global_value::scratch_state), 7);
  EXPECT_TRUE(title.created(type_id::MenuElement).empty());
  EXPECT_TRUE(title.sounds().empty());
  EXPECT_TRUE(title.files().empty());
}

TEST(TitleFunctionGroups, TheStackSlotCountWalksTheThreeSlots) {
  LevelFixture title(LevelStart::title);
  title.begin();
  title.call([&] { count_stack_slot_item_start_call(title.f, 5); });
  EXPECT_EQ(title.global(global_value::scratch_amount), 3);
  EXPECT_EQ(title.global(global_value::scratch_state), 0);
}

// The debug bubble shows once per key, whatever the key's case, and only in debug mode with the
// developer keys on.
TEST(TitleFunctionGroups, TheDebugBubbleShowsOncePerKey) {
  LevelFixture title(LevelStart::title);
  title.begin();
  title.call([&] { show_speech_bubble_start_call(title.f, "Key"); });
  EXPECT_TRUE(title.created(type_id::MenuElement).empty());
  title.global(global_value::debug_mode) = 1;
  title.global(global_value::room_events_enabled) = 1;
  title.call([&] { show_speech_bubble_start_call(title.f, "Key"); });
  title.call([&] { show_speech_bubble_start_call(title.f, "KEY"); });
  std::vector<Sprite*> made = title.created(type_id::MenuElement);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->layer, &title.f.layer(start_layer::top));
  EXPECT_FALSE(text(*made[0], alt::MenuElement::text).empty());
  EXPECT_TRUE(title.scene().has("key"));
  EXPECT_EQ(text_param(title.f, 1), "KEY");  // the caller's text parameter is kept
}

// A wrapper selects its list in full for the call and gives the caller its selection back; the
// sound wrappers clear parameter 5.
TEST(TitleFunctionGroups, WrappersRestoreTheCallersSelection) {
  LevelFixture title(LevelStart::title);
  title.begin();
  Sprite* a = title.place(type_id::TitleWidget, 0, 0, 1);
  title.place(type_id::TitleWidget, 0, 0, 1);
  SelectionGuard caller(title.f, type_id::TitleWidget, SelectionStart::select_all);
  keep_selected(title.f.instances(type_id::TitleWidget), [&](FrameObject& o) { return &o == a; });
  set_param(title.f, 5, 9);
  title.call([&] { play_sound_start_call(title.f, sound_id::bounce, 1, 0, -6, {type_id::TitleWidget}); });
  EXPECT_EQ(title.f.instances(type_id::TitleWidget).selected_count(), 1);
  EXPECT_EQ(param(title.f, 5), 0);
  EXPECT_EQ(title.f.params.count, 4);
}

// A checkpoint request writes the checkpoint and leaves save_slot at -1. A map-icon list that
// differs from "map_icons2" asks for a refresh (cell 1000, handled cell 1001); the title has no
// "map_icons2", so the request stands on every pass.
TEST(TitleGeneralGroup, ACheckpointRequestSavesAndNewMapIconsAskForARefreshEveryPass) {
  LevelFixture title(LevelStart::title);
  title.step();
  title.scene().set_int_if_absent("make_checkpoint", 0);
  title.story().set_string_if_absent("map_icons", "1,2,3");
  FrameObject& location = title.first(type_id::LocationObject);
  title.step();
  EXPECT_FALSE(title.scene().has("make_checkpoint"));
  EXPECT_EQ(title.global(global_value::save_slot), -1);
  EXPECT_EQ(title.files(), (std::vector<std::string>{"data/point"}));
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(::cell(location, alt::LocationObject::current_cell).as_number(), 1000) << pass;
    EXPECT_EQ(title.value(location, alt::LocationObject::last_cell), 1001) << pass;
    title.value(location, alt::LocationObject::last_cell) = 5;
    title.step();
  }
  EXPECT_FALSE(title.scene().has("map_icons2"));
}

TEST(TitleBossRushRecords, ThePanelSlidesToTheRecordAndShowsIt) {
  LevelFixture title(LevelStart::title);
  title.step();
  Sprite* panel = title.place(type_id::TitleWidget, 2000, 100, 6);
  title.value(*panel, alt::TitleWidget::role) = -6010;
  FrameObject* minutes = title.place(type_id::Textbox, 0, 0, 6);
  title.value(*minutes, alt::Textbox::box_id) = -600;
  FrameObject* seconds = title.place(type_id::Textbox, 0, 0, 6);
  title.value(*seconds, alt::Textbox::box_id) = -601;
  Hashtable& scene = title.scene();
  scene.set_double("menu2", 13);
  scene.set_double("selection", 1);
  title.settings().set_int_if_absent("BRush2hundred", 5);
  title.settings().set_int_if_absent("BRush2min", 120);
  title.settings().set_int_if_absent("BRush2sec", 7);
  scene.set_int_if_absent("updatetime", 0);
  auto page = [&] {
    SelectionGuard guard(title.f, type_id::TitleWidget, SelectionStart::select_all);
    keep_selected(title.f.instances(type_id::TitleWidget), [&](FrameObject& o) { return &o == panel; });
    boss_rush_records_page(title.f);
  };
  for (int i = 0; i < 60; ++i) title.call(page);
  EXPECT_EQ(panel->exact_x, 1280 - 64);  // never further left than this
  EXPECT_EQ(title.value(*minutes, alt::Textbox::text_id), 120);
  EXPECT_EQ(panel->get_frame(), 44);  // a hundred minutes or more
  EXPECT_EQ(title.value(*seconds, alt::Textbox::below_ten), 1);
  EXPECT_EQ(seconds->exact_x, panel->exact_x - 158 + 68);
  // A course without a record: the panel slides out and stays hidden.
  scene.set_double("selection", 2);
  for (int i = 0; i < 60; ++i) title.call(page);
  EXPECT_EQ(panel->exact_x, 1280 + panel->get_width() + 16);
}

// F7 pressed (the title calls this while R is held) clears every course's record from the
// settings, in a player's game as in debug mode.
TEST(TitleBossRushRecords, RHeldAndF7ClearTheRecords) {
  for (bool debug : {false, true}) {
    LevelFixture title(LevelStart::title);
    title.step();
    title.settings().set_int_if_absent("BRush1min", 3);
    title.settings().set_int_if_absent("BRush4hits", 2);
    title.global(global_value::debug_mode) = debug ? 1 : 0;
    title.key_down(SDLK_F7);  // pressed until the next pass
    title.call(clear_boss_rush_records);
    EXPECT_FALSE(title.settings().has("BRush1min")) << debug;
    EXPECT_FALSE(title.settings().has("BRush4hits")) << debug;
  }
}

}  // namespace
