#include <cmath>

#include "game/dialogue/dialogue.h"
#include "game/kit/event_kit.h"
#include "game/common/pause_and_hitstop.h"
#include "game/menus/menus.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/nine_slice.h"
#include "game/objects/alterable_names/interface.h"

// The menu panels (MenuPanel, the one nine-slice of the game) behind dialogue boxes and menu
// boxes: a panel grows from nothing to its box's text plus a border, follows the box, is held
// still while a pause menu runs (behind the transition page it keeps to its box without growing),
// and goes once its closing has shrunk it to nothing.

namespace {

using namespace alt::MenuPanel;

// A panel reaches 26 pixels past each side of its box's text; it counts as full from 48 wider.
constexpr double kPanelMargin = 26;
constexpr double kFullWidthExtra = 52;
constexpr double kGrownWidthExtra = 48;
// A panel grows its full width ten times a real second.
constexpr double kGrowthPerSecond = 10;
// A panel with this owner keeps following its box during a pause.
constexpr double kFollowsDuringPause = -601;
// Debug text boxes of an element, by their value 12.
constexpr double kDebugTextId = 1010;
constexpr double kDebugCounters = 2020;
constexpr double kDebugOffsetX = -32, kDebugOffsetY = 16;
constexpr double kTimerOpen = 10;

NineSlice& nine_slice(FrameObject& o) { return static_cast<NineSlice&>(o); }

void full_size(FrameObject& panel, const FrameObject& box) {
  nine_slice(panel).set_width(trunc_i32(value(box, alt::MenuElement::width) + kFullWidthExtra));
  nine_slice(panel).set_height(trunc_i32(value(panel, extra_height) + value(box, alt::MenuElement::cursor_y)));
}

// Where a panel stands round its box: the margin left of the text, its top offset above.
double panel_x(const FrameObject& box) { return round_half_up(box.exact_x - kPanelMargin); }
double panel_y(const FrameObject& box, FrameObject& panel) { return round_half_up(box.exact_y - value(panel, top_offset)); }

}  // namespace

void layout_menu_panels(GameFrame& f, FrameObject& box, int) {
  for_each_instance(f, type_id::MenuPanel, [](FrameObject& p) { value(p, pause_hold) = 0; });
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) {
    for_each_instance(f, type_id::MenuPanel, [](FrameObject& p) {
      if (value(p, owner_id) != kFollowsDuringPause) value(p, pause_hold) = 1;
    });
  }
  const double id = value(box, alt::MenuElement::element_id);
  with_kept(
      f, type_id::MenuPanel, SelectionStart::select_all,
      [id](FrameObject& p) { return value(p, owner_id) == id && value(p, closing) == 0 && value(p, pause_hold) == 0; },
      [&](InstanceList& panels) {
        for_each_selected(panels, [&](FrameObject& p) {
          p.set_position(panel_x(box), panel_y(box, p));
        });
        grow_menu_panels(f, box);
      });
  // The transition page is a cover, not a menu: the view drops its shake as the page opens and
  // the box and its letters go with the view, so a held panel keeps to its box (without growing).
  if (global_number(f, global_value::pause_menu_code) != pause_page::room_change) return;
  for_each_where(
      f, type_id::MenuPanel, SelectionStart::select_all,
      [id](FrameObject& p) { return value(p, owner_id) == id && value(p, closing) == 0 && value(p, pause_hold) == 1; },
      [&](FrameObject& p) { p.set_position(panel_x(box), panel_y(box, p)); });
}

void grow_menu_panels(GameFrame& f, FrameObject& box) {
  const double text_width = value(box, alt::MenuElement::width);
  const double grown = text_width + kGrownWidthExtra;
  const double counter = value(box, alt::MenuElement::glyph_counter);
  const double step = (text_width + kFullWidthExtra) * kGrowthPerSecond * game_manager().frame_time / time_scale_divisor();
  for_each_where(f, type_id::MenuPanel, SelectionStart::keep, [grown](FrameObject& p) { return p.width < grown; },
                 [&](FrameObject& p) {
                   nine_slice(p).set_width(trunc_i32(p.width + step));
                   nine_slice(p).set_height(trunc_i32((value(p, extra_height) + value(box, alt::MenuElement::cursor_y)) *
                                                      p.width / grown));
                 });
  if (counter <= 0) {
    for_each_where(f, type_id::MenuPanel, SelectionStart::keep, [](FrameObject& p) { return value(p, closing) == 0; },
                   [&](FrameObject& p) { full_size(p, box); });
  }
  with_kept(f, type_id::MenuPanel, SelectionStart::keep, [grown](FrameObject& p) { return p.width >= grown; },
            [&](InstanceList& panels) {
              for_each_selected(panels, [&](FrameObject& p) { full_size(p, box); });
              show_panel_decorations(f);
            });
  if (counter == dialogue_box::kQuestionHold) {
    for_each_selected(f.instances(type_id::MenuPanel), [&](FrameObject& p) { full_size(p, box); });
  }
  if (value(box, alt::MenuElement::question) == -1 && counter > 0) {
    with_kept(f, type_id::MenuPanel, SelectionStart::keep, [](FrameObject& p) { return value(p, question_image) == 0; },
              [&](InstanceList& panels) {
                for_each_selected(panels, [](FrameObject& p) { value(p, question_image) = 1; });
                if (f.instances(type_id::PanelTemplate).size() == 0) return;
                Sprite& panel_template = sprite_of(*first_of(f, type_id::PanelTemplate));
                panel_template.force_frame(1);
                for_each_selected(panels, [&](FrameObject& p) { nine_slice(p).set_image_from_object(panel_template); });
              });
  }
}

void remove_collapsed_menu_panels(GameFrame& f) {
  InstanceList& panels = f.instances(type_id::MenuPanel);
  for_each_selected(panels, [](FrameObject& p) {
    if (p.width < 1) p.destroy();
  });
  for_each_selected(panels, [](FrameObject& p) {
    if (p.height < 1) p.destroy();
  });
}

void match_menu_elements_textboxes(GameFrame& f) {
  if (global_number(f, global_value::debug_mode) != 1) return;
  for_each_numbered(f, type_id::MenuElement, [&](FrameObject& element) {
    const double link = -value(element, alt::MenuElement::element_id);
    for_each_where(f, type_id::Textbox, SelectionStart::select_all,
                   [link](FrameObject& t) { return value(t, alt::Textbox::link_code) == link; },
                   [&](FrameObject& t) { update_debug_textbox(f, element, t); });
  });
}

void update_debug_textbox(GameFrame&, FrameObject& element, FrameObject& box) {
  namespace textbox = alt::Textbox;
  if (value(box, textbox::owner_id) == kDebugTextId) {
    box.set_position(element.exact_x + kDebugOffsetX, element.exact_y + kDebugOffsetY);
    value(box, textbox::text_id) = value(element, alt::MenuElement::text_id);
  }
  if (value(box, textbox::owner_id) == kDebugCounters) {
    value(box, textbox::text_id) = round_half_up(value(box, textbox::debug_counter));
    if (value(element, alt::MenuElement::life) >= kTimerOpen) value(box, textbox::debug_counter) += frame_units();
    if (value(element, alt::MenuElement::kill_timer) >= kTimerOpen) value(box, textbox::removal) = 1;
  }
}
