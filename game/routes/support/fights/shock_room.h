#pragma once
// The shock machine's room (vesh 29+) as its fighter (shock_keys.h) sees it: the pilot's place in
// a report and on screen, the sparks round the core while a shock runs, his own facing; the
// start point's keys into the room that fire the drum; and what the fighter keeps of its fight (its phase, the passes of the fight's
// moments, a trail of both for a failure's message).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "runtime/scene/numbers.h"

namespace demo_route {

// The x of the machine's pilot box, the room's one NPC (kind -16) in a report; -1 when the report
// names no such NPC.
inline int pilot_box_x(const Report& at) {
  const std::vector<ReportedNpc> npcs = npcs_in(at);
  EXPECT_FALSE(npcs.empty()) << at.line();
  if (npcs.empty()) return -1;
  EXPECT_EQ(npcs.front().kind, -16) << at.line();
  return npcs.front().kind == -16 ? trunc_i32(npcs.front().x) : -1;
}

// Past the walk-in to the flash tile by the right wall, a swing at it, then the bolt under the
// drum (a swing locks onto it, each press turns it) until the drum fires. Stops: "arrived", "tile".
inline void walk_in_and_fire_the_drum(RouteScript& r) {
  r.stop("arrived").hold(kRight, 200).wait(500).hold(kRight, 40).wait(10);
  r.tap(kWrench).wait(40).stop("tile").hold(kLeft, 30).wait(10).tap(kWrench).wait(30);
  for (int turn = 0; turn < 8; ++turn) r.tap(kWrench).wait(30);
}

// The fight's stages as the player plays them.
enum class ShockPhase {
  walk_in,  // right to the place the walk-in's scene leaves him (x 960)
  tile,     // a dark flash tile lit with the wrench
  bolt,     // the drum's bolt turned until a shock runs
  lever,    // onto the plank under the lever and a swing at it
  bombs,    // under the pilot, bombs thrown straight up while the machine stands aside
  second,   // the second stage: shots up at the pilot, and at a drifter that comes low
  done,
};

namespace shock_room {
// The home of the pilot, the middle of the room.
inline constexpr double kHomeX = 1280;
// The core's sparks stand above this line; the drum's, as it charges, below it.
inline constexpr double kSparksAbove = 260;

// A shock runs: sparks crackle round the core.
inline bool sparks(const Screen& s) {
  for (const ShownSprite& e : s.sprites(type_id::Effects)) {
    if (e.animation == "Default" && e.frame >= 68 && e.frame <= 70 && e.y < kSparksAbove) return true;
  }
  return false;
}
// Where the machine stands: its pilot's place; -1 out of the view.
inline double pilot_x(const Screen& s) {
  const std::vector<ShownSprite> pilot = s.sprites(type_id::N_Controller);
  return pilot.empty() ? -1 : pilot.front().x;
}
}  // namespace shock_room

// What the fighter keeps of its fight.
class ShockFightRecord {
 public:
  ShockPhase phase() const { return phase_; }
  // The passes of the fight's moments: "fight" (the bar first up), "left_lever" and "right_lever"
  // (the machine first seen aside after each), "first_hit", "second_hit" (the bar 1250, 1000),
  // "slid_home" (back in the middle after the first slide), "second_stage", "pilot_beaten" (the
  // bar gone), "closing_scene", "after", "walks": each a stop of the run.
  const std::map<std::string, long>& moments() const { return moments_; }
  // The phases gone through, with their passes and places: for a failure's message.
  const std::string& trail() const { return trail_; }

 protected:
  void moment(const char* name, const Screen& s, Hands& h) {
    if (moments_.count(name)) return;
    moments_[name] = s.pass();
    h.stop(name);
    trail_ += std::string(name) + " " + std::to_string(s.pass()) + "; ";
  }
  void go(ShockPhase next, const Screen& s) {
    phase_ = next;
    since_ = s.pass();
    trail_ += std::to_string(s.pass()) + ":" + std::to_string(static_cast<int>(next)) + "@" + std::to_string(static_cast<int>(s.x())) +
              "," + std::to_string(static_cast<int>(s.y())) + " bar " + std::to_string(static_cast<int>(s.boss_bar())) + "; ";
  }
  long since(const Screen& s) const { return s.pass() - since_; }
  // True once `passes` have gone since `at`, which then moves on to this pass.
  static bool every(long& at, long passes, const Screen& s) {
    if (s.pass() - at < passes) return false;
    at = s.pass();
    return true;
  }

  ShockPhase phase_ = ShockPhase::walk_in;
  std::map<std::string, long> moments_;
  std::string trail_;
  long since_ = 0;
};

}  // namespace demo_route
