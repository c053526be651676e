#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/alterable_names/interface.h"

// The tabs' second list ("whatmenu" 1): the question whether to quit to the title, asked on the
// side panel with a "no" and a "yes" icon. It lives only in the scene keys and the pieces' values:
// every update of a tab places the panel, its question and its icons after "whatmenu".

namespace {

using alt::HudPiece::SidePanel::wanted;

// On the tabs the side panel waits 540 pixels down, hidden; its question text waits 800 pixels
// below the view and slides in to (808, 454) while asked, over the two icons (in the boss rush
// too: a "no" and a "yes" without their question would ask nothing).
constexpr double kPanelY = 540;
constexpr double kQuestionText = -601;
constexpr double kQuestionWaitY = 800;
constexpr double kQuestionX = 808;
constexpr double kQuestionY = 454;
constexpr double kQuitPromptIcons = 3;
// The cursor turns to move left and right over the two icons.
constexpr int kCursorFrame = 14;
// Back from the question: the tab's quit row (row 0, the only row, in the boss rush).
constexpr double kQuitRow = 2;
constexpr double kNo = 0;
constexpr double kYes = 1;

bool is_question(FrameObject& o) { return value(o, alt::MenuElement::element_id) == kQuestionText; }

void place_question(GameFrame& f, double x, double y) {
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, is_question, [x, y](FrameObject& o) {
    value(o, alt::MenuElement::offset_x) = x;
    value(o, alt::MenuElement::offset_y) = y;
  });
}

}  // namespace

void open_submenu(GameFrame& f) {
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kSidePanelRole); },
            [&](InstanceList& panels) {
              const double y = menu::view(f).exact_y + kPanelY;
              for_each_selected(panels, [y](FrameObject* panel) {
                panel->set_y(y);
                panel->set_visible(false);
              });
              mark_current_sub_page(f);
            });
  place_question(f, 0, kQuestionWaitY);
  Hashtable* scene = menu::scene(f);
  if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "whatmenu") == 1) quit_prompt(f);
  with_kept(f, type_id::PromptIcon, SelectionStart::select_all,
            [](FrameObject& o) { return value(o, alt::PromptIcon::kind) == kQuitPromptIcons; },
            [&](InstanceList& icons) {
              for_each_selected(icons, [](FrameObject* icon) {
                icon->set_visible(false);
                icon->move_to_front();
              });
              draw_choice_list_tabs(f);
            });
}

void mark_current_sub_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const double list = scene->get_number_cached(HT_SLOT(), "whatmenu");
  for_each_selected(f.instances(type_id::HudPiece), [list](FrameObject* o) {
    if (list == 0 || list == 1) value(*o, wanted) = list;
  });
}

void quit_prompt(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kCursorRole); },
            [&](InstanceList& cursors) {
              for_each_selected(cursors, [](FrameObject* cursor) {
                value(*cursor, alt::HudPiece::MenuPiece::axis) = menu::kAcrossList;
                sprite_of(*cursor).set_angle(menu::kCursorAngle);
                hud::show_frame(*cursor, "LastInterface", kCursorFrame);
              });
              scene->set_double_cached(HT_SLOT(), "choicemenulimit", 1);
              move_choice_cursor_a(f);
            });
  place_question(f, kQuestionX, kQuestionY);
  if (scene->has_cached(HT_SLOT(), "choicemade1")) quit_prompt_confirm(f);
  if (scene->get_number_cached(HT_SLOT(), "whatmenu") == 1 && scene->has_cached(HT_SLOT(), "choiceback")) {
    scene->set_double_cached(HT_SLOT(), "whatmenu", 0);
    scene->set_double_cached(HT_SLOT(), "choicemenu", kQuitRow);
    scene->set_double_cached(HT_SLOT(), "choicemenulimit", kQuitRow);
    scene->remove("ChoiceBack");
    if (menu::boss_rush(f)) {
      scene->set_double_cached(HT_SLOT(), "choicemenu", 0);
      scene->set_double_cached(HT_SLOT(), "choicemenulimit", 0);
    }
  }
}

void quit_prompt_confirm(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const double answer = scene->get_number_cached(HT_SLOT(), "choicemenu");
  if (answer == kNo) {
    scene->remove("ChoiceMade1");
    scene->set_double_if_absent_cached(HT_SLOT(), "choiceback", 0);
  }
  if (answer == kYes) {
    scene->set_double_if_absent_cached(HT_SLOT(), "quitgame", 0);
    global_number(f, global_value::debug_mode) = 0;
    f.pending_frame_index = kStartFrameIndex;
    if (menu::boss_rush(f)) {
      global_number(f, global_value::boss_rush_state2) = 1;
      scene->remove("preventmusic");
    }
  }
}
