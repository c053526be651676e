#pragma once
// What the kind-5 Randoms generators share: the handlers of each family of kinds, the clocks they
// keep on the frame, and the small steps every kind spawns with (an effect at a point on the
// generator's layer, placed behind it, tinted with its colour, scaled from its image; a sound
// panned at the generator; a screen shake). The dispatcher, run_goop_group, is in
// randoms_generators.cpp.

#include "game/kit/event_kit.h"

class FrameObject;
class GameFrame;
class Sprite;

// The generators' clocks of the frame's running time, one per timed step and shared by every
// generator of that kind: each due step goes to the first generator that asks.
struct GeneratorState {
  double charge_streak_clock = 0;  // kind 18: a streak every 0.03 s while charging
  double beam_glow_clock = 0;      // kind 13: the glow at the source every 0.1 s
  double beam_spark_clock = 0;     // kind 13: a spark at the end every 0.06 s
  void reset() { *this = GeneratorState{}; }
};

namespace generator {

// A generator's value set to `fallback` first when it is 0 (a parameter left out takes its
// default, which the generator then keeps).
inline double& defaulted(FrameObject& g, alt::ValueSlot slot, double fallback) {
  double& x = value(g, slot);
  if (x == 0) x = fallback;
  return x;
}

// An Effects object at (x, y) (truncated by the factory) on the generator's layer, or on `layer`
// when it is 0 or more.
Sprite& effect_at(GameFrame& f, FrameObject& g, double x, double y, int layer = -1);
// A Randoms object the same way (a hit box, or a generator of another kind).
Sprite& random_at(GameFrame& f, FrameObject& g, double x, double y, int layer = -1);
// Placed just behind the generator in depth order.
void behind(Sprite& e, FrameObject& g);
// The generator's red, green and blue; the effect's alpha stays.
void tint(Sprite& e, const FrameObject& g);
// factor times the size of the effect's current frame image.
void scale(Sprite& e, double factor);
// Shows frame n of its animation (held there).
void frame(Sprite& e, int n);
// An animation by name, at a speed.
void look(Sprite& e, const char* animation, float speed);
// A sound panned at the generator: the sound, the frequency factor, the volume in dB.
void sound(GameFrame& f, const FrameObject& g, sound_id::SoundId id, double frequency, double volume);
// (x + r cos a, y + r sin a) with the exact zeros of cos 90, cos 270 and sin 180.
double offset_x(double x, double r, double a);
double offset_y(double y, double r, double a);
// Moves the generator along (a, speed) by speed x dt.
void move_along(FrameObject& g, double a, double speed);
// Whether the object overlaps any wall or floor (Solids) or any thin platform (Platform).
bool on_wall(GameFrame& f, FrameObject& o);
bool on_platform(GameFrame& f, FrameObject& o);
// The text of a generator's `string` when it names an animation (more than one character).
bool names_animation(const FrameObject& g);

}  // namespace generator

// The handlers, one per kind, each run on one generator by the dispatcher.
// Smoke, explosions and debris (randoms_generators.cpp).
void generator_trail(GameFrame& f, FrameObject& g);           // 1
void generator_spark_ring(GameFrame& f, FrameObject& g);      // 2
void generator_dust_puffs(GameFrame& f, FrameObject& g);      // 3
void generator_spark_fan(GameFrame& f, FrameObject& g);       // 4
void generator_debris(GameFrame& f, FrameObject& g);          // 5
void generator_poison_cloud(GameFrame& f, FrameObject& g);    // 6
void generator_smoke_column(GameFrame& f, FrameObject& g);    // 9
void generator_smoulder(GameFrame& f, FrameObject& g);        // 19
void generator_twin_fans(GameFrame& f, FrameObject& g);       // 20
// Blasts, projectiles and the fire wave (generator_blasts.cpp).
void generator_bomb_blast(GameFrame& f, FrameObject& g);      // 7 and 8
void generator_projectile(GameFrame& f, FrameObject& g);      // 10
void generator_fire_wave(GameFrame& f, FrameObject& g);       // 11
void generator_blue_blast(GameFrame& f, FrameObject& g);      // 12
void generator_charging_flash(GameFrame& f, FrameObject& g);  // 16
void generator_burning_body(GameFrame& f, FrameObject& g);    // 17
void generator_charged_shot(GameFrame& f, FrameObject& g);    // 18
// The lightning beam (lightning_beam.cpp).
void generator_lightning_beam(GameFrame& f, FrameObject& g);  // 13
// Particles and goop (particle_emitters.cpp).
void generator_particle_emitter(GameFrame& f, FrameObject& g);  // 14
void generator_particle_ring(GameFrame& f, FrameObject& g);     // 15
void generator_goop_burst(GameFrame& f, FrameObject& g);        // 21
