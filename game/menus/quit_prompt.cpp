#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"

namespace {

using alt::HudPiece::SidePanel::wanted;

// On the tabs the side panel waits 540 pixels down, hidden; its question text waits 800 pixels
// below the view; its icons (group 3) stand 174 pixels right of it and 46 down, 74 apart.
constexpr double kPanelY = 540;
constexpr double kQuestionText = -601;
constexpr double kQuestionWaitY = 800;
constexpr double kQuitPromptIcons = 3;
constexpr double kIconsDx = 174;
constexpr double kIconsDy = 46;
constexpr double kIconSpacing = 74;
// The tab's list the question returns to: the quit row is row 2 of three.
constexpr double kQuitRow = 2;

// Least body: any answer, or a back press, returns to the tab's list with the cursor on the quit
// row. The question itself, leaving for the title and the boss rush's variant come with the pause
// pages, which replace this function.
void quit_prompt(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  if (!scene->has_cached(HT_SLOT(), "choicemade1") && !scene->has_cached(HT_SLOT(), "choiceback")) return;
  scene->remove("ChoiceMade1");
  scene->remove("ChoiceBack");
  scene->set_double_cached(HT_SLOT(), "whatmenu", 0);
  scene->set_double_cached(HT_SLOT(), "choicemenu", kQuitRow);
  scene->set_double_cached(HT_SLOT(), "choicemenulimit", kQuitRow);
}

}  // namespace

void update_side_panel_pages(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  FrameObject& view = menu::view(f);
  const double list = scene->get_number_cached(HT_SLOT(), "whatmenu");
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kSidePanelRole); },
      [&](FrameObject& panel) {
        panel.set_y(view.exact_y + kPanelY);
        panel.set_visible(false);
        if (list == 0) value(panel, wanted) = 0;
        if (list == 1) value(panel, wanted) = 1;
      });
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == kQuestionText; },
      [](FrameObject& o) {
        value(o, alt::MenuElement::offset_x) = 0;
        value(o, alt::MenuElement::offset_y) = kQuestionWaitY;
      });
  if (list == 1) quit_prompt(f);
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kSidePanelRole); },
            [&](InstanceList&) {
              int k = 0;
              for_each_where(
                  f, type_id::PromptIcon, SelectionStart::select_all,
                  [](FrameObject& o) { return value(o, alt::PromptIcon::kind) == kQuitPromptIcons; },
                  [&](FrameObject& icon) {
                    FrameObject& panel = *partner(f, type_id::HudPiece, k++);
                    icon.set_visible(true);
                    icon.move_to_front();
                    icon.set_position(panel.exact_x + kIconsDx + kIconSpacing * value(icon, alt::PromptIcon::slot),
                                      panel.exact_y + kIconsDy);
                  });
            });
}
