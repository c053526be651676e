#pragma once
// The creators that event code calls to put objects into the Level frame: the generic spawners,
// which take a property list, and fixed recipes (spark bursts, an impact wave, a subtractive
// flash, smoke puffs, goop drops, a wall box, gadget pieces, extra-section smoke). Each recipe
// makes objects with their type's factory, puts them on a layer (the index is clamped to the
// frame's layers; the objects join their lists at the next commit) and writes the alterable
// values that the effects code then runs on. Positions handed to a factory are truncated toward
// zero. The function groups themselves are declared in function_groups.h.

#include "game/objects/level_layers.h"

class FrameObject;
class GameFrame;
class Sprite;

// An object of a sprite type, by its name in type_id::, made at (x, y) truncated toward zero and put
// on the layer with that index: new_sprite(f, type_id::Gadget, x, y, level_layer::front).
Sprite& new_sprite(GameFrame& f, int type_id, double x, double y, int layer);
// A solid wall `width` by `height` made at (x, y) as new_sprite makes it, on the layer with that
// index: a wall a room's code adds to what its file lays. Most stand where the room's picture
// shows a wall already, or stop the player where nothing is drawn: hidden unless `shown`.
enum class WallLook : bool { hidden, shown };
Sprite& new_wall(GameFrame& f, double x, double y, double width, double height, int layer = level_layer::collisions,
                 WallLook look = WallLook::hidden);
// Moves an object so that its box's top-left corner is at (left, top), whatever the hot spot of its
// picture: a piece laid by its box, as a room's records and the placeholder ground give it.
void place_by_box_corner(Sprite& o, double left, double top);
// The same for an Effects (make_effect) or Randoms (make_random) object.
Sprite* make_effect(GameFrame& f, double x, double y, int layer);
Sprite* make_random(GameFrame& f, double x, double y, int layer);

// Bodies of the function groups, for code that has already passed the gate (and for tests).
Sprite* spawn_effect_body(GameFrame& f);
Sprite* spawn_random_body(GameFrame& f);
// Expects scratch_counter = P1 and scratch_angle = 45, as the group sets them.
void spawn_burst_effect_body(GameFrame& f);
// One spark of the burst at scratch_angle, which then moves on by 90 degrees.
void spawn_burst_spark(GameFrame& f);
void spawn_subtractive_effect_body(GameFrame& f);
void spawn_goop_burst_body(GameFrame& f);
void spawn_goop_volley_body(GameFrame& f);
Sprite* spawn_wall_body(GameFrame& f);
void spawn_gadget_pieces_body(GameFrame& f);
void spawn_gadget_piece(GameFrame& f);

// Event group: the protagonist's ground-pound wave (Level flags 2, 6 and 15, and the movement
// box playing the protagonist himself).
void impact_wave_effect(GameFrame& f);
void impact_wave_effect_body(GameFrame& f);
void impact_wave_front_effect(GameFrame& f);

// Event group of the extra section's last location: smoke from the Demo whose "id" is P1.
void extra_demo_smoke(GameFrame& f);
void extra_demo_smoke_at_location(GameFrame& f);
void extra_demo_smoke_body(GameFrame& f);

// Event functions.
void spawn_smoke_puff_right(GameFrame& f);
void spawn_smoke_puff_left(GameFrame& f);
// A small hit box aimed at the protagonist when the object touches the movement box.
void spawn_contact_hitbox(GameFrame& f, FrameObject& object);
