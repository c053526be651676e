#pragma once
// What the beast's files share: the scene keys, the parts of the caller's selection by id or kind,
// and the fight's sounds.

#include <cmath>

#include "game/areas/area09/area09.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace beast {

namespace P = alt::BossPart::Beast;

// The scene keys' table; the Level always has one, a bare test stage too.
inline Hashtable& keys(GameFrame& f) { return *f.scene_variables(); }

// "anim_add": the animation's clock in ticks, shared by the states of both bodies.
inline double anim_add(Hashtable& k) { return k.get_number_cached(HT_SLOT(), "anim_add"); }

inline double part_id(const FrameObject& p) { return value(p, P::part_id); }

// Every selected BossPart with the id (or of the kind), in selection order.
template <class Fn>
void each_part(GameFrame& f, double id, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (part_id(p) == id) fn(p);
  });
}
template <class Fn>
void each_kind(GameFrame& f, double kind, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, P::kind) == kind) fn(p);
  });
}
template <class Fn>
void each_selected_part(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), fn);
}
// The first selected part with the id, or null.
inline FrameObject* first_part(GameFrame& f, double id) {
  FrameObject* found = nullptr;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (found == nullptr && part_id(p) == id) found = &p;
  });
  return found;
}
// The first part with the id among every BossPart, whatever is selected.
inline FrameObject* any_part(GameFrame& f, double id) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && !p.is_destroyed() && part_id(p) == id) found = &p;
  });
  return found;
}

// The protagonist's movement box put at x, its position rounded to the pixel.
inline void hold_protagonist_x(FrameObject& mother, double x) {
  value(mother, alt::Mother::x) = x;
  mother.set_x(std::round(x));
}

inline void easing(FrameObject& p, double position, double angle) {
  value(p, P::pos_ease) = position;
  value(p, P::angle_ease) = angle;
}

// A sound of the fight, the BossParts saved and widened around the call.
inline void sound(GameFrame& f, sound_id::SoundId id, double frequency, double x, double volume) {
  play_sound_call(f, id, frequency, x, volume, {type_id::BossPart});
}


// The pose reset with every BossPart selected.
void reset_pose(GameFrame& f);
// The knock-down of the slams: the protagonist reset and locked, then lying `hold` ticks.
void knock_down(GameFrame& f, double hold);
// Every 0.25 s a drop of goop rises from the first selected part with the id: x - 48 + random(97),
// y + top + random(spread), its speed drawn first (the climb's drool and the collapse's).
void climb_drool(GameFrame& f, double id, double top, int spread);
// "anim_sine" += dt x rate, less one full turn once it reaches it.
void sway(GameFrame& f, double rate);
// "anim_lerp" clamped to 1; true when it stands at exactly 1 after the clamp.
bool clamp_lerp(GameFrame& f);

}  // namespace beast
