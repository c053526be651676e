// The stack-slot page's leaves (its confirmed rows, screw cursor and row texts) and the long
// lists' window: rows outside it hide, used-up tweaks grey out.

#include <gtest/gtest.h>

#include <vector>

#include "game/menus/menu_test_support.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"

namespace stack_slot_and_list_rows_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace menu_test;

struct Leaves : LevelFixture {
  Leaves() : LevelFixture(LevelStart::bare) { view = place(type_id::ViewAnchor, 0, 1000); }
  Sprite* element(double id, double x = 0, double y = 0) {
    Sprite* e = place(type_id::MenuElement, x, y, 8);
    value(*e, alt::MenuElement::element_id) = id;
    return e;
  }
  FrameObject* view;
};

// Row 0 saves (page 17), row 1 makes a tweak (page 10); "endpause" keeps an earlier value; other
// rows do nothing.
TEST(StackSlotRows, ConfirmedRowPicksTheNextPage) {
  struct Case {
    double row;
    double endpause_before;  // -1: absent
    double endpause_after;   // -1: absent
    bool choice_kept;
  };
  for (const Case& c : {Case{0, -1, 17, false}, Case{1, -1, 10, false}, Case{1, 23, 23, false}, Case{2, -1, -1, true}}) {
    Leaves t;
    t.scene().set_double_if_absent("choicemade0", c.row);
    if (c.endpause_before >= 0) t.scene().set_double_if_absent("endpause", c.endpause_before);
    t.call(clear_menu_choice);
    EXPECT_EQ(t.scene().has("endpause"), c.endpause_after >= 0) << c.row;
    if (c.endpause_after >= 0) {
      EXPECT_EQ(t.scene().get_number("endpause"), c.endpause_after) << c.row;
    }
    EXPECT_EQ(t.scene().has("choicemade0"), c.choice_kept) << c.row;
  }
}

TEST(StackSlotRows, ScrewCursorAndRowTextsFollowTheirRows) {
  Leaves t;
  open_list(t, 1, 1);
  t.element(-550, 100, 1200);
  Sprite* second = t.element(-551, 300, 1260);
  t.value(*second, alt::MenuElement::width) = 40;
  Sprite* cursor = place_menu_piece(t, 0, 0, -1);
  on_pieces(t, {cursor}, [&] { animate_screw_cursor(t.f); });
  EXPECT_TRUE(cursor->animation_is("Screw"));
  EXPECT_EQ(cursor->exact_x, 290);
  EXPECT_EQ(cursor->exact_y, 1252);

  // Every text of the row is laid on the row piece, the one still leaving from before too.
  Sprite* leaving = t.element(-551, 700, 1400);
  t.value(*leaving, alt::MenuElement::advance) = 2;
  Sprite* row = place_menu_piece(t, 500, 1100);
  on_pieces(t, {row}, [&] { attach_menu_element_551(t.f); });
  for (Sprite* text : {second, leaving}) {
    EXPECT_EQ(t.value(*text, alt::MenuElement::offset_x), 500 - 0.5 * t.value(*text, alt::MenuElement::width) + 42);
    EXPECT_EQ(t.value(*text, alt::MenuElement::offset_y), 110);
  }
}

// Labels show between 294 and 544 below the view's top, icons between 274 and 524, row pieces
// between 324 and 574.
TEST(PauseListRows, OnlyRowsInsideTheWindowShow) {
  Leaves t;
  Sprite* above = t.element(-501, 0, 1244);
  Sprite* inside = t.element(-502, 0, 1294);
  Sprite* not_a_row = t.element(-550, 0, 1600);
  Sprite* icon_in = t.place(type_id::PromptIcon, 0, 1524, 8);
  Sprite* icon_out = t.place(type_id::PromptIcon, 0, 1530, 8);
  hud::set_rgb(*icon_in, 139, 0, 0);
  Sprite* row_in = hud_test::place_piece(t, hud_piece_kind::recipe_component_picture, 0, 1574);
  Sprite* row_out = hud_test::place_piece(t, hud_piece_kind::recipe_component_picture, 0, 1575);
  t.call(draw_pause_slots);
  EXPECT_EQ(above->color.a, 0);
  EXPECT_EQ(inside->color.a, 255);
  EXPECT_EQ(not_a_row->color.a, 255);
  EXPECT_TRUE(icon_in->is_visible());
  EXPECT_EQ(icon_in->color.r, 255);
  EXPECT_FALSE(icon_out->is_visible());
  EXPECT_TRUE(row_in->is_visible());
  EXPECT_FALSE(row_out->is_visible());
}

// A tweak whose two counts agree (and are above 0) greys out its row's icon and dims its label.
TEST(PauseListRows, UsedUpTweaksGreyOut) {
  struct Case {
    double owned, used;
    bool greyed;
  };
  for (const Case& c : {Case{2, 2, true}, Case{0, 0, false}, Case{2, 1, false}}) {
    Leaves t;
    Array* tweaks = t.place<Array>(type_id::TweakTable, 0, 0, 0);
    tweaks->set_double3(1, 4, 1, c.owned);
    tweaks->set_double3(4, 4, 1, c.used);
    tweaks->set_double3(5, 4, 1, 3);
    Sprite* icon = t.place(type_id::PromptIcon, 0, 0, 8);
    t.value(*icon, alt::PromptIcon::slot) = 3;
    Sprite* label = t.element(-503);
    t.global(global_value::scratch_counter) = 4;
    t.call(check_tweak_row_complete);
    EXPECT_EQ(icon->color.r == 139 && icon->color.g == 0, c.greyed) << c.owned << " " << c.used;
    EXPECT_EQ(label->color.a, c.greyed ? 102 : 255) << c.owned << " " << c.used;
  }
}

}  // namespace
