#pragma once
// The pit room "43+" of the mountain, where the boat ride begins: its set-up and scene hooks
// (pit_room.cpp), the floor-rise sequence on the clock "bossy" and the grenade soldier on the
// rising floor (pit_floor_rise.cpp).

#include <array>

#include "game/kit/event_kit.h"

class GameFrame;
class FrameObject;

// The floor-rise sequence's beats that set the clock "bossy" (ticks).
enum class PitBeat : int32_t {
  eye_slows = 450,  // from here debris rains
  walk_off = 800,   // the second actor walks off and then idles
  first_wave_held = 1950,
  second_wave_held = 2300,
  goop_armed = 2460,
  last_climb = 2500,
};
// The soldier's counter "thrower": grenades 0..4, then ticks of his fall, rope and flip.
enum class SoldierStep : int32_t {
  grenades = 4,
  shaken = 10,
  on_rope = 25,
  hanging = 35,
  flip = 180,
  flipping = 190,
};

// The pit's own once-events and timers (the frame's start resets them).
struct PitState {
  // Each "once" event of the room, the sequence and the soldier.
  enum Once : int {
    jolt_sound,
    startle,
    climb_sound,
    floor_stop_sound,
    eye_moves,
    eye_slows,
    ride_starts,
    text_1874,
    text_1875,
    text_1876,
    summon_1,
    summon_2,
    wave_startle,
    wave_land_sound,
    goop_armed,
    throw_start,
    throw_frame,
    fall_sound,
    rope_creak,
    kCount
  };
  std::array<PassMemo, kCount> once{};
  EverySecondsMemo rocks{0}, rocks_b{0}, dust{0};
  // "bossy" and "thrower" as the previous update left them, so that a long update that steps
  // over a narrow band still plays its beat.
  double bossy_before = 0, thrower_before = 0;
};

// Whether a clock that went from `before` to `now` in this update is in the band [from, until) or
// stepped over it whole.
inline bool in_band(double before, double now, double from, double until) {
  return (now >= from && now < until) || (before < from && now >= until);
}

void run_floor_rise_sequence(GameFrame& f);
void run_thrower_actor(GameFrame& f);
// The floor's y: value 5 of the floor marker (the first selected one).
double& pit_floor_y(GameFrame& f);
// A text box over the first selected actor, `dx`, `dy` from it.
void pit_text_box(GameFrame& f, FrameObject& actor, double text, double dx, double dy);
// A "once" event: true on the first update of each run of updates in which `holds` is true.
bool pit_once(GameFrame& f, PitState::Once event, bool holds);
