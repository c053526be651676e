#pragma once
// The effect table: every frame object and layer carries an effect number (0 none, 1..93). An
// effect restores default blending, sets its own blend mode, binds one of the pack's shaders for
// the drawn object (or for none) and uploads the object's parameters by fixed ids.
// Main thread only.

#include "runtime/platform/shader.h"

constexpr int kEffectCount = 93;

// Applies an effect for the next draws. An effect number outside the table (0, 28, below 1,
// above 93) binds nothing but still undoes the previous effect's blending. An effect that needs
// an object, applied without one (a layer), draws without its shader and logs once.
void set_effect(int effect, const EffectSubject* object, int width, int height);
// The renderer's entry (the frame drawing calls this).
void apply_effect(int effect, const EffectSubject* object, int width, int height);

// Table facts for tests and tools.
struct EffectInfo {
  int shader_pack_index = -1;  // -1: binds nothing
  bool needs_object = false;
};
EffectInfo effect_info(int effect);
