// A start point's game from the title into the Level: it plays as a player's game (no developer
// key answers), at the difficulty chosen on its page, with the point's room as its first
// checkpoint, to which Try Again returns after a death. The developer start and the
// developer-mode load keep the developer keys.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/title/title.h"
#include "game/title/title_support.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"

namespace start_point_game_test {

using level_test::LevelFixture;
using level_test::LevelStart;

namespace page = title::title_page;
namespace family = title::menu_family;

// The start-point list's row of a story point: the list's heading rows stand above point -1.
constexpr int kHeadingRows = 3;
int row_of_point(int point) { return point + 1 + kHeadingRows; }
constexpr int kListRows = 82;
constexpr int kDifficultyRows = 4;
// A story point whose story state a new game lacks: point 12 inserts "fightsoldiers".
constexpr int kPoint = 12;

// The title, its menu state written as a page leaves it, then the choice on `row` handled.
void choose(LevelFixture& title, int menu, int menu2, int row, int slides) {
  Hashtable& s = title.scene();
  s.set_int_if_absent("menu", menu);
  s.set_int("menu", menu);
  s.set_int_if_absent("menu2", menu2);
  s.set_int("menu2", menu2);
  s.set_int_if_absent("selection", row);
  s.set_int("selection", row);
  s.set_int_if_absent("slides", slides);
  s.set_int("slides", slides);
  s.set_int_if_absent("applied", 15);
  title.call(menu_choice_group);
}

// The exit's code carried out, then the Level's first passes of play.
void into_the_level(LevelFixture& title) {
  ASSERT_EQ(title.scene().get_number("menu"), family::exit);
  title.call(title_exit_dispatch);
  ASSERT_EQ(title.f.pending_frame_index, kLevelFrameIndex);
  title.run(3);
  ASSERT_EQ(title.f.current_frame_index, kLevelFrameIndex);
}

// A start point's row, then a row of the difficulty page, as the developer page leaves the title.
void start_point_game(LevelFixture& title, int difficulty_row) {
  title.step();
  title.global(global_value::debug_mode) = 1;  // the developer page's build
  choose(title, family::option_pages, page::start_points, row_of_point(kPoint), kListRows);
  choose(title, family::title_pages, page::difficulty, difficulty_row, kDifficultyRows);
  into_the_level(title);
}

double character(LevelFixture& level) { return level.value(level.first(type_id::Mother), alt::Mother::character); }

TEST(StartPointGame, TheDifficultyChosenOnItsPageIsTheGamesAndItsStoryStateIsTaken) {
  struct Case {
    int row;
    double level, relaxed;
  } cases[] = {{0, 0, 1}, {1, 0, 0}, {2, 1, 0}};  // Relaxed, Normal, Hard
  for (const Case& c : cases) {
    LevelFixture game(LevelStart::title);
    start_point_game(game, c.row);
    EXPECT_EQ(game.global(global_value::challenge_level), c.level) << c.row;
    EXPECT_EQ(game.global(global_value::challenge_flag), c.relaxed) << c.row;
    EXPECT_TRUE(game.story().has("fightsoldiers")) << "point 12's story state, row " << c.row;
  }
}

// The developer keys answer in the developer start and the developer-mode load, and not in a
// start point's game: V, the player's bullet-kind key, switches the played character only in
// developer mode; F9, the developer freeze, holds the game only there.
TEST(StartPointGame, PlaysWithoutTheDeveloperKeysWhichTheDeveloperStartsKeep) {
  enum class Start { start_point, developer_start, developer_load };
  for (Start start : {Start::start_point, Start::developer_start, Start::developer_load}) {
    LevelFixture game(LevelStart::title);
    if (start == Start::start_point) start_point_game(game, 1);
    if (start == Start::developer_start) {
      game.step();
      game.global(global_value::debug_mode) = 1;
      choose(game, family::title_pages, page::developer, 3, 5);
      into_the_level(game);
    }
    if (start == Start::developer_load) {
      game.step();
      game.global(global_value::debug_mode) = 1;
      choose(game, family::load, page::developer_load, 0, 0);
      ASSERT_EQ(game.scene().get_number("menu2"), page::difficulty);
      choose(game, family::title_pages, page::difficulty, 1, kDifficultyRows);
      into_the_level(game);
    }
    const bool developer = start != Start::start_point;
    const int what = static_cast<int>(start);
    EXPECT_EQ(game.global(global_value::debug_mode), developer ? 1 : 0) << what;
    // The protagonist free to move (the developer start's room holds him at first).
    game.value(game.first(type_id::Mother), alt::Mother::stop) = 0;
    const double before = character(game);
    double& bullet = game.value(game.first(type_id::PlayerArm), alt::PlayerArm::bullet_type);
    const double bullet_before = bullet;
    game.tap_key(SDLK_v);  // the key, and the bullet-kind control it is bound to by default
    game.step(control_bit::button_100);
    EXPECT_EQ(character(game) != before, developer) << what;
    if (!developer) {
      EXPECT_NE(bullet, bullet_before) << "V chose the next bullet kind";
    }
    game.global(global_value::hit_stop_timer) = 0;
    game.tap_key(SDLK_F9);
    game.step();
    EXPECT_EQ(game.global(global_value::hit_stop_timer) > 0, developer) << what;
  }
}

// A death in a start point's game shows the death screen, whose Try Again starts the game again
// from the checkpoint its first pass of play saved: the point's story state, without what the run
// did after it.
TEST(StartPointGame, TryAgainAfterADeathReturnsToTheCheckpointOfThePointsRoom) {
  LevelFixture game(LevelStart::title);
  start_point_game(game, 1);
  const std::vector<std::string> files = game.files();
  EXPECT_NE(std::find(files.begin(), files.end(), "data/point"), files.end()) << "the first checkpoint";
  EXPECT_EQ(try_again_slot(game.f), -1);
  game.story().set_int_if_absent("after_the_checkpoint", 1);

  game.value(game.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 0;
  for (int pass = 0; pass < 400 && game.f.current_frame_index != kStartFrameIndex; ++pass) game.step();
  ASSERT_EQ(game.f.current_frame_index, kStartFrameIndex);
  game.run(2);
  EXPECT_EQ(game.f.current_frame_index, kStartFrameIndex) << "no reload at once";
  EXPECT_EQ(game.f.state<StartGroupFlags>().death_group_on, 1) << "the death screen";

  choose(game, family::title_pages, page::return_page, 0, 3);  // Try Again
  into_the_level(game);
  EXPECT_EQ(game.global(global_value::debug_mode), 0);
  EXPECT_TRUE(game.story().has("fightsoldiers"));
  EXPECT_FALSE(game.story().has("after_the_checkpoint"));
}

}  // namespace
