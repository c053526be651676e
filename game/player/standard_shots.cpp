// The standard shot (kind 1) and the charged shot (kind -1). Both advance in two half-steps per
// update and leave a trail of fading sprites. A standard shot has a range and one hit box; a
// charged shot has no range, shrinks over the end of its short life and drops a fresh hit box at
// every half-step.

#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace S = alt::PlayerShot;
namespace R = alt::Randoms;
namespace E = alt::Effects;

constexpr int kHalfSteps = 2;
// One trail sprite per whole unit of the accumulator.
constexpr double kTrailUnit = 1;
// The standard shot's hit box deals 10; the charged shot's 100 with 20 units of invincibility.
constexpr double kStandardDamage = 10;
constexpr double kChargedDamage = 100, kChargedInvincibility = 20;
// The charged hit box is a fifth taller than the shot.
constexpr float kChargedHitboxHeight = 1.2f;
// Over its last 7 units of life a charged shot shrinks from twice its image height to it.
constexpr double kShrinkUnits = 7;

// The rules skip the shots whose own value 14 marks them destroyed (the shot group sets it with the
// destroy): a shot ended earlier in the pass flies and trails no more.
bool live(const FrameObject& s) { return value(s, S::destroyed) == 0; }

// A trail sprite just behind the shot, along its angle.
Sprite& trail(GameFrame& f, Sprite& shot, const char* animation, double opacity, double fade) {
  Sprite& e = new_sprite(f, type_id::Effects, shot.exact_x, shot.exact_y, layer_of(shot));
  value(e, E::opacity) = opacity;
  value(e, E::subopacity) = fade;
  e.set_animation(animation);
  e.restart_animation();
  e.move_behind(shot);
  e.set_angle(static_cast<float>(shot.get_angle()));
  return e;
}

void refresh_standard_hitbox(GameFrame& f, const FrameObject& shot) {
  const double id = value(shot, S::shot_id);
  for_each_instance(f, type_id::Randoms, [id](FrameObject& r) {
    if (value(r, R::id) == id && value(r, R::type) == random_type::hitbox) value(r, R::HitBox::damage) = kStandardDamage;
  });
}

void remove_standard_hitboxes(GameFrame& f) {
  int k = 0;
  for_each_where(
      f, type_id::Randoms, SelectionStart::keep,
      [&](FrameObject& r) {
        const FrameObject& shot = *partner(f, type_id::PlayerShot, k++);
        return value(r, R::id) == value(shot, S::shot_id) && value(r, R::type) == random_type::hitbox;
      },
      [](FrameObject& r) { r.destroy(); });
}

void end_standard_shot_at_range(GameFrame& f) {
  with_kept(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, S::range_left) <= 0; },
      [&](InstanceList& shots) {
        for_each_selected(shots, [](FrameObject& s) {
          move_along_angle(sprite_of(s), value(s, S::range_left) * dt());
          value(s, S::life) = 0;
        });
        remove_standard_hitboxes(f);
      });
}

void standard_shot_substep(GameFrame& f) {
  for_each_where(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, S::accumulator) >= kTrailUnit; },
      [&](FrameObject& s) {
        trail(f, sprite_of(s), "Trail 1", 200, 2000);
        value(s, S::accumulator) -= kTrailUnit;
        refresh_standard_hitbox(f, s);
      });
  for_each_selected(f.instances(type_id::PlayerShot), [](FrameObject& s) {
    move_along_angle(sprite_of(s), value(s, S::speed) * dt());
    value(s, S::range_left) -= value(s, S::speed) * dt();
  });
  end_standard_shot_at_range(f);
}

void attach_standard_hitbox(GameFrame& f, Sprite& shot) {
  if (value(shot, S::hitbox_attached) != 0 || value(shot, S::no_hitbox) != 0) return;
  Sprite& box = new_sprite(f, type_id::Randoms, shot.exact_x, shot.exact_y, layer_of(shot));
  box.set_height(static_cast<float>(shot.get_width()));
  box.set_width(static_cast<float>(shot.get_width()));
  value(box, R::HitBox::life) = -value(shot, S::life);
  value(box, R::HitBox::damage) = kStandardDamage;
  value(box, R::HitBox::target) = hit_target::enemies;
  value(box, R::HitBox::post_invincible) = 0;
  value(box, R::HitBox::attack) = value(shot, S::kind);
  value(box, R::directional) = 1;
  value(box, R::id) = value(shot, S::shot_id);
  value(box, R::damagetype) = damage_type::standard;
  box.set_collision_type(collision_type::per_pixel);
  value(shot, S::hitbox_attached) = 1;
}

void spawn_charged_hitbox(GameFrame& f, Sprite& shot) {
  Sprite& box = new_sprite(f, type_id::Randoms, shot.exact_x, shot.exact_y, layer_of(shot));
  box.set_height(static_cast<float>(shot.get_height()) * kChargedHitboxHeight);
  box.set_width(static_cast<float>(shot.get_width()));
  value(box, R::HitBox::damage) = kChargedDamage;
  value(box, R::HitBox::target) = hit_target::enemies;
  value(box, R::HitBox::post_invincible) = kChargedInvincibility;
  value(box, R::HitBox::attack) = value(shot, S::kind);
  value(box, R::id) = value(shot, S::shot_id);
  value(box, R::directional) = 1;
  value(box, R::damagetype) = damage_type::charged;
}

void charged_shot_substep(GameFrame& f) {
  for_each_where(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, S::accumulator) >= kTrailUnit; },
      [&](FrameObject& s) {
        Sprite& shot = sprite_of(s);
        Sprite& e = trail(f, shot, "Trail 2", 100, 1000);
        e.set_height(static_cast<float>(shot.get_height()));
        value(s, S::accumulator) -= kTrailUnit;
      });
  InstanceList& shots = f.instances(type_id::PlayerShot);
  for_each_selected(shots, [&](FrameObject& s, int i) {
    f.loop_index = i + 1;
    spawn_charged_hitbox(f, sprite_of(s));
  });
  for_each_selected(shots, [](FrameObject& s) { move_along_angle(sprite_of(s), value(s, S::speed) * dt()); });
}

// The live shots of the selection, two half-steps each.
void half_steps(GameFrame& f, void (*substep)(GameFrame&)) {
  with_kept(f, type_id::PlayerShot, SelectionStart::keep, live, [&](InstanceList& shots) {
    for (int n = 0; n < kHalfSteps; ++n) {
      for_each_selected(shots, [](FrameObject& s) { value(s, S::accumulator) += frame_units(); });
      substep(f);
    }
  });
}

}  // namespace

void run_standard_shots(GameFrame& f) {
  half_steps(f, standard_shot_substep);
  for_each_selected(f.instances(type_id::PlayerShot), [&](FrameObject& s, int i) {
    f.loop_index = i + 1;
    attach_standard_hitbox(f, sprite_of(s));
  });
}

void run_charged_shots(GameFrame& f) {
  for_each_where(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, S::life) <= kShrinkUnits; },
      [](FrameObject& s) {
        Sprite& shot = sprite_of(s);
        const float share = static_cast<float>(value(s, S::life)) / static_cast<float>(kShrinkUnits);
        const double h = shot.image_height();
        shot.set_height(static_cast<float>((2 * h - h) * share + h));
      });
  half_steps(f, charged_shot_substep);
}
