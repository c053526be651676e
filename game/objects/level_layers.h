#pragma once
// The Level frame's eleven layers, back to front. The Level start makes them in this order with
// these names; event code places objects on them by these names.

#include <array>

namespace level_layer {
enum LevelLayer : int {
  far = 0,          // "Far": the furthest backdrops
  back = 1,         // "Back"
  sprites = 2,      // "Sprites": the protagonist, enemies, most effects
  front = 3,        // "Front"
  overlay = 4,      // "Overlay": faded in and out by the overlay fade
  subtractive = 5,  // "Subtractive": the subtractive tint
  collisions = 6,   // "Collisions": walls, boxes and the camera
  text = 7,         // "Text"
  hud = 8,          // "HUD"
  top = 9,          // "Top": view-edge objects, the boss bar, transitions
  non_layout = 10,  // "Non-layout": data objects
};
}  // namespace level_layer

inline constexpr int kLevelLayerCount = 11;
inline constexpr std::array<const char*, kLevelLayerCount> kLevelLayerNames = {
    "Far", "Back", "Sprites", "Front", "Overlay", "Subtractive", "Collisions", "Text", "HUD", "Top", "Non-layout"};
