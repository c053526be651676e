#pragma once
// The first fortress's rooms played as a player plays them, through the lockstep channel
// (live_play.h): the walk from a new game by the doors a player takes (looking where he stands,
// not counting passes), the fortress "veldrane" "31+" crossed past its soldiers to the save statue
// and door 10, the blocker's fight in its arena "33+", and the section boss's sand pit "50+". Each
// player answers only what the screen shows: the protagonist's place and pose, the sprites of the
// enemies and their shots, the boss bar, the pages.

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/live_play.h"
#include "game/routes/support/point_runs.h"

namespace demo_route {

// A step of a walk by doors: in `room` (as the screen names it), walk to `x`, then press Down
// there (a door, an item zone, a statue) or not; `stop` names the picture taken there, as he stands.
struct FortressWalkStep {
  const char* room;
  int x;
  bool down = true;
  const char* stop = nullptr;
};

// From a new game's start room: the wrench's item zone (x 760), the start room's door 1 (x 1000),
// the sixth room's door 2 (x 1170): the villager's room "40+", at its door 2 (x 120).
inline std::vector<FortressWalkStep> steps_to_the_villagers_room() {
  return {{"house 29+", 760}, {"house 29+", 1000}, {"house 34+", 1170}};
}

// On from the villager's room to its door at `x` (x 280: the first fortress; x 1080: the city).
inline std::vector<FortressWalkStep> steps_through_the_villagers_door(int x, const char* stop = nullptr) {
  std::vector<FortressWalkStep> steps = steps_to_the_villagers_room();
  steps.push_back({"house 40+", x, true, stop});
  return steps;
}

// On from the villager's room to its door 10 (x 1080), the city's room "15+" at its door (x 3200),
// the usurper's item zone there (x 3330, whose ceremony hands the bullet over and chooses it), and
// back by the city's door to the villager's door 9 (x 280): the first fortress, at x 120.
inline std::vector<FortressWalkStep> steps_to_the_fortress_with_the_usurper() {
  std::vector<FortressWalkStep> steps = steps_to_the_villagers_room();
  steps.push_back({"house 40+", 1080, true, "city"});
  steps.push_back({"city 15+", 3330, true, "usurper_zone"});
  steps.push_back({"city 15+", 3200, true, "usurper_taken"});
  steps.push_back({"house 40+", 280, true, "villager_back"});
  return steps;
}

// A walk of such steps, each begun once the room shows in play with no scene or page over it.
class FortressWalk {
 public:
  explicit FortressWalk(std::vector<FortressWalkStep> steps) : steps_(std::move(steps)) {}
  bool done() const { return next_ >= steps_.size(); }
  // The pass each step began (its stop's pass is the next one).
  const std::vector<long>& begun() const { return begun_; }
  // Plays the walk; true once its last step is taken.
  bool play(const Screen& s, Hands& h) {
    if (done()) return true;
    const FortressWalkStep& step = steps_[next_];
    if (!s.in_play() || s.room() != step.room || s.field("cutscene") != "-1" || s.field("newpause") != "0") {
      h.release(kLeft);
      h.release(kRight);
      walking_ = true;
      h.wait(5);
      return false;
    }
    if (begun_.size() == next_) begun_.push_back(s.pass());
    if (walking_) {
      if (walk_to(s, h, step.x, 6)) {
        walking_ = false;
        settled_from_ = s.pass();
      }
      h.wait(1);
      return false;
    }
    // He slides a few pixels once let go: stood still, Down where he stands.
    if (s.pass() - settled_from_ < 6) return h.wait(1), false;
    if (std::abs(s.x() - step.x) > 10) {
      walking_ = true;
      return h.wait(1), false;
    }
    if (step.stop != nullptr) h.stop(step.stop);
    if (step.down) h.tap(kDown, 3);
    ++next_;
    walking_ = true;
    h.wait(20);
    return done();
  }

 private:
  std::vector<FortressWalkStep> steps_;
  size_t next_ = 0;
  bool walking_ = true;
  long settled_from_ = 0;
  std::vector<long> begun_;
};

namespace first_fortress {
// The fortress "31+": the villager's door 9 brings him in at x 120; door 10 (x 1180) leads to the
// blocker's arena; the save statue stands past it at x 1236, against the room's right side, where
// his feet stop at x 1232 (the statue answers Down across its 56 px, clear of the door's 64).
inline constexpr int kArrival = 120, kArenaDoor = 1180, kStatue = 1236, kAtStatue = 1226, kFloor = 560;
// Past this x the soldiers are behind him.
inline constexpr int kPastTheSoldiers = 1172;
}  // namespace first_fortress

// The fortress crossed as a player crosses it: Right held from door 9, and a jump (X held 20)
// whenever a soldier or a shot on the floor comes within reach ahead, landing past it; at the room's
// right side Down at the save statue (its page opens; Escape closes it a second and a half later),
// then back to door 10 and Down. A game that goes on from the statue's checkpoint starts beside it:
// straight to the door.
class FortressCrossing {
 public:
  explicit FortressCrossing(bool at_statue = true) : use_statue_(at_statue) {}
  void look(Hands& h) const {
    for (int type : {type_id::RusherBody, type_id::FactionEnemyBody, type_id::ThrowerBody, type_id::N_HazardArmor,
                     type_id::Effects, type_id::Tavik}) {
      h.look(type);
    }
  }
  // Starts again from where the game put him (a Try Again).
  void again() { phase_ = Phase::start; }
  bool done() const { return phase_ == Phase::done; }
  long statue_saved_at() const { return statue_saved_at_; }
  bool statue_page_seen() const { return statue_page_seen_; }
  double health_at_statue() const { return health_at_statue_; }
  // True once Down was pressed at door 10.
  bool play(const Screen& s, Hands& h) {
    namespace ff = first_fortress;
    if (phase_ == Phase::done) return true;
    if (!s.in_play() || s.room() != "veldrane 31+") return h.wait(3), false;
    switch (phase_) {
      case Phase::start:
        look(h);
        phase_ = s.x() >= ff::kPastTheSoldiers ? Phase::to_door : Phase::cross;
        return h.wait(1), false;
      case Phase::cross: {
        if (s.x() >= ff::kPastTheSoldiers) {
          h.release(kRight);
          phase_ = use_statue_ ? Phase::to_statue : Phase::to_door;
          return h.wait(1), false;
        }
        h.press(kRight);
        const bool grounded = s.y() >= ff::kFloor - 1 && !hurt(s);
        if (grounded && danger_ahead(s) && s.pass() - jumped_at_ > 25) {
          h.tap(kJump, 20);
          jumped_at_ = s.pass();
        }
        return h.wait(1), false;
      }
      case Phase::to_statue:
        if (walk_to(s, h, ff::kAtStatue, 6)) {
          h.tap(kDown, 3);
          phase_ = Phase::statue_page;
          since_ = s.pass();
          health_at_statue_ = s.health();
        }
        return h.wait(1), false;
      case Phase::statue_page:
        if (s.field("newpause") == "15") {
          if (!statue_page_seen_) {
            statue_page_seen_ = true;
            statue_saved_at_ = since_;
            since_ = s.pass();
            h.stop("statue_page");
          } else if (s.pass() - since_ >= 90) {
            h.tap(SDLK_ESCAPE, 3);
          }
          return h.wait(1), false;
        }
        if (statue_page_seen_ || s.pass() - since_ > 120) phase_ = Phase::to_door;
        return h.wait(1), false;
      case Phase::to_door:
        if (walk_to(s, h, ff::kArenaDoor, 6)) {
          phase_ = Phase::settle;
          since_ = s.pass();
        }
        return h.wait(1), false;
      case Phase::settle:
        if (s.pass() - since_ < 6) return h.wait(1), false;
        if (std::abs(s.x() - ff::kArenaDoor) > 10) {
          phase_ = Phase::to_door;
          return h.wait(1), false;
        }
        h.tap(kDown, 3);
        phase_ = Phase::done;
        return h.wait(10), true;
      case Phase::done:
        return true;
    }
    return false;
  }

 private:
  enum class Phase { start, cross, to_statue, statue_page, to_door, settle, done };
  static bool hurt(const Screen& s) {
    const std::vector<ShownSprite> me = s.sprites(type_id::Tavik);
    return !me.empty() && me[0].animation == "Hurt";
  }
  // A soldier, or a grenade or shot on the floor, whose box begins within 110 px ahead of him and
  // has not passed him.
  static bool danger_ahead(const Screen& s) {
    const double me = s.x();
    const auto near = [me](const ShownSprite& e) { return e.left - me < 110 && e.right > me - 20; };
    for (int type : {type_id::RusherBody, type_id::FactionEnemyBody, type_id::ThrowerBody, type_id::N_HazardArmor}) {
      for (const ShownSprite& e : s.sprites(type)) {
        if (near(e)) return true;
      }
    }
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      const bool shot = e.animation.rfind("Grenade", 0) == 0 || e.animation.rfind("Frown", 0) == 0;
      if (shot && e.bottom > 420 && near(e)) return true;
    }
    return false;
  }
  bool use_statue_;
  Phase phase_ = Phase::start;
  long jumped_at_ = -100, since_ = 0, statue_saved_at_ = -1;
  bool statue_page_seen_ = false;
  double health_at_statue_ = -1;
};

namespace blocker_arena {
// The arena "33+": its floor at y 448 and the pit of its trap from x 1520 to 1760, its floor at
// y 560, spikes at both ends; the scene walks him from the door (x 3000) to the gate (x 1920).
inline constexpr int kFloor = 448, kPitFloor = 560, kPitLeft = 1520, kPitRight = 1760, kDoor = 3000;
// Crouched this far from the pit's edge he stands on the floor, over the pit.
inline constexpr int kAtTheEdge = 20;
// The usurper is charged once C has been held this long.
inline constexpr long kCharged = 60;
}  // namespace blocker_arena

// The blocker fought as its row says, by what the screen shows of it (its body's place and pose)
// and of the boss bar. Once the scene lets go: a running jump left over the pit brings it in from
// the arena's left; back right over the pit before it comes near, and it walks at him and drops
// onto the spikes at the pit's near end (90 off the bar). Crouched at the pit's edge facing it, C
// held: once it stands in the pit out of its hurt stagger (its "Hurt", "Thump", "Confused" and
// "Turn" poses, which the demo draws with stars circling over it, over), C let go fires the charged
// usurper, which swaps the two: he stands in the pit,
// it on his floor, and it walks at him and drops in against the other end. Once the bar has fallen
// he jumps out of the pit to the far side and swaps again. Seven drops empty its 550.
class BlockerFight {
 public:
  void again() {
    phase_ = Phase::wait;
    looked_ = false;
    turned_ = at_edge_ = long_ = false;
    bar_before_ = -1;
  }
  bool won() const { return won_; }
  int swaps() const { return swaps_; }
  // Out of the pit after the drop that leaves `bar`, the key held on through the whole jump and
  // for `passes` in all, toward the view's side; the passes it was held from and to.
  void hold_on_jumping_out_at(double bar, long passes) {
    long_jump_bar_ = bar;
    long_jump_passes_ = passes;
  }
  std::pair<long, long> long_jump() const { return long_jump_; }
  // Back right of the pit after the lure: the blocker comes at him from the left.
  bool lured() const { return lured_; }
  // The boss bar's values as they changed, and the passes they showed from.
  const std::vector<std::pair<long, double>>& bars() const { return bars_; }
  // Plays the fight; true once its bar, seen up, is gone.
  bool play(const Screen& s, Hands& h) {
    namespace ba = blocker_arena;
    if (won_) return true;
    if (!s.in_play() || s.room() != "veldrane 33+") return h.wait(5), false;
    if (!looked_) {
      h.look(type_id::BlockerBossBody);
      h.look(type_id::Tavik);
      looked_ = true;
    }
    const double bar = s.boss_bar();
    if (bar > 0 && (bars_.empty() || bars_.back().second != bar)) bars_.emplace_back(s.pass(), bar);
    if (bar <= 0 && !bars_.empty() && s.health() > 0) {
      won_ = true;
      h.release_all();
      return true;
    }
    const std::vector<ShownSprite> bodies = s.sprites(type_id::BlockerBossBody);
    const ShownSprite* blocker = bodies.empty() ? nullptr : &bodies[0];
    const bool on_floor = s.y() == ba::kFloor;
    switch (phase_) {
      case Phase::wait:
        if (s.field("cutscene") != "-1") return h.wait(3), false;
        phase_ = Phase::run_left;
        return h.wait(1), false;
      case Phase::run_left:
        h.press(kLeft);
        if (s.x() < ba::kPitRight + 60 && on_floor) {
          h.tap(kJump, 20);
          go(Phase::over_left, s);
        }
        return h.wait(1), false;
      case Phase::over_left:
        if (s.pass() - since_ > 20 && on_floor && s.x() < ba::kPitLeft - 40) {
          h.release(kLeft);
          go(Phase::lure, s);
        }
        return h.wait(1), false;
      case Phase::lure:
        // It comes in from the left: back over the pit once it shows.
        if (blocker == nullptr && s.pass() - since_ < 200) return h.wait(1), false;
        h.press(kRight);
        if (s.x() > ba::kPitLeft - 50 && on_floor) {
          h.tap(kJump, 20);
          go(Phase::over_right, s);
        }
        return h.wait(1), false;
      case Phase::over_right:
        if (s.pass() - since_ > 20 && on_floor && s.x() > ba::kPitRight + 40) {
          h.release(kRight);
          side_ = 1;
          lured_ = true;
          go(Phase::face, s);
        }
        return h.wait(1), false;
      case Phase::face: {
        const int edge = side_ == 1 ? ba::kPitRight + ba::kAtTheEdge : ba::kPitLeft - ba::kAtTheEdge;
        if (!at_edge_) {
          at_edge_ = walk_to(s, h, edge, 5);
          return h.wait(1), false;
        }
        if (!turned_) {
          h.tap(side_ == 1 ? kLeft : kRight, 1);
          turned_ = true;
          return h.wait(3), false;
        }
        h.press(kDown);
        h.press(kShoot);
        charged_from_ = s.pass();
        at_edge_ = turned_ = false;
        go(Phase::charge, s);
        return h.wait(1), false;
      }
      case Phase::charge: {
        const bool in_pit = blocker != nullptr && blocker->y >= ba::kPitFloor - 25;
        if (s.pass() - charged_from_ >= ba::kCharged && in_pit && !staggering(*blocker)) {
          h.release(kShoot);
          go(Phase::swap, s);
        }
        return h.wait(1), false;
      }
      case Phase::swap:
        if (s.pass() - since_ == 30) h.release(kDown);
        if (s.pass() - since_ < 30) return h.wait(1), false;
        if (s.y() == ba::kPitFloor) {
          ++swaps_;
          bar_before_ = bar;
          go(Phase::in_pit, s);
        } else if (s.pass() - since_ > 90) {
          go(Phase::face, s);  // no swap: charge again
        }
        return h.wait(1), false;
      case Phase::in_pit:
        // It walks at him from his old side and drops in: once the bar has fallen, out to the other.
        if (bar < bar_before_) {
          side_ = -side_;
          long_ = bar == long_jump_bar_;
          if (long_) long_jump_.first = s.pass();
          go(Phase::jump_out, s);
        }
        return h.wait(1), false;
      case Phase::jump_out: {
        const int key = side_ == 1 ? kRight : kLeft;
        const long d = s.pass() - since_;
        if (d == 0) {
          h.press(key);
          h.press(kJump);
        }
        if (d == (long_ ? long_jump_passes_ : 8)) h.release(key);
        if (d == 14) h.release(kJump);
        if (d > (long_ ? long_jump_passes_ : 20) && on_floor) {
          h.release(key);
          if (long_) long_jump_.second = s.pass();
          long_ = false;
          go(Phase::face, s);
        } else if (d > 60 && s.y() == ba::kPitFloor) {
          since_ = s.pass() + 1;  // still in the pit: the jump again
        }
        return h.wait(1), false;
      }
    }
    return false;
  }

 private:
  enum class Phase { wait, run_left, over_left, lure, over_right, face, charge, swap, in_pit, jump_out };
  static bool staggering(const ShownSprite& b) {
    return b.animation == "Hurt" || b.animation == "Thump" || b.animation == "Confused" || b.animation == "Turn";
  }
  void go(Phase p, const Screen& s) {
    phase_ = p;
    since_ = s.pass();
  }
  Phase phase_ = Phase::wait;
  long since_ = 0, charged_from_ = 0;
  int side_ = 1, swaps_ = 0;
  bool looked_ = false, turned_ = false, at_edge_ = false, won_ = false, lured_ = false, long_ = false;
  double bar_before_ = -1, long_jump_bar_ = -1;
  long long_jump_passes_ = 0;
  std::pair<long, long> long_jump_{-1, -1};
  std::vector<std::pair<long, double>> bars_;
};

// Out of the beaten blocker's arena: once the defeat lets him go, Right held (with a jump while he
// stands in the pit) to the arena's door (x 3000), and Down there. True once Down was pressed.
class OutOfTheArena {
 public:
  // The first pass he moved with Right held: the defeat has let him go.
  long free_at() const { return free_at_; }
  bool play(const Screen& s, Hands& h) {
    namespace ba = blocker_arena;
    if (pressed_) return true;
    if (!s.in_play() || s.room() != "veldrane 33+" || s.field("cutscene") != "-1") return h.wait(5), false;
    if (held_at_x_ < 0) held_at_x_ = s.x();
    if (free_at_ < 0 && s.x() != held_at_x_) free_at_ = s.pass();
    if (s.x() < ba::kDoor - 10) {
      h.press(kRight);
      if (s.y() > ba::kFloor && s.pass() - jumped_at_ > 30) {
        h.tap(kJump, 20);
        jumped_at_ = s.pass();
      }
      return h.wait(1), false;
    }
    h.release(kRight);
    if (stood_from_ < 0) stood_from_ = s.pass();
    if (s.pass() - stood_from_ < 6) return h.wait(1), false;
    h.tap(kDown, 3);
    pressed_ = true;
    return h.wait(10), true;
  }

 private:
  bool pressed_ = false;
  long jumped_at_ = -100, stood_from_ = -1, free_at_ = -1;
  double held_at_x_ = -1;
};

namespace sand_pit {
// The sand pit "50+": start point 43 and the fortress's door 11 bring him in at its door (x 200);
// walking right past x 488 saves the checkpoint and starts the scene, which walks him to x 580 and
// hands over to the section boss (1500 on the bar).
inline constexpr int kDoor = 200, kSceneFrom = 488, kWalkIn = 580, kFloor = 638;
inline constexpr double kBossBar = 1500;
// The arm gun's standard shot (C) aims by itself: one tapped every quarter second.
inline constexpr long kShotEvery = 15;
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
    if (bar > 0 && (bars_.empty() || bars_.back().second != bar)) bars_.emplace_back(s.pass(), bar);
    switch (phase_) {
      case Phase::walk_in:
        // A key pressed on the room's first passes, while it places him, is not taken.
        if (first_seen_ < 0) first_seen_ = s.pass();
        if (s.pass() - first_seen_ < 30) return h.wait(5), false;
        if (s.field("cutscene") != "-1" && s.x() < sp::kSceneFrom) return h.wait(5), false;
        if (s.x() <= sp::kSceneFrom + 10) {
          h.press(kRight);
          return h.wait(1), false;
        }
        h.release(kRight);
        phase_ = Phase::scene;
        return h.wait(5), false;
      case Phase::scene:
        if (s.field("cutscene") != "-1" || bars_.empty()) return h.wait(5), false;
        phase_ = Phase::fight;
        fight_from_ = s.pass();
        h.stop("sand_pit_fight");
        return h.wait(1), false;
      case Phase::fight:
        if (bar <= 0 && s.health() > 0) {
          won_ = true;
          h.release_all();
          return true;
        }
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
        h.raw("state");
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
      h.raw("state");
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
    const auto pass = run.stops.find(name);
    return pass == run.stops.end() || at.count(pass->second) == 0 ? Report() : at.at(pass->second);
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
      scene_after_defeat = scene_after_defeat || report.field("cutscene") == "1";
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
