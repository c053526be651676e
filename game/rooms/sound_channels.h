#pragma once
// The channel operations of the music layers and the room sound loop. Both go through this one
// seam so that tests can record, pass by pass, what the music code asked of the channels; the
// game uses the audio system's channels (0..63).

#include <string>

class GameFrame;

class SoundChannels {
 public:
  virtual ~SoundChannels() = default;
  virtual void play_looping(const std::string& name, int channel);
  virtual bool playing(int channel);
  virtual void pause(int channel);
  virtual void mark(int channel);
  virtual void volume(int channel, double decibels);
  virtual void frequency(int channel, double multiplier);
};

// Where the music code's channel operations go; tests put a recorder in its place.
struct SoundChannelsState {
  SoundChannels* channels = nullptr;  // null: the audio system's channels
};

SoundChannels& sound_channels(GameFrame& f);

// The decibels a volume step of the settings (0 .. 9) takes off, in single precision as the game
// computes it: step 9 takes nothing off, step 0 takes 22.5 dB.
double volume_step_cut(double step);
