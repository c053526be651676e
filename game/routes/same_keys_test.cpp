// The same keys play the same game: a route script played by two runs at once, one as it stands
// and one started two seconds later whose sound device takes sound many times faster than it
// plays, gives the same report and the same state at every pass: the report line, a digest of
// each game-state table, of the globals and arrays and of every list's instances (their places,
// sizes, flags and values), and which channels play. A run that let the clock in anywhere (how
// far the sound has played, a wall-clock time) parts from the other at some pass; the test then
// plays up to that pass again in both, every value written out there, and names the first pass,
// line and value that differ.
//
// The runs start where a player does: start point 20 on its relaxed row, into the blade machine's
// fight (it asks whether its engine and blade sounds still play, and draws random numbers); and a
// new game through the first rooms to the villager's.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/play/screen_checks.h"

namespace same_keys_test {

using namespace demo_route;
namespace fs = std::filesystem;

// Each pass's lines of a run: its report, then its state lines.
using PassLines = std::map<long, std::vector<std::string>>;

PassLines pass_lines(const std::string& log) {
  PassLines out;
  long pass = -1;
  std::istringstream in(log);
  const std::string report = "Input script: pass ";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(report, 0) == 0) {
      pass = std::atol(line.c_str() + report.size());
      out[pass].push_back(line);
    } else if (pass >= 0 && line.rfind("Game state, ", 0) == 0) {
      out[pass].push_back(line);
    }
  }
  return out;
}

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Where two lines part: the line's part ("Game state, list digests") and the first word that
// differs in each.
std::string where_lines_part(const std::string& steady, const std::string& hurried) {
  const std::vector<std::string> a = words_of(steady), b = words_of(hurried);
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const std::string part = steady.substr(0, steady.find(':'));
  return part + ": \"" + (i < a.size() ? a[i] : "(end)") + "\" steady, \"" + (i < b.size() ? b[i] : "(end)") + "\" hurried";
}

struct Parting {
  long pass = -1;  // -1: the runs agree
  std::string where;
};

// The first pass at which the runs' lines differ, and where in them.
Parting first_parting(const PassLines& steady, const PassLines& hurried) {
  auto a = steady.begin();
  auto b = hurried.begin();
  for (; a != steady.end() && b != hurried.end(); ++a, ++b) {
    if (a->first != b->first) return {std::min(a->first, b->first), "a pass only one run reported"};
    const std::vector<std::string>& x = a->second;
    const std::vector<std::string>& y = b->second;
    for (size_t i = 0; i < x.size() || i < y.size(); ++i) {
      if (i >= x.size() || i >= y.size()) return {a->first, "a line only one run wrote"};
      if (x[i] != y[i]) return {a->first, where_lines_part(x[i], y[i])};
    }
  }
  if (a != steady.end() || b != hurried.end()) return {(a != steady.end() ? a : b)->first, "one run stopped early"};
  return {};
}

class DemoRouteSameKeys : public RouteRun {
 protected:
  struct Run {
    fs::path folder;
    int code = -1;
    std::string log;
  };

  // Plays `script` (ending at `last_pass`) in two runs at once, each in a folder of its own; their
  // logs come back. The second starts later, and its sound device (SDL's disk device writing to
  // nowhere) asks for sound as fast as it is mixed, many times faster than a second a second:
  // whatever a pass took from the clock or from how far the sound has played differs.
  void play_both(const std::string& name, const std::string& script, long last_pass, Run& steady, Run& hurried) {
    steady.folder = folder() / (name + "-steady");
    hurried.folder = folder() / (name + "-hurried");
    for (Run* run : {&steady, &hurried}) {
      make_run_folder(run->folder);
      std::ofstream(run->folder / "route.txt") << script;
    }
    const std::string environment = script_run("route.txt", last_pass + 2);
    std::thread later([&] {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      hurried.code = run_game_in(hurried.folder, environment + " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=1",
                                 hurried.log, kRouteTimeLimit);
    });
    steady.code = run_game_in(steady.folder, environment, steady.log, kRouteTimeLimit);
    later.join();
  }

  // The route played steady and hurried, a report and a digest of the whole state at every pass
  // from `from` on, compared pass by pass.
  void expect_same_game(const std::string& name, const RouteScript& route, long from) {
    std::string script = route.text();
    for (long pass = from; pass < route.now(); ++pass) {
      script += std::to_string(pass) + " report\n" + std::to_string(pass) + " state lists\n";
    }
    Run steady, hurried;
    play_both(name, script, route.now(), steady, hurried);
    ASSERT_EQ(steady.code, 0) << steady.log.substr(0, 4000);
    ASSERT_EQ(hurried.code, 0) << hurried.log.substr(0, 4000);
    const PassLines a = pass_lines(steady.log), b = pass_lines(hurried.log);
    ASSERT_GE(a.size(), static_cast<size_t>(route.now() - from)) << "a report at every pass";
    const Parting parting = first_parting(a, b);
    if (parting.pass < 0) return;

    // Which instance and value: the same pass again in both, every instance written out.
    const std::string again = route.text() + std::to_string(parting.pass) + " report\n" + std::to_string(parting.pass) +
                              " state values\n";
    Run steady_again, hurried_again;
    play_both(name + "-again", again, parting.pass, steady_again, hurried_again);
    const Parting values = first_parting(pass_lines(steady_again.log), pass_lines(hurried_again.log));
    ADD_FAILURE() << name << ": the runs part at pass " << parting.pass << ", " << parting.where << "; played again to that pass, "
                  << (values.pass < 0 ? "they agree there" : "pass " + std::to_string(values.pass) + ", " + values.where);
  }
};

// The machine's fight from its start: the walk in walls the arena, then the wrench swung every 9
// passes while the machine runs its track and throws the protagonist.
TEST_F(DemoRouteSameKeys, TheBladeMachinesFightPlaysTheSameSteadyAndHurried) {
  constexpr int kPointX = 3500, kWalkIn = 1860;
  constexpr long kFightAt = 851, kUntil = 1700;
  RouteScript r;
  start_at_point(r, 20, Difficulty::relaxed);
  r.wait(19).hold(kLeft, passes_to_walk(kPointX, kWalkIn));
  r.until(kFightAt);
  while (r.now() < kUntil) r.tap(kWrench).wait(6);
  expect_same_game("blade", r, 1);
}

// A new game: the title, the opening, the wrench's ceremony, the sixth room and the villager's.
TEST_F(DemoRouteSameKeys, ANewGamesFirstRoomsPlayTheSameSteadyAndHurried) {
  RouteScript r;
  to_villagers_room(r);
  r.wait(60);
  expect_same_game("new_game", r, 1);
}

}  // namespace same_keys_test
