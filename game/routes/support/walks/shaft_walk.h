#pragma once
// The brawler's shaft (house 18+) from a new game, as a player plays it: the way in from the jumps
// room and the lifts room (keys of a walk that meets no enemy), then, by what the screen shows,
// the arena's scene and the drops to the bottom storey, and the three generators turned there
// while the brawler, who comes down after the protagonist, runs, punches and shoots at him. The
// arenas route and the walk on to the storm share it.
//
//   into_the_shaft  the jumps room's door 14 (x 630), back left to its door 1 (x 540) into the
//                   lifts room (x 80), right to its door 17 (x 300) and Down there: the shaft's top
//                   storey at x 200 (its door 17)
//   ShaftPlayer     right past x 780: the scene walks him to x 864 and drops him through the
//                   opening to the middle storey (the fight starts: his bar shows); right into the
//                   next opening (x 1120), whose edge he catches, and Down lets go of it, onto the
//                   bottom storey (y 2000). There, at each generator (x 1800, then 1500, then 250),
//                   he stands some 90 px left of it facing right (a tap of Right turns him), swings
//                   the wrench, which locks onto its bolt, and swings on until the gauge beside it
//                   stands full; a punch or a shot knocks him off, and he walks back and goes on.
//                   With the third gauge full he walks left to door 19 (x 120) and Down there
//                   leads up to the lift.

#include <cmath>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/route_script.h"

namespace demo_route::shaft_walk {

// The shaft's storeys' floor lines, top to bottom; door 19 on the bottom storey.
inline constexpr double kStoreys[] = {560, 1280, 2000};
inline constexpr int kLiftDoor = 120;
// The arena's scene starts past this x on the top storey; the middle storey's opening down.
inline constexpr double kArenaSceneX = 780, kOpeningDown = 1120;
// The generators in the order he turns them (the first two on his way right from the opening).
inline constexpr double kGenerators[] = {1800, 1500, 250};
// Where he stands to turn one: left of it facing right, with its bolt (18 px right of it) near the
// far end of the wrench's reach, so that the brawler, who stops a step short of him as he comes
// up, stands short of the bolt too (a foe over a bolt keeps the wrench off it); and the gauge's
// place: it hangs 26 px left of the generator and its bar grows with the charge, up to 244 px
// when full.
inline constexpr double kStandLeftOf = 92, kGaugeLeftOf = 26, kFullGauge = 240;

inline RouteScript& into_the_shaft(RouteScript& r) {
  to_jumps_room_door(r, jumps_room_door::kSoldierCamp).until(kAtDoorBeforeTheWall);
  through_door_at(r, jumps_room_door::kSoldierCamp, jumps_room_door::kLifts, 10);
  return through_door_at(r, 80, 300, 10);
}

// The gauge of the generator at `x` as the screen shows it: its bar's height (0 for none shown).
inline double shaft_gauge(const Screen& s, double x) {
  for (const ShownSprite& e : s.sprites(type_id::Effects)) {
    if (e.animation == "Default2" && e.frame == 54 && std::abs(e.x - (x - kGaugeLeftOf)) < 8) return e.bottom - e.top;
  }
  return 0;
}


// The shaft played pass by pass (call `play` while the room is house 18+, every pass or two).
class ShaftPlayer {
 public:
  // The types the player looks at: his own figure and the effects (the gauges among them).
  static void look(Hands& h) {
    h.look(type_id::Tavik);
    h.look(type_id::Effects);
  }
  bool charged() const { return turned_ == static_cast<int>(std::size(kGenerators)); }
  // The passes at which each gauge was first seen full, in the order of kGenerators.
  const std::vector<long>& charged_at() const { return charged_at_; }

  void play(const Screen& s, Hands& h) {
    if (s.in_scene()) return h.release_all();  // the scene walks him
    while (!charged() && shaft_gauge(s, kGenerators[turned_]) >= kFullGauge) {
      charged_at_.push_back(s.pass());
      ++turned_;
    }
    if (s.y() < kStoreys[1]) return h.hold_only({kRight});  // the top storey: on to the scene
    if (s.y() < kStoreys[2]) {
      // The middle storey: right into the opening, whose edge he catches (he hangs below the
      // floor line), then Down lets go.
      if (s.y() > kStoreys[1] + 1) return h.hold_only({kDown});
      return h.hold_only({kRight});
    }
    h.release(kDown);
    if (charged()) {
      if (!walk_to(s, h, kLiftDoor, 6)) return;
      h.tap(kDown);
      return h.wait(10);
    }
    // Locked onto the bolt (the wrench's turning pose, the swing having set him beside it): each
    // press turns it.
    const std::vector<ShownSprite> figure = s.sprites(type_id::Tavik);
    const bool turning = !figure.empty() && figure.front().animation == "Wrenching";
    const double stand = kGenerators[turned_] - kStandLeftOf;
    if (!turning && std::abs(s.x() - stand) > 6) {
      walk_to(s, h, stand, 6);
      return;
    }
    h.release(kLeft);
    if (!turning && s.faces_left()) return h.tap(kRight, 1);
    h.release(kRight);
    if (s.pass() >= next_swing_) {
      h.tap(kWrench);
      next_swing_ = s.pass() + kSwingEvery;
    }
  }

 private:
  static constexpr long kSwingEvery = 18;
  int turned_ = 0;
  long next_swing_ = 0;
  std::vector<long> charged_at_;
};

}  // namespace demo_route::shaft_walk
