#pragma once
// The summoner of the strait's arena "6+" played as a player plays him, by what the screen shows:
// the wrench up to him until his countdown calls the creature, then bombs thrown straight up into
// the creature's body from the band under it, out of the summoner's reach; the spot his swing
// marks left before its column bursts; kept moving while the creature's nails hang aimed at him;
// Try Again on the death screen.

#include <SDL_keycode.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/reports.h"

namespace demo_route {

inline constexpr const char* kSummonerArena = "strait 6+";
// The life boxes in a report's "npcs" (for the checks): the summoner's and the creature's.
inline constexpr int kSummonerBox = -2222, kCreatureBox = -2223;

// Before the creature (no boss bar): Left held up to the summoner (he stops just right of him,
// facing him) and, within 100 px of him, the wrench (Z) every 11 passes. Once the creature's bar
// is up: the bombs chosen (V, where the standard shot is). The creature's body hangs some 120 px
// right of the summoner, 100 px wide; nearer than 96 px to the summoner hurts. So he keeps to the
// band 122 to 165 px right of him, walking to and fro across it, and stops for a throw: Up held,
// C tapped (the bomb leaves as C is let go), Up let go after; the gun cools some 80 passes after a
// bomb. Once the summoner sits, collapsed, the band lies under the body that hangs below the
// creature (the largest of its parts still drawn). While a nail is drawn no throw starts: a nail
// stops, aims at him and flies where he stood, so he keeps walking. When the summoner swings he
// leaves the spot its column of goo will burst from, before and after the creature rises.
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
  static constexpr double kBandNear = 122, kBandFar = 165, kWalkFar = 250, kUnderHangingBody = 25, kStopWithin = 10;
  static constexpr long kSwingEvery = 11, kBombEvery = 80, kEndAtMost = 2500, kNextRoomSeen = 120;
  static constexpr long kThrowFor = 10, kUpAfterThrow = 4;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (!looking_) {
      h.look(type_id::N_Obrenn);
      h.look(type_id::BossPart);
      h.look(type_id::Effects);
      looking_ = true;
      return;
    }
    if (tries.on_death_screen(s, h)) {
      // The try again starts the fight over, its bar full again.
      creature_from = -1;
      creature_bars.clear();
      swing_from_ = -1;
      throw_until_ = 0;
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
    bomb_the_creature(s, h);
  }

 private:
  bool looking_ = false;
  long next_bomb_ = 0, throw_until_ = 0;
  long swing_from_ = -1;
  double spot_ = 0;
  bool spot_set_ = false, heading_far_ = true;
  static constexpr long kSpotSet = 95, kColumnGone = 280;
  static constexpr double kStepAside = 260;

  static bool nail_drawn(const Screen& s) {
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation == "Bone_Nail") return true;
    }
    return false;
  }

  // The summoner's Swing gathers bubbles at the protagonist's feet until, some 100 passes in, they
  // stay where he stood, and a column of goo bursts up there 70 passes on: he steps aside then,
  // bombs and wrench put off, and comes back once it has sunk.
  bool leaving_the_columns_spot(const Screen& s, Hands& h) {
    const std::vector<ShownSprite> summoner = s.sprites(type_id::N_Obrenn);
    const bool swinging = !summoner.empty() && summoner.front().animation == "Swing";
    if (swinging && swing_from_ < 0) {
      swing_from_ = s.pass();
      spot_set_ = false;
    }
    if (swing_from_ >= 0 && !swinging && s.pass() >= swing_from_ + kColumnGone) swing_from_ = -1;
    if (swing_from_ < 0 || s.pass() < swing_from_ + kSpotSet) return false;
    if (!spot_set_) {
      spot_set_ = true;
      spot_ = s.x();
    }
    h.release(kUp);
    walk_to(s, h, spot_ + kStepAside, 8);
    h.wait(2);
    return true;
  }

  // Left held up to him, and the wrench once he is within its reach (a swing on the way, facing
  // away, would carry him off the other way).
  void swing_at_the_summoner(const Screen& s, Hands& h) {
    if (leaving_the_columns_spot(s, h)) return;
    h.release(kRight);
    h.press(kLeft);
    const std::vector<ShownSprite> summoner = s.sprites(type_id::N_Obrenn);
    if (summoner.empty() || s.x() - summoner.front().x > kSwingWithin) return h.wait(2);
    h.tap(kWrench, 3);
    h.wait(kSwingEvery);
  }

  void bomb_the_creature(const Screen& s, Hands& h) {
    // A throw under way: still, Up held, until the bomb is off.
    if (s.pass() < throw_until_) return h.wait(1);
    h.release(kUp);
    const std::vector<ShownSprite> summoner = s.sprites(type_id::N_Obrenn);
    if (summoner.empty()) return h.wait(5);
    double near = summoner.front().x + kBandNear, far = summoner.front().x + kBandFar;
    const std::vector<ShownSprite> parts = s.sprites(type_id::BossPart);
    if (summoner.front().animation == "Sit_Fall" && !parts.empty()) {
      const auto smaller = [](const ShownSprite& a, const ShownSprite& b) {
        return (a.right - a.left) * (a.bottom - a.top) < (b.right - b.left) * (b.bottom - b.top);
      };
      const double under = std::max_element(parts.begin(), parts.end(), smaller)->middle_x();
      near = under - kUnderHangingBody;
      far = under + kUnderHangingBody;
    }
    if (leaving_the_columns_spot(s, h)) return;
    const bool in_band = s.x() >= near - 4 && s.x() <= far + 4, nail = nail_drawn(s);
    if (in_band && s.pass() >= next_bomb_ && !nail) {
      h.release(kLeft);
      h.release(kRight);
      h.press(kUp);
      h.tap(kShoot, kThrowFor);
      next_bomb_ = s.pass() + kBombEvery;
      throw_until_ = s.pass() + kThrowFor + kUpAfterThrow;
      return h.wait(1);
    }
    if (!nail) {
      walk_to(s, h, (near + far) / 2, kStopWithin);
      return h.wait(1);
    }
    const double walk_far = summoner.front().animation == "Sit_Fall" ? far + kWalkFar - kBandFar : summoner.front().x + kWalkFar;
    if (walk_to(s, h, heading_far_ ? walk_far : near, kStopWithin)) heading_far_ = !heading_far_;
    h.wait(1);
  }
};

}  // namespace demo_route
