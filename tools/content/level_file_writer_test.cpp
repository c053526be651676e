#include "tools/content/level_file_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/scene/array_object.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/demo_room_kit.h"

namespace level_file_writer_test {

bool load(Array& array, const std::string& path) {
  testing::internal::CaptureStdout();
  const bool loaded = array.load(path);
  testing::internal::GetCapturedStdout();
  return loaded;
}

// The header puts the last record at R - 2, records are 13 columns of numbers and texts as given,
// but for a wall or a wall box laid by its middle, whose row holds its top-left corner.
TEST(LevelFileWriter, WritesTheHeaderAndRecordRows) {
  TempFolder folder("qv_level");
  LevelFileWriter room({.width = 2, .height = 1, .map_x = 4, .map_y = 5, .cells = "0+,1+,", .area_row = 6});
  LevelRecord gate = level_record::door(96, 560, "1", "1,house,30+,1,1");
  gate.condition = "-gate_open";
  room.add(level_record::piece(12, 10.5, 20, 30, 40)).add(gate).add(level_record::piece(1, 100, 200, 64, 30));
  ASSERT_TRUE(room.write(folder.path().string(), "house", "29+"));
  Array array{0, 0, 0};
  ASSERT_TRUE(load(array, folder.file("data/lvl/house/29+.lvl")));
  EXPECT_EQ(array.size_x(), 13);
  EXPECT_EQ(array.size_y(), 5);
  EXPECT_EQ(array.get2(1, 5).as_number(), 68);
  EXPECT_EQ(array.get2(2, 5).as_number(), 185);
  EXPECT_EQ(array.get2(3, 5).as_number(), 64);
  EXPECT_EQ(array.get2(1, 1).as_number() - 2, 5);  // the last record row
  EXPECT_EQ(array.get2(2, 1).as_number(), 2);
  EXPECT_EQ(array.get2(4, 1).as_number(), 4);
  EXPECT_EQ(array.get2(6, 1).as_string(), "0+,1+,");
  EXPECT_EQ(array.get2(7, 1).as_number(), 6);
  EXPECT_EQ(array.get2(1, 3).as_number(), -4.5);
  EXPECT_EQ(array.get2(2, 3).as_number(), 0);
  EXPECT_EQ(array.get2(8, 3).as_number(), 12);
  EXPECT_EQ(array.get2(9, 3).as_string(), "a");
  EXPECT_EQ(array.get2(10, 3).as_number(), 1);
  EXPECT_EQ(array.get2(11, 3).as_string(), "Collisions");
  EXPECT_EQ(array.get2(8, 4).as_string(), "1");
  EXPECT_EQ(array.get2(9, 4).as_string(), "2");
  EXPECT_EQ(array.get2(12, 4).as_string(), "1,house,30+,1,1");
  EXPECT_EQ(array.get2(13, 4).as_string(), "-gate_open");
}

// The blade machine's breakdown drops the protagonist through the wall that stands at exactly
// (1728, 2064), its top-left corner: the demo arena must hold it.
TEST(LevelFileWriter, TheMachineArenaHasTheFloorThatGivesWay) {
  TempFolder folder("qv_level_carver");
  ASSERT_TRUE(write_demo_levels(folder.path().string()));
  Array array{0, 0, 0};
  ASSERT_TRUE(load(array, folder.file("data/lvl/wood/37+.lvl")));
  int found = 0;
  for (int row = 3; row <= array.size_y(); ++row) {
    const bool wall = array.get2(8, row).as_number() == 1 && array.get2(9, row).as_string() == "a" && array.get2(10, row).as_number() == 1;
    if (wall && array.get2(1, row).as_number() == 1728 && array.get2(2, row).as_number() == 2064) ++found;
  }
  EXPECT_EQ(found, 1);
}

TEST(LevelFileWriter, TheDemoAreaHasItsRoomsAndMap) {
  TempFolder folder("qv_level_demo");
  ASSERT_TRUE(write_demo_levels(folder.path().string()));
  for (const char* name : {"house/29+.lvl", "house/30+.lvl", "house/31+.lvl", "house/32+.lvl", "house/33+.lvl", "house/34+.lvl",
                           "house/56+.lvl", "house/6+.lvl", "house/map.file", "veldrane/43+.lvl", "veldrane/map.file"}) {
    Array array{0, 0, 0};
    EXPECT_TRUE(load(array, folder.file(std::string("data/lvl/") + name))) << name;
    EXPECT_GT(array.size_y(), 0) << name;
  }
}

}  // namespace

namespace level_file_writer_test {

TEST(LevelFileWriter, ProblemsNameWhatTheGameWouldNotMake) {
  using namespace level_record;
  LevelFileWriter room({});
  LevelRecord odd = piece(1, 0, 0, 8, 8);
  odd.kind = 4;
  LevelRecord trigger = piece(23, 50, 50, 8, 8);
  trigger.text = "1,2";
  room.add(odd).add(piece(13, 10, 10, 8, 8)).add(enemy(50, 20, 20, 1, "")).add(trigger);
  room.add(piece(6, 30, 30, 64, 8)).add(piece(6, 30, 30, 64, 8)).add(zone(500, 100, 8, 8, "1"));
  const std::vector<std::string> problems = room.problems();
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_EQ(problems[0], "record 1: kind 4 places nothing");
  EXPECT_NE(problems[1].find("piece code 13"), std::string::npos);
  EXPECT_NE(problems[2].find("enemy code 50"), std::string::npos);
  EXPECT_NE(problems[3].find("text trigger"), std::string::npos);
  EXPECT_EQ(problems[4], "record 6: repeats record 5 at the same place");
  EXPECT_EQ(problems[5], "record 7: start point without a floor below it");
}

// A blow-block finds the boxes of its group by a group id of at least 1.
TEST(LevelFileWriter, ProblemsNameBlowBlocksWithoutAGroup) {
  using namespace level_record;
  LevelFileWriter room({});
  room.add(named(19, 64, 64, "0,1")).add(named(27, 128, 64, "")).add(named(22, 192, 64, "3,1")).add(named(14, 256, 64, "0"));
  const std::vector<std::string> problems = room.problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "record 1: blow-block group id must be at least 1");
  EXPECT_EQ(problems[1], "record 2: blow-block group id must be at least 1");
}

// A track spinner reads five data tokens and runs its track's waypoints by index from 0; a timed
// shooter without a period fires on every pass.
TEST(LevelFileWriter, ProblemsNameSpinnerTracksAndShooterSchedulesThatCannotWork) {
  using namespace level_record;
  LevelFileWriter room({});
  room.add(enemy(19, 100, 100, 1, "0,4,300,90,1,300"));  // track 4: 0, 1, 2
  room.add(enemy(19, 200, 100, 1, "0,5,300"));          // track 5: 0, 2
  room.add(enemy(19, 300, 100, 1, "0,6,300,90,1,300"));  // no waypoints
  for (const char* w : {"4,0,0", "4,2,1", "4,1,0", "5,0,0", "5,2,0"}) room.add(named(46, 100, 200 + room.record_count(), w));
  room.add(enemy(29, 400, 100, 1, "0,120,30+60")).add(enemy(30, 500, 100, 1, "0,0,30"));
  const std::vector<std::string> problems = room.problems();
  const std::vector<std::string> expected = {
      "record 2: track spinner needs 6 data tokens", "record 2: track 5 misses waypoint 1",
      "record 3: track 6 has no waypoints", "record 10: timed shooter with no period fires on every pass"};
  EXPECT_EQ(problems, expected);
}

// Keys, locks and boulders are remembered by the product of their position: two of one list with
// the same product in a room are flagged, as are named codes that place nothing.
TEST(LevelFileWriter, ProblemsNameNamedObjectsTheStoryCouldNotTellApart) {
  using namespace level_record;
  LevelFileWriter room({});
  room.add(named(10, 20, 30)).add(named(10, 30, 20)).add(named(11, 60, 10)).add(named(4, 15, 40));
  room.add(named(16, 40.5, 15.9)).add(named(53, 0, 0)).add(named(13, 20, 30));
  const std::vector<std::string> problems = room.problems();
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "record 2: has the id 600 of record 1");
  EXPECT_EQ(problems[1], "record 5: has the id 600 of record 4");
  EXPECT_EQ(problems[2], "record 6: named code 53 places nothing");
}

// A padlock marks the bolts and cogs by the product of their position: a cog elsewhere with the
// same product ((160, 288) and (320, 144) share 46080) would be locked by it; one at its own spot
// is what it locks.
TEST(LevelFileWriter, ProblemsNameCogsAPadlockWouldLockByMistake) {
  using namespace level_record;
  LevelFileWriter room({});
  room.add(named(11, 160, 288)).add(named(15, 320, 144, "7")).add(named(15, 160, 288, "8")).add(named(2, 144, 320));
  room.add(named(4, 160, 288)).add(named(16, 320, 144));
  const std::vector<std::string> problems = room.problems();
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "record 2: shares the padlock id 46080 of record 1 at another place");
  EXPECT_EQ(problems[1], "record 4: shares the padlock id 46080 of record 1 at another place");
  EXPECT_EQ(problems[2], "record 6: has the id 46080 of record 5");
}

}  // namespace

namespace level_file_writer_test {

// The village square's fight is played on the lift floor the room makes at (448, 352), 896 wide,
// over the boss asleep in its pit (its body at y 558): the spear then comes up through that floor
// with its bolt at the protagonist's chest. So the square's own ground meets the lift floor's top
// left of it, and no ground of the level fills the pit under it.
TEST(LevelFileWriter, TheVillageSquaresGroundMeetsTheLiftFloorOverThePit) {
  TempFolder folder("qv_level_square");
  ASSERT_TRUE(write_demo_levels(folder.path().string()));
  Array array{0, 0, 0};
  ASSERT_TRUE(load(array, folder.file("data/lvl/blocky/12+.lvl")));
  constexpr double kLiftTop = 352, kLiftLeft = 448, kBodyY = 558;
  double ground_top = -1;
  bool fills_pit = false;
  for (int row = 3; row <= array.size_y(); ++row) {
    if (array.get2(8, row).as_number() != 1 || array.get2(9, row).as_string() != "a") continue;
    const double w = array.get2(3, row).as_number(), h = array.get2(4, row).as_number();
    const double left = array.get2(1, row).as_number(), top = array.get2(2, row).as_number();  // a wall's corner
    if (left <= kLiftLeft - 100 && left + w >= kLiftLeft && top > 0) ground_top = top;
    if (left < 896 && left + w > 896 && top < kBodyY + 60 && top + h > kLiftTop + 32) fills_pit = true;
  }
  EXPECT_EQ(ground_top, kLiftTop);
  EXPECT_FALSE(fills_pit);
}

// The flung lift floor carries the protagonist near the screen's top, and a jump from it passes
// it: a view-top ceiling over the whole square keeps him in the room, where an exit up would
// only load the square again without its fight.
TEST(LevelFileWriter, TheVillageSquareKeepsAJumpFromTheFlungLiftFloorInTheRoom) {
  TempFolder folder("qv_level_square_top");
  ASSERT_TRUE(write_demo_levels(folder.path().string()));
  Array array{0, 0, 0};
  ASSERT_TRUE(load(array, folder.file("data/lvl/blocky/12+.lvl")));
  bool ceiling = false;
  for (int row = 3; row <= array.size_y(); ++row) {
    if (array.get2(8, row).as_number() != 9 || array.get2(9, row).as_string() != "a") continue;
    const double x = array.get2(1, row).as_number(), y = array.get2(2, row).as_number(), w = array.get2(3, row).as_number();
    // Whether its hotspot is its middle or its corner, it covers the room's width at the top.
    if (x + w / 2 >= 1280 && x <= 0 && y <= 0 && y + 64 >= 0) ceiling = true;
  }
  EXPECT_TRUE(ceiling);
}

// The arrival banner names the area the protagonist is in: each demo room's music zone (kind 300)
// names the area table's row of its own area, whose heading is that area's name; the home
// village's rooms keep Tavik's house, and no room of another area names it. The way to the warp
// room, which the story reaches from One Veldrane East, names that area; the warp room names none
// (the name of the area the protagonist came from stays).
TEST(LevelFileWriter, EachRoomsMusicZoneNamesItsOwnArea) {
  // The heading of area table row n: "--- n = NAME".
  const std::vector<std::string> table = demo_rooms::area_table_lines();
  auto heading = [&table](int row) {
    const size_t line = static_cast<size_t>(row) * 2 - 2;
    if (row < 1 || line >= table.size()) return std::string();
    const size_t equals = table[line].find(" = ");
    return equals == std::string::npos ? std::string() : table[line].substr(equals + 3);
  };
  std::map<std::string, std::string> named;  // "area room" -> the heading its zone names
  for (const DemoRoom& level : demo_levels()) {
    for (const LevelRecord& r : level.room.records()) {
      if (r.kind != 3 || !r.text.is_text() || r.text.text().rfind("300,", 0) != 0) continue;
      named[level.area + " " + level.name] = heading(std::atoi(r.text.text().c_str() + 4));
    }
  }
  const std::pair<const char*, const char*> expected[] = {
      {"blocky 12+", "DUNMARROW"},          {"tower 2+", "THE TOWER"},          {"veldraneb 17+", "ONE VELDRANE EAST"},
      {"veldraneb 26+", "ONE VELDRANE EAST"}, {"veldraneb 27+", "ONE VELDRANE EAST"}, {"veldraneb 31+", "ONE VELDRANE EAST"},
      {"wood 24+", "YORRENDAL"},            {"strait 6+", "OMBRISK"},           {"house 29+", "TAVIK'S HOUSE"},
      {"house 10+", "ONE VELDRANE EAST"},
  };
  EXPECT_EQ(named.count("house 9+"), 0u) << "the warp room keeps the name it is entered with";
  for (const auto& [room, name] : expected) EXPECT_EQ(named[room], name) << room;
  for (const auto& [room, name] : named) {
    if (room.rfind("house ", 0) != 0 || room == "house 10+") {
      EXPECT_NE(name, "TAVIK'S HOUSE") << room;
    }
  }
}

}  // namespace level_file_writer_test
