// The pull arena's attacks: the dive into the ground, the mound that bursts under the protagonist,
// the converging mounds and the sweep. Each runs on its clock "add" (ticks of 1/60 s), 0 in its
// first update, and ends in the choice (0) or the dive (1).

#include "game/areas/area04/pull_arena.h"

#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/player_objects.h"

namespace pull {

namespace {

// Screen y grows downward, so a depth is added to the ground height: the dip's lowest point lies
// at 528 + 32 = 560, while the mounds use values below 528.
constexpr double kDipDepth = 32;
constexpr double kDiveSpeed = 600;
// Measured from the ground height: the dive ends once the first body is at 528 + 256 = 784 or
// lower.
constexpr double kDiveDepth = 256;
constexpr double kWideReach = 480;
constexpr int kSwellSmokeSpread = 48;
const char* const kDust = "#Value2,3";
const char* const kEruption = "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,800,#Value9,1600,#Grey,14";
const char* const kBurstSmoke = "#Value2,15,#Value1,6,!String,Smoke 2,#Value8,800,#Value9,2400,#Grey,14";

// Gives 0 when there is no body, so the sounds and dust that use it still get a coordinate.
double body_x(GameFrame& f) {
  FrameObject* d = first_body(f);
  return d == nullptr ? 0 : d->exact_x;
}
constexpr auto sound = kind_sound<type_id::Demo>;
// All growls made here share one channel, apart from the sweep's, which runs on pull_sweep_growl.
void growl(GameFrame& f, sound_id::SoundId id, double frequency, double x, double volume) {
  play_channel_sound_call(f, id, frequency, x, volume, sound_channel::pull_rise_growl, {type_id::Demo});
}
// Moves only the Demos that pass is_body. Many steps below loop over all Demos instead, so the two
// kinds of loop are not interchangeable.
void move_bodies_y(GameFrame& f, double dy) {
  for_each_body(f, [dy](FrameObject& d) { d.set_y(d.exact_y + dy); });
}
bool any_body(GameFrame& f, bool (*test)(const FrameObject&)) {
  bool found = false;
  for_each_body(f, [&](FrameObject& d) { found = found || test(d); });
  return found;
}

// The peak of a rise: the bodies at y 182 or above stop there; the clock jumps to `mark`.
bool reach_peak(GameFrame& f, double mark) {
  // Higher on the screen means a smaller y, hence the test against values above kPeakY. All bodies
  // past the peak are clamped to it, but only the first in list order places the dust.
  FrameObject* top = nullptr;
  for_each_body(f, [&](FrameObject& d) {
    if (d.exact_y > kPeakY) return;
    d.set_y(kPeakY);
    if (top == nullptr) top = &d;
  });
  // While no body has arrived the clock is left alone, so the caller's rise window keeps running.
  // On arrival the jump to `mark` closes that window, which makes the caller's peak effects happen
  // once.
  if (top == nullptr) return false;
  set(f, Key::add, mark);
  const double x = top->exact_x;
  spawn_random_call(f, "Collisions", x, kPeakY, kDust, {type_id::Demo});
  return true;
}

// The end of a fall: at body y 484 (or when `limit` is passed) the state goes to `next`.
constexpr double kLandY = 484;
// Tests for a position at or below 484, not an exact match, because a falling body moves by a
// varying step and can pass the line between two updates.
bool landed(const FrameObject& d) { return d.exact_y >= kLandY; }

// The front limit of the wave: the protagonist stays 160 px ahead of its centre.
void wave_front_limit(GameFrame& f, double side) {
  // The limit works on the protagonist's own x value, which keeps its fraction; only the object's
  // position is rounded. Writing both keeps them in step, otherwise the next movement would start
  // from the old x.
  FrameObject& m = protagonist(f);
  double& x = value(m, alt::Mother::x);
  // Side 1 rolls in from the left, so the protagonist must stay to the right of it: with the wave
  // stopped at 1496 the smallest allowed x is 1656.
  if (side == 1 && x < get(f, Key::pullx1) + 160) {
    x = get(f, Key::pullx1) + 160;
    m.set_x(round_half_up(x));
  }
  // Mirror case for a wave from the right: stopped at 1064, it allows an x of at most 904.
  if (side == 2 && x > get(f, Key::pullx2) - 160) {
    x = get(f, Key::pullx2) - 160;
    m.set_x(round_half_up(x));
  }
}

// The angle is in degrees with y growing downward, so negative angles lead up: -138 goes up and
// left, -42 up and right. The speed is in pixels per second.
void move_all_demos(GameFrame& f, double angle, double speed) {
  const double dx = cos_deg(angle) * speed * dt(), dy = sin_deg(angle) * speed * dt();
  for_each_instance(f, type_id::Demo, [dx, dy](FrameObject& d) { d.set_position(d.exact_x + dx, d.exact_y + dy); });
}

double first_demo_x(GameFrame& f) { return first_x(f, type_id::Demo); }
double first_demo_y(GameFrame& f) { return first_y(f, type_id::Demo); }

}  // namespace

// State 4: a high wave of ground rolls in from one side, then the creature rises on the other
// side, leaps diagonally across the arena, bursts in the air and drops back.
void pull_wave_events(GameFrame& f) {
  PullArenaState& arena = f.state<PullArenaState>();
  // The clock is 0 only in the state's first update, as it is advanced right after this block.
  // Whoever enters the state must therefore leave the clock at 0, or the side, the pull points and
  // the ground height are not set.
  if (get(f, Key::add) == 0) {
    set(f, Key::side, random_int(2) + 1);
    set(f, Key::pullx1, -128);
    set(f, Key::pullx2, 2688);
    set(f, Key::pullw1, kWideReach);
    set(f, Key::pullw2, kWideReach);
    set(f, Key::multip, 30);
    set(f, Key::basey, kBaseY);
    set(f, Key::shaking, 1);
    shake_view(f, 15, 15);
    if (get(f, Key::side) == 1) {
      set(f, Key::pully1, 160);
      play_sound_call(f, sound_id::crash, 0.7, 384, -5);
    }
    if (get(f, Key::side) == 2) {
      set(f, Key::pully2, 160);
      play_sound_call(f, sound_id::crash, 0.7, 2176, -5);
    }
  }
  add(f, Key::add, frame_units());
  // Ends the opening rumble. A range is tested because the clock advances by frame units and may
  // not hit 20 exactly; repeating the two writes changes nothing.
  if (get(f, Key::add) >= 20 && get(f, Key::add) < 30) {
    set(f, Key::sounding, 0);
    set(f, Key::shaking, 0);
  }
  const double side = get(f, Key::side);
  if (get(f, Key::add) >= 40 && get(f, Key::add) < 1000) {
    // The wave accelerates by 15 px/s for each tick after 40, so at tick 100 it moves at 900 px/s.
    // The 1624 px from -128 to 1496 take about 114 ticks, which puts the stop near tick 154.
    const double step = (get(f, Key::add) - 40) * dt() * 15;
    add(f, Key::pullx1, step);
    add(f, Key::pullx2, -step);
    const double hill = get(f, Key::yeskahill);
    // Only the hill value that belongs to the rolling side carries the protagonist: 3 for the wave
    // from the left, 5 for the one from the right.
    if ((side == 1 && hill == 3) || (side == 2 && hill == 5)) {
      FrameObject& m = protagonist(f);
      double& x = value(m, alt::Mother::x);
      // The carry counts from tick 60 and the wave from tick 40, so up to the stop the wave is the
      // faster one: at tick 100 it is 680 px/s against 900. The front limit called below makes up
      // the difference.
      const double push = (get(f, Key::add) - 60) * dt() * 17;
      x += side == 1 ? push : -push;
      m.set_x(round_half_up(x));
      wave_front_limit(f, side);
    }
    if (get(f, Key::add) >= 55) set(f, Key::sounding, side);
    // The two stops mirror each other around the arena's middle, 1280 + 216 and 1280 - 216. The
    // point is set back onto the stop because its last step may overshoot.
    const bool stopped1 = side == 1 && get(f, Key::pullx1) >= 1496;
    const bool stopped2 = side == 2 && get(f, Key::pullx2) <= 1064;
    if (stopped1) set(f, Key::pullx1, 1496);
    if (stopped2) set(f, Key::pullx2, 1064);
    // Jumping to 1000 leaves the rolling window and lets the block for exactly 1000 run later in
    // this same update.
    if (stopped1 || stopped2) {
      set(f, Key::add, 1000);
      set(f, Key::sounding, 0);
      shake_view(f, 15, 15);
      play_sound_call(f, sound_id::crash, 1.0, first_demo_x(f), -2);
    }
  }
  // Applied again outside the rolling window, so the protagonist can't walk into the wave after it
  // has stopped, while the creature rises and leaps.
  wave_front_limit(f, side);
  // The exact comparison works because the clock was just set to 1000 above; the next update
  // advances it first, so this block runs once.
  if (get(f, Key::add) == 1000) {
    const bool left = side == 1;
    // The creature appears opposite the wave, 684 px from the middle on either side, and 112 px
    // under the ground height so that it can rise into view. The direction stored in `value` then
    // points its leap back across the arena.
    for_each_instance(f, type_id::Demo, [left](FrameObject& d) { d.set_position(left ? 1964 : 596, 640); });
    set(f, Key::value, left ? -138 : -42);
    set_parts_spin(f, left ? -600 : 600);
    // Read after the move, so the sounds and the eruption belong to the new place; the effects use
    // the ground height, not the buried body's y.
    const double x = first_demo_x(f);
    play_sound_call(f, sound_id::boom, 0.9, x, -2);
    spawn_random_call(f, "Sprites", x, kBaseY, kEruption);
    spawn_effect_call(f, "Front", x, kBaseY, "AnimFrame,12,#Opacity,200,#SubOpacity,1200");
    spawn_effect_call(f, "Sprites", x, kBaseY, "AnimFrame,7,#Opacity,300,#SubOpacity,800,Width*,0.3,Height*,0.3,#Resize,800,Filter,255");
  }
  if (get(f, Key::add) >= 1000) {
    if (get(f, Key::add) < 1050) {
      bool rising = false;
      for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
        if (d.exact_y <= 500) return;
        // Each update covers a share of the distance left, dt * 5, or one twelfth at 60 updates a
        // second. From 640 the first step is about 11.7 px, and the steps shrink as y nears 500.
        d.set_y(d.exact_y + (500 - d.exact_y) * dt() * 5);
        rising = true;
      });
      if (rising) set_npcs_vulnerable(f, 1);
    }
    // The clock leaves the window at once, because the multiplication below would otherwise be
    // repeated in the following updates and the spin would run away.
    if (get(f, Key::add) >= 1050 && get(f, Key::add) < 1100) {
      set(f, Key::add, 1100);
      for_each_part(f, [](FrameObject& e) { value(e, alt::Effects::angle) *= 2.5; });
    }
    if (get(f, Key::add) >= 1150 && get(f, Key::add) < 1300) {
      set(f, Key::shaking, 1);
      set(f, Key::sounding, 1);
      // The Level's state holds a separate timer for each repeated event, so debris, smoke and
      // growl keep their own rhythms within the same stretch of the clock.
      if (arena.wave_debris.due(f.total_time, 0.05)) {
        controller_debris(f, "Back", controller_x(f), controller_y(f), random_int(360));
      }
      if (arena.wave_smoke.due(f.total_time, 0.1)) body_smoke(f, "Sprites", "Smoke 1", first_demo_x(f), first_demo_y(f), -90, 200);
      if (arena.wave_growl.due(f.total_time, 0.1) && get(f, Key::add) < 1200) {
        growl(f, sound_id::armour_shift, 1.2, first_demo_x(f), -12);
      }
      // Wind-up, then leap: 50 ticks at 40 px/s drift about 33 px, after which the same direction
      // is followed at 1000 px/s until the burst at tick 1225.
      if (get(f, Key::add) < 1200) move_all_demos(f, get(f, Key::value), 40);
      if (get(f, Key::add) >= 1200 && get(f, Key::add) < 1232) move_all_demos(f, get(f, Key::value), 1000);
      // The jump to 1300 ends the leap and makes the burst happen once. Until 1350 no movement
      // applies, so the creature hangs in the air.
      if (get(f, Key::add) >= 1225 && get(f, Key::add) < 1300) {
        set(f, Key::add, 1300);
        set(f, Key::shaking, 0);
        set(f, Key::sounding, 0);
        const double x = first_demo_x(f);
        growl(f, sound_id::crash, 0.9, x, -2);
        play_sound_call(f, sound_id::big_explosion, 0.7, x, -8);
        spawn_random_call(f, "Sprites", x, first_demo_y(f), kEruption);
        shake_view(f, 15, 15);
        set_parts_spin(f, 0);
      }
    }
  }
  if (get(f, Key::add) >= 1350) {
    for_each_instance(f, type_id::Demo, [](FrameObject& d) { d.set_y(d.exact_y + 900 * dt()); });
    set(f, Key::shaking, 1);
    set_parts_spin(f, 800);
    // One-time start of the fall: both pull points go back to ground height and the clock steps
    // out of its own window.
    if (get(f, Key::add) < 1360) {
      growl(f, sound_id::crash, 0.6, first_demo_x(f), 2);
      set(f, Key::multip, 6);
      set(f, Key::pully1, kBaseY);
      set(f, Key::pully2, kBaseY);
      set(f, Key::add, 1360);
    }
    const bool low = count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return d.exact_y > 640; }) > 0;
    // Both conditions are evaluated before the loop body resets the clock. If both hold, the body
    // runs twice with the same writes, which has no further effect. Passing y 640 is the usual
    // end; tick 1410 is the time limit.
    for (bool end : {low, get(f, Key::add) >= 1410}) {
      if (!end) continue;
      set(f, Key::shaking, 0);
      set(f, Key::add, 0);
      // State and clock change together, since the next state recognises its first update by a
      // clock of 0.
      set_state(f, PullState::idle);
      set(f, Key::value, 0);
      set_npcs_vulnerable(f, 0);
    }
  }
}

// State 1: the body sinks through the ground while the ground dips over it.
void pull_dive_events(GameFrame& f) {
  // The clock serves here only to mark the first update; how long the dive lasts depends on the
  // body's depth.
  if (get(f, Key::add) == 0) {
    sound(f, sound_id::crash, 0.7, controller_x(f), -4);
    set(f, Key::basey, kBaseY);
    set(f, Key::multip, 20);
    set(f, Key::pullx1, body_x(f));
    set(f, Key::pully1, get(f, Key::basey) + kDipDepth);
    set(f, Key::pullw1, kWideReach);
    set(f, Key::pullx2, kArenaRight);
    set(f, Key::pully2, get(f, Key::basey));
    set(f, Key::pullw2, kWideReach);
    set(f, Key::sounding, 1);
    set(f, Key::shaking, 1);
    spawn_random_call(f, "Collisions", body_x(f), kBaseY, kDust, {type_id::Demo});
    shake_view(f, 20);
    set_parts_spin(f, 1400);
  }
  move_bodies_y(f, kDiveSpeed * dt());
  FrameObject* first = first_body(f);
  // Only the first body decides, then all bodies are parked. Starting from the landing height of
  // 484, the 300 px to 784 take half a second at 600 px/s.
  if (first != nullptr && first->exact_y >= get(f, Key::basey) + kDiveDepth) {
    // Parking moves the body from 784 or lower up to 720, which is still 192 px under the ground
    // height.
    for_each_body(f, [](FrameObject& d) { d.set_y(kParkedY); });
    set(f, Key::pully1, get(f, Key::basey));
    set(f, Key::add, 0);
    set_state(f, PullState::idle);
    set(f, Key::sounding, 0);
    set(f, Key::shaking, 0);
    set_parts_spin(f, 0);
  }
  // The clock advances only if the dive goes on. After the change to idle it must stay 0, or the
  // next state would miss its set-up.
  if (in(f, PullState::dive)) add(f, Key::add, frame_units());
}

// State 2: a mound follows the protagonist, the creature bursts out of it, rises, hangs smoking and
// falls back into the dive.
void pull_burst_events(GameFrame& f) {
  if (get(f, Key::add) == 0) {
    set(f, Key::basey, kBaseY);
    set(f, Key::sounding, 1);
    set(f, Key::shaking, 1);
    set(f, Key::multip, 20);
    set(f, Key::pully1, 438);
    set(f, Key::pullw1, 240);
    set(f, Key::pullx2, kArenaRight);
    set(f, Key::pully2, get(f, Key::basey));
    set(f, Key::pullw2, kWideReach);
  }
  // The mound follows the protagonist up to tick 80 and then stays put, which leaves 50 ticks,
  // about 0.8 s, to get away before the eruption at 130.
  if (get(f, Key::add) < 80) set(f, Key::pullx1, protagonist(f).exact_x);
  if (get(f, Key::add) < 130) shake_view(f, 3);
  // Setting the clock to 140 makes the eruption a single event and opens the rise below in the
  // same update.
  if (get(f, Key::add) >= 130 && get(f, Key::add) < 140) {
    set(f, Key::add, 140);
    shake_view(f, 10, 10);
    set(f, Key::pully1, 350);
    set(f, Key::sounding, 0);
    set(f, Key::shaking, 0);
    // The last x the mound followed, not the protagonist's present one, is where the creature
    // comes out.
    const double x = get(f, Key::pullx1);
    for_each_instance(f, type_id::Demo, [x](FrameObject& d) { d.set_position(x, kBaseY); });
    play_sound_call(f, sound_id::crash, 0.9, first_demo_x(f), -4);
    spawn_random_call(f, "Front", x, kBaseY, kBurstSmoke);
    set_parts_spin(f, 1400);
  }
  if (get(f, Key::add) >= 140 && get(f, Key::add) < 200) {
    // At 1000 px/s the 346 px from 528 to 182 take about 21 ticks, well inside the window of 60.
    for_each_instance(f, type_id::Demo, [](FrameObject& d) { d.set_y(d.exact_y - 1000 * dt()); });
    set_npcs_vulnerable(f, 1);
    if (reach_peak(f, 200)) {
      set(f, Key::multip, 10);
      set(f, Key::pully1, kBaseY);
      shake_view(f, 10, 15);
      const double x = body_x(f);
      spawn_random_call(f, "Back", get(f, Key::pullx1), kBaseY,
                        "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,150,#Value9,10,#Grey,14", {type_id::Demo});
      sound(f, sound_id::big_explosion, 0.7, x, -10);
      sound(f, sound_id::crash, 1.1, x, -2);
    }
  }
  if (get(f, Key::add) >= 200) {
    bool spinning = false;
    // The spin left from the rise runs down by 600 a second and is held at 0 so that it does not
    // reverse. From 1400 that takes about 140 ticks, and smoke appears for as long as a part is
    // still turning.
    for_each_part(f, [&](FrameObject& e) {
      double& spin = value(e, alt::Effects::angle);
      if (spin <= 0) return;
      spinning = true;
      spin -= 600 * dt();
      if (spin < 0) spin = 0;
    });
    if (spinning && f.state<PullArenaState>().burst_smoke.due(f.total_time, 0.1)) {
      body_smoke(f, "Sprites", "Smoke 1", first_demo_x(f), kPeakY, 90, 200);
    }
  }
  // Advanced after the set-up, which needs to see 0, and before the landing test, whose reset to 0
  // then stays in place for the dive.
  add(f, Key::add, frame_units());
  if (get(f, Key::add) >= 400) {
    // The fall speeds up by 18 px/s per tick: at tick 420 it is 360 px/s. The 302 px from the peak
    // to 484 take about 45 ticks, so the limit at 600 is only a fallback.
    const double fall = (get(f, Key::add) - 400) * 18 * dt();
    for_each_instance(f, type_id::Demo, [fall](FrameObject& d) { d.set_y(d.exact_y + fall); });
    const bool down = count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return landed(d); }) > 0;
    if (down || get(f, Key::add) >= 600) {
      set(f, Key::add, 0);
      // Landing hands over to the dive with the body still near the surface, and the dive carries
      // it on down from there.
      set_state(f, PullState::dive);
      set_npcs_vulnerable(f, 0);
    }
    // The spin builds up with the fall, by 2 per tick: 80 at tick 440.
    set_parts_spin(f, (get(f, Key::add) - 400) * 2);
  }
}

// State 3: two mounds race from the edges to the centre, where the creature erupts, hangs and falls.
void pull_converge_events(GameFrame& f) {
  PullArenaState& arena = f.state<PullArenaState>();
  if (get(f, Key::add) == 0) {
    set(f, Key::basey, kBaseY);
    set(f, Key::sounding, 3);
    set(f, Key::shaking, 1);
    set(f, Key::multip, 10);
    set(f, Key::pullx1, 384);
    set(f, Key::pully1, 420);
    set(f, Key::pullw1, 640);
    set(f, Key::pullx2, 2176);
    set(f, Key::pully2, 420);
    set(f, Key::pullw2, 640);
    shake_view(f, 15, 10);
    sound(f, sound_id::crash, 0.9, 10, -2);
    sound(f, sound_id::crash, 0.7, kArenaRight, -2);
    // The bodies wait out of sight under the middle, so the eruption later has to change only
    // their y.
    for_each_body(f, [](FrameObject& d) { d.set_position(kArenaMiddle, kParkedY); });
  }
  add(f, Key::add, frame_units());
  if (get(f, Key::add) >= 30 && get(f, Key::add) < 40) {
    set(f, Key::sounding, 0);
    set(f, Key::shaking, 0);
  }
  // A challenge level above 0 speeds up the mounds by half: they meet after about 77 ticks of
  // travel instead of about 95.
  const double speed = global_number(f, global_value::challenge_level) > 0 ? 1.5 : 1;
  if (get(f, Key::add) >= 60 && get(f, Key::add) < 1000) {
    // Runs from 0 at x 384 to 1 at the middle, 896 px further on, and raises both mounds from 420
    // to 300. At x 832 it is 0.5, giving a height of 360. The division is done in single
    // precision.
    const double progress = static_cast<double>((static_cast<float>(get(f, Key::pullx1)) - 384.0f) / 896.0f);
    const double step = (get(f, Key::add) - 60) * speed * dt() * 12;
    add(f, Key::pullx1, step);
    add(f, Key::pullx2, -step);
    set(f, Key::pully1, 420 - progress * 120);
    set(f, Key::pully2, 420 - progress * 120);
    FrameObject& m = protagonist(f);
    // The carry leaves out the challenge factor, so at the higher level the mounds outrun a
    // protagonist they are carrying.
    const double carry = (get(f, Key::add) - 60) * dt() * 12;
    const double hill = get(f, Key::yeskahill);
    // Value 3 carries to the right with the left mound, 5 to the left with the right one.
    if (hill == 3 || hill == 5) {
      double& x = value(m, alt::Mother::x);
      x += hill == 3 ? carry : -carry;
      m.set_x(round_half_up(x));
    }
    if (get(f, Key::add) >= 75) set(f, Key::sounding, 3);
    // Testing the left mound is enough: both start 896 px from the middle and take equal steps. On
    // meeting, point 1 becomes the single central mound and point 2 is laid flat at the right
    // edge.
    if (get(f, Key::pullx1) >= kArenaMiddle) {
      set(f, Key::multip, 30);
      set(f, Key::add, 1000);
      set(f, Key::pullx1, kArenaMiddle);
      set(f, Key::pully1, 300);
      set(f, Key::pullx2, kArenaRight);
      set(f, Key::pully2, kBaseY);
      set(f, Key::sounding, 0);
      set(f, Key::shaking, 1);
      // The body starts 96 px below the mound's top, at y 396, and is eased up to 300 by the next
      // block.
      const double y = get(f, Key::pully1) + 96;
      for_each_body(f, [y](FrameObject& d) { d.set_y(y); });
      shake_view(f, 15, 15);
      sound(f, sound_id::crash, 0.7, body_x(f), 2);
      sound(f, sound_id::big_explosion, 0.7, body_x(f), -8);
      spawn_random_call(f, "Sprites", kArenaMiddle, 300, kEruption, {type_id::Demo});
      spawn_effect_call(f, "Front", kArenaMiddle, 300, "AnimFrame,12,#Opacity,200,#SubOpacity,1200", {type_id::Demo});
      spawn_effect_call(f, "Sprites", kArenaMiddle, 300,
                        "AnimFrame,7,#Opacity,300,#SubOpacity,800,Width*,0.3,Height*,0.3,#Resize,800,Filter,255",
                        {type_id::Demo});
      set_parts_spin(f, 2200);
    }
  }
  if (get(f, Key::add) >= 1000 && get(f, Key::add) < 1100) {
    shake_view(f, 3);
    set_npcs_vulnerable(f, 1);
    // Same easing as in the wave: a fixed share of the remaining distance, and nothing for bodies
    // already at 300 or higher.
    for_each_body(f, [](FrameObject& d) {
      if (d.exact_y > 300) d.set_y(d.exact_y + (300 - d.exact_y) * dt() * 5);
    });
    if (arena.converge_debris.due(f.total_time, 0.08)) {
      // Directions from 22 down to -202 degrees, a fan centred on straight up.
      controller_debris(f, "Back", kArenaMiddle, controller_y(f), 22 - random_int(225));
    }
    if (arena.converge_smoke.due(f.total_time, 0.1)) {
      body_smoke(f, "Sprites", "Smoke 1", body_x(f), 320, -90, 200);
      growl(f, sound_id::armour_shift, 1.2, body_x(f), -12);
    }
  }
  if (get(f, Key::add) >= 1100) {
    // At 800 px/s the drop from about 300 to past 640 takes some 26 ticks, so the limit at 1160 is
    // seldom what ends it.
    move_bodies_y(f, 800 * dt());
    set_parts_spin(f, 800);
    if (get(f, Key::add) < 1110) {
      growl(f, sound_id::crash, 0.6, body_x(f), 2);
      set(f, Key::multip, 10);
      set(f, Key::pully1, kBaseY);
      set(f, Key::add, 1110);
    }
    const bool low = any_body(f, [](const FrameObject& d) { return d.exact_y > 640; });
    // Ends like the wave: the list is fixed before the reset, and a second pass repeats the same
    // writes.
    for (bool end : {low, get(f, Key::add) >= 1160}) {
      if (!end) continue;
      set(f, Key::shaking, 0);
      set(f, Key::add, 0);
      set_state(f, PullState::idle);
      set_npcs_vulnerable(f, 0);
    }
  }
}

// State 6: a mound swells at the centre, the creature bursts out, rises, sweeps from side to side
// twice dropping projectiles, and falls back into the dive.
void pull_sweep_events(GameFrame& f) {
  PullArenaState& arena = f.state<PullArenaState>();
  if (get(f, Key::add) == 0) {
    set(f, Key::basey, kBaseY);
    set(f, Key::sounding, 1);
    set(f, Key::shaking, 1);
    set(f, Key::multip, 10);
    set(f, Key::value, 0);
    set(f, Key::pullx1, kArenaMiddle);
    set(f, Key::pully1, kBaseY);
    set(f, Key::pullw1, 240);
    set(f, Key::pullx2, kArenaRight);
    set(f, Key::pully2, get(f, Key::basey));
    set(f, Key::pullw2, kWideReach);
  }
  // The clock runs at 30 ticks a second while the mound swells and at 60 from 400 on, so tick
  // distances before and after 400 stand for different times.
  add(f, Key::add, dt() * 30);
  if (get(f, Key::add) >= 400) add(f, Key::add, dt() * 30);
  // Taken before this update's movement; the hum and the quieting sound further down use it.
  const double demo_x = first_demo_x(f);
  if (get(f, Key::add) < 400) {
    add(f, Key::pully1, -45 * dt());
    if (arena.sweep_swell_smoke.due(f.total_time, 0.1)) {
      // The swelling mound smokes over a narrower stretch than the body does.
      body_smoke(f, "Back", "Smoke 2", get(f, Key::pullx1), get(f, Key::pully1) + 24, -90, 200, kSwellSmokeSpread);
    }
    // The mound's height, not the clock, ends the swelling: 88 px at 45 px/s take about 2 s, when
    // the clock is only near 59. The jump to 400 then starts the rise.
    if (get(f, Key::pully1) < 440) {
      set(f, Key::add, 400);
      set(f, Key::pully1, 320);
      set(f, Key::sounding, 0);
      for_each_instance(f, type_id::Demo, [](FrameObject& d) { d.set_position(kArenaMiddle, kBaseY); });
      play_sound_call(f, sound_id::crash, 0.9, kArenaMiddle, -4);
      spawn_random_call(f, "Front", get(f, Key::pullx1), get(f, Key::pully1), kBurstSmoke);
    }
  }
  if (get(f, Key::add) >= 400 && get(f, Key::add) < 500) {
    for_each_instance(f, type_id::Demo, [](FrameObject& d) { d.set_y(d.exact_y - 1200 * dt()); });
    set_npcs_vulnerable(f, 1);
    // As in the burst, the peak moves the clock on, here to 500, and its effects follow once.
    if (reach_peak(f, 500)) {
      set(f, Key::pully1, kBaseY);
      set(f, Key::shaking, 0);
      shake_view(f, 10, 15);
      sound(f, sound_id::big_explosion, 0.7, body_x(f), -8);
      sound(f, sound_id::crash, 1.1, body_x(f), -2);
    }
    set_parts_spin(f, 1200);
  }
  if (get(f, Key::add) >= 500) {
    // After about half a second of hanging the hum announces the sweep; the jump to 540 keeps it
    // from sounding twice.
    if (get(f, Key::add) >= 530 && get(f, Key::add) < 540) {
      set(f, Key::add, 540);
      play_sound_call(f, sound_id::hum, 1.7, demo_x, -4);
    }
    if (get(f, Key::add) >= 540 && get(f, Key::add) < 1000) {
      // `value` is the swing's phase in degrees; at 150 a second a full swing takes 2.4 s, or 144
      // ticks.
      add(f, Key::value, 150 * dt());
      if (get(f, Key::value) >= 360) {
        // Subtracting 360 keeps the excess degrees, so the motion continues smoothly into the next
        // swing.
        add(f, Key::value, -360);
        // The first swing ends near tick 684, under 750, and the sweep goes on; the second ends
        // near 828 and closes it. The threshold must lie between the two for exactly two swings.
        if (get(f, Key::add) >= 750) {
          set(f, Key::add, 1000);
          for_each_instance(f, type_id::Demo, [](FrameObject& d) { d.set_x(kArenaMiddle); });
          play_sound_call(f, sound_id::clink, 2.0, kArenaMiddle, -4);
        }
      }
      // A sine around the middle covers x 512 to 2048, slowing at the ends. The phase starts at 0,
      // so the creature goes right first.
      const double x = kArenaMiddle + 768 * sin_deg(get(f, Key::value));
      for_each_instance(f, type_id::Demo, [x](FrameObject& d) { d.set_x(x); });
      const bool hard = global_number(f, global_value::challenge_level) > 0;
      // Both timers are asked before the challenge level is checked, and only the matching one
      // rolls: every 0.04 s normally, every 0.02 s at a higher level, which gives more
      // projectiles.
      if (arena.sweep_roll_slow.due(f.total_time, 0.04) && !hard) set(f, Key::value2, random_int(12));
      if (arena.sweep_roll_fast.due(f.total_time, 0.02) && hard) set(f, Key::value2, random_int(12));
      if (arena.sweep_debris.due(f.total_time, 0.05)) {
        controller_debris(f, "Back", controller_x(f), controller_y(f), random_int(360));
        set(f, Key::value2, 0);
      }
      const double dx = first_demo_x(f), dy = first_demo_y(f);
      if (arena.sweep_growl.due(f.total_time, 0.1)) {
        const double pitch = static_cast<double>(static_cast<float>(1200 - random_int(151)) / 1000.0f);
        play_channel_sound_call(f, sound_id::armour_shift, pitch, dx, -10, sound_channel::pull_sweep_growl);
        shake_view(f, 4);
      }
      // One roll in twelve drops a projectile. The reset afterwards is needed because `value2`
      // keeps its number between rolls and would otherwise spawn another in the next update.
      if (get(f, Key::value2) == 7) {
        spawn_effect_call(f, "Front", dx, dy, "#Type,12,#Variable4,15,#Variable,-750,#MoveDir,0");
        const double pitch = static_cast<double>(static_cast<float>(1000 - random_int(151)) / 1000.0f);
        play_sound_call(f, sound_id::ignition, pitch, dx, -4);
        set(f, Key::value2, 0);
      }
    }
    if (arena.sweep_smoke.due(f.total_time, 0.06)) {
      body_smoke(f, "Back", "Smoke 2", first_demo_x(f), first_demo_y(f), 90, 400);
    }
  }
  // True only in the update that jumped to 1000. It puts a sound at volume -99 on the growl's
  // channel, the same way the prop blast's `silence` quiets its channels.
  if (get(f, Key::add) == 1000) play_channel_sound_call(f, sound_id::armour_shift, 20, demo_x, -99, sound_channel::pull_sweep_growl);
  if (get(f, Key::add) >= 1000) {
    const double fall = (get(f, Key::add) - 1000) * 18 * dt();
    for_each_instance(f, type_id::Demo, [fall](FrameObject& d) { d.set_y(d.exact_y + fall); });
    const bool down = count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return landed(d); }) > 0;
    if (down || get(f, Key::add) >= 1100) {
      // `value` and `value2` are shared with other attacks: the wave keeps its leap direction in
      // `value` and the prop blast its pulse, so the swing's phase must not be left behind.
      for (Key key : {Key::value, Key::value2, Key::add}) set(f, key, 0);
      set_state(f, PullState::dive);
      set_npcs_vulnerable(f, 0);
    }
    // Counted from 400, this gives 1200 at tick 1000, the spin set during the rise, so the fall
    // takes over without a jump and speeds up from there.
    set_parts_spin(f, (get(f, Key::add) - 400) * 2);
  }
}

}  // namespace pull
