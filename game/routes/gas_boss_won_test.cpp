// The gas boss's fight in the second fortress's room "veldraneb" "26+" on the game binary, won as a
// player wins it at the default difficulty: from start point 55 (its ledge, the bombs among the
// bullet kinds: V chooses them), and from a new game that takes the fights room's bombs on its way
// to the storm fortress's door 17, in the same run. The player climbs the planks left of the
// second floor to its blow-blocks, throws bombs up from the kerb that holds them home so that their
// blasts send the blocks sliding right, and swings the wrench while the boss lies beside him after
// a catch. The room loads once a try, and the stops' pictures stay in the build folder
// (demo-route/).
//
// Tried and not kept: a bomb thrown straight at the blocks bounces off them and rolls back out of
// their reach before it goes off, and one thrown from the kerb flies over them; only the bomb
// thrown up, which drops back at the protagonist's feet, sends them.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"

namespace gas_boss_won_test {

using namespace demo_route;

class DemoRouteGas : public SlotRoute {};

constexpr const char* kGasRoom = "veldraneb 26+";

// The fight as a player plays it. On the ledge (x 1850) he walks left past x 1830: the arrival
// walls the room, walks him to x 1568 and starts the fight (his 1100 on the bar); the bombs are
// chosen (V, from a start point's standard shot). Left held to the wall by the planks (x 688), two
// jumps up the planks and a jump to the right land him on the second floor (y 832) left of its kerb; Right
// stands him against the kerb (x 945 or more) that holds the blow-blocks home (x 1000). There he
// throws a bomb up (Up held, C tapped) every 76 passes, a tap of Right first whenever a blast has
// pushed him off the kerb: it drops back at his feet and its blast, two and a half seconds on,
// launches the blocks right and home again. Their slide catches the boss on that floor and throws
// him for 35 % of his 1100; he lies beside the protagonist, on his left, knocked down (his X-eyed
// pose): Left to face him and the wrench (Z) while he lies. A fall off the floor starts the climb
// again; a death's Try Again starts again at the arrival, whose checkpoint the room saves.
class GasBossPlayer : public LivePlayer {
 public:
  long from = 0;
  Tries tries;
  long beaten = -1;
  // Each fall of the bar in the try it came in, and the protagonist's health as the closing scene
  // comes.
  struct Fall {
    int tried;
    long pass;
    double by;
  };
  std::vector<Fall> falls;
  Screen fight_start, on_floor, closing;

  static constexpr int kWallByThePlanks = 696, kKerb = 945;
  static constexpr double kSecondFloor = 832;
  static constexpr long kBombEvery = 76, kAfterTheWin = 800;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (!looking_) {
      h.look(type_id::N_Trastel);
      looking_ = true;
      return;
    }
    if (tries.on_death_screen(s, h)) {
      step_ = Step::ledge;
      bar_ = -1;
      if (tries.out_of_tries()) h.finish();
      return h.wait(5);
    }
    if (!s.in_play() || s.room() != kGasRoom) return h.wait(5);
    if (beaten >= 0) {
      h.release_all();
      if (!closing.in_play() && s.in_scene()) closing = s;
      if (s.pass() >= beaten + kAfterTheWin) h.finish();
      return h.wait(10);
    }
    watch_the_bar(s, h);
    if (beaten >= 0) return;
    fight(s, h);
  }

 private:
  enum class Step { ledge, to_wall, climb, to_kerb, bombs };
  Step step_ = Step::ledge;
  bool looking_ = false;
  long climb_from_ = 0, next_bomb_ = 0, up_until_ = 0, swung_ = -1000;
  double bar_ = -1;

  void watch_the_bar(const Screen& s, Hands& h) {
    const double bar = s.boss_bar();
    if (bar > 0 && !fight_start.in_play() && !s.in_scene()) fight_start = s;
    if (bar >= 0 && bar_ > 0 && bar < bar_) falls.push_back({tries.deaths(), s.pass(), bar_ - bar});
    if (bar == 0 && bar_ > 0) {
      beaten = s.pass();
      h.stop("gas_beaten");
    }
    if (bar >= 0) bar_ = bar;
  }

  bool on_the_floor(const Screen& s) const { return std::abs(s.y() - kSecondFloor) < 8; }

  void fight(const Screen& s, Hands& h) {
    if (step_ == Step::ledge) {
      // Left past the arrival's trigger; its scene walks him in and starts the fight.
      if (s.in_scene()) {
        h.release_all();
        return h.wait(2);
      }
      if (s.boss_bar() <= 0) {
        h.press(kLeft);
        return h.wait(2);
      }
      step_ = Step::to_wall;
    }
    if (step_ == Step::to_wall) {
      if (s.bullet() != 2) {
        h.tap(SDLK_v);
        return h.wait(5);
      }
      if (s.x() > kWallByThePlanks) {
        h.release(kRight);
        h.press(kLeft);
        return h.wait(2);
      }
      h.release(kLeft);
      step_ = Step::climb;
      climb_from_ = s.pass() + 4;
      return h.wait(4);
    }
    if (step_ == Step::climb) {
      // Up the planks: a jump at once, another 40 passes on, and one to the right 40 after that.
      const long t = s.pass() - climb_from_;
      if (t < 80) {
        h.tap(kJump, 14);
        return h.wait_until(climb_from_ + (t < 40 ? 40 : 80));
      }
      if (t < 92) {
        h.press(kRight);
        h.tap(kJump, 14);
        return h.wait_until(climb_from_ + 92);
      }
      h.release(kRight);
      if (t < 130) return h.wait_until(climb_from_ + 130);
      if (!climbed(s)) return;
      step_ = Step::to_kerb;
    }
    if (!on_the_floor(s)) {
      step_ = Step::to_wall;
      return h.wait(2);
    }
    if (step_ == Step::to_kerb) {
      if (s.x() < kKerb) {
        h.press(kRight);
        return h.wait(2);
      }
      h.release(kRight);
      step_ = Step::bombs;
    }
    // Knocked down beside him on his left: the wrench.
    for (const ShownSprite& boss : s.sprites(type_id::N_Trastel)) {
      const bool beside = std::abs(boss.y - kSecondFloor) < 8 && boss.x < s.x() && s.x() - boss.x < 140;
      if (!beside || boss.animation != "Knocked") continue;
      h.release(kUp);
      if (s.pass() > swung_ + 200) h.tap(kLeft, 2);  // a first swing turns him to face the boss
      if (s.pass() > swung_ + 11) {
        h.tap(kWrench, 3);
        swung_ = s.pass();
      }
      return h.wait(1);
    }
    if (s.x() < kKerb) {
      h.tap(kRight, 3);
      return h.wait(4);
    }
    if (s.pass() >= next_bomb_) {
      h.press(kUp);
      h.tap(kShoot, 8);
      next_bomb_ = s.pass() + kBombEvery;
      up_until_ = s.pass() + 14;
      return h.wait(1);
    }
    if (s.pass() >= up_until_) h.release(kUp);
    h.wait(1);
  }

  // After the climb: on the second floor, or back to the wall for another.
  bool climbed(const Screen& s) {
    if (on_the_floor(s)) {
      if (!on_floor.in_play()) on_floor = s;
      return true;
    }
    step_ = Step::to_wall;
    return false;
  }
};

// What the fight shows: the fight begun with his 1100 on the bar and the bombs chosen; in the try
// that won, a catch by the blocks (the bar's fall by 35 % of 1100), the wrench's hits (30 each)
// while he lies, and the bar emptied; the closing scene with the protagonist's health full again;
// the arrival's checkpoint; the win within three tries.
void expect_won(const GasBossPlayer& p, const LiveRun::Result& run) {
  ASSERT_TRUE(p.fight_start.in_play()) << run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
  EXPECT_EQ(p.fight_start.boss_bar(), 1100) << p.fight_start.line();
  ASSERT_TRUE(p.on_floor.in_play()) << "never on the second floor";
  EXPECT_LT(p.on_floor.x(), GasBossPlayer::kKerb) << "up the planks, left of the kerb: " << p.on_floor.line();
  ASSERT_GE(p.beaten, 0) << "the bar never emptied; deaths " << p.tries.deaths();
  EXPECT_LT(p.tries.deaths(), Tries::kTries);
  int catches = 0, swings = 0;
  for (const GasBossPlayer::Fall& f : p.falls) {
    if (f.tried != p.tries.deaths()) continue;
    catches += f.by == 385 || f.by == 425;
    swings += f.by == 30;
  }
  EXPECT_GE(catches, 1) << "the blocks never caught him";
  EXPECT_GE(swings, 3) << "the wrench hurts him as he lies";
  ASSERT_TRUE(p.closing.in_play()) << "no closing scene";
  EXPECT_EQ(p.closing.health(), 100) << p.closing.line();
  EXPECT_TRUE(npcs_in(p.closing.record()).empty() || npcs_in(p.closing.record()).front().kind != 1005) << p.closing.line();
  const size_t arrival = run.log.find("Load ./data\\lvl\\veldraneb\\26+.lvl");
  ASSERT_NE(arrival, std::string::npos);
  EXPECT_NE(run.log.find("Save ./data\\point", arrival), std::string::npos) << "the arrival's checkpoint";
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), kGasRoom), 1 + p.tries.deaths());
}

constexpr long kFightPasses = 24000;

// Start point 55 at the default difficulty: the protagonist on the ledge, the standard shot
// chosen and the bombs among the bullet kinds.
TEST_F(DemoRouteGas, FromItsPointBombsDroppedAtTheKerbSendTheBlowBlocksToCatchHimAndTheWrenchAndBlastsBeatHim) {
  RouteScript r;
  start_at_point(r, 55).stop("gas_ledge");
  GasBossPlayer p;
  p.from = r.now();
  const LiveRun::Result run = play_live(r, p, r.now() + kFightPasses, "gas-");
  const Report ledge = at_stop(reports(run.log), r, "gas_ledge");
  EXPECT_EQ(ledge.room(), kGasRoom) << ledge.line();
  EXPECT_EQ(ledge.field("bullets"), "1,1,1,0,") << "the bombs among the bullet kinds: " << ledge.line();
  expect_won(p, run);
}

// From a new game at the default difficulty: the fights room's bombs taken (and chosen), its door
// 20, the hall's door 19, White's door 17 and the villager's door 11 into the storm fortress
// (veldraneb 5+, at x 200), and right to its door 17 (x 1320), which leads onto the gas boss's
// ledge; the fight won in the same run.
TEST_F(DemoRouteGas, FromANewGameWithTheFightsRoomsBombsTheStormFortresssDoor17LeadsToTheGasBossWhoIsBeaten) {
  RouteScript r;
  to_storm_fortress_with_the_bombs(r);
  through_door_at(r, 200, 1320).stop("gas_ledge");
  GasBossPlayer p;
  p.from = r.now();
  const LiveRun::Result run = play_live(r, p, r.now() + kFightPasses, "gas-walk-");
  const std::map<long, Report> at = reports(run.log);
  const Report bombs = at_stop(at, r, "bombs"), ledge = at_stop(at, r, "gas_ledge");
  EXPECT_EQ(bombs.field("bullets"), "1,1,0,0,") << "the bombs taken: " << bombs.line();
  EXPECT_EQ(bombs.field("bullet"), "2") << "and chosen: " << bombs.line();
  EXPECT_EQ(ledge.room(), kGasRoom) << ledge.line();
  EXPECT_NEAR(feet_x(ledge), 1850, 8) << "on the ledge: " << ledge.line();
  expect_won(p, run);
  std::vector<std::string> rooms = kWithTheBombsToTheStormFortress;
  rooms.insert(rooms.end(), {"veldraneb 5+"});
  for (int tried = 0; tried <= p.tries.deaths(); ++tried) rooms.push_back(kGasRoom);
  std::vector<std::string> loads = room_loads(run.log);
  if (loads.size() > rooms.size()) loads.resize(rooms.size());  // the closing scene's room after
  EXPECT_EQ(loads, rooms);
}

}  // namespace gas_boss_won_test
