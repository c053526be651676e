/*
 * Places the pieces, texts and icons of the menu pages against an anchor piece or against the
 * view. Control runs through the selection: a caller selects an anchor HudPiece or a Textbox, then
 * calls a helper that pairs its own objects with that selection, so the helpers depend on being
 * called from inside it. HudPieces, Textboxes and icons receive absolute positions, while
 * MenuElements receive offsets from the view. Grid rows are laid out in two steps, first
 * everything on the top row and then a relative step down. The last functions end slides, skip
 * steps and bob pieces the caller has selected.
 */
#include <cmath>

#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/result_rows.h"
#include "game/objects/alterable_names/interface.h"

namespace {

using namespace alt::HudPiece::MenuPiece;
using alt::HudPiece::phase;
using alt::HudPiece::piece_id;

// Page pieces by number: the three rows (4 to 6) with their labels -560 .. -562, the objective
// page's full-width band (7) and its loot panel (8); on the key items page 7 is the frame, 8 the
// icon grid's anchor and 9 the list's anchor.
constexpr double kFirstRow = 4;
constexpr double kLastRow = 6;
constexpr double kRowLabel = -560;
// Ids count downwards, so the "last" id is the smallest number and range tests run from last up to
// first. The status boxes and the names follow the same pattern.
constexpr double kLastRowLabel = -562;
constexpr double kBand = 7;
constexpr double kLootPanel = 8;
constexpr double kFramePiece = 7;
constexpr double kGridAnchor = 8;
constexpr double kListAnchor = 9;
constexpr double kNoOpening = -98;
constexpr double kRowLabelDy = 8;

// The exploration row (Textbox -504, the area's explored share) stands beside the header's right
// end, 122 pixels right of the view's centre and 90 down, from clock 30.
constexpr double kExplorationRow = -504;
constexpr double kObjectiveDx = 122;
constexpr double kObjectiveY = 90;
constexpr double kLayoutFrom = 30;
constexpr double kCaptionDx = 10;

// The loot panel: without loot in the area it shows frame 48; its status numbers (-500 .. -502,
// the play clock's rows, refilled and marked at each layout) stand 36 pixels apart from 134 right
// and 42 down, the percentage (-503) at 178, 76.
constexpr int kNoLootFrame = 48;
constexpr double kFirstStatusBox = -500;
constexpr double kLastStatusBox = -502;
constexpr double kPercentBox = -503;
constexpr double kStatusSpacing = 36;
constexpr double kStatusDx = 134;
constexpr double kStatusDy = 42;
constexpr double kPercentDx = 178;
constexpr double kPercentDy = 76;

// The key items page: four count columns 126 pixels apart, a four-column icon grid 52 pixels
// apart, two columns of names 320 pixels apart in rows of 50, and the item grid.
constexpr double kColumnDx = 156;
constexpr double kColumnSpacing = 126;
constexpr double kColumnDy = 74;
constexpr double kGridColumns = 4;
constexpr double kGridSpacing = 52;
constexpr double kGridDx = 58;
constexpr double kGridDy = 40;
// Icons in lower slots are left alone even on the empty frame; from slot 14 on the empty ones are
// hidden.
constexpr double kFirstHiddenGridIcon = 14;
constexpr int kEmptyGridFrame = 1;
constexpr double kFirstName = -570;
// Ids -570 to -579 are ten names, which fill two columns of five rows.
constexpr double kLastName = -579;
constexpr double kNameDx = 116;
constexpr double kNameColumns = 320;
constexpr double kNameDy = 54;
constexpr double kNameRow = 50;
constexpr double kItemDx = 100;
constexpr double kItemDy = 66;
constexpr double kListIcons = 0;

// The tool marker shows 1.3 times wide until the tool page takes input.
constexpr float kToolMarkerWidth = 1.3f;

// The cursor bobs 24 pixels per unit of value 18.
constexpr double kBobPixels = 24;

constexpr double kSlideMargin = 16;

// The piece number alone is not enough, because the HudPiece type also holds objects that are not
// menu pieces.
bool is_page_piece(FrameObject& o, double id) { return menu::is_menu_piece(o) && value(o, piece_id) == id; }

// The k-th selected object of `type` paired with the k-th selected object of `with` (cycling).
template <class Fn>
void pair_selected(GameFrame& f, int type, int with, Fn fn) {
  // Counts the objects of `type` in selection order. With one anchor selected, as on most layouts
  // here, each object gets that same anchor. The partner is dereferenced directly, so at least one
  // object of `with` has to be selected.
  int k = 0;
  for_each_selected(f.instances(type), [&](FrameObject* o) { fn(*o, *partner(f, with, k++)); });
}

// The end of a slide on one axis: pieces moving `direction` that reached the target + 16 pixels
// the way they move stop there and are marked arrived, their offset from the view kept.
template <class Position, class Place>
void align_axis(GameFrame& f, alt::ValueSlot direction_slot, double view_coordinate, Position position, Place place) {
  // One pass per direction, because the side on which the stop counts as passed depends on it.
  // With the view at 1000 and a target of 70, a piece moving +1 stops at 1086 and one moving -1
  // stops at 1054. A direction of 0 matches neither pass.
  for (double direction : {1.0, -1.0}) {
    for_each_where(
        f, type_id::HudPiece, SelectionStart::keep,
        [&](FrameObject& o) {
          const double stop = value(o, target) + view_coordinate + direction * kSlideMargin;
          return value(o, direction_slot) == direction && (direction > 0 ? position(o) >= stop : position(o) <= stop);
        },
        [&](FrameObject& o) {
          // Set to the exact stop, since a fast piece can overshoot it by many pixels in one step.
          place(o, value(o, target) + view_coordinate + direction * kSlideMargin);
          value(o, phase) = menu::kPhaseArrived;
          // From here on the speed slot holds a distance from the view instead of a velocity. It
          // has to be read after the piece is placed, or it would keep the overshoot.
          value(o, speed) = position(o) - view_coordinate;
        });
  }
}

// The key items page's four count columns (Textboxes -500 .. -503) on its frame piece (selected).
void place_key_item_columns(GameFrame& f) {
  with_kept(
      f, type_id::Textbox, SelectionStart::select_all,
      [](FrameObject& o) {
        const double id = value(o, alt::Textbox::box_id);
        // The percentage box has the lowest id, -503, so this range takes in all four boxes. The
        // loot panel places that box separately, but here it is simply the fourth column.
        return id >= kPercentBox && id <= kFirstStatusBox;
      },
      [&](InstanceList&) {
        pair_selected(f, type_id::Textbox, type_id::HudPiece, [](FrameObject& box, FrameObject& frame) {
          // Box -500 gives column 0 and -503 gives column 3, so box -502 stands 156 + 2 * 126 =
          // 408 pixels right of the frame.
          const double column = std::fabs(value(box, alt::Textbox::box_id)) - 500;
          box.set_position(frame.exact_x + kColumnDx + column * kColumnSpacing, frame.exact_y + kColumnDy);
        });
      });
}

// The selected grid items from the third on go down a row of 50 per two items.
void step_key_item_grid_rows(GameFrame& f) {
  for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* item) {
    // For grid items the y_direction slot holds the item's index, not a direction.
    const double index = value(*item, y_direction);
    // Index 5 gives 2.5, truncated to 2, and so 100 pixels down. The step is added to the current
    // y, so the top row's y must be set anew before each call or the items drift downwards.
    if (index > 1) item->set_y(item->exact_y + kNameRow * trunc_i32(static_cast<float>(index * 0.5)));
  });
}

}  // namespace

// Positions pieces and texts that already exist. It does nothing without a scene table, and the
// exploration row and its caption wait for the page clock while the rest is laid out on each call.
void create_menu_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return menu::is_menu_piece(o) && value(o, piece_id) >= kFirstRow && value(o, piece_id) <= kLastRow; },
      [&](FrameObject& row) { place_menu_elements(f, row); });
  const double view_width = global_number(f, global_value::view_width);
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return is_page_piece(o, kBand); },
      [&](FrameObject& band) {
        hud::set_width(band, view_width);
        hud::set_height(band, 2.0f * menu::image_height(band));
        // A value other than 0 also keeps skip_menu_hudpiece_steps from marking the band as done.
        value(band, idle_kind) = kNoOpening;
      });
  if (scene->get_number_cached(HT_SLOT(), "menucreation") >= kLayoutFrom) {
    FrameObject& view = menu::view(f);
    with_kept(f, type_id::Textbox, SelectionStart::select_all,
              [](FrameObject& o) { return value(o, alt::Textbox::box_id) == kExplorationRow; },
              [&](InstanceList& boxes) {
                for_each_selected(boxes, [&](FrameObject* o) {
                  // The view object's position serves as the left top corner. With a width of 1280
                  // and the view at 1000, the row stands at 640 + 1000 + 122 = 1762.
                  o->set_position(view_width * 0.5 + view.exact_x + kObjectiveDx, view.exact_y + kObjectiveY);
                });
                // Has to come after the row is placed and inside this selection, because the
                // caption pieces copy the position of the selected textbox.
                place_page_caption_pieces(f);
              });
  }
  // The panel must be the selected HudPiece here: the helper changes the frame of the selected
  // pieces and measures its textboxes from them.
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return is_page_piece(o, kLootPanel); },
            [&](InstanceList&) { place_area_status_textboxes(f); });
}

void place_menu_elements(GameFrame& f, FrameObject& row) {
  FrameObject& view = menu::view(f);
  // Row 4 belongs to label -560, row 5 to -561 and row 6 to -562. A number outside that span
  // yields an id which the range test below rejects.
  const double label = kRowLabel - (value(row, piece_id) - kFirstRow);
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [label](FrameObject& o) {
        const double id = value(o, alt::MenuElement::element_id);
        return id >= kLastRowLabel && id <= kRowLabel && id == label;
      },
      [&](FrameObject& o) {
        // Centres the label on the row by taking off half its width. A row 300 pixels right of the
        // view with a label 200 wide gives an offset of 200.
        value(o, alt::MenuElement::offset_x) = row.exact_x - view.exact_x - 0.5 * value(o, alt::MenuElement::width);
        value(o, alt::MenuElement::offset_y) = row.exact_y - view.exact_y + kRowLabelDy;
      });
}

// Works on the HudPieces the caller has selected, and only while the scene holds "toolchoice".
// Without that key the width is left as it is, not reset.
void size_tool_choice_marker(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "toolchoice")) return;
  for_each_selected(f.instances(type_id::HudPiece),
                    [](FrameObject* o) { hud::set_width(*o, kToolMarkerWidth * menu::image_width(*o)); });
}

// Handles each anchor in a block of its own, since the helpers take whichever HudPiece is selected
// at the time as their anchor.
void layout_menu_page_elements(GameFrame& f) {
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return is_page_piece(o, kFramePiece); },
            [&](InstanceList&) { place_key_item_columns(f); });
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return is_page_piece(o, kGridAnchor); },
            [&](InstanceList&) { place_page_prompt_grid(f); });
  // Kept outside the selection because the grid items are HudPieces too: selecting them replaces
  // the anchor's selection, so it can't be reached by pairing.
  FrameObject* list_anchor = nullptr;
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return is_page_piece(o, kListAnchor); },
            [&](InstanceList& anchors) {
              list_anchor = first_selected(anchors);
              place_page_element_columns(f);
            });
  // Without a list anchor the grid items stay where they are.
  if (list_anchor != nullptr) {
    const double x = list_anchor->exact_x, y = list_anchor->exact_y;
    with_kept(f, type_id::HudPiece, SelectionStart::select_all,
              [](FrameObject& o) { return menu::has_role(o, menu::kGridItemRole); },
              [&](InstanceList& items) {
                for_each_selected(items, [&](FrameObject* item) {
                  // Even indexes go to the left column and odd ones to the right, so index 3 lands
                  // 100 + 320 pixels right of the anchor.
                  const double column = std::fmod(static_cast<double>(trunc_i32(value(*item, y_direction))), 2.0);
                  // Puts each item on the top row first; step_key_item_grid_rows then adds the row
                  // offset to this y.
                  item->set_position(x + kItemDx + kNameColumns * column, y + kItemDy);
                });
                step_key_item_grid_rows(f);
              });
  }
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return menu::is_menu_piece(o) && value(o, piece_id) >= kFirstRow && value(o, piece_id) <= kLastRow; },
      [&](FrameObject& row) { place_menu_elements(f, row); });
}

// Here the pieces follow the text, the reverse of the other pairings, so the caller must have the
// textboxes selected.
void place_page_caption_pieces(GameFrame& f) {
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kCaptionRole); },
            [&](InstanceList&) {
              pair_selected(f, type_id::HudPiece, type_id::Textbox, [](FrameObject& piece, FrameObject& caption) {
                piece.set_position(caption.exact_x + kCaptionDx, caption.exact_y);
              });
            });
}

void place_area_status_textboxes(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // Without the story table the textboxes are not placed either, not just the frame left alone.
  if (story == nullptr) return;
  const std::string& loot_key = menu::area_loot_key(f);
  // Only the presence of the key counts, not its value.
  if (!story->has(loot_key)) {
    for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* o) { sprite_of(*o).force_frame(kNoLootFrame); });
  }
  with_kept(
      f, type_id::Textbox, SelectionStart::select_all,
      [](FrameObject& o) {
        const double id = value(o, alt::Textbox::box_id);
        return id >= kLastStatusBox && id <= kFirstStatusBox;
      },
      [&](InstanceList&) {
        pair_selected(f, type_id::Textbox, type_id::HudPiece, [](FrameObject& box, FrameObject& panel) {
          // Box -501 gives 1 and so stands 36 + 134 = 170 pixels right of the panel.
          const double n = std::fabs(value(box, alt::Textbox::box_id)) - 500;
          box.set_position(n * kStatusSpacing + panel.exact_x + kStatusDx, panel.exact_y + kStatusDy);
        });
        // Runs while the three status boxes are the selected Textboxes, with the percentage box
        // not among them.
        fill_result_rows(f);
      });
  with_kept(f, type_id::Textbox, SelectionStart::select_all,
            [](FrameObject& o) { return value(o, alt::Textbox::box_id) == kPercentBox; },
            [&](InstanceList&) {
              pair_selected(f, type_id::Textbox, type_id::HudPiece, [](FrameObject& box, FrameObject& panel) {
                box.set_position(panel.exact_x + kPercentDx, panel.exact_y + kPercentDy);
              });
            });
}

void place_page_prompt_grid(GameFrame& f) {
  with_kept(f, type_id::PromptIcon, SelectionStart::select_all,
            [](FrameObject& o) { return value(o, alt::PromptIcon::kind) == kListIcons; },
            [&](InstanceList&) {
              pair_selected(f, type_id::PromptIcon, type_id::HudPiece, [](FrameObject& icon, FrameObject& anchor) {
                // The remainder by four is the column: slot 6 gives column 2, which is 2 * 52 + 58
                // = 162 pixels right of the anchor.
                const double column = std::fmod(value(icon, alt::PromptIcon::slot), kGridColumns);
                icon.set_position(column * kGridSpacing + anchor.exact_x + kGridDx, anchor.exact_y + kGridDy);
              });
              // Must follow the placement above, which puts all icons on the top row.
              wrap_page_prompt_grid_rows(f);
            });
}

void wrap_page_prompt_grid_rows(GameFrame& f) {
  InstanceList& icons = f.instances(type_id::PromptIcon);
  for_each_selected(icons, [](FrameObject* o) {
    const double n = value(*o, alt::PromptIcon::slot);
    if (n >= kGridColumns) {
      // Slot 9 gives 2.25, truncated to 2, and moves 104 pixels down. As the step is relative, it
      // may run only once per placement.
      o->set_y(o->exact_y + trunc_i32(static_cast<float>(n) / static_cast<float>(kGridColumns)) * kGridSpacing);
    }
  });
  // Selects anew from all prompt icons instead of using the caller's selection, so the kind has to
  // be tested again.
  for_each_where(
      f, type_id::PromptIcon, SelectionStart::select_all,
      [](FrameObject& o) {
        return value(o, alt::PromptIcon::kind) == kListIcons && value(o, alt::PromptIcon::slot) >= kFirstHiddenGridIcon &&
               sprite_of(o).get_frame() == kEmptyGridFrame;
      },
      [](FrameObject& o) { o.set_visible(false); });
}

void place_page_element_columns(GameFrame& f) {
  // The caller selects the anchor; if several pieces are selected, the first one counts.
  FrameObject* anchor = first_selected(f.instances(type_id::HudPiece));
  if (anchor == nullptr) return;
  FrameObject& view = menu::view(f);
  const double row_y = anchor->exact_y - view.exact_y + kNameDy;
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) {
        const double id = value(o, alt::MenuElement::element_id);
        return id >= kLastName && id <= kFirstName;
      },
      [&](FrameObject& o) {
        const double id = value(o, alt::MenuElement::element_id);
        const double n = std::fabs(id) - 570;
        // Offsets are relative to the view, hence the view's position is taken off. Odd numbers go
        // to the right column.
        value(o, alt::MenuElement::offset_x) = anchor->exact_x - view.exact_x + kNameDx + std::fmod(n, 2.0) * kNameColumns;
        value(o, alt::MenuElement::offset_y) = row_y;
        // The first two names already have the top row's y. Name -575 gives n = 5, so it goes to
        // the right column and two rows, or 100 pixels, down.
        if (id < kFirstName - 1) {
          value(o, alt::MenuElement::offset_y) = trunc_i32(static_cast<float>(n) / 2.0f) * kNameRow + row_y;
        }
      });
}

void align_menu_hudpieces_x(GameFrame& f) {
  align_axis(
      f, x_direction, menu::view(f).exact_x, [](FrameObject& o) { return o.exact_x; },
      [](FrameObject& o, double x) { o.set_x(x); });
}

// Grid items keep their index in y_direction, so a selected item with index 1 would be tested here
// as a piece moving down. The caller's selection has to leave them out.
void align_menu_hudpieces_y(GameFrame& f) {
  align_axis(
      f, y_direction, menu::view(f).exact_y, [](FrameObject& o) { return o.exact_y; },
      [](FrameObject& o, double y) { o.set_y(y); });
}

void skip_menu_hudpiece_steps(GameFrame& f) {
  for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* o) {
    // Pieces with another idle_kind keep their current phase.
    if (value(*o, idle_kind) == 0) value(*o, phase) = menu::kPhaseDone;
  });
}

void center_gotelse_prompt(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "gotelse1")) return;
  const double view_x = menu::view(f).exact_x;
  // Both selections come from the caller, and their order decides which element belongs to which
  // piece.
  pair_selected(f, type_id::MenuElement, type_id::HudPiece, [view_x](FrameObject& element, FrameObject& piece) {
    // A piece 640 pixels from the view's left with a text 200 wide gives 540. Only x changes.
    value(element, alt::MenuElement::offset_x) = piece.exact_x - view_x - value(element, alt::MenuElement::width) / 2;
  });
}

void bob_menu_sprites(GameFrame& f) {
  InstanceList& list = f.instances(type_id::HudPiece);
  for_each_selected(list, [](FrameObject* o) {
    // Values below 1 are not lowered further, so the count never drops under zero here.
    if (value(*o, bob) >= 1) value(*o, bob) -= 1;
  });
  for_each_selected(list, [](FrameObject* o) {
    // A move cancels the bob after the countdown and before the shift, so a piece that has just
    // moved is not displaced in the same call.
    if (value(*o, last_move) != 0) value(*o, bob) = 0;
  });
  for_each_selected(list, [](FrameObject* o) {
    // Half a turn is added so that the shift goes against the sprite's angle: at angle 0 and a bob
    // of 1 it goes 24 pixels left.
    const double a = sprite_of(*o).get_angle() + 180;
    // Added to the current position, not to a stored base, so shifts add up unless the position is
    // set again between calls.
    o->set_position(o->exact_x + cos_deg(a) * kBobPixels * value(*o, bob), o->exact_y + sin_deg(a) * kBobPixels * value(*o, bob));
  });
}
