#include "game/menus/menu_support.h"

#include "game/objects/alterable_names/world_objects.h"

#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace menu {

namespace {
// The limiter's rate before the first pass sets it.
constexpr int kUnsetRateFallback = 60;
}  // namespace

double dt() {
  GameManager& gm = game_manager();
  if (gm.time_scale != 0.0f) return gm.frame_time;
  const int rate = gm.limiter.rate > 0 ? gm.limiter.rate : kUnsetRateFallback;
  return frame_delta_time(rate, gm.frames != nullptr ? gm.frames->frame_counter : 0, 1.0f);
}

void follow_width(FrameObject& o) {
  const double w = image_width(o);
  if (w == 0) return;
  hud::set_height(o, image_height(o) * (static_cast<double>(width(o)) / w));
}

const std::string& area_key(GameFrame& f) { return text(*first_of(f, type_id::LocationObject), alt::LocationObject::area); }

namespace {
MenuState& loot_keys(GameFrame& f) {
  MenuState& state = f.state<MenuState>();
  const std::string& area = area_key(f);
  if (state.loot_key.empty() || state.loot_area != area) {
    state.loot_area = area;
    state.loot_key = area + "_loot";
    state.loots_key = area + "_loots";
  }
  return state;
}
}  // namespace

const std::string& area_loot_key(GameFrame& f) { return loot_keys(f).loot_key; }
const std::string& area_loots_key(GameFrame& f) { return loot_keys(f).loots_key; }

Sprite& create_pulse_ring(GameFrame& f, double x, double y, int frame, double opacity, double fade, double growth) {
  Sprite& ring = hud::create_piece(f, x, y, level_layer::hud, hud_piece_kind::pulse_ring);
  hud::show_frame(ring, "LastInterface", frame);
  value(ring, alt::HudPiece::PulseRing::opacity) = opacity;
  value(ring, alt::HudPiece::PulseRing::fade) = fade;
  value(ring, alt::HudPiece::PulseRing::growth) = growth;
  return ring;
}

void pulse_behind_marker(GameFrame& f, RepeatClock& pulse, double x, double y, int frame, double opacity, double growth) {
  Hashtable* table = scene(f);
  if (table == nullptr || table->get_number_cached(HT_SLOT(), "menucreation") < kPulseFrom) return;
  FrameObject* marker = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& o, int) {
    if (marker == nullptr && value(o, alt::Effects::type) == effect_kind::page_marker) marker = &o;
  });
  if (marker == nullptr || !pulse.due(f.total_time, kPulsePeriod)) return;
  create_pulse_ring(f, x, y, frame, opacity, kPulseFade, growth).move_behind(*marker);
}

double centre_x(const FrameObject& o) { return (o.get_box_edge(BoxEdge::left) + o.get_box_edge(BoxEdge::right)) / 2.0; }
double centre_y(const FrameObject& o) { return (o.get_box_edge(BoxEdge::top) + o.get_box_edge(BoxEdge::bottom)) / 2.0; }

}  // namespace menu
