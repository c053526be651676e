// The gas boss on the outer floors (1 and 4): he walks to and fro within 480 pixels of the
// centre line, stops and turns at random, and when his time on the floor runs out (or a hit cuts
// it short) runs to the edge and jumps one or two floors to a middle floor's edge, where he lands
// and hands over to the middle-floor routine. And the wait that comes before it, which no event
// of the fight enters.

#include <cmath>

#include "game/areas/area09/fire_boss.h"
#include "game/areas/area09/gas_boss.h"
#include "game/objects/alterable_names/world_objects.h"

namespace gas_boss {

namespace {

// "me-move1" of the ground state.
enum class GroundStep : int { walking = 0, run_up = 1, landing = 2 };

// The walk's limit and the distance from which a run-up jumps, both from the centre line.
constexpr double kWalkLimit = 480, kFarOut = 400;
// The decision draw: 5 or 6 starts (or restarts) a walk, 7 or 8 turns an idle boss.
constexpr double kStartLow = 5, kStartHigh = 6, kTurnLow = 7, kTurnHigh = 8;
constexpr double kStopPause = 30, kWalkPause = 60;
// The time on a floor: 200 plus up to 299 ticks.
constexpr double kFloorTime = 200;
constexpr int kFloorTimeRange = 300;
// The run-up's speed in pixels a second, and the landing's pause.
constexpr double kRunUp = 800, kLandingPause = 30;
// The wait before the ground state.
constexpr double kWaitEnd = 10;

bool draw_in(double v, double low, double high) { return v >= low && v <= high; }
bool step_is(GameFrame& f, GroundStep s) { return get(f, Key::move1) == static_cast<int>(s); }
void set_step(GameFrame& f, GroundStep s) { set(f, Key::move1, static_cast<int>(s)); }
void stop(GameFrame& f, FrameObject& n) {
  value(n, N::moving) = 0;
  show_on_bodies(f, "Default");
}

void walk(GameFrame& f) {
  each_boss(f, [](FrameObject& n) { value(n, N::enabled) = 1; });
  const double center = get(f, Key::center);
  if (get(f, Key::move4) > 0) {
    add(f, Key::move4, -frame_units());
    set(f, Key::move3, 0);
  }
  if (get(f, Key::move4) <= 0) set(f, Key::move3, random_int(100));
  if (get(f, Key::bezier) == 0) {
    const bool start = draw_in(get(f, Key::move3), kStartLow, kStartHigh);
    each_boss(f, [&](FrameObject& n) {
      if (value(n, N::moving) != 1) return;
      if (start) {
        set(f, Key::move4, kStopPause);
        stop(f, n);
      }
      const double out = value(n, N::x) - center;
      if (value(n, N::direction) == 1 && out >= kWalkLimit) {
        value(n, N::direction) = -1;
        stop(f, n);
      }
      if (value(n, N::direction) == -1 && out <= -kWalkLimit) {
        value(n, N::direction) = 1;
        stop(f, n);
      }
    });
  }
  if (draw_in(get(f, Key::move3), kTurnLow, kTurnHigh) && any_boss(f, [](FrameObject& n) { return value(n, N::moving) == 0; })) {
    set(f, Key::move4, kStopPause);
    each_boss(f, [](FrameObject& n) {
      if (value(n, N::moving) == 0 && value(n, N::speed) == 0) value(n, N::direction) *= -1;
    });
  }
  if (get(f, Key::move2) == 0) {
    set(f, Key::move2, 1);
    set(f, Key::move3, kStartLow);
    set(f, Key::move5, kFloorTime + random_int(kFloorTimeRange));
  }
  if (draw_in(get(f, Key::move3), kStartLow, kStartHigh) &&
      any_boss(f, [](FrameObject& n) { return value(n, N::moving) == 0; })) {
    set(f, Key::move4, kWalkPause);
    bool turn = false;
    each_boss(f, [&](FrameObject& n) {
      if (value(n, N::moving) != 0) return;
      const double out = value(n, N::x) - center;
      turn = turn || (std::fabs(out) >= kFarOut && sign(out) == value(n, N::direction));
    });
    global_number(f, global_value::scratch_counter) = turn ? 1 : 0;
    each_boss(f, [&](FrameObject& n) {
      if (value(n, N::moving) != 0) return;
      value(n, N::moving) = 1;
      if (turn) value(n, N::direction) = sign(center - value(n, N::x));
      value(n, N::speed) = value(n, N::direction) * value(n, N::maxspeed);
    });
    show_on_bodies(f, "Run");
  }
  if (get(f, Key::move5) > 0) {
    add(f, Key::move5, -frame_units());
    if (get(f, Key::bezier) == 0 && any_boss(f, was_hit)) {
      set(f, Key::move5, 0);
    }
    if (get(f, Key::move5) <= 0) {
      reset_moves_all_selected(f);
      set_step(f, GroundStep::run_up);
    }
  }
}

void run_up(GameFrame& f) {
  global_number(f, global_value::scratch_counter) = 0;
  const double floor = get(f, Key::floor);
  if ((floor == 2 || floor == 3) && get(f, Key::move2) == 0) global_number(f, global_value::scratch_counter) = 1;
  if (get(f, Key::move2) == 0) {
    each_boss(f, [](FrameObject& n) {
      value(n, N::enabled) = 0;
      value(n, N::moving) = 0;
      value(n, N::speed) = 0;
    });
    each_body(f, [](Sprite& b) {
      if (b.animation_is("Run")) return;
      b.set_animation("Run");
      b.restart_animation();
    });
  }
  if (get(f, Key::move2) == 0 && global_number(f, global_value::scratch_counter) == 0) {
    set(f, Key::move2, 1);
    if (floor == 1) set(f, Key::floorx, 1 + random_int(2));
    if (floor == 4) set(f, Key::floorx, -1 - random_int(2));
  }
  if (get(f, Key::move2) != 1) return;
  each_boss(f, [&](FrameObject& n) { value(n, N::x) += kRunUp * value(n, N::direction) * dt(); });
  const double center = get(f, Key::center);
  FrameObject* far = nullptr;
  each_boss(f, [&](FrameObject& n) {
    if (far == nullptr && std::fabs(value(n, N::x) - center) >= kFarOut) far = &n;
  });
  if (far == nullptr) return;
  each_boss(f, [&](FrameObject& n) {
    if (std::fabs(value(n, N::x) - center) >= kFarOut) value(n, N::direction) = sign(center - value(n, N::x));
  });
  add(f, Key::floor, get(f, Key::floorx));
  reset_moves_all_selected(f);
  jump_to(f, center - value(*far, N::direction) * kWalkLimit, floor_y(f, get(f, Key::floor)));
  set_step(f, GroundStep::landing);
  if (get(f, Key::invisible) == 0) {
    play_sound_call(f, sound_id::gong, 1.2, boss(f).exact_x, 0, {type_id::NPC});
  }
}

void land(GameFrame& f) {
  if (get(f, Key::move2) == 0 && get(f, Key::lerp) == 1) {
    set(f, Key::move2, 1);
    show_on_bodies(f, "Default");
    if (get(f, Key::invisible) == 0) {
      const FrameObject& n = boss(f);
      play_sound_call(f, sound_id::thump, 1.9, n.exact_x, 2, {type_id::NPC});
      spawn_random_call(f, "Back", n.exact_x, n.exact_y, "#Value2,3", {type_id::NPC});
    }
  }
  if (get(f, Key::move2) >= 1) add(f, Key::move2, frame_units());
  if (get(f, Key::move2) >= kLandingPause) {
    reset_moves_all_selected(f);
    set_behaviour(f, Behaviour::ground);
    const double floor = get(f, Key::floor);
    if (floor == 2 || floor == 3) set_behaviour(f, Behaviour::middle_floors);
  }
}

}  // namespace

void gas_boss_wait(GameFrame& f) {
  if (get(f, Key::behave2) == 0) {
    add(f, Key::behave2, 1);
    fire_boss::reset_boss_moves(f);
    set(f, Key::move1, 1);
  }
  if (get(f, Key::move1) == 0) add(f, Key::behave2, frame_units());
  if (get(f, Key::behave2) >= kWaitEnd) {
    set_behaviour(f, Behaviour::ground);
    set(f, Key::behave2, 0);
    fire_boss::reset_boss_moves(f);
    set(f, Key::move1, 6);
  }
}

void gas_boss_ground(GameFrame& f) {
  if (step_is(f, GroundStep::walking)) walk(f);
  if (step_is(f, GroundStep::run_up)) run_up(f);
  if (step_is(f, GroundStep::landing)) land(f);
}

}  // namespace gas_boss
