#pragma once
// The captures of a route run read back as pixels: a stop's PNG (the whole 1280 x 720 game image)
// with the share of a rectangle's pixels that pass a test, a rectangle's mean colour, and its
// mean brightness and spread, for the route tests that check what the view shows; whether a
// placeholder's box shows in a part of the view or stands on the protagonist's place; and whether
// a word of the placeholders' own font shows dark on a light picture (a key cap's word).

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/scene/numbers.h"
#include "tools/content/bitmap_font.h"

namespace demo_route {

inline constexpr int kPictureWidth = 1280, kPictureHeight = 720;

struct Rect {
  int x0, y0, x1, y1;
};

// A capture's pixels, RGBA.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    int channels = 0;
    unsigned char* pixels = bytes.empty() ? nullptr
                                          : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width_,
                                                                  &height_, &channels, 4);
    if (pixels != nullptr) rgba_.assign(pixels, pixels + size_t(width_) * size_t(height_) * 4);
    stbi_image_free(pixels);
  }
  // A picture of `width` x `height` pixels, RGBA row by row from the top left.
  Picture(int width, int height, std::vector<unsigned char> rgba) : width_(width), height_(height), rgba_(std::move(rgba)) {}
  bool full_size() const { return width_ == kPictureWidth && height_ == kPictureHeight && !rgba_.empty(); }

  int width() const { return width_; }
  int height() const { return height_; }
  // The red, green and blue of a pixel.
  std::array<int, 3> at(int x, int y) const {
    const unsigned char* p = pixel(x, y);
    return {p[0], p[1], p[2]};
  }

  // The share of a rectangle's pixels that pass `test(r, g, b)`.
  template <class Test>
  double share(const Rect& r, Test test) const {
    long hits = 0, all = 0;
    for (int y = r.y0; y < r.y1; ++y) {
      for (int x = r.x0; x < r.x1; ++x) {
        const unsigned char* p = pixel(x, y);
        hits += test(p[0], p[1], p[2]) ? 1 : 0;
        ++all;
      }
    }
    return all == 0 ? 0 : double(hits) / double(all);
  }
  // The mean red, green and blue of a rectangle.
  std::array<double, 3> mean_colour(const Rect& r) const {
    std::array<double, 3> sum{};
    long all = 0;
    for (int y = r.y0; y < r.y1; ++y) {
      for (int x = r.x0; x < r.x1; ++x, ++all) {
        for (int c = 0; c < 3; ++c) sum[size_t(c)] += pixel(x, y)[c];
      }
    }
    for (double& c : sum) c = all == 0 ? 0 : c / double(all);
    return sum;
  }
  // The mean and the spread of a rectangle's brightness (0 to 255).
  std::array<double, 2> brightness(const Rect& r) const {
    double sum = 0, squares = 0;
    long all = 0;
    for (int y = r.y0; y < r.y1; ++y) {
      for (int x = r.x0; x < r.x1; ++x) {
        const unsigned char* p = pixel(x, y);
        const double v = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += v;
        squares += v * v;
        ++all;
      }
    }
    const double mean = all == 0 ? 0 : sum / double(all);
    return {mean, all == 0 ? 0 : std::sqrt(std::max(0.0, squares / double(all) - mean * mean))};
  }

 private:
  const unsigned char* pixel(int x, int y) const { return &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4]; }

  int width_ = 0, height_ = 0;
  std::vector<unsigned char> rgba_;
};

// The view cut into `columns` x `rows` equal cells, row by row from the top left.
inline std::vector<Rect> view_cells(int columns, int rows) {
  std::vector<Rect> cells;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      cells.push_back({kPictureWidth * column / columns, kPictureHeight * row / rows, kPictureWidth * (column + 1) / columns,
                       kPictureHeight * (row + 1) / rows});
    }
  }
  return cells;
}

// The light border of a dialogue or menu row's panel, as the demo's panel picture draws it.
inline bool panel_border(int red, int green, int blue) {
  return red >= 200 && red <= 235 && green >= 185 && green <= 215 && blue >= 235;
}

// Whether a box of the placeholder content shows inside a rectangle of the view: the numbered
// tile an image without a look of its own keeps (a one-pixel border of (16, 16, 16) round its
// number), or the plain panel of the HUD's and the menus' pieces (a border of (190, 200, 250));
// either shows as a straight run of its border's colour, 12 pixels or longer.
inline bool placeholder_box_in(const Picture& p, const Rect& r) {
  constexpr std::array<std::array<int, 3>, 2> kBorders = {{{16, 16, 16}, {190, 200, 250}}};
  constexpr int kRun = 12;
  const int x0 = std::max(0, r.x0), x1 = std::min(p.width(), r.x1);
  const int y0 = std::max(0, r.y0), y1 = std::min(p.height(), r.y1);
  for (const std::array<int, 3>& border : kBorders) {
    for (int row = y0; row < y1; ++row) {
      for (int column = x0, run = 0; column < x1; ++column) {
        run = p.at(column, row) == border ? run + 1 : 0;
        if (run >= kRun) return true;
      }
    }
    for (int column = x0; column < x1; ++column) {
      for (int row = y0, run = 0; row < y1; ++row) {
        run = p.at(column, row) == border ? run + 1 : 0;
        if (run >= kRun) return true;
      }
    }
  }
  return false;
}

// Whether such a box stands on the protagonist's body, his feet at (x, y) of the view, which
// nothing the game draws there in play has.
inline bool placeholder_box_on_body(const Picture& p, double x, double y) {
  constexpr int kHalfWidth = 40, kHeight = 100, kFeetMargin = 8;
  const int feet_x = trunc_i32(x), feet_y = trunc_i32(y);
  return placeholder_box_in(p, {feet_x - kHalfWidth, feet_y - kHeight, feet_x + kHalfWidth, feet_y - kFeetMargin});
}

// Whether `word` shows inside `area` as the placeholder pictures write it: each letter a cell of
// the placeholders' own font, `scale` pixels to a font pixel (each read at its middle), dark where
// the font is lit and light round it (a key cap's dark word), one blank column between letters.
inline bool shows_dark_word(const Picture& p, const Rect& area, std::string_view word, int scale = 1) {
  constexpr double kDark = 90, kLight = 160;
  const int advance = (kBitmapFontWidth + 1) * scale, height = kBitmapFontHeight * scale;
  const int width = int(word.size()) * advance - scale;
  const auto bright = [&](int x, int y) {
    const std::array<int, 3> c = p.at(x, y);
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
  };
  const auto at = [&](int x0, int y0) {
    for (size_t i = 0; i < word.size(); ++i) {
      const std::array<uint8_t, kBitmapFontHeight> rows = bitmap_font_rows(word[i]);
      for (int gy = 0; gy < kBitmapFontHeight; ++gy) {
        for (int gx = 0; gx < kBitmapFontWidth; ++gx) {
          const bool lit = ((rows[size_t(gy)] >> (kBitmapFontWidth - 1 - gx)) & 1) != 0;
          const double v = bright(x0 + int(i) * advance + gx * scale + scale / 2, y0 + gy * scale + scale / 2);
          if (lit ? v > kDark : v < kLight) return false;
        }
      }
    }
    return true;
  };
  for (int y = std::max(0, area.y0); y + height <= std::min(p.height(), area.y1); ++y) {
    for (int x = std::max(0, area.x0); x + width <= std::min(p.width(), area.x1); ++x) {
      if (at(x, y)) return true;
    }
  }
  return false;
}

// Whether a PNG holds more than one colour.
inline bool has_several_colours(const std::filesystem::path& png) {
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (pixels == nullptr) return false;
  bool several = false;
  const auto* p = reinterpret_cast<const uint32_t*>(pixels);
  for (long i = 1; i < static_cast<long>(w) * h && !several; ++i) several = p[i] != p[0];
  stbi_image_free(pixels);
  return several;
}

// The share of a picture's pixels that are black (each channel below 8), over its left
// `width_share` of columns; 1 when it does not load.
inline double black_share(const std::filesystem::path& png, double width_share = 1) {
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 3);
  if (pixels == nullptr) return 1;
  const int columns = trunc_i32(w * width_share);
  long black = 0, all = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < columns; ++x, ++all) {
      const unsigned char* p = pixels + (static_cast<long>(y) * w + x) * 3;
      black += p[0] < 8 && p[1] < 8 && p[2] < 8 ? 1 : 0;
    }
  }
  stbi_image_free(pixels);
  return all == 0 ? 1 : static_cast<double>(black) / static_cast<double>(all);
}

}  // namespace demo_route
