// The demo content's rooms of three fights drawn through the game's own renderer, headless: the
// game runs in this process on the demo content (the build's demo-content/, or QV_DEMO_CONTENT),
// from the title's developer page to a start point and on into the fight by scripted keys, its
// passes undrawn until the fight runs; then each measured pass is stepped and drawn as the game
// draws it (the frame into the game image, the present), and waited for (glFinish, as the swap
// would). Reported per drawn pass: the processor time of every thread of the process (Mesa's
// llvmpipe rasterises on threads of its own; the game's thread's own share beside it) and the
// wall time, median and mean; then, for one
// pass, the pixels each part writes: the fragments of each layer (straight into the game image or
// into its own target), of each composite and of the present, and the pixels cleared and copied.
//
//   room_draw_bench [blade|beast|final|start]...      (all four when none is named)
//   room_draw_bench --keys ROOM                       (the room's input script, to play it
//                                                      elsewhere: scripts/compare-pictures)
//
// SDL_VIDEODRIVER=offscreen and LP_NUM_THREADS=2 unless the environment says otherwise; run it
// pinned to two cores (taskset -c 2,3) for figures that compare. Each room plays in a child
// process of its own (the game is one per process), in a scratch folder with the pack linked and
// data/ copied, as the game-binary tests play.

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_smoke.h"
#include "game/frames/input_script.h"
#include "game/kit/game_frame.h"
#include "game/objects/content_file.h"
#include "runtime/platform/display.h"
#include "runtime/platform/game_hooks.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/gl_renderer.h"
#include "runtime/scene/frame_draw.h"

namespace {

namespace fs = std::filesystem;

// Keys as the input script names them (SDL key codes).
constexpr int kLeft = SDLK_LEFT, kRight = SDLK_RIGHT, kUp = SDLK_UP, kDown = SDLK_DOWN;
constexpr int kWrench = SDLK_z, kShoot = SDLK_c;

// A script of keys at passes, written as the game reads it.
class Keys {
 public:
  Keys() { out_ << "0 seed 7\n"; }
  long now() const { return pass_; }
  Keys& wait(long passes) {
    pass_ += passes;
    return *this;
  }
  Keys& down(int key) {
    out_ << pass_ << " down " << key << "\n";
    return *this;
  }
  Keys& up(int key) {
    out_ << pass_ << " up " << key << "\n";
    return *this;
  }
  Keys& hold(int key, long passes) { return down(key).wait(passes).up(key).wait(1); }
  Keys& tap(int key) { return hold(key, 2); }
  std::string text() const { return out_.str(); }

 private:
  long pass_ = 0;
  std::ostringstream out_;
};

// The title's logos skipped (Escape held and Space), F2's developer page, its Start Points row,
// the point's row and the difficulty page (relaxed: Up first), then the cover before the Level;
// each page is given the passes the route tests give it.
Keys& to_start_point(Keys& k, int point, bool relaxed) {
  k.wait(40).down(SDLK_ESCAPE).down(SDLK_SPACE).wait(1).up(SDLK_SPACE).wait(1).up(SDLK_ESCAPE).wait(18);
  k.wait(1).tap(SDLK_F2).wait(17).tap(kDown).wait(3).tap(SDLK_RETURN).wait(61);
  for (int row = -1; row < point; ++row) k.tap(kDown);
  k.wait(21).tap(SDLK_RETURN).wait(17);
  if (relaxed) {
    k.tap(kUp);
  } else {
    k.wait(3);
  }
  return k.wait(1).tap(SDLK_RETURN).wait(160 + 30);
}

struct Room {
  const char* name;
  const char* what;
  std::string (*keys)(long& fight_at);
};

// From the fight's start (the script's pass now), a key tapped every few passes for the rest of
// the run.
std::string fought_with(Keys& k, int key, long every, long& fight_at) {
  fight_at = k.now();
  while (k.now() < fight_at + 2400) k.tap(key).wait(every);
  return k.text();
}

// The blade machine (wood 37+, start point 20): left past x 1870 walls the arena, the scene lifts
// its floor and the machine runs round its track; the wrench swung all along.
std::string blade_keys(long& fight_at) {
  Keys k;
  to_start_point(k, 20, true).hold(kLeft, 210).wait(250);
  return fought_with(k, kWrench, 6, fight_at);
}

// The storm fortress's beast (veldraneb 5+, start point 55, Down back through door 17): right
// past its trigger (x 1500) it rises with its three cores; the arm gun fired all along.
std::string beast_keys(long& fight_at) {
  Keys k;
  to_start_point(k, 55, false).tap(kDown).wait(60).hold(kRight, 60).wait(200);
  return fought_with(k, kShoot, 10, fight_at);
}

// The final battle (descent 10+, start point 69: begun), left under the boss's head, shooting.
std::string final_keys(long& fight_at) {
  Keys k;
  to_start_point(k, 69, true).hold(kLeft, 40).wait(60);
  return fought_with(k, kShoot, 10, fight_at);
}

// The start: the logos and the intro, left alone, as every start shows them.
std::string start_keys(long& fight_at) {
  fight_at = 0;
  return Keys().wait(1200).text();
}

constexpr Room kRooms[] = {
    {"blade", "the blade machine, wood 37+", blade_keys},
    {"beast", "the storm fortress's beast, veldraneb 5+", beast_keys},
    {"final", "the final battle, descent 10+", final_keys},
    {"start", "the logos and the intro", start_keys},
};

// Passes into the fight before measuring (its spawns and effects under way), then the passes
// measured, every one stepped and drawn.
constexpr long kSettle = 300;
constexpr long kMeasured = 600;

double seconds_of(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

fs::path demo_folder(const char* argv0) {
  if (const char* given = std::getenv("QV_DEMO_CONTENT")) return given;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  const fs::path base = error ? fs::path(argv0).parent_path() : self.parent_path();
  return base.parent_path() / "demo-content";
}

// One pass drawn as GameManager::draw draws it, then waited for.
void draw_pass(GameFrame& frames) {
  platform_begin_draw();
  draw_frame(frames);
  set_draw_offset(0, 0);
  platform_swap_buffers();
  glFinish();
}

const char* part_name(DrawPart part) {
  switch (part) {
    case DrawPart::Background: return "background clear";
    case DrawPart::Layer: return "layer";
    case DrawPart::LayerInTarget: return "layer (own target)";
    case DrawPart::Composite: return "composite of layer";
    case DrawPart::Present: return "present";
  }
  return "?";
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / double(v.size());
}

// In the child: the game on the room's keys, then the measured passes. Returns the exit code.
int play_room(const Room& room, const fs::path& demo) {
  char scratch[] = "/tmp/qv_room_draw_XXXXXX";
  if (mkdtemp(scratch) == nullptr) return 1;
  const fs::path folder = scratch;
  fs::create_symlink(fs::absolute(demo / "Assets.dat"), folder / "Assets.dat");
  fs::copy(demo / "data", folder / "data", fs::copy_options::recursive);
  long fight_at = 0;
  const std::string keys = room.keys(fight_at);
  const long start = fight_at + kSettle;
  // The game reports where it stands as the measuring starts.
  std::ofstream(folder / "keys.txt") << keys << start << " report\n";
  fs::current_path(folder);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  setenv("QUORVANE_INPUT_SCRIPT", "keys.txt", 1);
  setenv("QUORVANE_DRAW_EVERY", "0", 1);
  // The game's log would bury the figures.
  std::fflush(stdout);
  const int kept = dup(STDOUT_FILENO);
  std::FILE* log = std::fopen("log.txt", "w");
  dup2(fileno(log), STDOUT_FILENO);

  game_hooks().read_content = read_game_content;
  game_hooks().install_content = install_read_game_content;
  GameManager& manager = game_manager();
  GameFrame& frames = game_frame();
  manager.init(frames);
  load_input_script();
  apply_input_script(frames, 0);
  long pass = 0;
  bool going = true;
  for (; going && pass < start; ++pass) {
    going = manager.update();
    apply_input_script(frames, pass + 1);
  }
  std::vector<double> cpu, wall, own;
  const long measured = bench_smoke::passes(kMeasured);
  for (long i = 0; going && i < measured; ++i, ++pass) {
    going = manager.update();
    apply_input_script(frames, pass + 1);
    const double c0 = seconds_of(CLOCK_PROCESS_CPUTIME_ID), w0 = seconds_of(CLOCK_MONOTONIC);
    const double t0 = seconds_of(CLOCK_THREAD_CPUTIME_ID);
    draw_pass(frames);
    own.push_back(seconds_of(CLOCK_THREAD_CPUTIME_ID) - t0);
    cpu.push_back(seconds_of(CLOCK_PROCESS_CPUTIME_ID) - c0);
    wall.push_back(seconds_of(CLOCK_MONOTONIC) - w0);
  }
  GlRenderer* r = display_renderer();
  std::vector<DrawPartCount> parts;
  if (r != nullptr) {
    r->count_draw_parts(true);
    draw_pass(frames);
    parts = r->take_draw_part_counts();
    r->count_draw_parts(false);
  }
  std::fflush(stdout);
  dup2(kept, STDOUT_FILENO);

  std::printf("%s (%s): %zu passes drawn from pass %ld\n", room.name, room.what, cpu.size(), start);
  std::ifstream log_lines("log.txt");
  const std::string report = "Input script: pass " + std::to_string(start) + " ";
  for (std::string line; std::getline(log_lines, line);) {
    if (line.rfind(report, 0) == 0) std::printf("  %.160s\n", line.c_str() + report.size());
  }
  std::printf("  per pass: cpu %.2f ms median, %.2f mean (the game's thread %.2f median); wall %.2f ms median, %.2f mean\n",
              median(cpu) * 1e3, mean(cpu) * 1e3, median(own) * 1e3, median(wall) * 1e3, mean(wall) * 1e3);
  int64_t fragments = 0, cleared = 0, copied = 0;
  for (const DrawPartCount& p : parts) {
    std::printf("  %-20s %3d  fragments %8lld  (%.2f images)", part_name(p.part), p.index,
                static_cast<long long>(p.fragments), double(p.fragments) / (1280.0 * 720.0));
    if (p.cleared) std::printf("  cleared %lld", static_cast<long long>(p.cleared));
    if (p.copied) std::printf("  copied %lld", static_cast<long long>(p.copied));
    std::printf("\n");
    fragments += p.fragments, cleared += p.cleared, copied += p.copied;
  }
  std::printf("  pass: fragments %lld (%.2f images), cleared %lld (%.2f), copied %lld\n",
              static_cast<long long>(fragments), double(fragments) / (1280.0 * 720.0),
              static_cast<long long>(cleared), double(cleared) / (1280.0 * 720.0),
              static_cast<long long>(copied));
  std::fflush(stdout);
  const bool reached = going && cpu.size() == size_t(measured);
  if (!reached) std::printf("  the game ended before the measured passes: see %s/log.txt\n", scratch);
  // The game's own shut-down is not measured, and its exit would take the scratch folder's log.
  if (reached) fs::remove_all(folder);
  std::_Exit(reached ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--keys") {
    for (const Room& room : kRooms) {
      long fight_at = 0;
      if (room.name == std::string(argv[2])) std::printf("%s", room.keys(fight_at).c_str());
    }
    return 0;
  }
  const fs::path demo = demo_folder(argv[0]);
  if (!fs::exists(demo / "Assets.dat")) {
    std::fprintf(stderr, "no demo content at %s (QV_DEMO_CONTENT names it)\n", demo.c_str());
    return 1;
  }
  std::vector<const Room*> rooms;
  for (int i = 1; i < argc; ++i) {
    for (const Room& room : kRooms) {
      if (room.name == std::string(argv[i])) rooms.push_back(&room);
    }
  }
  if (rooms.empty()) {
    for (const Room& room : kRooms) rooms.push_back(&room);
  }
  int failed = 0;
  for (const Room* room : rooms) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) return play_room(*room, demo);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
