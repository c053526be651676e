// The title's menu played on the game binary with a player's keys: each row of the main page opens
// what it names, every way back shows the page's rows again, and "Reset to defaults" puts a
// rebound key back in the settings file; a rebound key's prompts name the button it is bound to.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "game/routes/support/route_script.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

namespace title_rows_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteTitle : public game_binary::GameBinary {
 protected:
  // Runs the script; the reports by stop name.
  std::map<std::string, Report> play(const RouteScript& r, std::string& out) {
    std::ofstream(folder() / "route.txt") << r.text();
    const std::string quit = std::to_string(r.now() + 10);
    EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" + quit, out,
                       kRouteTimeLimit),
              0)
        << out;
    const std::map<long, Report> at = reports(out);
    std::map<std::string, Report> by_stop;
    for (const auto& [name, pass] : r.stops()) {
      const auto found = at.find(pass);
      by_stop[name] = found == at.end() ? Report() : found->second;
    }
    return by_stop;
  }
};

// The title's stops as the report gives them: the menu's family, page and cursor row, and the
// letters of text on screen.
struct MenuAt {
  const char* stop;
  const char* menu;
  const char* page;
  const char* row;
};

TEST_F(DemoRouteTitle, TheTitlesRowsOpenWhatTheyNameAndShowAgainAfterEveryWayBack) {
  RouteScript r;
  r.wait(40).down(SDLK_ESCAPE).down(SDLK_SPACE).wait(1).up(SDLK_SPACE).wait(1).up(SDLK_ESCAPE).wait(18);
  r.wait(40).stop("main");
  // Row 0, load: the load list; Escape goes back to the main page.
  r.tap(SDLK_RETURN).wait(90).stop("load_list");
  r.tap(SDLK_ESCAPE).wait(90).stop("back_from_load");
  // Row 1, new game: the difficulty page; its last row goes back.
  r.tap(kDown).wait(5).stop("new_game_row").tap(SDLK_RETURN).wait(60).stop("difficulty");
  r.tap(kDown).wait(5).tap(kDown).wait(5).tap(SDLK_RETURN).wait(60).stop("back_from_difficulty");
  // Row 2, options; Escape goes back.
  r.tap(kDown).wait(5).tap(kDown).wait(5).stop("options_row").tap(SDLK_RETURN).wait(60).stop("options");
  r.tap(SDLK_ESCAPE).wait(60).stop("back_from_options");
  // The options again, then the keyboard page (row 9): Jump (row 8) rebound to S, the page left by
  // its back row, which saves the settings; then the page again, its reset row and back.
  r.tap(kDown).wait(5).tap(kDown).wait(5).tap(SDLK_RETURN).wait(60);
  for (int i = 0; i < 4; ++i) r.tap(kDown).wait(5);
  r.tap(SDLK_RETURN).wait(60).stop("keyboard");
  for (int i = 0; i < 5; ++i) r.tap(kDown).wait(5);
  r.tap(SDLK_RETURN).wait(20).tap(SDLK_s).wait(40);
  for (int i = 0; i < 6; ++i) r.tap(kUp).wait(5);  // 8, 7, 6, 5, 4, 3, then up to the back row 14
  r.stop("keyboard_back_row").tap(SDLK_RETURN).wait(60).stop("rebound").state();
  for (int i = 0; i < 4; ++i) r.tap(kDown).wait(5);  // the options page opens on row 3 again
  r.tap(SDLK_RETURN).wait(60);
  for (int i = 0; i < 2; ++i) r.tap(kUp).wait(5);  // from row 3 up to the back row 14, then 13
  r.stop("reset_row").tap(SDLK_RETURN).wait(40);
  // The reset puts the cursor back on row 3, whence up is the back row.
  r.tap(kUp).wait(5).tap(SDLK_RETURN).wait(60).stop("reset_and_back");
  r.tap(SDLK_ESCAPE).wait(60).stop("end");
  std::string out;
  const std::map<std::string, Report> at = play(r, out);

  const MenuAt expected[] = {
      {"main", "0", "0", "0"},
      {"load_list", "3", "6", "0"},
      {"back_from_load", "0", "0", "0"},
      {"new_game_row", "0", "0", "1"},
      {"difficulty", "0", "5", "1"},
      {"back_from_difficulty", "0", "0", "0"},
      {"options_row", "0", "0", "2"},
      {"options", "1", "3", "3"},
      {"back_from_options", "0", "0", "0"},
      {"keyboard", "1", "9", "3"},
      {"keyboard_back_row", "1", "9", "14"},
      {"rebound", "1", "3", "3"},
      {"reset_row", "1", "9", "13"},
      {"reset_and_back", "1", "3", "3"},
      {"end", "0", "0", "0"},
  };
  for (const MenuAt& e : expected) {
    const Report& report = at.at(e.stop);
    ASSERT_TRUE(report.found()) << e.stop << "\n" << out;
    EXPECT_EQ(report.field("menu"), e.menu) << e.stop << ": " << report.line();
    EXPECT_EQ(report.field("page"), e.page) << e.stop << ": " << report.line();
    EXPECT_EQ(report.field("row"), e.row) << e.stop << ": " << report.line();
  }
  // The main page's rows show as many letters after each way back as at first.
  const std::string letters = at.at("main").field("letters");
  EXPECT_GT(std::atoi(letters.c_str()), 0) << at.at("main").line();
  for (const char* back : {"back_from_load", "back_from_difficulty", "back_from_options", "end"}) {
    EXPECT_EQ(at.at(back).field("letters"), letters) << back << ": " << at.at(back).line();
  }

  // Jump was on S when the keyboard page was first left (the settings as the state shows them).
  const std::string stored = "Game state, settings:";
  const size_t line = out.find(stored);
  ASSERT_NE(line, std::string::npos) << out;
  const size_t keys_at = out.find(" controller=C", line);
  ASSERT_NE(keys_at, std::string::npos) << out.substr(line, 200);
  int32_t jump = 0;
  std::memcpy(&jump, out.data() + keys_at + std::strlen(" controller=C") + 4 * 5, sizeof jump);
  EXPECT_EQ(jump, SDLK_s) << "the capture took the S key for jump";

  // The settings file holds every default key again: "C", then the ten keys as little-endian
  // int32 (the defaults: the arrows, Z, X, C, Return, V).
  Hashtable settings(0, 0, type_id::Settings);
  ASSERT_TRUE(settings.load((folder() / "data" / "settings").string()));
  const std::string keys = settings.get_string("controller");
  ASSERT_EQ(keys.size(), 41u);
  const int32_t defaults[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_z, SDLK_x, SDLK_c, SDLK_RETURN, SDLK_v};
  for (int b = 0; b < 9; ++b) {
    int32_t code = 0;
    std::memcpy(&code, keys.data() + 1 + 4 * b, sizeof code);
    EXPECT_EQ(code, defaults[b]) << "binding " << b;
  }
  EXPECT_NE(out.find("Input script: pass"), std::string::npos);

  // With Jump on S, the key pictures follow the binding: the corner prompt beside "OK" on the
  // keyboard page and on the options page names the button that confirms (a key's letter, "X",
  // was shown there while only S confirmed), and the key picture beside the Jump row names it
  // too. The corner prompts stand in the view's lower right corner, the Jump row's picture
  // beside its line (y 426), left of the key's name.
  const Rect kCornerPrompt{1180, 600, 1280, 640}, kJumpRowPicture{880, 405, 960, 445};
  const Picture keyboard(folder() / "keyboard_back_row.png");
  ASSERT_TRUE(keyboard.full_size());
  EXPECT_TRUE(shows_dark_word(keyboard, kJumpRowPicture, "Jump")) << "the Jump row's key picture";
  for (const char* stop : {"keyboard_back_row", "rebound"}) {
    const Picture picture(folder() / (std::string(stop) + ".png"));
    ASSERT_TRUE(picture.full_size()) << stop;
    EXPECT_TRUE(shows_dark_word(picture, kCornerPrompt, "Jump")) << stop << ": the corner prompt names the jump button";
    EXPECT_FALSE(shows_dark_word(picture, kCornerPrompt, "X")) << stop << ": no key letter X";
  }
}

}  // namespace
