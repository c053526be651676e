// The pause menu's three tabs as a player meets them: the main page with its objective, status
// rows and map; the boss rush's single option; the quit question; the tool page's list of tools
// and descriptions; the key items page's counts, tweaks and key items.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/menus/menu_test_support.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace pause_pages_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace menu_test;

FrameObject& location(LevelFixture& level) { return level.first(type_id::LocationObject); }

std::vector<FrameObject*> elements(LevelFixture& level, double id) {
  std::vector<FrameObject*> out;
  for (FrameObject* o : level.all(type_id::MenuElement)) {
    if (level.value(*o, alt::MenuElement::element_id) == id && !o->is_destroyed()) out.push_back(o);
  }
  return out;
}

std::vector<FrameObject*> textboxes(LevelFixture& level, double first, double last) {
  std::vector<FrameObject*> out;
  for (FrameObject* o : level.all(type_id::Textbox)) {
    const double id = level.value(*o, alt::Textbox::box_id);
    if (id <= first && id >= last) out.push_back(o);
  }
  return out;
}

// The cursor piece and the option piece `id` of the open page.
std::pair<Sprite*, Sprite*> cursor_and_option(LevelFixture& level, double id) {
  std::pair<Sprite*, Sprite*> found{nullptr, nullptr};
  for (Sprite* p : menu_pieces(level)) {
    if (level.value(*p, alt::HudPiece::MenuPiece::speed) == -1) found.first = p;
    if (level.value(*p, alt::HudPiece::piece_id) == id) found.second = p;
  }
  return found;
}

// The Level started in an area, then a page opened by its "newpause".
void open_page(LevelFixture& level, double page, const char* area = "house", double minimap = 1) {
  hud_test::start(level);
  level.text(location(level), alt::LocationObject::area) = area;
  level.value(location(level), alt::LocationObject::minimap) = minimap;
  level.scene().set_double_if_absent("newpause", page);
  level.run(kUntilChoices);
}

// The main page: the objective from the saved "objective", the area's name as the title, the three
// tab labels, the status rows (no exploration row in the three areas without one, or without a
// map), and the page's pieces.
TEST(PausePages, MainPageShowsObjectiveTitleLabelsAndStatusRows) {
  struct Case {
    const char* area;
    double minimap;
    size_t rows;
  };
  for (const Case& c : {Case{"house", 1, 5}, Case{"city", 1, 4}, Case{"strait", 1, 4}, Case{"house", 0, 4}}) {
    LevelFixture level{LevelStart::game};
    hud_test::start(level);
    level.story().set_double("objective", 4100);
    level.story().set_double_if_absent(std::string(c.area) + "_loot", 0);  // a loot record: its row stays
    level.global_text(global_text::area_name_text) = "3601";
    level.global(global_value::play_clock_hours) = 2;
    open_page(level, 25, c.area, c.minimap);
    EXPECT_EQ(pause_code(level), 26);
    EXPECT_EQ(textboxes(level, -500, -504).size(), c.rows) << c.area << c.minimap;
    EXPECT_EQ(level.value(*textboxes(level, -500, -500).at(0), alt::Textbox::text_id), 2);  // the play clock's hours
    ASSERT_EQ(elements(level, -550).size(), 1u);
    EXPECT_EQ(level.value(*elements(level, -550)[0], alt::MenuElement::text_id), 4100);
    EXPECT_EQ(level.value(*elements(level, -552)[0], alt::MenuElement::text_id), 3601);
    const double labels[] = {3558, 3557, 3559};
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(elements(level, -560 - i).size(), 1u);
      EXPECT_EQ(level.value(*elements(level, -560 - i)[0], alt::MenuElement::text_id), labels[i]);
    }
    // Header and option trios, banner, info panel, cursor, objective piece and side panel.
    EXPECT_EQ(menu_pieces(level).size(), 11u);
    EXPECT_TRUE(has(level, "drawingmap"));
  }
}

// The exploration row is the figure beside the header's right end (122 right of the view's centre,
// 90 down); in an area whose map draws no cells it reads 1 (the least share shown), not a lone 0.
TEST(PausePages, ExplorationFigureBesideTheHeaderReadsAtLeastOne) {
  LevelFixture level{LevelStart::game};
  hud_test::start(level);
  open_page(level, 25, "house", 1);
  const std::vector<FrameObject*> row = textboxes(level, -504, -504);
  ASSERT_EQ(row.size(), 1u);
  const FrameObject& view = level.first(type_id::ViewAnchor);
  EXPECT_EQ(row[0]->exact_x, view.exact_x + level.global(global_value::view_width) / 2 + 122);
  EXPECT_EQ(row[0]->exact_y, view.exact_y + 90);
  EXPECT_EQ(level.value(*row[0], alt::Textbox::text_id), 1);
}

// The cursor stands under the option of its row; from clock 50 that option sends out a pulse ring
// every quarter second.
TEST(PausePages, CursorStandsUnderTheChosenOptionWhichPulses) {
  LevelFixture level{LevelStart::game};
  open_page(level, 25);
  const auto [cursor, option] = cursor_and_option(level, 5);
  ASSERT_NE(cursor, nullptr);
  ASSERT_NE(option, nullptr);
  level.run(30);
  EXPECT_EQ(cursor->exact_y, option->exact_y + 12);
  EXPECT_EQ(cursor->get_angle(), 270);
  EXPECT_EQ(level.value(*cursor, alt::HudPiece::MenuPiece::axis), 1);
  std::set<uint32_t> before, rings;
  for (Sprite* ring : hud_test::pieces(level, hud_piece_kind::pulse_ring)) before.insert(ring->serial());
  for (int i = 0; i < 60; ++i) {
    level.step();
    for (Sprite* ring : hud_test::pieces(level, hud_piece_kind::pulse_ring)) {
      if (before.count(ring->serial()) == 0) rings.insert(ring->serial());
    }
  }
  EXPECT_EQ(rings.size(), 4u);  // one a quarter second
}

// The boss rush: no map, one option (quit, row 0) on the right option's piece (6), which carries
// the quit label and the cursor; its confirm asks the question, shown over the two icons as on
// the other tabs; back from it returns to row 0.
TEST(PausePages, BossRushHasOnlyTheQuitOptionWithItsLabelAndQuestion) {
  LevelFixture level{LevelStart::game};
  hud_test::start(level);
  level.story().set_double_if_absent("bossrush", 1);
  open_page(level, 25);
  EXPECT_EQ(key(level, "choicemenu"), 0);
  EXPECT_EQ(key(level, "choicemenulimit"), 0);
  EXPECT_EQ(level.value(location(level), alt::LocationObject::minimap), 0);
  EXPECT_FALSE(has(level, "drawingmap"));
  EXPECT_TRUE(elements(level, -560).empty());
  EXPECT_TRUE(elements(level, -561).empty());
  ASSERT_EQ(elements(level, -562).size(), 1u);
  FrameObject& label = *elements(level, -562)[0];
  EXPECT_EQ(level.value(label, alt::MenuElement::text_id), 3559);
  EXPECT_EQ(level.value(*elements(level, -550)[0], alt::MenuElement::text_id), 4229);
  EXPECT_EQ(menu_pieces(level).size(), 4u);  // side panel, the right option, banner, cursor
  const auto [cursor, option] = cursor_and_option(level, 6);
  ASSERT_NE(cursor, nullptr);
  ASSERT_NE(option, nullptr);
  level.run(30);
  // The label stands on the option, 8 below its middle; the cursor 12 below it.
  const FrameObject& view = level.first(type_id::ViewAnchor);
  EXPECT_EQ(level.value(label, alt::MenuElement::offset_x),
            option->exact_x - view.exact_x - 0.5 * level.value(label, alt::MenuElement::width));
  EXPECT_EQ(level.value(label, alt::MenuElement::offset_y), option->exact_y - view.exact_y + 8);
  EXPECT_EQ(cursor->exact_x, option->exact_x);
  EXPECT_EQ(cursor->exact_y, option->exact_y + 12);
  level.step(control_bit::confirm);
  level.run(3);
  EXPECT_EQ(key(level, "whatmenu"), 1);
  EXPECT_EQ(level.value(*elements(level, -601)[0], alt::MenuElement::offset_x), 808);
  EXPECT_EQ(level.value(*elements(level, -601)[0], alt::MenuElement::offset_y), 454);
  level.step(control_bit::cancel);
  level.run(3);
  EXPECT_EQ(key(level, "whatmenu"), 0);
  EXPECT_EQ(key(level, "choicemenu"), 0);
  EXPECT_EQ(key(level, "choicemenulimit"), 0);
  EXPECT_EQ(level.value(*elements(level, -601)[0], alt::MenuElement::offset_y), 800);
}

// The quit question: "no" returns to the tab's quit row in the same update; "yes" leaves for the
// title with the debug mode off.
TEST(PausePages, QuitQuestionNoReturnsYesLeavesForTheTitle) {
  for (bool yes : {false, true}) {
    LevelFixture level{LevelStart::game};
    open_page(level, 23);
    level.global(global_value::debug_mode) = 1;
    level.step(control_bit::right);
    level.run(3);
    level.step(control_bit::confirm);
    level.run(3);
    ASSERT_EQ(key(level, "whatmenu"), 1);
    EXPECT_EQ(level.value(*elements(level, -601)[0], alt::MenuElement::offset_x), 808);
    EXPECT_EQ(level.value(*elements(level, -601)[0], alt::MenuElement::offset_y), 454);
    if (yes) {
      level.step(control_bit::right);
      level.run(3);
    }
    level.step(control_bit::confirm);
    if (!yes) {
      EXPECT_EQ(key(level, "whatmenu"), 0);
      EXPECT_EQ(key(level, "choicemenu"), 2);
      EXPECT_FALSE(has(level, "choiceback"));
      continue;
    }
    EXPECT_TRUE(has(level, "quitgame"));
    EXPECT_EQ(level.global(global_value::debug_mode), 0);
    level.step();
    ASSERT_FALSE(level.frame_changes().empty());
    EXPECT_EQ(level.frame_changes().back(), 0);
  }
}

// The tool page lists the tools owned down a column (the wrench first, then the bullet kinds),
// describes the one under its cursor and steps once per press, wrapping at both ends.
TEST(PausePages, ToolPageListsToolsAndDescribesTheChosenOne) {
  LevelFixture level{LevelStart::game};
  hud_test::start(level);
  level.story().set_string("tools", "1,0,0,0,");
  level.story().set_double("wrenchplus", 2);
  level.story().set_string("bullets", "0,1,1,0,");
  open_page(level, 21);
  EXPECT_EQ(key(level, "choicemenulimit2"), 2);
  std::vector<Sprite*> icons;
  for (Sprite* p : menu_pieces(level)) {
    if (level.value(*p, alt::HudPiece::MenuPiece::speed) == -4) icons.push_back(p);
  }
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_EQ(icons[0]->get_frame(), 7);  // the wrench at upgrade 2
  EXPECT_EQ(level.value(*icons[1], alt::HudPiece::piece_id), 1);
  EXPECT_EQ(level.value(*icons[1], alt::HudPiece::MenuPiece::axis), 2);
  EXPECT_EQ(icons[1]->exact_y, icons[0]->exact_y + 36);
  ASSERT_EQ(elements(level, -570).size(), 1u);
  EXPECT_EQ(level.value(*elements(level, -570)[0], alt::MenuElement::text_id), 3575);
  EXPECT_FALSE(has(level, "toolchoice"));

  const int before = hud_test::sounds_played(level, 3, 40);
  level.step(control_bit::down);
  level.run(3, control_bit::down);  // held: no repeat
  EXPECT_EQ(key(level, "choicemenu2"), 1);
  EXPECT_EQ(hud_test::sounds_played(level, 3, 40), before + 1);
  std::vector<FrameObject*> shown;
  for (FrameObject* e : elements(level, -570)) {
    if (level.value(*e, alt::MenuElement::advance) != 2) shown.push_back(e);
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(level.value(*shown[0], alt::MenuElement::text_id), 3573);
  level.run(2);
  level.step(control_bit::up);
  level.run(2);
  level.step(control_bit::up);
  level.run(2);
  EXPECT_EQ(key(level, "choicemenu2"), 2);  // wrapped past the top
}

// A bullet kind is owned when its field is above 0; the wrench's field is read as a whole number.
TEST(PausePages, ToolPageCountsAFieldAboveZeroAsABulletKindOwned) {
  LevelFixture level{LevelStart::game};
  hud_test::start(level);
  level.story().set_string("tools", "0.5,0,0,0,");
  level.story().set_string("bullets", "0,0.5,0,0,");
  open_page(level, 21);
  EXPECT_EQ(key(level, "choicemenulimit2"), 0) << "one icon: the second bullet kind";
}

TEST(PausePages, ToolPageWithNoToolHasAnEmptyList) {
  LevelFixture level{LevelStart::game};
  hud_test::start(level);
  level.story().set_string("bullets", "0,0,0,0,");
  open_page(level, 21);
  EXPECT_EQ(key(level, "choicemenulimit2"), -1);
  level.step(control_bit::down);
  level.run(2);
  EXPECT_EQ(key(level, "choicemenu2"), 0);
  level.step(control_bit::up);
  level.run(2);
  EXPECT_EQ(key(level, "choicemenu2"), -1);
}

// The key items page: component counts limited to 0..99 (the small ones marked), a tweak icon per
// tweak with a level badge from level 2, and the key items carried in display rows with no gaps.
TEST(PausePages, KeyItemsPageShowsCountsTweaksAndKeyItems) {
  LevelFixture level{LevelStart::game};
  hud_test::start(level);
  Array& inventory = *level.f.first_data<Array>(type_id::InventoryTable);
  const double counts[] = {150, -3, 5, 12};
  for (int n = 0; n < 4; ++n) inventory.set_double3(4, n + 1, 1, counts[n]);
  inventory.set_double3(5, 3, 1, 2);
  inventory.set_double3(5, 7, 1, 4);
  Array& tweaks = *level.f.first_data<Array>(type_id::TweakTable);
  tweaks.set_double3(1, 2, 1, 1);
  tweaks.set_double3(1, 3, 1, 4);
  level.f.first_data<TextHolder>(type_id::KeyItemIconList)->text = "4001,4002,4003,4004";
  open_page(level, 23);

  const double shown[] = {99, 0, 5, 12};
  const double small[] = {0, 1, 1, 0};
  for (int n = 0; n < 4; ++n) {
    std::vector<FrameObject*> box = textboxes(level, -500 - n, -500 - n);
    ASSERT_EQ(box.size(), 1u) << n;
    EXPECT_EQ(level.value(*box[0], alt::Textbox::text_id), shown[n]) << n;
    EXPECT_EQ(level.value(*box[0], alt::Textbox::below_ten), small[n]) << n;
  }
  std::vector<FrameObject*> owned_icons, badges;
  for (FrameObject* o : level.all(type_id::PromptIcon)) {
    if (level.value(*o, alt::PromptIcon::kind) != 0) continue;
    Sprite& s = sprite_of(*o);
    if (s.animation_is("Tweaks") && o->color.r == 255) owned_icons.push_back(o);
    if (!s.animation_is("Tweaks")) badges.push_back(o);
  }
  EXPECT_EQ(owned_icons.size(), 2u);
  ASSERT_EQ(badges.size(), 1u);  // level 1 has none; level 4 shows the highest badge
  EXPECT_EQ(sprite_of(*badges[0]).get_frame(), 3);
  EXPECT_EQ(level.value(*badges[0], alt::PromptIcon::slot), 1);

  ASSERT_EQ(elements(level, -570).size(), 1u);
  ASSERT_EQ(elements(level, -571).size(), 1u);
  EXPECT_EQ(level.value(*elements(level, -570)[0], alt::MenuElement::text_id), 4002);
  EXPECT_EQ(level.value(*elements(level, -571)[0], alt::MenuElement::text_id), 4004);
  EXPECT_TRUE(elements(level, -572).empty());
}

// A key item carried in several inventory rows (start point 9's three hand-overs of key item 4)
// takes a display row for each of them, in inventory order, each with its icon and its name.
TEST(PausePages, KeyItemsPageGivesEachInventoryRowItsOwnRow) {
  LevelFixture level{LevelStart::game};
  hud_test::start(level);
  Array& inventory = *level.f.first_data<Array>(type_id::InventoryTable);
  for (const int row : {1, 2, 5}) inventory.set_double3(5, row, 1, 4);
  inventory.set_double3(5, 3, 1, 2);
  level.f.first_data<TextHolder>(type_id::KeyItemIconList)->text = "4001,4002,4003,4004";
  open_page(level, 23);

  const double names[] = {4004, 4004, 4002, 4004};
  for (int shown = 0; shown < 4; ++shown) {
    ASSERT_EQ(elements(level, -570 - shown).size(), 1u) << shown;
    EXPECT_EQ(level.value(*elements(level, -570 - shown)[0], alt::MenuElement::text_id), names[shown]) << shown;
  }
  EXPECT_TRUE(elements(level, -574).empty());
  int icons = 0;
  for (FrameObject* o : level.all(type_id::HudPiece)) icons += sprite_of(*o).animation_is("keyitem") ? 1 : 0;
  EXPECT_EQ(icons, 4);
}

// Each tab's rows go to the other tabs; row 2 asks the quit question.
TEST(PausePages, TabRowsLeadToTheOtherTabs) {
  struct Case {
    double page;
    double row;
    double next;
  };
  for (const Case& c : {Case{25, 0, 23}, Case{25, 1, 21}, Case{21, 0, 23}, Case{21, 1, 25}, Case{23, 0, 21}, Case{23, 1, 25}}) {
    LevelFixture level{LevelStart::game};
    open_page(level, c.page);
    if (c.row == 0) {
      level.step(control_bit::left);
      level.run(3);
    }
    level.step(control_bit::confirm);
    level.run(20);
    EXPECT_EQ(key(level, "newpause"), c.next) << c.page << " row " << c.row;
  }
}

}  // namespace
