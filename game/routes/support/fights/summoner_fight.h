#pragma once
// The summoner of the strait's arena "6+" played as a player plays him, by what the screen shows:
// the wrench up to him until his countdown calls the creature, then bombs thrown straight up into
// the creature's body from the band under it, out of the summoner's reach, and once its core has
// burst at half health (the bar at half) the standard shot fired straight up into it, walking; the
// spot his swing marks left before its column bursts; kept walking while the creature's nails hang
// aimed at him; a spot where neither beam of a resting bone cross can pass; the spot a minion
// stopped to aim at left before it dashes; Try Again on the death screen.

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/reports.h"

namespace demo_route {

inline constexpr const char* kSummonerArena = "strait 6+";
// The life boxes in a report's "npcs" (for the checks): the summoner's and the creature's.
inline constexpr int kSummonerBox = -2222, kCreatureBox = -2223;

// What the player keeps of a thing drawn from pass to pass: where it was last drawn, when it was
// first drawn, its box's side, and, for a minion, since when it has stood still and where he stood
// then.
struct SummonerSighting {
  double x = 0, y = 0;
  long first = 0, last = 0;
  double side = 0;
  long still_from = -1;
  double aimed_at = 0;
  // Which way its box last grew or shrank as it turned (+1 grew, -1 shrank, 0 not seen).
  int trend = 0;
};

// Before the creature (no boss bar): Left held up to the summoner (he stops just right of him,
// facing him) and, within 100 px of him, the wrench (Z) every 11 passes. Once the creature's bar
// is up: the bombs chosen (V, where the standard shot is). The creature's body hangs some 120 px
// right of the summoner, 100 px wide; nearer than 96 px to the summoner hurts. So he keeps to the
// band 122 to 165 px right of him and stops there for a throw: Up held, C tapped (the bomb leaves
// as C is let go), Up let go after; the gun cools some 70 passes after a bomb. Once the bar shows
// half, the body takes every shot: V back to the standard shot, Up held, C tapped every 9 passes
// whenever he is under the body, walking or not. Once the summoner sits, collapsed, the band lies
// under the body that hangs below the creature (the largest of its parts still drawn).
//
// The cues, each as drawn: a nail is first drawn beside the creature, rises, stops and flies at
// where he stood some 90 passes after it was first drawn, so from 80 to 112 passes after it he
// keeps walking one way (no throw, no turn), which takes him far from where it aims; a bone cross
// comes to rest some 84 passes after it is first drawn and fires its two beams in an X 118
// passes later, at its resting angle ± 45°; its drawn box (a square turned by that angle) tells
// the angle, and whether the box grew or shrank as it came to rest tells which way it leans, so
// from 100 passes after it was first drawn to the beams' end he keeps where neither beam can
// pass; a minion that stops has stopped to aim where he stood and dashes there 40 passes on, so
// he is away from that spot by then; when the summoner swings he leaves the spot its column of
// goo will burst from.
class SummonerPlayer : public LivePlayer {
 public:
  long from = 0;
  Tries tries;
  long creature_from = -1, emptied = -1, led_on = -1;
  // The creature's bar as it fell.
  std::vector<double> creature_bars;
  double lowest_health = 100;
  Screen next_room;
  static constexpr double kSwingWithin = 100;
  static constexpr double kBandNear = 122, kBandFar = 165, kShotNear = 100, kShotFar = 160, kUnderHangingBody = 25,
                          kStopWithin = 10;
  static constexpr long kSwingEvery = 11, kBombEvery = 70, kShotEvery = 9, kEndAtMost = 2500, kNextRoomSeen = 120;
  static constexpr long kThrowFor = 10, kUpAfterThrow = 4;
  // The bar at which the core bursts and every shot hurts.
  static constexpr double kHalfBar = 1875;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (!looking_) {
      h.look(type_id::N_Obrenn);
      h.look(type_id::BossPart);
      h.look(type_id::Effects);
      h.look(type_id::CityEnemyBody);
      looking_ = true;
      return;
    }
    if (tries.on_death_screen(s, h)) {
      // The try again starts the fight over, its bar full again.
      creature_from = -1;
      creature_bars.clear();
      swing_from_ = -1;
      throw_until_ = 0;
      nails_.clear();
      crosses_.clear();
      minions_.clear();
      if (tries.out_of_tries()) h.finish();
      return h.wait(5);
    }
    if (emptied >= 0) {
      h.release_all();
      // The next room comes in from black: its stop a little after.
      if (led_on >= 0 && s.pass() >= led_on + kNextRoomSeen + 5) return h.finish();
      if (led_on >= 0 && s.pass() >= led_on + kNextRoomSeen) {
        h.stop("summoner_next_room");
        return h.wait(5);
      }
      if (led_on >= 0) return h.wait_until(led_on + kNextRoomSeen);
      if (s.in_play() && s.room() != kSummonerArena) {
        led_on = s.pass();
        next_room = s;
        return h.wait(5);
      }
      if (s.pass() > emptied + kEndAtMost) h.finish();
      return h.wait(10);
    }
    if (!s.in_play() || s.room() != kSummonerArena) return h.wait(5);
    lowest_health = std::min(lowest_health, s.health());
    track(s);
    const double bar = s.boss_bar();
    if (bar <= 0 && creature_from < 0) return swing_at_the_summoner(s, h);
    if (creature_from < 0) {
      creature_from = s.pass();
      h.release_all();
      h.stop("summoner_creature");
      if (s.bullet() != 2) h.tap(SDLK_v);  // V until the HUD shows the bombs
      return h.wait(10);
    }
    if (creature_bars.empty() || bar != creature_bars.back()) creature_bars.push_back(bar);
    // The bar also goes as he falls: only with health left has the creature been beaten.
    if (bar <= 0 && s.health() > 0) {
      emptied = s.pass();
      h.stop("summoner_creature_beaten");
      return;
    }
    fight_the_creature(s, h);
  }

 private:
  bool looking_ = false;
  long next_bomb_ = 0, throw_until_ = 0, next_shot_ = 0, next_switch_ = 0;
  long swing_from_ = -1;
  double spot_ = 0;
  bool spot_set_ = false, heading_right_ = true;
  std::vector<SummonerSighting> nails_, crosses_, minions_;
  using Span = std::pair<double, double>;
  static constexpr long kSpotSet = 100, kColumnGone = 280;
  static constexpr double kColumnReach = 150;
  // A nail flies some 90 passes after it is first drawn; he walks on through that.
  static constexpr long kNailWalkFrom = 80, kNailWalkUntil = 112;
  // The beams of a cross, counted from its first drawing: at rest from 84, fired at 202, hurting
  // for 15 passes.
  static constexpr long kBeamsLooked = 100, kBeamsUntil = 224;
  // A cross's box at rest is a square of this side turned by its angle.
  static constexpr double kCrossSide = 121.6, kBeamHalf = 16, kBeamMargin = 10, kTurnError = 1.5;
  // A cross spins until some 84 passes after it is first drawn.
  static constexpr long kTurnsUntil = 84;
  // A minion dashes 40 passes after it stops; he is away from where it aimed by then.
  static constexpr long kDashUntil = 75;
  static constexpr double kDashReach = 100, kTouchReach = 105, kWallMargin = 40;
  static constexpr double kFeetToHead = 96, kHalfWidth = 16, kSafeMargin = 16;

  // The nails, crosses and minions drawn this pass, each matched to what was drawn before near it.
  static void follow(std::vector<SummonerSighting>& seen, const std::vector<ShownSprite>& now, long pass, double near,
                     bool (*is_new)(const ShownSprite&, const Screen&), const Screen& s) {
    for (const ShownSprite& e : now) {
      SummonerSighting* match = nullptr;
      for (SummonerSighting& k : seen) {
        if (k.last != pass && std::hypot(k.x - e.x, k.y - e.y) <= near) match = &k;
      }
      if (match == nullptr) {
        if (!is_new(e, s)) continue;
        seen.push_back({e.x, e.y, pass, pass, 0.0, -1, 0.0, 0});
        match = &seen.back();
      }
      const bool still = std::abs(match->x - e.x) < 0.5 && std::abs(match->y - e.y) < 0.5 && match->last != match->first;
      if (still && match->still_from < 0) {
        match->still_from = pass;
        match->aimed_at = s.x();
      }
      const double side = std::max(e.right - e.left, e.bottom - e.top);
      if (match->last != match->first && pass <= match->first + kTurnsUntil && std::abs(side - match->side) >= 1) {
        match->trend = side > match->side ? 1 : -1;
      }
      match->x = e.x;
      match->y = e.y;
      match->side = side;
      match->last = pass;
    }
    seen.erase(std::remove_if(seen.begin(), seen.end(), [&](const SummonerSighting& k) { return k.last < pass - 3; }), seen.end());
  }

  void track(const Screen& s) {
    std::vector<ShownSprite> nails, crosses;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation == "Bone_Nail") nails.push_back(e);
      if (e.animation == "Bone_Cross") crosses.push_back(e);
    }
    const std::vector<ShownSprite> summoner = s.sprites(type_id::N_Obrenn);
    summoner_x_ = summoner.empty() ? summoner_x_ : summoner.front().x;
    // A nail is new where the creature makes them, beside its home; its after-images are not.
    follow(nails_, nails, s.pass(), 40, [](const ShownSprite& e, const Screen& sc) {
      const std::vector<ShownSprite> ob = sc.sprites(type_id::N_Obrenn);
      return !ob.empty() && e.x >= ob.front().x - 180 && e.x <= ob.front().x + 100 && e.y < 380;
    }, s);
    follow(crosses_, crosses, s.pass(), 60, [](const ShownSprite&, const Screen&) { return true; }, s);
    follow(minions_, s.sprites(type_id::CityEnemyBody), s.pass(), 60, [](const ShownSprite&, const Screen&) { return true; }, s);
  }

  bool nail_walk(long pass) const {
    for (const SummonerSighting& n : nails_) {
      if (pass >= n.first + kNailWalkFrom && pass <= n.first + kNailWalkUntil) return true;
    }
    return false;
  }
  bool nail_walk_within(long pass, long passes) const {
    for (long p = pass; p <= pass + passes; ++p) {
      if (nail_walk(p)) return true;
    }
    return false;
  }

  // Whether a beam of `cross` at `angle` (degrees) passes within its half width and a margin of
  // his box standing at `x` on feet at `feet`.
  static bool beam_reaches(const SummonerSighting& cross, double angle, double x, double feet) {
    const double a = angle * 3.14159265358979 / 180, sn = std::sin(a), cs = std::cos(a);
    double lo = 1e9, hi = -1e9;
    for (double cx : {x - kHalfWidth, x + kHalfWidth}) {
      for (double cy : {feet - kFeetToHead, feet}) {
        const double d = -(cx - cross.x) * sn + (cy - cross.y) * cs;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
      }
    }
    const double reach = kBeamHalf + kBeamMargin;
    return lo <= reach && hi >= -reach;
  }

  // The angle a cross's box tells: a square of side kCrossSide turned by t (0 to 45°) has a box of
  // side kCrossSide × (cos t + sin t).
  static double cross_turn(const SummonerSighting& cross) {
    const double r = std::clamp(cross.side / (kCrossSide * std::sqrt(2.0)), 0.70710678, 1.0);
    return std::asin(r) * 180 / 3.14159265358979 - 45;
  }

  // The cross's box grows or shrinks as it spins: one that shrank as it came to rest leans by
  // the angle its box tells, one that grew the other way. The screen turns a drawn angle against
  // the clock: a beam drawn at angle a runs at -a in the room.
  static bool beams_reach(const SummonerSighting& cross, double x, double feet) {
    const double t = cross_turn(cross);
    for (double err : {-kTurnError, 0.0, kTurnError}) {
      for (int lean : {1, -1}) {
        if (cross.trend != 0 && lean != -cross.trend) continue;
        for (double turn : {45.0, -45.0}) {
          if (beam_reaches(cross, -(lean * (t + err) + turn), x, feet)) return true;
        }
      }
    }
    return false;
  }

  // Whether standing at `x` meets something soon: a beam about to fire, a column about to burst, a
  // minion about to dash, the summoner's touch.
  bool unsafe(const Screen& s, double x, bool touch) const {
    const long now = s.pass();
    if (touch && x < summoner_x_ + kTouchReach) return true;
    for (const SummonerSighting& c : crosses_) {
      if (now >= c.first + kBeamsLooked && now <= c.first + kBeamsUntil && beams_reach(c, x, s.y())) return true;
    }
    for (const SummonerSighting& m : minions_) {
      if (m.still_from >= 0 && now <= m.still_from + kDashUntil && std::abs(x - m.aimed_at) < kDashReach) return true;
    }
    if (swing_from_ >= 0 && spot_set_ && now <= swing_from_ + kColumnGone && std::abs(x - spot_) < kColumnReach) return true;
    return false;
  }

  // Where to go for `want`: there when the way is clear, else as near as the clear ground around
  // him allows; from unsafe ground, the nearest safe place.
  double place_for(const Screen& s, double want, bool touch) const {
    const double left = s.view_left() + kWallMargin, right = s.view_left() + kViewWidth - kWallMargin;
    const double step = 4;
    const auto clear = [&](double x) { return !unsafe(s, x - kSafeMargin, touch) && !unsafe(s, x, touch) && !unsafe(s, x + kSafeMargin, touch); };
    const double here = std::clamp(s.x(), left, right);
    if (clear(here)) {
      double lo = here, hi = here;
      while (lo - step >= left && clear(lo - step)) lo -= step;
      while (hi + step <= right && clear(hi + step)) hi += step;
      return std::clamp(want, lo, hi);
    }
    for (double d = step; d < kViewWidth; d += step) {
      if (here + d <= right && clear(here + d)) return here + d;
      if (here - d >= left && clear(here - d)) return here - d;
    }
    return want;
  }

  // The summoner's Swing gathers bubbles at the protagonist's feet until, some 100 passes in, they
  // stay where he stood, and a column of goo bursts up there 70 passes on.
  void watch_the_swing(const Screen& s) {
    const std::vector<ShownSprite> summoner = s.sprites(type_id::N_Obrenn);
    const bool swinging = !summoner.empty() && summoner.front().animation == "Swing";
    if (swinging && swing_from_ < 0) {
      swing_from_ = s.pass();
      spot_set_ = false;
    }
    if (swing_from_ >= 0 && !swinging && s.pass() >= swing_from_ + kColumnGone) swing_from_ = -1;
    // The bubbles follow him until the spot is set.
    if (swing_from_ >= 0 && s.pass() <= swing_from_ + kSpotSet) spot_ = s.x();
    if (swing_from_ >= 0 && s.pass() >= swing_from_ + kSpotSet) spot_set_ = true;
  }

  // Left held up to him, and the wrench once he is within its reach (a swing on the way, facing
  // away, would carry him off the other way); away from a column's spot and a minion's aim.
  void swing_at_the_summoner(const Screen& s, Hands& h) {
    watch_the_swing(s);
    const double go = place_for(s, summoner_x_ + 40, false);
    const bool away = unsafe(s, s.x(), false);
    if (go > s.x() + kStopWithin || away) {
      walk_to(s, h, go, away ? 2 : kStopWithin);
      return h.wait(1);
    }
    h.release(kRight);
    h.press(kLeft);
    const std::vector<ShownSprite> summoner = s.sprites(type_id::N_Obrenn);
    if (summoner.empty() || s.x() - summoner.front().x > kSwingWithin) return h.wait(2);
    h.tap(kWrench, 3);
    h.wait(kSwingEvery);
  }

  void fight_the_creature(const Screen& s, Hands& h) {
    // A throw under way: still, Up held, until the bomb is off.
    if (s.pass() < throw_until_) return h.wait(1);
    watch_the_swing(s);
    const std::vector<ShownSprite> summoner = s.sprites(type_id::N_Obrenn);
    if (summoner.empty()) {
      h.release(kUp);
      return h.wait(5);
    }
    // The shots go up into the body while he stands; the body that hangs low once he sits takes
    // the bombs again, thrown up under it.
    const bool sits = summoner.front().animation == "Sit_Fall", shooting = s.boss_bar() <= kHalfBar && !sits;
    const int shot = shooting ? 1 : 2;
    if (s.bullet() != shot && s.pass() >= next_switch_) {
      h.release(kUp);
      h.tap(SDLK_v);
      next_switch_ = s.pass() + 10;
      return h.wait(3);
    }
    double near = summoner.front().x + (shooting ? kShotNear : kBandNear), far = summoner.front().x + (shooting ? kShotFar : kBandFar);
    const std::vector<ShownSprite> parts = s.sprites(type_id::BossPart);
    if (sits && !parts.empty()) {
      const auto smaller = [](const ShownSprite& a, const ShownSprite& b) {
        return (a.right - a.left) * (a.bottom - a.top) < (b.right - b.left) * (b.bottom - b.top);
      };
      const double under = std::max_element(parts.begin(), parts.end(), smaller)->middle_x();
      near = under - kUnderHangingBody;
      far = under + kUnderHangingBody;
    }
    const bool touch = !sits, walking_on = nail_walk(s.pass());
    const bool in_band = s.x() >= near - 4 && s.x() <= far + 4;
    if (shooting && s.bullet() == 1) {
      h.press(kUp);
      if (in_band && s.pass() >= next_shot_) {
        h.tap(kShoot, 2);
        next_shot_ = s.pass() + kShotEvery;
      }
    } else {
      h.release(kUp);
    }
    if (walking_on) {
      // Walk on one way through the nails' flight; turn only at the edge of the clear ground.
      const double right_end = place_for(s, s.x() + kViewWidth, touch), left_end = place_for(s, s.x() - kViewWidth, touch);
      if (heading_right_ && right_end - s.x() < 12) heading_right_ = false;
      else if (!heading_right_ && s.x() - left_end < 12) heading_right_ = true;
      walk_to(s, h, heading_right_ ? right_end : left_end, 2);
      return h.wait(1);
    }
    // Before a nail's walk, head the way with more clear ground.
    const double right_end = place_for(s, s.x() + kViewWidth, touch), left_end = place_for(s, s.x() - kViewWidth, touch);
    heading_right_ = right_end - s.x() >= s.x() - left_end;
    const double go = place_for(s, (near + far) / 2, touch);
    const bool settled = std::abs(go - s.x()) <= kStopWithin && !unsafe(s, s.x(), touch);
    if (unsafe(s, s.x(), touch)) {
      walk_to(s, h, go, 2);
      return h.wait(1);
    }
    if (!shooting && settled && in_band && s.pass() >= next_bomb_ && !nail_walk_within(s.pass(), kThrowFor + kUpAfterThrow + 2)) {
      h.release(kLeft);
      h.release(kRight);
      h.press(kUp);
      h.tap(kShoot, kThrowFor);
      next_bomb_ = s.pass() + kBombEvery;
      throw_until_ = s.pass() + kThrowFor + kUpAfterThrow;
      return h.wait(1);
    }
    walk_to(s, h, go, kStopWithin);
    h.wait(1);
  }

  double summoner_x_ = 0;
};

}  // namespace demo_route
