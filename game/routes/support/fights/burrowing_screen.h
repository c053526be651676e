#pragma once
// What a player sees of the burrowing boss's fight (desert 23+), for its player
// (burrowing_fight.h): the boss's pieces (type BossPart; its head the piece showing
// "Tazoruk_Head") and whether it lies stunned, the ally (N_Pimbrel) summoning its charge, his own
// facing; and the fight's numbers as the screen shows them (the bar's points, the HUD's bullets,
// the arena's sides, the ally's call).

#include <SDL_keycode.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route::burrowing_fight {

inline constexpr double kPoint = 110, kSecondForm = 850;  // the bar's first pool, a point each, and the second form's
inline constexpr double kChargeLeft = 672, kChargeRight = 1376;  // where the ally's charge can go
inline constexpr double kArenaLeft = 260, kArenaRight = 1560;    // inside the held view's sides
// Facing him, the boss hops on toward him only while its head stands inside these (224 px either
// side of the arena's middle); past them it sways where it is.
inline constexpr double kHopsLeftTo = 800, kHopsRightTo = 1248;
inline constexpr int kSwitchBullet = SDLK_v;
inline constexpr int kBombs = 2, kStandardShot = 1;  // the HUD's bullet
inline constexpr int kBombCall = 3606;               // "Now! A bomb on its head!"
// Stunned, all its pieces are out and its head lies on the sand (below this y).
inline constexpr size_t kStunnedPieces = 10;
inline constexpr double kOnTheSand = 500;

// The boss as drawn: the middle of its pieces, its head, and whether it lies stunned (thrown up by
// the blast and landed, all ten pieces out, none standing above its head on the sand).
struct ShownBoss {
  bool seen = false, lying = false;
  double middle = 0, head_x = 0, head_y = 0, left = 0, right = 0;
};
inline ShownBoss boss_of(const Screen& s) {
  ShownBoss b;
  std::vector<double> xs;
  double top = 1e9;
  bool head = false;
  for (const ShownSprite& p : s.sprites(type_id::BossPart)) {
    xs.push_back(p.x);
    top = std::min(top, p.y);
    if (p.animation == "Tazoruk_Head") {
      head = true;
      b.head_x = p.x;
      b.head_y = p.y;
    }
  }
  if (xs.empty() || !head) return b;
  b.seen = true;
  b.left = *std::min_element(xs.begin(), xs.end());
  b.right = *std::max_element(xs.begin(), xs.end());
  b.lying = xs.size() >= kStunnedPieces && b.head_y >= kOnTheSand && b.head_y <= top + 1;
  std::nth_element(xs.begin(), xs.begin() + xs.size() / 2, xs.end());
  b.middle = xs[xs.size() / 2];
  return b;
}


// The ally summons its charge (its "Summon" pose).
inline bool ally_summons(const Screen& s) {
  for (const ShownSprite& a : s.sprites(type_id::N_Pimbrel)) {
    if (a.animation == "Summon") return true;
  }
  return false;
}

}  // namespace demo_route::burrowing_fight
