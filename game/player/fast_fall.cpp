// The fast fall (special state 8) that a kickback shot fired upwards in the air starts: straight
// down at a fixed speed, trailing smoke and shown by the body and arm sprites, until the box meets
// a solid or a platform; then a heavy "Thump" that shakes the view, and control returns when it
// ends. The attack control cancels the fall at any time.

#include "game/kit/function_groups.h"
#include "game/common/player_hold.h"
#include "game/kit/spawners.h"
#include "game/objects/factories.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;

constexpr double kFallSpeed = 1800;
// One puff of smoke every 3 units of the state clock, scattered over the box.
constexpr double kSmokeEvery = 3;
constexpr double kSmokeRight = 24;
constexpr int kSmokeWidth = 49;
constexpr int kSmokeHeight = 96;
// The landing: only the lowest 30 pixels of the box meet platforms; at most 30 pixels of push-out.
constexpr float kPlatformFeet = 30;
constexpr int kLandingPushOut = 30;
constexpr SoundCue kThumpSound{sound_id::thump, 1, 2};
constexpr double kThumpShake = 10, kThumpShakeSpeed = 8, kThumpShakeLength = 180;
constexpr int kThumpPuffsEachSide = 3;
constexpr int kThumpEndFrame = 11;

// A push-out from a landing: the box moving down, so it is pushed up.
void land_on(GameFrame& f, void (*push_out)(GameFrame&, int)) {
  Sprite& box = movement_box(f);
  global_number(f, global_value::scratch_index) = 1;
  value(box, M::y) = box.exact_y;
  value(box, M::speed2) = 1;
  push_out(f, kLandingPushOut);
}

void test_fast_fall_landing(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (overlaps_solid(f, box)) land_on(f, push_out_of_solids);
  double& kept_height = global_number(f, global_value::scratch_angle);
  kept_height = sprite_height(box);
  set_sprite_height(box, kPlatformFeet);
  if (overlaps_platform(f, box)) land_on(f, push_up_out_of_platforms);
  set_sprite_height(box, kept_height);
  if (global_number(f, global_value::scratch_index) != 1) return;

  Sprite& t = tavik(f);
  player_arm(f).set_visible(false);
  play_cue(f, kThumpSound, box.exact_x);
  player_body(f).set_visible(false);
  t.set_visible(true);
  value(box, M::move3) = 1;
  play_animation(t, "Thump");
  shake_view(f, kThumpShake, kThumpShakeSpeed, kThumpShakeLength);
  for (int i = 0; i < kThumpPuffsEachSide; ++i) spawn_smoke_puff_left(f);
  for (int i = 0; i < kThumpPuffsEachSide; ++i) spawn_smoke_puff_right(f);
}

void spawn_fall_smoke(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double dy = random_int(kSmokeHeight);
  const double dx = random_int(kSmokeWidth);
  Sprite* puff = create_object_as<Sprite>(type_id::Effects, trunc_i32(box.exact_x + kSmokeRight - dx), trunc_i32(box.exact_y - dy));
  if (puff == nullptr) return;
  f.create_object(puff, level_layer::sprites);
  puff->set_animation("Smoke 1");
  puff->move_behind(tavik(f));
}

}  // namespace

void update_fast_fall(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };

  // The fall, and its landing.
  if (v(M::move3) == 0) {
    player_arm(f).set_visible(true);
    player_body(f).set_visible(true);
    t.set_visible(false);
    v(M::y) += dt() * kFallSpeed;
    set_frame_y(box, v(M::y));
    global_number(f, global_value::scratch_index) = 0;
    test_fast_fall_landing(f);
  }
  if (v(M::move3) == 0 && v(M::move2) >= kSmokeEvery) {
    v(M::move2) -= kSmokeEvery;
    spawn_fall_smoke(f);
  }

  // The thump's end gives control back; the landing after it is a quiet one.
  if (t.animation_is("Thump") && t.get_frame() == kThumpEndFrame) {
    unlock_player_now(f);
    v(M::move1) = special_state::normal;
    v(M::move3) = 0;
    v(M::multiy) = 1;
    value(t, T::land) = 0;
    if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "fucklanding", 0);
  }

  // The attack control cancels the fall or the thump.
  if (pressed_now(value(control_state(f), alt::ControlState::Play::hold_attack))) {
    reset_and_unlock_player(f);
    v(M::speed2) = 0;
  }
}
