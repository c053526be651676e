#include <algorithm>
#include <string>
#include <vector>

#include "game/cutscenes/cutscene_keys.h"
#include "game/dialogue/dialogue.h"
#include "game/kit/event_kit.h"
#include "game/menus/menus.h"
#include "game/objects/factories.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/nine_slice.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

// The dialogue box's support of the menu system: the answer of a cutscene question, the key names
// of button markup, the panel behind a new box, the advance request and the box's place beside
// its speaker.

namespace {

using namespace alt::MenuElement;

// Each answer of a cutscene question continues this many ticks after the question's start.
constexpr double kTicksPerAnswer = 200;
// Lines this close before the answer's lines count as skipped.
constexpr double kSkipMargin = 10;

// "{button01}" to "{button05}" name the bound key of these bindings; "{button06}" to "{button09}"
// are the four directions, drawn by glyphs of the dialogue font.
struct ButtonCode {
  const char* code;
  int binding;         // -1: a direction glyph instead
  const char* glyph;
};
constexpr ButtonCode kButtonCodes[] = {
    {"{button01}", 5, ""},  {"{button02}", 6, ""},  {"{button03}", 4, ""},  {"{button04}", 7, ""},
    {"{button05}", 8, ""},  {"{button06}", -1, "$"}, {"{button07}", -1, "@"}, {"{button08}", -1, "<"},
    {"{button09}", -1, ">"},
};
constexpr size_t kButtonCodeLength = 10;

// The panels by box style: their own image, a frame of the panel template, or none.
constexpr int kOwnImage = 0;
constexpr int kNoPanel = -1;
int panel_template_frame(double style) {
  if (style >= 0 && style <= 1) return kOwnImage;
  if (style == 4) return 1;
  if (style == 5 || style == 6 || style == 8) return 5;
  if (style == 7) return 8;
  return kNoPanel;
}
constexpr double kHiddenPanelStyle = 8;
constexpr int kPanelX = -200, kPanelY = -200;

// A box beside its speaker stands 180 pixels above it, centred; the view keeps a margin around
// every placed box.
constexpr double kAboveSpeaker = 180;
constexpr double kMarginLeft = 64, kMarginRight = 48, kMarginTop = 96, kMarginBottom = 64;
// A line's panel reaches past its text: 26 pixels at either side, 38 above its first row and 2
// below its last (its 40 of border less the 38 above).
constexpr double kPanelSide = 26, kPanelAbove = 38, kPanelBelow = 2;
// The room kept between the panels of two lines on screen.
constexpr double kLinesApart = 8;

// Where a line's panel stands in the view, from the box's place and its text's size.
struct LinePlace {
  double left, top, right, bottom;
  bool meets(const LinePlace& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

LinePlace line_place(const FrameObject& box) {
  const double x = value(box, offset_x), y = value(box, offset_y);
  return {x - kPanelSide, y - kPanelAbove, x + value(box, width) + kPanelSide, y + value(box, cursor_y) + kPanelBelow};
}

}  // namespace

void handle_cutscene_skip_query(GameFrame& f) {
  if (has(f, CutsceneKey::cutscene)) {
    const double answer = global_number(f, global_value::dialogue_choice_result);
    set(f, CutsceneKey::cutscene, get(f, CutsceneKey::cutscene_query) + (answer + 1) * kTicksPerAnswer);
    set(f, CutsceneKey::cutscene_skip, get(f, CutsceneKey::cutscene) - kSkipMargin);
  }
  global_number(f, global_value::dialogue_choice_result) = -1;
  global_number(f, global_value::dialogue_choice_cursor) = 0;
  global_number(f, global_value::last_textbox_id) = 0;
}

void replace_button_glyphs(GameFrame& f, FrameObject& box) {
  const std::string token = get_token(::text(box, alt::MenuElement::text),
                                      trunc_i32(global_number(f, global_value::scratch_amount)), "|");
  if (token.starts_with("{button")) global_number(f, global_value::scratch_x) = 1;
  const std::string code = token.substr(0, kButtonCodeLength);
  for (const ButtonCode& b : kButtonCodes) {
    if (code != b.code) continue;
    const std::string shown = b.binding >= 0 ? string_upper(key_binding_name(b.binding)) : std::string(b.glyph);
    ::text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::dialogue_text) = "{dye01}" + shown + "{dye00}";
    break;
  }
}

void create_dialogue_panel(GameFrame& f, FrameObject& box) {
  double& sound = value(*first_of(f, type_id::ControlState), alt::ControlState::sound_request);
  if (value(box, nosound) == 0) sound = dialogue_box::kSoundOpened;
  if (value(box, style) == dialogue_box::kQuestionStyle) sound = 0;
  const int template_frame = panel_template_frame(value(box, style));
  if (template_frame == kNoPanel) return;
  FrameObject* panel_template = f.instances(type_id::PanelTemplate).size() > 0 ? first_of(f, type_id::PanelTemplate) : nullptr;
  if (template_frame != kOwnImage && panel_template != nullptr) sprite_of(*panel_template).force_frame(template_frame);
  NineSlice* panel = create_object_as<NineSlice>(type_id::MenuPanel, kPanelX, kPanelY);
  f.create_object(panel, box.layer != nullptr ? box.layer->index : 0);
  value(*panel, alt::MenuPanel::owner_id) = value(box, element_id);
  panel->move_behind(box);
  if (template_frame != kOwnImage && panel_template != nullptr) panel->set_image_from_object(*panel_template);
  if (value(box, style) == kHiddenPanelStyle) panel->set_visible(false);
}

bool stash_speaker_anchor(GameFrame& f, FrameObject& element) {
  if (value(element, lock) != 0 || value(element, life) != 0 || value(element, kill_timer) != 0 ||
      value(element, box_marker) > 0 || !dialogue_box::revealed(element) || value(element, min_display) > 0) {
    return false;
  }
  stash_follow_up(f, element);
  consume_confirm_press(f);
  value(element, advance) = 1;
  offset_speaker_anchor(f, element);
  return true;
}

void offset_speaker_anchor(GameFrame& f, FrameObject& element) {
  if (value(element, forcescroll) != 1) return;
  global_number(f, global_value::scratch_x) = value(element, next_dx) + element.exact_x;
  global_number(f, global_value::scratch_y) = value(element, next_dy) + element.exact_y;
}

void track_speaker_actor(GameFrame& f, FrameObject& box) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  double placed = 0;
  const double who = value(box, speaker);
  if (who > 0) {
    with_kept(
        f, type_id::Demo, SelectionStart::select_all, [who](FrameObject& d) { return value(d, alt::Demo::id) == who; },
        [&](InstanceList& actors) {
          const FrameObject& actor = *first_selected(actors);
          value(box, offset_x) = actor.exact_x - value(box, width) / 2 - anchor.exact_x;
          value(box, offset_y) = actor.exact_y - kAboveSpeaker - value(box, cursor_y) - anchor.exact_y;
          placed = 1;
          place_box_by_speaker(f, box);
        });
  } else {
    if (place_box_for_reading(f, box)) placed = 1;
  }
  if (placed != 1) return;
  const double view_width = global_number(f, global_value::view_width);
  const double view_height = global_number(f, global_value::view_height);
  double& x = value(box, offset_x);
  double& y = value(box, offset_y);
  x = std::max(x, kMarginLeft);
  x = std::min(x, view_width - value(box, width) - kMarginRight);
  y = std::max(y, kMarginTop);
  y = std::min(y, view_height - value(box, cursor_y) - kMarginBottom);
}

void keep_lines_apart(std::vector<FrameObject*>& lines) {
  // Element ids are unique and rise as lines open (a stable sort would take room on every pass).
  std::sort(lines.begin(), lines.end(),
            [](const FrameObject* a, const FrameObject* b) { return value(*a, element_id) < value(*b, element_id); });
  for (size_t i = 1; i < lines.size(); ++i) {
    FrameObject& box = *lines[i];
    double& y = value(box, offset_y);
    // A move clears one earlier line: as many moves as there are earlier lines clear them all,
    // where the view has room for it.
    for (size_t move = 0; move < i; ++move) {
      const FrameObject* in_the_way = nullptr;
      for (size_t j = 0; j < i && in_the_way == nullptr; ++j) {
        if (line_place(box).meets(line_place(*lines[j]))) in_the_way = lines[j];
      }
      if (in_the_way == nullptr) break;
      const LinePlace other = line_place(*in_the_way);
      const double above = other.top - kLinesApart - kPanelBelow - value(box, cursor_y);
      y = above >= kMarginTop ? above : other.bottom + kLinesApart + kPanelAbove;
    }
  }
}
