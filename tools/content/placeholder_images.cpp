/*
 * Paints a tile whose fill colour is derived from the handle, then writes the handle's decimal
 * digits over it in white. The background pass must come first, since it covers every pixel and
 * would erase the digits. Both passes write through one clipping lambda that also sets alpha to
 * 255, so the result is fully opaque.
 */
#include "tools/content/placeholder_images.h"

#include <algorithm>
#include <string>

namespace {

// 3x5 digits, one row per entry, bit 2 the left column.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
// Also keeps the sides and the hotspot within int16_t.
constexpr int kMaxSide = 1024;

// A hue per handle, spread so that neighbours differ.
void tint(int handle, uint8_t rgb[3]) {
  const uint32_t h = static_cast<uint32_t>(handle) * 2654435761u;
  // Each channel lands in 64 to 191, between the near-black border and the white digits; handle 1
  // gives 94, 119, 185.
  rgb[0] = static_cast<uint8_t>(64 + (h >> 24) % 128);
  rgb[1] = static_cast<uint8_t>(64 + (h >> 16) % 128);
  rgb[2] = static_cast<uint8_t>(64 + (h >> 8) % 128);
}

}  // namespace

PackImage placeholder_image(int handle, int width, int height) {
  const int w = std::clamp(width, 1, kMaxSide);
  const int h = std::clamp(height, 1, kMaxSide);
  PackImage img;
  img.width = static_cast<int16_t>(w);
  img.height = static_cast<int16_t>(h);
  img.hotspot_x = static_cast<int16_t>(w / 2);
  img.hotspot_y = static_cast<int16_t>(h / 2);
  img.rgba.assign(size_t(w) * size_t(h) * 4, 0);
  uint8_t fill[3];
  tint(handle, fill);
  auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    // Clipping matters on small tiles, where even scale 1 can overflow and x0 or y0 go negative.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      if (border) {
        put(x, y, 16, 16, 16);
      } else {
        put(x, y, fill[0], fill[1], fill[2]);
      }
    }
  }
  // The number, as large as fits inside the border with one pixel between digits.
  const std::string text = std::to_string(handle);
  const int cols = static_cast<int>(text.size()) * 4 - 1;
  // For "123" at 48x48, cols is 11, so min(44 / 11, 44 / 5) gives scale 4, x0 2 and y0 14.
  const int scale = std::max(1, std::min((w - 4) / std::max(cols, 1), (h - 4) / 5));
  const int x0 = (w - cols * scale) / 2;
  const int y0 = (h - 5 * scale) / 2;
  for (size_t d = 0; d < text.size(); ++d) {
    const uint8_t* glyph = kDigits[text[d] - '0'];
    for (int gy = 0; gy < 5; ++gy) {
      for (int gx = 0; gx < 3; ++gx) {
        if (((glyph[gy] >> (2 - gx)) & 1) == 0) continue;
        for (int sy = 0; sy < scale; ++sy) {
          for (int sx = 0; sx < scale; ++sx) {
            put(x0 + (static_cast<int>(d) * 4 + gx) * scale + sx, y0 + gy * scale + sy, 255, 255, 255);
          }
        }
      }
    }
  }
  return img;
}
