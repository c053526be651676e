#pragma once
// The island town's fight (vesh 5+) as a player fights it, through the lockstep channel: he looks
// at the two soldiers and the two shield soldiers the view shows, takes on the nearest one still
// standing (a beaten one lies where its flip backward landed: its "Flip" pose), the soldiers
// first, and swings the wrench at it. A soldier is hit from a step away, facing it; a shield
// soldier keeps its shield toward him, so he comes up close, where the wrench's forward blow lands
// past its middle, on its back, but no closer than its shield's edge, which hurts him when he
// stands within 32 px of its middle: from there he steps back out. Nothing here reads a hidden
// value: the places, poses and facings of what is drawn, and his own place.

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

// A town soldier's body as the screen shows it: standing, or lying beaten after its flip.
inline bool town_soldier_stands(const ShownSprite& s) { return s.animation != "Flip"; }


class TownFighter {
 public:
  // The reach he swings from: a soldier's box is hit from a step away; a shield soldier only past
  // its middle (the forward blow lands 45 px ahead of him), from outside its shield's edge, which
  // he backs out of until he stands some way inside the band again. The last way up to a shield
  // soldier he creeps, letting go while he still slides faster than a slow step, so that he stops
  // inside that band.
  static constexpr double kSoldierReach = 95, kShieldReach = 44, kShieldEdge = 38, kShieldBackTo = 41, kCreepFrom = 140;
  // Where the shield's edge hurts him: within 32 px of its middle. Backed against one of the
  // town's end walls inside the edge's band, he cannot step out; there he turns to it with a
  // tap and swings from where he stands, still clear of the hurt.
  static constexpr double kShieldHurts = 32;
  // Backing slower than this (px a pass) for kCorneredAfter passes, he is held against the wall.
  static constexpr double kHeld = 0.25;
  static constexpr long kCorneredAfter = 6;
  static constexpr double kCreepSpeed = 1.5;
  // A shield soldier's step ("Skip") carries it 64 px toward him: he backs out of its way, and
  // does not swing into it.
  static constexpr double kShieldStep = 64;
  // A swing every 9 passes (Z down for 3), as fast as the wrench comes round again.
  static constexpr long kSwingEvery = 9, kSwingHeld = 3;

  static void look(Hands& h) {
    for (int type : {type_id::N_Soldier, type_id::N_Shielder, type_id::Tavik}) h.look(type);
  }

  // One answer in the fight, from what the view shows; false when no one stands in the view (he
  // then walks on right, where the town's second screen lies).
  bool fight(const Screen& s, Hands& h) {
    const ShownSprite* target = nearest_standing(s, type_id::N_Soldier);
    bool shield = false;
    if (target == nullptr) {
      target = nearest_standing(s, type_id::N_Shielder);
      shield = target != nullptr;
    }
    if (target == nullptr) {
      h.walk(kRight);
      return false;
    }
    const double speed = std::abs(s.x() - last_x_) / static_cast<double>(std::max(1L, s.pass() - last_pass_));
    last_x_ = s.x();
    last_pass_ = s.pass();
    const double off = target->x - s.x();
    const bool want_left = off < 0, in_reach = std::abs(off) <= (shield ? kShieldReach : kSoldierReach);
    const bool stepping_at_him = shield && target->animation == "Skip" && std::abs(off) < kShieldEdge + kShieldStep;
    backing_ = stepping_at_him || (shield && std::abs(off) < (backing_ ? kShieldBackTo : kShieldEdge));
    if (!backing_ || speed > kHeld) {
      cornered_from_ = -1;
    } else if (cornered_from_ < 0) {
      cornered_from_ = s.pass();
    }
    if (cornered_from_ >= 0 && s.pass() - cornered_from_ >= kCorneredAfter && std::abs(off) > kShieldHurts) {
      if (want_left != s.faces_left()) {
        h.walk(0);
        h.tap(want_left ? kLeft : kRight, 1);
      } else if (s.pass() - swung_at_ >= kSwingEvery) {
        h.walk(0);
        h.tap(kWrench, kSwingHeld);
        swung_at_ = s.pass();
      }
      return true;
    }
    if (backing_) {
      h.walk(want_left ? kRight : kLeft);
    } else if (!in_reach || want_left != s.faces_left()) {
      const bool creep = shield && std::abs(off) < kCreepFrom;
      h.walk(creep && (stepped_ || speed > kCreepSpeed) ? 0 : (want_left ? kLeft : kRight));
      stepped_ = creep && !stepped_;
    } else {
      h.walk(0);
    }
    if (in_reach && !backing_ && s.pass() - swung_at_ >= kSwingEvery) {
      h.tap(kWrench, kSwingHeld);
      swung_at_ = s.pass();
    }
    return true;
  }

 private:
  const ShownSprite* nearest_standing(const Screen& s, int type) {
    seen_ = s.sprites(type);
    const ShownSprite* best = nullptr;
    for (const ShownSprite& one : seen_) {
      if (!town_soldier_stands(one)) continue;
      if (best == nullptr || std::abs(one.x - s.x()) < std::abs(best->x - s.x())) best = &one;
    }
    if (best == nullptr) return nullptr;
    kept_ = *best;
    return &kept_;
  }
  std::vector<ShownSprite> seen_;
  ShownSprite kept_;
  long swung_at_ = -100, cornered_from_ = -1;
  bool backing_ = false, stepped_ = false;
  double last_x_ = 0;
  long last_pass_ = 0;
};

// Whether the protagonist is his own again after the laboratory's hand-over: no scene's bars are
// drawn and he no longer holds the item up, and has been so for a few passes (between the ceremony
// and the scene after it there is a pass or two of neither).
class HandedBack {
 public:
  static constexpr long kFor = 20;
  bool check(const Screen& s) {
    if (s.in_scene() || s.pose() == "Item") {
      since_ = -1;
      return false;
    }
    if (since_ < 0) since_ = s.pass();
    return s.pass() - since_ >= kFor;
  }

 private:
  long since_ = -1;
};

}  // namespace demo_route
