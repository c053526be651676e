// The fire boss arena's floor move: on request ("el-move" 1) both side markers shake for 110
// ticks, then slide 320 px in opposite directions at 1200 px/s and so swap sides, carrying a
// protagonist who stands on one; the clock stands still while he performs moves 1, 4, 6, 7 and 9.
// And the leap target that follows the marker on the boss's side.

#include "game/areas/area09/fire_boss_internal.h"
#include "game/kit/event_sounds.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/player/movement_box.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"

namespace fire_boss {

namespace {

namespace G = alt::Gadget;

// "el-move": requested, shaking until `slide` ticks, then sliding from `sliding` on.
enum class FloorMove : int { idle = 0, requested = 1, slide = 110, sliding = 200 };

// The slide lasts 320 / 1200, about 0.27 s, or 16 passes at 60 per second with 20 px in each.
constexpr double kSlideLength = 320, kSlideSpeed = 1200;
constexpr double kShakeFrom = 6;
constexpr int kMarkerShakeSpan = 11;
constexpr double kProbe = 2;

// A wait holds back the clock alone: markers already shaking go on shaking, and a slide already
// under way runs to its end.
bool floor_move_waits(GameFrame& f) {
  const double m = get(f, Key::move1);
  for (Move held : {Move::ignite, Move::grab, Move::wall_kick, Move::knock_down, Move::leap}) {
    if (m == static_cast<int>(held)) return true;
  }
  return false;
}

// Walks the current Gadget selection and does no filtering itself, so the side markers must
// already be selected when move_side_markers is called.
template <class Fn>
void each_marker(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::Gadget), fn);
}

void start_floor_move_sound(GameFrame& f) {
  if (scene_number(f, HT_SLOT(), "basefx_vol") > 0) {
    const sound_channel::SoundChannel channel = fire_boss_sound::floor_channel;
    play_sound_by_index(sound_id::machine_blades, channel, true);
    mark_channel(channel);
    set_channel_frequency(channel, 0.75);
    const double step = f.settings() != nullptr ? f.settings()->get_number_cached(HT_SLOT(), "setting3") : 0.0;
    set_channel_volume(channel, -6 - effects_attenuation_db(step));
    set_channel_pan(channel, 0);
  }
  // This stands outside the volume test, so the ground flames are reset even when effects are
  // muted.
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (!e.is_destroyed() && value(e, alt::Effects::type) == effect_kind::ground_flame) value(e, alt::Effects::variable) = 0;
  });
}

// The protagonist is carried when the first gadget a probe under his feet touches is a marker.
// The gadget is kept as itself (its identity value goes to `scratch_counter` as well).
void carry_protagonist_on_marker(GameFrame& f, FrameObject& mother) {
  // Expects him already lowered by kProbe and lifts him back before the first return, so his
  // height is restored whether or not he is carried.
  FrameObject* standing_on = nullptr;
  {
    // The guard ends with this block, giving each_marker below the caller's marker selection again
    // instead of every gadget.
    SelectionGuard all(f, type_id::Gadget, SelectionStart::select_all);
    keep_selected(f.instances(type_id::Gadget), [&](FrameObject& g) { return !g.is_destroyed() && g.overlaps(mother); });
    standing_on = first_selected(f.instances(type_id::Gadget));
  }
  if (standing_on != nullptr) global_number(f, global_value::scratch_counter) = standing_on->get_identity_value();
  mother.set_y(mother.exact_y - kProbe);
  if (standing_on == nullptr) return;
  bool on_marker = false;
  each_marker(f, [&](FrameObject& g) { on_marker = on_marker || &g == standing_on; });
  if (!on_marker) return;
  mother.set_x(mother.exact_x - dt() * kSlideSpeed * value(*standing_on, G::value7));
  // Mother::x is the position the grab puts him back to when he is held inside a wall, so a carry
  // that ends in a solid must not overwrite it.
  if (!player::overlaps_solid(f, mother)) value(mother, alt::Mother::x) = mother.exact_x;
}

void finish_side_marker_slide(GameFrame& f) {
  FrameObject* mother = first_of(f, type_id::Mother);
  global_number(f, global_value::scratch_counter) = 0;
  if (mother != nullptr) {
    mother->set_y(mother->exact_y + kProbe);
    carry_protagonist_on_marker(f, *mother);
  }
  // el_move2 is the distance still to slide; zero or less ends the move.
  if (get(f, Key::el_move2) > 0) return;
  const double overshoot = get(f, Key::el_move2);
  // Takes back what the last pass overran. With passes of 0.03 s a marker moves 36 px, so after
  // nine it has gone 324 and el_move2 is -4; the 4 px are returned along value7. This has to come
  // before the sign flip, which readies the next slide to run the other way.
  each_marker(f, [&](FrameObject& g) { g.set_x(g.exact_x - overshoot * value(g, G::value7)); });
  each_marker(f, [](FrameObject& g) { value(g, G::value7) = -value(g, G::value7); });
  set(f, Key::el_move, static_cast<int>(FloorMove::idle));
  pause_channel(fire_boss_sound::floor_channel);
  set(f, Key::el_move2, 0);
  play_sound_call(f, sound_id::crash, 1.2, 0, -3, {type_id::Gadget});
  shake_view(f, 15);
}

}  // namespace

// Runs one pass of the move. Idle is not tested here: called with el_move at 0, the clock would
// still advance and the markers shake.
void move_side_markers(GameFrame& f) {
  if (get(f, Key::el_move) == static_cast<int>(FloorMove::requested)) {
    set(f, Key::el_move2, kSlideLength);
    play_sound_call(f, sound_id::light_open, 0.7, 0, -2, {type_id::Gadget});
    each_marker(f, [](FrameObject& g) { value(g, G::value9) = 1; });
  }
  // Back to the rest height first, so shake offsets never add up and the slide starts level.
  each_marker(f, [](FrameObject& g) { g.set_y(value(g, G::value8)); });
  if (!floor_move_waits(f)) add(f, Key::el_move, dt() * 60);
  if (get(f, Key::el_move) < static_cast<int>(FloorMove::slide)) {
    // Each marker draws its own offset, from 6 px above its rest height to 4 px below.
    each_marker(f, [](FrameObject& g) { g.set_y(value(g, G::value8) - kShakeFrom + random_int(kMarkerShakeSpan)); });
  }
  // Jumping from 110 to 200 makes this block run once and lets the slide begin in the same pass.
  if (get(f, Key::el_move) >= static_cast<int>(FloorMove::slide) && get(f, Key::el_move) < static_cast<int>(FloorMove::sliding)) {
    set(f, Key::el_move, static_cast<int>(FloorMove::sliding));
    play_sound_call(f, sound_id::gong, 0.6, 0, -3, {type_id::Gadget});
    each_marker(f, [](FrameObject& g) { value(g, G::value9) = 0; });
    start_floor_move_sound(f);
  }
  if (get(f, Key::el_move) >= static_cast<int>(FloorMove::sliding)) {
    each_marker(f, [](FrameObject& g) { g.set_x(g.exact_x - dt() * kSlideSpeed * value(g, G::value7)); });
    add(f, Key::el_move2, -dt() * kSlideSpeed);
    finish_side_marker_slide(f);
  }
}

// Reads the marker's present x at each call, so a leap target keeps up with a sliding marker.
void follow_side_marker(GameFrame& f) {
  if (get(f, Key::lerp) <= 0) set(f, Key::followfloor, 0);
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::select_all);
  InstanceList& markers = f.instances(type_id::Gadget);
  keep_selected(markers, is_side_marker);
  const double center = get(f, Key::center);
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  // Markers are paired with NPCs in list order, wrapping round: with one NPC both are compared
  // with him, and the one whose value10 equals the sign of his offset from the center stays.
  // Without NPCs none stays.
  keep_selected(markers, [&](FrameObject& g) {
    const int n = npcs.size();
    const FrameObject* npc = n > 0 ? npcs.instance(k++ % n) : nullptr;
    return npc != nullptr && value(g, G::value10) == sign(npc->exact_x - center);
  });
  // When no marker is left, gox keeps its earlier value.
  if (FrameObject* first = first_selected(markers)) set(f, Key::gox, first->exact_x);
}

}  // namespace fire_boss
