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

// Animations that event code selects by name or shows at a given frame, with the most frames the
// code indexes in them (the content gives each at least that many frames in every direction). A
// type's first animation and the protagonist's animation list are fixed above; these are the
// names and frame counts besides. Each subsystem lists the animations its code reads in a file of
// its own directory, `game/<subsystem>/<subsystem>_animations.cpp` (an area's
// `areaNN_animations.cpp`), which the build compiles with the object types:
//
//   constexpr IndexedAnimation kPlayerAnimations[] = {{type_id::Tavik, "Turn", 6}, ...};
//   const IndexedAnimationRows kRegistered("player", kPlayerAnimations);
struct IndexedAnimation {
  int32_t type_id;
  const char* name;
  int32_t frames;
  // The code waits for its end (an animation-finished event), so placeholder content plays it
  // once instead of looping.
  bool plays_once = false;
  // A bank of pictures the code picks by frame (parts told apart by the frame they show), so
  // placeholder content does not play it: a played bank walks each part through the others'
  // pictures and the code then takes it for another part.
  bool frame_bank = false;
};
// Every subsystem's rows, the subsystems in the order of their names.
std::span<const IndexedAnimation> indexed_animations();

// Registers a subsystem's rows when the program starts (one static object per file).
struct IndexedAnimationRows {
  IndexedAnimationRows(const char* owner, std::span<const IndexedAnimation> rows);
};
