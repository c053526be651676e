// The usurper shot (shot kind 3): a short-lived bolt wrapped in a double helix of sparks that tears
// through enemies with a broad hit box. Walls stop it unless a stack slot holds the item that lets
// it pass through them.

#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace S = alt::PlayerShot;
namespace E = alt::Effects;
namespace R = alt::Randoms;

// The spin phase turns 820 degrees per second; a helix costs 1.2 units of the rhythm, so about
// five updates in six make one.
constexpr double kSpinPerSecond = 820;
constexpr double kHelixCost = 1.2;
// The helix: sparks 40 pixels either side of the line of flight, on "Default2" frames 86 and 87
// (the near and the far half of the turn), with a glow on frame 88.
constexpr double kHelixRadius = 40;
constexpr int kNearSpark = 86, kFarSpark = 87, kGlowFrame = 88;
// The hit box: 24 pixels ahead, 180 x 120, 20 damage, 4 units of invincibility.
constexpr double kHitboxAhead = 24;
constexpr float kHitboxWidth = 180, kHitboxHeight = 120;
constexpr double kHitboxDamage = 20, kHitboxInvincibility = 4;
constexpr int kHitboxFrame = 4;
// The wall test uses a shot one pixel high.
constexpr float kWallTestHeight = 1;

constexpr SoundCue kWallHitSound{sound_id::usurper, 4, -6};
void usurper_shot_helix(GameFrame& f, Sprite& s) {
  double offset = 0;
  double phase = 0;
  const double spin = value(s, S::UsurperShot::spin_phase);
  for (int n = 0; n < 2; ++n) {
    const double o = kHelixRadius * sin_deg(spin + offset);
    const double a = s.get_angle() - 90;
    Sprite& spark = new_sprite(f, type_id::Effects, s.exact_x + o * cos_deg(a), s.exact_y + o * sin_deg(a), layer_of(s));
    value(spark, E::resize) = -200;
    spark.set_animation("Default2");
    spark.force_frame(kFarSpark);
    spark.move_behind(s);
    spark.set_angle(static_cast<float>(random_int(360)));
    value(spark, E::angle) = 500;
    phase = offset + spin;
    offset += kHalfTurn;
    if (phase >= kFullTurn) phase -= kFullTurn;
    if (phase < kHalfTurn) spark.force_frame(kNearSpark);
  }
  Sprite& glow = new_sprite(f, type_id::Effects, s.exact_x, s.exact_y, layer_of(s));
  glow.set_animation("Default2");
  glow.force_frame(kGlowFrame);
  value(glow, E::subopacity) = 1800;
  value(glow, E::opacity) = 300;
  glow.move_behind(s);
  glow.set_angle(static_cast<float>(s.get_angle()));
}

void usurper_shot_phase(GameFrame& f) {
  InstanceList& shots = f.instances(type_id::PlayerShot);
  for_each_selected(shots, [](FrameObject& s) {
    if (value(s, S::UsurperShot::spin_phase) >= kFullTurn) value(s, S::UsurperShot::spin_phase) -= kFullTurn;
  });
  for_each_where(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, S::accumulator) >= 0; },
      [&](FrameObject& s, int i) {
        f.loop_index = i + 1;
        value(s, S::accumulator) -= kHelixCost;
        usurper_shot_helix(f, sprite_of(s));
      });
}

void usurper_shot_hits_wall(GameFrame& f, Sprite& s) {
  const int d = random_int(40);
  const float m = static_cast<float>(s.get_angle()) - 160.0f - static_cast<float>(d);
  spawn_effect_call(f, "Front", s.exact_x, s.exact_y,
                             concat_string_number("Animation,Smoke 1,#MoveSpeed,150,#MoveDir,", m), {type_id::PlayerShot, group_id::Solids});
  play_cue(f, kWallHitSound, s.exact_x, {type_id::PlayerShot, group_id::Solids});
  value(s, S::life) = 0;
}

void usurper_shot_wall_test(GameFrame& f) {
  InstanceList& shots = f.instances(type_id::PlayerShot);
  for_each_selected(shots, [&](FrameObject& s) {
    if (overlaps_solid(f, s)) usurper_shot_hits_wall(f, sprite_of(s));
  });
  for_each_selected(shots, [](FrameObject& s) {
    Sprite& shot = sprite_of(s);
    shot.set_height(static_cast<float>(2 * shot.image_height()));
  });
}

void usurper_shot_hitbox(GameFrame& f) {
  Sprite& s = the_first(f, type_id::PlayerShot);
  const double a = s.get_angle();
  Sprite& box =
      new_sprite(f, type_id::Randoms, s.exact_x + kHitboxAhead * cos_deg(a), s.exact_y + kHitboxAhead * sin_deg(a), layer_of(s));
  box.force_frame(kHitboxFrame);
  box.set_angle(static_cast<float>(a - 180));
  box.set_height(kHitboxHeight);
  box.set_width(kHitboxWidth);
  value(box, R::HitBox::damage) = kHitboxDamage;
  value(box, R::HitBox::target) = hit_target::enemies;
  value(box, R::HitBox::post_invincible) = kHitboxInvincibility;
  value(box, R::id) = value(s, S::shot_id);
  value(box, R::damagetype) = damage_type::usurper;
  box.set_collision_type(collision_type::per_pixel);
}

}  // namespace

void run_usurper_shots(GameFrame& f) {
  // The helix skips the shots whose own value 14 marks them destroyed, as the rule says.
  with_kept(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, S::destroyed) == 0; },
      [&](InstanceList& shots) {
        for_each_selected(shots, [](FrameObject& s) {
          value(s, S::accumulator) += frame_units();
          value(s, S::UsurperShot::spin_phase) += dt() * kSpinPerSecond;
        });
        usurper_shot_phase(f);
      });
  count_stack_slot_item_call(f, stack_slot_item::usurp_through_walls, {type_id::PlayerShot});
  if (global_number(f, global_value::scratch_state) == 0) {
    for_each_selected(f.instances(type_id::PlayerShot),
                      [](FrameObject& s) { sprite_of(s).set_height(kWallTestHeight); });
    usurper_shot_wall_test(f);
  }
  with_kept(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, S::life) <= 0; },
      [&](InstanceList&) {
        const Sprite& shot = the_first(f, type_id::PlayerShot);
        spawn_effect_call(f, "Front", shot.exact_x, shot.exact_y,
                               "Animation,Default2,AnimFrame,89,Width*,2,Height*,2,#Angle,1200,#Resize,-400", {type_id::PlayerShot});
      });
  with_kept(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, S::life) > 0; },
      [&](InstanceList&) { usurper_shot_hitbox(f); });
}
