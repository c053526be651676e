// The asset pack as the game starts with it: the tables checked, one image loaded from the file
// before the preload, the image preload, the sound bank (short entries decoded, long ones played
// as streams for a few blocks), and the shader entries.
//
// A real pack is 77 KB of tables before its first entry, too much for a fuzzer to mutate
// usefully, so the input describes the tables and the harness writes them:
//   u8  image offsets k (1 + value % 8), then k x u32: handle h gets offset h % k
//   u8  sound offsets s (value % 6), then s x u32: sound entries 0 .. s-1 (the rest are empty)
//   u8  shader offsets t (value % 4), then t x u32: shaders 0 .. t-1 (the rest are empty)
//   u32 image section size
//   the entries, placed right after the tables.
// An offset or size with its top bit clear is made to fall inside the entries (offsets modulo
// their length; the section runs to the end of the file); with the top bit set, the other 31
// bits are taken as they are, so packs the game must refuse are made too.
#include <algorithm>
#include <memory>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/files.h"
#include "runtime/platform/images.h"
#include "runtime/platform/mixer.h"
#include "runtime/platform/pack.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/sound_bank.h"
#include "runtime/platform/stream_thread.h"

namespace {

constexpr uint32_t kRawBit = 0x80000000u;
constexpr uint32_t kEntriesStart = static_cast<uint32_t>(kPackHeaderEnd);

std::vector<uint32_t> take_offsets(FuzzInput& in, size_t count, size_t entries) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t v = in.u32();
    out.push_back((v & kRawBit) != 0 ? (v & ~kRawBit) : kEntriesStart + v % static_cast<uint32_t>(entries + 1));
  }
  return out;
}

// A few blocks of a streamed sound, then its release, as the channels and the two audio threads
// would do it.
void play_stream(AudioSystem& audio, StreamedSound& sound, bool loop) {
  Voice* voice = sound.create_voice(audio);
  if (voice == nullptr) return;
  voice->set_loop(loop);
  voice->resume();
  float block[2 * 1024];
  for (int pass = 0; pass < 3; ++pass) {
    run_stream_pass(audio);
    mix_audio(audio, block, sizeof block);
  }
  voice->stop();
  voice->active.exchange(0);
  voice->release_requested.exchange(1);
  mix_audio(audio, block, sizeof block);  // hands it to the stream thread
  run_stream_pass(audio);                 // which destroys it
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  FuzzInput in(data, size);
  // The counts come first; the offsets are resolved against the entries' length at the end.
  const size_t image_count = 1 + in.u8() % 8;
  const auto image_bytes = in.bytes(4 * image_count);
  const size_t sound_count = in.u8() % 6;
  const auto sound_bytes = in.bytes(4 * sound_count);
  const size_t shader_count = in.u8() % 4;
  const auto shader_bytes = in.bytes(4 * shader_count);
  const uint32_t section = in.u32();
  const auto entries = in.rest();

  FuzzPackTables tables;
  FuzzInput images(image_bytes.data(), image_bytes.size());
  FuzzInput sounds(sound_bytes.data(), sound_bytes.size());
  FuzzInput shaders(shader_bytes.data(), shader_bytes.size());
  tables.images = take_offsets(images, image_count, entries.size());
  tables.sounds = take_offsets(sounds, sound_count, entries.size());
  tables.shaders = take_offsets(shaders, shader_count, entries.size());
  const uint32_t file_end = kEntriesStart + static_cast<uint32_t>(entries.size());
  tables.image_section_size = (section & kRawBit) != 0 ? (section & ~kRawBit)
                                                       : file_end - std::min(file_end, tables.images[0]);

  const MemoryFile file(build_fuzz_pack(tables, entries));
  AssetPack pack(file.path());
  if (!pack.ensure_tables()) return 0;

  {
    ImageStore store(pack);
    store.load(static_cast<int>(image_count) - 1)->upload_texture();  // from the file, before the preload
    store.preload(1);
  }
  if (!pack.valid()) return 0;  // refused by the preload

  {
    auto audio = std::make_unique<AudioSystem>(pack);
    audio->pool_wait_seconds = 0.0;
    SoundBank::load(*audio);
    for (int i = 0; i < kSoundBankSize; ++i) {
      if (auto* stream = dynamic_cast<StreamedSound*>(audio->bank.entry(i))) play_stream(*audio, *stream, i % 2 == 1);
    }
  }

  FileHandle handle;
  for (size_t i = 0; i < shader_count; ++i) {
    std::vector<uint8_t> vertex;
    std::vector<uint8_t> pixel;
    read_shader_entry(pack, handle, static_cast<int>(i), vertex, pixel);
  }
  return 0;
}
