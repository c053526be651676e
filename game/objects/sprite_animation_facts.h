#pragma once
// What the game's code relies on in the sprites' animation tables. The tables themselves are
// content (the content file), but event code selects these animations by name and position, so
// the content file is checked against them, and the placeholder content is made to match them.

#include <cstdint>
#include <span>

// The protagonist's (`Tavik`) 82 animations, in table order; each has one direction at angle 0.
std::span<const char* const> tavik_animation_names();

// The 87 animations of `Effects`, in table order.
std::span<const char* const> effects_animation_names();

// Animations that event code shows by frame number: every direction of each must have at least
// this many frames.
struct AnimationFrameNeed {
  int32_t type_id;
  const char* name;
  int32_t frames;
};
std::span<const AnimationFrameNeed> animations_shown_by_frame();

// Animations that event code selects by name on types whose table is otherwise free, so the
// placeholder content has them to show (a name a table lacks keeps the current animation).
struct NamedAnimation {
  int32_t type_id;
  const char* name;
};
std::span<const NamedAnimation> animations_selected_by_name();

// The sprite types without a "Default" animation, and the first animation each starts with.
struct FirstAnimation {
  int32_t type_id;
  const char* name;
};
std::span<const FirstAnimation> types_without_default();

// The sprite types with exactly one animation, "Default".
std::span<const int32_t> types_with_only_default();

// Animations of the protagonist whose timing the movement code depends on.
struct AnimationTiming {
  const char* name;
  int32_t frames;
  float speed;
  int32_t loops;
  int32_t loop_back;
};
std::span<const AnimationTiming> tavik_animation_timings();
