#pragma once
// The final battle's two halves as a player plays them, by what the screen shows: the boss's
// yellow target on its head (walk under it, then Up held, a jump and shots up through the jump;
// its hands on the floor jumped or stepped from and its double slam stood clear of, its eye orbs
// left, its rollers charged at as they burst up, shot crouched and jumped), the wrench point its
// right hand holds out at the grab (stand a hook's reach left of it, Right held, a jump and a
// wrench swing in the air: the hook swings him round the point and off, one swing counted), the
// rider (the wrench from outside his body's reach, a step aside at his hop, a jump over his
// stomp's wave) and his ring of rocks (stand off and break the rocks: bombs for the hard ones,
// charged shots for the ordinary ones).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "game/routes/support/fights/final_battle_looks.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/live_reports.h"
#include "runtime/scene/numbers.h"

namespace demo_route {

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
    play_turn(s, h);
    // A jump over a sweeping hand is held through, whatever he heads for meanwhile.
    if (s.pass() - sweep_jump_at_ < final_looks::kSweepJump) h.press(kJump);
  }
  int hooks() const { return hooks_; }

 private:
  // One pass of the boss's half: the roller first, the grab's hooks, the hands and orbs dodged,
  // then the shots.
  void play_turn(const Screen& s, Hands& h) {
    using namespace final_looks;
    const std::vector<ShownSprite> grab = shown_with(s, type_id::Gadget, kGrabPoint);
    const std::vector<ShownSprite> rollers = shown_with(s, type_id::Gadget, kRoller);
    // A roller planted before the grab rolls on through it, and through the passes its target is
    // hidden as the grab begins: he shoots it down before he hooks (a hook under way goes on).
    const bool hooking = !grab.empty() && (hook_from_ >= 0 || (hang_ != Hang::off && hang_ != Hang::to_hook));
    if (!rollers.empty() && !hooking) {
      if (grab.empty() && dodge(s, h)) return h.release(kDown);
      return fight_roller(s, h, rollers.front());
    }
    if (roller_before_ >= 0) roller_gone(h);
    if (!grab.empty()) {
      h.release(kDown);
      return hook(s, h, grab.front());
    }
    const std::vector<ShownSprite> target = shown_with(s, type_id::BossPart, kTarget);
    if (target.empty()) return h.release_all();
    if (dodge(s, h)) return h.release(kDown);
    h.release(kDown);
    shoot(s, h, target.front());
  }
  // The boss's hands reach him on the floor (a slam or the sweep: its parts drawn down there within
  // kHandReach of him, or one coming along the floor at him) and its eye orbs where he stands or
  // jumps: he jumps a hand that comes along the floor as soon as it comes into view (after the
  // grab it crosses the arena in a third of a second), and steps away from a hand down beside him
  // and from an orb in his column; the shots wait.
  static constexpr double kHandReach = 140, kHandDown = final_looks::kFloor + 20, kSweepStep = 15, kSweepSeen = 700;
  static constexpr double kOrbReach = 170, kBlobReach = 110, kBlobHeight = 60;
  bool dodge(const Screen& s, Hands& h) {
    using namespace final_looks;
    if (keep_from_slams(s, h)) return true;
    std::vector<double> down;
    for (const ShownSprite& part : s.sprites(type_id::BossPart)) {
      if (part.bottom >= kHandDown) down.push_back(part.middle_x());
    }
    bool sweep = false;
    double near = 0, nearest = kHandReach;
    for (double x : down) {
      const double off = std::abs(x - s.x());
      for (double was : down_before_) {
        if (off < kSweepSeen && std::abs(was - s.x()) - off >= kSweepStep && std::abs(was - x) < 3 * kSweepStep * 2) sweep = true;
      }
      if (off < nearest) {
        nearest = off;
        near = x;
      }
    }
    down_before_ = down;
    double reach = kHandReach;
    if (nearest >= kHandReach) {
      reach = nearest = kOrbReach;
      for (const char* orb : {kEyeOrb, kThrownOrb}) {
        for (const ShownSprite& o : shown_with(s, type_id::Effects, orb)) {
          const double off = std::abs(o.middle_x() - s.x());
          if (off < nearest && o.middle_y() > s.y() - kJumpReach) {
            nearest = off;
            near = o.middle_x();
          }
        }
      }
    }
    // A blob walking at him along the floor: jumped (it walks on under him, or is stomped).
    for (const ShownSprite& blob : s.sprites(type_id::IsleBlobBody)) {
      if (std::abs(blob.x - s.x()) < kBlobReach && blob.bottom >= kFloor - kBlobHeight) sweep = true;
    }
    if (sweep && s.y() >= kFloor) {
      end_shots(h);
      h.walk(0);
      h.tap(kJump, kSweepJump);
      sweep_jump_at_ = s.pass();
      return true;
    }
    if (nearest >= reach) return false;
    end_shots(h);
    // Away from it; a jump under way goes on.
    h.walk(s.x() >= near ? kRight : kLeft);
    return true;
  }
  // Both hands drawn level and mirrored about the arena's middle, hung high (above kSlamHigh;
  // down on the floor they are drawn lower): the double slam, which brings them down where they
  // hang, eight times, each hurting within 80 px of a point 32 px inward of its middle. Through the
  // slams he stands clear of both (the nearer way out of their reach) and does not walk into
  // them; the shots wait.
  static constexpr double kHandWide = 68, kHandsApart = 100, kMirrored = 30, kSlamHigh = 1000, kSlamInward = 32, kSlamReach = 80;
  static constexpr double kSlamMargin = 24, kSlamArena = 600;
  static constexpr long kSlamsFor = 90;
  bool keep_from_slams(const Screen& s, Hands& h) {
    using namespace final_looks;
    // The hands: the widest pair of its parts drawn mirrored (its head's parts stand together
    // near the middle).
    std::vector<ShownSprite> wide, hands;
    for (const ShownSprite& part : s.sprites(type_id::BossPart)) {
      if (part.animation != kTarget && part.right - part.left >= kHandWide) wide.push_back(part);
    }
    double apart = kHandsApart;
    for (const ShownSprite& a : wide) {
      for (const ShownSprite& b : wide) {
        if (b.middle_x() - a.middle_x() <= apart || std::abs(a.middle_x() + b.middle_x() - 2 * kArenaCentre) > kMirrored ||
            std::abs(a.middle_y() - b.middle_y()) > kMirrored) {
          continue;
        }
        apart = b.middle_x() - a.middle_x();
        hands = {a, b};
      }
    }
    if (hands.empty()) return false;
    if (std::max(hands[0].middle_y(), hands[1].middle_y()) < kSlamHigh) slams_seen_ = s.pass();
    if (slams_seen_ < 0 || s.pass() - slams_seen_ > kSlamsFor) return false;
    // The reach of each hand where it will land: [from, to].
    std::vector<std::pair<double, double>> reach;
    for (const ShownSprite& hand : hands) {
      const double at = hand.middle_x() - kSlamInward * (hand.middle_x() > kArenaCentre ? 1 : -1);
      reach.emplace_back(at - kSlamReach - kSlamMargin, at + kSlamReach + kSlamMargin);
    }
    const auto inside = [&](double x) {
      return std::any_of(reach.begin(), reach.end(), [x](const auto& r) { return x >= r.first && x <= r.second; });
    };
    if (!inside(s.x())) {
      // Not into their reach on his way under the target.
      if (heading_ != 0 && inside(s.x() + heading_ * kSlamMargin)) {
        end_shots(h);
        h.walk(0);
        return true;
      }
      return false;
    }
    // The nearest place out of both reaches, within the arena.
    double best = s.x(), best_off = 1e9;
    for (const auto& r : reach) {
      for (double x : {r.first - 1, r.second + 1}) {
        if (inside(x) || std::abs(x - kArenaCentre) > kSlamArena) continue;
        if (std::abs(x - s.x()) < best_off) {
          best_off = std::abs(x - s.x());
          best = x;
        }
      }
    }
    end_shots(h);
    h.walk(best > s.x() ? kRight : kLeft);
    return true;
  }

  // The roller its raised hand plants on the floor bursts up out of it, bounces, and rolls after
  // him; while it bursts up (its core standing still where it landed) shots pass through it. He
  // keeps well off it, faces it and charges the gun (C held); as it starts to roll, the charged
  // shot, then shots every kRollerShotEvery passes; it has 150 to lose (the charged shot 100). A
  // jump toward it, timed by how fast it closes (some kRollerJumpAhead passes off), takes him
  // over it.
  static constexpr double kRollerReach = 150, kRollerNear = 60, kRunStep = 5, kRollerJumpAhead = 16;
  static constexpr double kRollerKeepOff = 420, kArenaHalf = 420;
  static constexpr long kRollerShotEvery = 6, kChargeReady = 50;
  void fight_roller(const Screen& s, Hands& h, const ShownSprite& roller) {
    end_shots(h);
    const double off = roller.x - s.x();
    // How fast it closes on him (its step since the last pass, his run toward it).
    const double closing = (roller_before_ < 0 ? 0 : (std::abs(roller_before_ - s.x()) - std::abs(off))) + kRunStep;
    rolling_ = rolling_ || (roller_before_ >= 0 && roller.x != roller_before_);
    roller_before_ = roller.x;
    const bool meets = rolling_ && (std::abs(off) < kRollerNear ||
                                    (std::abs(off) < kRollerReach * 3 && std::abs(off) / std::max(closing, 1.0) <= kRollerJumpAhead));
    if (meets && s.y() >= final_looks::kFloor) {
      // Over it: toward it through the jump, which takes him past it the sooner.
      h.release(kDown);
      over_roller_ = off > 0 ? kRight : kLeft;
      h.walk(over_roller_);
      return h.tap(kJump, final_looks::kSweepJump);
    }
    if (s.y() < final_looks::kFloor) return h.walk(std::max(over_roller_, 0));
    over_roller_ = -1;
    h.release(kDown);
    if (!rolling_) {
      // Off it while it bursts up: the farther it rolls, the more shots it takes on its way.
      const double centre = final_looks::kArenaCentre;
      const double away = std::clamp(roller.x + (off > 0 ? -kRollerKeepOff : kRollerKeepOff), centre - kArenaHalf, centre + kArenaHalf);
      if (std::abs(away - s.x()) > kStandWithin && std::abs(off) < kRollerKeepOff - kStandWithin) {
        h.walk(away > s.x() ? kRight : kLeft);
        return charge(s, h);
      }
      h.walk(0);
      if (s.faces_left() != (off < 0)) return h.tap(off > 0 ? kRight : kLeft, 1);
      return charge(s, h);
    }
    h.walk(0);
    h.release(kJump);
    if (s.faces_left() != (off < 0)) return h.tap(off > 0 ? kRight : kLeft, 1);
    // Crouched, the gun fires low and level, at its core; not at the arena's door, where Down
    // takes him out of the arena.
    if (std::abs(s.x() - final_looks::kArenaDoor) > final_looks::kDoorReach) h.press(kDown);
    else h.release(kDown);
    if (charge_from_ >= 0) {
      if (s.pass() - charge_from_ < kChargeReady) return;
      h.release(kShoot);
      charge_from_ = -1;
      roller_shot_at_ = s.pass();
      return;
    }
    if (s.pass() - roller_shot_at_ >= kRollerShotEvery) {
      h.tap(kShoot);
      roller_shot_at_ = s.pass();
    }
  }
  void charge(const Screen& s, Hands& h) {
    if (charge_from_ >= 0) return;
    h.press(kShoot);
    charge_from_ = s.pass();
  }
  // Its roller gone: the charge let go, and the next one met afresh.
  void roller_gone(Hands& h) {
    h.release(kDown);
    if (charge_from_ >= 0) h.release(kShoot);
    charge_from_ = -1;
    rolling_ = false;
    roller_before_ = -1;
  }
  void end_shots(Hands& h) {
    if (jump_from_ < 0) return;
    h.release(kUp);
    h.release(kJump);
    jump_from_ = -1;
  }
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
    if (std::abs(s.x() - target.x) > kUnderWithin) {
      heading_ = target.x > s.x() ? 1 : -1;
      return head_for(h, target.x - s.x());
    }
    heading_ = 0;
    h.release(kLeft);
    h.release(kRight);
    // Under it: it hangs well above his head; not while a hand lies on the floor, which may sweep
    // along it at him as he comes down (he waits on his feet to jump it).
    if (target.y < s.y() - 100 && down_before_.empty()) {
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
    // Knocked about by the other hand's slams (his figure drawn hurt, or in the air): back on his
    // feet first.
    if (own == kHurt || s.y() < kFloor) return h.release_all();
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
          hook_again();  // the swing flung him off after all: once more
        }
        return;
      case Hang::hanging:
        if (knocked_off(s, own)) return hook_again();
        if (own != "Hang_Travel") return;
        h.hold_only({kRight});
        if (s.pass() - hung_at < kRightAlone) return;
        right_alone_until = s.pass();
        dump_state_with_report(h);
        h.tap(kJump);
        hang_ = Hang::swinging;
        return;
      case Hang::swinging:
        if (swung_off_at < 0 && knocked_off(s, own)) return hook_again();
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

  // Off the point and back on the floor before the hang was played through (a slam of the other
  // hand, an orb): the hang is played again from the next hook.
  static bool knocked_off(const Screen& s, const std::string& own) {
    return own != "Wrench_Hang" && own != "Hang_Travel" && own != final_looks::kSwing && s.y() >= final_looks::kFloor;
  }
  void hook_again() {
    hang_ = Hang::to_hook;
    hook_from_ = -1;
  }

  enum class Hang { off, to_hook, catching, hanging, swinging };
  std::vector<double> down_before_;
  long jump_from_ = -1, hook_from_ = -1, roller_shot_at_ = -1000, charge_from_ = -1;
  int over_roller_ = -1;
  bool rolling_ = false;
  long slams_seen_ = -1, sweep_jump_at_ = -1000;
  int heading_ = 0;
  double roller_before_ = -1;
  int hooks_ = 0;
  Hang hang_ = Hang::off;
};

// The rider's half: the wrench at him from outside his body's reach, out of his punch's reach
// while its warning mark shows, off the flames his charged blows leave; his ring of rocks broken
// from a few steps off (a charged shot let go as a rock will cross its flight, timed by where the
// rocks were drawn a round before).
class FinalRiderPlay {
 public:
  // His body knocks within 96 px of him: the wrench's blow reaches him from 150 to 210 px off.
  static constexpr double kBandNear = 150, kBandFar = 210, kStandOffNear = 200, kStandOffFar = 320;
  // His ring's rocks circle some 290 px to each side of him and hurt at a touch.
  static constexpr double kOutsideTheRingNear = 340, kOutsideTheRingFar = 420;
  // His stomp ("Stomp") sends a wave along the floor from 70 px ahead of him, at about 20 px a
  // pass, 8 passes after the foot comes down: a jump takes him over it as it comes.
  static constexpr double kWaveSpeed = 20;
  static constexpr long kWaveAfter = 8, kJumpAhead = 13, kJumpFor = 20;
  static constexpr long kSwingEvery = 12, kBombEvery = 80, kChargeFor = 62, kChooseEvery = 20;
  // His hop ("Jump") lands near the spot the protagonist stood on as he took off: a step aside.
  static constexpr long kStepAside = 15;

  void play(const Screen& s, Hands& h) {
    play_turn(s, h);
    keep_off_flames(s, h);
  }
  int throws() const { return throws_; }
  // Whether the ring he broke showed hard rocks.
  bool hard_ring() const { return hard_ring_; }

 private:
  void play_turn(const Screen& s, Hands& h) {
    using namespace final_looks;
    const std::vector<ShownSprite> rider = s.sprites(type_id::R_Oduzereze);
    if (rider.empty()) return h.release_all();
    const ShownSprite& him = rider.front();
    const std::vector<ShownSprite> rocks = ring_rocks(s, him);
    const double off = him.x - s.x();
    answer_tells(s, him, off);
    if (s.pass() >= jump_from_ && s.pass() < jump_until_) {
      h.press(kJump);
    } else if (jump_until_ >= 0 && s.pass() >= jump_until_) {
      h.release(kJump);
      jump_from_ = jump_until_ = -1;
    }
    if (at_a_critter(s, h)) return;
    if (s.pass() < away_until_) {
      h.release(off > 0 ? kRight : kLeft);
      h.press(off > 0 ? kLeft : kRight);
      return;
    }
    if (out_of_the_punch(s, h, him, off)) return;
    if (from_the_dive(s, h, him, off)) return;
    if (at_a_summoned_enemy(s, h)) return;
    if (from_a_falling_orb(s, h)) return;
    // Waiting for the stomp's wave: where he stands.
    if (jump_until_ >= 0) {
      h.release(kLeft);
      h.release(kRight);
      return;
    }
    note_rocks(s, rocks);
    // By a wall part of the ring's round lies out of the view: while a rock showed within the
    // last round the ring still stands, and he keeps to it.
    if (!rocks.empty() || s.pass() - rocks_last_seen_ < kRingTurn) return break_ring(s, h, rocks, off);
    if (charge_from_ >= 0) {
      h.release(kShoot);
      charge_from_ = -1;
    }
    if (std::abs(off) < kBandNear) return head_for(h, -off);
    if (std::abs(off) > kBandFar) return head_for(h, off);
    h.release_all();
    if (s.faces_left() != (off < 0)) return h.tap(off > 0 ? kRight : kLeft, 1);
    if (++swing_count_ % kSwingEvery == 0) h.tap(kWrench, 3);
  }
  // The critter a falling pod lets out (the forest's flickering shape) chases him once the arm
  // fires, and the arm's shots pass through it; a wrench swing stuns it and it flees. Drawn within
  // a swing's reach, he faces it and swings.
  bool at_a_critter(const Screen& s, Hands& h) {
    const ShownBody* near = nullptr;
    const std::vector<ShownBody> bodies = s.bodies_in_view();
    for (const ShownBody& b : bodies) {
      const bool within = std::abs(b.x - s.x()) <= kCritterReach && std::abs(b.y - s.y()) <= kCritterAbove;
      if (b.kind != npc_kind::forest_critter || !within) continue;
      if (near == nullptr || std::abs(b.x - s.x()) < std::abs(near->x - s.x())) near = &b;
    }
    return near != nullptr && strike_at(s, h, near->x, kWrench, 3, kCritterSwingEvery, critter_swung_at_);
  }
  // Where he stands, facing a body at `x`: `key` held `hold` passes once every `every` passes.
  static bool strike_at(const Screen& s, Hands& h, double x, int key, long hold, long every, long& struck_at) {
    const double off = x - s.x();
    h.walk(0);
    if (s.faces_left() != (off < 0)) {
      h.tap(off > 0 ? kRight : kLeft, 1);
      return true;
    }
    if (s.pass() - struck_at >= every) {
      h.tap(key, hold);
      struck_at = s.pass();
    }
    return true;
  }
  // A charged blow's waves that land on the floor burn there a few seconds as flames, which hurt
  // within 32 px of his middle: he walks out of their reach (to the nearer side of a group of them)
  // and does not walk into it.
  void keep_off_flames(const Screen& s, Hands& h) {
    std::vector<std::pair<double, double>> reach;
    for (const double x : flames_on_floor(s, kFlameLevel)) reach.emplace_back(x - kFlameReach, x + kFlameReach);
    if (reach.empty()) return;
    std::sort(reach.begin(), reach.end());
    std::vector<std::pair<double, double>> merged{reach.front()};
    for (const auto& r : reach) {
      if (r.first <= merged.back().second) merged.back().second = std::max(merged.back().second, r.second);
      else merged.push_back(r);
    }
    const int heading = h.holding(kRight) ? 1 : (h.holding(kLeft) ? -1 : 0);
    for (const auto& [from, to] : merged) {
      if (s.x() >= from && s.x() <= to) return h.walk(s.x() - from < to - s.x() ? kLeft : kRight);
      const double ahead = s.x() + heading * kFlameStep;
      if (heading != 0 && ahead >= from && ahead <= to) return h.walk(0);
    }
  }
  // His tells as each begins: the hop a step aside, the stomp a jump timed to its wave.
  void answer_tells(const Screen& s, const ShownSprite& him, double off) {
    const bool begins = him.animation != seen_animation_;
    seen_animation_ = him.animation;
    if (!begins) return;
    if (him.animation == "Jump") away_until_ = std::max(away_until_, s.pass() + kStepAside);
    if (him.animation == "Stomp") {
      const long reaches = kWaveAfter + trunc_i32(std::abs(off) / kWaveSpeed + 0.5);
      jump_from_ = s.pass() + std::max(1L, reaches - kJumpAhead);
      jump_until_ = jump_from_ + kJumpFor;
    }
  }
  // His punch's warning mark, drawn over his fist's side as the punch (or a spin that ends in one)
  // begins: its blow lands from 80 to some 430 px ahead of him. While it comes (the mark, then his
  // "Attack" or "Spin"), he keeps 470 px or more off on the side the rider faces (a wall stops him
  // short); a charge in hand stays held.
  bool out_of_the_punch(const Screen& s, Hands& h, const ShownSprite& him, double off) {
    const int facing = him.mirrored ? -1 : 1;
    const bool mark = punch_mark_shown(s, him);
    if (mark && !mark_seen_) punch_from_ = s.pass();
    mark_seen_ = mark;
    const bool coming = punch_from_ >= 0 && (s.pass() - punch_from_ < kPunchWindup || him.animation == "Attack" || him.animation == "Spin");
    if (!coming) {
      punch_from_ = -1;
      return false;
    }
    const double ahead = -off * facing;  // how far ahead of him he stands, along the rider's facing
    // Out along the floor, away from him; a wall stops him where it stands. Out of its reach, a
    // creature his button let out that comes at him meanwhile is shot where he stands.
    if (ahead > 0 && ahead < kOutOfPunch) h.walk(off > 0 ? kLeft : kRight);
    else if (!at_a_summoned_enemy(s, h)) h.walk(0);
    return true;
  }
  // His dive: he leaps up out of the view, comes down over where the protagonist stands, hangs
  // there a moment and drops straight onto the floor, and a landing knocks him off balance if his
  // feet are on the floor. Drawn high over him, the rider is walked out from under (the nearer
  // way that keeps clear of the arena's walls); dropping, he is jumped just before he lands.
  bool from_the_dive(const Screen& s, Hands& h, const ShownSprite& him, double off) {
    using namespace final_looks;
    const double fell = dive_y_ < 0 ? 0 : him.y - dive_y_;
    dive_y_ = him.y;
    if (him.animation != "Jump" || him.y > kFloor - kDiveHigh) return false;
    if (s.y() >= kFloor && fell > 0 && (kFloor - him.y) / fell <= kDiveJumpAhead) {
      h.tap(kJump, kJumpFor);
    }
    if (std::abs(off) >= kDiveClear) {
      h.walk(0);
      return true;
    }
    // Out toward the arena's middle when he comes down near a wall, else away from him.
    int away = off > 0 ? kLeft : kRight;
    if (std::abs(s.x() - kArenaCentre) > kDiveWall) away = s.x() > kArenaCentre ? kLeft : kRight;
    h.walk(away);
    return true;
  }
  // What his button drops brings an enemy out onto the floor, which walks or hops at the
  // protagonist and hurts at a touch, and which the wrench may not hurt: he faces the nearest that
  // comes within reach and shoots it as it comes (all but the critter, which shots pass through).
  bool at_a_summoned_enemy(const Screen& s, Hands& h) {
    const ShownBody* nearest = nullptr;
    const std::vector<ShownBody> bodies = s.bodies_in_view();
    for (const ShownBody& b : bodies) {
      const bool summoned = b.kind == npc_kind::first_area_charger || b.kind == npc_kind::spit_hopper ||
                            b.kind == npc_kind::spin_charger || b.kind == npc_kind::desert_launcher || b.kind == npc_kind::enemy_controller;
      if (summoned && std::abs(b.x - s.x()) < kEnemyNear && (nearest == nullptr || std::abs(b.x - s.x()) < std::abs(nearest->x - s.x()))) {
        nearest = &b;
      }
    }
    if (nearest == nullptr) return false;
    // Inside the muzzle's reach the shots fly past it: over it, away from the nearer wall.
    if (std::abs(nearest->x - s.x()) < kInsideTheMuzzle && s.y() >= final_looks::kFloor) {
      h.walk(s.x() < final_looks::kArenaCentre ? kRight : kLeft);
      h.tap(kJump, kJumpFor);
      return true;
    }
    return strike_at(s, h, nearest->x, kShoot, 2, kEnemyShotEvery, enemy_shot_at_);
  }
  // The orbs his charged punch flings up from where it lands fall where they fly: he steps away
  // from one over him, as from the boss's.
  static bool from_a_falling_orb(const Screen& s, Hands& h) {
    for (const ShownSprite& o : shown_with(s, type_id::Effects, final_looks::kThrownOrb)) {
      if (std::abs(o.middle_x() - s.x()) < kFallingOrbReach && o.middle_y() > s.y() - final_looks::kJumpReach) {
        h.walk(s.x() >= o.middle_x() ? kRight : kLeft);
        return true;
      }
    }
    return false;
  }
  // Standing 200 to 320 px off, facing him: bombs (V until the HUD shows them, then C as the gun
  // has cooled) break the hard rocks, a charged shot (C held a second, let go) the ordinary ones.
  void break_ring(const Screen& s, Hands& h, const std::vector<ShownSprite>& rocks, double off) {
    if (charge_from_ >= 0) {
      // Charged, the shot is kept until a rock will cross its flight (or a while longer at most).
      const long held = s.pass() - charge_from_;
      if (held >= kChargeFor && (shot_meets_a_rock(s) || held >= kChargeFor + kHoldAtMost)) {
        h.release(kShoot);
        charge_from_ = -1;
      }
      return;
    }
    const bool hard = hard_ring_ || std::any_of(rocks.begin(), rocks.end(),
                                                [](const ShownSprite& r) { return r.frame == final_looks::kHardRockFrame; });
    // Charged shots fly on straight: they reach an ordinary ring from outside its rocks' circle.
    const double near = hard ? kStandOffNear : kOutsideTheRingNear, far = hard ? kStandOffFar : kOutsideTheRingFar;
    if (std::abs(off) < near) return head_for(h, -off);
    if (std::abs(off) > far) return head_for(h, off);
    const int face = off > 0 ? kRight : kLeft;
    h.release_all();
    hard_ring_ = hard_ring_ || hard;
    if (!hard) {
      h.tap(face, 1);
      h.press(kShoot);
      charge_from_ = s.pass();
      ++throws_;
      return;
    }
    if (s.bullet() != std::atoi(final_looks::kBombShot)) {
      if (s.pass() - chosen_at_ >= kChooseEvery) {
        h.tap(face, 1);
        h.tap(SDLK_v);
        chosen_at_ = s.pass();
      }
      return;
    }
    if (s.pass() - thrown_at_ >= kBombEvery && !rocks.empty()) {
      h.tap(face, 1);
      h.tap(kShoot, 10);
      thrown_at_ = s.pass();
      ++throws_;
    }
  }

  // The passes the punch's mark holds before the blow (his "Attack" plays then), and how far off
  // the blow leaves him alone.
  static constexpr double kOutOfPunch = 470;
  static constexpr long kPunchWindup = 60;
  static constexpr double kFallingOrbReach = 170;
  // The dive: drawn this high over the floor he is in the air; out from under him to this far off
  // (his body knocks within 96 px); the jump some passes before he lands, and the walls' side.
  static constexpr double kDiveHigh = 150, kDiveClear = 170, kDiveJumpAhead = 6, kDiveWall = 450;
  // A summoned enemy met within this is shot at, a shot every few passes.
  static constexpr double kEnemyNear = 320, kInsideTheMuzzle = 60;
  static constexpr long kEnemyShotEvery = 6;
  // A critter is swung at drawn this near (the wrench's head reaches some 95 px ahead); a flame
  // hurts within 32 px of his middle (kFlameReach keeps a step more), and he stops a step
  // (kFlameStep) short of it.
  static constexpr double kCritterReach = 120, kCritterAbove = 140, kFlameReach = 40, kFlameStep = 12, kFlameLevel = 40;
  static constexpr long kCritterSwingEvery = 10;
  // The ring's rocks drawn at each pass of the last round: a rock goes once round in kRingTurn
  // passes, so where one was drawn a round ago less k passes, one is again k passes on.
  struct RocksAt {
    long pass = -1;
    std::vector<std::pair<double, double>> at;
  };
  void note_rocks(const Screen& s, const std::vector<ShownSprite>& rocks) {
    RocksAt& slot = rocks_seen_[static_cast<size_t>(s.pass() % final_looks::kRingTurn)];
    slot.pass = s.pass();
    slot.at.clear();
    for (const ShownSprite& r : rocks) slot.at.emplace_back(r.x, r.y);
    if (!rocks.empty()) rocks_last_seen_ = s.pass();
  }
  // Whether a charged shot let go now meets a rock: it leaves the muzzle kMuzzleAhead px ahead of
  // him and kMuzzleUp above his feet and flies straight on at kChargedShotStep px a pass.
  bool shot_meets_a_rock(const Screen& s) const {
    const double ahead = s.faces_left() ? -1 : 1, line = s.y() - kMuzzleUp;
    for (long k = 1; k < final_looks::kRingTurn; ++k) {
      const RocksAt& then = rocks_seen_[static_cast<size_t>((s.pass() + k) % final_looks::kRingTurn)];
      if (then.pass != s.pass() + k - final_looks::kRingTurn) continue;
      const double shot = s.x() + ahead * (kMuzzleAhead + kChargedShotStep * static_cast<double>(k - 1));
      for (const auto& [x, y] : then.at) {
        if (std::abs(y - line) < kShotMeets && std::abs(x - shot) < kShotMeets) return true;
      }
    }
    return false;
  }
  static constexpr long kRingTurn = final_looks::kRingTurn, kHoldAtMost = 2 * final_looks::kRingTurn;
  static constexpr double kMuzzleAhead = 48, kMuzzleUp = 68, kChargedShotStep = 20, kShotMeets = 24;
  std::array<RocksAt, final_looks::kRingTurn> rocks_seen_;
  long rocks_last_seen_ = -1000;
  long critter_swung_at_ = -1000;
  double dive_y_ = -1;
  long enemy_shot_at_ = -1000;
  long punch_from_ = -1;
  bool mark_seen_ = false;
  long swing_count_ = 0, charge_from_ = -1, thrown_at_ = -1000, chosen_at_ = -1000, away_until_ = -1;
  long jump_from_ = -1, jump_until_ = -1;
  std::string seen_animation_;
  bool hard_ring_ = false;
  int throws_ = 0;
};

}  // namespace demo_route
