// The fire fighter on the game binary (veldraneb 17+), won as a player wins him: from start point
// 53 at the normal difficulty, where the companion is played, within three tries (Try Again starts
// again at his arrival), and from a new game at Relaxed (the difficulty page's first row) through
// the villager's door 11 and the storm fortress's door 16, where the protagonist fights him, in the
// same run. Past x 672 his arrival plays, which shuts the arena, shows his bar with his 4000 and
// saves a checkpoint; beaten, he burns, sinks and blows up the gates, and the game saves again.
// Each player reads where he is and answers: the companion aims her shot up at his perch, level
// otherwise; the protagonist follows him and fires while he is within the gun's reach. The stops'
// pictures stay in the build folder (demo-route/).
//
// His grabs and dives cost the companion 8.5 each at the normal difficulty, and may end a try.
// Tried and not kept: at the default difficulty the protagonist following him died three times (his
// grabs cost 6 to 17); the protagonist standing at the arena's left wall and firing while the fire
// fighter came near took seven to eleven minutes (once not beaten after eleven); firing all the
// time, near or not, left him with 340 of his 4000 after eleven minutes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/play/live_play.h"

namespace fire_fighter_won_test {

using namespace demo_route;

class DemoRouteFortress : public SlotRoute {};

constexpr const char* kFireRoom = "veldraneb 17+";
constexpr int kFireFighter = 1005;

// What both fights record for the test's checks: his bar's falls (with where he stood), the
// fight's first screen, and the room once his death's end has played.
class FireFightWatch : public LivePlayer {
 public:
  struct Fall {
    long pass;
    double from, to, his_y;
  };
  long from = 0;
  Tries tries;
  long beaten = -1;
  std::vector<Fall> falls;
  Screen fight_start, after_the_end;
  double lowest_health = 100;
  // His death: the flight (2 s), the explosions (about 4 s) and the sinking (about 8.5 s).
  static constexpr long kDeathsEnd = 1000, kDeathsEndAtMost = 2500;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (!looking_) {
      h.look(type_id::N_Bluvanek);
      looking_ = true;
      return;
    }
    if (tries.on_death_screen(s, h)) {
      bar_ = -1;
      restart();
      if (tries.out_of_tries()) h.finish();
      return h.wait(5);
    }
    if (!s.in_play() || s.room() != kFireRoom) return h.wait(5);
    if (beaten >= 0) {
      h.release_all();
      if (after_the_end.in_play()) return h.finish();
      // Once the death's end has played and its scene handed back the controls (or a while on).
      const bool handed_back = !s.in_scene() || s.pass() >= beaten + kDeathsEndAtMost;
      if (s.pass() >= beaten + kDeathsEnd && handed_back) {
        after_the_end = s;
        h.stop("fire_beaten");
        return h.wait(5);
      }
      return h.wait(10);
    }
    lowest_health = std::min(lowest_health, s.health());
    const double bar = s.boss_bar();
    const std::vector<ShownSprite> him = s.sprites(type_id::N_Bluvanek);
    if (bar >= 0 && bar_ > 0 && bar < bar_) falls.push_back({s.pass(), bar_, bar, him.empty() ? -1 : him.front().y});
    if (bar > 0 && !fight_start.in_play() && !s.in_scene()) {
      fight_start = s;
      h.stop("fire_fight");
    }
    // Emptied, or gone from the screen at once as his death begins (not hers: a bar gone with her
    // health is the death screen coming).
    if (bar <= 0 && bar_ > 0 && s.health() > 0) {
      beaten = s.pass();
      return;
    }
    if (bar >= 0) bar_ = bar;
    if (bar <= 0 || s.in_scene()) {
      h.release_all();
      return h.wait(2);
    }
    fight(s, h, him.empty() ? std::nullopt : std::optional<ShownSprite>(him.front()));
  }

 protected:
  // A pass of the fight, with where he is drawn (none while he is not in the view).
  virtual void fight(const Screen& s, Hands& h, const std::optional<ShownSprite>& him) = 0;
  virtual void restart() {}

 private:
  bool looking_ = false;
  double bar_ = -1;
};

// The companion from start point 53: once his arrival has let her go, Left half a second to the
// arena's left wall (x 672) and Right tapped to face him; then a shot about once a second: C to
// aim (her aim, a line of dots), then Up held a fifth of a second where he perches high on the
// right (above y 400), or else Right tapped to bring the aim level (a new aim keeps the last one's
// angle until she moves or a direction steers it), and C again to fire. Her shot, the rocket
// blast, throws him back while he does not burn: from the left platform onto the electrified
// floor in the arena's middle, whose shock costs him a fifth of his 4000 at once.
class CompanionAgainstTheFireFighter : public FireFightWatch {
 public:
  long first_raised = -1;
  Screen at_the_wall;
  static constexpr double kPerchBelow = 400;

 protected:
  void fight(const Screen& s, Hands& h, const std::optional<ShownSprite>& him) override {
    if (!at_wall_) {
      if (to_wall_from_ < 0) {
        to_wall_from_ = s.pass();
        h.press(kLeft);
        return h.wait(30);
      }
      h.release(kLeft);
      h.tap(kRight);
      at_wall_ = true;
      at_the_wall = s;
      next_ = s.pass() + 5;
      return h.wait(5);
    }
    if (aim_from_ < 0) {
      if (s.pass() < next_) return h.wait_until(next_);
      h.tap(kShoot);
      aim_from_ = s.pass();
      raised_ = him && him->y < kPerchBelow;
      if (raised_ && first_raised < 0) first_raised = s.pass();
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
    next_ = s.pass() + 36;
    h.wait(1);
  }
  void restart() override {
    at_wall_ = false;
    to_wall_from_ = aim_from_ = -1;
    steered_ = false;
  }

 private:
  bool at_wall_ = false, raised_ = false, steered_ = false;
  long to_wall_from_ = -1, aim_from_ = -1, next_ = 0;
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

constexpr long kFightPasses = 40000;

// From start point 53 at the normal difficulty, the companion played, within three tries: at the
// wall she faces him, and her level shots land on him on the floor (y 576) also after raised ones.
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
    floor_hits += p.first_raised >= 0 && f.pass > p.first_raised && f.his_y == 576;
  }
  // A throw onto the electrified floor takes 800 at once (most runs see one); nothing takes more
  // than that and the shot that threw him there.
  EXPECT_LE(biggest, 1000);
  EXPECT_GE(floor_hits, 5) << "after a raised shot the level ones flew over him";
  const std::vector<std::string> loads = room_loads(run.log);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), kFireRoom), 1 + p.tries.deaths()) << "the room loaded again";
}

// The protagonist from the walk: the arm gun's standard shot alone, 10 a hit, which cannot throw
// him onto the electrified floor. Right or Left held to stand some 140 px short of him on his
// nearer side (within the arena, x 680 to 1900), and C tapped fifteen times a second while he is
// within 400 px: the gun aims by itself. In the relaxed mode nothing of his costs health.
class ProtagonistAgainstTheFireFighter : public FireFightWatch {
 public:
  static constexpr double kShortOfHim = 140, kReach = 400;

 protected:
  void fight(const Screen& s, Hands& h, const std::optional<ShownSprite>& him) override {
    if (!him) {
      h.release_all();
      return h.wait(4);
    }
    walk_to(s, h, std::clamp(him->x + (s.x() < him->x ? -kShortOfHim : kShortOfHim), 680.0, 1900.0), 40);
    if (std::abs(him->x - s.x()) < kReach) h.tap(kShoot);
    h.wait(4);
  }
};

// From a new game at the difficulty named on its page: the wrench, the start room's door 1, the
// sixth room's door 2, and the villager's door at `door_x`, Down there (the next room's arrival has
// played `kThroughADoor` passes later).
RouteScript& through_the_villagers_door_at(RouteScript& r, int door_x, Difficulty difficulty) {
  take_the_wrench(r, difficulty);
  r.hold(kRight, passes_to_walk(kWrenchZoneX, 1000)).wait(10).tap(kDown).until(kInSixthRoom);
  r.hold(kRight, passes_to_walk(120, 1170)).wait(10).tap(kDown).until(kInVillagersRoom);
  return r.hold(kRight, passes_to_walk(120, door_x)).wait(8).tap(kDown);
}

// From a new game at Relaxed (Up on its difficulty page): the villager's door 11 into the storm
// fortress (at x 200), right to its door 16 (x 1200) into the fire fighter's room, where the
// protagonist is played (the companion takes his place only in the story the start point
// resumes); the arrival walks him in and shuts the arena; the fight won in the same run.
TEST_F(DemoRouteFortress, FromANewGameAtRelaxedTheProtagonistFollowsTheFireFighterAndHisShotsBeatHim) {
  RouteScript r;
  through_the_villagers_door_at(r, villagers_room_door::kStormFortress, Difficulty::relaxed).wait(kThroughADoor);
  r.stop("fortress").hold(kRight, passes_to_walk(200, 1200)).wait(30).tap(kDown);
  ProtagonistAgainstTheFireFighter p;
  p.from = r.now();
  const LiveRun::Result run = play_live(r, p, r.now() + kFightPasses, "fire-walk-");
  const std::map<long, Report> at = reports(run.log);
  EXPECT_EQ(at_stop(at, r, "difficulty").field("row"), "0") << "the relaxed row: " << at_stop(at, r, "difficulty").line();
  EXPECT_EQ(at_stop(at, r, "fortress").room(), "veldraneb 5+") << at_stop(at, r, "fortress").line();
  expect_won(p, run);
  EXPECT_EQ(p.fight_start.record().field("character"), "0") << "the protagonist: " << p.fight_start.line();
  EXPECT_EQ(p.fight_start.record().field("bullets"), "1,0,0,0,") << "the arm gun's standard shot alone: " << p.fight_start.line();
  for (const FireFightWatch::Fall& f : p.falls) {
    EXPECT_EQ(std::fmod(f.from - f.to, 10), 0) << "10 a hit, at pass " << f.pass;
    EXPECT_LE(f.from - f.to, 20) << "no throw onto the electrified floor, at pass " << f.pass;
  }
  EXPECT_EQ(p.lowest_health, 100) << "nothing of his costs health when relaxed";
  std::vector<std::string> rooms = {"house 29+", "house 34+", "house 40+", "veldraneb 5+"};
  for (int tried = 0; tried <= p.tries.deaths(); ++tried) rooms.push_back(kFireRoom);
  EXPECT_EQ(room_loads(run.log), rooms);
}

}  // namespace fire_fighter_won_test
