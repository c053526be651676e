#pragma once
// A route run from the title's developer page: a new game at a start point (start_at_point), then
// the route's own keys. Its stops' reports are read back by name, and their pictures are kept in
// the build folder (demo-route/, each name after the run's prefix).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/screen_checks.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/play/title_keys.h"

namespace demo_route {

// The passes from the Level's first pass (as a continued slot's Level counts it: "level:1") to
// the end of start_at_point's keys.
inline constexpr long kPointLevelPasses = 26;

class PointRoute : public SlotRoute {
 protected:
  struct Run {
    RouteScript script;
    std::string log;
    std::map<long, Report> at;
    Report stop(const std::string& name) const {
      const auto found = at.find(script.pass_of(name));
      return found == at.end() ? Report() : found->second;
    }
  };
  // Plays the run's script; its pictures are kept as "<prefix><stop>.png".
  void play(Run& run, const std::string& picture_prefix) {
    namespace fs = std::filesystem;
    std::ofstream(folder() / "route.txt") << run.script.text();
    const long quit = run.script.now() + 10;
    ASSERT_EQ(run_game(script_run("route.txt", quit),
                       run.log, kRouteTimeLimit),
              0)
        << run.log;
    run.at = reports(run.log);
    const fs::path pictures = test_paths::build_folder() / "demo-route";
    fs::create_directories(pictures);
    for (const auto& [name, pass] : run.script.stops()) {
      const fs::path png = folder() / (name + ".png");
      EXPECT_TRUE(fs::exists(png)) << name;
      if (run.at.count(pass) != 0) {
        EXPECT_FALSE(box_on_protagonist(png, run.at.at(pass))) << name << ": a placeholder's box stands on the protagonist";
      }
      if (fs::exists(png)) fs::copy_file(png, pictures / (picture_prefix + name + ".png"), fs::copy_options::overwrite_existing);
    }
  }
};

// A scene key's value in the run's last dump of the scene variables ("state"); -1 when absent.
inline double last_scene_key(const std::string& log, const std::string& key) {
  const size_t line = log.rfind("Game state, scene variables:");
  if (line == std::string::npos) return -1;
  const size_t end = log.find('\n', line);
  const size_t at = log.find(" " + key + "=", line);
  return at == std::string::npos || at > end ? -1 : std::atof(log.c_str() + at + key.size() + 2);
}

}  // namespace demo_route
