// The option pages (options, start points, key and pad bindings): a dark panel that slides in
// from the right with its rows of text, a heading bar and a pulsing highlight bar, an arrow that
// sways beside the cursor row, the cursor over the rows below each page's heading (blank rows
// skipped, long pages scrolled), confirm and back, and on the options page the settings' values,
// changed by left and right and shown beside their rows. The binding pages' capture is in
// binding_pages.cpp.

#include <cmath>

#include "game/menus/menu_leaves.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/backdrop.h"

namespace {

namespace page = title::title_page;
namespace role = title::option_role;
using alt::MenuElement::element_id;
using alt::MenuElement::offset_x;
using alt::MenuElement::offset_y;

// Rows 0 to 2 of every option page are its heading.
constexpr int kFirstRow = 3;
// Equal to kPulseFloor + kPulseJump (10 + 20), so a cursor move puts the highlight bar back at the
// top of its pulse.
constexpr double kPulseRestart = 30;
// One scroll step equals kRowPitch, so the list moves by exactly one row. Change the two together.
constexpr double kScrollStep = 40;
constexpr double kFirstScrolledRow = 9;

constexpr int kKeyboardRow = 9;
constexpr int kControllerRow = 12;
// On the options page a value row's number is also part of its setting's key: row 10 changes
// "setting10". Moving a row therefore means renaming its setting.
constexpr int kPadKindRow = 10;
// Rows of the options page without a value of their own.
constexpr int kBlankRow = 13;
// option_value_change uses this number while option_confirm finds the last row as slides - 1, so
// the two agree only while the options page has 15 rows.
constexpr int kBackRow = 14;
// The row whose text greys out without a pad to bind.
constexpr double kControllerRowElement = -(kControllerRow + 1);

// The page's motion, in pixels a second.
constexpr double kSlideIn = 3500;
constexpr double kSlideOut = 4000;
constexpr double kPatternDrift = 20;
// The cursor arrow sways 28 pixels left at 80 pixels a second and jumps back.
constexpr double kArrowSway = 80;
constexpr double kArrowReach = 28;
// The highlight bar's pulse: 40 % a second down to 10 %, then back up by 20.
constexpr double kPulseFade = 40;
constexpr double kPulseFloor = 10;
constexpr double kPulseJump = 20;

// The rows' layout below the panel's top.
constexpr double kRowPitch = 40;
constexpr double kRowsTop = 66;
constexpr double kRowsLeft = 64;
constexpr double kBarAbove = 22;
// Measured from a row's left edge, not from the panel: 64 + 460 puts a value 524 pixels right of
// the panel's x.
constexpr double kValueRight = 460;
constexpr double kOffView = -220;
// An element id, not a row number like the constants above: row 6 has id -(6 + 1) = -7, and its
// setting is "setting6".
constexpr double kWindowModeRow = -7;

// The alpha of 0 in both colours is not used: grey_controller_row takes only red, green and blue
// from them.
constexpr Color kRowWhite{255, 255, 255, 0};
constexpr Color kRowGrey{102, 102, 102, 0};

void play(GameFrame& f, sound_id::SoundId sound, double frequency, double volume, sound_channel::SoundChannel channel) {
  play_channel_sound_start_call(f, sound, frequency, 800, volume, channel);
}

// Reads the row's entry in the scene's "choices" list for the current page. Rows count from 0 and
// tokens from 1, so row 3 reads token 4. An entry that is empty or not a number gives 0, which
// option_cursor_move takes as a blank row.
int row_text(GameFrame& f, const GameTable& scene, double row) {
  const std::string key = "choices" + std::to_string(trunc_i32(get(f, TitleKey::menu2)));
  return std::atoi(get_token_default(scene.get_string(key), trunc_i32(row) + 1).c_str());
}

// Row r has element id -(r + 1), so ids -1 to -99 are rows 0 to 98. The binding labels share the
// object type but have ids below -400.
bool is_row(const FrameObject& o) {
  const double id = value(o, element_id);
  return id > -100 && id < 0;
}

// The row element of row r, or null.
FrameObject* row_element(GameFrame& f, double r) { return title::first_element(f, -(r + 1)); }

void move_widgets(GameFrame& f, double first, double last, double dx) {
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [&](FrameObject& o) {
        const double r = value(o, alt::TitleWidget::role);
        return r >= first && r <= last;
      },
      [&](FrameObject& o) { o.set_position(o.exact_x + dx, o.exact_y); });
}

// Moves a page object left towards the middle of the view and stops it there.
void slide_in(FrameObject& o, double line) {
  // An object already at or left of the line is left alone, so this can run on every update after
  // the page has arrived.
  if (o.exact_x <= line) return;
  const double x = o.exact_x - dt() * kSlideIn;
  // The clamp makes the object land exactly on the line. At 60 updates a second a step is about 58
  // pixels, which would otherwise overshoot.
  o.set_position(x < line ? line : x, o.exact_y);
}

void slide_page_in(GameFrame& f) {
  // Only the panel, the bars and the patterns are moved here. The rows take their x from the panel
  // in option_rows_layout, and the values take theirs from the rows.
  const double line = title::view_width(f) / 2;
  auto slide = [&](double first, double last) {
    for_each_where(
        f, type_id::TitleWidget, SelectionStart::select_all,
        [&](FrameObject& o) {
          const double r = value(o, alt::TitleWidget::role);
          return r >= first && r <= last;
        },
        [&](FrameObject& o) { slide_in(o, line); });
  };
  slide(role::panel, role::panel);
  // The range includes both ends and depends on the numeric order of the roles: a widget whose
  // role lies between heading_bar and highlight_bar slides too. slide_page_out uses the same
  // ranges, so keep the two in step.
  slide(role::heading_bar, role::highlight_bar);
  for_each_instance(f, type_id::ScrollingPattern, [&](FrameObject* o) { slide_in(*o, line); });
}

void grey_controller_row(GameFrame& f) {
  if (row_element(f, kControllerRow) == nullptr) return;
  const bool pad = global_number(f, global_value::input_device_kind) == pad_family::custom;
  for_each_where(
      f, type_id::TextBoxPiece, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TextBoxPiece::owner_id) == kControllerRowElement; },
      [&](FrameObject& o) {
        // The colour is set in both cases, so the text turns white again as soon as the pad kind
        // changes back. The piece keeps its own alpha.
        const Color c = pad ? kRowWhite : kRowGrey;
        o.color = Color{c.r, c.g, c.b, o.color.a};
      });
}

void sway_cursor_arrow(GameFrame& f) {
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all,
                  [](FrameObject& o) { return value(o, element_id) < 0; }) == 0) {
    return;
  }
  // This runs before the cursor moves and before the rows are laid out, so the arrow stands by the
  // selection and row position of the previous update. If the selection has no row element, the
  // arrow keeps swaying but is not repositioned.
  const FrameObject* row = row_element(f, get(f, TitleKey::selection));
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::option_arrow; },
      [&](FrameObject& o) {
        double& sway = value(o, alt::HudPiece::value10);
        sway -= dt() * kArrowSway;
        // Adding the reach instead of setting 0 keeps the overshoot: -28.5 becomes -0.5, so the
        // rhythm does not depend on the update rate.
        if (sway <= -kArrowReach) sway += kArrowReach;
        if (row != nullptr) o.set_position(value(*row, offset_x) - 8 + sway, value(*row, offset_y) - 10);
      });
}

// Expects the selection to have been moved by s already, with s either 1 or -1. It then wraps the
// selection, steps over a blank row and adjusts the scroll, in that order.
void option_cursor_move(GameFrame& f, const GameTable& scene, double s) {
  const double slides = get(f, TitleKey::slides);
  const double menu2 = get(f, TitleKey::menu2);
  const bool scrolled = menu2 == page::start_points || menu2 == page::controller;
  if (get(f, TitleKey::selection) == kFirstRow - 1) {
    set(f, TitleKey::selection, slides - 1);
    // Wrapping up to the last row jumps to the fully scrolled position. With 20 rows that is (20 -
    // 15) * -40 = -200, the same as the five single steps that the start points page makes on rows
    // 9 to 13.
    if (scrolled) set(f, TitleKey::menu4pos, (slides - 15) * -kScrollStep);
  }
  if (get(f, TitleKey::selection) == slides) {
    set(f, TitleKey::selection, kFirstRow);
    if (scrolled) set(f, TitleKey::menu4pos, 0);
  }
  // A single further step in the same direction, made after the wrap, so it suits a lone blank row
  // between two others: on the options page, down from 12 lands on 13 and goes on to 14.
  if (row_text(f, scene, get(f, TitleKey::selection)) == 0) {
    add(f, TitleKey::selection, s);
  }
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == role::highlight_bar; },
      [](FrameObject& o) { value(o, alt::TitleWidget::opacity_or_row) = kPulseRestart; });
  const double selection = get(f, TitleKey::selection);
  if (menu2 == page::start_points && selection >= kFirstScrolledRow && selection < slides - 6) {
    add(f, TitleKey::menu4pos, s > 0 ? -kScrollStep : kScrollStep);
  }
  // Moving up scrolls on rows one lower in number than moving down does, because the step from 9
  // to 8 has to undo the scroll made by the step from 8 to 9.
  if (menu2 == page::controller) {
    if (s > 0 && selection >= kFirstScrolledRow && selection < slides - 5) {
      add(f, TitleKey::menu4pos, -(kScrollStep));
    }
    if (s < 0 && selection >= kFirstScrolledRow - 1 && selection < slides - 6) {
      add(f, TitleKey::menu4pos, kScrollStep);
    }
  }
}

// A confirm on a value row acts as a right press in the same update.
void option_confirm(GameFrame& f) {
  const double selection = get(f, TitleKey::selection);
  const double slides = get(f, TitleKey::slides);
  // Removing both keys keeps the page open, and the press written to x is picked up by the check
  // that follows the confirm in option_page_input. That check must stay after the confirm.
  auto as_right_press = [&] {
    remove(f, TitleKey::chosen);
    remove(f, TitleKey::applied);
    set(f, TitleKey::x, trunc_i32(title::kPressed));
  };
  if (global_number(f, global_value::input_device_kind) != pad_family::custom && selection == kControllerRow) as_right_press();
  // The last row and the keyboard row stay chosen, and so does the controller row when the pad is
  // the custom kind. Every other row takes the confirm as a change of value.
  if (selection < slides - 1 && selection != kKeyboardRow && selection != kControllerRow) as_right_press();
}

void option_value_change(GameFrame& f) {
  // The row comes from scratch_toggle, which option_page_input fills from the selection just
  // before.
  const int row = trunc_i32(global_number(f, global_value::scratch_toggle));
  if (row != kBlankRow && row != kBackRow) {
    const double x = get(f, TitleKey::x);
    // The setting may leave its range by one here. option_values brings it back at the end of the
    // same update.
    settings_table(f).add_int("setting" + std::to_string(row), x > 0 ? 1 : -1);
    play(f, sound_id::blip, 1.5, -4, title::kChoiceChannel);
  }
  if (row == kPadKindRow) insert(f, TitleKey::changepad, 0);
}

// Wraps a setting into 0..top and shows it on its widget at frame value + first.
void wrap_setting(GameFrame& f, const GameTable& settings, const char* key, double top, double widget_role, int first) {
  // Handles only one step past either end, which is all that a press can cause. With top 2, a 3
  // becomes 0 and a -1 becomes 2; values further out are left as they are.
  double v = settings.get_number(key);
  if (v == -1) settings.set_double(key, v = top);
  if (v == top + 1) settings.set_double(key, v = 0);
  // Role 0 means the setting has no widget to update, as with "setting6", which is shown by two
  // words placed in option_value_widgets.
  if (widget_role == 0) return;
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [&](FrameObject& o) { return value(o, alt::TitleWidget::role) == widget_role; },
      [&](FrameObject& o) { title::show_frame(sprite_of(o), trunc_i32(v) + first); });
}

void option_values(GameFrame& f) {
  const GameTable settings = settings_table(f);
  wrap_setting(f, settings, "setting3", 9, role::effects_slider, 1);
  wrap_setting(f, settings, "setting4", 9, role::music_slider, 1);
  wrap_setting(f, settings, "setting6", 1, 0, 0);
  wrap_setting(f, settings, "setting7", 3, role::window_scale, 1);
  wrap_setting(f, settings, "setting10", 2, role::device_kind, 39);
  wrap_setting(f, settings, "setting11", 1, role::controls_mode, 19);
  // Done after the wrapping, so "joysetting" is always built from the corrected value: 0 to 2 in
  // "setting10" is stored as the text 1 to 3.
  if (has(f, TitleKey::changepad)) {
    settings.set_string_if_absent("joysetting", "");
    settings.set_string("joysetting", number_to_string(settings.get_number("setting10") + 1));
    remove(f, TitleKey::changepad);
  }
}

// Runs only while no "applied" is set. The order matters: the cursor moves first, then confirm
// acts on the new row and may turn into a right press, then left and right are handled, and the
// settings are wrapped last.
void option_page_input(GameFrame& f, const GameTable& scene) {
  const double menu2 = get(f, TitleKey::menu2);
  const bool binding_page = menu2 == page::keyboard || menu2 == page::controller;
  slide_page_in(f);
  if (menu2 == page::options) grey_controller_row(f);
  sway_cursor_arrow(f);
  if (has(f, TitleKey::make_a_setting)) binding_capture_wait(f);
  const double y = get(f, TitleKey::y);
  if (std::fabs(y) == title::kPressed) {
    const double s = y > 0 ? 1 : -1;
    add(f, TitleKey::selection, s);
    play(f, sound_id::blip, 1.25, 0, title::kStepChannel);
    option_cursor_move(f, scene, s);
  }
  global_number(f, global_value::scratch_toggle) = get(f, TitleKey::selection);
  if (get(f, TitleKey::confirm) == title::kPressed) {
    insert(f, TitleKey::chosen, global_number(f, global_value::scratch_toggle));
    insert(f, TitleKey::applied, 1);
    play(f, sound_id::confirm, 1, 0, title::kChoiceChannel);
    if (menu2 == page::options) option_confirm(f);
    // On the binding pages a confirm on any row but the last two starts a capture through the x
    // check below. The last two rows stay chosen, and the page leaves.
    if (binding_page &&
        get(f, TitleKey::selection) < get(f, TitleKey::slides) - 2) {
      remove(f, TitleKey::chosen);
      remove(f, TitleKey::applied);
      set(f, TitleKey::x, trunc_i32(title::kPressed));
    }
  }
  if (std::fabs(get(f, TitleKey::x)) == title::kPressed) {
    if (menu2 == page::options) option_value_change(f);
    if (binding_page) begin_binding_capture(f);
  }
  const double delay = get(f, TitleKey::make_a_setting2);
  // Counts in sixtieths of a second whatever the update rate. From 1 to 50 takes about 0.8
  // seconds, and binding_capture_delay sees the count already advanced.
  if (delay >= 1 && delay < 50) {
    add(f, TitleKey::make_a_setting2, dt() * 60);
    binding_capture_delay(f);
  }
  if (get(f, TitleKey::deny) == title::kPressed) {
    // Back is told from confirm by the sign: -1 here, 1 for a chosen row.
    insert(f, TitleKey::applied, -1);
    play(f, sound_id::back, 1, 0, title::kChoiceChannel);
  }
  if (menu2 == page::options) option_values(f);
}

// While a chosen row waits for its handler, the page leaves to the right.
void slide_page_out(GameFrame& f) {
  // There is no stopping line as there is on the way in: the objects move right for as long as
  // "applied" stays set.
  const double dx = dt() * kSlideOut;
  move_widgets(f, role::panel, role::panel, dx);
  move_widgets(f, role::heading_bar, role::highlight_bar, dx);
  for_each_instance(f, type_id::ScrollingPattern, [&](FrameObject* o) { o->set_position(o->exact_x + dx, o->exact_y); });
}

void drift_patterns(GameFrame& f) {
  SelectionGuard guard(f, type_id::ScrollingPattern, SelectionStart::select_all);
  for_each_instance(f, type_id::ScrollingPattern, [](FrameObject* o) {
    double& offset = value(*o, alt::ScrollingPattern::scroll_offset);
    offset += dt() * kPatternDrift;
    static_cast<TiledBackdrop&>(*o).set_offset(static_cast<float>(-offset), static_cast<float>(offset));
  });
  scroll_menu_pattern(f);
}

bool is_binding_label(const FrameObject& o) {
  // Ids -401 to -499, clear of the range that is_row accepts.
  const double id = value(o, element_id);
  return id > -500 && id < -400;
}

// The binding labels stand 280 pixels right of the rows' text; on the pad's page, which
// scrolls, each follows its row.
void place_binding_labels(GameFrame& f, bool follow_rows) {
  const FrameObject* panel = title::first_widget(f, role::panel);
  if (panel == nullptr) return;
  const double scroll = get(f, TitleKey::menu4pos);
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, is_binding_label, [&](FrameObject& o) {
    value(o, offset_x) = panel->exact_x + kRowsLeft + 280;
    if (follow_rows) {
      // Label -(400 + n) stands level with row n: -403 gives 4 * 40 + 66 = 226 pixels below the
      // panel's top plus the scroll, the same as row 3 with its id of -4.
      value(o, offset_y) = std::fabs(value(o, element_id) + 399) * kRowPitch + panel->exact_y + kRowsTop + scroll;
    }
  });
}

}  // namespace

// The rows are placed first because both bars read the offsets just written. Call it once per
// update, since each call also advances the highlight bar's pulse.
void option_rows_layout(GameFrame& f) {
  if (const FrameObject* panel = title::first_widget(f, role::panel)) {
    const double scroll = get(f, TitleKey::menu4pos);
    for_each_where(f, type_id::MenuElement, SelectionStart::select_all, is_row, [&](FrameObject& o) {
      value(o, offset_x) = panel->exact_x + kRowsLeft;
      value(o, offset_y) = std::fabs(value(o, element_id)) * kRowPitch + panel->exact_y + kRowsTop + scroll;
    });
  }
  // The bars take only their y from a row; their x belongs to the sliding.
  if (const FrameObject* heading = row_element(f, 0)) {
    for_each_where(
        f, type_id::TitleWidget, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, alt::TitleWidget::role) == role::heading_bar; },
        [&](FrameObject& o) { o.set_position(o.exact_x, value(*heading, offset_y) - kBarAbove); });
  }
  if (const FrameObject* row = row_element(f, get(f, TitleKey::selection))) {
    for_each_where(
        f, type_id::TitleWidget, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, alt::TitleWidget::role) == role::highlight_bar; },
        [&](FrameObject& o) {
          o.set_position(o.exact_x, value(*row, offset_y) - kBarAbove);
          double& pulse = value(o, alt::TitleWidget::opacity_or_row);
          // The alpha is set before the pulse is lowered, so a value under the floor is never
          // shown: 9.5 is raised to 29.5 before the next update uses it.
          title::set_alpha_percent(o, pulse);
          pulse -= dt() * kPulseFade;
          if (pulse < kPulseFloor) pulse += kPulseJump;
        });
  }
}

void option_value_widgets(GameFrame& f) {
  title::place_beside_rows(f, type_id::TitleWidget, alt::TitleWidget::role, kValueRight, 0);
  // The window mode's two words: the one that names the setting stands right-aligned beside the
  // row, the other waits left of the view.
  if (const FrameObject* row = title::first_element(f, kWindowModeRow)) {
    // The row's right edge and y pass through two scratch globals. Without a row element they keep
    // their earlier values, and the words are placed by those.
    global_number(f, global_value::scratch_counter) = value(*row, offset_x) + kValueRight;
    global_number(f, global_value::scratch_angle) = value(*row, offset_y);
  }
  const double right = global_number(f, global_value::scratch_counter);
  const double y = global_number(f, global_value::scratch_angle);
  const double mode = settings_table(f).get_number_cached(HT_SLOT(), "setting6");
  for (const auto& [label, shown] : {std::pair{role::windowed_label, 0.0}, std::pair{role::fullscreen_label, 1.0}}) {
    for_each_where(
        f, type_id::MenuElement, SelectionStart::select_all,
        [label = label](FrameObject& o) { return value(o, element_id) == label; },
        [&, shown = shown](FrameObject& o) {
          // Both words are sent off view first, then the one matching the setting is brought back.
          // Subtracting its own width lines up its right edge, as the two words may differ in
          // length.
          value(o, offset_x) = kOffView;
          value(o, offset_y) = y;
          if (mode == shown) value(o, offset_x) = right - value(o, alt::MenuElement::width);
        });
  }
}

void option_pages_group(GameFrame& f) {
  const GameTable scene = scene_table(f);
  if (!has(f, TitleKey::applied)) option_page_input(f, scene);
  // A second test rather than an else: a confirm or back made in option_page_input just above
  // starts the slide out in the same update.
  if (has(f, TitleKey::applied)) slide_page_out(f);
  drift_patterns(f);
  // The layout follows the sliding so that rows, labels and values use the panel's position of
  // this update and do not trail behind it.
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all, is_row) > 0) option_rows_layout(f);
  const double menu2 = get(f, TitleKey::menu2);
  const bool labels = count_where(f, type_id::MenuElement, SelectionStart::select_all, is_binding_label) > 0;
  if (menu2 == page::keyboard && labels) place_binding_labels(f, false);
  if (menu2 == page::controller && labels) place_binding_labels(f, true);
  if (menu2 == page::options && count_where(f, type_id::TitleWidget, SelectionStart::select_all, [](FrameObject& o) {
        return value(o, alt::TitleWidget::role) >= role::value_widgets;
      }) > 0) {
    option_value_widgets(f);
  }
  if (menu2 == page::keyboard || menu2 == page::controller) binding_page_layout(f);
}

FrameObject* title::first_element(GameFrame& f, double id) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject* o) {
    // The null test keeps the first match when several elements share an id. Callers must expect
    // null when there is none.
    if (found == nullptr && value(*o, alt::MenuElement::element_id) == id) found = o;
  });
  return found;
}

FrameObject* title::first_widget(GameFrame& f, double r) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::TitleWidget, [&](FrameObject* o) {
    if (found == nullptr && value(*o, alt::TitleWidget::role) == r) found = o;
  });
  return found;
}

void title::place_beside_rows(GameFrame& f, int type, alt::ValueSlot r, double dx, double dy) {
  for_each_instance(f, type_id::MenuElement, [&](FrameObject* element) {
    // A widget belongs to row r when its value in the given slot is value_widgets + r: element -4
    // places those holding value_widgets + 3. The sign of the id is dropped and no row check is
    // made, so every menu element is matched this way.
    const double toggle = std::fabs(value(*element, element_id)) - 1 + role::value_widgets;
    for_each_where(
        f, type, SelectionStart::select_all, [&](FrameObject& o) { return value(o, r) == toggle; },
        [&](FrameObject& o) { o.set_position(value(*element, offset_x) + dx, value(*element, offset_y) + dy); });
  });
}
