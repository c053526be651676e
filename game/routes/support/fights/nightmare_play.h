#pragma once
// The nightmare (house 22+) played as a player plays it, from the bed to the dream's end: which
// of its four stages the screen shows (the creature's figure, type DreamCreatureBody: the walker
// walks and swipes, the flyer flies, the column shows its three faces, the crawler crawls), how
// high each of the two stalks stands (the Gadgets "Stalk": a stalk stands full height, its top at
// y 951, once its charge is full), and the keys that answer them. The runs of nightmare_test.cpp
// share it.

#include <algorithm>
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
// middle, and each hook charges the stalk), out of the walker's way (`walker`). Stage 2: three wrench spins at a time (the upgraded
// wrench's whirl fills the overdrive, and the coil on a stalk zaps him while it is full): from
// x 450 under the left coil while the left stalk is short of its full height, else from the
// arena's right wall under the right one (the flyer's blows throw him left). Stage 3: spins at the
// cogs by the floor, from x 360 for the left one while its stalk is short, else from a few steps
// in from the right wall. Stage 4: a few steps left ahead of the crawler, a turn to face it, and Z
// as it comes, until the dream ends. It plays at Relaxed: at the default difficulty the first
// stage costs him one touch of the walker (8.5 of his 100), but in the second he stands under a
// coil while the flyer's red shots, 10.2 each and aimed at where he stands, come down on him, and
// six to eight of them take his life before both stalks are charged.
class NightmarePlayer : public LivePlayer {
 public:
  // The closing scene's line of Dunmo's, the question the dream ends on.
  static constexpr int kDunmosQuestion = 3470;
  void play(const Screen& s, Hands& h) override {
    if (finished_at_ >= 0) return s.pass() > finished_at_ ? h.finish() : h.wait(finished_at_ - s.pass());
    if (!s.in_play() || s.room() != "house 22+") return h.wait(5);
    if (arrived_at_ < 0) {
      arrived_at_ = s.pass();
      h.look(type_id::DreamCreatureBody);
      h.look(type_id::Gadget);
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
    if (stage_ == 4 && crawler(s, h, shown)) return;
    run_steps(s, h);
  }

  std::vector<long> dumps;  // the passes of the state dumps (for the test's own checks)
  long stage_at[5] = {-1, -1, -1, -1, -1};
  long arrived_at() const { return arrived_at_; }
  long over_at() const { return over_at_; }

 private:
  static constexpr const char* kStageStops[5] = {"", "walker", "second_stage", "third_stage", "fourth_stage"};

  void spins(int count, long after) {
    for (int i = 0; i < count; ++i) keys_.hold(kWrench, 48).wait(4);
    if (after > 0) keys_.wait(after);
  }

  // The next round of keys, on the side whose stalk still stands short.
  void plan(const Screen& s) {
    constexpr double kFullTop = 958;
    const std::optional<double> left_top = dream_stalk_top(s, true);
    const bool left = left_top && *left_top > kFullTop;
    if (stage_ == 2 && left) {
      keys_.hold(kLeft, 60).wait(5).walk_to(450).wait(30);
      spins(3, 250);
    } else if (stage_ == 2) {
      keys_.hold(kRight, 90).wait(30);
      spins(3, 250);
    } else if (stage_ == 3 && left) {
      keys_.hold(kLeft, 110).wait(5).walk_to(360).wait(10);
      spins(6, 0);
    } else {
      keys_.hold(kRight, 110).wait(5).hold(kLeft, 15).wait(5);
      spins(2, 0);
    }
  }

  void run_steps(const Screen& s, Hands& h) {
    if (keys_.empty()) plan(s);
    keys_.play(s, h);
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
  std::optional<double> hop_to_;
  long arrived_at_ = -1, next_state_ = 0, crawl_from_ = -1, over_at_ = -1, finished_at_ = -1;
  int stage_ = 0;
  KeysInTurn keys_;
};

}  // namespace demo_route
