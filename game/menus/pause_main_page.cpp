#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/factories.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

// Page 25, what the pause control opens: the area's map, the objective banner, the loot and
// exploration rows and the three tabs along the bottom (key items, tools, quit). In the boss rush
// there is no map and the only option is quit; the pieces not made there still take their
// numbers, so every page piece keeps its number, and the quit option keeps the right place and
// piece (6) of the three: its label is that piece's label, which the page lays on it.

namespace {

using namespace alt::HudPiece::MenuPiece;

constexpr double kHeaderFrame = 39;
// Pieces that the boss rush leaves out but counts: the header trio, two of the options, the info
// panel and the objective piece.
constexpr double kSkippedHeader = 3;
constexpr double kSkippedOptions = 2;
constexpr int kRightOption = 2;

// The objective banner drops in from 80 above the view to 148 down, the info panel slides in from
// the left to 71, the objective piece drops to 206; banner and panel wait a third of a second.
constexpr double kBannerFrame = 39;
constexpr double kBannerStartY = -80;
constexpr double kBannerTarget = 148;
constexpr double kInfoPanelX = -270;
constexpr double kInfoPanelY = 476;
constexpr double kInfoPanelFrame = 44;
constexpr double kInfoPanelTarget = 71;
constexpr double kObjectivePieceY = -32;
constexpr double kObjectivePieceFrame = 43;
constexpr double kObjectivePieceTarget = 206;
constexpr double kPieceSpeed = 3000;
constexpr double kBannerDelay = 20;

// Texts: the title (its area's name when the area has one), the three labels, the objective
// (the boss rush's own objective text).
constexpr double kTitleText = 3577;
constexpr double kKeyItemsLabel = 3558;
constexpr double kToolsLabel = 3557;
constexpr double kBossRushObjective = 4229;
constexpr double kFirstLabel = -560;
constexpr double kObjectiveElement = -550;
constexpr double kTitleElement = -552;
constexpr double kTextsStartY = -80;
constexpr double kObjectiveY = 154;
constexpr double kTitleInBossRush = 1;

// The info rows: five Textboxes -500 .. -504 made below the view's left edge; the fourth is the
// loot percentage, the fifth the exploration percentage, in their own digit styles.
constexpr double kInfoRows = 5;
constexpr double kFirstRowId = -500;
constexpr double kRowStartDx = -100;
constexpr double kRowStartDy = 196;
constexpr double kRowFont = 6;
constexpr double kRowSpacing = -2;
constexpr int kLootRow = 3;
constexpr int kExplorationRow = 4;
constexpr double kExplorationFont = 0;
constexpr double kExplorationSpacing = 2;

void skip_ids(Hashtable& scene, double n) { scene.add_double_cached(HT_SLOT(), "menuids", n); }

void start_pause_main_page(GameFrame& f, Hashtable& scene) {
  if (menu::boss_rush(f)) {
    scene.set_double_cached(HT_SLOT(), "choicemenu", 0);
    scene.set_double_cached(HT_SLOT(), "choicemenulimit", 0);
  }
  create_menu_backdrop(f);
}

void create_pause_option_pieces(GameFrame& f, Hashtable& scene) {
  if (!menu::boss_rush(f)) {
    create_option_trio(f);
    return;
  }
  skip_ids(scene, kSkippedOptions);
  create_option_piece(f, kRightOption);
}

void create_pause_option_labels(GameFrame& f) {
  if (menu::boss_rush(f)) {
    create_menu_text(f, kTextsStartY, menu::hud_layer(f), kFirstLabel - kRightOption, menu::kQuitLabel);
    return;
  }
  create_option_labels(f, kKeyItemsLabel, kToolsLabel, menu::kQuitLabel);
}

void set_pause_title_text(GameFrame& f, Sprite& title) {
  if (menu::boss_rush(f)) value(title, alt::MenuElement::advance) = kTitleInBossRush;
  const double area_name = parse_double(global_string(f, global_text::area_name_text));
  if (area_name > 0) value(title, alt::MenuElement::text_id) = area_name;
  create_pause_option_labels(f);
}

void create_pause_info_rows(GameFrame& f) {
  global_number(f, global_value::scratch_counter) = 0;
  double& rows = global_number(f, global_value::scratch_toggle);
  rows = kInfoRows;
  cap_area_status_rows(f);
  FrameObject& view = menu::view(f);
  const int count = trunc_i32(rows);
  for (int n = 0; n < count; ++n) {
    Sprite* box = create_object_as<Sprite>(type_id::Textbox, trunc_i32(view.exact_x + kRowStartDx), trunc_i32(view.exact_y + kRowStartDy));
    f.create_object(box, menu::hud_layer(f));
    value(*box, alt::Textbox::box_id) = kFirstRowId - n;
    value(*box, alt::Textbox::text_id) = 0;
    value(*box, alt::Textbox::numbered) = 1;
    value(*box, alt::Textbox::refresh) = 1;
    value(*box, alt::Textbox::digit_font) = kRowFont;
    value(*box, alt::Textbox::spacing) = kRowSpacing;
    value(*box, alt::Textbox::below_ten) = 1;
    if (n == kLootRow) {
      value(*box, alt::Textbox::below_ten) = 0;
      value(*box, alt::Textbox::text_id) = 0;
      collect_area_loot_status(f, *box);
    }
    if (n == kExplorationRow) {
      value(*box, alt::Textbox::below_ten) = 0;
      value(*box, alt::Textbox::digit_font) = kExplorationFont;
      value(*box, alt::Textbox::spacing) = kExplorationSpacing;
      compute_map_completion(f, *box);
    }
    global_number(f, global_value::scratch_counter) += 1;
  }
}

void build_pause_main_page(GameFrame& f, Hashtable& scene) {
  const bool rush = menu::boss_rush(f);
  const double mid = global_number(f, global_value::view_width) / 2;
  if (build_step_due(f, 0, 0)) {
    f.params.count = 0;
    create_button_prompts(f);
    if (!rush) start_area_map_drawing(f);
  }
  if (build_step_due(f, menu::kLayoutFrom, 1)) {
    if (rush) skip_ids(scene, kSkippedHeader);
    create_page_marker(f);
    if (!rush) create_header_trio(f, kHeaderFrame);
    create_side_panel(f);
  }
  if (build_step_due(f, menu::kLayoutFrom, 2)) create_pause_option_pieces(f, scene);
  if (build_step_due(f, menu::kLayoutFrom, 3)) {
    create_page_piece(f, {.x = mid,
                          .y = kBannerStartY,
                          .frame = kBannerFrame,
                          .speed = kPieceSpeed,
                          .y_direction = 1,
                          .target = kBannerTarget,
                          .start_delay = kBannerDelay});
    if (rush) {
      skip_ids(scene, 1);
    } else {
      create_page_piece(f, {.x = kInfoPanelX,
                            .y = kInfoPanelY,
                            .frame = kInfoPanelFrame,
                            .speed = kPieceSpeed,
                            .x_direction = 1,
                            .target = kInfoPanelTarget,
                            .start_delay = kBannerDelay});
      create_pause_info_rows(f);
    }
  }
  if (build_step_due(f, menu::kChoicesFrom, 4)) create_cursor_piece(f);
  if (build_step_due(f, menu::kChoicesFrom, 5)) set_pause_title_text(f, create_title_element(f, kTitleText));
  if (build_step_due(f, menu::kChoicesFrom, 6)) {
    Hashtable* story = f.story_flags();
    const double objective = rush ? kBossRushObjective
                                  : (story != nullptr ? story->get_number_cached(HT_SLOT(), story_flag::objective) : 0);
    create_menu_text(f, kTextsStartY, menu::hud_layer(f), kObjectiveElement, objective);
  }
  if (build_step_due(f, menu::kChoicesFrom, 7)) {
    if (rush) {
      skip_ids(scene, 1);
    } else {
      create_page_piece(f, {.x = mid,
                            .y = kObjectivePieceY,
                            .frame = kObjectivePieceFrame,
                            .speed = kPieceSpeed,
                            .y_direction = 1,
                            .target = kObjectivePieceTarget});
    }
  }
  if (build_step_due(f, menu::kChoicesFrom, 8)) create_panel_caption(f);
}

void centre_page_texts(GameFrame& f) {
  const double half_width = global_number(f, global_value::view_width) / 2;
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) {
        const double id = value(o, alt::MenuElement::element_id);
        return id == kObjectiveElement || id == kTitleElement;
      },
      [&](FrameObject& o) {
        value(o, alt::MenuElement::offset_x) = half_width - value(o, alt::MenuElement::width) / 2;
        value(o, alt::MenuElement::offset_y) =
            value(o, alt::MenuElement::element_id) == kObjectiveElement ? kObjectiveY : menu::kTitleY;
      });
}

void run_pause_main_choices(GameFrame& f, Hashtable& scene) {
  centre_page_texts(f);
  auto main_list = [&] { return scene.get_number_cached(HT_SLOT(), "whatmenu") == 0; };
  if (main_list()) place_cursor_on_option(f, f.state<menu::MenuState>().main_page_pulse);
  if (main_list() && scene.has_cached(HT_SLOT(), "choicemade0")) {
    if (!menu::boss_rush(f)) {
      menu_choice_confirm_a(f);
    } else if (scene.get_number_cached(HT_SLOT(), "choicemade0") == 0) {
      open_quit_question(f);
    }
  }
  if (main_list() && scene.has_cached(HT_SLOT(), "choiceback")) scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
}

}  // namespace

void run_pause_main_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  close_page_on_pause_press(f);
  if (open_tab_page(f, pause_page::main)) {
    start_pause_main_page(f, *scene);
  }
  if (menu::boss_rush(f)) value(*first_of(f, type_id::LocationObject), alt::LocationObject::minimap) = 0;
  if (advance_page_clock(f)) build_pause_main_page(f, *scene);
  const double clock = scene->get_number_cached(HT_SLOT(), "menucreation");
  if (clock >= menu::kLayoutFrom) create_menu_page(f);
  if (clock >= menu::kChoicesFrom) run_pause_main_choices(f, *scene);
}
