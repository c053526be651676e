#pragma once
// The beast (the storm's, beyond the west wall, and the storm fortress's, past its trigger), played
// by what the screen shows with the arm gun's standard shot (C; it turns by itself to a target
// within its reach and 45 degrees of its aim, and holding Up aims it up). Its three cores show as
// pulsing spots on it; the boss bar shows what they have left (1350: 800, 350 and 200).
//
//   the first core  on its body, in front of its wall: he stands just short of the barrier that
//                   guards the wall (past 30 px short of it, it hurts and throws him back), facing
//                   it, and fires; after a throw he walks back. The bar falls 10 a hit, to 550
//                   once the core bursts and no spot is left there.
//   the low cores   the other two come within reach only in its swipes: he stands short of both
//                   swipes' reach, a little right of the arena's west side, and fires whenever a
//                   core shows within the gun's reach, Up held when it shows more steeply above
//                   him than the gun turns. The bar falls with each hit.
//   the climber     the cores' loss breaks the beast open: the bar goes, the collapse throws him
//                   aside and holds him, and its climbing body rises (the bar back, at 800) by the
//                   arena's right wall, the floor sinking with it; once the collapse lets him go
//                   he walks right to below it and fires straight up, Up held, until it falls.

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/title_keys.h"

namespace demo_route {

// The start point nearest the beast that plays the protagonist with the arm gun: 55, the gas
// boss's room (veldraneb 26+), whose game stands at the door the storm fortress's door 17 leads
// to; Down there (before the walk left that starts the gas boss's fight) leads back to the storm
// fortress at door 17 (x 1320), left of the beast's trigger (x 1500). (Start point 53, the fire
// fighter's room, whose door 16 also leads here, plays the shotgun companion.)
inline constexpr int kStormFortressPoint = 55;
inline RouteScript& into_the_storm_fortress(RouteScript& r) {
  start_at_point(r, kStormFortressPoint);
  return r.tap(kDown).wait(60);
}

// The health of the report's NPCs of one kind ("-85" the cores' hit boxes, "-87" the climbing
// body), in list order.
inline std::vector<double> kind_health(const Report& r, int kind) {
  std::vector<double> out;
  for (const ReportedNpc& n : npcs_in(r)) {
    if (n.kind == kind) out.push_back(n.health);
  }
  return out;
}

// Where the beast's fight stands in a room: the place just short of the barrier before its wall,
// and the place short of both swipes' reach, right of the arena's west side, and its floor.
struct StormBeastArena {
  double before_the_barrier;
  double short_of_the_swipes;
  double floor;  // the protagonist's feet on the arena's floor
};
// The beast's wall stands at x 1856 in both rooms, its barrier 30 px short of it; the near swipe
// reaches to x 1386.
inline constexpr StormBeastArena kStormBeastArena{1800, 1340, 560};

class StormBeastPlayer {
 public:
  enum class Part { first_core, low_cores, collapse, climber };
  explicit StormBeastPlayer(StormBeastArena arena) : arena_(arena) {}
  static void look(Hands& h) {
    h.look(type_id::Gadget);
    h.look(type_id::Tavik);
    h.look(type_id::BossPart);
  }
  Part part() const { return part_; }

  // One pass of the fight from the beast's rise on (call every pass or two).
  void play(const Screen& s, Hands& h) {
    const double bar = s.boss_bar();
    // The first core gone: the bar down to the other two cores' and no spot left before the wall
    // for a second (a swipe can hide it a moment). The bar shows empty for a pass as the beast
    // rises (after a Try Again he is past the trigger already), so an empty bar is not yet the
    // fight, and the second counts from the bar's first showing.
    if (part_ == Part::first_core && (first_core_seen_ < 0 || first_core_shows(s))) first_core_seen_ = bar > 0 ? s.pass() : -1;
    if (part_ == Part::first_core && bar > 0 && bar <= kLowCoresBar && s.pass() > first_core_seen_ + 60) part_ = Part::low_cores;
    if (part_ == Part::low_cores && bar < 0) part_ = Part::collapse;
    if (part_ == Part::collapse && bar > kLowCoresBar) part_ = Part::climber;
    if (bar < 0 && part_ != Part::collapse) return h.release_all();  // not risen yet
    switch (part_) {
      case Part::first_core:
        if (!stand_at(s, h, arena_.before_the_barrier)) return;
        face_right_and_fire(s, h, false);
        return;
      case Part::low_cores: {
        const CoreInReach near = core_in_reach(s, s.y() < arena_.floor - 1 ? 0 : kJumpRise);
        // A core out of reach from the floor but within it from a jump's height: jump and fire on
        // the way up and down.
        if (near.from_a_jump && s.y() >= arena_.floor - 1 && s.pass() >= next_jump_) {
          h.tap(kJump, kJumpHeld);
          next_jump_ = s.pass() + kJumpEvery;
        }
        if (s.y() >= arena_.floor - 1 && !stand_at(s, h, arena_.short_of_the_swipes, near.steep)) return;
        face_right_and_fire(s, h, near.steep);
        return;
      }
      case Part::collapse:
        return h.release_all();
      case Part::climber:
        return under_the_climber(s, h);
    }
  }

 private:
  static constexpr double kLowCoresBar = 550, kGunAboveFeet = 68, kReach = 340;
  static constexpr long kFireEvery = 5, kJumpHeld = 13, kJumpEvery = 45;
  static constexpr double kJumpRise = 150;

  bool stand_at(const Screen& s, Hands& h, double x, bool up = false) {
    if (!up) h.release(kUp);
    if (std::abs(s.x() - x) <= 8) {
      h.release(kLeft);
      h.release(kRight);
      return true;
    }
    walk_to(s, h, x, 8);
    return false;
  }
  void face_right_and_fire(const Screen& s, Hands& h, bool up) {
    if (s.faces_left()) return h.tap(kRight, 1);
    if (up) h.press(kUp);
    if (s.pass() >= next_shot_) {
      h.tap(kShoot);
      next_shot_ = s.pass() + kFireEvery;
    }
  }
  // Whether a core shows on the beast's body before its wall, where the first one stands.
  static bool first_core_shows(const Screen& s) {
    for (const ShownSprite& c : s.sprites(type_id::Gadget)) {
      if (c.animation.rfind("Beast_Spot", 0) == 0 && c.x >= 1790 && c.x <= 1930 && c.y >= 420 && c.y <= 600) return true;
    }
    return false;
  }
  // The nearest core in the gun's reach from his muzzle, or from it `rise` px higher (a jump's):
  // whether it shows more than 45 degrees above his aim, and whether only the jump reaches it.
  struct CoreInReach {
    bool steep = false, from_a_jump = false;
  };
  static CoreInReach core_in_reach(const Screen& s, double rise) {
    CoreInReach out;
    double nearest = kReach;
    for (const ShownSprite& c : s.sprites(type_id::Gadget)) {
      if (c.animation.rfind("Beast_Spot", 0) != 0) continue;
      const double dx = c.x - s.x(), dy = (s.y() - kGunAboveFeet) - c.y;
      const double d = std::hypot(dx, dy), jumped = std::hypot(dx, dy - rise);
      if (std::min(d, jumped) > nearest) continue;
      nearest = std::min(d, jumped);
      out.steep = dy > std::abs(dx);
      out.from_a_jump = d > kReach;
    }
    return out;
  }
  // Under the climbing body (the parts drawn as "Seltrine Beast 2"): walked to the middle of what
  // shows of it, Up held and firing.
  void under_the_climber(const Screen& s, Hands& h) {
    double sum = 0;
    int parts = 0;
    for (const ShownSprite& p : s.sprites(type_id::BossPart)) {
      if (p.animation != "Seltrine_Beast_2") continue;
      sum += p.x;
      ++parts;
    }
    if (parts == 0) return h.hold_only({kRight});
    if (!stand_at(s, h, sum / parts, true)) return;
    h.press(kUp);
    if (s.pass() >= next_shot_) {
      h.tap(kShoot);
      next_shot_ = s.pass() + kFireEvery;
    }
  }

  StormBeastArena arena_;
  Part part_ = Part::first_core;
  long next_shot_ = 0, next_jump_ = 0, first_core_seen_ = -1;
};

// A run of the storm fortress's beast room played by what the screen shows, from a pass on (where
// the script's keys leave it, at door 17): the looks and the entrance's stop, a report every
// `report_every` passes (kept in `reports`), and before the beast has risen a walk right past its
// trigger (x 1500); the rise is the stop "beast_risen".
struct StormFortressRun : LivePlayer {
  long from = 0;
  StormBeastPlayer beast{kStormBeastArena};
  Tries tries;
  std::vector<long> reports;
  long risen = -1;
  static constexpr double kTrigger = 1500;

 protected:
  // False before `from` (the player waits).
  bool started(const Screen& s, Hands& h) {
    if (s.pass() < from) {
      h.wait_until(from);
      return false;
    }
    if (s.pass() == from) {
      StormBeastPlayer::look(h);
      h.stop("beast_entrance");
    }
    return true;
  }
  void report(const Screen& s, Hands& h, long report_every) {
    if (s.pass() % report_every == 0) {
      h.report();
      reports.push_back(s.pass());
    }
    h.wait(s.pass() % 2 == 0 ? 2 : 1);
  }
  // True once the beast has risen; before it, the walk right past its trigger.
  bool walked_past_the_trigger(const Screen& s, Hands& h) {
    if (risen < 0 && s.boss_bar() >= 1350) {
      risen = s.pass();
      h.stop("beast_risen");
    }
    if (risen >= 0) return true;
    if (s.x() < kTrigger + 30) {
      h.hold_only({kRight});
    } else {
      h.release_all();
    }
    return false;
  }
};

}  // namespace demo_route
