#pragma once
// A route run whose script starts the game itself (a new game, a start point, or the title's Load
// Game on a disk an earlier run kept by playing: keep_disk, use_disk), played by its keys alone or
// beside a player answering what the screen shows (play_live). The stops' pictures are kept in the
// build folder (demo-route/), and a missing one or one of a single flat colour fails the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/screen_checks.h"
#include "game/routes/support/play/title_keys.h"
#include "runtime/scene/numbers.h"

namespace demo_route {

// The report of a route's stop; an empty one when the log has none.
inline Report at_stop(const std::map<long, Report>& reports, const RouteScript& route, const std::string& name) {
  const auto found = reports.find(route.pass_of(name));
  return found == reports.end() ? Report() : found->second;
}

// Every report from the pass `from` on is of `room`, with no room change under way and the
// protagonist's feet inside the view: a fight's held view keeps him in its room.
inline void expect_kept_in_view(const std::map<long, Report>& reports, long from, const std::string& room) {
  for (const auto& [pass, report] : reports) {
    if (pass < from) continue;
    EXPECT_EQ(report.room(), room) << report.line();
    EXPECT_EQ(report.field("newpause"), "0") << "no room change: " << report.line();
    EXPECT_GE(report.view_x(), 0) << "in the view: " << report.line();
  }
}

// The stops' pictures of a run, kept in the build folder's demo-route/ under `prefix` + name; with
// the run's reports, each stop in play is also checked for a placeholder's box on the protagonist.
inline void keep_pictures(const std::filesystem::path& run_folder, const std::map<std::string, long>& stops,
                          const std::string& prefix = "", const std::map<long, Report>* at = nullptr) {
  namespace fs = std::filesystem;
  const fs::path pictures = test_paths::build_folder() / "demo-route";
  fs::create_directories(pictures);
  for (const auto& [name, pass] : stops) {
    const fs::path png = run_folder / (name + ".png");
    EXPECT_TRUE(fs::exists(png) && has_several_colours(png)) << name << " is missing or one flat colour";
    if (at != nullptr && at->count(pass) != 0) {
      EXPECT_FALSE(box_on_protagonist(png, at->at(pass))) << name << ": a placeholder's box stands on the protagonist";
    }
    if (fs::exists(png)) fs::copy_file(png, pictures / (prefix + name + ".png"), fs::copy_options::overwrite_existing);
  }
}
inline void keep_stop_pictures(const std::filesystem::path& run_folder, const RouteScript& route,
                               const std::string& prefix = "", const std::map<long, Report>* at = nullptr) {
  keep_pictures(run_folder, route.stops(), prefix, at);
}

// The folder in the build where a run keeps the disk it played on (its whole data/ folder as the
// game left it: saves, checkpoint and settings), for the runs chained after it (CTest runs them
// once it has passed: the chained entries of CMakeLists.txt).
inline std::filesystem::path kept_disk(const std::string& name) { return test_paths::build_folder() / "walk-disks" / name; }

class SlotRoute : public RouteRun {
 protected:
  // This run's data/ folder, as the game left it, kept as the disk `name`: a later run goes on
  // from it as a player goes on from his own disk (a slot the game wrote at a statue, say).
  void keep_disk(const std::string& name) {
    namespace fs = std::filesystem;
    fs::remove_all(kept_disk(name));
    fs::create_directories(kept_disk(name).parent_path());
    fs::copy(folder() / "data", kept_disk(name), fs::copy_options::recursive);
  }
  // This run plays on the disk an earlier run kept, unchanged, in place of the demo's data/.
  void use_disk(const std::string& name) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::is_directory(kept_disk(name))) << "no disk kept as " << name << ": its walk has not passed";
    fs::remove_all(folder() / "data");
    fs::copy(kept_disk(name), folder() / "data", fs::copy_options::recursive);
  }
  // Plays the script as it stands (a start point's keys begin it); the log comes back.
  std::string play(const RouteScript& route, const std::string& picture_prefix) {
    std::ofstream(folder() / "route.txt") << route.text();
    return run_route(route, picture_prefix);
  }
  // Plays the script with `player` answering what the screen shows, for at most `passes` passes
  // of the run; the player's stops join the script's (the reports of both come back in the log,
  // their pictures stay under `picture_prefix`).
  LiveRun::Result play_live(const RouteScript& route, LivePlayer& player, long passes, const std::string& picture_prefix = "") {
    std::ofstream(folder() / "route.txt") << route.text();
    LiveRun::Result run = LiveRun::run(game_path(), folder(),
                                       script_run("route.txt", passes),
                                       player, kRouteTimeLimit);
    EXPECT_EQ(run.exit_code, 0) << "the run ended at pass " << run.last_pass;
    check_run_log(run.log);
    const std::map<long, Report> at = reports(run.log);
    std::map<std::string, long> stops = route.stops();
    stops.insert(run.stops.begin(), run.stops.end());
    keep_pictures(folder(), stops, picture_prefix, &at);
    return run;
  }

 private:
  std::string run_route(const RouteScript& route, const std::string& picture_prefix = "") {
    std::string out;
    const long quit = route.now() + 10;
    EXPECT_EQ(run_game(script_run("route.txt", quit), out,
                       kRouteTimeLimit),
              0);
    const std::map<long, Report> at = reports(out);
    keep_stop_pictures(folder(), route, picture_prefix, &at);
    return out;
  }
};

}  // namespace demo_route
