#pragma once
// The title's keys of a route run: the logos and intro skipped, a new game, a start point of the
// developer page, the way into the sixth room, and a saved game loaded from the first slot.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/routes/support/play/route_script.h"
#include "runtime/testing/build_paths.h"
#include "tools/content/start_points.h"

namespace demo_route {

// The logos and intro skipped (Escape held and Space) to the title's menu.
inline RouteScript& skip_to_title_menu(RouteScript& r) {
  return r.wait(40).down(SDLK_ESCAPE).down(SDLK_SPACE).wait(1).up(SDLK_SPACE).wait(1).up(SDLK_ESCAPE);
}

// From the start of a run to the title's main page, settled.
inline RouteScript& skip_to_title(RouteScript& r) { return skip_to_title_menu(r).wait(18); }

// The difficulty page's rows by name: it opens on the normal one, the relaxed one above it and the
// hard one below.
enum class Difficulty { relaxed, normal, hard };

// From the start of a run: F2 at the title, the developer page's second row (Start Points), then
// the row of `point` (the list opens on its first point, -1, one row a Down), the difficulty page
// a start point leads to (Return on the normal row, or on the row named: Up or Down first) and the
// two seconds of the cover before the Level. The title draws no random number, and its pages take
// keys from the pass they are built, so the developer page is left 16 passes after F2: the Level
// then starts on the pass it started on when a start point's row skipped the difficulty page, and
// a route's passes counted from the run's first keep their meaning. Its stops ("developer",
// "list", "chosen", "point_difficulty") report and take their pictures as any stop does. From
// the title's main page, settled: choose_start_point (a run that has been through other pages of
// the title goes back to the main page first); from the start of a run, the logos and intro
// skipped first: start_at_point.
inline RouteScript& choose_start_point(RouteScript& r, int point, Difficulty difficulty = Difficulty::normal) {
  r.dump_state().wait(1);
  r.tap(SDLK_F2).wait(16).dump_state().stop("developer");
  r.tap(kDown).wait(3).tap(SDLK_RETURN).wait(60).stop("list");
  for (int row = -1; row < point; ++row) r.tap(kDown);
  r.wait(20).stop("chosen").tap(SDLK_RETURN).wait(17);
  if (difficulty == Difficulty::relaxed) r.tap(kUp);
  if (difficulty == Difficulty::hard) r.tap(kDown);
  if (difficulty == Difficulty::normal) r.wait(3);
  return r.stop("point_difficulty").tap(SDLK_RETURN).wait(160);
}

inline RouteScript& start_at_point(RouteScript& r, int point, Difficulty difficulty = Difficulty::normal) {
  skip_to_title(r);
  return choose_start_point(r, point, difficulty);
}

// The passes from the Level's first pass to the end of `start_at_point`'s keys.
inline constexpr long kPointArrival = 27;

// The title's keys of a new game, as scripts/new-game-keys lists them (the one place that knows
// the title's rows; scripts/check-threads plays the same lines): the logos and intro skipped, the
// new game's row, the difficulty page (its normal row, or the one named: Up or Down tapped a few
// passes before the page's Return), and the cover before the Level. Its stops ("title",
// "difficulty") report and take their pictures as any stop does.
inline RouteScript& start_new_game(RouteScript& r, Difficulty difficulty = Difficulty::normal) {
  std::ifstream keys(test_paths::source_folder() / "scripts" / "new-game-keys");
  EXPECT_TRUE(keys.is_open()) << "scripts/new-game-keys";
  const long start = r.now();
  std::string line;
  while (std::getline(keys, line)) {
    std::istringstream in(line);
    long pass = 0;
    std::string what;
    if (line.empty() || line[0] == '#' || !(in >> pass >> what)) continue;
    r.until(start + pass);
    std::string name;
    int key = 0;
    if (what == "stop" && in >> name) {
      if (name == "difficulty" && difficulty != Difficulty::normal) r.wait(-4).tap(difficulty == Difficulty::relaxed ? kUp : kDown).wait(1);
      r.stop(name);
    }
    if ((what == "down" || what == "up") && in >> key) what == "down" ? r.down(key) : r.up(key);
  }
  return r;
}

// From a new game: the opening, the wrench taken, and the start room's far door (x 1000) to the
// sixth room (house 34+), where the protagonist arrives at its door back (x 120). Its stops
// ("start", "wrench", "start_room_door", "sixth_room") follow those of the new game.
inline RouteScript& into_the_sixth_room(RouteScript& r) {
  start_new_game(r);
  r.wait(400).stop("start");
  r.hold(kRight, 50).wait(5);
  r.tap(kDown).wait(60).stop("wrench").wait(300);
  r.hold(kRight, 32).wait(10).stop("start_room_door").wait(1);
  r.tap(kDown).wait(120).stop("sixth_room");
  return r;
}

// The title's keys of a saved game: the logos skipped as for a new game, the load list (the
// title's first row), its first slot, the difficulty page a loaded game goes through, and the two
// seconds of the cover before the Level.
inline RouteScript& load_first_slot(RouteScript& r) {
  skip_to_title_menu(r).wait(18);
  r.stop("title").tap(SDLK_RETURN).wait(60).stop("load_list").tap(SDLK_RETURN).wait(20).stop("load_difficulty");
  r.tap(SDLK_RETURN).wait(134);
  return r;
}

}  // namespace demo_route
