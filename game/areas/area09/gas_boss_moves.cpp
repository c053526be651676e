// The gas boss's moves: on the outer floors and the middle ones, the grab and the knock-down, the
// EMPs and the hand bombs.

#include <cmath>
#include <string>

#include "game/areas/area09/fire_boss.h"
#include "game/areas/area09/gas_boss.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/player/movement_box.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/number_text.h"

// The gas boss on the outer floors (1 and 4): he walks to and fro within 480 pixels of the
// centre line, stops and turns at random, and when his time on the floor runs out (or a hit cuts
// it short) runs to the edge and jumps one or two floors to a middle floor's edge, where he lands
// and hands over to the middle-floor routine. And the wait that comes before it, which no event
// of the fight enters.

namespace gas_boss {

namespace {

// "me-move2" within a ground step: 0 until the step's start has run, then 1 (the landing counts
// its pause on from there).
enum class StepStart : int { pending = 0, done = 1 };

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
void set_step(GameFrame& f, GroundStep s) { set_state(f, Key::move1, s); }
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
  if (get(f, Key::leap_rate) == 0) {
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
  if (get(f, Key::move2) == as_number(StepStart::pending)) {
    set_state(f, Key::move2, StepStart::done);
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
    if (get(f, Key::leap_rate) == 0 && any_boss(f, was_hit)) {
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
  if ((floor == 2 || floor == 3) && get(f, Key::move2) == as_number(StepStart::pending)) global_number(f, global_value::scratch_counter) = 1;
  if (get(f, Key::move2) == as_number(StepStart::pending)) {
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
  if (get(f, Key::move2) == as_number(StepStart::pending) && global_number(f, global_value::scratch_counter) == 0) {
    set_state(f, Key::move2, StepStart::done);
    if (floor == 1) set(f, Key::floorx, 1 + random_int(2));
    if (floor == 4) set(f, Key::floorx, -1 - random_int(2));
  }
  if (get(f, Key::move2) != as_number(StepStart::done)) return;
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
  if (get(f, Key::move2) == as_number(StepStart::pending) && get(f, Key::along) == 1) {
    set_state(f, Key::move2, StepStart::done);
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

using StepFn = void (*)(GameFrame&);
// The ground's steps in their order: a walk whose time runs out runs up in the same pass, and a
// run-up that takes off lands from the same pass on.
constexpr StateStep<GroundStep, StepFn> kGroundSteps[] = {
    {GroundStep::walking, walk},
    {GroundStep::run_up, run_up},
    {GroundStep::landing, land},
};

}  // namespace

// "me-behave2" is the wait's clock: it leaves `start` in the wait's first pass and counts ticks
// while no move is set.
void gas_boss_wait(GameFrame& f) {
  if (get(f, Key::behave2) == as_number(SubStep::start)) {
    add(f, Key::behave2, 1);
    fire_boss::reset_boss_moves(f);
    set_state(f, Key::move1, WaitMove::opening);
  }
  if (get(f, Key::move1) == as_number(WaitMove::none)) add(f, Key::behave2, frame_units());
  if (get(f, Key::behave2) >= kWaitEnd) {
    set_behaviour(f, Behaviour::ground);
    set_state(f, Key::behave2, SubStep::start);
    fire_boss::reset_boss_moves(f);
    set_state(f, Key::move1, WaitMove::closing);
  }
}

void gas_boss_ground(GameFrame& f) {
  run_steps_in_order(kGroundSteps, [&f] { return fight_keys::exact_state<GroundStep>(f, Key::move1); }, f);
}

}  // namespace gas_boss

// The gas boss on the middle floors (2 and 3): each time he decides, he either jumps on to the
// floor above or below at once, or dashes to 144 pixels left or right of the centre line, waits
// there (a hit cuts the wait short), runs to a free edge 480 pixels out (an invisible boss drops a
// hand-bomb now and then on the way), turns to the centre, pauses and decides again.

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

bool step_is(GameFrame& f, MiddleStep s) { return get(f, Key::move2) == as_number(s); }
void set_step(GameFrame& f, MiddleStep s) { set_state(f, Key::move2, s); }
void place_by(FrameObject& n, double dx) { n.set_position(n.exact_x + dx, n.exact_y); }

bool wall_ahead(GameFrame& f) {
  each_boss(f, [](FrameObject& n) { place_by(n, value(n, N::direction) * kProbeAhead); });
  const bool wall = boss_in_wall(f);
  each_boss(f, [](FrameObject& n) { place_by(n, -value(n, N::direction) * kProbeAhead); });
  return wall;
}

void decide(GameFrame& f) {
  set(f, Key::move2, random_int(2));
  set_state(f, Key::behave2, SubStep::middle_routine);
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
  if (get(f, Key::leap_rate) == 0 && get(f, Key::move4) > 0 && any_boss(f, was_hit)) {
    set(f, Key::move4, 0);  // not a state: the wait's clock, cut short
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
  set_state(f, Key::behave2, SubStep::start);
}

void start_dash(GameFrame& f) {
  set(f, Key::move3, random_side());
  set_step(f, MiddleStep::dash);
  show_on_bodies(f, "Run");
}

// "me-move2" as the routine reads it: a step's number exactly, and the pause for every count from
// its own number up.
std::optional<MiddleStep> routine_step(GameFrame& f) {
  if (get(f, Key::move2) >= as_number(MiddleStep::pause)) return MiddleStep::pause;
  return fight_keys::exact_state<MiddleStep>(f, Key::move2);
}

// The routine's steps in their order, each step that ends handing over to the next in the same
// pass: a stay dashes at once, and so on.
constexpr StateStep<MiddleStep, StepFn> kRoutineSteps[] = {
    {MiddleStep::stay, start_dash},
    {MiddleStep::dash, dash},
    {MiddleStep::wait, wait},
    {MiddleStep::run_to_edge, run_to_edge},
    {MiddleStep::pause, pause},
};

void routine(GameFrame& f) { run_steps_in_order(kRoutineSteps, [&f] { return routine_step(f); }, f); }

// The middle floors' decision, then the routine it drew, in the same pass.
constexpr StateStep<SubStep, StepFn> kMiddleSteps[] = {
    {SubStep::start, decide},
    {SubStep::middle_routine, routine},
};

}  // namespace

void gas_boss_middle_floors(GameFrame& f) {
  run_steps_in_order(kMiddleSteps, [&f] { return fight_keys::exact_state<SubStep>(f, Key::behave2); }, f);
}

}  // namespace gas_boss

// The gas boss seizes a bystander: on an outer floor at about the protagonist's height, a
// bystander standing right at his spot may be grabbed (a flash, a ring of sparks, and the boss
// shows himself if he was invisible). He then holds it in front of him as a shield, facing the
// protagonist and backing away in short pushes, until his hold time runs out or he is hit.

namespace gas_boss {

namespace {

namespace U = alt::N_Usselt;

// The grab: the protagonist within 128 pixels up or down, a bystander within 32 of the boss's x.
constexpr double kGrabHeight = 128, kGrabReach = 32;
constexpr double kGrabCoolDown = -100;
constexpr double kSparksAbove = 48;
constexpr int kGrabSparks = 6;
constexpr double kFirstSpark = 30, kSparkStep = 90;
constexpr int kThrowFrame = 2;
// The hold: the grab pose holds from frame 6; the hold time starts below 100 and ends at 500; a
// push runs from 30 to 50 of every 50 ticks, 75 pixels a second.
constexpr int kPoseFrame = 6;
constexpr int kHoldStartRange = 100;
constexpr double kHoldEnd = 500, kPushFrom = 30, kPushCycle = 50, kPushSpeed = 75;
constexpr double kHeldGone = 1100, kHoldTimedOut = 1001;

bool takeable(const FrameObject& u, double x, double y) {
  const Sprite& s = static_cast<const Sprite&>(u);
  return u.exact_x >= x - kGrabReach && u.exact_x <= x + kGrabReach && u.exact_y == y &&
         !s.animation_is("Knock Flip") && !s.animation_is("Stills");
}

void grab(GameFrame& f, FrameObject& bystander) {
  set(f, Key::nearby, kGrabCoolDown);
  reset_moves_all_selected(f);
  set_behaviour(f, Behaviour::holding);
  set_state(f, Key::behave2, SubStep::start);
  value(bystander, U::state) = bystander_state::held;
  value(bystander, U::timer) = 0;
  const FrameObject& n = boss(f);
  const double x = n.exact_x, y = n.exact_y;
  spawn_effect_call(f, "Back", x, y - kSparksAbove, property_text({"AnimFrame,12,#Opacity,200,#SubOpacity,800,Back"}),
                    {type_id::NPC});
  const double protagonist_x = protagonist(f).exact_x;
  each_boss(f, [&](FrameObject& b) { value(b, N::direction) = sign(protagonist_x - b.exact_x); });
  each_body(f, [](Sprite& b) {
    b.set_animation("Throw");
    b.force_frame(kThrowFrame);
    b.restart_animation();
  });
  double& direction = global_number(f, global_value::scratch_counter);
  direction = kFirstSpark;
  for (int k = 0; k < kGrabSparks; ++k) {
    spawn_effect_call(
        f, "Collisions", x, y - kSparksAbove,
        property_text({"AnimFrame,5,Angle,800,#MoveSpeed,1200,#Resize,-800,#MoveDir,", number_to_string(direction)}),
        {type_id::NPC});
    direction += kSparkStep;
  }
  if (get(f, Key::invisible) == 1) transformation_puff(f, true);
}

void let_go(GameFrame& f) {
  reset_moves_all_selected(f);
  play_sound_call(f, sound_id::crawl_step, 0.7, boss(f).exact_x, 4, {type_id::NPC});
  set_behaviour(f, Behaviour::ground);
  set_state(f, Key::behave2, SubStep::start);
}

void push_back(GameFrame& f) {
  const double protagonist_x = protagonist(f).exact_x;
  each_boss(f, [&](FrameObject& n) {
    n.set_position(n.exact_x - kPushSpeed * value(n, N::direction) * dt(), n.exact_y);
    value(n, N::direction) = sign(protagonist_x - n.exact_x);
  });
  each_boss(f, [&](FrameObject& n) {
    if (!player::overlaps_solid(f, n)) value(n, N::x) = n.exact_x;
  });
  each_boss(f, [](FrameObject& n) { n.set_position(round_half_up(value(n, N::x)), n.exact_y); });
}

}  // namespace

void gas_boss_grab_roll(GameFrame& f) {
  if (get(f, Key::nearby) < 0) return;
  set(f, Key::nearby, random_int(5));
  if (get(f, Key::phase) == as_number(Phase::emps)) set(f, Key::nearby, random_int(10));
  const double protagonist_y = protagonist(f).exact_y;
  FrameObject* near = nullptr;
  each_boss(f, [&](FrameObject& n) {
    if (near == nullptr && value(n, N::onscreen) == 1 && std::abs(protagonist_y - n.exact_y) <= kGrabHeight) near = &n;
  });
  const double floor = get(f, Key::floor);
  if (near == nullptr || get(f, Key::nearby) != 1 || get(f, Key::leap_rate) != 0 || floor == 2 || floor == 3) return;
  const double x = near->exact_x, y = near->exact_y;
  with_kept(
      f, type_id::N_Usselt, SelectionStart::select_all, [&](FrameObject& u) { return takeable(u, x, y); },
      [&](InstanceList& bystanders) {
        if (FrameObject* chosen = select_random_one(bystanders)) grab(f, *chosen);
      });
}

void gas_boss_holding(GameFrame& f) {
  // "me-move1" is the hold's clock: 0 until the hold begins, then its ticks from a random start.
  if (get(f, Key::move1) == 0) {  // not a state: the hold's clock
    set(f, Key::move1, random_int(kHoldStartRange));
    const double x = boss(f).exact_x;
    play_sound_call(f, sound_id::crawl_step, 0.7, x, 4, {type_id::NPC});
    play_sound_call(f, sound_id::seize, 1.5, x, -4, {type_id::NPC});
    each_boss(f, [](FrameObject& n) { value(n, N::moving) = 0; });
  }
  each_body(f, [](Sprite& b) {
    if (b.get_frame() > kPoseFrame - 1) b.force_frame(kPoseFrame);
  });
  add(f, Key::move1, frame_units());
  add(f, Key::move2, frame_units());
  set(f, Key::totalgone, kHeldGone);
  if (get(f, Key::move2) >= kPushFrom && get(f, Key::move2) < kPushCycle) push_back(f);
  if (get(f, Key::move2) >= kPushCycle) add(f, Key::move2, -kPushCycle);
  if (get(f, Key::move1) >= kHoldEnd) {
    let_go(f);
    set(f, Key::totalgone, kHoldTimedOut);
    show_on_bodies(f, "Default");
  }
  if (any_boss(f, [](FrameObject& n) { return value(n, N::hitby) != 0; })) {
    let_go(f);
    show_on_bodies(f, "Default");
  }
}

}  // namespace gas_boss

// The gas boss caught by a blow-block: a boss on the ground who touches a moving blow-block shows
// himself at once, is held on the block while it moves, and when it stops is thrown back, loses
// 35 % of his health and sees stars; later he turns invisible and jumps to the next floor.

namespace gas_boss {

namespace {

namespace G = alt::Gadget;
namespace B = alt::Gadget::BlowBlock;
namespace E = alt::Effects;

// "me-move2" of the knock-down: held on the block, then a tick counter from the throw.
enum class KnockStep : int { held = 0, thrown = 1 };

constexpr double kKnockSparkFirst = 30, kKnockSparkStep = 60, kHitStop = 8;
constexpr int kKnockSparks = 6;
constexpr int kKnockedFrame = 2, kLyingFrame = 1;
// Pinned 46 pixels behind the block's centre; thrown back at 650 pixels a second for 35 % of his
// maximum health, the stars 24 above his head.
constexpr double kBehindBlock = 46, kThrowSpeed = -650, kThrowDamage = 0.35, kStarsOverHead = 24;
// The ticks from the throw: the turning-invisible puff at 250 (the counter jumps to 350), the
// jump to the next floor at 380.
constexpr double kPuffFrom = 250, kPuffTo = 350, kJumpAt = 380;

bool moving_blow_block(const FrameObject& g) {
  return value(g, G::kind) == gadget_kind::blow_block && value(g, B::speed) != 0;
}

double height_of(FrameObject& n) { return sprite_of(n).get_height(); }

void catch_boss(GameFrame& f, FrameObject& n, const FrameObject& block) {
  {
    SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
    SelectionGuard gadgets(f, type_id::Gadget, SelectionStart::select_all);
    gas_boss_reset_moves(f);
  }
  set_behaviour(f, Behaviour::knocked_down);
  set_state(f, Key::behave2, SubStep::start);
  set(f, Key::move1, value(block, G::id));
  set(f, Key::invisible, 0);
  set(f, Key::opacity, kFullOpacity);
  set(f, Key::opacity2, kFullOpacity);
  const double x = n.exact_x, y = n.exact_y - height_of(n) / 2;
  play_sound_call(f, sound_id::crumble, 0.82, x, -4, {type_id::NPC});
  play_sound_call(f, sound_id::boing, 0.55, x, -6, {type_id::NPC});
  double& direction = global_number(f, global_value::scratch_counter);
  spawn_effect_call(
      f, "Text", x, y,
      property_text({"AnimFrame,5,Angle,800,#MoveSpeed,1600,#Resize,-400,#MoveDir,", number_to_string(direction)}),
      {type_id::NPC});
  direction = kKnockSparkFirst;
  global_number(f, global_value::hit_stop_timer) = kHitStop;
  value(n, N::enabled) = 0;
  value(n, N::moving) = 0;
  value(n, N::speed) = 0;
  each_body(f, [](Sprite& b) {
    b.set_animation("Knocked");
    b.force_frame(kKnockedFrame);
    b.resume_animation();
  });
  for (int k = 0; k < kKnockSparks; ++k) {
    spawn_effect_call(
        f, "Text", x, y,
        property_text({"AnimFrame,8,Width*,0.4,Height*,0.4,Angle,800,#MoveSpeed,1600,#Resize,-400,Back,#MoveDir,",
                       number_to_string(direction)}),
        {type_id::NPC});
    direction += kKnockSparkStep;
  }
}

void throw_boss(GameFrame& f, FrameObject& n) {
  set_state(f, Key::move2, KnockStep::thrown);
  value(n, N::enabled) = 1;
  value(n, N::health) -= kThrowDamage * value(n, N::maxhealth);
  value(n, N::speed) = value(n, N::direction) * kThrowSpeed;
  Sprite* stars = make_effect(f, n.exact_x, n.exact_y - height_of(n) - kStarsOverHead, level_layer::front);
  if (stars != nullptr) {
    value(*stars, E::type) = effect_kind::npc_attached_mark;
    value(*stars, E::movedir) = value(n, N::id);
    value(*stars, E::variable2) = value(n, N::id);
    stars->set_animation("Stars");
  }
  play_sound_call(f, sound_id::dizzy, 2, n.exact_x, -3, {type_id::NPC});
}

// Held on the block while it moves (pinned behind its centre, facing against its push), thrown
// when it stops.
void hold_on_block(GameFrame& f) {
  FrameObject* block = nullptr;
  FrameObject* pushing = nullptr;
  bool stopped = false;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, G::id) != get(f, Key::move1)) return;
    if (block == nullptr) block = &g;
    if (value(g, B::speed) != 0 && pushing == nullptr) pushing = &g;
    stopped = stopped || value(g, B::speed) == 0;
  });
  if (block == nullptr || get(f, Key::move2) != as_number(KnockStep::held)) return;
  FrameObject* n = first_selected(f.instances(type_id::NPC));
  if (n == nullptr) return;
  if (pushing != nullptr) {
    value(*n, N::direction) = -sign(value(*pushing, B::speed) * cos_deg(value(*pushing, B::direction)));
  }
  const float middle =
      static_cast<float>(block->get_box_edge(BoxEdge::left) + block->get_box_edge(BoxEdge::right)) / 2.0f;
  value(*n, N::x) = static_cast<double>(middle) - value(*n, N::direction) * kBehindBlock;
  value(*n, N::y) = block->get_box_edge(BoxEdge::bottom);
  n->set_position(round_half_up(value(*n, N::x)), round_half_up(value(*n, N::y)));
  if (stopped) throw_boss(f, *n);
}

}  // namespace

void gas_boss_knock_down_test(GameFrame& f) {
  if (get(f, Key::leap_rate) != 0) return;
  each_boss(f, [&](FrameObject& n) {
    if (behaviour_is(f, Behaviour::knocked_down)) return;
    FrameObject* block = nullptr;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (block == nullptr && moving_blow_block(g) && n.overlaps(g)) block = &g;
    });
    if (block != nullptr) catch_boss(f, n, *block);
  });
}

void gas_boss_knocked_down(GameFrame& f) {
  hold_on_block(f);
  if (get(f, Key::move2) >= as_number(KnockStep::thrown)) {
    add(f, Key::move2, frame_units());
    each_body(f, [](Sprite& b) { b.force_frame(kLyingFrame); });
  }
  if (get(f, Key::move2) >= kPuffFrom && get(f, Key::move2) < kPuffTo) {
    set(f, Key::move2, kPuffTo);
    transformation_puff(f, false);
    const double id = value(boss(f), N::id);
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (value(e, E::type) == effect_kind::npc_attached_mark && value(e, E::variable2) == id) e.destroy();
    });
  }
  if (get(f, Key::move2) < kJumpAt) return;
  jump_to_next_floor(f);
}

}  // namespace gas_boss

// The gas boss's EMP grenades and Druvix creatures. While he walks or jumps he may drop an EMP
// when the protagonist comes within reach (two EMPs or fields at a time), or, later in the fight,
// release a Druvix (three at a time); while fully faded on an outer floor he may leave an EMP
// behind. An EMP falls to the floor it was dropped on and leaves an invisible EMP field there.

namespace gas_boss {

namespace {

constexpr double kReleaseCoolDown = -100;
constexpr int kRollRange = 5;
constexpr int kEmpLimit = 2, kDruvixLimit = 3;
// The EMP drop: the protagonist within 48 pixels across and 70 up or down.
constexpr double kEmpReachX = 48, kEmpReachY = 70;
constexpr double kDropAbove = 48, kLandsBelowFeet = 8;
constexpr double kPlacedDraw = 7;

int count_effects(GameFrame& f, std::initializer_list<double> kinds) {
  int n = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    for (double k : kinds) n += value(e, alt::Effects::type) == k;
  });
  return n;
}
int emps_and_fields(GameFrame& f) { return count_effects(f, {gas_boss_effect::emp, effect_kind::vortex}); }

// The ring, the EMP (its text ends with the floor line it lands on) and the puff, over the body.
void drop_emp(GameFrame& f, const char* emp) {
  const FrameObject& n = boss(f);
  play_sound_call(f, sound_id::gong, 1.4, n.exact_x, 0, {type_id::NPC});
  FrameObject* body = first_of(f, type_id::N_Trastel);
  if (body == nullptr) return;
  const double x = body->exact_x, y = body->exact_y - kDropAbove;
  spawn_effect_call(f, "Collisions", x, y,
                    "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,800,#Opacity,120,#SubOpacity,500,Filter,1669684",
                    {type_id::NPC});
  spawn_effect_call(f, "Collisions", x, y, property_text({emp, number_to_string(n.exact_y - kLandsBelowFeet)}),
                    {type_id::NPC});
  spawn_effect_call(f, "Collisions", x, y, property_text({"Animation,Blue Puff"}), {type_id::NPC});
}

// The roll both releases share: a new draw, and on a 1, leave while he walks or jumps and fewer
// than `limit` of the counted objects are about. Returns whether the release may go.
bool roll_allows(GameFrame& f, int counted, int limit) {
  if (get(f, Key::nearby) < 0) return false;
  set(f, Key::nearby, random_int(kRollRange));
  double& leave = global_number(f, global_value::scratch_counter);
  leave = 0;
  if (get(f, Key::nearby) == 1) {
    double count = 0;
    if (any_boss(f, [](FrameObject& n) { return value(n, N::moving) == 1; }) || get(f, Key::leap_rate) != 0) leave = 1;
    count += counted;
    if (count >= limit) leave = 0;
  }
  return leave == 1;
}

void released(GameFrame& f) {
  set(f, Key::nearby, kReleaseCoolDown);
  set(f, Key::opacity2, kFullOpacity);
}

}  // namespace

void gas_boss_emp_roll(GameFrame& f) {
  if (!roll_allows(f, emps_and_fields(f), kEmpLimit)) return;
  const FrameObject& n = boss(f);
  const FrameObject& m = protagonist(f);
  if (m.exact_x < n.exact_x - kEmpReachX || m.exact_x > n.exact_x + kEmpReachX) return;
  if (!any_boss(f, [&](FrameObject& b) { return std::abs(b.exact_y - m.exact_y) <= kEmpReachY; })) return;
  released(f);
  drop_emp(f, "#Type,-340,#Gravity,-800,#MoveSpeed,-2500,Animation,EMP,#Angle,1500,#Variable,");
}

void gas_boss_druvix_roll(GameFrame& f) {
  if (!roll_allows(f, count_effects(f, {effect_kind::creature_apparition}), kDruvixLimit)) return;
  released(f);
  FrameObject* body = first_of(f, type_id::N_Trastel);
  if (body == nullptr) return;
  spawn_effect_call(f, "Sprites", body->exact_x, body->exact_y - kDropAbove,
                    property_text({"#Type,71,Animation,Druvix"}), {type_id::NPC});
}

void place_gas_boss_emp(GameFrame& f) {
  const double count = emps_and_fields(f);
  const double floor = get(f, Key::floor);
  if (count >= kEmpLimit || !any_boss(f, [](FrameObject& n) { return value(n, N::onscreen) == 1; }) ||
      get(f, Key::move6) != kPlacedDraw || floor == 2 || floor == 3) {
    return;
  }
  set(f, Key::move6, 0);
  drop_emp(f, "#Type,-340,#Gravity,-1000,#MoveSpeed,-4500,Animation,EMP,#Angle,1500,#Variable,");
}

void gas_boss_emp_landing(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != gas_boss_effect::emp) return;
    const double floor_line = value(e, alt::Effects::variable);
    if (e.exact_y < floor_line) return;
    e.set_position(e.exact_x, floor_line);
    spawn_effect_call(f, "Back", e.exact_x, e.exact_y, property_text({"#Type,70,Invisible"}),
                      {type_id::NPC, type_id::Effects});
    e.destroy();
  });
}

}  // namespace gas_boss

// The gas boss's hand-bomb: it arms with a flash, smoke and four sparks, beeps when its animation
// comes to the beeping frame, ticks faster after two seconds and explodes after three,
// shaking and flashing the screen and leaving two invisible blast bands (electric traps across the
// bomb's row and down its column) and four blue puffs that hurt.

namespace gas_boss {

namespace {

namespace E = alt::Effects;
namespace G = alt::Gadget;

// `variable2`: unarmed, then armed.
enum class BombStage : int { unarmed = 0, armed = 2 };

constexpr int kBeepFrame = 2;
constexpr double kFasterAt = 120, kFasterSpeed = 40, kExplodeAt = 180;
constexpr int kSparkCount = 4, kPuffCount = 4;
constexpr double kFirstBlastSpark = 45, kDirectionStep = 90;
constexpr double kBlastShake = 35;
// The bands: across the bomb's 64-pixel row, 576 each side of the centre line; and down from 192,
// 32 right of the bomb, 1056 long.
constexpr double kRowHeight = 64, kHalfRow = 576, kColumnOffset = 32, kColumnTop = 192, kColumnLength = 1056;
constexpr int kBandFrame = 30;
constexpr int kBandTextColumn = 12;
constexpr double kBandValue21 = 250, kBandValue20 = -1;
constexpr Color kBandColour{87, 255, 255, 255};

void arm(GameFrame& f, Sprite& bomb) {
  ::set_state(value(bomb, E::variable2), BombStage::armed);
  value(bomb, E::movespeed) = 0;
  value(bomb, E::angle) = 0;
  const double x = bomb.exact_x, y = bomb.exact_y;
  play_channel_sound_call(f, sound_id::boing, 0.9, x, 0, gas_boss_sound::bomb_channel, {type_id::Effects});
  play_sound_call(f, sound_id::hiss, 0.85, 0, -1, {type_id::Effects});
  bomb.set_angle(0);
  spawn_effect_call(f, "Front", x, y, property_text({"AnimFrame,12,#Opacity,200,#SubOpacity,800,Back"}),
                    {type_id::Effects});
  spawn_effect_call(f, "Front", x, y, property_text({"Animation,Smoke 2,Back"}), {type_id::Effects});
  double& direction = global_number(f, global_value::scratch_counter);
  direction = kFirstBlastSpark;
  for (int k = 0; k < kSparkCount; ++k) {
    spawn_effect_call(
        f, "Text", x, y,
        property_text({"AnimFrame,5,Angle,800,#MoveSpeed,1200,#Resize,-800,#MoveDir,", number_to_string(direction)}),
        {type_id::Effects});
    direction += kDirectionStep;
  }
}

// One memory for every bomb: the beep comes in the first pass of a run of passes in which some
// bomb shows the beeping frame, from each bomb that shows it then.
void beep(GameFrame& f, Sprite& bomb) {
  if (value(bomb, E::variable2) != as_number(BombStage::armed) || bomb.get_frame() != kBeepFrame) return;
  if (!f.state<Area09State>().bomb_beep.starts_run(f.frame_counter)) return;
  play_sound_call(f, sound_id::save_written, 1.5, bomb.exact_x, -4, {type_id::Effects});
  spawn_effect_call(f, "Text", bomb.exact_x, bomb.exact_y,
                    "AnimFrame,122,#Opacity,150,#SubOpacity,1100,Back,Width*,0.3,Height*,0.3", {type_id::Effects});
}

std::string band_text(GameFrame& f) {
  Array* room_map = f.first_data<Array>(type_id::RoomMap);
  if (room_map == nullptr) return {};
  return value_to_string(room_map->get2(kBandTextColumn, trunc_i32(global_number(f, global_value::scratch_x))));
}

void blast_band(GameFrame& f, double x, double y, double width, float angle, const std::string& label) {
  Sprite& band = new_sprite(f, type_id::Gadget, x, y, level_layer::front);
  band.set_width(static_cast<float>(width));
  band.set_height(static_cast<float>(kRowHeight));
  band.set_angle(angle);
  value(band, G::kind) = gadget_kind::electric_trap;
  band.force_frame(kBandFrame);
  text(band, G::params) = label;
  value(band, G::value21) = kBandValue21;
  value(band, G::value20) = kBandValue20;
  band.color = Color{kBandColour.r, kBandColour.g, kBandColour.b, band.color.a};
  band.set_visible(false);
}

void explode(GameFrame& f, Sprite& bomb) {
  shake_view(f, kBlastShake);
  if (FrameObject* view = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "Text", view->exact_x, view->exact_y,
                      property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Death,2"}), {type_id::Effects});
  }
  const double x = bomb.exact_x, y = bomb.exact_y;
  spawn_effect_call(
      f, "Text", x, y,
      property_text({"AnimFrame,122,#Opacity,200,#SubOpacity,500,Back,#Resize,1500,Width*,0.5,Height*,0.5"}),
      {type_id::Effects});
  spawn_effect_call(f, "Front", x, y, property_text({"AnimFrame,12,#Opacity,200,#SubOpacity,800"}), {type_id::Effects});
  play_sound_call(f, sound_id::explosion, 0.85, x, -1, {type_id::Effects});
  play_sound_call(f, sound_id::electric, 0.65, 0, -3, {type_id::Effects});
  double& direction = global_number(f, global_value::scratch_counter);
  direction = 0;
  bomb.destroy();
  const double center = get(f, Key::center);
  const double row = trunc_i32(static_cast<float>(y) / static_cast<float>(kRowHeight)) * kRowHeight;
  const std::string label = band_text(f);
  const double left = trunc_i32(center - kHalfRow);
  blast_band(f, left, row, std::abs(center - left) * 2, 0, label);
  blast_band(f, trunc_i32(x + kColumnOffset), kColumnTop, kColumnLength, kQuarterTurn, label);
  for (int k = 0; k < kPuffCount; ++k) {
    spawn_random_call(f, "Front", x, y,
                      property_text({"!String,Blue Puff,#DamageType,1,#Value2,10,#Value4,800,#Value5,800,#Value3,",
                                     number_to_string(direction)}),
                      {type_id::Effects});
    direction += kDirectionStep;
  }
}

}  // namespace

void gas_boss_hand_bomb(GameFrame& f, FrameObject& bomb_object) {
  Sprite& bomb = sprite_of(bomb_object);
  if (value(bomb, E::variable2) == as_number(BombStage::unarmed)) arm(f, bomb);
  beep(f, bomb);
  if (value(bomb, E::variable) >= kFasterAt) bomb.set_animation_speed(static_cast<float>(kFasterSpeed));
  if (value(bomb, E::variable) >= kExplodeAt) explode(f, bomb);
}

}  // namespace gas_boss
