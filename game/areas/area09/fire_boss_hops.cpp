// Move 2, Hops: the fire boss backflips up to y 246 near one side of the arena, hops across at
// that height in four bounces (each landing shakes the screen and drops a fireball and a fire
// blob), then backflips down onto the side marker on the far side.

#include <cmath>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"

namespace fire_boss {

namespace {

namespace N = alt::NPC;

// "me-move2": the legs of the move; from `landed` on it counts ticks until `end`.
enum class HopsStep : int { start = 0, leap_up = 1, across = 2, turn = 3, leap_down = 4, landed = 5, end = 10 };

// Shares of a leg per second: the leap up lasts about 1 / 0.85 = 1.18 s, the crossing 2.86 s and
// the leap down 0.83 s.
constexpr double kUpRate = 0.85, kAcrossRate = 0.35, kDownRate = 1.2;
constexpr double kHopsPerLeg = 4, kCyclesPerLeg = 2;
constexpr double kSideReach = 448, kHighLevel = 246, kPeakY = 80, kHopHeight = 80;
constexpr int kLastFlipFrame = 12, kFirstFlipFrame = 2, kLastHopFrame = 9;

bool step_is(GameFrame& f, HopsStep s) { return get(f, Key::move2) == static_cast<int>(s); }
void set_step(GameFrame& f, HopsStep s) { set(f, Key::move2, static_cast<int>(s)); }

// lerp 0 shows frame 2, 0.5 shows 8 and 1 shows 14; the callers cut lerp to 1 first, so the frame
// goes no higher.
void flip_frame(GameFrame& f) {
  const int frame = trunc_i32(get(f, Key::lerp) * kLastFlipFrame + kFirstFlipFrame);
  each_body(f, [&](Sprite& b) {
    b.set_animation("Backflip");
    b.force_frame(frame);
  });
}

// The start point and the target x must be stored before path_midpoint is called, because it works
// from both.
void start_hops(GameFrame& f) {
  set_step(f, HopsStep::leap_up);
  FrameObject& n = boss_box(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  FrameObject* scroll = first_of(f, type_id::Scroll);
  const double scroll_x = scroll != nullptr ? scroll->exact_x : 0;
  set(f, Key::gox, get(f, Key::center) + kSideReach * sign(n.exact_x - scroll_x));
  set(f, Key::goy, kHighLevel);
  set(f, Key::peakx, path_midpoint(f));
  set(f, Key::peaky, kPeakY);
  set(f, Key::trail, 1);
  shake_view(f, 15);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,20");
  boss_sound(f, sound_id::pillar_start, 1.2, -4);
  boss_sound(f, sound_id::big_explosion, 0.7, -8);
}

// On the last pass lerp is held at 1 until he is drawn and placed at the exact end of the curve.
// It then returns to 0 for the crossing, which starts in the same pass.
void fire_boss_hops_leap_up(GameFrame& f) {
  if (get(f, Key::lerp) >= 1) {
    set_step(f, HopsStep::across);
    set(f, Key::lerp, 1);
  }
  flip_frame(f);
  place_on_path(f);
  if (step_is(f, HopsStep::across)) {
    set(f, Key::lerp, 0);
    set(f, Key::move4, 1);
  }
}

void fire_boss_hops_across(GameFrame& f) {
  // move6 runs from 0 to 1 per animation cycle: 0 gives frame 1, 0.5 gives 5. At two cycles per
  // crossing, one cycle spans two hops.
  const int frame = trunc_i32(get(f, Key::move6) * kLastHopFrame + 1);
  each_body(f, [&](Sprite& b) {
    b.set_animation("Hops");
    b.force_frame(frame);
  });
  // Setting move3 to 1 makes the block below count the last landing on this very pass and bring
  // the hop back to y 246.
  if (get(f, Key::lerp) >= 1) {
    set_step(f, HopsStep::turn);
    set(f, Key::move3, 1);
    set(f, Key::lerp, 1);
  }
  if (get(f, Key::move3) >= 1) {
    // Taking 1 off keeps the remainder (1.03 becomes 0.03), so the hops stay in step with lerp.
    add(f, Key::move3, -1);
    set(f, Key::move4, 1);
  }
  if (get(f, Key::move6) >= 1) add(f, Key::move6, -1);
  const double gox = get(f, Key::gox), center = get(f, Key::center);
  // The point as far beyond the centre as gox is before it: centre 1000 and gox 1448 give 1448 - 2
  // * 448 = 552.
  const double mirror = gox + 2 * std::abs(center - gox) * sign(center - gox);
  const double lerp = get(f, Key::lerp);
  each_box(f, [&](FrameObject& n) { value(n, N::x) = gox + (mirror - gox) * lerp; });
  // move3 is the phase within one hop: at 0 he is at y 246, at 0.5 the sine is 1 and he is at 166.
  const double y = get(f, Key::goy) - sin_deg(get(f, Key::move3) * kHalfTurn) * kHopHeight;
  each_box(f, [&](FrameObject& n) { value(n, N::y) = y; });
  if (step_is(f, HopsStep::turn)) {
    set(f, Key::lerp, 0);
    set(f, Key::move3, 0);
  }
}

void fire_boss_hop_landing(GameFrame& f) {
  shake_view(f, 10);
  FrameObject& n = boss_box(f);
  boss_random(f, "Back", n.exact_x, n.exact_y, "#Value2,15,#Value1,6,!String,Explosion 1,#Value8,600,#Value9,1200,#Grey,16");
  const BoxMiddle m = box_middle(f);
  boss_random(f, "Sprites", m.x, m.y, "#Value2,1,#Value3,90,#Value4,500,#Value5,160,#Value11,0.35");
  boss_effect(f, "Sprites", n.exact_x, n.exact_y,
              "AnimFrame,7,#FixHeight,16,Width,32,Height,16,#Resize,1000,#Opacity,400,#SubOpacity,800,Filter,905471");
  boss_effect(f, "Sprites", n.exact_x, n.exact_y,
              "#Type,66,Animation,Fireball,Width*,0.5,Height*,0.5,#Gravity,2500,#Variable9,500");
  boss_sound(f, sound_id::pillar_start, 1.5, -3);
  boss_sound(f, sound_id::rocket_blast, 0.9, 3);
}

// The order matters: turn_for_landing_leap turns the height saved by start_hops into the landing
// height, then records the present position as the new start, from which aim_at_side_marker
// computes the midpoint. With no matching marker the target x stays as it was.
void turn_to_leap_down(GameFrame& f) {
  set_step(f, HopsStep::leap_down);
  turn_for_landing_leap(f);
  shake_view(f, 15);
  aim_at_side_marker(f);
}

void fire_boss_hops_leap_down(GameFrame& f) {
  if (get(f, Key::lerp) >= 1) {
    set_step(f, HopsStep::landed);
    set(f, Key::lerp, 1);
  }
  flip_frame(f);
  place_on_path(f);
  if (!step_is(f, HopsStep::landed)) return;
  set(f, Key::lerp, 0);
  heavy_landing(f);
}

}  // namespace

// Each `if` reads the step afresh, so a leg that ends hands over to the next in the same pass; the
// blocks must keep the order of the steps.
void fire_boss_hops(GameFrame& f) {
  if (step_is(f, HopsStep::start)) start_hops(f);
  if (step_is(f, HopsStep::leap_up)) {
    add(f, Key::lerp, dt() * kUpRate);
    fire_boss_hops_leap_up(f);
  }
  if (step_is(f, HopsStep::across)) {
    add(f, Key::lerp, dt() * kAcrossRate);
    add(f, Key::move3, dt() * kAcrossRate * kHopsPerLeg);
    add(f, Key::move6, dt() * kAcrossRate * kCyclesPerLeg);
    fire_boss_hops_across(f);
  }
  if (get(f, Key::move4) == 1) {
    set(f, Key::move4, 0);
    fire_boss_hop_landing(f);
  }
  if (step_is(f, HopsStep::turn)) turn_to_leap_down(f);
  if (step_is(f, HopsStep::leap_down)) {
    add(f, Key::lerp, dt() * kDownRate);
    fire_boss_hops_leap_down(f);
  }
  if (get(f, Key::move2) >= static_cast<int>(HopsStep::landed)) add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) >= static_cast<int>(HopsStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss
