#pragma once
// The brawler's second fight in the storm (house 19+), played by what the screen shows: the
// protagonist walks up to him and swings the wrench while he stands (a hit takes 30 off his bar);
// once the bar is at half or below the next hit knocks him back, dazed: his figure holds its hurt
// pose ("Fury Hurt", drawn with its eyes crossed out), and Down beside him then grabs him and
// plants a seed. With three
// seeds he runs to the glass in the arena's middle and punches it; with five he is sick ("Fury
// Vomit") and his health can fall below 200: the wrench beats him. His punches and shots cost
// some health between; nothing is dodged (the fight has cost about half of it, and a death tries
// again at the approach's checkpoint).

#include <cmath>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"

namespace demo_route {

// The brawler's box in the reports' NPCs.
inline constexpr int kStormBrawler = 1005;

// The brawler's figure (N_Black2) as the screen shows it, if it is in the view.
inline const ShownSprite* storm_brawler_figure(const std::vector<ShownSprite>& figures) {
  return figures.empty() ? nullptr : &figures.front();
}

class StormBrawlerPlayer {
 public:
  static void look(Hands& h) {
    h.look(type_id::N_Black2);
    h.look(type_id::Tavik);
  }
  // Whether he stands dazed (his figure held in its hurt pose, past its first frames).
  static bool down(const ShownSprite& b) { return b.animation == "Fury_Hurt" && b.frame >= 3; }

  // One pass of the fight while his figure is in the view (call every pass or two).
  void play(const Screen& s, Hands& h) {
    const std::vector<ShownSprite> figures = s.sprites(type_id::N_Black2);
    const ShownSprite* b = storm_brawler_figure(figures);
    if (b == nullptr) return;
    const double off = b->x - s.x();
    if (down(*b)) {
      // Beside him, Down (a seed when he can take one; otherwise only a crouch).
      if (std::abs(off) > kGrabReach) return step_towards(h, off);
      h.release(kLeft);
      h.release(kRight);
      if (s.pass() >= next_) {
        h.tap(kDown);
        next_ = s.pass() + kDownEvery;
      }
      return;
    }
    if (std::abs(off) > kSwingReach) return step_towards(h, off);
    h.release(kLeft);
    h.release(kRight);
    const bool facing_left = s.faces_left();
    if ((off < 0) != facing_left) return h.tap(off < 0 ? kLeft : kRight, 1);
    if (s.pass() >= next_) {
      h.tap(kWrench);
      next_ = s.pass() + kSwingEvery;
    }
  }

 private:
  static constexpr double kSwingReach = 90, kGrabReach = 30;
  static constexpr long kSwingEvery = 13, kDownEvery = 6;
  static void step_towards(Hands& h, double off) {
    h.release(off > 0 ? kLeft : kRight);
    h.press(off > 0 ? kRight : kLeft);
  }
  long next_ = 0;
};

}  // namespace demo_route
