#pragma once
// The section boss's sand pit "veldrane" "50+" (start point 43, or the first fortress's door 11),
// its fight at Relaxed played as a player plays it through the lockstep channel (live_play.h), by
// what the screen shows (the boss bar, the scene, his own place), and what a won sand pit shows in
// the run's reports and stops.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "runtime/scene/numbers.h"

namespace demo_route {

namespace sand_pit {
// The sand pit "50+": start point 43 and the fortress's door 11 bring him in at its door (x 200);
// walking right past x 488 saves the checkpoint and starts the scene, which walks him to x 580 and
// hands over to the section boss (1500 on the bar).
inline constexpr int kDoor = 200, kSceneFrom = 488, kWalkIn = 580, kFloor = 638;
inline constexpr double kBossBar = 1500;
// The arm gun's standard shot (C) aims by itself: one tapped every quarter second.
inline constexpr long kShotEvery = 15;
// A key pressed on the room's first passes, while it places him, is not taken: true once they
// are over (`first_seen` keeps the first pass seen).
inline bool placed(const Screen& s, long& first_seen) {
  if (first_seen < 0) first_seen = s.pass();
  return s.pass() - first_seen >= 30;
}
// The boss bar's values as they changed, and the passes they showed from.
inline void keep_bar(const Screen& s, std::vector<std::pair<long, double>>& bars) {
  const double bar = s.boss_bar();
  if (bar > 0 && (bars.empty() || bars.back().second != bar)) bars.emplace_back(s.pass(), bar);
}
// Once the scene has let go with the bar up, the fight starts: its pass kept, its stop taken.
inline bool handed_over(const Screen& s, Hands& h, bool bar_up, long& fight_from) {
  if (s.in_scene() || !bar_up) return false;
  fight_from = s.pass();
  h.stop("sand_pit_fight");
  return true;
}
// The bar gone with him alive: the fight is won, his keys let go.
inline bool beaten(const Screen& s, Hands& h, double bar) {
  if (bar > 0 || s.health() <= 0) return false;
  h.release_all();
  return true;
}
}  // namespace sand_pit

// The sand pit's fight at Relaxed (the boss's blows cost no health there, and it grabs nowhere):
// right past x 488 to its scene, and once the scene has handed over (the bar up, no scene) C tapped
// every quarter second wherever its punches throw him, until the bar is gone.
class SandPitFight {
 public:
  bool won() const { return won_; }
  long fight_from() const { return fight_from_; }
  const std::vector<std::pair<long, double>>& bars() const { return bars_; }
  bool play(const Screen& s, Hands& h) {
    namespace sp = sand_pit;
    if (won_) return true;
    if (!s.in_play() || s.room() != "veldrane 50+") return h.wait(5), false;
    const double bar = s.boss_bar();
    sp::keep_bar(s, bars_);
    switch (phase_) {
      case Phase::walk_in:
        if (!sp::placed(s, first_seen_)) return h.wait(5), false;
        if (s.in_scene() && s.x() < sp::kSceneFrom) return h.wait(5), false;
        if (s.x() <= sp::kSceneFrom + 10) {
          h.press(kRight);
          return h.wait(1), false;
        }
        h.release(kRight);
        phase_ = Phase::scene;
        return h.wait(5), false;
      case Phase::scene:
        if (!sp::handed_over(s, h, !bars_.empty(), fight_from_)) return h.wait(5), false;
        phase_ = Phase::fight;
        return h.wait(1), false;
      case Phase::fight:
        if (sp::beaten(s, h, bar)) return won_ = true;
        if (s.pass() - shot_at_ >= sp::kShotEvery) {
          h.tap(kShoot, 4);
          shot_at_ = s.pass();
        }
        return h.wait(1), false;
    }
    return false;
  }

 private:
  enum class Phase { walk_in, scene, fight };
  Phase phase_ = Phase::walk_in;
  long shot_at_ = -100, fight_from_ = -1, first_seen_ = -1;
  bool won_ = false;
  std::vector<std::pair<long, double>> bars_;
};

// The sand pit's fight at Relaxed played to its win and on: once the bar is gone, five seconds
// for the body's fall and its scene, then Right held for a second. From the fight's start a report
// every 10 passes and a dump of the game's state every 30, for the checks (expect_sand_pit_won).
class SandPitToItsEnd {
 public:
  const SandPitFight& fight() const { return fight_; }
  long won_at() const { return won_at_; }
  // True once the walk after the scene is done (its stop taken).
  bool play(const Screen& s, Hands& h) {
    if (phase_ == 3) return true;
    if (fight_.fight_from() >= 0 && s.pass() >= next_report_) {
      h.report();
      next_report_ = s.pass() + 10;
      if (s.pass() >= next_state_) {
        h.dump_state();
        next_state_ = s.pass() + 30;
      }
    }
    if (!fight_.won()) {
      if (fight_.play(s, h)) {
        won_at_ = s.pass();
        h.wait(1);
      }
      return false;
    }
    if (phase_ == 0) {
      if (s.pass() < won_at_ + 300) return h.wait(std::min<long>(10, won_at_ + 300 - s.pass())), false;
      h.stop("sand_pit_beaten");
      h.dump_state();
      h.press(kRight);
      phase_ = 1;
      since_ = s.pass();
      return h.wait(1), false;
    }
    if (phase_ == 1) {
      if (s.pass() < since_ + 60) return h.wait(std::min<long>(10, since_ + 60 - s.pass())), false;
      h.release(kRight);
      h.stop("sand_pit_walked");
      phase_ = 2;
      return h.wait(5), false;
    }
    phase_ = 3;
    return true;
  }

 private:
  SandPitFight fight_;
  int phase_ = 0;
  long won_at_ = -1, since_ = 0, next_report_ = 0, next_state_ = 0;
};

// Whether one dump of the scene variables ("state") in a log holds every one of `entries`
// (" key=value ").
inline bool sand_pit_dump_holds(const std::string& log, const std::vector<std::string>& entries) {
  const std::string marker = "Game state, scene variables:";
  for (size_t line = log.find(marker); line != std::string::npos; line = log.find(marker, line + 1)) {
    const std::string dump = log.substr(line + marker.size(), log.find('\n', line) - line - marker.size()) + " ";
    if (std::all_of(entries.begin(), entries.end(), [&](const std::string& e) { return dump.find(e) != std::string::npos; })) {
      return true;
    }
  }
  return false;
}

// What a won sand pit shows, from the run's reports and stops: the scene's walk to x 580 and the
// boss's 1500; the bar that follows its box and only falls, a shot's 10 at a time; his health kept
// (Relaxed: no grab, blows cost nothing); the body's fall, whose landing starts cutscene 2, and the
// beaten boss's box and bar gone with the fight's keys; and his walk on in the same room.
inline void expect_sand_pit_won(const LiveRun::Result& run, const SandPitToItsEnd& player) {
  namespace sp = sand_pit;
  constexpr int kBoss = 5002;
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) {
    return live_stop(run, at, name);
  };
  ASSERT_TRUE(player.fight().won()) << "the bar never went; last pass " << run.last_pass;
  const Report fight = stop("sand_pit_fight");
  EXPECT_EQ(fight.field("at"), std::to_string(sp::kWalkIn) + "," + std::to_string(sp::kFloor)) << "the scene's walk: " << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "1500") << fight.line();
  EXPECT_EQ(npc_health(fight, kBoss), sp::kBossBar) << fight.line();
  double before = sp::kBossBar, lowest_health = 100;
  bool scene_after_defeat = false;
  for (const auto& [pass, report] : at) {
    if (pass < player.fight().fight_from()) continue;
    EXPECT_EQ(report.room(), "veldrane 50+") << report.line();
    lowest_health = std::min(lowest_health, std::atof(report.field("health").c_str()));
    const double boss = npc_health(report, kBoss);
    if (boss <= 0) {
      scene_after_defeat = scene_after_defeat || report.in_scene();
      continue;
    }
    EXPECT_EQ(std::atof(report.field("boss_bar").c_str()), boss) << report.line();
    EXPECT_LE(boss, before) << report.line();
    EXPECT_EQ(std::fmod(sp::kBossBar - boss, 10), 0) << "10 a shot: " << report.line();
    before = boss;
  }
  EXPECT_EQ(lowest_health, 100) << "the relaxed mode keeps his health";
  EXPECT_TRUE(scene_after_defeat) << "a scene runs once the boss is down";
  const Report beaten = stop("sand_pit_beaten"), walked = stop("sand_pit_walked");
  ASSERT_TRUE(walked.found()) << run.log;
  EXPECT_EQ(npc_health(beaten, kBoss), -1) << "the beaten boss's box is gone: " << beaten.line();
  EXPECT_EQ(beaten.field("boss_bar"), "none") << beaten.line();
  EXPECT_EQ(last_scene_key(run.log, "black_death"), 1) << "the body has landed";
  EXPECT_TRUE(sand_pit_dump_holds(run.log, {" black_death=1 ", " cutscene_no=2 "})) << "its landing starts cutscene 2";
  EXPECT_EQ(last_scene_key(run.log, "black_start"), -1) << "the fight's keys are cleared";
  EXPECT_EQ(walked.room(), "veldrane 50+") << walked.line();
  EXPECT_GT(feet_x(walked), feet_x(beaten)) << "he walks again after the scene: " << walked.line();
}

}  // namespace demo_route
