// The save page (17): the five save slots with the summary of the one under the cursor; a chosen
// slot is written (an occupied one after a yes), then the save notice follows. With "menu" it is
// the title's load list instead: a chosen occupied slot is loaded, an empty one refused.

#include "game/menus/save_page.h"

#include <SDL_keycode.h>

#include "game/common/save_slot_summaries.h"
#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/factories.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/log.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace {

// The pause control and Escape leave the page from clock 60.
constexpr double kCloseFrom = 60;
// The list: the cursor over rows 0 to 4, the side panel's question 748 from the view's left.
constexpr double kLastSlotRow = 4;
constexpr double kListCount = 3;
constexpr double kPanelX = 748;
// The title's load list shows a dark backdrop of its own.
constexpr uint8_t kLoadBackdropGrey = 45;
// The write's sound at 0.8 of its pitch, -10 dB.
constexpr double kSaveFrequency = 0.8;
constexpr double kSaveVolume = -10;

// Build times of the page.
constexpr double kRowsFrom = 5;
constexpr double kPanelFrom = 10;
constexpr double kLabelFrom = 25;
constexpr double kTextsFrom = 30;

// The header trio opens on frame 6, the footer trio rises from below to 520.
constexpr double kHeaderFrame = 6;
constexpr double kFooterBelow = 48;
constexpr double kFooterSpeed = 1500;
constexpr double kFooterTarget = 520;
constexpr double kTrioOpenWidth = 316;
constexpr double kTrioStartWidth = 60;
constexpr double kTrioSideSlide = 128;
constexpr double kFooterLeftFrame = -1;
constexpr double kFooterRightFrame = 2;
// The slot rows come in from the left, 78 apart from 240 down, each 5 ticks after the last.
constexpr double kRowStartX = -140;
constexpr double kRowFirstY = 240;
constexpr double kRowSpacing = 78;
constexpr double kRowSpeed = 2500;
constexpr double kRowTarget = 214;
constexpr double kRowDelay = 5;
// The summary panel comes in from the right.
constexpr double kPanelY = 206;
constexpr double kPanelFrame = 29;
constexpr double kPanelSpeed = 3200;
constexpr double kPanelTarget = 378;
// The label piece drops from above to 166, 254 from the left.
constexpr double kLabelX = 254;
constexpr double kLabelY = -48;
constexpr double kLabelFrame = 31;
constexpr double kLabelSpeed = 2500;
constexpr double kLabelTarget = 166;
// The cursor piece waits left of the view.
constexpr double kCursorX = -128;
constexpr double kCursorFrame = 10;

// The summary: four boxes 100 left of the view and 196 down, digits of font 7.
constexpr double kBoxesDx = -100;
constexpr double kBoxesDy = 196;
constexpr double kBoxCount = 4;
constexpr double kSaveDigits = 7;
constexpr double kBoxSpacing = -4;
constexpr double kFirstBox = -500;
constexpr int kPlusMarkerFrame = 17;
constexpr double kSlotNumberFirstFrame = 11;

// Texts: the title 3524 and the hint 3552, made 80 above the view; the description lines 100
// above it, the first from the slot's summary (3547 without one), the second 3548 + its mode and
// difficulty (3512 without a first line).
constexpr double kTitleText = 3524;
constexpr double kHintText = 3552;
constexpr double kTextsDy = -80;
constexpr double kLinesDy = -100;
constexpr double kNoFirstLineText = 3547;
constexpr double kSecondLineBase = 3548;
constexpr double kNoSecondLineText = 3512;
// A write that failed: the notice shows it.
constexpr const char* kSaveFailedLog = "Save slot not written; the save notice shows the failure\n";

void close_on_keys(GameFrame& f, Hashtable& scene) {
  if (scene.get_number_cached(HT_SLOT(), "menucreation") < kCloseFrom || scene.has_cached(HT_SLOT(), "waitingpause")) return;
  const bool load_list = scene.has_cached(HT_SLOT(), "menu");
  double& pause = value(*first_of(f, type_id::ControlState), alt::ControlState::hold_button_80);
  if (!load_list && pause > 0 && pause < hold_mark::consumed) {
    pause = hold_mark::consumed;
    scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
  }
  if (!is_key_pressed(SDLK_ESCAPE)) return;
  if (load_list) {
    scene.set_double_if_absent_cached(HT_SLOT(), "choiceback", 0);
  } else {
    scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
  }
}

void set_up_save_page(GameFrame& f, Hashtable& scene) {
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenunew", 0);
  Hashtable* story = f.story_flags();
  if (story == nullptr || !story->has_cached(HT_SLOT(), "lastsaveslot")) scene.set_double_cached(HT_SLOT(), "choicemenu", 0);
  f.params.count = 0;
  // Through the group of the frame the page runs in: on the title the Level's groups are off.
  if (f.current_frame_index == kStartFrameIndex) {
    load_save_slots_start(f);
  } else {
    load_save_slots(f);
  }
  if (scene.get_number_cached(HT_SLOT(), "menu") == save_page::kLoadList) {
    create_menu_backdrop(f, kLoadBackdropGrey, kLoadBackdropGrey, kLoadBackdropGrey);
  }
}

void open_save_page(GameFrame& f, Hashtable& scene) {
  Hashtable* story = f.story_flags();
  const double last = story == nullptr ? 0 : story->get_number_cached(HT_SLOT(), "lastsaveslot");
  scene.set_double_if_absent_cached(HT_SLOT(), "menucreation", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "menucreation2", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "menuids", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "whatmenu", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenu", last - 1);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenu2", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenulimit", kLastSlotRow);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenucount", kListCount);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenucount2", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenustring", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "choicemenuscroll", 0);
  scene.remove("ChoiceMenuNEW");
  scene.set_double_if_absent_cached(HT_SLOT(), "yesnox", kPanelX);
  set_up_save_page(f, scene);
}

void create_footer_trio(GameFrame& f) {
  const double mid = global_number(f, global_value::view_width) / 2;
  const double y = global_number(f, global_value::view_height) + kFooterBelow;
  const PagePiece base{.x = mid, .y = y, .speed = kFooterSpeed, .y_direction = -1, .target = kFooterTarget};
  PagePiece piece = base;
  piece.frame = kHeaderFrame;
  piece.opening = menu::kWidthOpening;
  piece.opening_size = kTrioOpenWidth;
  piece.opening_start = kTrioStartWidth;
  create_page_piece(f, piece);
  for (const auto& [frame, slide] : {std::pair{kFooterLeftFrame, -kTrioSideSlide}, std::pair{kFooterRightFrame, kTrioSideSlide}}) {
    piece = base;
    piece.frame = frame;
    piece.opening = menu::kSlideOpening;
    piece.opening_size = slide;
    create_page_piece(f, piece);
  }
}

void create_slot_row_pieces(GameFrame& f) {
  double i = 0;
  for (int n = 0; n < kSaveSlotCount; ++n) {
    create_page_piece(f, {.x = kRowStartX,
                          .y = kRowFirstY + kRowSpacing * i,
                          .frame = 1,
                          .speed = kRowSpeed,
                          .x_direction = 1,
                          .target = kRowTarget,
                          .start_delay = kRowDelay * i});
    i += 1;
  }
}

Sprite& create_summary_icon(GameFrame& f, double group, int frame) {
  const FrameObject& at = *first_of(f, type_id::HudPiece);
  Sprite* icon = create_object_as<Sprite>(type_id::PromptIcon, trunc_i32(at.exact_x), trunc_i32(at.exact_y));
  f.create_object(icon, menu::hud_layer(f));
  value(*icon, alt::PromptIcon::kind) = group;
  icon->force_frame(frame);
  return *icon;
}

void create_slot_summary(GameFrame& f) {
  create_summary_icon(f, save_page::kPlusMarker, kPlusMarkerFrame).set_visible(false);
  Hashtable* story = f.story_flags();
  const double last = story == nullptr ? 0 : story->get_number_cached(HT_SLOT(), "lastsaveslot");
  create_summary_icon(f, save_page::kSlotNumberIcon, trunc_i32(last + kSlotNumberFirstFrame));
  FrameObject& view = menu::view(f);
  double& n = global_number(f, global_value::scratch_counter);
  n = 0;
  for (int box = 0; box < kBoxCount; ++box) {
    Sprite* t = create_object_as<Sprite>(type_id::Textbox, trunc_i32(view.exact_x + kBoxesDx), trunc_i32(view.exact_y + kBoxesDy));
    f.create_object(t, menu::hud_layer(f));
    value(*t, alt::Textbox::box_id) = kFirstBox - n;
    value(*t, alt::Textbox::text_id) = 0;
    value(*t, alt::Textbox::digit_font) = kSaveDigits;
    value(*t, alt::Textbox::spacing) = kBoxSpacing;
    value(*t, alt::Textbox::numbered) = 1;
    value(*t, alt::Textbox::below_ten) = 1;
    n += 1;
    read_choice_row(f, *t);
  }
}

void build_save_page(GameFrame& f, Hashtable& scene) {
  if (scene.get_number_cached(HT_SLOT(), "menucreation") >= kRowsFrom && scene.get_number_cached(HT_SLOT(), "menucreation2") == 0) {
    f.params.count = 0;
    create_button_prompts(f);
  }
  if (build_step_due(f, kRowsFrom, 0)) {
    create_page_marker(f);
    create_header_trio(f, kHeaderFrame);
    create_side_panel(f);
  }
  const double clock = scene.get_number_cached(HT_SLOT(), "menucreation");
  if (clock >= kRowsFrom && scene.get_number_cached(HT_SLOT(), "menucreation2") == 1 && scene.has_cached(HT_SLOT(), "menu")) {
    scene.set_double_if_absent_cached(HT_SLOT(), "tweaksplain", 1);
  }
  if (build_step_due(f, kRowsFrom, 1)) create_slot_row_pieces(f);
  if (build_step_due(f, kPanelFrom, 2)) {
    create_page_piece(f, {.x = global_number(f, global_value::view_width),
                          .y = kPanelY,
                          .frame = kPanelFrame,
                          .speed = kPanelSpeed,
                          .x_direction = -1,
                          .target = kPanelTarget});
    create_slot_summary(f);
  }
  if (build_step_due(f, kPanelFrom, 3)) create_footer_trio(f);
  if (build_step_due(f, kLabelFrom, 4)) {
    create_page_piece(f, {.x = kLabelX, .y = kLabelY, .frame = kLabelFrame, .speed = kLabelSpeed, .y_direction = 1, .target = kLabelTarget});
  }
  if (build_step_due(f, kLabelFrom, 5)) create_page_piece(f, {.x = kCursorX, .frame = kCursorFrame, .speed = menu::kCursorRole});
  if (build_step_due(f, kTextsFrom, 6)) check_menu_value(f, create_menu_text(f, kTextsDy, menu::hud_layer(f), save_page::kTitleLine, kTitleText));
  if (build_step_due(f, kTextsFrom, 7)) create_menu_text(f, kTextsDy, menu::hud_layer(f), save_page::kHintLine, kHintText);
}

void refresh_slot_description(GameFrame& f, Hashtable& scene) {
  for_each_instance(f, type_id::MenuElement, [](FrameObject& o, int) {
    const double id = value(o, alt::MenuElement::element_id);
    if (id == save_page::kFirstLine || id == save_page::kSecondLine) value(o, alt::MenuElement::advance) = menu::kLeave;
  });
  const double slot = scene.get_number_cached(HT_SLOT(), "tweaksplain") + 1;
  const double first = trunc_i32(save_page::slot_field(f, save_slot_field::status_item7, slot));
  Sprite& line1 = create_menu_text(f, kLinesDy, menu::hud_layer(f), save_page::kFirstLine, first);
  if (value(line1, alt::MenuElement::text_id) == 0) value(line1, alt::MenuElement::text_id) = kNoFirstLineText;
  Sprite& line2 = create_menu_text(f, kLinesDy, menu::hud_layer(f), save_page::kSecondLine,
                                   trunc_i32(save_page::slot_field(f, save_slot_field::mode_and_difficulty, slot)) + kSecondLineBase);
  if (first == 0) value(line2, alt::MenuElement::text_id) = kNoSecondLineText;
  scene.remove("Tweaksplain");
}

void update_slot_rows(GameFrame& f, Hashtable& scene) {
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) {
        const double id = value(o, alt::HudPiece::piece_id);
        return menu::is_menu_piece(o) && id >= save_page::kFirstSlotPiece && id <= save_page::kLastSlotPiece;
      },
      [&](InstanceList&) { show_save_slots_sprite(f); });
  if (scene.get_number_cached(HT_SLOT(), "whatmenu") != 0) return;
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return menu::is_menu_piece(o) && value(o, alt::HudPiece::piece_id) == save_page::kSummaryPanel; },
      [&](InstanceList&) { layout_save_slot_rows(f); });
  if (scene.has_cached(HT_SLOT(), "tweaksplain")) refresh_slot_description(f, scene);
}

// The write, in the update that decided it. A write that failed is logged and the notice that
// follows says so instead of confirming it.
void make_save(GameFrame& f, Hashtable& scene) {
  scene.remove("MakeSave");
  menu::play_sound(f, sound_id::save_written, kSaveFrequency, 0, kSaveVolume);
  Hashtable* story = f.story_flags();
  const double slot = story == nullptr ? 0 : story->get_number_cached(HT_SLOT(), "lastsaveslot");
  // Through the save group of the frame the page runs in.
  if (f.current_frame_index == kStartFrameIndex) {
    save_game_start_call(f, slot);
  } else {
    save_game_call(f, slot);
  }
  if (f.state<RoomsState>().save_result == 1) {
    scene.remove("savefailed");
    return;
  }
  log_write_string(kSaveFailedLog);
  scene.set_double_if_absent_cached(HT_SLOT(), "savefailed", 1);
}

}  // namespace

double save_page::slot_field(GameFrame& f, int field, double slot) {
  const Array* table = f.first_data<Array>(type_id::SaveSlotTable);
  return table == nullptr ? 0 : table->get2(field, trunc_i32(slot)).number();
}

double save_page::cursor_slot(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  return scene == nullptr ? 1 : scene->get_number_cached(HT_SLOT(), "choicemenu") + 1;
}

void save_page_group(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  close_on_keys(f, *scene);
  double& code = global_number(f, global_value::pause_menu_code);
  if (code == pause_page::save) {
    code = pause_page::opened(pause_page::save);
    open_save_page(f, *scene);
  }
  if (scene->get_number_cached(HT_SLOT(), "whatmenu") == 0) {
    scene->set_double_cached(HT_SLOT(), "choicemenunew", trunc_i32(scene->get_number_cached(HT_SLOT(), "choicemenu")));
  }
  const bool built = scene->has_cached(HT_SLOT(), "menucreation");
  if (built && scene->get_number_cached(HT_SLOT(), "menucreation") == 0 && !scene->has_cached(HT_SLOT(), "menu")) {
    scene->set_double_if_absent_cached(HT_SLOT(), "waitingpause", menu::kHoldInput);
  }
  if (advance_page_clock(f)) build_save_page(f, *scene);
  const double clock = scene->get_number_cached(HT_SLOT(), "menucreation");
  if (clock >= kRowsFrom) update_slot_rows(f, *scene);
  if (clock >= kTextsFrom) run_save_page_input(f);
  if (scene->has_cached(HT_SLOT(), "makesave")) make_save(f, *scene);
}
