#include "game/menus/menu_support.h"

#include "runtime/platform/game_manager.h"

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

const std::string& area_loot_key(GameFrame& f) {
  MenuState& state = f.state<MenuState>();
  const std::string& area = text(*first_of(f, type_id::LocationObject), alt::LocationObject::area);
  if (state.loot_key.empty() || state.loot_area != area) {
    state.loot_area = area;
    state.loot_key = area + "_loot";
  }
  return state.loot_key;
}

double centre_x(const FrameObject& o) { return (o.get_box_edge(0) + o.get_box_edge(2)) / 2.0; }
double centre_y(const FrameObject& o) { return (o.get_box_edge(1) + o.get_box_edge(3)) / 2.0; }

}  // namespace menu
