#include <algorithm>

#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/menus/stack_slot_and_crafting_rows.h"
#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/interface.h"

// Page 23: what the protagonist carries: the counts of the four crafting components, an icon for
// every tweak (coloured when owned, with a level badge from level 2) and the key items with their
// names, one row for each inventory row that holds one. Left and right move over the three
// options along the bottom: tools, back to the main page, quit. The page's own layout step places
// the rows, icons and names on their panels.

namespace {

// The three panels: components (piece 7, frame 36) drop in to 142, tweaks (8, frame 37) slide
// from the left to 118, key items (9, frame 38) from the right to 408.
constexpr double kComponentPanelX = 348, kComponentPanelY = -62, kComponentPanelFrame = 36, kComponentPanelTarget = 142;
constexpr double kTweakPanelX = -286, kTweakPanelY = 272, kTweakPanelFrame = 37, kTweakPanelTarget = 118;
constexpr double kKeyItemPanelDx = 364, kKeyItemPanelY = 272, kKeyItemPanelFrame = 38, kKeyItemPanelTarget = 408;

// InventoryTable: column 4 rows 1 to 4 the component counts (shown in the crafting page's count
// boxes, Textboxes -500 .. -503), column 5 rows 1 to 10 the key items.
constexpr int kComponents = 4;
constexpr int kKeyItemColumn = 5;
constexpr int kKeyItemRows = 10;

// TweakTable column 1 of row r (from 2): the level at which tweak r is owned. Its icon is a frame
// of "Tweaks" (frame 1 and blue while not owned); from level 2 a badge shows frame 2 or 3.
constexpr int kFirstTweakRow = 2;
constexpr double kTweakStart = -200;
constexpr uint8_t kUnownedR = 14, kUnownedG = 134, kUnownedB = 254;
constexpr uint8_t kOwned = 255;
constexpr int kLeastBadge = 2;
constexpr int kMostBadge = 3;

// A key item: a list icon with its "keyitem" frame, and its name (-570 - row) 80 above the view.
constexpr double kKeyItemStartDx = -100;
constexpr double kFirstName = -570;
constexpr double kNameStartY = -80;

constexpr double kTitleText = 3555;
constexpr double kToolsLabel = 3557;
constexpr double kBackLabel = 3556;

Array* table(GameFrame& f, int type) { return f.first_data<Array>(type); }

void create_component_rows(GameFrame& f) {
  for (int i = 0; i < kComponents; ++i) create_component_count_box(f, i);
}

Sprite& create_tweak_picture(GameFrame& f, double slot) {
  FrameObject& view = menu::view(f);
  Sprite* icon = create_object_as<Sprite>(type_id::PromptIcon, trunc_i32(view.exact_x + kTweakStart), trunc_i32(view.exact_y + kTweakStart));
  f.create_object(icon, menu::hud_layer(f));
  value(*icon, alt::PromptIcon::slot) = slot;
  return *icon;
}

void create_tweak_icon(GameFrame& f, Sprite& icon, Array& tweaks, int row) {
  const double level = tweaks.get3(1, row, 1).as_number();
  if (level >= 1) {
    icon.force_frame(row);
    hud::set_rgb(icon, kOwned, kOwned, kOwned);
  }
  if (level > 1) {
    Sprite& badge = create_tweak_picture(f, row - kFirstTweakRow);
    badge.force_frame(std::clamp(trunc_i32(level), kLeastBadge, kMostBadge));
  }
}

void create_tweak_icons(GameFrame& f) {
  Array* tweaks = table(f, type_id::TweakTable);
  if (tweaks == nullptr) return;
  for (int r = kFirstTweakRow; r <= tweaks->size_y(); ++r) {
    Sprite& icon = create_tweak_picture(f, r - kFirstTweakRow);
    hud::show_frame(icon, "Tweaks", 1);
    hud::set_rgb(icon, kUnownedR, kUnownedG, kUnownedB);
    create_tweak_icon(f, icon, *tweaks, r);
  }
}

// Inventory row `row`: a carried key item takes the next display row (no gaps); `shown` counts them.
void create_key_item_row(GameFrame& f, int row, double& shown) {
  Array* inventory = table(f, type_id::InventoryTable);
  const double id = inventory != nullptr ? inventory->get3(kKeyItemColumn, row, 1).as_number() : 0;
  if (!(id > 0)) return;
  FrameObject& view = menu::view(f);
  Sprite& icon = hud::create_piece(f, view.exact_x + kKeyItemStartDx, view.exact_y, menu::hud_layer(f), hud_piece_kind::menu_piece);
  hud::show_frame(icon, "keyitem", id);
  value(icon, alt::HudPiece::MenuPiece::speed) = menu::kGridItemRole;
  value(icon, alt::HudPiece::MenuPiece::y_direction) = shown;
  TextHolder* names = f.first_data<TextHolder>(type_id::KeyItemIconList);
  const double name = names != nullptr ? parse_double(get_token(names->text, trunc_i32(id), ",")) : 0;
  create_menu_text(f, kNameStartY, menu::hud_layer(f), kFirstName - shown, name);
  shown += 1;
}

void build_key_items_page(GameFrame& f) {
  const double width = global_number(f, global_value::view_width);
  if (build_step_due(f, menu::kLayoutFrom, 0)) create_tab_page_frame(f);
  if (build_step_due(f, menu::kLayoutFrom, 1)) create_option_trio(f);
  if (build_step_due(f, menu::kLayoutFrom, 2)) {
    create_page_piece(f, {.x = kComponentPanelX,
                          .y = kComponentPanelY,
                          .frame = kComponentPanelFrame,
                          .speed = menu::kPanelSpeed,
                          .y_direction = 1,
                          .target = kComponentPanelTarget});
    create_component_rows(f);
  }
  if (build_step_due(f, menu::kLayoutFrom, 3)) {
    create_page_piece(f, {.x = kTweakPanelX,
                          .y = kTweakPanelY,
                          .frame = kTweakPanelFrame,
                          .speed = menu::kPanelSpeed,
                          .x_direction = 1,
                          .target = kTweakPanelTarget});
    create_tweak_icons(f);
  }
  if (build_step_due(f, menu::kLayoutFrom, 4)) {
    create_page_piece(f, {.x = width + kKeyItemPanelDx,
                          .y = kKeyItemPanelY,
                          .frame = kKeyItemPanelFrame,
                          .speed = menu::kPanelSpeed,
                          .x_direction = -1,
                          .target = kKeyItemPanelTarget});
    double shown = 0;
    for (int row = 1; row <= kKeyItemRows; ++row) create_key_item_row(f, row, shown);
  }
  if (build_step_due(f, menu::kChoicesFrom, 5)) create_cursor_piece(f);
  if (build_step_due(f, menu::kChoicesFrom, 6)) {
    create_title_element(f, kTitleText);
    create_option_labels(f, kToolsLabel, kBackLabel, menu::kQuitLabel);
  }
  if (build_step_due(f, menu::kChoicesFrom, 7)) create_panel_caption(f);
}

void run_key_items_choices(GameFrame& f, Hashtable& scene) {
  place_title_element(f);
  auto main_list = [&] { return scene.get_number_cached(HT_SLOT(), "whatmenu") == 0; };
  if (main_list()) place_cursor_on_option(f, f.state<menu::MenuState>().key_items_pulse);
  if (main_list() && scene.has_cached(HT_SLOT(), "choicemade0")) menu_choice_confirm_c(f);
  if (main_list() && scene.has_cached(HT_SLOT(), "choiceback")) scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
}

}  // namespace

void run_key_items_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  close_page_on_pause_press(f);
  if (open_tab_page(f, pause_page::key_items)) {
    scene->set_double_if_absent_cached(HT_SLOT(), "choicemenucount2", 0);
    create_menu_backdrop(f);
  }
  if (advance_page_clock(f)) build_key_items_page(f);
  const double clock = scene->get_number_cached(HT_SLOT(), "menucreation");
  if (clock >= menu::kLayoutFrom) layout_menu_page_elements(f);
  if (clock >= menu::kChoicesFrom) run_key_items_choices(f, *scene);
}
