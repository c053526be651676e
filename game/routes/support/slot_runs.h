#pragma once
// A route run from a saved slot: the slot written into the run folder's data/, continued from the
// title with the same random draws in every run, then the route's own keys; or a run whose script
// starts the game itself (from a start point). The stops' pictures
// are kept in the build folder (demo-route/), and a missing one or one of a single flat colour
// fails the test.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game/routes/support/live_play.h"
#include "game/routes/support/route_script.h"
#include "runtime/scene/numbers.h"
#include "tools/content/text_forms.h"

namespace demo_route {

// Whether a PNG holds more than one colour.
inline bool has_several_colours(const std::filesystem::path& png) {
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (pixels == nullptr) return false;
  bool several = false;
  const auto* p = reinterpret_cast<const uint32_t*>(pixels);
  for (long i = 1; i < static_cast<long>(w) * h && !several; ++i) several = p[i] != p[0];
  stbi_image_free(pixels);
  return several;
}

// The share of a picture's pixels that are black (each channel below 8), over its left
// `width_share` of columns; 1 when it does not load.
inline double black_share(const std::filesystem::path& png, double width_share = 1) {
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 3);
  if (pixels == nullptr) return 1;
  const int columns = trunc_i32(w * width_share);
  long black = 0, all = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < columns; ++x, ++all) {
      const unsigned char* p = pixels + (static_cast<long>(y) * w + x) * 3;
      black += p[0] < 8 && p[1] < 8 && p[2] < 8 ? 1 : 0;
    }
  }
  stbi_image_free(pixels);
  return all == 0 ? 1 : static_cast<double>(black) / static_cast<double>(all);
}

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

// The way a player takes to the cave boss from start point 29 (its room "mountain" "19+", whose
// boss is built only once the battery of room 21 is in place, the story flag the demo's room "5+"
// sets as the protagonist walks past x 300): Down at the cave's door (x 1000) to "5+", where he
// arrives at x 1160; left past x 300 with a jump over the eye pounder at x 1000, and back right
// with another, to the door at x 1160; Down there into the cave, whose scene walks him from its
// door to x 2240 and starts the fight. He keeps his 100 health on the way. The fight draws random
// numbers, so 70 passes after the last Down (as the scene walks him in) the generator starts
// again from the route's seed: the pass it does so is returned, and a fight's keys count from it.
inline long walk_to_cave_boss(RouteScript& r) {
  start_at_point(r, 29);
  r.stop("cave_start").hold(kDown, 3).wait(80).stop("battery_room");
  const long left_from = r.now();
  r.down(kLeft).wait(4).hold(kJump, 20).until(left_from + 140).up(kLeft).wait(10);
  const long right_from = r.now();
  r.down(kRight).wait(70).hold(kJump, 20).until(right_from + 123).up(kRight).wait(10);
  const long seed = r.now() + 70;
  r.hold(kDown, 3).until(seed).seed_at(seed);
  return seed;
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

// The file in the build folder where a walk's run keeps the checkpoint it saved by playing, for
// the runs chained after it (CTest runs them once it has passed: the chained entries of
// CMakeLists.txt).
inline std::filesystem::path walk_save(const std::string& name) { return test_paths::build_folder() / "walk-saves" / name; }

// The folder in the build where a run keeps the disk it played on (its whole data/ folder as the
// game left it: saves, checkpoint and settings), for the runs chained after it (CTest runs them
// once it has passed: the chained entries of CMakeLists.txt).
inline std::filesystem::path kept_disk(const std::string& name) { return test_paths::build_folder() / "walk-disks" / name; }

class SlotRoute : public game_binary::GameBinary {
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
  // Plays `route` on a game continued from `slot`, with `more` script lines after the route's
  // (keys and reports written apart from its stops); the log comes back, the stops' pictures stay,
  // named with `picture_prefix`.
  std::string play(const std::string& slot, const RouteScript& route, const std::string& more = "",
                   const std::string& picture_prefix = "") {
    EXPECT_TRUE(hashtable_from_key_text(slot).write((folder() / "data" / "save1").string()));
    return play_continued(route, more, picture_prefix);
  }
  // The same on a game continued from a save file that an earlier run wrote by playing, with
  // `row` taken on the loaded game's difficulty page.
  std::string play_saved(const std::filesystem::path& saved, const RouteScript& route, const std::string& picture_prefix = "",
                         LoadedRow row = LoadedRow::own) {
    std::filesystem::copy_file(saved, folder() / "data" / "save1", std::filesystem::copy_options::overwrite_existing);
    return play_continued(route, "", picture_prefix, row);
  }
  // The checkpoint this run saved (data/point) kept as the walk's save `name`.
  void keep_checkpoint(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path point = folder() / "data" / "point";
    ASSERT_TRUE(fs::exists(point)) << "the run saved no checkpoint";
    fs::create_directories(walk_save(name).parent_path());
    fs::copy_file(point, walk_save(name), fs::copy_options::overwrite_existing);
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
                                       "SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" +
                                           std::to_string(passes),
                                       player, kRouteTimeLimit);
    EXPECT_EQ(run.exit_code, 0) << "the run ended at pass " << run.last_pass;
    const std::map<long, Report> at = reports(run.log);
    std::map<std::string, long> stops = route.stops();
    stops.insert(run.stops.begin(), run.stops.end());
    keep_pictures(folder(), stops, picture_prefix, &at);
    return run;
  }

 private:
  std::string play_continued(const RouteScript& route, const std::string& more, const std::string& picture_prefix,
                            LoadedRow row = LoadedRow::own) {
    std::ofstream(folder() / "route.txt") << continue_slot1_title_keys(row) << kContinuedPlayFrom << " seed " << kRouteSeed
                                          << "\n"
                                          << route.text() << more;
    return run_route(route, picture_prefix);
  }
  std::string run_route(const RouteScript& route, const std::string& picture_prefix = "") {
    std::string out;
    const std::string quit = std::to_string(route.now() + 10);
    EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" + quit, out,
                       kRouteTimeLimit),
              0);
    const std::map<long, Report> at = reports(out);
    keep_stop_pictures(folder(), route, picture_prefix, &at);
    return out;
  }
};

}  // namespace demo_route
