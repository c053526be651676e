/*
 * Scrolls a long choice list behind a fixed five-row window, and creates, reveals and marks its
 * rows. A cursor step enters at scroll_choice_menu, which adds the step to "choicemenuscroll" (the
 * cursor's row inside the window), lets clamp_choice_scroll and apply_choice_scroll_wrap move the
 * rows, and last puts the cursor beside its label. "choicemenu" is the row in the whole list and
 * "choicemenulimit" the last such row. Much is passed through the current selection: the helpers
 * that move or reveal rows act on the labels, icons and cursor the caller has selected.
 */
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/stack_slot_and_crafting_rows.h"
#include "game/objects/factories.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"

namespace {

using namespace alt::HudPiece::MenuPiece;

// A long list shows five rows (window rows 0 to 4), 50 pixels apart; its labels are the
// MenuElements -500 - n (n = 0 .. 49), its icons the PromptIcons of group 0, its counter boxes the
// Textboxes linked -500.
constexpr double kWindowRows = 5;
constexpr double kLastWindowRow = 4;
constexpr double kRowHeight = 50;
constexpr double kFirstLabel = -500;
constexpr double kLabelsEnd = -550;
constexpr double kListIcons = 0;
constexpr double kCounterLink = -500;
// Scrolling starts when the cursor reaches window row 3 (or 1); a wrap leaves it on row 5 (or -1).
constexpr double kScrollDownRow = 3;
constexpr double kScrollUpRow = 1;
constexpr double kWrappedPastEnd = 5;
constexpr double kWrappedPastStart = -1;
// The cursor stands 64 pixels left of its row's label, 12 up.
constexpr double kCursorDx = -64;
constexpr double kCursorDy = -12;

// The visible window: labels between 294 and 544 below the view's top, icons between 274 and 524;
// the arrows of the list are the pieces 10 (more below) and 11 (more above).
constexpr double kLabelsTop = 294;
constexpr double kLabelsBottom = 544;
constexpr double kIconsTop = 274;
constexpr double kIconsBottom = 524;
constexpr double kMoreBelowArrow = 10;
constexpr double kMoreAboveArrow = 11;

// A tweak's row: the icon 506 right and 292 down, its name 546 right and 326 down, for row 0.
constexpr double kRowIconDx = 506;
constexpr double kRowIconDy = 292;
constexpr double kRowNameDx = 546;
constexpr double kRowNameDy = 326;
constexpr Color kUsedRowTint{0, 101, 0, 255};
constexpr uint8_t kUsedRowAlpha = 102;

// Tweak table columns (1-based): the count owned, the name's text id, the row in the list.
constexpr int kNameColumn = 2;
constexpr int kListRowColumn = 5;

double view_top(GameFrame& f) { return menu::view(f).exact_y; }

// Moves the selected labels (keeping their offset from the view) and the selected icons by dy.
void move_rows(GameFrame& f, double dy) {
  // The offset is worked out after set_y, from the new position; taken before the move it would
  // describe the old row.
  const double top = view_top(f);
  for_each_selected(f.instances(type_id::MenuElement), [&](FrameObject* o) {
    o->set_y(o->exact_y + dy);
    value(*o, alt::MenuElement::offset_y) = o->exact_y - top;
  });
  for_each_selected(f.instances(type_id::PromptIcon), [dy](FrameObject* o) { o->set_y(o->exact_y + dy); });
}

void move_counter_boxes(GameFrame& f, double dy) {
  for_each_where(
      f, type_id::Textbox, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::Textbox::link_code) == kCounterLink; },
      [dy](FrameObject& o) { o.set_y(o.exact_y + dy); });
}

// Looks at the selected pieces only, so the cursor must be selected by the caller. The marks asked
// for are 1 (past the end), -1 (past the start) and 0 (no wrap).
bool any_cursor_wrapped(GameFrame& f, double mark) {
  bool found = false;
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject* o) { found = found || value(*o, wrap) == mark; });
  return found;
}

// The whole list's jump when the cursor wraps: (last row - 4) rows of 50 pixels.
double wrap_shift(Hashtable& scene) { return (scene.get_number_cached(HT_SLOT(), "choicemenulimit") - kLastWindowRow) * kRowHeight; }

}  // namespace

// Expects the cursor among the selected HudPieces. The cursor is placed last because it copies the
// position of its label, which the scroll may just have moved.
void scroll_choice_menu(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  // Cleared first, so that after the call it holds the distance the rows moved in this step, or 0
  // if they stood still.
  global_number(f, global_value::scratch_toggle) = 0;
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, last_move) != 0; },
            [&](InstanceList& stepped) {
              scene->add_double_cached(HT_SLOT(), "choicemenuscroll", value(*first_selected(stepped), last_move));
              clamp_choice_scroll(f);
            });
  // Labels count downwards: row 3 of the list is element -503.
  const double label = kFirstLabel - scene->get_number_cached(HT_SLOT(), "choicemenu");
  with_kept(f, type_id::MenuElement, SelectionStart::select_all,
            [label](FrameObject& o) { return value(o, alt::MenuElement::element_id) == label; },
            [&](InstanceList&) {
              int k = 0;
              for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject* cursor) {
                FrameObject& element = *partner(f, type_id::MenuElement, k++);
                cursor->set_position(element.exact_x + kCursorDx, element.exact_y + kCursorDy);
              });
            });
}

void clamp_choice_scroll(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  // A list of five rows or fewer fits the window, so its rows do not move; only the clamp below
  // applies to it.
  if (scene->get_number_cached(HT_SLOT(), "choicemenucount2") > kWindowRows) {
    // Selects what move_rows will shift: labels -500 down to -549 and the icons of group 0.
    // Without this narrowing, other menu texts and icons would scroll along.
    with_kept(
        f, type_id::MenuElement, SelectionStart::select_all,
        [](FrameObject& o) {
          const double id = value(o, alt::MenuElement::element_id);
          return id > kLabelsEnd && id <= kFirstLabel;
        },
        [&](InstanceList&) {
          with_kept(f, type_id::PromptIcon, SelectionStart::select_all,
                    [](FrameObject& o) { return value(o, alt::PromptIcon::kind) == kListIcons; },
                    [&](InstanceList&) { apply_choice_scroll_wrap(f); });
        });
  }
  // Clamped only after the wrap handling, which needs to see the out-of-window values 5 and -1.
  scene->set_double_cached(HT_SLOT(), "choicemenuscroll",
                           std::clamp(scene->get_number_cached(HT_SLOT(), "choicemenuscroll"), 0.0, kLastWindowRow));
}

// Needs the list's labels and icons and the cursor selected. At most one of the four cases moves
// the rows in a call, since each leaves the window row at 2, 0 or 4, which no later test matches.
void apply_choice_scroll_wrap(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  auto window_row = [&] { return scene->get_number_cached(HT_SLOT(), "choicemenuscroll"); };
  double& moved = global_number(f, global_value::scratch_toggle);
  if (window_row() == kScrollDownRow) scroll_choice_rows_down(f);
  if (window_row() == kWrappedPastEnd && any_cursor_wrapped(f, 1)) {
    // With eight rows the limit is 7 and the shift (7 - 4) * 50 = 150. That undoes the three
    // single-row scrolls made on the way down, so row 0 is back at the top of the window.
    const double shift = wrap_shift(*scene);
    move_rows(f, shift);
    moved = shift;
    scene->set_double_cached(HT_SLOT(), "choicemenuscroll", 0);
    jump_choice_textboxes_down(f);
  }
  if (window_row() == kScrollUpRow) scroll_choice_rows_up(f);
  if (window_row() == kWrappedPastStart && any_cursor_wrapped(f, -1)) {
    const double shift = wrap_shift(*scene);
    move_rows(f, -shift);
    moved = -shift;
    // The rows jump up by the full shift, so the last row stands in window row 4 and the cursor
    // belongs there.
    scene->set_double_cached(HT_SLOT(), "choicemenuscroll", kLastWindowRow);
    scroll_counter_textboxes_to_end(f);
  }
}

void jump_choice_textboxes_down(GameFrame& f) {
  if (Hashtable* scene = menu::scene(f)) move_counter_boxes(f, wrap_shift(*scene));
}

void scroll_counter_textboxes_to_end(GameFrame& f) {
  if (Hashtable* scene = menu::scene(f)) move_counter_boxes(f, -wrap_shift(*scene));
}

void shift_counter_textboxes_up(GameFrame& f) { move_counter_boxes(f, -kRowHeight); }

void shift_counter_textboxes_down(GameFrame& f) { move_counter_boxes(f, kRowHeight); }

void scroll_choice_rows_up(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  // The next line narrows the HudPiece selection to cursors that did not wrap, hence the guard
  // around it.
  SelectionGuard guard(f, type_id::HudPiece, SelectionStart::keep);
  if (keep_selected(f.instances(type_id::HudPiece), [](FrameObject* o) { return value(*o, wrap) == 0; }) == 0) return;
  // At row 1 of the list the top row is already in the window, so the cursor moves on its own from
  // there.
  if (!(scene->get_number_cached(HT_SLOT(), "choicemenu") > 1)) return;
  scene->add_double_cached(HT_SLOT(), "choicemenuscroll", 1);
  move_rows(f, kRowHeight);
  global_number(f, global_value::scratch_toggle) = kRowHeight;
  shift_counter_textboxes_down(f);
}

void scroll_choice_rows_down(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr || !any_cursor_wrapped(f, 0)) return;
  // Stops one row before the end, because the last row is then already visible. With a limit of 7,
  // reaching rows 3, 4 and 5 scrolls; reaching row 6 does not, and the cursor moves on to window
  // rows 3 and 4.
  if (!(scene->get_number_cached(HT_SLOT(), "choicemenu") < scene->get_number_cached(HT_SLOT(), "choicemenulimit") - 1)) {
    return;
  }
  // Takes the window row from 3 back to 2: the rows move up by one while the cursor keeps its
  // height on the screen.
  scene->add_double_cached(HT_SLOT(), "choicemenuscroll", -1);
  move_rows(f, -kRowHeight);
  global_number(f, global_value::scratch_toggle) = -kRowHeight;
  shift_counter_textboxes_up(f);
}

// Only switches arrows on; neither is hidden here. Icons start 292 + 50 * n below the view's top,
// so unscrolled row 4 is at 492, inside the window, and row 5 at 542, past 524, which shows the
// lower arrow. One scroll puts row 0 at 242, above 274, which shows the upper one.
void update_scroll_arrows(GameFrame& f) {
  const double top = view_top(f);
  bool below = false, above = false;
  for_each_instance(f, type_id::PromptIcon, [&](FrameObject& o, int) {
    if (value(o, alt::PromptIcon::kind) != kListIcons) return;
    below = below || o.exact_y > top + kIconsBottom;
    above = above || o.exact_y < top + kIconsTop;
  });
  if (below) {
    for_each_where(
        f, type_id::HudPiece, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, alt::HudPiece::piece_id) == kMoreBelowArrow; },
        [](FrameObject& o) { o.set_visible(true); });
  }
  if (above) {
    // show_upper_scroll_arrow searches the selected pieces only, so all of them are selected
    // first.
    SelectionGuard guard(f, type_id::HudPiece, SelectionStart::select_all);
    show_upper_scroll_arrow(f);
  }
}

void show_upper_scroll_arrow(GameFrame& f) {
  for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* o) {
    if (value(*o, alt::HudPiece::piece_id) == kMoreAboveArrow) o->set_visible(true);
  });
}

// Raises selected labels inside the window to full alpha and leaves those outside as they are.
// Both bounds are inclusive: unscrolled, row 4 at 526 is revealed and row 5 at 576 is not.
void reveal_window_elements(GameFrame& f) {
  const double top = view_top(f);
  for_each_selected(f.instances(type_id::MenuElement), [top](FrameObject* o) {
    if (o->exact_y >= top + kLabelsTop && o->exact_y <= top + kLabelsBottom) o->color.a = 255;
  });
}

void reveal_window_icons(GameFrame& f) {
  const double top = view_top(f);
  for_each_selected(f.instances(type_id::PromptIcon), [top](FrameObject* o) {
    if (o->exact_y >= top + kIconsTop && o->exact_y <= top + kIconsBottom) o->set_visible(true);
  });
}

void mark_used_slot_row(GameFrame& f) {
  // The counter runs from 1 and the rows from 0: a counter of 3 marks the icon in slot 2 and label
  // -502.
  const double row = global_number(f, global_value::scratch_counter) - 1;
  for_each_selected(f.instances(type_id::PromptIcon), [row](FrameObject* o) {
    if (value(*o, alt::PromptIcon::kind) == kListIcons && value(*o, alt::PromptIcon::slot) == row) {
      hud::set_rgb(*o, kUsedRowTint.r, kUsedRowTint.g, kUsedRowTint.b);
    }
  });
  for_each_selected(f.instances(type_id::MenuElement), [row](FrameObject* o) {
    // A label at alpha 0 stays hidden instead of being lifted to 102. Calling
    // reveal_window_elements afterwards would set a dimmed label in the window back to 255, so the
    // marking has to come later.
    if (value(*o, alt::MenuElement::element_id) == kFirstLabel - row && o->color.a > 0) o->color.a = kUsedRowAlpha;
  });
}

void add_tweak_choice_row(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  Array* tweaks = f.first_data<Array>(type_id::TweakTable);
  if (scene == nullptr || tweaks == nullptr) return;
  // The counter holds the tweak's number, used both as the index into the table and as the icon's
  // frame.
  const int tweak = trunc_i32(global_number(f, global_value::scratch_counter));
  if (trunc_i32(tweaks->get2(menu::kOwnedColumn, tweak).as_number()) < 1) return;
  // The running count is the new row's number. It must grow from one added row to the next, or two
  // tweaks would share a position and a label id.
  const double n = scene->get_number_cached(HT_SLOT(), "choicemenucount2");
  Sprite& icon = create_list_row_icon(f, n, tweak);
  // Created hidden; reveal_window_icons shows it if it stands inside the window.
  icon.set_visible(false);
  Sprite& name = create_list_row_label(f, n, tweaks->get2(kNameColumn, tweak).as_number());
  // The link between row and tweak is kept both ways: the table gives a tweak's row, and
  // "slotorder" lists the tweaks by row, each followed by a comma, so tweaks 3 and 7 give "3,7,".
  tweaks->set_double2(kListRowColumn, tweak, n);
  scene->set_string_cached(HT_SLOT(), "slotorder",
                           scene->get_string_cached(HT_SLOT(), "slotorder") + number_to_string(tweak) + ",");
  add_tweak_row_count_text(f, icon, name);
}

// Places the icon relative to the view at creation: row 2 stands 292 + 100 = 392 below the view's
// top. The slot stored here is what mark_used_slot_row compares with.
Sprite& create_list_row_icon(GameFrame& f, double n, int frame) {
  FrameObject& view = menu::view(f);
  Sprite* icon = create_object_as<Sprite>(type_id::PromptIcon, trunc_i32(view.exact_x + kRowIconDx), trunc_i32(view.exact_y + kRowIconDy + kRowHeight * n));
  f.create_object_layer_name(icon, "HUD");
  icon->set_animation("Tweaks");
  icon->force_frame(frame);
  value(*icon, alt::PromptIcon::slot) = n;
  return *icon;
}

Sprite& create_list_row_label(GameFrame& f, double n, double text_id) {
  FrameObject& view = menu::view(f);
  Sprite* name = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(view.exact_x + kRowNameDx), trunc_i32(view.exact_y + kRowNameDy + kRowHeight * n));
  f.create_object_layer_name(name, "HUD");
  // This id is how scrolling and the cursor find the row. n has to stay below 50, since
  // clamp_choice_scroll takes only ids above -550.
  value(*name, alt::MenuElement::element_id) = kFirstLabel - n;
  value(*name, alt::MenuElement::text_id) = text_id;
  return *name;
}
