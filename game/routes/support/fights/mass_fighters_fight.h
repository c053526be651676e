#pragma once
// The mass-attack fighters (house 27+) played as a player plays them, by what the screen shows: the
// two sword fighters (drawn by type N_Corner, fighter 2's animations named with " B"; their fading
// afterimages are drawn by the same type, half as tall), what they throw and fire (Effects), the
// protagonist's own place and facing, and the shared bar.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

namespace mass_fighters {
inline constexpr double kBar = 2750;
inline constexpr double kArenaLeft = 1060, kArenaRight = 2140;  // inside the arena's walls
inline constexpr double kFloor = 592;
inline constexpr double kCentre = 1600;
// Where he keeps from a fighter at `x` to shoot it: 290 px off it on his own side (`from_right`:
// he stands right of it), on its other side where the arena's walls leave no room there; out of
// its cut's reach, inside the shot's.
inline double shooting_spot(double x, bool from_right) {
  constexpr double kOff = 290;
  const double spot = x + (from_right ? kOff : -kOff);
  return spot < kArenaLeft || spot > kArenaRight ? x + (from_right ? -kOff : kOff) : spot;
}
}  // namespace mass_fighters

// A fighter on screen: its sprite, its animation without fighter 2's suffix, and which it is.
struct ShownFighter {
  ShownSprite sprite;
  std::string move;
  bool second = false;
  double x() const { return sprite.x; }
  double above_floor() const { return mass_fighters::kFloor - sprite.y; }
};

// The fighters on screen, their afterimages left out.
inline std::vector<ShownFighter> mass_fighters_in_view(const Screen& s) {
  std::vector<ShownFighter> out;
  for (const ShownSprite& one : s.sprites(type_id::N_Corner)) {
    if (one.bottom - one.top < 300) continue;
    ShownFighter f;
    f.sprite = one;
    f.move = one.animation;
    if (f.move.size() > 2 && f.move.compare(f.move.size() - 2, 2, "_B") == 0) {
      f.second = true;
      f.move.resize(f.move.size() - 2);
    }
    out.push_back(f);
  }
  return out;
}

inline std::vector<ShownSprite> mass_fighters_shown(const Screen& s) {
  std::vector<ShownSprite> out;
  for (const ShownFighter& f : mass_fighters_in_view(s)) out.push_back(f.sprite);
  return out;
}

// What the fighters' player fights with: the arm gun's standard shot (C, 20 off the bar a hit, from
// well out of their swords' reach) with the wrench to turn fighter 2's beam, or the wrench alone
// (Z, 60 a hit, from close by).
enum class MassWeapon { shots, wrench };

class MassFightersPlayer : public FirstRegionFightPlayer {
 public:
  // Plays from the pass `from` on until the outro is over (then `finish`es `linger` passes later),
  // or the tries are spent.
  explicit MassFightersPlayer(long from, long linger = 60, MassWeapon weapon = MassWeapon::shots)
      : FirstRegionFightPlayer(from, linger, {type_id::N_Corner, type_id::Tavik, type_id::Effects}), weapon_(weapon) {}

  std::vector<double> bars_seen;  // the bar as the last try's fight showed it, each change once

  void play(const Screen& s, Hands& h) override {
    if (taken_before_the_fight(s, h)) return;
    if (tries().deaths() != try_) {
      // Try Again: the arena's fight from its start, its bar full again.
      try_ = tries().deaths();
      bars_seen.clear();
    }
    const double bar = s.boss_bar();
    // The win: the bar this try showed full falls to empty by a hit while he stands. (Coming back
    // into the arena after a death the bar shows empty for a moment before it fills.)
    const bool won = bar == 0 && !bars_seen.empty() && bars_seen.back() > 0 && s.health() > 0;
    if (won && fight_shown >= 0 && bar_emptied < 0) {
      bars_seen.push_back(bar);
      bar_emptied = s.pass();
      h.release_all();
      h.stop("mass_won");
      return;
    }
    if (bar_emptied >= 0) {
      // The outro: the fighters leap apart and drop off the edges, then the walls go.
      if (bar < 0 && mass_fighters_shown(s).empty() && !s.in_scene()) {
        freed = s.pass();
        h.stop("mass_outro_over");
      }
      return h.wait(5);
    }
    if (bar <= 0 || s.in_scene()) {
      h.release_all();
      if (clear_of_their_landings(s, h)) return h.wait(1);
      return h.wait(3);
    }
    if (fight_shown < 0) {
      fight_shown = s.pass();
      h.stop("mass_fight");
    }
    if (bars_seen.empty() ? bar == mass_fighters::kBar : bars_seen.back() != bar) bars_seen.push_back(bar);
    // While he holds the arm gun out his figure is drawn as the arm alone, which shows no facing:
    // he faces as his figure last showed him (a turn draws the figure).
    if (!s.pose().empty()) faces_left_ = s.faces_left();
    fight(s, h);
    h.wait(1);
  }

 private:
  // A fighter's place a pass ago, by which it is (for its speed).
  double speed_of(const ShownFighter& f) const {
    const double before = last_x_[f.second ? 1 : 0];
    return before < 0 ? 0 : f.x() - before;
  }
  // Their scene leaps them in to their sides of the arena and lets him move; it ends as the fight
  // opens, and a fighter that stands within 140 px of him as it picks its first move cuts at once
  // (the first one lands 120 px from the door). While they are drawn before the fight he walks
  // off to the middle between them, or well away from the one shown. True while he looks on.
  bool clear_of_their_landings(const Screen& s, Hands& h) {
    const std::vector<ShownFighter> fighters = mass_fighters_in_view(s);
    if (fighters.empty()) return false;
    double spot = 0;
    if (fighters.size() >= 2) {
      spot = (fighters[0].x() + fighters[1].x()) / 2;
    } else {
      spot = mass_fighters::shooting_spot(fighters.front().x(), s.x() >= fighters.front().x());
    }
    walk_to(s, h, std::clamp(spot, mass_fighters::kArenaLeft, mass_fighters::kArenaRight), 30);
    return true;
  }
  static bool waiting(const ShownFighter& f) {
    return f.move == "Slam" && f.sprite.frame == 9 && std::abs(std::abs(f.x() - mass_fighters::kCentre) - 320) < 4;
  }
  // The floor he may cross from `me` toward `dir`: up to the arena's side or the next flame.
  double room_toward(double me, double dir) const {
    double edge = dir > 0 ? mass_fighters::kArenaRight : mass_fighters::kArenaLeft;
    for (double f : fire_) {
      const double near_side = f - dir * kFlameReach;
      if ((near_side - me) * dir > 0 && (near_side - edge) * dir < 0) edge = near_side;
    }
    return std::max(0.0, (edge - me) * dir);
  }
  void jump(const Screen& s, Hands& h, int dir) {
    // A jump lands some 420 px on: not on a flame, nor past the arena's side.
    if (dir != 0 && (near_flame(fire_, s.x() + dir * 420, 110) || room_toward(s.x(), dir) < 200)) dir = 0;
    h.press(kJump);
    jump_until_ = s.pass() + 30;
    h.walk(dir > 0 ? kRight : dir < 0 ? kLeft : 0);
  }
  void shoot_at(const Screen& s, Hands& h, double x) {
    const double ahead = x - s.x();
    if ((ahead < 0) != faces_left_ && std::abs(ahead) > 8) return;
    if (std::abs(ahead) > 360) return;
    if (s.pass() >= next_shot_) {
      h.tap(kShoot, 2);
      next_shot_ = s.pass() + 8;
    }
  }

  void fight(const Screen& s, Hands& h) {
    const std::vector<ShownFighter> fighters = mass_fighters_in_view(s);
    if (weapon_ == MassWeapon::wrench) {
      swing(s, h);
      return;
    }
    decide(s, h, fighters);
    last_x_[0] = last_x_[1] = last_y_[0] = last_y_[1] = -1;
    for (const ShownFighter& f : fighters) {
      if (waiting(f)) continue;
      last_x_[f.second ? 1 : 0] = f.x();
      last_y_[f.second ? 1 : 0] = f.sprite.y;
    }
    last_swords_.clear();
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation == "Default3" && e.frame >= 49) last_swords_.push_back(e.x);
    }
  }

  // The flames the mass attack leaves on the floor (for some eight seconds).
  static std::vector<double> flames(const Screen& s) {
    std::vector<double> out;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation == "Flame" && e.y > mass_fighters::kFloor - 20) out.push_back(e.x);
    }
    return out;
  }
  static constexpr double kFlameReach = 90;
  static bool near_flame(const std::vector<double>& fire, double x, double within = kFlameReach) {
    for (double f : fire) {
      if (std::abs(f - x) < within) return true;
    }
    return false;
  }
  // A spot to stand on: off the flames and short of them from where he stands, as near `want`
  // as there is one.
  double safe_spot(double me, double want) const {
    const double lo = me - room_toward(me, -1), hi = me + room_toward(me, 1);
    return std::clamp(want, lo, hi);
  }
  // Walks toward `x` as far as the floor is free of flames; true once there (or as near as the
  // flames let him).
  bool go_to(const Screen& s, Hands& h, double x, double within) {
    const double me = s.x(), dir = x > me ? 1 : -1;
    const double room = room_toward(me, dir);
    if (std::abs(x - me) > room) x = me + dir * room;
    return walk_to(s, h, x, within);
  }

  // The wrench on the fighter standing on the floor nearest to him, a step away from one in the
  // air over him.
  void swing(const Screen& s, Hands& h) {
    const std::vector<ShownSprite> fighters = mass_fighters_shown(s);
    const double me = s.x();
    if (fighters.empty()) {
      h.release_all();
      return;
    }
    for (const ShownSprite& f : fighters) {
      if (f.y < mass_fighters::kFloor - 120 && std::abs(f.x - me) < 150) {
        const double away = f.x < me ? me + 220 : me - 220;
        walk_to(s, h, std::clamp(away, mass_fighters::kArenaLeft, mass_fighters::kArenaRight), 10);
        return;
      }
    }
    const ShownSprite* target = nullptr;
    for (const ShownSprite& f : fighters) {
      if (f.y < mass_fighters::kFloor - 20) continue;
      if (target == nullptr || std::abs(f.x - me) < std::abs(target->x - me)) target = &f;
    }
    if (target == nullptr) {
      h.release_all();
      return;
    }
    const double ahead = target->x - me;
    if (std::abs(ahead) > 130) {
      walk_to(s, h, target->x + (ahead > 0 ? -100 : 100), 20);
      return;
    }
    h.walk(0);
    if ((ahead < 0) != faces_left_ && std::abs(ahead) > 16) {
      h.tap(ahead < 0 ? kLeft : kRight, 2);
      return;
    }
    if (s.pass() >= next_swing_) {
      h.tap(kWrench);
      next_swing_ = s.pass() + 9;
    }
  }

  void decide(const Screen& s, Hands& h, const std::vector<ShownFighter>& fighters) {
    const double me = s.x();
    // Hanging from the top of a wall's column: Down lets go.
    if (s.pose().rfind("Ledge", 0) == 0) {
      h.release_all();
      h.tap(kDown, 3);
      jump_until_ = -1;
      return;
    }
    // On the floor, or on what he landed on (he stands still there): the columns of the arena's
    // walls he leaves at once.
    still_for_ = s.y() == last_my_y_ ? still_for_ + 1 : 0;
    last_my_y_ = s.y();
    const bool grounded = s.y() >= mass_fighters::kFloor - 1 || (still_for_ >= 8 && s.pass() >= jump_until_);
    if (grounded && s.y() < mass_fighters::kFloor - 1) {
      h.release(kJump);
      h.walk(me < mass_fighters::kCentre ? kRight : kLeft);
      return;
    }
    if (fighters.empty()) {
      h.release_all();
      return;
    }
    std::vector<const ShownFighter*> active;
    for (const ShownFighter& f : fighters) {
      if (!waiting(f)) active.push_back(&f);
    }
    fire_ = flames(s);
    const std::vector<double>& fire = fire_;
    // In a jump: the jump held to its top, its direction kept; shots at what it faces.
    if (s.pass() < jump_until_ || !grounded) {
      if (s.pass() >= jump_until_) h.release(kJump);
      if (me < mass_fighters::kArenaLeft + 20 || me > mass_fighters::kArenaRight - 20) h.walk(0);
      for (const ShownFighter* f : active) shoot_at(s, h, f->x());
      return;
    }
    h.release(kJump);
    if (active.empty()) {
      h.walk(0);
      return;
    }
    // The together attack: both fighters hop side by side toward the side they face; its landing
    // shakes the floor and hurts within some 460 px: the far wall, in the air as they land.
    if (active.size() == 2) {
      const ShownFighter& a = *active[0];
      const ShownFighter& b = *active[1];
      const bool hops = (a.move == "Sideflip" || a.move == "Buttflip") && (b.move == "Sideflip" || b.move == "Buttflip");
      if (hops && std::abs(a.x() - b.x()) < 100) {
        together_side_ = a.sprite.mirrored ? -1 : 1;
        together_until_ = s.pass() + 400;
      }
      const bool slams = a.move == "Slam" && b.move == "Slam" && std::abs(a.x() - b.x()) < 100;
      if (slams && s.pass() < together_until_) {
        for (const ShownFighter* f : active) {
          const double before = last_y_[f->second ? 1 : 0];
          if (f->above_floor() < 170 && f->above_floor() > 2 && before >= 0 && f->sprite.y > before + 4) {
            jump(s, h, 0);
            together_until_ = -1;
            return;
          }
        }
      }
    }
    if (s.pass() < together_until_) {
      const double spot = mass_fighters::kCentre + 560 * together_side_;
      if (!go_to(s, h, std::clamp(spot, mass_fighters::kArenaLeft, mass_fighters::kArenaRight), 30)) return;
      const ShownFighter* near = active.front();
      if ((near->x() < me) != faces_left_) h.tap(near->x() < me ? kLeft : kRight, 1);
      shoot_at(s, h, near->x());
      return;
    }
    // Committed flights: from under a vault and on along the floor ahead of fighter 1's lunge after
    // it; off a dive's aim.
    if (s.pass() < flee_until_ && flee_dir_ != 0) {
      h.walk(room_toward(me, flee_dir_) > 10 ? (flee_dir_ > 0 ? kRight : kLeft) : 0);
      for (const ShownFighter* f : active) {
        const double dx = f->x() - me, vx = speed_of(*f);
        if (f->move == "Sword_Flip" && f->above_floor() <= 100 && vx * dx < 0 && std::abs(vx) > 2 &&
            (std::abs(dx) - 90) / std::abs(vx) <= 15 && room_toward(me, flee_dir_) < 60) {
          jump(s, h, 0);
          return;
        }
      }
      bool over = true;
      for (const ShownFighter* f : active) {
        if (f->second != flee_second_) continue;
        const bool settled = f->above_floor() < 2 && f->move != "Sword_Flip" && f->move != "Slam";
        over = fleeing_dive_ ? f->above_floor() < 2 : settled && (flee_second_ || f->move == "Land" || f->move == "Action_Idle");
      }
      if (!over) {
        for (const ShownFighter* f : active) shoot_at(s, h, f->x());
        return;
      }
      flee_until_ = -1;
    }
    // Threats, nearest first.
    for (const ShownFighter* f : active) {
      const double dx = f->x() - me, vx = speed_of(*f);
      const double up = f->above_floor();
      const double before = last_y_[f->second ? 1 : 0];
      const bool falling = before >= 0 && f->sprite.y > before + 1;
      // A slam held over him (the vault): out from under it, to the side with more room, for
      // fighter 1 lunges some 380 px along the floor after it lands.
      if (f->move == "Slam" && up > 40 && std::abs(dx) < 200 && std::abs(vx) < 2) {
        const double mine = dx > 0 ? -1 : 1, needed = f->second ? 120 : 260;
        flee_dir_ = room_toward(me, mine) + std::abs(dx) >= needed || room_toward(f->x(), -mine) < needed ? mine : -mine;
        flee_second_ = f->second;
        fleeing_dive_ = false;
        flee_until_ = s.pass() + 130;
        h.walk(flee_dir_ > 0 ? kRight : kLeft);
        return;
      }
      // A sword dive from the top of a hop: off the spot it aims at, away from it if there is room.
      if (f->move == "Sword_Flip" && up > 100) {
        double dir = me >= f->x() ? 1 : -1;
        if (room_toward(me, dir) < 100) dir = -dir;
        flee_dir_ = dir;
        fleeing_dive_ = true;
        flee_second_ = f->second;
        flee_until_ = s.pass() + 60;
        h.walk(dir > 0 ? kRight : kLeft);
        return;
      }
      // Fighter 2's slam landing holds him if he stands: in the air as it lands.
      if (f->second && f->move == "Slam" && up > 2 && up < 110 && falling && std::abs(vx) >= 2) {
        jump(s, h, 0);
        return;
      }
      // A slam hop coming down near him: off its landing.
      if (f->move == "Slam" && up > 40 && std::abs(vx) >= 2 && std::abs(dx) < 260 && room_toward(me, dx > 0 ? -1 : 1) > 60) {
        h.walk(dx > 0 ? kLeft : kRight);
        return;
      }
      // A run at him ends in a cut within 64 px that reaches some 150 px ahead and too high to
      // stand under: in the air as it cuts, away from it while it gathers speed, over it when it
      // comes from far off.
      if (f->move == "Run" && vx * dx < 0) {
        const double away = dx > 0 ? -1 : 1;
        if (std::abs(dx) < 260 && room_toward(me, away) > 300) {
          jump(s, h, away > 0 ? 1 : -1);
          return;
        }
        const double passes = (std::abs(dx) - 64) / (std::abs(vx) + 7.8);
        if (passes <= 20 || std::abs(dx) < 260) {
          jump(s, h, dx > 0 ? 1 : -1);
          return;
        }
      }
    }
    // The mark over a fighter that stands still: its sword flies some 48 passes later, fighter 1's
    // at 32 px a pass, fighter 2's at 20; he is in the air as it passes.
    for (const ShownFighter* f : active) {
      const int i = f->second ? 1 : 0;
      bool marked = false;
      for (const ShownSprite& e : s.sprites(type_id::Effects)) {
        if (e.animation == "Default" && e.frame == 33 && std::abs(e.x - f->x()) < 30 && e.y < f->sprite.y - 200) marked = true;
      }
      if (!marked || f->move == "Shaking") {
        marked_at_[i] = -1;
        continue;
      }
      if (marked_at_[i] < 0) marked_at_[i] = s.pass();
      const double speed = f->second ? 20 : 32, reach = f->second ? 51 : 77;
      const double travel = std::max(0.0, (std::abs(f->x() - me) - 48 - reach) / speed);
      const long contact = marked_at_[i] + 48 + trunc_i32(travel);
      if (s.pass() >= contact - 20 && s.pass() <= contact - 8 && thrown_jump_ != marked_at_[i]) {
        thrown_jump_ = marked_at_[i];
        jump(s, h, 0);
        return;
      }
    }
    // A thrown sword coming at him: over it.
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Default3" || e.frame < 49 || std::abs(e.y - 538) > 12) continue;
      const double dx = e.x - me;
      double v = 0;
      for (double x : last_swords_) {
        if (std::abs(x - e.x) < 40 && std::abs(x - e.x) > 0) v = e.x - x;
      }
      if (v * dx < 0 && (std::abs(dx) - 80) / std::abs(v) <= 13) {
        jump(s, h, 0);
        return;
      }
    }
    // Fighter 2's charged swing sends a beam straight at him as it swings, 98 passes after it
    // begins to shake: the wrench swung at it as the beam comes turns it away.
    for (const ShownFighter* f : active) {
      const int i = f->second ? 1 : 0;
      if (f->move != "Shaking") {
        shaking_since_[i] = -1;
        continue;
      }
      if (shaking_since_[i] < 0) shaking_since_[i] = s.pass();
      if (!f->second) continue;
      const long swing_at = shaking_since_[i] + 87;
      if (s.pass() >= swing_at - 22 && s.pass() < swing_at) {
        h.walk(0);
        if ((f->x() < me) != faces_left_) h.tap(f->x() < me ? kLeft : kRight, 1);
        return;
      }
      if (s.pass() >= swing_at && parried_ != shaking_since_[i]) {
        parried_ = shaking_since_[i];
        h.walk(0);
        h.tap(kWrench, 2);
        return;
      }
    }
    // A fighter on the floor close by picks its next move with a cut if he stands within 140 px:
    // away from it, or in the air as it picks.
    for (const ShownFighter* f : active) {
      const double dx = f->x() - me;
      if (f->above_floor() > 2 || std::abs(dx) >= 175 || f->move == "Run_Unarmed") continue;
      const double away = dx > 0 ? -1 : 1;
      if (room_toward(me, away) > 60) {
        h.walk(away > 0 ? kRight : kLeft);
        return;
      }
      jump(s, h, 0);
      return;
    }
    // Standing in a flame's reach: straight out of it.
    for (double f : fire) {
      if (std::abs(f - me) < kFlameReach) {
        h.walk(me >= f ? kRight : kLeft);
        return;
      }
    }
    // Keep off from the nearest fighter, facing it, and shoot.
    const ShownFighter* target = nullptr;
    for (const ShownFighter* f : active) {
      if (target == nullptr || std::abs(f->x() - me) < std::abs(target->x() - me)) target = f;
    }
    const double ahead = target->x() - me;
    if (std::abs(ahead) < 175 || std::abs(ahead) > 340) {
      const double spot = safe_spot(me, mass_fighters::shooting_spot(target->x(), ahead <= 0));
      if (!go_to(s, h, spot, 30)) {
        shoot_at(s, h, target->x());
        return;
      }
    }
    h.walk(0);
    if ((ahead < 0) != faces_left_) {
      h.tap(ahead < 0 ? kLeft : kRight, 1);
      return;
    }
    shoot_at(s, h, target->x());
  }

  MassWeapon weapon_;
  long next_swing_ = 0;
  long next_shot_ = 0, jump_until_ = -1, together_until_ = -1;
  int flee_dir_ = 0;
  long flee_until_ = -1;
  bool flee_second_ = false, fleeing_dive_ = false;
  long shaking_since_[2] = {-1, -1}, parried_ = -1;
  long marked_at_[2] = {-1, -1}, thrown_jump_ = -1;
  double together_side_ = 0;
  double last_x_[2] = {-1, -1}, last_y_[2] = {-1, -1};
  std::vector<double> last_swords_, fire_;
  double last_my_y_ = -1;
  bool faces_left_ = false;
  int still_for_ = 0;
  int try_ = 0;
};

}  // namespace demo_route
