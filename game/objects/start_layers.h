#pragma once
// The title frame's ("START") eight layers, back to front, by the names its start gives them (the
// names skip "Layer 3"). Event code of the title frame places objects on them by these names.

#include <array>

namespace start_layer {
enum StartLayer : int {
  stars = 0,       // "Stars"
  layer_1 = 1,     // "Layer 1"
  layer_2 = 2,     // "Layer 2"
  layer_4 = 3,     // "Layer 4"
  layer_5 = 4,     // "Layer 5"
  hud = 5,         // "HUD": menu objects
  top = 6,         // "Top"
  non_layout = 7,  // "Non-layout"
};
}  // namespace start_layer

inline constexpr int kStartLayerCount = 8;
inline constexpr std::array<const char*, kStartLayerCount> kStartLayerNames = {
    "Stars", "Layer 1", "Layer 2", "Layer 4", "Layer 5", "HUD", "Top", "Non-layout"};
