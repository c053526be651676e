#pragma once
// Projectiles and effects: every `Effects` object (object type 87) of the Level frame gets its
// behaviour here on every pass. The world branch calls `run_effects_group`, which places the
// effects that have just joined the list, runs the kind dispatcher (the per-kind behaviours of
// shots, bombs, sparks, marks, overlays ...), the ambient particles and weather layers of the
// current area, and then the generic motion, fading, growth and lifetime that every effect
// obeys. An effect's kind is its value "type"; docs/architecture.md maps the files of this
// directory to the kinds they run.

#include <cstdint>

class FrameObject;
class GameFrame;

// The root of the effects branch, run by the world branch on every pass on which that branch
// runs: places the new effects, then, each behind its group byte (all three are on from the frame
// start and nothing switches them off), the kind dispatcher, the ambient particles and weather
// layers, and the generic motion (Level flag `effect_motion`; the other two bytes are the
// branch's own, in `EffectsState`).
void run_effects_group(GameFrame& f);

// The effects whose "life" is still 0 (the first pass after they joined the list) take a
// non-zero "x" and "y" as their exact position. Works on the selected `Effects`.
void place_new_effects_group(GameFrame& f);

// One kind-5 Randoms generator (randoms_generators.cpp), run by the world branch for every Randoms
// of `type` 5.
void run_goop_group(GameFrame& f, FrameObject& generator);

// The kind dispatcher: its 90 rows, in their fixed order, each selecting the instances of one
// kind (or testing a table key or global value) and running the kind's behaviour.
void run_effect_kinds_group(GameFrame& f);

// Ambient particles of the current area (leaves, fireflies, specks, bubbles, fish, sparkles,
// motes, birds), the snow and mist layers, and the behaviour of the particle kinds 17, 18, 19
// and 35.
void run_weather_effects_group(GameFrame& f);

// Motion, slowing, fading, growth, spin, ageing and death of every effect, the culling of
// falling debris, the purge of scene-made objects in cutscenes, and contact damage.
void move_effects_group(GameFrame& f);

// An effect's opacity in percent as its colour's alpha byte: in single precision, / 100 x 255,
// truncated, clamped to 0..255 (100 gives 255, 50 gives 127; negative and NaN give 0).
uint8_t opacity_to_alpha(double opacity);

// The effects branch's own state, back to its start values at every frame start.
struct EffectsState {
  // The group bytes of the kind dispatcher and of the ambient group.
  bool kinds_on = true;
  bool weather_on = true;
  // Last firing time of the ambient sparkles' 0.2-second clock; far in the past at the start, so
  // the first pass that asks fires.
  double sparkle_clock = -9999999.0;
  void reset() { *this = EffectsState{}; }
};

