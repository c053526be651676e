#pragma once
// The final battle (descent 10+) played as a player plays it, by what the screen shows: the boss's
// yellow target on its head (walk under it, then Up held, a jump and shots up through the jump),
// the wrench point its right hand holds out at the grab (stand a hook's reach left of it, Right
// held, a jump and a wrench swing in the air: the hook swings him round the point and off, one
// swing counted), the rider (walk to him and swing the wrench) and his ring of rocks (stand off
// and break the rocks: bombs for the hard ones, charged shots for the ordinary ones), then the end
// scene, which carries him home. The battle's start points and the walk there from a new game are
// here too.

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/door_walk.h"
#include "game/routes/support/live_play.h"
#include "game/routes/support/live_reports.h"
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/point_runs.h"
#include "game/routes/support/relaxed_walks.h"
#include "game/routes/support/reports.h"
#include "game/routes/support/route_script.h"
#include "game/routes/support/slot_runs.h"
#include "game/routes/support/title_keys.h"

namespace demo_route {

inline constexpr double kFinalBossHealth = 2400, kFinalRiderHealth = 2650;

// The final battle's start points in the arena (descent 10+): 67 before its first entry (the
// descent's four arenas won: the opening) and 69 with the battle begun (as the nightmare's end
// leaves it: the later opening), both with the protagonist at x 1800, right of the boss; 70 at
// the checkpoint of its last phase (the rider's fight).
inline constexpr int kFirstEntryPoint = 67, kBattleBegunPoint = 69, kLastPhasePoint = 70;

// An NPC's health and place in a report's npcs ("-159:2400@1280:900"); absent: health -1. For the
// tests' checks: a player goes by the sprites and the bar.
struct FinalNpc {
  double health = -1, x = 0, y = 0;
};
inline FinalNpc final_npc(const Report& report, int kind) {
  const std::optional<ReportedNpc> n = npc_in(report, kind);
  return n ? FinalNpc{n->health, n->x, n->y} : FinalNpc{};
}
inline constexpr int kFinalBossBox = -159, kFinalRiderBox = -666;

// What the battle's player reads off the screen.
namespace final_looks {
inline constexpr double kFloor = 1328;                        // the arena's floor: his feet stand on it
inline constexpr const char* kTarget = "Plenmaw_Hitpoint";    // the yellow target on the boss's head
inline constexpr const char* kGrabPoint = "Stills";           // the wrench point on the hand held out
inline constexpr const char* kSwing = "Swing_Wrench";         // his swing round a hooked point
inline constexpr const char* kRock = "Default";               // a rock of the rider's ring
inline constexpr int kHardRockFrame = 17;                     // a hard rock's picture (bombs break it; an ordinary one shows 4)
inline constexpr double kRingReach = 300;                     // the ring's rocks circle within this of him
}  // namespace final_looks

inline std::vector<ShownSprite> shown_with(const Screen& s, int type, const std::string& animation) {
  std::vector<ShownSprite> out;
  for (const ShownSprite& sp : s.sprites(type)) {
    if (sp.animation == animation) out.push_back(sp);
  }
  return out;
}
inline std::string own_animation(const Screen& s) {
  const std::vector<ShownSprite> me = s.sprites(type_id::Tavik);
  return me.empty() ? std::string() : me.front().animation;
}
// The rocks of the rider's ring: those circling within reach of him.
inline std::vector<ShownSprite> ring_rocks(const Screen& s, const ShownSprite& rider) {
  std::vector<ShownSprite> rocks;
  for (const ShownSprite& g : shown_with(s, type_id::Gadget, final_looks::kRock)) {
    if (std::abs(g.x - rider.x) < final_looks::kRingReach && std::abs(g.y - rider.y) < 2 * final_looks::kRingReach) rocks.push_back(g);
  }
  return rocks;
}
inline std::vector<ShownSprite> ring_rocks(const Screen& s) {
  const std::vector<ShownSprite> rider = s.sprites(type_id::R_Oduzereze);
  return rider.empty() ? std::vector<ShownSprite>() : ring_rocks(s, rider.front());
}

// Toward a place on the floor: Right or Left held, the other let go.
inline void head_for(Hands& h, double off) { h.hold_only({off > 0 ? kRight : kLeft}); }

// The boss's half: the shots from below its target, and the hooks at its grab point.
class FinalBossPlay {
 public:
  // The hook's reach: the wrench's head 70 px ahead of his feet and 56 up, points within 80 of it.
  static constexpr double kHookFrom = 70, kHookHead = 56, kStandWithin = 10, kUnderWithin = 24;
  static constexpr long kRightAlone = 60;

  // The first hook played with forward let go once he faces the point (a tap of Right, X, Z):
  // the swing's catch hangs him from the point; Right held alone there for a second, then X with
  // Right held, which swings him off. The game's state is dumped at each step (for the test).
  void hang_first() { hang_ = Hang::to_hook; }
  // The passes his hang began, Right alone ended and X swung him off (-1 until they came).
  long hung_at = -1, right_alone_until = -1, swung_off_at = -1;

  void play(const Screen& s, Hands& h) {
    using namespace final_looks;
    const std::vector<ShownSprite> grab = shown_with(s, type_id::Gadget, kGrabPoint);
    if (!grab.empty()) return hook(s, h, grab.front());
    const std::vector<ShownSprite> target = shown_with(s, type_id::BossPart, kTarget);
    if (target.empty()) return h.release_all();
    shoot(s, h, target.front());
  }
  int hooks() const { return hooks_; }

 private:
  // A cycle of shots from under the target: Up held, a jump, four shots up through it.
  void shoot(const Screen& s, Hands& h, const ShownSprite& target) {
    if (jump_from_ >= 0) {
      const long c = s.pass() - jump_from_;
      if (c == 2) h.press(kJump);
      if (c == 22) h.release(kJump);
      if (c == 5 || c == 12 || c == 19 || c == 26) h.tap(kShoot);
      if (c >= 34) {
        h.release(kUp);
        jump_from_ = -1;
      }
      return;
    }
    if (std::abs(s.x() - target.x) > kUnderWithin) return head_for(h, target.x - s.x());
    h.release(kLeft);
    h.release(kRight);
    // Under it: it hangs well above his head.
    if (target.y < s.y() - 100) {
      h.press(kUp);
      jump_from_ = s.pass();
    }
  }
  // From a hook's reach left of the point: Right held, a jump, and the wrench swung once his
  // wrench's head is up at the point; Right stays held through the swing, which flings him off.
  void hook(const Screen& s, Hands& h, const ShownSprite& point) {
    using namespace final_looks;
    if (jump_from_ >= 0) {
      h.release(kUp);
      h.release(kJump);
      jump_from_ = -1;
    }
    const std::string own = own_animation(s);
    if (hang_ != Hang::off && hang_ != Hang::to_hook) return hang(s, h, own);
    if (own == kSwing) return h.hold_only({kRight});
    if (hook_from_ >= 0) {
      const long c = s.pass() - hook_from_;
      if (c == 1) h.press(kJump);
      if (c >= 2 && s.y() - kHookHead < point.y + 40 && !h.holding(kWrench)) {
        h.tap(kWrench, 3);
        if (hang_ == Hang::to_hook) {
          h.release(kRight);
          hang_ = Hang::catching;
        }
      }
      if (hang_ == Hang::catching && c >= 40) hang_ = Hang::to_hook;
      if (c >= 40 || (c > 4 && s.y() >= kFloor)) {
        h.release(kJump);
        hook_from_ = -1;
      }
      return;
    }
    // Knocked about by the other hand's slams: back on his feet first.
    if (s.field("move1") != "0" || s.y() < kFloor) return h.release_all();
    const double stand = point.x - kHookFrom;
    if (std::abs(s.x() - stand) > kStandWithin) return head_for(h, stand - s.x());
    if (hang_ == Hang::to_hook) h.tap(kRight, 1);
    else h.hold_only({kRight});
    hook_from_ = s.pass();
    ++hooks_;
  }
  // The hang: caught ("Wrench_Hang"), then attached ("Hang_Travel"): Right held alone, then X.
  void hang(const Screen& s, Hands& h, const std::string& own) {
    switch (hang_) {
      case Hang::catching:
        if (own == "Wrench_Hang" || own == "Hang_Travel") {
          hung_at = s.pass();
          hang_ = Hang::hanging;
        } else if (own != final_looks::kSwing && s.y() >= final_looks::kFloor) {
          hang_ = Hang::to_hook;  // the swing flung him off after all: once more
          hook_from_ = -1;
        }
        return;
      case Hang::hanging:
        if (own != "Hang_Travel") return;
        h.hold_only({kRight});
        if (s.pass() - hung_at < kRightAlone) return;
        right_alone_until = s.pass();
        dump_state_with_report(h);
        h.tap(kJump);
        hang_ = Hang::swinging;
        return;
      case Hang::swinging:
        if (own == final_looks::kSwing && swung_off_at < 0) swung_off_at = s.pass();
        if (swung_off_at >= 0 && own != final_looks::kSwing) {
          dump_state_with_report(h);
          hang_ = Hang::off;
          hook_from_ = -1;
        }
        return;
      default:
        return;
    }
  }

  enum class Hang { off, to_hook, catching, hanging, swinging };
  long jump_from_ = -1, hook_from_ = -1;
  int hooks_ = 0;
  Hang hang_ = Hang::off;
};

// The rider's half: the wrench at him; his ring of rocks broken from a few steps off.
class FinalRiderPlay {
 public:
  static constexpr double kSwingReach = 90, kStandOffNear = 200, kStandOffFar = 320;
  static constexpr long kSwingEvery = 12, kBombEvery = 80, kChargeFor = 62;

  void play(const Screen& s, Hands& h) {
    using namespace final_looks;
    const std::vector<ShownSprite> rider = s.sprites(type_id::R_Oduzereze);
    if (rider.empty()) return h.release_all();
    const ShownSprite& him = rider.front();
    const std::vector<ShownSprite> rocks = ring_rocks(s, him);
    const double off = him.x - s.x();
    if (!rocks.empty()) return break_ring(s, h, rocks, off);
    if (charge_from_ >= 0) {
      h.release(kShoot);
      charge_from_ = -1;
    }
    if (std::abs(off) > kSwingReach) return head_for(h, off);
    h.release_all();
    if (++swing_count_ % kSwingEvery == 0) h.tap(kWrench, 3);
  }
  int throws() const { return throws_; }
  // Whether the ring he broke showed hard rocks.
  bool hard_ring() const { return hard_ring_; }

 private:
  // Standing 200 to 320 px off, facing him: bombs (V once to choose them, then C as the gun has
  // cooled) break the hard rocks, a charged shot (C held a second, let go) the ordinary ones.
  void break_ring(const Screen& s, Hands& h, const std::vector<ShownSprite>& rocks, double off) {
    if (charge_from_ >= 0) {
      if (s.pass() - charge_from_ >= kChargeFor) {
        h.release(kShoot);
        charge_from_ = -1;
      }
      return;
    }
    if (std::abs(off) < kStandOffNear) return head_for(h, -off);
    if (std::abs(off) > kStandOffFar) return head_for(h, off);
    const int face = off > 0 ? kRight : kLeft;
    h.release_all();
    const bool hard = std::any_of(rocks.begin(), rocks.end(),
                                  [](const ShownSprite& r) { return r.frame == final_looks::kHardRockFrame; });
    hard_ring_ = hard_ring_ || hard;
    if (!hard) {
      h.tap(face, 1);
      h.press(kShoot);
      charge_from_ = s.pass();
      ++throws_;
      return;
    }
    if (!bombs_chosen_) {
      h.tap(face, 1);
      h.tap(SDLK_v);
      bombs_chosen_ = true;
      return;
    }
    if (s.pass() - thrown_at_ >= kBombEvery) {
      h.tap(face, 1);
      h.tap(kShoot, 10);
      thrown_at_ = s.pass();
      ++throws_;
    }
  }

  long swing_count_ = 0, charge_from_ = -1, thrown_at_ = -1000;
  bool bombs_chosen_ = false, hard_ring_ = false;
  int throws_ = 0;
};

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

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      for (int type : {type_id::BossPart, type_id::Gadget, type_id::Tavik, type_id::R_Oduzereze}) h.look(type);
      looking_ = true;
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
    if (s.field("cutscene") == "1" || s.boss_bar() < 0) return h.release_all();
    if (!s.sprites(type_id::R_Oduzereze).empty()) return rider_.play(s, h);
    boss_.play(s, h);
  }
  const FinalBossPlay& boss() const { return boss_; }
  const FinalRiderPlay& rider() const { return rider_; }
  long grab_seen() const { return grab_seen_; }
  long rider_seen() const { return rider_seen_; }
  long end_scene() const { return end_scene_; }
  long home() const { return home_; }
  // The first pass the grab point was gone again after the grab, the first the rider's ring stood
  // round him and the first it was gone (-1 until then).
  long grab_gone() const { return grab_gone_; }
  long collapse() const { return collapse_; }
  long ring_seen() const { return ring_seen_; }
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
    first(grab_gone_, grab_seen_ >= 0 && !grab, "grab_gone");
    first(collapse_, grab_gone_ >= 0 && s.boss_bar() == 0, "collapse");
    first(rider_seen_, !s.sprites(type_id::R_Oduzereze).empty() && s.boss_bar() > 0, "rider");
    first(ring_seen_, rider_seen_ >= 0 && ring, "ring");
    first(ring_gone_, ring_seen_ >= 0 && !ring, "ring_gone");
    first(end_scene_, rider_seen_ >= 0 && s.field("cutscene") == "1", "end_scene");
  }

  long from_ = 0, until_ = 0;
  std::string prefix_;
  bool looking_ = false;
  FinalBossPlay boss_;
  FinalRiderPlay rider_;
  long bar_seen_ = -1, grab_seen_ = -1, grab_gone_ = -1, collapse_ = -1, rider_seen_ = -1, ring_seen_ = -1, ring_gone_ = -1;
  long end_scene_ = -1, home_ = -1;
};

// The rider's two tells at the normal difficulty, from the last phase's checkpoint (point 70):
// his hop (he takes off, "Jump", and lands where the protagonist stood as he took off): a step
// aside (Right held 15 passes, about 117 px), a turn back to him and wrench swings as he lands;
// then his punch, whose blow reaches from 80 to some 430 px ahead of him and from the floor to
// above a jump: out of its reach (470 px or more off, a step aside at each hop on the way) his
// wind-up ("Attack") comes and goes without a hit. What the screen showed at each tell is kept.
class RiderTellsPlayer : public LivePlayer {
 public:
  static constexpr long kStepAside = 15, kSwingEvery = 8, kSwings = 12, kWatchPunch = 60;
  static constexpr double kOutOfReach = 470, kPunchSeenFrom = 440;

  explicit RiderTellsPlayer(long from) : from_(from) {}
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      h.look(type_id::R_Oduzereze);
      looking_ = true;
      return;
    }
    const std::vector<ShownSprite> rider = s.sprites(type_id::R_Oduzereze);
    if (rider.empty()) return;
    const ShownSprite& him = rider.front();
    const bool changed = him.animation != last_animation_ || him.frame != last_frame_;
    last_animation_ = him.animation;
    last_frame_ = him.frame;
    const double off = him.x - s.x();
    const int away = off < 0 ? kRight : kLeft;
    switch (step_) {
      case Step::wait_for_hop:
        if (him.animation != "Jump") return;
        took_off = s;
        step_ = Step::step_aside;
        step_from_ = s.pass();
        return h.hold_only({kRight});
      case Step::step_aside:
        if (s.pass() - step_from_ < kStepAside) return;
        h.release(kRight);
        h.tap(off < 0 ? kLeft : kRight, 1);
        step_ = Step::swing_at_landing;
        step_from_ = s.pass();
        return;
      case Step::swing_at_landing: {
        if (him.animation == "Land" && !landed.in_play()) landed = s;
        const long c = s.pass() - step_from_;
        if (c > 0 && c % kSwingEvery == 0) h.tap(kWrench, 3);
        if (c >= kSwingEvery * kSwings) step_ = Step::out_of_reach;
        return;
      }
      case Step::out_of_reach:
        if (him.animation == "Jump" && him.frame == 1 && changed) hop_from_ = s.pass();
        if (hop_from_ >= 0 && s.pass() - hop_from_ < kStepAside) return h.hold_only({away});
        if (him.animation == "Attack" && him.frame == 1 && changed && std::abs(off) >= kPunchSeenFrom) {
          wind_up = s;
          step_ = Step::watch_punch;
          return h.release_all();
        }
        if (std::abs(off) < kOutOfReach) return h.hold_only({away});
        return h.release_all();
      case Step::watch_punch:
        if (s.pass() - wind_up.pass() >= kWatchPunch) {
          after_punch = s;
          h.finish();
        }
        return;
    }
  }
  // What the screen showed as he took off, as he landed, at the punch's wind-up and after it.
  Screen took_off, landed, wind_up, after_punch;

 private:
  enum class Step { wait_for_hop, step_aside, swing_at_landing, out_of_reach, watch_punch };
  long from_;
  bool looking_ = false;
  Step step_ = Step::wait_for_hop;
  long step_from_ = 0, hop_from_ = -1;
  std::string last_animation_;
  int last_frame_ = 0;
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
  // From start point `point`, Relaxed taken on its difficulty page.
  LiveRun::Result play_from_point(int point, long passes, FinalBattlePlayer& player, const std::string& prefix) {
    RouteScript r;
    start_at_point(r, point, Difficulty::relaxed);
    return play_battle(r, passes, player, prefix);
  }
};

// From a new game at Relaxed (taken on its difficulty page) to the island's right bank, as
// across_the_islands_pool walks it at the normal difficulty: the villager's door 6 (x 40) to the
// island's left bank, then, once the walker has walked away to the right, right into the pool, Up
// and Right held with two strokes (X) out of the water past the biter, and Right let go in the air
// lands him on the right bank.
inline RouteScript& to_the_islands_right_bank_at_relaxed(RouteScript& r) {
  through_the_villagers_door_at_relaxed(r, villagers_room_door::kIsland);
  constexpr long kWalkerGoneAfter = 560;
  r.wait(kWalkerGoneAfter).down(kRight).wait(40).up(kRight).wait(20).down(kUp).down(kRight);
  for (int stroke = 0; stroke < 2; ++stroke) r.hold(kJump, 5).wait(15);
  return r.wait(2).up(kUp).wait(12).up(kRight).wait(40);
}

}  // namespace demo_route
