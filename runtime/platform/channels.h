#pragma once
// The 64 channels: the whole audio interface of the event code. A channel owns at most one
// voice; playing on it replaces that voice. Sounds played during an update are created silent
// and their channels marked, and resume_marked_channels starts them all together after the
// update, so they begin in the same audio block. Main thread only.
//
// Channel numbers are 0..63, and -1 asks for the first free channel where a play allows it.
// Numbers outside that range, bank indexes outside 1..200 or naming an empty entry, and NaN
// levels are ignored: the channel is left as it was.

#include <cstdint>
#include <span>
#include <string>

class AudioSystem;
class SoundEntry;
class Voice;

constexpr int kChannelCount = 64;
constexpr int kAnyFreeChannel = -1;

struct Channel {
  bool locked = false;  // never taken as free, skipped when a busy channel must be reused
  bool marked = false;  // its voice starts at the next resume_marked_channels
  Voice* voice = nullptr;

  // Replaces the channel's voice by a new, silent voice of the entry.
  void play(AudioSystem& audio, SoundEntry* entry, bool loop);
  // Not locked, and no live voice that is playing or waiting to start.
  bool is_free() const;
};

// Hands the voice back to the thread that destroys it; the caller forgets it.
void release_voice(Voice* voice);

void play_sound_on_channel(AudioSystem& audio, SoundEntry* entry, int channel, bool loop);
// index is 1-based (1..200).
void play_sound_by_index(AudioSystem& audio, int index, int channel, bool loop);
void play_sound_by_index_marked(AudioSystem& audio, int index, int channel, bool loop);
void play_sound_by_name(AudioSystem& audio, const std::string& name, int channel, bool loop);
// The 0-based bank index of a music entry by its name (letter case ignored), or -1.
int sound_index_by_name(const std::string& name);
// The names of the music entries 132..199 in order, as the game's content names them; until
// content supplies them, the entries answer to "music01" .. "music68".
void set_music_names(std::span<const std::string> names);

bool is_channel_playing(const AudioSystem& audio, int channel);
void mark_channel(AudioSystem& audio, int channel);
void resume_marked_channels(AudioSystem& audio);
void pause_channel(AudioSystem& audio, int channel);
void pause_all_channels(AudioSystem& audio);
void stop_all_channels(AudioSystem& audio);
void set_channel_volume(AudioSystem& audio, int channel, double decibels);
void set_channel_pan(AudioSystem& audio, int channel, double decibels);
void set_channel_frequency(AudioSystem& audio, int channel, double multiplier);
void set_channel_locked(AudioSystem& audio, int channel, bool locked);
// Every channel as at start-up: unlocked, unmarked and without a voice (a voice it held is
// released), the reuse of busy channels from channel 0 again, no play yet. The sound bank's load
// starts the game's channels here; a test binary starts each case here.
void reset_channels(AudioSystem& audio);

// The same operations on the game's audio system, for event code.
void play_sound_by_index(int index, int channel, bool loop);
void play_sound_by_index_marked(int index, int channel, bool loop);
void play_sound_by_name(const std::string& name, int channel, bool loop);
bool is_channel_playing(int channel);
void mark_channel(int channel);
void resume_marked_channels();
void pause_channel(int channel);
void pause_all_channels();
void stop_all_channels();
void set_channel_volume(int channel, double decibels);
void set_channel_pan(int channel, double decibels);
void set_channel_frequency(int channel, double multiplier);
void set_channel_locked(int channel, bool locked);
// 1-based channel of the last play on the first free channel; -1 once the bank has loaded.
int last_free_channel();
