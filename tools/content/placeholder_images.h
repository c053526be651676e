#pragma once
// Placeholder pictures for demo content: each shows its own handle number in a tinted frame, so
// whoever runs the game without the real content can tell which image is on screen.

#include <array>
#include <cstdint>

#include "tools/content/pack_writer.h"

inline constexpr int kDefaultPlaceholderSize = 48;

// An opaque image of the given size (each side at least 1, at most 1024) with the handle's
// number drawn as large as fits, hotspot in the middle.
PackImage placeholder_image(int handle, int width = kDefaultPlaceholderSize, int height = kDefaultPlaceholderSize);

// The action points every placeholder image carries: 0 on the hot spot, 1 to 4 on the corners
// clockwise from the top left (event code places platforms, chain links and sparkles on them).
inline constexpr int kPlaceholderActionPoints = 5;
inline std::array<PackPoint, kPlaceholderActionPoints> placeholder_action_points(int width, int height, int hotspot_x,
                                                                                 int hotspot_y) {
  const auto w = static_cast<int16_t>(width), h = static_cast<int16_t>(height);
  return {PackPoint{static_cast<int16_t>(hotspot_x), static_cast<int16_t>(hotspot_y)}, PackPoint{0, 0}, PackPoint{w, 0},
          PackPoint{w, h}, PackPoint{0, h}};
}
