#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

// The main page's status figures for the current area: the share of its loot found and the share
// of its drawn map cells visited. The loot found is saved (StoryFlags area + "_loot"); the total is
// counted from the area map's loot landmarks while the map is drawn (scene key area + "_loots").

namespace {

// Two loot finds of the forest and of the first area lie outside their maps' loot landmarks.
constexpr double kLootOffTheMap = 2;
// Areas whose status has no exploration row.
constexpr const char* kAreasWithoutExploration[] = {"city", "strait", "midway"};
constexpr double kRowsWithoutExploration = 4;

// A share above nothing shows at least 1 %.
constexpr double kLeastShown = 1;
constexpr double kNoLootRecord = 1;

// The counts of LandmarkTable's row 101: cells drawn, visited cells drawn.
constexpr int kListRow = 101;
constexpr int kDrawnColumn = 2;
constexpr int kVisitedColumn = 3;

bool map_shown(GameFrame& f) { return value(*first_of(f, type_id::LocationObject), alt::LocationObject::minimap) == 1; }

}  // namespace

void has_area_loots(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene != nullptr && scene->has(menu::area_loots_key(f))) global_number(f, global_value::scratch_toggle) = 1;
}

void count_loots_for_area(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const std::string& key = menu::area_loots_key(f);
  if (!scene->has(key)) {
    scene->set_double_if_absent(key, 0);
    add_area_loot_bonus(f);
  }
  scene->add_double(key, 1);
}

void add_area_loot_bonus(GameFrame& f) {
  const std::string& area = menu::area_key(f);
  if (area == "wood" || area == "vesh") scene_table(f).add_double(menu::area_loots_key(f), kLootOffTheMap);
}

void cap_area_status_rows(GameFrame& f) {
  const std::string& area = menu::area_key(f);
  bool capped = value(*first_of(f, type_id::LocationObject), alt::LocationObject::minimap) == 0;
  for (const char* key : kAreasWithoutExploration) capped = capped || area == key;
  if (capped) global_number(f, global_value::scratch_toggle) = kRowsWithoutExploration;
}

void collect_area_loot_status(GameFrame& f, FrameObject& box) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = menu::scene(f);
  if (story == nullptr || scene == nullptr) return;
  const std::string& found_key = menu::area_loot_key(f);
  if (!story->has(found_key)) {
    value(box, alt::Textbox::removal) = kNoLootRecord;
    return;
  }
  const float found = static_cast<float>(story->get_number(found_key));
  if (!(found > 0)) return;
  // In single precision. Without a total (the area's map not drawn since the scene keys were last
  // cleared) the quotient is no number, which converts to the most negative integer: the least
  // shown share, 1 %, stands for it.
  const float total = static_cast<float>(scene->get_number(menu::area_loots_key(f)));
  double& shown = value(box, alt::Textbox::text_id);
  shown = trunc_i32(static_cast<float>(divide_f32_or_nan(found, total)) * kPercent);
  if (shown < kLeastShown) shown = kLeastShown;
}

void compute_map_completion(GameFrame& f, FrameObject& box) {
  Array* landmarks = f.first_data<Array>(type_id::LandmarkTable);
  const float drawn = landmarks != nullptr ? static_cast<float>(landmarks->get3(kDrawnColumn, kListRow, 1).as_number()) : 0;
  const float visited =
      landmarks != nullptr ? static_cast<float>(landmarks->get3(kVisitedColumn, kListRow, 1).as_number()) : 0;
  // The share shows at least 1 %, also for a map with no cells drawn (where the quotient itself
  // would be no number), so the header's figure never reads 0.
  double& percent = global_number(f, global_value::scratch_amount);
  percent = drawn > 0 ? visited / drawn * kPercent : kLeastShown;
  if (percent < kLeastShown) percent = kLeastShown;
  if (map_shown(f)) value(box, alt::Textbox::text_id) = trunc_i32(percent);
}
