#include "tools/content/demo_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>

#include "game/objects/object_type_table.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/door_labels.h"
#include "tools/content/placeholder_looks.h"

namespace {

// A room's screens: a screen is 1280 by 720; cell n of the header's list is the map cell
// (x + n mod 15, y + n div 15), and the screen it shows is (n mod 15 - 1, n div 15) of the room.
constexpr double kScreenWidth = 1280, kScreenHeight = 720;
constexpr int kCellsPerMapRow = 15;
constexpr int kStoryCharacterZone = 5;
constexpr int kCharacterNameToken = 5;

using Cell = std::pair<int, int>;

std::string token(const std::string& text, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    start = text.find(',', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  const size_t end = text.find(',', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string where(const DemoRoom& level) { return level.area + " " + level.name + ": "; }

// The numbers of the header's cell list ("1+,2+,16+," or "1+1,2+1,").
std::vector<int> cell_numbers(const std::string& cells) {
  std::vector<int> out;
  size_t start = 0;
  while (start < cells.size()) {
    size_t end = cells.find(',', start);
    if (end == std::string::npos) end = cells.size();
    if (end > start) out.push_back(std::atoi(cells.c_str() + start));
    start = end + 1;
  }
  return out;
}

std::set<Cell> listed_screens(const LevelHeader& h) {
  std::set<Cell> out;
  for (int n : cell_numbers(h.cells)) out.insert({n % kCellsPerMapRow - 1, n / kCellsPerMapRow});
  return out;
}

Cell screen_of(double x, double y) {
  return {static_cast<int>(std::floor(x / kScreenWidth)), static_cast<int>(std::floor(y / kScreenHeight))};
}

bool is_text(const LevelCell& c, const char* t) { return c.is_text() && c.text() == t; }
bool is_zone(const LevelRecord& r) { return r.kind == 3 && !r.code.is_text() && r.code.number() == 1 && is_text(r.subtype, ""); }
bool is_door(const LevelRecord& r) { return r.kind == 3 && is_text(r.subtype, "2"); }
std::string record_text(const LevelRecord& r) { return r.text.is_text() ? r.text.text() : std::string(); }

std::string place(double x, double y) {
  return "(" + std::to_string(static_cast<long long>(x)) + ", " + std::to_string(static_cast<long long>(y)) + ")";
}

// A door's picture is a placeholder sprite, its hot spot in the middle.
constexpr double kDoorSize = kPlaceholderSpriteSize;

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Walls (1), tiles (2 to 5) and turned tiles (16 to 19): what the protagonist cannot stand inside.
bool is_solid(const LevelRecord& r) {
  if (r.kind != 1 || !r.subtype.is_text() || r.subtype.text() != "a" || r.code.is_text()) return false;
  const int code = static_cast<int>(r.code.number());
  return (code >= 1 && code <= 5) || (code >= 16 && code <= 19);
}

// The top of the highest solid over x whose bottom lies below `reaching_below`; 1e9 when none is.
double ground_top(const std::vector<LevelRecord>& records, double x, double reaching_below = -1e9) {
  double top = 1e9;
  for (const LevelRecord& s : records) {
    if (!is_solid(s) || x < s.x - s.width / 2 || x >= s.x + s.width / 2 || s.y + s.height / 2 <= reaching_below) continue;
    top = std::min(top, s.y - s.height / 2);
  }
  return top;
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


void door_without_label(const DemoRoom& level, const LevelRecord& d, std::vector<std::string>& out) {
  std::string area, room;
  if (!d.code.is_text() || !door_label_parts(d.code.text(), area, room)) {
    out.push_back(where(level) + door_name(d) + " shows no picture that names where it leads (its room is not among the door labels)");
  }
}

void door_inside_solid(const DemoRoom& level, const LevelRecord& d, std::vector<std::string>& out) {
  const double half = kDoorSize / 2;
  for (const LevelRecord& s : level.room.records()) {
    if (!is_solid(s) || !placed_together(d, s)) continue;
    const double sl = s.x - s.width / 2, sr = s.x + s.width / 2, st = s.y - s.height / 2, sb = s.y + s.height / 2;
    if (d.x + half > sl && d.x - half < sr && d.y + half > st && d.y - half < sb) {
      out.push_back(where(level) + door_name(d) + " stands inside the solid piece from x " + number(sl) + " to " + number(sr) +
                    ", y " + number(st) + " to " + number(sb));
      return;
    }
  }
}

void doors_overlapping(const DemoRoom& level, const LevelRecord& d, const LevelRecord& e, std::vector<std::string>& out) {
  if (!placed_together(d, e) || std::fabs(d.y - e.y) >= 1 || std::fabs(d.x - e.x) >= kDoorSize) return;
  out.push_back(where(level) + door_name(d) + " and " + door_name(e) + " are closer than a door's width (" + number(kDoorSize) +
                "): their reach overlaps");
}

// A door's request: "<number>,<area>,<room>,...".
struct DoorRequest {
  int number = 0;
  std::string area, room;
};
bool door_request(const LevelRecord& d, DoorRequest& out) {
  if (!d.text.is_text()) return false;
  const std::string& t = d.text.text();
  out.number = std::atoi(token(t, 1).c_str());
  out.area = token(t, 2);
  out.room = token(t, 3);
  return !out.area.empty() && !out.room.empty();
}

// What the protagonist can stand on: a solid piece or a plank (code 6).
bool is_floor(const LevelRecord& r) {
  return is_solid(r) || (r.kind == 1 && is_text(r.subtype, "a") && !r.code.is_text() && r.code.number() == 6);
}

}  // namespace

std::vector<std::string> check_door_arrivals(const std::vector<DemoRoom>& levels) {
  std::vector<std::string> out;
  const double half = kDoorSize / 2;
  for (const DemoRoom& level : levels) {
    const std::vector<LevelRecord>& records = level.room.records();
    for (size_t i = 0; i < records.size(); ++i) {
      const LevelRecord& d = records[i];
      DoorRequest to;
      if (!is_door(d) || !door_request(d, to)) continue;
      for (size_t j = i + 1; j < records.size(); ++j) {
        DoorRequest other;
        if (!is_door(records[j]) || !door_request(records[j], other) || other.number != to.number) continue;
        if (!placed_together(d, records[j])) continue;
        out.push_back(where(level) + door_name(d) + " and " + door_name(records[j]) + " share the number " +
                      std::to_string(to.number) + ": whoever comes in by that number arrives at the first");
      }
      bool floored = false;
      for (const LevelRecord& s : records) {
        const double drop = s.y - s.height / 2 - (d.y + half);
        floored = floored || (is_floor(s) && placed_together(d, s) && drop > -1 && drop <= kDoorSize &&
                              d.x >= s.x - s.width / 2 && d.x <= s.x + s.width / 2);
      }
      if (!floored) {
        out.push_back(where(level) + door_name(d) + " stands on no floor: no solid piece's or plank's top lies within a door's height under its foot at y " +
                      number(d.y + half) + ", so whoever arrives there falls");
      }
      const auto target = std::find_if(levels.begin(), levels.end(),
                                        [&](const DemoRoom& r) { return r.area == to.area && r.name == to.room; });
      if (target == levels.end()) continue;
      // Without a door of the number the protagonist stays where the room's start point puts him.
      bool arrival = false;
      for (const LevelRecord& e : target->room.records()) {
        DoorRequest back;
        arrival = arrival || (is_door(e) && door_request(e, back) && back.number == to.number) ||
                  (is_zone(e) && record_text(e) == "1");
      }
      if (!arrival) {
        out.push_back(where(level) + door_name(d) + " leads to " + to.area + " " + to.room + ", which has no door " +
                      std::to_string(to.number) + " and no start point to arrive at");
      }
    }
  }
  return out;
}

std::vector<std::string> check_demo_levels(const std::vector<DemoRoom>& levels) {
  std::vector<std::string> out;
  for (auto* rule : {check_character_records, check_exit_fall_backs, check_enemy_floors, check_door_arrivals}) {
    for (std::string& finding : rule(levels)) out.push_back(std::move(finding));
  }
  for (std::string& finding : check_kill_quotas(levels, placeholder_scenes())) out.push_back(std::move(finding));
  for (const DemoRoom& level : levels) {
    content_checks_doors(level, out);
    content_checks_statues(level, out);
    content_checks_item_zones(level, out);
    content_checks_held_arena(level, out);
    content_checks_sandpit_walls(level, out);
    content_checks_watchman_arenas(level, out);
    content_checks_sword_floor(level, out);
    content_checks_carried_walls(level, out);
    content_checks_blocker_trap(level, out);
    content_checks_dark_cave(level, out);
    content_checks_carver_arena(level, out);
    content_checks_gas_room(level, out);
    content_checks_white_gates(level, out);
    content_checks_story_doors(level, out);
    content_checks_walk_out(level, out);
    content_checks_view_reach(level, out);
  }
  return out;
}

std::vector<std::string> check_character_records(const std::vector<DemoRoom>& levels) {
  std::vector<std::string> out;
  for (const DemoRoom& level : levels) {
    for (const LevelRecord& r : level.room.records()) {
      const std::string text = record_text(r);
      if (!is_zone(r) || std::atoi(text.c_str()) != kStoryCharacterZone) continue;
      const std::string name = token(text, kCharacterNameToken);
      if (name.rfind("N_", 0) == 0) {
        out.push_back(where(level) + "story character \"" + name + "\" at " + place(r.x, r.y) +
                      " carries the N_ the game adds to its name");
      }
    }
  }
  return out;
}

std::vector<std::string> check_exit_fall_backs(const std::vector<DemoRoom>& levels) {
  std::vector<std::string> out;
  for (const DemoRoom& level : levels) {
    const LevelHeader& h = level.room.header();
    const std::set<Cell> screens = listed_screens(h);
    for (const LevelRecord& r : level.room.records()) {
      const bool start_point = is_zone(r) && record_text(r) == "1";
      if ((start_point || is_door(r)) && screens.count(screen_of(r.x, r.y)) == 0) {
        out.push_back(where(level) + (start_point ? "start point" : "door") + " at " + place(r.x, r.y) +
                      " stands in a screen the room's cells \"" + h.cells + "\" do not list");
      }
    }
  }
  return out;
}

std::vector<std::string> check_enemy_floors(const std::vector<DemoRoom>& levels) {
  std::vector<std::string> out;
  for (const DemoRoom& level : levels) {
    for (const LevelRecord& e : level.room.records()) {
      if (e.kind != 2) continue;
      bool floored = false;
      for (const LevelRecord& s : level.room.records()) {
        floored = floored || (is_solid(s) && e.x >= s.x - s.width / 2 && e.x <= s.x + s.width / 2 && s.y + s.height / 2 >= e.y);
      }
      if (!floored) {
        out.push_back(where(level) + "the enemy at " + place(e.x, e.y) + " has no wall or tile under it: it falls out of the room");
      }
    }
  }
  return out;
}

void content_checks_doors(const DemoRoom& level, std::vector<std::string>& out) {
  const std::vector<LevelRecord>& records = level.room.records();
  for (size_t i = 0; i < records.size(); ++i) {
    if (!is_door(records[i])) continue;
    door_without_label(level, records[i], out);
    door_inside_solid(level, records[i], out);
    for (size_t j = i + 1; j < records.size(); ++j) {
      if (is_door(records[j])) doors_overlapping(level, records[i], records[j], out);
    }
  }
}

void content_checks_item_zones(const DemoRoom& level, std::vector<std::string>& out) {
  constexpr int kItemZone = 4, kExtraReachToken = 10;
  for (const LevelRecord& r : level.room.records()) {
    const std::string text = record_text(r);
    if (!is_zone(r) || std::atoi(text.c_str()) != kItemZone) continue;
    const double arrow = std::atoi(token(text, kExtraReachToken).c_str()) + r.width / 1.5, down = r.width / 2;
    if (arrow > down) {
      out.push_back(where(level) + "the item zone at x " + number(r.x) + " shows its arrow " + number(arrow) +
                    " px either side of its middle, where Down takes the item only within " + number(down));
    }
  }
}

void content_checks_statues(const DemoRoom& level, std::vector<std::string>& out) {
  constexpr double kStatueCode = 12;
  const double half = object_type_row(type_id::Gadget).height / 2.0;
  for (const LevelRecord& statue : level.room.records()) {
    const bool named = statue.kind == 3 && statue.subtype.is_text() && statue.subtype.text() == "1";
    if (!named || statue.code.is_text() || statue.code.number() != kStatueCode) continue;
    bool on_floor = false;
    for (const LevelRecord& s : level.room.records()) {
      on_floor = on_floor || (is_solid(s) && std::fabs(s.y - s.height / 2 - (statue.y + half)) < 1 &&
                              statue.x >= s.x - s.width / 2 && statue.x <= s.x + s.width / 2);
    }
    if (!on_floor) {
      out.push_back(where(level) + "the save statue at x " + number(statue.x) + " does not stand on a floor: its foot at y " +
                    number(statue.y + half) + " is on no solid piece's top");
    }
  }
}

// A carrier (named code 80, the fire fighter's side markers among them) holds a 256 by 96 wall box
// with its top at the carrier's y, 128 px either side of its x. Where that box hangs into the
// standing height above a floor, the protagonist walking there is pressed into a crouch he cannot
// stand up from, and a companion played in his place cannot walk at all while crouched.
void content_checks_carried_walls(const DemoRoom& level, std::vector<std::string>& out) {
  constexpr double kCarrierCode = 80, kHalfWallWidth = 128, kWallHeight = 96, kStandingHeight = 96;
  for (const LevelRecord& carrier : level.room.records()) {
    const bool named = carrier.kind == 3 && carrier.subtype.is_text() && carrier.subtype.text() == "1";
    if (!named || carrier.code.is_text() || carrier.code.number() != kCarrierCode) continue;
    const double left = carrier.x - kHalfWallWidth, right = carrier.x + kHalfWallWidth;
    const double top = carrier.y, bottom = carrier.y + kWallHeight;
    for (const LevelRecord& s : level.room.records()) {
      if (!is_solid(s) || !placed_together(carrier, s)) continue;
      const double floor = s.y - s.height / 2;
      if (right <= s.x - s.width / 2 || left >= s.x + s.width / 2 || bottom <= floor - kStandingHeight || top >= floor) continue;
      out.push_back(where(level) + "the carrier at x " + number(carrier.x) + " hangs its wall (y " + number(top) + " to " +
                    number(bottom) + ") into the standing height above the floor at y " + number(floor) +
                    ": the protagonist cannot walk under it");
      break;
    }
  }
}

// A fight that holds the view still needs a wall at each side of that view, from the room's top
// to the fight's floor, between the view's side and the fighters' reach: past the view's side the
// protagonist would count as leaving the room, which loads again without the fight. The reach
// is the band's other side, measured from the centre as the view's side is.
struct HeldArena {
  const char* fighters;
  double centre, ground, reach;
};
// The mass-attack fighters hold x 1600 ("ccenter") over their floor at 592 and reach 544 about it;
// the fire fighter holds "me-center" 1280 over his floor at 576, and his walls stand against the
// outside of the view's sides, within a wall's width (32) of them: inside the view a wall stands
// where his grab holds the protagonist.
constexpr HeldArena kMassAttackArena{"fighters' arena", 1600, 592, 544};
constexpr HeldArena kFireArena{"fire fighter's arena", 1280, 576, 672};
// The bridge fight (the first area's room "5+") holds the view on x 640, the whole of its
// one-screen room, over the pillars' resting tops at 640: its walls stand inside the room's sides,
// within a wall's width of them.
constexpr HeldArena kBridgeArena{"bridge fight", 640, 640, 608};
// The gas boss holds "me-center" 1280 over his bottom floor at 1184 and lands and walks within 480
// of it.
constexpr HeldArena kGasArena{"gas boss's fight", 1280, 1184, 480};
// The shock machine (the island's room "29+") holds the view on x 1280 over the floor at 560, and
// its fight runs over the whole of the view it holds: its walls stand at the view's sides.
constexpr HeldArena kShockArena{"shock machine's fight", 1280, 560, 1280};

// The fire fighter's arena is the one with his side platforms (named code 80) and the electric
// trap (named code 28) he is knocked onto.
const HeldArena* held_arena_of(const DemoRoom& level) {
  if (level.area == "blocky" && level.name == "5+") return &kBridgeArena;
  if (level.area == "veldraneb" && level.name == "26+") return &kGasArena;
  if (level.area == "vesh" && level.name == "29+") return &kShockArena;
  constexpr double kSideMarkerCode = 80, kTrapCode = 28;
  bool markers = false, trap = false;
  for (const LevelRecord& r : level.room.records()) {
    if (is_zone(r) && std::atoi(record_text(r).c_str()) == kStoryCharacterZone &&
        token(record_text(r), kCharacterNameToken) == "Corner") {
      return &kMassAttackArena;
    }
    const bool named = r.kind == 3 && r.subtype.is_text() && r.subtype.text() == "1" && !r.code.is_text();
    markers = markers || (named && r.code.number() == kSideMarkerCode);
    trap = trap || (named && r.code.number() == kTrapCode);
  }
  return markers && trap ? &kFireArena : nullptr;
}

// A column of gates (named code 8, roadblocks: 36-pixel squares, each solid through its own box)
// at one x between `from` and `to` that reaches from the room's top to `ground`, no gap between
// two of them wider than a square, which the protagonist cannot pass.
bool gate_column_walls(const std::vector<LevelRecord>& records, double from, double to, double ground) {
  constexpr double kGateCode = 8, kHalfBlock = 18;
  for (const LevelRecord& g : records) {
    const bool gate = g.kind == 3 && g.subtype.is_text() && g.subtype.text() == "1" && !g.code.is_text() && g.code.number() == kGateCode;
    if (!gate || g.x - kHalfBlock < from || g.x + kHalfBlock > to) continue;
    std::vector<double> tops;
    for (const LevelRecord& r : records) {
      if (r.kind == g.kind && r.subtype.is_text() && r.subtype.text() == "1" && !r.code.is_text() && r.code.number() == kGateCode &&
          r.x == g.x) {
        tops.push_back(r.y - kHalfBlock);
      }
    }
    std::sort(tops.begin(), tops.end());
    bool closed = tops.front() <= 0 && tops.back() + 2 * kHalfBlock >= ground;
    for (size_t i = 1; i < tops.size(); ++i) closed = closed && tops[i] - (tops[i - 1] + 2 * kHalfBlock) <= 2 * kHalfBlock;
    if (closed) return true;
  }
  return false;
}

void content_checks_held_arena(const DemoRoom& level, std::vector<std::string>& out) {
  constexpr double kHalfView = 640, kObstacleCode = 12;
  const HeldArena* arena = held_arena_of(level);
  if (arena == nullptr) return;
  for (const int side : {-1, 1}) {
    const double view_edge = arena->centre + side * kHalfView, reach = arena->centre + side * arena->reach;
    const double from = std::min(view_edge, reach), to = std::max(view_edge, reach);
    bool walled = gate_column_walls(level.room.records(), from, to, arena->ground);
    for (const LevelRecord& s : level.room.records()) {
      const bool wall = is_solid(s) || (s.kind == 1 && !s.code.is_text() && s.code.number() == kObstacleCode);
      walled = walled || (wall && s.x - s.width / 2 >= from && s.x + s.width / 2 <= to && s.y - s.height / 2 <= 0 &&
                          s.y + s.height / 2 >= arena->ground);
    }
    if (!walled) {
      out.push_back(where(level) + "the " + arena->fighters + " has no wall from the room's top to its floor between x " +
                    number(from) + " and " + number(to) + ": past the held view's " + (side < 0 ? "left" : "right") +
                    " side the protagonist leaves the room");
    }
  }
}

void content_checks_sandpit_walls(const DemoRoom& level, std::vector<std::string>& out) {
  if (level.area != "veldrane" || level.name != "50+") return;
  // The boss holds its box within x 680 to 1866 and the protagonist 52 px in front of it; the
  // fight's view keeps its centre within 1168 to 1392, half a view (640) either way.
  constexpr double kFloorTop = 638, kDoorX = 200, kHeldReach = 1866 + 52, kViewRight = 1392 + 640;
  struct Side {
    const char* name;
    double from, to;
  };
  for (const Side& side : {Side{"left", 0, kDoorX}, Side{"right", kHeldReach, kViewRight}}) {
    bool walled = false;
    for (const LevelRecord& s : level.room.records()) {
      walled = walled || (is_solid(s) && s.x - s.width / 2 >= side.from && s.x + s.width / 2 <= side.to &&
                          s.y - s.height / 2 <= 0 && s.y + s.height / 2 >= kFloorTop);
    }
    if (!walled) {
      out.push_back(where(level) + "the sand pit has no wall from the room's top to its floor (y " + number(kFloorTop) +
                    ") between x " + number(side.from) + " and " + number(side.to) + ": past the fight's " + side.name +
                    " side the protagonist leaves the room");
    }
  }
}

namespace {
// A wall's box by its top-left corner.
struct WallBox {
  double left, top, width, height;
};
// One side of a watchman's arena: the line inside the held view at which it is looked at, and
// whether the fight closes its doorway (then no opening a standing body fits in may stay).
struct ArenaSide {
  const char* name;
  double x;
  bool closed_by_the_fight;
};
struct WatchmanArena {
  const char* fight;
  ArenaSide left, right;
  std::vector<WallBox> fight_walls;
};
const WatchmanArena* watchman_arena_of(const DemoRoom& level) {
  static const WatchmanArena first{"the watchman's first fight",
                                   {"left", 2144, true},
                                   {"right", 3232, true},
                                   {{2112, 256, 64, 64}, {3200, 384, 64, 128}, {3072, 128, 128, 64}, {2240, 512, 64, 64}}};
  static const WatchmanArena second{
      "the watchman's second fight", {"left", 2080, false}, {"right", 3232, true}, {{3200, 384, 64, 128}}};
  if (level.area != "tower") return nullptr;
  if (level.name == "2+" || level.name == "6+") return &first;
  return level.name == "19+" ? &second : nullptr;
}
}  // namespace

void content_checks_watchman_arenas(const DemoRoom& level, std::vector<std::string>& out) {
  constexpr double kViewLeft = 2048, kViewRight = 3328, kArenaFloor = 512, kCorridorFloor = 320, kStandingHeight = 96;
  const WatchmanArena* arena = watchman_arena_of(level);
  if (arena == nullptr) return;
  for (const ArenaSide& side : {arena->left, arena->right}) {
    // The heights closed on the side's line, from the room's top (0) to the arena's floor.
    std::vector<std::pair<double, double>> closed;
    for (const LevelRecord& s : level.room.records()) {
      if (is_solid(s) && std::fabs(s.x - side.x) < s.width / 2) closed.push_back({s.y - s.height / 2, s.y + s.height / 2});
    }
    for (const WallBox& w : arena->fight_walls) {
      if (side.x > w.left && side.x < w.left + w.width) closed.push_back({w.top, w.top + w.height});
    }
    std::sort(closed.begin(), closed.end());
    // The openings left between the closed stretches, from the top down.
    std::vector<std::pair<double, double>> open;
    double reached = 0;
    for (const auto& [top, bottom] : closed) {
      if (top > reached) open.push_back({reached, std::min(top, kArenaFloor)});
      reached = std::max(reached, bottom);
      if (reached >= kArenaFloor) break;
    }
    if (reached < kArenaFloor) open.push_back({reached, kArenaFloor});
    const std::string at = where(level) + arena->fight + " leaves the arena's " + side.name + " side (x " +
                           number(side.x) + ", inside the view it holds, x " + number(kViewLeft) + " to " +
                           number(kViewRight) + ") open ";
    // One finding a side: the lowest opening that lets him through.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      const auto [top, bottom] = *it;
      if (bottom <= top) continue;
      if (bottom > kCorridorFloor) {
        out.push_back(at + "from y " + number(top) + " to " + number(bottom) + ", down to less than " +
                      number(kArenaFloor - kCorridorFloor) +
                      " pixels over its floor: knocked past the view's side he stands half out of the picture");
        break;
      }
      if (side.closed_by_the_fight && bottom - top >= kStandingHeight) {
        out.push_back(at + "from y " + number(top) + " to " + number(bottom) +
                      ", room for him to stand in the doorway the fight closes");
        break;
      }
    }
  }
}

namespace {
constexpr double kFlagTriggerPiece = 24;
bool is_flag_trigger(const LevelRecord& r) {
  return r.kind == 1 && is_text(r.subtype, "a") && !r.code.is_text() && r.code.number() == kFlagTriggerPiece;
}
// A flag trigger's box starts at its record's place; the protagonist's feet set it off.
bool spans_x(const LevelRecord& r, double x) { return x >= r.x && x < r.x + r.width; }
// A door answers Down while the feet stand within its picture's width / 2.5 of its middle.
constexpr double kDoorReach = kDoorSize / 2.5;
}  // namespace

void content_checks_story_doors(const DemoRoom& level, std::vector<std::string>& out) {
  const std::vector<LevelRecord>& records = level.room.records();
  // The keys that triggers at two or more doors set: the story doors. (A trigger at a door that
  // alone sets its key is the arrival's, set off as the protagonist arrives at the door.)
  std::map<std::string, int> doors_setting;
  for (const LevelRecord& door : records) {
    if (!is_door(door)) continue;
    for (const LevelRecord& t : records) {
      if (is_flag_trigger(t) && spans_x(t, door.x)) ++doors_setting[token(record_text(t), 1)];
    }
  }
  for (const LevelRecord& target : records) {
    if (!is_door(target)) continue;
    for (const LevelRecord& own : records) {
      if (!is_flag_trigger(own) || !spans_x(own, target.x)) continue;
      const std::string key = token(record_text(own), 1);
      if (doors_setting[key] < 2) continue;
      if (!spans_x(own, target.x - kDoorReach) || !spans_x(own, target.x + kDoorReach)) {
        out.push_back(where(level) + door_name(target) + " answers Down from x " + number(target.x - kDoorReach) + " to " +
                      number(target.x + kDoorReach) + ", but its flag trigger of \"" + key + "\" spans only x " +
                      number(own.x) + " to " + number(own.x + own.width) + ": a player may go through without setting it");
      }
      for (const LevelRecord& start : records) {
        if (!is_door(start) || &start == &target) continue;
        for (const LevelRecord& other : records) {
          if (&other == &own || !is_flag_trigger(other) || token(record_text(other), 1) != key || spans_x(other, start.x)) continue;
          const double left = std::min(start.x, target.x), right = std::max(start.x, target.x);
          if (other.x + other.width < left || other.x > right) continue;
          out.push_back(where(level) + "the walk from " + door_name(start) + " to " + door_name(target) + " crosses the flag trigger at x " +
                        number(other.x) + " that sets \"" + key + "\" first: the trigger at that door never sets it");
        }
      }
    }
  }
}

std::vector<std::string> check_kill_quotas(const std::vector<DemoRoom>& levels, const std::vector<PlaceholderScene>& scenes) {
  const std::string quota = "murderrate", scene_cue = "story:murderrate=";
  std::vector<std::string> out;
  for (const DemoRoom& level : levels) {
    std::vector<std::pair<std::string, int>> set;  // who sets the quota, and to what
    for (const LevelRecord& r : level.room.records()) {
      if (is_flag_trigger(r) && token(record_text(r), 1) == quota) {
        set.emplace_back("the flag trigger at x " + number(r.x), std::atoi(token(record_text(r), 2).c_str()));
      }
    }
    if (set.empty()) continue;
    for (const PlaceholderScene& scene : scenes) {
      for (const std::string& cue : scene.cues) {
        if (cue.rfind(scene_cue, 0) == 0) set.emplace_back("the scene \"" + scene.name + "\"", std::atoi(cue.c_str() + scene_cue.size()));
      }
    }
    const int enemies = static_cast<int>(std::count_if(level.room.records().begin(), level.room.records().end(),
                                                       [](const LevelRecord& r) { return r.kind == 2; }));
    for (const auto& [who, count] : set) {
      if (count <= enemies) continue;
      out.push_back(where(level) + who + " sets the kill quota to " + std::to_string(count) + ", but the room holds " +
                    std::to_string(enemies) + " enemies: its fight never ends");
    }
  }
  return out;
}

void content_checks_white_gates(const DemoRoom& level, std::vector<std::string>& out) {
  if (level.area != "vesh" || level.name != "14+") return;
  // The room sends the protagonist on from 584 px off x 1920 once the story stands at the fight;
  // the gates are the roadblocks of id 121 (named code 8).
  constexpr double kMiddle = 1920, kWayOnReach = 584, kRoadblockCode = 8, kGateId = 121;
  bool left = false, right = false;
  for (const LevelRecord& r : level.room.records()) {
    const bool named = r.kind == 3 && is_text(r.subtype, "1") && !r.code.is_text() && r.code.number() == kRoadblockCode;
    if (!named || std::atoi(record_text(r).c_str()) != kGateId) continue;
    if (std::abs(r.x - kMiddle) >= kWayOnReach) {
      out.push_back(where(level) + "a gate of White's fight (roadblock " + number(kGateId) + ") stands at x " + number(r.x) +
                    ", " + number(kWayOnReach) + " px or more from x " + number(kMiddle) +
                    ": the room sends the protagonist on before he reaches it");
      continue;
    }
    left = left || r.x < kMiddle;
    right = right || r.x > kMiddle;
  }
  if (!left || !right) {
    out.push_back(where(level) + "White's fight has no gate (roadblock " + number(kGateId) + ") within " +
                  number(kWayOnReach) + " px on the " + (left ? "right" : "left") + " of x " + number(kMiddle) +
                  ": walking that way the protagonist is sent on to the boss room mid-fight");
  }
}

std::vector<std::string> check_shot_pictures(const std::vector<PlaceholderImage>& images) {
  // The sword boss's shot leaves 84 px over his feet; a crouched body stands 48 px high.
  constexpr double kShotAboveFeet = 84, kCrouchedHeight = 48;
  std::vector<std::string> out;
  for (const PlaceholderImage& p : images) {
    if (p.type_id != type_id::Effects || p.animation != "Default" || p.frame + 1 != kShotFrame) continue;
    if (p.height / 2.0 >= kShotAboveFeet - kCrouchedHeight) {
      out.push_back("the bullet's picture (effects \"Default\" frame " + std::to_string(kShotFrame) + ") is " +
                    std::to_string(p.height) + " px high: its hit box reaches a crouch under a shot fired " +
                    number(kShotAboveFeet) + " px over the feet");
    }
  }
  return out;
}

namespace {

// The image of frame `frame` (from 1) of a sprite type's animation, or null when the content has
// no such frame.
const PlaceholderImage* shown_image(const PlaceholderContent& content, int type, const std::string& animation, int frame) {
  const SpriteContent* sprite = content.content->sprite(type);
  if (sprite == nullptr) return nullptr;
  for (const ContentAnimation& a : sprite->animations) {
    if (a.name != animation || a.directions.empty()) continue;
    const std::vector<ContentFrame>& frames = a.directions.front().frames;
    if (frame < 1 || frame > static_cast<int>(frames.size())) return nullptr;
    const uint16_t handle = frames[static_cast<size_t>(frame - 1)].image;
    const auto found = std::lower_bound(content.images.begin(), content.images.end(), handle,
                                        [](const PlaceholderImage& p, uint16_t h) { return p.handle < h; });
    return found != content.images.end() && found->handle == handle ? &*found : nullptr;
  }
  return nullptr;
}

struct MetPicture {
  int type;
  const char* animation;
  int frame;
  const char* what;
};
// The pictures the route's code puts in the protagonist's way (the rooms' records do not place
// them): the save statue of named code 12, the watchman's arena blocks, the prompt arrow.
constexpr int kStatueCode = 12;
constexpr MetPicture kStatuePicture{type_id::Gadget, "Default", 15, "the save statue"};
constexpr MetPicture kCodeMetPictures[] = {
    {type_id::RoomProp, "4", 66, "the watchman's arena blocks"},
    {type_id::HudPiece, "Arrow", 1, "the arrow over the protagonist where he can use something"},
    {type_id::HudPiece, "Arrow2", 1, "the arrow over the protagonist at a lift"},
    // What the fights, the ending and the credits put in a room: the bombs the gas boss's room
    // throws, the tower's laser turrets, the ending's drifting wreck (its still props ask for
    // frames past the scenery's last), the credits' portraits beside their rows.
    {type_id::ExplosiveBody, "Bomb", 1, "a bomb a fight throws"},
    {type_id::ExplosiveBody, "Bomb", 4, "a bomb a fight throws"},
    {type_id::ExplosiveBody, "Grenade", 1, "a grenade a fight throws"},
    {type_id::TowerEnemyBodyA, "Default", 1, "the tower's laser turret"},
    {type_id::ScenerySprite, "Default", 11, "the ending's wreck"},
    // The arm gun's shots, which leave from his hand.
    {type_id::PlayerShot, "Default", 1, "the arm gun's standard shot"},
    {type_id::PlayerShot, "Charged", 1, "the arm gun's charged shot"},
    {type_id::PlayerShot, "Usurper", 1, "the usurper's shot"},
    {type_id::PlayerShot, "Missile", 1, "a missile"},
};
// The credits' portraits, the roll's picture column: a face each, never a box that holds nothing.
constexpr MetPicture kCreditsPortrait{type_id::ResultsBanner, "Default", 1, "a credits portrait"};

// What the title frame shows a player, from the intro to its pages (the title scene, the main
// page's row list and prompts, the option pages): each picture shows its thing; one that is only
// a box (the numbered tile, or the plain panel of a piece without a look of its own) shows
// nothing of a cog or a gear. The panels may stay plain panels.
struct TitlePicture {
  MetPicture met;
  bool plain_panel_will_do = false;
};
constexpr TitlePicture kTitlePictures[] = {
    {{type_id::TitleWidget, "Default", 6, "the intro's backdrop"}},
    {{type_id::TitleWidget, "Default", 16, "the intro's closing flash"}},
    {{type_id::TitleWidget, "Default", 28, "the intro's sky"}},
    {{type_id::TitleWidget, "Default", 29, "the intro's far hills"}},
    {{type_id::TitleWidget, "Default", 30, "the intro's hills"}},
    {{type_id::TitleWidget, "Default", 31, "the intro's near hills"}},
    {{type_id::TitleWidget, "Default", 32, "the intro's ground"}},
    {{type_id::PortraitCard, "Default", 1, "the intro's first card"}},
    {{type_id::PortraitCard, "Tavik", 1, "the intro's second card"}},
    {{type_id::PortraitCard, "Tavik2", 1, "the intro's closing card"}},
    {{type_id::TitleWidget, "Default", 33, "a logo"}},
    {{type_id::Effects, "Default", 23, "the title's tinted background"}},
    {{type_id::TitleWidget, "Default", 8, "a piece of the title's large cog"}},
    {{type_id::TitleWidget, "Default", 12, "the title's small gear at (1080, 250)"}},
    {{type_id::TitleWidget, "Default", 13, "the title's small gear at (920, 340)"}},
    {{type_id::TitleWidget, "Default", 9, "the title's lower-left panel"}, true},
    {{type_id::TitleWidget, "Default", 11, "the title's right panel"}, true},
    {{type_id::TitleWidget, "Default", 15, "the title's second lower-left panel"}, true},
    {{type_id::TitleWidget, "Default", 42, "the title's corner mark"}},
    {{type_id::TitleWidget, "Default", 43, "the boss rush's record panel"}},
    {{type_id::TitleWidget, "Default", 10, "the shade of the title's row list"}},
    {{type_id::TitleWidget, "Slides", 2, "a bar of the title's row list"}},
    {{type_id::TitleWidget, "Slides", 4, "the bar of the title's cursor row"}},
    {{type_id::SlidePreview, "Slide Shine", 1, "the shine on the cursor row"}},
    {{type_id::ButtonPrompt, "Extra", 1, "the title's \"OK\" prompt"}},
    {{type_id::ButtonPrompt, "Extra", 2, "the title's \"Back\" prompt"}},
    {{type_id::ButtonPrompt, "kb", 5, "the confirm key's picture"}},
    {{type_id::ButtonPrompt, "kb", 6, "the cancel key's picture"}},
    {{type_id::TitleWidget, "Default", 14, "the option pages' panel"}, true},
    {{type_id::HudPiece, "LastInterface", 14, "the option pages' cursor arrow"}},
    {{type_id::TitleWidget, "Slider", 1, "a volume slider"}},
    {{type_id::TitleWidget, "Window", 1, "the window scale"}},
    {{type_id::TitleWidget, "Default", 19, "the confirm buttons' order"}},
    {{type_id::TitleWidget, "Default", 39, "the input device"}},
    {{type_id::TitleWidget, "Default", 2, "the cover that fades the title out"}},
};

// Whether each image drawn so far has a look, by handle: the rooms place the same props often.
using LookCache = std::map<uint16_t, bool>;

std::string numbered(const PlaceholderContent& content, const MetPicture& p, LookCache& looks, bool plain_panel_will_do = true) {
  const PlaceholderImage* image = shown_image(content, p.type, p.animation, p.frame);
  if (image == nullptr) return {};
  const std::string which = std::string(p.what) + " (frame " + std::to_string(p.frame) + " of \"" + p.animation +
                            "\", image " + std::to_string(image->handle) + ")";
  if (!plain_panel_will_do && placeholder_shows_plain_panel(*image)) return which + " shows only a plain panel";
  const auto [cached, fresh] = looks.try_emplace(image->handle, false);
  if (fresh) cached->second = placeholder_has_look(*image);
  if (cached->second) return {};
  return which + " shows the numbered tile";
}

}  // namespace

std::vector<std::string> check_met_pictures(const std::vector<DemoRoom>& levels, const PlaceholderContent& content) {
  std::vector<std::string> out;
  LookCache looks;
  for (const MetPicture& p : kCodeMetPictures) {
    if (std::string finding = numbered(content, p, looks); !finding.empty()) out.push_back(finding);
  }
  if (std::string finding = numbered(content, kCreditsPortrait, looks, false); !finding.empty()) {
    out.push_back("the credits: " + finding);
  }
  for (const TitlePicture& p : kTitlePictures) {
    if (std::string finding = numbered(content, p.met, looks, p.plain_panel_will_do); !finding.empty()) {
      out.push_back("the title: " + finding);
    }
  }
  std::set<std::string> found;  // one line per picture and room
  for (const DemoRoom& level : levels) {
    for (const LevelRecord& r : level.room.records()) {
      // Props of kind 1: subtype "a" is a terrain piece and "2" a picture of the water or the
      // scenery types; any other subtype names the room props' animation.
      const bool prop = r.kind == 1 && r.subtype.is_text() && r.subtype.text() != "a" && r.subtype.text() != "2" &&
                        !r.code.is_text();
      const bool statue = r.kind == 3 && r.subtype.is_text() && r.subtype.text() == "1" && !r.code.is_text() &&
                          r.code.number() == kStatueCode;
      if (!prop && !statue) continue;
      const std::string animation = prop ? r.subtype.text() : std::string();
      const MetPicture met = prop ? MetPicture{type_id::RoomProp, animation.c_str(), static_cast<int>(r.code.number()), "a prop"}
                                  : kStatuePicture;
      if (std::string finding = numbered(content, met, looks); !finding.empty() && found.insert(where(level) + finding).second) {
        out.push_back(where(level) + finding + " at x " + number(r.x) + ", y " + number(r.y));
      }
    }
  }
  return out;
}

void content_checks_sword_floor(const DemoRoom& level, std::vector<std::string>& out) {
  if (level.area != "veldraneb" || level.name != "31+") return;
  constexpr double kFloorTop = 576, kLeftLimit = 1304, kBossX = 2256;
  for (double x = kLeftLimit; x <= kBossX; x += 8) {
    const double top = ground_top(level.room.records(), x);
    if (top != kFloorTop) {
      out.push_back(where(level) + "the sword boss's floor at x " + number(x) + " has its top at y " + number(top) +
                    ", not at y " + number(kFloorTop) + " where the boss stands and the ally ends the fight");
      return;
    }
  }
}

void content_checks_walk_out(const DemoRoom& level, std::vector<std::string>& out) {
  struct WalkOut {
    const char* area;
    const char* room;
    double freed_at, leave_past, ground;
  };
  constexpr WalkOut kWalkOuts[] = {{"blocky", "12+", 960, 1696, 352}};
  for (const WalkOut& w : kWalkOuts) {
    if (level.area != w.area || level.name != w.room) continue;
    const double room_right = level.room.header().width * kScreenWidth;
    if (room_right <= w.leave_past) {
      out.push_back(where(level) + "the room ends at x " + number(room_right) + ", short of x " + number(w.leave_past) +
                    " past which the story walks the protagonist out");
      continue;
    }
    if (ground_top(level.room.records(), w.leave_past) > w.ground) {
      out.push_back(where(level) + "no ground at y " + number(w.ground) + " or above under x " + number(w.leave_past) +
                    ", past which the story walks the protagonist out");
    }
    for (const LevelRecord& s : level.room.records()) {
      const double left = s.x - s.width / 2, right = s.x + s.width / 2;
      if (!is_solid(s) || right <= w.freed_at || left > w.leave_past || s.y - s.height / 2 > 0 || s.y + s.height / 2 < w.ground) {
        continue;
      }
      out.push_back(where(level) + "a wall from the room's top to the ground at x " + number(left) + " to " + number(right) +
                    " shuts off the walk from x " + number(w.freed_at) + " out past x " + number(w.leave_past));
      break;
    }
  }
}

void content_checks_view_reach(const DemoRoom& level, std::vector<std::string>& out) {
  if (level.room.header().screens_are_camera_zones) return;
  const std::vector<LevelRecord>& records = level.room.records();
  for (size_t i = 0; i < records.size(); ++i) {
    const LevelRecord& from = records[i];
    if (!is_door(from)) continue;
    for (size_t j = i + 1; j < records.size(); ++j) {
      const LevelRecord& to = records[j];
      const Cell a = screen_of(from.x, from.y), b = screen_of(to.x, to.y);
      if (!is_door(to) || a.second != b.second || std::abs(a.first - b.first) < 2) continue;
      out.push_back(where(level) + door_name(from) + " and " + door_name(to) +
                    " lie two screens or more apart in a room whose screens share one camera zone: the view keeps the "
                    "limits of the screen he comes in by and its neighbours, and walking from one door to the other "
                    "leaves through its edge into the same room");
    }
  }
}

void content_checks_dark_cave(const DemoRoom& level, std::vector<std::string>& out) {
  if (level.area != "mountain" || level.name != "19+") return;
  // Darkness at or below 10 lights everything; a light lights an enemy at 90 % opacity or more.
  constexpr double kNoDarkness = 10, kLightOpacity = 90;
  constexpr int kDarknessZone = 15, kRoundLight = 48, kBoxLight = 49;
  // A round light reaches 35 % of its size either way from its centre, a box light its half size.
  constexpr double kRoundReach = 0.35, kBoxReach = 0.5;
  // The eye's core holds itself 16 px over the floor line (y 558), and it turns up the walls at
  // 64 px from their lines (x 590 and 3250).
  constexpr double kEyeLine = 558 - 16, kFloorFrom = 590 + 64, kFloorTo = 3250 - 64;
  double darkness = 0;
  bool lit = false;
  for (const LevelRecord& r : level.room.records()) {
    const std::string text = record_text(r);
    if (is_zone(r) && std::atoi(token(text, 1).c_str()) == kDarknessZone) darkness = std::atof(token(text, 2).c_str());
    const bool light = r.kind == 3 && is_text(r.subtype, "1") && !r.code.is_text() &&
                       (r.code.number() == kRoundLight || r.code.number() == kBoxLight);
    if (!light || r.opacity < kLightOpacity) continue;
    const double reach = r.code.number() == kRoundLight ? kRoundReach : kBoxReach;
    lit = lit || (std::abs(r.y - kEyeLine) <= r.height * reach && r.x + r.width * reach >= kFloorFrom &&
                  r.x - r.width * reach <= kFloorTo);
  }
  if (darkness <= kNoDarkness) {
    out.push_back(where(level) + "the cave boss's room has no darkness above " + number(kNoDarkness) +
                  " (a zone \"15,<darkness>\"): its eye is open wherever it is not dark, and held still while open, so it "
                  "never leaves the ceiling");
  }
  if (!lit) {
    out.push_back(where(level) + "the cave boss's room has no light (a round or box light at " + number(kLightOpacity) +
                  " % or more) over the floor line the eye crawls along (y " + number(kEyeLine) + ", x " + number(kFloorFrom) +
                  " to " + number(kFloorTo) + "): the eye is hurt only while a light holds it open");
  }
}

void content_checks_blocker_trap(const DemoRoom& level, std::vector<std::string>& out) {
  if (level.area != "veldrane" || level.name != "33+") return;
  // The blocker's logic box, 128 wide, walks x 832 to 1728 on the floor line 448; the trap counts
  // only while it stands lower than y 490, and its own frame-7 pieces are piece code 8.
  constexpr double kHalfBox = 64, kWalkLeft = 832, kWalkRight = 1728, kFloorLine = 448, kTrapLine = 490;
  constexpr double kTrapPiece = 8;
  const std::vector<LevelRecord>& records = level.room.records();
  // The highest ground under x that reaches below the floor line.
  auto ground_at = [&](double x) { return ground_top(records, x, kFloorLine); };
  double run = 0, widest = 0, pit_left = 0, pit_right = 0, left = 0;
  for (double x = kWalkLeft - kHalfBox; x <= kWalkRight + kHalfBox; ++x) {
    if (ground_at(x) <= kTrapLine) {
      run = 0;
      continue;
    }
    if (run == 0) left = x;
    run += 1;
    if (run > widest) {
      widest = run;
      pit_left = left;
      pit_right = x + 1;
    }
  }
  if (widest <= 2 * kHalfBox) {
    out.push_back(where(level) + "the blocker's arena has no pit wider than its box (" + number(2 * kHalfBox) +
                  ") between x " + number(kWalkLeft - kHalfBox) + " and " + number(kWalkRight + kHalfBox) +
                  " with its ground lower than y " + number(kTrapLine) + ": its trap can never hurt it");
    return;
  }
  // Walking over an edge, the blocker drops in against that end of the pit and stays where it
  // lands: a trap piece must meet its box there, at either end, on the pit's floor. (Its shield is
  // no help: the trap's blow turns the blocker to the protagonist, and the shield with it.)
  constexpr double kBoxHeight = 160;
  auto trap_meets = [&](double left, double right) {
    const double floor = ground_at((left + right) / 2);
    for (const LevelRecord& t : records) {
      const bool trap = t.kind == 1 && is_text(t.subtype, "a") && !t.code.is_text() && t.code.number() == kTrapPiece;
      if (trap && t.x + t.width / 2 > left && t.x - t.width / 2 < right && t.y + t.height / 2 > floor - kBoxHeight &&
          t.y - t.height / 2 < floor && floor > kTrapLine) {
        return true;
      }
    }
    return false;
  };
  const double ends[][2] = {{pit_left, pit_left + 2 * kHalfBox}, {pit_right - 2 * kHalfBox, pit_right}};
  for (const auto& [left, right] : ends) {
    if (trap_meets(left, right)) continue;
    out.push_back(where(level) + "the blocker's arena has no trap piece (code 8) where the blocker drops into its pit against its " +
                  (left == pit_left ? "left" : "right") + " end (x " + number(left) + " to " + number(right) +
                  ", on the pit's floor): a blocker fallen in there is never hurt");
  }
}

std::vector<std::string> check_demo_texts(const DialogueFileWriter& dia, const std::vector<NamedTextId>& named) {
  std::map<int, std::set<std::string>> without;
  for (const NamedTextId& t : named) {
    if (t.id > 0 && !dia.has_line(t.id)) without[t.id].insert(t.where);
  }
  std::vector<std::string> out;
  for (const auto& [id, places] : without) {
    std::string line = "text " + std::to_string(id) + " has no line of its own; named by ";
    for (const std::string& where : places) line += (&where == &*places.begin() ? "" : "; ") + where;
    out.push_back(line);
  }
  return out;
}
