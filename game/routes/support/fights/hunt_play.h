#pragma once
// The hunt in the hunter's clearing (wood 42+) played as a player plays it. The hunter walks
// unseen: a player sees its steps (the puffs of grass under its feet, Effects "Bluegrass"), hears
// its lines (the walk's 2140 to 2142, its second mode's 2145) and reads its health on the bar; it
// shows itself only with its arm out (N_Ash, "Turn Arm Out"). The keys: the protagonist hides in
// the grass at x 900 (Down), Z hands the keys to the companion, who hides in the deep grass (x 1904
// to 2096). While it walks within her reach she stands, turns to it and blasts twice (C to aim, C to
// fire), then crouches; while it walks out of sight (its line up, no steps in view) one blast lures
// it to the walk point nearest her. At its second mode the keys go back (her body goes), come to
// her again (a body made where he stands), she walks to the deep grass and crouches, the keys go
// back to him (the made body stays) and he crouches at the right grass's left end (x 2820). While
// it walks beyond him he shoots to lure it back; once it walks between them within his shot's
// reach he stands, turns and shoots: it turns the shot away and lays its arm out towards him; he
// crouches, Z hands the keys to her and her blast in its back ends the hunt. The closing scene
// opens the way on, where he walks on. hunter_won_test.cpp and hunter_second_mode_test.cpp play it.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/keys_in_turn.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

// The hunter's place as its steps show it: the middle of the grass puffs under its feet in view.
inline std::optional<double> hunter_steps_x(const Screen& s) {
  double sum = 0;
  int n = 0;
  for (const ShownSprite& e : s.sprites(type_id::Effects)) {
    if (e.animation != "Bluegrass") continue;
    sum += e.x;
    ++n;
  }
  if (n == 0) return std::nullopt;
  return sum / n;
}

class HuntPlayer : public LivePlayer {
 public:
  // The hunter's lines on screen: its walk's, and its second mode's.
  static constexpr int kWalkLineFrom = 2140, kWalkLineTo = 2142, kSecondModeLine = 2145;
  // Where the two hide: the grass at x 900, the deep grass, the right grass's left end.
  static constexpr double kLeftGrass = 900, kDeepGrass = 2000, kRightGrassEnd = 2820;
  // His shot's reach, and the stretch between the deep grass and the right grass.
  static constexpr double kShotReach = 300, kBetweenFrom = 2096, kBetweenTo = 2804;

  // `to_second_mode`: the player is done once the hunter's second mode has begun.
  explicit HuntPlayer(bool to_second_mode = false) : to_second_mode_(to_second_mode) {}

  void play(const Screen& s, Hands& h) override {
    if (done_) return h.finish();
    if (!s.in_play() || s.room() != "wood 42+") return h.wait(5);
    if (!looking_) {
      looking_ = true;
      h.look(type_id::Effects);
      h.look(type_id::N_Ash);
    }
    if (keys_.play(s, h)) return;
    switch (mode_) {
      case Mode::to_the_scene: return to_the_scene(s, h);
      case Mode::first: return first_mode(s, h);
      case Mode::switching: return switching(s, h);
      case Mode::to_the_deep_grass: return to_the_deep_grass(s, h);
      case Mode::between: return between(s, h);
      case Mode::her_blast: return her_blast(s, h);
      case Mode::blasted: return blasted(s, h);
      case Mode::over: return over(s, h);
    }
  }

  long hunt_from() const { return hunt_from_; }
  long second_mode_at() const { return second_mode_at_; }
  long won_at() const { return won_at_; }

 private:
  enum class Mode { to_the_scene, first, switching, to_the_deep_grass, between, her_blast, blasted, over };

  bool walk_line(const Screen& s) const {
    for (int id = kWalkLineFrom; id <= kWalkLineTo; ++id) {
      if (s.shows_text(id)) return true;
    }
    return false;
  }
  bool controls_her(const Screen& s) const { return s.character() == 1; }
  // The companion's blast: she stands, turns with a tap of the direction, aims (C) and fires (C),
  // and the stance runs out.
  void blast(int facing) { keys_.release(kDown).tap(facing, 3).wait(4).tap(kShoot).wait(10).tap(kShoot).wait(70); }
  // His standard shot: he stands, turns and fires; `crouch` after.
  void shot(int facing) { keys_.release(kDown).wait(1).tap(facing).wait(3).tap(kShoot); }

  // Right from the clearing's door, up the slope past x 3072: the checkpoint, the hunter's scene
  // and the hunt's start, its bar up. Then he hides in the grass at x 900 and hands the keys to
  // her (at x 3136, where the scene left her), who hides in the deep grass.
  void to_the_scene(const Screen& s, Hands& h) {
    constexpr double kPastTheScene = 3100;
    if (s.x() < kPastTheScene && hunt_from_ < 0) {
      h.press(kRight);
      return h.wait(2);
    }
    h.release(kRight);
    if (s.boss_bar() <= 0 || s.in_scene()) return h.wait(2);
    hunt_from_ = s.pass();
    h.stop("hunt");
    keys_.walk_to(kLeftGrass).press(kDown).wait(15).tap(kWrench).wait(6).release(kDown).wait(4);
    keys_.walk_to(kDeepGrass).press(kDown).wait(20);
    mode_ = Mode::first;
    h.wait(1);
  }

  void first_mode(const Screen& s, Hands& h) {
    if (s.shows_text(kSecondModeLine)) {
      second_mode_at_ = s.pass();
      h.stop("second_mode");
      if (to_second_mode_) {
        keys_.wait(120);
        done_ = true;
        return h.wait(1);
      }
      // Whoever has the keys, they go to the other and back until a body of hers made where he
      // stands has them.
      switches_ = controls_her(s) ? std::vector<bool>{false, true} : std::vector<bool>{true, false, true};
      switch_asked_ = -1;
      mode_ = Mode::switching;
      keys_.press(kDown).wait(20);
      return h.wait(1);
    }
    const std::optional<double> hunter = hunter_steps_x(s);
    if (walk_line(s) && !hunter) {
      if (unseen_from_ < 0) unseen_from_ = s.pass();
      if (s.pass() - unseen_from_ > 90 && s.pass() - lured_at_ > 600) {
        lured_at_ = s.pass();
        unseen_from_ = -1;
        blast(kRight);
        keys_.press(kDown).wait(60);
        if (++blasts_ == 1) h.stop("heard");
        return h.wait(1);
      }
    } else {
      unseen_from_ = -1;
    }
    if (!hunter) {
      walk_seen_from_ = -1;
      return h.wait(2);
    }
    if (walk_seen_from_ < 0) walk_seen_from_ = s.pass();
    if (s.pass() - walk_seen_from_ <= 10) return h.wait(2);
    // It walks in view: two blasts while it is within her reach, one when farther.
    constexpr double kHerReach = 700;
    const int facing = *hunter > s.x() ? kRight : kLeft;
    const int count = std::abs(*hunter - s.x()) < kHerReach ? 2 : 1;
    for (int i = 0; i < count; ++i) blast(facing);
    keys_.press(kDown).wait(60);
    walk_seen_from_ = -1;
    if (++blasts_ == 1) h.stop("first_blast");
    h.wait(1);
  }

  void switching(const Screen& s, Hands& h) {
    if (switches_.empty()) {
      mode_ = Mode::to_the_deep_grass;
      keys_.release(kDown).walk_to(kDeepGrass).press(kDown).wait(30).tap(kWrench).wait(40);
      return h.wait(1);
    }
    const bool want_her = switches_.front();
    if (switch_asked_ >= 0) {
      if (controls_her(s) == want_her) {
        switches_.erase(switches_.begin());
        switch_asked_ = -1;
        keys_.wait(10);
        return h.wait(1);
      }
      if (s.pass() - switch_asked_ < 60) return h.wait(2);
    }
    switch_asked_ = s.pass();
    keys_.press(kDown).wait(8).tap(kWrench).wait(20);
    h.wait(1);
  }

  // Her body crouched in the deep grass, the keys back with him: on to the right grass.
  void to_the_deep_grass(const Screen& s, Hands& h) {
    if (controls_her(s)) {
      keys_.press(kDown).wait(10).tap(kWrench).wait(40);
      return h.wait(1);
    }
    mode_ = Mode::between;
    shot_at_ = -1;
    keys_.release(kDown).walk_to(kRightGrassEnd).press(kDown).wait(20);
    h.wait(1);
  }

  void between(const Screen& s, Hands& h) {
    if (s.boss_bar() <= 0) return won(s, h);
    if (shot_at_ >= 0) {
      // His shot turned away: the arm is out towards him, and the hunter shows.
      if (!s.sprites(type_id::N_Ash).empty()) {
        h.stop("arm_out");
        shot_at_ = -1;
        mode_ = Mode::her_blast;
        keys_.press(kDown).wait(8).tap(kWrench).wait(10);
        return h.wait(1);
      }
      if (s.pass() - shot_at_ > 60) {
        shot_at_ = -1;
        keys_.press(kDown);
      }
      return h.wait(1);
    }
    const std::optional<double> hunter = hunter_steps_x(s);
    // Out of sight, or beyond him, for a while: a shot to bring it to the walk point between them.
    if (!hunter || *hunter > kRightGrassEnd + 280) {
      if (away_from_ < 0) away_from_ = s.pass();
      const long patience = hunter ? 200 : 400;
      if (s.pass() - away_from_ > patience && s.pass() - lured_at_ > 400) {
        lured_at_ = s.pass();
        away_from_ = -1;
        shot(kRight);
        keys_.wait(10).press(kDown).wait(20);
        return h.wait(1);
      }
      return h.wait(1);
    }
    away_from_ = -1;
    if (*hunter > kBetweenFrom && *hunter < kBetweenTo && std::abs(*hunter - s.x()) <= kShotReach) {
      shot_at_ = s.pass();
      shot(kLeft);
      h.stop("shot_from_the_front");
    }
    h.wait(1);
  }

  // Her body in the deep grass has the keys: a blast in the hunter's back, which faces him.
  void her_blast(const Screen& s, Hands& h) {
    if (!controls_her(s)) {
      mode_ = Mode::between;
      keys_.press(kDown);
      return h.wait(1);
    }
    keys_.release(kDown).wait(2).tap(kRight, 3).wait(4).tap(kShoot).wait(10).tap(kShoot).wait(30);
    mode_ = Mode::blasted;
    h.wait(1);
  }

  void blasted(const Screen& s, Hands& h) {
    if (s.boss_bar() <= 0) return won(s, h);
    // The blast missed: the keys back to him, and again.
    mode_ = Mode::to_the_deep_grass;
    keys_.press(kDown).wait(20).tap(kWrench).wait(40);
    h.wait(1);
  }

  void won(const Screen& s, Hands& h) {
    won_at_ = s.pass();
    h.stop("blast_in_its_back");
    h.release_all();
    mode_ = Mode::over;
    h.wait(30);
  }

  // The fade and the closing scene, then the way on: a few steps on.
  void over(const Screen& s, Hands& h) {
    if (closing_at_ < 0) {
      if (s.pass() < won_at_ + 130) return h.wait(won_at_ + 130 - s.pass());
      closing_at_ = s.pass();
      h.stop("closing_scene");
      return h.wait(10);
    }
    if (way_on_at_ < 0) {
      if (s.in_scene()) return h.wait(10);
      way_on_at_ = s.pass();
      h.stop("way_on");
      keys_.hold(kLeft, 30).wait(2);
      return h.wait(1);
    }
    h.stop("walks_on");
    done_ = true;
    h.wait(3);
  }

  bool to_second_mode_;
  bool looking_ = false, done_ = false;
  Mode mode_ = Mode::to_the_scene;
  KeysInTurn keys_;
  std::vector<bool> switches_;  // the keys to her (true) or to him, one a switch
  long hunt_from_ = -1, second_mode_at_ = -1, won_at_ = -1, closing_at_ = -1, way_on_at_ = -1;
  long unseen_from_ = -1, lured_at_ = -100000, walk_seen_from_ = -1, switch_asked_ = -1, shot_at_ = -1, away_from_ = -1;
  int blasts_ = 0;
};

}  // namespace demo_route
