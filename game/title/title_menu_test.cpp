#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/title/title.h"
#include "game/title/title_support.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/array_object.h"

namespace title_menu_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// The title with its menu open on the main page, as the intro leaves it.
struct TitleMenu {
  LevelFixture title{LevelStart::title};

  TitleMenu() {
    title.step();
    Hashtable& s = scene();
    for (const char* key : {"menu", "menu2", "selection", "x", "y", "confirm", "deny"}) {
      s.set_int_if_absent(key, 0);
      s.set_int(key, 0);
    }
    s.set_int_if_absent("make_menu", 1);
    s.set_int("make_menu", 1);
    title.call(title_menu_group);
  }
  Hashtable& scene() { return title.scene(); }
  double key(const char* k) { return scene().get_number(k); }
  // One update of the menu with the given input key at 10 (an empty key: no input); what it made
  // joins its lists, as after the title groups' step of the event list.
  void update(const char* input = "") {
    if (*input != '\0') scene().set_int(input, 10);
    title.call(title_menu_group);
    title.commit();
    if (*input != '\0') scene().set_int(input, 0);
  }
  void press(const char* input, int then_updates) {
    update(input);
    for (int i = 0; i < then_updates; ++i) update();
  }
  void down() { scene().set_int("y", 10), update(), scene().set_int("y", 0); }
  // Confirms and lets the choice clock run out; the handler builds the next page.
  void choose() { press("confirm", 15); }
};

// A new game: row 1 of the main page, then the difficulty page (which opens on its row 1), then
// two seconds of the cover before the Level is asked for with the normal difficulty.
TEST(TitleMenu, NewGameGoesThroughTheDifficultyPageToTheLevel) {
  TitleMenu m;
  EXPECT_EQ(m.key("slides"), 4);
  m.down();
  EXPECT_EQ(m.key("selection"), 1);
  m.update("confirm");
  EXPECT_EQ(m.key("applied"), 2);  // inserted at 1 and counted in the same update
  for (int i = 0; i < 13; ++i) m.update();
  EXPECT_EQ(m.key("menu2"), 0) << "the handler runs in the fourteenth update after the press";
  m.update();
  EXPECT_EQ(m.key("menu2"), 5);
  EXPECT_FALSE(m.scene().has("applied"));
  m.update();  // the build: four rows, the cursor on the normal difficulty
  EXPECT_EQ(m.key("slides"), 4);
  EXPECT_EQ(m.key("selection"), 1);
  m.choose();
  EXPECT_EQ(m.key("menu"), 2);
  EXPECT_EQ(m.key("exit2"), 1);
  EXPECT_EQ(m.title.global(global_value::challenge_level), 0);
  EXPECT_EQ(m.title.global(global_value::challenge_flag), 0);
  EXPECT_EQ(m.title.global(global_value::pending_story_point), -1);
  int updates = 0;
  while (m.title.f.pending_frame_index == kNoFrame && updates < 200) m.update(), ++updates;
  EXPECT_GE(updates, 118);  // two seconds of the cover at 60 updates a second
  EXPECT_LE(updates, 121);
  EXPECT_EQ(m.title.f.pending_frame_index, kLevelFrameIndex);
  EXPECT_EQ(m.title.scene().size(), 0u);
  EXPECT_TRUE(std::filesystem::exists("data/settings"));
}

TEST(TitleMenu, QuitIsTheMainPagesLastRowAndEndsTheProgram) {
  TitleMenu m;
  m.scene().set_int("y", -10);  // up from the first row wraps to the last
  m.update();
  m.scene().set_int("y", 0);
  EXPECT_EQ(m.key("selection"), 3);
  m.choose();
  for (int i = 0; i < 121 && !m.title.f.end_flag; ++i) m.update();
  EXPECT_TRUE(m.title.f.end_flag);
  EXPECT_EQ(m.title.f.pending_frame_index, kNoFrame);
}

// A cancel after a confirm keeps the confirm; a finished clock waits for the menu copy's close.
TEST(TitleMenu, TheFirstChoiceStandsAndWaitsForAPageToClose) {
  TitleMenu m;
  m.down();
  m.update("confirm");
  m.scene().set_int_if_absent("endpause", pause_page::none);
  m.update("deny");
  EXPECT_GT(m.key("applied"), 0);
  for (int i = 0; i < 20; ++i) m.update();
  EXPECT_EQ(m.key("menu2"), 0);
  EXPECT_GT(m.key("applied"), 15);
  m.scene().remove("endpause");
  m.update();
  EXPECT_EQ(m.key("menu2"), 5);
}

TEST(TitleMenu, PageBuildsSetTheDeveloperModeAndForgetTheBindingLabels) {
  TitleMenu m;
  struct Case {
    int menu, page;
    double debug;
  } cases[] = {{0, 1, 1}, {0, 2, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    m.scene().set_int("menu", c.menu);
    m.scene().set_int("menu2", c.page);
    m.scene().set_int("make_menu", 1);
    m.update();
    EXPECT_EQ(m.title.global(global_value::debug_mode), c.debug) << c.page;
  }
  m.scene().set_int_if_absent("ready_to_set", 3);
  m.update();
  EXPECT_FALSE(m.scene().has("ready_to_set"));
}

// The handlers, one choice each: the page and family they open and the exit code they leave.
TEST(TitleMenuChoices, EachPageAndRowLeadsWhereTheTitleExpects) {
  struct Case {
    const char* what;
    int page;
    double applied;
    int row;
    int slides;
    bool challenge;
    double menu, menu2, exit2;  // -1: absent
  } cases[] = {
      {"load", 0, 1, 0, 4, false, 3, 6, -1},
      {"new game", 0, 1, 1, 4, false, 0, 5, -1},
      {"options", 0, 1, 2, 4, false, 1, 3, -1},
      {"boss rush", 0, 1, 2, 5, true, 0, 13, -1},
      {"options with the challenge", 0, 1, 3, 5, true, 1, 3, -1},
      {"quit", 0, 1, 3, 4, false, 2, 0, 0},
      {"demo 2", 2, 1, 1, 3, false, 2, 2, 101},
      {"demo page back", 2, -1, 1, 3, false, 0, 1, -1},
      {"developer start", 1, 1, 3, 5, false, 2, 1, 1},
      {"options back", 3, -1, 5, 15, false, 0, 0, -1},
      {"keyboard bindings", 3, 1, 9, 15, false, 1, 9, -1},
      {"pad bindings without a custom pad", 3, 1, 12, 15, false, 1, 3, -1},
      {"start point: its difficulty page", 4, 1, 10, 82, false, 0, 5, -1},
      {"hardest difficulty", 5, 1, 2, 4, false, 2, 5, 1},
      {"difficulty back row", 5, 1, 3, 4, false, 0, 0, -1},
      {"return page retry", 8, 1, 0, 3, false, 2, 8, 1},
      {"return page to the title", 8, 1, 2, 3, false, 2, 8, 3},
      {"boss rush course", 13, 1, 2, 5, true, 2, 13, 1},
  };
  for (const Case& c : cases) {
    TitleMenu m;
    Hashtable& s = m.scene();
    if (c.challenge) m.title.settings().set_int_if_absent("challenge", 1);
    s.set_int("menu", c.page == 3 || c.page == 4 ? 1 : 0);
    s.set_int("menu2", c.page);
    s.set_int("selection", c.row);
    s.set_int("slides", c.slides);
    s.set_double_if_absent("applied", c.applied * 15);
    m.title.call(menu_choice_group);
    EXPECT_FALSE(s.has("applied")) << c.what;
    EXPECT_EQ(s.get_number("menu"), c.menu) << c.what;
    EXPECT_EQ(s.get_number("menu2"), c.menu2) << c.what;
    EXPECT_EQ(s.has("exit2") ? s.get_number("exit2") : -1, c.exit2) << c.what;
    EXPECT_EQ(s.get_number("make_menu"), 1) << c.what;
    EXPECT_EQ(s.get_number("selection"), c.menu == 1 ? 3 : 0) << c.what;
  }
}

// A load: the slot's saved difficulty (675: none) preselects the difficulty page's row, and the
// difficulty chosen there keeps the load's exit code.
TEST(TitleMenuChoices, ALoadedGameKeepsItsCodeThroughTheDifficultyPage) {
  for (double saved : {1.0, 675.0}) {
    TitleMenu m;
    Hashtable& s = m.scene();
    Array* slots = m.title.f.first_data<Array>(type_id::SaveSlotTable);
    ASSERT_NE(slots, nullptr);
    slots->set_double2(3, 2, saved);
    s.set_int("menu", 3);
    s.set_int("menu2", 6);
    s.set_int_if_absent("choicemenunew", 1);
    s.set_int_if_absent("applied", 15);
    m.title.call(menu_choice_group);
    EXPECT_EQ(s.get_number("exit2"), 2);
    EXPECT_EQ(s.get_number("menu2"), 5);
    m.update();
    EXPECT_EQ(s.get_number("selection"), saved == 675 ? 0 : 2);
    EXPECT_FALSE(s.has("savedselection"));
    m.choose();
    EXPECT_EQ(s.get_number("exit2"), 2);
    EXPECT_EQ(s.get_number("menu"), 2);
    EXPECT_FALSE(s.has("loadchallenge"));
    EXPECT_EQ(m.title.global(global_value::challenge_level), saved == 675 ? 0 : 1);
  }
}

// The load list closes with the pause code at -1, which the title (having no pause close) puts back
// to 0 as its handler runs: left at -1, no text of the page the handler opens would show.
TEST(TitleMenuChoices, TheLoadListsHandlerLeavesNoPauseCodeBehind) {
  for (double applied : {15.0, -15.0}) {
    TitleMenu m;
    Hashtable& s = m.scene();
    s.set_int("menu", 3);
    s.set_int("menu2", 6);
    s.set_int_if_absent("choicemenunew", 0);
    s.set_double_if_absent("applied", applied);
    m.title.global(global_value::pause_menu_code) = pause_page::closed;
    m.title.call(menu_choice_group);
    EXPECT_EQ(m.title.global(global_value::pause_menu_code), pause_page::none) << applied;
    EXPECT_EQ(s.get_number("menu2"), applied > 0 ? 5 : 0) << applied;
  }
}

// Backing out of the difficulty page by its last row forgets every exit code, so a quit after it
// quits.
TEST(TitleMenuChoices, BackFromTheDifficultyPageLeavesNoCodeBehind) {
  TitleMenu m;
  Hashtable& s = m.scene();
  s.set_int("menu2", 5);
  s.set_int("selection", 3);
  s.set_int("slides", 4);
  s.set_int_if_absent("exit2", 2);
  s.set_int_if_absent("applied", 15);
  m.title.call(menu_choice_group);
  EXPECT_FALSE(s.has("exit2"));
  EXPECT_EQ(s.get_number("menu2"), 0);
}

// A start point's difficulty page: Back and a cancel return to the start-point list, which the
// point was chosen on, and forget the point.
TEST(TitleMenuChoices, BackFromAStartPointsDifficultyReturnsToTheList) {
  for (double applied : {15.0, -15.0}) {
    TitleMenu m;
    Hashtable& s = m.scene();
    s.set_int("menu", 1);
    s.set_int("menu2", 4);
    s.set_int("selection", 10);
    s.set_int("slides", 82);
    s.set_int_if_absent("applied", 15);
    m.title.call(menu_choice_group);
    ASSERT_EQ(s.get_number("menu2"), 5);
    EXPECT_EQ(s.get_number("startpoint"), 6) << "a row starts the point of its number less 4";
    s.set_int("selection", 3);
    s.set_int("slides", 4);
    s.set_double_if_absent("applied", applied);
    m.title.call(menu_choice_group);
    EXPECT_EQ(s.get_number("menu"), 1) << applied;
    EXPECT_EQ(s.get_number("menu2"), 4) << applied;
    EXPECT_FALSE(s.has("exit2")) << applied;
    EXPECT_FALSE(s.has("startpoint")) << applied;
  }
}

TEST(TitleExit, TheCoverFadesInOverASecondAfterAPause) {
  TitleMenu m;
  Hashtable& s = m.scene();
  s.set_int("menu", 2);
  s.set_int_if_absent("exit2", 3);
  m.title.call(title_exit_group);
  FrameObject* cover = nullptr;
  m.title.commit();
  for (FrameObject* o : m.title.all(type_id::TitleWidget)) {
    if (m.title.value(*o, alt::TitleWidget::role) == 998) cover = o;
  }
  ASSERT_NE(cover, nullptr);
  for (const auto& [clock, alpha] : {std::pair{0.4, 0}, std::pair{0.9, 127}, std::pair{1.4, 255}, std::pair{1.9, 255}}) {
    s.set_double("exit", clock);
    m.title.call(title_exit_group);
    EXPECT_EQ(cover->color.a, alpha) << clock;
  }
}

// A case whose frame request stays as it was.
constexpr int kNoFrame = -100;

TEST(TitleExit, CodesStartTheLevelADemoOrAFreshTitle) {
  struct Case {
    const char* what;
    double code;  // -1: absent
    int menu2;
    double restart_request;
    int frame;
    double debug, demo;
    bool quits = false;
  } cases[] = {
      {"load", 2, 6, 0, kLevelFrameIndex, 0, 0},
      {"developer load", 2, 7, 0, kLevelFrameIndex, 1, 0},
      {"load after a death's reload", 2, 6, 2, kLevelFrameIndex, 1, 0},
      {"fresh title", 3, 0, 1, kStartFrameIndex, 0, 0},
      {"demo 3", 102, 2, 0, kLevelFrameIndex, 0, 1},
      {"no code: read as 0, the quit", -1, 0, 0, kNoFrame, 0, 0, true},
      {"a code no writer gives", 42, 0, 0, kNoFrame, 0, 0},
  };
  for (const Case& c : cases) {
    TitleMenu m;
    Hashtable& s = m.scene();
    if (c.code >= 0) s.set_double_if_absent("exit2", c.code);
    s.set_int("menu2", c.menu2);
    s.set_int_if_absent("loadedfile", 4);
    m.title.global(global_value::restart_request) = c.restart_request;
    m.title.global(global_value::debug_mode) = 0;
    const int before = m.title.f.pending_frame_index;
    m.title.call(title_exit_dispatch);
    EXPECT_EQ(m.title.f.pending_frame_index, c.frame == kNoFrame ? before : c.frame) << c.what;
    EXPECT_EQ(m.title.f.end_flag, c.quits) << c.what;
    EXPECT_EQ(m.title.global(global_value::debug_mode), c.debug) << c.what;
    EXPECT_EQ(m.title.global(global_value::demo_mode), c.demo) << c.what;
    EXPECT_EQ(s.size(), 0u) << c.what;
    if (c.code == 2) { EXPECT_EQ(m.title.global(global_value::save_slot), 4) << c.what; }
  }
}

TEST(TitleExit, TheSecondDemoMarksItsRoomsWithoutOverwritingAny) {
  TitleMenu m;
  m.title.story().set_int_if_absent("wood_8+", 5);
  m.scene().set_int_if_absent("exit2", 101);
  m.title.call(start_demo);
  Hashtable& story = m.title.story();
  EXPECT_EQ(story.get_number("startdemotext"), 3924);
  EXPECT_EQ(story.get_number("wood_2+"), 1);
  EXPECT_EQ(story.get_number("wood_8+"), 5);
  EXPECT_EQ(story.get_number("wood_14+"), 1);
  EXPECT_EQ(m.title.global(global_value::pending_story_point), 17);
  EXPECT_EQ(m.title.global(global_value::demo_mode), 1);
}

// The options page: left and right change a setting and wrap it; back saves the settings.
TEST(TitleOptions, ValuesWrapAndBackSavesTheSettings) {
  TitleMenu m;
  Hashtable& s = m.scene();
  s.set_int("selection", 2);
  m.choose();  // the main page's row 2 without the challenge: the options
  m.update();
  EXPECT_EQ(s.get_number("menu"), 1);
  EXPECT_EQ(s.get_number("menu2"), 3);
  EXPECT_EQ(s.get_number("selection"), 3);
  Hashtable& settings = m.title.settings();
  settings.set_int("setting3", 9);
  s.set_int("x", 10);
  m.update();
  s.set_int("x", 0);
  EXPECT_EQ(settings.get_number("setting3"), 0);
  m.down();
  m.down();  // row 5 is blank: the cursor steps over it to row 6
  EXPECT_EQ(s.get_number("selection"), 6);
  std::filesystem::remove("data/settings");
  m.press("deny", 15);
  EXPECT_EQ(s.get_number("menu"), 0);
  EXPECT_EQ(s.get_number("menu2"), 0);
  EXPECT_TRUE(std::filesystem::exists("data/settings"));
}

// The first instance of a type whose value `slot` is v, or null.
FrameObject* find(LevelFixture& t, int type, alt::ValueSlot slot, double v) {
  for (FrameObject* o : t.all(type)) {
    if (value(*o, slot) == v) return o;
  }
  return nullptr;
}
FrameObject* row(TitleMenu& m, int r) { return find(m.title, type_id::MenuElement, alt::MenuElement::element_id, -(r + 1)); }
FrameObject* title_widget(TitleMenu& m, double role) {
  return find(m.title, type_id::TitleWidget, alt::TitleWidget::role, role);
}
double x_of(FrameObject* o) { return value(*o, alt::MenuElement::offset_x); }
double y_of(FrameObject* o) { return value(*o, alt::MenuElement::offset_y); }

// Opens an option page as its handler does and lets it slide in.
void open_option_page(TitleMenu& m, int page, int updates = 30) {
  Hashtable& s = m.scene();
  s.set_int("menu", 1);
  s.set_int("menu2", page);
  s.set_int("make_menu", 1);
  s.set_int("selection", 3);
  for (int i = 0; i < updates; ++i) m.update();
}

// "Reset to defaults" (row 13 of the keyboard page) gives every control the key the program
// started with back: the page's labels show them and the settings file keeps them once the page
// is left by its back row.
TEST(TitleOptions, TheResetRowOfTheKeyboardPageRestoresEveryDefaultKey) {
  // The keys as the program sets them at start-up (this binary has no keyboard layout, so their
  // codes are its own), and afterwards the bindings back as this binary starts.
  struct ProgramKeys {
    ProgramKeys() { set_default_key_bindings(); }
    ~ProgramKeys() { control_bindings() = ControlBindings{}; }
  } program_keys;
  int32_t defaults[kKeyBindingCount];
  for (int b = 0; b < kKeyBindingCount; ++b) defaults[b] = key_binding(b);
  TitleMenu m;
  Hashtable& s = m.scene();
  Hashtable& settings = m.title.settings();
  auto controls_update = [&] {
    m.title.call(control_group_start);
    m.update();
  };
  open_option_page(m, 9);
  // The rows of right (3), jump (8) and the wrench (9) as the page first shows them.
  auto label_text = [&](int row) {
    FrameObject* label = find(m.title, type_id::MenuElement, alt::MenuElement::element_id, -(row + 400));
    return label == nullptr ? std::string("(none)") : text(*label, alt::MenuElement::text);
  };
  std::map<int, std::string> first_shown;
  for (int row : {3, 8, 9}) first_shown[row] = label_text(row);
  // Jump on S, the wrench on A, right on D, as the keyboard page's captures leave them.
  set_key_binding(5, SDLK_s);
  set_key_binding(4, SDLK_a);
  set_key_binding(3, SDLK_d);
  settings.set_string("controller", keyboard_settings_string());
  s.set_int("selection", 13);
  m.update("confirm");
  for (int i = 0; i < 30; ++i) controls_update();
  EXPECT_EQ(s.get_number("menu2"), 9) << "the reset keeps the page";
  for (int b = 0; b < kKeyBindingCount; ++b) EXPECT_EQ(key_binding(b), defaults[b]) << "binding " << b;
  EXPECT_EQ(settings.get_string("controller"), keyboard_settings_string());
  // Those rows show their default keys again.
  for (int row : {3, 8, 9}) EXPECT_EQ(label_text(row), first_shown[row]) << "row " << row;
  std::filesystem::remove("data/settings");
  s.set_int("selection", 14);
  m.choose();
  EXPECT_EQ(s.get_number("menu2"), 3);
  Hashtable saved(0, 0, type_id::Settings);
  ASSERT_TRUE(saved.load("data/settings"));
  const std::string stored = saved.get_string("controller");
  ASSERT_EQ(stored.size(), 41u);
  for (int b = 0; b < kKeyBindingCount; ++b) {
    int32_t code = 0;
    std::memcpy(&code, stored.data() + 1 + 4 * b, 4);  // "C", then the keys as little-endian int32
    EXPECT_EQ(code, defaults[b]) << "binding " << b << " in the file";
  }
}

// The options page slides in to the middle of the view; its rows stand 40 pixels apart under the
// panel, the bars on their rows, the values beside theirs, the window mode's word right-aligned.
TEST(TitleOptions, ThePageSlidesInWithItsRowsBarsAndValuesInPlace) {
  TitleMenu m;
  m.title.settings().set_int("setting6", 1);
  open_option_page(m, 3);
  FrameObject* panel = title_widget(m, 10);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->exact_x, m.title.global(global_value::view_width) / 2);
  for (int r : {0, 3, 6, 14}) {
    ASSERT_NE(row(m, r), nullptr) << r;
    EXPECT_EQ(x_of(row(m, r)), panel->exact_x + 64) << r;
    EXPECT_EQ(y_of(row(m, r)), (r + 1) * 40 + panel->exact_y + 66) << r;
  }
  EXPECT_EQ(title_widget(m, 11)->exact_y, y_of(row(m, 0)) - 22);
  EXPECT_EQ(title_widget(m, 12)->exact_y, y_of(row(m, 3)) - 22);
  EXPECT_EQ(title_widget(m, 103)->exact_x, x_of(row(m, 3)) + 460);
  EXPECT_EQ(title_widget(m, 111)->exact_y, y_of(row(m, 11)));
  FrameObject* windowed = find(m.title, type_id::MenuElement, alt::MenuElement::element_id, -206);
  FrameObject* full = find(m.title, type_id::MenuElement, alt::MenuElement::element_id, -207);
  ASSERT_NE(windowed, nullptr);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(x_of(windowed), -220);
  EXPECT_EQ(x_of(full), x_of(row(m, 6)) + 460 - value(*full, alt::MenuElement::width));
  m.title.settings().set_int("setting6", 0);
  m.update();
  EXPECT_EQ(x_of(full), -220);
  EXPECT_EQ(x_of(windowed), x_of(row(m, 6)) + 460 - value(*windowed, alt::MenuElement::width));
  // The highlight pulses between 10 and 30 % and a step brings it back to 30.
  const double pulse = value(*title_widget(m, 12), alt::TitleWidget::opacity_or_row);
  EXPECT_GE(pulse, 10);
  EXPECT_LT(pulse, 30);
  m.down();
  EXPECT_EQ(title_widget(m, 12)->exact_y, y_of(row(m, 4)) - 22);
  // A chosen row sends the page off to the right.
  const double x = panel->exact_x;
  m.update("deny");
  m.update();
  EXPECT_GT(panel->exact_x, x);
}

// The pad's page scrolls: its rows, and the key labels with them, follow "menu4pos".
TEST(TitleOptions, TheControllerPageWrapsAndScrollsItsRowsAndLabels) {
  TitleMenu m;
  open_option_page(m, 12);
  EXPECT_EQ(m.key("slides"), 23);
  m.scene().set_int("y", -10);
  m.update();
  m.scene().set_int("y", 0);
  EXPECT_EQ(m.key("selection"), 22);
  EXPECT_EQ(m.key("menu4pos"), -320);
  FrameObject* panel = title_widget(m, 10);
  FrameObject* label = find(m.title, type_id::MenuElement, alt::MenuElement::element_id, -419);
  ASSERT_NE(label, nullptr) << "the labels are rebuilt one per update from row 3 to row 19";
  EXPECT_EQ(y_of(label), 20 * 40 + panel->exact_y + 66 - 320);
  EXPECT_EQ(y_of(label), y_of(row(m, 19)));
  EXPECT_EQ(find(m.title, type_id::MenuElement, alt::MenuElement::element_id, -413), nullptr) << "row 13 is blank";
  m.scene().set_int("selection", 12);
  m.scene().set_int("menu4pos", 0);
  m.down();
  EXPECT_EQ(m.key("selection"), 14);
  EXPECT_EQ(m.key("menu4pos"), -40);
}

// The demo page's preview of the demo under the cursor stands just behind the title scene's right
// panel in depth order, on the panel's layer.
TEST(TitleMenu, TheDemoPreviewStandsJustBehindTheRightPanel) {
  TitleMenu m;
  Sprite* panel = m.title.place(type_id::TitleWidget, 1200, 0, 1);
  m.title.value(*panel, alt::TitleWidget::role) = 6;
  m.scene().set_int("menu2", 2);
  m.scene().set_int("make_menu", 1);
  m.update();
  m.update();
  FrameObject* preview = find(m.title, type_id::SlidePreview, alt::SlidePreview::role, 5418);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->layer, panel->layer);
  EXPECT_EQ(panel->prev, static_cast<DepthLink*>(preview));
}

// The key bindings as the process had them, put back when a test ends.
struct KeyBindingsKept {
  std::string kept = keyboard_settings_string();
  ~KeyBindingsKept() {
    set_key_binding_capture(ControlBindings::kNoKeyCapture);
    parse_keyboard_settings(kept);
  }
};

// Confirm on a control's row: its label closes, the menu input stops and the capture starts
// eight updates later. The key the runtime takes is shown and stored once the input is back,
// whatever it is: Escape becomes the control's key, and a key another control has is left to both.
TEST(TitleBindings, ACapturedKeyIsStoredWhateverKeyItIs) {
  KeyBindingsKept restore;
  TitleMenu m;
  open_option_page(m, 9);
  auto label = [&](int r) { return find(m.title, type_id::MenuElement, alt::MenuElement::element_id, -(r + 400)); };
  ASSERT_NE(label(11), nullptr);
  EXPECT_FALSE(m.title.text(*label(3), alt::MenuElement::text).empty());
  const int left = key_binding(2);
  auto capture = [&](int taken) {
    m.scene().set_int("selection", 3);
    m.update("confirm");
    EXPECT_EQ(value(*label(3), alt::MenuElement::advance), 1);
    EXPECT_EQ(m.title.f.state<StartGroupFlags>().input_group_on, 0);
    for (int i = 0; i < 7; ++i) m.update();
    EXPECT_FALSE(is_capturing_key_binding());
    m.update();
    EXPECT_TRUE(is_capturing_key_binding());
    // The runtime takes the next key pressed and ends the capture.
    set_key_binding(3, taken);
    set_key_binding_capture(ControlBindings::kNoKeyCapture);
    for (int i = 0; i < 12; ++i) m.update();
    EXPECT_EQ(m.title.f.state<StartGroupFlags>().input_group_on, 1);
    EXPECT_FALSE(m.scene().has("make_a_setting"));
  };
  capture(SDLK_q);
  EXPECT_EQ(key_binding(3), SDLK_q);
  EXPECT_EQ(m.title.settings().get_string("controller"), keyboard_settings_string());
  ASSERT_NE(label(3), nullptr) << "the labels are made again";
  capture(SDLK_ESCAPE);
  EXPECT_EQ(key_binding(3), SDLK_ESCAPE);
  EXPECT_EQ(m.title.settings().get_string("controller"), keyboard_settings_string());
  capture(left);
  EXPECT_EQ(key_binding(3), left);
  EXPECT_EQ(key_binding(2), left);
}

// F2, the developer's way in: from the idle main page to the developer page (no row leads there),
// and nowhere else: not on another page, not while a choice's clock runs.
TEST(TitleMenu, F2OpensTheDeveloperPageOnlyFromTheIdleMainPage) {
  auto press_f2 = [](TitleMenu& m) {
    m.title.key_down(SDLK_F2);
    m.update();
    m.title.key_up(SDLK_F2);
    // The key list as the next two passes leave it: released, then gone.
    game_manager().keys.update();
    game_manager().keys.update();
  };
  TitleMenu idle;
  press_f2(idle);
  EXPECT_EQ(idle.key("menu"), title::menu_family::title_pages);
  EXPECT_EQ(idle.key("menu2"), title::title_page::developer);
  EXPECT_EQ(idle.key("slides"), 5);
  EXPECT_EQ(idle.key("selection"), 0);
  EXPECT_EQ(global_number(idle.title.f, global_value::debug_mode), 1) << "the developer page's build";

  TitleMenu choosing;
  choosing.press("confirm", 1);  // Load Game's clock runs
  press_f2(choosing);
  EXPECT_EQ(choosing.key("menu2"), title::title_page::main);
  EXPECT_EQ(global_number(choosing.title.f, global_value::debug_mode), 0);

  TitleMenu options;
  options.down(), options.down();
  options.choose();
  options.update();
  ASSERT_EQ(options.key("menu2"), title::title_page::options);
  press_f2(options);
  EXPECT_EQ(options.key("menu"), title::menu_family::option_pages);
  EXPECT_EQ(options.key("menu2"), title::title_page::options);
}

}  // namespace

namespace title_menu_test {

// The title as a player meets it, whole passes with keys: the logos and the intro skipped (Escape
// held and Space), then the main page.
struct PlayedTitle {
  LevelFixture title{LevelStart::title};
  PlayedTitle() {
    title.run(40);
    title.key_down(SDLK_ESCAPE);
    title.tap_key(SDLK_SPACE);
    title.run(2);
    title.key_up(SDLK_ESCAPE);
    title.run(60);
  }
  void tap(int key, int then_passes) {
    title.tap_key(key);
    title.run(then_passes);
  }
  // The glyphs of a page's row labels (value 12 from -1 down) that a player sees.
  int shown_label_glyphs() {
    int shown = 0;
    for (FrameObject* g : title.all(type_id::TextBoxPiece)) {
      const double owner = value(*g, alt::TextBoxPiece::owner_id);
      shown += !g->is_destroyed() && g->is_visible() && owner < 0 && owner > -100 ? 1 : 0;
    }
    return shown;
  }
};

// Every way back to a title page shows that page's rows again: from the load list (Escape), from
// the options page (Escape) and from the difficulty page (its back row).
TEST(TitleMenuPlayed, ThePageShowsAgainAfterEveryWayBack) {
  PlayedTitle t;
  Hashtable& s = t.title.scene();
  ASSERT_EQ(s.get_number("menu"), 0);
  ASSERT_EQ(s.get_number("menu2"), 0);
  const int main_page = t.shown_label_glyphs();
  ASSERT_GT(main_page, 0) << "the main page's rows are shown";
  t.tap(SDLK_RETURN, 90);  // row 0: the load list
  ASSERT_EQ(s.get_number("menu"), 3);
  t.tap(SDLK_ESCAPE, 90);
  EXPECT_EQ(s.get_number("menu"), 0);
  EXPECT_EQ(s.get_number("menu2"), 0);
  EXPECT_EQ(t.shown_label_glyphs(), main_page) << "back from the load list";
  for (int i = 0; i < 2; ++i) t.tap(SDLK_DOWN, 5);
  t.tap(SDLK_RETURN, 60);  // row 2: the options
  ASSERT_EQ(s.get_number("menu2"), 3);
  t.tap(SDLK_ESCAPE, 60);
  EXPECT_EQ(s.get_number("menu2"), 0);
  EXPECT_EQ(t.shown_label_glyphs(), main_page) << "back from the options";
  t.tap(SDLK_DOWN, 5);  // every way back puts the cursor on row 0
  t.tap(SDLK_RETURN, 60);  // row 1: the difficulty page, on its row 1
  ASSERT_EQ(s.get_number("menu2"), 5);
  for (int i = 0; i < 2; ++i) t.tap(SDLK_DOWN, 5);
  t.tap(SDLK_RETURN, 60);  // its last row: back
  EXPECT_EQ(s.get_number("menu2"), 0);
  EXPECT_EQ(t.shown_label_glyphs(), main_page) << "back from the difficulty page";
}

}  // namespace
