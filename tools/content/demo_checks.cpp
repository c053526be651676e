#include "tools/content/demo_checks.h"

#include <cmath>
#include <cstdio>

#include "game/objects/object_type_table.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/door_labels.h"

namespace {

// A door's picture is a placeholder sprite, its hot spot in the middle.
constexpr double kDoorSize = kPlaceholderSpriteSize;

std::string where(const DemoLevel& level) { return level.area + " " + level.room + ": "; }

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

bool is_door(const LevelRecord& r) { return r.kind == 3 && r.subtype.is_text() && r.subtype.text() == "2"; }

// Walls (1), tiles (2 to 5) and turned tiles (16 to 19): what the protagonist cannot stand inside.
bool is_solid(const LevelRecord& r) {
  if (r.kind != 1 || !r.subtype.is_text() || r.subtype.text() != "a" || r.code.is_text()) return false;
  const int code = static_cast<int>(r.code.number());
  return (code >= 1 && code <= 5) || (code >= 16 && code <= 19);
}

std::string condition_of(const LevelRecord& r) { return r.condition.is_text() ? r.condition.text() : number(r.condition.number()); }

// Two records one room can hold at once: unless one is placed only while a flag is set and the
// other only while it is not.
bool placed_together(const LevelRecord& a, const LevelRecord& b) {
  const std::string ca = condition_of(a), cb = condition_of(b);
  if (ca.size() < 2 || cb.size() < 2) return true;
  return ca != "-" + cb && cb != "-" + ca;
}

std::string door_name(const LevelRecord& door) {
  const std::string request = door.text.is_text() ? door.text.text() : number(door.text.number());
  return "the door at x " + number(door.x) + " (\"" + request + "\")";
}

}  // namespace

namespace {

void door_without_label(const DemoLevel& level, const LevelRecord& d, std::vector<std::string>& out) {
  std::string area, room;
  if (!d.code.is_text() || !door_label_parts(d.code.text(), area, room)) {
    out.push_back(where(level) + door_name(d) + " shows no picture that names where it leads (its room is not among the door labels)");
  }
}

void door_inside_solid(const DemoLevel& level, const LevelRecord& d, std::vector<std::string>& out) {
  const double half = kDoorSize / 2;
  for (const LevelRecord& s : level.level->records()) {
    if (!is_solid(s) || !placed_together(d, s)) continue;
    const double sl = s.x - s.width / 2, sr = s.x + s.width / 2, st = s.y - s.height / 2, sb = s.y + s.height / 2;
    if (d.x + half > sl && d.x - half < sr && d.y + half > st && d.y - half < sb) {
      out.push_back(where(level) + door_name(d) + " stands inside the solid piece from x " + number(sl) + " to " + number(sr) +
                    ", y " + number(st) + " to " + number(sb));
      return;
    }
  }
}

void doors_overlapping(const DemoLevel& level, const LevelRecord& d, const LevelRecord& e, std::vector<std::string>& out) {
  if (!placed_together(d, e) || std::fabs(d.y - e.y) >= 1 || std::fabs(d.x - e.x) >= kDoorSize) return;
  out.push_back(where(level) + door_name(d) + " and " + door_name(e) + " are closer than a door's width (" + number(kDoorSize) +
                "): their reach overlaps");
}

}  // namespace

void content_checks_doors(const DemoLevel& level, std::vector<std::string>& out) {
  const std::vector<LevelRecord>& records = level.level->records();
  for (size_t i = 0; i < records.size(); ++i) {
    if (!is_door(records[i])) continue;
    door_without_label(level, records[i], out);
    door_inside_solid(level, records[i], out);
    for (size_t j = i + 1; j < records.size(); ++j) {
      if (is_door(records[j])) doors_overlapping(level, records[i], records[j], out);
    }
  }
}

void content_checks_statues(const DemoLevel& level, std::vector<std::string>& out) {
  constexpr double kStatueCode = 12;
  const double half = object_type_row(type_id::Gadget).height / 2.0;
  for (const LevelRecord& statue : level.level->records()) {
    const bool named = statue.kind == 3 && statue.subtype.is_text() && statue.subtype.text() == "1";
    if (!named || statue.code.is_text() || statue.code.number() != kStatueCode) continue;
    bool on_floor = false;
    for (const LevelRecord& s : level.level->records()) {
      on_floor = on_floor || (is_solid(s) && std::fabs(s.y - s.height / 2 - (statue.y + half)) < 1 &&
                              statue.x >= s.x - s.width / 2 && statue.x <= s.x + s.width / 2);
    }
    if (!on_floor) {
      out.push_back(where(level) + "the save statue at x " + number(statue.x) + " does not stand on a floor: its foot at y " +
                    number(statue.y + half) + " is on no solid piece's top");
    }
  }
}

std::vector<std::string> check_demo_levels(const std::vector<DemoLevel>& levels) {
  std::vector<std::string> out;
  for (const DemoLevel& level : levels) {
    content_checks_doors(level, out);
    content_checks_statues(level, out);
  }
  return out;
}
