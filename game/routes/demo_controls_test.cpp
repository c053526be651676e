// The demos' picture of the controls on the game binary, from the title as a player opens it: F2,
// the developer page's Demos row, the village demo. Its opening line, moved on by X, gives way to
// the picture, which stands over the view's middle with each button and what it does, readable;
// X closes it, and the demo's pause (Return) shows it again.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/slot_runs.h"

namespace demo_controls_test {

using namespace demo_route;

class DemoRouteDemoControls : public SlotRoute {};

// The picture's words are light on its dark panel: read them as a key cap's dark word on the
// picture with its brightness turned over.
bool shows_light_word(const Picture& p, const Rect& area, const std::string& word, int scale) {
  std::vector<unsigned char> turned(size_t(p.width()) * size_t(p.height()) * 4);
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      const std::array<int, 3> c = p.at(x, y);
      unsigned char* out = &turned[(size_t(y) * size_t(p.width()) + size_t(x)) * 4];
      for (int k = 0; k < 3; ++k) out[k] = static_cast<unsigned char>(255 - c[size_t(k)]);
      out[3] = 255;
    }
  }
  return shows_dark_word(Picture(p.width(), p.height(), std::move(turned)), area, word, scale);
}

bool panel_blue(int r, int g, int b) { return r < 70 && g < 80 && b > 50 && b < 140; }

// The picture as the page shows it: its panel over the view's middle, the heading and every row's
// button and action readable (the keyboard's keys).
void expect_the_controls(const std::filesystem::path& png, const std::string& where) {
  const Picture p(png);
  ASSERT_TRUE(p.full_size()) << where;
  EXPECT_GT(p.share({320, 120, 960, 600}, panel_blue), 0.6) << where << ": the picture's panel over the view's middle";
  constexpr int kScale = 4;
  const Rect words{240, 60, 1040, 660};
  for (const char* word : {"Move", "Jump", "Wrench", "Shoot", "Special", "Pause", "Arrows", "Return"}) {
    EXPECT_TRUE(shows_light_word(p, words, word, kScale)) << where << ": " << word;
  }
}

TEST_F(DemoRouteDemoControls, TheVillageDemosControlsPictureNamesEveryButtonAtItsOpeningAndInItsPause) {
  RouteScript r;
  skip_to_title(r).wait(40);
  r.tap(SDLK_F2).wait(16).tap(kDown).wait(5).tap(kDown).wait(5).tap(SDLK_RETURN).wait(60).stop("demos");
  r.tap(SDLK_RETURN).wait(460).stop("intro_line");
  r.tap(kJump).wait(90).stop("controls_picture");
  r.tap(kJump).wait(90).stop("playing");
  r.tap(kPause).wait(60).stop("demo_pause");
  r.tap(kJump).wait(60).stop("after_the_pause");
  const std::string out = play(r, "demo-controls-");
  const std::map<long, Report> at = reports(out);
  EXPECT_EQ(at_stop(at, r, "intro_line").field("texts"), "3922") << at_stop(at, r, "intro_line").line();
  EXPECT_EQ(at_stop(at, r, "controls_picture").field("newpause"), "37") << at_stop(at, r, "controls_picture").line();
  expect_the_controls(folder() / "controls_picture.png", "at the opening");
  EXPECT_EQ(at_stop(at, r, "playing").field("newpause"), "0") << "X closed the picture";
  EXPECT_EQ(at_stop(at, r, "demo_pause").field("newpause"), "37") << at_stop(at, r, "demo_pause").line();
  expect_the_controls(folder() / "demo_pause.png", "in the pause");
  EXPECT_EQ(at_stop(at, r, "after_the_pause").field("newpause"), "0");
}

}  // namespace demo_controls_test
