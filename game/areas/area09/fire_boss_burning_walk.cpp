// Move 4 while the fire boss burns: he turns toward the protagonist for half a second, then walks
// at him at 250 px/s and stops where his side marker ends ahead of him or where he touches a solid.
// Both forms of move 4 end with the retreat leap: a short backflip (64 px high) to the x of the
// last side marker found ahead, then a pause of 7 ticks.

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace fire_boss {

namespace {

namespace N = alt::NPC;

// "me-move2": a turning clock from `turning` to `walking`, then the retreat's steps.
enum class WalkStep : int { start = 0, turning = 1, walking = 30, retreat = 31, retreat_leap = 32, landed = 33, end = 40 };

constexpr double kWalkSpeed = 250, kRetreatRise = 64, kRetreatRate = 2;

bool step_is(GameFrame& f, WalkStep s) { return get(f, Key::move2) == static_cast<int>(s); }
void set_step(GameFrame& f, WalkStep s) { set(f, Key::move2, static_cast<int>(s)); }
bool reached(GameFrame& f, WalkStep s) { return get(f, Key::move2) >= static_cast<int>(s); }

void fire_boss_walk_start(GameFrame& f) {
  if (!reached(f, WalkStep::walking)) return;
  set_step(f, WalkStep::walking);
  each_body(f, [](Sprite& b) {
    b.set_animation("Walk");
    b.restart_animation();
  });
}

void start_retreat(GameFrame& f) {
  set_step(f, WalkStep::retreat_leap);
  const FrameObject& n = boss_box(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  set(f, Key::peakx, (get(f, Key::gox) + get(f, Key::wasx)) * 0.5);
  set(f, Key::peaky, get(f, Key::wasy) - kRetreatRise);
  set(f, Key::trail, 1);
  const double facing = sign(get(f, Key::center) - get(f, Key::gox));
  each_box(f, [&](FrameObject& b) { value(b, N::direction) = facing; });
  boss_sound(f, sound_id::gong, 0.8, 0);
  boss_sound(f, sound_id::jump, 1.6, -3);
}

}  // namespace

void fire_boss_burning_walk(GameFrame& f) {
  if (step_is(f, WalkStep::start)) {
    set_step(f, WalkStep::turning);
    const FrameObject& n = boss_box(f);
    set(f, Key::gox, n.exact_x);
    set(f, Key::goy, n.exact_y);
  }
  if (reached(f, WalkStep::turning) && !reached(f, WalkStep::walking)) {
    add(f, Key::move2, frame_units());
    const FrameObject* mother = first_of(f, type_id::Mother);
    each_box(f, [&](FrameObject& b) {
      value(b, N::direction) = sign((mother != nullptr ? mother->exact_x : b.exact_x) - b.exact_x);
    });
    fire_boss_walk_start(f);
  }
  if (step_is(f, WalkStep::walking)) {
    each_box(f, [](FrameObject& n) { value(n, N::x) += value(n, N::direction) * kWalkSpeed * dt(); });
    probe_marker_ahead(f);
  }
}

void fire_boss_retreat_leap(GameFrame& f) {
  if (step_is(f, WalkStep::retreat)) start_retreat(f);
  if (step_is(f, WalkStep::retreat_leap)) {
    add(f, Key::lerp, dt() * kRetreatRate);
    fire_boss_retreat_leap_step(f);
  }
  if (reached(f, WalkStep::landed)) add(f, Key::move2, frame_units());
  if (reached(f, WalkStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss
