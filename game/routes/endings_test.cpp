// The end of the game on the game binary, from a saved slot in the credits room "house" "25+":
// the credits roll (a held control runs them four times faster), each line in words (the reports
// watched through the roll hold every line to a line of its own) on the roll without a box behind
// it, its rows apart; a control at the final card opens the end results with the New Game+
// question (the control that opened them still counts as held when they are ready to ask), and
// "No" goes back to the title.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/pictures.h"
#include "game/routes/support/slot_runs.h"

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
  const std::string slot = "folder=\"house\nfile=\"25+\nposition=\"1000,528\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\nlastsaveslot=1\n";
  RouteScript r;
  r.until(kContinuedPlayFrom + 10).stop("credits");
  // Held, the wrench's control runs the sixteen ending scenes and the credit lines fast; the final
  // card waits for a control of its own.
  r.down(kWrench);
  watch(r, 6300 - r.now(), 40);
  // The second heading's block (4042: 4201, 4183, 4194, 4184 to 4193 and 4222) stands whole in
  // the roll's half.
  r.until(1215).stop("thanks");
  r.until(6300).up(kWrench);
  r.until(6500).tap(kWrench).until(6700).stop("results");
  r.until(6800).tap(kDown).until(6850).stop("answer_no");
  r.until(6900).tap(kJump).until(7200).stop("title");
  const std::string out = play(slot, r);
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const char* name) {
    const auto found = at.find(r.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  const Report credits = stop("credits"), results = stop("results"), title = stop("title");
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
  // The results' rows: play time, loot and tweaks.
  // The results' rows (play time, loot and tweaks), the question and its two choices.
  for (const char* id : {"4145", "4146", "4147", "4148", "4149"}) EXPECT_TRUE(shows(results, id)) << id << ": " << results.line();
  // The grade picture fills the left half, which the results' pattern leaves to it.
  EXPECT_LT(left_half_black(folder() / "results.png"), 0.1) << "the results' left half is black";
  EXPECT_EQ(title.field("frame"), "0") << "not back at the title: " << title.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"house 25+"}) << "the room loaded again";
}

}  // namespace
