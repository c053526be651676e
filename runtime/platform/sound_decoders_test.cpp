#include "runtime/platform/sound_decoders.h"

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/audio_test_support.h"
#include "runtime/testing/build_paths.h"
#include "tools/content/sound_data.h"

namespace sound_decoders_test {

using audio_test::read_file;
using audio_test::temp_path;
using audio_test::write_file;

std::vector<int16_t> ramp(size_t n, int start = 100) {
  std::vector<int16_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<int16_t>(start + static_cast<int>(i));
  return v;
}

WavLayout stereo_ramp(size_t frames) {
  WavLayout w;
  w.channels = 2;
  w.samples = ramp(frames * 2);
  return w;
}

TEST(WavDecoder, AcceptsAndRefusesHeaders) {
  struct Case {
    const char* name;
    WavLayout layout;
    const char* log;  // what the refusal says; nullptr for an accepted header
  };
  const auto with = [](auto change) {
    WavLayout w = stereo_ramp(8);
    change(w);
    return w;
  };
  const Case cases[] = {
      {"plain stereo", stereo_ramp(8), nullptr},
      {"chunk between fmt and data", with([](WavLayout& w) { w.extra_chunk_bytes = 8; }), nullptr},
      {"odd chunk with its pad byte", with([](WavLayout& w) {
         w.extra_chunk_bytes = 7;
         w.pad_odd_chunk = true;
       }), nullptr},
      {"odd chunk without a pad byte", with([](WavLayout& w) { w.extra_chunk_bytes = 7; }), nullptr},
      {"no data chunk", with([](WavLayout& w) { w.without_data = true; }), "WAV: No data chunk\n"},
      {"float tag read as 16-bit", with([](WavLayout& w) { w.format_tag = 3; }), nullptr},
      {"8 bits", with([](WavLayout& w) { w.bits_per_sample = 8; }), "WAV: Invalid sample size\n"},
      {"compressed tag", with([](WavLayout& w) { w.format_tag = 2; }), "WAV: Invalid type\n"},
      {"no channels", with([](WavLayout& w) { w.channels = 0; w.block_align = 4; }), "WAV: Invalid channel count\n"},
      {"three channels", with([](WavLayout& w) { w.channels = 3; }), "WAV: Invalid channel count\n"},
      {"rate 0", with([](WavLayout& w) { w.sample_rate = 0; }), "WAV: Invalid sample rate\n"},
      {"data before fmt", with([](WavLayout& w) { w.data_before_format = true; }),
       "WAV: Data before format\n"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = make_wav(c.layout);
    testing::internal::CaptureStdout();
    WavMemoryDecoder decoder(bytes.data(), bytes.size());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(decoder.valid, c.log == nullptr) << c.name;
    EXPECT_EQ(log, c.log == nullptr ? "" : c.log) << c.name;
    if (decoder.valid) {
      std::vector<int16_t> got(16);
      EXPECT_EQ(decoder.sample_count, 16) << c.name;
      EXPECT_EQ(decoder.read(got.data(), 16), 16) << c.name;
      EXPECT_EQ(got, c.layout.samples) << c.name;
    }
  }

  std::vector<uint8_t> zero_align = make_wav(stereo_ramp(8));
  zero_align[32] = zero_align[33] = 0;  // block align field of the fmt chunk
  testing::internal::CaptureStdout();
  WavMemoryDecoder refused(zero_align.data(), zero_align.size());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "WAV: Invalid blockalign\n");
  EXPECT_FALSE(refused.valid);

  const uint8_t not_riff[12] = {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  testing::internal::CaptureStdout();
  WavMemoryDecoder garbage(not_riff, sizeof not_riff);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "WAV: Invalid header\n");
  EXPECT_FALSE(garbage.valid);
}

TEST(WavDecoder, DataSizeBeyondThePayloadIsCutAtItsEnd) {
  WavLayout w = stereo_ramp(5);
  w.claimed_data_size = 1 << 30;
  const std::vector<uint8_t> bytes = make_wav(w);
  WavMemoryDecoder decoder(bytes.data(), bytes.size());
  ASSERT_TRUE(decoder.valid);
  EXPECT_EQ(decoder.sample_count, 10);
  std::vector<int16_t> got(64);
  EXPECT_EQ(decoder.read(got.data(), 64), 10);

  // The file kind stops at its entry's end even though the next entry follows in the file.
  const std::string path = temp_path("wav_entry.bin");
  std::vector<uint8_t> file = bytes;
  const std::vector<uint8_t> next_entry(200, 0x7F);
  file.insert(file.end(), next_entry.begin(), next_entry.end());
  write_file(path, file);
  FileHandle handle(path, "r");
  WavFileDecoder from_file(handle, static_cast<uint32_t>(bytes.size()));
  ASSERT_TRUE(from_file.valid);
  EXPECT_EQ(from_file.sample_count, 10);
  std::fill(got.begin(), got.end(), 0);
  EXPECT_EQ(from_file.read(got.data(), 64), 10);
  EXPECT_EQ(std::vector<int16_t>(got.begin(), got.begin() + 10), w.samples);
  EXPECT_EQ(from_file.read(got.data(), 64), 0);
}

TEST(WavDecoder, SeekPositionsByFramesAndClampsAtTheEnd) {
  WavLayout w;
  w.channels = 2;
  w.samples = ramp(44100 * 2, -30000);  // one second of stereo
  const std::vector<uint8_t> bytes = make_wav(w);
  WavMemoryDecoder decoder(bytes.data(), bytes.size());
  decoder.seek(0.5);
  EXPECT_EQ(decoder.remaining, decoder.data_size - 88200);
  int16_t next[2];
  ASSERT_EQ(decoder.read(next, 2), 2);
  EXPECT_EQ(next[0], w.samples[44100]);
  decoder.seek(5.0);
  EXPECT_EQ(decoder.remaining, 0);
  EXPECT_EQ(decoder.read(next, 2), 0);
  decoder.seek(-1.0);
  EXPECT_EQ(decoder.remaining, decoder.data_size);
}

// A file whose byte i is i, with a section from 10 to its end (byte 99).
class OggInputTest : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> bytes(100);
    std::iota(bytes.begin(), bytes.end(), 0);
    write_file(path_, bytes);
    file_.open(path_, "r");
    file_.seek(10, 0);
  }
  std::string path_ = temp_path("ogg_input.bin");
  FileHandle file_;
};

TEST_F(OggInputTest, ByteReadsFillTheReadAheadAndOffsetsLeaveItOut) {
  OggFileInput input(file_, 10, 90);
  EXPECT_EQ(input.read_byte(), 10);
  EXPECT_EQ(input.read_ahead_count(), 31);
  EXPECT_EQ(file_.tell(), 42);
  for (int i = 11; i <= 36; ++i) ASSERT_EQ(input.read_byte(), i);
  EXPECT_EQ(input.read_ahead_count(), 5);
  EXPECT_EQ(input.get_offset(), static_cast<uint32_t>(file_.tell() - 10 - 5));
  input.skip(10);
  EXPECT_EQ(file_.tell(), 42 - 5 + 10);
  EXPECT_EQ(input.read_ahead_count(), 0);
  EXPECT_EQ(input.read_byte(), 47);
}

TEST_F(OggInputTest, ShortRefillSitsAtTheEndOfTheBuffer) {
  OggFileInput input(file_, 10, 90);
  ASSERT_TRUE(input.set_offset(70));  // byte 80: 20 bytes remain
  EXPECT_EQ(input.read_byte(), 80);
  EXPECT_EQ(input.read_ahead_count(), 19);
  for (int i = 12; i < 32; ++i) EXPECT_EQ(input.read_ahead()[i], 80 + (i - 12)) << i;
  for (int i = 81; i <= 99; ++i) ASSERT_EQ(input.read_byte(), i);
  EXPECT_FALSE(input.at_end());
  EXPECT_EQ(input.read_byte(), -1);
  EXPECT_TRUE(input.at_end());
  ASSERT_TRUE(input.set_offset(0));
  EXPECT_FALSE(input.at_end());
}

TEST_F(OggInputTest, BlockReadsUseTheBufferThenTheFileWithoutRefilling) {
  OggFileInput input(file_, 10, 90);
  EXPECT_EQ(input.read_byte(), 10);
  uint8_t block[40];
  ASSERT_TRUE(input.read_bytes(block, 40));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(block[i], 11 + i);
  EXPECT_EQ(input.read_ahead_count(), 0);
  EXPECT_EQ(file_.tell(), 51);
  EXPECT_EQ(input.get_offset(), 41u);
  // Past the section's end: a failed read that sets the end flag.
  ASSERT_TRUE(input.set_offset(80));
  EXPECT_FALSE(input.read_bytes(block, 40));
  EXPECT_TRUE(input.at_end());
}

TEST(OggDecoder, ChimeFixtureIsTheCommittedFile) {
  const std::filesystem::path source = test_paths::source_folder();
  ASSERT_FALSE(source.empty()) << "the build folder names the sources";
  EXPECT_EQ(read_file((source / "tools/content/fixtures/chime.ogg").string()), chime_ogg());
}

TEST(OggDecoder, FileSectionDecodesExactlyAsMemory) {
  const std::vector<uint8_t>& ogg = chime_ogg();
  OggDecoder memory(ogg.data(), ogg.size());
  ASSERT_TRUE(memory.valid);
  EXPECT_EQ(memory.channels, 2);
  EXPECT_EQ(memory.sample_rate, 22050u);
  EXPECT_GT(memory.sample_count, 2 * 6000);

  // The stream in the middle of other bytes, as in the pack.
  std::vector<uint8_t> file(1000, 0x4F);
  file.insert(file.end(), ogg.begin(), ogg.end());
  file.insert(file.end(), 3000, 0x53);
  const std::string path = temp_path("ogg_section.bin");
  write_file(path, file);
  FileHandle handle(path, "r");
  handle.seek(1000, 0);
  OggDecoder section(handle, static_cast<uint32_t>(ogg.size()));
  ASSERT_TRUE(section.valid);
  EXPECT_EQ(section.sample_count, memory.sample_count);

  std::vector<int16_t> a(memory.sample_count + 64), b(memory.sample_count + 64);
  const int32_t got = memory.read(a.data(), static_cast<int32_t>(a.size()));
  EXPECT_EQ(got, memory.sample_count);
  EXPECT_EQ(section.read(b.data(), static_cast<int32_t>(b.size())), got);
  EXPECT_EQ(a, b);

  // A sample-accurate seek lands on the same samples in both.
  memory.seek(0.1);
  section.seek(0.1);
  int16_t x[64], y[64];
  ASSERT_EQ(memory.read(x, 64), 64);
  ASSERT_EQ(section.read(y, 64), 64);
  EXPECT_TRUE(std::equal(x, x + 64, y));
  EXPECT_EQ(x[0], a[2205 * 2]);
}

TEST(OggDecoder, ReadsWholeFramesOnlyAndRefusesGarbage) {
  const std::vector<uint8_t>& ogg = chime_ogg();
  OggDecoder decoder(ogg.data(), ogg.size());
  int16_t three[3] = {0, 0, 0x1234};
  EXPECT_EQ(decoder.read(three, 3), 2);
  EXPECT_EQ(three[2], 0x1234);
  EXPECT_EQ(decoder.read(three, 1), 0);

  const std::vector<uint8_t> garbage(500, 0x11);
  testing::internal::CaptureStdout();
  OggDecoder refused(garbage.data(), garbage.size());
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(refused.valid);
  EXPECT_EQ(log.rfind("stb_vorbis_open_memory failed: ", 0), 0u) << log;
  EXPECT_EQ(refused.read(three, 2), 0);
  EXPECT_EQ(open_memory_decoder(garbage.data(), 3, 500), nullptr);
}

// A committed file of the source tree, or empty when the build does not name the sources.
std::vector<uint8_t> source_file(const std::string& relative) {
  const std::filesystem::path source = test_paths::source_folder();
  return source.empty() ? std::vector<uint8_t>{} : read_file((source / relative).string());
}

// Damaged headers: the first two claim a comment count and a vendor length far beyond the
// packet (the old decoder freed wild pointers on the one and allocated gigabytes on the other);
// the chime cut inside its headers must fail to open without leaking what the open allocated,
// from memory and from a file section alike. Bytes after the stream do not keep it from playing
// whole.
TEST(OggDecoder, DamagedHeadersAreRefusedAndTrailingBytesIgnored) {
  const std::vector<uint8_t>& chime = chime_ogg();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool opens;
  };
  std::vector<Case> cases = {
      {"comment count beyond the packet", source_file("fuzz/corpus/ogg/ogg_comment_count_crash.ogg"), false},
      {"vendor length beyond the packet", source_file("fuzz/corpus/ogg/ogg_vendor_length_blowup.ogg"), false},
      {"cut in the identification header", {chime.begin(), chime.begin() + 40}, false},
      {"cut in the setup header", {chime.begin(), chime.begin() + 1500}, false},
      {"bytes after the stream", chime, true},
  };
  cases.back().bytes.insert(cases.back().bytes.end(), 3000, 0x53);
  if (cases[0].bytes.empty()) GTEST_FAIL() << "the build folder names no source folder";
  const std::string path = temp_path("ogg_damaged.bin");
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    OggDecoder memory(c.bytes.data(), c.bytes.size());
    write_file(path, c.bytes);
    FileHandle handle(path, "r");
    OggDecoder section(handle, static_cast<uint32_t>(c.bytes.size()));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(memory.valid, c.opens) << c.what;
    EXPECT_EQ(section.valid, c.opens) << c.what;
    if (!c.opens) {
      EXPECT_NE(log.find("stb_vorbis_open_memory failed: "), std::string::npos) << c.what << log;
      EXPECT_NE(log.find("stb_vorbis_open_file_section failed: "), std::string::npos) << c.what << log;
      continue;
    }
    std::vector<int16_t> pcm(static_cast<size_t>(memory.sample_count) + 64);
    EXPECT_EQ(memory.read(pcm.data(), static_cast<int32_t>(pcm.size())), memory.sample_count) << c.what;
    EXPECT_EQ(section.read(pcm.data(), static_cast<int32_t>(pcm.size())), memory.sample_count) << c.what;
  }
}

// surround.ogg: 0.2 s of 44100 Hz 5.1 (oggenc -q 0), each channel a sine of amplitude 0.2: in
// Vorbis order front left 300 Hz, centre 640, front right 470, rear left 980, rear right 1150,
// LFE 60. Folded to stereo, each side is the sum of its four channels; the old decoder gave
// peaks of 1.7 to 6.3 here.
TEST(OggDecoder, SurroundStreamFoldsToStereo) {
  const std::vector<uint8_t> ogg = source_file("tools/content/fixtures/surround.ogg");
  if (ogg.empty()) GTEST_FAIL() << "the build folder names no source folder";
  OggDecoder decoder(ogg.data(), ogg.size());
  ASSERT_TRUE(decoder.valid);
  EXPECT_EQ(decoder.channels, 2);
  EXPECT_EQ(decoder.sample_rate, 44100u);
  constexpr int kFrames = 8820;
  EXPECT_EQ(decoder.sample_count, 2 * kFrames);
  std::vector<int16_t> pcm(2 * kFrames);
  ASSERT_EQ(decoder.read(pcm.data(), 2 * kFrames), 2 * kFrames);

  double error = 0.0;
  for (int i = 0; i < kFrames; ++i) {
    constexpr double kHertz[6] = {300, 640, 470, 980, 1150, 60};
    double channel[6];
    for (int c = 0; c < 6; ++c) channel[c] = 0.2 * std::sin(2 * M_PI * kHertz[c] * i / 44100.0);
    const double left = channel[0] + channel[1] + channel[3] + channel[5];
    const double right = channel[1] + channel[2] + channel[4] + channel[5];
    error += std::pow(pcm[2 * i] / 32768.0 - left, 2) + std::pow(pcm[2 * i + 1] / 32768.0 - right, 2);
  }
  // Coding at the lowest quality leaves an error of about 0.03 (each side carries about 0.28);
  // a wrong decode is off by more than the signal itself.
  EXPECT_LT(std::sqrt(error / (2 * kFrames)), 0.1);
}

}  // namespace
