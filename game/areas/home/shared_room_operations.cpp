// Room operations that the room events of every area share: an actor's trigger rows, the
// inventory count of one kind, the map-icon list, the smoke sound, and the wrappers of these
// function groups.

#include "game/areas/home/home.h"
#include "game/common/boss_motion.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"

namespace {

// The InventoryTable column that holds an entry's kind.
constexpr int kInventoryKindColumn = 5;
// The sixth token of a dialogue-trigger row: the speaking actor's id.
constexpr int kRowActorToken = 6;

// Each selected zone, with its pairing partner among the Demo actors (the i-th zone walked takes
// the i-th selected actor, cycling; none when the frame has no actor).
template <class Keep>
int keep_zones_of_paired_actors(GameFrame& f, Keep keep) {
  InstanceList& zones = f.instances(type_id::TriggerZone);
  const InstanceList& actors = f.instances(type_id::Demo);
  int i = 0;
  return keep_selected(zones, [&](FrameObject& zone) {
    const FrameObject* actor = actors.get_nth_selected(i++);
    return actor != nullptr && keep(zone, value(*actor, alt::Demo::id));
  });
}

void set_actor_trigger_string_body(GameFrame& f) {
  SelectionGuard guard(f, type_id::TriggerZone, SelectionStart::keep);
  const std::string& row = text_param(f, 1);
  keep_zones_of_paired_actors(f, [](FrameObject& zone, double id) { return value(zone, alt::TriggerZone::actor_id) == id; });
  for_each_selected(f.instances(type_id::TriggerZone),
                    [&](FrameObject& zone) { text(zone, alt::TriggerZone::record) = row; });
}

void count_inventory_rows_body(GameFrame& f) {
  double& count = value(*first_of(f, type_id::ControlState), alt::ControlState::inventory_row_count);
  double& row = global_number(f, global_value::scratch_counter);
  count = 0;
  row = 0;
  Array* table = f.first_data<Array>(type_id::InventoryTable);
  if (table == nullptr) return;
  const double kind = param(f, 1);
  for (int n = table->size_y(); n > 0; --n) {
    row += 1;
    if (table->get2(kInventoryKindColumn, trunc_i32(row)).number() == kind) count += 1;
  }
}

// Every token other than the removed one is written back with its ",", an empty one too: a list
// that ends with "," gains one more empty entry at every rebuild, as the saved flag always has.
void rebuild_map_icons_body(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  Value& old = global_cell_value(f, global_cell::scratch_list);
  old = Value(story->get_string_cached(HT_SLOT(), "map_icons"));
  const std::string list = old.text_or_empty();
  double n = 0;
  story->set_string_cached(HT_SLOT(), "map_icons", "");
  const std::string& removed = text_param(f, 1);
  std::string rebuilt;
  for (int tokens = count_tokens_default(list); tokens > 0; --tokens) {
    n += 1;
    const std::string token = get_token_default(list, trunc_i32(n));
    if (token != removed) rebuilt += token + ",";
  }
  story->set_string_cached(HT_SLOT(), "map_icons", rebuilt);
}

}  // namespace

void set_actor_trigger_string(GameFrame& f) {
  run_gated(f, level_flag::function_groups_active, set_actor_trigger_string_body);
}

void set_actor_trigger_string_call(GameFrame& f, const std::string& row, SavedLists saved) {
  set_text_param(f, 1, row);
  f.params.count = 1;
  call_group(f, set_actor_trigger_string, saved);
}

void match_location_tokens(GameFrame& f) {
  SelectionGuard guard(f, type_id::TriggerZone, SelectionStart::keep);
  keep_zones_of_paired_actors(f, [](FrameObject& zone, double id) {
    return string_to_int(get_token_default(text(zone, alt::TriggerZone::record), kRowActorToken)) == id;
  });
  for_each_selected(f.instances(type_id::TriggerZone), [&](FrameObject& zone) { zone.destroy(); });
}

void count_inventory_rows(GameFrame& f) {
  run_gated(f, level_flag::function_groups_active, count_inventory_rows_body);
}

void count_inventory_rows_call(GameFrame& f, double kind, SavedLists saved) {
  numbers_call(f, count_inventory_rows, saved, {kind}, 1);
}

void rebuild_map_icons(GameFrame& f) { run_gated(f, level_flag::function_groups_active, rebuild_map_icons_body); }

void rebuild_map_icons_call(GameFrame& f, const std::string& icon, SavedLists saved) {
  set_text_param(f, 1, icon);
  f.params.count = 1;
  call_group(f, rebuild_map_icons, saved);
}

void set_boss_dash_path_call(GameFrame& f, double p1, double p2, double p3, double p4, double p5, SavedLists saved) {
  numbers_call(f, set_boss_dash_path, saved, {p1, p2, p3, p4, p5}, 5);
}

void smoke_sound_step(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene_number(f, HT_SLOT(), "smokin_s") < 0) return;
  constexpr double kBudgetPerSound = 9;
  if (scene != nullptr) scene->sub_double_cached(HT_SLOT(), "smokin_s", kBudgetPerSound);
  const float frequency = static_cast<float>(180 + random_int(200)) / 100.0f;
  play_sound_call(f, sound_id::slide, frequency, first_of(f, type_id::N_Grey)->exact_x, -5);
}

namespace home {

void skip_scene_in_boss_rush(GameFrame& f, double before) {
  constexpr double kRushSkipAfter = 1, kSkipTo = 99999;
  const double clock = get(f, CutsceneKey::cutscene);
  if (!story_has(f, HT_SLOT(), story_flag::bossrush) || value(*first_of(f, type_id::Mother), alt::Mother::cutscene) != 1) return;
  if (clock <= kRushSkipAfter || clock >= before) return;
  set(f, CutsceneKey::cutscene, kSkipTo);
  set(f, CutsceneKey::cutscene_skip, kSkipTo - 1);
  insert(f, CutsceneKey::stoptext, 1);
  set(f, CutsceneKey::stoptext, 1);
}

}  // namespace home
