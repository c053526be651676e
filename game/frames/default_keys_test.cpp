/*
 * Runs the default-key group through a level fixture and checks the state it leaves behind. Each
 * test builds its own level, sets up whatever must exist beforehand, calls step() for one pass,
 * and then reads the story and scene tables, an object's values or the data arrays. Order matters
 * throughout: a key written before the first step plays the part of a loaded save, while a change
 * made between two steps shows what a later pass keeps or restores.
 */
#include "game/frames/default_keys.h"

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace default_keys_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(DefaultKeys, EveryKeyExistsWithItsDefaultAfterOnePass) {
  LevelFixture level(LevelStart::game);
  level.step();
  // One expected key. The text pointer picks the getter: null compares number, while non-null
  // compares the string, so "" still means a text key whose default is empty.
  struct Key {
    bool story;  // else the scene
    const char* key;
    double number;
    const char* text;  // non-null for text keys
  };
  const Key keys[] = {
      {false, "sh_dunmarrow", 0, nullptr},   {false, "sh_extra", 0, nullptr},
      {true, "stackslots", 0, nullptr},      {true, "stackslotswas", 0, nullptr},
      {true, "stackslot3", 1, nullptr},      {true, "stackcharge", 0, nullptr},
      {true, "wood_loot", 0, nullptr},       {true, "all_schematics", 0, nullptr},
      {true, "tools", 0, "0,0,0,0,"},        {true, "bullets", 0, "1,0,0,0,"},
      {true, "party", 0, ""},                {true, "sannivet_banner", 1, nullptr},
      {true, "sannivet_nobanner", 0, nullptr}, {true, "damage_quads", 0, nullptr},
      {true, "help", 0, nullptr},            {true, "night", 0, nullptr},
      {true, "forcenight", 0, nullptr},      {true, "lastsaveslot", 1, nullptr},
      {true, "wrenchplus", 1, nullptr},      {true, "warps", 0, "1,1,1,1,0,0,0,0,0,0"},
      {true, "objective", 1725, nullptr},    {false, "wrenchplus2", 0, nullptr},
      {true, "map_icons", 0, ""},            {false, "map_icons2", 0, ""},
      {false, "waitarea", 0, nullptr},       {true, "ability1", 0, ""},
      {true, "ability3", 0, ""},             {true, "consistentchallenge2", 0, nullptr},
      {true, "consistentchallenge3", 0, nullptr}, {true, "usseltstock1", 0, "2,2,3"},
      {true, "tweakfill", 0, nullptr},
  };
  for (const Key& k : keys) {
    Hashtable& table = k.story ? level.story() : level.scene();
    // Existence is asserted apart from the value, and a missing key ends the test here; a wrong
    // value only fails its own key and the loop goes on.
    ASSERT_TRUE(table.has(k.key)) << k.key;
    if (k.text != nullptr) {
      EXPECT_EQ(table.get_string(k.key), k.text) << k.key;
    } else {
      EXPECT_EQ(table.get_number(k.key), k.number) << k.key;
    }
  }
  EXPECT_FALSE(level.story().has("ability4"));  // global value 65 asks for three
  EXPECT_EQ(level.value(level.first(type_id::PlayerArm), alt::PlayerArm::bullet_type), 1);
  EXPECT_EQ(level.story().get_number("mapscrolly"), 0);  // only the tower scrolls the map
}

TEST(DefaultKeys, GuardsCreateTheirBlockOnlyWhenTheGuardIsMissing) {
  LevelFixture level(LevelStart::game);
  // A save that holds "stackslots" but not "stackslot2" does not get it, and kept values stay.
  level.story().set_int_if_absent("stackslots", 3);
  // 7 differs from the default 0, so a pass that overwrote an existing key would show.
  level.story().set_int_if_absent("help", 7);
  level.story().set_int_if_absent("forcenight", 1);
  level.step();
  EXPECT_FALSE(level.story().has("stackslot2"));
  EXPECT_EQ(level.story().get_number("help"), 7);
  EXPECT_EQ(level.story().get_number("night"), 1);  // "forcenight" was kept and forces it
}

TEST(DefaultKeys, MapScrollIsDecidedInTheFirstUpdateOfAVisit) {
  LevelFixture level(LevelStart::game);
  // The area has to be set before the first step, since that update decides the switch.
  level.text(level.first(type_id::LocationObject), alt::LocationObject::area) = "tower";
  level.step();
  EXPECT_EQ(level.story().get_number("mapscrolly"), 1);
  // Moving to another area within the same visit must leave the switch at 1.
  level.text(level.first(type_id::LocationObject), alt::LocationObject::area) = "vesh";
  level.step();
  EXPECT_EQ(level.story().get_number("mapscrolly"), 1);
}

TEST(DefaultKeys, MapIconsCopyComesBackWhenDeleted) {
  LevelFixture level(LevelStart::game);
  level.step();
  // "3,4" differs from the empty default, so the last check proves the scene copy is rebuilt from
  // the story key's current text. The copy is removed first because an existing key is left alone.
  level.story().set_string("map_icons", "3,4");
  level.scene().remove("map_icons2");
  level.step();
  EXPECT_EQ(level.scene().get_string("map_icons2"), "3,4");
}

TEST(DefaultKeys, ChallengeMismatchIsMarkedOnce) {
  LevelFixture level(LevelStart::game);
  // Set before the first pass so that the level is what gets recorded: 2 here, against 0 in the
  // defaults test.
  level.global(global_value::challenge_level) = 2;
  level.step();
  EXPECT_EQ(level.story().get_number("consistentchallenge"), 1);
  EXPECT_EQ(level.story().get_number("consistentchallenge2"), 2);
  // Changing the flag after the record was made causes the mismatch.
  level.global(global_value::challenge_flag) = 1;
  level.step();
  EXPECT_EQ(level.story().get_number("consistentchallenge2"), -2);
  // Putting the flag back must not lift the mark.
  level.global(global_value::challenge_flag) = 0;
  level.step();
  EXPECT_EQ(level.story().get_number("consistentchallenge2"), -2);
}

TEST(DefaultKeys, InventoryRowsAndCraftTable) {
  LevelFixture level(LevelStart::game);
  Array& inventory = *level.f.first_data<Array>(type_id::InventoryTable);
  // Taken before the pass because rows are filled only where missing; a table that already has 8
  // or more skips the checks below.
  const int rows_before = inventory.size_y();
  level.step();
  if (rows_before < 8) {
    EXPECT_EQ(inventory.size_y(), 8);
    // Rows count from 1 and column 3 holds the row's own number, so row 8 reads 8.
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(inventory.get2(3, r).as_number(), r);
  }
  Array& craft = *level.f.first_data<Array>(type_id::CraftTable);
  struct Row {
    int row, kind, name, description, owned;
  };
  // A sample of the 28 rows, including the first and the last. Rows 1 and 2 share kind, name and
  // description and differ only in owned, 1 against 0, so a swap of the two is caught by column 4
  // alone.
  for (const Row& r : {Row{1, 2, 3499, 3502, 1}, Row{2, 2, 3499, 3502, 0}, Row{4, 3, 3500, 3503, 1},
                       Row{13, 6, 3506, 3509, 0}, Row{15, 8, 3639, 3640, 0}, Row{21, 10, 3514, 3515, 0},
                       Row{22, 11, 3641, 3642, 0}, Row{28, 17, 3653, 3654, 0}}) {
    EXPECT_EQ(craft.get2(1, r.row).as_number(), r.kind) << r.row;
    EXPECT_EQ(craft.get2(2, r.row).as_number(), r.name) << r.row;
    EXPECT_EQ(craft.get2(3, r.row).as_number(), r.description) << r.row;
    EXPECT_EQ(craft.get2(4, r.row).as_number(), r.owned) << r.row;
  }
}

}  // namespace
