/*
 * Turns requests made by channel number, bank index or music name into voices, and passes level
 * changes on to those voices. The play functions lead to play_sound_on_channel, which settles the
 * channel and lets Channel::play swap the voice. Level setters go through live_voice, so a stopped
 * voice is left alone. Gain, pan and frequency are kept in the voice and end with it, while the
 * lock and the mark belong to the channel. A released voice must not be touched again through the
 * channel.
 */
#include "runtime/platform/channels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "runtime/platform/audio_system.h"
#include "runtime/platform/log.h"

namespace {

// 0-based bank index, so "music01" is entry 132 here but 133 for play_sound_by_index. With 68
// names the last one is entry 199.
constexpr int kFirstMusicEntry = 132;
constexpr int kMusicEntryCount = 68;
constexpr double kMaxFrequency = 4.0;

bool valid_channel(int channel) { return channel >= 0 && channel < kChannelCount; }

// The channel's voice when it is still the channel's live voice.
Voice* live_voice(AudioSystem& audio, int channel) {
  // A paused voice still counts as live, so its levels can be changed before it resumes.
  if (!valid_channel(channel)) return nullptr;
  Voice* voice = audio.channels[channel].voice;
  return voice != nullptr && voice->stopped.load() == 0 ? voice : nullptr;
}

std::vector<std::string> default_music_names() {
  std::vector<std::string> names;
  for (int i = 1; i <= kMusicEntryCount; ++i) {
    names.push_back(i < 10 ? "music0" + std::to_string(i) : "music" + std::to_string(i));
  }
  return names;
}

std::vector<std::string>& music_names() {
  // Built on first use and then shared. The reference lets set_music_names change the table in
  // place.
  static std::vector<std::string> names = default_music_names();
  return names;
}

// Folds only A to Z. The size test must come first, because this std::equal form reads as many
// characters from b as a has.
bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

// The release request goes last: once it is set, the thread that destroys voices may end this one,
// so nothing may use the pointer afterwards.
void release_voice(Voice* voice) {
  voice->stop();
  voice->active.exchange(0);
  voice->release_requested.exchange(1);
}

void Channel::play(AudioSystem& audio, SoundEntry* entry, bool loop) {
  // Clearing the mark keeps an earlier request from starting the new voice. The old voice is given
  // up before the new one is made, so a failed creation leaves the channel empty.
  marked = false;
  if (voice != nullptr) {
    release_voice(voice);
    voice = nullptr;
  }
  voice = entry != nullptr ? entry->create_voice(audio) : nullptr;
  if (voice == nullptr) {
    log_write_cstring("Ignored play");
    log_write_char('\n');
    return;
  }
  voice->gain.exchange(1.0f);
  voice->set_pan(0.0f);
  // The step needs working out again only when the frequency really changes.
  if (voice->frequency.load() != 1.0f) {
    voice->frequency.exchange(1.0f);
    voice->update_step();
  }
  voice->set_loop(loop);
}

// A stopped voice leaves the channel free even if it is marked. A paused, unmarked one does too,
// so an automatic play may replace it and its position is lost.
bool Channel::is_free() const {
  if (locked) return false;
  if (voice == nullptr || voice->stopped.load() != 0) return true;
  return !marked && voice->get_state() != VoiceState::playing;
}

void play_sound_on_channel(AudioSystem& audio, SoundEntry* entry, int channel, bool loop) {
  if (entry == nullptr) return;  // names no sound: nothing changes
  if (channel != kAnyFreeChannel && !valid_channel(channel)) return;
  if (channel == kAnyFreeChannel) {
    int chosen = -1;
    for (int k = 0; k < kChannelCount; ++k) {
      if (audio.channels[k].is_free()) {
        chosen = k;
        // Wraps at the end: choosing channel 63 puts the cursor at 0.
        audio.channel_cursor = (k + 1) % kChannelCount;
        break;
      }
    }
    if (chosen == -1) {
      // Every channel is busy: take the next unlocked one in rotation.
      for (int i = 0; i < kChannelCount; ++i) {
        // The modulo visits each channel once from the cursor: from 60 it tries 60 to 63, then 0
        // to 59.
        const int k = (audio.channel_cursor + i) % kChannelCount;
        if (!audio.channels[k].locked) {
          chosen = k;
          audio.channel_cursor = k;
          break;
        }
      }
    }
    if (chosen == -1) return;  // all locked
    channel = chosen;
    // Updated only for an automatic choice; a play on a given channel leaves it alone.
    audio.last_free_channel = channel + 1;
  }
  audio.channels[channel].play(audio, entry, loop);
  // Set even when no voice could be made. A mark on such an empty channel does not make it busy,
  // since is_free looks at the missing voice first.
  audio.last_played_channel = &audio.channels[channel];
}

void play_sound_by_index(AudioSystem& audio, int index, int channel, bool loop) {
  if (index < 1 || index > kSoundBankSize) return;
  play_sound_on_channel(audio, audio.bank.entry(index - 1), channel, loop);
}

void play_sound_by_index_marked(AudioSystem& audio, int index, int channel, bool loop) {
  // Cleared first, so that a refused play cannot mark the channel of an earlier one.
  audio.last_played_channel = nullptr;
  play_sound_by_index(audio, index, channel, loop);
  if (audio.last_played_channel != nullptr) audio.last_played_channel->marked = true;
}

void play_sound_by_name(AudioSystem& audio, const std::string& name, int channel, bool loop) {
  log_write_cstring("Load music: ");
  log_write_string(name);
  log_write_char('\n');
  const int index = sound_index_by_name(name);
  if (name.empty() || index == -1) {
    log_write_cstring("Invalid name: ");
    log_write_string(name);
    log_write_char('\n');
    return;
  }
  // The index found by name is already 0-based, so nothing is subtracted here.
  play_sound_on_channel(audio, audio.bank.entry(index), channel, loop);
}

int sound_index_by_name(const std::string& name) {
  if (name.empty()) return -1;
  const auto& names = music_names();
  for (size_t i = 0; i < names.size(); ++i) {
    if (same_name(names[i], name)) return kFirstMusicEntry + static_cast<int>(i);
  }
  return -1;
}

void set_music_names(std::span<const std::string> names) {
  auto& table = music_names();
  // Starting again from the defaults means a short list leaves the remaining entries with their
  // "musicNN" names, and an empty list restores them all. Names past the 68th are ignored.
  table = default_music_names();
  for (size_t i = 0; i < names.size() && i < table.size(); ++i) table[i] = names[i];
}

bool is_channel_playing(const AudioSystem& audio, int channel) {
  if (!valid_channel(channel)) return false;
  const Channel& c = audio.channels[channel];
  if (c.voice == nullptr || c.voice->stopped.load() != 0) return false;
  // A marked voice counts as playing although it is still silent.
  return c.marked || c.voice->get_state() == VoiceState::playing;
}

void mark_channel(AudioSystem& audio, int channel) {
  if (valid_channel(channel)) audio.channels[channel].marked = true;
}

void resume_marked_channels(AudioSystem& audio) {
  for (Channel& c : audio.channels) {
    if (!c.marked) continue;
    c.marked = false;
    if (c.voice != nullptr) c.voice->resume();
  }
}

void pause_channel(AudioSystem& audio, int channel) {
  if (!valid_channel(channel)) return;
  // Dropping the mark cancels a start that is still pending; such a voice is not playing yet and
  // needs no pause.
  audio.channels[channel].marked = false;
  Voice* voice = live_voice(audio, channel);
  if (voice != nullptr && voice->get_state() == VoiceState::playing) voice->paused.exchange(1);
}

void pause_all_channels(AudioSystem& audio) {
  for (int c = 0; c < kChannelCount; ++c) pause_channel(audio, c);
}

// Locks survive this; reset_channels is what clears them.
void stop_all_channels(AudioSystem& audio) {
  for (Channel& c : audio.channels) {
    c.marked = false;
    if (c.voice != nullptr) {
      release_voice(c.voice);
      c.voice = nullptr;
    }
  }
}

void reset_channels(AudioSystem& audio) {
  stop_all_channels(audio);
  for (Channel& c : audio.channels) c.locked = false;
  audio.last_free_channel = -1;
  audio.channel_cursor = 0;
  audio.last_played_channel = nullptr;
}

void set_channel_volume(AudioSystem& audio, int channel, double decibels) {
  if (std::isnan(decibels)) return;
  Voice* voice = live_voice(audio, channel);
  if (voice == nullptr) return;
  // 0 dB gives 1, -20 dB gives 0.1, and minus infinity gives 0.
  const float gain = std::pow(10.0f, static_cast<float>(decibels) / 20.0f);
  // No upper limit, but a finite one: an infinite gain times a silent sample is NaN.
  voice->gain.exchange(std::clamp(gain, 0.0f, std::numeric_limits<float>::max()));
}

void set_channel_pan(AudioSystem& audio, int channel, double decibels) {
  if (std::isnan(decibels)) return;
  Voice* voice = live_voice(audio, channel);
  if (voice == nullptr) return;
  // The sign picks the side and the size sets how far the other side drops. At -6 dB side is about
  // 0.501 and balance about -0.499, which leaves the left at full level and the right at 0.501.
  const float side = std::pow(10.0f, -std::fabs(static_cast<float>(decibels)) / 20.0f);
  const float balance = decibels <= 0 ? side - 1.0f : 1.0f - side;
  voice->set_pan(std::clamp(balance, -1.0f, 1.0f));
}

void set_channel_frequency(AudioSystem& audio, int channel, double multiplier) {
  if (std::isnan(multiplier)) return;
  // NaN has to be turned away before this, since clamp would let it through. Clamping as a double
  // also keeps huge values from overflowing the float.
  const float f = static_cast<float>(std::clamp(multiplier, 0.0, kMaxFrequency));
  Voice* voice = live_voice(audio, channel);
  if (voice == nullptr || f == voice->frequency.load()) return;
  voice->frequency.exchange(f);
  voice->update_step();
}

void set_channel_locked(AudioSystem& audio, int channel, bool locked) {
  // A lock only keeps the channel out of the automatic choice; a play that names it still replaces
  // its voice.
  if (valid_channel(channel)) audio.channels[channel].locked = locked;
}

// ---- on the game's audio system ---------------------------------------------------------------

void play_sound_by_index(int index, int channel, bool loop) {
  // These overloads keep no state; the first call to any of them creates the game's audio system.
  play_sound_by_index(audio_system(), index, channel, loop);
}
void play_sound_by_index_marked(int index, int channel, bool loop) {
  play_sound_by_index_marked(audio_system(), index, channel, loop);
}
void play_sound_by_name(const std::string& name, int channel, bool loop) {
  play_sound_by_name(audio_system(), name, channel, loop);
}
bool is_channel_playing(int channel) { return is_channel_playing(audio_system(), channel); }
void mark_channel(int channel) { mark_channel(audio_system(), channel); }
void resume_marked_channels() { resume_marked_channels(audio_system()); }
void pause_channel(int channel) { pause_channel(audio_system(), channel); }
void pause_all_channels() { pause_all_channels(audio_system()); }
void stop_all_channels() { stop_all_channels(audio_system()); }
void set_channel_volume(int channel, double decibels) {
  set_channel_volume(audio_system(), channel, decibels);
}
void set_channel_pan(int channel, double decibels) {
  set_channel_pan(audio_system(), channel, decibels);
}
void set_channel_frequency(int channel, double multiplier) {
  set_channel_frequency(audio_system(), channel, multiplier);
}
void set_channel_locked(int channel, bool locked) {
  set_channel_locked(audio_system(), channel, locked);
}
int last_free_channel() { return audio_system().last_free_channel; }
