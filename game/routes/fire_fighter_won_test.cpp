// The fire fighter on the game binary (veldraneb 17+), won as a player wins him at the normal
// difficulty within three tries (Try Again starts again at his arrival): from start point 53, where
// the companion is played, and from a new game through the villager's door 11 and the storm
// fortress's door 16, where the protagonist fights him, in the same run. Past x 672 his arrival
// plays, which shuts the arena, shows his bar with his 4000 and saves a checkpoint; beaten, he
// burns, sinks and blows up the gates, and the game saves again. Each player reads what is drawn
// and answers: the companion aims her shot up at his perch, level otherwise, and like the
// protagonist jumps his flat shot and steps out of a dive's fall; the protagonist
// (support/fights/fire_fight.h) keeps short of him, off the bolts and out of the platforms' slide,
// jumps his wall kick and his flat shot, and steps out of a dive's fall. The stops' pictures stay
// in the build folder (demo-route/).
//
// His grabs, dives and flat shots cost the companion 8.5 each at the normal difficulty: stood at the
// wall through them she lost three tries at some seeds (his dives following her x there, his flat
// shot from his far perch reaching the wall within its band).
// Tried and not kept: the protagonist following him 140 px short died three times at the normal
// difficulty (a stop that overran onto the bolts, the platforms' slide carrying him there, the flat
// shot at the far wall, the dives' fire); standing at the arena's left wall and firing while the
// fire fighter came near took seven to eleven minutes (once not beaten after eleven); firing all
// the time, near or not, left him with 340 of his 4000 after eleven minutes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/fights/fire_fight.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/door_walk.h"

namespace fire_fighter_won_test {

using namespace demo_route;

class DemoRouteFortress : public SlotRoute {};

constexpr int kFireFighter = 1005;

// The companion from start point 53: once his arrival has let her go, Left half a second to the
// arena's left wall (x 672) and Right tapped to face him; then a shot about once a second: C to
// aim (her aim, a line of dots), then Up held a fifth of a second where he perches high on the
// right (above y 400), or else Right tapped to bring the aim level (a new aim keeps the last one's
// angle until she moves or a direction steers it), and C again to fire. Her shot, the rocket
// blast, throws him back while he does not burn: from the left platform onto the electrified
// floor in the arena's middle, whose shock costs him a fifth of his 4000 at once. No aim begins
// while he hangs above the view or fires from his far perch; between aims she answers what the
// protagonist answers alike (`FireFightDodges`): in the flat shot's band she stands and jumps as
// it nears, and as a dive falls over her she walks 120 px right of its x and back to the wall
// once its fire is down.
class CompanionAgainstTheFireFighter : public FireFightDodges {
 public:
  long first_raised = -1;
  Screen at_the_wall;
  static constexpr double kPerchBelow = 400, kWall = 680, kAside = 120;

 protected:
  void fight(const Screen& s, Hands& h, const std::optional<ShownSprite>& him) override {
    const long now = s.pass();
    if (him) note_shots(s, *him);
    if (him && falls_from_above(s, *him)) {
      fall_at_ = him->x;
      fall_until_ = now + kFallMarked;
    }
    if (aim_from_ < 0) {
      if (under_the_flat_shot(s, h)) return;
      h.release(kJump);
      // Out of a dive's fall and its fire, to the right (the wall at her back), and back after.
      if (now < fall_until_) {
        at_wall_ = false;
        to_wall_from_ = -1;
        h.walk(std::abs(s.x() - fall_at_) < kAside ? kRight : 0);
        return h.wait(1);
      }
    }
    if (!at_wall_) {
      if (to_wall_from_ < 0) {
        to_wall_from_ = now;
        h.walk(kLeft);
      }
      if (now < to_wall_from_ + 30) return h.wait(2);
      h.walk(0);
      h.tap(kRight);
      at_wall_ = true;
      if (!at_the_wall.in_play()) at_the_wall = s;
      next_ = now + 5;
      return h.wait(5);
    }
    if (aim_from_ < 0) {
      // No aim while he hangs above the view or fires from his perch: she must be free to move.
      const bool hangs = him && (him->y < 0 || him->animation == "Up");
      if (now < next_ || hangs || now < first_shot_ + kBetweenShots || now < flat_shot_ + kFlatShotFlies) return h.wait(2);
      h.tap(kShoot);
      aim_from_ = now;
      raised_ = him && him->y < kPerchBelow;
      if (raised_ && first_raised < 0) first_raised = now;
      return h.wait(7);
    }
    if (!steered_) {
      steered_ = true;
      if (raised_) {
        h.press(kUp);
        return h.wait(11);
      }
      h.tap(kRight);
      return h.wait(6);
    }
    h.release(kUp);
    h.tap(kShoot);
    aim_from_ = -1;
    steered_ = false;
    next_ = now + 36;
    h.wait(1);
  }
  void restart() override {
    at_wall_ = false;
    to_wall_from_ = aim_from_ = -1;
    steered_ = false;
    fall_until_ = -1;
    forget_shots();
  }

 private:
  bool at_wall_ = false, raised_ = false, steered_ = false;
  long to_wall_from_ = -1, aim_from_ = -1, next_ = 0, fall_until_ = -1;
  double fall_at_ = 0;
};

// The checkpoints a run saved after the line `from` of its log.
long checkpoints_after(const std::string& log, const std::string& from) {
  long n = 0;
  const std::string save = "Save ./data\\point";
  for (size_t at = log.find(save, log.find(from)); at != std::string::npos; at = log.find(save, at + 1)) ++n;
  return n;
}

// The win as the game shows it: the bar emptied within three tries, and once his death's end has
// played, his bar and his box gone from the room, the controls handed back, and a checkpoint saved
// since the arrival's (the room saves at the arrival of every try).
void expect_won(const FireFightWatch& p, const LiveRun::Result& run) {
  ASSERT_TRUE(p.fight_start.in_play()) << run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
  EXPECT_EQ(p.fight_start.boss_bar(), 4000) << p.fight_start.line();
  ASSERT_GE(p.beaten, 0) << "the bar never emptied; deaths " << p.tries.deaths();
  EXPECT_LT(p.tries.deaths(), Tries::kTries);
  const Screen& won = p.after_the_end;
  ASSERT_TRUE(won.in_play()) << "his death's end never came";
  EXPECT_EQ(won.room(), kFireRoom) << won.line();
  EXPECT_EQ(won.boss_bar(), -1) << won.line();
  for (const ReportedNpc& n : npcs_in(won.record())) EXPECT_NE(n.kind, kFireFighter) << won.line();
  EXPECT_GT(won.health(), 0) << won.line();
  EXPECT_NE(won.record().field("cutscene"), "1") << "the death's end hands back the controls: " << won.line();
  EXPECT_GE(checkpoints_after(run.log, "Load ./data\\lvl\\veldraneb\\17+.lvl"), 2 + p.tries.deaths())
      << "a checkpoint at each arrival and one at his death's end";
}

constexpr long kFightPasses = 40000, kProtagonistsTry = 35000;

// From start point 53 at the normal difficulty, the companion played, within three tries: at the
// wall she faces him, and her level shots land on him on the floor (y 576, or thrown
// up off it) also after raised ones.
TEST_F(DemoRouteFortress, TheCompanionsShotsAimedByWhereHeStandsBeatTheFireFighterAtTheNormalDifficulty) {
  RouteScript r;
  start_at_point(r, 53, Difficulty::normal);
  r.stop("fire_entrance");
  CompanionAgainstTheFireFighter p;
  p.from = r.now();
  const LiveRun::Result run = play_live(r, p, r.now() + kFightPasses, "fire_");
  const Report entrance = at_stop(reports(run.log), r, "fire_entrance");
  ASSERT_EQ(entrance.room(), kFireRoom) << entrance.line();
  EXPECT_EQ(entrance.field("character"), "1") << "the companion: " << entrance.line();
  expect_won(p, run);
  EXPECT_LE(p.at_the_wall.x(), 680) << "at the arena's left wall (x 672): " << p.at_the_wall.line();
  double biggest = 0;
  int floor_hits = 0;
  for (const FireFightWatch::Fall& f : p.falls) {
    biggest = std::max(biggest, f.from - f.to);
    floor_hits += p.first_raised >= 0 && f.pass > p.first_raised && f.his_y >= CompanionAgainstTheFireFighter::kPerchBelow;
  }
  // A throw onto the electrified floor takes 800 at once (most runs see one); nothing takes more
  // than that and the shot that threw him there.
  EXPECT_LE(biggest, 1000);
  EXPECT_GE(floor_hits, 5) << "after a raised shot the level ones flew over him";
  const std::vector<std::string> loads = room_loads(run.log);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), kFireRoom), 1 + p.tries.deaths()) << "the room loaded again";
}

// From a new game at the difficulty named on its page: the wrench, the start room's door 1, the
// sixth room's door 2, and the villager's door at `door_x`, Down there (the next room's arrival has
// played `kThroughADoor` passes later).
RouteScript& through_the_villagers_door_at(RouteScript& r, int door_x, Difficulty difficulty) {
  take_the_wrench(r, difficulty);
  r.hold(kRight, passes_to_walk(kWrenchZoneX, 1000)).wait(10).tap(kDown).until(kInSixthRoom);
  r.hold(kRight, passes_to_walk(120, 1170)).wait(10).tap(kDown).until(kInVillagersRoom);
  return r.hold(kRight, passes_to_walk(120, door_x)).wait(8).tap(kDown);
}

// From a new game at the normal difficulty: the villager's door 11 into the storm fortress (at x
// 200), right to its door 16 (x 1200) into the fire fighter's room, where the protagonist is played
// (the companion takes his place only in the story the start point resumes); the arrival walks him
// in and shuts the arena; the fight won within three tries in the same run, a try taking up to some
// 35000 passes.
TEST_F(DemoRouteFortress, FromANewGameAtTheNormalDifficultyTheProtagonistsShotsBeatTheFireFighterWithinThreeTries) {
  RouteScript r;
  through_the_villagers_door_at(r, villagers_room_door::kStormFortress, Difficulty::normal).wait(kThroughADoor);
  r.stop("fortress").hold(kRight, passes_to_walk(200, 1200)).wait(30).tap(kDown);
  ProtagonistAgainstTheFireFighter p;
  p.from = r.now();
  const LiveRun::Result run = play_live(r, p, r.now() + Tries::kTries * kProtagonistsTry, "fire-walk-");
  const std::map<long, Report> at = reports(run.log);
  EXPECT_EQ(at_stop(at, r, "difficulty").field("row"), "1") << "the normal row: " << at_stop(at, r, "difficulty").line();
  EXPECT_EQ(at_stop(at, r, "fortress").room(), "veldraneb 5+") << at_stop(at, r, "fortress").line();
  expect_won(p, run);
  EXPECT_EQ(p.fight_start.record().field("character"), "0") << "the protagonist: " << p.fight_start.line();
  EXPECT_EQ(p.fight_start.record().field("bullets"), "1,0,0,0,") << "the arm gun's standard shot alone: " << p.fight_start.line();
  for (const FireFightWatch::Fall& f : p.falls) {
    EXPECT_EQ(std::fmod(f.from - f.to, 10), 0) << "10 a hit, at pass " << f.pass;
    EXPECT_LE(f.from - f.to, 20) << "no throw onto the electrified floor, at pass " << f.pass;
  }
  std::vector<std::string> rooms = {"house 29+", "house 34+", "house 40+", "veldraneb 5+"};
  for (int tried = 0; tried <= p.tries.deaths(); ++tried) rooms.push_back(kFireRoom);
  EXPECT_EQ(room_loads(run.log), rooms);
}

}  // namespace fire_fighter_won_test
