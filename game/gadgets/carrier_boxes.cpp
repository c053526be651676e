// Carrier boxes (kind 40) carry a solid 256 x 96 box 128 pixels to their left while they move, so
// the protagonist can stand on it; fading glows (kind 46) fade out and start again every 0.4 s.

#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"

namespace {

namespace C = alt::Gadget::CarrierBox;
namespace G = alt::Gadget::GlowFade;

constexpr double kBoxOffsetX = 128;
constexpr float kBoxWidth = 256, kBoxHeight = 96;
constexpr double kFadePerSecond = 250;
constexpr double kFadeCycle = 100;
constexpr double kGlowOpacity = 0.6;

}  // namespace

// The first pass makes one box per carrier and ties it to the gadget's id; the second finds boxes
// by that id and moves them. Setting the stage to done is what prevents a second box.
void carrier_box_events(GameFrame& f) {
  gadget_steps::each_gadget_where(f, [](FrameObject& g) { return v(g, C::stage) == gadget_steps::kSetUpDue; },
                                  [&](FrameObject& g) {
                                    v(g, C::stage) = gadget_steps::kSetUpDone;
                                    Sprite* box = create_object_as<Sprite>(
                                        type_id::ObstacleBox, trunc_i32(g.exact_x - kBoxOffsetX), trunc_i32(g.exact_y));
                                    f.create_object(box, level_layer::collisions);
                                    value(*box, alt::ObstacleBox::link_id) = v(g, alt::Gadget::id);
                                    box->set_width(kBoxWidth);
                                    box->set_height(kBoxHeight);
                                  });
  // A frozen carrier leaves its box where it stands. Once unfrozen, the box jumps straight to the
  // carrier's current place.
  gadget_steps::each_gadget_where(f, [](FrameObject& g) { return v(g, C::box_frozen) == 0; }, [&](FrameObject& g) {
    gadget_steps::for_each_box_of(f, v(g, alt::Gadget::id),
                                  [&](FrameObject& box) { box.set_position(g.exact_x - kBoxOffsetX, g.exact_y); });
  });
}

void glow_fade_events(GameFrame& f) {
  gadget_steps::each_gadget_where(f, [](FrameObject&) { return true; }, [](FrameObject& g) {
    v(g, G::phase) += kFadePerSecond * dt();
    // Phase 0 gives 0.6 of full opacity, 153; phase 50 gives 76.5, cut to 76.
    const double a = (kFadeCycle - v(g, G::phase)) * kGlowOpacity / kFadeCycle * kOpaque;
    // A phase past 100 makes the value negative: 103 gives -4, which would wrap to 252 in a
    // uint8_t without the clamp.
    g.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(a), 0, kOpaque));
    // Wrapping after the alpha is set keeps the overshoot for the next cycle.
    if (v(g, G::phase) >= kFadeCycle) v(g, G::phase) -= kFadeCycle;
  });
}
