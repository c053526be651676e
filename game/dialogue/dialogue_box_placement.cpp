#include "game/kit/event_kit.h"
#include "game/menus/menus.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

// Where a dialogue box stands in the view (values 37 and 38, its offset from the ViewAnchor),
// beside its speaker or at a reading point, and the decorations of its panel.

namespace {

using namespace alt::MenuElement;

// Beside the speaker: below it, or 104 pixels to its right or left at 50 pixels above it.
constexpr double kBelowSpeaker = 72;
constexpr double kBesideSpeaker = 104;
constexpr double kBesideRise = 50;
// A reading box below or above the centre moves by this share of the view's height.
constexpr double kReadingShift = 0.3;
enum Placement : int { below = 1, right = 2, left = 3, top = 4 };

}  // namespace

void place_box_by_speaker(GameFrame& f, FrameObject& box) {
  InstanceList& demos = f.instances(type_id::Demo);
  FrameObject* chosen = first_selected(demos);
  const FrameObject& speaker = chosen != nullptr ? *chosen : *first_of(f, type_id::Demo);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double beside_y = speaker.exact_y - kBesideRise - value(box, cursor_y) * 0.5 - anchor.exact_y;
  switch (trunc_i32(value(box, placement))) {
    case below:
      value(box, offset_y) = speaker.exact_y + kBelowSpeaker - anchor.exact_y;
      break;
    case right:
      value(box, offset_x) = speaker.exact_x + kBesideSpeaker - anchor.exact_x;
      value(box, offset_y) = beside_y;
      break;
    case left:
      value(box, offset_x) = speaker.exact_x - kBesideSpeaker - value(box, width) - anchor.exact_x;
      value(box, offset_y) = beside_y;
      break;
    default:
      break;
  }
}

bool place_box_for_reading(GameFrame& f, FrameObject& box) {
  Hashtable* scene = f.scene_variables();
  const double view_height = global_number(f, global_value::view_height);
  bool placed = false;
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "readingx")) {
    value(box, offset_x) = scene->get_number_cached(HT_SLOT(), "readingx") - value(box, width) * 0.5;
    value(box, offset_y) = scene->get_number_cached(HT_SLOT(), "readingy") - value(box, cursor_y);
    placed = true;
  } else {
    value(box, offset_x) = global_number(f, global_value::view_width) * 0.5 - value(box, width) * 0.5;
    value(box, offset_y) = view_height * 0.5 - value(box, cursor_y);
  }
  if (value(box, placement) == static_cast<double>(below)) {
    value(box, offset_y) += view_height * kReadingShift;
    placed = true;
  }
  if (value(box, placement) == static_cast<double>(top)) {
    value(box, offset_y) -= view_height * kReadingShift;
    placed = true;
  }
  return placed;
}

void set_global_variant_number(GameFrame& f, global_cell::Index n, double x) { global_cell_value(f, n).set_number(x); }

void show_panel_decorations(GameFrame& f) {
  InstanceList& panels = f.instances(type_id::MenuPanel);
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& effect, int k) {
    const FrameObject& panel = *panels.paired(k);
    if (value(effect, alt::Effects::SpeakerMarker::box_id) == value(panel, alt::MenuPanel::owner_id) &&
        value(effect, alt::Effects::type) == effect_kind::speech_bubble_pointer) {
      effect.set_visible(true);
    }
  });
}
