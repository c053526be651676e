#pragma once
// For tests of the music and the room sound loop: channel operations recorded instead of played,
// with the pass they came in, and a channel that plays once something was played on it and until
// it is paused.

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/kit/game_frame.h"
#include "game/rooms/sound_channels.h"

class RecordingChannels : public SoundChannels {
 public:
  enum class Op { play, pause, mark, volume, frequency };
  struct Call {
    int pass;
    Op op;
    int channel;
    double level = 0;  // decibels or frequency
    std::string name;  // of a play
  };

  // Records what the frame's music code does from now on (until the frame's next start).
  explicit RecordingChannels(GameFrame& f) : f_(f) { f.state<SoundChannelsState>().channels = this; }
  ~RecordingChannels() override { f_.state<SoundChannelsState>().channels = nullptr; }

  void play_looping(const std::string& name, int channel) override {
    add(Op::play, channel, 0, name);
    playing_.insert(channel);
  }
  bool playing(int channel) override { return playing_.count(channel) > 0; }
  void pause(int channel) override {
    add(Op::pause, channel);
    playing_.erase(channel);
  }
  void mark(int channel) override { add(Op::mark, channel); }
  void volume(int channel, double decibels) override { add(Op::volume, channel, decibels); }
  void frequency(int channel, double multiplier) override { add(Op::frequency, channel, multiplier); }

  std::vector<Call> of(Op op) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.op == op) out.push_back(c);
    }
    return out;
  }
  // The last level an operation gave a channel (NaN when none).
  double last(Op op, int channel) const {
    double v = std::numeric_limits<double>::quiet_NaN();
    for (const Call& c : calls) {
      if (c.op == op && c.channel == channel) v = c.level;
    }
    return v;
  }
  void clear() { calls.clear(); }

  std::vector<Call> calls;

 private:
  void add(Op op, int channel, double level = 0, const std::string& name = std::string()) {
    calls.push_back(Call{f_.frame_counter, op, channel, level, name});
  }
  GameFrame& f_;
  std::set<int> playing_;
};
