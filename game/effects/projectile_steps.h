#pragma once
// The steps that the per-kind handlers share: the protagonist centre, the small hurt box dropped
// on the protagonist, the tests for the protagonist's wrench and attacks touching an object, and
// the heart pickup. Each handler states its own numbers (damage, offsets, chances) and uses these
// for the mechanics.

#include <initializer_list>
#include <string>
#include <string_view>

class FrameObject;
class GameFrame;
class Sprite;

// The middle of the protagonist: the movement box's exact x, and its exact y less half its sprite
// height (image height times scale, halved in single precision).
struct ProtagonistCentre {
  double x = 0.0;
  double y = 0.0;
};
ProtagonistCentre protagonist_centre(GameFrame& f);
// Whether the protagonist centre lies within `reach` pixels of (x, y).
bool protagonist_within(GameFrame& f, double x, double y, double reach);

// A hit box that strikes the protagonist: a `Randoms` of kind 0 at the protagonist centre
// (truncated by the factory) on the "Sprites" layer, 8 x 8 pixels, "value2" the damage and
// "value3" 2. Made whatever the protagonist's state; repeated hits are the hit-box rules' business.
Sprite* spawn_protagonist_hurt_box(GameFrame& f, double damage);

// Whether one of the `Randoms` that overlap the object is a wrench hit box (kind 0, "value6" 101 or
// 102: the wrench's spin and swing), or a player attack hit box (kind 0, "value3" at most 1).
// Every `Randoms` instance is tested, whatever the caller selected; the selection is kept.
bool touches_wrench_hit_box(GameFrame& f, FrameObject& object);
bool touches_player_attack(GameFrame& f, FrameObject& object);

// A heart pickup: a `Gadget` of the heart kind at (x, y) (truncated) on the "Collisions" layer,
// animation "Heart", its value 8 holding its own y.
Sprite* spawn_heart_pickup(GameFrame& f, double x, double y);
// The protagonist's health counter (the ViewAnchor's), and whether it is short of full: hearts
// drop only then.
bool protagonist_hurt(GameFrame& f);

// A chunk of goop thrown up from (x, y): an `Effects` on the "Front" layer showing "Goop 1" to
// "Goop 4", thrown with `speed` in a direction within half of `direction_range` either side of
// straight down, fading from 600 % at 500 % a second, spinning at up to 2000 degrees a second
// either way, under a gravity from `gravity` down to `gravity - gravity_range + 1`. Draws: the
// goop number, the direction, the spin, the gravity.
struct GoopThrow {
  int direction_range = 0;
  double speed = 0.0;
  double gravity = 0.0;
  int gravity_range = 1;
};
Sprite* spawn_goop_chunk(GameFrame& f, double x, double y, const GoopThrow& thrown);

// Spawning: the handlers spawn their effects with `spawn_effect_call` (game/frames/
// function_groups.h), saving the `Effects` list and a second one that the game spells in the
// wrapper's name:
//   spawn_effect_call(f, layer, x, y, list, {type_id::Effects, type_id::Randoms});         // _t87_t33
//   spawn_effect_call(f, layer, x, y, list, {type_id::Effects, type_id::EffectBackdrop});  // _t87_t179
//   spawn_effect_call(f, layer, x, y, list, {type_id::Effects, group_id::Solids});         // _t87_t272
// The layer is an index, or a name for the _t87_t272 form without "layer_index". Parameters 1
// layer index, 2 x, 3 y, text 4 the list, 5 := 0, count 4; both lists come back as they were.

