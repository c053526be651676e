// The end of the game on the game binary, from start point 73 (the credits room "house" "25+",
// chosen on the developer page at the normal difficulty): the credits roll (a held control runs them four times faster), a control at the final card
// opens the end results with the New Game+ question (the control that opened them still counts
// as held when they are ready to ask), and "No" goes back to the title.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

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
  RouteScript r;
  start_at_point(r, 73);
  // The passes below count from the room's first pass.
  const long room = r.now();
  r.until(room + 10).stop("credits");
  // Held, the wrench's control runs the sixteen ending scenes and the credit lines fast; the final
  // card waits for a control of its own.
  r.down(kWrench).until(room + 5980).up(kWrench);
  r.until(room + 6180).tap(kWrench).until(room + 6380).stop("results");
  r.until(room + 6480).tap(kDown).until(room + 6530).stop("answer_no");
  r.until(room + 6580).tap(kJump).until(room + 6880).stop("title");
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const char* name) {
    const auto found = at.find(r.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  const Report credits = stop("credits"), results = stop("results"), title = stop("title");
  EXPECT_EQ(credits.room(), "house 25+") << credits.line() << "\n" << out;
  EXPECT_EQ(credits.field("cutscene"), "1") << "the credits hold the protagonist: " << credits.line();
  // The results' rows: play time, loot and tweaks.
  // The results' rows (play time, loot and tweaks), the question and its two choices.
  for (const char* id : {"4145", "4146", "4147", "4148", "4149"}) EXPECT_TRUE(shows(results, id)) << id << ": " << results.line();
  // The grade picture fills the left half, which the results' pattern leaves to it.
  EXPECT_LT(left_half_black(folder() / "results.png"), 0.1) << "the results' left half is black";
  EXPECT_EQ(title.field("frame"), "0") << "not back at the title: " << title.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"house 25+"}) << "the room loaded again";
}

}  // namespace
