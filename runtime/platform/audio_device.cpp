#include "runtime/platform/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "runtime/platform/audio_system.h"
#include "runtime/platform/log.h"
#include "runtime/platform/mixer.h"

namespace {

constexpr int kRate = static_cast<int>(kOutputRate);
// The format codes the log reports, in the numbering the game's logs have always used.
constexpr int kFormatCodeFloat32 = 5;

int format_code(SDL_AudioFormat format) {
  switch (format) {
    case AUDIO_U8: return 1;
    case AUDIO_S16SYS: return 2;
    case AUDIO_S32SYS: return 4;
    case AUDIO_F32SYS: return kFormatCodeFloat32;
    default: return 0;
  }
}

bool sdl_has_driver(const std::string& name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    if (name == SDL_GetAudioDriver(i)) return true;
  }
  return false;
}

void log_backend(const char* prefix, const std::string& name) {
  log_write_cstring(prefix);
  log_write_string(name);
  log_write_char('\n');
}

void log_init_line(const SDL_AudioSpec& have) {
  log_write_cstring("Audio init: ");
  const int numbers[] = {kFormatCodeFloat32, kOutputChannels, kRate, 0, 0,
                         have.channels, have.freq, format_code(have.format),
                         // What the mixer is handed: SDL converts to the requested format.
                         kFormatCodeFloat32, kOutputChannels, kRate,
                         have.samples,
                         // SDL asks for one buffer per callback.
                         1};
  bool first = true;
  for (int n : numbers) {
    if (!first) log_write_char(' ');
    log_write_int(n);
    first = false;
  }
  log_write_char('\n');
}

// The slowest pass rate a block of one pass's sound is sized for.
constexpr int kSlowestPassRate = 30;
// Sound counted in passes is queued for at most a quarter of a second ahead of the device.
constexpr int kQueuedFractionOfSecond = 4;

// Moves queued sound into the device's buffer of `floats` floats, silence after it runs dry.
void play_queued_passes(AudioDevice& device, float* out, size_t floats) {
  const size_t taken = std::min(floats, device.queue_size);
  for (size_t i = 0; i < taken; ++i) out[i] = device.queue[(device.queue_start + i) % device.queue.size()];
  std::fill(out + taken, out + floats, 0.0f);
  if (taken > 0) device.queue_start = (device.queue_start + taken) % device.queue.size();
  device.queue_size -= taken;
}

}  // namespace

std::vector<std::string> audio_backends() {
  std::vector<std::string> backends;
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  if (chosen != nullptr && *chosen != '\0' && sdl_has_driver(chosen)) {
    backends.emplace_back(chosen);
  } else {
    for (const char* name : {"pipewire", "pulseaudio", "alsa"}) {
      if (sdl_has_driver(name)) backends.emplace_back(name);
    }
  }
  if (backends.empty() || backends.back() != kNullBackend) backends.emplace_back(kNullBackend);
  return backends;
}

bool open_audio_device(AudioSystem& audio, const std::vector<std::string>& backends) {
  // Opened once per run; a second call replaces the device rather than leaking a thread.
  if (audio.device.id != 0) close_audio(audio);
  audio.master_volume.exchange(1.0f);
  log_write_cstring("Opening audio device\n");
  audio.quit_requested.exchange(0);
  audio.device.stream_thread = nullptr;

  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kOutputChannels;
  want.samples = 0;  // the driver's default buffer
  want.callback = &audio_data_callback;
  want.userdata = &audio;

  SDL_AudioSpec have{};
  SDL_AudioDeviceID id = 0;
  std::string backend;
  for (const std::string& name : backends) {
    if (SDL_AudioInit(name.c_str()) != 0) {
      audio_log_callback(SDL_GetError());
      log_backend("Skipping ", name);
      continue;
    }
    // No changes allowed: SDL converts to float stereo 44100 Hz if the hardware differs.
    id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
      audio_log_callback(SDL_GetError());
      log_backend("Skipping 2nd ", name);
      SDL_AudioQuit();
      continue;
    }
    backend = name;
    break;
  }
  if (id == 0) {
    log_write_cstring("Did not find backend\n");
    return false;
  }
  log_backend("Found backend: ", backend);
  log_init_line(have);

  audio.device.id = id;
  audio.device.backend = backend;
  audio.device.callback_seen.store(false);
  SDL_PauseAudioDevice(id, 0);
  if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_PLAYING) {
    log_write_cstring("Failed to start playback device.\n");
    SDL_CloseAudioDevice(id);
    SDL_AudioQuit();
    audio.device.id = 0;
    return false;
  }
  audio.device.started.store(true);
  // Sound clocked by the passes refills its streams on the passes' thread.
  if (audio.device.pass_clocked.load()) return true;
  audio.device.stream_thread = SDL_CreateThread(&stream_thread_main, "Stream thread", &audio);
  if (audio.device.stream_thread == nullptr) {
    // Sounds decoded at load still play; streamed ones stay silent.
    log_write_cstring("Could not start the stream thread: ");
    log_write_cstring(SDL_GetError());
    log_write_char('\n');
  }
  return true;
}

void clock_audio_by_passes(AudioSystem& audio) {
  AudioDevice& device = audio.device;
  if (device.pass_clocked.load()) return;
  if (device.stream_thread != nullptr) {
    audio.quit_requested.exchange(1);
    audio.stream_signal.broadcast();
    SDL_WaitThread(device.stream_thread, nullptr);
    device.stream_thread = nullptr;
    audio.quit_requested.exchange(0);
  }
  // The slowest pass rate is the limiter's 60; a block for 30 leaves room to spare.
  device.pass_block.assign(static_cast<size_t>(kRate / kSlowestPassRate + 1) * kOutputChannels, 0.0f);
  device.queue.assign(static_cast<size_t>(kRate / kQueuedFractionOfSecond) * kOutputChannels, 0.0f);
  device.queue_start = 0;
  device.queue_size = 0;
  device.pass_frames_owed = 0;
  // A callback mixing right now finishes before the passes take over.
  if (device.id != 0) SDL_LockAudioDevice(device.id);
  device.pass_clocked.store(true);
  if (device.id != 0) SDL_UnlockAudioDevice(device.id);
  audio.pool_wait_seconds = 0.0;
}

void mix_audio_pass(AudioSystem& audio, int rate) {
  AudioDevice& device = audio.device;
  if (!device.pass_clocked.load() || rate <= 0) return;
  device.pass_frames_owed += kOutputRate;
  const size_t room = device.pass_block.size() / kOutputChannels;
  const size_t frames = std::min<size_t>(device.pass_frames_owed / static_cast<uint64_t>(rate), room);
  device.pass_frames_owed -= frames * static_cast<uint64_t>(rate);
  run_stream_pass(audio);
  mix_audio(audio, device.pass_block.data(), frames * kOutputBytesPerFrame);
  if (device.id == 0) return;
  SDL_LockAudioDevice(device.id);
  const size_t floats = std::min(frames * kOutputChannels, device.queue.size() - device.queue_size);
  for (size_t i = 0; i < floats; ++i) {
    device.queue[(device.queue_start + device.queue_size + i) % device.queue.size()] = device.pass_block[i];
  }
  device.queue_size += floats;
  SDL_UnlockAudioDevice(device.id);
}

void open_audio_device() {
  AudioSystem& audio = audio_system();
  if (!open_audio_device(audio, audio_backends())) fatal_audio_error();
}

void close_audio(AudioSystem& audio) {
  stop_all_channels(audio);
  audio.quit_requested.exchange(1);
  audio.stream_signal.broadcast();
  if (audio.device.stream_thread != nullptr) {
    SDL_WaitThread(audio.device.stream_thread, nullptr);
    audio.device.stream_thread = nullptr;
  }
  if (audio.device.id != 0) {
    // Closing waits for the device thread, so the mixer has run for the last time after this.
    SDL_CloseAudioDevice(audio.device.id);
    SDL_AudioQuit();
    audio.device.id = 0;
  }
  audio.device.started.store(false);
}

void close_audio() { close_audio(audio_system()); }

void fatal_audio_error() {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Audio error",
                           "Could not open audio device. Ensure that at least 1 audio device is enabled.",
                           nullptr);
  std::exit(1);
}

void audio_log_callback(const char* message) {
  log_write_cstring("Audio: ");
  log_write_cstring(message != nullptr ? message : "");
  log_write_char('\n');
}

void audio_data_callback(void* user, uint8_t* stream, int bytes) {
  auto& audio = *static_cast<AudioSystem*>(user);
  if (!audio.device.callback_seen.exchange(true)) {
    // The device thread must never wait behind the game; failure (no rights) is harmless.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
  }
  if (audio.device.pass_clocked.load()) {
    // The passes mix; this plays what they queued (SDL holds the device lock around the call).
    play_queued_passes(audio.device, reinterpret_cast<float*>(stream), static_cast<size_t>(std::max(bytes, 0)) / sizeof(float));
    return;
  }
  mix_audio(audio, reinterpret_cast<float*>(stream), static_cast<size_t>(std::max(bytes, 0)));
}
