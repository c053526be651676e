// The gas boss's fight in the second fortress's room "veldraneb" "26+" on the game binary, from
// start point 55 at the default difficulty (the difficulty page's normal row), as a player starts
// it from the developer page: the point's game stands the protagonist on the ledge the way in comes
// by (x 1850), with the standard shot chosen and the bomb among the bullet kinds. Played with a
// player's keys: the arrival starts the fight, the planks left of the second floor lead up to its
// blow-blocks, and the blocks, the bombs and the wrench beat him. The room loads once for the whole
// run, and the stops' pictures stay in the build folder (demo-route/).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/point_runs.h"
#include "game/routes/support/slot_runs.h"

namespace gas_boss_won_test {

using namespace demo_route;

class DemoRouteGas : public SlotRoute {};

constexpr int kBombs = SDLK_v;

void report(RouteScript& r) { r.at(r.now(), "report"); }

// The boss box of a report ("1005:675@889:832" among the npcs): health and place; none: health -1.
struct Boss {
  double health = -1, x = 0, y = 0;
};
Boss boss_of(const Report& r) {
  const std::optional<ReportedNpc> n = npc_in(r, 1005);
  return n ? Boss{n->health, n->x, n->y} : Boss{};
}

// The passes below count from the Level's first pass: the generator starts again from the route's
// seed 23 passes in, and the walk left begins on the same pass.
constexpr long kSeededAfter = 23;

// From the ledge to the fight's end: walking left past x 1830 walls the room, the arrival walks the
// protagonist to x 1568 and its scene starts the fight (his 1100 on the bar); held Left carries him
// on to the wall by the planks (x 688), two jumps up the planks and a jump to the right land him on
// the second floor at x 908, facing the blow-blocks (their home at x 1000, against a kerb) with
// bombs chosen (V once). A bomb (C held and let go) flies over the kerb into the blocks: its blast
// launches them to the right while the boss dashes along that floor, they catch him and carry him
// out and home again, and there he is thrown for 35 % of his 1100, lying beside the protagonist:
// turned to him, the wrench (Z) hurts him as he lies. Then a bomb every second and a half, at the
// blocks or at him when he comes between, wears the rest away. Nothing of his reaches the second
// floor at x 908: only the gas costs health, a point every two and a half seconds. Beaten, his
// defeat runs its ten seconds and the room's closing scene starts with the protagonist's health
// full again.
//
// The route table's row, at length. The blow-blocks' slide catches him when he stands or runs in
// their way on the second floor; he is thrown for 385 once home again. A wrench swing at a
// bystander's box hurts the bystander.
TEST_F(DemoRouteGas, TheSecondFloorsBlowBlocksCatchHimAndBombsAndTheWrenchBeatHim) {
  RouteScript r;
  start_at_point(r, 55);
  // The walk left begins before the point's keys end (the Level plays from 26 passes before), so its
  // first lines are written at their passes; the stop on the ledge comes as he walks.
  const long level_from = r.now() - kPointLevelPasses, walk_from = level_from + kSeededAfter;
  std::ostringstream walk;
  walk << walk_from - 1 << " report\n" << walk_from << " seed " << kRouteSeed << "\n" << walk_from << " down " << kLeft << "\n";
  r.lines(walk.str());
  r.stop("gas_door").until(walk_from + 230).up(kLeft);
  report(r);
  const long fight = r.now();
  r.hold(kJump, 14).wait(26).hold(kJump, 14).wait(26);
  r.down(kRight).hold(kJump, 14).wait(12).up(kRight).wait(20);
  report(r);
  const long on_floor = r.now();
  r.hold(kBombs, 2).wait(19);
  report(r);
  const long bombs = r.now();
  r.wait(1);
  r.hold(kShoot, 10);
  std::vector<long> watched;
  for (int i = 0; i < 13; ++i) {
    r.wait(i == 5 ? 19 : 20);
    if (i == 5) r.stop("gas_caught");
    report(r);
    watched.push_back(r.now());
  }
  r.hold(kLeft, 2);
  for (int swing = 0; swing < 30; ++swing) r.hold(kWrench, 3).wait(8);
  report(r);
  const long swung = r.now();
  r.hold(kRight, 2);
  for (int bomb = 0; bomb < 52; ++bomb) {
    r.hold(kShoot, 10);
    for (int i = 0; i < 4; ++i) {
      if (bomb == 46 && i == 1) {
        r.wait(19).stop("gas_beaten");
        continue;
      }
      r.wait(20);
      report(r);
      watched.push_back(r.now());
    }
  }
  // The closing scene's cover is black: its stop takes no picture.
  r.wait(210).dump_state();
  report(r);
  const long closing_pass = r.now();
  r.wait(1);
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  auto report_at = [&](long pass) { return at.count(pass) != 0 ? at.at(pass) : Report(); };

  const Report ledge = report_at(walk_from - 1), door = report_at(r.pass_of("gas_door"));
  ASSERT_EQ(door.room(), "veldraneb 26+") << out;
  EXPECT_EQ(ledge.field("at"), "1850,1100") << ledge.line();
  EXPECT_EQ(ledge.field("bullets"), "1,1,1,0,") << ledge.line();
  EXPECT_EQ(ledge.field("bullet"), "1") << "the standard shot: " << ledge.line();
  EXPECT_EQ(report_at(bombs).field("bullet"), "2") << "V chose the bombs: " << report_at(bombs).line();
  EXPECT_EQ(report_at(fight).field("boss_bar"), "1100") << report_at(fight).line();
  EXPECT_EQ(report_at(on_floor).field("at"), "908,832") << report_at(on_floor).line();
  // The catch: from one report to the next his health falls by 35 % of his 1100, and he lies on
  // the second floor by the blocks' home, beside the protagonist.
  bool caught = false;
  double after_throw = 0;
  for (size_t i = 1; i < watched.size() && !caught; ++i) {
    const Boss before = boss_of(report_at(watched[i - 1])), after = boss_of(report_at(watched[i]));
    if (before.health - after.health != 385) continue;
    caught = true;
    after_throw = after.health;
    EXPECT_EQ(after.y, 832) << report_at(watched[i]).line();
    EXPECT_LT(after.x, 1000) << "thrown at the blocks' home: " << report_at(watched[i]).line();
  }
  ASSERT_TRUE(caught) << "no catch cost him 385";
  EXPECT_LT(boss_of(report_at(swung)).health, after_throw) << "the wrench hurts him as he lies: " << report_at(swung).line();
  // Beaten: the bar falls to empty, his box goes, and the closing scene holds the protagonist,
  // whose health is full again; the fight's keys are gone.
  const Report beaten = report_at(r.pass_of("gas_beaten")), closing = report_at(closing_pass);
  EXPECT_EQ(beaten.field("boss_bar"), "0") << beaten.line();
  EXPECT_EQ(boss_of(closing).health, -1) << closing.line();
  EXPECT_EQ(closing.field("cutscene"), "1") << closing.line();
  EXPECT_EQ(closing.field("health"), "100") << closing.line();
  EXPECT_EQ(last_scene_key(out, "me-start"), -1);
  const std::vector<std::string> rooms = room_loads(out);
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "veldraneb 26+"), 1) << out;
}

}  // namespace
