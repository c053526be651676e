#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/objects/alterable_names/interface.h"

// The confirmed rows of the main page's tab bar and of the stack-slot page (save or make a tweak),
// and the stack-slot page's screw cursor and row texts.

namespace {

// The stack-slot page's row texts: -550 - row; the screw stands 10 left of and 8 above its row's
// text; the texts stand 42 right of their pieces' middle, 10 down.
constexpr double kFirstRowText = -550;
constexpr double kSecondRowText = -551;
constexpr double kScrewDx = -10;
constexpr double kScrewDy = -8;
constexpr double kTextDx = 42;
constexpr double kTextDy = 10;

// The k-th selected HudPiece with the k-th MenuElement whose id is `id` (cycling).
template <class Fn>
void pair_with_elements(GameFrame& f, double id, Fn fn) {
  with_kept(f, type_id::MenuElement, SelectionStart::select_all,
            [id](FrameObject& o) { return value(o, alt::MenuElement::element_id) == id; },
            [&](InstanceList&) {
              int k = 0;
              for_each_selected(f.instances(type_id::HudPiece),
                                [&](FrameObject* piece) { fn(*piece, *partner(f, type_id::MenuElement, k++)); });
            });
}

// Every text of the row (an earlier one still leaving among them), each placed by the selected
// row piece it pairs with.
void attach_row_text(GameFrame& f, double id) {
  FrameObject& view = menu::view(f);
  if (first_selected(f.instances(type_id::HudPiece)) == nullptr) return;
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all, [id](FrameObject& o) { return value(o, alt::MenuElement::element_id) == id; },
      [&](FrameObject& text, int k) {
        const FrameObject& piece = *partner(f, type_id::HudPiece, k);
        value(text, alt::MenuElement::offset_x) = piece.exact_x - view.exact_x - value(text, alt::MenuElement::width) * 0.5 + kTextDx;
        value(text, alt::MenuElement::offset_y) = piece.exact_y + kTextDy - view.exact_y;
      });
}

}  // namespace

void menu_choice_confirm_a(GameFrame& f) { confirm_tab_choice(f, pause_page::key_items, pause_page::tools); }

void clear_menu_choice(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const double row = scene->get_number_cached(HT_SLOT(), "choicemade0");
  if (row != 0 && row != 1) return;
  scene->set_double_if_absent_cached(HT_SLOT(), "endpause", row == 0 ? pause_page::save : pause_page::tweaks);
  scene->remove("ChoiceMade0");
}

void animate_screw_cursor(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* o) {
    Sprite& s = sprite_of(*o);
    if (s.animation_is("Screw")) return;
    s.set_animation("Screw");
    s.restart_animation();
  });
  pair_with_elements(f, kFirstRowText - scene->get_number_cached(HT_SLOT(), "choicemenu"),
                     [](FrameObject& piece, FrameObject& text) {
                       piece.set_position(text.exact_x + kScrewDx, text.exact_y + kScrewDy);
                     });
}

void attach_menu_element_550(GameFrame& f) { attach_row_text(f, kFirstRowText); }

void attach_menu_element_551(GameFrame& f) { attach_row_text(f, kSecondRowText); }
