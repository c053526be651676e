/*
 * Turns an asset's type and index into a byte position in the pack, after loading the offset
 * tables and checking them against the file. Lookups go through ensure_tables, which calls
 * read_header if nothing has read the tables yet. read_header either fills the tables and marks
 * the pack valid, or leaves through fail, which zeroes them and keeps the reason. The free loader
 * functions forward to one shared pack, and require_asset_pack turns the stored error state into
 * the message that ends the program.
 */
#include "runtime/platform/pack.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "runtime/platform/files.h"
#include "runtime/platform/log.h"
#include "runtime/platform/platform.h"

namespace {

uint32_t read_u32le(const uint8_t* p) {
  // Each byte is widened before its shift, so a top byte of 0x80 or more cannot overflow a signed
  // int. The bytes 9A 2F 01 00 give 77722 on a host of either byte order.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

AssetPack::AssetPack(std::string path) : path_(std::move(path)) {
  // The tables get their full length here and keep it: read_header takes from it how many values
  // to read for each type, and lookups index by it.
  for (int t = 0; t < kAssetTypeCount; ++t) offsets_[t].assign(static_cast<size_t>(kAssetCounts[t]), 0);
}

void AssetPack::open(FileHandle& file) const { file.open(path_, "r"); }

// Zeroes the tables without shrinking them, so an index that passes index_ok stays in bounds on a
// refused pack and reads 0. The result is false in every case, which lets a check end with return
// fail(...).
bool AssetPack::fail(std::string message) {
  error_ = std::move(message);
  valid_ = false;
  for (auto& table : offsets_) std::fill(table.begin(), table.end(), 0u);
  section_sizes_.fill(0);
  log_write_string("Asset pack ");
  log_write_string(path_);
  log_write_string(": ");
  log_write_string(error_);
  log_write_char('\n');
  return false;
}

// Needs a handle the caller has already tried to open, and leaves closing it to the caller.
bool AssetPack::read_header(FileHandle& file) {
  // Set before any check, so a pack that fails is not read again by each later lookup.
  tables_read_ = true;
  ++header_reads_;
  if (!file.is_open()) {
    open_error_ = file.error;
    return fail("cannot be opened (" + system_reason(file.error) + ")");
  }
  open_error_ = 0;
  file_size_ = file.get_size();
  if (file_size_ < kPackHeaderEnd) {
    return fail("is " + std::to_string(file_size_) + " bytes, shorter than its tables (" +
                std::to_string(kPackHeaderEnd) + ")");
  }
  // One read of the whole table block, from an absolute position.
  std::vector<uint8_t> block(static_cast<size_t>(kPackHeaderEnd - kPackTablesOffset));
  // A short read counts as a failure, since the loops below consume the whole block of 52216
  // bytes.
  if (!file.seek(kPackTablesOffset, SEEK_SET) || file.read(block.data(), block.size()) != block.size()) {
    return fail("tables could not be read");
  }
  const uint8_t* p = block.data();
  // The tables lie back to back in type order. A type without entries has an empty table and takes
  // no bytes, so the shader table follows the sound table directly.
  for (int t = 0; t < kAssetTypeCount; ++t) {
    for (auto& v : offsets_[t]) {
      v = read_u32le(p);
      p += 4;
    }
  }
  // Unlike the tables, the sizes are present for all six types, including those without entries.
  for (int t = 0; t < kAssetTypeCount; ++t) {
    section_sizes_[t] = read_u32le(p);
    p += 4;
  }

  // The image preload reads the image section in one piece from the offset of image 0 and finds
  // every image inside it, so the section must lie in the file and hold every image entry.
  const uint64_t image_start = offsets_[kAssetImage][0];
  // The sum is made in 64 bits. In 32 bits, a start of 77722 and a size of 4294967295 would wrap
  // to 77721 and pass the check below.
  const uint64_t image_end = image_start + section_sizes_[kAssetImage];
  if (image_end > static_cast<uint64_t>(file_size_)) {
    // The message is complete before fail runs, so it still shows the sizes that fail then clears.
    return fail("image section (" + std::to_string(image_start) + " + " +
                std::to_string(section_sizes_[kAssetImage]) + ") runs past the end of the file (" +
                std::to_string(file_size_) + ")");
  }
  for (int i = 0; i < kPackImageCount; ++i) {
    const uint32_t o = offsets_[kAssetImage][static_cast<size_t>(i)];
    if (o < image_start || o > image_end) {
      return fail("image " + std::to_string(i) + " at " + std::to_string(o) +
                  " lies outside the image section");
    }
  }
  // Sounds and shaders are checked by start offset against the file size; their section sizes play
  // no part here.
  for (int t : {int(kAssetSound), int(kAssetShader)}) {
    for (size_t i = 0; i < offsets_[t].size(); ++i) {
      if (offsets_[t][i] > static_cast<uint64_t>(file_size_)) {
        return fail((t == kAssetSound ? "sound " : "shader ") + std::to_string(i) + " at " +
                    std::to_string(offsets_[t][i]) + " lies beyond the end of the file (" +
                    std::to_string(file_size_) + ")");
      }
    }
  }
  // Reached only when every check has passed.
  valid_ = true;
  error_.clear();
  return true;
}

bool AssetPack::ensure_tables() {
  if (!tables_read_) {
    FileHandle file;
    open(file);
    // The result can be dropped because read_header also leaves it in valid_.
    read_header(file);
    file.close();
  }
  return valid_;
}

// Checks the type first, because it indexes kAssetCounts. A type with a count of 0, such as 2,
// refuses every index.
bool AssetPack::index_ok(int index, int type) {
  if (type < 0 || type >= kAssetTypeCount || index < 0 || index >= kAssetCounts[static_cast<size_t>(type)]) {
    log_write_string("Asset index out of range: type ");
    log_write_int(type);
    log_write_string(" index ");
    log_write_int(index);
    log_write_char('\n');
    return false;
  }
  return true;
}

uint32_t AssetPack::offset(int index, int type) {
  // The result is not needed: a refused pack has zeroed tables, so the lookup below gives 0 by
  // itself.
  ensure_tables();
  if (!index_ok(index, type)) return 0;
  return offsets_[static_cast<size_t>(type)][static_cast<size_t>(index)];
}

uint32_t AssetPack::section_size(int type) {
  ensure_tables();
  if (type < 0 || type >= kAssetTypeCount) {
    // Called for its log line only; the index 0 is a filler, as the type alone is refused.
    index_ok(0, type);
    return 0;
  }
  return section_sizes_[static_cast<size_t>(type)];
}

bool AssetPack::seek(FileHandle& file, int index, int type) {
  // An unusable pack stops the test before index_ok, so it adds no log line about the index.
  if (ensure_tables() && index_ok(index, type)) {
    return file.seek(offsets_[static_cast<size_t>(type)][static_cast<size_t>(index)], SEEK_SET);
  }
  file.seek(0, SEEK_END);
  return false;
}

AssetPack& asset_pack() {
  static AssetPack pack;
  return pack;
}

void open_asset_pack(FileHandle& file) { asset_pack().open(file); }
bool read_asset_header(FileHandle& file) { return asset_pack().read_header(file); }
uint32_t get_asset_offset(int index, int type) { return asset_pack().offset(index, type); }
uint32_t get_asset_section_size(int type) { return asset_pack().section_size(type); }
bool seek_asset(FileHandle& file, int index, int type) { return asset_pack().seek(file, index, type); }

void require_asset_pack(AssetPack& pack) {
  if (pack.ensure_tables()) return;
  // A pack that is not there usually means the game was started from the wrong folder; one that
  // is there but may not be opened (its permissions) is whole as far as anyone knows, and the
  // player needs the system's reason, not a restore; one that opened but does not hold together is
  // damaged, and says what is wrong with it.
  std::string text = "The asset pack " + pack.path() + " " + pack.error() + ".\n";
  // Tested before the general open error, because a folder also leaves a nonzero error number and
  // needs different advice.
  if (pack.open_error() == EISDIR) {
    text += "It is a folder, not a file: put the game's Assets.dat file from its installation in its place.";
  } else if (pack.open_error() != 0 && file_exists(pack.path())) {
    text += "The file is there but cannot be read (" + system_reason(pack.open_error()) +
            "): the user who runs the game needs permission to read Assets.dat.";
  } else if (file_exists(pack.path())) {
    // Here the file exists and opening it gave no error, so it was refused for its contents.
    text += "The file is damaged: restore Assets.dat from the game's installation.";
  } else {
    text += "The game needs its content folder: run it from the folder that holds Assets.dat and data/.";
  }
  fail_start_up(text);
}
