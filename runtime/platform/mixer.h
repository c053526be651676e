#pragma once
// The mixer, run on the audio device's thread once per device period: every active voice of
// the sample pool, then of the stream pool, each in slot order, is added into the block with its
// gain, the master volume and its pan; voices whose rate differs from the output rate are
// resampled by linear blending; the sum is clamped to [-1, 1]. It takes no lock and allocates
// nothing. Released sample voices are destroyed here; released stream voices are handed to the
// stream thread, which owns their decoder and file.

#include <cstddef>

class AudioSystem;

// Fills `bytes` bytes (interleaved stereo floats) of `out`.
void mix_audio(AudioSystem& audio, float* out, size_t bytes);
