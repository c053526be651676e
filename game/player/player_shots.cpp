// The protagonist's shots in flight: the dispatcher that moves them, runs the group of each kind and
// ends the spent ones; the call wrappers around the shot list; the small helpers the shot kinds
// share.

#include "game/player/player_shots.h"

#include "game/objects/factories.h"
#include "game/player/player.h"
#include "runtime/scene/layer.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace S = alt::PlayerShot;

// The damage type each kind's hit boxes carry, written every update.
constexpr double kStandardDamageType = damage_type::standard;
constexpr double kChargedDamageType = damage_type::charged;
constexpr double kUsurperDamageType = damage_type::usurper;

bool of_kind(const FrameObject& s, int kind) { return value(s, S::kind) == kind; }

// Runs `group` on the shots of one kind, with their damage type written first.
void run_kind(GameFrame& f, int kind, double damage, void (*group)(GameFrame&)) {
  with_kept(
      f, type_id::PlayerShot, SelectionStart::keep, [kind](FrameObject& s) { return of_kind(s, kind); },
      [&](InstanceList& shots) {
        for_each_selected(shots, [damage](FrameObject& s) { value(s, S::damage_type) = damage; });
        group(f);
      });
}

void run_kind(GameFrame& f, int kind, void (*group)(GameFrame&)) {
  with_kept(
      f, type_id::PlayerShot, SelectionStart::keep, [kind](FrameObject& s) { return of_kind(s, kind); },
      [&](InstanceList&) { group(f); });
}

}  // namespace

void run_player_shots_group(GameFrame& f) {
  // 1. The shots that fly straight by themselves.
  for_each_where(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, S::kind) > player_shot_kind::standard_shot; },
      [](FrameObject& s) { move_along_angle(sprite_of(s), value(s, S::speed) * dt()); });
  // 2-6. The kinds, in their order.
  run_kind(f, player_shot_kind::standard_shot, kStandardDamageType, run_standard_shots);
  run_kind(f, player_shot_kind::charged_shot, kChargedDamageType, run_charged_shots);
  for_each_where(
      f, type_id::PlayerShot, SelectionStart::keep,
      [](FrameObject& s) { return of_kind(s, player_shot_kind::missile); },
      [&](FrameObject& s, int i) {
        f.loop_index = i + 1;
        run_missile(f, sprite_of(s));
      });
  run_kind(f, player_shot_kind::usurper_shot, kUsurperDamageType, run_usurper_shots);
  run_kind(f, player_shot_kind::usurp_ray, run_usurp_rays);
  // 7. Spent shots go; 8. every shot ages, the destroyed ones too.
  for_each_where(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, S::life) <= 0; },
      [](FrameObject& s) {
        s.destroy();
        value(s, S::destroyed) = 1;
      });
  for_each_instance(f, type_id::PlayerShot, [](FrameObject& s) { value(s, S::life) -= frame_units(); });
}

// --- helpers ---

namespace player {

int layer_of(const FrameObject& o) { return o.layer != nullptr ? o.layer->index : int(level_layer::sprites); }

Sprite& the_first(GameFrame& f, int type) {
  FrameObject* o = first_selected(f.instances(type));
  return sprite_of(o != nullptr ? *o : *first_of(f, type));
}

void move_along_angle(Sprite& shot, double d) {
  const double a = shot.get_angle();
  shot.set_position(shot.exact_x + d * cos_deg(a), shot.exact_y + d * sin_deg(a));
}

double stack_item_count(GameFrame& f, double item) {
  count_stack_slot_item_call(f, item);
  return global_number(f, global_value::scratch_state);
}

void tint_keeping_alpha(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) {
  o.color.r = r;
  o.color.g = g;
  o.color.b = b;
}

Sprite& spawn_melee_hit_box(GameFrame& f, double x, double y, int layer, const MeleeHitBox& box) {
  Sprite& r = new_sprite(f, type_id::Randoms, x, y, layer);
  r.set_height(box.height);
  r.set_width(box.width);
  value(r, alt::Randoms::HitBox::damage) = box.damage;
  value(r, alt::Randoms::HitBox::target) = hit_target::enemies;
  value(r, alt::Randoms::HitBox::post_invincible) = box.invincibility;
  if (box.marked) value(r, alt::Randoms::HitBox::marked) = 1;
  value(r, alt::Randoms::HitBox::attack) = box.attack;
  value(r, alt::Randoms::damagetype) = box.damage_type;
  return r;
}

double tip_x(Sprite& s) { return s.exact_x + s.get_width() * cos_deg(s.get_angle()); }
double tip_y(Sprite& s) { return s.exact_y + s.get_width() * sin_deg(s.get_angle()); }

}  // namespace player
