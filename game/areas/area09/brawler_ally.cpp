// The ally beside the protagonist in the brawler fights: he keeps his distance from the boss,
// walks up to him on his own clock ("pimbrelbang"), summons a blow that hits the boss for 40, is
// thrown up by the boss's slam, and runs off to the left once the shaft's elevator is charged.

#include <cmath>

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/spawners.h"
#include "game/objects/move_states.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"

namespace {

using namespace brawler;
namespace E = alt::Effects;

// The attack clock: held at 130 while far, the run-up from 150, the summon at 300 (pose from
// 310), the blow at 450 (to 550), the rest from 580 (to -200).
enum class AllyStep : int { held = 130, ready = 150, summon = 300, pose = 310, blow = 450, after_blow = 550, rest = 580, rested = 600 };
// The clock is kept as a double, and a scoped enum does not convert by itself, so each comparison
// goes through this cast.
constexpr double at(AllyStep s) { return static_cast<double>(s); }
// From here the clock has 350 units to run before `ready`, which is the pause between two attacks.
constexpr double kRestart = -200;
// He backs away from the boss within 256, walks up from 300, and strikes within 300.
constexpr double kTooClose = 256, kReach = 300;
// Below the camera by more than this he only stands.
constexpr double kBelowCamera = 400;
constexpr double kProbeStep = 8;
// In units of `total_time`, so about nine sparkles per unit.
constexpr double kSparkleEvery = 0.111;
// Where he is gone when running off.
constexpr double kGoneX = -40;

double clock(GameFrame& f) { return get(f, Key::pimbrelbang); }
InstanceList& allies(GameFrame& f) { return f.instances(type_id::NPC); }

// The boss's character paired with the n-th selected ally.
FrameObject& boss_body(GameFrame& f, int n) { return *partner(f, type_id::N_Black2, n); }
// `n` must be the ally's place in the selection, since it picks the N_Black2 he is paired with.
// The distance is a straight line: 180 across and 240 down gives 300, exactly kReach.
double distance_to_boss(GameFrame& f, const FrameObject& a, int n) {
  const FrameObject& b = boss_body(f, n);
  return std::hypot(b.exact_x - a.exact_x, b.exact_y - a.exact_y);
}
void face_boss(GameFrame& f, FrameObject& a, int n) { value(a, N::direction) = sign(boss_body(f, n).exact_x - a.exact_x); }

// One grounded ally is enough. With nobody selected the answer is false, so pose() then changes
// nothing.
bool any_on_ground(GameFrame& f) {
  bool ground = false;
  for_each_selected(allies(f), [&](FrameObject& a) { ground = ground || value(a, N::air) == air_state::grounded; });
  return ground;
}

// Every N_Pimbrel shows `animation` from its start, unless it is one of `unless`, when an ally
// stands on the ground.
void pose(GameFrame& f, const char* animation, const char* unless = nullptr) {
  if (!any_on_ground(f)) return;
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    // An animation already playing is left alone; restarting it on each call would hold it at its
    // beginning.
    if (s.animation_is(animation) || (unless != nullptr && s.animation_is(unless))) return;
    show_from_start(s, animation);
  });
}
void rest_pose(GameFrame& f) { pose(f, "Action Idle"); }

void sparkles(GameFrame& f) {
  if (!f.state<Area09State>().ally_sparkle.due(f.total_time, kSparkleEvery)) return;
  const FrameObject& ally = *first_of(f, type_id::N_Pimbrel);
  const int dy = random_int(96);
  const int dx = random_int(48);
  // Shifting by 24 to the left centres the 48-wide spread on the ally, while `dy` only moves the
  // sparkle upwards from his position.
  Sprite& e = *make_effect(f, ally.exact_x - 24 + dx, ally.exact_y - dy, level_layer::sprites);
  e.force_frame(56);
  value(e, E::movedir) = -90;
  value(e, E::movespeed) = 100;
  value(e, E::subopacity) = 100;
  value(e, E::angle) = random_int(100) + 200;
  // The size is taken from the image, so the frame is forced first.
  e.set_width(static_cast<float>(0.75 * e.image_width()));
  e.set_height(static_cast<float>(0.75 * e.image_height()));
}

// Each selected ally takes a step along its facing; fn(ally, n) sees it there; it steps back.
template <class Fn>
void probe_step(GameFrame& f, Fn fn) {
  for_each_selected(allies(f), [&](FrameObject& a, int n) {
    const double x = a.exact_x;
    // The step follows the facing, so callers set the direction before probing.
    a.set_x(x + kProbeStep * value(a, N::direction));
    fn(a, n);
    // Back to the saved x: the probe only tests the place, and real movement comes from `moving`.
    a.set_x(x);
  });
}

// Two passes share `go`: a retreat within 256, then an approach from 300. Between the two neither
// applies and he stays put, which keeps him from jittering at a single limit. The caller has
// already cleared `moving`, so it is only set here when a pass finds room.
void keep_distance(GameFrame& f) {
  double go = 0;
  // The limit lies 64 inside the edge of the view: a view 640 wide gives 320 - 64 = 256 either
  // side of the camera.
  const double half_view = global_number(f, global_value::view_width) * 0.5 - 64;
  const double camera_x = first_of(f, type_id::Scroll)->exact_x;
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    int n = 0;
    // `n` counts the allies as the filter visits them, giving each his place before the selection
    // is narrowed.
    const int close = keep_selected(allies(f), [&](FrameObject& a) { return distance_to_boss(f, a, n++) <= kTooClose; });
    if (close > 0) {
      for_each_selected(allies(f), [&](FrameObject& a, int i) { value(a, N::direction) = -sign(boss_body(f, i).exact_x - a.exact_x); });
      go = 1;
      probe_step(f, [&](FrameObject& a, int i) {
        // A wall 8 ahead cancels the retreat, and he turns to the boss instead of pushing into it.
        if (overlaps_wall(f, a)) {
          go = 0;
          face_boss(f, a, i);
        }
        // In the second fight the edge of the view stops him as a wall does, so he cannot back out
        // of sight.
        if (second_fight(f) && std::abs(camera_x - a.exact_x) >= half_view) {
          go = 0;
          face_boss(f, a, i);
          value(a, N::moving) = 0;
        }
      });
    }
  }
  // Outside the guard's scope, so this reaches the caller's selection and not just the close
  // allies. A single blocked ally clears `go` for all of them.
  if (go == 1) for_each_selected(allies(f), [](FrameObject& a) { value(a, N::moving) = 1; });
  // Once `seedfull` is set he still backs off, but otherwise only faces the boss; the return below
  // skips the approach.
  if (has(f, Key::seedfull) && go == 0) for_each_selected(allies(f), [&](FrameObject& a, int i) { face_boss(f, a, i); });
  go = 0;
  if (has(f, Key::seedfull)) return;
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    int n = 0;
    if (keep_selected(allies(f), [&](FrameObject& a) { return distance_to_boss(f, a, n++) >= kReach; }) > 0) {
      for_each_selected(allies(f), [&](FrameObject& a, int i) { face_boss(f, a, i); });
      go = 1;
      probe_step(f, [&](FrameObject& a, int) {
        // A wall stops the walk but leaves him facing the boss.
        if (overlaps_wall(f, a)) go = 0;
      });
    }
  }
  if (go == 1) for_each_selected(allies(f), [](FrameObject& a) { value(a, N::moving) = 1; });
}

// fn on the selected allies that pass keep (keep(ally, n) with the ally's place in the selection).
template <class Keep, class Fn>
int with_allies(GameFrame& f, Keep keep, Fn fn) {
  // The narrowing lasts only for `fn`, which therefore sees just the allies that passed; it does
  // not run when none did.
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  int n = 0;
  const int kept = keep_selected(allies(f), [&](FrameObject& a) { return keep(a, n++); });
  if (kept > 0) fn();
  return kept;
}

// Moving the clock to 550 first leaves the 450 to 550 window, so each summon strikes once. The hit
// is placed at the boss's x but at the ally's height.
void blow(GameFrame& f) {
  set(f, Key::pimbrelbang, at(AllyStep::after_blow));
  const double bx = first_of(f, type_id::N_Black2)->exact_x, ay = first_of(f, type_id::N_Pimbrel)->exact_y;
  Sprite& r = *make_random(f, bx, ay, level_layer::back);
  value(r, alt::Randoms::type) = random_type::generator;
  value(r, alt::Randoms::value2) = 12;
  spawn_hitbox_call(f, "Collisions", bx, ay - 52, property_text({"HitEnemy,Damage,40,Width,128,Height,128"}), {type_id::NPC});
}

}  // namespace

namespace brawler {

// Runs the clock, then movement, then the attack, and the order matters. Within reach the clock
// goes from -200 to 150, jumps to 300, strikes at 450, jumps to 550 and returns to -200 at 580.
// Out of reach it loops between 130 and 150, ready to strike soon after he closes in.
void brawler_ally_fight(GameFrame& f) {
  const double camera_y = first_of(f, type_id::Scroll)->exact_y;
  add(f, Key::pimbrelbang, dt() * 60);
  if (clock(f) < at(AllyStep::summon)) {
    // `moving` still holds the previous call's decision here, so this has to come before it is
    // cleared below.
    const int still = for_each_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& a) { return value(a, N::moving) == 0; },
                                     [&](FrameObject& a, int n) { face_boss(f, a, n); });
    if (still > 0) pose(f, "Action Idle");
  }
  bool summoning = false;
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& o) { summoning = summoning || sprite_of(o).animation_is("Summon"); });
  if (summoning) sparkles(f);
  // Movement is decided afresh on each call. From 300 on keep_distance() is not reached, so he
  // stands still while summoning.
  for_each_selected(allies(f), [](FrameObject& a) { value(a, N::moving) = 0; });
  if (!behaviour_is(f, Behaviour::change_storey) && clock(f) < at(AllyStep::summon)) {
    with_allies(
        f, [&](FrameObject& a, int) { return value(a, N::air) == air_state::grounded && a.exact_y <= camera_y + kBelowCamera; },
        [&] { keep_distance(f); });
  }
  with_allies(
      f, [&](FrameObject& a, int) { return a.exact_y > camera_y + kBelowCamera; },
      [&] {
        for_each_selected(allies(f), [](FrameObject& a) { value(a, N::moving) = 0; });
        for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& o) { show_from_start(sprite_of(o), "Action Idle"); });
      });
  for_each_selected(allies(f), [](FrameObject& a) {
    if (value(a, N::air) == air_state::grounded) return;
    value(a, N::speed) = 0;
    value(a, N::maxfall) = 500;
  });
  // Matches only while the slam's clock reads exactly 300, its impact; at 301 nobody is thrown.
  // The negative speed sends him upwards.
  if (move_is(f, Move::slam) && get(f, Key::move2) == 300) {  // not a state: a clock
    for_each_selected(allies(f), [](FrameObject& a) { value(a, N::speed2) = -950; });
    for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& o) {
      show_from_start(sprite_of(o), "Fall");
      sprite_of(o).set_animation_speed(9);
    });
  }
  with_allies(
      f, [&](FrameObject& a, int n) { return distance_to_boss(f, a, n) > kReach; },
      [&] {
        // Too far when ready: back to 130, so he waits 20 units at a time instead of a whole
        // restart.
        if (clock(f) >= at(AllyStep::ready) && clock(f) < at(AllyStep::summon)) set(f, Key::pimbrelbang, at(AllyStep::held));
        // A summon is dropped if the boss gets out of reach, for example from 400 back to 130.
        // From 550 the blow has landed, so the clock runs on to its rest.
        if (clock(f) >= at(AllyStep::summon) && clock(f) < at(AllyStep::after_blow)) {
          set(f, Key::pimbrelbang, at(AllyStep::held));
          rest_pose(f);
        }
      });
  // The boss's recovery or grab also calls off a summon that has not struck yet, whatever the
  // distance.
  if (clock(f) >= at(AllyStep::summon) && clock(f) < at(AllyStep::after_blow) &&
      (move_is(f, Move::recovery) || move_is(f, Move::grabbed))) {
    set(f, Key::pimbrelbang, at(AllyStep::held));
    rest_pose(f);
  }
  with_allies(
      f, [&](FrameObject& a, int n) { return distance_to_boss(f, a, n) <= kReach; },
      [&] {
        bool airborne = false;
        for_each_selected(allies(f), [&](FrameObject& a) { airborne = airborne || value(a, N::air) != air_state::grounded; });
        // Being airborne near the boss costs the whole wait, even in mid-summon. It comes before
        // the next test, which -200 then fails.
        if (airborne) set(f, Key::pimbrelbang, kRestart);
        if (clock(f) >= at(AllyStep::ready) && clock(f) < at(AllyStep::summon)) set(f, Key::pimbrelbang, at(AllyStep::summon));
      });
  if (clock(f) >= at(AllyStep::summon)) {
    for_each_selected(allies(f), [&](FrameObject& a, int n) { face_boss(f, a, n); });
    // "Fall" is left playing, so the summon does not replace the pose the slam gave him.
    if (clock(f) >= at(AllyStep::pose)) pose(f, "Summon", "Fall");
  }
  if (clock(f) >= at(AllyStep::blow) && clock(f) < at(AllyStep::after_blow)) blow(f);
  // The window is 20 units wide, and the restart leaves it at once.
  if (clock(f) >= at(AllyStep::rest) && clock(f) < at(AllyStep::rested)) {
    set(f, Key::pimbrelbang, kRestart);
    rest_pose(f);
  }
}

void brawler_ally_exit(GameFrame& f) {
  // An ally in the air keeps his motion and starts running only after landing.
  for_each_selected(allies(f), [](FrameObject& a) {
    if (value(a, N::air) != air_state::grounded) return;
    value(a, N::moving) = 1;
    value(a, N::direction) = -1;
  });
  for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& o) {
    if (!sprite_of(o).animation_is("Run")) show_from_start(sprite_of(o), "Run");
  });
  // Only the NPC is destroyed here, once it is 40 past the left edge at x 0; N_Pimbrel is not
  // touched.
  for_each_selected(allies(f), [](FrameObject& a) {
    if (a.exact_x <= kGoneX) a.destroy();
  });
}

}  // namespace brawler
