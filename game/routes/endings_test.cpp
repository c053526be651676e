// The end of the game on the game binary, from a saved slot in the credits room "house" "25+":
// the credits roll (a held control runs them four times faster), a control at the final card
// opens the end results with the New Game+ question (the control that opened them still counts
// as held when they are ready to ask), and "No" goes back to the title.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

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
  r.down(kWrench).until(6300).up(kWrench);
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
  // They draw him 128 px under his feet, out of the roll's way, hidden in the ground that is drawn
  // in front of him there (behind him, he stood in the ground, his figure under the floor line).
  const Picture roll(folder() / "credits.png");
  ASSERT_TRUE(roll.full_size());
  const double x = credits.view_x(), feet = credits.view_y();
  const Rect drawn_at{static_cast<int>(x) - 30, static_cast<int>(feet) + 28, static_cast<int>(x) + 30, static_cast<int>(feet) + 128};
  const auto protagonist_blue = [](int r, int g, int b) { return r < 70 && g > 95 && g < 125 && b > 200; };
  EXPECT_LT(roll.share(drawn_at, protagonist_blue), 0.01) << "the protagonist shows in the ground: " << credits.line();
  // The results' rows: play time, loot and tweaks.
  // The results' rows (play time, loot and tweaks), the question and its two choices.
  for (const char* id : {"4145", "4146", "4147", "4148", "4149"}) EXPECT_TRUE(shows(results, id)) << id << ": " << results.line();
  // The grade picture fills the left half, which the results' pattern leaves to it.
  EXPECT_LT(left_half_black(folder() / "results.png"), 0.1) << "the results' left half is black";
  EXPECT_EQ(title.field("frame"), "0") << "not back at the title: " << title.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"house 25+"}) << "the room loaded again";
}

}  // namespace
