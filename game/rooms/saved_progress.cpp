// Restoring saved progress: when a game continues from a slot or the checkpoint, the keys of the
// loaded record go back into the globals, the protagonist's objects and the inventory, tweak,
// craft and persistent-object tables. The room loader runs it on each pass at the record stage of
// such a load; every write is an assignment, so a second run gives the same state.

#include <algorithm>
#include <string>

#include "game/kit/event_kit.h"
#include "game/common/landmark_tweaks_credits.h"
#include "game/objects/object_types.h"
#include "game/rooms/room_loading.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// restore_inventory writes rows 1 to 8 whatever row count the save gives. Writes past the table's
// size add no rows: with a saved count of 3 the table stays at 3 rows.
constexpr int kCollectionRows = 8;
constexpr int kInventoryIndexColumn = 3, kInventoryOwnedColumn = 4, kInventoryCountColumn = 5,
              kInventoryExtraColumn = 6, kInventoryPowerColumn = 9;
constexpr int kTweakOwnedColumn = 1, kTweakEquippedColumn = 4;
constexpr int kCraftColumns = 5;
// A save names the inventory's row count; a damaged one cannot make the table grow past this.
constexpr int kMostInventoryRows = 1000;

// Fields count from 1 and are separated by commas. An empty or absent field reads as 0, so a short
// list restores zeros rather than leaving old values: field 4 of "4,5,6," is 0.
int field(const std::string& text, int n) { return string_to_int(get_token_default(text, n)); }

// "status": clock seconds, minutes, hours, then three progress figures and the area-name text.
void restore_status(GameFrame& f, const std::string& status) {
  // Fields 1 to 3, the clock, are left to restore_inventory, because they come back only when
  // restart_param is 0.
  global_number(f, global_value::reset_value_34) = field(status, 4);
  global_number(f, global_value::reset_value_16) = field(status, 5);
  // This value is provisional. restore_inventory replaces it with the "deaths" key when
  // restart_param is 0, so the status has to be restored before the inventory.
  global_number(f, global_value::death_count) = field(status, 6);
  // The text passes through an integer: "7" comes back as "7", and an empty field as "0".
  global_string(f, global_text::area_name_text) = std::to_string(field(status, 7));
}

// The protagonist, the arm, the view anchor and the location object must already be in the frame,
// since each lookup result is used directly. Keys and field names differ in places, for example
// "quads" feeds quadno and "gun_used" feeds bullet_type.
void restore_objects(GameFrame& f, Hashtable& story) {
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  value(tavik, alt::Tavik::idle) = story.get_number_cached(HT_SLOT(), "idle");
  value(tavik, alt::Tavik::quadno) = story.get_number_cached(HT_SLOT(), "quads");
  value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::bullet_type) = story.get_number_cached(HT_SLOT(), "gun_used");
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  value(anchor, alt::ViewAnchor::keys_held) = story.get_number_cached(HT_SLOT(), "keys");
  text(anchor, alt::ViewAnchor::newsong) = story.get_string_cached(HT_SLOT(), "newsong");
  text(anchor, alt::ViewAnchor::autoplay) = story.get_string_cached(HT_SLOT(), "autoplay");
  FrameObject& location = location_object(f);
  value(location, alt::LocationObject::minimap) = story.get_number_cached(HT_SLOT(), "minimap");
  value(location, alt::LocationObject::map_x) = story.get_number_cached(HT_SLOT(), "mapx");
  value(location, alt::LocationObject::map_y) = story.get_number_cached(HT_SLOT(), "mapy");
}

// Sizes the table and fills its index, owned and power columns; restore_collect_rows fills the
// count and extra columns later. The clock and deaths are restored in between, whether or not
// there is a table.
void restore_inventory(GameFrame& f, Hashtable& story, Array* inventory) {
  const std::string& sizes = story.get_string_cached(HT_SLOT(), "collectsize");
  const std::string& owned = story.get_string_cached(HT_SLOT(), "collection");
  const std::string& powers = story.get_string_cached(HT_SLOT(), "powerups");
  if (inventory != nullptr) {
    // The first field of "collectsize" is the row count and the rest are rows: "3,1+2,,5+6" asks
    // for 3 rows.
    const int rows = field(sizes, 1);
    if (rows > kMostInventoryRows) {
      log_write_string("Saved inventory of " + std::to_string(rows) + " rows cut to " + std::to_string(kMostInventoryRows) + "\n");
    }
    // The resize comes before any cell is written, because it decides which rows exist. A negative
    // count becomes 0 and 2000000000 becomes 1000; the other two dimensions keep their size.
    inventory->resize(inventory->size_x(), std::clamp(rows, 0, kMostInventoryRows), inventory->size_z());
  }
  // With a non-zero restart_param the running clock is kept, and death_count keeps field 6 of the
  // status that restore_status has just written.
  if (global_number(f, global_value::restart_param) == 0) {
    global_number(f, global_value::death_count) = story.get_number_cached(HT_SLOT(), "deaths");
    const std::string& status = story.get_string_cached(HT_SLOT(), "status");
    global_number(f, global_value::play_clock_seconds) = field(status, 1);
    global_number(f, global_value::play_clock_minutes) = field(status, 2);
    global_number(f, global_value::play_clock_hours) = field(status, 3);
  }
  // The null check waits until here so that a frame with no inventory table still gets its clock
  // and deaths back.
  if (inventory == nullptr) return;
  for (int i = 1; i <= kCollectionRows; ++i) {
    global_number(f, global_value::scratch_counter) = i;
    inventory->set_int2(kInventoryIndexColumn, i, i);
    inventory->set_int2(kInventoryOwnedColumn, i, field(owned, i));
    inventory->set_int2(kInventoryPowerColumn, i, field(powers, i));
  }
}

// Restores what the player owns and wears from one key per row, then the sales from one list per
// row. The loops take their bounds from the tables, not from the save, so saved rows beyond a
// table's size are not read.
void restore_tweaks_and_sales(GameFrame& f, Hashtable& story) {
  f.params.count = 0;
  // The table is filled before the saved cells are written over it; in the opposite order the fill
  // could undo them.
  fill_tweak_table(f);
  double& counter = global_number(f, global_value::scratch_counter);
  counter = 0;
  if (Array* tweaks = f.first_data<Array>(type_id::TweakTable)) {
    for (int r = 1; r <= tweaks->size_y(); ++r) {
      counter = r;
      const std::string n = std::to_string(r);
      // The key changes with each row, hence the plain lookup in place of the cached one. Saved
      // numbers lose their fraction: 2.7 is stored as 2.
      tweaks->set_int2(kTweakOwnedColumn, r, trunc_i32(story.get_number("tweak_own_" + n)));
      tweaks->set_int2(kTweakEquippedColumn, r, trunc_i32(story.get_number("tweak_equip_" + n)));
    }
  }
  counter = 0;
  if (Array* craft = f.first_data<Array>(type_id::CraftTable)) {
    for (int r = 1; r <= craft->size_y(); ++r) {
      counter = r;
      global_number(f, global_value::scratch_angle) = 0;
      const std::string sales = story.get_string("tweak_sales_" + std::to_string(r));
      // All five columns are written even when the list is shorter: "4,5,6," gives 4, 5, 6, 0, 0.
      for (int x = 1; x <= kCraftColumns; ++x) {
        global_number(f, global_value::scratch_angle) = x;
        craft->set_int2(x, r, field(sales, x));
      }
    }
  }
}

// "collectsize" fields 2 onward: "count+extra" of each inventory row.
void restore_collect_rows(GameFrame& f, Hashtable& story, Array* inventory) {
  // A reference to the shared scratch register, so every assignment in the loop changes the global
  // itself.
  double& counter = global_number(f, global_value::scratch_counter);
  counter = 0;
  const std::string& sizes = story.get_string_cached(HT_SLOT(), "collectsize");
  // One token is the leading row count, and empty tokens count too: "3,1+2,,5+6" has four tokens
  // and so three rows. This number comes from the list's length, not from its first field.
  const int rows = count_tokens_default(sizes) - 1;
  for (int i = 1; i <= rows; ++i) {
    counter = i;
    // The offset skips the leading count. For "3,1+2,,5+6", row 1 reads "1+2" and gets count 1 and
    // extra 2, while row 2 reads an empty pair and gets 0 in both.
    const std::string pair = get_token_default(sizes, i + 1);
    // Without a table the loop still runs on, so the scratch counter ends at the same number
    // either way.
    if (inventory == nullptr) continue;
    inventory->set_int2(kInventoryCountColumn, i, string_to_int(get_token(pair, 1, "+")));
    inventory->set_int2(kInventoryExtraColumn, i, string_to_int(get_token(pair, 2, "+")));
  }
}

// "globalobjectsZ<z>": rows separated by commas, a row's cells by backslashes; an empty part
// leaves its cell as it was.
void restore_map_grid(GameFrame& f, Hashtable& story) {
  // The grid keeps its present size. Saved rows, cells or layers beyond it are not read, and a
  // layer whose key is absent yields empty text and changes nothing.
  Array* grid = f.first_data<Array>(type_id::MapGrid);
  double& counter = global_number(f, global_value::scratch_counter);
  counter = 0;
  if (grid == nullptr) return;
  for (int z = 1; z <= grid->size_z(); ++z) {
    counter = z;
    // The key is built inside a global scratch cell, which therefore still holds the last layer's
    // name when the function ends.
    Value& key = global_cell_value(f, global_cell::scratch_list);
    key.set_string("globalobjectsZ" + std::to_string(z));
    // The save stores the key lower-cased; this lookup lower-cases it too.
    const std::string layer = story.get_value(key.to_string()).text_or_empty();
    for (int y = 1; y <= grid->size_y(); ++y) {
      global_number(f, global_value::scratch_angle) = y;
      global_number(f, global_value::scratch_index) = 0;
      const std::string row = get_token_default(layer, y);
      for (int x = 1; x <= grid->size_x(); ++x) {
        global_number(f, global_value::scratch_index) = x;
        Value& part = global_cell_value(f, global_cell::scratch_list2);
        // Empty parts keep their position, so later cells do not shift: with "a", an empty part
        // and "b", the "b" belongs to column 3.
        part.set_string(get_token(row, x, "\\"));
        if (!part.to_string().empty()) grid->set_value3(x, y, z, part);
      }
    }
  }
}

}  // namespace

// Does nothing when the frame has no story flags. The status must precede the inventory, which may
// replace its death count, and the inventory must precede the collect rows, which need the resized
// table.
void restore_saved_progress(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  restore_status(f, story->get_string_cached(HT_SLOT(), "status"));
  global_number(f, global_value::scratch_offset) = story->get_number_cached(HT_SLOT(), "defense");
  global_number(f, global_value::gunpower_value) = story->get_number_cached(HT_SLOT(), "gunpower");
  global_number(f, global_value::cooldown_value) = story->get_number_cached(HT_SLOT(), "cooldown");
  global_number(f, global_value::expertise) = story->get_number_cached(HT_SLOT(), "expertise");
  // This one writes into the loaded record instead of reading it: the mode goes to 0 whatever was
  // saved.
  story->set_int_cached(HT_SLOT(), "roulette_mode", 0);
  restore_objects(f, *story);
  // Looked up once for both inventory steps. It may be null, and each of them allows for that.
  Array* inventory = f.first_data<Array>(type_id::InventoryTable);
  restore_inventory(f, *story, inventory);
  restore_tweaks_and_sales(f, *story);
  restore_collect_rows(f, *story, inventory);
  restore_map_grid(f, *story);
}
