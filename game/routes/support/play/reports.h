#pragma once
// The reports of a route run read back from its log: a pass's report split into its fields, the
// NPCs it lists, a state dump's values and the rooms the run entered.

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace demo_route {

// The report of a pass, split into its words: "frame 1 room house 29+ at 300,560 ...".
class Report {
 public:
  Report() = default;
  explicit Report(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    std::vector<std::string> words;
    while (in >> word) words.push_back(word);
    line_ = line;
    for (size_t i = 0; i + 1 < words.size(); ++i) fields_[words[i]] = words[i + 1];
    if (fields_.count("room") != 0) {
      for (size_t i = 0; i + 2 < words.size(); ++i) {
        if (words[i] == "room") room_ = words[i + 1] + " " + words[i + 2];
      }
    }
  }
  bool found() const { return !line_.empty(); }
  // A scene holds the protagonist (the report's "cutscene" 1).
  bool in_scene() const { return field("cutscene") == "1"; }
  std::string field(const std::string& name) const {
    const auto at = fields_.find(name);
    return at == fields_.end() ? std::string() : at->second;
  }
  const std::string& room() const { return room_; }
  // The protagonist's feet ("at x,y").
  double y() const {
    const std::string at = field("at");
    const size_t comma = at.find(',');
    return comma == std::string::npos ? 0 : std::atof(at.c_str() + comma + 1);
  }
  // The protagonist's feet in the view ("view x,y", from its top-left); 0 when not reported.
  double view_x() const { return std::atof(field("view").c_str()); }
  double view_y() const {
    const std::string view = field("view");
    const size_t comma = view.find(',');
    return comma == std::string::npos ? 0 : std::atof(view.c_str() + comma + 1);
  }
  const std::string& line() const { return line_; }

 private:
  std::string line_, room_;
  std::map<std::string, std::string> fields_;
};

// An NPC's box as a report lists it in its "npcs" field ("kind:health@x:y,...", "-" with none).
struct ReportedNpc {
  int kind = 0;
  double health = 0, x = 0, y = 0;
};

// The NPCs a report lists, in its order.
inline std::vector<ReportedNpc> npcs_in(const Report& r) {
  std::vector<ReportedNpc> out;
  std::istringstream in(r.field("npcs"));
  for (std::string one; std::getline(in, one, ',');) {
    ReportedNpc n;
    char colon = 0, at = 0, colon2 = 0;
    std::istringstream fields(one);
    if (fields >> n.kind >> colon >> n.health >> at >> n.x >> colon2 >> n.y && colon == ':' && at == '@' && colon2 == ':') {
      out.push_back(n);
    }
  }
  return out;
}

// The first NPC of `kind` a report lists; none without one.
inline std::optional<ReportedNpc> npc_in(const Report& r, int kind) {
  for (const ReportedNpc& n : npcs_in(r)) {
    if (n.kind == kind) return n;
  }
  return std::nullopt;
}

// The health of the first NPC of `kind` a report lists, or -1 without one.
inline double npc_health(const Report& r, int kind) {
  const std::optional<ReportedNpc> n = npc_in(r, kind);
  return n ? n->health : -1;
}

// The protagonist's feet x in a report ("at x,y").
inline int feet_x(const Report& r) { return std::atoi(r.field("at").c_str()); }

// Every report of a log, by pass (what each screen showed is checked once a run ends:
// screen_checks.h).
inline std::map<long, Report> reports(const std::string& log) {
  std::map<long, Report> out;
  const std::string marker = "Input script: pass ";
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    const size_t end = log.find('\n', at);
    const std::string line = log.substr(at + marker.size(), end - at - marker.size());
    out[std::atol(line.c_str())] = Report(line);
  }
  return out;
}

// The text ids on screen ("texts") in the reports from pass `from` on.
inline std::set<int> texts_shown(const std::map<long, Report>& at, long from) {
  std::set<int> shown;
  for (const auto& [pass, report] : at) {
    if (pass < from) continue;
    std::istringstream ids(report.field("texts"));
    for (std::string id; std::getline(ids, id, ',');) shown.insert(std::atoi(id.c_str()));
  }
  return shown;
}

// A key's value in the first "Game state, <part>:" line of a state dump (the part as the dump
// names it: "scene variables", "story flags", ...) that follows `from` in a log; empty when the
// line or the key is missing.
inline std::string dumped_value(const std::string& log, size_t from, const std::string& part, const std::string& key) {
  if (from == std::string::npos) return "";
  const size_t line = log.find("Game state, " + part + ":", from);
  if (line == std::string::npos) return "";
  const std::string text = log.substr(line, log.find('\n', line) - line) + " ";
  const size_t at = text.find(" " + key + "=");
  if (at == std::string::npos) return "";
  const size_t value = at + key.size() + 2;
  return text.substr(value, text.find(' ', value) - value);
}

// The rooms a log entered, in order ("house 29+"). A room is entered by reading its level file
// ("Array (...): Load ./data\\lvl\\<area>\\<room>.lvl", or "Load cached ..." once its area has been
// read) and then sizing the frame to it ("Set frame size: ..."); the other level files of its
// area are read around that (all of them again, from the cache, when the area is entered anew),
// so only the level file read just before the frame is sized counts. A room that loads again
// without a door, a death or a scene asking for it shows here as a repeat.
inline std::vector<std::string> room_loads(const std::string& log) {
  std::vector<std::string> out;
  const std::string marker = "./data\\lvl\\", sized = "\nSet frame size: ";
  for (size_t at = log.find(sized); at != std::string::npos; at = log.find(sized, at + 1)) {
    const size_t line = log.rfind('\n', at - 1);
    const size_t from = line == std::string::npos ? 0 : line + 1;
    const size_t name = log.find(marker, from);
    if (name == std::string::npos || name > at || log.find("Load", from) > name) continue;
    const size_t area = name + marker.size();
    const size_t slash = log.find('\\', area);
    const size_t dot = log.find(".lvl", area);
    if (slash == std::string::npos || dot == std::string::npos || dot > at || slash > dot) continue;
    out.push_back(log.substr(area, slash - area) + " " + log.substr(slash + 1, dot - slash - 1));
  }
  return out;
}

}  // namespace demo_route
