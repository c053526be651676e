#include "fuzz/sound_fuzz_support.h"

#include <algorithm>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/files.h"
#include "runtime/platform/pack.h"
#include "runtime/platform/sound_bank.h"

namespace {

// Enough to reach every part of a small damaged stream, little enough to keep runs short.
constexpr int32_t kMaxSamplesPerDecoder = 1 << 20;
constexpr size_t kBytesAround = 37;  // other entries before and after the payload in the file

std::vector<int16_t> decode(SoundDecoder& decoder, int32_t limit) {
  std::vector<int16_t> out;
  int16_t block[4096];
  while (static_cast<int32_t>(out.size()) < limit) {
    const int32_t got = decoder.read(block, 4096 - 1);  // an odd count: whole frames only
    if (got <= 0) break;
    fuzz_check(got < 4096, "a read delivers at most what was asked");
    out.insert(out.end(), block, block + got);
  }
  return out;
}

void append_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

}  // namespace

void fuzz_sound_payload(SoundFormat format, std::span<const uint8_t> payload) {
  const auto type = static_cast<int32_t>(format);
  const auto size = static_cast<uint32_t>(payload.size());
  std::vector<uint8_t> file_bytes(kBytesAround, 0x4F);
  file_bytes.insert(file_bytes.end(), payload.begin(), payload.end());
  file_bytes.insert(file_bytes.end(), kBytesAround, 0x53);
  const MemoryFile file(file_bytes);

  const auto memory = open_memory_decoder(payload.data(), type, size);
  FileHandle handle(file.path(), "r");
  handle.seek(static_cast<int64_t>(kBytesAround), SEEK_SET);
  const auto section = open_stream_decoder(handle, type, size);
  fuzz_check(memory != nullptr && section != nullptr, "both decoders exist for this kind");
  fuzz_check(memory->valid == section->valid, "memory and file section agree on validity");
  if (memory->valid) {
    fuzz_check(memory->sample_count == section->sample_count && memory->channels == section->channels &&
                   memory->sample_rate == section->sample_rate,
               "memory and file section agree on the format");
    fuzz_check(memory->channels >= 1 && memory->channels <= 2, "one or two channels are delivered");
    fuzz_check(decode(*memory, kMaxSamplesPerDecoder) == decode(*section, kMaxSamplesPerDecoder),
               "memory and file section decode alike");
    // A loop's rewind, a seek into the middle and one past the end.
    for (const double seconds : {0.0, 0.05, 1e9}) {
      memory->seek(seconds);
      section->seek(seconds);
      fuzz_check(decode(*memory, 8192) == decode(*section, 8192), "memory and file section seek alike");
    }
  }

  // As a bank entry, decoded at load (the size keeps it under the streaming thresholds).
  std::vector<uint8_t> entry;
  append_u32(entry, static_cast<uint32_t>(type));
  append_u32(entry, size);
  entry.insert(entry.end(), payload.begin(), payload.end());
  const MemoryFile entry_file(entry);
  static AssetPack no_pack("/nonexistent/Assets.dat");
  static AudioSystem audio(no_pack);
  FileHandle entry_handle(entry_file.path(), "r");
  load_sound_entry(audio, 0, entry_handle);
  if (const auto* sample = dynamic_cast<const Sample*>(audio.bank.entry(0))) {
    fuzz_check(sample->sample_count >= 0 && sample->sample_count <= kMaxDecodedSamples, "a sample's length is bounded");
  }
}
