#include "tools/content/demo_checks.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <utility>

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

}  // namespace

std::vector<std::string> check_demo_levels(const std::vector<DemoRoom>& levels) {
  std::vector<std::string> out;
  for (auto* rule : {check_character_records, check_exit_fall_backs}) {
    for (std::string& finding : rule(levels)) out.push_back(std::move(finding));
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
