// The room loader: replaces the current room by the one a room-change request, a save, a
// checkpoint, a scripted restart or an edge exit names. A load runs over passes driven by the
// location's load stage: 0 load the file and clear the old room, 1 place the records, 2 arrival,
// 3 finish. A room whose file cannot be read is not loaded: play stays in the room it has (or, in
// a visit that has none yet, on the placeholder ground of the room-less Level).

#include <algorithm>
#include <string>

#include "game/common/player_hold.h"
#include "game/cutscenes/cutscenes.h"
#include "game/hud/hud_pieces.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/rooms/content_numbers.h"
#include "game/rooms/room_loading.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/files.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace L = alt::LocationObject;

// The load stages (LocationObject value 1).
constexpr double kLoad = 0, kPlaceRecords = 1, kArrival = 2, kFinish = 3;

constexpr double kRoomRunning = -1;
constexpr double kScriptedRestart = -10;
// Record rows start at row 3: the counter starts one before.
constexpr double kBeforeFirstRecord = 2;
// The room map's header: the last row, the size in screens, the map origin, the cell list and the
// area row.
constexpr int kHeaderRows = 1, kHeaderWidth = 2, kHeaderHeight = 3, kHeaderMapX = 4, kHeaderMapY = 5,
              kHeaderCells = 6, kHeaderAreaRow = 7;
// The header's row count R gives the last record row R - 2.
constexpr double kRowsAfterLastRecord = 2;
// Frame units (60 a second) the exits wait after a room change that did not happen: the view
// eases a sixth of the way to its goal a pass, so in half a second it is back within pixels.
constexpr double kViewReturnWait = 30;
// Effects of this value 26 outlive the room.
constexpr double kSurvivesRoomChange = 1;
// Solids and platforms parked above this line are kept aside for later use, not part of a room.
constexpr int kParkedAbove = -64;
// Solids parked above that line but right of the first screen belong to the room.
constexpr int kParkedRightOf = 1280;
// Random objects of type 1 outlive the room; prompt icons of kinds 60 to 62 do not.
constexpr double kFirstRoomPromptKind = 60, kLastRoomPromptKind = 62;
// The room cover and the borders that frame the room.
constexpr int kCoverFrame = 23;
constexpr int kBorderFrame = 24;
constexpr int kBorderThickness = 128;
// Persistent gadgets of MapGrid: columns id, frame, x, y, area and room; kind 25 re-made marked.
constexpr int kGridId = 1, kGridFrame = 2, kGridX = 3, kGridY = 4, kGridArea = 5, kGridRoom = 6;
constexpr double kRespawnedMark = 1;
// The landmark table's cell holding the area its marks belong to.
constexpr int kMarksAreaX = 1, kMarksAreaY = 101;

// --- the placeholder ground of a visit without a room ---

// The placeholder ground of the room-less Level, as boxes of (left, top, width, height): the
// floor at the height the protagonist is placed at, reaching past both sides of the view so the
// side exits are taken on it, with a pool sunk into it; a step 20 pixels high (the box walks down
// it without falling); a one-way platform within a jump's reach; a wall whose top a jump reaches
// (a ledge to grab, hang from and climb); a low roof whose 50-pixel opening the protagonist
// crawls into.
struct GroundPiece {
  int type;
  double left, top, width, height;
  int gadget_kind = -1;  // a Gadget of this kind (a pool's water)
};
constexpr double kFloorTop = kViewHeight / 2.0;
constexpr double kFloorDepth = 312;
constexpr double kPoolLeft = 1000, kPoolWidth = 240, kPoolDepth = 280;
constexpr double kWaterLineBelowFloor = 20;
constexpr GroundPiece kPlaceholderGround[] = {
    {type_id::SolidWall, -kViewWidth, kFloorTop, kViewWidth + kPoolLeft, kFloorDepth},
    {type_id::SolidWall, kPoolLeft, kFloorTop + kPoolDepth, kPoolWidth, 32},
    {type_id::SolidWall, kPoolLeft + kPoolWidth, kFloorTop, 2.0 * kViewWidth - kPoolLeft - kPoolWidth, kFloorDepth},
    {type_id::Gadget, kPoolLeft, kFloorTop + kWaterLineBelowFloor, kPoolWidth, kPoolDepth - kWaterLineBelowFloor,
     gadget_kind::water},
    {type_id::SolidWall, 880, kFloorTop - 20, kPoolLeft - 880, 20},
    {type_id::Platform, 320, kFloorTop - 120, 192, 8},
    {type_id::SolidWall, 96, kFloorTop - 160, 128, 160},
    {type_id::SolidWall, 720, kFloorTop - 110, 120, 60},
};

// A piece sized and moved so that its collision box is exactly the piece's box, whatever the
// hot spot of its image; shown, so the demo has something to stand on. The pool's water gadget
// stays hidden, as a room's water gadgets are (its picture is a gadget's mark: shown, stretched
// over the pool, it stood in the empty room as a large yellow diamond).
void lay_ground_piece(GameFrame& f, const GroundPiece& piece) {
  Sprite* o = static_cast<Sprite*>(create_object_of_type(piece.type, 0, 0));
  if (o == nullptr) return;
  f.add_object(o, &f.layer(level_layer::collisions));
  o->set_width(static_cast<float>(piece.width));
  o->set_height(static_cast<float>(piece.height));
  place_by_box_corner(*o, piece.left, piece.top);
  o->set_visible(piece.gadget_kind < 0);
  if (piece.gadget_kind >= 0) value(*o, alt::Gadget::kind) = piece.gadget_kind;
}

void lay_placeholder_ground(GameFrame& f) {
  RoomsState& state = f.state<RoomsState>();
  if (state.ground_laid) return;
  state.ground_laid = true;
  for (const GroundPiece& piece : kPlaceholderGround) lay_ground_piece(f, piece);
  lay_placeholder_pickups(f);
}

// --- helpers ---

Array* room_map(GameFrame& f) { return f.first_data<Array>(type_id::RoomMap); }

double header(GameFrame& f, int column) {
  Array* map = room_map(f);
  return map != nullptr ? map->get2(column, 1).as_number() : 0.0;
}

bool loading_a_save(double restart) { return restart != 0 && restart != kScriptedRestart; }

void place_mother(GameFrame& f, double x, double y) { first_of(f, type_id::Mother)->set_position(x, y); }

// The pause of a room-change transition ends with the load.
void end_transition_pause(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "newpause") == pause_page::room_change) {
    scene->remove("NewPause");
  }
  double& pause = global_number(f, global_value::pause_menu_code);
  if (pause == pause_page::room_change) pause = pause_page::closed;
}

void remove_exit_keys(Hashtable& scene) {
  for (const char* key : {"exit_mapx", "exit_mapy", "exit_dir", "exit_x_offset", "exit_y_offset"}) scene.remove(key);
}

// The area's visited-room marks into LandmarkTable.
void load_area_map_marks(GameFrame& f) {
  Array* marks = f.first_data<Array>(type_id::LandmarkTable);
  Hashtable* story = f.story_flags();
  if (marks == nullptr || story == nullptr) return;
  const std::string& area = text(location_object(f), L::area);
  marks->fill_number(0);
  marks->set_string2(kMarksAreaX, kMarksAreaY, area);
  const std::string key = area + "_map";
  if (!story->has(key)) {
    story->set_string_if_absent(key, std::string());
    return;
  }
  const std::string list = story->get_string(key);
  const int fields = count_tokens_default(list) - 1;  // the list ends with a separator
  for (int k = 1; k <= fields; ++k) {
    const std::string mark = get_token_default(list, k);
    const int x = string_to_int(get_token(mark, 1, "+"));
    const int y = string_to_int(get_token(mark, 2, "+"));
    marks->set_int3(x, y, 1, 1);
    marks->set_int3(x, y, 2, string_to_int(get_token(mark, 3, "+")));
  }
}

// The marks of the location's area, unless the table already holds them.
void reload_marks_for_area(GameFrame& f) {
  FrameObject& location = location_object(f);
  Array* marks = f.first_data<Array>(type_id::LandmarkTable);
  if (marks == nullptr || value(location, L::minimap) != 1) return;
  const Value& loaded = marks->get2(kMarksAreaX, kMarksAreaY);
  if (loaded.equals_string(text(location, L::area))) return;
  global_cell_value(f, global_cell::scratch_list2).set_string(loaded.as_string());
  load_area_map_marks(f);
}

// The tremor keys become the view's shake speed, the tremor clocks and the pulse and particle
// counts: a number no room comes near (or not a number at all) is damage, said here where the file
// is known and taken as 0, so the tremors of that save stay off until the story sets them again.
void hold_tremor_numbers(Hashtable& story, const std::string& path) {
  for (const char* key : {"tremors", "tremors_wait", "tremors_last", "tremors_count", "tremors_severity",
                          "tremors_particles", "tremors_prevent"}) {
    if (!story.has(key)) continue;
    const Value& v = story.get_value(key);
    if (!v.is_number() || !beyond_content_range(v.as_number())) continue;
    log_write_string("Save file " + path + ": " + key + " " + number_to_string(v.as_number()) +
                     " lies beyond what a room can use; taken as 0\n");
    story.set_int(key, 0);
  }
}

// The story of the save at `path`, or the run's copy of it when `kept` holds one. False when it
// could not be read whole (missing, not a save, cut short): the story is then no game's.
bool load_saved_story(GameFrame& f, const std::string& path, const std::string& kept) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return false;
  // A save holds the whole of the story flags: the running game's flags go first, so a checkpoint
  // keeps no later progress and one slot inherits nothing of another. A missing file keeps them.
  if (!kept.empty() || file_exists(path)) story->clear();
  const bool read = kept.empty() ? story->load(path) : story->load_from_bytes(kept, path);
  if (!read) return false;
  story->remove("areacheck");
  // The arrival places the protagonist there with saturating arithmetic; a position no room comes
  // near is damage, said here where the file is known.
  const std::string position = story->get_string("position");
  double v = 0;
  if (field_beyond_content_range(get_token_default(position, 1), v) ||
      field_beyond_content_range(get_token_default(position, 2), v)) {
    log_write_string("Save file " + path + ": position " + position +
                     " lies beyond what a room can use; the protagonist arrives at the room's nearest edge\n");
  }
  hold_tremor_numbers(*story, path);
  scene->set_int_if_absent_cached(HT_SLOT(), "loadedsomething", 0);
  return true;
}

// The save a Level visit continues or a death's Try Again returns to: the run's copy when it
// holds that save, else the slot's file, which the run then keeps.
bool load_restart_story(GameFrame& f, double slot) {
  RunSave& run = f.state<RunSave>();
  const std::string path = slot < 0 ? app_path() + "data\\point" : app_path() + "data\\save" + number_to_string(slot);
  if (run.slot == slot && !run.story.empty()) return load_saved_story(f, path, run.story);
  if (!load_saved_story(f, path, std::string())) return false;
  if (const Hashtable* story = f.story_flags()) run = RunSave{slot, story->to_bytes(), false};
  return true;
}

// A save that cannot be read is no story to play: the game goes back to the title's death screen,
// which offers the saved games.
void refuse_unreadable_save(GameFrame& f, double slot) {
  log_write_string("Save file " + app_path() + (slot < 0 ? "data\\point" : "data\\save" + number_to_string(slot)) +
                   " cannot be read: back to the death screen, which offers the saved games\n");
  RunSave& run = f.state<RunSave>();
  run = RunSave{};
  run.unreadable = true;
  global_number(f, global_value::restart_slot) = 0;
  global_number(f, global_value::restart_request) = 1;
  f.pending_frame_index = kStartFrameIndex;
}

// Effects of the room, the companion bodies that are not played, room solids and platforms,
// random objects and the room's prompt icons.
void clear_room_objects(GameFrame& f) {
  auto destroy_where = [&](int list, auto keep) {
    for_each_instance(f, list, [&](FrameObject& o) {
      if (keep(o)) o.destroy();
    });
  };
  destroy_where(type_id::Effects, [](FrameObject& o) { return value(o, alt::Effects::dontdestroy) != kSurvivesRoomChange; });
  destroy_where(type_id::N_Yeska, [](FrameObject& o) { return value(o, alt::N_Yeska::active_form) == 0; });
  destroy_where(type_id::N_Harrik3, [](FrameObject& o) { return value(o, alt::N_Harrik3::active_form) == 0; });
  destroy_where(group_id::Solids, [](FrameObject& o) { return o.y > kParkedAbove; });
  destroy_where(group_id::Solids, [](FrameObject& o) { return o.x > kParkedRightOf && o.y <= kParkedAbove; });
  destroy_where(type_id::Platform, [](FrameObject& o) { return o.y > kParkedAbove; });
  destroy_where(type_id::Randoms, [](FrameObject& o) { return value(o, alt::Randoms::type) != random_type::kept; });
  destroy_where(type_id::PromptIcon, [](FrameObject& o) {
    const double kind = value(o, alt::PromptIcon::kind);
    return kind >= kFirstRoomPromptKind && kind <= kLastRoomPromptKind;
  });
}

void remove_old_room(GameFrame& f) {
  auto destroy_all = [&](int list) { for_each_instance(f, list, [](FrameObject& o) { o.destroy(); }); };
  destroy_all(type_id::RoomProp);
  destroy_all(group_id::RoomObjects);
  destroy_all(group_id::RoomBackdrops);
  for_each_instance(f, type_id::Textbox, [](FrameObject& o) { value(o, alt::Textbox::removal) = 1; });
  destroy_all(type_id::ObstacleBox);
  destroy_all(type_id::DialoguePortrait);
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& o) { set_alpha_percent(o, 0); });
  for_each_instance(f, type_id::Tavik, [](FrameObject& o) { set_alpha_percent(o, 0); });
  destroy_all(type_id::ButtonPrompt);
  if (Hashtable* story = f.story_flags()) story->remove("set_music");
  clear_room_objects(f);
}

// The cover that hides the room while it is built, and four black borders around it.
void add_room_cover_and_borders(GameFrame& f) {
  FrameObject& location = location_object(f);
  double amount = 0;
  if (count_where(f, type_id::Effects, SelectionStart::select_all,
                  [](FrameObject& o) { return value(o, alt::Effects::cutscene) == effect_mark::fade_cover; }) > 0) {
    amount = 1;
  }
  Sprite* cover = place_sprite(f, type_id::Effects, 0, 0, level_layer::top);
  cover->force_frame(kCoverFrame);
  value(*cover, alt::Effects::type) = effect_kind::room_cover;
  value(*cover, alt::Effects::dontdestroy) = kSurvivesRoomChange;
  cover->set_width(static_cast<float>(value(location, L::room_width_screens) * global_number(f, global_value::screen_width)));
  cover->set_height(static_cast<float>(value(location, L::room_height_screens) * global_number(f, global_value::screen_height)));
  const uint8_t shade = amount == 1 ? 255 : 0;
  cover->color = Color{shade, shade, shade, cover->color.a};
  if (value(location, L::minimap) == 1) {
    value(location, L::map_x) = header(f, kHeaderMapX);
    value(location, L::map_y) = header(f, kHeaderMapY);
  }
  const int w = f.width, h = f.height;
  struct Border {
    int x, y, width, height;
  };
  const Border borders[] = {
      {-kBorderThickness, h, w + 2 * kBorderThickness, kBorderThickness},
      {-kBorderThickness, -kBorderThickness, w + 2 * kBorderThickness, kBorderThickness},
      {-kBorderThickness, 0, kBorderThickness, h},
      {w, 0, kBorderThickness, h},
  };
  for (const Border& b : borders) {
    Sprite* border = place_sprite(f, type_id::RoomProp, b.x, b.y, level_layer::collisions);
    border->force_frame(kBorderFrame);
    border->set_width(static_cast<float>(b.width));
    border->set_height(static_cast<float>(b.height));
    border->color = Color{0, 0, 0, border->color.a};
  }
}

// Everything before the first "+": room variants share their base room's records.
std::string base_room(const std::string& room) { return get_token(room, 1, "+"); }

// The gadgets MapGrid remembers in this room.
void respawn_persistent_gadgets(GameFrame& f) {
  Array* grid = f.first_data<Array>(type_id::MapGrid);
  if (grid == nullptr) return;
  FrameObject& location = location_object(f);
  const std::string& area = text(location, L::area);
  const std::string room = base_room(text(location, L::room));
  // The row counter is the shared scratch value, left at the last row for the steps after.
  double& row = global_number(f, global_value::scratch_state);
  for (int y = 1; y <= grid->size_y(); ++y) {
    row = y;
    if (trunc_i32(grid->get2(kGridId, y).as_number()) <= 0) continue;
    if (value_to_string(grid->get2(kGridArea, y)) != area) continue;
    if (base_room(value_to_string(grid->get2(kGridRoom, y))) != room) continue;
    Sprite* gadget = place_sprite(f, type_id::Gadget, trunc_i32(grid->get2(kGridX, y).as_number()),
                                  trunc_i32(grid->get2(kGridY, y).as_number()), level_layer::back);
    value(*gadget, alt::Gadget::kind) = gadget_kind::elevator;
    value(*gadget, alt::Gadget::value18) = kRespawnedMark;
    text(*gadget, alt::Gadget::params) =
        value_to_string(grid->get2(kGridId, y)) + "," + value_to_string(grid->get2(kGridFrame, y));
    gadget->force_frame(trunc_i32(grid->get2(kGridFrame, y).as_number()));
  }
}

void reset_weather_keys(Hashtable& story) {
  story.set_int_cached(HT_SLOT(), "rain", 0);
  for (const char* key : {story_flag::snow, story_flag::snow2, story_flag::snowdir, "mist", "mistx", "mistop"}) story.remove(key);
  story.set_int_if_absent_cached(HT_SLOT(), "rain", 0);
}

void arrive_at_door(GameFrame& f) {
  FrameObject& location = location_object(f);
  const std::string& request = text(location, L::room_change_request);
  if (value(location, L::load_stage) != kArrival || request.empty()) return;
  const int door = string_to_int(get_token_default(request, 1));
  with_kept(
      f, type_id::Door, SelectionStart::select_all,
      [&](FrameObject& o) { return string_to_int(get_token_default(text(o, alt::Door::request), 1)) == door; },
      [&](InstanceList& doors) {
        const FrameObject& first = *first_selected(doors);
        place_mother(f, (static_cast<double>(first.get_box_edge(BoxEdge::left)) + first.get_box_edge(BoxEdge::right)) / 2.0, first.get_box_edge(BoxEdge::bottom));
        f.params.count = 0;
        unlock_player(f);
        play_door_sound(f);
      });
}

void arrive_at_saved_position(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const std::string position = story->get_string("position");
  // A position that no room comes near (a damaged save) would leave the protagonist falling for
  // ever: it arrives at the nearest edge of the room instead.
  auto into_room = [](int v, int size) { return beyond_content_range(v) ? std::clamp(v, 0, std::max(size, 0)) : v; };
  place_mother(f, into_room(string_to_int(get_token_default(position, 1)), f.width),
               into_room(string_to_int(get_token_default(position, 2)), f.height));
  value(*first_of(f, type_id::Mother), alt::Mother::direction) = story->get_number_cached(HT_SLOT(), "facing");
  restore_character_switch(f);
}

// Header numbers no room comes near (content_numbers.h) are said in the log and replaced in the
// map as it is read, so every later reader sees a room one screen wide and high, off the map, with
// the rows its file holds: its size and map place feed int arithmetic everywhere.
void check_room_header(Array& map, const std::string& path) {
  struct Field {
    int column;
    double scale;  // what the number is multiplied by before it is used
    double fallback;
  };
  const Field fields[] = {
      {kHeaderRows, 1, map.size_y() + kRowsAfterLastRecord},
      {kHeaderWidth, kViewWidth, 1},
      {kHeaderHeight, kViewHeight, 1},
      {kHeaderMapX, 1, 0},
      {kHeaderMapY, 1, 0},
      {kHeaderAreaRow, 1, 0},
  };
  for (const Field& field : fields) {
    const Value& cell = map.get2(field.column, 1);
    if (!cell.is_number() || !beyond_content_range(cell.as_number() * field.scale)) continue;
    log_write_string("Level file " + path + ": header column " + std::to_string(field.column) + " holds " +
                     number_to_string(cell.as_number()) + ", beyond what a room can use; taken as " +
                     number_to_string(field.fallback) + "\n");
    map.set_double2(field.column, 1, field.fallback);
  }
}

// Reads the room file named by the location into RoomMap; false when the name is refused or the
// file cannot be read whole (or holds no row).
bool read_room_file(GameFrame& f) {
  FrameObject& location = location_object(f);
  const std::string& area = text(location, L::area);
  const std::string& room = text(location, L::room);
  Array* map = room_map(f);
  if (map == nullptr) return false;
  if (!level_name_is_safe(area) || !level_name_is_safe(room)) {
    log_write_string("Refused room name: \"" + area + "\", \"" + room + "\"\n");
    return false;
  }
  const std::string path = room_file_path(area, room);
  if (!map->load(path) || map->size_y() == 0) return false;
  check_room_header(*map, path);
  return true;
}

void place_mother_at_safe_position(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "error_x")) {
    place_mother(f, trunc_i32(scene->get_number_cached(HT_SLOT(), "error_x")),
                 trunc_i32(scene->get_number_cached(HT_SLOT(), "error_y")));
  }
}

// Play goes on in the room there is, as if the load had ended: the exit is forgotten, the
// transition's pause ends and the play-time groups take over from the loader again. A room that
// already ran is marked as started again, or every room's entry steps would run once more over
// what they built (a second boss, its scenes read again, a second water sprite); its view still
// stands where the protagonist left it, so the exits wait until it has eased back to the place he
// returns to, or they would see him outside it and leave at once. A visit with no room yet starts
// on its placeholder ground as any room starts.
void resume_play_without_load(GameFrame& f, bool room_ran) {
  if (room_ran) {
    global_number(f, global_value::level_started) = 1;
    set_level_flag(f, level_flag::water_sprite, false);
    if (Hashtable* scene = f.scene_variables()) {
      scene->set_double_if_absent_cached(HT_SLOT(), "stopquickexit", kViewReturnWait);
      scene->set_double_cached(HT_SLOT(), "stopquickexit", kViewReturnWait);
    }
  }
  FrameObject& location = location_object(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::x) = mother.exact_x;
  value(mother, alt::Mother::y) = mother.exact_y;
  if (Hashtable* scene = f.scene_variables()) remove_exit_keys(*scene);
  value(location, L::room_change_trigger) = kRoomRunning;
  value(location, L::load_stage) = kLoad;
  value(location, L::exit_result) = 0;
  double& restart = global_number(f, global_value::restart_slot);
  if (restart != kScriptedRestart) restart = 0;
  end_transition_pause(f);
  set_level_flag(f, level_flag::room_loader, false);
  set_level_flag(f, level_flag::gameplay_group_list, true);
}

// A room that cannot be loaded: play goes on where it was. The location names the room it had
// again (with its map and marks), the protagonist returns to its safe position, and the loader
// and the play-time groups are switched as after a load. A visit that has no room yet keeps the
// room-less Level with its placeholder ground. When the room was a saved game's, the player did
// not choose the room he is left in: what plays there must not write over the checkpoint he had,
// so checkpoints are held back until a room loads.
void abandon_room_load(GameFrame& f, const std::string& old_area, const std::string& old_room, bool from_save) {
  FrameObject& location = location_object(f);
  RoomsState& state = f.state<RoomsState>();
  if (from_save) state.checkpoint_kept = true;
  log_write_string("Room not loaded: " + room_file_path(text(location, L::area), text(location, L::room)) +
                   "; staying in " + old_area + "," + old_room +
                   (from_save ? "; the checkpoint data\\point is kept until a room loads" : "") + "\n");
  text(location, L::area) = old_area;
  text(location, L::room) = old_room;
  if (state.room_loaded) {
    read_room_file(f);
    load_area_map(f, old_area);
    reload_marks_for_area(f);
    place_mother_at_safe_position(f);
  } else {
    place_mother(f, kViewWidth / 2.0, kViewHeight / 2.0);
    lay_placeholder_ground(f);
  }
  resume_play_without_load(f, state.room_loaded);
  // A room's events that hold him for a scene and clear the scene's keys as they ask for the next
  // room leave the hold to that room's arrival; with no arrival nothing would ever release him.
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == hud::kCutsceneRunning && !cutscene_runs(f)) {
    abandon_cutscene(f);
  }
}

// Whether the room was loaded again by an edge exit that led back to it, and whether a second
// such return has been refused in the log since a room came some other way.
struct ReturnWatch {
  bool entered_by_return = false;
  bool repeat_logged = false;
};

// An edge exit that leads nowhere returns to the room it left, loaded again (as does one into a
// cell of the room's own, beyond a held view's edge). A second such return
// with no door, death, save or scene load in between would only repeat the first (a safe position
// that the exit leaves from again, a room whose view does not reach the protagonist): it is
// refused, and play goes on in the room as it is, at the safe position. Said once in the log until
// a room comes some other way.

bool refuse_repeated_return(GameFrame& f, bool returning, bool into_own_cell) {
  ReturnWatch& state = f.state<ReturnWatch>();
  const bool repeat = returning && state.entered_by_return;
  state.entered_by_return = returning;
  if (!repeat) {
    state.repeat_logged = false;
    return false;
  }
  if (!state.repeat_logged) {
    FrameObject& location = location_object(f);
    Hashtable* scene = f.scene_variables();
    const auto key = [&](const char* name) { return scene != nullptr ? number_to_string(scene->get_number(name)) : std::string(); };
    log_write_string("Room change refused: " + text(location, L::area) + "," + text(location, L::room) + " edge exit " +
                     key("exit_dir") + " to map cell " + key("exit_mapx") + "," + key("exit_mapy") +
                     (into_own_cell ? " is this room's own" : " finds no room") +
                     " and would load this room again, as the last return did, with no door, death or scene request "
                     "since; staying\n");
    state.repeat_logged = true;
  }
  value(location_object(f), L::exit_result) = 0;
  place_mother_at_safe_position(f);
  resume_play_without_load(f, true);
  return true;
}

void read_room_header(GameFrame& f) {
  FrameObject& location = location_object(f);
  Array* map = room_map(f);
  value(location, L::last_record_row) = header(f, kHeaderRows) - kRowsAfterLastRecord;
  value(location, L::room_width_screens) = header(f, kHeaderWidth);
  value(location, L::room_height_screens) = header(f, kHeaderHeight);
  if (map != nullptr) {
    text(location, L::map_origin) = value_to_string(map->get2(kHeaderMapX, 1)) + "," + value_to_string(map->get2(kHeaderMapY, 1));
    text(location, L::cell_list) = value_to_string(map->get2(kHeaderCells, 1));
  }
  value(location, L::area_row) = header(f, kHeaderAreaRow);
  f.set_size(trunc_i32(value(location, L::room_width_screens) * global_number(f, global_value::screen_width)),
             trunc_i32(value(location, L::room_height_screens) * global_number(f, global_value::screen_height)));
  value(location, L::record_row) = kBeforeFirstRecord;
  value(location, L::load_stage) = kPlaceRecords;
  add_room_cover_and_borders(f);
}

void end_room_load(GameFrame& f) {
  FrameObject& location = location_object(f);
  value(location, L::room_change_trigger) = kRoomRunning;
  value(location, L::load_stage) = kLoad;
  text(location, L::pass_request).clear();
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::x) = mother.exact_x;
  value(mother, alt::Mother::y) = mother.exact_y;
  first_of(f, type_id::Tavik)->set_visible(true);
  global_number(f, global_value::scratch_counter) = 0;
  if (Hashtable* scene = f.scene_variables()) remove_exit_keys(*scene);
  RoomsState& state = f.state<RoomsState>();
  state.room_loaded = true;
  state.checkpoint_kept = false;
  finish_room_load(f);
}

}  // namespace

void room_loader_group(GameFrame& f) {
  FrameObject& location = location_object(f);
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;  // the accessors have logged the missing table
  double& stage = value(location, L::load_stage);
  double& restart = global_number(f, global_value::restart_slot);
  std::string& area = text(location, L::area);
  std::string& room = text(location, L::room);
  std::string& request = text(location, L::room_change_request);
  std::string& restart_place = text(location, L::place_request);
  const std::string old_area = stage == kLoad ? area : std::string();
  const std::string old_room = stage == kLoad ? room : std::string();

  // Where the room comes from.
  if (stage == kLoad && restart == kScriptedRestart) load_saved_story(f, app_path() + "data\\point", std::string());
  if (stage == kLoad && loading_a_save(restart) && !load_restart_story(f, restart)) {
    refuse_unreadable_save(f, restart);
    resume_play_without_load(f, f.state<RoomsState>().room_loaded);
    return;
  }
  if (restart == 0 && !restart_place.empty()) restart = kScriptedRestart;
  bool back_into_this_room = false;
  if (restart == 0 && request.empty() && stage == kLoad && scene->has_cached(HT_SLOT(), "exit_dir")) {
    value(location, L::restore_safe_position) = 0;
    global_string(f, global_text::leaving_room) = area + "," + room;
    exit_room_by_edge(f);
    // A view held away from the room's side (a fight's fence) can put the exit line inside the
    // room: the cell beyond it is the room's own, and the exit loads the room being left.
    back_into_this_room = value(location, L::exit_result) == exit_result::room_found && area == old_area && room == old_room;
  }
  if (stage == kLoad &&
      refuse_repeated_return(f, value(location, L::exit_result) == exit_result::go_back || back_into_this_room,
                             back_into_this_room)) {
    return;
  }
  if (value(location, L::exit_result) == exit_result::go_back) return_to_previous_room(f);
  if (restart == 0 && !request.empty() && stage == kLoad) {
    value(location, L::minimap) = string_to_int(get_token_default(request, 5));
  }
  reload_marks_for_area(f);
  if (restart == 0 && stage == kLoad && scene->has_cached(HT_SLOT(), "mapz")) load_area_map_on_area_change(f);
  if (loading_a_save(restart) && stage == kLoad) {
    area = value_to_string(story->get_value("folder"));
    room = value_to_string(story->get_value("file"));
    load_area_map(f, area);
  }
  if (restart == kScriptedRestart && stage == kLoad) {
    area = get_token_default(restart_place, 1);
    room = get_token_default(restart_place, 2);
    restart_place.clear();
    const std::string path = area_map_path(area);
    if (story->has_cached(HT_SLOT(), "mapload")) story->set_string_cached(HT_SLOT(), "mapload", path);
    load_area_map(f, area);
  }
  if (restart == 0 && !request.empty() && stage == kLoad) {
    apply_room_change_request(f);
    reload_marks_for_area(f);  // the first room of a new area takes that area's marks
  }
  if (stage == kLoad) {
    text(location, L::previous_room) = room;
    if (!read_room_file(f)) {
      abandon_room_load(f, old_area, old_room, loading_a_save(restart));
      return;
    }
    remove_old_room(f);
  }
  value(*first_of(f, type_id::Scroll), alt::Scroll::mode) = 0;

  // Arrival.
  if (stage == kArrival) {
    reset_weather_keys(*story);
    for_each_numbered(f, type_id::TriggerZone, [&](FrameObject& zone) {
      zone.set_visible(false);
      apply_trigger_zone(f, zone);
    });
  }
  if (stage == kArrival && scene->has_cached(HT_SLOT(), "exit_dir") && request.empty()) place_player_at_edge_entry(f);
  arrive_at_door(f);
  if (stage == kArrival && loading_a_save(restart)) arrive_at_saved_position(f);
  if (stage == kArrival) {
    stage = kFinish;
    text(location, L::string7).clear();
  }

  // Placement.
  if (stage == kPlaceRecords && loading_a_save(restart)) {
    global_number(f, global_value::scratch_counter) = 0;
    restore_saved_progress(f);
  }
  if (stage == kPlaceRecords) {
    place_room_objects(f);
    if (stage == kArrival) {
      global_number(f, global_value::scratch_state) = 0;
      respawn_persistent_gadgets(f);
    }
  }
  if (stage == kLoad) read_room_header(f);
  if (stage == kFinish) end_room_load(f);
}
