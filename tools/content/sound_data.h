#pragma once
// Sound payloads for the pack's sound entries: WAV files made in code (tones for the demo,
// exact sample patterns and damaged headers for tests) and a small Ogg Vorbis file kept as a
// fixture, since no encoder is linked into the program.

#include <cstdint>
#include <string>
#include <vector>

class PackWriter;

// A WAV file laid out field by field, so tests can write headers the game must refuse.
struct WavLayout {
  uint16_t format_tag = 1;  // 1 integer PCM
  uint16_t channels = 1;
  uint32_t sample_rate = 44100;
  uint16_t block_align = 0;  // 0: channels x 2
  uint16_t bits_per_sample = 16;
  bool data_before_format = false;
  // A chunk of this many bytes ("LIST") between "fmt " and "data"; 0 writes none.
  uint32_t extra_chunk_bytes = 0;
  // Whether an odd-sized extra chunk is followed by RIFF's pad byte, as tag editors write it.
  bool pad_odd_chunk = false;
  // Leaves out the "data" chunk.
  bool without_data = false;
  // The size the "data" chunk claims; -1 gives the real size.
  int64_t claimed_data_size = -1;
  std::vector<int16_t> samples;  // interleaved
};

std::vector<uint8_t> make_wav(const WavLayout& layout);

// A sine tone of `frames` frames at `frequency` Hz, the same on every channel, with a short fade
// at both ends so it does not click.
std::vector<int16_t> tone_samples(double frequency, uint32_t sample_rate, uint16_t channels,
                                  uint32_t frames, double amplitude = 0.25);

// A WAV payload that is exactly `bytes` long (at least 44): a valid header and a ramp of
// samples, padded so that its size hits a threshold exactly.
std::vector<uint8_t> make_wav_of_size(uint32_t bytes, uint16_t channels = 2,
                                      uint32_t sample_rate = 44100);

// 0.3 s of two tones, stereo, 22050 Hz, Ogg Vorbis (tools/content/fixtures/chime.ogg).
const std::vector<uint8_t>& chime_ogg();

// Sound entries for demo content: a short blip of its own pitch for every effect entry
// (0..131), a streamed stereo music loop at 132 (the first music entry, "music01") and again at
// 152 ("music21", the demo area's song), a shorter mono copy of the tune, decoded at load, at each
// other song of `area_songs` (the songs the demo's areas play), the Ogg chime at 133 ("music02"),
// the wind loop at 134 ("music03"); the other music entries stay empty.
void add_demo_sounds(PackWriter& pack, const std::vector<int>& area_songs = {});

// The demo's music folder: one placeholder file per song, named as the bank's music entries, so
// that the music table lists the songs the demo plays.
bool write_demo_music_folder(const std::string& content_dir);
