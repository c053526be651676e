#pragma once
// The pixels of one placeholder picture, with the few shapes its look is drawn from: rectangles,
// ellipses, lines, triangles, shapes given by a test per pixel, outlines in ink, and the letters
// of our own bitmap font. Every pixel starts clear but keeps a non-zero alpha, so that collision
// masks stay the full rectangles the game was tuned with.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/content/bitmap_font.h"
#include "tools/content/pack_writer.h"

namespace placeholder {

struct Rgba {
  uint8_t r, g, b, a = 255;
};

inline constexpr Rgba kClear{0, 0, 0, 1};  // invisible, but inside the collision mask
inline constexpr Rgba kCanvasInk{24, 20, 32};
inline constexpr Rgba kCanvasWhite{255, 255, 255};

// A colour k of the way to black, or k of the way to white.
inline Rgba darker(Rgba c, double k = 0.6) { return {uint8_t(c.r * k), uint8_t(c.g * k), uint8_t(c.b * k), c.a}; }
inline Rgba lighter(Rgba c, double k = 0.4) {
  return {uint8_t(c.r + (255 - c.r) * k), uint8_t(c.g + (255 - c.g) * k), uint8_t(c.b + (255 - c.b) * k), c.a};
}

// The pixels of one picture, with the few shapes the looks are drawn from.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), kClear) {}
  int w() const { return w_; }
  int h() const { return h_; }

  void put(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[size_t(y) * size_t(w_) + size_t(x)] = c;
  }
  Rgba at(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
  bool drawn(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && at(x, y).a > 1; }

  void rect(double x0, double y0, double x1, double y1, Rgba c) {
    for (int y = iround(y0); y < iround(y1); ++y) {
      for (int x = iround(x0); x < iround(x1); ++x) put(x, y, c);
    }
  }
  void ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y) {
      for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) put(x, y, c);
      }
    }
  }
  // A line `thick` pixels wide.
  void line(double x0, double y0, double x1, double y1, double thick, Rgba c) {
    const double len = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const int steps = std::max(1, int(len * 2));
    for (int i = 0; i <= steps; ++i) {
      const double t = double(i) / steps;
      ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thick / 2, thick / 2, c);
    }
  }
  // A filled triangle.
  void triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgba c) {
    const int x0 = int(std::floor(std::min({ax, bx, cx}))), x1 = int(std::ceil(std::max({ax, bx, cx})));
    const int y0 = int(std::floor(std::min({ay, by, cy}))), y1 = int(std::ceil(std::max({ay, by, cy})));
    auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
      return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double d1 = side(ax, ay, bx, by, px, py), d2 = side(bx, by, cx, cy, px, py), d3 = side(cx, cy, ax, ay, px, py);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) put(x, y, c);
      }
    }
  }
  // Every clear pixel next to a drawn one turns to ink: shapes read against any background.
  void outline(Rgba ink = kCanvasInk) {
    std::vector<Rgba> out = px_;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        if (drawn(x, y)) continue;
        if (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1)) out[size_t(y) * size_t(w_) + size_t(x)] = ink;
      }
    }
    px_ = std::move(out);
  }
  // `colour_at(x, y)` (an optional colour) for every pixel it gives one: a shape drawn from its
  // own test, pixel by pixel.
  template <class ColourAt>
  void paint(ColourAt colour_at) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        if (const auto c = colour_at(x, y)) put(x, y, *c);
      }
    }
  }
  // The same outline, only where `inside(x, y)`: the edges where one piece of a picture meets
  // the next stay open.
  template <class Inside>
  void outline(Rgba ink, Inside inside) {
    std::vector<Rgba> out = px_;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        if (drawn(x, y) || !inside(x, y)) continue;
        if (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1)) out[size_t(y) * size_t(w_) + size_t(x)] = ink;
      }
    }
    px_ = std::move(out);
  }
  // A character of the bitmap font, its cell scaled to `cw` x `ch` pixels from (x, y).
  void glyph(char c, double x, double y, double cw, double ch, Rgba colour) { rows(bitmap_font_rows(c), x, y, cw, ch, colour); }
  void rows(const std::array<uint8_t, kBitmapFontHeight>& cells, double x, double y, double cw, double ch, Rgba colour) {
    for (int py = 0; py < iround(ch); ++py) {
      for (int px = 0; px < iround(cw); ++px) {
        const int gx = std::min(kBitmapFontWidth - 1, int(px * kBitmapFontWidth / cw));
        const int gy = std::min(kBitmapFontHeight - 1, int(py * kBitmapFontHeight / ch));
        if ((cells[size_t(gy)] >> (kBitmapFontWidth - 1 - gx)) & 1) put(iround(x) + px, iround(y) + py, colour);
      }
    }
  }
  // A word centred at (cx, cy), `scale` pixels per font pixel, one font pixel between letters.
  void text(std::string_view word, double cx, double cy, int scale, Rgba colour) {
    const int advance = (kBitmapFontWidth + 1) * scale;
    double x = cx - (double(word.size()) * advance - scale) / 2;
    const double y = cy - kBitmapFontHeight * scale / 2.0;
    for (char c : word) {
      glyph(c, x, y, kBitmapFontWidth * scale, kBitmapFontHeight * scale, colour);
      x += advance;
    }
  }
  // Another canvas's drawn pixels laid over this one with its top-left corner at (x, y).
  void paste(const Canvas& other, double x, double y) {
    for (int oy = 0; oy < other.h(); ++oy) {
      for (int ox = 0; ox < other.w(); ++ox) {
        if (other.drawn(ox, oy)) put(iround(x) + ox, iround(y) + oy, other.at(ox, oy));
      }
    }
  }
  PackImage image() const {
    PackImage img;
    img.width = static_cast<int16_t>(w_);
    img.height = static_cast<int16_t>(h_);
    img.rgba.reserve(px_.size() * 4);
    for (const Rgba& c : px_) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    return img;
  }

 private:
  static int iround(double v) { return int(std::lround(v)); }
  int w_, h_;
  std::vector<Rgba> px_;
};

}  // namespace placeholder
