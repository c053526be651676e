#include "tools/content/sound_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/platform/audio_system.h"
#include "runtime/platform/pack.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/pack_writer.h"

namespace sound_data_test {

TEST(DemoSounds, EveryDemoEntryLoadsAsTheKindItIsMeantToBe) {
  PackWriter writer;
  add_demo_sounds(writer);
  TempFolder folder("qv_demo_sounds");
  const std::string path = folder.file("Assets.dat");
  ASSERT_TRUE(writer.write(path));
  AssetPack pack(path);
  auto audio = std::make_unique<AudioSystem>(pack);
  testing::internal::CaptureStdout();
  SoundBank::load(*audio);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log.find("Could not"), std::string::npos) << log;

  for (int i = 0; i < 132; ++i) {
    auto* blip = dynamic_cast<Sample*>(audio->bank.entry(i));
    ASSERT_NE(blip, nullptr) << i;
    EXPECT_GT(blip->sample_count, 0) << i;
  }
  EXPECT_NE(dynamic_cast<StreamedSound*>(audio->bank.entry(132)), nullptr);
  auto* chime = dynamic_cast<Sample*>(audio->bank.entry(133));
  ASSERT_NE(chime, nullptr);
  EXPECT_EQ(chime->channels, 2);
  EXPECT_NE(audio->bank.entry(134), nullptr);  // the wind loop of the room sound
  EXPECT_EQ(audio->bank.entry(135), nullptr);
  // The area rooms' song 21, the final battle's layers 40, 41, 50 and 58 and the credits' 59
  // ("music01" is 132).
  for (int song : {21, 40, 41, 50, 58, 59}) EXPECT_NE(dynamic_cast<StreamedSound*>(audio->bank.entry(131 + song)), nullptr) << song;
  EXPECT_EQ(audio->bank.entry(131 + 42), nullptr);
}

// The title layers songs 61 and 62; a song past the folder's last name is asked for by an empty
// name, which the log reports as "Load music: " with nothing after it.
TEST(DemoSounds, TheMusicFolderNamesEveryMusicEntryOfTheBank) {
  TempFolder folder("qv_demo_music");
  ASSERT_TRUE(write_demo_music_folder(folder.path().string()));
  for (const char* name : {"music01.ogg", "music21.ogg", "music59.ogg", "music61.ogg", "music62.ogg", "music68.ogg"}) {
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "data" / "music" / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "music" / "music69.ogg"));
}

}  // namespace
