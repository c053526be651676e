#pragma once
// What the island's upgrade walk (upgrade_walk.h) keeps and how it moves: its phases and stops in
// the order taken, the game's state put in the log by name, the walker met with the wrench, the
// pool swum across, and a door gone through.

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/fights/town_fight.h"
#include "game/routes/support/walks/upgrade_walk_places.h"

namespace demo_route {

class UpgradeWalkMoves : public LivePlayer {
 public:
  UpgradePhase phase() const { return phase_; }
  const Tries& tries() const { return tries_; }
  // What the screen showed where the walk's checks look: by the stop's name.
  const std::map<std::string, Screen>& seen() const { return seen_; }
  // The passes of the game's whole state put in the log (a report, then the "Game state" lines),
  // by name.
  const std::map<std::string, long>& dumps() const { return dumps_; }
  // The phases the walk went through, with the pass each began: for a failure's message.
  std::string phases_taken() const {
    std::string out;
    for (const auto& [pass, phase] : phases_) out += std::to_string(pass) + ":" + std::to_string(static_cast<int>(phase)) + " ";
    return out;
  }

 protected:
  void keep(const std::string& name, const Screen& s, Hands& h) {
    seen_[name] = s;
    h.stop(name);
  }
  void dump(const std::string& name, const Screen& s, Hands& h, const char* what = "state") {
    h.report();
    h.raw(what);
    dumps_[name] = s.pass();
  }
  long since(const char* mark, const Screen& s) const {
    const auto found = marks_.find(mark);
    return found == marks_.end() ? -1 : s.pass() - found->second;
  }
  void mark(const char* name, const Screen& s) { marks_[name] = s.pass(); }
  void go(UpgradePhase next, const Screen& s) {
    phase_ = next;
    phases_.emplace_back(s.pass(), next);
  }
  bool marked(const char* name) const { return marks_.count(name) != 0; }

  // The walker, if the view shows it.
  static const ShownSprite* walker(const Screen& s, std::vector<ShownSprite>& seen) {
    seen = s.sprites(type_id::IsleWalkerBody);
    return seen.empty() ? nullptr : &seen.front();
  }

  // A walker close on his floor is met with the wrench: faced and swung at (a blow stuns it for
  // about two seconds). True while he does so.
  bool fend_off_the_walker(const Screen& s, Hands& h) {
    std::vector<ShownSprite> seen;
    const ShownSprite* w = walker(s, seen);
    if (s.room() != "vesh 1+" || w == nullptr || std::abs(s.y() - kIsleFloorY) > 4) return false;
    const double off = w->x - s.x();
    if (std::abs(off) > 170) return false;
    const bool want_left = off < 0;
    h.walk(std::abs(off) > 90 || want_left != s.faces_left() ? (want_left ? kLeft : kRight) : 0);
    if (s.pass() - swung_at_ >= TownFighter::kSwingEvery) {
      h.tap(kWrench, TownFighter::kSwingHeld);
      swung_at_ = s.pass();
    }
    return true;
  }

  // Across the pool toward `side` (kRight or kLeft): into the water, Up and the side held with a
  // stroke every few passes while he is in it, the side let go in the air over the far bank. True
  // once he stands on the far bank's floor.
  bool swim(const Screen& s, Hands& h, int side) {
    const bool right = side == kRight;
    const bool in_water = s.swims();
    if (in_water) {
      h.press(kUp);
      h.press(side);
      if (s.pass() - stroke_at_ >= kIsleStrokeEvery) {
        h.tap(kJump, kIsleStrokeHeld);
        stroke_at_ = s.pass();
      }
      return false;
    }
    h.release(kUp);
    const bool over_far_bank = right ? s.x() >= kIsleRightBank - 30 : s.x() <= kIsleLeftBank - 20;
    const bool past_the_pool = right ? s.x() > 400 : s.x() < kIslePoolRight;
    // Landed short, in the dip below the right bank's edge: a running jump onto the bank.
    if (right && s.y() == kIsleDipY && s.x() >= kIslePoolRight && s.x() <= kIsleRightBank) {
      h.press(side);
      h.tap(kJump, 20);
      return false;
    }
    if (past_the_pool && s.y() < kIsleFloorY + 40 && over_far_bank) {
      h.release(side);
      return s.y() == kIsleFloorY;
    }
    h.press(side);
    return false;
  }

  // To the door at `door_x` and Down there; once `room` has faded in, the stop `name` and on to
  // `next`.
  void through_a_door(const Screen& s, Hands& h, int door_x, const char* room, const char* name, UpgradePhase next) {
    if (s.room() == room) {
      if (!marked(name)) {
        mark(name, s);
        return h.wait(20);
      }
      keep(name, s, h);
      go(next, s);
      return h.wait(1);
    }
    return to_the_door(s, h, door_x);
  }

  // To the door at `door_x`, the stop `name` there the first time, and Down.
  void to_the_door(const Screen& s, Hands& h, int door_x, const char* name = nullptr) {
    if (!walk_to(s, h, door_x, kIsleDoorReach)) return h.wait(2);
    if (name != nullptr && !marked(name)) {
      mark(name, s);
      keep(name, s, h);
    }
    h.tap(kDown);
    return h.wait(30);
  }

  UpgradePhase phase_ = UpgradePhase::island;
  Tries tries_;
  std::map<std::string, long> marks_;
  std::map<std::string, Screen> seen_;
  std::map<std::string, long> dumps_;
  std::vector<std::pair<long, UpgradePhase>> phases_;
  long swung_at_ = -100, stroke_at_ = -100;
};

}  // namespace demo_route
