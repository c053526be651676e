#pragma once
// The bridge's fight (blocky 5+) played as a player plays it, by what the screen shows: the flying
// craft (drawn by the fight's controller, type N_Controller), the protagonist's own place and
// facing, and the boss bar. The craft's attacks and their sides come from the random generator,
// so the player watches it and answers:
//   - the leap: it winds up on the floor at one side and bounces across the raised bridge; he
//     stands in the bridge's middle, where its landings come down on either side of him;
//   - the dive: it winds up under the bridge's middle, rises, then hangs at the view's top over
//     the place he stood; he steps off the middle as it winds up and about 110 px aside once it
//     hangs over him, and it comes down beside him;
//   - from 55 % on the bar (385 of 700) it rolls from wall to wall and rests at a wall between
//     rolls: he walks up beside it where it rests, and jumps as a roll comes at him;
//   - all along, the wrench (Z) every nine passes while the craft is within its reach, facing it.

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

// The bridge's floor between its walls, and the fight's numbers a player reads off the bar.
namespace bridge_fight {
inline constexpr double kMiddle = 640, kLeftmost = 300, kRightmost = 980;
inline constexpr double kBar = 700, kRollsFrom = 385;  // 55 % of the bar
}  // namespace bridge_fight

class BridgeFightPlayer : public FirstRegionFightPlayer {
 public:
  // Plays from the pass `from` on (the Down at the bridge's door, or later) until the fight is won
  // and the finale has let him go (then `finish`es `linger` passes later), or the tries are spent.
  explicit BridgeFightPlayer(long from, long linger = 60)
      : FirstRegionFightPlayer(from, linger, {type_id::N_Controller, type_id::Tavik}) {}

  long rolls_seen = -1;  // the first pass the bar showed 55 % or less

  void play(const Screen& s, Hands& h) override {
    if (taken_before_the_fight(s, h)) return;
    const double bar = s.boss_bar();
    const bool held = s.in_scene();
    if (bar_emptied >= 0 && !held && bar < 0) {
      freed = s.pass();
      h.release_all();
      h.stop("bridge_won");
      return;
    }
    if (bar == 0 && fight_shown >= 0 && bar_emptied < 0) {
      bar_emptied = s.pass();
      h.release_all();
      h.stop("bridge_bar_empty");
      return;
    }
    if (bar <= 0 || held) {
      h.release_all();
      return h.wait(3);
    }
    if (fight_shown < 0) {
      fight_shown = s.pass();
      h.stop("bridge_fight");
    }
    if (bar <= bridge_fight::kRollsFrom && rolls_seen < 0) {
      rolls_seen = s.pass();
      h.stop("bridge_rolls");
    }
    fight(s, h, bar);
    h.wait(2);
  }

 private:
  void fight(const Screen& s, Hands& h, double bar) {
    const std::vector<ShownSprite> crafts = s.sprites(type_id::N_Controller);
    const double me = s.x();
    if (crafts.empty()) {
      walk_to(s, h, bridge_fight::kMiddle, 12);
      return;
    }
    const ShownSprite& craft = crafts.front();
    const double moved = std::isnan(last_x_) ? 0 : craft.x - last_x_;
    last_x_ = craft.x;
    double goal = me;
    bool jump = false;
    if (bar > bridge_fight::kRollsFrom) {
      if (craft.y < 40) {
        // Hanging at the view's top over where he stood: a step aside before it falls.
        if (std::abs(craft.x - me) < 90) dodge_to_ = craft.x + (craft.x < bridge_fight::kMiddle ? 115 : -115);
        if (!std::isnan(dodge_to_)) goal = dodge_to_;
      } else {
        dodge_to_ = NAN;
        if (craft.y >= 690 && std::abs(craft.x - bridge_fight::kMiddle) < 12) {
          // Winding up under the middle for its dive: off the middle.
          goal = std::abs(me - bridge_fight::kMiddle) >= 100 ? me : bridge_fight::kMiddle - 120;
        } else if (craft.y >= 690) {
          goal = bridge_fight::kMiddle;  // winding up at a side for its leap
        }
      }
    } else {
      // The rolls: beside it where it rests at a wall; a jump as a roll comes at him.
      const bool resting = std::abs(moved) < 1;
      const bool at_a_wall = craft.x < 400 || craft.x > 880;
      if (resting && at_a_wall) goal = craft.x < bridge_fight::kMiddle ? craft.x + kBeside : craft.x - kBeside;
      const bool coming = (craft.x < me && moved > 1) || (craft.x > me && moved < -1);
      jump = coming && std::abs(craft.x - me) < 220;
      if (coming) return jump_over(s, h, jump);
    }
    goal = std::min(bridge_fight::kRightmost, std::max(bridge_fight::kLeftmost, goal));
    const bool arrived = walk_to(s, h, goal, 14);
    if (jump && !h.holding(kJump)) h.tap(kJump, 20);
    // The wrench, facing the craft, while it is within reach.
    const bool facing_left = s.faces_left();
    const double ahead = craft.x - me;
    const double target_y = craft.y + 48;  // its target hangs under it
    const bool within = std::abs(ahead) < 190 && target_y > s.y() - 230 && target_y < s.y() + 60;
    if (!within || !arrived) return;
    if ((ahead < 0) != facing_left && std::abs(ahead) > 20) {
      h.tap(ahead < 0 ? kLeft : kRight, 2);  // turn to it
      return;
    }
    if (s.pass() >= next_swing_) {
      h.tap(kWrench);
      next_swing_ = s.pass() + 9;
    }
  }

  // A roll coming at him: no swing, a jump as it comes within reach.
  void jump_over(const Screen& s, Hands& h, bool now) {
    h.release(kLeft);
    h.release(kRight);
    if (now && s.pass() >= next_jump_) {
      h.tap(kJump, 24);
      next_jump_ = s.pass() + 40;
    }
  }
  static constexpr double kBeside = 125;  // where he stands beside it at a wall: within the wrench's reach

  long next_jump_ = 0;
  double last_x_ = NAN, dodge_to_ = NAN;
  long next_swing_ = 0;
};

}  // namespace demo_route
