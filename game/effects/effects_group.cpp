// The root of the effects branch and the placement of new effects.

#include <algorithm>

#include "game/effects/effects.h"
#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

void run_effects_group(GameFrame& f) {
  auto is_new = [](FrameObject& o) { return value(o, alt::Effects::life) == 0.0; };
  with_kept(f, type_id::Effects, SelectionStart::keep, is_new, [&](InstanceList&) { place_new_effects_group(f); });
  const EffectsState& state = f.state<EffectsState>();
  if (state.kinds_on) run_effect_kinds_group(f);
  if (state.weather_on) run_weather_effects_group(f);
  if (level_flag_on(f, level_flag::effect_motion)) move_effects_group(f);
}

void place_new_effects_group(GameFrame& f) {
  // Each event narrows the selection it is given; a coordinate of exactly 0 keeps the creation
  // coordinate.
  for_each_where(
      f, type_id::Effects, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::Effects::x) != 0.0; },
      [](FrameObject& o) { o.set_x(value(o, alt::Effects::x)); });
  for_each_where(
      f, type_id::Effects, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::Effects::y) != 0.0; },
      [](FrameObject& o) { o.set_y(value(o, alt::Effects::y)); });
}

uint8_t opacity_to_alpha(double opacity) {
  const float alpha = static_cast<float>(opacity) / 100.0f * 255.0f;
  return static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
}
