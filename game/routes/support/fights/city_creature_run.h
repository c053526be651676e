#pragma once
// The city creature's run as a player plays it, through the lockstep channel (live_play.h): from
// the city's door (start point 47, or the villager's door 10) by the usurper's zone into the
// meeting, the fight (city_creature_fight.h), and the end scene and the way on to the street, with
// the reports and state dumps the checks read (city_reports.h). The runs are
// city_creature_won_test.cpp and wilds_test.cpp.

#include <SDL_keycode.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/fights/city_creature_fight.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route::city_creature {

// From the city's door (start point 47, or the villager's door 10): Down at the usurper's zone,
// its ceremony waited out (the bullet chosen, no scene), then Right past x 3648 into the meeting,
// whose scene hands the fight over; then the fight, and (once its bar is gone) the end scene and
// the way on to the street, waited out. From the fight's start a report every 5 passes and a state
// dump every 100, every 20 once the bar is gone (the checks read the rider, the head and the scene
// keys from them); the stops "arrived", "fight", "beaten" (200 passes after the bar went, between
// the defeat's flashes), "end_scene" (a second into it) and "street". A death's Try Again (the meeting's
// checkpoint) plays the meeting's scene and the fight again.
class CreatureRun {
 public:
  explicit CreatureRun(bool keep_away = false) : fight_(keep_away) {}
  const CreatureFight& fight() const { return fight_; }
  const Tries& tries() const { return tries_; }
  const Screen& usurper_taken() const { return usurper_taken_; }
  const Screen& arrived() const { return arrived_; }
  // True once the street shows (its stop taken): the run may end.
  bool play(const Screen& s, Hands& h) {
    if (started_ && tries_.on_death_screen(s, h)) {
      fight_.again();
      return h.wait(2), false;
    }
    if (!s.in_play()) return h.wait(5), false;
    started_ = true;
    if (fight_.fight_from() >= 0 && s.pass() >= next_report_) {
      h.report();
      next_report_ = s.pass() + 5;
      if (s.pass() >= next_state_) {
        h.dump_state();
        // The end scene's keys come and go within a second or two: dumped more often then.
        next_state_ = s.pass() + (beaten_at_ >= 0 ? 20 : 100);
      }
    }
    switch (phase_) {
      case Phase::to_zone:
        if (s.room() != "city 15+" || s.in_scene() || s.y() != kFloor) return h.wait(5), false;
        // Keys pressed on the room's first passes, while it places him, are not taken.
        if (arrived_from_ < 0) {
          arrived_from_ = s.pass();
          arrived_ = s;
          return h.wait(30), false;
        }
        if (!arrival_stopped_) {
          arrival_stopped_ = true;
          h.stop("arrived");
        }
        if (walk_to(s, h, kUsurperZone, 6)) {
          h.tap(kDown, 3);
          phase_ = Phase::ceremony;
        }
        return h.wait(1), false;
      case Phase::ceremony:
        if (s.bullet() != 3 || s.in_scene()) return h.wait(10), false;
        usurper_taken_ = s;
        phase_ = Phase::to_meeting;
        return h.wait(1), false;
      case Phase::to_meeting:
        if (s.x() < kPastTheMeeting) {
          h.press(kRight);
          return h.wait(1), false;
        }
        h.release(kRight);
        phase_ = Phase::fight;
        return h.wait(1), false;
      case Phase::fight:
        if (fight_.fight_from() < 0) {
          fight_.play(s, h);
          if (fight_.fight_from() >= 0 && !fight_stopped_) {
            fight_stopped_ = true;
            h.stop("fight");
          }
          return false;
        }
        if (!fight_.play(s, h)) return false;
        beaten_at_ = s.pass();
        phase_ = Phase::beaten;
        return h.wait(5), false;
      case Phase::beaten:
        // Between the defeat's two flashes: the rider's box gone, the mount collapsing.
        if (s.pass() < beaten_at_ + 200) return h.wait(5), false;
        h.stop("beaten");
        phase_ = Phase::end_scene;
        return h.wait(5), false;
      case Phase::end_scene:
        // The end scene (the tree, the volley) once it has begun, a second in.
        if (s.in_scene() && scene_from_ < 0) scene_from_ = s.pass();
        if (scene_from_ < 0 || s.pass() < scene_from_ + 60) return h.wait(5), false;
        h.stop("end_scene");
        phase_ = Phase::street;
        return h.wait(5), false;
      case Phase::street:
        if (s.room() != "city 26+" || !s.in_play()) return h.wait(5), false;
        if (street_from_ < 0) street_from_ = s.pass();
        if (s.pass() < street_from_ + 60) return h.wait(5), false;
        if (!street_seen_) {
          street_seen_ = true;
          h.stop("street");
          return h.wait(5), false;
        }
        return true;
    }
    return false;
  }

 private:
  enum class Phase { to_zone, ceremony, to_meeting, fight, beaten, end_scene, street };
  CreatureFight fight_;
  Tries tries_;
  Phase phase_ = Phase::to_zone;
  Screen usurper_taken_, arrived_;
  bool started_ = false, fight_stopped_ = false, street_seen_ = false, arrival_stopped_ = false;
  long next_report_ = 0, next_state_ = 0, beaten_at_ = -1, street_from_ = -1, arrived_from_ = -1, scene_from_ = -1;
};

}  // namespace demo_route::city_creature
