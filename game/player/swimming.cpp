// Swimming: in water the protagonist swims in eight directions. The direction input sets the swim
// angle, a held direction builds the speed up to a cap, a stroke (the jump control) raises the cap
// for a moment at the cost of breath, and without input the speed decays. The box moves along the
// angle and is pushed out of walls with a one-pixel slide along them; a display angle turns
// smoothly towards the swim angle for the rotated swimming sprite.
//
// Angles are in degrees in screen orientation: 0 right, 90 down, -90 up, +-180 left.

#include <algorithm>

#include "game/kit/function_groups.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;

// Speeds in pixels per second: a held direction gains 500 per second per pass (two passes), the
// speed decays by 300 per second per pass without input, and is capped at 200 plus the boost.
constexpr double kSwimAcceleration = 500;
constexpr double kSwimDeceleration = 300;
constexpr double kSwimCap = 200;
// A stroke boosts the cap by 150, which decays by 80 per second per pass.
constexpr double kStrokeBoost = 150;
constexpr double kBoostDecay = 80;
// Below this speed a new direction also turns the protagonist round.
constexpr double kTurnBelowSpeed = 150;
// The display angle turns by five times the gap per second, plus 200 degrees per second.
constexpr double kTurnRate = 5;
constexpr double kTurnSpeed = 200;
constexpr double kUpright = -90;
// The eight directions.
constexpr double kRight = 0, kDown = 90, kUp = -90, kLeft = -180;
constexpr double kDownRight = 45, kUpRight = -45, kDownLeft = 135, kUpLeft = -135;
// The stroke's sound: bank id, pitch 1.3 to 1.499, volume in dB.
constexpr double kStrokePitch = 1.3;
constexpr int kStrokePitchSpread = 200;
constexpr float kStrokePitchStep = 1000.0f;
constexpr double kStrokeVolume = -6;
// A push-out tries at most this many pixels.
constexpr int kPushOutSteps = 32;

bool any_direction_held(GameFrame& f) { return hold_horizontal(f) != 0 || hold_vertical(f) != 0; }

// swim speed += the held direction's gain, capped; else it decays unless roulette type 11 glides.
void accelerate_or_decay(GameFrame& f, bool held) {
  Sprite& box = movement_box(f);
  double& swim = value(box, M::swim);
  const double multiswim = value(box, M::multiswim);
  if (held) swim = std::min(swim + dt() * kSwimAcceleration * multiswim, value(box, M::maxswim));
  const bool glide = test_roulette_glide(f);
  if (!held && !glide) swim = std::max(swim - dt() * kSwimDeceleration * multiswim, 0.0);
}

void decay_boost(GameFrame& f) {
  double& boost = value(tavik(f), T::swimboost);
  boost = std::max(boost - dt() * kBoostDecay, 0.0);
}

void set_swim_angle(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double h = hold_horizontal(f);
  const double v = hold_vertical(f);
  double& angle = value(box, M::swimangle);
  if (v > 0) angle = kDown;
  if (v < 0) angle = kUp;
  if (h > 0) angle = v > 0 ? kDownRight : (v < 0 ? kUpRight : kRight);
  if (h < 0) angle = v > 0 ? kDownLeft : (v < 0 ? kUpLeft : kLeft);
  if (value(box, M::swimstart) != 0) return;
  value(box, M::swimstart) = 1;
  value(box, M::swimangle2) = angle;
  if (value(box, M::swim) < kTurnBelowSpeed && h != 0) value(box, M::direction) = sign(h);
}

bool push_out_active(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         level_flag_on(f, level_flag::player_move);
}

// A box scraping along a surface is nudged one pixel away from it, across the axis it moved on.
void nudge_off_surfaces(GameFrame& f, alt::ValueSlot across, void (*move)(FrameObject&, double)) {
  Sprite& box = movement_box(f);
  move(box, -1);
  if (overlaps_solid(f, box)) value(box, across) += 1;
  move(box, 2);
  if (overlaps_solid(f, box)) value(box, across) -= 1;
  move(box, -1);
}

// The box back against its motion on one axis, pixel by pixel, until it is out of the Solids.
void push_out_swim(GameFrame& f, alt::ValueSlot along, double motion, void (*move)(FrameObject&, double),
                   double (*frame_position)(const FrameObject&)) {
  Sprite& box = movement_box(f);
  const double back = -sign(value(box, M::swim) * motion);
  for (int i = 0; i < kPushOutSteps && push_out_active(f); ++i) {  // swim_push_*_step
    move(box, back);
    if (!overlaps_solid(f, box)) {
      value(box, along) = frame_position(box);
      break;
    }
  }
}

void move_x(FrameObject& o, double d) { o.set_x(o.exact_x + d); }
void move_y(FrameObject& o, double d) { o.set_y(o.exact_y + d); }
double frame_x(const FrameObject& o) { return o.exact_x; }
double frame_y(const FrameObject& o) { return o.exact_y; }

// turn_swim_sprite_angle, with the display angle already turned by its share of the gap.
// Each test reads the angle as the one before it left it: the turn ends on the target.
void turn_swim_sprite_angle(double& display, double target) {
  const double step = dt() * kTurnSpeed;
  if (step < angle_between(display, target)) display = rotate_towards(display, target, step);
  if (step > angle_between(display, target)) display = target;
}

}  // namespace

void run_swim_input(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  const double held = value(box, M::stop) == 0 && any_direction_held(f) ? 1 : 0;

  // A stroke: the jump control, with breath left, while swimming in a held direction.
  double& boost = value(t, T::swimboost);
  if (value(box, M::stop) == 0 && value(t, T::air) > 0 &&
      pressed_now(value(control_state(f), alt::ControlState::Play::hold_jump)) && value(box, M::swim) > 0 && held == 1) {
    boost = kStrokeBoost;
    const float r = static_cast<float>(random_int(kStrokePitchSpread));
    play_sound_call(f, sound_id::charge, kStrokePitch + r / kStrokePitchStep, box.exact_x, kStrokeVolume);
  }
  value(box, M::maxswim) = boost + kSwimCap;
  if (boost > 0) decay_boost(f);
  if (held == 0) value(box, M::swimstart) = 0;
  if (held == 1 && value(box, M::stop) == 0) set_swim_angle(f);
  accelerate_or_decay(f, held == 1);
}

void run_swim_motion(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };

  // The display angle: upright while the protagonist's own sprite shows, else towards the swim.
  if (shown(t)) v(M::swimangle3) = kUpright;
  v(M::swimangle2) = v(M::swimangle);
  const double target = value(t, T::swimanim) == 0 ? v(M::swimangle) : kUpright;
  if (v(M::swimangle3) != target) {
    double& display = v(M::swimangle3);
    display = rotate_towards(display, target, angle_between(display, target) * dt() * kTurnRate);
    turn_swim_sprite_angle(display, target);
  }

  // The move along the swim angle, one axis at a time, each pushed out of the walls it met.
  const double cos_a = cos_deg(v(M::swimangle2));
  v(M::x) += v(M::swim) * cos_a * dt();
  set_frame_x(box, v(M::x));
  run_on_solid_overlap(f, [&](GameFrame& g) {  // push_out_swim_x, then slide_swim_y
    push_out_swim(g, M::x, cos_a, move_x, frame_x);
    nudge_off_surfaces(g, M::y, move_y);
  });
  const double sin_a = sin_deg(v(M::swimangle2));
  v(M::y) += v(M::swim) * sin_a * dt();
  set_frame_y(box, v(M::y));
  run_on_solid_overlap(f, [&](GameFrame& g) {  // push_out_swim_y, then slide_swim_x
    push_out_swim(g, M::y, sin_a, move_y, frame_y);
    nudge_off_surfaces(g, M::x, move_x);
  });
}

void run_late_swim_input(GameFrame& f) {
  decay_boost(f);
  accelerate_or_decay(f, any_direction_held(f));
}
