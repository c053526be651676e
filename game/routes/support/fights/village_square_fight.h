#pragma once
// The village square's arena boss (blocky 12+ at night) played as a player plays it, by what the
// screen shows: the boss's controller (type N_Controller, drawn over the boss's body), the spear's
// bolt (a Gadget showing "Stills" in the square while the fight is on), the lines on screen, the
// protagonist's own place and facing, and the bar. From the square's door:
//   - Right across the square starts the introduction; X moves its lines on;
//   - while the bar stands above 690 (the three stuns' round shares): beside the boss, on its right,
//     with the companion on his left; as the spear comes up, its bolt shows: he steps up to it
//     (about 40 px right of it), faces it and presses Z every five passes while it stands, which
//     holds him on it and turns it, pulling the column's covers open for the companion's shot
//     (with the companion beside or right of that place, he first goes round her, left past the
//     column and back, so that she runs clear to the left rather than into the right wall);
//   - from 690 on (the plate, then the weak point): over the boss's middle (its controller's x), a
//     charged shot down from a jump every 260 passes (C held, X at 40 passes, Down at 44, C let go
//     at 52: the shot overheats the gun for over three seconds); the companion's hint that a shot
//     on the weak point brings up is moved on by X between shots;
//   - the bar empty (with him standing), the boss shatters; a hint still shown is moved on by X,
//     and the companion's scene holds him: X moves its line on.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/pictures.h"

namespace demo_route {

namespace village_square {
inline constexpr double kBar = 920, kStunned = 690;  // the bar at the start and after three stuns
inline constexpr double kWeakPoint = 230;            // the weak point's health, alone on the bar once the plate breaks
inline constexpr double kRightmost = 1232;           // the arena's right wall stops his feet here
inline constexpr long kShotEvery = 260;
inline constexpr double kLiftFloorLeft = 448;  // the lift floor's deck, from x 448 on
inline constexpr int kDeckTop = 352;            // its top while it rests

// The share of the strip just under the protagonist's feet (24 px wide, from 6 to 26 px below
// them) that shows the lift floor's iron deck: grey with a little blue, neither the sky's light
// blue nor the boss's red.
inline double deck_under_feet(const Picture& picture, const Report& r) {
  if (!picture.full_size()) return 0;
  const int x = static_cast<int>(r.view_x()), y = static_cast<int>(r.view_y());
  return picture.share({x - 12, y + 6, x + 12, y + 26}, [](int red, int green, int blue) {
    return red >= 70 && red <= 190 && std::abs(red - green) < 20 && blue - red >= 5 && blue - red <= 40;
  });
}

// The share of a sprite's box (in the room) that the picture of the stop `r` shows bright yellow,
// as the spear's bolt is drawn; the view's place comes from the protagonist's feet in the room and
// in the view.
inline double yellow_in_box(const Picture& picture, const Report& r, const ShownSprite& s) {
  if (!picture.full_size()) return 0;
  const int dx = feet_x(r) - static_cast<int>(r.view_x()), dy = static_cast<int>(r.y() - r.view_y());
  return picture.share({s.left - dx, s.top - dy, s.right - dx, s.bottom - dy},
                       [](int red, int green, int blue) { return red > 200 && green > 150 && blue < 120; });
}
}  // namespace village_square

// The spear's bolt, when the screen shows it.
inline const ShownSprite* square_bolt(const std::vector<ShownSprite>& gadgets) {
  for (const ShownSprite& g : gadgets) {
    if (g.animation == "Stills" && g.y > 200 && g.y < 450) return &g;
  }
  return nullptr;
}

class VillageSquarePlayer : public FirstRegionFightPlayer {
 public:
  // Plays from the pass `from` on (in the square, at its door) until the companion's scene after
  // the win has let him go (then `finish`es `linger` passes later), or the tries are spent.
  explicit VillageSquarePlayer(long from, long linger = 60)
      : FirstRegionFightPlayer(from, linger, {type_id::N_Controller, type_id::Gadget, type_id::BossPart, type_id::Tavik, type_id::N_Yeska}) {}

  long introduced = -1, stunned_thrice = -1, plate_broken = -1, spears_held = 0;
  std::vector<double> bars_seen;  // the bar as the last try's fight showed it, each change once
  ShownSprite first_bolt;         // the spear's bolt as it first stood clear of the deck (the stop "square_bolt")

  void play(const Screen& s, Hands& h) override {
    if (taken_before_the_fight(s, h)) return;
    if (tries().deaths() != try_) again(tries().deaths());
    const double bar = s.boss_bar();
    const bool held = s.in_scene();
    if (bar >= 0 && (bars_seen.empty() || bars_seen.back() != bar)) bars_seen.push_back(bar);
    if (held) {
      if (bar_emptied >= 0 && !closing_scene_ && !s.texts().empty()) {
        closing_scene_ = true;
        h.stop("square_rejoined");
      }
      // A scene: its lines moved on by X.
      h.release(kLeft);
      h.release(kRight);
      move_line_on(s, h);
      return h.wait(3);
    }
    if (closing_scene_ && bar < 0) {
      freed = s.pass();
      h.release_all();
      h.stop("square_free");
      h.dump_state();
      return;
    }
    // A line left on screen once the bar is empty (the companion's hint from the weak-shot mode)
    // waits for X before the companion's scene goes on.
    if (bar_emptied >= 0 && bar <= 0) {
      h.release(kLeft);
      h.release(kRight);
      move_line_on(s, h);
      return h.wait(3);
    }
    if (bar < 0) {
      // Before the introduction: across the square.
      if (introduced < 0) {
        introduced = s.pass();
        h.press(kRight);
      }
      return h.wait(3);
    }
    if (fight_shown < 0) {
      fight_shown = s.pass();
      h.release_all();
      h.stop("square_fight");
    }
    if (bar == 0) {
      // Emptied as he falls is no win: the death screen's Try Again comes next.
      if (bar_emptied < 0 && s.health() > 0) {
        bar_emptied = s.pass();
        h.release_all();
        h.stop("square_won");
      }
      return h.wait(3);
    }
    if (bar <= village_square::kStunned && stunned_thrice < 0) {
      stunned_thrice = s.pass();
      h.release_all();
      h.stop("square_cannon");
    }
    if (stunned_thrice >= 0 && plate_broken < 0 && bar == village_square::kWeakPoint) {
      plate_broken = s.pass();
      h.stop("square_plate_broken");
    }
    // The weak-shot mode (the lift landed after the plate's break): the first charged shot that
    // reaches the weak point.
    if (plate_broken >= 0 && bar < village_square::kWeakPoint && weak_shot_ < 0) weak_shot_ = s.pass();
    if (weak_shot_ >= 0 && s.pass() >= weak_shot_ + 30 && !weak_shot_seen_) {
      weak_shot_seen_ = true;
      h.stop("square_weak_shot");
      h.dump_state();
    }
    if (bar > village_square::kStunned) {
      first_schedule(s, h);
    } else {
      cannons(s, h);
    }
    h.wait(2);
  }

 private:
  // A line on screen moved on by X, one tap every 33 passes while it shows.
  void move_line_on(const Screen& s, Hands& h) {
    if (s.texts().empty() || s.pass() < next_line_) return;
    h.tap(kJump);
    next_line_ = s.pass() + 33;
  }

  void first_schedule(const Screen& s, Hands& h) {
    const std::vector<ShownSprite> gadgets = s.sprites(type_id::Gadget);
    const ShownSprite* bolt = square_bolt(gadgets);
    if (bolt != nullptr) {
      const double spot = std::min(village_square::kRightmost, bolt->x + 40);
      if (!on_bolt_) {
        ++spears_held;
        // The companion runs away from him once he holds on, and needs room to get clear: with
        // her beside or beyond the spot on the wall's side she would be penned in there. He goes
        // round her first: left past the column (she follows on his right), then back, passing
        // her, so that she trails on his left.
        const double her = companion_x(s);
        round_her_ = !std::isnan(her) && her > spot - 10;
        round_from_ = s.pass();
      }
      on_bolt_ = true;
      if (first_bolt.animation.empty() && bolt->bottom <= village_square::kDeckTop) {
        first_bolt = *bolt;
        h.stop("square_bolt");
      }
      if (round_her_) {
        const double her = companion_x(s);
        const bool past = walk_to(s, h, bolt->x - 70, 10) && (std::isnan(her) || her > s.x());
        if (!past && s.pass() < round_from_ + 150) return;
        round_her_ = false;
      }
      if (!turning(s)) {
        if (!walk_to(s, h, spot, 10)) return;
        if (!s.faces_left()) return h.tap(kLeft, 2);
      }
      if (s.pass() >= next_turn_) {
        h.tap(kWrench);
        next_turn_ = s.pass() + 5;
      }
      return;
    }
    on_bolt_ = false;
    const std::vector<ShownSprite> boss = s.sprites(type_id::N_Controller);
    if (boss.empty()) return;
    walk_to(s, h, std::min(village_square::kRightmost, boss.front().x + 80), 16);
  }

  // The boss's middle: its controller's x, or once that is gone (the weak-shot mode) the middle
  // of its pieces.
  static double boss_middle(const Screen& s) {
    const std::vector<ShownSprite> boss = s.sprites(type_id::N_Controller);
    if (!boss.empty()) return boss.front().x;
    std::vector<double> xs;
    for (const ShownSprite& p : s.sprites(type_id::BossPart)) xs.push_back(p.x);
    if (xs.empty()) return NAN;
    std::nth_element(xs.begin(), xs.begin() + xs.size() / 2, xs.end());
    return xs[xs.size() / 2];
  }

  void cannons(const Screen& s, Hands& h) {
    const long into = s.pass() - shot_from_;
    if (shot_from_ < 0 || into >= village_square::kShotEvery) {
      // Over its middle before the next shot.
      const double middle = boss_middle(s);
      if (!std::isnan(middle) && !walk_to(s, h, middle, 12)) return;
      h.release(kLeft);
      h.release(kRight);
      shot_from_ = s.pass();
      h.press(kShoot);
      return;
    }
    // The companion's hint, shown as a charged shot reaches the weak point, moved on between
    // shots (X is the jump: never while a shot's jump is due).
    if (into >= 70 && into < village_square::kShotEvery - 30) move_line_on(s, h);
    if (into >= 40 && into < 52) h.press(kJump);
    if (into >= 52) h.release(kJump);
    if (into >= 44 && into < 60) h.press(kDown);
    if (into >= 60) h.release(kDown);
    if (into >= 52) h.release(kShoot);
  }

  // A death's Try Again starts the square over: across it, its introduction, the bar full.
  void again(int deaths) {
    try_ = deaths;
    introduced = stunned_thrice = plate_broken = weak_shot_ = shot_from_ = -1;
    on_bolt_ = round_her_ = false;
    bars_seen.clear();
  }

  // His figure drawn turning a bolt: he holds the spear's.
  static bool turning(const Screen& s) { return s.pose() == "Wrenching"; }

  static double companion_x(const Screen& s) {
    const std::vector<ShownSprite> her = s.sprites(type_id::N_Yeska);
    return her.empty() ? NAN : her.front().x;
  }


  bool on_bolt_ = false, round_her_ = false, closing_scene_ = false, weak_shot_seen_ = false;
  long next_line_ = 0, next_turn_ = 0, shot_from_ = -1, weak_shot_ = -1, round_from_ = 0;
  int try_ = 0;
};

}  // namespace demo_route
