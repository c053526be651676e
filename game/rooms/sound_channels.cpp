/*
 * Passes the music code's channel requests on to the platform's channel functions, unless the
 * frame's state names another receiver.
 */
#include "game/rooms/sound_channels.h"

#include "game/kit/game_frame.h"
#include "runtime/platform/channels.h"

void SoundChannels::play_looping(const std::string& name, int channel) { play_sound_by_name(name, channel, true); }
bool SoundChannels::playing(int channel) { return is_channel_playing(channel); }
void SoundChannels::pause(int channel) { pause_channel(channel); }
void SoundChannels::mark(int channel) { mark_channel(channel); }
void SoundChannels::volume(int channel, double decibels) { set_channel_volume(channel, decibels); }
void SoundChannels::frequency(int channel, double multiplier) { set_channel_frequency(channel, multiplier); }

SoundChannels& sound_channels(GameFrame& f) {
  // Static, so the returned reference stays valid after the call; all frames without their own
  // receiver share this object.
  static SoundChannels audio_channels;
  SoundChannels* chosen = f.state<SoundChannelsState>().channels;
  return chosen != nullptr ? *chosen : audio_channels;
}
