#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"

// The rows of the pause menu's long lists (the stack-slot and crafting lists, pages 10 and 11):
// only the rows inside the list's window show, and the stack-slot list greys out the tweaks that
// are used up.

namespace {

// The row pieces' band below the view's top (inclusive); labels and icons have the list
// window's own bands.
constexpr double kRowTop = 324, kRowBottom = 574;
// A pause slot's portraits show while the slot lies in this band below the view's top.
constexpr double kSlotBandTop = 304;
constexpr double kSlotBandBottom = 574;

// Row labels are MenuElements -500 (display position 0) down to -549; row icons PromptIcons of
// group 0; count boxes Textboxes of link -500, standing at the x in their value 17.
constexpr double kFirstLabel = -500;
constexpr double kBelowLabels = -550;
constexpr double kRowIcons = 0;
constexpr double kCountBox = -500;

// TweakTable columns: the two counts of a tweak (1 and 4) and its display position (5).
constexpr int kUsedColumn = 4;
constexpr int kPositionColumn = 5;
constexpr uint8_t kUsedUpR = 139, kUsedUpG = 0, kUsedUpB = 0;
constexpr uint8_t kDimmedAlpha = 102;
constexpr uint8_t kPlainGrey = 255;

bool in_band(GameFrame& f, const FrameObject& o, double top, double bottom) {
  const double view_top = menu::view(f).exact_y;
  return o.exact_y >= view_top + top && o.exact_y <= view_top + bottom;
}

bool is_row_label(FrameObject& o) {
  const double id = value(o, alt::MenuElement::element_id);
  return id > kBelowLabels && id <= kFirstLabel;
}

bool is_row_icon(FrameObject& o) { return value(o, alt::PromptIcon::kind) == kRowIcons; }

bool is_row_piece(FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::recipe_component_picture; }

}  // namespace

void draw_pause_slots(GameFrame& f) {
  // Labels and icons use the long lists' own window (choice_list_scrolling.cpp).
  with_kept(f, type_id::MenuElement, SelectionStart::select_all, is_row_label, [&](InstanceList& labels) {
    for_each_selected(labels, [](FrameObject* o) { o->color.a = 0; });
    reveal_window_elements(f);
  });
  with_kept(f, type_id::PromptIcon, SelectionStart::select_all, is_row_icon, [&](InstanceList& icons) {
    for_each_selected(icons, [](FrameObject* o) {
      o->set_visible(false);
      hud::set_rgb(*o, kPlainGrey, kPlainGrey, kPlainGrey);
    });
    reveal_window_icons(f);
  });
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, is_row_piece, [&](InstanceList& rows) {
    for_each_selected(rows, [](FrameObject* o) {
      o->set_visible(false);
      hud::set_rgb(*o, kPlainGrey, kPlainGrey, kPlainGrey);
    });
    show_visible_pause_rows(f);
  });
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr || scene->get_number_cached(HT_SLOT(), "newpause") != pause_page::tweaks) return;
  auto is_count_box = [](FrameObject& o) { return value(o, alt::Textbox::link_code) == kCountBox; };
  for_each_where(f, type_id::Textbox, SelectionStart::select_all, is_count_box,
                 [](FrameObject& o) { o.set_x(value(o, alt::Textbox::row)); });
  for_each_instance(f, type_id::Textbox, [&](FrameObject& box, int i) {
    if (!is_count_box(box)) return;
    f.loop_index = i + 1;
    clip_slot_portraits(f, box);
  });
}

void show_visible_pause_rows(GameFrame& f) {
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject* o) {
    if (in_band(f, *o, kRowTop, kRowBottom)) o->set_visible(true);
  });
}

void show_row_portraits(GameFrame& f, FrameObject& row) {
  if (!in_band(f, row, kSlotBandTop, kSlotBandBottom)) return;
  for_each_selected(f.instances(type_id::DialoguePortrait),
                    [](FrameObject* o) { hud::set_height(*o, 2.0f * menu::image_height(*o)); });
}

void check_tweak_row_complete(GameFrame& f) {
  Array* tweaks = f.first_data<Array>(type_id::TweakTable);
  if (tweaks == nullptr) return;
  const int row = trunc_i32(global_number(f, global_value::scratch_counter));
  const int owned = trunc_i32(tweaks->get3(menu::kOwnedColumn, row, 1).as_number());
  if (trunc_i32(tweaks->get3(kUsedColumn, row, 1).as_number()) == owned && owned > 0) grey_out_complete_tweak_row(f);
}

void grey_out_complete_tweak_row(GameFrame& f) {
  Array* tweaks = f.first_data<Array>(type_id::TweakTable);
  if (tweaks == nullptr) return;
  const int row = trunc_i32(global_number(f, global_value::scratch_counter));
  const double position = trunc_i32(tweaks->get3(kPositionColumn, row, 1).as_number());
  for_each_where(
      f, type_id::PromptIcon, SelectionStart::select_all,
      [position](FrameObject& o) { return is_row_icon(o) && value(o, alt::PromptIcon::slot) == position; },
      [](FrameObject& o) { hud::set_rgb(o, kUsedUpR, kUsedUpG, kUsedUpB); });
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [position](FrameObject& o) { return value(o, alt::MenuElement::element_id) == -position + kFirstLabel && o.color.a > 0; },
      [](FrameObject& o) { o.color.a = kDimmedAlpha; });
}
