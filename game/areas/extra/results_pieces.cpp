/*
 * Builds the numbers of a results screen out of separate HUD objects and later finds them again by
 * the values stored on them. A number box is found by its box id, and a leading zero by its kind
 * and digit, so both must be set as the pieces are made for the padding to work.
 */
#include "game/areas/extra/results_pieces.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

namespace {

constexpr double kNumberSpacing = 2;
constexpr double kNumberFont = 1;

}  // namespace

Sprite& results_digit_piece(GameFrame& f, int32_t kind, double x, double y, int frame, int digit) {
  Sprite& piece = make_results_object<Sprite>(f, type_id::Effects, x, y, level_layer::hud);
  value(piece, alt::Effects::type) = kind;
  piece.set_animation("Default3");
  piece.force_frame(frame);
  // A separator or sign keeps `variable2` untouched, so padding for digit 1 or higher passes it
  // by.
  if (digit != 0) value(piece, alt::Effects::variable2) = digit;
  return piece;
}

Sprite& results_number_box(GameFrame& f, double x, double y, int32_t box, double number) {
  Sprite& b = make_results_object<Sprite>(f, type_id::Textbox, x, y, level_layer::hud);
  value(b, alt::Textbox::spacing) = kNumberSpacing;
  value(b, alt::Textbox::digit_font) = kNumberFont;
  value(b, alt::Textbox::text_id) = number;
  value(b, alt::Textbox::box_id) = box;
  return b;
}

// With `below` at 10, a 7 shows its zero and a 10 hides it. Without the number box the pieces keep
// whatever visibility they had.
void pad_results_digit(GameFrame& f, int32_t kind, int32_t box, int digit, double below) {
  const FrameObject* number = first_of_kind(f, type_id::Textbox, alt::Textbox::box_id, box);
  if (number == nullptr) return;
  const bool show = value(*number, alt::Textbox::text_id) < below;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) == kind && value(e, alt::Effects::variable2) == digit) e.set_visible(show);
  });
}

bool results_control_held(GameFrame& f) {
  const FrameObject& c = *first_of(f, type_id::ControlState);
  namespace C = alt::ControlState;
  return value(c, C::hold_button_80) != 0 || value(c, C::hold_button_20) != 0 || value(c, C::hold_button_10) != 0 ||
         value(c, C::confirm_cancel_hold) != 0;
}
