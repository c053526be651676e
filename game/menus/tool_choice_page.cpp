#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/factories.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

// Page 21: the tools carried, a column of icons on a panel with the description of the tool under
// the second cursor (up and down, no repeat); left and right move over the three options along
// the bottom as on the main page: key items, back to the main page, quit.

namespace {

using namespace alt::HudPiece::MenuPiece;
using alt::HudPiece::piece_id;

// The tool panel (piece 7, frame 41) slides in from the left to 363 left of the view's middle,
// 172 above it; pieces 9 and 10 (frames 12 and 13) are its arrows, which the arrows' step places.
constexpr double kToolPanel = 7;
constexpr double kPanelX = -363;
constexpr double kPanelRise = 172;
constexpr double kPanelFrame = 41;
constexpr double kArrowX = -64;
constexpr double kLowerArrowFrame = 12;
constexpr double kUpperArrowFrame = 13;

// Tool icons stand in a column 66 right of the panel, from 52 down, 36 apart, in the panel's blue
// unless chosen; they are made out of sight left of the view.
constexpr double kIconStartDx = -100;
constexpr double kIconStartDy = 196;
constexpr double kIconDx = 66;
constexpr double kIconDy = 52;
constexpr double kIconSpacing = 36;
constexpr uint8_t kIconR = 0, kIconG = 75, kIconB = 196;
constexpr uint8_t kChosen = 255;
constexpr int kToolSlots = 4;
// The wrench shows its upgrade level (frame "wrenchplus" + 5 of the default sheet); a bullet kind
// shows its frame of "NewGun".
constexpr double kWrenchFirstFrame = 5;

// The description (-570) appears 100 above the view and stands on the panel, 196 right, 70 down.
constexpr double kDescription = -570;
constexpr double kDescriptionStartY = -100;
constexpr double kDescriptionDx = 196;
constexpr double kDescriptionDy = 70;

// Texts: the title, the labels (key items, back to the main page, quit) and the descriptions (the
// wrench at each upgrade level, the three bullet kinds).
constexpr double kTitleText = 3570;
constexpr double kKeyItemsLabel = 3558;
constexpr double kBackLabel = 3556;
constexpr double kWrenchText = 3571;
constexpr double kWrenchPlus2Text = 3575;
constexpr double kWrenchPlus3Text = 3576;
constexpr double kFirstBulletText = 3572;
constexpr double kLastBulletKind = 3;

// A step of the tool list: sound 3 on channel 41 at -3 dB, pitched by the way it went.
constexpr double kStepDb = -3;
constexpr double kDownPitch = 1.2;
constexpr double kUpPitch = 1.1;

bool is_tool_icon(FrameObject& o) { return menu::has_role(o, menu::kGridItemRole); }

// The wrench's field is read as a whole number, a bullet kind's as the number it holds.
int owned(const std::string& list, int n) { return trunc_i32(parse_double(get_token(list, n, ","))); }
double bullet_field(const std::string& list, int n) { return parse_double(get_token(list, n, ",")); }

void create_tool_icon(GameFrame& f, int slot, double& made) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  FrameObject& view = menu::view(f);
  auto icon = [&]() -> Sprite& {
    Sprite& s = hud::create_piece(f, view.exact_x + kIconStartDx, view.exact_y + kIconStartDy, menu::hud_layer(f),
                                  hud_piece_kind::menu_piece);
    value(s, speed) = menu::kGridItemRole;
    return s;
  };
  if (slot == 0 && owned(story->get_string_cached(HT_SLOT(), "tools"), 1) > 0) {
    Sprite& wrench = icon();
    wrench.force_frame(trunc_i32(story->get_number_cached(HT_SLOT(), story_flag::wrenchplus) + kWrenchFirstFrame));
    value(wrench, piece_id) = 0;
    made += 1;
  }
  if (slot >= 1 && bullet_field(story->get_string_cached(HT_SLOT(), "bullets"), slot) > 0) {
    Sprite& gun = icon();
    hud::show_frame(gun, "NewGun", slot);
    value(gun, piece_id) = made;
    value(gun, axis) = slot;
    made += 1;
  }
}

// The icons of the tools owned, numbered down the column with no gaps; the list's last position.
void create_tool_icons(GameFrame& f, Hashtable& scene) {
  double made = 0;
  for (int slot = 0; slot < kToolSlots; ++slot) create_tool_icon(f, slot, made);
  scene.set_double_cached(HT_SLOT(), "choicemenulimit2", made - 1);
}

void build_tool_choice_page(GameFrame& f, Hashtable& scene) {
  const double width = global_number(f, global_value::view_width);
  const double height = global_number(f, global_value::view_height);
  if (build_step_due(f, menu::kLayoutFrom, 0)) create_tab_page_frame(f);
  if (build_step_due(f, menu::kLayoutFrom, 1)) create_option_trio(f);
  if (build_step_due(f, menu::kLayoutFrom, 2)) {
    scene.set_double_if_absent_cached(HT_SLOT(), "toolchoice", 1);
    create_page_piece(f, {.x = kPanelX,
                          .y = height / 2 - kPanelRise,
                          .frame = kPanelFrame,
                          .speed = menu::kPanelSpeed,
                          .x_direction = 1,
                          .target = width / 2 + kPanelX});
    create_tool_icons(f, scene);
  }
  if (build_step_due(f, menu::kChoicesFrom, 3)) create_cursor_piece(f);
  if (build_step_due(f, menu::kChoicesFrom, 4)) {
    create_page_piece(f, {.x = kArrowX, .y = 0, .frame = kLowerArrowFrame});
    create_page_piece(f, {.x = kArrowX, .y = 0, .frame = kUpperArrowFrame});
  }
  if (build_step_due(f, menu::kChoicesFrom, 5)) {
    create_title_element(f, kTitleText);
    create_option_labels(f, kKeyItemsLabel, kBackLabel, menu::kQuitLabel);
  }
  if (build_step_due(f, menu::kChoicesFrom, 6)) create_panel_caption(f);
}

FrameObject* tool_panel(GameFrame& f) {
  FrameObject* panel = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (panel == nullptr && menu::is_menu_piece(o) && value(o, piece_id) == kToolPanel) panel = &o;
  });
  return panel;
}

void step_tool_cursor(GameFrame& f, Hashtable& scene) {
  double& hold = value(*first_of(f, type_id::ControlState), alt::ControlState::hold_vertical);
  auto step = [&](double move, double pitch) {
    hold = move * hold_mark::consumed;
    scene.add_double_cached(HT_SLOT(), "choicemenu2", move);
    scene.set_double_if_absent_cached(HT_SLOT(), "toolchoice", move);
    play_menu_channel_sound(f, sound_id::blip, pitch, 0, kStepDb, sound_channel::menu_step);
  };
  if (hold > 0 && hold < hold_mark::consumed) step(1, kDownPitch);
  if (hold < 0 && hold > -hold_mark::consumed) step(-1, kUpPitch);
  const double last = scene.get_number_cached(HT_SLOT(), "choicemenulimit2");
  if (scene.get_number_cached(HT_SLOT(), "choicemenu2") > last) scene.set_double_cached(HT_SLOT(), "choicemenu2", 0);
  if (scene.get_number_cached(HT_SLOT(), "choicemenu2") < 0) scene.set_double_cached(HT_SLOT(), "choicemenu2", last);
}

// The description of the tool under the second cursor (the element given), by its tool number:
// the wrench's text follows its upgrade level. With no icon on the cursor's position the tool
// shown last keeps its text.
void tool_upgrade_choice(GameFrame& f, FrameObject& description) {
  Hashtable* scene = menu::scene(f);
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  double& tool = f.state<menu::MenuState>().tool_shown;
  const double chosen = scene->get_number_cached(HT_SLOT(), "choicemenu2");
  FrameObject* icon = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o, int) {
    if (icon == nullptr && is_tool_icon(o) && value(o, piece_id) == chosen) icon = &o;
  });
  if (icon != nullptr) tool = value(*icon, axis);
  global_number(f, global_value::scratch_state) = tool;
  double& text_id = value(description, alt::MenuElement::text_id);
  if (tool == 0) {
    const double plus = story->get_number_cached(HT_SLOT(), story_flag::wrenchplus);
    text_id = plus == 2 ? kWrenchPlus2Text : plus == 3 ? kWrenchPlus3Text : kWrenchText;
  }
  if (tool >= 1 && tool <= kLastBulletKind && tool == trunc_i32(tool)) text_id = kFirstBulletText + tool - 1;
}

void show_tool_description(GameFrame& f) {
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == kDescription; },
      [](FrameObject& o) { value(o, alt::MenuElement::advance) = menu::kLeave; });
  tool_upgrade_choice(f, create_menu_text(f, kDescriptionStartY, menu::hud_layer(f), kDescription, 0));
}

// On the tool icons selected.
void highlight_selected_tool(GameFrame& f, Hashtable& scene) {
  InstanceList& icons = f.instances(type_id::HudPiece);
  const double chosen = scene.get_number_cached(HT_SLOT(), "choicemenu2");
  // Front to back in column order: at most four icons, each brought forward after those above it.
  for (int position = 0; position < kToolSlots; ++position) {
    for_each_selected(icons, [position](FrameObject* o) {
      if (value(*o, piece_id) == position) o->move_to_front();
    });
  }
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [chosen](FrameObject& o) { return value(o, piece_id) == chosen; },
            [&](InstanceList& picked) {
              for_each_selected(picked, [](FrameObject* o) {
                o->move_to_front();
                hud::set_rgb(*o, kChosen, kChosen, kChosen);
              });
              size_tool_choice_marker(f);
            });
  if (scene.has_cached(HT_SLOT(), "toolchoice")) show_tool_description(f);
}

void layout_tool_choice_page(GameFrame& f, Hashtable& scene) {
  const bool choosing = scene.get_number_cached(HT_SLOT(), "menucreation") >= menu::kChoicesFrom;
  // Without the panel the icons stay where they are (the panel's position is their reference).
  if (FrameObject* panel = tool_panel(f)) {
    if (choosing) step_tool_cursor(f, scene);
    if (choosing) {
      const double x = panel->exact_x, y = panel->exact_y;
      with_kept(f, type_id::HudPiece, SelectionStart::select_all, is_tool_icon, [&](InstanceList& icons) {
        for_each_selected(icons, [&](FrameObject* o) {
          o->set_position(x + kIconDx, y + kIconDy + kIconSpacing * value(*o, piece_id));
          hud::set_rgb(*o, kIconR, kIconG, kIconB);
        });
        highlight_selected_tool(f, scene);
      });
    }
  }
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return menu::is_menu_piece(o) && value(o, piece_id) >= 4 && value(o, piece_id) <= 6; },
      [&](FrameObject& row) { place_menu_elements(f, row); });
}

void run_tool_choice_choices(GameFrame& f, Hashtable& scene) {
  place_title_element(f);
  if (FrameObject* panel = tool_panel(f)) {
    FrameObject& view = menu::view(f);
    for_each_where(
        f, type_id::MenuElement, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == kDescription; },
        [&](FrameObject& o) {
          value(o, alt::MenuElement::offset_x) = panel->exact_x - view.exact_x + kDescriptionDx;
          value(o, alt::MenuElement::offset_y) = panel->exact_y - view.exact_y + kDescriptionDy;
        });
  }
  auto main_list = [&] { return scene.get_number_cached(HT_SLOT(), "whatmenu") == 0; };
  if (main_list()) place_cursor_on_option(f, f.state<menu::MenuState>().tool_page_pulse);
  if (main_list() && scene.has_cached(HT_SLOT(), "choicemade0")) menu_choice_confirm_b(f);
  if (main_list() && scene.has_cached(HT_SLOT(), "choiceback")) scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::is_menu_piece(o); },
            [&](InstanceList&) { move_tool_page_arrows(f); });
  scene.remove("ToolChoice");
}

}  // namespace

void run_tool_choice_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  close_page_on_pause_press(f);
  if (open_tab_page(f, pause_page::tools)) {
    scene->set_double_if_absent_cached(HT_SLOT(), "choicemenu2", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "choicemenulimit2", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "choicemenucount2", 0);
    create_menu_backdrop(f);
  }
  if (advance_page_clock(f)) build_tool_choice_page(f, *scene);
  const double clock = scene->get_number_cached(HT_SLOT(), "menucreation");
  if (clock >= menu::kLayoutFrom) layout_tool_choice_page(f, *scene);
  if (clock >= menu::kChoicesFrom) run_tool_choice_choices(f, *scene);
}
