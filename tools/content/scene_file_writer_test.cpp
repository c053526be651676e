#include "tools/content/scene_file_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/scene/array_object.h"
#include "runtime/testing/temp_folder.h"

namespace scene_file_writer_test {

// A scene file as the game reads it.
struct ReadBack {
  explicit ReadBack(const SceneFileWriter& scene) {
    EXPECT_TRUE(scene.write(folder.path().string(), "scene"));
    testing::internal::CaptureStdout();
    loaded = array.load(folder.file("data/scene/scene"));
    testing::internal::GetCapturedStdout();
  }
  const Value& cell(int x, int y) const { return array.get2(x, y); }
  // Row y's tick and command, as "30 temp".
  std::string tick_and_command(int y) const { return std::to_string(int(cell(2, y).number())) + " " + cell(6, y).as_string(); }

  TempFolder folder{"qv_scene"};
  Array array{0, 0, 0};
  bool loaded = false;
};

// Line y of a read-back scene: its tick, its command and its first four arguments.
std::string tick_command_and_arguments(const ReadBack& file, int y) {
  std::string out = std::to_string(int(file.cell(2, y).number())) + " " + file.cell(6, y).as_string();
  for (int column = 7; column <= 10; ++column) out += " " + file.cell(column, y).to_string();
  return out;
}

TEST(SceneFileWriter, LinesHaveTheirFifteenColumns) {
  SceneFileWriter scene;
  scene.at(12, "make_character", {"Elite", "Sprites", 100, 200.5, 3});
  scene.span(40, 100, "pos", {"effect", 7, 1, 2, 3, 4, 5, 6, 7, 8}, 30);
  ReadBack file(scene);
  ASSERT_TRUE(file.loaded);
  EXPECT_EQ(file.array.size_x(), 15);
  EXPECT_EQ(file.array.size_y(), 2);
  EXPECT_EQ(file.cell(1, 1).number(), 0);
  EXPECT_EQ(file.cell(2, 1).number(), 12);
  EXPECT_EQ(file.cell(3, 1).number(), 0);
  EXPECT_EQ(file.cell(6, 1).as_string(), "make_character");
  EXPECT_EQ(file.cell(7, 1).as_string(), "Elite");
  EXPECT_EQ(file.cell(9, 1).number(), 100);
  EXPECT_EQ(file.cell(10, 1).number(), 200.5);
  EXPECT_EQ(file.cell(11, 1).number(), 3);
  EXPECT_TRUE(file.cell(15, 1).is_number());
  EXPECT_EQ(file.cell(2, 2).number(), 40);
  EXPECT_EQ(file.cell(3, 2).number(), 100);
  EXPECT_EQ(file.cell(5, 2).number(), 30);
  EXPECT_EQ(file.cell(12, 2).number(), 4);
  EXPECT_EQ(file.cell(15, 2).number(), 7);  // columns the engine carries unread; a tenth has none
}

TEST(SceneFileWriter, APlaceholderWritesItsCuesInOrderAndEnds) {
  const PlaceholderScene placeholder{"cues", {"first", "second=2", "story:third=text"}};
  ReadBack file(placeholder_scene_file(placeholder));
  ASSERT_TRUE(file.loaded);
  ASSERT_EQ(file.array.size_y(), 6);
  auto line = [&](int y) {
    return std::to_string(int(file.cell(2, y).number())) + " " + file.cell(6, y).as_string() + " " +
           file.cell(7, y).to_string() + " " + file.cell(9, y).to_string();
  };
  EXPECT_EQ(line(1), "0 set_time 1 0");
  EXPECT_EQ(line(2), "30 temp first 0");
  EXPECT_EQ(line(3), "60 temp second 2");
  EXPECT_EQ(line(4), "90 hash third text");
  EXPECT_EQ(line(5), "120 unlock 0 0");
  EXPECT_EQ(line(6), "120 end 0 0");
  EXPECT_EQ(file.cell(8, 2).as_string(), "=");
}

// A placeholder that holds the protagonist locks him at its first tick, before its clock starts,
// and gives him back at its end as any placeholder does.
TEST(SceneFileWriter, APlaceholderThatHoldsLocksFromItsFirstTick) {
  const PlaceholderScene placeholder{"held", {"first"}, false, {}, true};
  ReadBack file(placeholder_scene_file(placeholder));
  ASSERT_TRUE(file.loaded);
  ASSERT_EQ(file.array.size_y(), 5);
  auto line = [&](int y) { return file.tick_and_command(y); };
  EXPECT_EQ(line(1), "0 lock");
  EXPECT_EQ(line(2), "0 set_time");
  EXPECT_EQ(line(3), "30 temp");
  EXPECT_EQ(line(4), "60 unlock");
  EXPECT_EQ(line(5), "60 end");
}

// A line cue opens its text box with the cue after it, or with the end, and moves no cue's tick.
TEST(SceneFileWriter, APlaceholdersLineShowsWithTheNextCue) {
  const PlaceholderScene placeholder{"lines", {"text:2710", "first", "text:2780"}};
  const SceneFileWriter scene = placeholder_scene_file(placeholder);
  ReadBack file(scene);
  ASSERT_TRUE(file.loaded);
  ASSERT_EQ(file.array.size_y(), 6);
  auto line = [&](int y) {
    return std::to_string(int(file.cell(2, y).number())) + " " + file.cell(6, y).as_string() + " " +
           file.cell(7, y).to_string() + " " + file.cell(10, y).to_string() + " " + file.cell(11, y).to_string();
  };
  EXPECT_EQ(line(2), "30 make_text HUD 2710 0");
  EXPECT_EQ(line(3), "30 temp first 0 0");
  EXPECT_EQ(line(4), "60 make_text HUD 2780 0");
  EXPECT_EQ(line(5), "60 unlock 0 0 0");
  EXPECT_EQ(scene.text_ids(), (std::vector<int>{2710, 2780}));
}

// A checkpoint cue asks for the checkpoint at the tick of the cue before it (leading, at the
// scene's first tick, beside its clock's start) and moves no cue's tick.
TEST(SceneFileWriter, APlaceholdersCheckpointCueTakesNoTickOfItsOwn) {
  const PlaceholderScene placeholder{"saves", {"checkpoint", "first", "checkpoint", "second"}};
  ReadBack file(placeholder_scene_file(placeholder));
  ASSERT_TRUE(file.loaded);
  ASSERT_EQ(file.array.size_y(), 7);
  auto line = [&](int y) { return file.tick_and_command(y); };
  EXPECT_EQ(line(1), "0 set_time");
  EXPECT_EQ(line(2), "0 checkpoint");
  EXPECT_EQ(line(3), "30 temp");
  EXPECT_EQ(line(4), "30 checkpoint");
  EXPECT_EQ(line(5), "60 temp");
  EXPECT_EQ(line(6), "90 unlock");
}

// A room cue is a "room" line (area, room, the request's last field 1, no resume time) at its own
// tick, and the scene still unlocks and ends after it.
TEST(SceneFileWriter, APlaceholdersRoomCueAsksForTheRoom) {
  const PlaceholderScene placeholder{"leave", {"first", "room:city,26+"}};
  ReadBack file(placeholder_scene_file(placeholder));
  ASSERT_TRUE(file.loaded);
  ASSERT_EQ(file.array.size_y(), 5);
  auto line = [&](int y) { return tick_command_and_arguments(file, y); };
  EXPECT_EQ(line(3), "60 room city 26+ 1 0");
  EXPECT_EQ(line(4), "90 unlock 0 0 0 0");
  EXPECT_EQ(line(5), "90 end 0 0 0 0");
}

// A place cue is a "pos" line that stands the protagonist at the place at once (both ends 0), with
// the cue after it: that cue keeps its tick.
TEST(SceneFileWriter, APlaceholdersPlaceCueStandsTheProtagonistWithTheNextCue) {
  const PlaceholderScene placeholder{"stand", {"place:640,508", "handed"}};
  ReadBack file(placeholder_scene_file(placeholder));
  ASSERT_TRUE(file.loaded);
  EXPECT_EQ(tick_command_and_arguments(file, 2), "30 pos tavik 640 508 0");
  EXPECT_EQ(file.cell(11, 2).to_string(), "0");
  EXPECT_EQ(file.cell(2, 3).number(), 30);
  EXPECT_EQ(file.cell(7, 3).to_string(), "handed");
}

// A command cue is a line of that command alone, at its own tick.
TEST(SceneFileWriter, APlaceholdersCommandCueRunsTheCommand) {
  const PlaceholderScene placeholder{"stand", {"do:zero", "goroom"}};
  ReadBack file(placeholder_scene_file(placeholder));
  ASSERT_TRUE(file.loaded);
  ASSERT_EQ(file.array.size_y(), 5);
  auto line = [&](int y) {
    return std::to_string(int(file.cell(2, y).number())) + " " + file.cell(6, y).as_string() + " " + file.cell(7, y).to_string();
  };
  EXPECT_EQ(line(2), "30 zero 0");
  EXPECT_EQ(line(3), "60 temp goroom");
}

// An actor cue stands a scene actor who moves nobody at a place of the room, with the cue after
// it: the keys come at the ticks they would have without it.
TEST(SceneFileWriter, APlaceholdersActorCueStandsAnActorWithTheNextCue) {
  const PlaceholderScene placeholder{"post", {"actor:3,1840,1424", "close"}};
  ReadBack file(placeholder_scene_file(placeholder));
  ASSERT_TRUE(file.loaded);
  auto line = [&](int y) { return tick_command_and_arguments(file, y); };
  EXPECT_EQ(line(2), "30 create_demo Sprites 1840 1424 #id,3,#uid,-1");
  EXPECT_EQ(line(3), "30 temp close = 0 0");
  EXPECT_EQ(line(4), "60 unlock 0 0 0 0");
}

TEST(SceneFileWriter, APlaceholdersRemoveCueTakesTheKeyAway) {
  const PlaceholderScene placeholder{"forget", {"remove:close2", "remove:story:night"}};
  ReadBack file(placeholder_scene_file(placeholder));
  ASSERT_TRUE(file.loaded);
  auto line = [&](int y) {
    return file.cell(6, y).as_string() + " " + file.cell(7, y).as_string() + " " + file.cell(8, y).as_string();
  };
  EXPECT_EQ(line(2), "temp close2 x");
  EXPECT_EQ(line(3), "hash night x");
}

TEST(SceneFileWriter, OnlyListedPlaceholdersAreWritten) {
  TempFolder folder("qv_scene");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(write_placeholder_scene(folder.path().string(), "no_such_scene"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no_such_scene"), std::string::npos);
  for (const PlaceholderScene& scene : placeholder_scenes()) {
    EXPECT_TRUE(write_placeholder_scene(folder.path().string(), scene.name)) << scene.name;
  }
}

}  // namespace
