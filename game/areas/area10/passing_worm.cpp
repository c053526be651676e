// The worm swimming past in the background of the station: ten segment gadgets ("Plen Maw") made
// together at one point, numbered once, then undulating, shrinking from the tail, sinking and strung
// out to the right of a head position ("wormx") that moves left, fast at first and then slowly.

#include <algorithm>

#include "game/areas/area10/station.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace G = alt::Gadget;
namespace W = alt::Gadget::WormSegment;


constexpr double kSetUpMark = 10, kWaveRate = 150, kShrinkRate = 0.075, kSinkRate = 10, kWaveHeight = 32;
constexpr double kWaveLag = 10, kTilt = 3, kLink = 24, kHeadSpeed = 195, kHeadBrake = 38, kHeadFloor = 10;

bool is_segment(const FrameObject& g) { return value(g, G::kind) == gadget_kind::worm_segment; }

// The pass's set-up of new segments: the next one's place in the chain, and whether the head's
// keys are made.
struct SegmentSetUp {
  double counter = 0;
  bool keys_made = false;
};

void set_up_segment(Hashtable& s, FrameObject& g, SegmentSetUp& setup) {
  double& counter = setup.counter;
  value(g, W::setup_mark) = kSetUpMark;
  value(g, W::chain_index) = counter;
  value(g, W::scale) = 1;
  value(g, W::size) = std::clamp(1.2 - 0.1 * counter, 0.0, 1.0);
  sprite_of(g).force_frame(trunc_i32(std::clamp(counter + 1, 1.0, 3.0)));
  value(g, W::base_y) = g.exact_y;
  counter += 1;
  if (setup.keys_made) return;
  setup.keys_made = true;
  s.set_double_if_absent("wormx", g.exact_x);
  s.set_double_if_absent("wormx2", kHeadSpeed);
  s.set_double_if_absent("wormx3", 100);
}

void animate_worm_segments(Hashtable& s, InstanceList& segments) {
  const double step = dt();
  SegmentSetUp setup;
  for_each_selected(segments, [&](FrameObject& g) {
    if (value(g, W::setup_mark) < kSetUpMark) set_up_segment(s, g, setup);
  });
  for_each_selected(segments, [&](FrameObject& g) {
    Sprite& sp = sprite_of(g);
    value(g, W::wave_angle) += kWaveRate * step;
    const double phase = value(g, W::wave_angle) - kWaveLag * value(g, W::chain_index);
    g.set_position(g.exact_x, value(g, W::base_y) + kWaveHeight * value(g, W::scale) * value(g, W::size) * sin_deg(phase));
    sp.set_angle(static_cast<float>(kTilt * sin_deg(2 * phase)));
    const int image_w = sp.image_width();
    sp.set_width(static_cast<float>(2.0 * image_w * value(g, W::scale) * value(g, W::size)));
    // A frame without an image width keeps its height: the proportion would divide by zero.
    if (image_w != 0) sp.set_height(static_cast<float>(sp.image_height() * (sp.get_width() / image_w)));
    value(g, W::size) -= value(g, W::scale) * kShrinkRate * step;
    value(g, W::base_y) += kSinkRate * step;
  });
  for_each_selected(segments, [](FrameObject& g) {
    if (value(g, W::wave_angle) >= kFullTurn) value(g, W::wave_angle) -= kFullTurn;
    if (sprite_of(g).get_width() < 0) g.destroy();
  });
  double index = 0;
  s.set_double("wormx3", s.get_number("wormx"));
  for_each_selected(segments, [&](FrameObject& g) {
    if (value(g, W::chain_index) == index) {
      const double x = s.get_number("wormx3") + kLink * value(g, W::scale) * value(g, W::size);
      g.set_position(x, g.exact_y);
      s.set_double("wormx3", x);
    }
    index += 1;
  });
}

}  // namespace

void run_worm_x_group(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  with_kept(f, type_id::Gadget, SelectionStart::select_all, is_segment, [&](InstanceList& segments) {
    animate_worm_segments(*s, segments);
  });
  s->add_double("wormx2", -kHeadBrake * dt());
  s->add_double("wormx", -s->get_number("wormx2") * dt());
  if (s->has("wormx2") && s->get_number("wormx2") < kHeadFloor) s->set_double("wormx2", kHeadFloor);
}
