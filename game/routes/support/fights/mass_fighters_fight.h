#pragma once
// The mass-attack fighters (house 27+) played as a player plays them, by what the screen shows: the
// two sword fighters (drawn by type N_Corner; their fading afterimages are drawn by the same type,
// half as tall), the protagonist's own place and facing, and the shared bar. Their moves and
// turns come from the random generator, so the player watches them and answers: he goes for the
// fighter standing on the floor nearest to him and swings the wrench (Z) at it from within reach;
// a fighter in the air over him (a flip's dive, a vault's slam) he steps away from.

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

namespace mass_fighters {
inline constexpr double kBar = 2750;
inline constexpr double kArenaLeft = 1000, kArenaRight = 2200;  // inside the arena's walls
inline constexpr double kFloor = 592;
}  // namespace mass_fighters

// The fighters on screen, their afterimages left out.
inline std::vector<ShownSprite> mass_fighters_shown(const Screen& s) {
  std::vector<ShownSprite> out;
  for (const ShownSprite& one : s.sprites(type_id::N_Corner)) {
    if (one.bottom - one.top >= 300) out.push_back(one);
  }
  return out;
}

class MassFightersPlayer : public FirstRegionFightPlayer {
 public:
  // Plays from the pass `from` on until the outro is over (then `finish`es `linger` passes later),
  // or the tries are spent.
  explicit MassFightersPlayer(long from, long linger = 60)
      : FirstRegionFightPlayer(from, linger, {type_id::N_Corner, type_id::Tavik}) {}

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
      return h.wait(3);
    }
    if (fight_shown < 0) {
      fight_shown = s.pass();
      h.stop("mass_fight");
    }
    if (bars_seen.empty() ? bar == mass_fighters::kBar : bars_seen.back() != bar) bars_seen.push_back(bar);
    fight(s, h);
    h.wait(2);
  }

 private:
  void fight(const Screen& s, Hands& h) {
    const std::vector<ShownSprite> fighters = mass_fighters_shown(s);
    const double me = s.x();
    if (fighters.empty()) {
      h.release_all();
      return;
    }
    // A fighter in the air over him: away from under it.
    for (const ShownSprite& f : fighters) {
      if (f.y < mass_fighters::kFloor - 120 && std::abs(f.x - me) < 150) {
        const double away = f.x < me ? me + 220 : me - 220;
        walk_to(s, h, std::min(mass_fighters::kArenaRight, std::max(mass_fighters::kArenaLeft, away)), 10);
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
    h.release(kLeft);
    h.release(kRight);
    const bool facing_left = s.faces_left();
    if ((ahead < 0) != facing_left && std::abs(ahead) > 16) {
      h.tap(ahead < 0 ? kLeft : kRight, 2);
      return;
    }
    if (s.pass() >= next_swing_) {
      h.tap(kWrench);
      next_swing_ = s.pass() + 9;
    }
  }

  long next_swing_ = 0;
  int try_ = 0;
};

}  // namespace demo_route
