// The lifetime of hit boxes (Randoms of type 0): they age by one unit per 1/60 s and go in the
// update after their life is spent; the hit boxes of standard shots stretch a tether to their shot.

#include <cmath>

#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// A hit box whose age reaches this is destroyed.
constexpr double kSpentLife = 1;
// The tether is the hit box sprite's frame 6, drawn this high.
constexpr int kTetherFrame = 6;
constexpr float kTetherHeight = 57;

bool is_hitbox(const FrameObject& o) { return value(o, alt::Randoms::type) == random_type::hitbox; }

// stretch_tether_to_shot, on one hit box.
void stretch_tether_to_shot(GameFrame& f, Sprite& hitbox) {
  const double id = value(hitbox, alt::Randoms::id);
  with_kept(
      f, type_id::PlayerShot, SelectionStart::keep,
      [id](FrameObject& s) {
        return value(s, alt::PlayerShot::shot_id) == id &&
               value(s, alt::PlayerShot::kind) == player_shot_kind::standard_shot;
      },
      [&](InstanceList& shots) {
        FrameObject& shot = *first_selected(shots);  // the first of several with that id
        hitbox.force_frame(kTetherFrame);
        hitbox.set_height(kTetherHeight);
        const double dx = shot.x - hitbox.x;
        const double dy = shot.y - hitbox.y;
        hitbox.set_width(static_cast<float>(std::sqrt(dx * dx + dy * dy)));
        hitbox.set_angle(static_cast<float>(shot.get_angle()));
      });
}

}  // namespace

void run_hitbox_lifetime_group(GameFrame& f) {
  with_kept(f, type_id::Randoms, SelectionStart::select_all, is_hitbox, [](InstanceList& hitboxes) {
    for_each_selected(hitboxes, [](FrameObject& o) { value(o, alt::Randoms::HitBox::life) += frame_units(); });
    for_each_selected(hitboxes, [](FrameObject& o) {  // destroy_aged_hitboxes
      if (value(o, alt::Randoms::HitBox::life) >= kSpentLife) o.destroy();
    });
  });
  for_each_where(
      f, type_id::Randoms, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::Randoms::type) == random_type::one_update; },
      [](FrameObject& o) { o.destroy(); });
  // The tethered hit boxes (the standard shot's) one by one, the loop index counting them from 1.
  for_each_where(
      f, type_id::Randoms, SelectionStart::select_all,
      [](FrameObject& o) { return is_hitbox(o) && value(o, alt::Randoms::HitBox::attack) == attack_kind::plain_shot; },
      [&](FrameObject& o, int i) {
        f.loop_index = i + 1;
        stretch_tether_to_shot(f, sprite_of(o));
      });
}
