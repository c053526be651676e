// The sniper duel ("house" "6+") won on the game binary at the default difficulty, in one run from
// a new game: the wrench, the start room's door to the sixth room, its door to the villager's
// room and the villager's door 5 (a script: the walk meets no enemy), then right across the duel's
// room into the meeting, whose scene saves a checkpoint and puts the bar up. The duel is played
// through the lockstep channel by a player who answers what the screen shows (SniperDuelist): the
// sniper's figure (where he stands, his rifle coming up), the protagonist's own place, and the bar.
// The last hit bursts the target; the scene after the duel takes the sniper away, lifts the gate
// and carries the protagonist back to the villager's room.
//
// Tried and not kept: the keys of one run at fixed passes, continued from the meeting's checkpoint
// copied into a save slot (a player cannot copy it; the duel itself draws nothing from the
// generator, so they held on every seed, but they answered no cue); luring him off the ledge's left
// end every time, which brings him down beside the protagonist on the left plank; pounding the box
// once his rifle is up (the pound cannot be cut short, and the shot comes before the protagonist is
// off the ledge).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/fights/sniper_reports.h"

namespace sniper_duel_won_test {

using namespace demo_route;
using namespace demo_route::sniper_duel;

// A table of keys at passes: each entry a key pressed or let go at a pass, kept in the order they
// are played (by pass; at one pass the keys let go before the keys pressed, so a key let go and
// pressed again at the same pass stays down). The duel's player plays the keys due by each pass it
// is asked about (a short move of a few keys begun as a cue shows, several keys held at once).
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

class DemoRouteSniperDuelWon : public SlotRoute {};

// The room's layout: the floor, the two planks left of the ledge, the ledge's ends, the target
// box on it (its sides and its top) and the right upper plank below the ledge's right end.
constexpr double kFloor = 1820, kLowerPlank = 1688, kUpperPlank = 1556;
constexpr double kLedgeLeftEnd = 1560, kLedgeRightEnd = 2280, kBoxLeft = 1852, kBoxRight = 1992, kBoxTop = 1300;
// Where the blows on the box's left side are struck from (facing right), and where the climb's
// last jump and the jump back up from the right plank are taken.
constexpr double kLeftSpot = 1742, kClimbJumpFrom = 1536, kRightPlankJumpFrom = 2446;
// The villager's room's floor, where the scene after the duel leaves the protagonist.
constexpr double kVillagersFloor = 560;

// The duel played by what the screen shows. The sniper fires about two seconds after his rifle
// comes up level, while he sees the protagonist on his ledge; below the ledge's line he does not.
// So the player works at the target until the rifle comes up, or until the sniper, lured below,
// is back up on his ledge, and then steps off the ledge away from him (off its right end, over the
// box if need be; off its left end while he still stands right of the protagonist). Lured, the
// sniper walks off the ledge after him and stands on the left plank (facing the ledge again); a
// protagonist on the right plank then climbs back up while he waits there, and one on the left
// plank jumps over him onto the ledge. A blow on the target gives the protagonist away, and he
// walks out, turns and jumps back up (some two seconds): the work goes on while he does. The
// target takes 12 blows on each side (the bar falls 100 a blow: the player counts them) and 5
// landings on its top (200 each): each time the player works the side he stands at if it is not
// full, else the top, else the other side.
class SniperDuelist : public LivePlayer {
 public:
  SniperDuelist(long from, long until) : from_(from), until_(until) {}
  Tries tries;
  long won_at = -1;
  int lures = 0;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (s.pass() > until_ || tries.out_of_tries()) return h.finish();
    if (tries.on_death_screen(s, h)) {
      *this = SniperDuelist(from_, until_, tries);
      return;
    }
    if (!s.in_play()) return;
    if (!looking_) {
      h.look(type_id::N_HazardArmor);
      h.look(type_id::Tavik);
      looking_ = true;
      return;
    }
    see(s);
    keys_.play(s.pass(), h);
    if (won_at >= 0) return after_the_win(s, h);
    if (saw_bar_ && s.boss_bar() == 0) {
      won_at = s.pass();
      h.release_all();
      h.stop("won");
      return;
    }
    if (step_ == Step::meeting) return meeting(s, h);
    if (step_ == Step::climb) return climb(s, h);
    if (step_ == Step::lure) return lure(s, h);
    if (step_ == Step::below) return below(s, h);
    if (step_ == Step::back_up) return back_up(s, h);
    if (must_lure()) return start_lure(s);
    work(s, h);
  }

 private:
  enum class Step { meeting, climb, lure, below, back_up, to_work, working };
  enum class Side { left, right, top };
  SniperDuelist(long from, long until, const Tries& tries) : SniperDuelist(from, until) { this->tries = tries; }

  // What the screen shows this pass.
  void see(const Screen& s) {
    const std::vector<ShownSprite> sniper = s.sprites(type_id::N_HazardArmor), me = s.sprites(type_id::Tavik);
    x_ = s.x();
    y_ = s.y();
    still_ = std::abs(x_ - last_x_) < 0.5 ? still_ + 1 : 0;
    last_x_ = x_;
    const std::string pose = me.empty() ? "" : me.front().animation;
    grounded_ = pose != "Jumping" && pose != "Falling" && pose != "Run_Jump" && pose != "Smackdown" && pose.rfind("Ledge", 0) != 0;
    pounding_ = pose == "Smackdown" || pose == "Smackland";
    hanging_ = pose.rfind("Ledge", 0) == 0;
    facing_left_ = s.faces_left();
    shown_ = !sniper.empty();
    const ShownSprite him = shown_ ? sniper.front() : ShownSprite();
    his_x_ = him.x;
    rifle_up_ = shown_ && him.animation == "Shoot" && him.frame <= 4;
    he_is_below_ = shown_ && him.y > kLevelLine;
    he_waits_below_ = he_is_below_ && him.animation == "Default";
    if (he_is_below_) was_below_ = true;
    back_on_his_ledge_ = false;
    if (was_below_ && shown_ && him.y <= kLedgeTop + 6 && him.animation != "Jump" && him.animation != "Fall") {
      back_on_his_ledge_ = true;
      was_below_ = false;
    }
    returning_ = was_below_ && shown_ && (him.animation == "Jump" || him.animation == "Fall");
    // The bar: each fall is a hit on the side being worked.
    const double bar = s.boss_bar();
    if (bar > 0) saw_bar_ = true;
    if (last_bar_ > 0 && bar >= 0 && bar < last_bar_) {
      const int hits = static_cast<int>(std::lround((last_bar_ - bar) / (side_ == Side::top ? kTopBlow : kSideBlow)));
      hits_[static_cast<int>(side_)] += hits;
    }
    if (bar >= 0) last_bar_ = bar;
  }
  bool full(Side side) const { return hits_[static_cast<int>(side)] >= (side == Side::top ? 5 : 12); }
  bool on_the_box() const { return y_ <= kBoxTop + 2; }
  bool on_the_ledge() const { return y_ == kLedgeTop; }
  void go(Step step, long pass) {
    step_ = step;
    since_ = pass;
    keys_.clear();
  }

  void meeting(const Screen& s, Hands& h) {
    if (s.boss_bar() < 0) return h.hold_only({kRight});
    h.release_all();
    if (!s.in_scene()) {
      h.stop("meeting_over");
      go(Step::climb, s.pass());
    }
  }

  // Up the two planks left of the ledge, a jump at a time, and onto the ledge.
  void climb(const Screen& s, Hands& h) {
    if (keys_.busy() || !grounded_ || still_ < 3) return;
    if (y_ == kFloor) return keys_.start(s.pass(), {{0, kJump, 14}});
    if (y_ == kLowerPlank) return keys_.start(s.pass(), {{0, kRight, 8}, {8, kJump, 14}});
    if (y_ == kUpperPlank && x_ < kClimbJumpFrom) return h.hold_only({kRight});
    if (y_ == kUpperPlank) {
      h.release_all();
      // Below the ledge's line he is not seen: he waits out the radio call that comes a few
      // seconds into the duel, so that it and the sniper's line as he first takes aim are not
      // up at once (lines over lines, left to the dialogue's work).
      if (s.shows_text(kRadioCall)) heard_the_radio_ = true;
      if ((!heard_the_radio_ || s.shows_text(kRadioCall)) && s.pass() - since_ < kRadioWaitAtMost) return;
      return keys_.start(s.pass(), {{0, kRight, 40}, {0, kJump, 14}});
    }
    if (on_the_ledge()) {
      h.stop("on_the_ledge");
      go(Step::to_work, s.pass());
    }
  }

  // Off the ledge once his rifle comes up, or he is back up on his ledge; from the box's left side
  // and its top, which are further from the ledge's right end, already as he jumps back up.
  bool must_lure() const {
    const bool far_from_the_end = on_the_box() || x_ < kBoxLeft;
    return (rifle_up_ || back_on_his_ledge_ || (returning_ && far_from_the_end)) && !pounding_ && (on_the_ledge() || on_the_box());
  }
  void start_lure(const Screen& s) {
    lure_right_ = !(shown_ && his_x_ > x_ && !he_is_below_);
    ++lures;
    go(Step::lure, s.pass());
  }
  // Off the ledge away from him, onto the plank below that end.
  void lure(const Screen& s, Hands& h) {
    if (lure_right_) {
      if (x_ < kBoxLeft && on_the_ledge() && still_ >= 2 && !keys_.busy()) keys_.start(s.pass(), {{0, kJump, 14}});
      h.release(kLeft);
      // Let go past the ledge's end, so that he lands on the upper plank there.
      if (x_ < kLedgeRightEnd + 50) h.press(kRight);
      else h.release(kRight);
    } else {
      h.release(kRight);
      // Let go past the ledge's end, so that he lands on the upper plank and stays there.
      if (x_ > kLedgeLeftEnd - 120) h.press(kLeft);
      else h.release(kLeft);
    }
    if (y_ > kLevelLine && grounded_ && still_ >= 2) {
      h.release_all();
      go(Step::below, s.pass());
    }
  }
  // Below the ledge until he has come down after the protagonist and stands there.
  void below(const Screen& s, Hands& h) {
    if (!he_waits_below_) return;
    h.stop("lure" + std::to_string(lures));
    go(Step::back_up, s.pass());
  }
  // Back up: from the right plank a jump to the ledge; from the left plank a running jump over him.
  void back_up(const Screen& s, Hands& h) {
    if (hanging_) return h.tap(kUp);
    if (!keys_.busy() && jumped_ && grounded_ && still_ >= 2 && !on_the_ledge()) jumped_ = false;  // short of it: again
    if (!keys_.busy() && !jumped_) {
      if (lure_right_ && std::abs(x_ - kRightPlankJumpFrom) > 6) return h.hold_only({x_ > kRightPlankJumpFrom ? kLeft : kRight});
      h.release_all();
      if (still_ < 2) return;
      keys_.start(s.pass(), {{0, lure_right_ ? kLeft : kRight, lure_right_ ? 50 : 60}, {0, kJump, 14}});
      jumped_ = true;
      return;
    }
    if (on_the_ledge() && grounded_ && !keys_.busy()) {
      jumped_ = false;
      go(Step::to_work, s.pass());
    }
  }

  // The side to work: the one he stands at if it is not full, else the top, else the other.
  Side choose() const {
    const Side here = on_the_box() ? Side::top : (x_ < kBoxLeft ? Side::left : Side::right);
    if (!full(here)) return here;
    if (!full(Side::top)) return Side::top;
    return full(Side::left) ? Side::right : Side::left;
  }
  void work(const Screen& s, Hands& h) {
    if (step_ == Step::to_work) {
      side_ = choose();
      go(Step::working, s.pass());
      placed_ = false;
    }
    if (!placed_) return place(s, h);
    if (full(side_)) return go(Step::to_work, s.pass());
    if (side_ == Side::top) {
      // A landing from above: a jump, then Down and X in the air; none once he is on his way back.
      if (keys_.busy() || pounding_ || !grounded_ || still_ < 2 || returning_) return;
      return keys_.start(s.pass(), {{0, kJump, 2}, {3, kDown, 3}, {3, kJump, 2}});
    }
    if (s.pass() - swung_ >= kSwingEvery) {
      h.tap(kWrench, 2);
      swung_ = s.pass();
    }
  }
  // To the place the side is worked from: left of the box facing right, against its right side
  // facing left, or on its top.
  void place(const Screen& s, Hands& h) {
    if (keys_.busy() || !grounded_) return;
    const bool blocked = still_ >= 2;
    if (side_ == Side::left) {
      if (on_the_box() || x_ > kBoxLeft) {
        if (x_ > kBoxRight && x_ < kBoxRight + 30 && blocked && on_the_ledge()) return keys_.start(s.pass(), {{0, kJump, 14}});
        return h.hold_only({kLeft});
      }
      // Back left of the spot if past it, then right onto it: facing right, as far from the box
      // as a jump onto it is taken from.
      if (x_ > kLeftSpot + 28) backing_ = true;
      if (backing_ && x_ > kLeftSpot - 12) return h.hold_only({kLeft});
      backing_ = false;
      if (x_ < kLeftSpot) return h.hold_only({kRight});
      h.release_all();
      placed_ = blocked && !facing_left_;
      return;
    }
    if (side_ == Side::right) {
      if (x_ < kBoxLeft && on_the_ledge()) {
        if (x_ > kBoxLeft - 30 && blocked) return keys_.start(s.pass(), {{0, kJump, 14}});
        return h.hold_only({kRight});
      }
      // Off the box's right side, then back left against it.
      if (on_the_box()) return h.hold_only({kRight});
      if (!facing_left_ || x_ > kBoxRight + 24) return h.hold_only({kLeft});
      h.release_all();
      placed_ = true;
      return;
    }
    if (on_the_box()) {
      h.release_all();
      placed_ = blocked;
      return;
    }
    keys_.start(s.pass(), {{0, x_ < kBoxLeft ? kRight : kLeft, 20}, {0, kJump, 14}});
  }

  // The scene after the duel, until it has set the protagonist down in the villager's room.
  // A line still up (his radio call) is moved on with X, as every line of play is.
  void after_the_win(const Screen& s, Hands& h) {
    if (!s.texts().empty() && s.pass() - moved_on_ >= kMoveOnEvery) {
      h.tap(kJump, 2);
      moved_on_ = s.pass();
    }
    if (out_at_ < 0 && s.room() == "house 40+" && !s.in_scene()) out_at_ = s.pass();
    if (out_at_ >= 0 && s.pass() == out_at_ + 30) h.stop("after_scene");
    if ((out_at_ >= 0 && s.pass() > out_at_ + 40) || s.pass() > won_at + kSceneAtMost) h.finish();
  }

  static constexpr long kSwingEvery = 16, kRadioWaitAtMost = 700, kSceneAtMost = 2000, kMoveOnEvery = 30;
  static constexpr int kRadioCall = 998;
  long from_, until_;
  bool looking_ = false, saw_bar_ = false;
  Step step_ = Step::meeting;
  Side side_ = Side::left;
  KeyTimetable keys_;  // a move of a few keys at passes counted from its start: {from, key, passes held}
  long since_ = 0, swung_ = -100, out_at_ = -1, moved_on_ = -100;
  double x_ = 0, y_ = 0, last_x_ = 0, his_x_ = 0, last_bar_ = -1;
  int still_ = 0;
  int hits_[3] = {0, 0, 0};
  bool grounded_ = false, pounding_ = false, hanging_ = false, facing_left_ = false, shown_ = false;
  bool rifle_up_ = false, he_is_below_ = false, he_waits_below_ = false, was_below_ = false, back_on_his_ledge_ = false;
  bool returning_ = false, lure_right_ = true, placed_ = false, jumped_ = false, heard_the_radio_ = false, backing_ = false;
};

// From a new game through the villager's door 5 into the duel's room and its meeting (which saves
// a checkpoint), and the duel played on in the same run: the player's lures and hits as the
// screen cues them, within three tries (a death's Try Again starts again at the meeting). The bar
// empties with the last hit and the target is gone; the scene after it leads back to the
// villager's room, with no load of the duel's room between.
TEST_F(DemoRouteSniperDuelWon, FromANewGameTheLuresOffTheLedgeLetEverySideOfTheTargetFillAndTheSceneLeadsBackOut) {
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kSniper).wait(kThroughADoor).stop("duel_room");
  SniperDuelist player(r.now(), r.now() + 12000);
  const LiveRun::Result run = play_live(r, player, r.now() + 12010, "sniper-won-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const std::string& name) {
    return live_stop(run, at, name);
  };
  const Report room = at_stop(at, r, "duel_room");
  ASSERT_EQ(room.room(), "house 6+") << room.line() << "\n" << run.log;
  EXPECT_EQ(room.y(), 1820) << "on the floor by the door: " << room.line();
  ASSERT_GE(player.won_at, 0) << "not won in " << player.tries.deaths() << " deaths";
  EXPECT_LT(player.tries.deaths(), Tries::kTries);
  RecordProperty("deaths", player.tries.deaths());
  const Report meeting = stop("meeting_over"), won = stop("won"), after = stop("after_scene");
  EXPECT_EQ(bar(meeting), kFullBar) << "the duel is on after the meeting: " << meeting.line();
  EXPECT_GE(player.lures, 2) << "lured off the ledge";
  // Each lure brought him down off his ledge, below its line.
  for (int lure = 1; lure <= player.lures; ++lure) {
    const Report lured = stop("lure" + std::to_string(lure));
    if (!lured.found()) continue;
    const Place him = sniper(lured);
    ASSERT_TRUE(him.found) << lured.line();
    EXPECT_GT(him.y, kLevelLine) << "he came down: " << lured.line();
    EXPECT_GT(lured.y(), kLevelLine) << "below the ledge's line: " << lured.line();
  }
  // The last hit: the bar empty, the target's box gone.
  EXPECT_EQ(won.field("boss_bar"), "0") << won.line();
  EXPECT_FALSE(npc_in(won, -951).has_value()) << "the target's box is gone: " << won.line();
  EXPECT_GT(health(won), 0) << won.line();
  // The scene after the duel: the sniper taken away, health full again, and the protagonist
  // back in the villager's room (the camera held right of the gate could not let him walk to
  // the door left of it).
  EXPECT_EQ(after.field("boss_bar"), "none") << after.line();
  EXPECT_EQ(health(after), 100) << after.line();
  EXPECT_EQ(after.room(), "house 40+") << after.line();
  EXPECT_EQ(after.y(), kVillagersFloor) << "on the floor: " << after.line();
  if (player.tries.deaths() == 0) {
    EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "house 6+", "house 40+"}))
        << "won in one load of the room, then led out";
  }
}

}  // namespace
