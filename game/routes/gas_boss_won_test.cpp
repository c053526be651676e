// The gas boss's fight in the second fortress's room "veldraneb" "26+" on the game binary, from
// the checkpoint his arrival saved on a new game's walk (route_doors_test.cpp: the fights room's
// bombs taken and chosen, the storm fortress's door 17), continued from the title at the walk's
// default difficulty. Played with a player's keys: the arrival starts the fight again, the planks
// left of the second floor lead up to its blow-blocks, and the blocks, the bombs and the wrench
// beat him. The room loads once for the whole run, and the stops' pictures stay in the build
// folder (demo-route/).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"

namespace gas_boss_won_test {

using namespace demo_route;

class DemoRouteGas : public DoorWalkRoute {};

void report(RouteScript& r) { r.at(r.now(), "report"); }

// The boss box of a report ("1005:675@889:832" among the npcs): health and place; none: health -1.
struct Boss {
  double health = -1, x = 0, y = 0;
};
Boss boss_of(const Report& r) {
  const std::optional<ReportedNpc> n = npc_in(r, 1005);
  return n ? Boss{n->health, n->x, n->y} : Boss{};
}

// From the checkpoint to the fight's end. Continued, the game stands the protagonist on the ledge
// where the walk crossed x 1830, left of it: the arrival walks him to x 1568 again and its scene
// starts the fight (his 1100 on the bar); held Left carries him on to the wall by the planks
// (x 688), two jumps up the planks and a jump to the right land him on the second floor at x 908,
// and a short step right stands him against the kerb (x ~950) that holds the blow-blocks home
// (x 1000), the bombs still chosen from the walk (no V). A bomb thrown straight at the blocks
// bounces off them and rolls back out of their reach before it goes off, and one thrown from the
// kerb flies over them: so he throws it up (Up held, C tapped), it drops back off the floor above
// and lies at his feet, and its blast, its fuse of two and a half seconds later, reaches the
// blocks' left side and launches them to the right. Their slide catches the boss when he stands or
// runs in their way on that floor (here the third bomb's, as he runs left along it); home again,
// they throw him for 35 % of his 1100, and he lies beside the protagonist (on his left) some five
// seconds, where the wrench (Z) hurts him. Then Right and the same bombs again, one every second
// and a third, a tap of Right before each to keep him at the kerb (a blast can push him off it):
// the blasts that reach him take 40, and once he runs along that floor again the blocks catch him
// a second time, which takes the rest. Nothing of his reaches the second floor there: only the gas
// costs health, a point every two and a half seconds. Beaten, his defeat runs its ten seconds and
// the room's closing scene starts with the protagonist's health full again.
//
constexpr int kFirstBombs = 3;
constexpr long kBombsFor = 3300, kClosingBy = 3940;

TEST_F(DemoRouteGas, FromTheWalksArrivalBombsDroppedAtTheKerbSendTheBlowBlocksToCatchHimAndTheWrenchAndBlastsBeatHim) {
  if (!std::filesystem::exists(walk_save(kGasArrivalSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    walk(kStormFortressToTheGasBoss);
    keep_checkpoint(kGasArrivalSave);
  }
  RouteScript r;
  r.until(kContinuedPlayFrom).stop("gas_again").down(kLeft).wait(230).up(kLeft);
  report(r);
  const long fight = r.now();
  r.hold(kJump, 14).wait(26).hold(kJump, 14).wait(26);
  r.down(kRight).hold(kJump, 14).wait(12).up(kRight).wait(20);
  report(r);
  const long on_floor = r.now();
  r.hold(kRight, 12);
  report(r);
  const long at_kerb = r.now();
  // A bomb thrown up: Up held, C tapped; the blocks' trip out and home takes about four seconds.
  auto bomb_up = [&r](long passes) {
    r.hold_with(kUp, 14, kShoot, 2, 8);
    for (long waited = 15; waited + 16 <= passes; waited += 16) {
      r.wait(16);
      report(r);
    }
  };
  std::vector<long> watched;
  auto watch = [&](long from) {
    for (long pass = from; pass < r.now(); ++pass) watched.push_back(pass);
  };
  const long first_bombs = r.now();
  for (int bomb = 0; bomb < kFirstBombs; ++bomb) bomb_up(240);
  watch(first_bombs);
  r.stop("gas_caught");
  r.hold(kLeft, 2);
  for (int swing = 0; swing < 30; ++swing) {
    r.hold(kWrench, 3).wait(8);
    if (swing % 2 == 1) report(r);
  }
  report(r);
  const long swung = r.now();
  r.hold(kRight, 2);
  const long later_bombs = r.now();
  while (r.now() < kContinuedPlayFrom + kBombsFor) {
    r.hold(kRight, 3);
    bomb_up(76);
  }
  watch(later_bombs);
  r.stop("gas_beaten");
  // The closing scene's cover is black: its stop takes no picture.
  r.until(kContinuedPlayFrom + kClosingBy).dump_state();
  report(r);
  const long closing_pass = r.now();
  r.wait(1);
  const std::string out = play_saved(walk_save(kGasArrivalSave), r, "gas-");
  const std::map<long, Report> at = reports(out);
  auto report_at = [&](long pass) { return at.count(pass) != 0 ? at.at(pass) : Report(); };

  const Report again = report_at(r.pass_of("gas_again"));
  ASSERT_EQ(again.room(), "veldraneb 26+") << out;
  EXPECT_EQ(again.field("cutscene"), "1") << "the arrival plays again: " << again.line();
  EXPECT_EQ(again.field("bullets"), "1,1,0,0,") << "the walk's bombs: " << again.line();
  EXPECT_EQ(again.field("bullet"), "2") << "still chosen: " << again.line();
  EXPECT_EQ(report_at(fight).field("boss_bar"), "1100") << report_at(fight).line();
  EXPECT_EQ(report_at(on_floor).field("at"), "908,832") << report_at(on_floor).line();
  EXPECT_GE(feet_x(report_at(at_kerb)), 940) << "against the kerb: " << report_at(at_kerb).line();
  // The catches: from one report to the next his health falls by 35 % of his 1100 (with a
  // blast's 40 when the bomb that launched the blocks caught him too), and he lies on the second
  // floor by the blocks' home, beside the protagonist; the first comes of the first bombs. With
  // less than that left, a catch empties the bar at once (more than a blast and a swing take), his
  // box gone, after he was last seen on that floor.
  std::vector<long> caught;
  double last = 1100;
  Boss seen_last;
  bool emptied = false;
  for (long pass : watched) {
    if (at.count(pass) == 0) continue;
    const Report& seen = at.at(pass);
    const Boss boss = boss_of(seen);
    const bool empty = seen.field("boss_bar") == "0";
    emptied = emptied || empty;
    if (boss.health < 0 && !empty) continue;
    const double left = boss.health < 0 ? 0 : boss.health, fall = last - left;
    last = left;
    if (left == 0 && fall > 70 && fall < 385) {
      caught.push_back(pass);
      EXPECT_EQ(seen_last.y, 832) << "on the blocks' floor before the catch: " << seen.line();
      continue;
    }
    seen_last = boss;
    if (fall != 385 && fall != 425) continue;
    caught.push_back(pass);
    EXPECT_EQ(boss.y, 832) << seen.line();
    EXPECT_LT(boss.x, 1000) << "thrown at the blocks' home: " << seen.line();
  }
  ASSERT_GE(caught.size(), 2u) << "fewer than two catches";
  EXPECT_LT(caught[0], r.pass_of("gas_caught")) << "the first catch came of the first bombs";
  const double lying = boss_of(report_at(r.pass_of("gas_caught"))).health;
  EXPECT_LT(boss_of(report_at(swung)).health, lying) << "the wrench hurts him as he lies: " << report_at(swung).line();
  // Beaten: the bar falls to empty, his box goes, and the closing scene holds the protagonist,
  // whose health is full again; the fight's keys are gone.
  EXPECT_TRUE(emptied) << "the bar never showed empty";
  const Report closing = report_at(closing_pass);
  EXPECT_EQ(boss_of(closing).health, -1) << closing.line();
  EXPECT_EQ(closing.field("cutscene"), "1") << closing.line();
  EXPECT_EQ(closing.field("health"), "100") << closing.line();
  EXPECT_EQ(last_scene_key(out, "me-start"), -1);
  const std::vector<std::string> rooms = room_loads(out);
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "veldraneb 26+"), 1) << out;
}

}  // namespace
