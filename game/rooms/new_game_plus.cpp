// The New Game+ record: a save made while SceneVariables holds "newgame+" does not take the
// record from the live game. The story flags are emptied and refilled with the start of a New
// Game+ (the house's first room), keeping the difficulty, the three stack slots (1 to 50) and, for
// the current place, the marker that its schematic was not found.

#include <algorithm>
#include <string>

#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "game/rooms/save_record.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

namespace {

constexpr int kLowestStackItem = 1, kHighestStackItem = 50;
// A new game's status: a clock at zero, no progress, and the house's area-name text.
constexpr const char* kStartStatus = "0,0,0,0,0,0,4150";
constexpr const char* kSchematicPrefix = "schematic_";

// Each key of the story flags that begins with "schematic_" lists the current place's null
// marker once when that place has no schematic key of its own.
void note_schematic_null_keys(GameFrame& f, Hashtable& story) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  const std::string place = std::string(kSchematicPrefix) + text(location, alt::LocationObject::area) + "_" +
                            text(location, alt::LocationObject::room);
  Value& carried = global_cell_value(f, global_cell::scratch_list);
  for (const auto& [key, number] : story.entries()) {
    if (key.rfind(kSchematicPrefix, 0) != 0) continue;
    if (!story.has(place)) carried.set_string(carried.to_string() + place + "_null,");
  }
}

void restore_carried_keys(GameFrame& f, Hashtable& story) {
  const std::string carried = global_cell_value(f, global_cell::scratch_list).to_string();
  const int keys = count_tokens_default(carried) - 1;  // the list ends with a comma
  for (int i = 1; i <= keys; ++i) story.set_int_if_absent(get_token_default(carried, i), 1);
}

}  // namespace

void newgame_plus_reset(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  note_schematic_null_keys(f, *story);
  story->clear();

  const std::string slots = global_cell_value(f, global_cell::scratch_list2).to_string();
  story->set_string_if_absent_cached(HT_SLOT(), "position", "1216,1312");
  story->set_string_if_absent_cached(HT_SLOT(), "folder", "house");
  story->set_double_if_absent_cached(HT_SLOT(), "difficulty", global_number(f, global_value::challenge_level));
  story->set_double_if_absent_cached(HT_SLOT(), "relaxed", global_number(f, global_value::challenge_flag));
  story->set_string_if_absent_cached(HT_SLOT(), "file", "29+");
  story->set_int_if_absent_cached(HT_SLOT(), "newgameplus", 1);
  story->set_int_if_absent_cached(HT_SLOT(), "stackslots", stack_slot_item::kSlotCount);
  story->set_int_if_absent_cached(HT_SLOT(), "stackactive", stack_slot_item::kSlotCount);
  story->set_double_if_absent_cached(HT_SLOT(), "stackslotswas", story->get_number_cached(HT_SLOT(), "stackslots"));
  static const char* const kSlotKeys[stack_slot_item::kSlotCount] = {"stackslot1", "stackslot2", "stackslot3"};
  for (int i = 0; i < stack_slot_item::kSlotCount; ++i) {
    const int item = string_to_int(get_token_default(slots, i + 1));
    story->set_int_if_absent(kSlotKeys[i], std::clamp(item, kLowestStackItem, kHighestStackItem));
  }
  story->set_int_if_absent_cached(HT_SLOT(), "stackcharge", 0);
  story->set_int_if_absent_cached(HT_SLOT(), "tweakfill", 0);
  story->set_double_if_absent_cached(HT_SLOT(), "lastsaveslot", param(f, 1));
  story->set_string_if_absent_cached(HT_SLOT(), "status", kStartStatus);
  const Array* inventory = f.first_data<Array>(type_id::InventoryTable);
  story->set_string_if_absent_cached(HT_SLOT(), "collectsize", std::to_string(inventory != nullptr ? inventory->size_y() : 0));
  story->set_string_if_absent_cached(HT_SLOT(), "collection", inventory_collection_text(f));
  restore_carried_keys(f, *story);
}
