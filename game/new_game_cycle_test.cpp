// A new game after a death, end to end on the game binary: title, new game, a forced death, the
// death screen's return page, back to a fresh title, a new game again. The second game must find
// nothing of the first that the game does not carry from one game to the next.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_binary_test_support.h"
#include "runtime/platform/globals.h"

namespace new_game_cycle_test {

using game_binary::frames_set;
using game_binary::GameBinary;

// The passes of a Level visit at which the game writes its state.
constexpr int kStatePasses[] = {1, 60};

// One "Game state, <part>: a=1 b=2" line: its words by what stands before '='.
using Part = std::map<std::string, std::string>;
// The parts of one state, by name.
using State = std::map<std::string, Part>;

// The states written in each visit to the Level, visit by visit.
std::vector<std::vector<State>> level_states(const std::string& log) {
  std::vector<std::vector<State>> visits;
  bool in_level = false;
  std::istringstream lines(log);
  std::string line;
  const std::string marker = "Game state, ";
  while (std::getline(lines, line)) {
    if (line.rfind("Setting frame: ", 0) == 0) {
      in_level = line == "Setting frame: 1";
      if (in_level) visits.emplace_back();
      continue;
    }
    if (!in_level || line.rfind(marker, 0) != 0) continue;
    const size_t colon = line.find(':', marker.size());
    if (colon == std::string::npos) continue;
    const std::string name = line.substr(marker.size(), colon - marker.size());
    if (name == "story flags") visits.back().emplace_back();  // the first part of a state
    if (visits.back().empty()) continue;
    Part& part = visits.back().back()[name];
    std::istringstream words(line.substr(colon + 1));
    for (std::string word; words >> word;) {
      const size_t eq = word.find('=');
      part[word.substr(0, eq)] = eq == std::string::npos ? "" : word.substr(eq + 1);
    }
  }
  return visits;
}

// The global values that event code uses as working registers: their values stay behind after a
// call, and nothing clears them between games (the block of global values is never rebuilt).
std::set<std::string> scratch_globals() {
  std::set<std::string> out;
  for (int n : {global_value::scratch_counter, global_value::scratch_angle, global_value::scratch_index,
                global_value::scratch_state, global_value::scratch_x, global_value::scratch_y,
                global_value::scratch_amount, global_value::scratch_toggle, global_value::scratch_hit}) {
    out.insert(std::to_string(n));
  }
  for (int n : {global_cell::scratch_list, global_cell::scratch_list2}) out.insert("value" + std::to_string(n));
  // The name of the area last set up: the new game's first room sets its own area within its
  // first passes, and the state at the settled pass checks that it did.
  out.insert("text" + std::to_string(global_text::area_name_text));
  return out;
}

// What may differ between the two games' states, by part: the working registers, and two tables
// that the title fills with zeros but keeps at the size the first game gave them (the room table,
// which the room loader refills, and the cutscene table, which a scene's load refills).
bool carried(const std::string& part, const std::string& key) {
  static const std::set<std::string> scratch = scratch_globals();
  if (part == "global values changed") return scratch.count(key) == 1;
  if (part == "arrays") return key.rfind("155:", 0) == 0 || key.rfind("177:", 0) == 0;
  return false;
}

// The differences between two states that nothing carries, one line each.
std::vector<std::string> differences(const State& first, const State& second) {
  std::vector<std::string> out;
  std::set<std::string> parts;
  for (const auto& [name, part] : first) parts.insert(name);
  for (const auto& [name, part] : second) parts.insert(name);
  for (const std::string& name : parts) {
    const Part empty;
    const Part& a = first.count(name) ? first.at(name) : empty;
    const Part& b = second.count(name) ? second.at(name) : empty;
    std::set<std::string> keys;
    for (const auto& [key, value] : a) keys.insert(key);
    for (const auto& [key, value] : b) keys.insert(key);
    for (const std::string& key : keys) {
      const bool in_a = a.count(key) == 1;
      const bool in_b = b.count(key) == 1;
      if (in_a == in_b && (!in_a || a.at(key) == b.at(key))) continue;
      if (carried(name, key)) continue;
      out.push_back(name + ": " + key + (in_a ? "=" + a.at(key) : " absent") + " in the first game, " +
                    (in_b ? "=" + b.at(key) : "absent") + " in the second");
    }
  }
  return out;
}

TEST_F(GameBinary, ANewGameAfterADeathFindsNothingOfTheFirst) {
  {
    // Every title visit: Escape and Space skip the logos and the intro, the menu's new game row and
    // the difficulty page start a new game, with the random generator at the same seed so that
    // both games draw the same numbers. Up and Return in one pass now and then, for the return
    // page that the death screen opens: its last row, back to a fresh title. (The presses before
    // pass 100 fall on the death screen, which takes none; those after it on a fresh title fall on
    // its exit, which takes none either.)
    std::ofstream script(folder() / "script.txt");
    script << "title:40 down " << SDLK_ESCAPE << "\ntitle:40 down " << SDLK_SPACE << "\ntitle:41 up " << SDLK_SPACE
           << "\ntitle:42 up " << SDLK_ESCAPE << "\ntitle:60 down " << SDLK_DOWN
           << "\ntitle:61 up " << SDLK_DOWN << "\ntitle:66 down " << SDLK_RETURN << "\ntitle:67 up " << SDLK_RETURN
           << "\ntitle:90 seed 4242\ntitle:90 down " << SDLK_RETURN << "\ntitle:91 up " << SDLK_RETURN << "\n";
    for (int pass = 100; pass < 1000; pass += 20) {
      for (int key : {SDLK_UP, SDLK_RETURN}) {
        script << "title:" << pass << " down " << key << "\ntitle:" << pass + 1 << " up " << key << "\n";
      }
    }
    // Every Level visit: its state at its first pass and once it has settled, then a forced death.
    for (int pass : kStatePasses) script << "level:" << pass << " state\n";
    script << "level:70 kill\n";
  }
  std::string out;
  ASSERT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_QUIT_AFTER_PASSES=1400 QUORVANE_INPUT_SCRIPT=script.txt", out,
                     600),
            0)
      << out;
  const std::vector<int> frames = frames_set(out);
  ASSERT_GE(frames.size(), 5u) << out;
  // The title, the first game, the death screen's title, the fresh title, the second game.
  EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 5), (std::vector<int>{0, 1, 0, 0, 1})) << out;

  const std::vector<std::vector<State>> visits = level_states(out);
  ASSERT_GE(visits.size(), 2u) << out;
  ASSERT_EQ(visits[0].size(), std::size(kStatePasses)) << out;
  ASSERT_EQ(visits[1].size(), std::size(kStatePasses)) << out;
  for (size_t i = 0; i < std::size(kStatePasses); ++i) {
    SCOPED_TRACE("the state at Level pass " + std::to_string(kStatePasses[i]));
    EXPECT_EQ(visits[0][i].size(), 9u) << "every part of the state is written";
    for (const std::string& d : differences(visits[0][i], visits[1][i])) ADD_FAILURE() << d;
  }
}

}  // namespace
