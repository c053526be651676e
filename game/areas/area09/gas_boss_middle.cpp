// The gas boss on the middle floors (2 and 3): each time he decides, he either jumps on to the
// floor above or below at once, or dashes to 144 pixels left or right of the centre line, waits
// there (a hit cuts the wait short), runs to a free edge 480 pixels out (an invisible boss drops a
// hand-bomb now and then on the way), turns to the centre, pauses and decides again.

#include "game/areas/area09/gas_boss.h"
#include "game/player/movement_box.h"

namespace gas_boss {

namespace {

// "me-move2" of the middle floors: the draw (jump away or stay), then the routine's steps; from
// `pause` on it counts the pause up to `pause_end`.
enum class MiddleStep : int { jump_away = 0, stay = 1, dash = 3, wait = 4, run_to_edge = 5, pause = 6 };

constexpr double kRunSpeed = 800;
// The wall probe ahead, the dash's stop, the side probe and the edge, from the centre line.
constexpr double kProbeAhead = 64, kStopOut = 144, kSideProbe = 416;
// The wait: 50 plus up to 399 ticks; the pause ends when its counter reaches 36.
constexpr double kWaitBase = 50;
constexpr int kWaitRange = 400;
constexpr double kPauseEnd = 36;
constexpr double kBombCoolDown = -200;

bool step_is(GameFrame& f, MiddleStep s) { return get(f, Key::move2) == static_cast<int>(s); }
void set_step(GameFrame& f, MiddleStep s) { set(f, Key::move2, static_cast<int>(s)); }
void place_by(FrameObject& n, double dx) { n.set_position(n.exact_x + dx, n.exact_y); }

bool wall_ahead(GameFrame& f) {
  each_boss(f, [](FrameObject& n) { place_by(n, value(n, N::direction) * kProbeAhead); });
  const bool wall = boss_in_wall(f);
  each_boss(f, [](FrameObject& n) { place_by(n, -value(n, N::direction) * kProbeAhead); });
  return wall;
}

void decide(GameFrame& f) {
  set(f, Key::move2, random_int(2));
  set(f, Key::behave2, 1);
  if (step_is(f, MiddleStep::stay) && wall_ahead(f)) set_step(f, MiddleStep::jump_away);
  if (step_is(f, MiddleStep::jump_away)) jump_to_next_floor(f);
}

// Every boss box runs at his speed; those that reach `point` (first the ones running right, then
// the ones running left) are set onto it and `arrive` runs for each.
template <class Fn>
void run_towards(GameFrame& f, double point, Fn arrive) {
  each_boss(f, [](FrameObject& n) { value(n, N::x) += kRunSpeed * value(n, N::direction) * dt(); });
  for (const double side : {1.0, -1.0}) {
    each_boss(f, [&](FrameObject& n) {
      if (value(n, N::direction) != side || (side * (value(n, N::x) - point)) < 0) return;
      value(n, N::x) = point;
      arrive(n);
    });
  }
}

void dash(GameFrame& f) {
  run_towards(f, get(f, Key::center) + get(f, Key::move3) * kStopOut, [&](FrameObject&) {
    set_step(f, MiddleStep::wait);
    set(f, Key::move4, kWaitBase + random_int(kWaitRange));
    show_on_bodies(f, "Default");
  });
}

void start_run_to_edge(GameFrame& f) {
  set_step(f, MiddleStep::run_to_edge);
  set(f, Key::move3, random_side());
  show_on_bodies(f, "Run");
  global_number(f, global_value::scratch_x) = random_int(2);
  const double probe = get(f, Key::move3) * kSideProbe + get(f, Key::center);
  each_boss(f, [&](FrameObject& n) { n.set_position(probe, n.exact_y); });
  if (boss_in_wall(f)) set(f, Key::move3, -get(f, Key::move3));
  each_boss(f, [&](FrameObject& n) {
    n.set_position(round_half_up(value(n, N::x)), n.exact_y);
    value(n, N::direction) = get(f, Key::move3);
  });
  if (!effect_exists(f, gas_boss_effect::hand_bomb) && global_number(f, global_value::scratch_x) == 1 &&
      get(f, Key::invisible) == 1) {
    const FrameObject& n = boss(f);
    drop_hand_bomb(f, n.exact_x, n.exact_y);
    set(f, Key::nearby, kBombCoolDown);
  }
}

void wait(GameFrame& f) {
  add(f, Key::move4, -frame_units());
  if (get(f, Key::bezier) == 0 && get(f, Key::move4) > 0 && any_boss(f, was_hit)) {
    set(f, Key::move4, 0);
  }
  if (get(f, Key::move4) <= 0) start_run_to_edge(f);
}

void run_to_edge(GameFrame& f) {
  run_towards(f, get(f, Key::center) + get(f, Key::move3) * kEdgeOut, [&](FrameObject& n) {
    set_step(f, MiddleStep::pause);
    value(n, N::direction) = -get(f, Key::move3);
    show_on_bodies(f, "Default");
  });
}

void pause(GameFrame& f) {
  add(f, Key::move2, frame_units());
  if (get(f, Key::move2) < kPauseEnd) return;
  reset_moves_all_selected(f);
  set_behaviour(f, Behaviour::middle_floors);
  set(f, Key::behave2, 0);
}

void routine(GameFrame& f) {
  if (step_is(f, MiddleStep::stay)) {
    set(f, Key::move3, random_side());
    set_step(f, MiddleStep::dash);
    show_on_bodies(f, "Run");
  }
  if (step_is(f, MiddleStep::dash)) dash(f);
  if (step_is(f, MiddleStep::wait)) wait(f);
  if (step_is(f, MiddleStep::run_to_edge)) run_to_edge(f);
  if (get(f, Key::move2) >= static_cast<int>(MiddleStep::pause)) pause(f);
}

}  // namespace

void gas_boss_middle_floors(GameFrame& f) {
  if (get(f, Key::behave2) == 0) decide(f);
  if (get(f, Key::behave2) == 1) routine(f);
}

}  // namespace gas_boss
