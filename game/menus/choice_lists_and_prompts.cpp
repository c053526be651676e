/*
 * Handles the yes/no prompts of the menus and the choices on a tab's list. Confirming a tab row
 * either writes the next page to "endpause" or opens the quit question, which reuses "choicemenu"
 * and "choicemenulimit" for its two answers and sets "whatmenu" to tell the lists apart.
 * draw_prompt_row then places, tints and resizes the icons, and the cursor functions put the
 * cursor under the chosen one. Most helpers act on the current selection, so the caller must have
 * selected the right icons, cursor or panel.
 */
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/tweaks_page.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// Rows of a tab's list: the two other tabs, then the quit prompt.
constexpr double kFirstTabRow = 0;
constexpr double kSecondTabRow = 1;
constexpr double kQuitRow = 2;

// The yes/no icons: "no" (place 0) and "yes" (place 1) stand 74 pixels apart, 174 right and 46
// down from the side panel; they rest at twice their image width, pop to 1.5 times on a step and
// grow back at 5 image widths a second.
constexpr double kIconSpacing = 74;
constexpr double kIconsDx = 174;
constexpr double kIconsDy = 46;
constexpr float kPopWidth = 1.5f;
constexpr double kGrowRate = 5;
constexpr int kNoIconFrame = 9;
constexpr int kYesIconFrame = 10;
constexpr uint8_t kChosenGrey = 255;
constexpr uint8_t kOtherGrey = 102;

// The cursor under a chosen icon: of row group 1 (4 right, 52 down) or row group 2 (2 right,
// 28 down).
constexpr double kSlotIcons = 1;
constexpr double kSlotCursorDx = 4;
constexpr double kSlotCursorDy = 52;
constexpr double kPurchaseIcons = 2;
constexpr double kPurchaseCursorDx = 2;
constexpr double kPurchaseCursorDy = 28;
// The tabs' quit question (row group 3) puts the cursor where the purchase prompt does.
constexpr double kQuitIcons = 3;

// The list on which a prompt row is placed and pops: the save page's question (1), the tweak
// page's purchase (2), the tabs' quit question (placed whenever the panel exists, pops on 1).
constexpr double kAskedOnList1 = 1;
constexpr double kAskedOnList2 = 2;
// A marker tested apart from "whatmenu", so the row is placed whichever list is active.
constexpr double kAnyList = -1;

constexpr double kBelowTen = 10;

bool has_animation(FrameObject& o, const char* name) { return sprite_of(o).animation_is(name); }

// The restart plays the animation from its beginning, so callers check that it is not already
// running.
void switch_animation(FrameObject& o, const char* name) {
  Sprite& s = sprite_of(o);
  s.set_animation(name);
  s.restart_animation();
}

void show_still(FrameObject& o, int frame) {
  Sprite& s = sprite_of(o);
  s.set_animation("Default");
  s.force_frame(frame);
}

// The cursor under the chosen icon of a row group, brought to the front.
void place_cursor_under(GameFrame& f, double group, double dx, double dy) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const double row = scene->get_number_cached(HT_SLOT(), "choicemenu");
  with_kept(
      f, type_id::PromptIcon, SelectionStart::select_all,
      [group, row](FrameObject& o) { return value(o, alt::PromptIcon::kind) == group && value(o, alt::PromptIcon::slot) == row; },
      [&](InstanceList&) {
        // Cursors and matching icons are paired in selection order.
        int k = 0;
        for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject* cursor) {
          FrameObject& icon = *partner(f, type_id::PromptIcon, k++);
          cursor->set_position(icon.exact_x + dx, icon.exact_y + dy);
        });
        for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* cursor) { cursor->move_to_front(); });
      });
}

}  // namespace

void confirm_tab_choice(GameFrame& f, double first_tab, double second_tab) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  // Row 0 is a real choice, so the entry's presence is tested as well as its value.
  auto chose = [&](double row) {
    return scene->has_cached(HT_SLOT(), "choicemade0") && scene->get_number_cached(HT_SLOT(), "choicemade0") == row;
  };
  if (chose(kFirstTabRow)) {
    // Removing the entry uses the choice up: it is not acted on again next frame, and the tests
    // for the later rows fail.
    scene->remove("ChoiceMade0");
    scene->set_double_if_absent_cached(HT_SLOT(), "endpause", first_tab);
  }
  if (chose(kSecondTabRow)) {
    scene->remove("ChoiceMade0");
    scene->set_double_if_absent_cached(HT_SLOT(), "endpause", second_tab);
  }
  if (chose(kQuitRow)) open_quit_question(f);
}

// Turns the tab list into a two-answer list. Row 0, "no", is preselected, and the limit of 1
// allows "yes" as the only other row.
void open_quit_question(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  scene->remove("ChoiceMade0");
  // These are plain writes, not the if-absent form, because the page has already filled the
  // entries in when it opened.
  scene->set_double_cached(HT_SLOT(), "whatmenu", 1);
  scene->set_double_cached(HT_SLOT(), "choicemenu", 0);
  scene->set_double_cached(HT_SLOT(), "choicemenulimit", 1);
}

// Row 0 leads to the key items page and row 1 to the main page; row 2 asks about quitting.
void menu_choice_confirm_b(GameFrame& f) { confirm_tab_choice(f, pause_page::key_items, pause_page::main); }

void menu_choice_confirm_c(GameFrame& f) { confirm_tab_choice(f, pause_page::tools, pause_page::main); }

void draw_choice_list_a(GameFrame& f) { draw_prompt_row(f, kAskedOnList1, kAskedOnList1); }

void draw_choice_list_b(GameFrame& f) { draw_prompt_row(f, kAskedOnList2, kAskedOnList2); }

void draw_choice_list_tabs(GameFrame& f) { draw_prompt_row(f, kAnyList, kAskedOnList1); }

// Works on the PromptIcons selected by the caller, which must be those of one prompt only. The pop
// comes before the growth step, so a popped icon is already growing, and has its size brought in
// line, in the same frame.
void draw_prompt_row(GameFrame& f, double placed_on_list, double pop_on_list) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const double row = scene->get_number_cached(HT_SLOT(), "choicemenu");
  const double list = scene->get_number_cached(HT_SLOT(), "whatmenu");
  InstanceList& icons = f.instances(type_id::PromptIcon);
  if (placed_on_list == kAnyList || list == placed_on_list) {
    with_kept(f, type_id::HudPiece, SelectionStart::select_all,
              [](FrameObject& o) { return menu::has_role(o, menu::kSidePanelRole); },
              [&](InstanceList&) {
                int k = 0;
                for_each_selected(icons, [&](FrameObject* icon) {
                  FrameObject& panel = *partner(f, type_id::HudPiece, k++);
                  icon->set_visible(true);
                  // "No" in slot 0 stands 174 right of the panel and "yes" in slot 1 stands 74 +
                  // 174 = 248 right, both 46 down.
                  icon->set_position(value(*icon, alt::PromptIcon::slot) * kIconSpacing + panel.exact_x + kIconsDx,
                                     panel.exact_y + kIconsDy);
                });
              });
  }
  // The caller's icons are split into the chosen one and the rest, and each helper sees only its
  // own part through the narrowed selection.
  with_kept(f, type_id::PromptIcon, SelectionStart::keep,
            [row](FrameObject& o) { return value(o, alt::PromptIcon::slot) == row; },
            [&](InstanceList& chosen) {
              for_each_selected(chosen, [](FrameObject* o) { hud::set_rgb(*o, kChosenGrey, kChosenGrey, kChosenGrey); });
              animate_chosen_prompt(f);
            });
  with_kept(f, type_id::PromptIcon, SelectionStart::keep,
            [row](FrameObject& o) { return value(o, alt::PromptIcon::slot) != row; },
            [&](InstanceList& others) {
              for_each_selected(others, [](FrameObject* o) { hud::set_rgb(*o, kOtherGrey, kOtherGrey, kOtherGrey); });
              dim_unchosen_prompts(f);
            });
  // The pop happens only on a frame where the choice has changed; repeated each frame, it would
  // keep the icon from growing back.
  if (list == pop_on_list && scene->get_number_cached(HT_SLOT(), "choicechanged") != 0) {
    for_each_selected(icons, [row](FrameObject* o) {
      if (value(*o, alt::PromptIcon::slot) == row) hud::set_width(*o, kPopWidth * menu::image_width(*o));
    });
  }
  // An icon 32 wide pops to 48 and grows by 160 a second, so it is back at 64 after a tenth of a
  // second. Icons already at twice their width are left alone.
  with_kept(f, type_id::PromptIcon, SelectionStart::keep,
            [](FrameObject& o) { return menu::width(o) < 2.0f * menu::image_width(o); },
            [&](InstanceList& growing) {
              for_each_selected(growing, [](FrameObject* o) {
                hud::set_width(*o, menu::width(*o) + menu::image_width(*o) * kGrowRate * menu::dt());
              });
              clamp_prompt_icon_size(f);
            });
}

void animate_chosen_prompt(GameFrame& f) {
  for_each_selected(f.instances(type_id::PromptIcon), [](FrameObject* o) {
    const double place = value(*o, alt::PromptIcon::slot);
    // The animation is switched only when it is not yet playing; restarting it each frame would
    // hold it at its start.
    if (place == 0 && !has_animation(*o, "Nope")) switch_animation(*o, "Nope");
    if (place == 1 && !has_animation(*o, "Yep")) switch_animation(*o, "Yep");
  });
}

void dim_unchosen_prompts(GameFrame& f) {
  for_each_selected(f.instances(type_id::PromptIcon), [](FrameObject* o) {
    const double place = value(*o, alt::PromptIcon::slot);
    // A "no" icon already on "Default" keeps its frame, while the "yes" icon is set again on each
    // call, which changes nothing for a still picture.
    if (place == 0 && !has_animation(*o, "Default")) show_still(*o, kNoIconFrame);
    if (place == 1) show_still(*o, kYesIconFrame);
  });
}

void clamp_prompt_icon_size(GameFrame& f) {
  InstanceList& icons = f.instances(type_id::PromptIcon);
  for_each_selected(icons, [](FrameObject* o) {
    // A growth step may overshoot, by an amount that depends on the frame time, so the width is
    // capped here. follow_width runs after the cap and so works from the final width.
    const float twice = 2.0f * menu::image_width(*o);
    if (menu::width(*o) > twice) hud::set_width(*o, twice);
  });
  for_each_selected(icons, [](FrameObject* o) { menu::follow_width(*o); });
}

void mark_single_digit_textboxes(GameFrame& f) {
  for_each_selected(f.instances(type_id::Textbox), [](FrameObject* o) {
    // 9 is marked and 10 is not. The flag is only set here, never cleared.
    if (value(*o, alt::Textbox::text_id) < kBelowTen) value(*o, alt::Textbox::below_ten) = 1;
  });
}

void move_choice_cursor_b(GameFrame& f) { place_cursor_under(f, kSlotIcons, kSlotCursorDx, kSlotCursorDy); }

void move_choice_cursor_c(GameFrame& f) { place_cursor_under(f, kPurchaseIcons, kPurchaseCursorDx, kPurchaseCursorDy); }

void move_choice_cursor_a(GameFrame& f) { place_cursor_under(f, kQuitIcons, kPurchaseCursorDx, kPurchaseCursorDy); }

// Expects the side panel to be the selected piece, since it writes a side panel field. List 1
// clears the field, list 2 sets it, and any other list leaves it as it was.
void mark_menu_page_tabs(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const double list = scene->get_number_cached(HT_SLOT(), "whatmenu");
  for_each_selected(f.instances(type_id::HudPiece), [list](FrameObject* o) {
    if (list == 1) value(*o, alt::HudPiece::SidePanel::wanted) = 0;
    if (list == 2) value(*o, alt::HudPiece::SidePanel::wanted) = 1;
  });
}

void clear_choice_made(GameFrame& f) {
  // The description text is told to leave even when there is no scene table; only the removal of
  // the choice depends on it.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == tweaks::kDescriptionText; },
      [](FrameObject& o) { value(o, alt::MenuElement::advance) = menu::kLeave; });
  if (Hashtable* scene = menu::scene(f)) scene->remove("ChoiceMade0");
}
