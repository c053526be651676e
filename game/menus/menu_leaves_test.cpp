// The menu leaves on their own: button prompts, backdrops, long lists and their window, yes/no
// prompts and tab confirmations, and the page layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/menu_test_support.h"
#include "game/menus/result_rows.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/backdrop.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/scenery.h"

namespace menu_leaves_test {

using level_test::LevelFixture;
using namespace menu_test;
using namespace alt::HudPiece::MenuPiece;

struct Leaves {
  LevelFixture level{level_test::LevelStart::game};
  FrameObject* view = nullptr;
  Leaves() {
    hud_test::start(level);
    view = &level.first(type_id::ViewAnchor);
    view->set_position(0, 0);
  }
  Sprite* place(int type, double x, double y) { return level.place(type, x, y, level_layer::hud); }
  Sprite* element(double id, double x = 0, double y = 0) {
    Sprite* o = place(type_id::MenuElement, x, y);
    level.value(*o, alt::MenuElement::element_id) = id;
    return o;
  }
  Sprite* icon(double group, double slot, double x = 0, double y = 0) {
    Sprite* o = place(type_id::PromptIcon, x, y);
    level.value(*o, alt::PromptIcon::kind) = group;
    level.value(*o, alt::PromptIcon::slot) = slot;
    return o;
  }
  Sprite* numbered_piece(double id, double x, double y) {
    Sprite* p = place_menu_piece(level, x, y);
    level.value(*p, alt::HudPiece::piece_id) = id;
    return p;
  }
  template <class Fn>
  void call(Fn fn) {
    level.call([&] { fn(level.f); });
  }
};

// The four prompts of a page by the input device: two "Extra" pictures, then confirm and back for
// the keyboard, the pad families, and swapped when confirm and back are swapped.
TEST(MenuLeaves, ButtonPromptStylesTable) {
  struct Case {
    double pad, device, controls;
    const char* family;
    int confirm_frame, back_frame;
  } cases[] = {
      {0, 0, 1, "kb", 5, 6}, {1, 0, 1, "xb", 5, 6}, {1, 1, 1, "ps", 5, 6}, {1, 2, 1, "kb", 5, 6}, {1, 0, -1, "xb", 6, 5},
  };
  for (const Case& c : cases) {
    Leaves t;
    t.level.global(global_value::pad_is_xbox) = c.pad;
    t.level.global(global_value::input_device_kind) = c.device;
    t.level.global(global_value::controls_mode) = c.controls;
    pause_code(t.level) = 26;
    t.call(create_button_prompts);
    std::vector<Sprite*> prompts;
    for (FrameObject* o : t.level.f.new_objects()) prompts.push_back(static_cast<Sprite*>(o));
    ASSERT_EQ(prompts.size(), 4u);
    const char* animations[] = {"Extra", "Extra", c.family, c.family};
    const int frames[] = {1, 2, c.confirm_frame, c.back_frame};
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(prompts[i]->animation_is(animations[i])) << c.family << " " << i;
      EXPECT_EQ(prompts[i]->get_frame(), frames[i]) << c.family << " " << i;
      EXPECT_EQ(prompts[i]->exact_x, -50);
      EXPECT_EQ(t.level.value(*prompts[i], alt::ButtonPrompt::index), i);
    }
    EXPECT_EQ(t.level.value(*prompts[3], alt::ButtonPrompt::row), 1);
  }
  Leaves t;  // "menuuu": no prompts
  pause_code(t.level) = 26;
  t.level.scene().set_double_if_absent("menuuu", 0);
  t.call(create_button_prompts);
  EXPECT_TRUE(t.level.f.new_objects().empty());
}

// Prompts show at once, and stand in the lower right corner (rows 34 apart, device buttons 34 to
// the right) a third of a second after they were made.
TEST(MenuLeaves, PromptsTakeTheirCorner) {
  Leaves t;
  Sprite* extra = t.place(type_id::ButtonPrompt, -50, 0);
  Sprite* device = t.place(type_id::ButtonPrompt, -50, 0);
  extra->set_animation("Extra");
  device->set_animation("kb");
  t.level.value(*device, alt::ButtonPrompt::row) = 1;
  for (Sprite* p : {extra, device}) p->set_visible(false);
  for (int update = 0; update < 19; ++update) t.call(place_menu_button_prompts);
  EXPECT_TRUE(extra->is_visible());
  EXPECT_EQ(extra->exact_x, -50);
  t.call(place_menu_button_prompts);
  EXPECT_EQ(extra->exact_x, 1200);
  EXPECT_EQ(extra->exact_y, 552);
  EXPECT_EQ(device->exact_x, 1234);
  EXPECT_EQ(device->exact_y, 586);
}

// Backdrops: the scroll wraps at 256 once per update; a pause backdrop fades in to 78 % (the title's
// to 90 %) and is then shown; an ending keeps a fading-in backdrop where it is; a dismissed one fades
// out in 0.1 s, its alpha never below 0.
TEST(MenuLeaves, BackdropsScrollFadeAndGo) {
  using namespace alt::ScrollingPattern;
  Leaves t;
  TiledBackdrop* pattern = t.level.place<TiledBackdrop>(type_id::ScrollingPattern, 30, 30, level_layer::hud);
  t.level.value(*pattern, scroll_offset) = 255.9;
  t.call(scroll_menu_backdrops);
  EXPECT_NEAR(t.level.value(*pattern, scroll_offset), 255.9 + 20.0 / 60 - 256, 1e-9);
  EXPECT_EQ(pattern->exact_x, 0);  // fitted to the view
  EXPECT_EQ(pattern->width, 1280);
  t.level.value(*pattern, scroll_offset) = 600;
  t.call(scroll_menu_pattern);
  EXPECT_EQ(t.level.value(*pattern, scroll_offset), 344);

  int updates = 1;
  while (t.level.value(*pattern, state) == 0 && updates < 30) {
    t.call(scroll_menu_backdrops);
    ++updates;
  }
  EXPECT_EQ(updates, 7);  // 78 % at 700 % a second
  EXPECT_EQ(t.level.value(*pattern, opacity), 78);

  Leaves title;
  TiledBackdrop* card = title.level.place<TiledBackdrop>(type_id::ScrollingPattern, 0, 0, level_layer::hud);
  title.level.scene().set_double_if_absent("menu", 3);
  for (int i = 0; i < 7; ++i) title.call(scroll_menu_backdrops);  // 90 % in 0.1 s
  EXPECT_EQ(title.level.value(*card, state), 1);
  EXPECT_EQ(title.level.value(*card, opacity), 90);

  Leaves ending;
  TiledBackdrop* held = ending.level.place<TiledBackdrop>(type_id::ScrollingPattern, 0, 0, level_layer::hud);
  ending.level.value(*held, opacity) = 20;
  ending.level.scene().set_double_if_absent("endpause", pause_page::none);
  ending.call(scroll_menu_backdrops);
  EXPECT_EQ(ending.level.value(*held, opacity), 20);

  t.level.value(*pattern, state) = 2;
  t.level.value(*pattern, opacity) = 100;
  int fading = 0;
  while (!pattern->is_destroyed() && fading < 30) {
    t.call(scroll_menu_backdrops);
    ++fading;
  }
  EXPECT_LE(fading, 7);  // 0.1 s
  EXPECT_TRUE(pattern->is_destroyed());
  EXPECT_EQ(pattern->color.a, 0);
}

// A long list of eight entries in its five-row window.
struct LongList : Leaves {
  std::vector<Sprite*> labels;
  std::vector<Sprite*> icons;
  FrameObject* counter = nullptr;
  Sprite* cursor = nullptr;
  explicit LongList(double first_shown, bool with_icons = true) {
    for (int n = 0; n < 8; ++n) {
      const double y = 326 + 50 * (n - first_shown);
      labels.push_back(element(-500 - n, 546, y));
      if (with_icons) icons.push_back(icon(0, n, 506, y - 34));
    }
    counter = level.place<FrameObject>(type_id::Textbox, 792, 326, level_layer::hud);
    level.value(*counter, alt::Textbox::link_code) = -500;
    cursor = place_menu_piece(level, 0, 0, menu::kCursorRole);
    Hashtable& scene = level.scene();
    scene.set_double_if_absent("choicemenucount2", 8);
    scene.set_double_if_absent("choicemenuscroll", 0);
    open_list(level, 0, 7);
  }
  // The cursor has just moved to `row` (by `move`, with the wrap mark `wrapped`) from window row
  // `window`.
  void step_to(double row, double move, double window, double wrapped = 0) {
    level.scene().set_double("choicemenu", row);
    level.scene().set_double("choicemenuscroll", window);
    level.value(*cursor, last_move) = move;
    level.value(*cursor, wrap) = wrapped;
    on_pieces(level, {cursor}, [&] { scroll_choice_menu(level.f); });
  }
  double scroll() { return key(level, "choicemenuscroll"); }
  double moved() { return level.global(global_value::scratch_toggle); }
};

TEST(MenuLeaves, LongListKeepsTheCursorInTheMiddleAndJumpsOnWraps) {
  {
    LongList t(0);  // entry 2 on window row 2 moves down: the list moves up instead
    const double y = t.labels[3]->exact_y;
    t.step_to(3, 1, 2);
    EXPECT_EQ(t.scroll(), 2);
    EXPECT_EQ(t.moved(), -50);
    EXPECT_EQ(t.labels[3]->exact_y, y - 50);
    EXPECT_EQ(t.level.value(*t.labels[3], alt::MenuElement::offset_y), y - 50);
    EXPECT_EQ(t.counter->exact_y, 326 - 50);
    EXPECT_EQ(t.cursor->exact_x, 546 - 64);
    EXPECT_EQ(t.cursor->exact_y, y - 50 - 12);
  }
  {
    LongList t(3);  // entry 5 to 6: near the end the cursor moves down the window
    t.step_to(6, 1, 2);
    EXPECT_EQ(t.scroll(), 3);
    EXPECT_EQ(t.moved(), 0);
  }
  {
    LongList t(3);  // the last entry wraps to entry 0: the list jumps 150 down
    const double y = t.labels[0]->exact_y;
    t.step_to(0, 1, 4, 1);
    EXPECT_EQ(t.scroll(), 0);
    EXPECT_EQ(t.moved(), 150);
    EXPECT_EQ(t.labels[0]->exact_y, y + 150);
    EXPECT_EQ(t.icons[0]->exact_y, y - 34 + 150);
    EXPECT_EQ(t.counter->exact_y, 326 + 150);
  }
  {
    LongList t(0);  // entry 0 wraps to the last: the list jumps 150 up
    t.step_to(7, -1, 0, -1);
    EXPECT_EQ(t.scroll(), 4);
    EXPECT_EQ(t.moved(), -150);
  }
  {
    LongList t(0, false);  // without the list's icons nothing scrolls
    t.step_to(3, 1, 2);
    EXPECT_EQ(t.scroll(), 3);
    EXPECT_EQ(t.moved(), 0);
  }
}

// The window shows labels from 294 to 544 below the view's top and icons from 274 to 524, both
// ends included; the arrows show while icons lie beyond; a used row greys, a hidden label stays so.
TEST(MenuLeaves, ListWindowAndArrows) {
  Leaves t;
  Sprite* at_end = t.element(-500, 0, 544);
  Sprite* past_end = t.element(-501, 0, 545);
  for (Sprite* e : {at_end, past_end}) e->color.a = 0;
  Sprite* icon_in = t.icon(0, 0, 0, 274);
  Sprite* icon_out = t.icon(0, 1, 0, 525);
  for (Sprite* i : {icon_in, icon_out}) i->set_visible(false);
  t.call(reveal_window_elements);
  t.call(reveal_window_icons);
  EXPECT_EQ(at_end->color.a, 255);
  EXPECT_EQ(past_end->color.a, 0);
  EXPECT_TRUE(icon_in->is_visible());
  EXPECT_FALSE(icon_out->is_visible());

  Sprite* down_arrow = t.numbered_piece(10, 0, 0);
  Sprite* up_arrow = t.numbered_piece(11, 0, 0);
  for (Sprite* a : {down_arrow, up_arrow}) a->set_visible(false);
  t.call(update_scroll_arrows);
  EXPECT_TRUE(down_arrow->is_visible());
  EXPECT_FALSE(up_arrow->is_visible());

  t.level.global(global_value::scratch_counter) = 2;  // row 1 is in use
  past_end->color.a = 200;
  t.call(mark_used_slot_row);
  EXPECT_EQ(icon_out->color.g, 101);
  EXPECT_EQ(icon_out->color.r, 0);
  EXPECT_EQ(past_end->color.a, 102);
  past_end->color.a = 0;
  t.call(mark_used_slot_row);
  EXPECT_EQ(past_end->color.a, 0);
}

// The yes/no prompt: on its second list the icons stand by the side panel; the chosen one is white
// and plays "Nope" or "Yep", the other grey on its still frame; a step pops the chosen icon to 1.5
// times its image width and it grows back to twice in 0.1 s. On list 2 nothing is placed or shown.
TEST(MenuLeaves, YesNoPrompt) {
  for (double list : {1.0, 2.0}) {
    Leaves t;
    place_menu_piece(t.level, 400, 300, menu::kSidePanelRole);  // the side panel
    Sprite* no = t.icon(3, 0, -80, 0);
    Sprite* yes = t.icon(3, 1, -80, 0);
    no->force_frame(9);
    yes->force_frame(10);
    for (Sprite* i : {no, yes}) {
      i->set_visible(false);
      hud::set_width(*i, 2 * i->image_width());
    }
    open_list(t.level, 1, 1, list);
    t.level.scene().set_double_if_absent("choicechanged", 1);
    auto draw = [&] {
      t.level.call([&] {
        SelectionGuard guard(t.level.f, type_id::PromptIcon, SelectionStart::select_all);
        draw_choice_list_a(t.level.f);
      });
    };
    draw();
    EXPECT_EQ(yes->is_visible(), list == 1);
    if (list == 1) {
      EXPECT_EQ(no->exact_x, 400 + 174);
      EXPECT_EQ(yes->exact_x, 400 + 174 + 74);
      EXPECT_EQ(yes->exact_y, 300 + 46);
      EXPECT_NEAR(yes->get_width(), 1.5 * yes->image_width() + yes->image_width() * 5.0 / 60, 1e-3);
    }
    EXPECT_TRUE(yes->animation_is("Yep"));
    EXPECT_EQ(yes->color.r, 255);
    EXPECT_TRUE(no->animation_is("Default"));
    EXPECT_EQ(no->get_frame(), 9);
    EXPECT_EQ(no->color.r, 102);
    t.level.scene().remove("choicechanged");
    for (int i = 0; i < 6; ++i) draw();
    EXPECT_EQ(yes->get_width(), 2 * yes->image_width());
    EXPECT_EQ(no->exact_x, list == 1 ? 574 : -80);
  }
}

// The tab bars of the tool and key items pages: rows 0 and 1 go to the other tabs, row 2 turns to
// the two-row quit question; a close already asked for is not overwritten.
TEST(MenuLeaves, TabConfirmTable) {
  struct Case {
    void (*confirm)(GameFrame&);
    double row;
    double endpause;  // -1: none
  } cases[] = {
      {menu_choice_confirm_b, 0, 23}, {menu_choice_confirm_b, 1, 25}, {menu_choice_confirm_b, 2, -1},
      {menu_choice_confirm_c, 0, 21}, {menu_choice_confirm_c, 1, 25}, {menu_choice_confirm_c, 2, -1},
  };
  for (const Case& c : cases) {
    Leaves t;
    open_list(t.level, 2, 2);
    t.level.scene().set_double_if_absent("choicemade0", c.row);
    t.call(c.confirm);
    EXPECT_FALSE(has(t.level, "choicemade0"));
    EXPECT_EQ(has(t.level, "endpause") ? key(t.level, "endpause") : -1, c.endpause);
    if (c.endpause < 0) {
      EXPECT_EQ(key(t.level, "whatmenu"), 1);
      EXPECT_EQ(key(t.level, "choicemenu"), 0);
      EXPECT_EQ(key(t.level, "choicemenulimit"), 1);
    }
  }
  Leaves t;
  t.level.scene().set_double_if_absent("endpause", pause_page::none);
  t.level.scene().set_double_if_absent("choicemade0", 0);
  t.call(menu_choice_confirm_b);
  EXPECT_EQ(key(t.level, "endpause"), pause_page::none);
}

// The objective page's layout: each row's label centred on its piece (row n is piece n + 4, label
// -560 - n), the band across the view, and from clock 30 the objective text 122 right of centre.
TEST(MenuLeaves, ObjectivePageLayout) {
  Leaves t;
  Sprite* row1 = t.numbered_piece(5, 500, 600);
  Sprite* label1 = t.element(-561);
  t.level.value(*label1, alt::MenuElement::width) = 100;
  Sprite* stray = t.element(-563);
  const double stray_x = t.level.value(*stray, alt::MenuElement::offset_x);
  Sprite* band = t.numbered_piece(7, 0, 0);
  FrameObject* objective = t.level.place<FrameObject>(type_id::Textbox, 5, 5, level_layer::hud);
  t.level.value(*objective, alt::Textbox::box_id) = -504;
  t.level.scene().set_double_if_absent("menucreation", 29);
  t.call(create_menu_page);
  EXPECT_EQ(t.level.value(*label1, alt::MenuElement::offset_x), 450);
  EXPECT_EQ(t.level.value(*label1, alt::MenuElement::offset_y), 608);
  EXPECT_EQ(t.level.value(*stray, alt::MenuElement::offset_x), stray_x);
  EXPECT_EQ(band->get_width(), 1280);
  EXPECT_EQ(t.level.value(*band, idle_kind), -98);
  EXPECT_EQ(objective->exact_x, 5);
  t.level.scene().set_double("menucreation", 30);
  t.call(create_menu_page);
  EXPECT_EQ(objective->exact_x, 762);
  EXPECT_EQ(objective->exact_y, 90);
  (void)row1;
}

// The key items page: names in two columns 320 apart in rows of 50 (-571 second column, -572 the
// second row); icons four to a row, 52 apart (the fifth starts the second row; from the fifteenth
// an empty icon hides); the items two to a row, 50 apart.
TEST(MenuLeaves, KeyItemsPageLayout) {
  Leaves t;
  t.numbered_piece(8, 100, 100);   // the icon grid's anchor
  t.numbered_piece(9, 200, 300);   // the list's anchor
  Sprite* first = t.element(-570);
  Sprite* second = t.element(-571);
  Sprite* third = t.element(-572);
  Sprite* icon4 = t.icon(0, 4);
  Sprite* icon14 = t.icon(0, 14);
  icon14->force_frame(1);
  Sprite* icon15 = t.icon(0, 15);
  icon15->force_frame(2);
  std::vector<Sprite*> items;
  for (double n : {0.0, 3.0, 5.0}) {
    Sprite* item = place_menu_piece(t.level, 0, 0, menu::kGridItemRole);
    t.level.value(*item, y_direction) = n;
    items.push_back(item);
  }
  t.call(layout_menu_page_elements);
  EXPECT_EQ(t.level.value(*first, alt::MenuElement::offset_x), 316);
  EXPECT_EQ(t.level.value(*first, alt::MenuElement::offset_y), 354);
  EXPECT_EQ(t.level.value(*second, alt::MenuElement::offset_x), 636);
  EXPECT_EQ(t.level.value(*second, alt::MenuElement::offset_y), 354);
  EXPECT_EQ(t.level.value(*third, alt::MenuElement::offset_y), 404);
  EXPECT_EQ(icon4->exact_x, 158);
  EXPECT_EQ(icon4->exact_y, 140 + 52);
  EXPECT_FALSE(icon14->is_visible());
  EXPECT_TRUE(icon15->is_visible());
  EXPECT_EQ(items[0]->exact_x, 300);
  EXPECT_EQ(items[0]->exact_y, 366);
  EXPECT_EQ(items[1]->exact_x, 620);
  EXPECT_EQ(items[1]->exact_y, 416);
  EXPECT_EQ(items[2]->exact_x, 620);
  EXPECT_EQ(items[2]->exact_y, 466);
}

// Page 10's stack-slot rows: with two slots owned, rows 4 and 5 show the owned frame and only the
// owned slots' icons move to their rows, each showing the tweak of its slot.
TEST(MenuLeaves, StackSlotRowsRefresh) {
  Leaves t;
  for (auto [k, v] : {std::pair{"stackslots", 2.0}, std::pair{"stackslot1", 7.0}}) {
    t.level.story().set_double_if_absent(k, v);
    t.level.story().set_double(k, v);
  }
  std::vector<Sprite*> rows;
  for (double id : {4.0, 5.0, 6.0}) rows.push_back(t.numbered_piece(id, 100 * id, 50));
  Sprite* slot0 = t.icon(1, 0, 1, 1);
  Sprite* slot2 = t.icon(1, 2, 1, 1);
  t.call(refresh_menu_hudpieces);
  EXPECT_EQ(rows[0]->get_frame(), 9);
  EXPECT_EQ(rows[1]->get_frame(), 9);
  EXPECT_NE(rows[2]->get_frame(), 9);
  EXPECT_TRUE(slot0->animation_is("Tweaks"));
  EXPECT_EQ(slot0->get_frame(), 7);
  EXPECT_EQ(slot0->exact_x, 396);
  EXPECT_EQ(slot0->exact_y, 24);
  EXPECT_EQ(slot2->exact_x, 1);
}

// Small leaves: page 10's purple tint (page 11 none); a slot's portraits show only inside the band
// (its lower end included); the tool marker's width while "toolchoice" exists; numbers below 10
// marked.
TEST(MenuLeaves, SmallLeaves) {
  Leaves t;
  Sprite* backdrop = t.place(type_id::HudPiece, 0, 0);
  t.level.scene().set_double_if_absent("newpause", pause_page::crafting);
  tint_by_pause_state(t.level.f, *backdrop);
  EXPECT_EQ(backdrop->color.g, 255);
  t.level.scene().set_double("newpause", pause_page::tweaks);
  tint_by_pause_state(t.level.f, *backdrop);
  EXPECT_EQ(backdrop->color.g, 2);

  Sprite* slot = t.numbered_piece(3, 0, 574);
  Sprite* portrait = t.place(type_id::DialoguePortrait, 0, 0);
  t.level.value(*portrait, alt::DialoguePortrait::owner_box_id) = 3;
  clip_slot_portraits(t.level.f, *slot);
  EXPECT_EQ(portrait->get_height(), 2 * portrait->image_height());
  slot->set_y(575);
  clip_slot_portraits(t.level.f, *slot);
  EXPECT_EQ(portrait->get_height(), 0);

  Sprite* marker = place_menu_piece(t.level, 0, 0);
  on_pieces(t.level, {marker}, [&] { size_tool_choice_marker(t.level.f); });
  EXPECT_EQ(marker->get_width(), marker->image_width());
  t.level.scene().set_double_if_absent("toolchoice", 1);
  on_pieces(t.level, {marker}, [&] { size_tool_choice_marker(t.level.f); });
  EXPECT_FLOAT_EQ(static_cast<float>(marker->get_width()), 1.3f * marker->image_width());

  FrameObject* nine = t.level.place<FrameObject>(type_id::Textbox, 0, 0, level_layer::hud);
  FrameObject* ten = t.level.place<FrameObject>(type_id::Textbox, 0, 0, level_layer::hud);
  t.level.value(*nine, alt::Textbox::text_id) = 9;
  t.level.value(*ten, alt::Textbox::text_id) = 10;
  t.call(mark_single_digit_textboxes);
  EXPECT_EQ(t.level.value(*nine, alt::Textbox::below_ten), 1);
  EXPECT_EQ(t.level.value(*ten, alt::Textbox::below_ten), 0);
}

}  // namespace

namespace menu_leaves_test {

// The play clock's rows: each selector takes its own number, a number below 10 (a negative one too)
// marks its row, and a number equal to its row's selector leaves the row as it was.
TEST(ResultRows, ThePlayClockFillsItsRowsAndMarksTheOneDigitNumbers) {
  struct Case {
    double selector;
    global_value::Index source;
    double number;
    double shown;
    double marked;
  };
  for (const Case& c : {Case{-500, global_value::play_clock_hours, 9, 9, 1}, Case{-500, global_value::play_clock_hours, 10, 10, 0},
                        Case{-501, global_value::play_clock_minutes, -3, -3, 1},
                        Case{-502, global_value::play_clock_seconds, 42, 42, 0},
                        Case{-502, global_value::play_clock_seconds, -502, 77, 0}}) {
    Leaves t;
    FrameObject* row = t.place(type_id::Textbox, 0, 0);
    FrameObject* other = t.place(type_id::Textbox, 0, 0);
    t.level.value(*row, alt::Textbox::box_id) = c.selector;
    t.level.value(*row, alt::Textbox::text_id) = 77;
    t.level.value(*row, alt::Textbox::below_ten) = 1;
    t.level.value(*other, alt::Textbox::box_id) = -503;
    t.level.value(*other, alt::Textbox::text_id) = 3;
    t.level.global(global_value::play_clock_hours) = 0;
    t.level.global(global_value::play_clock_minutes) = 0;
    t.level.global(global_value::play_clock_seconds) = 0;
    t.level.global(c.source) = c.number;
    t.call(fill_result_rows);
    EXPECT_EQ(t.level.value(*row, alt::Textbox::text_id), c.shown) << c.selector << " " << c.number;
    EXPECT_EQ(t.level.value(*row, alt::Textbox::below_ten), c.marked) << c.selector << " " << c.number;
    EXPECT_EQ(t.level.value(*other, alt::Textbox::text_id), 3);  // not a play-clock row
    EXPECT_EQ(t.level.value(*other, alt::Textbox::below_ten), 1);
  }
}

// The cursor under the chosen icon of row group 1 (4 right, 52 down) or 2 (2 right, 28 down); the
// tab state by the list; the description sent away with the confirmed row.
TEST(MenuLeaves, CursorTabsAndDescription) {
  Leaves t;
  open_list(t.level, 1, 1);
  t.icon(1, 0, 100, 200);
  t.icon(1, 1, 200, 200);
  t.icon(2, 1, 300, 400);
  Sprite* cursor = place_menu_piece(t.level, 0, 0, menu::kCursorRole);
  on_pieces(t.level, {cursor}, [&] { move_choice_cursor_b(t.level.f); });
  EXPECT_EQ(cursor->exact_x, 204);
  EXPECT_EQ(cursor->exact_y, 252);
  on_pieces(t.level, {cursor}, [&] { move_choice_cursor_c(t.level.f); });
  EXPECT_EQ(cursor->exact_x, 302);
  EXPECT_EQ(cursor->exact_y, 428);

  Sprite* panel = place_menu_piece(t.level, 0, 0, menu::kSidePanelRole);
  using alt::HudPiece::SidePanel::wanted;
  for (auto [list, state] : {std::pair{2.0, 1.0}, std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
    t.level.scene().set_double("whatmenu", list);
    on_pieces(t.level, {panel}, [&] { mark_menu_page_tabs(t.level.f); });
    EXPECT_EQ(t.level.value(*panel, wanted), state) << list;
  }

  Sprite* description = t.element(-551);
  t.call(clear_choice_made);  // no confirmed row: the description goes all the same
  EXPECT_EQ(t.level.value(*description, alt::MenuElement::advance), 2);
  t.level.value(*description, alt::MenuElement::advance) = 0;
  t.level.scene().set_double_if_absent("choicemade0", 1);
  t.call(clear_choice_made);
  EXPECT_FALSE(has(t.level, "choicemade0"));
  EXPECT_EQ(t.level.value(*description, alt::MenuElement::advance), 2);
  t.level.value(*description, alt::MenuElement::advance) = 0;
  t.call(mark_menu_element_551);
  EXPECT_EQ(t.level.value(*description, alt::MenuElement::advance), 2);
}

// The long list's arrows rest at 598 and 244 below the view's top on the first list and bounce
// towards the list on the others; the tool page's arrows follow its frame piece, and stay where
// they are without one.
TEST(MenuLeaves, ListArrows) {
  using alt::HudPiece::ListArrow::bounce;
  Leaves t;
  Sprite* lower = t.numbered_piece(10, 0, 0);
  Sprite* upper = t.numbered_piece(11, 0, 0);
  open_list(t.level, 0, 9);
  t.level.value(*lower, bounce) = 0.5;
  on_pieces(t.level, {lower, upper}, [&] { scroll_menu_page_y(t.level.f); });
  EXPECT_EQ(lower->exact_y, 598);
  EXPECT_EQ(upper->exact_y, 244);
  t.level.scene().set_double("whatmenu", 1);
  t.level.value(*lower, bounce) = 1.25;
  on_pieces(t.level, {lower, upper}, [&] { scroll_menu_page_y(t.level.f); });
  EXPECT_EQ(lower->exact_y, 598 - 20);
  EXPECT_EQ(t.level.value(*lower, bounce), 0.25);

  Sprite* frame = t.numbered_piece(7, 100, 100);
  Sprite* down = t.numbered_piece(9, 0, 0);
  Sprite* up = t.numbered_piece(10, 0, 0);
  on_pieces(t.level, {down, up}, [&] { move_tool_page_arrows(t.level.f); });
  EXPECT_EQ(down->exact_x, 0);  // no frame piece among them: they stay
  on_pieces(t.level, {frame, down, up}, [&] { move_tool_page_arrows(t.level.f); });
  const double b = 2.0 / 60;
  EXPECT_EQ(down->exact_x, 194);
  EXPECT_DOUBLE_EQ(down->exact_y, 100 + 350 - 16 * b);
  EXPECT_DOUBLE_EQ(up->exact_y, 100 - 16 + 16 * b);
}

// The purchase page's labels centre on their pieces while "gotelse1" exists.
TEST(MenuLeaves, PurchaseLabelsCentre) {
  Leaves t;
  Sprite* banner = place_menu_piece(t.level, 640, 300);
  Sprite* label = t.element(-552);
  t.level.value(*label, alt::MenuElement::width) = 200;
  const double before = t.level.value(*label, alt::MenuElement::offset_x);
  auto centre = [&] {
    on_pieces(t.level, {banner}, [&] {
      SelectionGuard guard(t.level.f, type_id::MenuElement, SelectionStart::select_all);
      keep_selected(t.level.f.instances(type_id::MenuElement), [&](FrameObject* o) { return o == label; });
      center_gotelse_prompt(t.level.f);
    });
  };
  centre();
  EXPECT_EQ(t.level.value(*label, alt::MenuElement::offset_x), before);
  t.level.scene().set_double_if_absent("gotelse1", 7);
  centre();
  EXPECT_EQ(t.level.value(*label, alt::MenuElement::offset_x), 540);
}

// A tweak row of the list: only for a tweak owned at least once, 50 pixels below the row before,
// numbered in the tweak table and added to "slotorder".
TEST(MenuLeaves, TweakChoiceRow) {
  Leaves t;
  Array* tweaks = t.level.f.first_data<Array>(type_id::TweakTable);
  ASSERT_NE(tweaks, nullptr);
  tweaks->set_double2(1, 5, 2);
  tweaks->set_double2(2, 5, 3600);
  Hashtable& scene = t.level.scene();
  scene.set_double_if_absent("choicemenucount2", 1);
  scene.set_string_if_absent("slotorder", "3,");
  t.level.global(global_value::scratch_counter) = 5;
  t.call(add_tweak_choice_row);
  std::vector<Sprite*> icons = t.level.created(type_id::PromptIcon);
  std::vector<Sprite*> names = t.level.created(type_id::MenuElement);
  ASSERT_EQ(icons.size(), 1u);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(icons[0]->exact_y, 342);
  EXPECT_FALSE(icons[0]->is_visible());
  EXPECT_EQ(t.level.value(*names[0], alt::MenuElement::element_id), -501);
  EXPECT_EQ(t.level.value(*names[0], alt::MenuElement::text_id), 3600);
  EXPECT_EQ(tweaks->get2(5, 5).as_number(), 1);
  EXPECT_EQ(scene.get_string("slotorder"), "3,5,");
  t.level.global(global_value::scratch_counter) = 6;  // not owned
  t.call(add_tweak_choice_row);
  EXPECT_EQ(t.level.created(type_id::PromptIcon).size(), 1u);
  EXPECT_EQ(scene.get_string("slotorder"), "3,5,");
}

}  // namespace
