#include "runtime/platform/images.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/testing/temp_folder.h"
#include "runtime/platform/recording_renderer.h"
#include "tools/content/pack_writer.h"

namespace images_test {

PackImage solid_image(int16_t w, int16_t h, uint8_t alpha = 255) {
  PackImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(size_t(w) * size_t(h) * 4, 0);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = uint8_t(i);
    img.rgba[i + 3] = alpha;
  }
  return img;
}

class ImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer_.init_renderer();  // the white texture takes slot 0, as at start-up
    renderer_.clear_record();
  }
  void write(const PackWriter& w) { ASSERT_TRUE(w.write(path_)); }
  std::vector<RecordedCommand> creates() const { return renderer_.of_kind(RecordKind::CreateTexture); }

  RecordingRenderer renderer_;
  ScopedRenderer scope_{renderer_};
  TempFolder folder_{"qv_images"};
  std::string path_ = folder_.file("Assets.dat");
};

TEST_F(ImagesTest, PreloadUploadsEveryImageInHandleOrder) {
  PackWriter w;
  PackImage a = solid_image(3, 2);
  a.hotspot_x = 1;
  a.hotspot_y = 2;
  a.points = {{1, 2}, {-3, 4}};
  w.set_image(0, a);
  PackImage b = solid_image(33, 1);  // 33 pixels: two mask words
  for (int x = 0; x < 33; ++x) b.rgba[size_t(x) * 4 + 3] = (x == 0 || x == 32) ? 1 : 0;
  w.set_image(7, b);
  w.set_image(12752, solid_image(4, 4));
  write(w);

  AssetPack pack(path_);
  ImageStore store(pack);
  testing::internal::CaptureStdout();
  const PreloadStats stats = store.preload(3);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("Image read took "), std::string::npos);
  EXPECT_NE(log.find("Preloaded images: 12753\n"), std::string::npos);
  EXPECT_NE(log.find("Image preload took "), std::string::npos);
  EXPECT_EQ(log.find("Could not load image"), std::string::npos);
  EXPECT_EQ(stats.uploaded, 3);
  EXPECT_EQ(store.preload_buffer(), nullptr);

  // Slots follow handle order; images without pixels get none.
  const auto made = creates();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(store.get(0)->texture_slot, made[0].slot);
  EXPECT_EQ(store.get(7)->texture_slot, made[1].slot);
  EXPECT_EQ(store.get(12752)->texture_slot, made[2].slot);
  EXPECT_LT(made[0].slot, made[1].slot);
  EXPECT_LT(made[1].slot, made[2].slot);
  EXPECT_EQ(store.get(1)->texture_slot, 0);
  EXPECT_EQ(renderer_.texture_slot(made[0].slot)->filter, TextureFilter::Point);

  const Image* i0 = store.get(0);
  EXPECT_EQ(i0->width, 3);
  EXPECT_EQ(i0->hotspot_y, 2);
  EXPECT_EQ(i0->points[1].x, -3);
  for (int p = 2; p < kMaxActionPoints; ++p) {
    EXPECT_EQ(i0->points[p].x, kAbsentActionPoint);
    EXPECT_EQ(i0->points[p].y, kAbsentActionPoint);
  }
  EXPECT_FALSE(i0->has_pixels());
  const uint32_t* mask = store.get(7)->alpha_mask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask[0], 1u);  // pixel 0
  EXPECT_EQ(mask[1], 1u);  // pixel 32 is bit 0 of word 1

  // Loading an uploaded image does nothing more.
  renderer_.clear_record();
  EXPECT_EQ(store.load(7), store.get(7));
  EXPECT_TRUE(renderer_.commands().empty());
}

TEST_F(ImagesTest, DamagedEntriesGiveImagesWithoutPixels) {
  const PackImage good = solid_image(2, 2);
  const std::vector<uint8_t> z = zlib_compress(good.rgba.data(), good.rgba.size());
  PackImage header = good;
  auto entry_with = [&](int16_t w, int16_t h, const std::vector<uint8_t>& stream) {
    PackImage p = header;
    p.width = w;
    p.height = h;
    return encode_image_entry(p, stream);
  };
  std::vector<uint8_t> short_stream = zlib_compress(good.rgba.data(), good.rgba.size() - 4);
  std::vector<uint8_t> corrupt = z;
  corrupt[z.size() / 2] ^= 0xFF;
  corrupt[z.size() - 1] ^= 0xFF;
  std::vector<uint8_t> beyond = encode_image_entry(header, z);
  beyond.resize(beyond.size() - 3);  // the stream claims more bytes than the entry has

  PackWriter w;
  w.set_image_entry(1, entry_with(0, 2, z));           // size 0 with a stream
  w.set_image_entry(2, entry_with(-2, 2, z));          // negative size
  w.set_image_entry(3, entry_with(32767, 32767, z));   // far more pixels than any stream could give
  w.set_image_entry(4, entry_with(2, 2, short_stream));  // inflates to fewer bytes than needed
  w.set_image_entry(5, entry_with(2, 2, corrupt));
  PackImage many = good;
  for (int i = 0; i < 9; ++i) many.points.push_back({int16_t(i), int16_t(-i)});
  w.set_image_entry(6, encode_image_entry(many, z));   // 9 points: 7 kept, the stream still found
  w.set_image_entry(12752, beyond);                    // last entry of the section, cut short
  write(w);

  for (bool preload : {true, false}) {
    AssetPack pack(path_);
    ImageStore store(pack);
    testing::internal::CaptureStdout();
    if (preload) {
      store.preload(2);
    } else {
      for (int h : {1, 2, 3, 4, 5, 6, 12752}) store.load(h)->upload_texture();
    }
    const std::string log = testing::internal::GetCapturedStdout();
    for (int h : {1, 2, 3, 4, 5, 12752}) {
      const Image* img = store.get(h);
      EXPECT_EQ(img->texture_slot, 0) << "handle " << h << (preload ? " preload" : " file");
      EXPECT_FALSE(img->has_pixels()) << h;
      EXPECT_EQ(img->alpha_mask(), nullptr) << h;
      EXPECT_NE(log.find("Could not load image " + std::to_string(h) + "\n"), std::string::npos) << h << log;
    }
    const Image* six = store.get(6);
    EXPECT_NE(six->texture_slot, 0) << (preload ? "preload" : "file");
    EXPECT_EQ(six->points[6].x, 6);
    EXPECT_EQ(six->points[6].y, -6);
  }
}

// Every handle's table offset points at the entry at `offsets[h % offsets.size()]`, as a pack
// made to amplify its preload would have it.
std::vector<uint8_t> with_image_offsets(std::vector<uint8_t> pack, const std::vector<uint32_t>& offsets) {
  for (int h = 0; h < kPackImageCount; ++h) {
    const uint32_t o = offsets[size_t(h) % offsets.size()];
    for (int b = 0; b < 4; ++b) pack[size_t(kPackTablesOffset) + size_t(h) * 4 + size_t(b)] = uint8_t(o >> (8 * b));
  }
  return pack;
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

uint32_t image_offset(const std::vector<uint8_t>& pack, int handle) {
  const uint8_t* p = pack.data() + kPackTablesOffset + size_t(handle) * 4;
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

TEST_F(ImagesTest, HandlesAtOneOffsetShareOneInflatedEntry) {
  PackWriter w;
  PackImage big = solid_image(256, 256);
  big.points = {{3, 4}};
  w.set_image(0, big);
  std::vector<uint8_t> bytes = w.build();
  bytes = with_image_offsets(bytes, {image_offset(bytes, 0)});
  write_bytes(path_, bytes);

  AssetPack pack(path_);
  ImageStore store(pack);
  store.get(5)->width = 1;  // a record made before the preload keeps its own handle and points
  testing::internal::CaptureStdout();
  const PreloadStats stats = store.preload(2);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(pack.valid());
  EXPECT_EQ(stats.shared, kPackImageCount - 1);
  EXPECT_EQ(stats.uploaded, kPackImageCount);
  ASSERT_EQ(creates().size(), 1u);
  for (int h : {0, 5, 12752}) {
    const Image* image = store.get(h);
    EXPECT_EQ(image->handle, h);
    EXPECT_EQ(image->width, 256) << h;
    EXPECT_EQ(image->texture_slot, creates()[0].slot) << h;
    EXPECT_EQ(image->alpha_mask(), store.get(0)->alpha_mask()) << h;
    EXPECT_EQ(image->points[0].x, 3) << h;
    if (h != 0) { EXPECT_NE(image->points, store.get(0)->points) << h; }
  }
}

// Entries 13 bytes apart, each a header that claims 4096 x 4096 pixels from the 70,000 bytes
// after it: each passes its own check, together they would ask for gigabytes from a file of
// about 100 KB. The preload refuses the pack before inflating anything.
TEST_F(ImagesTest, OverlappingEntriesThatClaimMorePixelsThanTheSectionHoldsAreRefused) {
  constexpr int kEntries = 2000;
  constexpr uint32_t kStreamBytes = 70000;
  std::vector<uint8_t> section;
  for (int i = 0; i < kEntries; ++i) {
    const uint8_t header[13] = {0x00, 0x10, 0x00, 0x10, 0, 0, 0, 0, 0,
                                uint8_t(kStreamBytes), uint8_t(kStreamBytes >> 8), uint8_t(kStreamBytes >> 16), 0};
    section.insert(section.end(), header, header + 13);
  }
  section.resize(section.size() + kStreamBytes, 0x5A);
  PackWriter w;
  w.set_image_entry(0, section);
  std::vector<uint8_t> bytes = w.build();
  const uint32_t start = image_offset(bytes, 0);
  std::vector<uint32_t> offsets;
  for (int i = 0; i < kEntries; ++i) offsets.push_back(start + 13 * uint32_t(i));
  bytes = with_image_offsets(bytes, offsets);
  write_bytes(path_, bytes);

  AssetPack pack(path_);
  ImageStore store(pack);
  testing::internal::CaptureStdout();
  const PreloadStats stats = store.preload(2);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(stats.refused);
  EXPECT_FALSE(pack.valid());
  EXPECT_NE(log.find(": has images that claim "), std::string::npos) << log;
  EXPECT_TRUE(creates().empty());
  EXPECT_FALSE(store.get(0)->has_pixels());
}

// A thread the system will not start ends the starting: the ones that started run, and with
// none the preload decodes on its own thread and uploads every image in handle order all the same.
TEST_F(ImagesTest, PreloadThreadsThatCannotStartLeaveTheWorkToFewerOrToThePreloadsOwnThread) {
  // Refused for want of threads, or of memory for the thread's own record.
  for (const bool threads_short : {true, false}) {
    std::vector<std::thread> threads;
    int starts = 0;
    const ThreadStart second_refused = [&](const std::function<void()>& run) {
      if (++starts == 2 && threads_short) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      if (starts == 2) throw std::bad_alloc();
      return std::thread(run);
    };
    std::atomic<int> ran{0};
    EXPECT_EQ(start_threads(threads, 4, [&] { ++ran; }, second_refused), 1);
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(starts, 2) << "no start is tried after a refused one";
  }

  PackWriter w;
  w.set_image(0, solid_image(3, 2));
  w.set_image(7, solid_image(33, 1));
  w.set_image(12752, solid_image(4, 4));
  write(w);
  AssetPack pack(path_);
  ImageStore store(pack);
  testing::internal::CaptureStdout();
  const PreloadStats stats = store.preload(-1);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(stats.threads, 0);
  EXPECT_EQ(stats.uploaded, 3);
  EXPECT_EQ(stats.failed, 0);
  EXPECT_EQ(log.find("Could not load image"), std::string::npos) << log;
  const auto made = creates();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(store.get(0)->texture_slot, made[0].slot);
  EXPECT_EQ(store.get(12752)->texture_slot, made[2].slot);
  ASSERT_NE(store.get(7)->alpha_mask(), nullptr) << "the mask built on the preload's own thread";
}

TEST_F(ImagesTest, DrawPlacesTheHotspotAndTurnsCounterClockwise) {
  PackWriter w;
  PackImage img = solid_image(20, 10);
  img.hotspot_x = 5;
  img.hotspot_y = 5;
  w.set_image(3, img);
  write(w);
  AssetPack pack(path_);
  ImageStore store(pack);
  Image* image = store.load(3);
  image->draw(100, 50, kWhite, 0.0f, 1.0f, 1.0f);
  image->draw(100, 50, kWhite, 90.0f, 1.0f, 1.0f);
  const auto quads = renderer_.quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].request.kind, QuadKind::ColorRect);
  EXPECT_EQ(quads[0].request.x1, 95);
  EXPECT_EQ(quads[0].request.y1, 45);
  EXPECT_EQ(quads[0].request.x2, 115);
  EXPECT_EQ(quads[0].request.y2, 55);
  EXPECT_EQ(quads[0].request.slot, image->texture_slot);
  // At 90 degrees the image's right edge points up: the top-right corner (15, -5) from the
  // hotspot lands at (-5, -15), the bottom-left (-5, 5) at (5, 5).
  ASSERT_EQ(quads[1].request.kind, QuadKind::TextureQuad);
  const auto& c = quads[1].request.corners;
  EXPECT_NEAR(c[1].x, 95.0f, 1e-4);
  EXPECT_NEAR(c[1].y, 35.0f, 1e-4);
  EXPECT_NEAR(c[3].x, 105.0f, 1e-4);
  EXPECT_NEAR(c[3].y, 55.0f, 1e-4);
}

TEST_F(ImagesTest, CopyFromSharesTheTextureAndFreesItOnce) {
  PackWriter w;
  w.set_image(1, solid_image(2, 2));
  w.set_image(2, solid_image(5, 3));
  write(w);
  AssetPack pack(path_);
  {
    ImageStore store(pack);
    Image* base = store.load(1);
    base->upload_texture();
    Image* translated = store.load(2);
    base->copy_from(*translated);
    EXPECT_EQ(base->texture_slot, translated->texture_slot);
    EXPECT_EQ(base->width, 5);
    EXPECT_EQ(base->alpha_mask(), translated->alpha_mask());
    base->copy_from(*base);  // a self-copy changes nothing
    EXPECT_EQ(base->texture_slot, translated->texture_slot);
    // base's own texture went when nothing showed it any more.
    ASSERT_EQ(renderer_.of_kind(RecordKind::ReleaseTexture).size(), 1u);
    const int shared = translated->texture_slot;
    base->unload();
    EXPECT_EQ(renderer_.of_kind(RecordKind::ReleaseTexture).size(), 1u);  // still shown by the other
    renderer_.clear_record();
    translated->draw(0, 0, kWhite, 0, 1, 1);
    EXPECT_EQ(renderer_.quads().at(0).request.slot, shared);
  }
  // The store is gone: the shared texture was released exactly once.
  EXPECT_EQ(renderer_.of_kind(RecordKind::ReleaseTexture).size(), 1u);
}

TEST_F(ImagesTest, HandlesOutsideThePackGiveAnEmptyRecord) {
  PackWriter w;
  write(w);
  AssetPack pack(path_);
  ImageStore store(pack);
  testing::internal::CaptureStdout();
  Image* a = store.get(-1);
  Image* b = store.load(kPackImageCount);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(a, &store.empty_image());
  EXPECT_EQ(b, &store.empty_image());
  EXPECT_EQ(a->width, 0);
  EXPECT_NE(log.find("Image handle out of range: -1"), std::string::npos);
}

}  // namespace
