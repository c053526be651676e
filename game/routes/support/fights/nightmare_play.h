#pragma once
// The nightmare (house 22+) played as a player plays it, from the bed to the dream's end: which
// of its four stages the screen shows (the creature's figure, type DreamCreatureBody: the walker
// walks and swipes, the flyer flies, the column shows its three faces, the crawler crawls), how
// high each of the two stalks stands (the Gadgets "Stalk": a stalk stands full height, its top at
// y 951, once its charge is full), and the keys that answer them. The runs of nightmare_test.cpp
// share it.

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/keys_in_turn.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

// The dream's stage the creature's figure shows: 1 the walker, 2 the flyer, 3 the column, 4 the
// crawler; 0 with no creature drawn.
inline int dream_stage_shown(const Screen& s) {
  int stage = 0;
  for (const ShownSprite& b : s.sprites(type_id::DreamCreatureBody)) {
    const std::string& a = b.animation;
    if (a.rfind("Crawl", 0) == 0) stage = std::max(stage, 4);
    if (a.rfind("Tri", 0) == 0) stage = std::max(stage, 3);
    if (a.rfind("Fly", 0) == 0) stage = std::max(stage, 2);
    if (a == "Walk" || a == "Attack" || a == "Turn" || a == "Hop_Attack" || a == "Default") stage = std::max(stage, 1);
  }
  return stage;
}

// The top of the stalk on the arena's left (x below 640) or right half: the highest of its
// segments drawn; none while no stalk shows.
inline std::optional<double> dream_stalk_top(const Screen& s, bool left) {
  std::optional<double> top;
  for (const ShownSprite& g : s.sprites(type_id::Gadget)) {
    if (g.animation != "Stalk" || (g.x < 640) != left) continue;
    top = top ? std::min(*top, g.y) : g.y;
  }
  return top;
}

// The creature as drawn: the narrowest of its figures (the afterimages it sheds are copies of its
// pose that widen as they fade), but for the still copies its hop leaves along its flight, drawn
// at their picture's own width (64 px, where the creature is drawn twice as wide); none while no
// figure shows.
inline std::optional<ShownSprite> dream_body(const Screen& s) {
  constexpr int kHopCopyWidth = 72;
  std::optional<ShownSprite> body;
  for (const ShownSprite& b : s.sprites(type_id::DreamCreatureBody)) {
    if (b.right - b.left <= kHopCopyWidth) continue;
    if (!body || b.right - b.left < body->right - body->left) body = b;
  }
  return body;
}

// The player. Stage 1: Z at the nut (the wrench hooks the nut that swings across the arena's
// middle, and each hook charges the stalk), out of the walker's way (`walker`). Stage 2 (`flyer`):
// two wrench spins while the flyer holds its fire (the upgraded wrench's whirl fills the
// overdrive, and the coil on a stalk zaps him while it lasts), within reach of the coils whose
// stalks stand short, and off the way of every red shot as it falls (each aims, once its swing
// over its circle ends, at where he stands). Stage 3: spins at the cogs by the floor, from x 360
// for the left one while its stalk is short, else from a few steps in from the right wall.
// Stage 4: a few steps left ahead of the crawler, a turn to face it, and Z as it comes, until the
// dream ends. Try Again starts the dream over from its first stage. It plays at Relaxed: at the
// default difficulty the first stage costs him one touch of the walker (8.5 of his 100) and the
// second some seven red shots (10.2 each) wherever he runs, leaving him 10 to 20; the third stage's
// columns (a rising red shot's box is 122 px wide) then take the rest while he spins at the cogs.
class NightmarePlayer : public LivePlayer {
 public:
  // The closing scene's line of Dunmo's, the question the dream ends on.
  static constexpr int kDunmosQuestion = 3470;
  void play(const Screen& s, Hands& h) override {
    if (finished_at_ >= 0) return s.pass() > finished_at_ ? h.finish() : h.wait(finished_at_ - s.pass());
    if (arrived_at_ >= 0 && tries.on_death_screen(s, h)) return new_try(h);
    if (!s.in_play() || s.room() != "house 22+") return h.wait(5);
    if (arrived_at_ < 0) {
      arrived_at_ = s.pass();
      h.look(type_id::DreamCreatureBody);
      h.look(type_id::Gadget);
      h.look(type_id::Effects);
      h.look(type_id::Tavik);
      return h.wait(2);
    }
    if (s.pass() >= next_state_) {
      h.report();
      h.dump_state();
      dumps.push_back(s.pass());
      next_state_ = s.pass() + 150;
    }
    const int shown = dream_stage_shown(s);
    if (shown > stage_) {
      stage_ = shown;
      stage_at[stage_] = s.pass();
      keys_.clear();
      h.release_all();
      h.stop(kStageStops[stage_]);
    }
    if (stage_ == 0) return h.wait(5);
    if (stage_ == 1) return walker(s, h);
    if (stage_ == 2) return flyer(s, h);
    if (stage_ == 4 && crawler(s, h, shown)) return;
    run_steps(s, h);
  }

  Tries tries;
  std::vector<long> dumps;  // the passes of the state dumps (for the test's own checks)
  long stage_at[5] = {-1, -1, -1, -1, -1};
  long arrived_at() const { return arrived_at_; }
  long over_at() const { return over_at_; }

 private:
  // Try Again starts the dream again from its first stage.
  void new_try(Hands& h) {
    stage_ = 0;
    keys_.clear();
    hop_to_.reset();
    spin_until_ = zapped_until_ = crawl_from_ = -1;
    h.wait(5);
  }

  static constexpr const char* kStageStops[5] = {"", "walker", "second_stage", "third_stage", "fourth_stage"};

  void spins(int count) {
    for (int i = 0; i < count; ++i) keys_.hold(kWrench, 48).wait(4);
  }

  // The next round of spins at the cogs, on the side whose stalk still stands short.
  void plan(const Screen& s) {
    const std::optional<double> left_top = dream_stalk_top(s, true);
    if (left_top && *left_top > kFullTop) {
      keys_.hold(kLeft, 110).wait(5).walk_to(360).wait(10);
      spins(6);
    } else {
      keys_.hold(kRight, 110).wait(5).hold(kLeft, 15).wait(5);
      spins(2);
    }
  }

  void run_steps(const Screen& s, Hands& h) {
    if (keys_.empty()) plan(s);
    keys_.play(s, h);
  }

  // A red shot followed from look to look: where it was first drawn (its launch, the middle of
  // its swing's height), where it is, its motion a pass, and where he stood as its swing ended
  // (it sets off straight down from there and curves toward that spot, faster all the way).
  struct Shot {
    double x = 0, y = 0, vx = 0, vy = 0;
    double launch_y = 0, half_width = 0;
    bool risen = false, aimed = false;
    long aimed_at = 0;
    double aim_x = 0, aim_y = 0, from_x = 0, from_y = 0;
  };

  // The red shots drawn (their boxes 122 px square), each matched to the nearest one of the last
  // look. The flash of a launch and the ring of a burst stand still: drawn, they fly nowhere.
  std::vector<Shot> follow_shots(const Screen& s) {
    std::vector<Shot> now;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Redshot") continue;
      Shot shot;
      shot.x = e.x;
      shot.y = e.y;
      shot.launch_y = e.y;
      shot.half_width = (e.right - e.left) / 2.0;
      now.push_back(shot);
    }
    const double passes = std::max(1L, s.pass() - shots_at_);
    std::vector<bool> taken(last_shots_.size(), false);
    for (Shot& shot : now) {
      double nearest = kSameShot * passes;
      int match = -1;
      for (size_t i = 0; i < last_shots_.size(); ++i) {
        const double d = std::hypot(shot.x - last_shots_[i].x, shot.y - last_shots_[i].y);
        if (!taken[i] && d < nearest) {
          nearest = d;
          match = static_cast<int>(i);
        }
      }
      if (match < 0) continue;
      taken[static_cast<size_t>(match)] = true;
      const Shot& before = last_shots_[static_cast<size_t>(match)];
      const double x = shot.x, y = shot.y, half_width = shot.half_width;
      shot = before;
      shot.half_width = half_width;
      shot.vx = (x - before.x) / passes;
      shot.vy = (y - before.y) / passes;
      shot.x = x;
      shot.y = y;
      if (shot.y < shot.launch_y - kSwingHeight / 2) shot.risen = true;
      // Back down to its launch height: the swing is over, and it aims at him now.
      if (shot.risen && !shot.aimed && shot.y >= shot.launch_y - 2) {
        shot.aimed = true;
        shot.aimed_at = s.pass();
        shot.from_x = shot.x;
        shot.from_y = shot.launch_y;
        shot.aim_x = s.x();
        shot.aim_y = s.y() - kHalfHeight;
      }
    }
    last_shots_ = now;
    shots_at_ = s.pass();
    return now;
  }

  // Where the shot will be drawn over the passes to come (the first is the next pass): flown from
  // its swing's end as it flies (straight down at first, turning a tenth of what is left toward
  // its aim each pass, 400 px a second and 400 more each second) while its drawn place keeps to
  // that flight, else on its line as drawn; none while it rises or swings.
  static std::vector<std::pair<double, double>> flight(const Shot& shot, long now) {
    std::vector<std::pair<double, double>> ahead;
    if (shot.aimed) {
      const double aim = std::atan2(shot.aim_y - shot.from_y, shot.aim_x - shot.from_x) * 180 / M_PI;
      double x = shot.from_x, y = shot.from_y, heading = 90, speed = 400, shift = 0;
      bool keeps = true;
      for (long pass = shot.aimed_at; pass < now + kLookAhead && y < kShotFloor; ++pass) {
        if (pass == now) {
          keeps = std::hypot(x - shot.x, y - shot.y) < kOffItsFlight;
          shift = shot.x - x;
        }
        if (pass > now) ahead.emplace_back(x + shift, y);
        x += std::cos(heading * M_PI / 180) * speed / 60;
        y += std::sin(heading * M_PI / 180) * speed / 60;
        speed += 400.0 / 60;
        heading += (std::fmod(aim - heading + 540, 360.0) - 180) * 0.1;
      }
      if (keeps) return ahead;
      ahead.clear();
    }
    if (shot.vy < kFalling) return ahead;
    for (long k = 1; k < kLookAhead && shot.y + shot.vy * static_cast<double>(k) < kShotFloor; ++k) {
      ahead.emplace_back(shot.x + shot.vx * static_cast<double>(k), shot.y + shot.vy * static_cast<double>(k));
    }
    return ahead;
  }

  // The first pass to come on which a shot's box meets his (32 by 96), running from `me` to `to`;
  // kLookAhead when none does.
  static long first_touch(const std::vector<std::vector<std::pair<double, double>>>& flights, const std::vector<double>& half_widths,
                          double me, double to, double feet) {
    long first = kLookAhead;
    for (size_t i = 0; i < flights.size(); ++i) {
      double x = me;
      for (size_t k = 0; k < flights[i].size() && static_cast<long>(k) + 1 < first; ++k) {
        x += std::clamp(to - x, -kRunPerPass, kRunPerPass);
        const auto [sx, sy] = flights[i][k];
        if (std::abs(sx - x) < half_widths[i] + kHalfWidth + kShotClear && sy + half_widths[i] > feet - kBodyHeight) {
          first = static_cast<long>(k) + 1;
        }
      }
    }
    return first;
  }

  // A coil as drawn: the top of its stalk, where it rides.
  struct Coil {
    double x = 0, y = 0;
    bool full = false;
  };
  static std::optional<Coil> coil(const Screen& s, bool left) {
    std::optional<Coil> top;
    for (const ShownSprite& g : s.sprites(type_id::Gadget)) {
      if (g.animation != "Stalk" || (g.x < 640) != left) continue;
      if (!top || g.y < top->y) top = Coil{g.x, g.y, false};
    }
    if (top) top->full = top->y <= kFullTop;
    return top;
  }

  // The flyer. The coil on a stalk zaps him while his overdrive lasts (some 400 passes) and he
  // stands within its reach, 384 px of its stalk's top, and the zaps raise the stalk; two spins
  // fill the overdrive. He spins while the flyer holds its fire with no shot falling, keeps within
  // reach of the coils whose stalks stand short (of both at once while they stand low), and runs
  // from every spot a falling shot will pass through at his height.
  void flyer(const Screen& s, Hands& h) {
    const std::vector<Shot> drawn = follow_shots(s);
    const double me = s.x();
    const double centre = s.y() - kHalfHeight;
    std::vector<Coil> wanted;
    for (bool left : {true, false}) {
      const std::optional<Coil> c = coil(s, left);
      if (c && !c->full) wanted.push_back(*c);
    }
    // The band within reach: of every wanted coil while that leaves room, else of the highest.
    double lo = kWalkerLeft, hi = kWalkerRight;
    const auto reach = [&](const Coil& c) {
      const double up = centre - c.y;
      return up >= kCoilReach ? 0.0 : std::sqrt(kCoilReach * kCoilReach - up * up);
    };
    if (!wanted.empty()) {
      double l = kWalkerLeft, r = kWalkerRight;
      for (const Coil& c : wanted) {
        l = std::max(l, c.x - reach(c));
        r = std::min(r, c.x + reach(c));
      }
      if (r - l < kNarrowestBand) {
        const Coil& c = *std::min_element(wanted.begin(), wanted.end(), [](const Coil& a, const Coil& b) { return a.y < b.y; });
        l = std::max(kWalkerLeft, c.x - std::max(reach(c), kNarrowestBand / 2));
        r = std::min(kWalkerRight, c.x + std::max(reach(c), kNarrowestBand / 2));
      }
      lo = l;
      hi = r;
    }
    // Where the falling shots will be.
    std::vector<std::vector<std::pair<double, double>>> flights;
    std::vector<double> half_widths;
    for (const Shot& shot : drawn) {
      if (shot.y > kShotFloor - 4) continue;
      std::vector<std::pair<double, double>> ahead = flight(shot, s.pass());
      if (ahead.empty()) continue;
      flights.push_back(std::move(ahead));
      half_widths.push_back(shot.half_width);
    }
    const bool in_overdrive = s.pass() < zapped_until_;
    if (first_touch(flights, half_widths, me, me, s.y()) < kLookAhead) {
      // Off the shots' way: the nearest spot he reaches untouched, inside the band where one is;
      // with none, the one that keeps him clear longest.
      double best = me, best_cost = 1e18;
      for (double x = kWalkerLeft; x <= kWalkerRight; x += 12) {
        const long touch = first_touch(flights, half_widths, me, x, s.y());
        const double cost = touch < kLookAhead ? 1e9 - static_cast<double>(touch) * 1e6 : std::abs(x - me) + (x < lo || x > hi ? kOutOfBandCost : 0);
        if (cost < best_cost) {
          best_cost = cost;
          best = x;
        }
      }
      h.release(kWrench);
      spin_until_ = -1;
      walk_to(s, h, best, 4);
      return h.wait(1);
    }
    const std::optional<ShownSprite> flyer_body = dream_body(s);
    const bool holds_fire = flyer_body && flyer_body->animation == "Fly_Charge" && flyer_body->frame <= 1 && flights.empty();
    if (!in_overdrive && !wanted.empty() && (holds_fire || spin_until_ >= 0)) {
      const double spot = std::clamp(me, lo + 10, hi - 10);
      if (std::abs(spot - me) > 6 && spin_until_ < 0) {
        walk_to(s, h, spot, 4);
        return h.wait(1);
      }
      h.walk(0);
      // Z let go between the spins: each spin starts from a fresh stroke.
      if (spin_until_ < 0) spin_until_ = s.pass();
      const long into = s.pass() - spin_until_;
      if (into < kSpins * kSpinCycle) {
        if (into % kSpinCycle < kSpinHold) {
          h.press(kWrench);
        } else {
          h.release(kWrench);
        }
        return h.wait(1);
      }
      h.release(kWrench);
      spin_until_ = -1;
      zapped_until_ = s.pass() + kOverdriveFor;
      return h.wait(1);
    }
    // In the overdrive (or waiting for the flyer's pause): inside the band, still while no shot
    // will pass through his spot.
    const double spot = std::clamp(me, lo + 10, hi - 10);
    if (std::abs(spot - me) > 6) {
      walk_to(s, h, spot, 4);
    } else {
      h.walk(0);
    }
    h.wait(1);
  }

  // The walker. Its hop lands where he stood as it took off: he runs for the side it leaves from,
  // under its flight, and is behind it as it lands. As it walks at him he jumps over it with a
  // run-up; its swipe, once begun, he backs out of where the wall leaves room, else jumps over it
  // before its wind-up ends. Otherwise Z at the nut.
  void walker(const Screen& s, Hands& h) {
    const std::optional<ShownSprite> body = dream_body(s);
    const double me = s.x();
    if (!body) {
      h.tap(kWrench);
      return h.wait(6);
    }
    const double off = me - body->x;
    const bool facing_me = body->mirrored == (off < 0);
    if (body->animation == "Hop_Attack" || body->y < kWalkerFloor - 20) {
      if (!hop_to_) {
        const double toward = body->x > me ? 1 : -1;
        double to = me + toward * kOutOfTheLanding;
        if (to < kWalkerLeft || to > kWalkerRight) to = me - toward * kOutOfTheLanding;
        hop_to_ = std::clamp(to, kWalkerLeft, kWalkerRight);
      }
      walk_to(s, h, *hop_to_, 6);
      return h.wait(1);
    }
    hop_to_.reset();
    if (keys_.play(s, h)) return;
    if (std::abs(off) < kClearOfItsBody) {
      // Landed by it (or it by him): on, out of its body's reach.
      walk_to(s, h, std::clamp(body->x + (off < 0 ? -1 : 1) * (kClearOfItsBody + 20), kWalkerLeft, kWalkerRight), 6);
      return h.wait(1);
    }
    // It walks at him: over it, high before it comes close enough to swipe.
    if (body->animation == "Walk" && facing_me && std::abs(off) < kJumpOverFrom) return jump_over(s, h, off);
    if (body->animation == "Attack" && facing_me && std::abs(off) < kOutOfTheSwipe) {
      // Its swipe: back out of its reach where the wall leaves room, else over it before it strikes.
      const double room = off < 0 ? me - kWalkerLeft : kWalkerRight - me;
      if (std::abs(off) + room < kOutOfTheSwipe) return jump_over(s, h, off);
      h.release(off < 0 ? kRight : kLeft);
      h.press(off < 0 ? kLeft : kRight);
      return h.wait(1);
    }
    h.release(kLeft);
    h.release(kRight);
    h.tap(kWrench);
    h.wait(6);
  }

  void jump_over(const Screen& s, Hands& h, double off) {
    const int toward = off < 0 ? kRight : kLeft;
    keys_.release(kLeft).release(kRight).release(kJump).wait(1).press(toward).wait(kRunUp).hold(kJump, kJumpOverPasses).release(toward);
    keys_.play(s, h);
  }

  // The crawler: a few steps left and a turn to face it, then Z as it comes. True while it plays.
  bool crawler(const Screen& s, Hands& h, int shown) {
    if (crawl_from_ < 0) {
      crawl_from_ = s.pass();
      keys_.clear();
      keys_.hold(kLeft, 25).wait(5).hold(kRight, 1).wait(5);
    }
    if (shown == 0 && s.pass() > crawl_from_ + 60) {
      // The creature is gone: the dream ends in its closing scene, where Dunmo's question stands.
      if (over_at_ < 0) {
        over_at_ = s.pass();
        h.release_all();
      }
      if (s.shows_text(kDunmosQuestion) || s.pass() > over_at_ + 1200) {
        h.stop("dream_over");
        finished_at_ = s.pass() + 5;
      }
      h.wait(10);
      return true;
    }
    if (keys_.play(s, h)) return true;
    h.tap(kWrench);
    h.wait(5);
    return true;
  }

  // The walker's floor, the places he keeps to inside the walls, how far he runs from a hop's
  // landing and steps back from a swipe (its blow reaches 192 px ahead of it); from how far he
  // jumps over it as it walks at him (high over its 140 px before it is near enough to swipe) and
  // how far past it he keeps; the run-up and the jump's held passes.
  static constexpr double kWalkerFloor = 1376, kWalkerLeft = 310, kWalkerRight = 1000, kOutOfTheLanding = 190, kOutOfTheSwipe = 250;
  static constexpr double kJumpOverFrom = 340, kClearOfItsBody = 70;
  static constexpr long kRunUp = 3, kJumpOverPasses = 40;
  // Stage 2: a shot's swing over its circle (it aims at him once back at its launch height); how
  // far its drawn place may stray from the flight it was aimed on (the charge's pairs aim at a
  // point sweeping the floor, not at him); his height with a margin above, his run a pass and
  // how many passes ahead he looks; a shot seen again within this many pixels a pass is the same
  // shot; one that drops this fast falls; the floor its shots burst on; how far off a shot's box
  // he keeps, his half width with a margin and his half height (the coils aim at his middle); a
  // coil's reach, a little short of its 384; the narrowest band worth keeping; what stepping out
  // of the band costs against a nearer clear spot; the full stalk's top; the spins, a spin's
  // stroke and Z held in it, and the overdrive's passes after them.
  static constexpr double kSwingHeight = 64, kOffItsFlight = 40, kBodyHeight = 120, kRunPerPass = 8;
  static constexpr long kLookAhead = 90;
  static constexpr double kSameShot = 40, kFalling = 1, kShotFloor = 1368, kShotClear = 16, kHalfWidth = 22, kHalfHeight = 40;
  static constexpr double kCoilReach = 360;
  static constexpr double kNarrowestBand = 60, kOutOfBandCost = 200, kFullTop = 958;
  static constexpr long kSpins = 2, kSpinCycle = 52, kSpinHold = 46, kOverdriveFor = 390;
  std::vector<Shot> last_shots_;
  long shots_at_ = 0, spin_until_ = -1, zapped_until_ = -1;
  std::optional<double> hop_to_;
  long arrived_at_ = -1, next_state_ = 0, crawl_from_ = -1, over_at_ = -1, finished_at_ = -1;
  int stage_ = 0;
  KeysInTurn keys_;
};

}  // namespace demo_route
