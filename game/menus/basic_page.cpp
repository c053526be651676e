/*
 * Runs one frame of a pause page described by a BasicPage: opening fills in entries of the scene
 * table, the clock step for building creates the pieces, and after that the rows are laid out, the
 * cursor follows the chosen row and a choice is acted on. The scene table is the shared state: the
 * chosen row, a confirm and a back press are read from it, and the page is left through
 * "endpause", written here or by the page's own tab_confirm.
 */
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// The row pieces are the pieces 4 to 6 (row n = id 4 + n); the cursor stands on the chosen one,
// 12 down, turned to move left and right.
constexpr double kFirstRowPiece = 4;
constexpr double kLastRowPiece = 6;
constexpr double kCursorDy = 12;

void build(GameFrame& f, const BasicPage& page) {
  create_page_marker(f);
  create_header_trio(f, page.header_frame);
  create_option_trio(f);
  if (page.title_text != 0) create_title_element(f, page.title_text);
  if (page.option_texts[0] != 0) create_option_labels(f, page.option_texts[0], page.option_texts[1], page.option_texts[2]);
  create_cursor_piece(f);
  if (page.tab_confirm != nullptr) {
    create_side_panel(f);
    create_panel_caption(f);
  }
  create_button_prompts(f);
}

void follow_chosen_row(GameFrame& f, double row) {
  // Only the first matching piece counts. With no match the cursor still gets its axis and angle
  // but stays where it is.
  FrameObject* chosen = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (chosen == nullptr && menu::is_menu_piece(o) && value(o, alt::HudPiece::piece_id) == row + kFirstRowPiece) chosen = &o;
  });
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kCursorRole); },
      [&](FrameObject& cursor) {
        value(cursor, alt::HudPiece::MenuPiece::axis) = menu::kAcrossList;
        sprite_of(cursor).set_angle(menu::kCursorAngle);
        if (chosen != nullptr) cursor.set_position(chosen->exact_x, chosen->exact_y + kCursorDy);
      });
}

}  // namespace

void run_basic_page(GameFrame& f, const BasicPage& page) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  close_page_on_pause_press(f);
  if (open_page(f, page.number)) {
    // The if-absent form keeps a row that is already in the table; only a missing entry takes the
    // page's first row.
    scene->set_double_if_absent_cached(HT_SLOT(), "choicemenu", page.first_row);
    scene->set_double_if_absent_cached(HT_SLOT(), "choicemenulimit", page.last_row);
    if (page.tab_confirm != nullptr) scene->set_double_if_absent_cached(HT_SLOT(), "yesnox", 0);
    if (page.holds_input) scene->set_double_if_absent_cached(HT_SLOT(), "waitingpause", menu::kHoldInput);
    create_menu_backdrop(f);
  }
  if (advance_page_clock(f) && build_step_due(f, 0, 0)) build(f, page);

  const double clock = scene->get_number_cached(HT_SLOT(), "menucreation");
  if (clock >= menu::kLayoutFrom) {
    for_each_where(
        f, type_id::HudPiece, SelectionStart::select_all,
        [](FrameObject& o) {
          const double id = value(o, alt::HudPiece::piece_id);
          return menu::is_menu_piece(o) && id >= kFirstRowPiece && id <= kLastRowPiece;
        },
        [&](FrameObject& row) { place_menu_elements(f, row); });
    place_title_element(f);
  }
  // A nonzero "whatmenu" means another list has the input, such as the quit question, which
  // open_quit_question starts by setting it to 1. Returning here keeps an answer to that list from
  // being taken as a choice on this page.
  if (clock < menu::kChoicesFrom || scene->get_number_cached(HT_SLOT(), "whatmenu") != 0) return;
  follow_chosen_row(f, scene->get_number_cached(HT_SLOT(), "choicemenu"));
  if (scene->has_cached(HT_SLOT(), "choicemade0")) {
    if (page.tab_confirm != nullptr) {
      page.tab_confirm(f);
    } else {
      scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
    }
  }
  // This comes after the choice because "endpause" is written only if absent: when both arrive in
  // one frame, a target set by the choice stands.
  if (scene->has_cached(HT_SLOT(), "choiceback")) scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
}
