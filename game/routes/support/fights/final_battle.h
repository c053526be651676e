#pragma once
// The final battle (descent 10+) played as a player plays it, by what the screen shows: the boss's
// yellow target on its head (walk under it, then Up held, a jump and shots up through the jump),
// the wrench point its right hand holds out at the grab (stand a hook's reach left of it, Right
// held, a jump and a wrench swing in the air: the hook swings him round the point and off, one
// swing counted), the rider (the wrench from outside his body's reach) and his ring of rocks (stand
// off and break the rocks: bombs for the hard ones, charged shots for the ordinary ones), then the
// end scene, which carries him home, with Try Again on the death screen: the whole battle's player
// (its halves in final_battle_halves.h, what it reads in final_battle_looks.h) and the battle's
// runs.

#include <SDL_keycode.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/fights/final_battle_halves.h"
#include "game/routes/support/fights/final_battle_looks.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/live_reports.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/play/title_keys.h"

namespace demo_route {

// The whole battle, from the point the player takes over (`from`, in the arena) to his arrival
// home (house 23+) or `until`: during a scene or with no bar up he lets go of everything; with the
// rider in view it is the rider's half, else the boss's. A stop is kept at each change of what
// he meets (the bar up, the grab, the rider, the end scene, home), named with `prefix`.
class FinalBattlePlayer : public LivePlayer {
 public:
  static constexpr long kHomeLook = 60;
  explicit FinalBattlePlayer(std::string prefix) : prefix_(std::move(prefix)) {}
  // The player takes over at `from` and is done by `until` at the latest.
  void begin(long from, long until) {
    from_ = from;
    until_ = until;
  }
  // The player is done once `done` holds (a test that plays one half of the battle).
  std::function<bool(const FinalBattlePlayer&, const Screen&)> done;
  FinalBossPlay& boss_play() { return boss_; }
  Tries tries;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      for (int type : {type_id::BossPart, type_id::Gadget, type_id::Tavik, type_id::R_Oduzereze, type_id::Effects, type_id::IsleBlobBody}) {
        h.look(type);
      }
      looking_ = true;
      return;
    }
    if (tries.on_death_screen(s, h)) {
      // The next try meets the rider again from the checkpoint, and a ring not yet broken.
      rider_in_try_ = false;
      if (ring_gone_ < 0) ring_seen_ = ring_drawn_ = -1;
      ring_hidden_ = 0;
      // A grab met in a try that ended is met afresh: the room's reload hides its point too, and a
      // death before the collapse brings the boss back whole, its hand with it.
      grab_in_try_ = false;
      if (collapse_ < 0) grab_gone_ = -1;
      return;
    }
    if (s.room() == "house 23+") {
      // Home: a second after the room comes in (its fade over), a stop and the state.
      if (home_ < 0) home_ = s.pass();
      if (s.pass() == home_ + kHomeLook) {
        h.stop(prefix_ + "home");
        dump_state_with_report(h);
      }
      if (s.pass() > home_ + kHomeLook + 2) h.finish();
      return;
    }
    if (s.pass() >= until_ || (done && done(*this, s))) {
      dump_state_with_report(h);
      return h.finish();
    }
    note(s, h);
    // The end scene's steps, as the state shows them, every 100 passes (for the test).
    if (end_scene_ >= 0 && s.pass() > end_scene_ && (s.pass() - end_scene_) % 100 == 0) dump_state_with_report(h);
    over_a_runner(s);
    if (s.in_scene() || s.boss_bar() < 0) h.release_all();
    else if (!s.sprites(type_id::R_Oduzereze).empty()) rider_.play(s, h);
    else boss_.play(s, h);
    // A jump over a runner is held through, whatever he heads for meanwhile.
    if (s.pass() - runner_jump_at_ < kRunnerJump) h.press(kJump);
  }
  const FinalBossPlay& boss() const { return boss_; }
  const FinalRiderPlay& rider() const { return rider_; }
  long grab_seen() const { return grab_seen_; }
  long rider_seen() const { return rider_seen_; }
  long end_scene() const { return end_scene_; }
  long home() const { return home_; }
  // The first pass the grab point was gone again after the grab (in the try that met it, with him
  // alive), the first the rider's ring stood round him, the last a rock of it was drawn and the
  // first it was judged gone (-1 until then).
  long grab_gone() const { return grab_gone_; }
  long collapse() const { return collapse_; }
  long ring_seen() const { return ring_seen_; }
  long ring_drawn() const { return ring_drawn_; }
  long ring_gone() const { return ring_gone_; }

 private:
  void note(const Screen& s, Hands& h) {
    const auto first = [&](long& at, bool now, const char* name) {
      if (at < 0 && now) {
        at = s.pass();
        h.stop(prefix_ + name);
        dump_state_with_report(h);
      }
    };
    const bool grab = !shown_with(s, type_id::Gadget, final_looks::kGrabPoint).empty();
    const bool ring = !ring_rocks(s).empty();
    first(bar_seen_, s.boss_bar() > 0, "boss_bar");
    first(grab_seen_, grab, "grab");
    grab_in_try_ = grab_in_try_ || grab;
    first(grab_gone_, grab_in_try_ && !grab && s.health() > 0, "grab_gone");
    first(collapse_, grab_gone_ >= 0 && s.boss_bar() == 0, "collapse");
    const bool rider = !s.sprites(type_id::R_Oduzereze).empty() && s.boss_bar() > 0;
    rider_in_try_ = rider_in_try_ || rider;
    first(rider_seen_, rider, "rider");
    first(ring_seen_, rider_seen_ >= 0 && ring, "ring");
    // Half of a rock's round may lie out of the view (he stands by the arena's wall, the view
    // stops there): the ring is gone once no rock was drawn through a whole round with him in view.
    if (ring_seen_ >= 0 && ring_gone_ < 0) {
      if (ring) {
        ring_drawn_ = s.pass();
        ring_hidden_ = 0;
      } else if (!s.sprites(type_id::R_Oduzereze).empty()) {
        ++ring_hidden_;
      }
    }
    first(ring_gone_, ring_seen_ >= 0 && ring_hidden_ >= final_looks::kRingTurn, "ring_gone");
    first(end_scene_, rider_in_try_ && s.in_scene(), "end_scene");
  }

  // The rider's blows on the floor send runners out along it (as he drops in, too), smoking, at
  // some 15 px a pass, which hurt at a touch: one coming at him within kRunnerNear is jumped.
  static constexpr double kRunnerNear = 200, kRunnerStep = 40, kRunnerFloor = 8;
  static constexpr long kRunnerJump = 20;
  void over_a_runner(const Screen& s) {
    std::vector<double> runners;
    for (const ShownBody& b : s.bodies_in_view()) {
      if (b.kind == npc_kind::marker_41 && std::abs(b.y - final_looks::kFloor) < kRunnerFloor) runners.push_back(b.x);
    }
    for (double x : runners) {
      for (double was : runners_before_) {
        const bool coming = std::abs(was - x) < kRunnerStep && std::abs(x - s.x()) < std::abs(was - s.x());
        if (coming && std::abs(x - s.x()) < kRunnerNear && s.y() >= final_looks::kFloor && s.pass() - runner_jump_at_ >= kRunnerJump) {
          runner_jump_at_ = s.pass();
        }
      }
    }
    runners_before_ = runners;
  }
  std::vector<double> runners_before_;
  long runner_jump_at_ = -1000;
  long from_ = 0, until_ = 0;
  std::string prefix_;
  bool looking_ = false, rider_in_try_ = false, grab_in_try_ = false;
  FinalBossPlay boss_;
  FinalRiderPlay rider_;
  long bar_seen_ = -1, grab_seen_ = -1, grab_gone_ = -1, collapse_ = -1, rider_seen_ = -1, ring_seen_ = -1, ring_drawn_ = -1;
  long ring_gone_ = -1, ring_hidden_ = 0;
  long end_scene_ = -1, home_ = -1;
};
// The battle's runs: from a start point, or from a route's own keys, with a report every 10 passes.
class FinalBattleRoute : public SlotRoute {
 protected:
  // `route`'s keys, then the player from where they end, for at most `passes`.
  LiveRun::Result play_battle(RouteScript& route, long passes, FinalBattlePlayer& player, const std::string& prefix) {
    watch(route, passes);
    player.begin(route.now(), route.now() + passes);
    return play_live(route, player, route.now() + passes + 10, prefix);
  }
  // From start point `point`, `difficulty` taken on its difficulty page.
  LiveRun::Result play_from_point(int point, long passes, FinalBattlePlayer& player, const std::string& prefix,
                                  Difficulty difficulty = Difficulty::relaxed) {
    RouteScript r;
    start_at_point(r, point, difficulty);
    return play_battle(r, passes, player, prefix);
  }
};

}  // namespace demo_route
