#pragma once
// A table of keys at passes and its player: each entry a key pressed or let go at a pass, kept in
// the order they are played (by pass; at one pass the keys let go before the keys pressed, so a key
// let go and pressed again at the same pass stays down). A live player plays the keys due by each
// pass it is asked about through its hands (a short move of a few keys begun as a cue shows); a
// script takes the table's lines ("<pass> down <key>", "<pass> up <key>").

#include <algorithm>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "game/routes/support/live_play.h"

namespace demo_route {

class KeyTimetable {
 public:
  // A key held for `passes` from `from`, counted from a start.
  struct KeyHold {
    long from;
    int key;
    long passes;
  };

  KeyTimetable& press(long at, int key) { return add({at, true, key}); }
  KeyTimetable& let_go(long at, int key) { return add({at, false, key}); }
  KeyTimetable& hold(long at, int key, long passes) { return press(at, key).let_go(at + passes, key); }
  // Each of `holds`, counted from `pass`.
  void start(long pass, std::initializer_list<KeyHold> holds) {
    for (const KeyHold& k : holds) hold(pass + k.from, k.key, k.passes);
  }
  void clear() { changes_.clear(); }
  // Keys still to be played.
  bool busy() const { return !changes_.empty(); }

  // The keys due by `pass`, in their order, pressed and let go by `hands`; they leave the table.
  void play(long pass, Hands& hands) {
    auto due = changes_.begin();
    for (; due != changes_.end() && due->pass <= pass; ++due) {
      if (due->down) {
        hands.press(due->key);
      } else {
        hands.release(due->key);
      }
    }
    changes_.erase(changes_.begin(), due);
  }

  // The whole table as a script's lines, in order.
  std::string lines() const {
    std::string out;
    for (const KeyChange& c : changes_) out += std::to_string(c.pass) + (c.down ? " down " : " up ") + std::to_string(c.key) + "\n";
    return out;
  }

 private:
  struct KeyChange {
    long pass;
    bool down;
    int key;
  };
  static bool before(const KeyChange& a, const KeyChange& b) { return std::tie(a.pass, a.down) < std::tie(b.pass, b.down); }
  KeyTimetable& add(const KeyChange& c) {
    changes_.insert(std::upper_bound(changes_.begin(), changes_.end(), c, before), c);
    return *this;
  }
  std::vector<KeyChange> changes_;
};

}  // namespace demo_route
