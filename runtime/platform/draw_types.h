#pragma once
// The plain types of drawing that the rest of the program names without needing the renderer:
// the game's colour and the screen box of an object. Kept apart so that headers of the scene and
// the game do not pull in the display layer.

#include <cstdint>

// The shared 4-byte colour of the game: r, g, b, a in memory.
struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kOpaqueBlack{0, 0, 0, 255};

// A colour as the device packs it on a vertex and in clears: a << 24 | r << 16 | g << 8 | b.
constexpr uint32_t device_color(Color c) {
  return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
}
constexpr Color color_from_device(uint32_t argb) {
  return Color{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

// An object's box on the current render target, as the effects read it.
struct FrameBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
