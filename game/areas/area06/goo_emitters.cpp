// The goo emitters of the machine room's and the pit's rows: each wobbles in size around twice its
// image and, every period, one chosen at random spits a drop of blue goo that falls.

#include "game/areas/area06/area06.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/sprite.h"

namespace {

namespace E = alt::Effects;

constexpr int kEmitterFrame = 74;
// Gives a whole offset from -32 to 32, since random_int(65) yields 0 to 64.
constexpr int kOffsetSpread = 65, kOffsetLow = 32;
constexpr double kWobbleWidth = 7, kWobbleHeight = 5;

}  // namespace

// Each emitter takes the scratch counter's current number. The counter is held by reference, so
// raising it at the end numbers the next emitter one higher; a caller that wants a row to start at
// a given number has to set the counter first.
void create_goo_emitter(GameFrame& f, double x, double y) {
  Sprite& e = new_sprite(f, type_id::Effects, x, y, level_layer::collisions);
  double& row = global_number(f, global_value::scratch_counter);
  value(e, E::type) = effect_kind::goo_emitter;
  value(e, E::variable) = row;
  value(e, E::variable3) = random_int(kOffsetSpread) - kOffsetLow;
  value(e, E::variable2) = random_int(kFullTurn);
  e.set_animation("Default2");
  e.force_frame(kEmitterFrame);
  e.set_angle(static_cast<float>(random_int(4) * kQuarterTurn));
  row += 1;
}

// Works on the emitters the caller has selected. variable2 is the wobble's phase in degrees; it is
// only wrapped here, by one turn at most per pass.
void spit_goo_every(GameFrame& f, InstanceList& emitters, EverySecondsMemo& memo, double period) {
  for_each_selected(emitters, [](FrameObject& o) {
    if (value(o, E::variable2) >= kFullTurn) value(o, E::variable2) -= kFullTurn;
  });
  for_each_selected(emitters, [](FrameObject& o) {
    Sprite& s = sprite_of(o);
    // Sizing from the image and not from the current width keeps the wobble from adding up. At
    // phase 0 the width is twice the image plus 7.
    s.set_width(static_cast<float>(2.0 * s.image_width() + kWobbleWidth * cos_deg(value(o, E::variable2))));
  });
  for_each_selected(emitters, [](FrameObject& o) {
    Sprite& s = sprite_of(o);
    // The half turn flips the sine, so at phase 90 the height is twice the image minus 5 while the
    // width is exactly twice.
    s.set_height(static_cast<float>(2.0 * s.image_height() + kWobbleHeight * sin_deg(value(o, E::variable2) + kHalfTurn)));
  });
  if (!memo.due(f.total_time, period)) return;
  // With no emitter selected there is nothing to choose, and the period passes without a drop.
  FrameObject* chosen = select_random_one(emitters);
  if (chosen != nullptr) spit_goo_from(f, sprite_of(*chosen), "Collisions", {type_id::Effects});
}
