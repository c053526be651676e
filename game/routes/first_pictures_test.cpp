// What a player sees on the first steps of the demo route, read from the game binary's captures:
// the title, the start room and the wrench's ceremony. The layers the game stretches over the view
// (the title's tinted background, the ceremony's dimming) cover the whole 1280 x 720 image, no
// black bar stands in the room, the places that show something (the menu's rows, the
// protagonist) are not flat, and the title shows no placeholder box.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/screen_checks.h"
#include "game/routes/support/play/title_keys.h"

namespace first_pictures_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRoutePictures : public RouteRun {};

constexpr Rect kQuarters[] = {{0, 0, 640, 360}, {640, 0, 1280, 360}, {0, 360, 640, 720}, {640, 360, 1280, 720}};
constexpr const char* kQuarterNames[] = {"top left", "top right", "bottom left", "bottom right"};

// The title's tinted background is (171, 47, 0) under whatever fades over it.
bool tinted_red(int r, int g, int b) { return r > g + 12 && r > b + 12; }
bool near_black(int r, int g, int b) { return r < 16 && g < 16 && b < 16; }
// The title's corner prompts ("OK", "Back" and their keys) stand right of this.
constexpr int kTitlePromptsX = 1180;

TEST_F(DemoRoutePictures, StretchedLayersCoverTheWholeViewAndNoBarHidesTheRoom) {
  RouteScript r;
  start_new_game(r);
  // The start room once the opening is over, then the wrench's ceremony, dimmed.
  r.wait(400).stop("room");
  r.hold(kRight, 50).wait(5);
  r.tap(kDown).wait(60).stop("ceremony");
  std::ofstream(folder() / "pictures.txt") << r.text();
  std::string out;
  ASSERT_EQ(run_game(script_run("pictures.txt", r.now() + 5),
                     out),
            0)
      << out;
  EXPECT_FALSE(reports(out).empty()) << "the stops report what is on screen";
  const Picture title(folder() / "difficulty.png"), room(folder() / "room.png"), ceremony(folder() / "ceremony.png");
  ASSERT_TRUE(title.full_size() && room.full_size() && ceremony.full_size()) << out;

  for (size_t q = 0; q < std::size(kQuarters); ++q) {
    SCOPED_TRACE(kQuarterNames[q]);
    // The title's background shows in every quarter of the view, not only in the top left.
    EXPECT_GT(title.share(kQuarters[q], tinted_red), 0.05);
    // The ceremony darkens the whole view.
    EXPECT_LT(ceremony.brightness(kQuarters[q])[0], 0.8 * room.brightness(kQuarters[q])[0]);
  }
  // The room's bottom-left and right edges show the room, not black bars.
  EXPECT_LT(room.share({0, 660, 640, 720}, near_black), 0.5);
  EXPECT_LT(room.share({1220, 0, 1280, 360}, near_black), 0.5);
  // The title's rows and the protagonist in the room show something.
  EXPECT_GT(title.brightness({860, 560, 1180, 720})[1], 10);
  // The title's cog, gears, panels, shades and corner mark show as what they are: no numbered
  // tile or plain panel left of the corner prompts' words (those stand on panels of their own).
  const Picture main_page(folder() / "title.png");
  ASSERT_TRUE(main_page.full_size()) << out;
  EXPECT_FALSE(placeholder_box_in(main_page, {0, 0, kTitlePromptsX, kPictureHeight})) << "the main page";
  EXPECT_FALSE(placeholder_box_in(title, {0, 0, kTitlePromptsX, kPictureHeight})) << "the difficulty page";
  EXPECT_GT(room.brightness({200, 420, 400, 580})[1], 10);
}

}  // namespace
