/*
 * Encodes pictures, sounds and shaders as little-endian byte entries and joins them into one pack.
 * The encoders turn content into bytes, and PackWriter holds one byte vector per slot, each
 * starting as an empty entry, so a pack can be built at any time with whatever has been set.
 * Building reserves a zeroed header, appends the sections behind it and fills in offsets and sizes
 * as they become known. Writing to disk builds the whole pack in memory first.
 */
#include "tools/content/pack_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

// The deflate encoder that ships with stb's image writer (libstb builds it as C).
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace {

void put_u8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
// Goes through the unsigned type so the shift works on the plain bit pattern: -2 is written as FE
// FF.
void put_i16(std::vector<uint8_t>& out, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  out.push_back(uint8_t(u));
  out.push_back(uint8_t(u >> 8));
}
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Overwrites four bytes already in the buffer, so `at + 4` must not pass its end; nothing is
// appended.
void set_u32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> zlib_compress(const uint8_t* data, size_t size, int quality) {
  int out_len = 0;
  unsigned char* z = stbi_zlib_compress(const_cast<unsigned char*>(data), static_cast<int>(size), &out_len, quality);
  if (z == nullptr) return {};
  std::vector<uint8_t> out(z, z + out_len);
  // stb hands over a heap buffer, which is released here once its bytes are copied.
  std::free(z);
  return out;
}

// The fields around the points and pixels take 8 + 1 + 4 = 13 bytes, so two points and 100
// compressed bytes make 13 + 8 + 100 = 121. The point count has one byte, so it can hold at most
// 255.
std::vector<uint8_t> encode_image_entry(const PackImage& image, const std::vector<uint8_t>& compressed) {
  std::vector<uint8_t> out;
  out.reserve(kImageEntryFixedBytes + image.points.size() * 4 + compressed.size());
  put_i16(out, image.width);
  put_i16(out, image.height);
  put_i16(out, image.hotspot_x);
  put_i16(out, image.hotspot_y);
  put_u8(out, static_cast<uint8_t>(image.points.size()));
  for (const PackPoint& p : image.points) {
    put_i16(out, p.x);
    put_i16(out, p.y);
  }
  put_u32(out, static_cast<uint32_t>(compressed.size()));
  out.insert(out.end(), compressed.begin(), compressed.end());
  return out;
}

std::vector<uint8_t> encode_image_entry(const PackImage& image) {
  // Compressing nothing would still give a zlib header, and so a size other than 0.
  if (image.rgba.empty()) return encode_image_entry(image, {});
  return encode_image_entry(image, zlib_compress(image.rgba.data(), image.rgba.size()));
}

std::vector<uint8_t> encode_sound_entry(uint32_t kind, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  put_u32(out, kind);
  // A sound of kind 0 ends here, without even a size field.
  if (kind == 0) return out;
  put_u32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<uint8_t> encode_shader_entry(const std::vector<uint8_t>& vertex, const std::vector<uint8_t>& pixel) {
  std::vector<uint8_t> out;
  put_u32(out, static_cast<uint32_t>(vertex.size()));
  out.insert(out.end(), vertex.begin(), vertex.end());
  put_u32(out, static_cast<uint32_t>(pixel.size()));
  out.insert(out.end(), pixel.begin(), pixel.end());
  return out;
}

// Filling every slot gives each table offset a well-formed entry to point at, even where nothing
// was set.
PackWriter::PackWriter()
    : images_(kPackImageCount, encode_image_entry(PackImage{})),
      sounds_(kPackSoundCount, encode_sound_entry(0, {})),
      shaders_(kPackShaderCount, encode_shader_entry({}, {})) {}

void PackWriter::set_image_entry(int handle, std::vector<uint8_t> bytes) {
  // A negative handle turns into a huge index, so `at` throws for it just as for one past the end.
  images_.at(static_cast<size_t>(handle)) = std::move(bytes);
}
void PackWriter::set_sound_entry(int index, std::vector<uint8_t> bytes) {
  sounds_.at(static_cast<size_t>(index)) = std::move(bytes);
}
void PackWriter::set_shader_entry(int index, std::vector<uint8_t> bytes) {
  shaders_.at(static_cast<size_t>(index)) = std::move(bytes);
}

size_t PackWriter::image_section_size() const {
  size_t n = 0;
  for (const auto& e : images_) n += e.size();
  return n;
}

std::vector<uint8_t> PackWriter::build() const {
  size_t total = static_cast<size_t>(kPackHeaderEnd) + image_section_size();
  for (const auto& e : sounds_) total += e.size();
  for (const auto& e : shaders_) total += e.size();
  std::vector<uint8_t> out;
  out.reserve(total);
  out.assign(static_cast<size_t>(kPackHeaderEnd), 0);
  // The bytes before the tables are never read by the game; a readable tag helps whoever opens
  // the file by hand.
  static constexpr char kTag[] = "Quorvane asset pack";
  std::memcpy(out.data(), kTag, sizeof kTag - 1);

  uint32_t sizes[kAssetTypeCount] = {};
  size_t table = static_cast<size_t>(kPackTablesOffset);
  // `table` carries on from one section to the next, so the three offset tables lie back to back
  // in the order of the calls below.
  auto append_section = [&](const std::vector<std::vector<uint8_t>>& entries, int type) {
    const size_t start = out.size();
    for (const auto& e : entries) {
      // Offsets count from the start of the file and are taken before the entry is appended: image
      // 0 gets kPackHeaderEnd, and after a 13-byte entry image 1 gets kPackHeaderEnd + 13.
      set_u32(out, table, static_cast<uint32_t>(out.size()));
      table += 4;
      out.insert(out.end(), e.begin(), e.end());
    }
    sizes[type] = static_cast<uint32_t>(out.size() - start);
  };
  append_section(images_, kAssetImage);
  append_section(sounds_, kAssetSound);
  append_section(shaders_, kAssetShader);
  for (int t = 0; t < kAssetTypeCount; ++t) {
    set_u32(out, static_cast<size_t>(kPackSectionSizesOffset) + 4 * static_cast<size_t>(t), sizes[t]);
  }
  return out;
}

bool PackWriter::write(const std::string& path) const {
  const std::vector<uint8_t> bytes = build();
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f != nullptr;
  if (ok) ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing flushes buffered bytes and can fail too, so its result counts; it stands first so that
  // the file is closed even after a short write.
  if (f != nullptr) ok = (std::fclose(f) == 0) && ok;
  // Until this rename, a file already at `path` is untouched by a failed write.
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::fprintf(stderr, "Could not write %s\n", path.c_str());
    std::remove(temp.c_str());
  }
  return ok;
}
