// The title's menu played on the game binary with a player's keys: each row of the main page opens
// what it names, every way back shows the page's rows again, and "Reset to defaults" puts a
// rebound key back in the settings file; a rebound key's prompts name the button it is bound to.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <span>
#include <string>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/screen_checks.h"
#include "game/routes/support/play/title_keys.h"
#include "runtime/scene/hashtable.h"

namespace title_rows_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteTitle : public RouteRun {
 protected:
  // Runs the script; the reports by stop name.
  std::map<std::string, Report> play(const RouteScript& r, std::string& out) {
    std::ofstream(folder() / "route.txt") << r.text();
    const long quit = r.now() + 10;
    EXPECT_EQ(run_game(script_run("route.txt", quit), out,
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

// Each stop reports its menu's family, page and cursor row as expected.
void expect_menus(const std::map<std::string, Report>& at, std::span<const MenuAt> expected, const std::string& out) {
  for (const MenuAt& e : expected) {
    const Report& report = at.at(e.stop);
    ASSERT_TRUE(report.found()) << e.stop << "\n" << out;
    EXPECT_EQ(report.field("menu"), e.menu) << e.stop << ": " << report.line();
    EXPECT_EQ(report.field("page"), e.page) << e.stop << ": " << report.line();
    EXPECT_EQ(report.field("row"), e.row) << e.stop << ": " << report.line();
  }
}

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
  expect_menus(at, expected, out);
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

  // The keyboard page's key pictures beside the four buttons' rows (the rows 40 apart from the
  // Shoot row's line at y 386, left of the key's name) are one per button: each names its button,
  // whatever key the player binds (the label beside it names the key), on the page as it opens
  // and once Jump is rebound to S. The corner prompt beside "OK" on the keyboard page and on the
  // options page names the button that confirms (a key's letter, "X", was shown there while only
  // S confirmed).
  const Rect kCornerPrompt{1180, 600, 1280, 640};
  const auto row_picture = [](int row) { return Rect{880, 365 + 40 * row, 960, 405 + 40 * row}; };
  const std::array<const char*, 4> buttons = {"Shoot", "Jump", "Wrench", "Special"};
  for (const char* stop : {"keyboard", "keyboard_back_row"}) {
    const Picture picture(folder() / (std::string(stop) + ".png"));
    ASSERT_TRUE(picture.full_size()) << stop;
    for (int row = 0; row < 4; ++row) {
      EXPECT_TRUE(shows_dark_word(picture, row_picture(row), buttons[size_t(row)])) << stop << ": row " << row;
    }
  }
  for (const char* stop : {"keyboard_back_row", "rebound"}) {
    const Picture picture(folder() / (std::string(stop) + ".png"));
    ASSERT_TRUE(picture.full_size()) << stop;
    EXPECT_TRUE(shows_dark_word(picture, kCornerPrompt, "Jump")) << stop << ": the corner prompt names the jump button";
    EXPECT_FALSE(shows_dark_word(picture, kCornerPrompt, "X")) << stop << ": no key letter X";
  }
}

// The jump key confirms on the options page as Return does, and the page keeps its words; with
// "Swap confirm and cancel" set, the wrench key confirms and the jump key cancels, on the title's
// pages and in the pause menu of the game started from them.
TEST_F(DemoRouteTitle, TheJumpKeyConfirmsOnTheOptionsAndTheSwapTurnsItIntoCancelEverywhere) {
  RouteScript r;
  skip_to_title(r).wait(40);
  r.tap(kDown).wait(5).tap(kDown).wait(5).tap(SDLK_RETURN).wait(60).stop("options");
  // X on the effects volume (row 3) moves it a step, as Right does; the rows keep their words.
  r.tap(kJump).wait(40).stop("options_after_jump");
  // Down to the swap row (11: the blank rows are skipped), Right sets it.
  for (int i = 0; i < 6; ++i) r.tap(kDown).wait(5);
  r.tap(kRight).wait(30).stop("swapped");
  // X now cancels: back to the main page (the settings saved). X there does nothing (the main
  // page has no way back); Down and Z open the difficulty page, Z there starts a new game.
  r.tap(kJump).wait(60).stop("jump_cancels_options");
  r.tap(kJump).wait(30).stop("jump_on_the_main_page");
  r.tap(kDown).wait(5).tap(kWrench).wait(60).stop("wrench_confirms");
  r.tap(kWrench);
  // The Level begins 137 passes after the difficulty page's confirm; the opening and the wrench
  // as a new game has them (take_the_wrench), counted from there.
  const long level = r.now() + 137 - 230;
  r.until(level + 630).hold(kRight, 50).wait(5).tap(kDown).until(level + kWrenchTaken);
  // The pause menu opens on its main page with the cursor on the middle tab (tools): Z confirms it,
  // X closes the page.
  r.wait(60).tap(kPause).wait(90).stop("paused");
  r.tap(kWrench).wait(60).stop("wrench_in_the_pause");
  r.tap(kJump).wait(90).stop("jump_in_the_pause");
  std::string out;
  const std::map<std::string, Report> at = play(r, out);

  const MenuAt expected[] = {
      {"options", "1", "3", "3"},
      {"options_after_jump", "1", "3", "3"},
      {"swapped", "1", "3", "11"},
      {"jump_cancels_options", "0", "0", "0"},
      {"jump_on_the_main_page", "0", "0", "0"},
      {"wrench_confirms", "0", "5", "1"},
  };
  expect_menus(at, expected, out);
  const std::string letters = at.at("options").field("letters");
  EXPECT_GT(std::atoi(letters.c_str()), 20) << at.at("options").line();
  EXPECT_EQ(at.at("options_after_jump").field("letters"), letters) << "the jump key's confirm keeps the rows' labels";
  EXPECT_EQ(at.at("paused").field("newpause"), "25") << at.at("paused").line();
  EXPECT_EQ(at.at("wrench_in_the_pause").field("newpause"), "21") << "Z confirms the tools tab";
  EXPECT_EQ(at.at("jump_in_the_pause").field("newpause"), "0") << "X closes the pause";

  // The corner prompt beside "OK" names the key that confirms: the jump key before the swap, the
  // wrench key after it, on the options page and on the pause page.
  const Rect kTitleCorner{1180, 600, 1280, 640}, kPauseCorner{1180, 552, 1280, 592};
  const struct {
    const char* stop;
    Rect corner;
    const char* confirms;
    const char* cancels;
  } prompts[] = {{"options", kTitleCorner, "Jump", "Wrench"},
                 {"swapped", kTitleCorner, "Wrench", "Jump"},
                 {"paused", kPauseCorner, "Wrench", "Jump"}};
  for (const auto& p : prompts) {
    const Picture picture(folder() / (std::string(p.stop) + ".png"));
    ASSERT_TRUE(picture.full_size()) << p.stop;
    EXPECT_TRUE(shows_dark_word(picture, p.corner, p.confirms)) << p.stop << ": the prompt beside OK";
    EXPECT_FALSE(shows_dark_word(picture, p.corner, p.cancels)) << p.stop << ": the prompt beside OK";
  }
}

}  // namespace

namespace title_rows_test {

// The demo page's corner prompts: the key beside "OK" and the one beside "Back".
const Rect kOkPrompt{1180, 600, 1280, 640}, kBackPrompt{1180, 634, 1280, 674};

// A demo played from the developer page as a player plays it: its page goes back on the key its
// Back prompt names, the village demo drops the protagonist into its room, X moves its line on
// and closes the controls picture, the keys run and jump him, and the pause's two-key hold (the
// wrench key with V) ends the demo on the title's demo page.
TEST_F(DemoRouteTitle, ADemoIsPlayedAndLeftByItsPause) {
  RouteScript r;
  skip_to_title(r).wait(40);
  r.tap(SDLK_F2).wait(16).tap(kDown).wait(5).tap(kDown).wait(5).tap(SDLK_RETURN).wait(60).stop("demos");
  r.tap(kWrench).wait(60).stop("back_to_developer");
  r.tap(kDown).wait(5).tap(kDown).wait(5).tap(SDLK_RETURN).wait(60).stop("demos_again");
  r.tap(SDLK_RETURN).wait(460).stop("intro_line");
  r.tap(kJump).wait(90).stop("controls_picture");
  r.tap(kJump).wait(90).stop("playing");
  r.hold(kRight, 60).stop("ran");
  r.hold(kJump, 10).stop("jumped").wait(60);
  r.tap(kPause).wait(60).stop("demo_pause");
  r.down(kWrench).wait(2).down(SDLK_v).wait(20).up(SDLK_v).up(kWrench).wait(150).stop("title_again");
  std::string out;
  const std::map<std::string, Report> at = play(r, out);
  for (const char* stop : {"demos", "back_to_developer", "demos_again", "intro_line", "controls_picture", "playing", "ran",
                           "jumped", "demo_pause", "title_again"}) {
    ASSERT_TRUE(at.at(stop).found()) << stop << "\n" << out;
  }

  EXPECT_EQ(at.at("demos").field("page"), "2") << at.at("demos").line();
  EXPECT_EQ(at.at("back_to_developer").field("page"), "1") << "the wrench key goes back: " << at.at("back_to_developer").line();
  EXPECT_EQ(at.at("demos_again").field("page"), "2") << at.at("demos_again").line();
  // On the keyboard the demo page's prompts name the keys, not a pad's buttons.
  const Picture demos(folder() / "demos.png");
  ASSERT_TRUE(demos.full_size());
  EXPECT_TRUE(shows_dark_word(demos, kOkPrompt, "Jump")) << "the key beside OK";
  EXPECT_TRUE(shows_dark_word(demos, kBackPrompt, "Wrench")) << "the key beside Back";
  EXPECT_FALSE(shows_dark_word(demos, kOkPrompt, "A")) << "a pad's button beside OK";

  const Report& line = at.at("intro_line");
  EXPECT_EQ(line.room(), "blocky 14+1") << line.line();
  EXPECT_EQ(line.field("texts"), "3922") << "the demo's opening line: " << line.line();
  const double floor = line.y();
  EXPECT_GT(line.view_x(), 0) << line.line();
  EXPECT_LT(line.view_x(), 1280) << line.line();
  EXPECT_GT(line.view_y(), 0) << line.line();
  EXPECT_LT(line.view_y(), 720) << line.line();
  EXPECT_EQ(at.at("controls_picture").field("texts"), "-") << "X moved the line on";
  EXPECT_EQ(at.at("controls_picture").field("newpause"), "37") << at.at("controls_picture").line();
  EXPECT_EQ(at.at("playing").field("newpause"), "0") << "X closed the controls picture";
  EXPECT_GT(feet_x(at.at("ran")), feet_x(at.at("playing")) + 100) << at.at("ran").line();
  EXPECT_LT(at.at("jumped").y(), floor - 20) << at.at("jumped").line();
  EXPECT_EQ(at.at("demo_pause").field("newpause"), "37") << at.at("demo_pause").line();
  EXPECT_EQ(at.at("title_again").field("frame"), "0") << at.at("title_again").line();
  EXPECT_EQ(at.at("title_again").field("page"), "2") << at.at("title_again").line();
}

// The developer start opens the dialogue's text test: the protagonist stands still in its view,
// Space shows the text whose number the arrows choose, Q takes it away, and Escape pauses as in play.
// The room's keys are drawn on a board in the view's right half (yellow heading, white lines), and
// its area's banner reads its name.
TEST_F(DemoRouteTitle, TheDeveloperStartShowsTheTextsItsKeysChoose) {
  RouteScript r;
  skip_to_title(r).wait(40);
  r.tap(SDLK_F2).wait(16);
  for (int i = 0; i < 3; ++i) r.tap(kDown).wait(5);
  r.tap(SDLK_RETURN).wait(160).stop("text_test");
  r.tap(SDLK_SPACE).wait(30).stop("first_text");
  // Q takes the box away (the number keys rest while one is open), Right steps to the next text.
  r.tap(SDLK_q).wait(10).tap(kRight).wait(10).tap(SDLK_SPACE).wait(30).stop("second_text");
  r.tap(SDLK_ESCAPE).wait(60).stop("paused");
  std::string out;
  const std::map<std::string, Report> at = play(r, out);
  for (const char* stop : {"text_test", "first_text", "second_text", "paused"}) {
    ASSERT_TRUE(at.at(stop).found()) << stop << "\n" << out;
  }
  const Report& test = at.at("text_test");
  EXPECT_EQ(test.room(), "house 28+") << test.line();
  EXPECT_GT(test.view_x(), 0) << "the protagonist in the view: " << test.line();
  EXPECT_LT(test.view_x(), 1280) << test.line();
  EXPECT_GT(test.view_y(), 0) << test.line();
  EXPECT_LT(test.view_y(), 720) << test.line();
  EXPECT_NE((" " + at.at("first_text").field("texts") + ",").find(" 1,"), std::string::npos) << at.at("first_text").line();
  EXPECT_NE(("," + at.at("second_text").field("texts") + ",").find(",2,"), std::string::npos) << at.at("second_text").line();
  EXPECT_EQ(at.at("second_text").field("at"), test.field("at")) << "the text test holds the protagonist";
  EXPECT_EQ(at.at("paused").field("newpause"), "25") << at.at("paused").line();

  const Picture shown(folder() / "first_text.png");
  ASSERT_TRUE(shown.full_size());
  const auto yellow = [](int red, int green, int blue) { return red > 220 && green > 180 && blue < 110; };
  const auto white = [](int red, int green, int blue) { return std::min({red, green, blue}) >= 240; };
  EXPECT_GT(shown.share({1000, 190, 1140, 214}, yellow), 0.05) << "the board's heading";
  EXPECT_GT(shown.share({940, 220, 1200, 400}, white), 0.03) << "the board's key lines";
  EXPECT_NE(("," + at.at("first_text").field("texts") + ",").find(",3527,"), std::string::npos)
      << "the area's banner: " << at.at("first_text").line();
  EXPECT_GT(shown.share({20, 125, 220, 147}, white), 0.05) << "the banner's name";
}

}  // namespace
