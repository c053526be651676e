// Move 9, the Leap: one high arc (its control point at y -128, above the room) from where the fire
// boss stands onto the side marker that started on the arena's other side, landing heavily.
// Burning, he first goes straight up and bends over toward the far marker.

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/level.h"

namespace fire_boss {

namespace {

// "me-move2": from `landed` on it counts ticks until `end`.
enum class LeapStep : int { take_off = 0, leaping = 1, landed = 2, end = 5 };

constexpr double kPeakY = -128, kLeapRate = 0.85;

bool step_is(GameFrame& f, LeapStep s) { return get(f, Key::move2) == static_cast<int>(s); }

void fire_boss_leap_target(GameFrame& f) {
  if (const std::optional<double> x = first_side_marker_x(f, true)) {
    set(f, Key::gox, *x);
    set(f, Key::peakx, (get(f, Key::gox) + get(f, Key::wasx)) * 0.5);
  }
  if (get(f, Key::ignited) == static_cast<int>(Burning::burning)) set(f, Key::peakx, get(f, Key::wasx));
}

void take_off(GameFrame& f) {
  set(f, Key::move2, static_cast<int>(LeapStep::leaping));
  FrameObject& n = boss_box(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  set(f, Key::goy, n.exact_y);
  set(f, Key::peaky, kPeakY);
  set(f, Key::trail, 1);
  shake_view(f, 15);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,20");
  boss_sound(f, sound_id::pillar_start, 1.2, -4);
  boss_sound(f, sound_id::egg_crack, 1.2, -5);
  fire_boss_leap_target(f);
}

}  // namespace

void fire_boss_leap(GameFrame& f) {
  if (step_is(f, LeapStep::take_off)) take_off(f);
  if (step_is(f, LeapStep::leaping)) {
    add(f, Key::lerp, dt() * kLeapRate);
    fire_boss_leap_move_step(f);
  }
  if (get(f, Key::move2) >= static_cast<int>(LeapStep::landed)) add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) >= static_cast<int>(LeapStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss
