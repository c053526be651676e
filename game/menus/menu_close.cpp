/*
 * Takes down an open menu page: reset_menu_keys removes its objects and then the scene keys that
 * hold its state. Icons, prompts and HUD pieces are destroyed at once, while texts and boxes are
 * only flagged to leave, so their own update has to finish the removal. mark_menu_element_551
 * sends away a single text and leaves the rest of the page alone.
 */
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/tweaks_page.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// Icon groups from 60 up (the help-ball trail, room-change icons) outlive a page.
constexpr double kFirstLastingIconGroup = 60;
// A menu element or text box is sent away (value 34 = 2) or closed (value 9 = 1).
constexpr double kCloseBox = 1;
// The page's own texts: elements -600 .. -500 and the question -601; boxes -559 .. -500.
constexpr double kPageTextsFirst = -600;
constexpr double kPageTextsLast = -500;
// This id lies just outside the -600 .. -500 range, so the question needs a pass of its own.
constexpr double kQuestionText = -601;
// The box range is narrower than the element range: id -570 matches a menu element but not a text
// box.
constexpr double kPageBoxesFirst = -559;
constexpr double kPageBoxesLast = -500;

// Each call starts again from all objects of the type, so one pass never narrows the next.
template <class Keep, class Fn>
void each(GameFrame& f, int type, Keep keep, Fn fn) {
  for_each_where(f, type, SelectionStart::select_all, keep, fn);
}

void destroy(FrameObject& o) { o.destroy(); }

bool is_piece_of_kind(FrameObject& o, double kind) { return value(o, alt::HudPiece::kind) == kind; }

}  // namespace

// Without a scene table nothing is touched, not even the objects. The object passes come first
// because one of them still consults the scene; the keys go last.
void reset_menu_keys(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  // Group 59 is destroyed and group 60 stays, which spares the help-ball trail's group 62.
  each(f, type_id::PromptIcon, [](FrameObject& o) { return value(o, alt::PromptIcon::kind) < kFirstLastingIconGroup; },
       destroy);
  // While `menuuu` exists the page prompts survive; the same key also stops create_button_prompts
  // from making new ones.
  if (!scene->has_cached(HT_SLOT(), "menuuu")) {
    each(f, type_id::ButtonPrompt, [](FrameObject& o) { return value(o, alt::ButtonPrompt::role) == menu::kPagePrompt; },
         destroy);
  }
  each(f, type_id::Effects, [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::page_marker; }, destroy);
  each(
      f, type_id::MenuElement,
      [](FrameObject& o) {
        const double id = value(o, alt::MenuElement::element_id);
        return id >= kPageTextsFirst && id <= kPageTextsLast;
      },
      [](FrameObject& o) { value(o, alt::MenuElement::advance) = menu::kLeave; });
  each(
      f, type_id::MenuElement, [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == kQuestionText; },
      [](FrameObject& o) { value(o, alt::MenuElement::advance) = menu::kLeave; });
  each(
      f, type_id::Textbox,
      [](FrameObject& o) {
        const double id = value(o, alt::Textbox::box_id);
        return id >= kPageBoxesFirst && id <= kPageBoxesLast;
      },
      [](FrameObject& o) { value(o, alt::Textbox::removal) = kCloseBox; });
  // These pieces are recognised by kind, whereas the cursor and side panel below are recognised by
  // role.
  for (double kind : {hud_piece_kind::recipe_heading, hud_piece_kind::recipe_component_picture,
                      hud_piece_kind::component_picture}) {
    each(f, type_id::HudPiece, [kind](FrameObject& o) { return is_piece_of_kind(o, kind); }, destroy);
  }
  each(f, type_id::HudPiece, [](FrameObject& o) { return menu::has_role(o, menu::kCursorRole); }, destroy);
  each(f, type_id::HudPiece, [](FrameObject& o) { return menu::has_role(o, menu::kSidePanelRole); }, destroy);

  // `endpause` and `menubackdrop` are not in this list, so the ending and the one-backdrop guard
  // are unaffected by this call.
  scene->remove("NewPause");
  scene->remove("MenuCreation");
  scene->remove("MenuCreation2");
  scene->remove("MenuIDs");
  scene->remove("NoStackStock");
  scene->remove("WhatMenu");
  scene->remove("ChoiceMenu");
  scene->remove("ChoiceMenu2");
  scene->remove("ChoiceMenuLimit");
  scene->remove("ChoiceMenuLimit2");
  scene->remove("ChoiceMenuCount");
  scene->remove("ChoiceMenuCount2");
  scene->remove("ChoiceMenuString");
  scene->remove("ChoiceMenuScroll");
  scene->remove("ChoiceChanged");
  scene->remove("SlotOrder");
  scene->remove("SlotOrder2");
  scene->remove("ChoiceBack");
  scene->remove("ChoiceChanged");
  scene->remove("LoadingAllSaves");
  scene->remove("YesNoX");
  scene->remove("ChoiceMade0");
  scene->remove("ChoiceMade1");
  scene->remove("ChoiceMade2");
}

void mark_menu_element_551(GameFrame& f) {
  each(
      f, type_id::MenuElement, [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == tweaks::kDescriptionText; },
      [](FrameObject& o) { value(o, alt::MenuElement::advance) = menu::kLeave; });
}
