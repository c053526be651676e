/*
 * Gives the scene variables, the story flags and the inventory and craft tables their starting
 * contents, without overwriting what is already there. Most blocks test one key and, if it is
 * missing, write the whole group that belongs to it, so a repeated call mostly changes nothing.
 * Several helpers take their starting row or number from the global scratch counter, which their
 * caller must set first. The challenge keys are compared with the current settings on later calls
 * as well.
 */
#include "game/frames/default_keys.h"

#include <initializer_list>

#include "game/kit/event_kit.h"
#include "game/common/landmark_tweaks_credits.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// The inventory has at least eight rows; each row's column 3 is its own number.
constexpr int kInventoryRows = 8;
constexpr int kCraftRows = 28;
// Being negative, this value also fails the test that leads to check_challenge_consistency, so a
// mismatch once stored is not checked again.
constexpr double kChallengeMismatch = -2;
constexpr int kObjectiveAtStart = 1725;

void ints_if_absent(Hashtable& t, std::initializer_list<const char*> keys, int v) {
  for (const char* key : keys) t.set_int_if_absent(key, v);
}

// One row of the craft table: kind, text id of the name, text id of the description, owned.
struct CraftRow {
  int kind;
  int name_text;
  int description_text;
  int owned;
};

// Expects rows 1 to 28. Up to row 21 most kinds cover three rows with the same texts, and only
// rows 1 and 4 start as owned. From row 22 the values are computed: row 24 has k = 2, giving kind
// 13, name 3645 and description 3646.
CraftRow craft_row(int row) {
  if (row <= 3) return {2, 3499, 3502, row == 1 ? 1 : 0};
  if (row <= 6) return {3, 3500, 3503, row == 4 ? 1 : 0};
  if (row <= 9) return {4, 3501, 3504, 0};
  if (row <= 12) return {5, 3505, 3508, 0};
  if (row == 13) return {6, 3506, 3509, 0};
  if (row == 14) return {7, 3637, 3638, 0};
  if (row == 15) return {8, 3639, 3640, 0};
  if (row <= 18) return {9, 3507, 3510, 0};
  if (row <= 21) return {10, 3514, 3515, 0};
  const int k = row - 22;  // rows 22 .. 28: one kind each
  return {11 + k, 3641 + 2 * k, 3642 + 2 * k, 0};
}

}  // namespace

void default_state_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  // The rest needs both tables, so nothing is written until both exist.
  if (scene == nullptr || story == nullptr) return;
  Hashtable& s = *scene;
  Hashtable& p = *story;
  double& scratch = global_number(f, global_value::scratch_counter);

  // One key stands for the whole list: if it is present the others are not looked at, so a key
  // added to the list will not reach a table that already has this one.
  if (!s.has_cached(HT_SLOT(), "sh_dunmarrow")) {
    ints_if_absent(s, {"sh_dunmarrow", "sh_wasteland", "sh_calvostra", "sh_yorrendal", "sh_tower", "sh_mountain",
                       "sh_veldrane", "sh_lomburvin", "sh_veldraneb", "sh_finale", "sh_extra"},
                   0);
  }
  if (!p.has_cached(HT_SLOT(), "stackslots")) {
    p.set_int_if_absent_cached(HT_SLOT(), "stackslots", 0);
    // Copies the value just written, so it has to follow the line above; the two keys start out
    // equal.
    p.set_double_if_absent_cached(HT_SLOT(), "stackslotswas", p.get_number_cached(HT_SLOT(), "stackslots"));
    ints_if_absent(p, {"stackslot1", "stackslot2", "stackslot3"}, 1);
    ints_if_absent(p, {"stackactive", "stackcharge"}, 0);
  }
  if (!p.has_cached(HT_SLOT(), "blocky_loot")) {
    ints_if_absent(p, {"blocky_loot", "veldrane_loot", "veldraneb_loot", "desert_loot", "vesh_loot", "mountain_loot",
                       "strait_loot", "tower_loot", "wood_loot", "all_loot", "all_schematics"},
                   0);
  }
  if (!p.has_cached(HT_SLOT(), "tools")) {
    p.set_string_if_absent_cached(HT_SLOT(), "tools", "0,0,0,0,");
    p.set_string_if_absent_cached(HT_SLOT(), "bullets", "1,0,0,0,");
    p.set_string_if_absent_cached(HT_SLOT(), story_flag::party, std::string());
    // Sits inside the guard, so the arm's bullet type is set only when the tool and bullet strings
    // are first created.
    value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::bullet_type) = 1.0;
  }
  if (!p.has_cached(HT_SLOT(), "sannivet_banner")) {
    p.set_int_if_absent_cached(HT_SLOT(), "sannivet_banner", 1);
    ints_if_absent(p, {"sannivet_banner2", "sannivet_nobanner"}, 0);
  }
  p.set_int_if_absent_cached(HT_SLOT(), "damage_quads", 0);
  p.set_int_if_absent_cached(HT_SLOT(), "mapscrolly", 0);
  if (global_number(f, global_value::level_started) == 0.0) {
    // Until the level has started the stored setting is overwritten: 1 is written first and the
    // helper turns it back to 0 outside the tower area.
    p.set_int_cached(HT_SLOT(), "mapscrolly", 1);
    set_map_scroll_by_area(f);
  }
  p.set_int_if_absent_cached(HT_SLOT(), "help", 0);
  if (!p.has_cached(HT_SLOT(), "night")) ints_if_absent(p, {"night", "forcenight"}, 0);
  p.set_int_if_absent_cached(HT_SLOT(), "lastsaveslot", 1);
  // Comes after the defaults so that a forced night overrides a stored or new value of 0.
  if (p.get_number_cached(HT_SLOT(), "forcenight") == 1.0) p.set_int_cached(HT_SLOT(), "night", 1);

  p.set_int_if_absent_cached(HT_SLOT(), story_flag::wrenchplus, 1);
  p.set_string_if_absent_cached(HT_SLOT(), "warps", "1,1,1,1,0,0,0,0,0,0");
  p.set_int_if_absent_cached(HT_SLOT(), story_flag::objective, kObjectiveAtStart);
  s.set_int_if_absent_cached(HT_SLOT(), "wrenchplus2", 0);
  p.set_string_if_absent_cached(HT_SLOT(), "map_icons", std::string());
  if (!s.has_cached(HT_SLOT(), "map_icons2")) {
    // The scene copy starts from the story value, which the line before the test has made sure
    // exists.
    s.set_string_if_absent_cached(HT_SLOT(), "map_icons2", std::string(p.get_string_cached(HT_SLOT(), "map_icons")));
  }

  if (!p.has_cached(HT_SLOT(), "ability1")) {
    // create_ability_keys adds 1 before it builds a name, so starting at zero makes the first key
    // ability1, the one tested here.
    scratch = 0.0;
    create_ability_keys(f);
  }
  s.set_int_if_absent_cached(HT_SLOT(), "waitarea", 0);
  // A single comma-separated string of eight names. The pieces are joined as they stand, so the
  // space at the end of a piece is part of a name.
  s.set_string_if_absent_cached(HT_SLOT(), "powerupnames",
                                "Stun-Gun Cools Faster,Bomb Gun Cools Faster,Spark Gun Cools Faster,Spin Wrench "
                                "Longer,Stay Electric Longer,Hold Breath Longer,Wrench Spin Bigger Attack,Wrench "
                                "Bomb Detonation");

  const double challenge = global_number(f, global_value::challenge_level);
  if (challenge == 2.0 && !p.has_cached(HT_SLOT(), "consistentchallenge")) {
    p.set_int_if_absent_cached(HT_SLOT(), "consistentchallenge", 1);
  }
  // Records the challenge settings at first sight; later calls compare the current ones with this
  // record.
  if (!p.has_cached(HT_SLOT(), "consistentchallenge2")) {
    p.set_double_if_absent_cached(HT_SLOT(), "consistentchallenge2", challenge);
    p.set_double_if_absent_cached(HT_SLOT(), "consistentchallenge3", global_number(f, global_value::challenge_flag));
  }
  if (p.has_cached(HT_SLOT(), "consistentchallenge2") && p.get_number_cached(HT_SLOT(), "consistentchallenge2") >= 0.0) {
    check_challenge_consistency(f);
  }
  p.set_string_if_absent_cached(HT_SLOT(), "usseltstock1", "2,2,3");

  // Rows are set up only when the table is too short, so an inventory that already has eight rows
  // keeps its contents.
  if (Array* inventory = f.first_data<Array>(type_id::InventoryTable); inventory != nullptr && inventory->size_y() < kInventoryRows) {
    inventory->resize(inventory->size_x(), kInventoryRows, inventory->size_z());
    scratch = 0.0;
    init_inventory_rows(f);
  }

  // This key belongs to the story flags, so the tables are filled once per story and later changes
  // to them survive.
  if (!p.has_cached(HT_SLOT(), "tweakfill")) {
    p.set_int_if_absent_cached(HT_SLOT(), "tweakfill", 0);
    f.params.count = 0;
    fill_tweak_table(f);
    f.params.count = 0;
    fill_craft_table(f);
  }
}

void set_map_scroll_by_area(GameFrame& f) {
  // Only ever writes 0, so the caller must have set 1 beforehand for the tower to keep it.
  if (text(*first_of(f, type_id::LocationObject), alt::LocationObject::area) != "tower") {
    if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), "mapscrolly", 0);
  }
}

void create_ability_keys(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  double& scratch = global_number(f, global_value::scratch_counter);
  // The fractional part is dropped. A count of 3 creates ability1 to ability3, and a count of zero
  // or less creates none.
  const int count = trunc_i32(global_number(f, global_value::ability_key_count));
  for (int i = 0; i < count; ++i) {
    scratch += 1.0;
    story->set_string_if_absent("ability" + number_to_string(scratch), std::string());
  }
}

void check_challenge_consistency(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  // Either setting can fail, but both failures are written to consistentchallenge2, which
  // therefore holds the verdict for the pair. If level 2 was recorded and the current level is 1,
  // it becomes -2.
  if (story->get_number_cached(HT_SLOT(), "consistentchallenge2") != global_number(f, global_value::challenge_level)) {
    story->set_double_cached(HT_SLOT(), "consistentchallenge2", kChallengeMismatch);
  }
  if (story->get_number_cached(HT_SLOT(), "consistentchallenge3") != global_number(f, global_value::challenge_flag)) {
    story->set_double_cached(HT_SLOT(), "consistentchallenge2", kChallengeMismatch);
  }
}

void init_inventory_rows(GameFrame& f) {
  Array* inventory = f.first_data<Array>(type_id::InventoryTable);
  if (inventory == nullptr) return;
  double& scratch = global_number(f, global_value::scratch_counter);
  // Rewrites all eight rows, including any that existed before the table was enlarged, and leaves
  // the counter at 8.
  for (int r = 1; r <= kInventoryRows; ++r) {
    scratch = r;
    inventory->set_double2(3, r, r);
    for (int column : {4, 5, 6, 9}) inventory->set_double2(column, r, 0.0);
  }
}

void fill_craft_table(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  // The body takes its first row from this counter, and table rows are numbered from 1.
  global_number(f, global_value::scratch_counter) = 1.0;
  fill_craft_table_body(f);
}

void fill_craft_table_body(GameFrame& f) {
  Array* craft = f.first_data<Array>(type_id::CraftTable);
  double& row = global_number(f, global_value::scratch_counter);
  for (int i = 0; i < kCraftRows; ++i) {
    const int r = trunc_i32(row);
    const CraftRow c = craft_row(r);
    // Without a table the writes are skipped but the counter still advances, so a start at 1 ends
    // at 29 either way.
    if (craft != nullptr) {
      craft->set_int2(1, r, c.kind);
      craft->set_int2(2, r, c.name_text);
      craft->set_int2(3, r, c.description_text);
      craft->set_int2(4, r, c.owned);
    }
    row += 1.0;
  }
}
