// The end results: the grade picture's rules, the loot and tweak percentages, the challenge mode
// unlocked once in the settings file, and the stages from the wait for a control through the New
// Game+ question to the title.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/areas/extra/endings.h"
#include "game/areas/extra/extra.h"
#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "runtime/testing/temp_folder.h"

namespace end_results_test {

using level_test::LevelFixture;
using level_test::LevelStart;

struct Screen {
  TempWorkingFolder folder{"qv_end_results"};  // the screen writes the settings file
  LevelFixture level{LevelStart::bare};
  FrameObject* anchor = level.place(type_id::ViewAnchor, 0, 3600, 10);
  FrameObject* controls = level.place(type_id::ControlState, 0, 0, 10);
  Array* tweaks = level.place<Array>(type_id::TweakTable, 0, 0, 0);

  Screen() {
    level.scene().set_double_if_absent("credit_roll", 1);
    level.global(global_value::view_width) = 1280;
    level.global(global_value::view_height) = 720;
    level.global(global_value::dialogue_choice_result) = -1;
  }
  void owned_tweaks(double each) {
    for (int row = 2; row <= 15; ++row) tweaks->set_double2(1, row, each);
  }
  void update(int held = 0) {
    level.value(*controls, alt::ControlState::hold_button_20) = held;
    level.call(end_results_events);
    level.commit();
  }
  void seconds(double s, int held = 0) {
    for (int i = 0; i < trunc_i32(s * 60) && level.f.pending_frame_index == kNoFrame; ++i) update(held);
  }
  double stage() { return level.scene().get_number("endresults"); }
  FrameObject* box(int32_t id) {
    for (FrameObject* b : level.all(type_id::Textbox)) {
      if (level.value(*b, alt::Textbox::box_id) == id) return b;
    }
    return nullptr;
  }
  FrameObject* element(int32_t slot) {
    for (FrameObject* e : level.all(type_id::MenuElement)) {
      if (level.value(*e, alt::MenuElement::element_id) == slot && level.value(*e, alt::MenuElement::advance) == 0) return e;
    }
    return nullptr;
  }
  int grade() {
    for (FrameObject* b : level.all(type_id::ResultsBanner)) return sprite_of(*b).get_frame();
    return 0;
  }
};

// Later rules override earlier ones: both percentages at 100 give 3, a short play time 4, the
// challenge level 2 played clean 5; loot 149 of 150 truncates to 99 (two digits: 14 pixels right).
TEST(EndResults, TheGradePictureAndThePercentages) {
  struct Case {
    double loot, tweak_each, hours, minutes;
    int challenge;
    bool tweak_used;
    int grade;
    double loot_percent;
  };
  // 14 rows owning 26 levels in all: 13 rows of 2 (one row left at 0) makes 100 %.
  for (const Case& c : {Case{150, 2, 5, 0, 0, false, 3, 100}, Case{150, 2, 2, 59, 0, false, 4, 100},
                        Case{149, 2, 3, 30, 0, false, 4, 99}, Case{149, 2, 3, 31, 0, false, 2, 99},
                        Case{9, 1, 9, 0, 2, false, 5, 6}, Case{9, 1, 9, 0, 2, true, 2, 6}}) {
    Screen s;
    s.level.story().set_double_if_absent("all_loot", c.loot);
    s.owned_tweaks(c.tweak_each);
    if (c.tweak_each == 2) s.tweaks->set_double2(1, 15, 0);
    s.level.global(global_value::play_clock_hours) = c.hours;
    s.level.global(global_value::play_clock_minutes) = c.minutes;
    s.level.global(global_value::challenge_level) = c.challenge;
    if (c.tweak_used) s.level.story().set_double_if_absent("tweak_was_used", 1);
    s.update();
    s.update();
    EXPECT_EQ(s.grade(), c.grade) << c.loot << " " << c.hours << ":" << c.minutes << " challenge " << c.challenge;
    ASSERT_NE(s.box(end_results_box::loot), nullptr);
    EXPECT_EQ(s.level.value(*s.box(end_results_box::loot), alt::Textbox::text_id), c.loot_percent);
    EXPECT_EQ(s.box(end_results_box::loot)->exact_x, 960 + (c.loot_percent >= 10 ? 14 : 0) + (c.loot_percent >= 100 ? 14 : 0));
  }
}

// The first completion writes "challenge" = 0 once, 100 units (1.67 s) in, and saves the file with
// a notice; with the key there from an earlier game nothing is written or shown.
TEST(EndResults, TheChallengeModeIsUnlockedOnceInTheSettingsFile) {
  for (const bool earlier : {false, true}) {
    Screen s;
    std::filesystem::create_directories("data");
    if (earlier) s.level.settings().set_double_if_absent("challenge", 0);
    s.seconds(1.6);
    EXPECT_EQ(s.level.settings().has("challenge"), earlier);
    s.seconds(0.1);
    EXPECT_TRUE(s.level.settings().has("challenge"));
    EXPECT_EQ(std::filesystem::exists("data/settings"), !earlier);
    EXPECT_EQ(s.element(end_results_slot::unlock_notice) != nullptr, !earlier);
    Hashtable saved(0, 0, type_id::Settings);
    if (!earlier) {
      ASSERT_TRUE(saved.load(app_path() + "data\\settings"));
      EXPECT_TRUE(saved.has("challenge"));
    }
  }
}

// A control held in the first two seconds does nothing; later it asks the question and the veil
// the screen spawns fades in. The second answer returns to the title 1.5 s later; the first asks
// for the save page and returns a second after it closed.
TEST(EndResults, TheQuestionLeadsBackToTheTitle) {
  for (const int answer : {0, 1}) {
    Screen s;
    s.seconds(1.5, 1);
    EXPECT_LT(s.stage(), 2);
    s.seconds(1, 0);
    EXPECT_GE(s.stage(), 2);
    EXPECT_LT(s.stage(), 2.02) << "holds until a control";
    s.update(1);
    EXPECT_GE(s.stage(), 5);
    ASSERT_NE(s.element(end_results_slot::question), nullptr);
    s.seconds(0.5);
    int veils = 0;
    for (FrameObject* e : s.level.all(type_id::Effects)) {
      if (s.level.value(*e, alt::Effects::cutscene) != effect_mark::results_veil) continue;
      ++veils;
      EXPECT_EQ(e->color.a, 204);
    }
    EXPECT_EQ(veils, 1);
    s.level.global(global_value::last_textbox_id) = end_results_text::new_game_plus;
    s.level.global(global_value::dialogue_choice_result) = answer;
    s.update();
    EXPECT_EQ(s.level.scene().has("newgame+"), answer == 0);
    if (answer == 0) {
      EXPECT_EQ(s.level.scene().get_number("newpause"), pause_page::save);
      s.level.global(global_value::pause_menu_code) = pause_page::opened(pause_page::save);
      s.seconds(3);
      EXPECT_EQ(s.level.f.pending_frame_index, kNoFrame) << "waits for the save page";
      s.level.global(global_value::pause_menu_code) = pause_page::none;
      s.seconds(0.9);
      EXPECT_EQ(s.level.f.pending_frame_index, kNoFrame);
      s.seconds(0.2);
    } else {
      EXPECT_FALSE(s.level.scene().has("newpause"));
      s.seconds(1.4);
      EXPECT_EQ(s.level.f.pending_frame_index, kNoFrame);
      s.seconds(0.2);
    }
    EXPECT_EQ(s.level.f.pending_frame_index, kStartFrameIndex) << answer;
  }
}

// The label rows stand on the screen's own row height whatever a shared temporary holds later;
// the first label and the difficulty share one line, 12 pixels apart. A text element's offsets are
// from the view's top-left, which stands at the screen's top (room y 3600): the label rows, 102
// apart, stand there on the screen, each 48 above its row of numbers (3910 in the room, then 102
// apart), inside the 720 pixels of the view.
TEST(EndResults, TheLabelRowsKeepTheirOwnHeight) {
  Screen s;
  s.update();
  s.level.global(global_value::scratch_angle) = -7777;
  for (const int32_t slot : {-984, -985, -986, -987}) {
    ASSERT_NE(s.element(slot), nullptr);
    s.level.value(*s.element(slot), alt::MenuElement::width) = 100;
  }
  s.update();
  EXPECT_EQ(s.level.value(*s.element(-986), alt::MenuElement::offset_y), 3910 + 204 - 3600 - 48);
  EXPECT_EQ(s.level.value(*s.element(-985), alt::MenuElement::offset_y), 3910 + 102 - 3600 - 48);
  EXPECT_EQ(s.level.value(*s.element(-984), alt::MenuElement::offset_y), 3910 - 3600 - 48);
  EXPECT_EQ(s.level.value(*s.element(-987), alt::MenuElement::offset_y), 3910 - 3600 - 48);
  EXPECT_EQ(s.level.value(*s.element(-987), alt::MenuElement::offset_x) - s.level.value(*s.element(-984), alt::MenuElement::offset_x),
            112);
}

}  // namespace
