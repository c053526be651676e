// Gas clouds (kind 34): a cloud that stays put, pulses in size, spins and flickers. While the
// protagonist's movement box is inside one, the protagonist is marked as in gas ("gas" 1, "idle"
// 3); the root clears that mark every pass before this group runs.

#include <algorithm>
#include <cmath>

#include "game/gadgets/gadget_steps.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/object_type_id.h"

namespace {

namespace G = alt::Gadget::GasCloud;

constexpr double kSizePhasePerSecond = 80;
constexpr double kOpacityPhasePerSecond = 70;
constexpr double kPulsePixels = 8;     // scaled pixels the width and height swing by
constexpr double kFlickerPercent = 5;  // opacity swing around the base, percent
constexpr double kGasReach = 0.45;     // of the cloud's width, from its hot spot
constexpr double kIdleInGas = 3;

void set_up_cloud(FrameObject& cloud) {
  Sprite& s = sprite_of(cloud);
  v(cloud, G::stage) = gadget_steps::kSetUpDone;
  v(cloud, G::x) = cloud.exact_x;
  v(cloud, G::y) = cloud.exact_y;
  v(cloud, G::scale) = s.image_width() != 0 ? s.get_width() / s.image_width() : 1;
  v(cloud, G::size_phase) = random_int(kFullTurn);
  v(cloud, G::opacity_phase) = random_int(kFullTurn);
  v(cloud, G::spin) = random_int(5) + 1;
  v(cloud, G::base_opacity) = random_int(16) + 85;
  s.set_angle(static_cast<float>(random_int(kFullTurn)));
  if (random_int(2) == 0) v(cloud, G::spin) = -v(cloud, G::spin);
  // The colour number packs 0xBBGGRR, red in the low byte; 0 keeps the picture's own colour.
  const int c = string_to_int(get_token_default(text(cloud, G::colour), 1));
  if (c != 0) gadget_steps::tint(cloud, make_color(c & 0xff, (c / 256) & 0xff, (c / 65536) & 0xff, cloud.color.a));
}

void animate_cloud(FrameObject& cloud) {
  Sprite& s = sprite_of(cloud);
  v(cloud, G::size_phase) += kSizePhasePerSecond * dt();
  v(cloud, G::opacity_phase) += kOpacityPhasePerSecond * dt();
  const double scale = v(cloud, G::scale);
  s.set_width(static_cast<float>(s.image_width() * scale + scale * kPulsePixels * sin_deg(v(cloud, G::size_phase))));
  s.set_height(static_cast<float>(s.image_height() * scale +
                                  scale * kPulsePixels * sin_deg(v(cloud, G::size_phase) + kQuarterTurn)));
  s.set_angle(static_cast<float>(s.get_angle() + v(cloud, G::spin) * dt()));
  const double percent = kFlickerPercent * sin_deg(v(cloud, G::opacity_phase)) + v(cloud, G::base_opacity);
  cloud.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(percent / kPercent * kOpaque), 0, kOpaque));
  if (v(cloud, G::size_phase) >= kFullTurn) v(cloud, G::size_phase) -= kFullTurn;
  if (v(cloud, G::opacity_phase) >= kFullTurn) v(cloud, G::opacity_phase) -= kFullTurn;
}

}  // namespace

void gas_cloud_events(GameFrame& f) {
  gadget_steps::each_gadget_where(f, [](FrameObject& g) { return v(g, G::stage) == gadget_steps::kSetUpDue; },
                                  set_up_cloud);
  gadget_steps::each_gadget_where(f, [](FrameObject&) { return true; }, animate_cloud);
  FrameObject& body = gadget_steps::movement_box(f);
  const double px = body.exact_x, py = body.exact_y - sprite_of(body).get_height() / 2;
  const int inside = count_where(f, type_id::Gadget, SelectionStart::keep, [&](FrameObject& g) {
    return std::hypot(g.exact_x - px, g.exact_y - py) <= kGasReach * sprite_of(g).get_width();
  });
  if (inside == 0) return;
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  v(tavik, alt::Tavik::gas) = 1;
  v(tavik, alt::Tavik::idle) = kIdleInGas;
}
