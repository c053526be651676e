/*
 * Writes save files into a temporary folder, runs the slot scan on a bare level and checks the
 * table it leaves. The scan finds its table and reader as objects placed in the level, so the
 * fixture supplies both. Files must be on disk before the scan is called, because it reads them
 * during that call.
 */
#include "game/common/save_slot_summaries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/kit/testing/level_fixture.h"
#include "runtime/scene/array_object.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/hashtable_writer.h"

namespace save_slot_summaries_test {

using level_test::LevelFixture;
using level_test::LevelStart;

namespace F = save_slot_field;

struct InTempFolder : TempWorkingFolder {
  // The base is constructed first, so the relative "data" folder is created only after its
  // constructor has run.
  InTempFolder() : TempWorkingFolder("qv_saves") { std::filesystem::create_directories("data"); }
};

struct SlotsLevel : LevelFixture {
  SlotsLevel() : LevelFixture(LevelStart::bare) {
    table = place<Array>(type_id::SaveSlotTable, 0, 0, 0);
    // The scan returns without touching the table when either object is missing, so the reader is
    // needed even though no test looks at it.
    place<Hashtable>(type_id::SaveSlotReader, 0, 0, 0);
  }
  double field(int x, int slot) { return table->get2(x, slot).number(); }
  Array* table;
};

// A save record with the play clock at 5 h 12 min 33 s.
HashtableFileWriter save_record(double loot, double tweak, bool first_cutscene_seen) {
  HashtableFileWriter w;
  // Seconds come first, then minutes and hours; the seventh token ends up in status_item7.
  w.add_text("status", "33,12,5,0,0,0,7");
  w.add_number("relaxed", 1);
  w.add_number("difficulty", 2);
  w.add_number("all_loot", loot);
  w.add_number("all_schematics", 0);
  w.add_number("tweakpercent", tweak);
  w.add_number("newgameplus", 1);
  // Without this key the row is still filled, but its completion is overwritten with 0.
  if (first_cutscene_seen) w.add_integer("cutsc1", 1);
  return w;
}

TEST(SaveSlots, NoFilesGiveAnEmptyTable) {
  InTempFolder folder;
  SlotsLevel level;
  // Slot 2 has no file to overwrite this value, so only the clearing at the start of the scan can
  // remove it.
  level.table->set_double2(3, 2, 99);  // stale from an earlier scan
  level.call(load_save_slots);
  for (int slot = 1; slot <= 5; ++slot) {
    for (int x = 1; x <= 10; ++x) EXPECT_EQ(level.field(x, slot), 0) << x << "," << slot;
  }
  // The counter is raised before each slot is read, so it ends on the last slot, not one past it.
  EXPECT_EQ(level.global(global_value::scratch_counter), 5);
}

TEST(SaveSlots, RowsSummariseEachSave) {
  InTempFolder folder;
  ASSERT_TRUE(save_record(85, 30, true).write("data\\save1"));
  ASSERT_TRUE(save_record(85, 30, false).write("data\\save2"));
  HashtableFileWriter final_stage = save_record(101, 0, true);
  // Both tweak values only have to be above 0, while the two story keys only have to exist.
  final_stage.add_number("tweak_own_16", 1);
  final_stage.add_number("tweak_own_17", 2);
  final_stage.add_integer("obrenn_fight", 1);
  final_stage.add_integer("-varnholt", 1);
  ASSERT_TRUE(final_stage.write("data\\save4"));
  HashtableFileWriter short_status;
  // Two tokens leave the hours and the seventh item absent, and both are expected to read as 0.
  short_status.add_text("status", "1,2");
  short_status.add_number("relaxed", 0);
  short_status.add_number("difficulty", 2);
  // Completion is not capped: 209 halved gives 104.5. The absent schematics and tweak keys add
  // nothing.
  short_status.add_number("all_loot", 357);
  short_status.add_integer("cutsc1", 1);
  short_status.add_integer("obrenn_fight", 1);  // without "-varnholt": not the final stage
  short_status.add_number("tweak_own_16", 1);
  short_status.add_number("tweak_own_17", 1);
  ASSERT_TRUE(short_status.write("data\\save5"));

  SlotsLevel level;
  level.call(load_save_slots);
  struct Row {
    int slot;
    double used, item7, mode, hours, minutes, seconds, completion, plus, final_stage;
  };
  // The mode column packs 1 x 675 + 2 = 677; slot 5, with relaxed at 0, keeps just the difficulty,
  // 2.
  const Row rows[] = {
      {1, 1, 7, 677, 5, 12, 33, 40, 1, 0},    // (85 / 170 x 100 + 30) x 0.5
      {2, 1, 7, 677, 5, 12, 33, 0, 1, 0},     // before the first cutscene: nothing done
      {3, 0, 0, 0, 0, 0, 0, 0, 0, 0},         // no file
      {4, 1, 7, 677, 5, 12, 33, 29.5, 1, 1},  // 59.41 truncates to 59
      {5, 1, 0, 2, 0, 2, 1, 104.5, 0, 0},     // 357 gives 209 in single precision, not 210
  };
  for (const Row& r : rows) {
    EXPECT_EQ(level.field(F::in_use, r.slot), r.used) << r.slot;
    EXPECT_EQ(level.field(F::status_item7, r.slot), r.item7) << r.slot;
    EXPECT_EQ(level.field(F::mode_and_difficulty, r.slot), r.mode) << r.slot;
    EXPECT_EQ(level.field(F::hours, r.slot), r.hours) << r.slot;
    EXPECT_EQ(level.field(F::minutes, r.slot), r.minutes) << r.slot;
    EXPECT_EQ(level.field(F::seconds, r.slot), r.seconds) << r.slot;
    EXPECT_EQ(level.field(F::completion, r.slot), r.completion) << r.slot;
    EXPECT_EQ(level.field(F::new_game_plus, r.slot), r.plus) << r.slot;
    EXPECT_EQ(level.field(F::final_stage, r.slot), r.final_stage) << r.slot;
    EXPECT_EQ(level.field(10, r.slot), 0) << r.slot;
  }
}

TEST(SaveSlots, UnreadableFileShowsAsUsedAndDamaged) {
  InTempFolder folder;
  // A failed load marks the slot and returns before the row is filled, so completion and mode keep
  // the cleared 0.
  std::ofstream("data/save3") << "not a table";
  SlotsLevel level;
  level.call(load_save_slots);
  EXPECT_EQ(level.field(F::in_use, 3), 1);
  EXPECT_EQ(level.field(F::completion, 3), 0);
  EXPECT_EQ(level.field(F::mode_and_difficulty, 3), 0);
  EXPECT_EQ(level.field(F::damaged, 3), 1);  // it cannot be loaded, and its description says so
  EXPECT_EQ(level.field(F::status_item7, 3), kDamagedSaveText);

  // The damaged file is still in the folder, so a 0 in slot 3 here comes from the closed gate and
  // not from a missing file.
  SlotsLevel closed;  // with the function groups off nothing is read
  set_level_flag(closed.f, level_flag::function_groups_active, false);
  closed.call(load_save_slots);
  EXPECT_EQ(closed.field(F::in_use, 3), 0);
}

}  // namespace
