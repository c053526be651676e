#pragma once
// The one audio output device: 32-bit float, stereo, 44100 Hz, through SDL's audio device. SDL
// calls the mixer on its own thread once per device period. The drivers are tried in a fixed
// order, with SDL's "dummy" driver (silence, no sound card needed) as the last resort, so the
// game runs on machines without sound.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class AudioSystem;
struct SDL_Thread;

struct AudioDevice {
  uint32_t id = 0;  // SDL device id, 0 while closed
  std::string backend;
  SDL_Thread* stream_thread = nullptr;
  std::atomic<bool> started{false};
  std::atomic<bool> callback_seen{false};  // the device thread has raised its priority

  // Counted in passes (clock_audio_by_passes): the main thread mixes each pass's share of sound
  // and streams, and the device's callback only plays what the passes queued.
  std::atomic<bool> pass_clocked{false};
  std::vector<float> pass_block;  // one pass's mix
  std::vector<float> queue;       // mixed and not yet played, a ring; the device lock guards it
  size_t queue_start = 0;
  size_t queue_size = 0;
  uint64_t pass_frames_owed = 0;  // output frames times the pass rate not yet mixed
};

constexpr int kOutputChannels = 2;
constexpr int kOutputBytesPerFrame = kOutputChannels * static_cast<int>(sizeof(float));
// The null backend: always present in SDL, needs no hardware.
inline constexpr const char* kNullBackend = "dummy";

// The drivers to try, in order: SDL_AUDIODRIVER when it names one SDL has (so a user or a test
// can choose), else the desktop sound servers and ALSA that SDL was built with; then the null
// backend.
std::vector<std::string> audio_backends();

// Opens the first backend that works from `backends`, starts it and the stream thread. False
// (nothing left open) when none works; the log then ends with "Did not find backend".
bool open_audio_device(AudioSystem& audio, const std::vector<std::string>& backends);
// The game's device: on failure shows the error box and ends the process with exit code 1.
void open_audio_device();

// A scripted run must play the same on a fast and a slow machine, alone or beside other work, yet
// the logic asks whether a channel still plays, and which channel is free, and those follow how
// far the mixer has got. This makes the sound advance by the passes instead of by the device's
// clock: the stream thread ends, and from now on each mix_audio_pass (one per pass) refills the
// streams and mixes exactly one pass's share of output frames on the calling thread, then queues
// it for the device, which plays it as it can (silence when the queue runs dry; a pass that finds
// the queue full is not heard). A full voice pool no longer waits for the device to free a slot.
void clock_audio_by_passes(AudioSystem& audio);
// One pass's share of sound at `rate` passes per second (the output rate's frames over the
// passes, none lost to rounding). Does nothing until the audio is clocked by passes.
void mix_audio_pass(AudioSystem& audio, int rate);

// Stops every channel, ends the stream thread and closes the device. Safe to call when the
// device never opened.
void close_audio(AudioSystem& audio);
void close_audio();

[[noreturn]] void fatal_audio_error();
// Messages of the audio library, as "Audio: <message>" lines.
void audio_log_callback(const char* message);
// SDL's playback callback; `user` is the AudioSystem.
void audio_data_callback(void* user, uint8_t* stream, int bytes);
