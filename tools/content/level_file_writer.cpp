#include "tools/content/level_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "tools/content/demo_checks.h"
#include "tools/content/demo_room_kit.h"
#include "tools/content/demo_rooms.h"
#include "tools/content/door_labels.h"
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
constexpr int kWallPiece = 1, kObstaclePiece = 12, kEnemyWallPiece = 27;
bool piece_of(const LevelRecord& r, int code) {
  return r.kind == 1 && r.subtype.is_text() && r.subtype.text() == "a" && !r.code.is_text() && r.code.number() == code;
}
bool wall_piece(const LevelRecord& r) { return piece_of(r, kWallPiece); }
// The pieces the game stands by their top-left corner, as their pictures hang: the walls and the
// wall boxes (the protagonist's and the enemies').
bool hung_from_corner(const LevelRecord& r) {
  return wall_piece(r) || piece_of(r, kObstaclePiece) || piece_of(r, kEnemyWallPiece);
}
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
constexpr double kBoulderCode = 4, kKeyCode = 10, kLockCode = 11;
using demo_rooms::kBoulderBCode;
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
using demo_rooms::kBoltCode;
using demo_rooms::kCogCode;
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
        if (wall_piece(w) && r.x >= w.x - w.width / 2 && r.x <= w.x + w.width / 2 && w.y - w.height / 2 >= r.y) floor = true;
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
    // A wall's or a wall box's picture hangs from its top-left corner: the game stands it from there.
    const bool corner = hung_from_corner(r);
    w.set_number(1, row, 1, corner ? r.x - r.width / 2 : r.x);
    w.set_number(2, row, 1, corner ? r.y - r.height / 2 : r.y);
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

}  // namespace

std::vector<DemoRoom> demo_levels() {
  std::vector<DemoRoom> levels;
  // A room that the title's start-point list leads to gets a start point (with_start_point).
  for (const demo_rooms::RoomPiece& piece : demo_rooms::room_pieces()) {
    const LevelFileWriter room = demo_rooms::with_area_name(piece.build(), piece.area, piece.name);
    levels.push_back({piece.area, piece.name,
                      with_door_labels(starts_a_point(piece.area, piece.name) ? room.with_start_point() : room)});
  }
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
