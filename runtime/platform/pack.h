#pragma once
// The asset pack, "./Assets.dat": every image, sound and shader of the game in one read-only
// file. It has no magic and no version; a block of offset tables at a fixed position gives, per
// asset type, the absolute offset of every entry, followed by one section size per type. Entries
// are addressed by (index, type).
//
// The tables are read once, by whichever access needs them first, and checked against the file:
// a pack that is missing, shorter than its tables, or whose image section or entry offsets lie
// beyond its end is refused as a whole (every offset then reads as 0), so the loaders never seek
// into the unknown. Out-of-range indexes and types are refused one by one with a log line.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FileHandle;

enum AssetType : int {
  kAssetImage = 0,
  kAssetSound = 1,
  kAssetShader = 3,
};

inline constexpr int kAssetTypeCount = 6;
inline constexpr int kPackImageCount = 12753;
inline constexpr int kPackSoundCount = 200;
inline constexpr int kPackShaderCount = 95;
// Entries per type 0 to 5; types 2, 4 and 5 have none.
inline constexpr std::array<int, kAssetTypeCount> kAssetCounts = {kPackImageCount, kPackSoundCount, 0,
                                                                  kPackShaderCount, 0, 0};

// Layout of the tables: the first bytes are never read; then the offset tables of types 0 to 5
// (u32 little-endian each), then six u32 section sizes.
inline constexpr int64_t kPackTablesOffset = 25506;
inline constexpr int64_t kPackSectionSizesOffset =
    kPackTablesOffset + 4 * int64_t(kPackImageCount + kPackSoundCount + kPackShaderCount);
inline constexpr int64_t kPackHeaderEnd = kPackSectionSizesOffset + 4 * kAssetTypeCount;
static_assert(kPackSectionSizesOffset == 77698 && kPackHeaderEnd == 77722);

// Entry layouts (all little-endian):
//   image:  i16 width, i16 height, i16 hotspot x, i16 hotspot y, u8 point count,
//           count x {i16 x, i16 y}, u32 compressed size, zlib stream of width*height*4 RGBA bytes
//   sound:  u32 kind (0 empty: nothing follows; 1 WAV, 2 Ogg Vorbis), u32 size, size bytes
//   shader: u32 vertex size, vertex bytecode, u32 pixel size, pixel bytecode
inline constexpr int kImageEntryFixedBytes = 13;  // header with no points and the size field
inline constexpr int kMaxActionPoints = 7;

class AssetPack {
 public:
  explicit AssetPack(std::string path = "./Assets.dat");

  // Opens the pack for reading on `file` (the game's name, resolved like every game path).
  void open(FileHandle& file) const;
  // Reads and checks the tables from a freshly opened handle, seeking absolutely.
  // False (with error() set and every offset 0) for a pack that cannot be trusted.
  bool read_header(FileHandle& file);
  // Reads the tables on first use through a handle of its own.
  bool ensure_tables();

  // 0 for an index or type out of range (logged) or an unusable pack.
  uint32_t offset(int index, int type);
  uint32_t section_size(int type);
  // Positions `file` at the entry. On a refused index or an unusable pack the handle is put at the
  // end of the file, so that what follows reads nothing, and false is returned.
  bool seek(FileHandle& file, int index, int type);

  // Refuses the pack as a whole for a reason a loader found (logged, and every offset then
  // reads as 0), as a refusal of its tables would.
  void refuse(std::string reason) { fail(std::move(reason)); }

  bool tables_read() const { return tables_read_; }
  bool valid() const { return valid_; }
  const std::string& error() const { return error_; }
  // The system's error number when the pack could not be opened at all (its permissions, a
  // folder in its place, no file), 0 once it opened.
  int open_error() const { return open_error_; }
  const std::string& path() const { return path_; }
  int64_t file_size() const { return file_size_; }
  // How many times the tables were read from disk (at most once per pack).
  int header_reads() const { return header_reads_; }

 private:
  bool fail(std::string message);
  bool index_ok(int index, int type);

  std::string path_;
  bool tables_read_ = false;
  bool valid_ = false;
  int header_reads_ = 0;
  int64_t file_size_ = 0;
  std::string error_;
  int open_error_ = 0;
  std::array<std::vector<uint32_t>, kAssetTypeCount> offsets_;
  std::array<uint32_t, kAssetTypeCount> section_sizes_{};
};

// The game's pack, "./Assets.dat".
AssetPack& asset_pack();

// The operations of the game's loaders, on the game's pack.
void open_asset_pack(FileHandle& file);
bool read_asset_header(FileHandle& file);
uint32_t get_asset_offset(int index, int type);
uint32_t get_asset_section_size(int type);
bool seek_asset(FileHandle& file, int index, int type);

// Start-up check: a run without a usable pack cannot show anything, so a missing, unreadable,
// short or inconsistent pack ends the program like the other start-up failures: one log line, a
// message box, exit code 1. The message tells the cases apart: no pack (the wrong folder), a pack
// the user may not read (with the system's reason), a damaged pack (restore it).
void require_asset_pack(AssetPack& pack = asset_pack());
