#pragma once
// The nightmare (house 22+) played as a player plays it, from the bed to the dream's end: which
// of its four stages the screen shows (the creature's figure, type DreamCreatureBody: the walker
// walks and swipes, the flyer flies, the column shows its three faces, the crawler crawls), how
// high each of the two stalks stands (the Gadgets "Stalk": a stalk stands full height, its top at
// y 951, once its charge is full, and nearly as tall from a charge of 0.9), the red shots and
// columns, and the keys that answer them. The runs of nightmare_test.cpp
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
// over its circle ends, at where he stands). Stage 3 (`column`): spins at the cogs by the floor
// (x 384 and 896) while the column holds its fire, the right one first; at its front attack he
// stands at the middle (x 640) in the gap its pairs leave, at its side attack
// (begun while he stands left of it) he spins at the right cog until the column comes near and
// then stands against the right wall. Stage 4 (`crawler`): Z at the crawler from beyond its
// touch, until the dream ends. Try Again starts the dream over from its first stage. At Normal
// the first stage need cost him nothing (he waits for the nut inside its swing, facing the middle,
// and turns it while the walker walks away) and the second some seven red shots (10.2 of his 100
// each) wherever he runs, leaving him some 30 for the last two stages.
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
    if (stage_ == 3) return column(s, h);
    crawler(s, h, shown);
  }

  Tries tries;
  std::vector<long> dumps;  // the passes of the state dumps (for the test's own checks)
  long stage_at[5] = {-1, -1, -1, -1, -1};
  long over_at() const { return over_at_; }

 private:
  // Try Again starts the dream again from its first stage.
  void new_try(Hands& h) {
    stage_ = 0;
    keys_.clear();
    hop_to_.reset();
    spin_until_ = zapped_until_ = crawl_from_ = -1;
    attack_ = ColumnCue::none;
    cue_at_ = first_spawn_at_ = front_held_from_ = swept_at_ = last_spawn_at_ = spinning_ = -1;
    topped_[0] = topped_[1] = false;
    spawns_.clear();
    h.wait(5);
  }

  static constexpr const char* kStageStops[5] = {"", "walker", "second_stage", "third_stage", "fourth_stage"};

  // The column's attack as its cue shows it: none (the lull), its front attack (pairs of red
  // columns closing in on the middle from both walls, none within 48 px of it, then opening out),
  // or its side attack (one column walking from the side he stood on at its flash across to the
  // other, ending 300 px past the middle).
  enum class ColumnCue { none, front, side };

  // A red column rising from the floor: the shot drawn at its picture's size (122 px square),
  // where it was first drawn near the floor.
  static std::vector<double> rising_columns(const Screen& s) {
    std::vector<double> xs;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Redshot" || std::abs((e.right - e.left) - kColumnWidth) > 4 || e.y < kColumnFloor - kNewColumnRise) continue;
      xs.push_back(e.x);
    }
    return xs;
  }

  void start_attack(const Screen& s, ColumnCue cue, const ShownSprite& body) {
    if (attack_ != cue) right_spawn_x_ = kColumnFloor, right_outward_ = false;
    attack_ = cue;
    cue_at_ = s.pass();
    side_right_ = s.x() < body.x;
  }

  // His spot for each cue, and whether he may spin there: at a cog the stalk over it still wants.
  // The front attack leaves a gap at the middle where no pair comes (its nearest pairs stand 80
  // px out, their boxes 61 px either side), the side attack the wall it walks away from.
  void column(const Screen& s, Hands& h) {
    const std::optional<ShownSprite> body = dream_body(s);
    if (body) {
      // The side pose starts from its first frame; after its sweep it turns back through "Tri
      // Turn" over and over. The front pose holds its fourth frame through the sweep, and loops
      // through its four after it.
      const bool sides = body->animation == "Tri_Side" && body->frame <= kCueFrame;
      const bool held = body->animation == "Tri_Front" && body->frame == kHeldFrame;
      if (!held) front_held_from_ = -1;
      if (held && front_held_from_ < 0) front_held_from_ = s.pass();
      const bool fronts = held && s.pass() >= front_held_from_ + kFrontHeldFor;
      if (attack_ == ColumnCue::none && (sides || fronts)) start_attack(s, sides ? ColumnCue::side : ColumnCue::front, *body);
    }
    // New columns: those not drawn the look before within a step of where they rose. A pair
    // rising at once either side of the middle is the front attack's.
    const std::vector<double> now = rising_columns(s);
    bool left_new = false, right_new = false;
    for (double x : now) {
      const bool known = std::any_of(spawns_.begin(), spawns_.end(), [x](double k) { return std::abs(k - x) < 2; });
      if (known) continue;
      last_spawn_at_ = s.pass();
      last_spawn_x_ = x;
      (x < kFrontGap ? left_new : right_new) = true;
      if (x > kFrontGap) {
        right_outward_ = x > right_spawn_x_;
        right_spawn_x_ = x;
      }
    }
    spawns_ = now;
    if (left_new && right_new && attack_ != ColumnCue::front && body) start_attack(s, ColumnCue::front, *body);
    if (attack_ != ColumnCue::none && first_spawn_at_ < cue_at_ && last_spawn_at_ >= cue_at_) first_spawn_at_ = last_spawn_at_;
    // The sweep is over once its last column has risen past him (it lasts some 152 passes), or
    // when no column came for longer than its pause at the middle.
    const bool swept = first_spawn_at_ >= cue_at_ && last_spawn_at_ >= first_spawn_at_ + kSweepPasses;
    if (attack_ != ColumnCue::none && last_spawn_at_ >= cue_at_ &&
        s.pass() > last_spawn_at_ + (swept ? kColumnPassed : kSweepOverAfter)) {
      attack_ = ColumnCue::none;
      swept_at_ = last_spawn_at_;
    }
    const std::optional<double> left_top = dream_stalk_top(s, true), right_top = dream_stalk_top(s, false);
    // Near full height a stalk stands almost as tall as a full one (its segments lean less and less
    // as it fills, and sway): once it stands that tall, one spin more fills it, and a charge short
    // of full shows as it drains.
    const auto wants = [&](const std::optional<double>& top, int side) {
      if (!top) return false;
      if (*top > kCogSunkTop) topped_[side] = false;
      return !topped_[side];
    };
    const bool left_wants = wants(left_top, 0), right_wants = wants(right_top, 1);
    double spot = kWaitSpot;
    bool spin = false, face_left = false;
    if (attack_ == ColumnCue::front) {
      // Once its pairs have crossed at the middle, he follows the right one out toward the right
      // cog, beyond the reach of the columns still rising behind it.
      spot = right_outward_ ? std::clamp(right_spawn_x_ - kBehindColumn, kFrontGap, kRightSpin) : kFrontGap;
    } else if (attack_ == ColumnCue::side && side_right_) {
      // Spins at the right cog while the column is still far off, then the wall.
      const bool near = last_spawn_at_ > cue_at_ && last_spawn_x_ > kRightSpin - kLeaveCogBefore;
      spot = near ? kRightWall : kRightSpin;
      spin = !near && right_wants;
      face_left = true;
    } else if (attack_ == ColumnCue::side) {
      spot = kLeftWall;  // he stood right of it at its flash: the column walks to 300 px left of the middle
    } else if (left_wants || right_wants) {
      // The lull: the right cog first (the side attacks leave him there too; a full charge stays
      // full), and only while he can be back left of the middle before the next flash.
      const bool right_first = right_wants;
      const bool right_in_time = swept_at_ >= 0 && s.pass() + kSpinCycle < swept_at_ + kRightUntil;
      if (right_first && right_in_time) {
        spot = kRightSpin;
        face_left = true;
        spin = true;
      } else if (left_wants) {
        spot = kLeftSpin;
        spin = true;
      }
    }
    if (spinning_ >= 0) {
      // A spin goes on while it may and its place still is his.
      const long into = s.pass() - spinning_;
      if (spin && std::abs(spot - s.x()) < kSpinSpread && into < kSpinCycle) return spin_stroke(h, into);
      h.release(kWrench);
      spinning_ = -1;
      if (into >= kSpinHold && spun_near_full_) topped_[spin_side_] = true;
      if (into < kSpinHold) return h.wait(kSpinWindDown);
    }
    // Off the front attack's gap a spin may start anywhere within half its spread: a stalk's foot
    // can hold him a few pixels short of the spot.
    const double tolerance = attack_ == ColumnCue::front ? 1 : kSpinSpread / 2;
    if (!stand_at(s, h, spot, tolerance)) return h.wait(1);
    if (!spin) return h.wait(1);
    if (s.faces_left() != face_left) {
      h.tap(face_left ? kLeft : kRight);
      return h.wait(2);
    }
    spinning_ = s.pass();
    spin_side_ = face_left ? 1 : 0;
    const std::optional<double>& top = face_left ? right_top : left_top;
    spun_near_full_ = top && *top <= kCogFullTop;
    h.press(kWrench);
    h.wait(1);
  }

  // A pass of the spins `into` passes after the first began: Z held through the start of each
  // stroke and let go before the next, so that each spin starts from a fresh press.
  static void spin_stroke(Hands& h, long into) {
    if (into % kSpinCycle < kSpinHold) {
      h.press(kWrench);
    } else {
      h.release(kWrench);
    }
    h.wait(1);
  }

  // Toward `x`, let go in time to stop within `within` of it (he slows some 1 px a pass once let
  // go), a pass's tap where he stands just off it. True once he stands there.
  bool stand_at(const Screen& s, Hands& h, double x, double within) {
    const double speed = last_x_pass_ == s.pass() - 1 ? s.x() - last_x_ : 0;
    last_x_ = s.x();
    last_x_pass_ = s.pass();
    const double off = x - s.x();
    if (std::abs(off) <= within && std::abs(speed) < 0.5) {
      h.release(kLeft);
      h.release(kRight);
      return true;
    }
    const double braking = speed * speed / (2 * kBrake);
    const bool toward = (off > 0) == (speed > 0) || std::abs(speed) < 0.5;
    if (toward && std::abs(off) > braking + std::abs(speed)) {
      h.release(off > 0 ? kLeft : kRight);
      h.press(off > 0 ? kRight : kLeft);
    } else if (std::abs(speed) >= 0.5) {
      h.release(kLeft);
      h.release(kRight);
    } else {
      h.release(off > 0 ? kLeft : kRight);
      h.tap(off > 0 ? kRight : kLeft, 1);
    }
    return false;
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
      if (into < kSpins * kSpinCycle) return spin_stroke(h, into);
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
    // The nut swings 256 px either side of the middle and a swing reaches 128 px ahead: off the
    // bolt he stands inside its swing, facing the middle, so that it passes through his reach
    // (stepping in only behind a walker that walks away; a step or a turn lets go of the bolt).
    if (s.pose() != "Wrenching") {
      const double inside = std::clamp(me, kNutLeft, kNutRight);
      if (std::abs(inside - me) > 8 && !facing_me && std::abs(body->x - inside) > kClearOfItsBody + kNutStepClear) {
        walk_to(s, h, inside, 6);
        return h.wait(1);
      }
      if (s.faces_left() != (me > kNutMiddle)) {
        h.release(kLeft);
        h.release(kRight);
        h.tap(me > kNutMiddle ? kLeft : kRight, 1);
        return h.wait(2);
      }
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

  // The crawler: it creeps left and hurts by touch (its body 64 px wide). He stands some 80 px
  // off its middle, out of its touch and inside the reach of the wrench's swing ahead of him
  // (its blow lands 5 to 85 px ahead), faces it and swings.
  void crawler(const Screen& s, Hands& h, int shown) {
    if (crawl_from_ < 0) {
      crawl_from_ = s.pass();
      keys_.clear();
      h.release_all();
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
      return h.wait(10);
    }
    const std::optional<ShownSprite> body = dream_body(s);
    if (!body) return h.wait(2);
    const double side = s.x() >= body->x ? 1 : -1;
    const double spot = std::clamp(body->x + side * kCrawlerStrike, kWalkerLeft, kWalkerRight);
    if (std::abs(spot - s.x()) > kCrawlerSlack) {
      h.release(kWrench);
      walk_to(s, h, spot, 4);
      return h.wait(1);
    }
    h.walk(0);
    if (s.faces_left() != (side > 0)) {
      h.tap(side > 0 ? kLeft : kRight, 1);
      return h.wait(2);
    }
    h.tap(kWrench);
    h.wait(kCrawlerSwingEvery);
  }

  // The walker's floor, the places he keeps to inside the walls, how far he runs from a hop's
  // landing and steps back from a swipe (its blow reaches 192 px ahead of it); from how far he
  // jumps over it as it walks at him (high over its 140 px before it is near enough to swipe) and
  // how far past it he keeps; the run-up and the jump's held passes.
  static constexpr double kWalkerFloor = 1376, kWalkerLeft = 310, kWalkerRight = 1000, kOutOfTheLanding = 190, kOutOfTheSwipe = 250;
  static constexpr double kJumpOverFrom = 340, kClearOfItsBody = 70;
  // The nut's middle, the spots he keeps to for it (where its swing dwells inside his reach), how
  // far off a walker's body he may step in behind it.
  static constexpr double kNutMiddle = 640, kNutLeft = 420, kNutRight = 860, kNutStepClear = 60;
  static constexpr long kRunUp = 3, kJumpOverPasses = 40;
  // Stage 4: how far off the crawler's middle he strikes from, how far off that he may stand,
  // the passes between his swings.
  static constexpr double kCrawlerStrike = 80, kCrawlerSlack = 14;
  static constexpr long kCrawlerSwingEvery = 14;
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
  // Stage 3: a column's picture width, how far one rises while it still counts as new; the
  // frames the side pose shows as it begins, the front pose's held frame and for how long it is
  // held before it is the attack's; how long after the last new column the sweep is over (the
  // front attack's pairs pause 32 passes at the middle), the passes from its first column to its
  // last, how long its last takes to rise past him; how long after a sweep he spins at the right
  // cog (the next flash comes some 218 passes after its last column), the passes he waits for a
  // spin let go early to wind down; the spots (the front attack's gap at the middle, the walls,
  // the cogs' spin spots, with each cog in the spin's reach, the wait between); how far the
  // column may come toward the right cog before he leaves it, how far behind a front attack's
  // column opening out he follows it (the one before it still rises); how far off its spot a spin may go
  // on; his slowing a pass once let go; the top of a stalk near full height (a charge of some
  // 0.9), and of one sunk from it.
  static constexpr double kColumnWidth = 122, kColumnFloor = 1368, kNewColumnRise = 40;
  static constexpr int kCueFrame = 3, kHeldFrame = 4;
  static constexpr long kSweepOverAfter = 40, kSweepPasses = 148, kColumnPassed = 16, kFrontHeldFor = 14, kRightUntil = 150, kSpinWindDown = 8;
  static constexpr double kFrontGap = 640, kLeftWall = 304, kRightWall = 1006, kLeftSpin = 372, kRightSpin = 952, kWaitSpot = 560;
  static constexpr double kLeaveCogBefore = 190, kBehindColumn = 130, kSpinSpread = 24, kBrake = 1, kCogFullTop = 952, kCogSunkTop = 962;
  ColumnCue attack_ = ColumnCue::none;
  long cue_at_ = -1, first_spawn_at_ = -1, front_held_from_ = -1, swept_at_ = -1, last_spawn_at_ = -1, spinning_ = -1, last_x_pass_ = -1;
  double last_spawn_x_ = 0, last_x_ = 0, right_spawn_x_ = 0;
  bool side_right_ = false, right_outward_ = false, spun_near_full_ = false;
  bool topped_[2] = {false, false};
  int spin_side_ = 0;
  std::vector<double> spawns_;
  std::vector<Shot> last_shots_;
  long shots_at_ = 0, spin_until_ = -1, zapped_until_ = -1;
  std::optional<double> hop_to_;
  long arrived_at_ = -1, next_state_ = 0, crawl_from_ = -1, over_at_ = -1, finished_at_ = -1;
  int stage_ = 0;
  KeysInTurn keys_;
};

}  // namespace demo_route
