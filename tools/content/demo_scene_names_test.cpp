// Every scene file the game's code names is in the demo content: a room or a scene that loads a
// scene file the demo lacks plays nothing ("Could not load data.array ./data\scene\...": the way
// home's house once passed its visit with the protagonist alone). The names are read from the
// game's sources, where a scene file is loaded: the loading call's own texts, the text handed to a
// room's helper that loads one (a parameter named for the scene file), and a named constant given
// to either; each then must be a file the demo writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "runtime/testing/build_paths.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/game_text_ids.h"
#include "tools/content/scene_file_writer.h"

namespace demo_scene_names_test {

// The scene files a source names, each with where: "areas/home/home_room_one.cpp: yeska_visits".
std::map<std::string, std::string> scene_names_in(const std::vector<SourceFile>& files) {
  // The loaders and, from the sources, every helper whose parameter is a scene file's name.
  std::map<std::string, size_t> takes_scene_at = {
      {"load_cutscene_scripts_call", 0}, {"load_cutscene_scripts_call2", 0}, {"load_cutscene_scripts_call3", 0}};
  const std::regex helper(R"((\w+)\(GameFrame& f((?:, [^,)]+)*), (?:const std::string&|const char\*) scene_file\b)");
  for (const SourceFile& file : files) {
    if (file.code.find(" scene_file") == std::string::npos) continue;
    for (std::sregex_iterator m(file.code.begin(), file.code.end(), helper), end; m != end; ++m) {
      const std::string before = (*m)[2];
      takes_scene_at.emplace((*m)[1], static_cast<size_t>(std::count(before.begin(), before.end(), ',')));
    }
  }
  std::map<std::string, std::string> out;
  const std::regex constant(R"re((k\w+)\s*=\s*"([^"]*)")re");
  for (const SourceFile& file : files) {
    bool loads = false;
    for (const auto& [name, at] : takes_scene_at) loads = loads || file.code.find(name + "(f, ") != std::string::npos;
    if (!loads) continue;
    std::map<std::string, std::string> constants;
    for (std::sregex_iterator m(file.code.begin(), file.code.end(), constant), end; m != end; ++m) constants[(*m)[1]] = (*m)[2];
    for (const auto& [name, at] : takes_scene_at) {
      if (file.code.find(name + "(f, ") == std::string::npos) continue;
      const std::regex call("\\b" + name + R"(\(f, ([^;]*)\);)");
      for (std::sregex_iterator m(file.code.begin(), file.code.end(), call), end; m != end; ++m) {
        // The arguments after the frame, split at the top-level commas.
        std::vector<std::string> args(1);
        int depth = 0;
        for (const char c : std::string((*m)[1])) {
          depth += c == '(' || c == '{' ? 1 : c == ')' || c == '}' ? -1 : 0;
          if (c == ',' && depth == 0) {
            args.emplace_back();
          } else if (c != ' ' || !args.back().empty()) {
            args.back() += c;
          }
        }
        // The loaders take up to three scene files; a helper the one its parameter names.
        const size_t first = at, last = name.rfind("load_cutscene_scripts", 0) == 0 ? args.size() : at + 1;
        for (size_t i = first; i < last && i < args.size(); ++i) {
          const std::string& arg = args[i];
          if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') {
            out[arg.substr(1, arg.size() - 2)] = file.path;
          } else if (constants.count(arg) != 0) {
            out[constants[arg]] = file.path;
          }
        }
      }
    }
  }
  return out;
}

TEST(DemoSceneNames, ReadsTheLoadersTheHelpersAndTheirConstants) {
  const std::vector<SourceFile> files = {
      {"a.cpp",
       "void start_scene(GameFrame& f, const char* scene_file) {\n  load_cutscene_scripts_call(f, scene_file);\n}\n"
       "constexpr const char* kIntro = \"intro\";\n"
       "void go(GameFrame& f) {\n  load_cutscene_scripts_call(f, \"one\");\n"
       "  load_cutscene_scripts_call2(f, \"two\", \"three\");\n  load_cutscene_scripts_call(f, kIntro);\n"
       "  start_scene(f, \"four\");\n}\n"},
      {"b.cpp",
       "void on_visit(GameFrame& f, std::string_view flag, const std::string& scene_file) {}\n"
       "void run(GameFrame& f) { on_visit(f, \"flag_not_a_scene\", \"five\"); }\n"},
  };
  std::set<std::string> names;
  for (const auto& [name, where] : scene_names_in(files)) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"five", "four", "intro", "one", "three", "two"}));
}

TEST(DemoSceneNames, EverySceneFileTheGameNamesIsInTheDemo) {
  const std::map<std::string, std::string> named =
      scene_names_in(game_source_files(test_paths::source_folder() / "game"));
  // The places most of the route's scenes are loaded from are read.
  for (const char* name : {"yeska_visits", "avslut_house3", "avslut_house4", "avslut_home", "introcave", "meet_alien"}) {
    EXPECT_EQ(named.count(name), 1u) << name;
  }
  TempFolder folder("qv_scene_names");
  ASSERT_TRUE(write_demo_scenes(folder.path().string()));
  std::string missing;
  for (const auto& [name, where] : named) {
    if (!std::filesystem::exists(folder.path() / "data" / "scene" / name)) missing += "\n  " + name + " (" + where + ")";
  }
  EXPECT_EQ(missing, "") << "scene files the game loads that the demo does not write";
}

}  // namespace demo_scene_names_test
