// The leaves of the save page's slot list, shared by the Level's save page and the title's load
// list: the slot pictures, the summary of the slot under the cursor, the row icons and the two
// confirmations.

#include "game/common/save_slot_summaries.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/save_page.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"

namespace {

using alt::Textbox::below_ten;
using alt::Textbox::box_id;
using alt::Textbox::refresh;
using alt::Textbox::text_id;

// The title's load list ("menu" 3) shows its own heading.
constexpr double kLoadMenu = 3;
constexpr double kLoadHeadingText = 3920;

// Summary boxes: -500 .. -502 show SaveSlotTable columns 4 .. 6 (|id| - 496), -503 column 7.
constexpr double kFirstClockBox = -500;
// Box ids are negative, so the last clock box is the lower bound of the range: -502 <= id <= -500.
constexpr double kLastClockBox = -502;
constexpr double kCompletionBox = -503;
constexpr double kClockColumnOffset = 496;
// read_choice_row is called once per box as they are made, with scratch_counter counting them.
constexpr double kFourthBox = 4;

// Places on the summary panel: the New Game+ marker 116 right and 22 down, the slot number 40
// right; the clock boxes 42 apart from 156 right and 156 down, the completion at (170, 206); the
// description lines 128 right, 56 and 106 down.
constexpr double kPlusMarkerDx = 116;
constexpr double kIconsDy = 22;
constexpr double kSlotNumberDx = 40;
// Slot 1 shows this frame and later slots follow on from it, so slot 3 shows frame 14.
constexpr double kSlotNumberFirstFrame = 12;
constexpr double kClockSpacing = 42;
constexpr double kClockDx = 156;
constexpr double kClockDy = 156;
constexpr double kCompletionDx = 170;
constexpr double kCompletionDy = 206;
constexpr double kLinesDx = 128;
constexpr double kFirstLineDy = 56;
constexpr double kSecondLineDy = 106;

bool is_clock_box(const FrameObject& o) {
  const double id = value(o, box_id);
  return id <= kFirstClockBox && id >= kLastClockBox;
}

// The k-th matching object with the k-th selected panel (cycling), as the event pairs them.
template <class Keep, class Fn>
void on_panel(GameFrame& f, int type, Keep keep, Fn fn) {
  // With no panel selected there is nothing to pair with, so nothing is placed. Callers must
  // therefore have the wanted HudPiece panels selected before they use this helper.
  if (first_selected(f.instances(type_id::HudPiece)) == nullptr) return;
  int k = 0;
  for_each_instance(f, type, [&](FrameObject& o, int) {
    // k advances just for objects that pass keep, so a skipped object does not use up a panel.
    // With two panels selected, the third matching object goes back to the first panel.
    if (keep(o)) fn(o, *partner(f, type_id::HudPiece, k++));
  });
}

}  // namespace

void check_menu_value(GameFrame& f, FrameObject& heading) {
  Hashtable* scene = menu::scene(f);
  if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "menu") == kLoadMenu) value(heading, alt::MenuElement::text_id) = kLoadHeadingText;
}

// Works on the selected HudPieces and turns a piece id into a 1-based slot number: the piece with
// id kFirstSlotPiece is slot 1, the next one slot 2. The slot number doubles as the frame number
// in both animations.
void show_save_slots_sprite(GameFrame& f) {
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject* o) {
    Sprite& s = sprite_of(*o);
    const double slot = value(*o, alt::HudPiece::piece_id) - save_page::kFirstSlotPiece + 1;
    if (!s.animation_is("SaveSlots")) hud::show_frame(*o, "SaveSlots", slot);
    // This has to follow the plain picture, because it overrides it. A New Game+ slot is showing
    // "SaveSlots2" on the next call, so the line above puts it back to "SaveSlots" first; a slot
    // whose flag has since been cleared then simply stays there.
    if (save_page::slot_field(f, save_slot_field::new_game_plus, slot) == 1) hud::show_frame(*o, "SaveSlots2", slot);
  });
}

// Fills one summary box from the slot under the cursor. Boxes whose id is neither a clock nor the
// completion id get no text here. fill_choice_rows does the same job later for boxes that already
// exist.
void read_choice_row(GameFrame& f, FrameObject& box) {
  const double slot = save_page::cursor_slot(f);
  if (is_clock_box(box)) {
    value(box, below_ten) = 0;
    value(box, refresh) = 1;
    // The box id picks the table column: box -501 gives 501 - 496 = 5, so it shows column 5 of the
    // cursor's slot.
    value(box, text_id) = save_page::slot_field(f, trunc_i32(-value(box, box_id) - kClockColumnOffset), slot);
    if (value(box, text_id) < 10) value(box, below_ten) = 1;
  }
  if (value(box, box_id) == kCompletionBox) {
    value(box, refresh) = 1;
    value(box, text_id) = save_page::slot_field(f, save_slot_field::completion, slot);
  }
  // Stands last so that it wins over the flag the clock branch may have set earlier in the same
  // call.
  if (global_number(f, global_value::scratch_counter) == kFourthBox) value(box, below_ten) = 0;
}

// Refreshes the whole summary after the cursor has moved. It starts from all Textbox instances and
// picks them by id, so the caller's selection does not matter.
void fill_choice_rows(GameFrame& f) {
  const double slot = save_page::cursor_slot(f);
  with_kept(f, type_id::Textbox, SelectionStart::select_all, is_clock_box, [&](InstanceList& boxes) {
    for_each_selected(boxes, [&](FrameObject* o) {
      // Cleared before the new value is marked, or a box going from 7 to 12 would keep its
      // one-digit flag.
      value(*o, below_ten) = 0;
      value(*o, refresh) = 1;
      value(*o, text_id) = save_page::slot_field(f, trunc_i32(-value(*o, box_id) - kClockColumnOffset), slot);
    });
    // Called inside with_kept, while the clock boxes are the ones picked; it receives no list of
    // its own. The completion box is filled afterwards and its below_ten is left alone.
    mark_single_digit_textboxes(f);
  });
  for_each_where(
      f, type_id::Textbox, SelectionStart::select_all, [](FrameObject& o) { return value(o, box_id) == kCompletionBox; },
      [&](FrameObject& o) {
        value(o, refresh) = 1;
        value(o, text_id) = save_page::slot_field(f, save_slot_field::completion, slot);
      });
}

// Moves the summary parts onto the selected panel and sets the two icons for the cursor's slot. It
// writes no box text, so it goes together with fill_choice_rows when the cursor changes slot. The
// panel selection is the caller's duty, since on_panel does nothing without it.
void layout_save_slot_rows(GameFrame& f) {
  const double slot = save_page::cursor_slot(f);
  const FrameObject& view = menu::view(f);
  using alt::PromptIcon::kind;
  on_panel(f, type_id::PromptIcon, [](FrameObject& o) { return value(o, kind) == save_page::kPlusMarker; },
           [&](FrameObject& icon, FrameObject& panel) {
             icon.set_position(panel.exact_x + kPlusMarkerDx, panel.exact_y + kIconsDy);
             // Visibility is written both ways, so the marker also disappears when the cursor
             // moves from a New Game+ slot to an ordinary one.
             icon.set_visible(save_page::slot_field(f, save_slot_field::new_game_plus, slot) == 1);
           });
  on_panel(f, type_id::PromptIcon, [](FrameObject& o) { return value(o, kind) == save_page::kSlotNumberIcon; },
           [&](FrameObject& icon, FrameObject& panel) {
             icon.set_position(panel.exact_x + kSlotNumberDx, panel.exact_y + kIconsDy);
             sprite_of(icon).force_frame(trunc_i32(slot - 1 + kSlotNumberFirstFrame));
           });
  on_panel(f, type_id::Textbox, is_clock_box, [&](FrameObject& box, FrameObject& panel) {
    // The id gives the place in the line: -500 stands 156 right of the panel's point, -501 at 42 +
    // 156 = 198 and -502 at 240.
    box.set_position((-value(box, box_id) - 500) * kClockSpacing + panel.exact_x + kClockDx, panel.exact_y + kClockDy);
  });
  on_panel(f, type_id::Textbox, [](FrameObject& o) { return value(o, box_id) == kCompletionBox; },
           [&](FrameObject& box, FrameObject& panel) { box.set_position(panel.exact_x + kCompletionDx, panel.exact_y + kCompletionDy); });
  for (const auto& line_place : {std::pair{save_page::kFirstLine, kFirstLineDy}, std::pair{save_page::kSecondLine, kSecondLineDy}}) {
    // Named copies: the fuzz build's clang cannot capture a structured binding in a lambda.
    const auto id = line_place.first;
    const auto dy = line_place.second;
    on_panel(f, type_id::MenuElement, [id](FrameObject& o) { return value(o, alt::MenuElement::element_id) == id; },
             [&, dy](FrameObject& line, FrameObject& panel) {
               // The description lines are stored as offsets from the view rather than as
               // positions, so the view's own place is taken off. A panel 300 right of the view
               // puts the line at offset 300 + 128 = 428.
               value(line, alt::MenuElement::offset_x) = panel.exact_x - view.exact_x + kLinesDx;
               value(line, alt::MenuElement::offset_y) = panel.exact_y - view.exact_y + dy;
             });
  }
}

// Prepares one row of the slot list, and on the first call also the state the whole list shares.
// "loadingallsaves" marks that the shared part is done, so later rows go straight to their icon.
void init_load_menu_state(GameFrame& f, FrameObject& row, FrameObject& icon) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  if (!scene->has_cached(HT_SLOT(), "loadingallsaves")) {
    scene->set_double_if_absent_cached(HT_SLOT(), "loadingallsaves", 0);
    Hashtable* story = f.story_flags();
    const double last = story == nullptr ? 0 : story->get_number_cached(HT_SLOT(), "lastsaveslot");
    // "tweaksplain" is 0-based while "lastsaveslot" is 1-based: last slot 3 gives 2. With no story
    // table the result is -1.
    scene->set_double_if_absent_cached(HT_SLOT(), "tweaksplain", last - 1);
    // Written after the line above and without the if-absent test, so a scene that has "menu"
    // starts at 0 whatever slot was saved last.
    if (scene->has_cached(HT_SLOT(), "menu")) scene->set_double_cached(HT_SLOT(), "tweaksplain", 0);
  }
  const double slot = trunc_i32(value(row, alt::HudPiece::piece_id) - save_page::kFirstSlotPiece + 1);
  // The icon is shown for a slot in use and otherwise left as it was, so it has to be created
  // hidden if empty slots are to show none.
  if (save_page::slot_field(f, save_slot_field::in_use, slot) == 1) icon.set_visible(true);
}

// Takes the answer of the confirmation in "choicemenu": 0 goes back, 1 accepts. Whether "menu"
// exists splits the accepting case in two. None of the blocks writes "choicemenu" or "menu", so at
// most one of them runs in a call.
void confirm_save_slot_choice(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  if (scene->get_number_cached(HT_SLOT(), "choicemenu") == 0) {
    scene->remove("ChoiceMade1");
    scene->set_double_if_absent_cached(HT_SLOT(), "choiceback", 0);
  }
  if (scene->get_number_cached(HT_SLOT(), "choicemenu") == 1 && !scene->has_cached(HT_SLOT(), "menu")) {
    scene->remove("ChoiceMade1");
    scene->set_double_if_absent_cached(HT_SLOT(), "makesave", 1);
    scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::save_notice);
    if (Hashtable* story = f.story_flags()) {
      // Must read the chosen row before "ChoiceMade0" is removed below. The row is 0-based and the
      // slot 1-based, so row 2 is remembered as slot 3.
      story->set_double_cached(HT_SLOT(), "lastsaveslot", scene->get_number_cached(HT_SLOT(), "choicemade0") + 1);
    }
    scene->remove("ChoiceMade0");
  }
  if (scene->get_number_cached(HT_SLOT(), "choicemenu") == 1 && scene->has_cached(HT_SLOT(), "menu")) {
    scene->remove("ChoiceMade1");
    scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
    scene->remove("ChoiceMade0");
    scene->set_double_if_absent_cached(HT_SLOT(), "applied", 1);
  }
}

void confirm_load_slot_choice(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  // Reads the chosen row before the removal further down: row 0 loads file 1. A "loadedfile"
  // already in the scene is kept, as the value is set just when absent.
  scene->set_double_if_absent_cached(HT_SLOT(), "loadedfile", scene->get_number_cached(HT_SLOT(), "choicemade0") + 1);
  scene->remove("ChoiceMade1");
  scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
  scene->remove("ChoiceMade0");
  scene->set_double_if_absent_cached(HT_SLOT(), "applied", 1);
}
