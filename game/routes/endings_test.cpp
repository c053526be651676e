// The end of the game on the game binary, from a new game: the wrench taken in the start room and
// the jumps room (house 30+) walked over its tall wall to door 25 (x 1000), the credits room "25+":
// the credits roll (a held control runs them four times faster), each line in words (the reports
// watched through the roll hold every line to a line of its own) on the roll without a box behind
// it, its rows apart; a control at the final card opens the end results with the New Game+
// question (the control that opened them still counts as held when they are ready to ask), and
// "No" goes back to the title. The results unlock the challenge mode in the settings: the run's
// disk is kept ("endings") for the boss rush's run, which starts from the title it leaves
// (whole_view_and_words_test.cpp, a CTest fixture chain: CMakeLists.txt). "Yes" saves the New
// Game+ in a slot, which the title's Load Game loads into the start room, on its floor.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/slot_runs.h"

namespace endings_test {

using namespace demo_route;

class DemoRouteEndings : public SlotRoute {};

// The share of black pixels in the left half of a stop's picture.
double left_half_black(const std::filesystem::path& png) { return black_share(png, 0.5); }

bool shows(const Report& r, const std::string& id) {
  const std::string texts = "," + r.field("texts") + ",";
  return texts.find("," + id + ",") != std::string::npos;
}

TEST_F(DemoRouteEndings, TheCreditsRollToTheEndResultsWhoseNewGamePlusQuestionLeadsBackToTheTitle) {
  // The passes below count from the credits room's arrival, kThroughADoor after the door's Down.
  constexpr long kDoor = kAtDoorPastTheWall, kIn = kDoor + kThroughADoor;
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kCredits);
  r.until(kDoor - 10).stop("credits_door");
  r.until(kDoor).tap(kDown).until(kIn).stop("credits");
  // Held, the wrench's control runs the sixteen ending scenes and the credit lines fast; the final
  // card waits for a control of its own.
  r.down(kWrench);
  watch(r, kIn + 5980 - r.now(), 40);
  // The second heading's block (4042: 4201, 4183, 4194, 4184 to 4193 and 4222) stands whole in
  // the roll's half.
  r.until(kIn + 870).stop("thanks");
  r.until(kIn + 5980).up(kWrench);
  r.until(kIn + 6180).tap(kWrench).until(kIn + 6380).stop("results");
  r.until(kIn + 6480).tap(kDown).until(kIn + 6530).stop("answer_no");
  r.until(kIn + 6580).tap(kJump).until(kIn + 6880).stop("title");
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const char* name) {
    const auto found = at.find(r.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  const Report credits = stop("credits"), results = stop("results"), title = stop("title");
  EXPECT_EQ(stop("credits_door").room(), "house 30+") << stop("credits_door").line() << "\n" << out;
  EXPECT_LT(std::abs(feet_x(stop("credits_door")) - jumps_room_door::kCredits), 25) << stop("credits_door").line();
  EXPECT_EQ(credits.room(), "house 25+") << credits.line() << "\n" << out;
  EXPECT_EQ(credits.field("cutscene"), "1") << "the credits hold the protagonist: " << credits.line();
  // The block's rows, 30 pixels apart as the credits list places them: every line its own band of
  // letters, with the roll's light backdrop between them and no box behind any of them.
  const Report thanks = stop("thanks");
  for (const char* id : {"4042", "4201", "4183", "4194", "4184", "4193", "4222"}) EXPECT_TRUE(shows(thanks, id)) << id << ": " << thanks.line();
  const Picture roll(folder() / "thanks.png");
  ASSERT_TRUE(roll.full_size());
  const Rect column{140, 150, 620, 660};
  EXPECT_LT(roll.share(column, [](int r, int g, int b) { return 0.299 * r + 0.587 * g + 0.114 * b < 100; }), 0.005)
      << "a box stands behind the credit lines";
  const auto letters = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
  std::vector<int> bands;  // the height of each run of rows that hold letters
  for (int y = column.y0, run = 0; y <= column.y1; ++y) {
    const bool lit = y < column.y1 && roll.share({column.x0, y, column.x1, y + 1}, letters) > 0;
    if (lit) ++run;
    if (!lit && run > 0) bands.push_back(run), run = 0;
  }
  EXPECT_GE(bands.size(), 15u) << "the block's 15 lines stand apart";
  for (int h : bands) EXPECT_LE(h, 16) << "two lines' letters run into each other";
  // The banner the second scene shows at the view's top middle hangs from there down the edge of
  // the roll's half: no box stands half off the top beside the roll's top line.
  const auto panel_edge = [](int r, int g, int b) { return r == 190 && g == 200 && b == 250; };
  EXPECT_EQ(roll.share({600, 0, 680, 40}, panel_edge), 0) << "a box beside the roll's top line";
  // They draw him 128 px under his feet, out of the roll's way, hidden in the ground that is drawn
  // in front of him there (behind him, he stood in the ground, his figure under the floor line).
  const Picture arrival(folder() / "credits.png");
  ASSERT_TRUE(arrival.full_size());
  const double x = credits.view_x(), feet = credits.view_y();
  const Rect drawn_at{static_cast<int>(x) - 30, static_cast<int>(feet) + 28, static_cast<int>(x) + 30, static_cast<int>(feet) + 128};
  const auto protagonist_blue = [](int r, int g, int b) { return r < 70 && g > 95 && g < 125 && b > 200; };
  EXPECT_LT(arrival.share(drawn_at, protagonist_blue), 0.01) << "the protagonist shows in the ground: " << credits.line();
  // The results' rows: play time, loot and tweaks.
  // The results' rows (play time, loot and tweaks), the question and its two choices.
  for (const char* id : {"4145", "4146", "4147", "4148", "4149"}) EXPECT_TRUE(shows(results, id)) << id << ": " << results.line();
  // The grade picture fills the left half, which the results' pattern leaves to it.
  EXPECT_LT(left_half_black(folder() / "results.png"), 0.1) << "the results' left half is black";
  // Left of the question's panel (from x 614) stands only its cursor, a small arrow at the chosen
  // row: no box over the panel's side.
  const Picture question(folder() / "results.png");
  ASSERT_TRUE(question.full_size());
  EXPECT_FALSE(placeholder_box_in(question, Rect{540, 280, 640, 390})) << "a box over the New Game+ question's left side";
  // Its choices are read at a glance: "Yes" (the chosen row, blue) and "No" (pale yellow) stand
  // in letters at least 12 pixels high in the panel (from y 288 to 378), not the 7 of the font's
  // own size.
  const auto rows_drawn = [&](int top, int bottom, auto colour) {
    int rows = 0;
    for (int y = top; y < bottom; ++y) rows += question.share(Rect{630, y, 744, y + 1}, colour) > 0 ? 1 : 0;
    return rows;
  };
  const auto chosen = [](int r, int g, int b) { return b > 220 && r < 130 && g > 110 && g < 170; };
  const auto answer = [](int r, int g, int b) { return r > 220 && g > 220 && b > 120 && b < 200; };
  EXPECT_GE(rows_drawn(318, 348, chosen), 12) << "the chosen answer's letters";
  EXPECT_GE(rows_drawn(346, 378, answer), 12) << "the other answer's letters";
  EXPECT_EQ(title.field("frame"), "0") << "not back at the title: " << title.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "house 25+"})) << "a room loaded again";
  keep_disk("endings");
}

// What the New Game+ question and the pages after it show clear of each other. The question,
// centred on the view across the edge of the grade's half (a light line at x 634 to 640), stands
// in a box of its own, which hides that line behind its words; its answers' box is dark round the
// chosen answer's blue. On the save page and on the load page (the slot then saved, with its New
// Game+ mark) no piece of either stands cut by the view's right edge (the side panel of their
// questions waits beyond it); and the slot's mark ends above the place name under it.
void expect_pages_clear(const std::filesystem::path& folder) {
  const auto rim = [](int r, int g, int b) { return std::min({r, g, b}) >= 180 && b >= 200; };
  const Picture results(folder / "results.png");
  ASSERT_TRUE(results.full_size());
  const auto edge_line = [](int r, int g, int b) { return r >= 100 && r <= 140 && g >= 110 && g <= 150 && b >= 160 && b <= 200; };
  EXPECT_LT(results.share(Rect{628, 246, 646, 274}, edge_line), 0.02) << "the grade's edge drawn through the question";
  EXPECT_GT(results.share(Rect{690, 326, 740, 342}, [](int r, int g, int b) { return std::max({r, g, b}) < 70; }), 0.9)
      << "the answers' box behind the chosen answer is not dark";
  for (const char* page : {"save_page.png", "load_list.png"}) {
    const Picture p(folder / page);
    ASSERT_TRUE(p.full_size()) << page;
    EXPECT_LT(p.share(Rect{1200, 200, 1280, 380}, rim), 0.001) << page << ": a piece cut by the view's right edge";
  }
  // The mark (from x 462) and the place name (its letters from x 500, y 255).
  EXPECT_LT(Picture(folder / "load_list.png").share(Rect{460, 249, 498, 256}, rim), 0.01) << "the New Game+ mark over the place name";
}

// The New Game+ the end results offer, played to its save and loaded again from the title, in one
// run from a new game: the same walk and roll, "Yes" at the question (its cursor starts there), X
// on the save page's first slot; then the title's Load Game, slot 1, whose summary names the place
// the New Game+ begins, and Return on the difficulty page. The save's record holds the start of a
// New Game+ (house 29+ at 1216,1312): he arrives there, on the floor of the start room's cellar,
// and stays there, the room loaded once.
TEST_F(DemoRouteEndings, TheNewGamePlusSaveLoadsIntoTheStartRoomOnItsFloor) {
  constexpr long kDoor = kAtDoorPastTheWall, kIn = kDoor + kThroughADoor;
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kCredits);
  r.until(kDoor).tap(kDown).until(kIn);
  r.down(kWrench).until(kIn + 5980).up(kWrench);
  r.until(kIn + 6180).tap(kWrench).until(kIn + 6380).stop("results");
  r.tap(kJump).wait(120).stop("save_page");
  r.tap(kJump).wait(40).stop("saved");
  // The title again opens on its logos and its intro; Return in the intro opens the menu.
  r.wait(460).stop("title_again").wait(420).stop("intro").tap(SDLK_RETURN).wait(60).stop("title_menu");
  r.tap(SDLK_RETURN).wait(200).stop("load_list").tap(SDLK_RETURN).wait(20).stop("load_difficulty");
  r.tap(SDLK_RETURN).wait(160).stop("loaded");
  for (int second = 1; second <= 4; ++second) r.wait(60).stop("loaded_" + std::to_string(second));
  const std::string out = play(r, "new-game-plus-");
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const std::string& name) { return at_stop(at, r, name); };
  EXPECT_TRUE(shows(stop("results"), "4148")) << "the New Game+ question: " << stop("results").line();
  expect_pages_clear(folder());
  EXPECT_EQ(stop("title_again").field("frame"), "0") << stop("title_again").line() << "\n" << out;
  // The slot's summary names the place the New Game+ begins.
  EXPECT_TRUE(shows(stop("load_list"), "4150")) << "the summary's place: " << stop("load_list").line();
  const Report loaded = stop("loaded");
  ASSERT_EQ(loaded.room(), "house 29+") << loaded.line() << "\n" << out;
  EXPECT_EQ(feet_x(loaded), 1216) << loaded.line();
  EXPECT_EQ(loaded.y(), 1312) << "on the cellar's floor: " << loaded.line();
  for (int second = 1; second <= 4; ++second) {
    const Report later = stop("loaded_" + std::to_string(second));
    EXPECT_EQ(later.room(), "house 29+") << later.line();
    EXPECT_EQ(later.y(), 1312) << "still on the floor: " << later.line();
  }
  // The start room loaded once for the save, with no fall on into the train ride (house 5+).
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "house 25+", "house 29+"}));
}

}  // namespace
