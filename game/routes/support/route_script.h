#pragma once
// Scripted runs of the demo route on the game binary: a script of keys built in the order it is
// played, with stops at which the game reports its state and writes its picture, and the reports
// read back from the log. Each route run (game/demo_route*_test.cpp) builds its own script.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_binary_test_support.h"
#include "game/routes/support/pictures.h"
#include "tools/content/dialogue_file_writer.h"
#include "tools/content/start_points.h"

namespace demo_route {

// The route's passes, at 60 a second, and the seconds it may take on a loaded machine with the
// sanitizers (CTest gives the case 1800).
inline constexpr int kRouteTimeLimit = 1500;

// The seed a route run's random generator starts from, before the first pass, and the only one it
// is given: QUORVANE_ROUTE_SEED when that holds a whole number, kRouteSeed when not (a scripted run
// would start from 0, a player's game from the clock). A route's win holds whatever it is.
inline constexpr int kRouteSeed = 7;
inline int route_seed() {
  const char* text = std::getenv("QUORVANE_ROUTE_SEED");
  if (text == nullptr || *text == '\0') return kRouteSeed;
  char* end = nullptr;
  const long seed = std::strtol(text, &end, 10);
  EXPECT_TRUE(*end == '\0' && seed >= 0 && seed <= 0x7fffffff) << "QUORVANE_ROUTE_SEED=" << text << " is not a seed";
  return *end == '\0' && seed >= 0 && seed <= 0x7fffffff ? static_cast<int>(seed) : kRouteSeed;
}

// A script built in the order it is played: each step starts where the last one ended.
class RouteScript {
 public:
  RouteScript() { out_ << "0 seed " << route_seed() << "\n"; }
  long now() const { return pass_; }
  RouteScript& wait(long passes) {
    pass_ += passes;
    return *this;
  }
  // On to a given pass of the run (a step already past it stays where it is).
  RouteScript& until(long pass) { return wait(std::max(0L, pass - pass_)); }
  RouteScript& down(int key) {
    out_ << pass_ << " down " << key << "\n";
    return *this;
  }
  RouteScript& up(int key) {
    out_ << pass_ << " up " << key << "\n";
    return *this;
  }
  // The key held for `passes`, then let go.
  RouteScript& hold(int key, long passes) { return down(key).wait(passes).up(key).wait(1); }
  RouteScript& tap(int key) { return hold(key, 2); }
  // Two keys held together, the second pressed `after` passes into the first.
  RouteScript& hold_with(int key, long passes, int second, long after, long second_passes) {
    out_ << pass_ + after << " down " << second << "\n" << pass_ + after + second_passes << " up " << second << "\n";
    return hold(key, passes);
  }
  RouteScript& kill() {
    out_ << pass_ << " kill\n";
    return wait(1);
  }
  // The game's whole state into the log ("Game state, ...: " lines), in the same pass.
  RouteScript& dump_state() {
    out_ << pass_ << " state\n";
    return *this;
  }
  // A stop: the game's state reported, the picture taken.
  RouteScript& stop(const std::string& name) {
    stops_[name] = pass_;
    out_ << pass_ << " report\n" << pass_ << " capture " << name << ".png\n";
    return wait(1);
  }
  // The same, then a pass on.
  RouteScript& state() { return dump_state().wait(1); }
  // A line of the script at a given pass ("report", "state", "capture name.png"); the script's own
  // pass stays where it is.
  RouteScript& at(long pass, const std::string& what) {
    out_ << pass << " " << what << "\n";
    return *this;
  }
  // The random generator seeded again at a pass, by default with the route's seed.
  RouteScript& seed_at(long pass, int seed = kRouteSeed) { return at(pass, "seed " + std::to_string(seed)); }
  // Lines of a script written elsewhere, taken as they stand ("title:" and "level:" lines).
  RouteScript& lines(const std::string& text) {
    out_ << text;
    return *this;
  }
  long pass_of(const std::string& name) const { return stops_.at(name); }
  const std::map<std::string, long>& stops() const { return stops_; }
  std::string text() const { return out_.str(); }

 private:
  long pass_ = 0;
  std::ostringstream out_;
  std::map<std::string, long> stops_;
};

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

// A stop's picture in play (the Level, no page open) shows a placeholder's box on the protagonist's
// body, where his report's "view" puts his feet; a stop without that report or picture shows none.
inline bool box_on_protagonist(const std::filesystem::path& png, const Report& r) {
  if (r.field("frame") != "1" || r.field("newpause") != "0" || r.field("view").empty()) return false;
  const Picture picture(png);
  return picture.full_size() && placeholder_box_on_body(picture, r.view_x(), r.view_y());
}

// The protagonist's feet x in a report ("at x,y").
inline int feet_x(const Report& r) { return std::atoi(r.field("at").c_str()); }

// The demo's dialogue, as the build's demo content holds it (made once: it never changes).
inline const DialogueFileWriter& demo_lines() {
  static const DialogueFileWriter dia = demo_dialogue();
  return dia;
}

// The ids of a report's "texts" that the demo's dialogue gives no line of its own: each would
// read "text N" on screen.
inline std::string texts_without_a_line(const DialogueFileWriter& dia, const Report& r) {
  std::string missing;
  std::istringstream ids(r.field("texts"));
  for (std::string id; std::getline(ids, id, ',');) {
    if (id != "-" && !dia.has_line(std::atoi(id.c_str()))) missing += " " + id;
  }
  return missing;
}

// The words check's findings in a log ("Drawn words: pass 12: text 3593 crosses the view's left
// edge at -40,600 to 300,640"): each line as the log has it.
inline std::vector<std::string> drawn_words_findings_in(const std::string& log) {
  std::vector<std::string> out;
  const std::string marker = "Drawn words: pass ";
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    out.push_back(log.substr(at, log.find('\n', at) - at));
  }
  return out;
}

// Every report of a log, by pass. A report whose screen shows a text without a line of its own
// (a "text N" placeholder) fails the test that reads it, and so does a pass that shows a text or
// a key prompt crossing the view's edge or its panel, or a text under a picture drawn over it
// (the game's words check): no route passes over one.
inline std::map<long, Report> reports(const std::string& log) {
  for (const std::string& finding : drawn_words_findings_in(log)) ADD_FAILURE() << finding;
  std::map<long, Report> out;
  const std::string marker = "Input script: pass ";
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    const size_t end = log.find('\n', at);
    const std::string line = log.substr(at + marker.size(), end - at - marker.size());
    const long pass = std::atol(line.c_str());
    out[pass] = Report(line);
    const std::string untold = texts_without_a_line(demo_lines(), out[pass]);
    EXPECT_EQ(untold, "") << "pass " << pass << " shows \"text N\" on screen: " << line;
  }
  return out;
}

// A report every `every` passes over the script's next `passes`, the script staying where it is.
inline void watch(RouteScript& r, long passes, long every = 10) {
  std::ostringstream out;
  for (long pass = r.now(); pass < r.now() + passes; pass += every) out << pass << " report\n";
  r.lines(out.str());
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

// The keys of play (the default bindings).
inline constexpr int kLeft = SDLK_LEFT, kRight = SDLK_RIGHT, kUp = SDLK_UP, kDown = SDLK_DOWN;
inline constexpr int kWrench = SDLK_z, kJump = SDLK_x, kShoot = SDLK_c, kPause = SDLK_RETURN;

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

// The logos and intro skipped (Escape held and Space) to the title's menu.
inline RouteScript& skip_to_title_menu(RouteScript& r) {
  return r.wait(40).down(SDLK_ESCAPE).down(SDLK_SPACE).wait(1).up(SDLK_SPACE).wait(1).up(SDLK_ESCAPE);
}

// From the start of a run to the title's main page, settled.
inline RouteScript& skip_to_title(RouteScript& r) { return skip_to_title_menu(r).wait(18); }

// The difficulty page's rows by name: it opens on the normal one, the relaxed one above it and the
// hard one below.
enum class Difficulty { relaxed, normal, hard };

// From the start of a run: F2 at the title, the developer page's second row (Start Points), then
// the row of `point` (the list opens on its first point, -1, one row a Down), the difficulty page
// a start point leads to (Return on the normal row, or on the row named: Up or Down first) and the
// two seconds of the cover before the Level. The title draws no random number, and its pages take
// keys from the pass they are built, so the developer page is left 16 passes after F2: the Level
// then starts on the pass it started on when a start point's row skipped the difficulty page, and
// a route's passes counted from the run's first keep their meaning. Its stops ("developer",
// "list", "chosen", "point_difficulty") report and take their pictures as any stop does. From
// the title's main page, settled: choose_start_point (a run that has been through other pages of
// the title goes back to the main page first); from the start of a run, the logos and intro
// skipped first: start_at_point.
inline RouteScript& choose_start_point(RouteScript& r, int point, Difficulty difficulty = Difficulty::normal) {
  r.dump_state().wait(1);
  r.tap(SDLK_F2).wait(16).dump_state().stop("developer");
  r.tap(kDown).wait(3).tap(SDLK_RETURN).wait(60).stop("list");
  for (int row = -1; row < point; ++row) r.tap(kDown);
  r.wait(20).stop("chosen").tap(SDLK_RETURN).wait(17);
  if (difficulty == Difficulty::relaxed) r.tap(kUp);
  if (difficulty == Difficulty::hard) r.tap(kDown);
  if (difficulty == Difficulty::normal) r.wait(3);
  return r.stop("point_difficulty").tap(SDLK_RETURN).wait(160);
}

inline RouteScript& start_at_point(RouteScript& r, int point, Difficulty difficulty = Difficulty::normal) {
  skip_to_title(r);
  return choose_start_point(r, point, difficulty);
}

// The passes from the Level's first pass to the end of `start_at_point`'s keys.
inline constexpr long kPointArrival = 27;

// The title's keys of a new game, as scripts/new-game-keys lists them (the one place that knows
// the title's rows; scripts/check-threads plays the same lines): the logos and intro skipped, the
// new game's row, the difficulty page (its normal row, or the one named: Up or Down tapped a few
// passes before the page's Return), and the cover before the Level. Its stops ("title",
// "difficulty") report and take their pictures as any stop does.
inline RouteScript& start_new_game(RouteScript& r, Difficulty difficulty = Difficulty::normal) {
  std::ifstream keys(test_paths::source_folder() / "scripts" / "new-game-keys");
  EXPECT_TRUE(keys.is_open()) << "scripts/new-game-keys";
  const long start = r.now();
  std::string line;
  while (std::getline(keys, line)) {
    std::istringstream in(line);
    long pass = 0;
    std::string what;
    if (line.empty() || line[0] == '#' || !(in >> pass >> what)) continue;
    r.until(start + pass);
    std::string name;
    int key = 0;
    if (what == "stop" && in >> name) {
      if (name == "difficulty" && difficulty != Difficulty::normal) r.wait(-4).tap(difficulty == Difficulty::relaxed ? kUp : kDown).wait(1);
      r.stop(name);
    }
    if ((what == "down" || what == "up") && in >> key) what == "down" ? r.down(key) : r.up(key);
  }
  return r;
}

// From a new game: the opening, the wrench taken, and the start room's far door (x 1000) to the
// sixth room (house 34+), where the protagonist arrives at its door back (x 120). Its stops
// ("start", "wrench", "start_room_door", "sixth_room") follow those of the new game.
inline RouteScript& into_the_sixth_room(RouteScript& r) {
  start_new_game(r);
  r.wait(400).stop("start");
  r.hold(kRight, 50).wait(5);
  r.tap(kDown).wait(60).stop("wrench").wait(300);
  r.hold(kRight, 32).wait(10).stop("start_room_door").wait(1);
  r.tap(kDown).wait(120).stop("sixth_room");
  return r;
}

// The row a continued game takes on the loaded game's difficulty page: the one it opens on (the
// slot's own difficulty), or the one above it (Relaxed, for a game saved at Normal).
enum class LoadedRow { own, above };

// The title's keys that continue save slot 1 (data/save1), as "title:" lines of a script (they act
// only while the title runs, so the Returns the Level no longer needs do nothing there): the logos
// and intro skipped, then Return on Load Game, on the slot and on the difficulty page, with a few
// to spare. By pass kContinuedPlayFrom the continued game plays. The difficulty page opens on the
// slot's row by pass 160; for the row above it the Return there waits for Up, and the Level then
// begins as many passes later (continued_level_from).
inline constexpr long kContinuedPlayFrom = 320;
inline constexpr int kOnDifficultyPage = 160, kRowAbove = 165, kRowAboveTaken = 175;
inline std::string continue_slot1_title_keys(LoadedRow row = LoadedRow::own) {
  std::ostringstream out;
  out << "title:40 down " << SDLK_ESCAPE << "\ntitle:40 down " << SDLK_SPACE << "\ntitle:41 up " << SDLK_SPACE
      << "\ntitle:42 up " << SDLK_ESCAPE << "\n";
  const auto tap = [&out](int pass, int key) {
    out << "title:" << pass << " down " << key << "\ntitle:" << pass + 2 << " up " << key << "\n";
  };
  for (int pass = 70; pass <= 250; pass += 30) {
    if (pass == kOnDifficultyPage && row == LoadedRow::above) {
      tap(kRowAbove, kUp);
      tap(kRowAboveTaken, SDLK_RETURN);
      continue;
    }
    tap(pass, SDLK_RETURN);
  }
  return out.str();
}
// The pass a continued game's Level begins on ("level:1"), by the row taken on its difficulty page.
inline long continued_level_from(LoadedRow row) {
  constexpr long kLevelFrom = 296;
  return row == LoadedRow::own ? kLevelFrom : kLevelFrom + kRowAboveTaken - kOnDifficultyPage;
}

// The same keys at the start of a route, which then goes on from the continued game's play.
inline RouteScript& continue_save_slot_1(RouteScript& r) {
  r.lines(continue_slot1_title_keys());
  return r.until(kContinuedPlayFrom);
}

// The title's keys of a saved game: the logos skipped as for a new game, the load list (the
// title's first row), its first slot, the difficulty page a loaded game goes through, and the two
// seconds of the cover before the Level.
inline RouteScript& load_first_slot(RouteScript& r) {
  skip_to_title_menu(r).wait(18);
  r.stop("title").tap(SDLK_RETURN).wait(60).stop("load_list").tap(SDLK_RETURN).wait(20).stop("load_difficulty");
  r.tap(SDLK_RETURN).wait(134);
  return r;
}

// The title's keys that continue save slot 1, with the random generator started again from
// `seed` before the Level, so that a fight's random choices are the same in every run of the same
// keys. A run that continues a slot puts these lines before its own.
inline std::string continue_slot1_keys(int seed) {
  return "title:245 seed " + std::to_string(seed) + "\n" + continue_slot1_title_keys();
}

}  // namespace demo_route
