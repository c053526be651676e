// The save page's input: its texts, an icon on each settled slot row, the cursor over the slots
// with the summary of the slot under it, the overwrite question on the side panel, and the chosen
// slot or a back press.

#include "game/common/save_slot_summaries.h"
#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/menus/save_page.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/interface.h"

namespace {

using alt::HudPiece::piece_id;
using alt::MenuElement::element_id;

// The hint 526 down, centred like the title.
constexpr double kHintY = 526;
// A row that has settled (its opening under way) gets its icon, frame 11.
constexpr double kSettled = 3;
constexpr int kRowIconFrame = 11;
// The summary panel: frame 29, or 50 for a save at the last stage.
constexpr double kPanelFrame = 29;
constexpr double kFinalStageFrame = 50;
// The cursor row pops to 1.4 image widths and sends pulse rings: frame 28, growing 80 a second.
constexpr float kPopWidth = 1.4f;
constexpr int kRingFrame = 28;
constexpr double kRingGrowth = 80;
// The cursor stands 6 right of the cursor row on frame 11; on the question it turns to frame 14.
constexpr double kCursorDx = 6;
constexpr double kCursorFrame = 11;
constexpr double kQuestionCursorFrame = 14;
// The side panel stands 290 down.
constexpr double kPanelY = 290;
// The question's rows: no, then yes.
constexpr double kQuestionIcons = 3;
constexpr double kLastQuestionRow = 1;
// Hints: the slots (3552), the question (3553; 3921 on the title's load list), made 80 above.
constexpr double kSlotsHint = 3552;
constexpr double kQuestionHint = 3553;
constexpr double kLoadHint = 3921;
constexpr double kHintStartY = -80;
// A refused slot on the load list: sound 128, -3 dB, on the menu's channel.
constexpr double kRefusalVolume = -3;

bool is_slot_row(FrameObject& o) {
  const double id = value(o, piece_id);
  return menu::is_menu_piece(o) && id >= save_page::kFirstSlotPiece && id <= save_page::kLastSlotPiece;
}

FrameObject* menu_piece(GameFrame& f, double id) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (found == nullptr && menu::is_menu_piece(o) && value(o, piece_id) == id) found = &o;
  });
  return found;
}

template <class Fn>
void on_cursor(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (menu::has_role(o, menu::kCursorRole)) fn(o);
  });
}

void centre_texts(GameFrame& f) {
  const double width = global_number(f, global_value::view_width);
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& o, int) {
    const double id = value(o, element_id);
    if (id != save_page::kTitleLine && id != save_page::kHintLine) return;
    value(o, alt::MenuElement::offset_x) = width / 2 - value(o, alt::MenuElement::width) / 2;
    value(o, alt::MenuElement::offset_y) = id == save_page::kTitleLine ? menu::kTitleY : kHintY;
  });
}

void attach_slot_icon(GameFrame& f, FrameObject& row) {
  using alt::HudPiece::MenuPiece::axis;
  if (value(row, axis) == 0) {
    value(row, axis) = 1;
    Sprite* icon = create_object_as<Sprite>(type_id::PromptIcon, trunc_i32(row.exact_x), trunc_i32(row.exact_y));
    f.create_object(icon, menu::hud_layer(f));
    icon->force_frame(kRowIconFrame);
    value(*icon, alt::PromptIcon::kind) = save_page::kRowIcon;
    value(*icon, alt::PromptIcon::slot) = value(row, piece_id);
    icon->set_visible(false);
    icon->move_to_back();
    init_load_menu_state(f, row, *icon);
  }
  const float row_scale = menu::image_width(row) > 0 ? menu::width(row) / menu::image_width(row) : 1.0f;
  for_each_instance(f, type_id::PromptIcon, [&](FrameObject& icon, int) {
    if (value(icon, alt::PromptIcon::kind) != save_page::kRowIcon || value(icon, alt::PromptIcon::slot) != value(row, piece_id)) return;
    hud::set_width(icon, menu::image_width(icon) * row_scale);
    sprite_of(icon).set_height(static_cast<float>(sprite_of(row).get_height()));
    icon.move_in_front(row);
  });
}

void mark_cursor_row(GameFrame& f, Hashtable& scene, FrameObject& row) {
  if (scene.has_cached(HT_SLOT(), "choicechanged")) {
    hud::set_width(row, kPopWidth * menu::image_width(row));
    scene.set_double_if_absent_cached(HT_SLOT(), "tweaksplain", scene.get_number_cached(HT_SLOT(), "choicemenu"));
    fill_choice_rows(f);
  }
  menu::pulse_behind_marker(f, f.state<menu::MenuState>().save_row_pulse, trunc_i32(menu::centre_x(row)),
                            trunc_i32(menu::centre_y(row)), kRingFrame, menu::kRingOpacity, kRingGrowth);
}

void follow_slot_cursor(GameFrame& f, Hashtable& scene) {
  if (FrameObject* panel = menu_piece(f, save_page::kSummaryPanel)) {
    if (scene.has_cached(HT_SLOT(), "choicechanged")) hud::show_frame(*panel, "LastInterface", kPanelFrame);
    if (save_page::slot_field(f, save_slot_field::final_stage, save_page::cursor_slot(f)) == 1) {
      hud::show_frame(*panel, "LastInterface", kFinalStageFrame);
    }
  }
  // The cursor follows the row it stands on; with no row there (the rows not made yet) it stays.
  FrameObject* row = menu_piece(f, scene.get_number_cached(HT_SLOT(), "choicemenu") + save_page::kFirstSlotPiece);
  if (row == nullptr) return;
  global_number(f, global_value::scratch_index) = row->exact_x;
  global_number(f, global_value::scratch_state) = row->exact_y;
  mark_cursor_row(f, scene, *row);
  on_cursor(f, [&](FrameObject& cursor) {
    value(cursor, alt::HudPiece::MenuPiece::axis) = 0;
    sprite_of(cursor).set_angle(0);
    hud::show_frame(cursor, "LastInterface", kCursorFrame);
    cursor.set_position(row->exact_x + kCursorDx, row->exact_y);
  });
}

void replace_hint(GameFrame& f, double text_id) {
  bool had = false;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& o, int) {
    if (value(o, element_id) != save_page::kHintLine) return;
    value(o, alt::MenuElement::advance) = menu::kLeave;
    had = true;
  });
  if (had) create_menu_text(f, kHintStartY, menu::hud_layer(f), save_page::kHintLine, text_id);
}

void run_overwrite_confirm(GameFrame& f, Hashtable& scene) {
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kCursorRole); },
            [&](InstanceList& cursors) {
              for_each_selected(cursors, [](FrameObject* cursor) {
                value(*cursor, alt::HudPiece::MenuPiece::axis) = menu::kAcrossList;
                sprite_of(*cursor).set_angle(menu::kCursorAngle);
                hud::show_frame(*cursor, "LastInterface", kQuestionCursorFrame);
              });
              scene.set_double_cached(HT_SLOT(), "choicemenulimit", kLastQuestionRow);
              move_choice_cursor_a(f);
            });
  if (scene.has_cached(HT_SLOT(), "choicemade1")) confirm_save_slot_choice(f);
  if (!scene.has_cached(HT_SLOT(), "choiceback")) return;
  scene.set_double_cached(HT_SLOT(), "whatmenu", 0);
  scene.set_double_cached(HT_SLOT(), "choicemenu", scene.get_number_cached(HT_SLOT(), "choicemade0"));
  scene.set_double_cached(HT_SLOT(), "choicemenulimit", kSaveSlotCount - 1);
  scene.remove("ChoiceMade0");
  scene.remove("ChoiceBack");
  replace_hint(f, kSlotsHint);
}

// One chosen slot, handled once: the choice is used up whichever way it goes, so a load that
// removed it cannot be read again as a choice of slot 1.
void handle_chosen_slot(GameFrame& f, Hashtable& scene) {
  const double slot = scene.get_number_cached(HT_SLOT(), "choicemade0") + 1;
  const bool load_list = scene.has_cached(HT_SLOT(), "menu");
  const bool used = save_page::slot_field(f, save_slot_field::in_use, slot) == 1;
  // A damaged save can be written over, never loaded.
  const bool loadable = used && save_page::slot_field(f, save_slot_field::damaged, slot) == 0;
  if (used && (!load_list || loadable)) {
    if (!load_list) {
      scene.set_double_cached(HT_SLOT(), "whatmenu", 1);
      scene.set_double_cached(HT_SLOT(), "choicemenu", kLastQuestionRow);  // on yes
      scene.set_double_cached(HT_SLOT(), "choicemenulimit", kLastQuestionRow);
    } else {
      scene.set_double_cached(HT_SLOT(), "loadedfile", slot);
      confirm_load_slot_choice(f);
    }
    replace_hint(f, scene.get_number_cached(HT_SLOT(), "menu") == save_page::kLoadList ? kLoadHint : kQuestionHint);
  } else if (!load_list) {
    scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::save_notice);
    scene.set_double_if_absent_cached(HT_SLOT(), "makesave", 1);
    if (Hashtable* story = f.story_flags()) story->set_double_cached(HT_SLOT(), "lastsaveslot", slot);
    scene.remove("ChoiceMade0");
  } else {
    menu::play_channel_sound(f, sound_id::back, 1, 0, kRefusalVolume, sound_channel::menu_choice);
    scene.remove("ChoiceMade0");
  }
}

}  // namespace

void run_save_page_input(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  centre_texts(f);
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (is_slot_row(o) && value(o, alt::HudPiece::phase) >= kSettled) attach_slot_icon(f, o);
  });
  const auto list = [&] { return scene->get_number_cached(HT_SLOT(), "whatmenu"); };
  if (list() == 0) follow_slot_cursor(f, *scene);
  const FrameObject& view = menu::view(f);
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (!menu::has_role(o, menu::kSidePanelRole)) return;
    o.set_position(o.exact_x, view.exact_y + kPanelY);
    value(o, alt::HudPiece::SidePanel::wanted) = list() == 1 ? 1 : 0;
  });
  if (list() == 1) run_overwrite_confirm(f, *scene);
  with_kept(f, type_id::PromptIcon, SelectionStart::select_all,
            [](FrameObject& o) { return value(o, alt::PromptIcon::kind) == kQuestionIcons; },
            [&](InstanceList& icons) {
              for_each_selected(icons, [](FrameObject* o) {
                o->set_visible(false);
                o->move_to_front();
              });
              draw_choice_list_a(f);
            });
  if (list() == 0 && scene->has_cached(HT_SLOT(), "choicemade0")) handle_chosen_slot(f, *scene);
  if (list() != 0 || !scene->has_cached(HT_SLOT(), "choiceback")) return;
  if (!scene->has_cached(HT_SLOT(), "newgame+")) {
    scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::statue);
    if (scene->get_number_cached(HT_SLOT(), "menu") == save_page::kLoadList) {
      scene->set_double_cached(HT_SLOT(), "endpause", pause_page::none);
      scene->set_double_if_absent_cached(HT_SLOT(), "applied", -1);
    }
  } else {
    scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
  }
}
