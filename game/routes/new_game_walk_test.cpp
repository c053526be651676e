// The demo route, walked on the game binary with a player's keys: from the title through a new game
// in the demo rooms to the death screen and back (the rooms' walk a script, the shelf's enemies
// and the death played by what the screen shows). At each stop the script has the game report its
// state to the log and write the game image to a PNG; the test checks the reports, and keeps the
// pictures in the build folder (demo-route/) for whoever wants to see the stops.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/objects/kinds.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/play/title_keys.h"
#include "tools/content/demo_room_kit.h"

namespace new_game_walk_test {

using game_binary::frames_set;
using namespace demo_route;
namespace fs = std::filesystem;

// The shelf's leaping charger, whole (its health when placed).
constexpr double kChargerHealth = 80;
// The farthest right he walks under the shelf: the room's right edge (x 1280) leads on.
constexpr double kShelfReachRight = 1200;
constexpr long kShelfWatch = 1500;  // 25 seconds under the shelf's far end

// The route, stop by stop. The passes were measured on the demo rooms: the game's step is fixed,
// so movement, jumps and the item ceremonies take the same passes whatever the machine's speed.
RouteScript demo_route() {
  RouteScript r;
  // The title: the logos and intro skipped (Escape held and Space), then a new game: its row, the
  // difficulty page, and the two seconds of the cover before the Level.
  start_new_game(r);
  // The start room: the opening scene and its dialogue, then the wrench's item zone ahead.
  r.wait(150).stop("opening");
  r.wait(95).stop("dialogue");
  r.wait(155).stop("start");
  r.hold(kRight, 50).wait(5);
  r.tap(kDown).wait(60).stop("wrench").wait(300);
  // Into the next room and back: the opening plays again and ends on a checkpoint, with the wrench.
  r.down(kRight).wait(95).up(kRight).down(kLeft).wait(40).up(kLeft).wait(300).stop("checkpoint");
  // The jumps: over a block, up to a ledge, away from the wall, up again and over the top.
  r.down(kRight);
  const long room2 = r.now() + 11;
  r.until(room2 + 28).hold(kJump, 20);
  r.until(room2 + 50).stop("jump");
  r.until(room2 + 100).hold(kJump, 25);
  r.until(room2 + 160).up(kRight).wait(20).stop("ledge");
  r.down(kLeft).wait(2).hold(kJump, 20).up(kLeft).wait(6).stop("wall_jump").wait(34);
  r.down(kRight).wait(30).hold(kJump, 25).wait(30).up(kRight).wait(10);
  r.hold(kUp, 30).wait(4).stop("climb").wait(56);
  // The third room: under the low roof, up the ladder, into the pool and out of it.
  r.down(kRight).wait(130).stop("crawl").wait(20).up(kRight);
  r.hold(kRight, 80).wait(-1);
  r.down(kUp).wait(40).stop("ladder").wait(110).up(kUp);
  r.hold(kRight, 60).wait(39).stop("pool").wait(20);
  r.down(kUp).wait(70).down(kRight).wait(5).hold(kJump, 25).up(kUp).wait(42).up(kRight).wait(6);
  // The last room: the arm gun's bombs, a swing of the wrench and a bomb, the pause menu, the
  // schematic, then a death.
  r.tap(kDown).wait(60).stop("arm_gun").wait(260);
  r.hold(kRight, 60).wait(10);
  r.tap(kWrench).wait(8).stop("wrench_swing").wait(30);
  r.hold(kShoot, 4).wait(20).stop("bomb").wait(40);
  r.tap(kPause).wait(40).stop("pause").tap(kPause).wait(40);
  // A short jump over the spikes (x 872 to 968), which hurt, lands on the schematic.
  r.hold_with(kRight, 60, kJump, 23, 8).wait(-1).stop("schematic").wait(40).stop("schematic_page").wait(59);
  // Escape closes the schematic's page; the shelf's fight and the death are the player's.
  r.tap(SDLK_ESCAPE).wait(40);
  return r;
}

// The shelf over the fights room's far end (260 px up), and the death after it, played by what the
// screen shows: under the shelf's crawler, V back to the standard shot and shots up (Up held as C
// is pressed) until it is gone; then V to the bombs and bombs up under the leaping charger,
// wherever it stands, until it is gone too. Then onto the spikes (x 872 to 968) until he dies; on
// the death screen Try Again.
class ShelfAndDeath : public LivePlayer {
 public:
  explicit ShelfAndDeath(long from) : from_(from) {}
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (tries_.on_death_screen(s, h)) {
      if (step_ == Step::to_the_spikes) {
        h.stop("death_screen");
        step_ = Step::back;
      }
      return h.wait(5);
    }
    if (!s.in_play()) return;
    const std::optional<ShownBody> target =
        s.body_in_view(step_ == Step::crawler ? npc_kind::first_area_walker : npc_kind::first_area_charger);
    switch (step_) {
      case Step::under_shelf:
        if (!walk_to(s, h, 1060, 6)) return;
        h.stop("under_shelf");
        step_ = Step::crawler;
        return h.wait(10);
      case Step::crawler:
      case Step::charger:
        // The HUD shows the chosen shot: V until it is the one this enemy needs.
        if (s.bullet() != (step_ == Step::crawler ? 1 : 2)) {
          h.release_all();
          h.tap(SDLK_v);
          return h.wait(10);
        }
        // It walks the shelf, whose far end lies past the view: none in view is no proof it is
        // beaten until he has waited under that end a while for it to walk back in (one shot down
        // bursts where it was).
        if (target) unseen_since_ = -1;
        if (!target && unseen_since_ < 0) unseen_since_ = s.pass();
        if (!target && s.pass() - unseen_since_ < kShelfWatch) {
          walk_to(s, h, kShelfReachRight, 10);
          return h.wait(5);
        }
        if (!target) {
          unseen_since_ = -1;
          h.release_all();
          h.stop(step_ == Step::crawler ? "shelf_shots" : "shelf_bombs");
          step_ = step_ == Step::crawler ? Step::charger : Step::to_the_spikes;
          return h.wait(10);
        }
        // Under it, but not past the room's right edge (x 1280 leads on to the puzzle room): while
        // it stands over the last steps of the shelf he waits for it there.
        if (!walk_to(s, h, std::min(target->x, kShelfReachRight), 10)) return;
        if (std::abs(target->x - s.x()) > 30) return h.wait(10);
        h.press(kUp);
        h.tap(kShoot);
        return h.wait(step_ == Step::crawler ? 43 : 60);
      case Step::to_the_spikes:
        h.release(kUp);
        walk_to(s, h, 920, 4);
        return h.wait(4);
      case Step::back:
        if (s.room() != "house 29+") return h.wait(5);
        // The checkpoint's room shown a moment, as a player would see it before moving on.
        step_ = Step::settled;
        return h.wait(60);
      case Step::settled:
        h.stop("reloaded");
        step_ = Step::done;
        return h.wait(60);
      case Step::done:
        return h.finish();
    }
  }

 private:
  enum class Step { under_shelf, crawler, charger, to_the_spikes, back, settled, done };
  long from_;
  Step step_ = Step::under_shelf;
  long unseen_since_ = -1;
  Tries tries_;
};

class DemoRoute : public SlotRoute {};

TEST_F(DemoRoute, ANewGameWalksTheDemoRoomsToTheDeathScreenAndBack) {
  const RouteScript route = demo_route();
  ShelfAndDeath player(route.now());
  const LiveRun::Result run = play_live(route, player, route.now() + 6000, "");
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  auto stop = [&](const std::string& name) {
    const auto live = run.stops.find(name);
    const auto scripted = route.stops().find(name);
    if (live == run.stops.end() && scripted == route.stops().end()) return Report();
    const auto found = at.find(live != run.stops.end() ? live->second : scripted->second);
    return found == at.end() ? Report() : found->second;
  };
  struct Expected {
    const char* stop;
    const char* room;
    const char* field;
    const char* value;  // the field's value at the stop
  };
  // "move1" is the special state (17 an item's ceremony, 39 a ladder, 1 the wrench), "movestate"
  // the posture (4 hanging from a ledge, 3 a wall jump's flight, 1 crouching), "newpause" the open
  // page (25 the pause menu, 13 the schematic's).
  const Expected expected[] = {
      {"title", "", "frame", "0"},
      {"opening", "house 29+", "frame", "1"},
      {"wrench", "house 29+", "move1", "17"},
      {"checkpoint", "house 29+", "tools", "1,0,0,0,"},
      {"ledge", "house 30+", "movestate", "4"},
      {"wall_jump", "house 30+", "movestate", "3"},
      {"climb", "house 30+", "movestate", "0"},
      {"crawl", "house 31+", "movestate", "1"},
      {"ladder", "house 31+", "move1", "39"},
      {"pool", "house 31+", "water", "1"},
      {"arm_gun", "house 32+", "bullets", "1,1,0,0,"},
      {"wrench_swing", "house 32+", "move1", "1"},
      {"pause", "house 32+", "newpause", "25"},
      {"schematic", "house 32+", "newpause", "13"},
      {"death_screen", "", "frame", "0"},
      // The game after the death is the checkpoint's: the start room, the wrench kept.
      {"reloaded", "house 29+", "tools", "1,0,0,0,"},
  };
  for (const Expected& e : expected) {
    const Report report = stop(e.stop);
    ASSERT_TRUE(report.found()) << e.stop << "\n" << out;
    EXPECT_EQ(report.room(), e.room) << e.stop << ": " << report.line();
    EXPECT_EQ(report.field(e.field), e.value) << e.stop << ": " << report.line();
  }
  // The shelf's crawler falls to the standard shot from the floor below; its charger takes none (it
  // is hurt upright only by the shotgun, missiles and bombs) and falls to a bomb.
  const Report under = stop("under_shelf"), shots = stop("shelf_shots"), bombs = stop("shelf_bombs");
  EXPECT_GT(feet_x(under), 1000) << "under the shelf: " << under.line();
  EXPECT_EQ(under.field("bullet"), "2") << "taking the bombs chooses them: " << under.line();
  EXPECT_EQ(npc_health(under, npc_kind::first_area_charger), kChargerHealth) << under.line();
  EXPECT_GT(npc_health(under, npc_kind::first_area_walker), 0) << under.line();
  EXPECT_EQ(shots.field("bullet"), "1") << shots.line();
  EXPECT_EQ(npc_health(shots, npc_kind::first_area_walker), -1) << "the crawler is shot down: " << shots.line();
  EXPECT_EQ(npc_health(shots, npc_kind::first_area_charger), kChargerHealth) << "no shot hurts the charger: " << shots.line();
  EXPECT_EQ(bombs.field("bullet"), "2") << bombs.line();
  EXPECT_EQ(npc_health(bombs, npc_kind::first_area_charger), -1) << "a bomb takes the charger: " << bombs.line();
  // In the air over the block, and on top of the wall after the climb.
  EXPECT_LT(stop("jump").y(), 500) << stop("jump").line();
  EXPECT_EQ(stop("climb").y(), 340) << stop("climb").line();
  EXPECT_EQ(stop("reloaded").field("tools"), "1,0,0,0,");
  // The schematic's page names the schematic (its record's first number) and says it is new
  // (3704), not the opening's greeting and its follow-up (texts 1 and 2).
  const std::string page = "," + stop("schematic_page").field("texts") + ",";
  for (int id : {demo_rooms::kSchematicName, 3704}) EXPECT_NE(page.find("," + std::to_string(id) + ","), std::string::npos) << page;
  for (const char* id : {",1,", ",2,"}) EXPECT_EQ(page.find(id), std::string::npos) << page;
  // The HUD's body reads as what it is, not as a numbered panel: the badge at the health bar's
  // left end, its light rim above and below the bar (the HUD's origin at 90, 54 of the view).
  const Picture hud(folder() / "checkpoint.png");
  ASSERT_TRUE(hud.full_size());
  for (int y : {39, 69}) {
    const std::array<int, 3> rim = hud.at(90, y);
    EXPECT_GT(std::min({rim[0], rim[1], rim[2]}), 200) << "the badge's rim at 90," << y;
  }
  EXPECT_EQ(frames_set(out), (std::vector<int>{0, 1, 0, 1})) << out;
  EXPECT_TRUE(fs::exists(folder() / "data" / "point")) << "the checkpoint was written";
}

}  // namespace
