#pragma once
// The island's walk from a new game to the laboratory's upgraded wrench and on to the first save a
// player meets after it, on the game binary, played as a player plays it through the lockstep
// channel (the script only takes him from the title to the villager's room and its door 6):
//
//   the island (vesh 1+)  he arrives on the left bank at x 120; the walker patrols the right bank
//                   (the pool's far side), turning at its ledge (x 779): once it is seen walking
//                   away to the right, past x 1000, he runs into the pool, holds Up and Right with a
//                   stroke (X) every 20 passes while he is in the water, and lets Right go in the air
//                   past x 690 to land on the bank at about x 750. A walker that comes at him there
//                   is met with the wrench (a blow stuns it). He walks to the statue between the
//                   right bank's doors (x 820), Down there saves the checkpoint as its page opens
//                   (Z, the page's Back, closes it), and on to door 14 (x 880) into the town
//   the town (vesh 5+)  the fight (town_fight.h) until its end scene takes him to the laboratory
//   the laboratory (vesh 4+)  the upgrade's ceremony, then two spins (Z held), door 20 (x 1600)
//                   back into the town at x 80; out by its door 14 (x 200), Down again at once on
//                   the island, and in a few steps past the quota's place (x 420) and back out
//   the way back    on the island at door 14, straight left off the bank into the pool before the
//                   walker (which starts at x 1150 on each entry) can reach him, Up and Left with a
//                   stroke every 20 passes, Left let go over the left bank; door 6 (x 120) to the
//                   villager's room (x 40), its door 2 (x 120) to the sixth room (x 1170) and its
//                   statue (x 760): Down saves the checkpoint and opens the statue's page, X opens
//                   the save page and X writes its first slot.
//
// A death shows the death screen; Try Again (Tries) starts him at the island's statue, before the
// town, whose fight he plays again. The stops' pictures follow the walk (upgrade_walk_stops).

#include <SDL_keycode.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/door_walk.h"
#include "game/routes/support/live_play.h"
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/route_script.h"
#include "game/routes/support/town_fight.h"

namespace demo_route {

// The island's places: the villager's door 6 brings him in at x 120, the statue between the right
// bank's doors, the town's door 14; the pool's banks, the floor's line and the dip below the right
// bank's edge (x 640 to 720, 80 px down) that a short crossing lands in.
inline constexpr int kIsleArrivalX = 120, kIsleStatueX = 820, kIsleTownDoorX = 880, kIsleFloorY = 560;
inline constexpr int kIslePoolRight = 640, kIsleRightBank = 720, kIsleLeftBank = 220, kIsleDipY = 640;
// The walker is let walk away this far right before the swim starts.
inline constexpr int kIsleWalkerAway = 1000;
// The town's places: its door from the island (where he comes in), its door to the laboratory, a
// few steps past the quota's triggers; the laboratory's door back.
inline constexpr int kTownIslandDoorX = 200, kTownLabDoorX = 80, kTownPastTheQuotaX = 420, kLabTownDoorX = 1600;
// The way home: the island's door 6, the villager's door 2 back, the sixth room's statue.
inline constexpr int kIsleVillagerDoorX = 120, kVillagerBackDoorX = 120, kSixthRoomStatueX = 760;
// A stroke every so many passes while he swims; Down's reach at a door or statue.
inline constexpr long kIsleStrokeEvery = 20, kIsleStrokeHeld = 5;
inline constexpr double kIsleDoorReach = 12, kIsleStatueReach = 20;
// The view's width, in room pixels; how far from a beaten soldier no one else stands for its
// picture (its lying body reaches some 90 px either side of its place).
inline constexpr double kIsleViewWidth = 1280, kIsleLyingClear = 150;
// The disk the walk keeps once the sixth room's statue has written its first slot, and goes on
// from in the runs chained after it.
inline constexpr const char* kUpgradeDisk = "upgrade_walk";

// The walk's phases, in order.
enum class UpgradePhase {
  island,         // on the left bank, watching the walker
  swim_over,      // across the pool to the right bank
  to_statue,      // to the island's statue, Down once the walker is away
  saving,         // the statue's page open
  to_town,        // to door 14
  town,           // the fight
  lab,            // the ceremony, the spins, door 20
  town_again,     // out by door 14
  island_again,   // Down again at once
  back_in,        // a few steps in, past the quota's place
  back_out,       // and out again by door 14
  swim_back,      // left across the pool
  left_bank,      // to door 6
  villager,       // to door 2
  sixth_room,     // to the statue
  slot,           // the statue's page, the save page, its first slot
  done,
};

class UpgradeWalker : public LivePlayer {
 public:
  explicit UpgradeWalker(long from) : from_(from) {}
  UpgradePhase phase() const { return phase_; }
  const Tries& tries() const { return tries_; }
  // What the screen showed where the walk's checks look: by the stop's name.
  const std::map<std::string, Screen>& seen() const { return seen_; }
  // The passes of the game's whole state put in the log (a report, then the "Game state" lines),
  // by name.
  const std::map<std::string, long>& dumps() const { return dumps_; }
  long passes_in_town() const { return won_at_ - town_from_; }
  // The phases the walk went through, with the pass each began: for a failure's message.
  std::string phases_taken() const {
    std::string out;
    for (const auto& [pass, phase] : phases_) out += std::to_string(pass) + ":" + std::to_string(static_cast<int>(phase)) + " ";
    return out;
  }

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      for (int type : {type_id::IsleWalkerBody, type_id::IsleBiterBody}) h.look(type);
      TownFighter::look(h);
      looking_ = true;
      return h.wait(1);
    }
    if (phase_ == UpgradePhase::done) return h.finish();
    if (tries_.on_death_screen(s, h)) {
      if (tries_.out_of_tries()) return h.finish();
      died_ = true;
      return h.wait(10);
    }
    if (!s.in_play() || s.field("newpause") == "99") return h.wait(2);
    if (died_) {
      // Try Again starts him at the island's statue, before the town: on from there.
      died_ = false;
      if (s.room() != "vesh 1+") return h.finish();
      go(UpgradePhase::to_town, s);
      marks_.clear();
    }
    step(s, h);
  }

 private:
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
    TownFighter::walk(h, std::abs(off) > 90 || want_left != faces_left(s) ? (want_left ? kLeft : kRight) : 0);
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
    const bool in_water = s.field("water") == "1";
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

  void step(const Screen& s, Hands& h) {
    // On the way back he goes straight on, into the town or the pool, before the walker comes.
    const bool going_on = phase_ == UpgradePhase::swim_over || phase_ == UpgradePhase::swim_back ||
                          phase_ == UpgradePhase::town_again || phase_ == UpgradePhase::island_again ||
                          phase_ == UpgradePhase::back_out || phase_ == UpgradePhase::saving;
    if (!going_on && fend_off_the_walker(s, h)) {
      return h.wait(1);
    }
    std::vector<ShownSprite> seen;
    switch (phase_) {
      case UpgradePhase::island: {
        if (s.room() != "vesh 1+") return h.wait(4);
        if (!marked("island")) {
          mark("island", s);
          keep("island", s, h);
        }
        const ShownSprite* w = walker(s, seen);
        if (since("island", s) < 5 || (w != nullptr && (w->mirrored || w->x < kIsleWalkerAway))) return h.wait(4);
        go(UpgradePhase::swim_over, s);
        return h.wait(1);
      }
      case UpgradePhase::swim_over:
        if (swim(s, h, kRight)) {
          keep("right_bank", s, h);
          go(UpgradePhase::to_statue, s);
        }
        return h.wait(2);
      case UpgradePhase::to_statue: {
        if (!walk_to(s, h, kIsleStatueX, kIsleStatueReach)) return h.wait(2);
        const ShownSprite* w = walker(s, seen);
        if (w != nullptr && (w->mirrored || w->x < kIsleWalkerAway)) return h.wait(4);
        h.tap(kDown);
        mark("statue", s);
        go(UpgradePhase::saving, s);
        return h.wait(60);
      }
      case UpgradePhase::saving:
        if (!marked("statue_page")) {
          mark("statue_page", s);
          keep("island_statue", s, h);
          return h.wait(10);
        }
        if (s.field("newpause") == "15") {
          h.tap(kWrench);  // the page's Back
          return h.wait(20);
        }
        go(UpgradePhase::to_town, s);
        return h.wait(10);
      case UpgradePhase::to_town:
        if (s.room() == "vesh 5+") {
          // In at the town's door: a look once the arrival has faded in, then the fight.
          if (!marked("town")) {
            mark("town", s);
            town_from_ = s.pass();
            return h.wait(10);
          }
          keep("town", s, h);
          dump("town", s, h);
          go(UpgradePhase::town, s);
          return h.wait(1);
        }
        return to_the_door(s, h, kIsleTownDoorX, "town_door");
      case UpgradePhase::town:
        return fight_in_town(s, h);
      case UpgradePhase::lab:
        return in_the_lab(s, h);
      case UpgradePhase::town_again:
        if (s.room() == "vesh 1+") {
          // Back on the island by its door 14: Down again once the arrival has played.
          if (!marked("island_again")) {
            mark("island_again", s);
            return h.wait(20);
          }
          keep("island_again", s, h);
          h.tap(kDown);
          go(UpgradePhase::island_again, s);
          return h.wait(kThroughADoor);
        }
        if (!marked("town_again")) {
          mark("town_again", s);
          keep("town_again", s, h);
        }
        return to_the_door(s, h, kTownIslandDoorX, "out_door");
      case UpgradePhase::island_again:
        if (s.room() != "vesh 5+") return h.wait(4);
        go(UpgradePhase::back_in, s);
        return h.wait(1);
      case UpgradePhase::back_in:
        if (!walk_to(s, h, kTownPastTheQuotaX, kIsleDoorReach)) return h.wait(2);
        keep("back_in", s, h);
        dump("back_in", s, h);
        go(UpgradePhase::back_out, s);
        return h.wait(20);
      case UpgradePhase::back_out:
        if (s.room() == "vesh 1+") {
          go(UpgradePhase::swim_back, s);
          return h.wait(1);
        }
        return to_the_door(s, h, kTownIslandDoorX);
      case UpgradePhase::swim_back:
        if (swim(s, h, kLeft)) {
          keep("left_bank", s, h);
          go(UpgradePhase::left_bank, s);
        }
        return h.wait(2);
      case UpgradePhase::left_bank:
        return through_a_door(s, h, kIsleVillagerDoorX, "house 40+", "villagers_back", UpgradePhase::villager);
      case UpgradePhase::villager:
        return through_a_door(s, h, kVillagerBackDoorX, "house 34+", "sixth_back", UpgradePhase::sixth_room);
      case UpgradePhase::sixth_room:
        if (!walk_to(s, h, kSixthRoomStatueX, kIsleDoorReach)) return h.wait(2);
        h.tap(kDown);
        mark("sixth_statue", s);
        go(UpgradePhase::slot, s);
        return h.wait(58);
      case UpgradePhase::slot:
        // The statue's page (its first option, Save, chosen): X opens the save page; once its rows
        // have come in, X on its first slot writes it and the notice says so.
        if (s.field("newpause") == "15" && !marked("save_page")) {
          keep("statue", s, h);
          h.tap(kJump);
          mark("save_page", s);
          return h.wait(80);
        }
        if (s.field("newpause") == "17" && !marked("slot")) {
          keep("save_page", s, h);
          h.tap(kJump);
          mark("slot", s);
          return h.wait(40);
        }
        if (marked("slot")) {
          keep("saved", s, h);
          dump("saved", s, h);
          go(UpgradePhase::done, s);
          return h.wait(20);
        }
        return h.wait(4);
      case UpgradePhase::done:
        return h.finish();
    }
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

  void fight_in_town(const Screen& s, Hands& h) {
    if (s.room() == "vesh 4+") {
      won_at_ = s.pass();
      dump("lab", s, h);
      TownFighter::walk(h, 0);
      go(UpgradePhase::lab, s);
      h.look(type_id::Effects);
      return h.wait(1);
    }
    // The first soldier beaten lies where it landed: the story then; and a picture of a beaten one
    // lying wholly in the view with no one else standing over it.
    const double view_left = s.x() - s.report().view_x();
    std::vector<ShownSprite> figures = s.sprites(type_id::Tavik);
    for (int type : {type_id::N_Soldier, type_id::N_Shielder}) {
      for (const ShownSprite& one : s.sprites(type)) figures.push_back(one);
    }
    for (int type : {type_id::N_Soldier, type_id::N_Shielder}) {
      for (const ShownSprite& one : s.sprites(type)) {
        if (town_soldier_stands(one) || one.frame != 5 || std::abs(one.y - kIsleFloorY) >= 2) continue;
        if (!marked("knockout") && type == type_id::N_Soldier) {
          mark("knockout", s);
          dump("knockout", s, h);
        }
        bool alone = true;
        for (const ShownSprite& other : figures) {
          alone = alone && (std::abs(other.x - one.x) < 1 || std::abs(other.x - one.x) > kIsleLyingClear);
        }
        if (!marked("knockout_seen") && alone && one.left >= view_left && one.right <= view_left + kIsleViewWidth) {
          mark("knockout_seen", s);
          keep("lying", s, h);
          lying_ = one;
          lying_type_ = type;
        }
      }
    }
    last_in_town_ = s;
    fighter_.fight(s, h);
    return h.wait(2);
  }

  void in_the_lab(const Screen& s, Hands& h) {
    if (s.room() == "vesh 5+") {
      h.unlook(type_id::Effects);
      go(UpgradePhase::town_again, s);
      return h.wait(1);
    }
    if (!marked("lab")) mark("lab", s);
    if (since("lab", s) >= 40 && !marked("lab_seen")) {
      mark("lab_seen", s);
      keep("lab", s, h);
    }
    // The ceremony: the upgraded wrench held up in its glow, its caption under him.
    if (s.field("move1") == "17" && !marked("ceremony")) mark("ceremony", s);
    if (since("ceremony", s) >= 100 && !marked("ceremony_seen")) {
      mark("ceremony_seen", s);
      keep("lab_upgrade", s, h);
      return h.wait(2);
    }
    if (!marked("free")) {
      if (!handed_back_.check(s) || !marked("ceremony")) return h.wait(4);
      mark("free", s);
      keep("lab_free", s, h);
      return h.wait(10);
    }
    // Two spins, Z held most of a second each, which only the upgraded wrench turns into the
    // arm's charge; then right to door 20.
    const long t = since("free", s);
    if (t < 40) return h.wait_until(marks_.at("free") + 40);
    if (!marked("spun")) {
      mark("spun", s);
      h.tap(kWrench, 48);
      return h.wait(52);
    }
    if (!marked("spun_twice")) {
      mark("spun_twice", s);
      h.tap(kWrench, 30);
      return h.wait(40);
    }
    if (!marked("charged")) {
      mark("charged", s);
      dump("charged", s, h, "state values");
      return h.wait(10);
    }
    return to_the_door(s, h, kLabTownDoorX, "lab_door");
  }

 public:
  // A beaten soldier lying alone in the view (the stop "lying") and its type; the last screen in
  // the town.
  ShownSprite lying_;
  int lying_type_ = -1;
  Screen last_in_town_;

 private:
  long from_;
  bool looking_ = false, died_ = false;
  UpgradePhase phase_ = UpgradePhase::island;
  Tries tries_;
  TownFighter fighter_;
  HandedBack handed_back_;
  std::map<std::string, long> marks_;
  std::map<std::string, Screen> seen_;
  std::map<std::string, long> dumps_;
  std::vector<std::pair<long, UpgradePhase>> phases_;
  long swung_at_ = -100, stroke_at_ = -100, town_from_ = -1, won_at_ = -1;
};

// The script of the walk's start: a new game's title, the wrench, the start room's door 1, the
// sixth room's door 2 and the villager's door 6 (Down pressed there); the player takes over
// from the pass returned, the island's arrival.
inline long to_the_islands_landing(RouteScript& r) {
  through_villagers_door(r, villagers_room_door::kIsland);
  return r.now() + kThroughADoor - 20;
}

// The passes the whole walk may take, with two tries of the town's fight.
inline constexpr long kUpgradeWalkPasses = 16000;

// Wrench swings, `count` of them, each `gap` passes after the last one's key came up; with Right
// held through them for `right_held`.
inline void swings(RouteScript& r, int count, long gap, bool right_held = false) {
  if (right_held) r.down(kRight);
  for (int i = 0; i < count; ++i) r.hold(kWrench, 3).wait(gap);
  if (right_held) r.up(kRight);
}

// The sixth room's door 2 (to the villager's room), beside the statue the walk saves at.
inline constexpr int kSixthRoomDoorX = 1170;

}  // namespace demo_route
