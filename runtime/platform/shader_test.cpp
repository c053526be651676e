// Shader entries read from a pack: sizes are bounded by the file.

#include "runtime/platform/shader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/platform/files.h"
#include "runtime/platform/pack.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/pack_writer.h"
#include "tools/content/shader_writer.h"

namespace shader_test {

// Encodes a size field in little-endian order: 0x7FFFFFF0 becomes F0 FF FF 7F.
std::vector<uint8_t> u32(uint32_t v) {
  return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// Entry 11 is a good pair of shaders, 12 lies about its vertex size and 94 about its pixel size,
// so both size checks are reached.
TEST(ShaderEntry, SizesAreBoundedByTheFile) {
  TempFolder folder("qv_shader");
  const std::string path = folder.file("Assets.dat");
  PackWriter w;
  w.set_shader(11, passthrough_vertex_shader(), modulate_pixel_shader());
  // This entry is nothing but the size field, with no vertex bytes behind it.
  std::vector<uint8_t> huge_vertex = u32(0x7FFFFFF0);
  w.set_shader_entry(12, huge_vertex);
  // The vertex part is valid, four bytes long, so reading gets as far as the pixel size
  // 0xFFFFFFFF.
  std::vector<uint8_t> huge_pixel = u32(4);
  huge_pixel.insert(huge_pixel.end(), {1, 2, 3, 4});
  const std::vector<uint8_t> big = u32(0xFFFFFFFF);
  huge_pixel.insert(huge_pixel.end(), big.begin(), big.end());
  // The last entry of the file: its pixel size claims more than is left.
  w.set_shader_entry(94, huge_pixel);
  ASSERT_TRUE(w.write(path));

  AssetPack pack(path);
  FileHandle file;
  std::vector<uint8_t> vs, ps;
  EXPECT_TRUE(read_shader_entry(pack, file, 11, vs, ps));
  EXPECT_EQ(vs, passthrough_vertex_shader());
  EXPECT_EQ(ps, modulate_pixel_shader());

  testing::internal::CaptureStdout();
  EXPECT_FALSE(read_shader_entry(pack, file, 12, vs, ps));
  EXPECT_FALSE(read_shader_entry(pack, file, 94, vs, ps));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Bad shader entry: 12\nBad shader entry: 94\n");
  // Both vectors held entry 11's shaders before the failures, so being empty here shows that a
  // failed read clears them.
  EXPECT_TRUE(vs.empty());
  EXPECT_TRUE(ps.empty());
  file.close();
}

}  // namespace
