// Damaged or modded content files kept as regression inputs (fuzz/regressions/, text forms): each
// is turned into the real file, put into the demo content and played for a few dozen passes of the
// whole Level under the sanitizers. Each must leave a log line that names what was wrong and let
// play go on; undefined behaviour, a hang or a runaway allocation ends the test binary.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/cutscenes/cutscenes.h"
#include "game/rooms/room_test_support.h"
#include "runtime/testing/build_paths.h"
#include "tools/content/text_forms.h"

namespace damaged_files_test {

using namespace room_test;
namespace fs = std::filesystem;

struct DamagedFile {
  const char* file;      // under fuzz/regressions: room/, scene/ or save/
  const char* log_line;  // a part of the line the damage must leave in the log
  void (*check)(RoomStage&) = nullptr;  // the default the game plays on with, where it shows
};

// The room holds the capped number of pieces, not the file's count.
void capped_pieces(RoomStage& level) { EXPECT_EQ(level.live(type_id::GadgetPiece), 256); }

// The protagonist arrived inside the room, where it can be played.
void inside_the_room(RoomStage& level) {
  const FrameObject& mother = level.first(type_id::Mother);
  EXPECT_GE(mother.y, 0);
  EXPECT_LE(mother.y, level.f.height);
}

// The save's tremor numbers were taken as 0: no shake pulse is left to come.
void tremors_off(RoomStage& level) {
  EXPECT_EQ(level.story().get_number("tremors_severity"), 0);
  EXPECT_LE(level.story().get_number("tremors_count"), 0);
}

// The area the damaged rooms stand in.
constexpr const char* kDamagedArea = "damaged";

const DamagedFile kDamagedFiles[] = {
    {"room/actor_range_int_max.txt", "Level file ./data\\lvl\\damaged\\actor_range_int_max.lvl, row 5: text field 7 holds 2147483647"},
    {"room/door_x_minus_1e12.txt", "row 5: column 1 holds -1.000000e+12, beyond what a room can use; the record is left out"},
    {"room/header_map_x_int_max.txt", "header_map_x_int_max.lvl: header column 4 holds 2147483647, beyond what a room can use; taken as 0"},
    {"room/named34_fourth_field_int_max.txt", "row 5: text field 4 holds 2147483647"},
    {"room/named88_count_1e4.txt", "row 5: named object 88 asks for 10000 pieces; 256 are placed", capped_pieces},
    {"room/named88_count_1e8.txt", "row 5: named object 88 asks for 100000000 pieces; 256 are placed", capped_pieces},
    {"room/picture_x_1e12.txt", "row 5: column 1 holds 1.000000e+12, beyond what a room can use; the record is left out"},
    {"room/sound_field6_int_max.txt", "row 5: text field 6 holds 2147483647"},
    {"room/start_y_minus_1e12.txt", "row 4: column 2 holds -1.000000e+12, beyond what a room can use; the record is left out"},
    {"room/zone300_int_max.txt", "row 5: text field 2 holds 2147483647"},
    {"room/zone_width_1e12.txt", "row 5: column 3 holds 1.000000e+12, beyond what a room can use; the record is left out"},
    {"save/position_y_int_min.txt", "Save file ./data\\save1: position 640,-2147483648 lies beyond what a room can use",
     inside_the_room},
    {"save/tremor_severity_int_max.txt",
     "Save file ./data\\save1: tremors_severity 2147483647 lies beyond what a room can use; taken as 0", tremors_off},
    {"save/tremors_1e300.txt", "Save file ./data\\save1: tremors_count 1.000000e+300 lies beyond what a room can use", tremors_off},
    {"scene/pos_scroll_int_max.txt", "pos_scroll_int_max, line 3: column 10 holds 2147483647, beyond what a scene can use"},
    {"scene/reset_track_int_max.txt", "reset_track_int_max, line 1: column 7 holds 2147483647, beyond what a scene can use"},
};

fs::path regressions_folder() { return test_paths::source_folder() / "fuzz" / "regressions"; }

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file's own name as a room or scene name of letters, digits and "_".
std::string name_of(const fs::path& file) {
  std::string name = file.stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// A damaged room, entered at its start point and then again by its door 99 (a room change). It
// stands in an area of its own: an edge exit that finds no room there leads back into it, where
// among the demo's rooms it could find one of them.
void play_room(RoomStage& level, const std::string& text, const std::string& name) {
  const fs::path folder = fs::path("data") / "lvl" / kDamagedArea;
  fs::create_directories(folder);
  ASSERT_TRUE(array_from_grid_text(text).write((folder / (name + ".lvl")).string()));
  level.text(level.location(), alt::LocationObject::area) = kDamagedArea;
  level.text(level.location(), alt::LocationObject::room) = name;
  ASSERT_GT(level.load(), 0);
  level.run(30);
  ASSERT_GT(level.request(std::string("99,") + kDamagedArea + "," + name + ",1,1"), 0);
  level.run(30);
  EXPECT_EQ(level.room(), name);
}

// A damaged scene, run in the demo's start room as the room events start one.
void play_scene(RoomStage& level, const std::string& text, const std::string& name) {
  ASSERT_TRUE(array_from_grid_text(text).write_into("./data/scene", name));
  ASSERT_GT(level.load(), 0);
  level.call([&] {
    load_cutscene_scripts_call(level.f, name);
    start_cutscene_call(level.f, 1);
  });
  level.run(240);
}

// A damaged save, continued.
void play_save(RoomStage& level, const std::string& text) {
  ASSERT_TRUE(hashtable_from_key_text(text).write("./data/save1"));
  level.global(global_value::restart_slot) = 1;
  ASSERT_GT(level.load(), 0);
  level.run(60);
}

class DamagedFiles : public testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedFiles, PlayOnWithALogLine) {
  const fs::path file = regressions_folder() / GetParam().file;
  const std::string text = read_text(file);
  ASSERT_FALSE(text.empty()) << file;
  RoomStage level;
  ASSERT_TRUE(write_demo_levels("."));
  const std::string kind = file.parent_path().filename().string();
  if (kind == "room") play_room(level, text, name_of(file));
  if (kind == "scene") play_scene(level, text, name_of(file));
  if (kind == "save") play_save(level, text);
  EXPECT_TRUE(level.running());
  EXPECT_NE(level.log().find(GetParam().log_line), std::string::npos) << level.log();
  if (GetParam().check != nullptr) GetParam().check(level);
}

INSTANTIATE_TEST_SUITE_P(Regressions, DamagedFiles, testing::ValuesIn(kDamagedFiles),
                         [](const testing::TestParamInfo<DamagedFile>& info) {
                           const fs::path file(info.param.file);
                           return file.parent_path().string() + "_" + name_of(file);
                         });

// A reproducer added to the folder is replayed only once the table names it.
TEST(DamagedFilesTable, NamesEveryFileOfTheFolder) {
  std::vector<std::string> on_disk;
  for (const char* kind : {"room", "scene", "save"}) {
    for (const auto& entry : fs::directory_iterator(regressions_folder() / kind)) {
      on_disk.push_back(std::string(kind) + "/" + entry.path().filename().string());
    }
  }
  std::vector<std::string> listed;
  for (const DamagedFile& d : kDamagedFiles) listed.emplace_back(d.file);
  std::sort(on_disk.begin(), on_disk.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(on_disk, listed);
}

}  // namespace
