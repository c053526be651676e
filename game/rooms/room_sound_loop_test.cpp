#include <gtest/gtest.h>

#include <memory>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "game/rooms/recording_channels.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

namespace room_sound_loop_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using Op = RecordingChannels::Op;
namespace VA = alt::ViewAnchor;

class SoundLoopStage : public LevelFixture {
 public:
  SoundLoopStage() : LevelFixture(LevelStart::game) {
    step();
    channels = std::make_unique<RecordingChannels>(f);
  }
  FrameObject& anchor() { return first(type_id::ViewAnchor); }
  void ask(const std::string& request) { text(anchor(), VA::song_request) = request; }
  double level() { return value(anchor(), VA::room_sound_level); }
  double target() { return value(anchor(), VA::room_sound_target); }
  std::unique_ptr<RecordingChannels> channels;
};

// "wind,8,1,0,1": the loop starts at -25 dB on its channel, at frequency 2, and rises 90 dB a
// second to 8 - 4 dB, where it stays.
TEST(RoomSoundLoop, ANewRequestStartsQuietAndRisesToItsLevel) {
  SoundLoopStage stage;
  stage.settings().set_int("setting3", 9);
  stage.ask("wind,8,1,0,1");
  stage.call(update_song_request);
  const auto plays = stage.channels->of(Op::play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].name, "wind");
  EXPECT_EQ(plays[0].channel, sound_channel::room_sound);
  EXPECT_EQ(stage.channels->of(Op::mark).size(), 1u);
  EXPECT_EQ(stage.channels->of(Op::volume)[0].level, -25);
  EXPECT_EQ(stage.channels->last(Op::frequency, 52), 2);
  EXPECT_EQ(stage.value(stage.anchor(), VA::song_request_state), 2);
  EXPECT_DOUBLE_EQ(stage.level(), -25 + 90.0 / 60);
  EXPECT_EQ(stage.target(), 4);
  for (int i = 0; i < 30; ++i) stage.call(update_song_request);
  EXPECT_EQ(stage.level(), 4);
  EXPECT_EQ(stage.channels->last(Op::volume, 52), 4);

  // The effects volume step lowers what the channel gets, not the level.
  stage.settings().set_int("setting3", 0);
  stage.ask("wind,9,1,0,1");
  stage.call(update_song_request);
  EXPECT_EQ(stage.channels->of(Op::play).size(), 2u);  // a new request restarts the loop at once
  EXPECT_NEAR(stage.channels->of(Op::volume).end()[-2].level, -25 - 22.5, 1e-5);
}

TEST(RoomSoundLoop, AnEmptyRequestFadesTheLoopOutAndPausesIt) {
  SoundLoopStage stage;
  stage.ask("rain,4,0,0,0");
  for (int i = 0; i < 30; ++i) stage.call(update_song_request);
  EXPECT_EQ(stage.level(), 0);
  stage.ask("");
  stage.call(update_song_request);
  EXPECT_EQ(stage.target(), -45);
  EXPECT_DOUBLE_EQ(stage.level(), -0.5);  // falling 30 dB a second
  int passes = 1;
  while (stage.channels->of(Op::pause).empty() && passes < 200) {
    stage.call(update_song_request);
    ++passes;
  }
  EXPECT_GE(passes, 90);  // 45 dB at half a decibel a pass
  EXPECT_LE(passes, 91);
  EXPECT_LE(stage.level(), -45);  // no clamp: it may end one step below
  EXPECT_GT(stage.level(), -45.5);
}

TEST(RoomSoundLoop, RequestsThatPlayNothingOrKeepTheirTarget) {
  SoundLoopStage stage;
  stage.scene().set_int("basefx_vol", 0);
  stage.ask("wind,8,1,0,1");
  stage.call(update_song_request);
  EXPECT_TRUE(stage.channels->of(Op::play).empty());  // effects muted: levels only
  EXPECT_EQ(stage.target(), 4);

  // A quiet loop is paused when it reaches its target.
  stage.scene().set_int("basefx_vol", 9);
  stage.ask("hum,-30,0,0,0");
  stage.call(update_song_request);
  EXPECT_EQ(stage.target(), -34);
  for (int i = 0; i < 40 && stage.channels->of(Op::pause).empty(); ++i) stage.call(update_song_request);
  EXPECT_FALSE(stage.channels->of(Op::pause).empty());
  EXPECT_LE(stage.level(), -34);

  // A one-character request is taken but does not set the target afterwards.
  stage.ask("x");
  stage.call(update_song_request);
  EXPECT_EQ(stage.text(stage.anchor(), VA::song_request_taken), "x");
  stage.value(stage.anchor(), VA::room_sound_target) = 3;
  stage.call(update_song_request);
  EXPECT_EQ(stage.target(), 3);
}

}  // namespace
