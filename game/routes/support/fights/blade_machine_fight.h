#pragma once
// The blade machine's first part ("wood 37+") played by what the screen shows. The machine's body
// is drawn as segments on its track, 848 px round the arena's centre (1920, 1088), 16 degrees
// apart, covering 288 degrees; the 72 degrees from its tail round to its front are the gap he
// stands in, and it throws him only while his angle round the centre (his chest, 48 px over his
// feet) lies outside the band 8 to 63 degrees ahead of its front. The player reads the front from
// the drawn body (a part that passes over the track out of step with the segments, or a reading
// farther from the last than the machine can go, is not taken for it) and walks the ledges round
// the circle inside the track (feet 732 px round the centre; the raised floor below) by his
// angle, a jump held only as long as the ledge above needs and a drop one ledge at a time. At its
// stops (125 and 305 degrees) he stands at the front's reach (11 degrees ahead of it), his back to
// it, and swings every 21 passes, as soon as its hurt from the blow before has run out; each
// behaviour begins 77 passes after the one before has ended, so late in that wait he swings no
// more and steps a few degrees ahead, out of the reach a travel's first second crosses. As it
// travels he runs ahead toward the next stop, 50 degrees ahead of the front up the right side
// (where his climb, a ledge every 30 passes or so, is barely as quick as its 18 degrees a second)
// and 30 down the left (where a drop takes him farther than he means), not nearer than 15 till it
// stands; once it has thrown him (no hurt again for 97 passes) he keeps at its reach a while as it
// carries him and swings, then runs ahead before it can throw him again. The sway is timed from
// its mark or smoke at the front: 70 passes later it rocks 32 degrees toward him, back, 32 away
// and back, 270 passes in all; he stands 45 degrees ahead of the stop till it has come its
// farthest, then 28, never nearer than 20 to the front. A blur of the blades with no sway is the
// charge's wind-up (its run comes some 300 passes on, at 100 degrees a second): he waits 53
// degrees ahead, near the band's far edge, and once it runs flees on ahead, so that it catches
// him late (a catch costs a throw by its rule) and its ride after the catch ends at the next stop
// before he can be hurt again. The creatures the burst lets out are followed from look to look
// and swung at from the ground where their flight takes them as each of the wrench's three boxes
// comes out; the hearts that fall in the band are taken. At Normal it empties the 1000 in one try
// at nearly every start seed checked (blade_machine_won_test.cpp).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/route_script.h"

namespace demo_route {

namespace blade_machine {

inline constexpr double kCentreX = 1920, kCentreY = 1088, kChest = 48;
inline constexpr double kTrackRadius = 848, kFeetRadius = 732;
// The body: its segments' spacing, and the gap from its tail round to its front.
inline constexpr double kSegmentsApart = 16, kGap = 72;
// The safe band ahead of the front.
inline constexpr double kBandNear = 8, kBandFar = 63;
// The raised floor's top and stretch, and the ledges' width and spacing round the circle.
inline constexpr double kFloorTop = 1872, kFloorLeft = 1152, kFloorRight = 2688;
inline constexpr double kLedgeWidth = 128, kLedgeStep = 10;

inline double wrap360(double a) {
  a = std::fmod(a, 360);
  return a < 0 ? a + 360 : a;
}
inline double wrap180(double a) {
  a = wrap360(a);
  return a >= 180 ? a - 360 : a;
}
inline double degrees(double rad) { return rad * 180 / std::numbers::pi; }

// His angle round the centre, as the machine reads it: his chest, 48 px over his feet.
inline double angle_of(double x, double y) {
  return wrap360(degrees(std::atan2(std::trunc(y - kChest) - kCentreY, std::trunc(x) - kCentreX)));
}

// A place he can stand on: the raised floor, or a ledge round the circle (its angle; -1 the floor).
struct Standing {
  double angle = -1, left = 0, right = 0, top = 0;
  double middle() const { return (left + right) / 2; }
  bool floor() const { return angle < 0; }
};

inline const std::vector<Standing>& standings() {
  static const std::vector<Standing> all = [] {
    std::vector<Standing> out{{-1, kFloorLeft, kFloorRight, kFloorTop}};
    for (double a = 0; a < 360; a += kLedgeStep) {
      const double fx = kCentreX + kFeetRadius * cos_deg(a);
      const double fy = kCentreY + kChest + kFeetRadius * sin_deg(a);
      if (fy > kFloorTop - kLedgeWidth / 2) continue;
      const double left = std::round(fx - kLedgeWidth / 2);
      out.push_back({a, left, left + kLedgeWidth, std::round(fy)});
    }
    return out;
  }();
  return all;
}

// How far past a plank's end his feet can stand on it.
inline constexpr double kOverhang = 22;

// The x on a place's top at which his angle is `angle`, if that x lies on it.
inline std::optional<double> x_on(const Standing& on, double angle) {
  const double dy = on.top - kChest - kCentreY, sine = sin_deg(angle);
  if (std::abs(sine) < 0.05 || (dy > 0) != (sine > 0)) return std::nullopt;
  const double x = kCentreX + dy * cos_deg(angle) / sine;
  if (x < on.left - 2 || x > on.right + 2) return std::nullopt;
  return std::clamp(x, on.left + 6, on.right - 6);
}

// The place his feet stand on, if any.
inline std::optional<Standing> standing_on(double x, double y) {
  for (const Standing& s : standings()) {
    if (std::abs(y - s.top) <= 2 && x >= s.left - kOverhang && x <= s.right + kOverhang) return s;
  }
  return std::nullopt;
}

// The ledge at an angle (rounded to the ledges' step), or the floor where none stands there.
inline Standing standing_at(double angle) {
  const double a = wrap360(std::round(angle / kLedgeStep) * kLedgeStep);
  for (const Standing& s : standings()) {
    if (!s.floor() && std::abs(wrap180(s.angle - a)) < 1) return s;
  }
  return standings().front();
}

// The floor's x at which his angle is `angle` (on the floor's stretch).
inline double floor_x_at(double angle) {
  const double dy = kFloorTop - kChest - kCentreY;
  const double x = kCentreX + dy * cos_deg(angle) / sin_deg(angle);
  return std::clamp(x, kFloorLeft + 8, kFloorRight - 8);
}

// A point on the track at an angle lies well inside the view, where a segment there is drawn.
inline bool track_point_in_view(const Screen& s, double angle) {
  constexpr double kInside = 48;
  const double x = kCentreX + kTrackRadius * cos_deg(angle);
  const double y = kCentreY + kTrackRadius * sin_deg(angle);
  return x > s.view_left() + kInside && x < s.view_left() + kViewWidth - kInside && y > s.view_top() + kInside &&
         y < s.view_top() + kViewHeight - kInside;
}

// How far the drawn front is ahead of him (d), from the segments drawn on the track: the nearest
// segment behind him round the circle is the front, the nearest ahead the tail (72 degrees from
// the front round the gap). None when no segment is drawn, or neither end can be told.
inline std::optional<double> ahead_of_front(const Screen& s) {
  const double p = angle_of(s.x(), s.y());
  std::vector<double> on_track;
  for (const ShownSprite& part : s.sprites(type_id::BossPart)) {
    if (std::abs(std::hypot(part.x - kCentreX, part.y - kCentreY) - kTrackRadius) > 6) continue;
    on_track.push_back(wrap360(degrees(std::atan2(part.y - kCentreY, part.x - kCentreX))));
  }
  // A segment stands a whole number of spacings from the others drawn: a part of the machine
  // that passes over the track between them is none.
  const auto in_step = [&](double a) {
    if (on_track.size() < 2) return true;
    return std::any_of(on_track.begin(), on_track.end(), [&](double b) {
      const double off = wrap180(b - a);
      return std::abs(off) > 1 && std::abs(off - kSegmentsApart * std::round(off / kSegmentsApart)) < 1.5;
    });
  };
  std::optional<double> behind, ahead;
  for (const double a : on_track) {
    if (!in_step(a)) continue;
    const double u = wrap360(a - p), v = wrap360(p - a);
    if (!behind || u < *behind) behind = u;
    if (!ahead || v < *ahead) ahead = v;
  }
  if (!behind) return std::nullopt;
  // The nearest segment behind him is the front unless another stands 16 degrees ahead of it,
  // undrawn; the nearest ahead is the tail unless another stands 16 degrees behind it.
  if (track_point_in_view(s, p + *behind - kSegmentsApart)) return *behind;
  if (track_point_in_view(s, p - *ahead + kSegmentsApart)) return kGap - *ahead;
  return std::nullopt;
}

// The drawn cues (Effects): the blades' blur while they spin fast (the sway and the charge), and
// the burst's digging, through which the machine stands still.
inline bool shows_effect(const Screen& s, const std::string& animation, int frame = -1) {
  for (const ShownSprite& e : s.sprites(type_id::Effects)) {
    if (e.animation == animation && (frame < 0 || e.frame == frame)) return true;
  }
  return false;
}
inline bool blades_blur(const Screen& s) { return shows_effect(s, "Default2", 28); }
inline bool burst_digs(const Screen& s) { return shows_effect(s, "Explosion_3"); }
// The sway's cues at the front (at `front` degrees round the track): the alert mark over it, or
// its smoke, puffs that grow past 100 px.
inline bool sway_cue(const Screen& s, double front) {
  const double fx = kCentreX + kTrackRadius * cos_deg(front);
  const double fy = kCentreY + kTrackRadius * sin_deg(front);
  for (const ShownSprite& e : s.sprites(type_id::Effects)) {
    if (e.animation != "Default" || std::hypot(e.x - fx, e.y - fy) > 150) continue;
    if (e.frame == 33 || (e.frame == 7 && e.right - e.left >= 100)) return true;
  }
  return false;
}

// Round the ledges toward an angle: along the floor, up or down the next ledge the way round,
// jumping to a higher one, dropping through or walking off to a lower one.
class RingWalk {
 public:
  void reset() {
    aimed_.reset();
    jump_from_ = -1;
    let_go_at_ = -10;
  }
  // One step toward his angle `to` round the centre; true once he is within `within` of it.
  bool toward(const Screen& s, Hands& h, double to, double within) {
    const double p = angle_of(s.x(), s.y());
    const double delta = wrap180(to - p);
    // He stands on a place when his feet are on it and have not moved up or down since the last
    // look (a jump passes up through the planks).
    const bool still = std::abs(s.y() - last_y_) < 0.5;
    last_y_ = s.y();
    const std::optional<Standing> on = still ? standing_on(s.x(), s.y()) : std::nullopt;
    const bool rising = jump_from_ >= 0 && s.pass() < jump_from_ + 8;
    if (!on || rising) {
      // In the air: on toward the place aimed at, the jump held to its height.
      if (jump_from_ >= 0 && s.pass() >= jump_from_ + jump_hold_) h.release(kJump);
      h.release(kDown);
      // Risen over the ledge after the one aimed at, on a jump up: on to that one (never on a
      // drop, where the next one down lies under him too).
      if (aimed_ && !aimed_->floor() && jump_from_ >= 0) {
        const Standing further = standing_at(aimed_->angle + way_ * kLedgeStep);
        if (!further.floor() && further.top < aimed_->top && s.y() < further.top - 4 &&
            std::abs(s.x() - further.middle()) < kLedgeWidth / 2 + 8 && std::abs(wrap180(to - aimed_->angle)) > kLedgeStep / 2) {
          aimed_ = further;
          goal_x_ = further.middle();
        }
      }
      steer(s, h, goal_x_, 16);
      return false;
    }
    if (jump_from_ >= 0 || h.holding(kJump)) {
      // A jump takes a fresh press: let go a pass before the next.
      h.release(kJump);
      jump_from_ = -1;
      let_go_at_ = s.pass();
    }
    h.release(kDown);
    if (std::abs(delta) <= within) {
      h.walk(0);
      return true;
    }
    const int way = delta > 0 ? 1 : -1;
    // On the floor only where no ledge is a quicker way up.
    const bool floor_way = !on->floor() || (wrap360(to) > kFloorFrom && wrap360(to) < kFloorTo);
    if (const std::optional<double> here = x_on(*on, to); here && floor_way) {
      aimed_.reset();
      steer(s, h, *here, 3);
      return false;
    }
    Standing goal;
    if (on->floor()) {
      goal = standing_at(way < 0 ? 60 : 120);
    } else {
      goal = standing_at(on->angle + way * kLedgeStep);
    }
    // Onto the floor: off the ledge's end toward the circle's bottom.
    goal_x_ = goal.floor() ? floor_x_at(on->angle + way * 8) : goal.middle();
    aimed_ = goal;
    way_ = way;
    const double rise = s.y() - goal.top;
    const double gap = s.x() < goal.left ? goal.left - s.x() : s.x() > goal.right ? s.x() - goal.right : 0;
    if (rise > 6) {
      if (gap < kJumpAcross && s.pass() > let_go_at_ + 1) {
        // The jump held as long as its rise needs and no longer: the sooner it lets go, the
        // sooner it comes down onto the plank.
        jump_hold_ = hold_for(rise + kJumpMargin);
        h.press(kJump);
        jump_from_ = s.pass();
      }
      steer(s, h, goal_x_);
      return false;
    }
    if (rise < -6 && gap == 0 && !on->floor() && s.x() > on->left + 4 && s.x() < on->right - 4) {
      // Down through the plank onto the one below.
      h.walk(0);
      h.press(kDown);
      if (s.pass() > let_go_at_ + 1) h.tap(kJump, 3);
      return false;
    }
    steer(s, h, goal_x_);
    return false;
  }

 private:
  // The floor's stretch of angles, where it runs under the circle's bottom.
  static constexpr double kFloorFrom = 63, kFloorTo = 117;
  static constexpr double kJumpAcross = 30;
  static constexpr double kJumpHold = 22, kJumpMargin = 20;

  // The passes a jump is held to rise `height`: it leaves the ground at 750 px/s, slowed 1500
  // px/s/s, and once let go goes on at 200 px/s at the most.
  static double hold_for(double height) {
    for (int hold = 1; hold < kJumpHold; ++hold) {
      double v = 750, y = 0;
      for (int pass = 0; v > 0; ++pass) {
        if (pass >= hold) v = std::min(v, 200.0);
        y += v / 60;
        v -= 25;
      }
      if (y >= height) return hold;
    }
    return kJumpHold;
  }

  static void steer(const Screen& s, Hands& h, double x, double within = 6) {
    if (std::abs(x - s.x()) <= within) return h.walk(0);
    h.walk(x > s.x() ? kRight : kLeft);
  }

  long jump_from_ = -1, let_go_at_ = -10;
  double jump_hold_ = kJumpHold;  // the passes the jump is held
  double goal_x_ = 0, last_y_ = -1;
  std::optional<Standing> aimed_;  // the place a jump or a drop is aimed at
  int way_ = 1;                    // the way round it goes: toward larger angles (1) or smaller
};

// The first part: the bar worn down by the wrench, as the file's opening says.
class BladeMachineFirstPart {
 public:
  // The wrench's reach round his feet, as drawn: a part inside it takes a swing.
  static constexpr double kReachX = 200, kReachUp = 220, kReachDown = 80;
  // Where he keeps in the band (degrees ahead of the front): at its reach (the swing lands on its
  // weak point from 8.6 to 12 only); ahead of it as it travels, farther up the right side, where
  // a jump a ledge climbs slower than it comes, than down the left, where a drop takes him
  // farther than he means, and not nearer than 15 till it stands; a few degrees off its reach
  // as the next behaviour comes.
  static constexpr double kAtReach = 11.2, kReachFrom = 8.6, kReachTo = 12;
  static constexpr double kAheadOfTheClimb = 50, kAheadOfTheDescent = 30, kArriving = 15, kReady = 16;
  // In the charge's wind-up as far ahead as the band lets him, so that its run catches him late
  // and its ride ends at the next stop before he can be hurt again; once it runs, on ahead of it.
  static constexpr double kAheadOfTheCharge = 53, kFleeingTheCharge = 60;
  // The sway rocks the front 32 degrees toward him and back, then 32 past its stop away from him
  // and back: he keeps ahead of its stop while it comes, then nearer it while it goes away.
  static constexpr double kAheadOfTheSway = 45, kBehindTheSway = 28, kSwayKeepsOff = 20;
  // Its stops.
  static constexpr double kLowerStop = 125, kUpperStop = 305;

  std::vector<double> bars;  // the bar as each swing was taken
  void reset() {
    walk_.reset();
    bars.clear();
    fronts_.clear();
    doubted_.clear();
    next_swing_ = 0;
    swung_at_ = -100;
    creatures_.clear();
    sway_from_ = charge_from_ = launched_at_ = caught_at_ = -1;
    blur_at_ = -1;
    blur_after_ = 0;
    stop_ = -1;
    hurt_at_ = -1;
    was_moving_ = false;
    last_turn_ = ended_ = burst_from_ = burst_seen_ = -1;
    rest_ = -1;
    last_health_ = -1;
  }

  void play(const Screen& s, Hands& h) {
    const std::optional<double> ahead = ahead_of_front(s);
    const double p = angle_of(s.x(), s.y());
    if (ahead) seen_front(s.pass(), wrap360(p + *ahead));
    // The readings of the last 12 passes, or the last one where the front has not been told since.
    while (fronts_.size() > 1 && fronts_.front().pass < s.pass() - 12) fronts_.erase(fronts_.begin());
    if (fronts_.empty()) return h.wait(2);
    const double front = fronts_.back().front, d = wrap360(front - p);
    const double span = static_cast<double>(fronts_.back().pass - fronts_.front().pass);
    const double turned = fronts_.size() >= 2 ? wrap180(fronts_.front().front - front) : 0;
    if (fronts_.size() >= 2) was_moving_ = std::abs(turned) > 0.4;
    // The pass it last turned, and where it last stood still: the first hundredths of a degree
    // off that tell a travel begun sooner than its turn over 12 passes does.
    if (fronts_.size() >= 2 && std::abs(wrap180(front - fronts_[fronts_.size() - 2].front)) > 0.05) last_turn_ = s.pass();
    if (s.pass() > last_turn_ + kStands) rest_ = front;
    const bool leaving = rest_ >= 0 && s.pass() <= last_turn_ + 2 && std::abs(wrap180(front - rest_)) > 0.1;
    const bool moving = was_moving_ || leaving;
    // Its speed toward him, degrees a second: the charge's run goes at 100.
    const bool running = span > 0 && turned * 60 / span > kRunning;
    if (last_health_ >= 0 && s.health() < last_health_) hurt_at_ = s.pass();
    last_health_ = s.health();
    const bool shielded = hurt_at_ >= 0 && s.pass() < hurt_at_ + kShielded;

    // The blades' blur shows now and then while they spin fast: it lasts a while from each
    // trail seen.
    const bool burst = burst_digs(s);
    if (blades_blur(s) && s.pass() >= blur_after_) blur_at_ = s.pass();
    const bool blurring = blur_at_ >= 0 && s.pass() < blur_at_ + kBlurLingers;
    // The stop it stands at (or last stood at): the sway rocks it either way of it.
    const bool in_sway = sway_from_ >= 0 && s.pass() < sway_from_ + kSwayLasts;
    if (sway_from_ >= 0 && !in_sway) {
      // Its blades run down after the sway: that blur is no charge's.
      sway_from_ = -1;
      blur_after_ = s.pass() + kSwayRunsDown;
      blur_at_ = -1;
    }
    if (!moving && !blurring && !in_sway) stop_ = front;
    // The sway: from its alert mark or smoke at the front as it stands, before its blades blur;
    // the burst's dig shows its own mark.
    if (!in_sway && sway_from_ < 0 && charge_from_ < 0 && !moving && !burst && sway_cue(s, stop_ >= 0 ? stop_ : front)) {
      sway_from_ = s.pass();
    }
    if (sway_from_ >= 0 && burst) sway_from_ = -1;
    // The charge: a blur with no sway.
    if (blurring && sway_from_ < 0 && charge_from_ < 0) charge_from_ = s.pass();
    if (charge_from_ >= 0 && !blurring && !moving) charge_from_ = launched_at_ = caught_at_ = -1;
    if (charge_from_ >= 0 && launched_at_ < 0 && running && s.pass() > charge_from_ + kWindUp) launched_at_ = s.pass();
    if (launched_at_ >= 0 && caught_at_ < 0 && hurt_at_ >= launched_at_) caught_at_ = hurt_at_;
    const bool winding = charge_from_ >= 0 && launched_at_ < 0;
    const bool launched = launched_at_ >= 0 && caught_at_ < 0;
    // The end of the behaviour before: the next begins 77 passes after it.
    if (ended_ < 0 || winding || launched) ended_ = s.pass();
    ended_ = std::max(ended_, last_turn_);
    if (sway_from_ >= 0) ended_ = std::max(ended_, sway_from_ + kSwayLasts);
    if (burst && (burst_from_ < 0 || s.pass() > burst_seen_ + kBurstGone)) burst_from_ = s.pass();
    if (burst) burst_seen_ = s.pass();
    if (burst_from_ >= 0) ended_ = std::max(ended_, burst_from_ + kBurstLasts);
    // Standing between behaviours: no swing late in the wait (a swing holds him some 16 passes),
    // and a step ahead of its reach before the next, which may be a travel.
    const bool waiting = !moving && !winding && !launched && sway_from_ < 0 && !burst;
    const bool late = waiting && s.pass() >= ended_ + kLastSwing;
    const bool ready = waiting && s.pass() >= ended_ + kStepAhead;
    const bool sway = sway_from_ >= 0;

    const bool at_reach = d > kReachFrom && d < kReachTo;
    // A creature the burst let out, swung at where its flight takes it as the swing's boxes come
    // out: which way he must face, if one will be inside them.
    const std::optional<bool> creature = creature_to_swing_at(s);
    const bool climb = !(front > kLowerStop && front <= kUpperStop + 1);
    const double next_stop = climb ? kUpperStop : kLowerStop;
    const bool still = !moving || burst || (shielded && s.pass() < hurt_at_ + kCarriedFor);
    if (creature && s.pass() >= swung_at_ + kSwingHolds) {
      if (s.faces_left() != *creature) {
        h.walk(*creature ? kLeft : kRight);
        return h.wait(1);
      }
      return swing(s, h);
    }
    if (!blurring && s.pass() >= next_swing_ && still && !late && at_reach && in_reach(s)) {
      // His back to the front: the swing reaches farthest behind him.
      const bool face_left = kCentreX + kTrackRadius * cos_deg(front) > s.x();
      if (s.faces_left() != face_left) {
        h.walk(face_left ? kLeft : kRight);
        return h.wait(1);
      }
      return swing(s, h);
    }
    double to = front - kAtReach, within = 0.8;
    if (sway && stop_ >= 0) {
      // Ahead of the stop until it has come its farthest toward him, then back nearer it.
      // Never nearer the front than it can come in a look or two.
      const bool coming = s.pass() < sway_from_ + kSwayComesFor;
      const double lead = wrap180(front - (stop_ - (coming ? kAheadOfTheSway : kBehindTheSway)));
      to = front - std::max(lead, kSwayKeepsOff);
      within = 3;
    } else if (winding) {
      to = front - kAheadOfTheCharge;
      within = 3;
    } else if (launched) {
      to = front - kFleeingTheCharge;
      within = 1;
    } else if (ready) {
      to = front - kReady;
      within = 2;
    } else if (const std::optional<double> heart = heart_in_band(s, front)) {
      // A heart fallen inside the band: taken.
      to = *heart;
      within = 1.5;
    } else if (moving && shielded && s.pass() < hurt_at_ + kCarriedFor) {
      // Carried: kept at its reach, where the swings land, a while.
      to = front - kAtReach;
      within = 0.8;
    } else if (moving && !burst) {
      // It travels to its next stop (125 or 305): he goes ahead of it, but no further than the
      // reach of that stop, and short of the stop, where it still comes on at 6 degrees a second,
      // not nearer than 15 till it stands.
      const double lead = std::max(kArriving, std::min(climb ? kAheadOfTheClimb : kAheadOfTheDescent,
                                                       wrap360(front - (next_stop - kAtReach))));
      to = front - lead;
      within = 3;
    }
    walk_.toward(s, h, to, within);
    h.wait(2);
  }

 private:
  // Its hurt after a blow lasts some 20 passes, through which a swing does nothing.
  static constexpr long kSwingEvery = 21;
  // A swing holds him this long; its boxes come out some passes after the key.
  static constexpr long kSwingHolds = 16;
  // Px: the creatures looked at round him, and faster than any flies a pass (an orbit's 10).
  static constexpr double kCreatureLooked = 400, kCreatureMoves = 30;
  // He cannot be hurt again for 97 passes after a hurt; as the front carries him he keeps at its
  // reach this long, then goes ahead before it can throw him again.
  static constexpr long kShielded = 97, kCarriedFor = 45;
  // Degrees a second: only the charge's run comes this fast.
  static constexpr double kRunning = 50;
  static constexpr long kBlurLingers = 30;
  // Passes: the front stands still this long before he takes it to stand; the burst lasts 200
  // from its first dig, which shows no longer than this; the last swing and the step ahead in
  // the 77 passes' wait.
  static constexpr long kStands = 10, kBurstLasts = 200, kBurstGone = 120, kLastSwing = 60, kStepAhead = 62;
  // The charge's wind-up: six seconds from its first blur, before its run.
  static constexpr long kWindUp = 300;
  // The sway, from its mark: 70 passes of smoke, then one swing of 270 passes, its front at its
  // nearest to him 67 passes in; its blades run down some 40 passes after it.
  static constexpr long kSwayLasts = 340, kSwayComesFor = 70 + 67 + 6, kSwayRunsDown = 60;
  struct Front {
    long pass;
    double front;
  };

  static bool in_reach(const Screen& s) {
    for (const ShownSprite& p : s.sprites(type_id::BossPart)) {
      const bool across = p.right > s.x() - kReachX && p.left < s.x() + kReachX;
      const bool up_down = p.bottom > s.y() - kReachUp && p.top < s.y() + kReachDown;
      if (across && up_down) return true;
    }
    return false;
  }

  // A heart drawn whose angle lies well inside the band: its angle.
  static std::optional<double> heart_in_band(const Screen& s, double front) {
    for (const ShownSprite& g : s.sprites(type_id::Gadget)) {
      if (g.animation != "Heart") continue;
      const double a = angle_of(g.x, g.y + kChest);
      const double d = wrap360(front - a);
      if (d > kBandNear + 6 && d < kBandFar - 8) return a;
    }
    return std::nullopt;
  }

  void swing(const Screen& s, Hands& h) {
    bars.push_back(s.boss_bar());
    h.walk(0);
    h.tap(kWrench);
    swung_at_ = s.pass();
    next_swing_ = s.pass() + kSwingEvery;
    h.wait(2);
  }

  // The creatures drawn, followed from look to look: where one will be when the swing's boxes
  // come out, against his feet, and which way he faces to have it inside one (true: left). The
  // ground swing's boxes (as he faces right; mirrored facing left), each widened by half a
  // creature: behind him, over him, before him.
  std::optional<bool> creature_to_swing_at(const Screen& s) {
    struct Box {
      double in, left, right, top, bottom;  // the passes after the key it comes out, its edges
    };
    static constexpr Box kBoxes[] = {{7, -198, -18, -134, 26}, {10, -96, 144, -200, -40}, {12.5, -45, 135, -134, 26}};
    // On the ground only: in the air the wrench swings one box, before him.
    const bool grounded = std::abs(s.y() - last_feet_) < 0.5 && standing_on(s.x(), s.y()).has_value();
    last_feet_ = s.y();
    std::vector<Seen> now;
    std::optional<bool> face;
    for (const ShownBody& b : s.bodies_in_view()) {
      if (b.kind != npc_kind::spinning_orbiter) continue;
      now.push_back({s.pass(), b.x, b.y});
      if (std::hypot(b.x - s.x(), b.y - s.y()) > kCreatureLooked) continue;
      double vx = 0, vy = 0;
      double nearest = kCreatureMoves;
      for (const Seen& was : creatures_) {
        const double since = static_cast<double>(s.pass() - was.pass);
        const double off = std::hypot(b.x - was.x, b.y - was.y);
        if (since > 0 && since < 6 && off < nearest * since) {
          nearest = off / since;
          vx = (b.x - was.x) / since;
          vy = (b.y - was.y) / since;
        }
      }
      if (!grounded) continue;
      for (const bool left : {s.faces_left(), !s.faces_left()}) {
        for (const Box& box : kBoxes) {
          const double qx = b.x + vx * box.in - s.x(), qy = b.y + vy * box.in - s.y();
          const double ax = left ? -qx : qx;
          if (ax >= box.left && ax <= box.right && qy >= box.top && qy <= box.bottom) {
            if (!face) face = left;
            break;
          }
        }
        if (face) break;
      }
    }
    creatures_ = now;
    return face;
  }

  // A front read off the screen, kept unless it lies farther from the last than the machine can
  // go (the charge's 100 degrees a second) and the readings after it do not bear it out.
  void seen_front(long pass, double front) {
    if (!fronts_.empty()) {
      const double since = static_cast<double>(pass - fronts_.back().pass);
      if (std::abs(wrap180(front - fronts_.back().front)) > 2.2 * since + 1) {
        if (!doubted_.empty() && std::abs(wrap180(front - doubted_.back())) > 3) doubted_.clear();
        doubted_.push_back(front);
        if (doubted_.size() < 3) return;
        fronts_.clear();
      }
    }
    doubted_.clear();
    fronts_.push_back({pass, front});
  }

  RingWalk walk_;
  std::vector<Front> fronts_;
  std::vector<double> doubted_;
  struct Seen {
    long pass;
    double x, y;
  };
  std::vector<Seen> creatures_;
  double last_feet_ = -1;
  long next_swing_ = 0, swung_at_ = -100;
  long sway_from_ = -1, charge_from_ = -1, launched_at_ = -1, caught_at_ = -1;
  long blur_at_ = -1, blur_after_ = 0;
  double stop_ = -1;
  long hurt_at_ = -1;
  double last_health_ = -1;
  bool was_moving_ = false;
  long last_turn_ = -1, ended_ = -1, burst_from_ = -1, burst_seen_ = -1;
  double rest_ = -1;
};

// A stretch of floor a bomb comes down through, and the passes until it does.
struct Stretch {
  double left = 0, right = 0, comes_in = 0;
  bool holds(double x) const { return x >= left && x <= right; }
};

// The bombs the machine's dig throws up from its front on the forest floor: each flies in an arc
// under the fall every thrown bomb shows (1500 px/s/s), and hurts where it comes down through his
// figure. The player tells a bomb from the trail it leaves by its size (the bomb pulses between
// 1.5 and 2.5 times its picture's width; the trail shrinks from its picture's), finds it again at
// the next reading, follows its arc on, and keeps his feet out of the stretch of floor where it falls
// through a figure's height.
class FallingBombs {
 public:
  // Where his feet would stand in a bomb's way: the stretches of floor (left, right) where the
  // bombs now drawn in the air come through his figure, standing at feet height `feet`.
  std::vector<Stretch> stretches(const Screen& s, double feet) {
    std::vector<Track> kept;
    std::vector<bool> taken(tracks_.size(), false);
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Default" || e.frame != kBombPictureFrame || e.right - e.left < kBombWidest) continue;
      const Seen now{static_cast<double>(s.pass()), e.x, e.y};
      // The bomb seen before whose arc brings it nearest to here now.
      std::optional<size_t> same;
      double best = kFastest * kLostAfter;
      for (size_t i = 0; i < tracks_.size(); ++i) {
        const Seen at = tracks_[i].at(now.pass);
        const double d = std::hypot(at.x - now.x, at.y - now.y);
        if (!taken[i] && d < best) {
          best = d;
          same = i;
        }
      }
      if (same) {
        taken[*same] = true;
        kept.push_back({tracks_[*same].first, now});
      } else {
        kept.push_back({now, now});
      }
    }
    tracks_ = kept;
    std::vector<Stretch> out;
    for (const Track& t : tracks_) {
      if (t.last.pass - t.first.pass < kSeenFor) continue;
      // One already fallen below his figure is past.
      const Stretch st = t.stretch(feet);
      if (st.comes_in >= 0) out.push_back(st);
    }
    return out;
  }

  void reset() { tracks_.clear(); }

  // How far either side of a bomb's middle it hurts a figure's feet: the blast's half width and
  // his figure's, with a step to spare.
  static constexpr double kReach = 32 + 20 + 14;

 private:
  struct Seen {
    double pass, x, y;
  };
  static constexpr int kBombPictureFrame = 4;
  static constexpr int kBombWidest = 150;         // px: wider than the trail, narrower than the bomb
  static constexpr double kFall = 1500.0 / 3600;  // px a pass, a pass
  static constexpr double kFastest = 40;          // px a pass: faster than any bomb flies
  static constexpr double kLostAfter = 3;         // passes: a bomb found again within them
  static constexpr double kSeenFor = 4;           // passes: followed this long, its arc is sure
  static constexpr double kFigure = 100;          // his figure's height over his feet

  // A bomb as first seen and as last seen: its arc through both under the fall.
  struct Track {
    Seen first, last;
    double span() const { return last.pass - first.pass; }
    double vx() const { return span() > 0 ? (last.x - first.x) / span() : 0; }
    // Its climb at the last reading.
    double vy() const { return span() > 0 ? (last.y - first.y) / span() + kFall * span() / 2 : 0; }
    Seen at(double pass) const {
      const double t = pass - last.pass;
      return {pass, last.x + vx() * t, last.y + vy() * t + kFall * t * t / 2};
    }
    // The floor its arc passes over while it is within the blast's reach of his figure.
    Stretch stretch(double feet) const {
      double lo = 1e9, hi = -1e9, from = -1;
      for (int t = 0; t < 240; ++t) {
        const Seen p = at(last.pass + t);
        if (p.y > feet + 32) break;
        if (p.y < feet - kFigure - 32) continue;
        if (from < 0) from = t;
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
      }
      return {lo - kReach, hi + kReach, from};
    }
  };

  std::vector<Track> tracks_;
};

// `x` lies in one of the stretches, or within `spare` of one.
inline bool in_a_stretch(const std::vector<Stretch>& stretches, double x, double spare = 0) {
  return std::any_of(stretches.begin(), stretches.end(), [&](const Stretch& st) { return st.holds(x - spare) || st.holds(x + spare) || st.holds(x); });
}

// The place nearest `x`, between `left` and `right`, clear of every stretch with a step to spare
// and reached without being under a bomb as it comes down: each stretch on the way, the one he
// stands in too, is left behind well before its bomb comes (his run: some 7 px a pass, and some
// 10 passes more to turn about where he runs the other way, `heading` -1 left, 1 right). `x`
// itself when it is clear, or when nothing is.
inline double clear_of(const std::vector<Stretch>& stretches, double x, double left, double right, int heading = 0) {
  constexpr double kSpare = 20, kRun = 7, kAfter = 12, kTurn = 10;
  if (!in_a_stretch(stretches, x)) return x;
  std::optional<double> best;
  double best_passes = 0;
  for (const double way : {-1.0, 1.0}) {
    const double turn = heading != 0 && heading != way ? kTurn : 0;
    for (double d = 8; x + way * d >= left && x + way * d <= right; d += 8) {
      const double at = x + way * d, passes = d / kRun + turn;
      const bool under = std::any_of(stretches.begin(), stretches.end(),
                                     [&](const Stretch& st) { return st.holds(at) && st.comes_in < passes + kAfter; });
      if (under) break;
      if (!in_a_stretch(stretches, at, kSpare)) {
        if (!best || passes < best_passes) {
          best = at;
          best_passes = passes;
        }
        break;
      }
    }
  }
  return best.value_or(x);
}

// The ally's throws on the forest floor, as drawn, and the stun each brings. Between throws she
// holds her sword, and none is drawn; her throw draws it at her hand (frame 30 of "Default2") with
// its chain (frame 3 of "Default", from her hand to the sword), and the sword flies straight at a
// point of the machine's body, which turns with it. Once it is past that point's x it sticks, and
// every chain drawn fades away within some 30 passes: the stun has begun, and lasts 350 passes
// from the stick. Where the sword is taken back before it sticks (it is gone, and she stabs at
// the ground, her sword in her hand again), its chain stays drawn, stretched to where the sword
// last flew, until the next throw that sticks. So a throw whose chains are all gone within 60
// passes of the sword's first look has stuck, and its stun is counted from that look. The sword
// then stays stuck through a shove, is knocked out, lands and is fetched before the next throw.
class AllysThrows {
 public:
  static constexpr long kStun = 350;

  // Looks at the sword, its chains and the ally; true from the stick's first look on, until its
  // stun is over.
  bool see(const Screen& s) {
    const std::vector<ShownSprite> ally = s.sprites(type_id::N_Harrik2);
    std::optional<double> sword;
    bool chain = false;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation == "Default2" && e.frame == kSwordPicture) sword = e.x;
      if (e.animation == "Default" && e.frame == kChainPicture) chain = true;
    }
    if (thrown_ >= 0 && s.pass() > thrown_) {
      if (chain) {
        clear_from_ = -1;
      } else if (clear_from_ < 0) {
        clear_from_ = s.pass();
      } else if (s.pass() >= clear_from_ + kClearFor) {
        if (since_ < 0 || thrown_ > since_ + kStun) since_ = thrown_;
        thrown_ = -1;
      }
      if (s.pass() > thrown_ + kFadesWithin) thrown_ = -1;
    }
    if (sword && !drawn_ && !ally.empty() && std::abs(*sword - ally.front().x) < kAtHerHand) {
      thrown_ = s.pass();
      clear_from_ = -1;
    }
    drawn_ = sword.has_value();
    return stunned(s.pass());
  }
  // The pass the last throw that stuck was first seen (-1 none yet).
  long since() const { return since_; }
  bool stunned(long pass) const { return since_ >= 0 && pass < since_ + kStun; }
  // The passes of the stun left.
  long left(long pass) const { return stunned(pass) ? since_ + kStun - pass : 0; }
  void reset() {
    since_ = thrown_ = clear_from_ = -1;
    drawn_ = false;
  }

 private:
  static constexpr int kSwordPicture = 30, kChainPicture = 3;
  static constexpr double kAtHerHand = 120;  // px: the sword's first look within its first passes
  static constexpr long kFadesWithin = 60;   // passes
  static constexpr long kClearFor = 2;       // passes with no chain drawn
  long since_ = -1, thrown_ = -1, clear_from_ = -1;
  bool drawn_ = false;
};

}  // namespace blade_machine

}  // namespace demo_route
