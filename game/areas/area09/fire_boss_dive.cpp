// Move 5, Dive: the fire boss shoots up out of the screen, hovers above the protagonist, dives,
// blasts fire at y 256 and bounces back up; twice. The third time he hovers where he is, steers
// the floor flames toward the middle of his two blasts and comes down on the side marker of the
// side he started from. The arrival scene starts this move at its hover, as his entrance.

#include <cmath>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace fire_boss {

namespace {

namespace N = alt::NPC;

// "me-move2": from `landed` on it counts ticks until `end`.
enum class DiveStep : int { take_off = 0, rising = 1, hover_and_fall = 2, landing = 3, landed = 4, end = 15 };

// Speeds are in pixels per second. From a floor at y 624 the rise to -34 covers 658 px in about
// 0.41 s; the final fall runs at 800 + 200 = 1000 px/s.
constexpr double kRiseSpeed = 1600, kTop = -34, kDiveFallSpeed = 800, kFinalFallExtra = 200;
// move3 gains 60 a second, so 80 is about 1.33 s of hovering. On the third dive it gains only 30
// net: the hover lasts about 2.67 s and steering may begin after about 0.53 s.
constexpr double kBlastY = 256, kHoverTicks = 80, kSteerAfter = 16;
constexpr int kFlipFallFrame = 13;

// Exact comparison works for the early steps because they are set as whole numbers. From landed
// on, move2 grows by fractions, so the later tests use >=.
bool step_is(GameFrame& f, DiveStep s) { return get(f, Key::move2) == static_cast<int>(s); }
void set_step(GameFrame& f, DiveStep s) { set(f, Key::move2, static_cast<int>(s)); }
// move4 counts the blasts: at 0 and 1 the fall ends in a blast, at 2 it goes down to the floor.
bool third_dive(GameFrame& f) { return get(f, Key::move4) >= 2; }
void rise_pose(GameFrame& f) {
  each_body(f, [](Sprite& b) {
    b.set_animation("Up");
    b.restart_animation();
  });
}

// Stores what the last fall needs: wasy is the floor he returns to, gox the side he left from
// (center 1280, start at 1500: gox is 1). A start at the hover skips this step, so both keys must
// then come from elsewhere.
void take_off(GameFrame& f) {
  set_step(f, DiveStep::rising);
  set(f, Key::trail, 1);
  FrameObject& n = boss_box(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  set(f, Key::gox, sign(n.exact_x - get(f, Key::center)));
  shake_view(f, 15);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,20");
  boss_sound(f, sound_id::pillar_start, 1.2, -6);
  boss_sound(f, sound_id::big_explosion, 0.7, -7);
  rise_pose(f);
}

void rise(GameFrame& f) {
  each_box(f, [](FrameObject& n) { value(n, N::y) -= kRiseSpeed * dt(); });
  // The clamp removes the overshoot, so the hover height does not depend on the frame rate: at 60
  // passes a second a step from -20 would end near -46.7 and is put back to -34.
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::y) <= kTop; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& n) { value(n, N::y) = kTop; });
              set_step(f, DiveStep::hover_and_fall);
            });
}

void fire_boss_dive_flame_target(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  InstanceList& effects = f.instances(type_id::Effects);
  const int kept = keep_selected(effects, [](FrameObject& e) {
    return !e.is_destroyed() && value(e, alt::Effects::type) == effect_kind::light_pillar;
  });
  // move6 is 0 until the first blast and again after steering, so the flames are steered once.
  // While no flame is up it stays set, and the next pass tries again.
  if (kept == 0 || get(f, Key::move6) == 0 || get(f, Key::move3) <= kSteerAfter) return;
  const double first = get(f, Key::move6);
  InstanceList& boxes = f.instances(type_id::NPC);
  // On the third hover he stays at the second blast's x. Blasts at 1000 and 1400 give the target
  // 1200: a flame at 1000 gets direction 1, one at 1400 gets -1.
  for_each_selected(effects, [&](FrameObject& e, int i) {
    value(e, alt::Effects::variable5) = sign(std::abs(first + boxes.paired(i)->exact_x) * 0.5 - e.exact_x);
  });
  for_each_selected(effects, [&](FrameObject& e, int i) {
    value(e, alt::Effects::variable6) = (first + boxes.paired(i)->exact_x) * 0.5;
  });
  set(f, Key::move6, 0);
}

// Goes back to rising, which fire_boss_dive has already tested in this pass, so the new climb
// starts on the next one. move3 restarts at 0 for the next hover.
void blast(GameFrame& f, InstanceList& kept) {
  set_step(f, DiveStep::rising);
  set(f, Key::move3, 0);
  add(f, Key::move4, 1);
  for_each_selected(kept, [](FrameObject& n) { value(n, N::y) = kBlastY; });
  // The sprite is moved along with the stored y because the effects below are placed from its
  // exact position in this same pass.
  for_each_selected(kept, [](FrameObject& n) { n.set_y(kBlastY); });
  FrameObject& n = boss_box(f);
  boss_random(f, "Back", n.exact_x, n.exact_y, "#Value2,15,#Value1,6,!String,Explosion 1,#Value8,600,#Value9,1200,#Grey,16");
  const BoxMiddle m = box_middle(f);
  boss_random(f, "Sprites", m.x, m.y, "#Value2,1,#Value3,90,#Value4,500,#Value5,160,#Value11,0.35");
  boss_effect(f, "Front", n.exact_x, n.exact_y + 8, "#Type,-982,AnimFrame,12,Width,24,Height,24,#MoveSpeed,1400,#MoveDir,90");
  boss_sound(f, sound_id::pillar_start, 1.5, -4);
  boss_sound(f, sound_id::rocket_blast, 0.9, 4);
  rise_pose(f);
  // Keeps the first blast's x only; the second one finds move6 set and leaves it for the steering.
  if (get(f, Key::move6) == 0) set(f, Key::move6, n.exact_x);
}

void fire_boss_dive_fall(GameFrame& f) {
  if (third_dive(f)) {
    SelectionGuard guard(f, type_id::Gadget, SelectionStart::select_all);
    InstanceList& markers = f.instances(type_id::Gadget);
    const double side = get(f, Key::gox);
    const int kept = keep_selected(markers, [&](FrameObject& g) {
      return is_side_marker(g) && value(g, alt::Gadget::value10) == side;
    });
    // Without a marker for his side he still comes down, at the plain 800 px/s and at his own x.
    if (kept > 0) {
      each_box(f, [&](FrameObject& n, int i) { value(n, N::x) = markers.paired(i)->exact_x; });
      each_box(f, [](FrameObject& n) { value(n, N::y) += kFinalFallExtra * dt(); });
    }
  }
  const double floor_y = get(f, Key::wasy);
  with_kept(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& n) { return value(n, N::y) >= floor_y; },
            [&](InstanceList& list) {
              set_step(f, DiveStep::landing);
              set(f, Key::move3, 0);
              for_each_selected(list, [&](FrameObject& n) { value(n, N::y) = floor_y; });
            });
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  InstanceList& boxes = f.instances(type_id::NPC);
  // Tested after the floor, so if one long pass crosses both heights before the third dive, the
  // blast's step and y replace the landing's.
  if (keep_selected(boxes, [](FrameObject& n) { return value(n, N::y) >= kBlastY; }) > 0 && !third_dive(f)) {
    blast(f, boxes);
  }
}

void fire_boss_dive_hover(GameFrame& f) {
  if (third_dive(f)) {
    add(f, Key::move3, -dt() * 30);
    fire_boss_dive_flame_target(f);
  }
  // He follows the protagonist only until the clock reaches 80; from then on his x is fixed and
  // the dive can be sidestepped.
  if (!third_dive(f) && get(f, Key::move3) < kHoverTicks) {
    FrameObject* mother = first_of(f, type_id::Mother);
    const double x = mother != nullptr ? mother->exact_x : 0;
    each_box(f, [&](FrameObject& n) { value(n, N::x) = x; });
  }
  if (get(f, Key::move3) >= kHoverTicks) {
    each_box(f, [](FrameObject& n) { value(n, N::y) += kDiveFallSpeed * dt(); });
    each_body(f, [](Sprite& b) {
      b.set_animation("Backflip");
      b.force_frame(kFlipFallFrame);
      b.stop_animation();
    });
    fire_boss_dive_fall(f);
  }
}

void land(GameFrame& f) {
  set_step(f, DiveStep::landed);
  heavy_landing(f);
}

}  // namespace

// The steps are tested in order without else, so one pass can run several: take-off already moves
// him up, and reaching the top starts the hover clock at once.
void fire_boss_dive(GameFrame& f) {
  if (step_is(f, DiveStep::take_off)) take_off(f);
  if (step_is(f, DiveStep::rising)) rise(f);
  if (step_is(f, DiveStep::hover_and_fall)) {
    const double center = get(f, Key::center);
    each_box(f, [&](FrameObject& n) { value(n, N::direction) = sign(center - n.exact_x); });
    add(f, Key::move3, dt() * 60);
    fire_boss_dive_hover(f);
  }
  if (step_is(f, DiveStep::landing)) land(f);
  // move2 itself is the recovery clock: from 4 to 15 at 60 a second is about 0.18 s, then the move
  // is reset.
  if (get(f, Key::move2) >= static_cast<int>(DiveStep::landed)) add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) >= static_cast<int>(DiveStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss
