// Lamps (kind 30): each lamp makes four light pieces on its first pass (two light shapes on the
// subtractive layer and two faint glows in front), then is lit or dark. A cycling lamp alternates
// a lit and a dark time, and each change is announced by a short flicker of its pieces.

#include <array>

#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

using gadget_steps::width_sign;

namespace {

namespace L = alt::Gadget::Lamp;
namespace E = alt::Effects;

// The pieces hang from the lamp's arm: 80 pixels out on the side it faces, 48 below.
constexpr double kArmReach = 80;
constexpr double kArmDrop = 48;
constexpr double kPieceWidthScale = 0.8;
constexpr double kBeamHeightScale = 1.2;   // the upright pieces reach further down than across
constexpr float kBeamAngle = 90;
constexpr uint8_t kGlowAlpha = 63;
// Animation frames of the pieces.
constexpr int kShapeFrame = 1;
constexpr int kBeamShapeFrame = 3;
constexpr int kGlowFrame = 59;
constexpr int kBeamGlowFrame = 61;
// A flicker starts at this clock (so it counts as running) and lasts 21/60 s: shown for three
// sixtieths, hidden for three, four times shown and three times hidden.
constexpr double kFlickerStart = 0.1;
constexpr double kFlickerEnd = 21;
struct DarkSpan {
  double from, to;
};
constexpr std::array<DarkSpan, 3> kFlickerDark = {{{3, 6}, {9, 12}, {15, 18}}};

enum class PieceLook { shape, glow };

Sprite& make_piece(GameFrame& f, FrameObject& lamp, int layer, PieceLook look, int frame) {
  static const std::string kSubtractive = "Subtractive";
  static const std::string kDefault2 = "Default2";
  Sprite* piece = create_object_as<Sprite>(type_id::Effects, trunc_i32(lamp.exact_x + kArmReach * width_sign(lamp)),
                                   trunc_i32(lamp.exact_y + kArmDrop));
  f.create_object(piece, layer);
  piece->set_animation(look == PieceLook::shape ? kSubtractive : kDefault2);
  piece->force_frame(frame);
  value(*piece, E::type) = effect_kind::halo;
  value(*piece, E::movedir) = value(lamp, alt::Gadget::id);
  piece->set_visible(false);
  if (look == PieceLook::glow) {
    piece->color.a = kGlowAlpha;
    piece->move_to_back();
  }
  return *piece;
}

// The lying pieces keep their picture's proportions and remember their height.
void make_lying_piece(GameFrame& f, FrameObject& lamp, int layer, PieceLook look, int frame) {
  Sprite& piece = make_piece(f, lamp, layer, look, frame);
  piece.set_angle(0);
  const double w = piece.get_width(), h = piece.get_height();
  piece.set_width(static_cast<float>(w * kPieceWidthScale));
  piece.set_height(static_cast<float>(h * kPieceWidthScale));
  value(piece, E::variable6) = piece.get_height();
  value(piece, E::variable) = 1;
}

void make_beam_piece(GameFrame& f, FrameObject& lamp, int layer, PieceLook look, int frame) {
  Sprite& piece = make_piece(f, lamp, layer, look, frame);
  piece.set_angle(kBeamAngle);
  const double w = piece.get_width(), h = piece.get_height();
  piece.set_width(static_cast<float>(w * kPieceWidthScale));
  piece.set_height(static_cast<float>(h * kBeamHeightScale));
}

void create_lamp_lights(GameFrame& f, FrameObject& lamp) {
  make_lying_piece(f, lamp, level_layer::subtractive, PieceLook::shape, kShapeFrame);
  make_lying_piece(f, lamp, level_layer::front, PieceLook::glow, kGlowFrame);
  make_beam_piece(f, lamp, level_layer::subtractive, PieceLook::shape, kBeamShapeFrame);
  make_beam_piece(f, lamp, level_layer::front, PieceLook::glow, kBeamGlowFrame);
  if (value(lamp, L::start_dark) == 0) {
    value(lamp, L::cycling) = 1;
    value(lamp, L::lit) = 1;
  }
}

void show_pieces(GameFrame& f, const FrameObject& lamp, bool visible) {
  const double id = value(lamp, alt::Gadget::id);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::movedir) == id && value(e, E::type) == effect_kind::halo) e.set_visible(visible);
  });
}

void show_lamp_lights(GameFrame& f, FrameObject& lamp) {
  const double lit = value(lamp, L::lit);
  if (lit == 1 || lit == 0) show_pieces(f, lamp, lit == 1);
}

void cycle_lamps(InstanceList& lamps) {
  for_each_selected(lamps, [](FrameObject& l) {
    if (value(l, L::cycle_clock) >= value(l, L::lit_time) && value(l, L::phase) == 0) {
      value(l, L::lit) = 0;
      value(l, L::flicker) = kFlickerStart;
      value(l, L::phase) = 1;
    }
  });
  for_each_selected(lamps, [](FrameObject& l) {
    const double cycle = value(l, L::lit_time) + value(l, L::dark_time);
    if (value(l, L::cycle_clock) >= cycle) {
      value(l, L::cycle_clock) -= cycle;
      value(l, L::lit) = 1;
      value(l, L::flicker) = kFlickerStart;
      value(l, L::phase) = 0;
    }
  });
}

bool flicker_hides(double clock) {
  for (const DarkSpan& span : kFlickerDark) {
    if (clock >= span.from && clock < span.to) return true;
  }
  return false;
}

void flicker_lamp(GameFrame& f, FrameObject& lamp) {
  double& clock = value(lamp, L::flicker);
  clock += frame_units();
  show_pieces(f, lamp, true);
  if (global_number(f, global_value::level_started) == 0) clock = 0;
  if (flicker_hides(clock)) show_pieces(f, lamp, false);
  if (clock >= kFlickerEnd) clock = 0;
}

}  // namespace

void subtractive_light_group(GameFrame& f) {
  gadget_steps::each_gadget_where(f, [](FrameObject& l) { return value(l, L::lights_made) == 0; },
            [&](FrameObject& l) {
              value(l, L::lights_made) = 1;
              create_lamp_lights(f, l);
            });
  gadget_steps::each_gadget_where(f, [](FrameObject&) { return true; }, [&](FrameObject& l) { show_lamp_lights(f, l); });
  with_kept(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& l) {
        return value(l, L::lit_time) > 0 && value(l, L::flicker) == 0 && value(l, L::cycling) == 1;
      },
      [](InstanceList& cycling) {
        for_each_selected(cycling, [](FrameObject& l) { value(l, L::cycle_clock) += frame_units(); });
        cycle_lamps(cycling);
      });
  gadget_steps::each_gadget_where(
      f,
      [](FrameObject& l) {
        return value(l, L::start_dark) == 0 && value(l, L::cycle_clock) >= value(l, L::lit_time) + value(l, L::dark_time);
      },
      [](FrameObject& l) { value(l, L::lit) = 1; });
  gadget_steps::each_gadget_where(f, [](FrameObject& l) { return value(l, L::flicker) > 0; }, [&](FrameObject& l) { flicker_lamp(f, l); });
}
