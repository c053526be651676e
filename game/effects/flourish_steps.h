#pragma once
// Small steps shared by the marks, HUD flourishes, glows, halos, particles and wheel platforms
// (alert_marks.cpp, screen_overlays.cpp, hud_reveal_burst.cpp, charge_field_and_halos.cpp,
// glows_and_indicators.cpp, energy_burst.cpp, fireflies_and_motes.cpp, hatching_spawner.cpp,
// wheel_platform.cpp): the per-pass amounts, the conditions on the caller's selection of
// effects and the timers these behaviours keep in the frame.

#include <cmath>

#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace flourish {

// Acts on each effect of the caller's selection that passes the test, as a sprite; the caller's
// selection comes back. Returns how many passed.
template <class Test, class Fn>
int each(GameFrame& f, Test test, Fn fn) {
  return for_each_where(
      f, type_id::Effects, SelectionStart::keep, [&](FrameObject& o) { return test(sprite_of(o)); },
      [&](FrameObject& o) { fn(sprite_of(o)); });
}
// Every effect of the caller's selection.
template <class Fn>
void each(GameFrame& f, Fn fn) {
  each(f, [](Sprite&) { return true; }, fn);
}
// Narrows the caller's selection of effects by the test and runs fn(list) once when something
// passed; the selection comes back. Returns how many passed.
template <class Test, class Fn>
int with_effects(GameFrame& f, Test test, Fn fn) {
  return with_kept(
      f, type_id::Effects, SelectionStart::keep, [&](FrameObject& o) { return test(sprite_of(o)); }, fn);
}

// The first object of a type (every instance, whatever is selected) that passes the test; null
// when none does.
template <class Test>
FrameObject* first_where(GameFrame& f, int type, Test test) {
  const InstanceList& list = f.instances(type);
  for (int i = 0; i < list.size(); ++i) {
    FrameObject* o = list.instance(i);
    if (test(*o)) return o;
  }
  return nullptr;
}

// The index of the layer an object is on (0 for one on none).
inline int layer_of(const FrameObject& o) { return o.layer != nullptr ? o.layer->index : 0; }

// An effect's colour without touching its alpha.
inline void set_rgb(Sprite& s, uint8_t r, uint8_t g, uint8_t b) { s.color = Color{r, g, b, s.color.a}; }

// The timers of these behaviours: the last firing time of each every-N-seconds event (0 at the
// frame start), and the first HUD blinker's position of the pass, which its spinner takes.
struct FlourishState {
  double glint_clock = 0.0;
  double exhaust_clock = 0.0;
  double red_eye_a_clock = 0.0;
  double red_eye_b_clock = 0.0;
  int32_t blinker_pass = -1;
  double blinker_x = 0.0;
  double blinker_y = 0.0;
};

}  // namespace flourish
