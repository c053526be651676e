/*
 * Checks how sound entries become bank slots, first one at a time and then from a whole pack.
 * load_one writes an encoded entry to a temporary file, loads it into slot 0 and verifies the
 * final file position, so the tests built on it check that too. The last test writes a pack and
 * runs SoundBank::load over it.
 */
#include "runtime/platform/sound_bank.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/audio_test_support.h"
#include "tools/content/pack_writer.h"
#include "tools/content/sound_data.h"

namespace sound_bank_test {

using audio_test::temp_path;
using audio_test::TestAudio;
using audio_test::write_file;

// Stored low byte first, as 00 EE FF C0, right behind the entry.
constexpr uint32_t kEndMarker = 0xC0FFEE00;

// One sound entry followed by a marker, loaded through load_sound_entry; the file must be left
// exactly after the entry, at the marker.
SoundEntry* load_one(AudioSystem& audio, uint32_t type, const std::vector<uint8_t>& payload,
                     std::string* log = nullptr) {
  std::vector<uint8_t> bytes = encode_sound_entry(type, payload);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(kEndMarker >> shift));
  const std::string path = temp_path("entry.bin");
  write_file(path, bytes);
  FileHandle file(path, "r");
  // Loading logs to stdout, so the capture must surround the call for tests to compare messages.
  testing::internal::CaptureStdout();
  load_sound_entry(audio, 0, file);
  const std::string captured = testing::internal::GetCapturedStdout();
  if (log != nullptr) *log = captured;
  uint32_t marker = 0;
  EXPECT_EQ(file.read(&marker, 4), 4u);
  EXPECT_EQ(marker, kEndMarker) << "type " << type << " size " << payload.size();
  // The bank keeps ownership: the pointer is good only while the audio object lives and slot 0 is
  // not replaced.
  return audio.bank.entries[0].get();
}

// Zeros after the Ogg stream bring the payload to an exact size on either side of the threshold;
// decoding must still find sound in it.
std::vector<uint8_t> padded(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size, 0);
  return bytes;
}

TEST(SoundBank, LongEntriesStreamAndShortOnesDecodeAtLoad) {
  struct Case {
    uint32_t type;
    std::vector<uint8_t> payload;
    bool streams;
  };
  // Each pair sits at a threshold and one byte above it: 314572 for type 1, 524288 for the others.
  // The type 3 payloads are filler that does not decode, so the short one must yield an empty
  // sample.
  const Case cases[] = {
      {1, make_wav_of_size(314572), false},
      {1, make_wav_of_size(314573), true},
      {2, padded(chime_ogg(), 524288), false},
      {2, padded(chime_ogg(), 524289), true},
      {3, std::vector<uint8_t>(524288, 1), false},
      {3, std::vector<uint8_t>(524289, 1), true},
  };
  for (const Case& c : cases) {
    // A fresh audio object per case, so an entry from the previous case cannot be mistaken for
    // this one.
    TestAudio t;
    std::string log;
    SoundEntry* entry = load_one(*t.audio, c.type, c.payload, &log);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(dynamic_cast<StreamedSound*>(entry) != nullptr, c.streams)
        << "type " << c.type << " size " << c.payload.size();
    if (auto* streamed = dynamic_cast<StreamedSound*>(entry)) {
      // Four bytes of type and four of size come before the payload.
      EXPECT_EQ(streamed->offset, 8);
      EXPECT_EQ(streamed->size, c.payload.size());
    }
    if (c.type == 3 && !c.streams) {
      EXPECT_EQ(log, "Could not load sound\n");
      EXPECT_EQ(static_cast<Sample*>(entry)->sample_count, 0);
    }
    if (c.type == 2 && !c.streams) {
      EXPECT_GT(static_cast<Sample*>(entry)->sample_count, 0);
    }
  }
}

TEST(SoundBank, StereoWavDecodesToScaledFloats) {
  TestAudio t;
  WavLayout w;
  w.channels = 2;
  w.sample_rate = 22050;
  w.samples = {-32768, 32767, 0, 16384, -1, 1};
  auto* sample = dynamic_cast<Sample*>(load_one(*t.audio, 1, make_wav(w)));
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->sample_count, 6);
  EXPECT_EQ(sample->channels, 2);
  EXPECT_EQ(sample->sample_rate, 22050u);
  // Exact comparison works because dividing a 16-bit value by 32768, a power of two, loses nothing
  // in a float: 16384 gives 0.5.
  const float expected[] = {-1.0f, 32767 / 32768.0f, 0.0f, 0.5f, -1 / 32768.0f, 1 / 32768.0f};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(sample->data[i], expected[i]) << i;
}

TEST(SoundBank, EmptyAndDamagedEntriesPlayAsNothingOrSilence) {
  TestAudio t;
  EXPECT_EQ(load_one(*t.audio, 0, {}), nullptr);  // the kind alone: 4 bytes, no size

  WavLayout bad;
  bad.bits_per_sample = 8;
  bad.samples = {1, 2, 3};
  std::string log;
  auto* sample = dynamic_cast<Sample*>(load_one(*t.audio, 1, make_wav(bad), &log));
  ASSERT_NE(sample, nullptr);
  // The decoder reports its own reason first, then the bank adds the general message.
  EXPECT_EQ(log, "WAV: Invalid sample size\nCould not load sound\n");
  Voice* voice = sample->create_voice(*t.audio);
  voice->resume();
  // With no samples to play, resuming leaves the voice stopped.
  EXPECT_EQ(voice->get_state(), VoiceState::stopped);
}

TEST(SoundBank, LoadReadsTheWholeSectionOfAPack) {
  PackWriter writer;
  WavLayout beep;
  beep.samples = {1000, 2000, 3000};
  // Slots 0 and 199 are the two ends of the bank. The 400000-byte WAV is over the 314572 limit, so
  // it must stream.
  writer.set_sound(0, 1, make_wav(beep));
  writer.set_sound(5, 2, chime_ogg());
  writer.set_sound(199, 1, make_wav_of_size(400000));
  const std::string path = temp_path("bank_pack.dat");
  ASSERT_TRUE(writer.write(path));

  TestAudio t(path);
  AudioSystem& audio = *t.audio;
  // Any value other than -1 would do; it makes the channel reset at the end of load visible.
  audio.last_free_channel = 7;
  testing::internal::CaptureStdout();
  SoundBank::load(audio);
  const std::string log = testing::internal::GetCapturedStdout();
  // The elapsed time varies, so only the start of the line is compared; rfind with position 0
  // tests for a prefix.
  EXPECT_EQ(log.rfind("Sound bank took ", 0), 0u) << log;
  EXPECT_EQ(audio.master_volume.load(), kBankMasterVolume);
  EXPECT_EQ(audio.last_free_channel, -1);

  auto* first = dynamic_cast<Sample*>(audio.bank.entry(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->sample_count, 3);
  EXPECT_EQ(first->data[2], 3000 / 32768.0f);
  EXPECT_NE(dynamic_cast<Sample*>(audio.bank.entry(5)), nullptr);
  EXPECT_NE(dynamic_cast<StreamedSound*>(audio.bank.entry(199)), nullptr);
  int present = 0;
  // Each comparison adds 0 or 1, so the sum counts filled slots and shows that the other 197
  // stayed null.
  for (const auto& entry : audio.bank.entries) present += entry != nullptr;
  EXPECT_EQ(present, 3);
  std::remove(path.c_str());
}

}  // namespace
