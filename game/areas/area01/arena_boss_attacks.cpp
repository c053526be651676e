// The arena boss's attacks, each run from the controller's attack timer while the attack is
// current, and each handing the boss back to the idle when its time is up: the idle's bob and
// sway, the step toward the protagonist, the slam, the smash with its shock waves, and the drop
// that fires the cannons in turn. The spear has its file (arena_spear.cpp).

#include <cmath>

#include "game/areas/area01/arena_boss.h"
#include "game/areas/home/home_rooms.h"
#include "game/kit/fight_tools.h"

using namespace arena;

namespace {

// The attacks' lengths (ticks).
constexpr double kStepEnd = 35, kSlamEnd = 125, kSmashEnd = 160, kDropEnd = 180;
// The attacks' motion.
constexpr double kBobHeight = 16;               // the idle's bob and sway
// At 500 degrees a second a full bob of 360 degrees takes 0.72 s.
constexpr double kIdleTurnRate = 500;           // degrees per second the idle adds to its phase
constexpr double kCannonKick = 112;             // a striking arm or a firing cannon jolts down
constexpr int kArmFrame = 8, kArmRaisedFrame = 10;
constexpr double kWaveReach = 12;               // the shock wave's "variable4"

// For these pieces P::home_x is a flag, while on the body it is an x coordinate. The idle, slam,
// smash and drop raise it on each update; the step does not, and moves joint_offset1 itself.
void hold_joints(GameFrame& f) {
  for_parts(f, piece::joint_left, piece::joint_right, [](FrameObject& p) { value(p, P::home_x) = 1; });
}

// t is a copy, so moving the timer at the landing does not change which windows run in this call.
// step_attack reads the timer again afterwards and sees the new value.
void step_body(GameFrame& f, FrameObject& c, FrameObject& b) {
  const double facing = value(c, C::facing), d = dt();
  double t = timer(c);
  if (in_open(t, 0, 5) && memo(f).step_sound.starts_run(pass(f))) {
    set_angle(b, facing * -14);
    boss_sound(f, sound_id::jump, 1, b.exact_x, -1);
  }
  if (in_open(t, 0, 30)) {
    set_angle(b, angle_of(b) + 70 * facing * d);
    b.set_x(b.exact_x + 350 * facing * d);
  }
  // The windows overlap and their speeds add up: 600 px/s up until 5, 200 up until 9, level until
  // 12, 200 down until 16, then 800 down until 21.
  if (in_open(t, 0, 5)) b.set_y(b.exact_y - 400 * d);
  if (in_open(t, 0, 9)) b.set_y(b.exact_y - 200 * d);
  if (in_open(t, 12, 21)) b.set_y(b.exact_y + 200 * d);
  if (in_open(t, 16, 21)) b.set_y(b.exact_y + 600 * d);
  // The landing snaps to rest_y, which drops any height error the frame times left in the hop.
  // Moving the timer to 30 leaves this window, so a landing seen at 22 does not repeat its shake
  // and sounds.
  if (in_open(t, 21, 30)) {
    b.set_y(value(b, P::rest_y));
    timer(c) = 30;
    shake_view(f, 8);
    set_angle(b, 0);
    boss_sound(f, sound_id::crash, 1.3, b.exact_x, -4);
    boss_sound(f, sound_id::clink, 0.7, b.exact_x, -8);
  }
  const double home = value(b, P::home_x);
  // Clamped after the move: a boss at home + 245 stepping right stops at home + 250.
  if (b.exact_x < home - kStepHomeReach) b.set_x(home - kStepHomeReach);
  if (b.exact_x > home + kStepHomeReach) b.set_x(home + kStepHomeReach);
}

// The slam: rise, drop, shake in red with smoke, settle.
void slam_smoke(GameFrame& f, FrameObject& c, FrameObject& b) {
  if (memo(f).slam_sound.starts_run(pass(f))) boss_sound(f, static_cast<sound_id::SoundId>(area01_sound::quake), 0.9, c.exact_x, -3);
  // The order of the two tests matters. The memo is asked only on remainders 3 to 5, so the
  // updates at 0 to 2 break its run and the next slot can start a new one: one puff around 27 to
  // 29, none from 30 to 32, another from 33.
  if (std::fmod(round_half_up(timer(c)), 6) < 3 || !memo(f).slam_puff.starts_run(pass(f))) return;
  Sprite& puff = *make_effect(f, trunc_i32(b.exact_x), trunc_i32(value(b, P::rest_y)), level_layer::sprites);
  shake_view(f, 8);
  puff.set_animation("Smoke 2");
  value(puff, E::movedir) = -20 - random_int(141);
  value(puff, E::movespeed) = 400 + random_int(101);
  puff.move_behind(b);
}

// The smash: lean toward the protagonist, raise the arm on that side, crash it down.
void smash_strike(GameFrame& f, FrameObject& c) {
  // On the cannon pieces P::rest_y is a mark, 1 for the arm that strikes, not a height. With no
  // marked piece the function returns early and the timer runs on without its jumps.
  FrameObject* first = nullptr;
  for_parts(f, piece::cannon_left, piece::cannon_right, [&](FrameObject& p) {
    if (value(p, P::rest_y) != 1) return;
    if (first == nullptr) first = &p;
    const double t = timer(c);
    if (in_open(t, 25, 30)) sprite_of(p).force_frame(kArmRaisedFrame);
    if (in_open(t, 30, 35)) sprite_of(p).force_frame(kArmFrame);
    if (in_open(t, 35, 40)) sprite_of(p).force_frame(kArmRaisedFrame);
    if (t >= 40) sprite_of(p).force_frame(kArmFrame);
  });
  if (first == nullptr) return;
  // The timer skips ahead twice: 40 goes to 60, it runs on to 80, and the strike sends it to 120.
  // Since 120 lies outside the strike's window, the blow lands once.
  if (in_open(timer(c), 40, 60)) timer(c) = 60;
  if (!in_open(timer(c), 80, 85)) return;
  timer(c) = 120;
  boss_sound(f, sound_id::explosion, 1, first->exact_x, -4);
  for_parts(f, piece::cannon_left, piece::cannon_right, [](FrameObject& p) {
    if (value(p, P::rest_y) == 1) p.set_y(p.exact_y + kCannonKick);
  });
  shake_view(f, 8, 10);
  const double x = trunc_i32(first->exact_x), y = first->get_box_edge(BoxEdge::top) - 96;
  const double toward = part_of(*first) == piece::cannon_left ? -1 : 1;
  const auto wave = [&](double strength, double speed) {
    Sprite& e = *make_effect(f, x, y, level_layer::collisions);
    value(e, E::variable4) = kWaveReach;
    value(e, E::type) = effect_kind::falling_bomb;
    value(e, E::variable) = strength;
    value(e, E::movedir) = speed * toward;
  };
  wave(-850, 400);
  // From challenge level 1 a second wave starts at the same point, with a larger strength (-1250
  // against -850) but a lower speed (150 against 400).
  if (global_number(f, global_value::challenge_level) >= 1) wave(-1250, 150);
  generator(f, x, y, generator_kind::spark_ring);
}

// The drop: the cannons fire in turn five times, each shot drops a kind-6 enemy into the arena.
struct CannonShot {
  int part;
  double from, to;
  // False makes the row only move the timer to `to`, with no kick and no enemy.
  bool fires;
};

// A row whose window holds the timer moves it to `to`, so it acts once: 41 becomes 45, and the
// next row waits for 55. No `to` falls inside a later window, so one update takes at most one row.
constexpr CannonShot kCannonShots[] = {
    {piece::cannon_right, 40, 45, true}, {piece::cannon_left, 55, 60, true},  {piece::cannon_right, 70, 75, true},
    {piece::cannon_left, 85, 90, true},  {piece::cannon_right, 100, 115, true}, {piece::cannon_left, 125, 130, false},
};

void drop_enemy(GameFrame& f, FrameObject& cannon) {
  boss_sound(f, sound_id::explosion, 1.4, cannon.exact_x, -10);
  const int top = cannon.get_box_edge(BoxEdge::top);
  drop_kind6_enemy(f, trunc_i32(cannon.exact_x), top - 96, cannon, top);
}

}  // namespace

namespace arena {

// --- the attacks; t is the controller's attack timer ---

void idle_attack(GameFrame& f, FrameObject& c) {
  const double t = timer(c);
  for_part(f, piece::body, [&](FrameObject& b) {
    // The quarter turn puts the bob ahead of the sway: at t = 0 the body is 16 px below rest while
    // the swing pieces are at 0, and at 90 the body passes rest with the swing at its widest.
    if (value(b, P::seen_once) > 0) b.set_y(value(b, P::rest_y) + kBobHeight * sin_deg(t + kQuarterTurn));
  });
  for_parts(f, piece::swing_left, piece::swing_right, [&](FrameObject& p) {
    if (value(p, P::seen_once) > 0) value(p, P::angle_offset1) = kBobHeight * sin_deg(t) * width_sign(p);
  });
  hold_joints(f);
  if (timer(c) >= kFullTurn) timer(c) -= kFullTurn;
  // In the negative states (dormant, built, beaten) the phase stands still, so the pose is held.
  if (value(c, C::attack) >= as_number(ArenaAttack::idle)) timer(c) += kIdleTurnRate * dt();
}

void step_attack(GameFrame& f, FrameObject& c) {
  for_part(f, piece::body, [&](FrameObject& b) { step_body(f, c, b); });
  // Read after step_body, so the swing and joint pieces follow a landing's jump to 30 in the same
  // update.
  const double t = timer(c), d = dt();
  for_parts(f, piece::swing_left, piece::swing_right, [&](FrameObject& p) {
    double& swing = value(p, P::angle_offset1);
    const double s = width_sign(p);
    if (in_open(t, 0, 9)) swing += s * 100 * d;
    if (in_open(t, 9, 21)) swing += s * -300 * d;
    if (in_open(t, 30, 35)) swing += s * 400 * d;
    // The swing is summed from frame times and does not return exactly to 0, so the end clears it
    // before the idle takes over.
    if (t >= kStepEnd) swing = 0;
  });
  for_parts(f, piece::joint_left, piece::joint_right, [&](FrameObject& p) {
    double& swing = value(p, P::joint_offset1);
    const double s = width_sign(p);
    if (in_open(t, 0, 5)) swing = 0;
    if (in_open(t, 5, 20)) swing += -50 * s * d;
    if (in_open(t, 20, 35)) swing += 200 * s * d;
    if (t >= kStepEnd) swing = 0;
  });
  if (timer(c) < kStepEnd) return;
  back_to_idle(c);
  for_parts(f, piece::dust_left, piece::dust_right, [&](FrameObject& p) {
    value(generator(f, p.exact_x, p.exact_y, generator_kind::dust_puffs), R::value5) = 1.4;
  });
}

void slam_attack(GameFrame& f, FrameObject& c) {
  const double t = timer(c), d = dt();
  bool smoked = false;
  for_part(f, piece::body, [&](FrameObject& b) {
    const double rest = value(b, P::rest_y);
    // Each update covers d * 10 of the gap that is left, so a 0.02 s frame closes a fifth of it:
    // fast at first, then slowing toward 64 px above rest.
    if (in_closed(t, 0, 10)) b.set_y(b.exact_y + (rest - 64 - b.exact_y) * d * 10);
    if (in_closed(t, 15, 25)) b.set_y(b.exact_y + 500 * d);
    if (in_closed(t, 25, 100)) {
      // The angle is set outright, not added, so the shaking stays around 0 and does not drift.
      set_angle(b, random_int(31) - 15);
      home::tint_keeping_alpha(b, kOpaque, 87, 87);
      smoked = true;
    }
    // Both windows include 100. This block comes after the shaking one, so at exactly 100 the
    // upright angle and plain tint win.
    if (in_closed(t, 100, 125)) {
      b.set_y(b.exact_y + (rest + 32 - b.exact_y) * d * 10);
      home::tint_keeping_alpha(b, kOpaque, kOpaque, kOpaque);
      set_angle(b, 0);
    }
  });
  // The smoke runs once for the bodies, after their shaking, from the first of them.
  if (smoked) {
    if (FrameObject* b = first_part(f, piece::body)) slam_smoke(f, c, *b);
  }
  hold_joints(f);
  if (in_closed(t, 0, 25)) {
    for_parts(f, piece::swing_left, piece::swing_right,
              [&](FrameObject& p) { value(p, P::angle_offset1) -= 150 * width_sign(p) * d; });
  }
  if (in_closed(t, 100, 125)) swing_return(f);
  if (timer(c) >= kSlamEnd) back_to_idle(c);
}

void smash_attack(GameFrame& f, FrameObject& c) {
  // A facing of 0 would mark neither arm and give the lean no direction, so it counts as left.
  if (value(c, C::facing) == 0) value(c, C::facing) = -1;
  const double t = timer(c), d = dt(), facing = value(c, C::facing);
  for_part(f, piece::body, [&](FrameObject& b) {
    const auto lean = [&](double turn, double shift) {
      set_angle(b, angle_of(b) + turn * facing * d);
      b.set_x(b.exact_x + shift * facing * d);
    };
    if (in_closed(t, 0, 10)) lean(50, 100);
    if (in_closed(t, 0, 20)) lean(25, 25);
    // The same rates as the opening lean with the signs turned, over windows of the same length,
    // bring the body back.
    if (in_closed(t, 140, 150)) lean(-50, -100);
    if (in_closed(t, 140, 160)) lean(-25, -25);
    const double rest = value(b, P::rest_y);
    if (b.exact_y > rest) b.set_y(b.exact_y + (rest - b.exact_y) * d * 8);
    // Added after the pull toward rest, so the jolt shows in full on this update. t was copied
    // before smash_strike moves the timer to 120, so body and arm are hit together.
    if (in_open(t, 80, 85)) b.set_y(b.exact_y + 64);
  });
  hold_joints(f);
  for_parts(f, piece::cannon_left, piece::cannon_right, [&](FrameObject& p) {
    // Clears marks left by an earlier attack before the arm on the facing side is marked below.
    // After 20 the mark is left alone, because the strike at 80 still needs it.
    if (in_closed(t, 0, 10)) value(p, P::rest_y) = 0;
    if (t <= 20) {
      const bool armed = part_of(p) == piece::cannon_left ? facing == -1 : facing == 1;
      if (armed) value(p, P::rest_y) = 1;
    }
  });
  smash_strike(f, c);
  for_parts(f, piece::swing_left, piece::swing_right, [&](FrameObject& p) {
    // Signed by facing, not by width_sign as in the other attacks, so both pieces change by the
    // same amount and go with the lean.
    if (in_closed(t, 0, 20)) value(p, P::angle_offset1) -= 50 * facing * d;
    if (in_closed(t, 140, 160)) value(p, P::angle_offset1) += 50 * facing * d;
  });
  if (timer(c) >= kSmashEnd) back_to_idle(c);
}

void drop_attack(GameFrame& f, FrameObject& c) {
  bool fired = false;
  if (count_where(f, type_id::BossPart, SelectionStart::select_all,
                  [](FrameObject& p) { return part_in(p, piece::cannon_left, piece::cannon_right); }) > 0) {
    // Marks are cleared on each update and set again only by a shot, so the search below finds a
    // cannon, and drops an enemy, only on the update that fires.
    for_parts(f, piece::cannon_left, piece::cannon_right, [](FrameObject& p) { value(p, P::rest_y) = 0; });
    for (const CannonShot& shot : kCannonShots) {
      // Reads the live timer. A missing cannon leaves its window unused, and the clock simply runs
      // through it.
      if (first_part(f, shot.part) == nullptr || !in_open(timer(c), shot.from, shot.to)) continue;
      timer(c) = shot.to;
      if (!shot.fires) continue;
      for_part(f, shot.part, [](FrameObject& p) {
        p.set_y(p.exact_y + kCannonKick);
        value(p, P::rest_y) = 1;
      });
      fired = true;
    }
    FrameObject* cannon = nullptr;
    for_parts(f, piece::cannon_left, piece::cannon_right, [&](FrameObject& p) {
      if (cannon == nullptr && value(p, P::rest_y) == 1) cannon = &p;
    });
    if (cannon != nullptr) drop_enemy(f, *cannon);
  }
  const double t = timer(c), d = dt();
  for_part(f, piece::body, [&](FrameObject& b) {
    const double rest = value(b, P::rest_y);
    if (in_closed(t, 0, 149)) b.set_y(b.exact_y + (rest + 32 - b.exact_y) * d * 10);
    if (in_closed(t, 150, 180)) b.set_y(b.exact_y + (rest - b.exact_y) * d * 8);
    // Overrides the easing above: a shot knocks the body to 64 px below rest, and later updates
    // draw it back to 32 below.
    if (fired) {
      b.set_y(rest + 64);
      shake_view(f, 5, 10);
    }
  });
  hold_joints(f);
  for_parts(f, piece::swing_left, piece::swing_right, [&](FrameObject& p) {
    if (in_closed(t, 0, 20)) value(p, P::angle_offset1) -= d * 150 * width_sign(p);
    if (in_closed(t, 150, 170)) value(p, P::angle_offset1) += d * 150 * width_sign(p);
  });
  if (timer(c) >= kDropEnd) back_to_idle(c);
}

}  // namespace arena
