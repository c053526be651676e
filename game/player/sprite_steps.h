#pragma once
// Small steps that the protagonist's posture, ledge, wall, water and animation code share: playing
// an animation from its start, moving the box sideways for a probe, whether a sprite is shown, and
// the bodies of the other two playable characters.

#include "game/player/movement_box.h"

namespace player {

// To play an animation is to select it and start it again from its first frame; a name the
// sprite's table lacks keeps the current animation (and restarts it).
inline void play_animation(Sprite& s, const char* name) {
  s.set_animation(name);
  s.restart_animation();
}
// Plays it unless it is already showing.
inline void play_unless_showing(Sprite& s, const char* name) {
  if (!s.animation_is(name)) play_animation(s, name);
}

inline void shift_frame_x(FrameObject& o, double dx) { o.set_x(o.exact_x + dx); }

// A sprite is shown when its own visible flag is set and it sits on a visible layer.
inline bool shown(const FrameObject& o) { return (o.flags & kDrawableBits) == kDrawableBits; }

// The horizontal and vertical hold times of the controls.
inline double hold_horizontal(GameFrame& f) { return value(control_state(f), alt::ControlState::hold_horizontal); }
inline double hold_vertical(GameFrame& f) { return value(control_state(f), alt::ControlState::hold_vertical); }

// The bodies of the played companion: every N_Yeska (character 1) or N_Harrik3 (character 2)
// marked as the active form, whatever the caller has selected.
template <class Fn>
void for_each_active_form(GameFrame& f, int type, Fn fn) {
  static_assert(alt::N_Yeska::active_form == alt::N_Harrik3::active_form);
  const InstanceList& list = f.instances(type);
  for (int i = 0; i < list.size(); ++i) {
    FrameObject* o = list.instance(i);
    if (value(*o, alt::N_Yeska::active_form) == 1) fn(*static_cast<Sprite*>(o));
  }
}

}  // namespace player
