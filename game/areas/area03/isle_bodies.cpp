// What the island town's creatures share beyond every area's owner-body routines: the body on its
// NPC (the width from the image, the height left at the body's own scale), its death, and the
// soldiers' stun stars.

#include "game/areas/area03/area03.h"

#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace {
namespace N = alt::NPC;
// The stars ride this far above their soldier's feet.
constexpr double kStarsAbove = 64;

// The star on the first soldier body of `type` whose link (value 0) is the star's `variable4`.
void star_on_owner(GameFrame& f, FrameObject& star, int type, alt::ValueSlot link) {
  const double owner = value(star, alt::Effects::variable4);
  with_kept(
      f, type, SelectionStart::keep, [&](FrameObject& s) { return value(s, link) == owner; },
      [&](InstanceList& list) {
        FrameObject& s = *first_selected(list);
        star.set_position(s.exact_x, s.exact_y - kStarsAbove);
      });
}
}  // namespace

void follow_stun_stars(GameFrame& f, FrameObject& star) {
  // A star that matches both kinds of soldier ends on the shield soldier.
  star_on_owner(f, star, type_id::N_Soldier, alt::N_Soldier::npc_id);
  star_on_owner(f, star, type_id::N_Shielder, alt::N_Shielder::npc_id);
}

void isle_contact_box(GameFrame& f, double damage, int size) {
  FrameObject& m = protagonist(f);
  Sprite& hit = *make_random(f, m.exact_x, m.exact_y - sprite_of(m).get_height() / 2, level_layer::sprites);
  hit.set_width(static_cast<float>(size));
  hit.set_height(static_cast<float>(size));
  value(hit, alt::Randoms::type) = random_type::hitbox;
  value(hit, alt::Randoms::HitBox::damage) = damage;
  value(hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

void tint_isle_body(FrameObject& body, uint8_t r, uint8_t g, uint8_t b) { body.color = Color{r, g, b, body.color.a}; }

void isle_hurt_shake(GameFrame& f, FrameObject& body, FrameObject&) { npc_hurt_shake(f, body); }

void place_isle_body(GameFrame& f, FrameObject& b, FrameObject& owner, void (*shake)(GameFrame&, FrameObject&, FrameObject&)) {
  Sprite& s = sprite_of(b);
  s.set_position(round_half_up(value(owner, N::x)), round_half_up(value(owner, N::y)));
  s.set_width(static_cast<float>(2.0 * s.image_width() * value(owner, N::direction)));
  tint_isle_body(b, kOpaque, kOpaque, kOpaque);
  shake(f, b, owner);
}

void show_body_dying(GameFrame& f, int body_type) {
  static constexpr BodyDeath kDeath{.twice_image = false, .animation = "Hurt", .remove = npc_remove_when_dead};
  npc_body_death(f, body_type, kDeath);
}
