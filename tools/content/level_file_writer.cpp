#include "tools/content/level_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "game/objects/object_type_table.h"
#include "tools/content/arena_rooms.h"
#include "tools/content/carver_room.h"
#include "tools/content/demo_checks.h"
#include "tools/content/dialogue_file_writer.h"
#include "tools/content/door_labels.h"
#include "tools/content/placeholder_looks.h"
#include "tools/content/start_points.h"

namespace {

// The header row's cells.
constexpr int kHeaderRow = 1;
constexpr int kHeaderRows = 1, kHeaderWidth = 2, kHeaderHeight = 3, kHeaderMapX = 4, kHeaderMapY = 5,
              kHeaderCells = 6, kHeaderAreaRow = 7;
// Records start at row 3; the header's row count R puts the last record at R - 2.
constexpr int kFirstRecordRow = 3;
constexpr int kRowsAfterLastRecord = 2;
constexpr int kColumns = 13;
// The area map: 100 columns, 101 rows (row 101 the landmark lists); the placeholder writes its
// first cell only (the rest reads as 0).
constexpr int kLandmarkRow = 101;
// The area map's layer that names the camera zone of a map cell, and the cells of a map row.
constexpr int kCameraZoneLayer = 1;
constexpr int kMapRowCells = 15;

void set_cell(ArrayFileWriter& w, int x, int y, const LevelCell& cell) {
  if (cell.is_text()) {
    w.set_text(x, y, 1, cell.text());
  } else {
    w.set_number(x, y, 1, cell.number());
  }
}

bool make_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) std::fprintf(stderr, "Could not create %s: %s\n", folder.string().c_str(), ec.message().c_str());
  return !ec;
}

std::filesystem::path area_folder(const std::string& content_dir, const std::string& area) {
  return std::filesystem::path(content_dir) / "data" / "lvl" / area;
}

}  // namespace

namespace level_record {

LevelRecord piece(int code, double x, double y, double width, double height, const std::string& layer) {
  LevelRecord r;
  r.x = x, r.y = y, r.width = width, r.height = height;
  r.code = code;
  r.subtype = "a";
  r.kind = 1;
  r.layer = layer;
  return r;
}

LevelRecord prop(const std::string& animation, int frame, double x, double y, double width, double height,
                 const std::string& layer) {
  LevelRecord r;
  r.x = x, r.y = y, r.width = width, r.height = height;
  r.code = frame;
  r.subtype = animation;
  r.kind = 1;
  r.layer = layer;
  return r;
}

LevelRecord zone(double x, double y, double width, double height, const std::string& text) {
  LevelRecord r;
  r.x = x, r.y = y, r.width = width, r.height = height;
  r.code = 1;
  r.kind = 3;
  r.text = text;
  return r;
}

LevelRecord door(double x, double y, const std::string& animation, const std::string& request) {
  LevelRecord r;
  r.x = x, r.y = y;
  r.code = animation;
  r.subtype = "2";
  r.kind = 3;
  r.text = request;
  return r;
}

LevelRecord named(double code, double x, double y, const LevelCell& text, const std::string& layer) {
  LevelRecord r;
  r.x = x, r.y = y;
  r.code = code;
  r.subtype = "1";
  r.kind = 3;
  r.layer = layer;
  r.text = text;
  return r;
}

LevelRecord enemy(int code, double x, double y, int facing, const std::string& data) {
  LevelRecord r;
  r.x = x, r.y = y;
  r.width = facing;
  r.code = code;
  r.kind = 2;
  r.text = data;
  return r;
}

}  // namespace level_record

LevelFileWriter& LevelFileWriter::add(const LevelRecord& record) {
  records_.push_back(record);
  return *this;
}

namespace {

bool known_piece(int code) { return (code >= 1 && code <= 12) || (code >= 15 && code <= 19) || (code >= 21 && code <= 27); }
// Enemy codes 2 to 37, and 38 to 42 at a challenge level.
bool known_enemy(double code) { return code >= 2 && code <= 42; }
int token_count(const std::string& text) {
  int n = 1;
  for (char c : text) n += c == ',' ? 1 : 0;
  return text.empty() ? 0 : n;
}
constexpr int kWallPiece = 1;
constexpr int kTextTriggerPiece = 23, kTextTriggerTokens = 5;
constexpr int kFlagTriggerPiece = 24, kFlagTriggerTokens = 2;

std::string cell_text(const LevelCell& c) { return c.is_text() ? c.text() : std::to_string(c.number()); }

// A code as the level editor shows it ("53", "8.5").
std::string code_text(const LevelCell& c) {
  if (c.is_text()) return c.text();
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", c.number());
  return buffer;
}

bool named_object(const LevelRecord& r) { return r.kind == 3 && r.subtype.is_text() && r.subtype.text() == "1"; }
// Named-object codes 1 (a zone) to 104; 5, 6, 53 and 100 make nothing.
bool known_named(double code) { return code >= 1 && code <= 104 && code != 5 && code != 6 && code != 53 && code != 100; }
// Named objects the story remembers by their record id, the product of their position: keys,
// locks and the boulders (codes 4 and 16, listed by id once blown up).
// The two boulder codes share one list.
constexpr double kBoulderCode = 4, kKeyCode = 10, kLockCode = 11, kBoulderBCode = 16;
enum class IdList { none, boulders, keys, locks };
IdList id_list(const LevelRecord& r) {
  if (!named_object(r) || r.code.is_text()) return IdList::none;
  const double c = r.code.number();
  if (c == kBoulderCode || c == kBoulderBCode) return IdList::boulders;
  if (c == kKeyCode) return IdList::keys;
  return c == kLockCode ? IdList::locks : IdList::none;
}
// The id from the truncated position, as the game builds it.
double record_id(const LevelRecord& r) {
  return static_cast<double>(static_cast<long long>(r.x)) * static_cast<double>(static_cast<long long>(r.y));
}
// A padlock marks the bolts (code 2) and cogs (code 15) whose position has its product: one at
// another place with the same product would be locked by it too.
constexpr double kBoltCode = 2, kCogCode = 15, kRailCode = 29;
constexpr int kFirstBlowBlockCode = 19, kLastBlowBlockCode = 27;
bool padlock(const LevelRecord& r) { return id_list(r) == IdList::locks; }
bool padlock_target(const LevelRecord& r) {
  return named_object(r) && !r.code.is_text() && (r.code.number() == kBoltCode || r.code.number() == kCogCode);
}
// The forest's track spinner (enemy code 19) reads its track, top speed, spin, reversal switch and
// acceleration from data tokens 2 to 6: a missing one reads 0, and a spinner without top speed or
// acceleration never leaves its first waypoint. Its track's waypoints (named code 46: track,
// index, reverse) are numbered from 0 without gaps: an index with no waypoint is run over as if
// the spinner had arrived there, so a gap makes it skip a turn.
constexpr double kTrackSpinnerCode = 19, kWaypointCode = 46;
constexpr int kTrackSpinnerTokens = 6;
// The forest's timed shooters (enemy codes 29 to 31) fire at their data's token-3 times in a
// period of token 2; with a period of 0 a shooter fires on every pass once its first time has passed.
constexpr double kFirstShooterCode = 29, kLastShooterCode = 31;
int int_token(const std::string& text, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    start = text.find(',', start);
    if (start == std::string::npos) return 0;
    ++start;
  }
  return std::atoi(text.c_str() + start);
}
bool enemy_of(const LevelRecord& r, double first, double last) {
  return r.kind == 2 && !r.code.is_text() && r.code.number() >= first && r.code.number() <= last;
}
bool same_place(const LevelRecord& a, const LevelRecord& b) {
  return static_cast<long long>(a.x) == static_cast<long long>(b.x) && static_cast<long long>(a.y) == static_cast<long long>(b.y);
}

}  // namespace

std::vector<std::string> LevelFileWriter::problems() const {
  std::vector<std::string> out;
  auto at = [](size_t i) { return "record " + std::to_string(i + 1) + ": "; };
  for (size_t i = 0; i < records_.size(); ++i) {
    const LevelRecord& r = records_[i];
    const bool piece = r.kind == 1 && r.subtype.is_text() && r.subtype.text() == "a";
    if (r.kind < 1 || r.kind > 3) out.push_back(at(i) + "kind " + std::to_string(r.kind) + " places nothing");
    if (piece && (r.code.is_text() || !known_piece(static_cast<int>(r.code.number())))) {
      out.push_back(at(i) + "piece code " + cell_text(r.code) + " makes nothing");
    }
    if (r.kind == 2 && (r.code.is_text() || !known_enemy(r.code.number()))) {
      out.push_back(at(i) + "enemy code " + cell_text(r.code) + " places nothing");
    }
    const int code = r.code.is_text() ? 0 : static_cast<int>(r.code.number());
    const std::string text = r.text.is_text() ? r.text.text() : std::string();
    if (piece && code == kTextTriggerPiece && token_count(text) < kTextTriggerTokens) {
      out.push_back(at(i) + "text trigger needs 5 tokens");
    }
    if (piece && code == kFlagTriggerPiece && token_count(text) < kFlagTriggerTokens) {
      out.push_back(at(i) + "flag trigger needs a flag and a number");
    }
    if (named_object(r) && (r.code.is_text() || !known_named(r.code.number()))) {
      out.push_back(at(i) + "named code " + code_text(r.code) + " places nothing");
    }
    // A blow-block finds its group's boxes by the group id, which other gadgets' boxes leave at 0.
    if (named_object(r) && code >= kFirstBlowBlockCode && code <= kLastBlowBlockCode && std::atoi(text.c_str()) < 1) {
      out.push_back(at(i) + "blow-block group id must be at least 1");
    }
    for (size_t j = 0; j < i; ++j) {
      const LevelRecord& o = records_[j];
      // Two of them with one id: the story could not tell them apart once one is taken.
      if (id_list(r) != IdList::none && id_list(r) == id_list(o) && record_id(o) == record_id(r)) {
        out.push_back(at(i) + "has the id " + std::to_string(static_cast<long long>(record_id(r))) + " of record " +
                      std::to_string(j + 1));
      }
      if (((padlock(r) && padlock_target(o)) || (padlock_target(r) && padlock(o))) && record_id(o) == record_id(r) &&
          !same_place(o, r)) {
        out.push_back(at(i) + "shares the padlock id " + std::to_string(static_cast<long long>(record_id(r))) +
                      " of record " + std::to_string(j + 1) + " at another place");
      }
      if (o.kind == r.kind && o.x == r.x && o.y == r.y && cell_text(o.code) == cell_text(r.code) &&
          cell_text(o.subtype) == cell_text(r.subtype)) {
        out.push_back(at(i) + "repeats record " + std::to_string(j + 1) + " at the same place");
      }
    }
    if (enemy_of(r, kTrackSpinnerCode, kTrackSpinnerCode)) {
      if (token_count(text) < kTrackSpinnerTokens) out.push_back(at(i) + "track spinner needs 6 data tokens");
      const int track = int_token(text, 2);
      std::vector<bool> indexes;
      for (const LevelRecord& w : records_) {
        if (!named_object(w) || w.code.is_text() || w.code.number() != kWaypointCode || !w.text.is_text()) continue;
        const std::string& t = w.text.text();
        const int index = int_token(t, 2);
        if (int_token(t, 1) != track) continue;
        if (index < 0) {
          out.push_back(at(i) + "track " + std::to_string(track) + " has a negative waypoint index");
          continue;
        }
        if (static_cast<size_t>(index) >= indexes.size()) indexes.resize(static_cast<size_t>(index) + 1, false);
        indexes[static_cast<size_t>(index)] = true;
      }
      if (indexes.empty()) out.push_back(at(i) + "track " + std::to_string(track) + " has no waypoints");
      for (size_t k = 0; k < indexes.size(); ++k) {
        if (!indexes[k]) out.push_back(at(i) + "track " + std::to_string(track) + " misses waypoint " + std::to_string(k));
      }
    }
    if (enemy_of(r, kFirstShooterCode, kLastShooterCode) && int_token(text, 2) <= 0) {
      out.push_back(at(i) + "timed shooter with no period fires on every pass");
    }
    if (r.kind == 3 && text == "1") {
      bool floor = false;
      for (const LevelRecord& w : records_) {
        const bool wall = w.kind == 1 && w.subtype.is_text() && w.subtype.text() == "a" && !w.code.is_text() &&
                          w.code.number() == kWallPiece;
        // Pieces are centred on their position (the placeholder content's hot spots).
        if (wall && r.x >= w.x - w.width / 2 && r.x <= w.x + w.width / 2 && w.y - w.height / 2 >= r.y) floor = true;
      }
      if (!floor) out.push_back(at(i) + "start point without a floor below it");
    }
  }
  return out;
}

LevelFileWriter LevelFileWriter::with_start_point() const {
  const auto is_text = [](const LevelCell& c, const char* t) { return c.is_text() && c.text() == t; };
  const auto start = std::find_if(records_.begin(), records_.end(),
                                  [&](const LevelRecord& r) { return r.kind == 3 && is_text(r.subtype, "") && is_text(r.text, "1"); });
  const auto door = std::find_if(records_.begin(), records_.end(),
                                 [&](const LevelRecord& r) { return r.kind == 3 && is_text(r.subtype, "2"); });
  if (start != records_.end() || door == records_.end()) return *this;
  // Doors stand with their middle half their height above the floor.
  constexpr double kDoorHalfHeight = 32;
  LevelFileWriter placed = *this;
  placed.add(level_record::zone(door->x, door->y + kDoorHalfHeight, 32, 32, "1"));
  return placed.problems().size() > problems().size() ? *this : placed;
}

ArrayFileWriter LevelFileWriter::to_array() const {
  ArrayFileWriter w;
  const int last_row = kFirstRecordRow - 1 + record_count();
  w.set_integer(kHeaderRows, kHeaderRow, 1, last_row + kRowsAfterLastRecord);
  w.set_integer(kHeaderWidth, kHeaderRow, 1, header_.width);
  w.set_integer(kHeaderHeight, kHeaderRow, 1, header_.height);
  w.set_integer(kHeaderMapX, kHeaderRow, 1, header_.map_x);
  w.set_integer(kHeaderMapY, kHeaderRow, 1, header_.map_y);
  w.set_text(kHeaderCells, kHeaderRow, 1, header_.cells);
  w.set_integer(kHeaderAreaRow, kHeaderRow, 1, header_.area_row);
  for (int x = 1; x <= kColumns; ++x) w.reserve(x, last_row, 1);
  int row = kFirstRecordRow;
  for (const LevelRecord& r : records_) {
    w.set_number(1, row, 1, r.x);
    w.set_number(2, row, 1, r.y);
    w.set_number(3, row, 1, r.width);
    w.set_number(4, row, 1, r.height);
    w.set_number(5, row, 1, r.angle);
    w.set_number(6, row, 1, r.opacity);
    w.set_integer(7, row, 1, r.colour);
    set_cell(w, 8, row, r.code);
    set_cell(w, 9, row, r.subtype);
    w.set_integer(10, row, 1, r.kind);
    set_cell(w, 11, row, r.layer);
    set_cell(w, 12, row, r.text);
    set_cell(w, 13, row, r.condition);
    ++row;
  }
  return w;
}

bool LevelFileWriter::write(const std::string& content_dir, const std::string& area, const std::string& room) const {
  const std::filesystem::path folder = area_folder(content_dir, area);
  if (!make_folder(folder)) return false;
  const std::string path = (folder / (room + ".lvl")).string();
  if (!to_array().write(path)) {
    std::fprintf(stderr, "Could not write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool write_area_map(const std::string& content_dir, const std::string& area, const std::vector<LevelHeader>& rooms) {
  const std::filesystem::path folder = area_folder(content_dir, area);
  if (!make_folder(folder)) return false;
  ArrayFileWriter w;
  w.set_text(1, kLandmarkRow, 1, "");
  for (const LevelHeader& room : rooms) {
    if (!room.screens_are_camera_zones) continue;
    // Cell n ("n+group,") is the screen in column (n - 1) mod 15 and row (n - 1) div 15 of the
    // room, on the map at the room's origin plus that; its zone is a number no other map cell has.
    for (size_t at = 0; at < room.cells.size();) {
      const size_t comma = room.cells.find(',', at);
      const int n = std::atoi(room.cells.c_str() + at);
      at = comma == std::string::npos ? room.cells.size() : comma + 1;
      if (n < 1) continue;
      const int x = room.map_x + (n - 1) % kMapRowCells, y = room.map_y + (n - 1) / kMapRowCells;
      w.set_integer(x, y, kCameraZoneLayer, y * kLandmarkRow + x);
    }
  }
  const std::string path = (folder / "map.file").string();
  if (!w.write(path)) {
    std::fprintf(stderr, "Could not write %s\n", path.c_str());
    return false;
  }
  return true;
}

namespace {

using namespace level_record;

// The demo rooms' shared frame: a floor whose top is at kFloorTop reaching past both edges (so
// the side exits are walked through), shown as ground. Placeholder pieces are centred on their
// position; `add_shown_piece` takes the left and top.
constexpr double kFloorTop = 560, kFloorDepth = 160, kFloorOverhang = 200;
constexpr double kRoomWidth = 1280, kRoomHeight = 720;
constexpr const char* kDemoArea = "house";
// The forest's demo room stands in an area of its own, as the forest's rooms do.
constexpr const char* kForestArea = "descent";
// The forest's story rooms, whose room events run under the area key "wood".
constexpr const char* kWoodArea = "wood";
// The mountain's demo rooms stand in the mountain's own area.
constexpr const char* kMountainArea = "mountain";
// The tower's demo room, in the tower's own area, so that its section and room events run.
constexpr const char* kTowerArea = "tower";
constexpr const char* kCityArea = "city";
// The area row of the demo rooms: its backdrops, its name and its song (song 21, the music
// folder's 21st file).
constexpr int kDemoAreaRow = 5;
// Item zones: the zone is taken by pressing down at its foot; the caption is a dialogue text.
constexpr double kItemZoneWidth = 160, kItemZoneHeight = 100;
constexpr int kWrenchItem = 1, kBombItem = 10, kUsurperItem = 11;
constexpr int kWrenchCaption = 3571, kBombCaption = 3573, kUsurperCaption = 3574;
// The puzzle room's named codes besides the cog: a chest, a roadblock gate and a hard rock;
// gadgets are 36 pixels square, centred on their place.
constexpr double kChestCode = 13, kGateCode = 8;
constexpr double kGasCloudCode = 64, kSpringTargetCode = 65, kBirdCode = 75, kGuideFlyCode = 103;
constexpr double kHelpBubbleCode = 95;
// The boxes and blocks room's codes: the box kinds, the locked chest, the wheel, a red block, a
// hatch and a blow-block that moves left and right (frame 22).
constexpr double kKeyBoxCode = 74, kBreakableBoxCode = 31, kHeavyBoxCode = 32, kLockedChestCode = 72;
constexpr double kWheelCode = 14, kRedBlockCode = 17, kHatchCode = 18, kSlidingBlockCode = 20;
constexpr double kGadgetHalf = 18;
// The placeholder sprites of doors and gadgets are 64 pixels square with the hot spot in the
// middle: they stand on the floor 32 pixels above it.
constexpr double kPlaceholderHalf = 32;
// The villager's room "40+", two screens wide: its doors 160 apart in the order they stand, each
// flag trigger or marker that belongs to a door beside it, and the villager between the island's
// door and the tower's.
namespace villager_room {
constexpr double kBack = 120, kFortress = 280, kIsland = 440, kTower = 760, kMountain = 920, kCity = 1080,
                 kForest = 1240, kDream = 1400, kDuel = 1560, kStormFortress = 1720, kWarp = 1880, kWhiteRoom = 2040;
constexpr double kVillager = 600;
// The flag that makes the sniper's meeting due is set short of the duel's door.
constexpr double kSumiraOut = kDuel - 80;
}  // namespace villager_room
// The jumps room "30+": the doors left of its tall wall (800 to 960) and right of it, with the
// night's flag trigger between the mass-attack arena's door and the village square's.
namespace jumps_room {
constexpr double kWallLeft = 800, kWallRight = 960;
constexpr double kVillage = 120, kDesert25 = 220, kLifts = 540, kSoldierCamp = 630, kBridge = 720;
constexpr double kCredits = 1000, kMassArena = 1075, kNight = 1120, kSquare = 1165;
}  // namespace jumps_room
// The forest "descent" 3+: its doors on the right screen, right of the arena's line at x 1280.
namespace descent_forest {
constexpr double kBack = 2400, kWoods = 1800;
}  // namespace descent_forest
// The area of the demo train's other station.
constexpr const char* kTrainArea = "veldrane";
// A water piece is 128 pixels tall whatever its record says.
constexpr double kWaterHeight = 128;

void add_shown_piece(LevelFileWriter& room, int code, double left, double top, double width, double height,
                     int look = demo_prop::bricks) {
  const double x = left + width / 2, y = top + height / 2;
  room.add(piece(code, x, y, width, height));
  room.add(prop(demo_prop::kAnimation, look, x, y, width, height));
}

void add_look(LevelFileWriter& room, int look, double left, double top, double width, double height,
              const std::string& layer = "Back") {
  room.add(prop(demo_prop::kAnimation, look, left + width / 2, top + height / 2, width, height, layer));
}

// An item zone standing on the floor around x, with its sign above it.
void add_item_zone(LevelFileWriter& room, double x, int item, int caption, int sign, double floor_top = kFloorTop) {
  room.add(zone(x, floor_top - kItemZoneHeight / 2, kItemZoneWidth, kItemZoneHeight,
                "4," + std::to_string(item) + "," + std::to_string(caption)));
  add_look(room, sign, x - 32, floor_top - 200, 64, 64);
}

LevelFileWriter demo_room(int map_x) {
  LevelFileWriter room({.width = 1, .height = 1, .map_x = map_x, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  return room;
}

// The floor from `left` to `right` (beyond the room's edges where they are the ends).
void add_floor(LevelFileWriter& room, double left, double right) {
  add_shown_piece(room, 1, left, kFloorTop, right - left, kFloorDepth, demo_prop::ground);
}

// A side of a room with no room beyond it on the map, where a fight must not be lost to a room
// loaded again: the floor ends at the room's edge against a wall from the screen's top down to it,
// so that walking on does not carry the protagonist out of the room into nowhere (an edge exit that
// finds no room only leads back, and loads the room again).
constexpr double kEdgeWallWidth = 32;
void add_edge_wall(LevelFileWriter& room, double left, double screen_top, double floor_top) {
  add_shown_piece(room, 1, left, screen_top, kEdgeWallWidth, floor_top - screen_top);
}

// Every room names the area's row, so its music plays from the first room on.
void add_area_music(LevelFileWriter& room) { room.add(zone(32, 32, 32, 32, "300," + std::to_string(kDemoAreaRow))); }

// The cells of a room's top row of screens ("1+,2+,3+," for three): the view goes wherever the
// protagonist walks along it.
std::string top_row_cells(int width) {
  std::string cells;
  for (int n = 1; n <= width; ++n) cells += std::to_string(n) + "+,";
  return cells;
}

// A room one screen high and `width` wide at (map_x, map_y) of the demo's map, every screen the
// camera's, floored from edge to edge, with the area's music.
LevelFileWriter floored_room(int width, int map_x, int map_y) {
  LevelFileWriter room({.width = width, .height = 1, .map_x = map_x, .map_y = map_y, .cells = top_row_cells(width), .area_row = kDemoAreaRow});
  add_floor(room, -kFloorOverhang, width * kRoomWidth + kFloorOverhang);
  add_area_music(room);
  return room;
}

// The village's room "18+", the brawler's shaft: three storeys 720 apart, the top two with an
// opening 128 left (storey 1) or right (storey 2) of the centre line at 992, and door 17 back to
// the lifts room on the top storey. Walking in past x 780 plays the arena's scene, whose cue
// "trigger_black" starts the fight; the ally waits on the bottom storey.
LevelFileWriter write_house18_brawler_room() {
  LevelFileWriter room({.width = 2, .height = 3, .map_x = 12, .map_y = 5, .cells = "1+,2+,16+,17+,31+,32+,", .area_row = kDemoAreaRow});
  const double width = 2 * kRoomWidth;
  for (int storey = 0; storey < 3; ++storey) {
    const double top = kFloorTop + 720 * storey;
    const double gap = storey == 0 ? 864 : 1120;
    if (storey == 2) {
      add_shown_piece(room, 1, -kFloorOverhang, top, width + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
      continue;
    }
    add_shown_piece(room, 1, -kFloorOverhang, top, gap - 64 + kFloorOverhang, kFloorDepth, demo_prop::ground);
    add_shown_piece(room, 1, gap + 64, top, width - gap - 64 + kFloorOverhang, kFloorDepth, demo_prop::ground);
  }
  add_area_music(room);
  room.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "17,house,36+,1,1"));
  room.add(door(2400, kFloorTop + 1440 - kPlaceholderHalf, "FarmDoor", "19,house,19+,1,1"));
  // The ally (actor 1) waits on the bottom storey and fights beside the protagonist there.
  room.add(zone(700, kFloorTop + 1440 - 48, 96, 96, "5,0,0,0,Pimbrel,1,1"));
  arena_rooms::add_shaft_generators(room, kFloorTop);
  return room;
}

// The village's room "22+", the way into the nightmare: two screens wide and two high, the dream's
// floor line at y 1376 in the lower band, door 22 back to the villager's room. The protagonist
// drops into the bed on arrival and the dream's four stages play; its end scene's choice (walk
// left of x 1816 or right of x 2100) leads on to the descent's "10+".
LevelFileWriter write_house22_nightmare_room() {
  LevelFileWriter room({.width = 2, .height = 2, .map_x = 14, .map_y = 7, .cells = "1+,2+,16+,17+,", .area_row = kDemoAreaRow});
  constexpr double kDreamFloor = 1376;
  add_shown_piece(room, 1, -kFloorOverhang, kDreamFloor, 2 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_area_music(room);
  room.add(door(488, kDreamFloor - 3 * kPlaceholderHalf, "FarmDoor", "22,house,40+,1,1"));
  return room;
}

// The village's room "5+", the train ride through the desert: nine screens of the train's roof
// (its top at 336) with its cars, which bump as the train runs. A fresh visit rides: past x 3392
// Grask runs ahead and the helicopter attacks; the walls at x 2720 and 4256 hold the first phase,
// and past x 4800 the second. The room's re-entry after the ride (the island's door 16 marks the
// ride as taken) plays the helicopter to the island town, with the three actors of its field (10
// and 11 looking on, 12 the one in chrome who charges) and the story flag that asks, in the town,
// for the conversation of room "1+". Door 12 leads back to the jumps room, door 16 to the island.
LevelFileWriter write_house5_town_heli_room() {
  LevelFileWriter room({.width = 9, .height = 1, .map_x = 1, .map_y = 9,
                        .cells = "1+1,2+1,3+1,4+1,5+1,6+1,7+1,8+1,9+1,", .area_row = kDemoAreaRow});
  // Everyone stands on the roofs, whose top is at y 336: the ride's fences (y 16 to 336) hold the
  // protagonist there, the actors and the re-entry stand on it, and Grask's cover (y 560) lies
  // below it, out of the helicopter's sight.
  constexpr double kRoofTop = 336;
  add_shown_piece(room, 1, -kFloorOverhang, kRoofTop, 9 * kRoomWidth + 2 * kFloorOverhang, kFloorTop + kFloorDepth - kRoofTop,
                  demo_prop::ground);
  add_area_music(room);
  // The cars' roofs, one a screen with a gap between them.
  constexpr double kCarLength = 1180, kCarRoof = 24;
  for (int car = 0; car < 9; ++car) add_look(room, demo_prop::plank, car * kRoomWidth + 50, kRoofTop - kCarRoof, kCarLength, kCarRoof);
  room.add(zone(400, kRoofTop, 32, 32, "1"));
  room.add(door(1100, kRoofTop - kPlaceholderHalf, "FarmDoor", "12,house,30+,1,1"));
  room.add(door(9100, kRoofTop - kPlaceholderHalf, "FarmDoor", "16,vesh,1+,1,1"));
  room.add(zone(9040, kRoofTop - 48, 32, 32, "13,vesh_talk_demo"));
  room.add(zone(9300, kRoofTop - 48, 96, 96, "5,0,0,0,Sarrick,10,1"));
  room.add(zone(9400, kRoofTop - 48, 96, 96, "5,0,0,0,Ibbet,11,1"));
  room.add(zone(9600, kRoofTop - 48, 96, 96, "5,0,0,0,Chrome,12,-1"));
  return room;
}

// The island's room "3+", where the town's scenes of room "1+" hand over: a floor, the ally (actor
// 3) who speaks its line on each of the demo's two arrivals, the door (number 16) back to "1+",
// and the story flag that asks for the summon there.
LevelFileWriter isle_room3() {
  // Two screens wide: the island's story wakes the protagonist at x 1700 and walks him on past
  // x 2268, beyond the first screen.
  LevelFileWriter room = floored_room(2, 10, 1);
  room.add(door(300, kFloorTop - kPlaceholderHalf, "FarmDoor", "16,vesh,1+,1,1"));
  room.add(zone(600, kFloorTop - 48, 32, 32, "13,vesh_summon_demo"));
  room.add(zone(760, kFloorTop - 48, 96, 96, "5,0,0,0,Pimbrel,3,-1"));
  return room;
}

// The room with each door showing the picture that names the room it leads to.
LevelFileWriter with_door_labels(const LevelFileWriter& room) {
  LevelFileWriter out(room.header());
  for (LevelRecord r : room.records()) {
    const bool door = r.kind == 3 && r.subtype.is_text() && r.subtype.text() == "2" && r.text.is_text();
    if (door && r.code.is_text() && r.code.text() == "FarmDoor") {
      if (const std::string label = door_label_for_request(r.text.text()); !label.empty()) r.code = label;
    }
    out.add(r);
  }
  return out;
}

// The rooms of one area, their doors labelled, added to the demo's list; a room that the title's
// start-point list leads to gets a start point (with_start_point).
void add_area_rooms(std::vector<DemoRoom>& levels, const char* area,
                    std::initializer_list<std::pair<const LevelFileWriter*, const char*>> rooms) {
  for (const auto& [room, name] : rooms) levels.push_back({area, name, with_door_labels(starts_a_point(area, name) ? room->with_start_point() : *room)});
}

// 15b. The homecoming rooms, through door 3 at the far right of the village street "2+": the cave
//     ride "23+" (its gadgets travel, its placeholder scene ends the ride, cracks the view and moves
//     on) and the reforestation "24+" (trees, birds, the backdrop montage, the figure's pose); each
//     has a floor, an arrival point and door 3 back to the street.
void add_house_homecoming_rooms(std::vector<DemoRoom>& levels) {
  LevelFileWriter cave({.width = 1, .height = 1, .map_x = 13, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  LevelFileWriter forest({.width = 1, .height = 1, .map_x = 14, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  for (LevelFileWriter* room : {&cave, &forest}) {
    add_floor(*room, -kFloorOverhang, kRoomWidth + kFloorOverhang);
    add_area_music(*room);
    room->add(zone(400, kFloorTop, 32, 32, "1"));
    room->add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "3,house,2+,1,1"));
  }
  add_area_rooms(levels, kDemoArea, {{&cave, "23+"}, {&forest, "24+"}});
}

// The village's storm rooms: "19+" (four screens wide and three high; door 19 back to the
// brawler's shaft at x 4000, so walking left past x 3840 saves and plays the storm's first scene,
// whose "secondfight" starts the brawler's second fight) and "20+" after the storm (its arrival
// plays the scene "launch"). The brawler counts his storey as his height over the view's (three
// storeys 720 apart, as in his shaft) and fights the second time on the bottom one, so the storm's
// floor is the bottom storey's, level with the shaft's bottom storey that door 19 leads from.
void add_house_storm_rooms(std::vector<DemoRoom>& levels) {
  LevelFileWriter storm({.width = 4, .height = 3, .map_x = 15, .map_y = 1,
                         .cells = "1+,2+,3+,4+,16+,17+,18+,19+,31+,32+,33+,34+,", .area_row = kDemoAreaRow});
  LevelFileWriter after({.width = 1, .height = 1, .map_x = 16, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  constexpr double kStormFloorTop = kFloorTop + 2 * kRoomHeight;
  add_shown_piece(storm, 1, -kFloorOverhang, kStormFloorTop, 4 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_area_music(storm);
  storm.add(door(4000, kStormFloorTop - kPlaceholderHalf, "FarmDoor", "19,house,18+,1,1"));
  // The second fight's grab zone (kind 18), which comes down onto the brawler while he is knocked
  // down: Down within its reach (its tenth field, 64 pixels either side of it) plants a seed.
  storm.add(zone(3200, kStormFloorTop, 32, 32, "18,0,0,0,0,0,0,0,0,64"));
  add_floor(after, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(after);
  after.add(zone(400, kFloorTop, 32, 32, "1"));
  add_area_rooms(levels, kDemoArea, {{&storm, "19+"}, {&after, "20+"}});
}

// 20b. The endings: the credits room "25+", through door 25 of the jumps room (at x 1000), seven
//     screens wide and six high for the end results below the roll (its room event starts the
//     credits, which run to the final card and the end results, then the title); its three storeys
//     of floors carry the actors of the ending scenes, each standing where its scene frames it (the
//     scenes themselves place actors 1, 2, 14 and 1400; the Ash beside actor 12 is the one the
//     bubbles of scene 7 mirror); and the boss rush's hub "50+", where the
//     title's boss-rush page starts a run.
struct EndingActor {
  int id;
  double x;
  int storey;  // 0 the top floor, 1 and 2 the storeys below
  const char* look;
  int facing;
};
constexpr double kEndingStorey = 848;
constexpr EndingActor kEndingActors[] = {
    {1, 2240, 0, "Pimbrel", 1},      {2, 3568, 0, "Mevi", 1},         {3, 5600, 0, "Sarrick", 1},
    {4, 5900, 0, "Ibbet", -1},       {5, 7100, 0, "Tulvo", 1},        {6, 7200, 0, "Dremond", 1},
    {7, 7500, 0, "Gandel", -1},      {8, 7600, 0, "Orvette", -1},     {10, 8500, 0, "Trastel", -1},
    {11, 8300, 0, "Bruvo", -1},      {12, 8150, 0, "Wemmet", -1},        {13, 1800, 1, "Chrome", 1},
    {14, 3360, 1, "Elite", 1},       {1400, 3520, 1, "Soldier", -1},  {15, 4380, 1, "Nesrelle", 1},
    {18, 4600, 1, "Havrosk", -1},    {19, 4700, 1, "Tobba", -1},      {30, 6900, 1, "Soldier", 1},
    {31, 6980, 1, "Soldier", 1},     {32, 7060, 1, "Soldier", 1},     {33, 7140, 1, "Soldier", 1},
    {34, 7400, 1, "Mirrowen", 1},    {35, 3200, 2, "Pirrel", 1},      {2300, 4480, 2, "Kovash", 1},     {36, 8200, 0, "Ash", 1},
};

void add_house_ending_rooms(std::vector<DemoRoom>& levels) {
  LevelFileWriter credits({.width = 7, .height = 6, .map_x = 17, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  for (int storey = 0; storey < 3; ++storey) {
    add_shown_piece(credits, 1, -kFloorOverhang, kFloorTop + storey * kEndingStorey, 7 * kRoomWidth + 2 * kFloorOverhang,
                    kFloorDepth, demo_prop::ground);
  }
  credits.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "25,house,30+,1,1"));
  for (const EndingActor& a : kEndingActors) {
    credits.add(zone(a.x, kFloorTop + a.storey * kEndingStorey - 48, 96, 96,
                     std::string("5,0,0,0,") + a.look + "," + std::to_string(a.id) + "," + std::to_string(a.facing)));
  }
  LevelFileWriter hub = floored_room(1, 18, 1);
  hub.add(zone(400, kFloorTop, 32, 32, "1"));
  // The mass-attack fighters' arena "27+", through door 27 of the jumps room (at x 1075): three
  // screens over the fight's floor line (592, its centre at x 1600), the two fighters (actors 1
  // and 2, facing each other) and the bystander (actor 3) its outro scares; door 27 leads back. The
  // door stands inside the view the arrival turns to (centred on x 1600): left outside it, the
  // protagonist would count as leaving the room by its left edge.
  constexpr double kCornerFloor = 592;
  LevelFileWriter corner({.width = 3, .height = 1, .map_x = 1, .map_y = 11, .cells = "1+,2+,3+,", .area_row = kDemoAreaRow});
  // No room lies beside the arena: walls close both sides.
  add_shown_piece(corner, 1, 0, kCornerFloor, 3 * kRoomWidth, kFloorDepth, demo_prop::ground);
  for (const double left : {0.0, 3 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(corner, left, 0, kCornerFloor);
  add_area_music(corner);
  corner.add(door(1400, kCornerFloor - kPlaceholderHalf, "FarmDoor", "27,house,30+,1,1"));
  // The fight's two walls, at the sides of the view the fight holds (x 960 to 2240), outside the
  // fighters' reach (1056 to 2144): while the view stands still, a knock-back or a jump past its
  // left edge would count as leaving the room and load it again without the fight. Each wall's
  // gate (its text 0, which no switch opens) sits high inside it, out of the protagonist's way; the
  // room numbers its gadgets as it places them, the left gate 1 and the right one 2, and the text
  // of each wall names its gate's number, so the fight's end takes both away. The protagonist's wall
  // stops only him; an enemy-only wall in the same place stops the fighters' boxes, which walk
  // and slide by themselves while a fighter runs at him and swings, and carry the fighter with
  // them (past the view's side a fighter would swing at him unseen from behind his wall). Its
  // link is 0 as well, so it goes with the gate.
  constexpr int kObstaclePieceCode = 12, kEnemyWallPieceCode = 27;
  int gate_number = 0;
  for (const double wall_left : {960.0, 2208.0}) {
    corner.add(named(kGateCode, wall_left + kEdgeWallWidth / 2, kGadgetHalf, "0"));
    ++gate_number;
    for (const int code : {kObstaclePieceCode, kEnemyWallPieceCode}) {
      LevelRecord wall = piece(code, wall_left + kEdgeWallWidth / 2, kCornerFloor / 2, kEdgeWallWidth, kCornerFloor);
      wall.text = std::to_string(gate_number);
      corner.add(wall);
    }
  }
  corner.add(zone(1200, kCornerFloor - 48, 96, 96, "5,0,0,0,Corner,1,1"));
  corner.add(zone(2000, kCornerFloor - 48, 96, 96, "5,0,0,0,Corner,2,-1"));
  corner.add(zone(2400, kCornerFloor - 48, 96, 96, "5,0,0,0,Pimbrel,3,-1"));
  add_area_rooms(levels, kDemoArea, {{&credits, "25+"}, {&hub, "50+"}, {&corner, "27+"}});
}

// The gas boss's room "26+", through door 17 of the storm fortress (x 1320): two screens wide and
// two high, his four floors at y 1184, 832, 640 and 448 (the middle three from x 800 to 1760 about
// the centre line at 1280), bystanders (actors 2 to 5, N_Usselt) on the floors, two blow-blocks on
// the second floor that catch him, and an electric trap on the third. His fight holds the view on
// x 640 to 1920, and past its sides the protagonist would count as leaving the room, which loads
// again without the fight: a wall from the room's top to the floor stands inside each side. Two
// planks left of the second floor lead up to it, steps right of it on to the third and fourth. The
// way in is the door at x 1850 on a ledge above the floor: walking left past x 1830 plays the
// arrival, whose scene starts the fight.
LevelFileWriter gas_challenge_room() {
  constexpr double kBottom = 1184, kFloorsLeft = 800, kFloorsRight = 1760, kLedge = 32, kHeight = 1440;
  constexpr double kViewLeft = 640, kViewRight = 1920;
  constexpr double kBlowBlockCode = 20, kTrapCode = 28;
  LevelFileWriter room({.width = 2, .height = 2, .map_x = 25, .map_y = 9, .cells = "1+,2+,16+,17+,", .area_row = kDemoAreaRow});
  const double width = 2 * kRoomWidth;
  add_shown_piece(room, 1, -kFloorOverhang, kBottom, width + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  for (double top : {832.0, 640.0, 448.0}) {
    add_shown_piece(room, 1, kFloorsLeft, top, kFloorsRight - kFloorsLeft, kLedge, demo_prop::ground);
  }
  for (double left : {kViewLeft, kViewRight - kEdgeWallWidth}) add_edge_wall(room, left, 0, kBottom);
  // A jump lifts the protagonist some 170 px: the planks rise 120 at a time, the second floor 112
  // above the upper one.
  for (double top : {1064.0, 944.0}) {
    arena_rooms::add_plank(room, kViewLeft + kEdgeWallWidth, top, kFloorsLeft - kViewLeft - kEdgeWallWidth);
  }
  const double step_left = kFloorsRight + 48, step_width = kViewRight - kEdgeWallWidth - step_left;
  for (double top : {736.0, 544.0}) add_shown_piece(room, 1, step_left, top, step_width, kLedge);
  for (double left : {-64.0, width}) add_shown_piece(room, 1, left, 0, 64, kHeight);
  add_area_music(room);
  // The way in is a ledge above the floor, so the protagonist walks off it into the arrival.
  constexpr double kEntryTop = 1100, kEntryLeft = 1776, kDoorX = 1850;
  add_shown_piece(room, 1, kEntryLeft, kEntryTop, kViewRight - kEdgeWallWidth - kEntryLeft, kLedge);
  room.add(door(kDoorX, kEntryTop - kPlaceholderHalf, "FarmDoor", "17,veldraneb,5+,1,1"));
  const std::pair<double, double> bystanders[] = {{1000, kBottom}, {1500, 832}, {1100, 640}, {1450, 448}};
  int actor = 2;
  for (const auto& [x, floor] : bystanders) {
    room.add(zone(x, floor - 48, 96, 96, "5,0,0,0,Usselt," + std::to_string(actor++) + ",1"));
  }
  // Two blow-blocks stacked on the second floor, each its picture's size (a gadget's), in one
  // group that springs back: a blast on their left sends them 400 px to the right (launched at
  // 400 px/s, braking at 200) and home again, through the boss's wait 144 px left of the centre
  // line. Only an obstacle ends the way home, so a kerb (a wall piece a quarter of a block high)
  // stands against the lower block's left side: without it they slide on to the room's wall. The
  // protagonist's bombs fly over it into the blocks; being no obstacle box, it leaves their push
  // free.
  constexpr double kBlockX = 1000, kKerb = 16;
  const double block = object_type_row(type_id::Gadget).height;
  for (int sub : {1, 2}) {
    room.add(named(kBlowBlockCode, kBlockX, 832 - block / 2 - block * (sub - 1), "26," + std::to_string(sub) + ",200,1,0,0,2,400,0,0"));
  }
  add_shown_piece(room, 1, kBlockX - block / 2 - kKerb, 832 - kKerb, kKerb, kKerb);
  LevelRecord trap = named(kTrapCode, 1560, 640 - 24, "3,0,0,120,180,0");
  trap.width = 192, trap.height = 48;
  room.add(trap);
  return room;
}

// The second fortress's rooms past the storm fortress: door 14 (x 800) leads to the lunch room
// "27+", two screens high, with a fireball swinger swinging over its middle and a walker on its
// floor at the bottom (y 1280): its scene plays once the protagonist stands at x 400 or more and
// y 824 or lower, and its end hands the party over to the sword ally and sends him on to Harrik's
// path "28+", whose door 1 (x 200, where he arrives) leads on to door 1 of the sword boss's room
// "31+" (x 1500). That room is two screens wide; its arrival stands the player by the ally and its
// scene starts the fight, which the ally's sword wins. Door 15 (x 1000) of the storm fortress leads
// there too, the protagonist by the ally standing at x 1500 (who stands there only while the party
// has not come by Harrik's path).
void add_veldraneb_sword_rooms(std::vector<DemoRoom>& levels) {
  // Apart on the area's map, so that no side or floor exit of another room leads into them.
  LevelFileWriter lunch({.width = 1, .height = 2, .map_x = 20, .map_y = 9, .cells = "1+,16+,", .area_row = kDemoAreaRow});
  constexpr double kLunchFloorTop = kFloorTop + 720;
  add_shown_piece(lunch, 1, -kFloorOverhang, kLunchFloorTop, kRoomWidth + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_area_music(lunch);
  lunch.add(door(200, kLunchFloorTop - kPlaceholderHalf, "FarmDoor", "14,veldraneb,5+,1,1"));
  lunch.add(enemy(38, 700, kLunchFloorTop - 330, 1, "0,90,0,30,96,0,150,0.5"));
  lunch.add(enemy(39, 1100, kLunchFloorTop, -1, "0"));
  LevelFileWriter path = floored_room(1, 20, 13);
  path.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,veldraneb,31+,1,1"));
  //     The boss stands still at (2256, 576) and the ally ends the fight at y 576: the floor lies at
  //     their feet, so that the boss's shots, 84 px over them, pass over a crouch.
  LevelFileWriter sword({.width = 2, .height = 1, .map_x = 22, .map_y = 9, .cells = "1+,2+,", .area_row = kDemoAreaRow});
  constexpr double kSwordFloorTop = 576;
  add_shown_piece(sword, 1, -kFloorOverhang, kSwordFloorTop, 2 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_area_music(sword);
  sword.add(door(1400, kSwordFloorTop - kPlaceholderHalf, "FarmDoor", "15,veldraneb,5+,1,1"));
  sword.add(door(1500, kSwordFloorTop - kPlaceholderHalf, "FarmDoor", "1,veldraneb,28+,1,1"));
  LevelRecord ally = zone(1500, kSwordFloorTop, 32, 32, "5,0,0,0,Harrik3,3,1");
  ally.condition = "-harrikpath_eastcon";
  sword.add(ally);
  LevelFileWriter gas = gas_challenge_room();
  add_area_rooms(levels, "veldraneb", {{&lunch, "27+"}, {&path, "28+"}, {&sword, "31+"}, {&gas, "26+"}});
}

// 20. The desert's room "25+", through door 12 of the jumps room: the helicopter scene's party
//     (actors 8, 10 and 15, soldiers; 12 on an N_Chrome, 13 on an N_Grask, 14 on an N_Black), a flag
//     trigger at the door that puts "village17" at 29, so the room starts its helicopter scene,
//     whose scenes 3 and 4 follow and fly on to house 5+ (write_house5_town_heli_room); door 12 back.
//     The capture (scene 3) plays two screens below and two to the right, on the soldiers' stage:
//     the camera goes down to it, the soldiers stand in a row on its floor (y 2048, from x 2428 to
//     3652) and the protagonist, carried there by the companion, flips and lands on it; the escape
//     (scene 4) runs on along the stage to about x 5900. The room is five screens wide and three
//     high so that the stage is in it; the protagonist's own floor is the top left screen's (the
//     departure's crawl takes him to x 1376 on it), walled at its end.
void add_desert25_room(std::vector<DemoRoom>& levels) {
  constexpr int kDesert25Screens = 5;
  LevelFileWriter room({.width = kDesert25Screens, .height = 3, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  add_floor(room, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_edge_wall(room, kRoomWidth + kFloorOverhang - kEdgeWallWidth, 0, kFloorTop);
  add_area_music(room);
  constexpr double kStageTop = 2048, kStageLeft = 2048;
  add_shown_piece(room, 1, kStageLeft, kStageTop, kDesert25Screens * kRoomWidth + kFloorOverhang - kStageLeft,
                  3 * kRoomHeight - kStageTop, demo_prop::ground);
  room.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,house,30+,1,1"));
  LevelRecord call = piece(24, 200, kFloorTop - 100, 256, 200);
  call.text = "village17,29";
  room.add(call);
  // The back room's first visit belongs to room "17+" of the story; the demo comes in past it.
  LevelRecord past_back_room = piece(24, 180, kFloorTop - 100, 256, 200);
  past_back_room.text = "chrome_first,1";
  room.add(past_back_room);
  const std::pair<double, const char*> party[] = {{8, "Soldier"}, {10, "Soldier"}, {12, "Chrome"},
                                                  {13, "Grask"},  {14, "Black"},   {15, "Soldier"}};
  double x = 560;
  for (const auto& [id, name] : party) {
    room.add(zone(x, kFloorTop, 32, 32, std::string("5,0,0,0,") + name + "," + std::to_string(static_cast<int>(id)) + ",-1"));
    x += 96;
  }
  // 21. The desert's room "4+", through door 13 of room "25+" (at x 1200): a spit hopper that
  //     hops at the protagonist once it sees him, a spawner that throws bombs while he is near and
  //     a launcher that shoots up into a rock overhang, sticks and comes back down.
  room.add(door(1200, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,desert,4+,1,1"));
  LevelFileWriter desert4 = floored_room(1, 2, 1);
  desert4.add(door(120, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,desert,25+,1,1"));
  desert4.add(enemy(7, 480, kFloorTop, -1, "0"));
  desert4.add(enemy(8, 800, kFloorTop, -1, "0"));
  desert4.add(piece(1, 1040, kFloorTop - 420, 160, 64));
  desert4.add(enemy(10, 1120, kFloorTop - 40, 1, "0,0"));
  // 22. The desert's soldier camp ("18+", two screens wide), through door 14 of the jumps room:
  //     the flag trigger at its door puts "village17" at 20 when the desert's story has not begun,
  //     so walking right plays the camp's cutscene, its story scene and then the box puzzle on the
  //     lift at x 1536, which each turn of the bolt (number 3, at chest height left of it) raises
  //     a floor. The switch is a bolt, not a cog: a turn writes "3,roadblock", the request the lift
  //     takes, where a cog's spin writes "3,roadblock,1", which the lift never matches.
  LevelFileWriter camp({.width = 2, .height = 1, .map_x = 3, .map_y = 1, .cells = top_row_cells(2), .area_row = kDemoAreaRow});
  constexpr double kCampFloorTop = 640;
  add_shown_piece(camp, 1, -kFloorOverhang, kCampFloorTop, 2 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  add_area_music(camp);
  camp.add(door(80, kCampFloorTop - kPlaceholderHalf, "FarmDoor", "14,house,30+,1,1"));
  LevelRecord camp_start = piece(24, 80, kCampFloorTop - 100, 128, 200);
  camp_start.text = "village17,20";
  camp.add(camp_start);
  camp.add(named(kBoltCode, 1380, kCampFloorTop - kPlaceholderHalf, "3"));
  // 23. The desert's room 23 ("23+", two screens wide), through door 15 of room "4+" (at x 300):
  //     the flag trigger at its door puts "village17" at 27, so walking right past x 672 plays the
  //     arrival scene, which raises the burrowing boss and hands the fight over: it surfaces, then
  //     burrows, hops, turns, leaps out and fires from its mouths.
  desert4.add(door(300, kFloorTop - kPlaceholderHalf, "FarmDoor", "15,desert,23+,1,1"));
  LevelFileWriter arena({.width = 2, .height = 1, .map_x = 5, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  add_shown_piece(arena, 1, -kFloorOverhang, kCampFloorTop, 2 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_area_music(arena);
  arena.add(door(120, kCampFloorTop - kPlaceholderHalf, "FarmDoor", "15,desert,4+,1,1"));
  LevelRecord arena_start = piece(24, 120, kCampFloorTop - 100, 128, 200);
  arena_start.text = "village17,27";
  arena.add(arena_start);
  add_area_rooms(levels, "desert", {{&room, "25+"}, {&desert4, "4+"}, {&camp, "18+"}, {&arena, "23+"}});
}

void add_demo_rooms(std::vector<DemoRoom>& levels);

}  // namespace

std::vector<DemoRoom> demo_levels() {
  std::vector<DemoRoom> levels;
  add_demo_rooms(levels);
  return levels;
}

bool write_demo_levels(const std::string& content_dir) {
  const std::vector<DemoRoom> levels = demo_levels();
  bool sound = true;
  for (const DemoRoom& level : levels) {
    for (const std::string& problem : level.room.problems()) {
      std::fprintf(stderr, "Demo room %s %s: %s\n", level.area.c_str(), level.name.c_str(), problem.c_str());
      sound = false;
    }
  }
  for (const std::string& finding : check_demo_levels(levels)) {
    std::fprintf(stderr, "Demo rooms: %s\n", finding.c_str());
    sound = false;
  }
  if (!sound) return false;
  std::map<std::string, std::vector<LevelHeader>> areas;
  for (const DemoRoom& level : levels) {
    if (!level.room.write(content_dir, level.area, level.name)) return false;
    areas[level.area].push_back(level.room.header());
  }
  for (const auto& [area, rooms] : areas) {
    if (!write_area_map(content_dir, area, rooms)) return false;
  }
  return true;
}

namespace {

// Every room of the demo, each area's rooms in their own folder.
void add_demo_rooms(std::vector<DemoRoom>& levels) {
  // 1. The start room, where the opening scene plays and a new game begins: a wall whose top is a
  //    ledge behind the start, a platform above the floor, and the wrench's item zone ahead.
  LevelFileWriter start = demo_room(1);
  add_floor(start, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_shown_piece(start, 1, 96, kFloorTop - 160, 128, 160);
  start.add(piece(6, 420, kFloorTop - 120, 192, 8));
  add_look(start, demo_prop::plank, 324, kFloorTop - 124, 192, 8, "Sprites");
  start.add(zone(300, kFloorTop, 32, 32, "1"));
  // The room's sound loop: the wind placeholder of the pack, 4 dB, at its own speed.
  start.add(zone(64, 64, 32, 32, "10,music03,8,1,0,0"));
  add_area_music(start);
  add_item_zone(start, 760, kWrenchItem, kWrenchCaption, demo_prop::wrench);
  add_look(start, demo_prop::arrow, 1150, kFloorTop - 96, 64, 96);

  // 2. Running and jumping: a block to jump over, then a tall wall with a ledge to hang from,
  //    leap away from (a wall jump) and climb, and a drop on its far side.
  LevelFileWriter jumps = demo_room(2);
  add_floor(jumps, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(jumps);
  add_shown_piece(jumps, 1, 360, kFloorTop - 48, 96, 48);
  add_shown_piece(jumps, 1, jumps_room::kWallLeft, kFloorTop - 220, jumps_room::kWallRight - jumps_room::kWallLeft, 220);
  add_look(jumps, demo_prop::arrow, kRoomWidth - 64, kFloorTop - 96, 64, 96);

  // 3. A low roof to crawl under, a ladder up a high wall, and a pool beyond it to swim in.
  LevelFileWriter climbs = demo_room(3);
  constexpr double kPoolLeft = 960, kPoolWidth = 240, kPoolBottom = 700;
  add_floor(climbs, -kFloorOverhang, kPoolLeft);
  add_floor(climbs, kPoolLeft + kPoolWidth, kRoomWidth + kFloorOverhang);
  add_shown_piece(climbs, 1, kPoolLeft, kPoolBottom, kPoolWidth, 40);
  add_area_music(climbs);
  add_shown_piece(climbs, 1, 260, kFloorTop - 190, 200, 140, demo_prop::roof);
  constexpr double kHighWallLeft = 640, kHighWallTop = kFloorTop - 240;
  add_shown_piece(climbs, 1, kHighWallLeft, kHighWallTop, 200, 240);
  // The ladder stands against the wall's left face (pieces are centred on their position), and a
  // plank at its top takes the protagonist over onto the wall.
  climbs.add(piece(22, kHighWallLeft - 32, kHighWallTop + 120, 64, 240, "Back"));
  add_look(climbs, demo_prop::ladder, kHighWallLeft - 64, kHighWallTop, 64, 240);
  climbs.add(piece(6, kHighWallLeft - 48, kHighWallTop + 4, 96, 8));
  add_look(climbs, demo_prop::plank, kHighWallLeft - 96, kHighWallTop, 96, 8, "Sprites");
  // A water body's y is its surface line.
  climbs.add(piece(10, kPoolLeft + kPoolWidth / 2, kFloorTop + 20, kPoolWidth, kWaterHeight));
  add_look(climbs, demo_prop::water, kPoolLeft, kFloorTop + 20, kPoolWidth, kPoolBottom - kFloorTop - 20, "Front");

  // 4. The arm gun's bombs, boxes to hit, two enemies on a shelf, spikes that hurt, a workbench
  //    and a schematic to collect.
  LevelFileWriter fights = demo_room(4);
  add_floor(fights, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(fights);
  add_item_zone(fights, 160, kBombItem, kBombCaption, demo_prop::arm_gun);
  for (double x : {380.0, 440.0}) fights.add(named(3, x, kFloorTop - 32, "0"));
  // Two of the first area's enemies on a shelf over the room's far end, out of the route's way: a
  // leaping charger wandering along it (it turns at the shelf's lip and at the room's edge) and a
  // crawler creeping on it. The arm gun's shots reach them from the floor.
  constexpr double kShelfLeft = 1000, kShelfTop = kFloorTop - 260, kLipHeight = 32;
  add_shown_piece(fights, 1, kShelfLeft, kShelfTop, kRoomWidth + kFloorOverhang - kShelfLeft, 40);
  add_shown_piece(fights, 1, kShelfLeft, kShelfTop - kLipHeight, 16, kLipHeight);
  fights.add(enemy(2, 1180, kShelfTop, -1, "0"));
  fights.add(enemy(3, 1080, kShelfTop, -1, "0"));
  // The hazard the protagonist's hurt test looks for is a piece of code 8 (a hidden prop showing
  // frame 7 of "a"); a code-11 piece is an effect that nothing tests.
  fights.add(piece(8, 920, kFloorTop - 12, 96, 24));
  add_look(fights, demo_prop::spikes, 872, kFloorTop - 24, 96, 24, "Sprites");
  LevelRecord schematic = named(96, 1060, kFloorTop - 40, "1,2");
  fights.add(schematic);
  // The protagonist stands at the bench when his feet are on its bottom edge: the bench stands on
  // the floor like the chests.
  LevelRecord bench = named(90, 1180, kFloorTop - kGadgetHalf, "0");
  bench.width = 128;
  fights.add(bench);
  // A prop that shows only once the story flag "demo_flag" is set.
  LevelRecord flagged = prop(demo_prop::kAnimation, demo_prop::crate, 640, 300, 64, 64);
  flagged.condition = "demo_flag";
  fights.add(flagged);

  // 5. A chest to open, a gate that a cog opens with a wrench spin and that closes again, and two
  //    hard rocks that the arm gun's bombs break (and that stay broken).
  LevelFileWriter puzzles = demo_room(5);
  add_floor(puzzles, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(puzzles);
  LevelRecord chest = named(kChestCode, 220, kFloorTop - kGadgetHalf, "1", "Back");
  chest.width = 1;
  puzzles.add(chest);
  puzzles.add(named(kCogCode, 480, kFloorTop - 96, "1"));
  puzzles.add(named(kGateCode, 600, kFloorTop - kGadgetHalf, "1,400,270,0,120,0,0,0"));
  for (double x : {860.0, 924.0}) {
    LevelRecord rock = named(kBoulderBCode, x, kFloorTop - 32, "0");
    rock.width = rock.height = 64;
    puzzles.add(rock);
  }
  // Ambient gadgets: a gas cloud the protagonist walks through, a perching bird a stomp or an
  // attack startles, a spring-mounted target to knock about, and a guide fly.
  LevelRecord gas = named(kGasCloudCode, 360, kFloorTop - 80, "0x60D080");
  gas.width = gas.height = 160;
  puzzles.add(gas);
  LevelRecord bird = named(kBirdCode, 760, kFloorTop - 16, "0");
  bird.width = bird.height = 32;
  puzzles.add(bird);
  puzzles.add(named(kSpringTargetCode, 700, kFloorTop - 200, "0,0,0,0,0,0,0"));
  puzzles.add(named(kGuideFlyCode, 300, kFloorTop - 160, "0"));
  // A help zone at the room's entrance: picture 1 of "Help 0" over the protagonist's head, with a
  // tapped and a held button.
  LevelRecord help = named(kHelpBubbleCode, 0, kFloorTop - 300, "0,1,0,0,1+0+1,2+48+2");
  help.width = 180, help.height = 300;
  puzzles.add(help);

  // A door at the puzzle room's far side leads to the boxes and blocks room.
  puzzles.add(door(1100, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,56+,1,1"));

  // 56+, the boxes and blocks room (numbered apart from the sequence above, which other rooms
  // continue): a key box beside a locked chest, a breakable and a heavy box, a cog that spins a
  // wheel with two cars until it locks for good, a chain of red blocks, a hatch, and a blow-block
  // door that the arm gun's blasts shove along to the wall.
  LevelFileWriter boxes = demo_room(7);
  add_floor(boxes, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(boxes);
  boxes.add(door(100, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,33+,1,1"));
  boxes.add(named(kKeyBoxCode, 200, kFloorTop - kPlaceholderHalf));
  LevelRecord locked_chest = named(kLockedChestCode, 300, kFloorTop - kGadgetHalf, "2", "Back");
  locked_chest.width = 1;
  boxes.add(locked_chest);
  boxes.add(named(kBreakableBoxCode, 380, kFloorTop - kPlaceholderHalf));
  boxes.add(named(kHeavyBoxCode, 450, kFloorTop - kPlaceholderHalf));
  boxes.add(named(kCogCode, 540, kFloorTop - 96, "56"));
  boxes.add(named(kWheelCode, 640, kFloorTop - 200, "56,90,45,2,60,1,1,0,0,0+180"));
  for (double y : {kFloorTop - 32, kFloorTop - 96}) {
    boxes.add(named(kRedBlockCode, 760, y, "0,1"));
  }
  boxes.add(named(kHatchCode, 860, kFloorTop - 32, "56"));
  for (int sub : {1, 2}) {
    boxes.add(named(kSlidingBlockCode, 960, kFloorTop - 32 - 64 * (sub - 1), "56," + std::to_string(sub) + ",200,0,0,0,2,400,0,1"));
  }
  add_shown_piece(boxes, 1, 1200, kFloorTop - 240, 80, 240);

  // A door back from the sixth room stands at the start room's far side.
  start.add(door(1000, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,34+,1,1"));

  // 6. Places to use: a sign, a bed, a key and a padlock, a save statue, a door back to the start
  //    room, a train (its first ride goes to "veldrane" 43+, whose train comes back here) and, at
  //    the far end, a place gadget that fades back to the start room.
  LevelFileWriter rests = demo_room(6);
  add_floor(rests, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(rests);
  rests.add(door(120, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,29+,1,1"));
  rests.add(zone(260, kFloorTop - 32, 64, 64, "5," + std::to_string(kDemoSignText) + ",-200,-200"));
  add_look(rests, demo_prop::arrow, 228, kFloorTop - 96, 64, 64);
  rests.add(zone(400, kFloorTop - 40, 128, 80, "3,0"));
  add_look(rests, demo_prop::crate, 336, kFloorTop - 40, 128, 40);
  rests.add(named(10, 520, kFloorTop - 40));
  rests.add(named(11, 620, kFloorTop - 48));
  // The statue answers Down while the protagonist's feet are on the line of its bottom edge: it
  // stands on the floor (a gadget's picture is its type's size, its hot spot in the middle).
  rests.add(named(12, 760, kFloorTop - object_type_row(type_id::Gadget).height / 2.0, "1"));
  // The train leaves to the left: its door and cars are mirrored (their widths negative). A train
  // door is boarded standing on the line of its bottom edge, so it stands on the floor as the
  // statue does.
  LevelRecord train_door = named(71, 940, kFloorTop - kGadgetHalf, "1,veldrane,43+,1,1,-1");
  train_door.width = -128;
  rests.add(train_door);
  LevelRecord car = named(67, 1068, kFloorTop - kPlaceholderHalf, "0");
  car.width = -128, car.height = 64;
  rests.add(car);
  LevelRecord place = piece(15, 1240, kFloorTop - 60, 64, 120);
  place.text = "house,29+,1,0";
  rests.add(place);

  // 8. Pulleys and lifts room ("36+"; the boxes' and wheels' room is "56+"): a track
  //    pulley and a rope pulley to hang from with the wrench, a polarity bar with its switch, a
  //    tesla coil that powers a lift while the charged protagonist stands near it, an electric
  //    trap that the cog switches off for good, and an elevator with a door, its stop markers and
  //    a call marker. A door in the second room leads here, and one here leads back.
  LevelFileWriter lifts = demo_room(8);
  add_floor(lifts, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(lifts);
  lifts.add(door(80, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,30+,1,1"));
  lifts.add(door(300, kFloorTop - kPlaceholderHalf, "FarmDoor", "17,house,18+,1,1"));
  // Pulleys are wrench points (code 2) whose text gives the form: a track 240 long at 0 degrees,
  // 120 px/s; a rope 160 deep, sinking 80 px/s, rising at 120, recorded under 1.
  lifts.add(named(kBoltCode, 200, 260, "0,0,120,240"));
  lifts.add(named(kBoltCode, 560, 200, "0,120,80,160,0,1,1"));
  LevelRecord bar = named(kRailCode, 640, 420, "0");
  bar.width = 128;
  lifts.add(bar);
  lifts.add(named(33, 760, kFloorTop, "0"));
  // The coil powers channel 1 within 384 pixels; the lift on channel 1 rises 160 pixels.
  lifts.add(named(34, 880, kFloorTop - 64, "1,0,0"));
  LevelRecord lift = named(35, 960, kFloorTop - 16, "1,0,200,270,160,120,240");
  lift.width = 96, lift.height = 16;
  lifts.add(lift);
  // The trap lies along the floor; the cog names it (its trigger text is "2,roadblock").
  LevelRecord trap = named(28, 1040, kFloorTop - 24, "2,0,0,120,180,0");
  trap.width = 192, trap.height = 48;
  lifts.add(trap);
  lifts.add(named(kCogCode, 1100, kFloorTop - 160, "2"));
  // The elevator 5, its door, its two stops and a call marker at the floor.
  // The cabin's floor is 192 below its top, and it rests 128 above a stop's middle.
  lifts.add(named(42, 1160, kFloorTop - 192, "5,0", "Back"));
  lifts.add(named(43, 1120, kFloorTop - 176, "5"));
  for (double y : {kFloorTop - 64, kFloorTop - 364}) lifts.add(piece(21, 1224, y, 128, 32));
  LevelRecord call = piece(25, 1000, kFloorTop - 32, 64, 64);
  call.text = "5";
  lifts.add(call);
  jumps.add(door(jumps_room::kLifts, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,36+,1,1"));
  jumps.add(door(jumps_room::kDesert25, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,desert,25+,1,1"));
  jumps.add(door(jumps_room::kSoldierCamp, kFloorTop - kPlaceholderHalf, "FarmDoor", "14,desert,18+,1,1"));
  jumps.add(door(jumps_room::kCredits, kFloorTop - kPlaceholderHalf, "FarmDoor", "25,house,25+,1,1"));
  jumps.add(door(jumps_room::kMassArena, kFloorTop - kPlaceholderHalf, "FarmDoor", "27,house,27+,1,1"));

  // 19. The first area's bridge ("blocky" "5+"), through door 5 of the jumps room: its first entry
  //     builds the pillar floor and the bridge scene drops the flying craft onto it, handing the
  //     timeline fight over at 905. A ledge on the left holds the door back; a floor below the
  //     pillars catches the wreck and the protagonist at the fight's end.
  jumps.add(door(jumps_room::kBridge, kFloorTop - kPlaceholderHalf, "FarmDoor", "5,blocky,5+,1,1"));
  constexpr double kBridgeFloorTop = 700, kBridgeLedgeTop = 640, kBridgeLedgeRight = 200;
  LevelFileWriter bridge({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  //     No room lies left of the bridge: a wall closes that side. The fight holds the view on
  //     the room, and only the view: walking off its right side would leave for the square in
  //     the middle of the fight, so a wall closes that side too (the door is the way back).
  add_shown_piece(bridge, 1, 0, kBridgeFloorTop, kRoomWidth, 20, demo_prop::ground);
  add_shown_piece(bridge, 1, 0, kBridgeLedgeTop, kBridgeLedgeRight, kBridgeFloorTop - kBridgeLedgeTop);
  add_edge_wall(bridge, 0, 0, kBridgeLedgeTop);
  add_edge_wall(bridge, kRoomWidth - kEdgeWallWidth, 0, kBridgeFloorTop);
  add_area_music(bridge);
  bridge.add(door(120, kBridgeLedgeTop - kPlaceholderHalf, "FarmDoor", "5,house,30+,1,1"));

  // 19b. The first area's village square ("blocky" "12+") at night, through door 13 of the jumps
  //      room: a flag trigger before the door puts "village17" at 11, so the square turns blue and
  //      builds the arena boss, dormant and greyed, and switches its fight on; walking across the
  //      square starts the boss's introduction, whose end wakes the boss for the fight.
  LevelRecord night = piece(24, jumps_room::kNight, kFloorTop - 100, 32, 200);
  night.text = "village17,11";
  jumps.add(night);
  jumps.add(door(jumps_room::kSquare, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,blocky,12+,1,1"));
  //      The square's ground lies at y 352: from x 448 on it is the lift floor that the room
  //      makes on every load (an 896-wide box on the boss's back, which the boss flings and the
  //      defeat lands back at 352), so the level's ground ends there, over the pit the boss
  //      sleeps in. The spear comes up through the lift floor with its bolt at chest height.
  //      The square is two screens wide: after the fight the companion's scene walls the way
  //      back off (x 384) and the night goes on to the right, where walking past x 1696 starts
  //      the ride out to "13+". The fight holds the view on x 256 to 1536, and past its right
  //      side the protagonist would count as leaving the room, which loads again without the
  //      fight: right of the lift floor (x 1344) the ground is a high ledge, its top at y 160,
  //      where the bottom of the arena's right wall (x 1344 to 1408, from above the ceiling down to
  //      y 160) comes, so the walled fight keeps him out. Two steps from x 1248 (where the
  //      one-screen square had its edge wall, 64 px a step) lead up to it from the lift floor;
  //      the companion's scene takes the arena wall right of him away, and he climbs on. Each
  //      screen is a camera zone of its own: on the first the view stands as on a one-screen
  //      square until the fight holds it.
  //      The bridge's wall stands beyond the square's left side and no room lies right of it:
  //      walls close both sides (the door is the way back).
  constexpr double kSquareGroundTop = 352, kLiftFloorLeft = 448, kSquarePitTop = 700, kSquareWidth = 2 * kRoomWidth;
  constexpr double kSquareStepsLeft = 1248, kSquareStep = 48, kSquareStepRise = 64, kSquareLedgeLeft = 1344, kSquareLedgeTop = 160;
  LevelFileWriter square({.width = 2, .height = 1, .map_x = 2, .map_y = 1, .cells = "1+,2+,", .area_row = kDemoAreaRow,
                          .screens_are_camera_zones = true});
  add_shown_piece(square, 1, 0, kSquareGroundTop, kLiftFloorLeft, kRoomHeight - kSquareGroundTop, demo_prop::ground);
  add_shown_piece(square, 1, kLiftFloorLeft, kSquarePitTop, kSquareStepsLeft - kLiftFloorLeft, kRoomHeight - kSquarePitTop,
                  demo_prop::ground);
  for (int step = 1; step <= 2; ++step) {
    const double top = kSquareGroundTop - step * kSquareStepRise;
    add_shown_piece(square, 1, kSquareStepsLeft + (step - 1) * kSquareStep, top, kSquareStep, kRoomHeight - top);
  }
  add_shown_piece(square, 1, kSquareLedgeLeft, kSquareLedgeTop, kSquareWidth - kSquareLedgeLeft, kRoomHeight - kSquareLedgeTop,
                  demo_prop::ground);
  add_edge_wall(square, 0, 0, kSquareGroundTop);
  add_edge_wall(square, kSquareWidth - kEdgeWallWidth, 0, kSquareLedgeTop);
  //      The boss flings the lift floor high with the protagonist on it, and a jump from it goes
  //      past the screen's top: a view-top ceiling along the top keeps him in the room (no room
  //      lies above, and an exit there would only load the square again, without its fight).
  square.add(piece(9, 0, -32, 2 * kSquareWidth, 128));
  add_area_music(square);
  square.add(door(120, kSquareGroundTop - kPlaceholderHalf, "FarmDoor", "13,house,30+,1,1"));
  //      The night's way on, each room played by its own scenes: the ride's end hands over to
  //      "13+", whose craft ride goes on to the house's "3+"; the jetty's scene there leads back
  //      to "13+", where the protagonist drops into the water, and the desert's "2+" wakes him up.
  //      From there door 13 leads back to the jumps room.
  LevelFileWriter craft_room = floored_room(2, 5, 1);
  LevelFileWriter jetty = floored_room(2, 1, 13);
  LevelFileWriter wake_room = floored_room(2, 1, 3);
  wake_room.add(door(400, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,house,30+,1,1"));
  //      The drop leaves the protagonist at the room's left end (x 16), and the wake-up plays
  //      there; start point 2 starts there too, rather than at the door.
  wake_room.add(zone(16, kFloorTop, 32, 32, "1"));

  // The train's other station, in the area "veldrane": its first ride arrives here (at the start
  // point); the train back leaves to the right and pulls in at the sixth room's door.
  LevelFileWriter station = floored_room(1, 1, 1);
  station.add(zone(400, kFloorTop, 32, 32, "1"));
  LevelRecord back_door = named(71, 640, kFloorTop - kGadgetHalf, "1,house,34+,1,1,1");
  back_door.width = 128;
  station.add(back_door);
  LevelRecord back_car = named(67, 512, kFloorTop - kPlaceholderHalf, "0");
  back_car.width = 128, back_car.height = 64;
  station.add(back_car);

  // 7. A villager's room reached by a door from the sixth room: actor 447 with her dialogue row
  //    (her errands run in any room she stands in) and a door to the warp room.
  rests.add(door(1170, kFloorTop - kPlaceholderHalf, "FarmDoor", "2,house,40+,1,1"));
  LevelFileWriter errands = floored_room(2, 7, 3);
  errands.add(door(villager_room::kBack, kFloorTop - kPlaceholderHalf, "FarmDoor", "2,house,34+,1,1"));
  errands.add(zone(400, kFloorTop, 32, 32, "1"));
  errands.add(zone(villager_room::kVillager, kFloorTop - 48, 96, 96, "5,1681,0,0,Adrovna,447,2"));
  errands.add(door(villager_room::kWarp, kFloorTop - kPlaceholderHalf, "FarmDoor", "3,house,10+,1,1"));
  errands.add(door(villager_room::kDream, kFloorTop - kPlaceholderHalf, "FarmDoor", "22,house,22+,1,1"));

  // 9. The forest's room "descent" 3+, reached by a door from the villager's room: a critter
  //    (every critter counts as on screen in this room), a spinner on a square track of four
  //    waypoints high over the floor that turns back at the third, a blocking pounder on the floor
  //    (its defeat remembered), a shock crawler on a shelf and a timed shooter on a ledge firing
  //    over the route twice every two seconds. The room is one of the descent's arenas (the arena
  //    closes once the protagonist is left of x 1280, then holds the view on x 1280), so it is two
  //    screens wide, walled at both sides, with its doors on the right screen: the arena starts
  //    when he walks left past x 1280 and he stands in the view it holds. Arriving left of 1280 in
  //    a one-screen room, he was outside that view when the arena let him go, so the room's edge
  //    loaded it again, and again after every new start of the arena.
  errands.add(door(villager_room::kForest, kFloorTop - kPlaceholderHalf, "FarmDoor", "4,descent,3+,1,1"));
  LevelFileWriter forest = floored_room(2, 1, 1);
  for (const double left : {0.0, 2 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(forest, left, 0, kFloorTop);
  forest.add(door(descent_forest::kBack, kFloorTop - kPlaceholderHalf, "FarmDoor", "4,house,40+,1,1"));
  forest.add(enemy(18, 400, 380, 1, "0"));
  forest.add(enemy(19, 360, 140, 1, "0,1,240,360,1,240"));
  const double track[][3] = {{360, 140, 0}, {840, 140, 0}, {840, 240, 1}, {360, 240, 0}};
  for (int i = 0; i < 4; ++i) {
    forest.add(named(46, track[i][0], track[i][1],
                     "1," + std::to_string(i) + "," + std::to_string(static_cast<int>(track[i][2]))));
  }
  forest.add(enemy(21, 700, kFloorTop, -1, "9"));
  constexpr double kForestShelfLeft = 960, kForestShelfTop = kFloorTop - 220;
  add_shown_piece(forest, 1, kForestShelfLeft, kForestShelfTop, kRoomWidth - kForestShelfLeft, 40);
  forest.add(enemy(20, 1060, kForestShelfTop, 1, "0"));
  add_shown_piece(forest, 1, 1180, 180, 100 + kFloorOverhang, 32);
  forest.add(enemy(29, 1220, 180, -1, "0,120,30+60,250"));
  // 11. The forest of the area "wood": a door at the demo forest's far side leads to Lorcanzo's
  //    find ("33+", three screens wide; walking left past x 3392 plays his scene, which puts up
  //    the secret, opens it and brings the story to the hunter's stage), and a door there to the
  //    hunter's clearing ("42+", three screens wide, each of them the room's and a camera zone of
  //    its own, on a map row of its own), whose floor lies high: walking right past x 3072 plays the
  //    hunter's scene and starts the hunt in the grass (hiding grass, one patch deep, and walk
  //    points between them).
  forest.add(door(descent_forest::kWoods, kFloorTop - kPlaceholderHalf, "FarmDoor", "6,wood,33+,1,1"));
  LevelFileWriter find = floored_room(3, 3, 1);
  find.add(door(3700, kFloorTop - kPlaceholderHalf, "FarmDoor", "6,descent,3+,1,1"));
  find.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "7,wood,42+,1,1"));
  add_look(find, demo_prop::bricks, 2600, kFloorTop - 200, 400, 200, "Overlay");
  constexpr double kClearingFloorTop = 400;
  LevelFileWriter clearing({.width = 3,
                            .height = 1,
                            .map_x = 1,
                            .map_y = 6,
                            .cells = "1+,2+,3+,",
                            .area_row = kDemoAreaRow,
                            .screens_are_camera_zones = true});
  add_shown_piece(clearing, 1, -kFloorOverhang, kClearingFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  // No room lies beside the clearing: walls close both sides, or the protagonist walks (or is
  //    thrown by the hunter) off the floor's end.
  for (const double left : {0.0, 3 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(clearing, left, 0, kClearingFloorTop);
  add_area_music(clearing);
  clearing.add(door(200, kClearingFloorTop - kPlaceholderHalf, "FarmDoor", "7,wood,33+,1,1"));
  // Grass: "hiding,deep or walk point number,0".
  const std::pair<double, const char*> grass[] = {{900, "1,0,0"},  {1500, "0,1,0"}, {2000, "1,1,0"},
                                                  {2500, "0,2,0"}, {2900, "1,0,0"}, {3400, "0,3,0"}};
  for (const auto& [x, tokens] : grass) {
    LevelRecord g = named(46, x, kClearingFloorTop - 24, tokens);
    g.width = 192, g.height = 64;
    clearing.add(g);
    add_look(clearing, demo_prop::plank, x - 96, kClearingFloorTop - 48, 192, 48, "Front");
  }

  // 12. The cave under Gavrosh's house, through a door in Lorcanzo's find: walking left in "20+"
  //     plays the cave story's two scenes; "22+" rumbles and plays the third; the arena "24+"
  //     walks the protagonist in, the creature's pull point rises and slides in, and the scene
  //     starts the pull arena, whose floor tiles bend under the two pull points.
  find.add(door(1200, kFloorTop - kPlaceholderHalf, "FarmDoor", "8,wood,20+,1,1"));
  LevelFileWriter cave20 = floored_room(3, 1, 3);
  cave20.add(door(3500, kFloorTop - kPlaceholderHalf, "FarmDoor", "8,wood,33+,1,1"));
  cave20.add(door(300, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,wood,22+,1,1"));
  LevelFileWriter cave22 = floored_room(1, 4, 3);
  cave22.add(door(1100, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,wood,20+,1,1"));
  cave22.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,wood,24+,1,1"));
  constexpr double kCaveTileY = 528, kCaveTile = 64;
  for (double x = 400; x <= 1200; x += 2 * kCaveTile) cave22.add(prop("5", 58, x, kCaveTileY, kCaveTile, kCaveTile, "Back"));
  LevelFileWriter arena24 = floored_room(2, 5, 3);
  arena24.add(door(2400, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,wood,22+,1,1"));
  for (double x = 480; x <= 2080; x += kCaveTile) {
    arena24.add(prop("5", x == 960 || x == 1600 ? 59 : 58, x, kCaveTileY, kCaveTile, kCaveTile, "Back"));
  }

  // 13. The clearing machine's arena ("37+", three screens by three), through a door in
  //     Lorcanzo's find (x 1600): walking left past x 1870 walls the arena and plays the boss scene, which
  //     shows the blade machine on its track and opens the fight.
  find.add(door(1600, kFloorTop - kPlaceholderHalf, "FarmDoor", "11,wood,37+,1,1"));
  constexpr double kCarverFloorTop = 2064;
  // All twelve screens are the room's cells, so the camera follows the protagonist down to the
  // floor and, after the machine's breakdown, to the forest floor below. The floor under the crash
  // site (its box from (1728, 2064), 384 wide) gives way when the machine breaks down.
  constexpr double kGivingLeft = 1728, kGivingWidth = 384, kForestFloorTop = 2784;
  LevelFileWriter carver({.width = 3, .height = 4, .map_x = 9, .map_y = 1,
                          .cells = "1+,2+,3+,16+,17+,18+,31+,32+,33+,46+,47+,48+,", .area_row = kDemoAreaRow});
  add_shown_piece(carver, 1, -kFloorOverhang, kCarverFloorTop, kGivingLeft + kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_shown_piece(carver, 1, kGivingLeft, kCarverFloorTop, kGivingWidth, kFloorDepth, demo_prop::ground);
  add_shown_piece(carver, 1, kGivingLeft + kGivingWidth, kCarverFloorTop,
                  3 * kRoomWidth + kFloorOverhang - kGivingLeft - kGivingWidth, kFloorDepth, demo_prop::ground);
  add_shown_piece(carver, 1, -kFloorOverhang, kForestFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  carver_room::add_carver_arena(carver, kCarverFloorTop);
  // Over the forest floor, where the machine's second phase is fought: wrench points a jump's
  // swing reaches, every 300 px, and a rail from each to the next, so that from any point the
  // protagonist rides on to the right, into the machine wherever it has been shoved to.
  for (double x = carver_room::kRailLeft; x <= carver_room::kRailRight; x += carver_room::kRailStep) {
    const double y = kForestFloorTop - carver_room::kRailAboveFloor;
    carver.add(named(kBoltCode, x, y, "0"));
    LevelRecord rail = named(kRailCode, x, y, "0");
    rail.width = carver_room::kRailStep;
    carver.add(rail);
  }
  add_area_music(carver);
  carver.add(door(3500, kCarverFloorTop - kPlaceholderHalf, "FarmDoor", "11,wood,33+,1,1"));

  // 10. The sniper duel's room ("6+"), through a door in the villager's room: a floor below and, in
  //    the middle, the ledge where the sniper in hazard armour stands beside the target it guards,
  //    with two platforms up to each end of it. The story flag that the villager's room sets makes the meeting
  //    due, so the duel room's entry builds the target box; walking right starts the meeting's
  //    scene, which drops the gate at the held view's left edge and switches the duel on. The
  //    target takes 12 wrench blows from each side and 5 landings from above; the scene after the
  //    duel raises the gate again.
  errands.add(door(villager_room::kDuel, kFloorTop - kPlaceholderHalf, "FarmDoor", "5,house,6+,1,1"));
  errands.add(zone(villager_room::kSumiraOut, kFloorTop - 64, 32, 32, "13,sumira_out"));
  //    All nine screens are the room's cells: the view must come down to the floor, where the door
  //    stands, or the protagonist would stand outside the view and leave the room at once. No room
  //    lies beside it: walls close both sides.
  LevelFileWriter duel({.width = 3, .height = 3, .map_x = 1, .map_y = 5, .cells = "1+,2+,3+,16+,17+,18+,31+,32+,33+,",
                        .area_row = kDemoAreaRow});
  constexpr double kDuelFloorTop = 1820, kLedgeLeft = 1560, kLedgeTop = 1424, kLedgeWidth = 720;
  add_shown_piece(duel, 1, 0, kDuelFloorTop, 3 * kRoomWidth, kFloorDepth, demo_prop::ground);
  for (const double left : {0.0, 3 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(duel, left, 0, kDuelFloorTop);
  add_shown_piece(duel, 1, kLedgeLeft, kLedgeTop, kLedgeWidth, kDuelFloorTop - kLedgeTop);
  arena_rooms::add_duel_steps(duel, kDuelFloorTop, kLedgeLeft, kLedgeLeft + kLedgeWidth, kLedgeTop);
  arena_rooms::add_duel_gate(duel, kDuelFloorTop);
  add_area_music(duel);
  duel.add(door(200, kDuelFloorTop - kPlaceholderHalf, "FarmDoor", "5,house,40+,1,1"));
  duel.add(zone(1840, kLedgeTop, 32, 32, "5,0,0,0,HazardArmor,2,-1"));
  duel.add(prop("5", 6, 1852, 1300, 140, 124, "Sprites"));

  // 11. The island town's room "vesh" 1+, through a door in the villager's room: a pool with a
  //     biter lurking under the surface (it lunges at a swimmer in front of it), a walker with its
  //     rider patrolling the floor, two spitters (one of the second variant clinging under a shelf)
  //     and an empty shooter shell.
  errands.add(door(villager_room::kIsland, kFloorTop - kPlaceholderHalf, "FarmDoor", "6,vesh,1+,1,1"));
  // At the door, a flag trigger leaves the island's story where the arrival, the waking and the
  // walk to the scientist would have left it ("vesh" 2): rooms "1+" and "3+" play none of them.
  LevelRecord woken = piece(24, villager_room::kIsland, kFloorTop - 100, 32, 200);
  woken.text = "vesh,2";
  errands.add(woken);
  LevelFileWriter isle({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  constexpr double kIslePoolLeft = 220, kIslePoolWidth = 420, kIslePoolBottom = 712;
  add_floor(isle, -kFloorOverhang, kIslePoolLeft);
  // The island's story puts the protagonist on the bed at (656, 640) when he first arrives and when
  // he comes back at night: a nook by the pool, 80 pixels below the right bank, holds that place, so
  // that the scenes begin on open ground and not inside the bank.
  constexpr double kIsleBedLeft = kIslePoolLeft + kIslePoolWidth, kIsleBedRight = 720, kIsleBedTop = 640;
  add_shown_piece(isle, 1, kIsleBedLeft, kIsleBedTop, kIsleBedRight - kIsleBedLeft, kFloorTop + kFloorDepth - kIsleBedTop,
                  demo_prop::ground);
  add_floor(isle, kIsleBedRight, kRoomWidth + kFloorOverhang);
  add_shown_piece(isle, 1, kIslePoolLeft, kIslePoolBottom, kIslePoolWidth, 40);
  isle.add(piece(10, kIslePoolLeft + kIslePoolWidth / 2, kFloorTop + 20, kIslePoolWidth, kWaterHeight));
  add_look(isle, demo_prop::water, kIslePoolLeft, kFloorTop + 20, kIslePoolWidth, kIslePoolBottom - kFloorTop - 20,
           "Front");
  add_area_music(isle);
  isle.add(door(120, kFloorTop - kPlaceholderHalf, "FarmDoor", "6,house,40+,1,1"));
  // The pool's bottom reaches on under the right bank's start; the creatures stand where the
  // loaded pieces' boxes are (a piece's box starts at its record's place).
  add_shown_piece(isle, 1, 745, kIslePoolBottom, 210, 40);
  constexpr double kIsleGround = kFloorTop + kFloorDepth / 2, kIsleShelfTop = 320, kIsleShelfDepth = 40;
  isle.add(enemy(12, 600, 680, 1, "0"));
  add_shown_piece(isle, 1, 900, kIsleShelfTop - kIsleShelfDepth / 2, 240, kIsleShelfDepth);
  // A spitter's box is 32 pixels square standing on its place: it clings to what it touches.
  isle.add(enemy(14, 1200, kIsleGround, 1, "0,0"));
  isle.add(enemy(14, 1100, kIsleShelfTop + kIsleShelfDepth + 32, -1, "0,1"));
  isle.add(enemy(13, 1150, kIsleGround, -1, "0"));
  isle.add(enemy(15, 1240, kIsleGround, -1, "0"));
  // 20. The helicopter ride to the island town: door 16 on the left bank (x 190, just short of the
  //     pool) leads to the village's room "5+" (its flag trigger marks the train ride as taken),
  //     where the ride plays on the re-entry and hands over to this room; here the town's
  //     conversation plays (Dunmo is actor 1, a sitting townsman beside), then the summon, each
  //     handing over to the town's room "3+" (write_house5_town_heli_room, isle_room3).
  isle.add(door(190, kFloorTop - kPlaceholderHalf, "FarmDoor", "16,house,5+,1,1"));
  LevelRecord ride_taken = piece(24, 190, kFloorTop - 100, 64, 200);
  ride_taken.text = "train,0";
  isle.add(ride_taken);
  isle.add(zone(440, kFloorTop - 48, 32, 32, "13,vesh_line_demo"));
  isle.add(zone(480, kFloorTop - 48, 32, 32, "13,vesh_line_demo2"));
  isle.add(zone(960, kFloorTop - 48, 96, 96, "5,0,0,0,Dunmo,1,-1"));
  isle.add(zone(1020, kFloorTop - 48, 96, 96, "5,0,0,0,Pimbrel,5,1"));
  // 21. The island's room "vesh" 14+, through door 17 at the villager's room's right end: its flag
  //     trigger starts the island's story at the white scene ("vesh" 24; a visit to the island
  //     first has already set it to 2, and then the room only plays its entry). Three screens wide
  //     and two high, the floor where the scene places the protagonist (x 3838, y 1344): the
  //     white scene (white_scene()) walks him into the middle screen, whose gates pen White's
  //     fight inside the reach from which the room sends him on (arena_rooms::add_white_gates).
  errands.add(door(villager_room::kWhiteRoom, kFloorTop - kPlaceholderHalf, "FarmDoor", "17,vesh,14+,1,1"));
  LevelRecord white_story = piece(24, villager_room::kWhiteRoom, kFloorTop - 100, 32, 200);
  white_story.text = "vesh,24";
  errands.add(white_story);
  LevelFileWriter white_room(
      {.width = 3, .height = 2, .map_x = 1, .map_y = 3, .cells = "1+,2+,3+,16+,17+,18+,", .area_row = kDemoAreaRow});
  constexpr double kWhiteFloorTop = 1376;
  add_shown_piece(white_room, 1, -kFloorOverhang, kWhiteFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  add_area_music(white_room);
  white_room.add(door(200, kWhiteFloorTop - kPlaceholderHalf, "FarmDoor", "17,house,40+,1,1"));
  arena_rooms::add_white_gates(white_room, kWhiteFloorTop);
  // 21b. The boss room "vesh" 29+, through door 19 in room 14+: three screens of floor under the
  //      shock machine, which the room builds at every entry and hangs from its rail.
  white_room.add(door(700, kWhiteFloorTop - kPlaceholderHalf, "FarmDoor", "19,vesh,29+,1,1"));
  LevelFileWriter machine_room = floored_room(3, 6, 1);
  constexpr double kMachinePlankTop = 392, kMachinePlankWidth = 160, kPlankDepth = 8;
  // 21c. Door 20 of "32+" (x 760) leads to the boss room too; its flag trigger leaves the fight
  //      prepared ("vesh" 15, as the three keys would) while the island's story has not begun.
  fights.add(door(760, kFloorTop - kPlaceholderHalf, "FarmDoor", "20,vesh,29+,1,1"));
  LevelRecord prepared = piece(24, 760, kFloorTop - 100, 32, 200);
  prepared.text = "vesh,15";
  fights.add(prepared);
  machine_room.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "19,vesh,14+,1,1"));
  //      Door 20 there leads back to "32+", whose door 20 brings the protagonist here with the
  //      fight prepared. Two flash tiles on the floor light under a wrench swing and power the
  //      drum, and the drum's bolt (id 2) at chest height under it charges it, a strike a turn.
  machine_room.add(door(360, kFloorTop - kPlaceholderHalf, "FarmDoor", "20,house,32+,1,1"));
  for (const double x : {900.0, 1660.0}) machine_room.add(prop("5", 1, x, kFloorTop - kPlaceholderHalf, 64, 64, "Sprites"));
  //      The machine's two levers hang at (758, 224) and (1802, 224), out of reach of any swing
  //      from the floor (a full jump's feet stop at y 373): a plank under each, jumped onto from
  //      the floor, brings a standing swing up to its lever.
  for (const double x : {758.0, 1802.0}) {
    machine_room.add(piece(6, x, kMachinePlankTop + kPlankDepth / 2, kMachinePlankWidth, kPlankDepth));
    add_look(machine_room, demo_prop::plank, x - kMachinePlankWidth / 2, kMachinePlankTop, kMachinePlankWidth, kPlankDepth,
             "Sprites");
  }
  machine_room.add(named(2, 1280, kFloorTop - kPlaceholderHalf, "2"));
  // No room lies beyond either side on the map: walking off an edge would load the room again
  // over the machine the room builds at its entry.
  for (const double left : {0.0, 3 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(machine_room, left, 0, kFloorTop);
  const LevelFileWriter heli5 = write_house5_town_heli_room();
  const LevelFileWriter shaft18 = write_house18_brawler_room();
  const LevelFileWriter nightmare22 = write_house22_nightmare_room();
  const LevelFileWriter isle3 = isle_room3();
  // 19. The island town's room "vesh" 5+, through door 14 on the island's right bank (over dry
  //     ground: the pool spans x 220 to 640): two screens of town floor with two soldiers and two
  //     shield soldiers (one of each remembered once beaten), and two flag triggers past the door
  //     that start the town fight's kill quota as its scene would: beating three of them ends it.
  isle.add(door(880, kFloorTop - kPlaceholderHalf, "FarmDoor", "14,vesh,5+,1,1"));
  LevelFileWriter town({.width = 2, .height = 1, .map_x = 2, .map_y = 1, .cells = "1+1,2+1,", .area_row = kDemoAreaRow});
  // The floor under both screens, centred on its record as the game lays every piece.
  add_floor(town, -kFloorOverhang, 2 * kRoomWidth + kFloorOverhang);
  add_area_music(town);
  town.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "14,vesh,1+,1,1"));
  // The count first: the kill-rate notice that the second key brings up would make it at 0.
  for (const auto& [x, key] : {std::pair{480.0, "murderrate,3"}, std::pair{520.0, "murderrate2,1"}}) {
    LevelRecord quota = piece(24, x, kFloorTop - 100, 32, 200);
    quota.text = key;
    town.add(quota);
  }
  town.add(enemy(16, 900, kIsleGround, -1, "9"));
  town.add(enemy(17, 1300, kIsleGround, -1, "9"));
  town.add(enemy(16, 1700, kIsleGround, -1, "0"));
  town.add(enemy(17, 2100, kIsleGround, -1, "0"));
  // 18. The final battle's room "descent" 10+, through door 10 on the island's right bank: two
  //     screens wide and two high, its floor at y 1328. The first entry plays the opening scene,
  //     saves a checkpoint and builds the final boss, which rises in its first opening and, once
  //     the scene has handed the fight over, idles, plants its enemies and deals its attacks.
  isle.add(door(760, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,descent,10+,1,1"));
  constexpr double kFinaleFloorTop = 1328, kFinaleWidth = 2 * kRoomWidth;
  // All four screens are the room's cells: the camera must reach the lower row, where the door stands,
  // or the protagonist would stand outside the view and leave the room at once.
  LevelFileWriter finale({.width = 2, .height = 2, .map_x = 4, .map_y = 1, .cells = "1+,2+,16+,17+,", .area_row = kDemoAreaRow});
  // No room lies beside the battle: walls close both sides of the lower row.
  add_shown_piece(finale, 1, 0, kFinaleFloorTop, kFinaleWidth, kFloorDepth, demo_prop::ground);
  for (const double left : {0.0, kFinaleWidth - kEdgeWallWidth}) add_edge_wall(finale, left, 720, kFinaleFloorTop);
  add_area_music(finale);
  finale.add(door(1800, kFinaleFloorTop - kPlaceholderHalf, "FarmDoor", "10,vesh,1+,1,1"));
  // 21. The station's meeting room "midway" 7+, through door 18 at the left bank's end, beside the
  //     door from the villager's room (on the right bank the walker, which patrols it, shoves a
  //     protagonist waiting at a door into the pool): three screens wide; the first entry plays
  //     the meeting, in which the worm rises out of its hole, swims past, whines and cracks the
  //     moon, and the station starts to lose its air.
  isle.add(door(40, kFloorTop - kPlaceholderHalf, "FarmDoor", "18,midway,7+,1,1"));
  LevelFileWriter meeting = floored_room(3, 5, 1);
  meeting.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "18,vesh,1+,1,1"));
  // 12. The mountain's room "5+", through door 8 of the villager's room: a goo spitter circling
  //     over the floor, an eye-variant spitter travelling a path of three waypoints, an eye
  //     pounder on the floor (its defeat remembered) and a walker; the battery's story flag, and
  //     a door on to the cave boss's room "19+", three screens wide, where the boss is built
  //     around the silver creature and stands until its fight's scene starts it.
  errands.add(door(villager_room::kMountain, kFloorTop - kPlaceholderHalf, "FarmDoor", "8,mountain,5+,1,1"));
  LevelFileWriter mountain = floored_room(1, 1, 1);
  mountain.add(door(120, kFloorTop - kPlaceholderHalf, "FarmDoor", "8,house,40+,1,1"));
  mountain.add(enemy(25, 400, 300, 1, "0,60,0,80,40,0"));
  mountain.add(enemy(26, 600, 160, 1, "0,90,1,30,30,200"));
  const double eye_path[][2] = {{600, 160}, {900, 160}, {900, 300}};
  for (int i = 0; i < 3; ++i) mountain.add(named(46, eye_path[i][0], eye_path[i][1], "1," + std::to_string(i) + ",0"));
  mountain.add(enemy(27, 1000, kFloorTop, -1, "9"));
  mountain.add(enemy(28, 760, kFloorTop, -1, "0"));
  mountain.add(zone(300, kFloorTop, 32, 32, "13,9+battery+mountain+21+"));
  mountain.add(door(1160, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,mountain,19+,1,1"));
  LevelFileWriter cave = floored_room(3, 2, 1);
  cave.add(door(1000, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,mountain,5+,1,1"));
  cave.add(zone(1500, kFloorTop, 32, 32, "5,0,0,0,Silver,2,-1"));
  //     The cave is dark, and one light stands on its floor in the middle of the fight: the
  //     boss's eye is shut in the dark and opens (held still, and hurt only then) where a light
  //     falls on it, so once it fights alone it stops in this light as it crawls past along the
  //     floor. Its way out, "5+", is light again.
  constexpr int kCaveDarkness = 60, kRoundLightCode = 48;
  cave.add(zone(1300, kFloorTop, 32, 32, "15," + std::to_string(kCaveDarkness)));
  LevelRecord cave_light = named(kRoundLightCode, 1920, 528, "0,0,0");
  cave_light.width = 480;
  cave_light.height = 240;
  cave.add(cave_light);
  mountain.add(zone(200, kFloorTop, 32, 32, "15,0"));
  //     A door in the middle of "5+" (number 12, as the pit's way back) leads down into the pit "43+", two screens high with its floor
  //     at the bottom: the first visit builds the rising floor and the Omega Eye's rig, and the
  //     pit's scene starts the floor's clock and, at its tick 920, the eye's climb.
  constexpr double kPitFloorTop = 1338;
  mountain.add(door(880, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,mountain,43+,1,1"));
  LevelFileWriter pit({.width = 1, .height = 2, .map_x = 3, .map_y = 1, .cells = "1+,16+,", .area_row = kDemoAreaRow});
  add_shown_piece(pit, 1, -kFloorOverhang, kPitFloorTop, kRoomWidth + 2 * kFloorOverhang, 64, demo_prop::ground);
  add_area_music(pit);
  pit.add(door(200, kPitFloorTop - kPlaceholderHalf, "FarmDoor", "12,mountain,5+,1,1"));
  //     A second door in the pit (number 13) leads on to the shaft "41+", five screens high: entered after the
  //     pit, it sets the descent up (the floor at the bottom rising on the room's clock, the goo
  //     emitters along the top, the quake at tick 800 and the rock wall from 930). A ground under
  //     the rising floor keeps a visitor who comes another way from falling. It lies level with
  //     the shaft's bottom line, where the set-up lays the floor: one who comes in by the door
  //     before the pit's scene has started the room's clock stands on that floor, which then does
  //     not rise, and the doors answer him there as they do on the ground on later visits.
  constexpr double kShaftGroundTop = 2784;
  pit.add(door(1000, kPitFloorTop - kPlaceholderHalf, "FarmDoor", "13,mountain,41+,1,1"));
  //     A third door of the pit (at x 600) leads to the machine room "42+", four screens wide:
  //     entered after the pit, the ride starts there (the rig breaks, the eye eases in and the
  //     chase scrolls right under a row of goo emitters), and at the room's end the boat phase
  //     floats the boat on its waves and brings the eye up into the boat fight.
  pit.add(door(600, kPitFloorTop - kPlaceholderHalf, "FarmDoor", "11,mountain,42+,1,1"));
  LevelFileWriter machine42({.width = 4, .height = 1, .map_x = 6, .map_y = 1, .cells = "1+1,2+1,3+1,4+1,",
                             .area_row = kDemoAreaRow});
  add_floor(machine42, -kFloorOverhang, 4 * kRoomWidth + kFloorOverhang);
  add_area_music(machine42);
  machine42.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "11,mountain,43+,1,1"));
  LevelFileWriter shaft({.width = 1, .height = 5, .map_x = 4, .map_y = 1, .cells = "1+,16+,31+,46+,61+,", .area_row = kDemoAreaRow});
  add_shown_piece(shaft, 1, -kFloorOverhang, kShaftGroundTop, kRoomWidth + 2 * kFloorOverhang, 64, demo_prop::ground);
  add_area_music(shaft);
  shaft.add(door(200, kShaftGroundTop - kPlaceholderHalf, "FarmDoor", "13,mountain,43+,1,1"));
  //     A door at the shaft's bottom leads to the boat crash room "44+", five screens wide, with
  //     the protagonist arriving near its right end: the first visit plays the boat's flight, the
  //     boat and the Omega Eye falling out of the sky and crashing with debris and smoke, the eye
  //     blown away into the far background, flashing and bursting; the wreck then stays.
  shaft.add(door(1000, kShaftGroundTop - kPlaceholderHalf, "FarmDoor", "10,mountain,44+,1,1"));
  LevelFileWriter crash_room({.width = 5, .height = 1, .map_x = 5, .map_y = 1, .cells = "1+1,2+1,3+1,4+1,5+1,",
                              .area_row = kDemoAreaRow});
  add_floor(crash_room, -kFloorOverhang, 5 * kRoomWidth + kFloorOverhang);
  add_area_music(crash_room);
  crash_room.add(door(5200, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,mountain,41+,1,1"));
  // 13. The tower's room "2+", through door 7 in the villager's room: three screens in one camera
  //     group (so the view follows the protagonist to the arena) over a long floor with its top at
  //     the watchman's floor line. A flag trigger inside the arena arms the first watchman fight as
  //     its scene would, so walking right into it brings the watchman, closes the arena and starts
  //     the duel. The trigger begins well past x 1920: armed while the protagonist is still short
  //     of that line, the room takes the fight as already won. It also lies inside the arena's
  //     walls (x 2208 to 3168), so that the protagonist is shut in with the watchman, not out.
  errands.add(door(villager_room::kTower, kFloorTop - kPlaceholderHalf, "FarmDoor", "7,tower,2+,1,1"));
  LevelFileWriter tower({.width = 3, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = kDemoAreaRow});
  constexpr double kTowerFloorTop = 512, kArmingLeft = 2400, kArmingWidth = 128, kArmingHeight = 200;
  add_shown_piece(tower, 1, -kFloorOverhang, kTowerFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  add_area_music(tower);
  tower.add(door(200, kTowerFloorTop - kPlaceholderHalf, "FarmDoor", "7,house,40+,1,1"));
  LevelRecord arm = piece(24, kArmingLeft + kArmingWidth / 2, kTowerFloorTop - kArmingHeight / 2, kArmingWidth, kArmingHeight);
  arm.text = "setoff_watchman,1";
  tower.add(arm);
  // 14. Three more tower rooms through doors of "2+" short of its arena: "6+" (door 8), the second
  //     arena of the first fight, with laser turrets hanging from blocks that sweep the floor
  //     below, blink and are stunned by a wrench charge under them (those inside the arena are
  //     cleared when the fight starts), a guard who leaves once the protagonist is past x 2220,
  //     and the same trigger as "2+" (a fight already fought there is not fought again); "19+"
  //     (door 10), the prison key's room, where the first step into the arena hides the key and
  //     starts the second fight, whose win opens the arena and shows the key again; and "18+"
  //     (door 9), the elevator, entered at its door left of x 576 with the third fight armed: the
  //     ride's scene sends the watchman's dash down, starts the third fight on the elevator with
  //     two guards looking on, and after it the guards march, the protagonist walks to the middle
  //     and the elevator works again. "6+" and "19+" stand right of "2+" on the map, the elevator
  //     apart from them, so no edge leads into it.
  tower.add(door(600, kTowerFloorTop - kPlaceholderHalf, "FarmDoor", "8,tower,6+,1,1"));
  tower.add(door(1000, kTowerFloorTop - kPlaceholderHalf, "FarmDoor", "9,tower,18+,1,1"));
  tower.add(door(1400, kTowerFloorTop - kPlaceholderHalf, "FarmDoor", "10,tower,19+,1,1"));
  auto tower_room = [&](int map_x, int map_y, int screens, const char* door_request) {
    LevelFileWriter room({.width = screens, .height = 1, .map_x = map_x, .map_y = map_y,
                          .cells = screens == 3 ? "1+1,2+1,3+1," : "1+,", .area_row = kDemoAreaRow});
    add_shown_piece(room, 1, -kFloorOverhang, kTowerFloorTop, screens * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                    demo_prop::ground);
    add_area_music(room);
    room.add(door(200, kTowerFloorTop - kPlaceholderHalf, "FarmDoor", door_request));
    return room;
  };
  LevelFileWriter arena2 = tower_room(4, 1, 3, "8,tower,2+,1,1");
  // A turret (code 22) hangs under a block; its data: beam angle (which also turns the turret, so
  // its box sits 40 pixels below the record), sweep rate, sweep half-width, blink on and off times,
  // sweep phase.
  constexpr double kTurretTop = 340, kTurretBlock = 40;
  for (double x : {1200.0, 2700.0}) {
    add_shown_piece(arena2, 1, x - kTurretBlock, kTurretTop - kTurretBlock, 2 * kTurretBlock, kTurretBlock);
    arena2.add(enemy(22, x, kTurretTop, 1, "90,40,30,90,45,0"));
  }
  // A shocker (code 23) crawls the floor short of the arena, on its default speeds and cycle; an
  // elite soldier (code 24, facing the door) placed with data 9, so that once knocked down it
  // stays down for good, patrols between the turrets, then shoots napalm or swings its baton.
  arena2.add(enemy(23, 900, kTowerFloorTop, 0, "0"));
  arena2.add(enemy(24, 1700, kTowerFloorTop, -1, "9"));
  arena2.add(arm);
  arena2.add(zone(2500, kTowerFloorTop, 32, 32, "5,0,0,0,Soldier,1,-1"));
  LevelFileWriter prison = tower_room(7, 1, 3, "10,tower,2+,1,1");
  prison.add(named(45, 2720, kTowerFloorTop - 72, "0"));
  prison.add(zone(2720, kTowerFloorTop, 40, 64, "7,Prison Key"));
  LevelFileWriter elevator = tower_room(12, 1, 1, "9,tower,2+,1,1");
  elevator.add(zone(64, kTowerFloorTop, 32, 32, "13,trigger_silver3"));
  elevator.add(zone(96, kTowerFloorTop, 32, 32, "13,watchman_battle"));
  // The elevator 11 with its door and two stops; the watchman (actor 24) waits on it, a guard on
  // each side (actors 22 and 23).
  constexpr double kLiftX = 448;
  elevator.add(named(42, kLiftX, kTowerFloorTop - 192, "11,0", "Back"));
  elevator.add(named(43, kLiftX - 40, kTowerFloorTop - 176, "11"));
  for (double y : {kTowerFloorTop - 64, kTowerFloorTop - 364}) elevator.add(piece(21, kLiftX + 64, y, 128, 32));
  elevator.add(zone(760, kTowerFloorTop, 32, 32, "5,0,0,0,Silver,24,-1"));
  elevator.add(zone(300, kTowerFloorTop, 32, 32, "5,0,0,0,Soldier,22,1"));
  elevator.add(zone(1000, kTowerFloorTop, 32, 32, "5,0,0,0,Soldier,23,-1"));

  // 15. The village room "house" "2+", through door 2 of the jumps room: three screens wide and
  //     two high, every screen a camera cell, with the floor, the door, the flag trigger and the
  //     dialogue zone on the bottom row. The flag trigger just inside sets the story flag "sumira"
  //     to 2, so walking right into the lower square (past x 2010) starts the room's first story
  //     scene (the protagonist startled; the room's dialogue zone marked 2 moves on and speaks the
  //     next line at its end).
  jumps.add(door(jumps_room::kVillage, kFloorTop - kPlaceholderHalf, "FarmDoor", "2,house,2+,1,1"));
  LevelFileWriter village2({.width = 3, .height = 2, .map_x = 9, .map_y = 1,
                            .cells = "1+1,2+1,3+1,16+1,17+1,18+1,", .area_row = kDemoAreaRow});
  constexpr double kStreetFloorTop = 2 * 720 - 96;
  add_shown_piece(village2, 1, -kFloorOverhang, kStreetFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, 96,
                  demo_prop::ground);
  add_area_music(village2);
  village2.add(door(200, kStreetFloorTop - kPlaceholderHalf, "FarmDoor", "2,house,30+,1,1"));
  LevelRecord sumira = piece(24, 480, kStreetFloorTop - 100, 128, 200);
  sumira.text = "sumira,2";
  village2.add(sumira);
  village2.add(zone(2400, kStreetFloorTop - 48, 96, 96, "5,86,-160,-180,Sumira,2"));
  village2.add(door(3600, kStreetFloorTop - kPlaceholderHalf, "FarmDoor", "3,house,23+,1,1"));

  // 16. The city's room "15+", through door 10 of the villager's room: six screens in one camera
  //     group over a floor at the creature's ground line, the rider (N_Mother) in the arena, and
  //     the door back. Walking right past x 3648 starts the meeting's placeholder scene, which hands
  //     the creature to its fight: it is built, sways and walks, the rider sits on it, and the
  //     behaviour starts.
  errands.add(door(villager_room::kCity, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,city,15+,1,1"));
  LevelFileWriter city({.width = 6, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+1,2+1,3+1,4+1,5+1,6+1,",
                        .area_row = kDemoAreaRow});
  constexpr double kCityFloorTop = 592;
  add_shown_piece(city, 1, -kFloorOverhang, kCityFloorTop, 6 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  add_area_music(city);
  city.add(door(3200, kCityFloorTop - kPlaceholderHalf, "FarmDoor", "10,house,40+,1,1"));
  //     The usurper bullet's item zone beside the door (down at it): the fight asks for its beam
  //     (switch to it with the bullet key, hold the gun and let go) to pull the rider down, and
  //     no earlier room of the demo hands it over.
  add_item_zone(city, 3330, kUsurperItem, kUsurperCaption, demo_prop::arm_gun, kCityFloorTop);
  city.add(zone(4712, kCityFloorTop - 200, 32, 32, "5,0,0,0,Mother,2,-1"));
  //     A door at x 2600 leads to the city's street "26+": a spring trap (enemy code 36) on the
  //     floor springs up when you walk over it, holds out while rings pulse and bursts into eight
  //     shots.
  city.add(door(2600, kCityFloorTop - kPlaceholderHalf, "FarmDoor", "12,city,26+,1,1"));
  LevelFileWriter street({.width = 2, .height = 1, .map_x = 7, .map_y = 1, .cells = "1+1,2+1,", .area_row = kDemoAreaRow});
  add_floor(street, -kFloorOverhang, 2 * kRoomWidth + kFloorOverhang);
  add_area_music(street);
  street.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,city,15+,1,1"));
  street.add(enemy(36, 1100, kFloorTop - 28, 1, "300"));
  //     The fight's allies by their scene actors: the shotgun companion (actor 14), who punches the
  //     seeds in, the second companion (actor 13), who joins the rocks, and Harrik (actor 15), who
  //     strolls between x 3910 and 4310. The two companions wait inside the arena's left wall
  //     (x 3472 to 3488, put up as the fight starts), not on or behind it.
  city.add(zone(3600, kCityFloorTop, 32, 32, "5,0,0,0,Yeska,14,1"));
  city.add(zone(3540, kCityFloorTop, 32, 32, "5,0,0,0,Pimbrel,13,1"));
  city.add(zone(4100, kCityFloorTop, 32, 32, "5,0,0,0,Harrik,15,1"));

  // 17. The second fortress's room "5+", through door 11 of the villager's room: three screens in one
  //     camera group over a long floor, the beast's arena at its right. A flag trigger short of the
  //     arena ("seltrine_demo") asks for the beast's fight as its storm scene would: the beast rises,
  //     slams and shakes, then attacks while its three cores can be shot; its wall box stops the
  //     protagonist at x 1856.
  errands.add(door(villager_room::kStormFortress, kFloorTop - kPlaceholderHalf, "FarmDoor", "11,veldraneb,5+,1,1"));
  //     The room stands under the strait's sky (scenery row 18), whose third ring of rays is the sky
  //     layer the storm's lightning flashes in front of.
  constexpr int kStormSkyRow = 18;
  LevelFileWriter storm_fortress({.width = 3, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = kStormSkyRow});
  add_floor(storm_fortress, -kFloorOverhang, 3 * kRoomWidth + kFloorOverhang);
  add_area_music(storm_fortress);
  storm_fortress.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "11,house,40+,1,1"));
  LevelRecord beast_call = piece(24, 1500, kFloorTop - 100, 128, 200);
  beast_call.text = "seltrine_demo,1";
  storm_fortress.add(beast_call);
  //     Door 12 at x 400 leads to the launch room "19+": walking right past x 570 plays its scene,
  //     which leads on to room "20+" (door 1), where the next scene plays on the first visit.
  storm_fortress.add(door(400, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,veldraneb,19+,1,1"));
  storm_fortress.add(door(800, kFloorTop - kPlaceholderHalf, "FarmDoor", "14,veldraneb,27+,1,1"));
  storm_fortress.add(door(1000, kFloorTop - kPlaceholderHalf, "FarmDoor", "15,veldraneb,31+,1,1"));
  LevelFileWriter launch_room = floored_room(1, 4, 1);
  launch_room.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,veldraneb,5+,1,1"));
  launch_room.add(door(1100, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,veldraneb,20+,1,1"));
  LevelFileWriter control_room = floored_room(1, 5, 1);
  control_room.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,veldraneb,19+,1,1"));
  //     Door 14 at x 800 leads to the fire fighter's room "17+", two screens over a floor at
  //     y 576, arriving by its door at x 704 between the arena's walls: past x 672 his arrival
  //     plays, whose cues drop him in, close the gates and start his fight between the two side
  //     platforms (side markers, named code 80) at 832 and 1728, 448 px either side of the arena's centre, where his death puts them back; he
  //     leaps onto them and they slide 320 px towards each other in his floor moves. Each carries
  //     a wall box 96 px deep: at y 352 the protagonist walks under them on the floor, whichever
  //     way the box's picture is anchored. The floor's middle between them carries a live electric
  //     trap (code 28), sunk 176 px until the fight raises it: knocked down onto it he is shocked.
  //     Dying, he blows up the gates (roadblocks with their walls) and the way out opens.
  storm_fortress.add(door(1200, kFloorTop - kPlaceholderHalf, "FarmDoor", "16,veldraneb,17+,1,1"));
  //     Door 17 at x 1320 leads to the gas boss's room "26+" (gas_challenge_room).
  storm_fortress.add(door(1320, kFloorTop - kPlaceholderHalf, "FarmDoor", "17,veldraneb,26+,1,1"));
  LevelFileWriter fire_room({.width = 2, .height = 1, .map_x = 6, .map_y = 1, .cells = "1+1,2+1,", .area_row = kDemoAreaRow});
  constexpr double kFireFloorTop = 576, kSideMarkerCode = 80;
  add_shown_piece(fire_room, 1, -kFloorOverhang, kFireFloorTop, 2 * kRoomWidth + 2 * kFloorOverhang, 720 - kFireFloorTop,
                  demo_prop::ground);
  add_area_music(fire_room);
  fire_room.add(door(704, kFireFloorTop - kPlaceholderHalf, "FarmDoor", "16,veldraneb,5+,1,1"));
  // Each side marker's solid box hangs from its top edge, centred on its x: flush with the floor
  // where his death puts the platforms back.
  for (double x : {832.0, 1728.0}) {
    LevelRecord side_marker = named(kSideMarkerCode, x, kFireFloorTop, "0");
    side_marker.width = 256, side_marker.height = 16;
    fire_room.add(side_marker);
  }
  constexpr double kTrapCode = 28, kSunkTrap = 176;
  LevelRecord fire_trap = named(kTrapCode, 1280, kFireFloorTop - 24 + kSunkTrap, "3,0,0,0,0,0");
  fire_trap.width = 320, fire_trap.height = 48;
  fire_room.add(fire_trap);
  // The fight holds the view on x 640 to 1920: past either side, with the view standing still,
  // the protagonist would count as leaving the room, which loads again without the fight. A wall
  // stands against the outside of each side of it, from the room's top to the floor, with its gate
  // (id 0) high inside; the wall's link 0 is the gate's id, so his death blows both away. Inside
  // the view a wall would stand where his grab by the left platform holds the protagonist, whom
  // it would then push out through the floor.
  constexpr int kObstaclePieceCode = 12;
  for (const double wall_left : {640.0 - kEdgeWallWidth, 1920.0}) {
    fire_room.add(named(kGateCode, wall_left + kEdgeWallWidth / 2, 200, "0"));
    fire_room.add(piece(kObstaclePieceCode, wall_left + kEdgeWallWidth / 2, kFireFloorTop / 2, kEdgeWallWidth, kFireFloorTop));
  }
  //     Door 13 at x 600 leads to the strait's arena "6+", three screens wide: its intro plays at
  //     once and its scene starts the summoner boss (the summoner, actor 1, at x 1300), who walks,
  //     strikes where the protagonist stands and calls city minions.
  storm_fortress.add(door(600, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,strait,6+,1,1"));
  LevelFileWriter strait6({.width = 3, .height = 1, .map_x = 6, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = kStormSkyRow});
  add_floor(strait6, -kFloorOverhang, 3 * kRoomWidth + kFloorOverhang);
  add_area_music(strait6);
  strait6.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,veldraneb,5+,1,1"));
  strait6.add(zone(1300, kFloorTop, 32, 32, "5,0,0,0,Obrenn,1,-1"));
  //     After the fight the closing scene moves on to "7+" (door 1), whose aftermath scene hides and
  //     shows the rock at (176, 512); its door leads up through "1+" (darkness and tremors) and
  //     "2+" to "3+", each clearing stray effects.
  LevelFileWriter strait7 = floored_room(1, 9, 1);
  strait7.add(door(600, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,strait,1+,1,1"));
  strait7.add(prop(demo_prop::kAnimation, demo_prop::ground, 176, 512, 64, 64, "Back"));
  LevelFileWriter strait1 = floored_room(1, 1, 1);
  strait1.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,strait,7+,1,1"));
  strait1.add(door(1000, kFloorTop - kPlaceholderHalf, "FarmDoor", "2,strait,2+,1,1"));
  LevelFileWriter strait2 = floored_room(1, 2, 1);
  strait2.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "2,strait,1+,1,1"));
  strait2.add(door(1000, kFloorTop - kPlaceholderHalf, "FarmDoor", "3,strait,3+,1,1"));
  LevelFileWriter strait3 = floored_room(1, 3, 1);
  strait3.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "3,strait,2+,1,1"));

  // 19. The first fortress, through door 9 of the villager's room: room "31+" with a rusher, a
  //     faction shooter crawling the floor, a thrower behind its block and a hazard walker, and a
  //     door on to the blocker's arena "33+", three screens wide, where the blocker is made as soon
  //     as the protagonist stands on the floor, walks in and fights.
  errands.add(door(villager_room::kFortress, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,veldrane,31+,1,1"));
  LevelFileWriter fortress = floored_room(1, 2, 1);
  fortress.add(door(120, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,house,40+,1,1"));
  fortress.add(enemy(32, 480, kFloorTop, -1, "0"));
  fortress.add(enemy(33, 640, kFloorTop, 1, "0,0"));
  fortress.add(enemy(34, 860, kFloorTop, -1, "0,0"));
  fortress.add(enemy(35, 1040, kFloorTop, -1, "0"));
  fortress.add(door(1180, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,veldrane,33+,1,1"));
  //     The arena's floor stands at y 448, where the blocker walks, with the pit of its trap; the
  //     way in is at its right end, from where the blocker's scene walks the protagonist to the
  //     arena's gate (x 1920) and shows the gate behind him (x 3232); two cogs hang over the floor
  //     as the targets of its lobbed bombs.
  LevelFileWriter arena({.width = 3, .height = 1, .map_x = 3, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = kDemoAreaRow});
  constexpr double kArenaFloorTop = 448;
  arena_rooms::add_blocker_arena_floor(arena, kArenaFloorTop);
  add_area_music(arena);
  arena.add(door(3000, kArenaFloorTop - kPlaceholderHalf, "FarmDoor", "10,veldrane,31+,1,1"));
  for (double x : {760.0, 1860.0}) arena.add(named(kCogCode, x, kArenaFloorTop - 96, "0"));
  arena.add(named(kGateCode, 3232, kArenaFloorTop - kGadgetHalf, "0"));
  //     Door 11 of the first fortress leads to the sand pit "50+", three screens wide, its floor
  //     at y 638 where the section boss stands; 488 px in, its scene starts and hands over to the
  //     fight, the boss standing in for itself as the scene's actor 4 at x 1904.
  fortress.add(door(300, kFloorTop - kPlaceholderHalf, "FarmDoor", "11,veldrane,50+,1,1"));
  LevelFileWriter sandpit({.width = 3, .height = 1, .map_x = 4, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = kDemoAreaRow});
  constexpr double kSandpitFloorTop = 638;
  add_shown_piece(sandpit, 1, -kFloorOverhang, kSandpitFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, 720 - kSandpitFloorTop + 160,
                  demo_prop::ground);
  //     The fight's camera follows the protagonist once he strays 540 px from its slide point, so
  //     the view holds nothing in: a wall at the room's left side (no room lies beyond it) and one
  //     right of where the boss holds him (x 1918), inside the farthest the fight's view reaches
  //     (x 2032), keep him in the pit; the door is the way back.
  add_edge_wall(sandpit, 0, 0, kSandpitFloorTop);
  add_edge_wall(sandpit, 2032 - kEdgeWallWidth, 0, kSandpitFloorTop);
  add_area_music(sandpit);
  sandpit.add(door(200, kSandpitFloorTop - kPlaceholderHalf, "FarmDoor", "11,veldrane,31+,1,1"));
  sandpit.add(zone(1904, kSandpitFloorTop, 32, 32, "5,0,0,0,Black2,4,-1"));

  // 8. The way to the warp room, "10+", behind door 3 of the villager's room: on the first visit
  //    its scene carries the protagonist into the warp room as the warp spins; later visits walk
  //    on through its second door.
  LevelFileWriter departure = floored_room(1, 8, 3);
  departure.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "3,house,40+,1,1"));
  departure.add(zone(640, kFloorTop, 32, 32, "1"));
  departure.add(door(1080, kFloorTop - kPlaceholderHalf, "FarmDoor", "24,house,9+,1,1"));

  //    The warp room: its signs, wheel and ring are the room's own; the level file holds the floor
  //    and the two exits, which the room points back at the room the protagonist came from.
  LevelFileWriter warp({.width = 3, .height = 5, .map_x = 9, .map_y = 5, .cells = top_row_cells(3), .area_row = kDemoAreaRow});
  constexpr double kWarpFloorTop = kFloorTop;
  warp.add(piece(1, 1920, kWarpFloorTop + kFloorDepth / 2, 3840 + 2 * kFloorOverhang, kFloorDepth));
  warp.add(prop(demo_prop::kAnimation, demo_prop::ground, 1920, kWarpFloorTop + kFloorDepth / 2, 3840, kFloorDepth));
  add_area_music(warp);
  warp.add(zone(1920, kWarpFloorTop, 32, 32, "1"));
  // Each exit's sign points out of the room: the left one mirrored (the arrow's picture points
  // right), so that walking left to it does not look like walking against the way on.
  for (double x : {200.0, 3640.0}) {
    warp.add(piece(15, x, kWarpFloorTop - 60, 64, 120));
    warp.add(prop(demo_prop::kAnimation, demo_prop::arrow, x, kWarpFloorTop - 48, x < 1920 ? -64 : 64, 96));
  }

  add_area_rooms(levels, kDemoArea,
                 {{&start, "29+"}, {&jumps, "30+"}, {&climbs, "31+"}, {&fights, "32+"}, {&puzzles, "33+"},
                  {&rests, "34+"}, {&errands, "40+"}, {&departure, "10+"}, {&warp, "9+"}, {&boxes, "56+"}, {&lifts, "36+"}, {&duel, "6+"},
                  {&village2, "2+"}, {&heli5, "5+"}, {&shaft18, "18+"}, {&nightmare22, "22+"}});
  add_area_rooms(levels, "vesh", {{&isle, "1+"}, {&isle3, "3+"}, {&town, "5+"}, {&white_room, "14+"}, {&machine_room, "29+"}});
  add_area_rooms(levels, kTrainArea, {{&station, "43+"}, {&fortress, "31+"}, {&arena, "33+"}, {&sandpit, "50+"}});
  add_area_rooms(levels, kForestArea, {{&forest, "3+"}, {&finale, "10+"}});
  add_area_rooms(levels, "midway", {{&meeting, "7+"}});
  add_area_rooms(levels, kWoodArea,
                 {{&find, "33+"}, {&clearing, "42+"}, {&cave20, "20+"}, {&cave22, "22+"}, {&arena24, "24+"}, {&carver, "37+"}});
  add_area_rooms(levels, kMountainArea, {{&mountain, "5+"}, {&cave, "19+"}, {&pit, "43+"}, {&shaft, "41+"}, {&crash_room, "44+"}, {&machine42, "42+"}});
  add_area_rooms(levels, kTowerArea, {{&tower, "2+"}, {&arena2, "6+"}, {&elevator, "18+"}, {&prison, "19+"}});
  add_area_rooms(levels, kCityArea, {{&city, "15+"}, {&street, "26+"}});
  add_area_rooms(levels, "veldraneb", {{&storm_fortress, "5+"}, {&launch_room, "19+"}, {&control_room, "20+"}, {&fire_room, "17+"}});
  add_area_rooms(levels, "strait", {{&strait6, "6+"}, {&strait7, "7+"}, {&strait1, "1+"}, {&strait2, "2+"}, {&strait3, "3+"}});
  add_area_rooms(levels, "blocky", {{&bridge, "5+"}, {&square, "12+"}, {&craft_room, "13+"}});
  add_area_rooms(levels, kDemoArea, {{&jetty, "3+"}});
  add_area_rooms(levels, "desert", {{&wake_room, "2+"}});
  add_house_homecoming_rooms(levels);
  add_house_storm_rooms(levels);
  add_veldraneb_sword_rooms(levels);
  add_desert25_room(levels);
  add_house_ending_rooms(levels);
}

}  // namespace
