#pragma once
// What the protagonist's movement code shares inside game/player: its objects, the geometry of the
// movement box, the control timers and the overlap tests against the groups the box meets.
//
// The movement box `Mother` is an invisible sprite with its hot spot at its bottom centre: its
// values `x` and `y` are the horizontal centre and the feet line, and a change of height keeps
// the feet in place. The box's *frame* position is the object's own position; the movement code
// keeps it on whole pixels (the rounded copy of `x` and `y`, halves up), moves it to probe, and
// puts it back.

#include <cmath>

#include "game/kit/event_kit.h"
#include "game/kit/sign.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/player_objects.h"

namespace player {

// --- the protagonist's objects (the first instance of each type) ---

inline Sprite& movement_box(GameFrame& f) { return sprite_of(*first_of(f, type_id::Mother)); }
inline Sprite& tavik(GameFrame& f) { return sprite_of(*first_of(f, type_id::Tavik)); }
inline Sprite& player_body(GameFrame& f) { return sprite_of(*first_of(f, type_id::PlayerBody)); }
inline Sprite& player_arm(GameFrame& f) { return sprite_of(*first_of(f, type_id::PlayerArm)); }
inline FrameObject& control_state(GameFrame& f) { return *first_of(f, type_id::ControlState); }

// --- time and controls ---

// A hold timer shows a press made in this update when it holds exactly one update's growth.
inline bool pressed_now(double hold) { return hold == frame_units(); }
// An event that consumed a press writes this into the timer, so later events no longer see it.
inline constexpr double kPressConsumed = 10;


// --- the box's sizes ---

inline constexpr float kBoxWidth = 32;
inline constexpr float kStandHeight = 96;
inline constexpr float kCrouchHeight = 48;
// Where the head meets something low (a corner in the air, a tunnel's ceiling) the protagonist
// slows to no more than a crouching walk.
inline constexpr double kCrouchWalkSpeed = 230;
// The overdrive (PlayerArm `overdrive`) at and above which the arm is charged: the wrench is
// electrified, the gun breaks red blocks.
inline constexpr double kOverdriveFull = 1000;
// Snow rooms push a box 12 pixels lower than it is, so that the wind slides it over small steps.
inline constexpr double kSnowClearance = 12;

// --- positions: the box stands on whole pixels ---

inline void set_frame_x(FrameObject& o, double x) { o.set_x(round_half_up(x)); }
inline void set_frame_y(FrameObject& o, double y) { o.set_y(round_half_up(y)); }
inline void shift_frame_y(FrameObject& o, double dy) { o.set_y(o.exact_y + dy); }
// The box at its stored position `x`, `y`.
inline void place_box_at_values(Sprite& box) {
  place_at(box, value(box, alt::Mother::x), value(box, alt::Mother::y));
}

// The height of a sprite as the game compares it: image height times scale, in single precision.
inline float sprite_height(const Sprite& s) { return static_cast<float>(s.image_height()) * s.scale_y; }
inline void set_sprite_height(Sprite& s, double h) { s.set_height(static_cast<float>(h)); }

// --- overlap tests against whole lists (every instance, whatever is selected) ---

template <class Pred>
bool overlaps_any(GameFrame& f, int list_id, const FrameObject& o, Pred keep) {
  const InstanceList& list = f.instances(list_id);
  for (int i = 0; i < list.size(); ++i) {
    const FrameObject* other = list.instance(i);
    if (other != &o && keep(*other) && o.overlaps(*other)) return true;
  }
  return false;
}
inline bool overlaps_solid(GameFrame& f, const FrameObject& o) {
  return overlaps_any(f, group_id::Solids, o, [](const FrameObject&) { return true; });
}
inline bool overlaps_platform(GameFrame& f, const FrameObject& o) {
  return overlaps_any(f, type_id::Platform, o, [](const FrameObject&) { return true; });
}
// The platforms the box may land on: those whose top is below the height it dropped through at.
inline bool overlaps_platform_below(GameFrame& f, const FrameObject& o, double hopdown) {
  return overlaps_any(f, type_id::Platform, o, [hopdown](const FrameObject& p) { return p.y > hopdown; });
}

// --- game-state keys ---

// A roulette mode of type n runs.
bool roulette_type_is(GameFrame& f, double n);

}  // namespace player
