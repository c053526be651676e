#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/title/title.h"
#include "runtime/platform/control_bindings.h"

namespace settings_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// What the settings apply asked of the window.
std::vector<std::string> g_display_calls;

class TitleSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = title_display();
    g_display_calls.clear();
    title_display().set_fullscreen = [](bool on) { g_display_calls.push_back(on ? "full screen" : "windowed"); };
    title_display().set_display_scale = [](int n) { g_display_calls.push_back("scale " + std::to_string(n)); };
  }
  void TearDown() override { title_display() = saved_; }

  // A settings file with these number keys, saved where the title reads it.
  static void write_settings(std::initializer_list<std::pair<const char*, double>> keys,
                             std::initializer_list<std::pair<const char*, std::string>> texts = {}) {
    Hashtable table(0, 0, type_id::Settings);
    for (const auto& [key, v] : keys) table.set_double_if_absent(key, v);
    for (const auto& [key, t] : texts) table.set_string_if_absent(key, t);
    ASSERT_TRUE(table.save("data\\settings"));
  }

  TitleDisplay saved_;
};

TEST_F(TitleSettings, NoFileGivesTheDefaultsAndLeavesTheWindowAlone) {
  LevelFixture title(LevelStart::title);
  title.step();
  Hashtable& settings = title.settings();
  for (const char* key : {"setting3", "setting4"}) EXPECT_EQ(settings.get_number(key), 9) << key;
  for (const char* key : {"setting6", "setting7", "setting10", "setting11", "custompad"}) {
    EXPECT_TRUE(settings.has(key)) << key;
    EXPECT_EQ(settings.get_number(key), 0) << key;
  }
  EXPECT_EQ(settings.get_number("joysetting"), 1);
  EXPECT_TRUE(settings.has("controller"));  // the control group's current bindings
  EXPECT_TRUE(g_display_calls.empty());
}

TEST_F(TitleSettings, TheLoadedWindowModeIsApplied) {
  struct Case {
    double mode;
    double scale;
    std::vector<std::string> calls;
  };
  for (const Case& c : {Case{0, 1, {"windowed", "scale 3"}}, Case{1, 1, {"full screen"}}}) {
    g_display_calls.clear();
    LevelFixture title(LevelStart::title);
    write_settings({{"setting6", c.mode}, {"setting7", c.scale}});
    title.step();
    EXPECT_EQ(g_display_calls, c.calls) << c.mode;
    EXPECT_FALSE(title.scene().has("applythings"));
    title.step();  // applied once per visit
    EXPECT_EQ(g_display_calls.size(), c.calls.size());
  }
}

// The six settings' defaults go in while the effects volume is missing, each only where its own
// key is missing; a file that has the effects volume gets none of them.
TEST_F(TitleSettings, TheDefaultsGoInWhileTheEffectsVolumeIsMissing) {
  {
    LevelFixture title(LevelStart::title);
    write_settings({{"setting4", 2}});
    title.step();
    EXPECT_EQ(title.settings().get_number("setting4"), 2);
    EXPECT_EQ(title.settings().get_number("setting3"), 9);
    EXPECT_TRUE(title.settings().has("setting11"));
  }
  LevelFixture title(LevelStart::title);
  write_settings({{"setting3", 4}});
  title.step();
  EXPECT_EQ(title.settings().get_number("setting3"), 4);
  for (const char* key : {"setting6", "setting7", "setting10", "setting11"}) EXPECT_FALSE(title.settings().has(key)) << key;
  EXPECT_EQ(title.settings().get_number("setting4"), 9);  // the music group's own default
  EXPECT_EQ(title.settings().get_number("joysetting"), 1);
  EXPECT_EQ(title.scene().get_number("basefx_vol"), 4);  // the effects volume follows the setting
}

TEST_F(TitleSettings, StoredBindingsAreParsed) {
  LevelFixture title(LevelStart::title);
  const std::string before = keyboard_settings_string();
  std::string stored = before;
  stored[1] = static_cast<char>(stored[1] == 'a' ? 'b' : 'a');  // another key on the first binding
  write_settings({}, {{"controller", stored}, {"controller_pad", joystick_settings_string()}});
  title.step();
  EXPECT_EQ(keyboard_settings_string(), stored);
  parse_keyboard_settings(before);
}

// A damaged settings file is logged by the loader; the defaults go in and, as the file exists,
// the apply runs with them: windowed at twice 640 x 360.
TEST_F(TitleSettings, ABadFileIsLoggedAndTheDefaultsApplied) {
  LevelFixture title(LevelStart::title);
  std::filesystem::create_directories("data");
  std::ofstream("data/settings", std::ios::binary) << "NOTAMAP1.0 junk";
  title.step();
  EXPECT_EQ(g_display_calls, (std::vector<std::string>{"windowed", "scale 2"}));
  EXPECT_NE(title.log().find("Invalid HASHTABLE_MAGIC: "), std::string::npos) << title.log();
  EXPECT_EQ(title.settings().get_number("setting4"), 9);
}

TEST_F(TitleSettings, GlobalsFollowTheButtonAndMusicSettings) {
  LevelFixture title(LevelStart::title);
  title.step();
  struct Case {
    double buttons;
    double music;
    double controls_before;
    double controls_after;
  };
  for (const Case c : {Case{0, 0, -1, 1}, Case{1, 0, 1, -1}, Case{2, 0, 5, 5}}) {
    title.settings().set_double("setting11", c.buttons);
    title.settings().set_double("setting4", c.music);
    title.global(global_value::controls_mode) = c.controls_before;
    title.global(global_value::music_enabled) = 0;
    title.call(apply_settings_globals);
    EXPECT_EQ(title.global(global_value::controls_mode), c.controls_after) << c.buttons;
    EXPECT_EQ(title.global(global_value::music_enabled), 0);  // a silent setting switches nothing off or on
  }
  title.settings().set_double("setting4", 3);
  title.call(apply_settings_globals);
  EXPECT_EQ(title.global(global_value::music_enabled), 1);
}

}  // namespace
