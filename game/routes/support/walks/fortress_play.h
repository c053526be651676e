#pragma once
// The first fortress's way in played as a player plays it, through the lockstep channel
// (live_play.h): the walk from a new game by the doors a player takes (looking where he stands,
// not counting passes) and the fortress "veldrane" "31+" crossed past its soldiers to the save
// statue and door 10. The player answers only what the screen shows: the protagonist's place and
// pose, the sprites of the enemies and their shots, the pages. The blocker's arena beyond door 10
// is blocker_fight.h's, the sand pit's fight sand_pit_fight.h's.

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
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/point_runs.h"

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
    if (!s.in_play() || s.room() != step.room || s.in_scene() || s.page() != 0) {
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
// The gate room "32+" past door 10: its door from the fortress at x 200, the checkpoint saved a
// step in (its trigger at x 320), and door 12 on into the arena at x 1000.
inline constexpr int kGateRoomArrival = 200, kGateRoomCheckpoint = 320, kGateRoomArenaDoor = 1000;
}  // namespace first_fortress

// The fortress crossed as a player crosses it: Right held from door 9, and a jump (X held 20)
// whenever a soldier or a shot on the floor comes within reach ahead, landing past it; at the room's
// right side Down at the save statue (its page opens; Escape closes it a second and a half later),
// then back to door 10 and Down; in the gate room beyond, Right to its door 12 and Down. A game that
// goes on from the statue's checkpoint starts beside it: straight to the door; one that goes on from
// the gate room's checkpoint starts there: straight to its door 12.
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
  bool statue_page_seen() const { return statue_page_seen_; }
  // True once Down was pressed at the gate room's door into the arena.
  bool play(const Screen& s, Hands& h) {
    namespace ff = first_fortress;
    if (phase_ == Phase::done) return true;
    if (s.in_play() && s.room() == "veldrane 32+") return through_the_gate_room(s, h);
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
        }
        return h.wait(1), false;
      case Phase::statue_page:
        if (s.page() == 15) {
          if (!statue_page_seen_) {
            statue_page_seen_ = true;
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
        phase_ = Phase::gate_room;
        return h.wait(10), false;
      case Phase::gate_room:
      case Phase::done:
        return h.wait(3), false;
    }
    return false;
  }

 private:
  enum class Phase { start, cross, to_statue, statue_page, to_door, settle, gate_room, done };
  bool through_the_gate_room(const Screen& s, Hands& h) {
    namespace ff = first_fortress;
    if (phase_ != Phase::gate_room) {
      phase_ = Phase::gate_room;
      gate_stood_from_ = -1;
    }
    if (!walk_to(s, h, ff::kGateRoomArenaDoor, 6)) return h.wait(1), false;
    if (gate_stood_from_ < 0) gate_stood_from_ = s.pass();
    if (s.pass() - gate_stood_from_ < 6) return h.wait(1), false;
    if (std::abs(s.x() - ff::kGateRoomArenaDoor) > 10) {
      gate_stood_from_ = -1;
      return h.wait(1), false;
    }
    h.tap(kDown, 3);
    phase_ = Phase::done;
    return h.wait(10), true;
  }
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
  long jumped_at_ = -100, since_ = 0, gate_stood_from_ = -1;
  bool statue_page_seen_ = false;
};

}  // namespace demo_route
