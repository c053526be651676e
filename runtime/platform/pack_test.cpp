/*
 * Builds small packs with PackWriter, writes them to a temporary folder and checks what AssetPack
 * reads back or refuses. The fixture supplies the folder, the path and a sample pack with one
 * filled entry of each kind. The refusal cases patch single table values in a copy of those bytes,
 * so each one breaks a single rule. Since a pack reads its tables once, every case needs a new
 * AssetPack after the file is written.
 */
#include "runtime/platform/pack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/testing/temp_folder.h"
#include "runtime/platform/files.h"
#include "tools/content/pack_writer.h"

namespace pack_test {

uint32_t u32_at(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
void put_u32_at(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // The cast keeps the low 8 bits of each shift, lowest byte first, matching u32_at.
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

class PackTest : public ::testing::Test {
 protected:
  void write_bytes(const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a pack opens it. Opening it also truncates, so a shorter case keeps no tail of a longer one.
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Image 0 and sound 0 stay empty so that the tests can measure the size of an empty entry.
  // Shader 94 is the last shader, which puts its data at the very end of the file.
  std::vector<uint8_t> sample_pack() {
    PackWriter w;
    PackImage img;
    img.width = 2;
    img.height = 1;
    img.rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    w.set_image(5, img);
    w.set_sound(1, 1, std::vector<uint8_t>(10, 9));
    w.set_shader(94, {1, 2, 3, 4}, {5, 6, 7, 8, 9, 10, 11, 12});
    return w.build();
  }
  // Must stay declared before dir_ and path_, whose initializers use it.
  TempFolder folder_{"qv_pack"};
  std::string dir_ = folder_.path().string();
  std::string path_ = folder_.file("Assets.dat");
};

TEST_F(PackTest, ReadsTheTablesOnceAndFindsEveryEntry) {
  const std::vector<uint8_t> bytes = sample_pack();
  write_bytes(bytes);
  AssetPack pack(path_);
  EXPECT_FALSE(pack.tables_read());
  // Empty entries: an image without points or pixels is 13 bytes, an empty sound 4.
  EXPECT_EQ(pack.offset(1, kAssetImage) - pack.offset(0, kAssetImage), 13u);
  EXPECT_EQ(pack.offset(1, kAssetSound) - pack.offset(0, kAssetSound), 4u);
  EXPECT_EQ(pack.offset(0, kAssetImage), uint32_t(kPackHeaderEnd));
  // Holds because the sounds start right where the image section ends.
  EXPECT_EQ(pack.section_size(kAssetImage), pack.offset(0, kAssetSound) - pack.offset(0, kAssetImage));
  // All the lookups above shared a single read of the tables.
  EXPECT_EQ(pack.header_reads(), 1);

  FileHandle file;
  pack.open(file);
  // Seeks are absolute wherever the handle happens to be.
  uint8_t scratch[64];
  file.read(scratch, sizeof scratch);
  ASSERT_TRUE(pack.seek(file, 94, kAssetShader));
  uint8_t entry[24];
  // Asks for 24 bytes and gets 20: a size of 4 bytes, 4 of vertex code, another size and 8 of
  // pixel code.
  ASSERT_EQ(file.read(entry, sizeof entry), 20u);  // the shader is the last entry of the file
  // The low byte of the vertex size, then the first vertex byte at 4 and the low byte of the pixel
  // size at 8.
  EXPECT_EQ(entry[0], 4);
  EXPECT_EQ(entry[4], 1);
  EXPECT_EQ(entry[8], 8);
  ASSERT_TRUE(pack.seek(file, 1, kAssetSound));
  file.read(entry, 8);
  EXPECT_EQ(u32_at(std::vector<uint8_t>(entry, entry + 8), 0), 1u);
  EXPECT_EQ(u32_at(std::vector<uint8_t>(entry, entry + 8), 4), 10u);
  EXPECT_EQ(pack.header_reads(), 1);

  // A fresh header read through a handle that has already moved gives the same tables.
  AssetPack again(path_);
  FileHandle moved;
  again.open(moved);
  moved.read(scratch, sizeof scratch);
  ASSERT_TRUE(again.read_header(moved));
  // The explicit read_header already marked the tables as read, so this lookup uses what came
  // through the moved handle.
  EXPECT_EQ(again.offset(5, kAssetImage), pack.offset(5, kAssetImage));
}

TEST_F(PackTest, RefusesIndexesAndTypesOutOfRange) {
  write_bytes(sample_pack());
  AssetPack pack(path_);
  // The count itself is the first index past the end.
  EXPECT_EQ(pack.offset(kPackImageCount, kAssetImage), 0u);
  EXPECT_EQ(pack.offset(-1, kAssetSound), 0u);
  EXPECT_EQ(pack.offset(0, 2), 0u);  // a type without entries
  EXPECT_EQ(pack.offset(0, 9), 0u);
  EXPECT_EQ(pack.section_size(-1), 0u);
  FileHandle file;
  pack.open(file);
  EXPECT_FALSE(pack.seek(file, kPackShaderCount, kAssetShader));
  uint8_t b;
  EXPECT_EQ(file.read(&b, 1), 0u);  // left at the end: nothing to read
  // A refused index concerns that call alone and leaves the pack usable.
  EXPECT_TRUE(pack.valid());
}

TEST_F(PackTest, RefusesPacksThatCannotBeTrusted) {
  const std::vector<uint8_t> good = sample_pack();
  const size_t image_table = size_t(kPackTablesOffset);
  // The image table takes 4 * 12753 = 51012 bytes, which puts the sound table at 76518.
  const size_t sound_table = image_table + 4 * kPackImageCount;
  const size_t sizes = size_t(kPackSectionSizesOffset);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error_part;
  };
  std::vector<Case> cases;
  // 70000 bytes end inside the image table, short of the 77722 the header needs.
  cases.push_back({"short", std::vector<uint8_t>(good.begin(), good.begin() + 70000), "shorter than its tables"});
  {
    auto b = good;
    // Moves the section's end beyond the sounds and shaders that follow it, and so beyond the
    // file.
    put_u32_at(b, sizes, u32_at(b, sizes) + 100000);
    cases.push_back({"image section too long", b, "runs past the end"});
  }
  {
    auto b = good;
    // Image 7 now starts one byte before image 0, at 77721 instead of at least 77722.
    put_u32_at(b, image_table + 4 * 7, u32_at(b, image_table) - 1);
    cases.push_back({"image before image 0", b, "outside the image section"});
  }
  {
    auto b = good;
    // One past the file size is the smallest offset this check refuses.
    put_u32_at(b, sound_table + 4 * 3, uint32_t(b.size() + 1));
    cases.push_back({"sound beyond the end", b, "beyond the end"});
  }
  for (const Case& c : cases) {
    write_bytes(c.bytes);
    AssetPack pack(path_);
    EXPECT_FALSE(pack.ensure_tables()) << c.name;
    EXPECT_NE(pack.error().find(c.error_part), std::string::npos) << c.name << ": " << pack.error();
    // Image 0 may be intact in the file, yet it reads 0 because one bad value refuses the whole
    // pack.
    EXPECT_EQ(pack.offset(0, kAssetImage), 0u) << c.name;
    FileHandle file;
    pack.open(file);
    EXPECT_FALSE(pack.seek(file, 0, kAssetImage)) << c.name;
  }
  AssetPack missing(dir_ + "/Nothing.dat");
  EXPECT_FALSE(missing.ensure_tables());
  // The text in brackets is the system's own wording for the error number.
  EXPECT_EQ(missing.error(), "cannot be opened (No such file or directory)");
  std::filesystem::create_directories(dir_ + "/Folder.dat");
  AssetPack folder(dir_ + "/Folder.dat");
  EXPECT_FALSE(folder.ensure_tables());
  EXPECT_EQ(folder.error(), "cannot be opened (Is a directory)");
}

TEST_F(PackTest, StartUpEndsWithExitCodeOneWithoutAUsablePack) {
  AssetPack missing(dir_ + "/Nothing.dat");
  // The exit happens in a child process, so the test program itself goes on.
  EXPECT_EXIT(require_asset_pack(missing), ::testing::ExitedWithCode(1), "");
  write_bytes(sample_pack());
  AssetPack good(path_);
  require_asset_pack(good);  // returns
  EXPECT_TRUE(good.valid());
}

}  // namespace
