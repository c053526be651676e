// The dive: once the dive is owned (an active stack slot holds it), attack with down held on dry
// ground lunges forward low and fast (special state 3). The pose is held while airborne, the
// lunge slows as the animation runs, and the dive ends crouching when "Dive" reaches its last
// frame on the ground, or falling when the protagonist leaves the ground again after touching
// it. Also the smoke burst that the dive and the companion's slide throw back.

#include "game/kit/function_groups.h"
#include "game/common/player_hold.h"
#include "game/objects/factories.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace C = alt::ControlState;

// The tilt right after left or right was pressed, returning to 0 at one per tick.
constexpr double kTilt = 15;
// The start: the jump control counts as long held, a short invincibility, a weak grip on the air.
constexpr double kJumpHeldLong = 50;
constexpr double kDiveInvincible = 15;
constexpr double kDiveGrip = 0.3;
constexpr SoundCue kDiveSound{sound_id::swing, 0.8, 0};
constexpr SoundCue kDiveLandSound{sound_id::thump, 1.5, -4};
// The lunge: fastest over the first frames of "Dive", then slower; the pose is held at frame 5 in
// the air; frame 6 throws smoke; frame 11 on the ground ends it in a crouch.
constexpr double kLungeFast = 1000;
constexpr double kLungeSlow = 650;
constexpr int kFastFrames = 3;
constexpr int kHeldFrame = 5;
constexpr int kSmokeFrame = 6;
constexpr int kLastFrame = 11;
constexpr int kCrouchedFrame = 11;
// The burst at the start: five puffs from the chest, shrinking.
constexpr int kBurstPuffs = 5;
constexpr double kPuffShrink = -600;
constexpr double kPuffSpeed = 200;
constexpr int kPuffSpeedSpread = 101;
// The smoke burst: three puffs from beside the feet, thrown back and up.
constexpr int kSmokePuffs = 3;
constexpr double kSmokeBeside = 16;
constexpr double kSmokeSpeed = 350;
constexpr int kSmokeSpeedSpread = 301;
constexpr int kSmokeAngleSpread = 46;
constexpr double kBackwardsLeft = 180;

struct DiveState {
  PassMemo smoke_frame;  // "Dive" at frame 6
};

Sprite* spawn_effect_behind_protagonist(GameFrame& f, double x, double y) {
  Sprite* e = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  if (e == nullptr) return nullptr;
  f.create_object(e, level_layer::sprites);
  e->move_behind(tavik(f));
  return e;
}

void spawn_dive_burst(GameFrame& f) {
  Sprite& box = movement_box(f);
  for (int i = 0; i < kBurstPuffs; ++i) {
    Sprite* puff = spawn_effect_behind_protagonist(f, box.exact_x, box.exact_y - protagonist_body::chest_above_feet);
    const double speed = kPuffSpeed + random_int(kPuffSpeedSpread);
    const double direction = random_int(kFullTurn);
    if (puff == nullptr) continue;
    puff->force_frame(effect_frame::puff);
    value(*puff, alt::Effects::resize) = kPuffShrink;
    value(*puff, alt::Effects::movespeed) = speed;
    value(*puff, alt::Effects::movedir) = direction;
  }
  if (scene_has(f, HT_SLOT(), "hoproll")) value(box, M::move6) = 1;
}

void spawn_smoke_puff(GameFrame& f, double side) {
  Sprite& box = movement_box(f);
  Sprite* puff = spawn_effect_behind_protagonist(f, box.exact_x + kSmokeBeside * side, box.exact_y);
  const double speed = kSmokeSpeed + random_int(kSmokeSpeedSpread);
  const double spread = random_int(kSmokeAngleSpread);
  if (puff == nullptr) return;
  puff->set_animation("Smoke 1");
  value(*puff, alt::Effects::movespeed) = speed;
  value(*puff, alt::Effects::movedir) = side > 0 ? -spread : kBackwardsLeft + spread;
}

void unlock_after_dive(GameFrame& f) {
  unlock_player_now(f);
  Sprite& box = movement_box(f);
  value(box, M::move1) = special_state::normal;
  value(box, M::multix) = 1;
  value(box, M::move3) = 0;
  value(box, M::move6) = 0;
}

void update_dive(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  const double view_bottom =
      first_of(f, type_id::ViewAnchor)->exact_y + global_number(f, global_value::view_height);
  const double direction = v(M::direction);

  // Below the view, against a wall an enemy has met, the lunge stops; inside it, it slows by frame.
  if (box.exact_y > view_bottom &&
      count_where(f, type_id::NPC, SelectionStart::select_all,
                  [](FrameObject& n) { return value(n, alt::NPC::colliding) != 0; }) > 0) {
    v(M::speed) = 0;
  }
  if (box.exact_y <= view_bottom) {
    if (t.get_frame() <= kHeldFrame) v(M::speed) = direction * kLungeSlow;
    if (t.get_frame() <= kFastFrames) v(M::speed) = direction * kLungeFast;
  }

  // The pose held in the air; the ground touched; the lunge goes on from the held pose.
  if (v(M::air) != air_state::grounded && t.get_frame() > kHeldFrame && v(M::move3) == 0) t.force_frame(kHeldFrame);
  if (v(M::air) == air_state::grounded && t.get_frame() > kHeldFrame) v(M::move3) = 1;
  if (v(M::air) == air_state::grounded && t.get_frame() == kHeldFrame) {
    t.resume_animation();
    v(M::speed) = direction * v(M::maxspeed);
  }

  // Off the ground again after touching it: a fall. At the last frame on the ground: a crouch.
  if (v(M::air) != air_state::grounded && v(M::move3) == 1) {
    unlock_after_dive(f);
    play_animation(t, "Falling");
  }
  if (v(M::air) == air_state::grounded && t.get_frame() == kLastFrame) {
    unlock_after_dive(f);
    v(M::movestate) = movestate::crouch;
    t.set_animation("Crouch Down");
    t.force_frame(kCrouchedFrame);
    t.resume_animation();
    if (v(M::speed) > v(M::maxspeed)) v(M::speed) = v(M::maxspeed);
  }
}

}  // namespace

void run_dive_events(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  FrameObject& controls = control_state(f);
  const double s = frame_units();

  // 1. The tilt returns to level.
  double& tilt = value(t, T::dive);
  if (tilt > 0) {
    if (tilt - s >= 0) tilt -= s;
    if (tilt - s < 0) tilt = 0;
  }
  if (tilt < 0) {
    if (tilt + s <= 0) tilt += s;
    if (tilt + s > 0) tilt = 0;
  }

  // 2-4. Attack with down held starts the dive (on the ground only with "ashmode").
  double& grounded_ash = global_number(f, global_value::scratch_toggle);
  grounded_ash = scene_has(f, HT_SLOT(), "ashmode") && v(M::air) == air_state::grounded ? 1 : 0;
  double& down_held = global_number(f, global_value::scratch_hit);
  down_held = value(controls, C::hold_vertical) > 0 || value(controls, C::Play::hold_interact) > 0 ? 1 : 0;
  if (pressed_now(value(controls, C::Play::hold_attack)) && down_held == 1 && grounded_ash == 0 &&
      !t.animation_is("Stand") && v(M::move1) == special_state::normal && v(M::water) == 0 && v(M::stop) == 0) {
    lock_player_now(f);
    v(M::move1) = special_state::dive;
    play_animation(t, "Dive");
    play_cue(f, kDiveSound, box.exact_x);
    v(M::multix) = kDiveGrip;
    v(M::invincible) = kDiveInvincible;
    value(controls, C::Play::hold_jump) = kJumpHeldLong;
    spawn_dive_burst(f);
  }

  // 5. Left or right pressed tilts the protagonist.
  if (value(controls, C::hold_horizontal) == s) tilt = kTilt;
  if (value(controls, C::hold_horizontal) == -s) tilt = -kTilt;

  // 6-7. The dive itself; smoke and a thud once at frame 6.
  if (v(M::move1) == special_state::dive) update_dive(f);
  if (t.animation_is("Dive") && t.get_frame() == kSmokeFrame &&
      f.state<DiveState>().smoke_frame.starts_run(f.frame_counter)) {
    play_cue(f, kDiveLandSound, box.exact_x);
    spawn_smoke_burst(f);
  }
}

void spawn_smoke_burst(GameFrame& f) {
  const double direction = value(movement_box(f), M::direction);
  if (direction != 1 && direction != -1) return;
  for (int i = 0; i < kSmokePuffs; ++i) spawn_smoke_puff(f, direction);
}
