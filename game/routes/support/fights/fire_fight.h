#pragma once
// The fire fighter of "veldraneb 17+" played as a player plays him, by what the screen shows:
// `FireFightWatch` (what every run of the fight records for its checks: his bar's falls, the
// fight's first screen, the room once his death's end has played; Try Again on the death screen),
// what both players answer alike (`FireFightDodges`) and the protagonist's player at the normal
// difficulty (`ProtagonistAgainstTheFireFighter`).

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/route_script.h"
#include "runtime/scene/numbers.h"

namespace demo_route {

inline constexpr const char* kFireRoom = "veldraneb 17+";

// What both fights record for the test's checks: his bar's falls (with where he stood), the
// fight's first screen, and the room once his death's end has played.
class FireFightWatch : public LivePlayer {
 public:
  struct Fall {
    long pass;
    double from, to, his_y;
  };
  long from = 0;
  Tries tries;
  long beaten = -1;
  std::vector<Fall> falls;
  Screen fight_start, after_the_end;
  double lowest_health = 100;
  // His death: the flight (2 s), the explosions (about 4 s) and the sinking (about 8.5 s).
  static constexpr long kDeathsEnd = 1000, kDeathsEndAtMost = 2500;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (!looking_) {
      h.look(type_id::N_Bluvanek);
      look(h);
      looking_ = true;
      return;
    }
    if (tries.on_death_screen(s, h)) {
      bar_ = -1;
      restart();
      if (tries.out_of_tries()) h.finish();
      return h.wait(5);
    }
    if (!s.in_play() || s.room() != kFireRoom) return h.wait(5);
    if (beaten >= 0) {
      h.release_all();
      if (after_the_end.in_play()) return h.finish();
      // Once the death's end has played and its scene handed back the controls (or a while on).
      const bool handed_back = !s.in_scene() || s.pass() >= beaten + kDeathsEndAtMost;
      if (s.pass() >= beaten + kDeathsEnd && handed_back) {
        after_the_end = s;
        h.stop("fire_beaten");
        return h.wait(5);
      }
      return h.wait(10);
    }
    lowest_health = std::min(lowest_health, s.health());
    const double bar = s.boss_bar();
    const std::vector<ShownSprite> him = s.sprites(type_id::N_Bluvanek);
    if (bar >= 0 && bar_ > 0 && bar < bar_) falls.push_back({s.pass(), bar_, bar, him.empty() ? -1 : him.front().y});
    if (bar > 0 && !fight_start.in_play() && !s.in_scene()) {
      fight_start = s;
      h.stop("fire_fight");
    }
    // Emptied, or gone from the screen at once as his death begins (not hers: a bar gone with her
    // health is the death screen coming).
    if (bar <= 0 && bar_ > 0 && s.health() > 0) {
      beaten = s.pass();
      return;
    }
    if (bar >= 0) bar_ = bar;
    if (bar <= 0 || s.in_scene()) {
      h.release_all();
      return h.wait(2);
    }
    fight(s, h, him.empty() ? std::nullopt : std::optional<ShownSprite>(him.front()));
  }

 protected:
  // A pass of the fight, with where he is drawn (none while he is not in the view).
  virtual void fight(const Screen& s, Hands& h, const std::optional<ShownSprite>& him) = 0;
  virtual void restart() {}
  // The other types the player looks at, besides him.
  virtual void look(Hands&) {}

 private:
  bool looking_ = false;
  double bar_ = -1;
};

// What both players answer alike: his two shots from high on the far side (the second flies flat
// across to the far wall at body height: stood still in its band, a jump as it nears) and a
// dive's fall from above the view.
class FireFightDodges : public FireFightWatch {
 protected:
  static constexpr double kHighShooting = 260, kFarPerch = 400, kFlatShotNear = 840, kFlatShotFar = 1130;
  static constexpr double kMuzzle = 37, kFlatShotPerPass = 21.8, kMidArena = 1280;
  static constexpr long kBetweenShots = 40, kFlatShotFlies = 60, kRiseBeforeTheShot = 12, kFallMarked = 70;

  // His shots from high on the far side: each starts his backflip again; the second flies flat
  // across to the far wall, at body height from 860 to 1110 px beside him.
  void note_shots(const Screen& s, const ShownSprite& him) {
    const bool high_far = him.y < kHighShooting && std::abs(him.x - kMidArena) > kFarPerch && (him.x < kMidArena) != (s.x() < kMidArena);
    const bool restarted = him.animation == "Backflip" && (last_animation_ != "Backflip" || him.frame < last_frame_);
    if (high_far && restarted) {
      if (s.pass() > first_shot_ + kBetweenShots) {
        first_shot_ = s.pass();
      } else {
        flat_shot_ = s.pass();
        shot_from_ = him.x;
      }
    }
    last_animation_ = him.animation;
    last_frame_ = him.frame;
  }
  bool in_flat_shots_path(double x) const {
    const double off = std::abs(x - shot_from_);
    return off > kFlatShotNear && off < kFlatShotFar;
  }
  // In the flat shot's path as it comes: stood still, and a full jump as it nears.
  bool under_the_flat_shot(const Screen& s, Hands& h) {
    if (s.pass() >= flat_shot_ + kFlatShotFlies || !in_flat_shots_path(s.x())) return false;
    const long arrives = flat_shot_ + trunc_i32((std::abs(s.x() - shot_from_) - kMuzzle) / kFlatShotPerPass + 0.5);
    h.walk(0);
    if (s.pass() >= arrives - kRiseBeforeTheShot) h.press(kJump);
    h.wait(1);
    return true;
  }
  // Falling from above: the flip's falling frame high over the floor.
  static bool falls_from_above(const Screen& s, const ShownSprite& him) {
    return him.animation == "Backflip" && him.frame == 13 && him.y < s.y() - 150;
  }
  void forget_shots() {
    first_shot_ = flat_shot_ = -1000;
    last_animation_.clear();
  }

  long first_shot_ = -1000, flat_shot_ = -1000;
  double shot_from_ = 0;

 private:
  std::string last_animation_;
  int last_frame_ = 0;
};

// The protagonist with the arm gun's standard shot (10 a hit; it aims by itself), C tapped about
// fifteen times a second while the fire fighter is drawn within 400 px. What he answers, as drawn:
// - where he stands: some 170 px short of him on his nearer side (230 px while he shows "Ignite":
//   the flare as he lights up burns within 160 px), inside the arena's walls (x 640 and 1920) and
//   off the electrified floor mid-arena (its bolts from x 1120 to 1440, 17 a touch), let go of
//   the keys early enough for his run to carry him no further than he means;
// - the side platforms (256 px wide, flush with the floor) shaking while they lie out by the
//   walls: the floor is about to move, and each platform slides 320 px inward onto the bolts,
//   carrying whoever it passes under: to the nearer wall, off its way, until they have slid;
// - "Wallkick" shown (he clings to a wall; some 33 passes on he kicks off and sweeps the floor at
//   1600 px/s): stood still, then a full jump some 20 passes before the dash reaches him;
// - his two shots from high on the far side (each starts his backflip again): the second flies
//   flat across to the far wall, at body height from some 840 to 1130 px beside him, so in that
//   band he stands still and jumps as it nears, and out of it he keeps out until it has flown;
// - his hops high across the arena, a fireball falling at each of his five landings (224 px
//   apart, from x 832 to 1728): midway between two of them on his own side;
// - a dive: while he hangs above the view (he follows the protagonist's x), stood still; each
//   fall (the flip's falling frame high over the floor) marks its x, where its blast's fire comes
//   down, and for 70 passes he keeps 120 px from it, on the side with room;
// - held in his grab ("Grab" at its catching frame): Left and Right in turn, a press each pass,
//   until he lets go.
class ProtagonistAgainstTheFireFighter : public FireFightDodges {
 public:
  static constexpr double kShortOfHim = 170, kShortOfTheFlare = 230, kReach = 400;
  static constexpr double kLeftWall = 672, kRightWall = 1888;
  static constexpr double kBoltsFrom = 1040, kBoltsTo = 1520, kCentre = 1280;
  static constexpr long kKickAfterTheCling = 33, kRiseBefore = 20, kEarliestJump = 12, kJumpHeld = 26;
  static constexpr double kDashPerPass = 1600.0 / 60, kAside = 120, kCoast = 4, kBetweenHops = 336;

 protected:
  void look(Hands& h) override { h.look(type_id::Gadget); }

  void fight(const Screen& s, Hands& h, const std::optional<ShownSprite>& him) override {
    const long now = s.pass();
    const double moved = s.x() - last_x_;
    const double speed = std::abs(moved) / static_cast<double>(std::max(1L, now - last_pass_));
    last_x_ = s.x();
    last_pass_ = now;
    if (him && him->animation == "Grab" && him->frame >= 2 && std::abs(him->x - s.x()) < 90) return struggle(h);
    struggle_key_ = 0;
    if (him && him->animation == "Wallkick") {
      if (jump_at_ < 0) {
        const double reach = std::abs(s.x() - him->x) / kDashPerPass;
        jump_at_ = now + std::max(kEarliestJump, kKickAfterTheCling + trunc_i32(reach + 0.5) - kRiseBefore);
      }
    } else if (!him || him->animation != "Flips") {
      jump_at_ = -1;
    }
    if (jump_at_ >= 0 && now < jump_at_ + kJumpHeld) {
      h.walk(0);
      if (now >= jump_at_) h.press(kJump);
      shoot(s, h, him);
      return h.wait(1);
    }
    if (him) note_shots(s, *him);
    if (under_the_flat_shot(s, h)) return;
    h.release(kJump);
    if (platforms_shake(s)) still_from_ = now + kSettle;
    if (him && falls_from_above(s, *him)) falls_.push_back({him->x, now + kFallMarked});
    std::erase_if(falls_, [&](const Mark& m) { return m.until < now; });
    double to = s.x();
    const bool hops = him && him->animation == "Hops";
    if (now < still_from_ && platforms_out_) {
      to = s.x() < kCentre ? kLeftWall : kRightWall;
    } else if (hops) {
      to = s.x() < kCentre ? kCentre - kBetweenHops : kCentre + kBetweenHops;
    } else if (him && (him->y < 0 || him->animation == "Up") && him->y < s.y() - 200) {
      to = s.x();
    } else if (him) {
      const double short_of = him->animation == "Ignite" ? kShortOfTheFlare : kShortOfHim;
      to = him->x + (s.x() < him->x ? -short_of : short_of);
    }
    to = away_from_falls(s.x(), on_my_side(s.x(), to));
    // Into the flat shot's path no sooner than it has flown through.
    if (now < flat_shot_ + kFlatShotFlies && in_flat_shots_path(to) && !in_flat_shots_path(s.x())) to = s.x();
    step_to(s, h, on_my_side(s.x(), to), speed, moved);
    shoot(s, h, him);
    h.wait(2);
  }

  void restart() override {
    jump_at_ = still_from_ = -1;
    forget_shots();
    platform_tops_.clear();
    falls_.clear();
    platforms_out_ = true;
  }

 private:
  // The left platform's left end lies at x 704 by the wall, at 1024 once it has slid inward.
  static constexpr double kLeftOutward = 900;
  static constexpr long kSettle = 30, kShotEvery = 4;
  struct Mark {
    double x;
    long until;
  };

  void shoot(const Screen& s, Hands& h, const std::optional<ShownSprite>& him) {
    if (!him || std::abs(him->x - s.x()) >= kReach || s.pass() < shot_ + kShotEvery) return;
    h.tap(kShoot);
    shot_ = s.pass();
  }
  // Right or Left held toward `x`, let go early enough for his run to carry him there.
  static void step_to(const Screen& s, Hands& h, double x, double speed, double moved) {
    const double off = x - s.x();
    const bool coasting = speed > 3 && moved * off > 0 && std::abs(off) < speed * kCoast;
    if (std::abs(off) <= 8 || coasting) return h.walk(0);
    h.walk(off > 0 ? kRight : kLeft);
  }
  // A spot a fall or its blast has marked: left for the nearer side with room.
  double away_from_falls(double x, double to) const {
    for (const Mark& m : falls_) {
      if (std::abs(to - m.x) >= kAside) continue;
      const double left = on_my_side(x, m.x - kAside), right = on_my_side(x, m.x + kAside);
      const bool left_clear = std::abs(left - m.x) >= kAside - 1, right_clear = std::abs(right - m.x) >= kAside - 1;
      if (left_clear && (!right_clear || std::abs(left - x) <= std::abs(right - x))) to = left;
      else if (right_clear) to = right;
    }
    return to;
  }

  // Within the walls and off the bolts, on this side of them.
  static double on_my_side(double x, double to) {
    to = std::clamp(to, kLeftWall, kRightWall);
    if (x <= kCentre) return std::min(to, kBoltsFrom);
    return std::max(to, kBoltsTo);
  }
  // The side platforms drawn at another height than at the last look (each shakes up and down
  // by a few pixels at random until the floor moves).
  bool platforms_shake(const Screen& s) {
    std::vector<int> tops, lefts;
    for (const ShownSprite& g : s.sprites(type_id::Gadget)) {
      if (g.right - g.left < 200 || g.right - g.left > 300) continue;
      tops.push_back(g.top);
      lefts.push_back(g.left);
    }
    const bool moved = tops.size() == platform_tops_.size() && tops != platform_tops_;
    platform_tops_ = tops;
    if (!moved && !lefts.empty()) platforms_out_ = *std::min_element(lefts.begin(), lefts.end()) < kLeftOutward;
    return moved;
  }
  void struggle(Hands& h) {
    h.release(kJump);
    struggle_key_ = struggle_key_ == kLeft ? kRight : kLeft;
    h.walk(0);
    h.tap(struggle_key_, 1);
    h.wait(1);
  }

  long jump_at_ = -1, still_from_ = -1, shot_ = -100, last_pass_ = 0;
  double last_x_ = 0;
  std::vector<Mark> falls_;
  int struggle_key_ = 0;
  bool platforms_out_ = true;
  std::vector<int> platform_tops_;
};

}  // namespace demo_route
