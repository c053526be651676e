#pragma once
// Writes asset packs in the exact layout the game reads (see runtime/platform/pack.h): the offset
// tables at their fixed place, then the image section (image 0 first, every image inside it),
// the sound entries and the shader entries. Tests use it to make real packs, damaged ones
// included; the content command uses it for demo content.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/platform/pack.h"

struct PackPoint {
  int16_t x = 0;
  int16_t y = 0;
};

// An image as the pack stores it. Empty `rgba` writes an entry without pixels (compressed size 0).
struct PackImage {
  int16_t width = 0;
  int16_t height = 0;
  int16_t hotspot_x = 0;
  int16_t hotspot_y = 0;
  std::vector<PackPoint> points;  // at most 7 in a well-formed entry
  std::vector<uint8_t> rgba;      // width * height * 4 bytes, rows from the top
};

// zlib (with its two-byte header) of raw bytes.
std::vector<uint8_t> zlib_compress(const uint8_t* data, size_t size, int quality = 5);

// The bytes of one image entry. `compressed` overrides the pixel stream (damaged entries in tests).
std::vector<uint8_t> encode_image_entry(const PackImage& image);
std::vector<uint8_t> encode_image_entry(const PackImage& image, const std::vector<uint8_t>& compressed);
std::vector<uint8_t> encode_sound_entry(uint32_t kind, const std::vector<uint8_t>& data);
std::vector<uint8_t> encode_shader_entry(const std::vector<uint8_t>& vertex, const std::vector<uint8_t>& pixel);

class PackWriter {
 public:
  PackWriter();

  // Entries as raw bytes, so tests can write anything. Unset images are 13-byte empty entries,
  // unset sounds 4-byte empty entries, unset shaders two zero sizes.
  void set_image_entry(int handle, std::vector<uint8_t> bytes);
  void set_image(int handle, const PackImage& image) { set_image_entry(handle, encode_image_entry(image)); }
  void set_sound_entry(int index, std::vector<uint8_t> bytes);
  void set_sound(int index, uint32_t kind, const std::vector<uint8_t>& data) {
    set_sound_entry(index, encode_sound_entry(kind, data));
  }
  void set_shader_entry(int index, std::vector<uint8_t> bytes);
  void set_shader(int index, const std::vector<uint8_t>& vertex, const std::vector<uint8_t>& pixel) {
    set_shader_entry(index, encode_shader_entry(vertex, pixel));
  }

  // The whole file.
  std::vector<uint8_t> build() const;
  // Writes the file through a temporary and a rename; false (with a message on stderr) on failure.
  bool write(const std::string& path) const;

  size_t image_section_size() const;

 private:
  std::vector<std::vector<uint8_t>> images_;
  std::vector<std::vector<uint8_t>> sounds_;
  std::vector<std::vector<uint8_t>> shaders_;
};
