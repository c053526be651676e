#include "tools/content/level_file_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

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
    for (size_t j = 0; j < i; ++j) {
      const LevelRecord& o = records_[j];
      if (o.kind == r.kind && o.x == r.x && o.y == r.y && cell_text(o.code) == cell_text(r.code) &&
          cell_text(o.subtype) == cell_text(r.subtype)) {
        out.push_back(at(i) + "repeats record " + std::to_string(j + 1) + " at the same place");
      }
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

bool write_area_map(const std::string& content_dir, const std::string& area) {
  const std::filesystem::path folder = area_folder(content_dir, area);
  if (!make_folder(folder)) return false;
  ArrayFileWriter w;
  w.set_text(1, kLandmarkRow, 1, "");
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
// the side exits are walked through), shown by a prop of the same size. Placeholder pieces are
// centred on their position.
constexpr double kFloorTop = 560, kFloorDepth = 160, kFloorOverhang = 200;
constexpr const char* kDemoArea = "house";

void add_shown_piece(LevelFileWriter& room, int code, double left, double top, double width, double height) {
  const double x = left + width / 2, y = top + height / 2;
  room.add(piece(code, x, y, width, height));
  room.add(prop("1", 1, x, y, width, height));
}

LevelFileWriter demo_room(int map_x, int area_row) {
  LevelFileWriter room({.width = 1, .height = 1, .map_x = map_x, .map_y = 1, .cells = "1+,", .area_row = area_row});
  add_shown_piece(room, 1, -kFloorOverhang, kFloorTop, 1280 + 2 * kFloorOverhang, kFloorDepth);
  return room;
}

}  // namespace

bool write_demo_levels(const std::string& content_dir) {
  // The start room: a wall whose top is a ledge, a platform above the floor, the start point.
  LevelFileWriter start = demo_room(1, 5);
  add_shown_piece(start, 1, 96, kFloorTop - 160, 128, 160);
  start.add(piece(6, 420, kFloorTop - 120, 192, 8));
  start.add(prop("1", 2, 420, kFloorTop - 120, 192, 8));
  start.add(zone(300, kFloorTop, 32, 32, "1"));
  // The room's sound loop: the wind placeholder of the pack, 4 dB, at its own speed.
  start.add(zone(64, 64, 32, 32, "10,music03,8,1,0,0"));

  // The middle room: rain, a story character walked by its scene actor, a picture and a step.
  LevelFileWriter middle = demo_room(2, 5);
  middle.add(zone(640, 200, 32, 32, "11,2"));
  middle.add(zone(900, kFloorTop, 64, 96, "5,0,0,0,Gandel,7,1,150,1"));
  add_shown_piece(middle, 1, 560, kFloorTop - 20, 160, 20);
  LevelRecord picture = prop("2", 44, 240, 300, 96, 96);
  middle.add(picture);

  // The last room: an enemy, and a prop that shows only once the story flag "demo_flag" is set.
  LevelFileWriter last = demo_room(3, 5);
  last.add(enemy(2, 900, kFloorTop, -1, "0"));
  LevelRecord flagged = prop("1", 3, 640, 300, 64, 64);
  flagged.condition = "demo_flag";
  last.add(flagged);

  for (const LevelFileWriter* room : {&start, &middle, &last}) {
    for (const std::string& problem : room->problems()) std::fprintf(stderr, "Demo room: %s\n", problem.c_str());
    if (!room->problems().empty()) return false;
  }
  return start.write(content_dir, kDemoArea, "29+") && middle.write(content_dir, kDemoArea, "30+") &&
         last.write(content_dir, kDemoArea, "31+") && write_area_map(content_dir, kDemoArea);
}
