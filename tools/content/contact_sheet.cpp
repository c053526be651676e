/*
 * Draws placeholder pictures onto one PNG, a row for each requested type name in the order given.
 * The pictures are gathered first, then measured to size the sheet, then blended onto it, so the
 * measuring and drawing loops must advance by the same widths, heights and gaps.
 */
#include "tools/content/contact_sheet.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "game/objects/object_type_id.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/placeholder_looks.h"

namespace {

// Frames shown of each animation, and the most images in one row.
constexpr int kFramesShown = 4;
constexpr int kRowImages = 24;
constexpr int kGap = 6;

// A failed write only marks the stream, so the caller tests the stream again after encoding.
void write_bytes(void* context, void* data, int size) {
  static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}

}  // namespace

bool write_contact_sheet(const std::string& path, const std::vector<std::string>& type_names) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  std::vector<std::vector<PackImage>> rows;
  for (const std::string& name : type_names) {
    const int id = get_object_type_id(name);
    if (id < 0) {
      std::fprintf(stderr, "No object type named %s\n", name.c_str());
      return false;
    }
    std::vector<PackImage> row;
    for (const PlaceholderImage& p : images) {
      if (p.type_id == id && p.frame < kFramesShown && static_cast<int>(row.size()) < kRowImages) {
        row.push_back(placeholder_picture(p));
      }
    }
    // A type without pictures keeps an empty row, which adds just the 6 px gap.
    rows.push_back(std::move(row));
  }
  int width = kGap, height = kGap;
  for (const auto& row : rows) {
    // Starting from one gap leaves a margin on both sides: images 10 and 20 wide need 6 + 16 + 26
    // = 48 px.
    int w = kGap, h = 0;
    for (const PackImage& img : row) {
      w += img.width + kGap;
      h = std::max<int>(h, img.height);
    }
    width = std::max(width, w);
    height += h + kGap;
  }
  std::vector<uint8_t> sheet(size_t(width) * size_t(height) * 3, 96);
  int y = kGap;
  for (const auto& row : rows) {
    int x = kGap, h = 0;
    for (const PackImage& img : row) {
      for (int iy = 0; iy < img.height; ++iy) {
        for (int ix = 0; ix < img.width; ++ix) {
          const uint8_t* s = &img.rgba[(size_t(iy) * img.width + ix) * 4];
          uint8_t* d = &sheet[(size_t(y + iy) * width + x + ix) * 3];
          // Blends by the picture's alpha over the grey 96: a channel of 200 at alpha 128 gives
          // (200 x 128 + 96 x 127) / 255 = 148. The sums are done in int, so they do not wrap at 8
          // bits.
          for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
        }
      }
      x += img.width + kGap;
      h = std::max<int>(h, img.height);
    }
    y += h + kGap;
  }
  std::ofstream out(path, std::ios::binary);
  if (!out || !stbi_write_png_to_func(write_bytes, &out, width, height, 3, sheet.data(), width * 3) || !out) {
    std::fprintf(stderr, "Could not write %s\n", path.c_str());
    return false;
  }
  return true;
}
