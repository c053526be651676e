/*
 * Checks the restore of saved progress at two levels. The first two tests put hand-written keys
 * into the story flags, call restore_saved_progress directly and look at the globals, objects and
 * tables it fills. The last one makes a real save, changes the state and continues through the
 * room loader, so writing and reading are checked against each other.
 */
#include <gtest/gtest.h>

#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/rooms/room_loading.h"
#include "game/rooms/room_test_support.h"
#include "game/rooms/rooms.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace saved_progress_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace room_test;

// The constructor steps one frame before a test touches anything, so that the objects and tables
// the restore writes to are there. table() needs the table to exist, as it uses the lookup's
// result directly.
class RestoreStage : public LevelFixture {
 public:
  RestoreStage() : LevelFixture(LevelStart::game) { step(); }
  Array& table(int type) { return *f.first_data<Array>(type); }
  // The first call covers an absent key and the second replaces the value of one already there, so
  // a test can put the same key twice, as the ones below do with "status" and "collectsize".
  void put(const std::string& key, const std::string& text) {
    story().set_string_if_absent(key, text);
    story().set_string(key, text);
  }
  void put(const std::string& key, double v) {
    story().set_double_if_absent(key, v);
    story().set_double(key, v);
  }
};

TEST(SavedProgress, StatusDeathsAndTheSavedValuesComeBack) {
  RestoreStage level;
  // Each field has its own number, so a value that lands in the wrong global shows up as a
  // mismatch.
  level.put("status", "1,2,3,4,5,6,7");
  level.put("deaths", 9);
  level.put("expertise", 2);
  level.put("gunpower", 3);
  level.put("quads", 4);
  level.put("newsong", "song");
  // Zero selects the branch that restores the clock and takes the deaths from their own key.
  level.global(global_value::restart_param) = 0;
  level.call(restore_saved_progress);
  EXPECT_EQ(level.global(global_value::play_clock_seconds), 1);
  EXPECT_EQ(level.global(global_value::play_clock_minutes), 2);
  EXPECT_EQ(level.global(global_value::play_clock_hours), 3);
  EXPECT_EQ(level.global(global_value::reset_value_34), 4);
  EXPECT_EQ(level.global(global_value::reset_value_16), 5);
  EXPECT_EQ(level.global(global_value::death_count), 9);  // "deaths", not field 6
  EXPECT_EQ(level.global_text(global_text::area_name_text), "7");
  EXPECT_EQ(level.global(global_value::expertise), 2);
  EXPECT_EQ(level.global(global_value::scratch_toggle), 0);  // the scratch register stays free
  EXPECT_EQ(level.global(global_value::gunpower_value), 3);
  EXPECT_EQ(level.value(level.first(type_id::Tavik), alt::Tavik::quadno), 4);
  EXPECT_EQ(level.text(level.first(type_id::ViewAnchor), alt::ViewAnchor::newsong), "song");

  // After a death the clock and the deaths stay as they are.
  level.global(global_value::restart_param) = 1;
  // Every field is raised by 10, which tells values read again (14, 16) from those kept (1).
  level.put("status", "11,12,13,14,15,16,17");
  level.call(restore_saved_progress);
  EXPECT_EQ(level.global(global_value::play_clock_seconds), 1);
  // "deaths" still holds 9 in the record, but that key is skipped on this path, so field 6 of the
  // new status stands.
  EXPECT_EQ(level.global(global_value::death_count), 16);
  EXPECT_EQ(level.global(global_value::reset_value_34), 14);
}

TEST(SavedProgress, InventoryTweaksSalesAndMapGridLayers) {
  RestoreStage level;
  // Three rows: a full pair, an empty one, and a last pair that is reached only if the empty token
  // is counted.
  level.put("collectsize", "3,1+2,,5+6");
  level.put("collection", "1,0,1");
  // The fraction is there to show truncation: 2.7 must come back as 2, not 3.
  level.put("tweak_own_3", 2.7);
  level.put("tweak_sales_1", "4,5,6,");
  Array& grid = level.table(type_id::MapGrid);
  // A grid of two by two with one layer keeps the case small. The third part of row 1, "b", falls
  // outside its width and is not read.
  grid.resize(2, 2, 1);
  grid.set_string2(2, 1, "old");
  grid.set_string2(1, 2, "kept");
  level.put("globalobjectsz1", "a\\\\b,,");  // row 1: "a", an empty part, "b"; row 2 empty
  level.call(restore_saved_progress);

  Array& inventory = level.table(type_id::InventoryTable);
  EXPECT_EQ(inventory.size_y(), 3);
  EXPECT_EQ(inventory.get2(5, 1).as_number(), 1);
  EXPECT_EQ(inventory.get2(6, 1).as_number(), 2);
  EXPECT_EQ(inventory.get2(5, 2).as_number(), 0);  // an empty field writes 0 into both
  EXPECT_EQ(inventory.get2(6, 3).as_number(), 6);
  // The index column holds the row's own number, even for row 2, which is not owned.
  EXPECT_EQ(inventory.get2(3, 2).as_number(), 2);
  EXPECT_EQ(inventory.get2(4, 3).as_number(), 1);
  EXPECT_EQ(level.table(type_id::TweakTable).get2(1, 3).as_number(), 2);
  EXPECT_EQ(level.table(type_id::CraftTable).get2(3, 1).as_number(), 6);
  // The list has three figures, so column 4 is written as 0.
  EXPECT_EQ(level.table(type_id::CraftTable).get2(4, 1).as_number(), 0);
  EXPECT_EQ(grid.get2(1, 1).to_string(), "a");
  EXPECT_EQ(grid.get2(2, 1).to_string(), "old");  // the empty part leaves the cell
  EXPECT_EQ(grid.get2(1, 2).to_string(), "kept");

  // A count of zero is valid and empties the table; the restore still writes rows 1 to 8, and none
  // of them may bring a row back.
  level.put("collectsize", "0");
  level.call(restore_saved_progress);
  EXPECT_EQ(inventory.size_y(), 0);
  level.put("collectsize", "2000000000");  // a damaged save cannot grow the table without bound
  level.call(restore_saved_progress);
  // This is the cap kMostInventoryRows in the restore code; the two numbers have to change
  // together.
  EXPECT_EQ(inventory.size_y(), 1000);
}

// Saved, changed, continued from the slot through the room loader: the story flags are the
// saved ones only, and the record is back in the objects and tables.
TEST(SavedProgress, ASaveContinuedThroughTheRoomLoaderComesBackWhole) {
  RoomStage level;
  // Two rooms are written so that the room continued in, "30+", differs from the first one.
  level.write(floor_room(), "29+");
  level.write(floor_room(2), "30+");
  ASSERT_GT(level.load(), 0);
  level.text(level.location(), L::room) = "30+";
  level.global(global_value::gunpower_value) = 5;
  level.global(global_value::expertise) = 3;
  level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::keys_held) = 2;
  Array& grid = *level.f.first_data<Array>(type_id::MapGrid);
  grid.set_string2(3, 4, "gate");
  level.set_story("progress_then", 1);
  // Everything set above this call belongs to slot 1; what is set below it must be gone after the
  // load.
  level.call([&] { save_game_call(level.f, 1); });
  const size_t saved_keys = level.story().size();

  // This key exists only after the save. Its absence at the end shows that the loaded record
  // replaces the story flags and is not merged into them.
  level.set_story("progress_later", 1);
  // The live values are cleared so that the checks below can pass only through the saved record.
  level.global(global_value::gunpower_value) = 0;
  level.global(global_value::expertise) = 0;
  level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::keys_held) = 0;
  grid.set_string2(3, 4, "");
  // The slot number tells the next room request to continue from slot 1. The loader sets it back
  // to 0, which the last check confirms.
  level.global(global_value::restart_slot) = 1;
  EXPECT_GT(level.request(""), 0);

  EXPECT_EQ(level.room(), "30+");
  EXPECT_FALSE(level.story().has("progress_later"));
  EXPECT_TRUE(level.story().has("progress_then"));
  EXPECT_GE(level.story().size(), saved_keys - 1);  // the loader drops "areacheck" if saved
  EXPECT_EQ(level.global(global_value::gunpower_value), 5);
  EXPECT_EQ(level.global(global_value::expertise), 3);
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::keys_held), 2);
  EXPECT_EQ(grid.get2(3, 4).to_string(), "gate");
  EXPECT_EQ(level.global(global_value::restart_slot), 0);
}

}  // namespace
