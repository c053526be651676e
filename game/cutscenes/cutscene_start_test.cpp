#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/cutscenes/cutscenes.h"
#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/array_writer.h"
#include "game/objects/alterable_names/player_objects.h"

namespace cutscene_start_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Runs a test in a fresh folder of its own, where the game's relative paths land.
struct InTempFolder : TempWorkingFolder {
  InTempFolder() : TempWorkingFolder("qv_cutscene") { std::filesystem::create_directories("data/scene"); }
};

// A scene file of `lines` lines of `width` values; value (x, y) is the number y * 100 + x.
void write_scene(const std::string& name, int lines, int width) {
  ArrayFileWriter w;
  for (int y = 1; y <= lines; ++y) {
    for (int x = 1; x <= width; ++x) w.set_number(x, y, 1, y * 100 + x);
  }
  ASSERT_TRUE(w.write("data\\scene\\" + name));
}

struct CutsceneLevel : LevelFixture {
  CutsceneLevel() : LevelFixture(LevelStart::bare) {
    mother = place(type_id::Mother, 0, 0);
    table = place<Array>(type_id::CutsceneTable, 0, 0, 0);
    place<Array>(type_id::SceneFile, 0, 0, 0);
    set_level_flag(f, level_flag::gameplay_group_list, true);
  }
  void load(std::initializer_list<std::string> names) {
    int k = 1;
    for (const std::string& name : names) set_text_param(f, k++, name);
    f.params.count = static_cast<int>(names.size());
    call(load_cutscene_scripts);
  }
  double cell(int x, int y, int z) { return table->get3(x, y, z).number(); }

  Sprite* mother;
  Array* table;
};

TEST(CutsceneScripts, OneSlicePerFileAsLongAsTheLongest) {
  InTempFolder folder;
  write_scene("intro", 12, 15);
  write_scene("Duel", 30, 9);  // narrower than a script line: the rest of each line stays empty
  CutsceneLevel level;
  level.load({"intro", "duel"});
  EXPECT_EQ(level.table->size_x(), 15);
  EXPECT_EQ(level.table->size_y(), 30);
  EXPECT_EQ(level.table->size_z(), 2);
  EXPECT_EQ(level.cell(15, 12, 1), 1215);
  EXPECT_EQ(level.cell(1, 13, 1), 0);
  EXPECT_EQ(level.cell(15, 30, 1), 0);
  EXPECT_EQ(level.cell(9, 30, 2), 3009);
  EXPECT_EQ(level.cell(10, 30, 2), 0);
  EXPECT_EQ(level.global(global_value::scratch_counter), 2);
  EXPECT_EQ(level.global(global_value::scratch_angle), 30);

  // A second load replaces everything; a missing file leaves its slice empty.
  level.load({"missing"});
  EXPECT_EQ(level.table->size_z(), 1);
  EXPECT_EQ(level.table->size_y(), 1);
  EXPECT_EQ(level.cell(1, 1, 1), 0);

  level.load({});
  EXPECT_EQ(level.table->size_x(), 15);
  EXPECT_EQ(level.table->size_y(), 1);
  EXPECT_EQ(level.table->size_z(), 0);
}

TEST(CutsceneStart, ClearsThePreviousRunAndNamesTheScene) {
  CutsceneLevel level;
  for (const char* key : {"finishcutscene", "cutscene", "cutscene_pos", "cutscene_skip"}) {
    level.scene().set_double_if_absent(key, 7);
  }
  level.call([&] { start_cutscene_call(level.f, 3); });
  EXPECT_EQ(level.scene().get_number("cutscene"), 0);
  EXPECT_EQ(level.scene().get_number("cutscene_no"), 3);
  EXPECT_FALSE(level.scene().has("finishcutscene"));
  EXPECT_FALSE(level.scene().has("cutscene_pos"));
  EXPECT_EQ(value(*level.mother, alt::Mother::cutscene), 1);

  CutsceneLevel keep;  // flag 1 keeps the protagonist's hold as it was
  keep.call([&] { start_cutscene_call_flag(keep.f, 2, 1); });
  EXPECT_EQ(value(*keep.mother, alt::Mother::cutscene), 0);
  EXPECT_EQ(keep.scene().get_number("cutscene_no"), 2);

  CutsceneLevel frozen;  // during a hit-stop or a pause nothing happens
  set_level_flag(frozen.f, level_flag::world, false);
  frozen.call([&] { start_cutscene_call(frozen.f, 3); });
  EXPECT_FALSE(frozen.scene().has("cutscene"));
  EXPECT_EQ(value(*frozen.mother, alt::Mother::cutscene), 0);
}

}  // namespace
