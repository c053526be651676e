// Effects that belong to the screen: the overlay that fades in over the view (kind 4), the
// blinker hidden in cutscenes (kind -667), the blinking HUD indicator with its ticking sound
// (kind 10) and the spinner on it (kind 11), and the pointer of a speech bubble, which sits on the
// edge of its dialogue panel and points at the speaking actor (kind 5).

#include <cmath>

#include "game/effects/effects.h"
#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
using flourish::each;

// The overlay shows frame 23, becomes opaque within a quarter of a second and goes after 75 ticks.
constexpr double kOverlayFadeInPerSecond = 400;
constexpr double kOverlayAge = 75;

// The blinker: shown 15 ticks, hidden 15.
constexpr double kBlinkerHideAt = 15;
constexpr double kBlinkerCycle = 30;
constexpr double kInCutscene = 1;

// The HUD indicator shows frame 37, blinks (shown 19 ticks, hidden 4), pulses 8 pixels wide at 800
// degrees a second and ticks every 5 ticks once 7 have passed; a positive state doubles its clock.
constexpr int kIndicatorFrame = 37;
constexpr double kKeepOnAnchor = 0;
constexpr double kIndicatorHideAge = 20;
constexpr double kIndicatorShowAge = 24;
constexpr double kIndicatorRestartAge = 1;
constexpr double kIndicatorPulseWidth = 8;
constexpr double kIndicatorPulsePerSecond = 800;
constexpr double kTickDue = 7;
constexpr double kTickPeriod = 5;
constexpr double kTickFrequency = 3;
constexpr double kTickVolume = -4;
// The state's colour: the first four of each eight white, the others green.
constexpr double kColourCycle = 8;
constexpr double kWhiteStates = 4;

// The spinner shows frame 38, a pixel right of and below the indicator, turning 200 degrees a second.
constexpr int kSpinnerFrame = 38;
constexpr double kSpinnerOffset = 1;
constexpr double kSpinnerTurnPerSecond = 200;

// The pointer stays two pixels inside the panel's right and bottom edges.
constexpr int kPointerInset = 2;
constexpr double kPointerShown = 1;
constexpr double kHalf = 0.5;

double degrees_between(int from_x, int from_y, int to_x, int to_y) {
  return std::atan2(static_cast<double>(to_y - from_y), static_cast<double>(to_x - from_x)) * kDegreesPerRadian;
}

void hud_blinker_tick_sound(GameFrame& f) {
  each(f, [](Sprite& s) { return value(s, E::variable) >= kFullTurn; },
       [](Sprite& s) { value(s, E::variable) -= kFullTurn; });
  // One tick per group of indicators and pass: those with no split and those with one.
  for (const bool split : {false, true}) {
    flourish::with_effects(
        f, [&](Sprite& s) { return (value(s, E::variable3) != 0) == split && value(s, E::variable2) >= kTickDue; },
        [&](InstanceList& list) {
          for_each_selected(list, [](FrameObject& o) { value(o, E::variable2) -= kTickPeriod; });
          play_sound_call(f, sound_id::tick, kTickFrequency, first_selected(list)->exact_x, kTickVolume,
                          {type_id::Effects});
        });
  }
}

// place_bubble_pointer: on the line from the panel's centre to the actor's middle, clamped into
// the panel's box, and turned towards the actor. Without its actor it is only clamped into the
// box; without its panel it stays as it is, since the centre it would be placed from is then the
// scratch another group left behind.
void place_bubble_pointer(GameFrame& f, Sprite& pointer) {
  const double panel_id = value(pointer, E::movedir);
  const double actor_id = value(pointer, E::variable);
  FrameObject* panel = flourish::first_where(
      f, type_id::MenuPanel, [&](FrameObject& p) { return value(p, alt::MenuPanel::owner_id) == panel_id; });
  FrameObject* actor =
      flourish::first_where(f, type_id::Demo, [&](FrameObject& d) { return value(d, alt::Demo::id) == actor_id; });
  if (panel == nullptr) return;
  const int left = panel->get_box_edge(BoxEdge::left), top = panel->get_box_edge(BoxEdge::top);
  const int right = panel->get_box_edge(BoxEdge::right), bottom = panel->get_box_edge(BoxEdge::bottom);
  const double cx = (left + right) * kHalf, cy = (top + bottom) * kHalf;
  double sx = 0.0, sy = 0.0;
  if (actor != nullptr) {
    Sprite& d = sprite_of(*actor);
    sx = d.exact_x;
    sy = d.exact_y - kHalf * d.get_height();
    pointer.set_angle(static_cast<float>(degrees_between(trunc_i32(cx), trunc_i32(cy), trunc_i32(sx), trunc_i32(sy))));
    const double a = pointer.get_angle();
    const double distance = std::hypot(sx - cx, sy - cy);
    pointer.set_position(cx + distance * cos_deg(a), cy + distance * sin_deg(a));
  }
  // clamp_bubble_pointer, one edge after the other
  if (pointer.exact_x > right - kPointerInset) pointer.set_x(right - kPointerInset);
  if (pointer.exact_x < left) pointer.set_x(left);
  if (pointer.exact_y > bottom - kPointerInset) pointer.set_y(bottom - kPointerInset);
  if (pointer.exact_y < top) pointer.set_y(top);
  if (actor == nullptr) return;
  pointer.set_angle(static_cast<float>(
      degrees_between(trunc_i32(pointer.exact_x), trunc_i32(pointer.exact_y), trunc_i32(sx), trunc_i32(sy))));
}

}  // namespace

void screen_fade_overlay_group(GameFrame& f) {
  each(f, [](Sprite& s) { return value(s, E::life) == 0; }, [](Sprite& s) {
    value(s, E::opacity) = 0;
    s.force_frame(effect_frame::screen_overlay);
  });
  const float w = static_cast<float>(global_number(f, global_value::screen_width));
  const float h = static_cast<float>(global_number(f, global_value::screen_height));
  each(f, [](Sprite& s) { return value(s, E::life) > 0; }, [&](Sprite& s) {
    s.set_width(w);
    s.set_height(h);
  });
  each(f, [](Sprite& s) { return value(s, E::subopacity) == 0 && value(s, E::life) > 0; }, [](Sprite& s) {
    value(s, E::opacity) += kOverlayFadeInPerSecond * dt();
    s.color.a = opacity_to_alpha(value(s, E::opacity));
  });
  each(f, [](Sprite& s) { return value(s, E::life) > kOverlayAge; }, [](Sprite& s) { s.destroy(); });
}

void blinker_effect_group(GameFrame& f) {
  each(f, [](Sprite& s) { return value(s, E::movedir) >= kBlinkerHideAt; }, [](Sprite& s) { s.set_visible(false); });
  const bool in_cutscene = value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == kInCutscene;
  each(f, [](Sprite& s) { return value(s, E::movedir) >= kBlinkerCycle; }, [&](Sprite& s) {
    value(s, E::movedir) -= kBlinkerCycle;
    if (!in_cutscene) s.set_visible(true);
  });
}

void hud_blinker_group(GameFrame& f) {
  each(f, [](Sprite& s) { s.force_frame(kIndicatorFrame); });
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  each(f, [](Sprite& s) { return value(s, E::variable6) == kKeepOnAnchor; }, [&](Sprite& s) {
    s.set_position(anchor.exact_x + value(s, E::variable4), anchor.exact_y + value(s, E::variable5));
  });
  if (FrameObject* first = first_selected(f.instances(type_id::Effects))) {
    flourish::FlourishState& state = f.state<flourish::FlourishState>();
    state.blinker_pass = f.frame_counter;
    state.blinker_x = first->exact_x;
    state.blinker_y = first->exact_y;
  }
  each(f, [](Sprite& s) { return value(s, E::life) >= kIndicatorHideAge; }, [](Sprite& s) { s.set_visible(false); });
  each(f, [](Sprite& s) { return value(s, E::life) >= kIndicatorShowAge; }, [](Sprite& s) {
    s.set_visible(true);
    value(s, E::life) = kIndicatorRestartAge;
  });
  each(f, [](Sprite& s) { return value(s, E::movedir) > 0; }, [](Sprite& s) { value(s, E::variable2) += frame_units(); });
  flourish::with_effects(f, [](Sprite&) { return true; }, [&](InstanceList&) {
    each(f, [](Sprite& s) {
      set_width_in_proportion(s, 2.0 * s.image_width() + kIndicatorPulseWidth * sin_deg(value(s, E::variable)));
      value(s, E::variable) += kIndicatorPulsePerSecond * dt();
      value(s, E::variable2) += frame_units();
    });
    hud_blinker_tick_sound(f);
  });
  each(f, [](Sprite& s) {
    // The remainder keeps the sign of the state, so negative states are white.
    const double state = std::fmod(round_half_up(value(s, E::movedir)), kColourCycle);
    if (state < kWhiteStates) {
      flourish::set_rgb(s, 255, 255, 255);
    } else {
      flourish::set_rgb(s, 0, 255, 0);
    }
  });
}

void hud_spinner_group(GameFrame& f) {
  // The spinner sits on the indicator the blinker row placed in this pass; without one it stays.
  const flourish::FlourishState& state = f.state<flourish::FlourishState>();
  const bool indicator_seen = state.blinker_pass == f.frame_counter;
  each(f, [&](Sprite& s) {
    s.force_frame(kSpinnerFrame);
    if (indicator_seen) s.set_position(state.blinker_x + kSpinnerOffset, state.blinker_y + kSpinnerOffset);
    s.set_angle(static_cast<float>(s.get_angle() + kSpinnerTurnPerSecond * dt()));
  });
}

void bubble_pointer_group(GameFrame& f) {
  each(f, [&](Sprite& pointer) {
    value(pointer, E::set) = kPointerShown;
    place_bubble_pointer(f, pointer);
  });
}
