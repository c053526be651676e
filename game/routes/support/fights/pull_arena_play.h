#pragma once
// The pull arena (wood 24+) played as a player plays it, with the companion: what the screen shows
// of the creature (its core, type N_Controller, out of the ground or under it), of her aim (the
// line of crawling dots) and of the prop blast (the ring of light round the swollen tile), and the
// keys that answer it. The runs of pull_arena_floor_test.cpp and pull_arena_won_test.cpp share it.

#include <cmath>
#include <optional>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

// The companion's aim line: dots at frame 124 of the Effects, 56 px above her feet, crawling out
// along the aim. The angle (degrees, the room's y downwards) from her to the farthest dot shown.
inline std::optional<double> pull_aim_angle(const Screen& s) {
  constexpr int kAimDotFrame = 124;
  constexpr double kDotAboveFeet = 56;
  std::optional<double> angle;
  double farthest = 0;
  for (const ShownSprite& dot : s.sprites(type_id::Effects)) {
    if (dot.animation != "Default" || dot.frame != kAimDotFrame) continue;
    const double dx = dot.x - s.x(), dy = dot.y - (s.y() - kDotAboveFeet);
    if (dx * dx + dy * dy <= farthest) continue;
    farthest = dx * dx + dy * dy;
    angle = std::atan2(dy, dx) * 180 / M_PI;
  }
  return angle;
}

// The prop blast's ring of light (the Effects' "Default2" at frame 27), drawn round the swollen
// tile from the moment a swing there can turn the blast; its x, none while no ring shows.
inline std::optional<double> pull_blast_ring_x(const Screen& s) {
  constexpr int kRingFrame = 27;
  for (const ShownSprite& e : s.sprites(type_id::Effects)) {
    if (e.animation == "Default2" && e.frame == kRingFrame) return e.x;
  }
  return std::nullopt;
}

// The companion's play. While the creature is under the ground she walks to and fro on the
// arena's left side (x 600 to 1000), so that the mound that follows her bursts behind her and the
// mounds that meet at the middle miss her. Once its core is up out of the ground (above y 400) she
// faces it, starts the aim with Up held (just short of straight up), steers the dots onto it with
// Up or Down and fires (C); the core hangs a while at the top of each rise. Once the ring of the
// prop blast shows round the swollen tile she walks to it and swings (Z): the swing lands about
// half a second after the key, and the creature erupts 480 px towards the arena's middle, where
// she shoots it. A death's Try Again (three tries) starts the fight again from the point.
class PullArenaPlayer : public LivePlayer {
 public:
  // Passes of shooting after the fight's start, then the player is done (0: until the win).
  explicit PullArenaPlayer(long shoot_for = 0) : shoot_for_(shoot_for) {}

  void play(const Screen& s, Hands& h) override {
    if (!looking_) {
      h.look(type_id::N_Controller);
      h.look(type_id::Effects);
      looking_ = true;
    }
    if (fight_from_ >= 0 && tries.on_death_screen(s, h)) {
      mode_ = Mode::patrol;
      return h.wait(5);
    }
    if (tries.out_of_tries() || done_) return h.finish();
    if (out_at_ >= 0 && s.in_play() && s.room() == "wood 22+") {
      h.stop("pull_win_out");
      done_ = true;
      return h.wait(5);
    }
    if (!s.in_play() || s.room() != "wood 24+") return h.wait(5);
    if (fight_from_ < 0 || s.pass() < fight_from_) {
      // The walk-in scene: on once it has let her go with the creature's bar up.
      if (s.boss_bar() > 0 && !s.in_scene()) {
        fight_from_ = s.pass();
        h.stop("pull_fight");
      }
      return h.wait(2);
    }
    if (shoot_for_ > 0 && s.pass() >= fight_from_ + shoot_for_) {
      h.stop("pull_shot");
      done_ = true;
      return h.wait(5);
    }
    if (s.boss_bar() < 0) return after_the_fight(s, h);
    fight(s, h);
  }

  Tries tries;
  long fight_from() const { return fight_from_; }
  long beaten_at() const { return beaten_at_; }
  long out_at() const { return out_at_; }
  int eruptions() const { return eruptions_; }

 private:
  enum class Mode { patrol, face, start_aim, aim, fired, to_the_ring, swung };

  // The creature's core, when it is drawn.
  static std::optional<ShownSprite> core(const Screen& s) {
    const std::vector<ShownSprite> shown = s.sprites(type_id::N_Controller);
    if (shown.empty()) return std::nullopt;
    return shown.front();
  }

  void fight(const Screen& s, Hands& h) {
    constexpr double kUpOutOfTheGround = 400, kPatrolLeft = 600, kPatrolRight = 1000;
    const std::optional<ShownSprite> c = core(s);
    const bool up = c && c->y < kUpOutOfTheGround;
    const std::optional<double> ring = pull_blast_ring_x(s);
    if (ring && (mode_ == Mode::patrol || mode_ == Mode::to_the_ring)) {
      mode_ = Mode::to_the_ring;
      if (!walk_to(s, h, *ring, 6)) return h.wait(1);
      h.tap(kWrench);
      mode_ = Mode::swung;
      swung_at_ = s.pass();
      return h.wait(1);
    }
    switch (mode_) {
      case Mode::swung:
        // The swing winds up and lands; once the creature has erupted it is shot as it hangs.
        if (up) {
          ++eruptions_;
          if (eruptions_ == 1) h.stop("pull_erupted");
          mode_ = Mode::patrol;
        } else if (s.pass() > swung_at_ + 90) {
          mode_ = Mode::patrol;
        }
        return h.wait(1);
      case Mode::patrol:
        if (up) {
          h.release(kLeft);
          h.release(kRight);
          facing_right_ = c->x >= s.x();
          h.tap(facing_right_ ? kRight : kLeft, 1);
          mode_ = Mode::face;
          return h.wait(1);
        }
        if (s.x() <= kPatrolLeft) patrol_right_ = true;
        if (s.x() >= kPatrolRight) patrol_right_ = false;
        h.release(patrol_right_ ? kLeft : kRight);
        h.press(patrol_right_ ? kRight : kLeft);
        return h.wait(2);
      case Mode::face:
        h.press(kUp);
        h.tap(kShoot);
        mode_ = Mode::start_aim;
        return h.wait(2);
      case Mode::start_aim:
        h.release(kUp);
        mode_ = Mode::aim;
        aim_from_ = s.pass();
        return h.wait(1);
      case Mode::aim: {
        const std::optional<double> aim = pull_aim_angle(s);
        constexpr double kMuzzleAboveFeet = 48, kOnIt = 3;
        constexpr long kAimAtMost = 120;
        if (!aim || !c || c->y > kUpOutOfTheGround + 20 || s.pass() > aim_from_ + kAimAtMost) {
          // Gone back under the ground (or no aim): the stance is let go with a swing's key.
          h.release(kUp);
          h.release(kDown);
          h.tap(kWrench);
          return fired(s, h);
        }
        const double want = std::atan2(c->y - (s.y() - kMuzzleAboveFeet), c->x - s.x()) * 180 / M_PI;
        const double off = std::remainder(want - *aim, 360.0);
        if (std::abs(off) < kOnIt) {
          h.release(kUp);
          h.release(kDown);
          h.tap(kShoot);
          if (++shots_ == 1) h.stop("pull_first_shot");
          return fired(s, h);
        }
        // Down turns the aim clockwise facing right and anticlockwise facing left.
        const int key = (off > 0) == facing_right_ ? kDown : kUp;
        h.release(key == kDown ? kUp : kDown);
        h.press(key);
        return h.wait(1);
      }
      case Mode::fired:
        if (s.pass() > fired_at_ + 25) mode_ = Mode::patrol;
        return h.wait(1);
      case Mode::to_the_ring:
        mode_ = Mode::patrol;
        return h.wait(1);
    }
  }

  void fired(const Screen& s, Hands& h) {
    mode_ = Mode::fired;
    fired_at_ = s.pass();
    h.wait(1);
  }

  // The defeat's closing scene, then the walls down: out through the door at x 2400 into 22+.
  void after_the_fight(const Screen& s, Hands& h) {
    constexpr double kDoor = 2400;
    if (beaten_at_ < 0) {
      beaten_at_ = s.pass();
      h.release_all();
      h.stop("pull_win_beaten");
      return h.wait(60);
    }
    if (s.in_scene()) return h.wait(10);
    if (out_at_ >= 0) return h.wait(5);
    if (!walk_to(s, h, kDoor, 8)) return h.wait(1);
    h.tap(kDown, 4);
    out_at_ = s.pass();
    h.wait(200);
  }

  long shoot_for_;
  bool looking_ = false, done_ = false;
  long fight_from_ = -1, beaten_at_ = -1, out_at_ = -1;
  Mode mode_ = Mode::patrol;
  bool facing_right_ = true, patrol_right_ = false;
  long aim_from_ = 0, fired_at_ = 0, swung_at_ = 0;
  int shots_ = 0, eruptions_ = 0;
};

}  // namespace demo_route
