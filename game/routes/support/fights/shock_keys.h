#pragma once
// The shock machine's room (vesh 29+) as a player fights it, through the lockstep channel: the
// walk-in, the floor tiles and the drum's bolt, the levers from their planks, bombs thrown up at
// the pilot while the machine stands aside, and the second stage's shots. Shared by the route runs
// that start the fight (game/routes/start_points_test.cpp) and those that win it, from the start
// point (game/routes/shock_machine_won_test.cpp) and from a new game's walk
// (game/routes/shock_machine_walk_test.cpp).
//
// What the player looks at: the flash tiles (the room's props of animation "5": frame 1 dark,
// frame 2 lit), the sparks (effects of frames 68 to 70) that crackle round the machine's core
// while a shock runs, the pilot (N_Controller) whose place shows where the machine stands, the
// drifters of the second stage (their bodies, FirstAreaEnemyBody), his own figure's facing, the
// boss bar and the chosen bullet on the HUD. The levers' order, the left one for the first shock
// and the right one for the next, is the room's, as its row says. The room's readers, the start
// point's keys, and what the fighter keeps of its fight are shock_room.h's.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/fights/shock_room.h"
#include "game/routes/support/play/slot_runs.h"

namespace demo_route {

class ShockFighter : public LivePlayer, public ShockFightRecord {
 public:
  // The room's places: the drum and its bolt, the levers over their planks, the walk-in's end.
  static constexpr int kDrumX = 1280, kBoltX = 1240, kWalkInX = 960, kPlankY = 392, kFloorY = 560;
  static constexpr int kLeftLeverX = 758, kRightLeverX = 1802, kRunUp = 150, kTileReach = 60;
  // How far from the pilot's home the machine counts as aside.
  static constexpr double kAsideFrom = 100;
  static constexpr long kBombEvery = 34, kShotEvery = 6, kSwingEvery = 25, kBoltEvery = 30;

  // The hall's save statue, between its doors 19 and 20.
  static constexpr int kStatueX = 280;

  // `from`: the pass the point's keys (or the walk's) hand over; with `first_stage_only` the
  // player stops once the first stage is broken; with `save_first`, Down at the hall's statue
  // before the walk in (its page closed with Z, the page's Back).
  ShockFighter(long from, bool first_stage_only, bool save_first = false)
      : from_(from), first_stage_only_(first_stage_only), save_first_(save_first) {}

  const Tries& tries() const { return tries_; }
  double lowest_health() const { return lowest_; }
  // How long the machine stood aside in the shock of the first hit, from the lever's slide to home.
  long aside_for() const { return aside_for_; }

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      for (int type : {type_id::Effects, type_id::RoomProp, type_id::N_Controller, type_id::Tavik, type_id::FirstAreaEnemyBody}) {
        h.look(type);
      }
      looking_ = true;
      return h.wait(3);
    }
    if (tries_.on_death_screen(s, h)) {
      died_ = true;
      return tries_.out_of_tries() ? h.finish() : h.wait(5);
    }
    if (!s.in_play()) return h.wait(2);
    if (died_) {
      // Try Again: the room from its checkpoint, the fight from its start.
      died_ = false;
      hits_ = 0;
      phase_ = ShockPhase::walk_in;
    }
    lowest_ = std::min(lowest_, s.health());
    if (s.boss_bar() >= 0 && !moments_.count("fight")) moment("fight", s, h);
    // A report every 10 passes of the second stage, for the checks.
    if (phase_ == ShockPhase::second && every(reported_at_, 10, s)) h.report();
    // Home again after the first hit's slide: the machine back in the middle.
    if (moments_.count("first_hit") && !moments_.count("slid_home") && shock_room::pilot_x(s) >= 0 && std::abs(shock_room::pilot_x(s) - shock_room::kHomeX) <= 3) {
      moment("slid_home", s, h);
      aside_for_ = s.pass() - slid_at_;
    }
    step(s, h);
    h.wait(2);
  }

 private:
  // Whether the machine stands aside: its pilot seen away from home, or, out of the view, last seen
  // so.
  bool aside(const Screen& s) {
    const double x = shock_room::pilot_x(s);
    if (x >= 0) last_pilot_x_ = x;
    return std::abs(last_pilot_x_ - shock_room::kHomeX) > kAsideFrom;
  }

  void step(const Screen& s, Hands& h) {
    switch (phase_) {
      case ShockPhase::walk_in:
        if (save_first_ && !moments_.count("statue_page")) return save_at_the_statue(s, h);
        if (s.page() == 15) {
          if (every(pressed_at_, 20, s)) h.tap(kWrench);  // the page's Back, once its pieces are in
          return;
        }
        if (s.in_scene()) return h.walk(0);
        if (s.boss_bar() < 0 && s.x() < kWalkInX) return h.walk(kRight);
        h.walk(0);
        return go(ShockPhase::tile, s);
      case ShockPhase::tile:
        return light_a_tile(s, h);
      case ShockPhase::bolt:
        if (shock_room::sparks(s)) return go(ShockPhase::lever, s);
        if (since(s) > 600) return go(ShockPhase::tile, s);
        if (!walk_to(s, h, kBoltX, 8)) return;
        if (s.faces_left()) return h.tap(kRight, 1);
        if (every(swung_at_, kBoltEvery, s)) h.tap(kWrench);
        return;
      case ShockPhase::lever:
        return flip_the_lever(s, h);
      case ShockPhase::bombs:
        return bomb_the_pilot(s, h);
      case ShockPhase::second:
        return second_stage(s, h);
      case ShockPhase::done:
        return finish_up(s, h);
    }
  }

  // To the statue, Down there: it saves the checkpoint and opens its page.
  void save_at_the_statue(const Screen& s, Hands& h) {
    if (s.page() == 15) return moment("statue_page", s, h);
    if (!walk_to(s, h, kStatueX, 12) || s.pass() - pressed_at_ < 60) return;
    h.tap(kDown);
    pressed_at_ = s.pass();
  }

  // The nearer dark tile, from a step beside it on the drum's side, faced and swung at until lit.
  void light_a_tile(const Screen& s, Hands& h) {
    const ShownSprite* tile = nullptr;
    const std::vector<ShownSprite> props = s.sprites(type_id::RoomProp);
    for (const ShownSprite& p : props) {
      if (p.animation != "5" || p.frame != 1) continue;
      if (tile == nullptr || std::abs(p.x - s.x()) < std::abs(tile->x - s.x())) tile = &p;
    }
    if (tile == nullptr) return go(ShockPhase::bolt, s);
    const int side = tile->x < kDrumX ? 1 : -1;
    if (!walk_to(s, h, tile->x + kTileReach * side, 10)) return;
    if (s.faces_left() != (side > 0)) return h.tap(side > 0 ? kLeft : kRight, 1);
    if (every(swung_at_, kSwingEvery, s)) h.tap(kWrench);
  }

  // During the shock: a running jump from beside the lever's plank onto it, a swing at the lever
  // above; the machine slides aside.
  void flip_the_lever(const Screen& s, Hands& h) {
    if (aside(s)) {
      moment(hits_ == 0 ? "left_lever" : "right_lever", s, h);
      slid_at_ = s.pass();
      last_bar_ = s.boss_bar();
      return go(ShockPhase::bombs, s);
    }
    if (!shock_room::sparks(s) && since(s) > 120) return go(ShockPhase::tile, s);
    const int lever = hits_ % 2 == 0 ? kLeftLeverX : kRightLeverX;
    const int toward = lever < kDrumX ? kLeft : kRight;
    if (std::abs(s.y() - kPlankY) <= 2) {
      walk_to(s, h, lever, 6);
      if (every(swung_at_, 20, s)) h.tap(kWrench);
      return;
    }
    if (s.pass() - jumped_at_ < 70) {
      h.walk(std::abs(s.x() - lever) < 24 ? 0 : toward);
      return;
    }
    const int run_up = lever + (toward == kLeft ? kRunUp : -kRunUp);
    if (walk_to(s, h, run_up, 10) && s.y() == kFloorY) {
      h.walk(toward);
      h.release(kJump);
      h.tap(kJump, 40);
      jumped_at_ = s.pass();
    }
  }

  // Bombs chosen (V), under the pilot, Up held and a bomb thrown every 34 passes while the machine
  // stands aside; a hit takes 250 off the bar. Back home, the next shock; the bar at 1000, the
  // machine falls apart.
  void bomb_the_pilot(const Screen& s, Hands& h) {
    const double bar = s.boss_bar();
    if (bar >= 0 && last_bar_ >= 0 && bar < last_bar_) {
      if (!moments_.count("first_hit")) {
        moment("first_hit", s, h);
      } else if (bar <= 1000) {
        moment("second_hit", s, h);
      }
      ++hits_;
    }
    last_bar_ = bar;
    if (bar >= 0 && bar <= 1000) {
      h.release(kUp);
      if (first_stage_only_) {
        go(ShockPhase::done, s);
        return;
      }
      return go(ShockPhase::second, s);
    }
    if (!aside(s)) {
      h.release(kUp);
      return go(ShockPhase::tile, s);
    }
    if (s.bullet() != 2) {
      h.release(kUp);
      if (every(chose_at_, 30, s)) h.tap(SDLK_v);
      return;
    }
    if (!walk_to(s, h, last_pilot_x_, 10)) return h.release(kUp);
    h.press(kUp);
    if (every(shot_at_, kBombEvery, s)) h.tap(kShoot, 10);
  }

  // The standard shot chosen again (V); under the pilot, Up held and C over and over; a drifter
  // within reach that comes low is faced and shot.
  void second_stage(const Screen& s, Hands& h) {
    if (!moments_.count("second_stage")) moment("second_stage", s, h);
    if (s.boss_bar() <= 0) {
      moment("pilot_beaten", s, h);
      h.release(kUp);
      h.walk(0);
      return go(ShockPhase::done, s);
    }
    if (s.bullet() != 1) {
      h.release(kUp);
      if (every(chose_at_, 30, s)) h.tap(SDLK_v);
      return;
    }
    const ShownSprite* low = nullptr;
    const std::vector<ShownSprite> drifters = s.sprites(type_id::FirstAreaEnemyBody);
    for (const ShownSprite& d : drifters) {
      if (std::abs(d.x - s.x()) >= 160 || d.y <= s.y() - 130) continue;
      if (low == nullptr || std::abs(d.x - s.x()) < std::abs(low->x - s.x())) low = &d;
    }
    if (low != nullptr) {
      h.release(kUp);
      const bool left = low->x < s.x();
      h.walk(s.faces_left() != left ? (left ? kLeft : kRight) : 0);
      if (every(shot_at_, kShotEvery, s)) h.tap(kShoot);
      return;
    }
    const double x = shock_room::pilot_x(s);
    if (x < 0) return;
    if (!walk_to(s, h, x, 12)) return h.release(kUp);
    h.press(kUp);
    if (every(shot_at_, kShotEvery, s)) h.tap(kShoot);
  }

  // Done: the closing scene (a scene holds him), then free to walk again (the won fight's last
  // stops).
  void finish_up(const Screen& s, Hands& h) {
    h.walk(0);
    if (first_stage_only_) {
      if (since(s) < 300) return;
      if (!moments_.count("broken")) moment("broken", s, h);
      if (since(s) > 310) h.finish();
      return;
    }
    if (!moments_.count("closing_scene")) {
      if (s.in_scene()) moment("closing_scene", s, h);
      return;
    }
    if (!moments_.count("after")) {
      if (s.in_scene()) return;
      if (free_from_ < 0) free_from_ = s.pass();
      if (s.pass() - free_from_ < 30) return;
      moment("after", s, h);
      h.report();
      h.dump_state();
      return;
    }
    const long t = s.pass() - moments_.at("after");
    if (t < 62) return h.walk(kLeft);
    if (!moments_.count("walks")) moment("walks", s, h);
    if (t >= 72) h.finish();
  }

  long from_;
  bool first_stage_only_, save_first_;
  bool looking_ = false, died_ = false;
  Tries tries_;
  int hits_ = 0;
  long slid_at_ = -1, aside_for_ = -1, free_from_ = -1;
  double last_bar_ = 1e9, lowest_ = 100, last_pilot_x_ = shock_room::kHomeX;
  long swung_at_ = -100, shot_at_ = -100, chose_at_ = -100, jumped_at_ = -100, reported_at_ = -100, pressed_at_ = -100;
};

}  // namespace demo_route
