/*
 * Builds a three-level array in memory and serialises it as one byte image. The setters reach
 * their cell through cell(), which grows the nested vectors on demand, and overwrite it whole.
 * bytes() then walks the array in x, y, z order, and write_into() saves that image through
 * write().
 */
#include "tools/content/array_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

#include "runtime/platform/files.h"
#include "runtime/scene/byte_reader.h"

// Each position must be at least 1, since it is reduced by one to index. The reference holds only
// until the array next grows, as a resize can move cells.
ArrayFileWriter::Cell& ArrayFileWriter::cell(int x, int y, int z) {
  reserve(x, y, 0);
  auto& cells = cells_[size_t(x - 1)][size_t(y - 1)];
  if (cells.size() < size_t(z)) cells.resize(size_t(z));
  return cells[size_t(z - 1)];
}

// Never shrinks, and a negative count is compared as 0. On an empty writer, reserve(2, 3, 4)
// leaves x 1 without rows and gives x 2 three rows of four cells.
void ArrayFileWriter::reserve(int x, int count_y, int count_z) {
  x = std::max(x, 1);
  if (cells_.size() < size_t(x)) cells_.resize(size_t(x));
  auto& rows = cells_[size_t(x - 1)];
  if (rows.size() < size_t(std::max(count_y, 0))) rows.resize(size_t(count_y));
  for (auto& row : rows) {
    if (row.size() < size_t(std::max(count_z, 0))) row.resize(size_t(count_z));
  }
}

void ArrayFileWriter::set_integer(int x, int y, int z, int32_t value) {
  Cell& c = cell(x, y, z);
  c = Cell{};
  c.type = 0;
  c.integer = value;
}

void ArrayFileWriter::set_number(int x, int y, int z, double value) {
  Cell& c = cell(x, y, z);
  c = Cell{};
  c.number = value;
}

void ArrayFileWriter::set_text(int x, int y, int z, const std::string& text) {
  Cell& c = cell(x, y, z);
  c = Cell{};
  c.type = 2;
  c.text = text;
}

void ArrayFileWriter::set_unknown_type(int x, int y, int z, uint32_t type) {
  Cell& c = cell(x, y, z);
  c = Cell{};
  c.type = type;
}

// Each level's count precedes its contents, which lets rows differ in length: after only
// set_integer(1, 1, 2, 7) the counts are 1, 1, 2, then come a number 0 and the integer 7.
std::string ArrayFileWriter::bytes() const {
  ByteWriter out;
  out.bytes("ARR1.0");
  out.u32(static_cast<uint32_t>(cells_.size()));
  for (const auto& rows : cells_) {
    out.u32(static_cast<uint32_t>(rows.size()));
    for (const auto& row : rows) {
      out.u32(static_cast<uint32_t>(row.size()));
      for (const Cell& c : row) {
        out.u32(c.type);
        switch (c.type) {
          case 0:
            out.i32(c.integer);
            out.u32(0);  // the integer record's 4 unused bytes
            break;
          case 1:
            out.f64(c.number);
            break;
          case 2:
            out.counted_text(c.text);
            break;
          default:
            break;  // no payload
        }
      }
    }
  }
  return out.take();
}

bool ArrayFileWriter::write(const std::string& path) const {
  const std::string image = bytes();
  return write_file_atomically(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(image.data()), image.size()));
}

bool ArrayFileWriter::write_into(const std::string& folder, const std::string& name) const {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The error code decides, because create_directories also returns false for a folder that
  // already exists.
  if (ec) {
    std::fprintf(stderr, "content: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
    return false;
  }
  const std::string path = (std::filesystem::path(folder) / name).string();
  if (!write(path)) {
    std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
