// The save record: where the player is and what the player carries, written into the story flags
// from the live objects and globals, then the whole table saved as a slot ("data\save1" ..
// "data\save5") or the checkpoint ("data\point"). Slot 0 only rewrites the record. The Level and
// the title frame run the same body; the title's copy differs in three small steps (SaveFrame).

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/kit_hooks.h"
#include "game/objects/level_layers.h"
#include "game/common/player_hold.h"
#include "game/objects/start_layers.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "game/rooms/save_record.h"
#include "runtime/platform/files.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/log.h"
#include "runtime/platform/platform.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

enum class SaveFrame { level, title };

// "collection" lists the owned flags of the first eight inventory rows, whatever the table's size.
constexpr int kCollectionRows = 8;
constexpr int kInventoryOwnedColumn = 4, kInventoryCountColumn = 5, kInventoryExtraColumn = 6;
constexpr int kTweakOwnedColumn = 1, kTweakEquippedColumn = 4;
constexpr int kCraftColumns = 5;
// "tweakpercent": the owned tweaks of rows 2 to 15 out of 26 levels.
constexpr int kFirstCountedTweak = 2, kLastCountedTweak = 15;
constexpr float kTweakLevels = 26.0f;
// The notice shows off screen to the left until the HUD slides it in.
constexpr int kNoticeX = -200;
// Keys of the record that are always rewritten (the numbered rows and layers are removed by
// their tables' sizes). "expertise" keeps the value that used to share a scratch register.
constexpr std::array<const char*, 32> kRecordKeys = {
    "position", "character1", "character2", "minimap", "folder",   "file",       "facing",
    "mapx",     "mapy",       "defense",    "gunpower", "cooldown", "expertise",  "deaths",
    "keys",     "newsong",    "autoplay",   "panwidth", "difficulty", "relaxed",  "status",
    "time",     "collection", "gun_used",   "powerups", "idle",     "collectsize", "quads",
    "globalobjectsZ1", "globalobjectsZ2", "globalobjectsZ3", "tweakpercent"};

Array* table(GameFrame& f, int type) { return f.first_data<Array>(type); }

// The numbered keys of the record (map-grid layers, craft rows) from any earlier, larger table go
// too, so a save holds no row or layer the game no longer has.
void remove_keys_starting(Hashtable& story, std::string_view prefix) {
  std::vector<std::string> stale;
  for (const auto& [key, number] : story.entries()) {
    if (key.rfind(prefix, 0) == 0) stale.push_back(key);
  }
  for (const std::string& key : stale) story.remove(key);
}

int rows(const Array* a) { return a != nullptr ? a->size_y() : 0; }

std::string cell_text(const Array* a, int x, int y, int z = 1) {
  return value_to_string(a != nullptr ? a->get3(x, y, z) : Value::shared_empty());
}

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// "09:05.07, " at 9 h 5 min 7 s of the local time.
std::string time_text(const LocalTime& now) {
  return two_digits(now.hours) + ":" + two_digits(now.minutes) + "." + two_digits(now.seconds) + ", ";
}

const LocalTime& local_time(GameFrame& f) {
  const RoomsState& state = f.state<RoomsState>();
  return *(state.local_time != nullptr ? state.local_time() : game_manager().local_time());
}

void write_number(Hashtable& story, const char* key, double v) { story.set_double_if_absent(key, v); }
void write_text(Hashtable& story, const char* key, const std::string& v) { story.set_string_if_absent(key, v); }

bool inside_room(const GameFrame& f, double x, double y) { return x >= 0 && x <= f.width && y >= 0 && y <= f.height; }

// Where the save puts the protagonist back: where he stands. A place outside the loaded room
// (the box stranded off its edge) would bring every load of the save back there, so the save
// holds his last safe place in the room instead ("error_x", "error_y"), or the nearest place
// inside the room without one, and the log says so.
std::string saved_position(GameFrame& f, const FrameObject& mother) {
  double x = mother.exact_x, y = mother.exact_y;
  const std::string stood = number_to_string(x) + "," + number_to_string(y);
  if (!f.state<RoomsState>().room_loaded || inside_room(f, x, y)) return stood;
  x = std::clamp<double>(x, 0, f.width);
  y = std::clamp<double>(y, 0, f.height);
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "error_x")) {
    const double safe_x = scene->get_number_cached(HT_SLOT(), "error_x"), safe_y = scene->get_number_cached(HT_SLOT(), "error_y");
    if (inside_room(f, safe_x, safe_y)) {
      x = safe_x;
      y = safe_y;
    }
  }
  const std::string kept = number_to_string(x) + "," + number_to_string(y);
  log_write_string("Save: the protagonist stands at " + stood + ", outside the room; the save holds " + kept + "\n");
  return kept;
}

// The record taken from the live game.
void write_live_record(GameFrame& f, Hashtable& story) {
  const FrameObject& mother = *first_of(f, type_id::Mother);
  const FrameObject& tavik = *first_of(f, type_id::Tavik);
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  write_text(story, "position", saved_position(f, mother));
  write_number(story, "character1", value(mother, alt::Mother::character));
  write_number(story, "character2", value(mother, alt::Mother::character2));
  write_number(story, "minimap", value(location, alt::LocationObject::minimap));
  write_text(story, "folder", text(location, alt::LocationObject::area));
  write_text(story, "file", text(location, alt::LocationObject::room));
  write_number(story, "mapx", value(location, alt::LocationObject::map_x));
  write_number(story, "mapy", value(location, alt::LocationObject::map_y));
  write_number(story, "idle", value(tavik, alt::Tavik::idle));
  write_number(story, "gun_used", value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::bullet_type));
  write_number(story, "facing", value(mother, alt::Mother::direction));
  write_number(story, "defense", global_number(f, global_value::scratch_offset));
  write_number(story, "gunpower", global_number(f, global_value::gunpower_value));
  write_number(story, "cooldown", global_number(f, global_value::cooldown_value));
  write_number(story, "expertise", global_number(f, global_value::expertise));
  write_number(story, "deaths", global_number(f, global_value::death_count));
  write_number(story, "keys", value(anchor, alt::ViewAnchor::keys_held));
  write_text(story, "newsong", text(anchor, alt::ViewAnchor::newsong));
  write_text(story, "autoplay", text(anchor, alt::ViewAnchor::autoplay));
  write_number(story, "panwidth", global_number(f, global_value::view_zoom));
  write_number(story, "difficulty", global_number(f, global_value::challenge_level));
  write_number(story, "relaxed", global_number(f, global_value::challenge_flag));
  write_text(story, "status", save_status_text(f));
  write_text(story, "time", time_text(local_time(f)));
  write_text(story, "collectsize", std::to_string(rows(table(f, type_id::InventoryTable))));
  write_text(story, "collection", inventory_collection_text(f));
  write_text(story, "powerups", std::string());
}

void write_tweak_rows(GameFrame& f, Hashtable& story) {
  const Array* tweaks = table(f, type_id::TweakTable);
  for (int r = 1; r <= rows(tweaks); ++r) {
    const std::string n = number_to_string(r);
    story.remove("tweak_own_" + n);
    story.remove("tweak_equip_" + n);
    story.set_value_if_absent("tweak_own_" + n, tweaks->get2(kTweakOwnedColumn, r));
    story.set_value_if_absent("tweak_equip_" + n, tweaks->get2(kTweakEquippedColumn, r));
  }
}

// Rows without stock write nothing (their old keys went with the record's).
void write_craft_rows(GameFrame& f, Hashtable& story) {
  const Array* craft = table(f, type_id::CraftTable);
  for (int r = 1; r <= rows(craft); ++r) {
    const std::string key = "tweak_sales_" + number_to_string(r);
    if (!(craft->get2(1, r).as_number() > 0)) continue;
    std::string sales;
    for (int x = 1; x <= kCraftColumns; ++x) sales += cell_text(craft, x, r) + ",";
    story.set_string_if_absent(key, sales);
  }
}

void append_inventory_rows(GameFrame& f, Hashtable& story) {
  const Array* inventory = table(f, type_id::InventoryTable);
  std::string size = story.get_string("collectsize");
  for (int r = 1; r <= rows(inventory); ++r) {
    size += "," + cell_text(inventory, kInventoryCountColumn, r) + "+" + cell_text(inventory, kInventoryExtraColumn, r);
  }
  story.set_string("collectsize", size);
}

// "a\b\,c\d\," for a layer of two rows of two cells.
void write_map_grid_layers(GameFrame& f, Hashtable& story) {
  const Array* grid = table(f, type_id::MapGrid);
  const int layers = grid != nullptr ? grid->size_z() : 0;
  for (int z = 1; z <= layers; ++z) {
    std::string layer;
    for (int y = 1; y <= grid->size_y(); ++y) {
      for (int x = 1; x <= grid->size_x(); ++x) layer += cell_text(grid, x, y, z) + "\\";
      layer += ",";
    }
    story.set_string_if_absent("globalobjectsZ" + number_to_string(z), layer);
  }
}

void show_checkpoint_notice(GameFrame& f, SaveFrame frame) {
  const int notices = count_where(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) {
    return value(o, alt::HudPiece::kind) == hud_piece_kind::checkpoint_notice;
  });
  if (notices > 0) return;
  Sprite* notice = create_object_as<Sprite>(type_id::HudPiece, kNoticeX, 0);
  if (notice == nullptr) return;
  const int layer = frame == SaveFrame::level ? static_cast<int>(level_layer::hud) : static_cast<int>(start_layer::hud);
  f.create_object(notice, layer);
  value(*notice, alt::HudPiece::kind) = hud_piece_kind::checkpoint_notice;
}

// The file of a slot: "data\save" and the slot's number for a positive one, "data\point" (the
// checkpoint) for a negative one; empty for a slot that names no file.
std::string slot_path(double slot) {
  if (slot < 0) return app_path() + "data\\point";
  if (slot > 0) return app_path() + "data\\save" + number_to_string(slot);
  return std::string();
}

void save_game_in(GameFrame& f, SaveFrame frame) {
  RoomsState& state = f.state<RoomsState>();
  state.save_result = 0;
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;  // the accessors have logged the missing table
  const double slot = param(f, 1);
  const bool new_game_plus = scene->has_cached(HT_SLOT(), "newgame+");

  for (const char* key : kRecordKeys) story->remove(key);
  remove_keys_starting(*story, "globalobjectsz");
  remove_keys_starting(*story, "tweak_sales_");
  if (!new_game_plus) write_live_record(f, *story);
  if (new_game_plus) {
    global_cell_value(f, global_cell::scratch_list).set_string(std::string());
    global_cell_value(f, global_cell::scratch_list2)
        .set_string(number_to_string(story->get_number_cached(HT_SLOT(), "stackslot1")) + "," +
                    number_to_string(story->get_number_cached(HT_SLOT(), "stackslot2")) + "," +
                    number_to_string(story->get_number_cached(HT_SLOT(), "stackslot3")));
    newgame_plus_reset(f);
  }
  story->set_double_if_absent("tweakpercent", tweak_percentage(f));
  if (frame == SaveFrame::level) {
    const FrameObject& tavik = *first_of(f, type_id::Tavik);
    if (value(tavik, alt::Tavik::quadactive) == 0) story->set_double_if_absent("quads", value(tavik, alt::Tavik::quadno));
  } else {
    with_kept(f, type_id::Tavik, SelectionStart::select_all,
              [](FrameObject& o) { return value(o, alt::Tavik::quadactive) == 0; },
              [&](InstanceList& list) { story->set_double_if_absent("quads", value(*first_selected(list), alt::Tavik::quadno)); });
  }
  write_tweak_rows(f, *story);
  write_craft_rows(f, *story);
  if (!new_game_plus) {
    append_inventory_rows(f, *story);
    write_map_grid_layers(f, *story);
    KeptParams keep(f, 1);
    f.params.count = 0;
    if (frame == SaveFrame::level) {
      mark_room_mapped(f);
    } else if (f.group_flags.start_function_groups_active) {
      mark_room_mapped_body(f);
    }
  }

  if (slot == 0) return;  // the record only
  const std::string path = slot_path(slot);
  if (path.empty()) {
    log_write_string("Save slot " + number_to_string(slot) + " names no save file; nothing saved\n");
    return;
  }
  if (slot < 0 && state.checkpoint_kept) {
    log_write_string("Checkpoint not written: the saved game's room did not load, and " + path +
                     " keeps the checkpoint the player had\n");
    return;
  }
  // The checkpoint is the run's to return to even when its file cannot be written (a full disk, a
  // data folder the player may not write): a death's Try Again plays it from memory.
  RunSave& run = f.state<RunSave>();
  if (slot < 0) run = RunSave{kCheckpointSlot, story->to_bytes(), false};
  // The table is written through a temporary file renamed over the old one; a failed write keeps
  // the old file, is logged by the table and leaves the running game's slot as it was.
  if (!story->save(path)) {
    if (slot < 0) {
      log_write_string("Checkpoint kept for this run only: a death's Try Again returns to it, but " + path +
                       " keeps what it held\n");
    }
    return;
  }
  if (slot > 0) run = RunSave{slot, story->to_bytes(), false};
  state.save_result = 1;
  global_number(f, global_value::save_slot) = slot < 0 ? kCheckpointSlot : slot;
  // The save page's callers also keep the last slot written here.
  if (slot > 0) global_number(f, global_value::last_saved_slot) = slot;
  if (slot < 0) show_checkpoint_notice(f, frame);
}

}  // namespace

std::string inventory_collection_text(GameFrame& f) {
  const Array* inventory = table(f, type_id::InventoryTable);
  std::string text;
  for (int r = 1; r <= kCollectionRows; ++r) {
    if (r > 1) text += ',';
    text += cell_text(inventory, kInventoryOwnedColumn, r);
  }
  return text;
}

std::string save_status_text(GameFrame& f) {
  static constexpr global_value::Index kNumbers[] = {
      global_value::play_clock_seconds, global_value::play_clock_minutes, global_value::play_clock_hours,
      global_value::reset_value_34,     global_value::reset_value_16,     global_value::death_count};
  std::string status;
  for (global_value::Index index : kNumbers) status += number_to_string(global_number(f, index)) + ",";
  return status + global_string(f, global_text::area_name_text);
}

int tweak_percentage(GameFrame& f) {
  const Array* tweaks = table(f, type_id::TweakTable);
  double owned = 0;
  for (int r = kFirstCountedTweak; r <= kLastCountedTweak; ++r) {
    owned += tweaks != nullptr ? tweaks->get2(kTweakOwnedColumn, r).as_number() : 0.0;
  }
  return trunc_i32(static_cast<float>(owned) / kTweakLevels * 100.0f);
}

void forget_run_save(GameFrame& f) { f.state<RunSave>() = RunSave{}; }

bool take_unreadable_save(GameFrame& f) { return std::exchange(f.state<RunSave>().unreadable, false); }

double try_again_slot(GameFrame& f) {
  const RunSave& run = f.state<RunSave>();
  if (run.slot != 0 && !run.story.empty()) return run.slot;
  return global_number(f, global_value::save_slot);
}

void save_game(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  global_number(f, global_value::scratch_counter) = 0;
  save_game_in(f, SaveFrame::level);
}

void save_game_start(GameFrame& f) {
  if (!f.group_flags.start_function_groups_active) return;
  global_number(f, global_value::scratch_counter) = 0;
  save_game_in(f, SaveFrame::title);
}

void save_game_start_call(GameFrame& f, double slot) { numbers_call(f, save_game_start, {}, {slot}, 1); }

// The kit's save_game_call runs the save through this.
[[maybe_unused]] const bool kSaveHooked = (kit_hooks().save_game = save_game, true);
