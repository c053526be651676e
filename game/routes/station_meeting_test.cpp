// The station's meeting room ("midway" 7+) on the game binary, from its start point with a player's
// keys: the meeting's scene shows the worm rising out of its hole and its lunge cracking the moon
// in the station's window, then gives the protagonist back in the decompressing station, the
// moon's countdown running and Pimbrel's line on screen; its door leads back to the island.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/slot_runs.h"
#include "tools/content/scene_file_writer.h"

namespace station_meeting_test {

using namespace demo_route;

class DemoRouteStation : public SlotRoute {};

// The door he comes in by, and the moon's window: its picture's place in the view the meeting
// holds (the window stands from x 924 to 1124, y 320 to 520 of the room).
constexpr int kDoorX = 200;
// Where sixty passes of Right from the door bring him (measured), and where the island's door 18
// puts him.
constexpr int kWalkedTo = 663, kIslandDoorX = 40;
constexpr int kMeetingViewLeft = kStationMeetingViewX - kPictureWidth / 2;
constexpr Rect kMoonInMeetingView{924 - kMeetingViewLeft + 20, 340, 1124 - kMeetingViewLeft - 20, 500};
// Pimbrel's line as the meeting ends: "Eek! Something is wriggling in there!".
constexpr int kWhineLine = 3377;

bool is_crack_red(int r, int g, int b) { return r > 160 && g < 70 && b < 70; }
bool is_moon_pale(int r, int g, int b) { return r > 200 && g > 200 && b > 160 && b < 225; }

// From the door, held by the scene: the view slides from him to the worm, which rises out of its
// hole (red bodies over the station's floor); the moon is whole until the worm lunges, then
// cracked. The scene ends with him back in the view, the station losing its air (the moon's
// countdown on, Pimbrel beside him to carry back), and his keys work at once: Right walks him on
// while Pimbrel's line shows, and X reads it away. Back at the door he came in by, Down takes him
// to the island (its room for this point of the story was missing, and the door gave him back).
TEST_F(DemoRouteStation, TheMeetingShowsTheWormRiseAndCrackTheMoonThenGivesHimBackAndTheDoorLeadsOut) {
  RouteScript r;
  start_at_point(r, 63);
  const long entered = r.now();
  r.until(entered + 100).stop("risen");
  r.until(entered + 190).stop("cracked");
  r.until(entered + 380).stop("given_back").dump_state().wait(1);
  r.down(kRight).wait(60).up(kRight).wait(10).stop("walked");
  r.tap(kJump).wait(20).stop("read");
  through_door_at(r, kWalkedTo, kDoorX, 20).stop("island");
  const std::string out = play(r, "station_");
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const char* name) { return at.count(r.pass_of(name)) != 0 ? at.at(r.pass_of(name)) : Report(); };
  const Report risen = stop("risen"), cracked = stop("cracked"), back = stop("given_back"), walked = stop("walked"),
               read = stop("read");
  ASSERT_TRUE(read.found()) << out;
  ASSERT_EQ(risen.room(), "midway 7+") << risen.line();

  // The meeting holds him at the door and its view on the worm and the window.
  for (const Report* held : {&risen, &cracked}) {
    EXPECT_EQ(held->field("cutscene"), "1") << held->line();
    EXPECT_EQ(feet_x(*held), kDoorX) << held->line();
    EXPECT_NEAR(feet_x(*held) - held->view_x(), kMeetingViewLeft, 4) << "the view frames the worm: " << held->line();
  }
  const Picture rising(folder() / "risen.png"), after_lunge(folder() / "cracked.png");
  const Rect sky{0, 170, kPictureWidth, 540};
  EXPECT_GT(rising.share(sky, is_crack_red), 0.01) << "the worm's red bodies rise into the view";
  EXPECT_GT(rising.share(kMoonInMeetingView, is_moon_pale), 0.3) << "the moon shows in its window";
  EXPECT_EQ(rising.share(kMoonInMeetingView, is_crack_red), 0) << "the moon whole before the lunge";
  EXPECT_GT(after_lunge.share(kMoonInMeetingView, is_crack_red), 0.01) << "the lunge cracks the moon";

  // Given back: the view on him again, his line, the countdown and the carry under way.
  EXPECT_NE(back.field("cutscene"), "1") << back.line();
  EXPECT_EQ(back.view_x(), feet_x(back)) << "the view follows him again: " << back.line();
  EXPECT_EQ(texts_shown({{0, back}}, 0).count(kWhineLine), 1u) << back.line();
  const size_t dump = out.find("Input script: pass " + std::to_string(r.pass_of("given_back")) + " ");
  EXPECT_EQ(dumped_value(out, dump, "story flags", "mooncrack"), "1") << "the crack is saved";
  EXPECT_NE(dumped_value(out, dump, "scene variables", "moontime"), "") << "the moon's countdown runs";
  EXPECT_EQ(dumped_value(out, dump, "story flags", "carry_pimbrel").substr(0, 4), "360,") << "Pimbrel lies where he stood";
  EXPECT_GT(feet_x(walked), feet_x(back) + 300) << "Right walks him on: " << walked.line();
  EXPECT_EQ(texts_shown({{0, walked}}, 0).count(kWhineLine), 1u) << walked.line();
  EXPECT_EQ(texts_shown({{0, read}}, 0).count(kWhineLine), 0u) << "X reads the line away: " << read.line();
  // Door 18, where he came in, leads back to the island: the town as the story holds it by now
  // (its soldiers beaten, "1+1").
  const Report island = stop("island");
  EXPECT_EQ(island.room(), "vesh 1+1") << island.line();
  EXPECT_EQ(feet_x(island), kIslandDoorX) << island.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"midway 7+", "vesh 1+1"})) << "the room loaded again";
}

}  // namespace station_meeting_test
