#include "game/common/save_slot_summaries.h"

#include <cstdint>
#include <string>

#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/files.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"

namespace {

constexpr const char* kSaveFilePrefix = "data\\save";

// The save record's "status": seconds, minutes and hours of the play clock first, the text of
// global text 36 seventh.
constexpr int kStatusSeconds = 1;
constexpr int kStatusMinutes = 2;
constexpr int kStatusHours = 3;
constexpr int kStatusItem7 = 7;

// Field 3 packs the mode above the difficulty.
constexpr int64_t kRelaxedWeight = 675;
// Loot and schematics to collect in all; completion counts them as the first 100 percent, the
// tweaks as a further share, and the page shows the sum halved.
constexpr float kCollectablesTotal = 170.0f;

int status_item(const std::string& status, int n) { return string_to_int(get_token_default(status, n)); }

double completion_of(const Hashtable& save) {
  const double collected = save.get_number("all_loot") + save.get_number("all_schematics");
  const int share = trunc_i32(static_cast<float>(collected) / kCollectablesTotal * 100.0f);
  const int total = trunc_i32(static_cast<double>(share) + save.get_number("tweakpercent"));
  return static_cast<float>(total) * 0.5f;
}

void fill_row(Array& table, const Hashtable& save, int slot) {
  using namespace save_slot_field;
  const std::string& status = save.get_string("status");
  table.set_double2(in_use, slot, 1);
  table.set_double2(status_item7, slot, status_item(status, kStatusItem7));
  table.set_double2(mode_and_difficulty, slot,
                    static_cast<double>(int64_t{trunc_i32(save.get_number("relaxed"))} * kRelaxedWeight +
                                        trunc_i32(save.get_number("difficulty"))));
  table.set_double2(hours, slot, status_item(status, kStatusHours));
  table.set_double2(minutes, slot, status_item(status, kStatusMinutes));
  table.set_double2(seconds, slot, status_item(status, kStatusSeconds));
  table.set_double2(completion, slot, completion_of(save));
  table.set_double2(new_game_plus, slot, save.get_number("newgameplus"));
  if (save.get_number("tweak_own_16") > 0 && save.get_number("tweak_own_17") > 0 && save.has(story_flag::obrenn_fight) &&
      save.has("-varnholt")) {
    table.set_double2(final_stage, slot, 1);
  }
  // A save made before the first cutscene counts as nothing done.
  if (!save.has("cutsc1")) table.set_double2(completion, slot, 0);
}

}  // namespace

void load_save_slots(GameFrame& f) { run_gated(f, level_flag::function_groups_active, load_save_slots_body); }

void load_save_slots_start(GameFrame& f) {
  run_gated(f, f.group_flags.start_function_groups_active, load_save_slots_body);
}

void load_save_slots_body(GameFrame& f) {
  Array* table = f.first_data<Array>(type_id::SaveSlotTable);
  Hashtable* reader = f.first_data<Hashtable>(type_id::SaveSlotReader);
  if (table == nullptr || reader == nullptr) return;
  table->fill_number(0);
  double& slot = global_number(f, global_value::scratch_counter);
  slot = 0;
  for (int pass = 0; pass < kSaveSlotCount; ++pass) {
    reader->clear();
    slot += 1;
    load_save_slot(f);
  }
}

void load_save_slot(GameFrame& f) {
  Array* table = f.first_data<Array>(type_id::SaveSlotTable);
  Hashtable* reader = f.first_data<Hashtable>(type_id::SaveSlotReader);
  if (table == nullptr || reader == nullptr) return;
  const double slot = global_number(f, global_value::scratch_counter);
  const std::string path = app_path() + kSaveFilePrefix + number_to_string(slot);
  if (!file_exists(path)) return;
  // A damaged file is logged by the reader and leaves it empty: the slot shows as used and damaged.
  if (!reader->load(path)) {
    table->set_double2(save_slot_field::in_use, trunc_i32(slot), 1);
    table->set_double2(save_slot_field::damaged, trunc_i32(slot), 1);
    table->set_double2(save_slot_field::status_item7, trunc_i32(slot), kDamagedSaveText);
    return;
  }
  fill_row(*table, *reader, trunc_i32(slot));
}
