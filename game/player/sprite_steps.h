#pragma once
// Small steps that the protagonist's posture, ledge, wall, water and animation code share: playing
// an animation from its start, moving the box sideways for a probe, whether a sprite is shown, and
// the bodies of the other two playable characters.

#include "game/kit/function_groups.h"
#include "game/player/movement_box.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace player {

// A sound the protagonist's events play: the sound, frequency factor, volume in dB. Played panned
// at x, around the saved lists (the call wrapper's suffix).
struct SoundCue {
  sound_id::SoundId id;
  double frequency, volume;
};
inline void play_cue(GameFrame& f, const SoundCue& cue, double x, SavedLists saved = {}) {
  play_sound_call(f, cue.id, cue.frequency, x, cue.volume, saved);
}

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

// A RoomProp showing `animation` at `frame` overlaps o: such props are ceilings to stand up under
// and stops of a wall slide.
inline bool overlaps_room_prop(GameFrame& f, const FrameObject& o, const char* animation, int frame) {
  return overlaps_any(f, type_id::RoomProp, o, [&](const FrameObject& p) {
    const Sprite& s = static_cast<const Sprite&>(p);
    return s.animation_is(animation) && s.get_frame() == frame;
  });
}

// The horizontal and vertical hold times of the controls.
inline double hold_horizontal(GameFrame& f) { return value(control_state(f), alt::ControlState::hold_horizontal); }
inline double hold_vertical(GameFrame& f) { return value(control_state(f), alt::ControlState::hold_vertical); }

// The bodies of the played companion: every N_Yeska (character 1) or N_Harrik3 (character 2)
// marked as the active form, whatever the caller has selected.
template <class Fn>
void for_each_active_form(GameFrame& f, int type, Fn fn) {
  static_assert(alt::N_Yeska::active_form == alt::N_Harrik3::active_form);
  for_each_instance(f, type, [&](FrameObject& o) {
    if (value(o, alt::N_Yeska::active_form) == 1) fn(sprite_of(o));
  });
}

}  // namespace player
