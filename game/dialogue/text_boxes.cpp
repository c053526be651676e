/*
 * Runs one pass over all Textboxes in a fixed order: number new ones, spot changed text ids,
 * refresh, flash, then drop portraits and boxes. The steps pass work on through values on the box,
 * so a request raised early in the pass is served later in the same one. A refresh writes the text
 * and hands over to the digit layout, which works on the current selection and loop index.
 */
#include "game/dialogue/text_boxes.h"

#include <cmath>

#include "game/dialogue/dialogue.h"
#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "game/menus/menus.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace alt::Textbox;

// Refresh goes from 1 to 2 when the text is written and to 0 when the digits stand. The digit
// layout selects boxes by the value 2, so both sides must agree on it.
constexpr double kRefreshRequested = 1;
constexpr double kRefreshDone = 2;
constexpr double kRemoveNow = 1;
constexpr double kCountDown = 2;
constexpr double kDropPortraitsLow = 11;
constexpr double kDropPortraitsHigh = 12;
// A box's life runs out at 200 units per second, times the speed factor in global value 28.
constexpr double kLifePerSecond = 200;

bool shown(const FrameObject& o) {
  return o.is_visible() && (o.layer == nullptr || o.layer->visible);
}

}  // namespace

const TextboxFrame kLevelTextboxes{layout_active, [](GameFrame& f) {
                                      return value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 0.0;
                                    }};

void textbox_group(GameFrame& f) { textbox_group(f, kLevelTextboxes); }

void textbox_group(GameFrame& f, const TextboxFrame& frame) {
  // Each step selects the boxes it names from all boxes.
  double& next_id = global_number(f, global_value::next_object_id);
  for_each_where(
      f, type_id::Textbox, SelectionStart::select_all, [](FrameObject* b) { return value(*b, numbered) == 0.0; },
      [&](FrameObject* b) {
        // Counts up before use: with the counter at 40, two new boxes get 41 and 42.
        next_id += 1.0;
        value(*b, box_id) = next_id;
        value(*b, numbered) = 1.0;
        value(*b, refresh) = kRefreshRequested;
      });
  for_each_where(
      f, type_id::Textbox, SelectionStart::select_all,
      [](FrameObject* b) { return value(*b, seen_text_id) != value(*b, text_id); },
      [](FrameObject* b) {
        value(*b, refresh) = kRefreshRequested;
        value(*b, seen_text_id) = value(*b, text_id);
      });
  for_each_where(
      f, type_id::Textbox, SelectionStart::select_all,
      [](FrameObject* b) { return value(*b, refresh) == kRefreshRequested; },
      [&](FrameObject* b) { refresh_textbox(f, *b, frame); });

  if (frame.show_portraits(f)) {
    for_each_selected(f.instances(type_id::DialoguePortrait), [](FrameObject* p) {
      if (!shown(*p)) p->set_visible(true);
    });
  }

  Hashtable* scene = f.scene_variables();
  // Flashing stands still while the scene holds this key; without a scene table it runs. A flash
  // below 1 is idle.
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "anusanusanus")) {
    const double t = frame_units();
    with_kept(
        f, type_id::Textbox, SelectionStart::select_all, [](FrameObject& b) { return value(b, flash) >= 1.0; },
        [&](InstanceList& boxes) {
          for_each_selected(boxes, [&](FrameObject& b) { value(b, flash) += t; });
          flash_textboxes_red(f);
        });
  }

  for_each_where(
      f, type_id::Textbox, SelectionStart::select_all,
      [](FrameObject* b) {
        return value(*b, portraits) >= kDropPortraitsLow && value(*b, portraits) <= kDropPortraitsHigh;
      },
      [&](FrameObject* b) { destroy_linked_portraits(f, *b); });
  for_each_where(
      f, type_id::Textbox, SelectionStart::select_all, [](FrameObject* b) { return value(*b, removal) == kRemoveNow; },
      [&](FrameObject* b) {
        // The box is still read after destroy(), since its portraits are found through it.
        b->destroy();
        destroy_linked_portraits(f, *b);
      });
  // With a rate of 1.5 and 60 passes a second this is 5 units a pass, so a life of 100 lasts about
  // 20 passes.
  const double drain = game_manager().frame_time * kLifePerSecond * global_number(f, global_value::textbox_life_rate);
  for_each_where(
      f, type_id::Textbox, SelectionStart::select_all, [](FrameObject* b) { return value(*b, removal) == kCountDown; },
      [&](FrameObject* b) {
        value(*b, life) -= drain;
        destroy_expired_textbox(f, *b);
      });
}

// Rounds the text id half up: 12.5 gives "13", 12.4 gives "12". The state must be 2 and the step 0
// before the layout starts, or the digits would be skipped or begin away from the box.
void refresh_textbox(GameFrame& f, FrameObject& box, const TextboxFrame& frame) {
  ::text(box, alt::Textbox::text) = number_to_string(std::floor(value(box, text_id) + 0.5));
  value(box, refresh) = kRefreshDone;
  value(box, layout_step) = 0.0;
  relayout_textbox(f, box, frame);
}

void relayout_textbox(GameFrame& f, FrameObject& box, const TextboxFrame& frame) {
  const double id = value(box, box_id);
  for_each_selected(f.instances(type_id::DialoguePortrait), [&](FrameObject* p) {
    if (value(*p, alt::DialoguePortrait::owner_box_id) == id) p->destroy();
  });
  // Only this box is laid out: another box still pending (or one whose empty text never ended
  // its layout) must neither take this box's digits nor move with them.
  SelectionGuard guard(f, type_id::Textbox, SelectionStart::select_all);
  keep_selected(f.instances(type_id::Textbox), [&](FrameObject& b) { return &b == &box; });
  const size_t steps = ::text(box, alt::Textbox::text).size();
  // With no characters the loop below never runs, so nothing else here would end this layout.
  if (steps == 0 && frame.layout_on(f)) value(box, refresh) = 0;
  // The loop index runs from 1 to the text's length, as the layout steps may read it.
  for (size_t i = 1; i <= steps; ++i) {
    f.loop_index = static_cast<int>(i);
    if (frame.layout_on(f)) layout_textbox_portrait(f);
  }
}

bool layout_active(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::text_boxes);
}

// Lays out one digit for the caller, who must have set the loop index and selected the box first.
void layout_if_active(GameFrame& f) {
  if (layout_active(f)) layout_textbox_portrait(f);
}

void menu_piece_order(GameFrame& f, FrameObject& element) {
  const double id = value(element, alt::MenuElement::element_id);
  // Takes only the pieces currently selected. Each match goes directly in front of the element, so
  // a later one lands behind those moved earlier.
  for_each_selected(f.instances(type_id::TextBoxPiece), [&](FrameObject* piece) {
    if (value(*piece, alt::TextBoxPiece::owner_id) == id) piece->move_in_front(element);
  });
}
