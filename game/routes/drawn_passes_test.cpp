// The game-binary runs draw only the passes a capture takes (game_binary::kDrawEvery): a run drawn
// so plays exactly what a run that draws every pass plays, and its captures are the same pictures.
// Both runs start from a new game, as a player does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/screen_checks.h"
#include "game/routes/support/play/title_keys.h"

namespace drawn_passes_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteDrawnPasses : public RouteRun {};

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The report and game-state lines of a log, in order, without the story's wall-clock time.
std::vector<std::string> played_lines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Input script: pass ", 0) != 0 && line.rfind("Game state, ", 0) != 0) continue;
    const size_t time = line.find(" time=");
    if (time != std::string::npos) line.erase(time, line.find(' ', time + 1) - time);
    out.push_back(line);
  }
  return out;
}

TEST_F(DemoRouteDrawnPasses, ARunDrawingFewPassesPlaysAndPicturesWhatAFullyDrawnRunDoes) {
  RouteScript r;
  start_new_game(r);
  // Into the start room, a walk and swings: reports along the way, captures at a pass of the run
  // and at a pass of the Level's visit.
  r.wait(300).down(kRight);
  for (int swing = 0; swing < 8; ++swing) r.wait(17).tap(kWrench).dump_state();
  r.up(kRight).wait(3).stop("walked");
  for (long pass = 240; pass < r.now(); pass += 20) r.at(pass, "report");
  r.lines("level:157 capture visit.png\n");
  const long quit = r.now() + 2;

  // Each run plays in a folder of its own, from the demo's data as installed.
  const fs::path second = folder() / "second";
  make_run_folder(second);
  std::ofstream(folder() / "drawn.txt") << r.text();
  std::ofstream(second / "drawn.txt") << r.text();
  std::string full;
  ASSERT_EQ(run_game("QUORVANE_DRAW_EVERY=1 " + script_run("drawn.txt", quit), full), 0)
      << full;
  const std::string walked_full = file_bytes(folder() / "walked.png"), visit_full = file_bytes(folder() / "visit.png");
  std::string few;
  ASSERT_EQ(run_game_in(second, script_run("drawn.txt", quit), few), 0) << few;

  EXPECT_FALSE(reports(few).empty()) << "the stops report what is on screen";
  const std::vector<std::string> played = played_lines(full);
  ASSERT_GT(played.size(), 40u) << full;
  const std::vector<std::string> played_few = played_lines(few);
  ASSERT_EQ(played_few.size(), played.size());
  for (size_t i = 0; i < played.size(); ++i) ASSERT_EQ(played_few[i], played[i]) << "line " << i;
  EXPECT_NE(few.find("Input script: captured visit.png"), std::string::npos) << few;
  EXPECT_FALSE(walked_full.empty());
  EXPECT_EQ(file_bytes(second / "walked.png"), walked_full) << "the capture of a pass of the run";
  EXPECT_FALSE(visit_full.empty());
  EXPECT_EQ(file_bytes(second / "visit.png"), visit_full) << "the capture of a pass of the Level's visit";
}

}  // namespace
