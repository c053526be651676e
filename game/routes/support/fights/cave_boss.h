#pragma once
// The mountain's cave boss ("mountain 19+") played as a player plays it, by what the screen shows:
// the silver creature walking the cave's floor under the eye (face it from 190 to 300 px, out of
// its blade's reach, and fire the arm gun, which aims itself; run from its flips, or under one of
// their arcs where the wall is near; jump the ball it throws), the creature
// beaten down (it falls over, "Eye_Stumble" from its first frames: the boss's orbit piece swings
// out over it; under that piece, Up held as C fires), and once the creature lies "Downed", the eye
// alone (at the left of the light on the cave's floor, x 1920, facing right; once it lies open on
// the floor at the light's edge, on the light's other side from it, facing it, near enough for
// the gun's reach and no nearer than its body's shove); Try Again on the death screen. The ways
// there: start point 29 (the cave, empty until the battery of "mountain 5+" is in place) and out
// through "5+" past the battery's place and back, or a new game's walk through the villager's
// door 8 and across "5+" to its door 9 (`AcrossTheMountainsRoom`).

#include <SDL_keycode.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/live_reports.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/title_keys.h"

namespace demo_route {

inline constexpr const char* kCaveRoom = "mountain 19+";
inline constexpr int kCavePoint = 29;
// The boss's hit boxes in a report's "npcs" (for the tests' checks): the creature, the orbit
// piece, the eye, the armour.
inline constexpr int kCreatureBox = -696, kOrbitBox = -698, kCaveEyeBox = -699, kArmourBox = -697;

// From start point 29 (at the difficulty named on its page) out to "5+" and back into the cave,
// where the boss rises once the battery of room 21 is in place (the story flag the demo's room
// "5+" sets as the protagonist walks past x 300): Down at the cave's door (x 1000) to "5+", where
// he arrives at x 1160; left past x 300 with a jump over the eye pounder at x 1000, and back right
// with another, to the door at x 1160; Down there into the cave, whose scene walks him from its
// door to x 2240 and starts the fight. Its stops: "cave_start", "battery_room".
inline RouteScript& out_to_the_battery_and_back(RouteScript& r, Difficulty difficulty) {
  start_at_point(r, kCavePoint, difficulty);
  r.stop("cave_start").hold(kDown, 3).wait(80).stop("battery_room");
  const long left_from = r.now();
  r.down(kLeft).wait(4).hold(kJump, 20).until(left_from + 140).up(kLeft).wait(10);
  const long right_from = r.now();
  r.down(kRight).wait(70).hold(kJump, 20).until(right_from + 123).up(kRight).wait(10);
  return r.hold(kDown, 3);
}

// The mountain's room "5+" crossed as a player crosses it, from the villager's door 8 (he comes in
// at x 120) to the cave's door 9 (x 1160), by what the screen draws: on the floor under the eye
// that circles over the battery's place (x 300, which his feet cross; a jump there meets it) and
// past the walker (x 760), one leap from x 840 over the pounder (x 1000), whose touch hurts, taken
// only once no eye hangs low over the leap's arc, and on to the door, where Down stood still takes
// him into the cave. A glob of goo falling just ahead holds him back until it lands; one falling
// over him he runs from.
class AcrossTheMountainsRoom {
 public:
  static constexpr double kDoor = 1160, kTakeOff = 840, kArcTop = 290, kArcFrom = -60, kArcTo = 420;
  static constexpr double kGlobAhead = 110, kGlobOver = 28;
  static constexpr long kLeap = 20;
  // From the pass `from` on, once the room's arrival has played (kThroughADoor passes after Down at
  // the villager's door).
  explicit AcrossTheMountainsRoom(long from) : from_(from) {}
  // True once Down was pressed at the door.
  bool play(const Screen& s, Hands& h) {
    if (downed_ >= 0) return true;
    if (s.pass() < from_) return h.wait_until(from_), false;
    if (!looking_) {
      for (int type : {type_id::GooSpitterBody, type_id::Effects}) h.look(type);
      looking_ = true;
    }
    if (!s.in_play() || s.room() != "mountain 5+" || s.in_scene()) return h.wait(3), false;
    if (leapt_ < 0) {
      if (glob_ahead(s)) return h.release_all(), h.wait(1), false;
      if (s.x() < kTakeOff) return h.hold_only({kRight}), h.wait(1), false;
      // Waiting for the eye to rise, he steps back from a glob falling over him.
      if (eye_over_the_arc(s)) {
        if (glob_over(s)) h.hold_only({kLeft});
        else h.release_all();
        return h.wait(1), false;
      }
      leapt_ = s.pass();
      h.hold_only({kRight});
      h.tap(kJump, kLeap);
      return h.wait(kLeap + 2), false;
    }
    if (!walk_to(s, h, kDoor, 6)) return h.wait(1), false;
    if (std::abs(s.x() - last_x_) > 0.5) {
      last_x_ = s.x();
      return h.wait(2), false;
    }
    if (std::abs(s.x() - kDoor) > 8) {
      h.tap(s.x() < kDoor ? kRight : kLeft, 2);
      return h.wait(10), false;
    }
    downed_ = s.pass();
    h.tap(kDown, 3);
    h.unlook(type_id::GooSpitterBody);
    h.wait(5);
    return true;
  }
  long leapt() const { return leapt_; }

 private:
  // A glob of goo above him falling a little ahead: he stands until it lands (one falling over
  // him does not hold him: he runs on from under it).
  static bool glob_ahead(const Screen& s) {
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      const double dx = e.x - s.x();
      if (e.animation == "Blue Goo" && e.y < s.y() - 40 && dx > kGlobOver && dx < kGlobAhead) return true;
    }
    return false;
  }
  static bool glob_over(const Screen& s) {
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation == "Blue Goo" && e.y < s.y() - 40 && std::abs(e.x - s.x()) <= kGlobOver) return true;
    }
    return false;
  }
  // An eye drawn low enough over the leap's way to meet his head at its top.
  static bool eye_over_the_arc(const Screen& s) {
    for (const ShownSprite& e : s.sprites(type_id::GooSpitterBody)) {
      const double dx = e.middle_x() - s.x();
      if (e.bottom > kArcTop && dx > kArcFrom && dx < kArcTo) return true;
    }
    return false;
  }
  long from_;
  bool looking_ = false;
  long leapt_ = -1, downed_ = -1;
  double last_x_ = -1;
};

class CavePlayer : public LivePlayer {
 public:
  static constexpr long kShotEvery = 5, kWonLook = 700;
  static constexpr double kGunReach = 300, kUnderOrbit = 30, kNearStunned = 80, kFarStunned = 140;
  static constexpr double kLight = 1920, kLightMargin = 40, kEyeStandOff = 250, kEyeStandOffMost = 280, kEyeStandOffLeast = 230;
  static constexpr long kNoHarmFor = 400;
  // Its blade reaches some 130 px ahead of it (a slash away some 200); its flip lands on him from
  // a few steps off; its stun lasts some 660 passes. The cave's walls stop him at x 940 and 2900.
  static constexpr double kOutOfBlade = 190, kFlipReach = 350, kCaveLeftWall = 940, kCaveRightWall = 2900, kRoomToStepBack = 120;
  static constexpr long kStunFor = 600;
  // A flip's arcs lift it high over the floor (its drawn place higher than kFlipLow, rising):
  // with less room than this behind him he runs under one to the open side instead of away into
  // the wall, and on until he is this far past it.
  static constexpr double kFlipRunRoom = 600, kPastFlip = 250, kFlipLow = 480;
  // Late in its stun, with the wall this near behind him, he walks past the lying creature to the
  // open side before it rises with a slash.
  static constexpr double kStunWallRoom = 220;
  static constexpr long kLeaveStunAt = 480;
  // The ball it throws after its mad slashes (its "Default" picture, frame 12, at his middle's
  // height over the cave's floor) flies at him faster than he runs: he jumps it as it closes in.
  static constexpr int kBallFrame = 12;
  static constexpr double kCaveFloor = 560, kBallRise = 56, kJumpBallFrom = 170, kJumpBallTo = 60;
  static constexpr long kBallJump = 20;
  static constexpr double kCaveLeft = 960, kCaveRight = 2820;
  static constexpr long kLeadAwayAfter = 900, kLeadFor = 400, kLeadAgainAfter = 2000;

  explicit CavePlayer(long from, long until) : from_(from), until_(until) {}

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      for (int type : {type_id::N_Silver, type_id::Tavik, type_id::BossPart, type_id::Effects}) h.look(type);
      looking_ = true;
      return;
    }
    if (s.pass() >= until_) return h.finish();
    if (tries.on_death_screen(s, h)) return new_try();
    if (s.boss_bar() > 0 && fight_ < 0) {
      fight_ = s.pass();
      h.stop("cave_fight");
    }
    // The bar gone once the eye fought alone (a Try Again brings the fight back in with no bar).
    if (downed_ >= 0 && won_ < 0 && s.boss_bar() <= 0 && s.health() > 0) {
      won_ = s.pass();
      h.release_all();
    }
    if (won_ >= 0) {
      if (s.pass() == won_ + kWonLook) {
        h.stop("won");
        dump_state_with_report(h);
      }
      if (s.pass() > won_ + kWonLook + 2) h.finish();
      return;
    }
    if (s.in_scene() || s.boss_bar() <= 0) return h.release_all();
    ++count_;
    const int facing = s.faces_left() ? -1 : 1;
    const std::vector<ShownSprite> creature = s.sprites(type_id::N_Silver);
    if (!creature.empty() ? creature.front().animation == "Downed" : downed_ >= 0) return eye_alone(s, h, facing);
    // Out of the view on its feet (a run past its flip can leave it behind): back to where it
    // was last drawn.
    if (creature.empty()) return h.hold_only({last_seen_x_ > s.x() ? kRight : kLeft}), fire(h);
    last_seen_x_ = creature.front().x;
    fight_creature(s, h, creature.front(), facing);
  }
  Tries tries;
  long fight() const { return fight_; }
  long won() const { return won_; }
  int stuns() const { return stuns_; }
  long downed() const { return downed_; }

 private:
  // Try Again starts at the cave's checkpoint: the creature on its feet again.
  void new_try() {
    stunned_ = knocked_ = stagger_ = false;
    downed_ = stun_from_ = lead_from_ = jumped_until_ = -1;
    under_key_ = leave_key_ = 0;
    last_ball_gap_ = -1;
    led_at_ = -10000;
    standoff_ = kEyeStandOff;
    seen_animation_.clear();
  }
  // The thrown ball nearest him, coming closer, within a jump's timing.
  bool ball_closing(const Screen& s) {
    double gap = -1;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Default" || e.frame != kBallFrame || std::abs(e.y - (kCaveFloor - kBallRise)) > 12) continue;
      const double g = std::abs(e.x - s.x());
      if (gap < 0 || g < gap) gap = g;
    }
    const bool closing = gap >= 0 && last_ball_gap_ >= 0 && gap < last_ball_gap_ - 4;
    last_ball_gap_ = gap;
    return closing && gap < kJumpBallFrom && gap > kJumpBallTo;
  }
  void fire(Hands& h) {
    if (count_ % kShotEvery == 0) h.tap(kShoot);
  }
  void fight_creature(const Screen& s, Hands& h, const ShownSprite& c, int facing) {
    const double off = c.x - s.x(), dist = std::abs(off);
    const int toward = off > 0 ? kRight : kLeft, away = off > 0 ? kLeft : kRight;
    if (s.pass() < jumped_until_) return fire(h);
    if (ball_closing(s) && s.y() >= kCaveFloor - 1) {
      h.release_all();
      h.tap(kJump, kBallJump);
      jumped_until_ = s.pass() + kBallJump;
      return fire(h);
    }
    // Beaten down: it falls over (the stumble's first frames), and the orbit piece swings out over
    // it. After a flip it only staggers: its stumble starts at frame 24 and runs on round through
    // its first ten frames into a slash; a fall that comes in the stagger goes on past them.
    if (c.animation != "Eye_Stumble") stagger_ = false;
    else if (seen_animation_ != "Eye_Stumble" && c.frame >= 20) stagger_ = true;
    const bool falls = c.animation == "Eye_Stumble" && (!stagger_ || (c.frame > 10 && c.frame < 20) || stunned_);
    if (falls && !stunned_) {
      ++stuns_;
      h.stop("stun" + std::to_string(stuns_));
    }
    stunned_ = falls;
    if (!falls) stun_from_ = -1;
    else if (stun_from_ < 0) stun_from_ = s.pass();
    // Its flip bounds after him in arcs that land where he stood: he keeps away from it while the
    // cave leaves him room behind; with the wall near, he waits for an arc to lift it off the floor
    // and runs under it to the open side, on until he is well past it.
    const double room_behind = away == kLeft ? s.x() - kCaveLeftWall : kCaveRightWall - s.x();
    seen_animation_ = c.animation;
    if (c.animation == "Eye_Flip") {
      const bool lifting = c.y < flip_y_ - 0.5 && c.y < kFlipLow;
      flip_y_ = c.y;
      if (under_key_ != 0) {
        const bool past = (under_key_ == kRight ? s.x() - c.x : c.x - s.x()) >= kPastFlip;
        if (!past) return h.hold_only({under_key_}), fire(h);
        under_key_ = 0;
      }
      if (dist < kFlipReach) {
        if (room_behind < kFlipRunRoom && lifting) {
          under_key_ = toward;
          return h.hold_only({toward}), fire(h);
        }
        return h.hold_only({away}), fire(h);
      }
    } else {
      under_key_ = 0;
      flip_y_ = kCaveFloor;
    }
    // It rises from its stun with a slash: he steps back out of the blade's reach before then,
    // past it to the open side where the wall leaves him no room behind.
    if (!stunned_) leave_key_ = 0;
    else if (leave_key_ == 0 && s.pass() - stun_from_ > kLeaveStunAt && room_behind < kStunWallRoom) leave_key_ = toward;
    if (leave_key_ != 0) {
      const bool clear = (leave_key_ == kRight ? s.x() - c.x : c.x - s.x()) >= kOutOfBlade;
      if (clear) h.release_all();
      else h.hold_only({leave_key_});
      return fire(h);
    }
    if (stunned_ && s.pass() - stun_from_ > kStunFor && dist < kOutOfBlade) return h.hold_only({away});
    // On its feet: back out of the blade's reach while the cave's wall leaves room behind him.
    if (!stunned_ && dist < kOutOfBlade && room_behind > kRoomToStepBack) return h.hold_only({away});
    if (stunned_) {
      const ShownSprite* orbit = nullptr;
      for (const ShownSprite& p : s.sprites(type_id::BossPart)) {
        if (p.animation == "Klonderb" && std::abs(p.x - c.x) < 300 && p.y > 150 && orbit == nullptr) orbit = &p;
      }
      if (orbit != nullptr) {
        if (std::abs(orbit->x - s.x()) > kUnderOrbit) h.hold_only({orbit->x > s.x() ? kRight : kLeft});
        else h.hold_only({kUp});
      } else if (dist < kNearStunned) {
        h.hold_only({away});
      } else if (dist > kFarStunned) {
        h.hold_only({toward});
      } else {
        h.release_all();
      }
      return fire(h);
    }
    // Within the gun's reach, facing it.
    if (dist > kGunReach || facing != (off > 0 ? 1 : -1)) h.hold_only({toward});
    else h.release_all();
    fire(h);
  }
  // The eye alone. It crawls round the cave's walls toward him and lies open only in the light on
  // the floor (x 1920): he waits at the light's left (x 1880) facing right, and once it lies on
  // the floor, stands off from its body (its first piece on the floor) on his side, facing it,
  // near enough for the gun's reach and no nearer than its body's shove (his knock-back widens the
  // stand-off, a long wait with the bar standing still narrows it). Still no harm done after a long while (it lies shut
  // at the light's edge), he leads it away to the cave's far side and comes back to wait again.
  void eye_alone(const Screen& s, Hands& h, int facing) {
    if (downed_ < 0) {
      downed_ = s.pass();
      h.stop("eye_alone");
      bar_seen_ = s.boss_bar();
      bar_since_ = s.pass();
    }
    // The eye's body: the first of its pieces the screen lists, lying on the floor.
    double nearest = -1;
    for (const ShownSprite& p : s.sprites(type_id::BossPart)) {
      if (p.animation == "Klonderb" && p.y > 450) {
        nearest = p.x;
        break;
      }
    }
    const std::vector<ShownSprite> me = s.sprites(type_id::Tavik);
    const bool knocked = !me.empty() && me.front().animation == "Hurt";
    if (knocked && !knocked_) standoff_ = std::min(kEyeStandOffMost, standoff_ + 15);
    knocked_ = knocked;
    if (s.boss_bar() != bar_seen_) {
      bar_seen_ = s.boss_bar();
      bar_since_ = s.pass();
      if (eye_hurt_ < 0) {
        eye_hurt_ = s.pass();
        h.stop("eye_hurt");
      }
    } else if (nearest >= 0 && s.pass() - bar_since_ > kNoHarmFor) {
      standoff_ = std::max(kEyeStandOffLeast, standoff_ - 10);
      // A lead under way keeps the pass it began on, so that it ends after kLeadFor passes even
      // where the far side is never reached.
      if (lead_from_ < 0 && standoff_ == kEyeStandOffLeast && s.pass() - bar_since_ > kLeadAwayAfter &&
          s.pass() - led_at_ > kLeadAgainAfter) {
        lead_to_ = nearest > kLight ? kCaveLeft : kCaveRight;
        lead_from_ = s.pass();
        ++leads_;
      }
    }
    if (lead_from_ >= 0) {
      if (std::abs(s.x() - lead_to_) > 16 && s.pass() - lead_from_ < kLeadFor) return h.hold_only({lead_to_ > s.x() ? kRight : kLeft});
      led_at_ = lead_from_;
      lead_from_ = -1;
      bar_since_ = s.pass();
      standoff_ = kEyeStandOff;
    }
    int side = 1;
    double want = kLight - kLightMargin;
    if (nearest >= 0) {
      side = nearest > s.x() ? 1 : -1;
      want = nearest - side * standoff_;
    }
    if (std::abs(s.x() - want) > 8) h.hold_only({want > s.x() ? kRight : kLeft});
    else if (facing != side) h.tap(side > 0 ? kRight : kLeft, 1);
    else h.release_all();
    fire(h);
  }

  long from_, until_;
  bool looking_ = false, stunned_ = false, knocked_ = false;
  long count_ = 0, fight_ = -1, won_ = -1, downed_ = -1, bar_since_ = 0, eye_hurt_ = -1;
  int stuns_ = 0, leads_ = 0;
  long lead_from_ = -1, led_at_ = -10000, stun_from_ = -1, jumped_until_ = -1;
  int under_key_ = 0, leave_key_ = 0;
  bool stagger_ = false;
  double last_ball_gap_ = -1, flip_y_ = kCaveFloor, last_seen_x_ = kLight;
  std::string seen_animation_;
  double lead_to_ = 0;
  double standoff_ = kEyeStandOff, bar_seen_ = -1;
};

}  // namespace demo_route
