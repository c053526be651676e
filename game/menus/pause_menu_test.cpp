// The pause menu as a player meets it: the pause control opens the main page, the cursor and the
// confirm and back controls move through the tabs and the quit question, and the pause closes with
// its sounds, the music back up and the backdrop faded.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/menus/menu_test_support.h"
#include "game/objects/alterable_names/interface.h"

namespace pause_menu_test {

using level_test::LevelFixture;
using namespace menu_test;

// The pause codes of `passes` passes, one per pass, with these controls in the first.
std::vector<double> codes_over(LevelFixture& level, int passes, int first_controls = 0) {
  std::vector<double> codes;
  for (int i = 0; i < passes; ++i) {
    level.step(i == 0 ? first_controls : 0);
    codes.push_back(pause_code(level));
  }
  return codes;
}

int count_of(const std::vector<double>& codes, double code) {
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

// N -> N + 1 when the page builds; a back press ends it; -1 for one pass when the backdrop has
// faded; 0 and play again. Each closing sound once, the music back up, nothing of the page left.
TEST(PauseMenu, PauseControlOpensTheMainPageAndBackClosesIt) {
  LevelFixture level{level_test::LevelStart::game};
  open_pause_menu(level);
  EXPECT_EQ(pause_code(level), 26);
  EXPECT_EQ(key(level, "newpause"), pause_page::main);
  EXPECT_EQ(key(level, "lower_volume"), 1);
  EXPECT_FALSE(level.flag(level_flag::world));
  level.run(kUntilChoices);
  // Header and option trios, objective banner and piece, info panel, cursor, side panel.
  EXPECT_EQ(menu_pieces(level).size(), 11u);
  EXPECT_EQ(level.all(type_id::ScrollingPattern).size(), 1u);
  EXPECT_EQ(level.all(type_id::ButtonPrompt).size(), 4u);

  const std::vector<double> codes = codes_over(level, 30, control_bit::cancel);
  EXPECT_EQ(hud_test::sounds_played(level, 128, 39), 1);  // the back sound, channel 40 counted from 1
  EXPECT_EQ(hud_test::sounds_played(level, 80), 1);       // the page ends
  EXPECT_EQ(hud_test::sounds_played(level, 126), 1);      // the pause closes
  EXPECT_EQ(count_of(codes, 26), 21);  // 15 ticks of flying pieces (from 1), 7 of fading backdrop
  EXPECT_EQ(count_of(codes, -1), 1);
  EXPECT_EQ(codes.back(), 0);
  EXPECT_TRUE(level.flag(level_flag::world));
  EXPECT_EQ(key(level, "lower_volume"), 0);
  for (const char* gone : {"newpause", "endpause", "endpause2", "menucreation", "choiceback", "menubackdrop"}) {
    EXPECT_FALSE(has(level, gone)) << gone;
  }
  EXPECT_TRUE(menu_pieces(level).empty());
  EXPECT_TRUE(level.all(type_id::ScrollingPattern).empty());
  EXPECT_TRUE(level.all(type_id::ButtonPrompt).empty());

  level.run(10);  // the back press does not open the pause again
  EXPECT_EQ(pause_code(level), 0);
}

// The cursor starts on row 1 of the three tabs' rows; confirming it goes to the tools page, whose
// page builds in the update after the switch; the backdrop stays for the next page.
TEST(PauseMenu, ConfirmGoesToTheChosenTab) {
  LevelFixture level{level_test::LevelStart::game};
  open_pause_menu(level);
  level.run(kUntilChoices);
  EXPECT_EQ(key(level, "choicemenu"), 1);
  const std::vector<double> codes = codes_over(level, 20, control_bit::confirm);
  EXPECT_EQ(hud_test::sounds_played(level, 127, 39), 1);
  EXPECT_EQ(count_of(codes, 21), 1);  // the switch, then the tools page builds
  EXPECT_EQ(codes.back(), 22);
  EXPECT_EQ(key(level, "newpause"), pause_page::tools);
  EXPECT_FALSE(has(level, "endpause"));
  EXPECT_EQ(hud_test::sounds_played(level, 126), 0);
  EXPECT_EQ(level.all(type_id::ScrollingPattern).size(), 1u);

  // Left goes back to row 0 (the tools page's list is across), which is the key items page.
  level.run(kUntilChoices);
  level.step(control_bit::left);
  level.run(3);
  EXPECT_EQ(key(level, "choicemenu"), 0);
  codes_over(level, 20, control_bit::confirm);
  EXPECT_EQ(key(level, "newpause"), pause_page::key_items);
  EXPECT_EQ(pause_code(level), 24);
}

// Row 2 asks the quit question: the side panel comes in to 758 pixels right of the view's left edge
// and sends out one pulse ring; a back press returns to the tab's row 2 and the panel leaves.
TEST(PauseMenu, QuitRowBringsTheSidePanelInAndBackSendsItAway) {
  LevelFixture level{level_test::LevelStart::game};
  open_pause_menu(level);
  level.run(kUntilChoices);
  level.step(control_bit::right);
  level.run(3);
  EXPECT_EQ(key(level, "choicemenu"), 2);
  level.step(control_bit::confirm);
  level.run(3);
  EXPECT_EQ(key(level, "whatmenu"), 1);
  EXPECT_EQ(key(level, "choicemenulimit"), 1);
  size_t rings = 0;
  for (int i = 0; i < 20; ++i) {
    level.step();
    rings = std::max(rings, hud_test::pieces(level, hud_piece_kind::pulse_ring).size());
  }
  EXPECT_EQ(rings, 1u);
  std::vector<Sprite*> panels;
  for (Sprite* p : menu_pieces(level)) {
    if (level.value(*p, alt::HudPiece::MenuPiece::speed) == -2) panels.push_back(p);
  }
  ASSERT_EQ(panels.size(), 1u);
  const double view_x = level.first(type_id::ViewAnchor).exact_x;
  EXPECT_EQ(panels[0]->exact_x, view_x + 758);

  level.step(control_bit::cancel);
  level.run(3);
  EXPECT_EQ(key(level, "whatmenu"), 0);
  EXPECT_EQ(key(level, "choicemenu"), 2);
  EXPECT_EQ(pause_code(level), 26);  // still the main page
  level.run(20);
  EXPECT_EQ(panels[0]->exact_x, view_x + level.global(global_value::view_width));
}

// Every page the menu group dispatches to builds once (N -> N + 1), ends on a back press (the
// notices and the demo's controls on the pause control) and closes the pause; the menu group leaves
// every selection as it found it.
// (The tweaks page's and the save page's back go on to the statue, page 15, and the tweak lore page
// leads only on to crafting: their tests are in tweaks_page_test.cpp and save_pages_test.cpp.)
TEST(PauseMenu, EveryPageBuildsOnceAndClosesOnBack) {
  struct Case {
    double page;
    int close;
  };
  const int back = control_bit::cancel;
  const int pause = control_bit::button_80;
  for (const Case& c : {Case{11, back}, Case{13, pause}, Case{15, back}, Case{19, pause}, Case{21, back}, Case{23, back},
                        Case{25, back}, Case{37, pause}}) {
    const double page = c.page;
    LevelFixture level{level_test::LevelStart::game};
    hud_test::start(level);
    level.scene().set_double_if_absent("newpause", page);
    level.step();
    EXPECT_EQ(pause_code(level), page + 1) << page;
    const int top = level.f.selection_stack.top();
    level.call([&] { run_menu_group(level.f); });
    EXPECT_EQ(level.f.selection_stack.top(), top) << page;
    level.run(kUntilChoices);
    const std::vector<double> codes = codes_over(level, 30, c.close);
    EXPECT_EQ(count_of(codes, -1), 1) << page;
    EXPECT_EQ(codes.back(), 0) << page;
    EXPECT_FALSE(has(level, "newpause")) << page;
  }
}

// A time scale of 0 during a pause does not freeze the menu: the page still ends and play resumes.
TEST(PauseMenu, TimeScaleZeroStillLetsThePauseEnd) {
  LevelFixture level{level_test::LevelStart::game};
  open_pause_menu(level);
  level.run(kUntilChoices);
  game_manager().time_scale = 0.0f;
  codes_over(level, 30, control_bit::cancel);
  EXPECT_EQ(pause_code(level), 0);
}

}  // namespace
