// The seed sticks on the brawler (Effects of kind -822, made by his grabbed move): each hangs on
// his body with a decaying sway, grows to full size, drips goop, and comes in front of him in the
// middle of his two punches. The section root selects them and brings them behind him first.

#include <string>

#include "game/areas/area09/brawler_internal.h"
#include "game/areas/owner_bodies.h"
#include "game/common/event_helpers.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/number_text.h"

namespace {

namespace E = alt::Effects;

// The sway: 23 degrees times the strength, the phase at 1500 degrees a second times strength and
// decay, the hanging point on a 4-pixel circle; the strength never decays below 0.2.
constexpr double kSwayDegrees = 23, kPhaseSpeed = 1500, kWobble = 4, kSwingFloor = 0.2, kGrowth = 8;
constexpr int kPunchFrom = 6, kPunchTo = 8;

double facing(const Sprite& body) {
  const double w = body.get_width();
  return w > 0 ? 1 : (w < 0 ? -1 : 0);
}

// The k-th selected stick's body: the N_Black2 at k modulo their count (the default object when
// there is none).
Sprite& body_of(GameFrame& f, int k) {
  InstanceList& bodies = f.instances(type_id::N_Black2);
  const int n = bodies.size();
  return sprite_of(n > 0 ? *bodies.instance(k % n) : *bodies.first());
}

template <class Fn>
void each_stick(GameFrame& f, Fn fn) {
  int k = 0;
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& e) { fn(sprite_of(e), k++); });
}

void place_sticks(GameFrame& f) {
  each_stick(f, [&](Sprite& s, int k) {
    Sprite& b = body_of(f, k);
    const double d = facing(b);
    const double h = static_cast<double>(static_cast<float>(b.get_height()) / 2.0f);
    const double phase = value(s, E::variable7);
    s.set_position(b.exact_x + d * value(s, E::variable) + kWobble * cos_deg(phase),
                   b.exact_y - h + value(s, E::variable2) + kWobble * sin_deg(phase));
    s.set_angle(static_cast<float>(d * (value(s, E::variable5) + value(s, E::variable4))));
    s.set_width(static_cast<float>(2 * s.image_width() * d * value(s, E::variable6)));
    s.set_height(static_cast<float>(2 * s.image_height() * value(s, E::variable6)));
    value(s, E::variable5) = sin_deg(phase) * kSwayDegrees * value(s, E::variable8);
    value(s, E::variable7) += dt() * kPhaseSpeed * value(s, E::variable8) * value(s, E::variable9);
    value(s, E::movedir) += dt() * 60;
  });
}

void wrap_stick_swing_phase(GameFrame& f) {
  each_stick(f, [](Sprite& s, int) {
    if (value(s, E::variable7) >= 360) value(s, E::variable7) -= 360;
  });
}

void floor_stick_swing(GameFrame& f) {
  each_stick(f, [](Sprite& s, int) {
    if (value(s, E::variable8) < kSwingFloor) value(s, E::variable8) = kSwingFloor;
  });
}

// The sticks still swinging above the floor decay; those that fell below it are put on it.
void decay_stick_swing(GameFrame& f) {
  with_kept(
      f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return value(e, E::variable8) > kSwingFloor; },
      [&](InstanceList&) {
        each_stick(f, [](Sprite& s, int) { value(s, E::variable8) -= value(s, E::variable9) * dt(); });
        floor_stick_swing(f);
      });
}

void grow_sticks(GameFrame& f) {
  with_kept(
      f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return value(e, E::variable6) < 1; },
      [&](InstanceList&) {
        each_stick(f, [](Sprite& s, int) { value(s, E::variable6) += dt() * kGrowth; });
        cap_effects_variable6(f);
      });
}

void drip_from_stick(GameFrame& f, Sprite& s) {
  if (value(s, E::movedir) < 0) return;
  value(s, E::movedir) -= 4 + random_int(6);
  const float cx = static_cast<float>(s.get_box_edge(BoxEdge::left) + s.get_box_edge(BoxEdge::right)) / 2.0f;
  const float cy = static_cast<float>(s.get_box_edge(BoxEdge::top) + s.get_box_edge(BoxEdge::bottom)) / 2.0f;
  const int g = -100 - random_int(500);
  const int d = random_int(800) - 400;
  const int a = random_int(1600) - 800;
  spawn_effect_call(f, "Back", cx, cy,
                    property_text({"Animation,Goop 2,#Angle,", int_to_string(a), ",#Resize,-80,#MoveDir,", int_to_string(d),
                                   ",#MoveSpeed,-3000,#Gravity,", int_to_string(g)}),
                    {type_id::Effects});
}

// The sticks in front of the bodies showing `animation` at frames 6 to 8.
void sticks_before_punch(GameFrame& f, const char* animation) {
  with_kept(
      f, type_id::N_Black2, SelectionStart::select_all,
      [&](FrameObject& b) {
        const Sprite& s = sprite_of(b);
        return s.animation_is(animation) && s.get_frame() >= kPunchFrom && s.get_frame() <= kPunchTo;
      },
      [&](InstanceList& punching) {
        const int n = punching.selected_count();
        each_stick(f, [&](Sprite& s, int k) { s.move_in_front(*punching.get_nth_selected(k % n)); });
      });
}

}  // namespace

void run_stick_effects(GameFrame& f) {
  place_sticks(f);
  wrap_stick_swing_phase(f);
  decay_stick_swing(f);
  grow_sticks(f);
  // The drips join the Effects list, so the sticks are walked by their place in the selection.
  InstanceList& effects = f.instances(type_id::Effects);
  const int sticks = effects.selected_count();
  for (int k = 0; k < sticks; ++k) drip_from_stick(f, sprite_of(*effects.get_nth_selected(k)));
  sticks_before_punch(f, "Fury Punch");
  sticks_before_punch(f, "Fury Punch Glass");
}
