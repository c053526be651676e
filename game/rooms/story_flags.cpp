// The story flags group: the first entry of the Level event list. It applies a pending story
// point, keeps two counters, starts a room change while one is pending (room loader on, play
// off), gives play back once the loader has finished, and rebuilds the area's room table when the
// area changes.

#include <string>
#include <vector>

#include "game/common/pause_and_hitstop.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/rooms/room_loading.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/files.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

constexpr double kNoStoryPoint = -1;
constexpr double kRoomRunning = -1;
// The play-shot counter wraps back by this much.
constexpr double kShotCounterWrap = 1000;
// The overlay shows fully while a room changes.
constexpr double kOverlayShown = 100;
// The display centre of a room being built: the middle of its first screen.
constexpr double kDisplayCentreX = 640, kDisplayCentreY = 360;
// The room table's rows: cell list, map x, map y, base room name, variant number.
constexpr int kRoomTableRows = 5;
// The cover a scripted restart shows while the room is built.
constexpr const char* kRestartCover = "AnimFrame,23,#Cutscene,-55,Width,1280,Height,720,#DontDestroy,1";
// A pending area shorter than this is no area.
constexpr size_t kMinPendingAreaLength = 2;

void begin_room_change(GameFrame& f) {
  FrameObject& location = location_object(f);
  std::string& pending_area = global_string(f, global_text::pending_area);
  std::string& pending_room = global_string(f, global_text::pending_room);
  if (pending_area.size() >= kMinPendingAreaLength) {
    text(location, alt::LocationObject::area) = pending_area;
    text(location, alt::LocationObject::room) = pending_room;
    pending_area.clear();
    pending_room.clear();
  }
  Hashtable* scene = f.scene_variables();
  if ((scene == nullptr || !scene->has_cached(HT_SLOT(), "nofade2")) &&
      !text(location, alt::LocationObject::place_request).empty()) {
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, f.get_layer_index("HUD"), anchor.exact_x, anchor.exact_y, kRestartCover);
  }
  const std::string number = get_token(text(location, alt::LocationObject::room), 1, "+");
  if (text(location, alt::LocationObject::room_number) != number) text(location, alt::LocationObject::room_number) = number;
}

void start_room_change(GameFrame& f) {
  // A hit stop ends with the room it froze: carried over, it would freeze the next room's first
  // update, whose world branch then never sees its room start (a boss rush's hand-over to the hub
  // sets one as it asks for the room).
  if (global_number(f, global_value::hit_stop_timer) > 0) {
    global_number(f, global_value::hit_stop_timer) = 0;
    end_hit_stop(f);
  }
  set_level_flag(f, level_flag::room_loader, true);
  set_level_flag(f, level_flag::water_sprite, true);  // the room's extras are added once it runs
  set_level_flag(f, level_flag::gameplay_group_list, false);
  global_number(f, global_value::next_object_id) = 0;
  global_number(f, global_value::level_started) = 0;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  for (alt::ValueSlot slot : {alt::ViewAnchor::scene_step, alt::ViewAnchor::scene_timer, alt::ViewAnchor::scene_timer2,
                              alt::ViewAnchor::scene_counter, alt::ViewAnchor::scene_timer3, alt::ViewAnchor::camera_mode}) {
    value(anchor, slot) = 0;
  }
  pause_channel(sound_channel::locked);
  global_number(f, global_value::overlay_visibility) = kOverlayShown;
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::invincible) = 0;
  // A roadblock trigger that named nothing in the room it was written in must not open a
  // roadblock of the same id in the next room.
  text(*first_of(f, type_id::Tavik), alt::Tavik::interact).clear();
  // GCC 12 at -O2 takes the inlined copy of this one-letter text for one of up to 2^63 bytes over
  // itself (a false -Wstringop-overflow and -Wrestrict inside std::string).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
  text(anchor, alt::ViewAnchor::autoplay) = "x";
#pragma GCC diagnostic pop
  value(location_object(f), alt::LocationObject::exit_result) = 0;
  value(mother, alt::Mother::stayroom) = 0;
  value(*first_of(f, type_id::Scroll), alt::Scroll::nosidecheck) = 0;
  if (Hashtable* scene = f.scene_variables()) scene->set_int_cached(HT_SLOT(), "waitarea", 0);
  f.set_display_center_x(kDisplayCentreX);
  f.set_display_center_y(kDisplayCentreY);
  begin_room_change(f);
}

// Column c of the room table from the level file `name` of the area.
void read_area_room_file(GameFrame& f, Array& table, const std::string& area, const std::string& name) {
  const int c = trunc_i32(global_number(f, global_value::scratch_counter));
  if (c > table.size_x()) table.resize(c, table.size_y(), table.size_z());
  Array* file = f.first_data<Array>(type_id::ProgressTable);
  if (file == nullptr) return;
  file->load(area_folder_path(area) + name);
  table.set_value2(c, 1, file->get2(6, 1));
  table.set_value2(c, 2, file->get2(4, 1));
  table.set_value2(c, 3, file->get2(5, 1));
  const std::string base = get_token(name, 1, ".");
  table.set_string2(c, 4, std::to_string(string_to_int(get_token(base, 1, "+"))) + "+");
  table.set_int2(c, 5, string_to_int(get_token(base, 2, "+")));
}

// One column per level file of the area, in file-name order. The folder's subfolders are no level
// files: they neither count nor get a column.
void build_area_room_table(GameFrame& f, Array& table, const std::string& area) {
  if (!level_name_is_safe(area)) return;
  std::vector<DirectoryEntry> entries;
  list_directory(area_folder_path(area), [&](const DirectoryEntry& e) {
    if (e.is_file != 0) entries.push_back(e);
  });
  sort_directory_entries(entries);
  for (const DirectoryEntry& e : entries) {
    if (e.name == "map.file") continue;
    global_number(f, global_value::scratch_counter) += 1;
    read_area_room_file(f, table, area, e.name);
  }
}

void rebuild_area_room_table(GameFrame& f) {
  FrameObject& location = location_object(f);
  const std::string area = text(location, alt::LocationObject::area);
  text(location, alt::LocationObject::last_seen_area) = area;
  Array* table = f.first_data<Array>(type_id::RoomStateTable);
  if (table == nullptr) return;
  table->fill_string(std::string());
  global_number(f, global_value::scratch_counter) = 0;
  const int files = level_name_is_safe(area) ? count_files(area_folder_path(area)) : 0;
  table->resize(files, kRoomTableRows, 1);
  if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "mapz", 0);
  build_area_room_table(f, *table, area);
}

}  // namespace

void story_flags_group(GameFrame& f) {
  double& story_point = global_number(f, global_value::pending_story_point);
  if (story_point != kNoStoryPoint && global_number(f, global_value::restart_slot) == 0) {
    set_param(f, 1, story_point);
    f.params.count = 1;
    apply_story_point(f);
  }
  if (story_point != kNoStoryPoint) story_point = kNoStoryPoint;
  for_each_instance(f, type_id::ValueText, [](FrameObject& o) { o.set_visible(false); });
  double& countdown = global_number(f, global_value::frame_countdown);
  if (countdown > 0) countdown -= frame_units();
  double& shots = global_number(f, global_value::player_shot_counter);
  if (shots > kShotCounterWrap) shots -= kShotCounterWrap;

  FrameObject& location = location_object(f);
  Hashtable* scene = f.scene_variables();
  if ((scene == nullptr || !scene->has_cached(HT_SLOT(), "nofade")) &&
      value(location, alt::LocationObject::room_change_trigger) != kRoomRunning) {
    start_room_change(f);
  }
  if (value(location, alt::LocationObject::room_change_trigger) == kRoomRunning) {
    set_level_flag(f, level_flag::room_loader, false);
    set_level_flag(f, level_flag::gameplay_group_list, true);
  }
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "mapz")) scene->remove("mapz");
  if (text(location, alt::LocationObject::area) != text(location, alt::LocationObject::last_seen_area)) {
    rebuild_area_room_table(f);
  }
}
