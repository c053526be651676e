#pragma once
// A player's keys in turn: a short run of steps a live player has decided on (walk to an x, press,
// let go, tap or hold a key, wait), played one after another over the passes that follow, so that
// a fight's player can say "walk there, crouch, switch, wait a moment" and then look again. The
// live players of the forest's fights and the dream share it (support/fights/hunt_play.h,
// support/fights/nightmare_play.h).

#include <deque>

#include "game/routes/support/play/live_play.h"

namespace demo_route {

class KeysInTurn {
 public:
  // Walks to x; with `at_most` passes, gives up (the keys let go) once they have gone by.
  KeysInTurn& walk_to(double x, long at_most = 0) { return add({Step::walk, 0, at_most, x}); }
  KeysInTurn& press(int key) { return add({Step::press, key, 0}); }
  KeysInTurn& release(int key) { return add({Step::release, key, 0}); }
  KeysInTurn& tap(int key, long passes = 2) { return add({Step::tap, key, passes}); }
  KeysInTurn& hold(int key, long passes) { return add({Step::hold, key, passes}); }
  KeysInTurn& wait(long passes) { return add({Step::wait, 0, passes}); }
  bool empty() const { return steps_.empty(); }
  void clear() { steps_.clear(); }

  // Plays the steps due on this pass; true while some are left (the hands then wait for them).
  bool play(const Screen& s, Hands& h) {
    while (!steps_.empty()) {
      Step& step = steps_.front();
      switch (step.kind) {
        case Step::walk:
          if (step.amount > 0 && step.until < 0) step.until = s.pass() + step.amount;
          if (step.until >= 0 && s.pass() >= step.until) {
            h.release(kLeft);
            h.release(kRight);
            break;
          }
          if (!demo_route::walk_to(s, h, step.x, 6)) {
            h.wait(1);
            return true;
          }
          break;
        case Step::press:
          h.press(step.key);
          break;
        case Step::release:
          h.release(step.key);
          break;
        case Step::tap:
          h.tap(step.key, step.amount);
          break;
        case Step::hold:
        case Step::wait:
          if (step.until < 0) {
            step.until = s.pass() + step.amount;
            if (step.kind == Step::hold) h.press(step.key);
          }
          if (s.pass() < step.until) {
            h.wait(step.until - s.pass());
            return true;
          }
          if (step.kind == Step::hold) h.release(step.key);
          break;
      }
      steps_.pop_front();
    }
    return false;
  }

 private:
  struct Step {
    enum Kind { walk, press, release, tap, hold, wait } kind;
    int key = 0;
    long amount = 0;  // a tap's, hold's or wait's passes; a walk's at most
    double x = 0;     // a walk's
    long until = -1;  // a hold or wait once begun
  };
  KeysInTurn& add(Step step) {
    steps_.push_back(step);
    return *this;
  }
  std::deque<Step> steps_;
};

// A live player with a report in the run's log every `kEvery` passes it is asked about (for the
// test's own checks of what the fight did between its stops).
template <class Player, long kEvery = 10>
class ReportingPlayer : public Player {
 public:
  using Player::Player;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() >= next_report_) {
      h.report();
      next_report_ = s.pass() + kEvery;
    }
    Player::play(s, h);
  }

 private:
  long next_report_ = 0;
};

}  // namespace demo_route
