// What a player reads on the demo route, from the game binary's reports and captures: every text
// on the load list, the keyboard page, the pause page and a story scene's line has a line of its
// own in the demo's dialogue (no "text N"), the counters of the load list and the pause page
// stand as separate digits, and the warp room's scene brings the wheel into view. The load list
// shows the slot a new game saved at the sixth room's statue in an earlier run of the same test;
// the scene's line is start point 5's (desert 25+); the warp and the pause page are a new game's.

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/screen_checks.h"
#include "game/routes/support/play/title_keys.h"
#include "tools/content/dialogue_file_writer.h"

namespace readable_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteReadable : public RouteRun {
 public:
  // Save slot 1 written as a player writes it: a new game into the sixth room, right past the
  // sign, the bed, the key and its padlock to the statue (x 760), Down there, the statue page's
  // save option and the first slot (X confirms each). The slot's summary holds the play clock and
  // the completion of that game.
  void save_at_the_sixth_rooms_statue() {
    RouteScript save;
    into_the_sixth_room(save);
    save.hold(kRight, 82).wait(10).tap(kDown).wait(58);
    save.tap(kJump).wait(80).tap(kJump).wait(40).stop("saved");
    const Played saved = play(save);
    ASSERT_EQ(saved.stop("saved").field("newpause"), "19") << "the notice after a save: " << saved.stop("saved").line();
    ASSERT_TRUE(fs::exists(folder() / "data" / "save1")) << saved.log;
  }

  // A played route: its log, and the report of each of its stops.
  struct Played {
    std::string log;
    std::map<long, Report> reports;
    std::map<std::string, long> stops;
    Report stop(const std::string& name) const {
      const auto pass = stops.find(name);
      const auto found = pass == stops.end() ? reports.end() : reports.find(pass->second);
      return found == reports.end() ? Report() : found->second;
    }
  };
  Played play(const RouteScript& route) {
    std::ofstream(folder() / "readable.txt") << route.text();
    Played out;
    const long passes = route.now() + 5;
    EXPECT_EQ(run_game(script_run("readable.txt", passes), out.log), 0)
        << out.log;
    out.reports = reports(out.log);
    out.stops = route.stops();
    return out;
  }

  // The RGB pixels of a stop's picture (empty when it was not written).
  std::vector<unsigned char> picture(const std::string& stop) {
    std::ifstream in(folder() / (stop + ".png"), std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        bytes.empty() ? nullptr : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 3);
    std::vector<unsigned char> out;
    if (pixels != nullptr && w == kWidth && h == kHeight) out.assign(pixels, pixels + size_t(w) * size_t(h) * 3);
    stbi_image_free(pixels);
    return out;
  }

  static constexpr int kWidth = 1280, kHeight = 720;
};

struct Band {
  int x0, y0, x1, y1;
};

// The widths of the runs of columns of a band that hold a white pixel: one run per digit where
// the digits stand apart, a wide one where they run into each other.
std::vector<int> white_runs(const std::vector<unsigned char>& rgb, const Band& b) {
  std::vector<int> runs;
  int run = 0;
  for (int x = b.x0; x <= b.x1; ++x) {
    bool lit = false;
    for (int y = b.y0; y < b.y1 && x < b.x1 && !lit; ++y) {
      const unsigned char* p = &rgb[(size_t(y) * DemoRouteReadable::kWidth + size_t(x)) * 3];
      lit = p[0] >= 220 && p[1] >= 220 && p[2] >= 220;
    }
    if (lit) ++run;
    if (!lit && run > 0) runs.push_back(run), run = 0;
  }
  return runs;
}

// `digits` digits in the band, each its own run of columns and none wider than a glyph.
void expect_separate_digits(const std::vector<unsigned char>& rgb, const Band& band, size_t digits, const char* what) {
  constexpr int kWidestGlyph = 12;
  const std::vector<int> runs = white_runs(rgb, band);
  std::string widths;
  for (int n : runs) widths += std::to_string(n) + " ";
  EXPECT_EQ(runs.size(), digits) << what << ": runs " << widths;
  for (int w : runs) EXPECT_LE(w, kWidestGlyph) << what << ": runs " << widths;
}

// From the title, with the slot a new game saved: the load list with the saved game's summary,
// the options' keyboard page, back to the main page, and start point 5 (desert 25+), where the
// room's story scene shows a line it chooses in code (text 376).
TEST_F(DemoRouteReadable, TheLoadListKeyboardPageAndASceneLineReadAsWordsAndNumbers) {
  save_at_the_sixth_rooms_statue();
  RouteScript r;
  skip_to_title(r).wait(40).stop("main");
  r.tap(SDLK_RETURN).wait(90).stop("load_list");
  r.tap(SDLK_ESCAPE).wait(90);
  r.tap(kDown).wait(5).tap(kDown).wait(5).tap(SDLK_RETURN).wait(60);
  for (int i = 0; i < 4; ++i) r.tap(kDown).wait(5);
  r.tap(SDLK_RETURN).wait(60).stop("keyboard");
  r.tap(SDLK_ESCAPE).wait(60).tap(SDLK_ESCAPE).wait(60).stop("main_again");
  choose_start_point(r, 5).stop("desert");
  constexpr long kSceneWatch = 400;
  const long scene_from = r.now();
  watch(r, kSceneWatch);
  r.wait(kSceneWatch);
  const Played run = play(r);
  const std::string& log = run.log;

  // Where each stop stands: the title's family and page, then the start point's room.
  EXPECT_EQ(run.stop("load_list").field("menu"), "3") << run.stop("load_list").line();
  EXPECT_EQ(run.stop("keyboard").field("page"), "9") << run.stop("keyboard").line();
  EXPECT_EQ(run.stop("main_again").field("menu"), "0") << run.stop("main_again").line();
  EXPECT_EQ(run.stop("desert").room(), "desert 25+") << run.stop("desert").line();

  const DialogueFileWriter dia = demo_dialogue();
  for (const auto& shown : run.reports) {
    EXPECT_EQ(texts_without_a_line(dia, shown.second), "") << "shown as \"text N\": " << shown.second.line();
  }
  EXPECT_EQ(texts_shown(run.reports, scene_from).count(376), 1u) << "the departure scene's first line (text 376) shows\n" << log;

  // The summary's play clock (hours, minutes and seconds, two digits each) and completion on the
  // load list: a game that has collected nothing yet reads 0 (half the share of loot, schematics
  // and tweaks), one digit.
  constexpr size_t kCompletionDigits = 1;
  const std::vector<unsigned char> load = picture("load_list");
  ASSERT_FALSE(load.empty()) << log;
  expect_separate_digits(load, {460, 345, 680, 380}, 6, "load list clock");
  expect_separate_digits(load, {460, 395, 680, 430}, kCompletionDigits, "load list completion");
}

// From a new game through the sixth room and the villager's room to its door 3 (x 1880), into the
// warp room by the scene of house 10+: the warp's scene slides the view down to the
// wheel, whose hub's pulses fill the middle of the view with blue while it spins, and back up to
// the protagonist before it lets go of him, so he stays in the room (no room loads again). There
// the pause page opens with its texts and its play clock's six digits apart.
TEST_F(DemoRouteReadable, TheWarpBringsTheWheelIntoViewThenThePausePageReads) {
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kWarp);
  r.wait(170).stop("wheel").wait(200).stop("after");
  r.tap(kPause).wait(100).stop("pause");
  const Played run = play(r);
  const std::string& log = run.log;
  const Report wheel = run.stop("wheel"), after = run.stop("after"), pause = run.stop("pause");
  EXPECT_EQ(wheel.room(), "house 9+") << wheel.line();
  EXPECT_EQ(after.field("at"), "1920,560") << after.line();
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "house 10+", "house 9+"})) << log;

  const std::vector<unsigned char> rgb = picture("wheel"), back = picture("after");
  ASSERT_FALSE(rgb.empty() || back.empty()) << log;
  auto blue_share = [](const std::vector<unsigned char>& px) {
    long blue = 0, all = 0;
    for (int y = 300; y < 600; ++y) {
      for (int x = 490; x < 790; ++x, ++all) {
        const unsigned char* p = &px[(size_t(y) * DemoRouteReadable::kWidth + size_t(x)) * 3];
        blue += p[2] > p[0] + 80 ? 1 : 0;
      }
    }
    return double(blue) / double(all);
  };
  EXPECT_GT(blue_share(rgb), 0.5) << "the hub's pulses in the middle of the view";
  EXPECT_LT(blue_share(back), 0.2) << "the view back on the floor, the pulses gone";

  EXPECT_EQ(pause.field("newpause"), "25") << pause.line();
  EXPECT_NE(pause.field("texts"), "-") << pause.line();
  EXPECT_EQ(texts_without_a_line(demo_dialogue(), pause), "") << "shown as \"text N\": " << pause.line();
  // Its title names the area the warp room was entered from (the way to it is One Veldrane East's,
  // 3540), not Tavik's house (3527).
  EXPECT_EQ(texts_shown({{0, pause}}, 0).count(3540), 1u) << pause.line();
  EXPECT_EQ(texts_shown({{0, pause}}, 0).count(3527), 0u) << pause.line();
  const std::vector<unsigned char> page = picture("pause");
  ASSERT_FALSE(page.empty()) << log;
  expect_separate_digits(page, {140, 500, 340, 540}, 6, "pause clock");
  // The corner prompt beside "OK" names the button that confirms, as on the title's pages (where
  // the title's route run rebinds it), not a key's letter.
  const Picture corner(folder() / "pause.png");
  ASSERT_TRUE(corner.full_size());
  EXPECT_TRUE(shows_dark_word(corner, {1180, 552, 1280, 592}, "Jump")) << "the pause page's corner prompt";
  EXPECT_FALSE(shows_dark_word(corner, {1180, 552, 1280, 592}, "X"));
}

}  // namespace
