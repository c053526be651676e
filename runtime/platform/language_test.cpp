// The language choice: dialogue file names and the variant images copied over the base images.

#include "runtime/platform/language.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/platform/images.h"
#include "runtime/platform/recording_renderer.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/pack_writer.h"

namespace language_test {

// Fills every byte with 255, then overwrites each fourth one from index 0, so a pixel is (red,
// 255, 255, 255); a 2 by 3 image takes 24 bytes.
PackImage solid(int16_t w, int16_t h, uint8_t red) {
  PackImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(size_t(w) * size_t(h) * 4, 255);
  for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = red;
  return img;
}

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = folder_.file("Assets.dat");
    PackWriter w;
    // The three sizes differ, so width and height alone tell which image was copied over 7859.
    w.set_image(7859, solid(2, 3, 10));  // base
    w.set_image(8915, solid(4, 5, 20));  // German
    w.set_image(8914, solid(6, 7, 30));  // French
    ASSERT_TRUE(w.write(path_));
    rec_.init_renderer();
    // The language state outlives a single test, so it is reset here and again in TearDown.
    language_state() = LanguageState{};
  }
  void TearDown() override { language_state() = LanguageState{}; }

  RecordingRenderer rec_;
  // Must stay declared after rec_: it is built from that renderer and destroyed before it.
  ScopedRenderer scope_{rec_};
  TempFolder folder_{"qv_language"};
  std::string path_;
};

TEST_F(LanguageTest, UnknownOrEmptyLanguageChangesNothing) {
  AssetPack pack(path_);
  ImageStore images(pack);
  // All three names run against the same store and state, so a change made by one would also show
  // in the next; "german" fails on its lower-case first letter.
  for (const char* language : {"", "English", "german"}) {
    SCOPED_TRACE(language);
    set_language(language, images);
    EXPECT_EQ(dialogue_file_name(), "data\\dia");
    EXPECT_EQ(images.get(7859)->texture_slot, 0);
  }
}

TEST_F(LanguageTest, VariantImagesReplaceTheBaseAndDefaultRestoresIt) {
  AssetPack pack(path_);
  ImageStore images(pack);
  set_language("German", images);
  EXPECT_EQ(dialogue_file_name(), "data\\diager");
  // This pointer is kept across the later calls, so the checks also require that variants are
  // copied into the same Image object.
  Image* base = images.get(7859);
  EXPECT_EQ(base->width, 4);
  EXPECT_EQ(base->height, 5);
  EXPECT_NE(base->texture_slot, 0);
  // Base and variant share one texture slot after the copy.
  EXPECT_EQ(base->texture_slot, images.get(8915)->texture_slot);

  // The same language again does nothing; another one copies its own variants.
  set_language("German", images);
  set_language("French", images);
  EXPECT_EQ(dialogue_file_name(), "data\\diafra");
  EXPECT_EQ(base->width, 6);

  set_language("Default", images);
  EXPECT_EQ(dialogue_file_name(), "data\\dia");
  EXPECT_EQ(base->width, 2);
  EXPECT_EQ(base->height, 3);
  EXPECT_NE(base->texture_slot, 0);
  // French was the last variant copied, so a differing slot shows the base no longer uses its
  // texture.
  EXPECT_NE(base->texture_slot, images.get(8914)->texture_slot);

  set_language("Japanese", images);
  EXPECT_EQ(dialogue_file_name(), "data\\diajap");
  // Only the dialogue file changes for Japanese; the width stays that of the restored base.
  EXPECT_EQ(base->width, 2);
}

}  // namespace
