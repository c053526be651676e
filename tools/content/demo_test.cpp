/*
 * Writes the demo content into a temporary folder and preloads its image pack through the game's
 * own image store, checking both the returned counts and the printed log. A second test checks the
 * pixels of single placeholder images, without touching the disk.
 */
#include "tools/content/demo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/testing/temp_folder.h"
#include "runtime/platform/images.h"
#include "runtime/platform/recording_renderer.h"
#include "tools/content/placeholder_images.h"

namespace demo_test {

TEST(DemoContent, TheGamePreloadsEveryImageOfTheDemoPack) {
  TempFolder folder("qv_demo");
  const std::string dir = folder.path().string();
  ASSERT_TRUE(write_demo_content(dir));
  EXPECT_TRUE(std::filesystem::exists(dir + "/data"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/scene/introcave"));

  RecordingRenderer renderer;
  ScopedRenderer scope(renderer);
  renderer.init_renderer();
  AssetPack pack(dir + "/Assets.dat");
  ASSERT_TRUE(pack.ensure_tables()) << pack.error();
  ImageStore store(pack);
  // The summary and any load failure are read from standard output, so capture must begin before
  // the preload and end right after it.
  testing::internal::CaptureStdout();
  const PreloadStats stats = store.preload();
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("Preloaded images: 12753\n"), std::string::npos);
  EXPECT_EQ(log.find("Could not load image"), std::string::npos);
  EXPECT_EQ(stats.uploaded, kPackImageCount);
  EXPECT_EQ(stats.failed, 0);
  // Indexes start at 0, so 12752 is the last of the 12753 images.
  EXPECT_NE(store.get(12752)->texture_slot, 0);
}

TEST(PlaceholderImage, ShowsItsNumberOnAnOpaqueTile) {
  const PackImage img = placeholder_image(12345, 48, 40);
  EXPECT_EQ(img.width, 48);
  EXPECT_EQ(img.height, 40);
  // Half the width: 48 / 2 = 24.
  EXPECT_EQ(img.hotspot_x, 24);
  size_t white = 0;
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    EXPECT_EQ(img.rgba[i + 3], 255);
    if (img.rgba[i] == 255 && img.rgba[i + 1] == 255 && img.rgba[i + 2] == 255) ++white;
  }
  EXPECT_GT(white, 50u);  // five digits drawn in white
  // Degenerate sizes still give a valid image.
  const PackImage tiny = placeholder_image(7, 0, -3);
  EXPECT_EQ(tiny.width, 1);
  // Four bytes are one RGBA pixel, so with width 1 the height of -3 also became 1.
  EXPECT_EQ(tiny.rgba.size(), 4u);
}

}  // namespace
