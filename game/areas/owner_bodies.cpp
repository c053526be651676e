/*
 * Keeps an enemy's drawn bodies in step with the NPC that holds its state, the two tied by the
 * NPC's id copied into the body. A body from make_owner_body is placed, scaled, shaken and put
 * through its death from the owner's values, and destroy_orphan_bodies clears it once no NPC has
 * that id. Alert marks and stars carry the same id, while contact hits are spawned on the
 * protagonist. Shields are linked by link_shield_gadgets first; shield_gadget_step then overrides
 * the NPC's weaknesses until the shield is knocked loose.
 */
#include "game/areas/owner_bodies.h"

#include <cmath>
#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;

// The hurt band of `vulnerable`, and where dying starts and ends.
constexpr double kHurtAbove = -25, kHurtFrom = -10;
// A body is drawn at twice its image size.
constexpr double kBodyScale = 2;
// Contact damage of the areas' ordinary enemies, and the small ones' box.
constexpr double kContactDamage = 7;
constexpr int kSmallContactBox = 8;
// The marks over an NPC.
constexpr int kAlertFrame = 33;
// In heights of the NPC's sprite: a 40-high NPC gets its mark 60 above its position.
constexpr double kAlertMarkRise = 1.5;
constexpr double kImpactShake = 10, kImpactShakeSpeed = 20;
constexpr double kStarsAbove = 24;

// A declared size of 0 counts as unscaled instead of dividing by zero; 48 drawn over 32 declared
// gives 1.5.
double ratio(double drawn, double declared) { return declared == 0 ? 1 : drawn / declared; }

}  // namespace

// Searches the current NPC selection, so null can also mean that the owner exists but is not
// selected.
FrameObject* owner_among_selected(GameFrame& f, const FrameObject& body) {
  const double id = value(body, alt::EnemyBody::npc_id);
  for (FrameObject* n : f.instances(type_id::NPC).selected()) {
    if (value(*n, N::id) == id) return n;
  }
  return nullptr;
}

double owner_scale_x(FrameObject& owner) { return ratio(sprite_of(owner).get_width(), value(owner, N::width)); }
double owner_scale_y(FrameObject& owner) { return ratio(sprite_of(owner).get_height(), value(owner, N::height)); }

// Works from the owner's x and y values, not its exact position, and rounds before adding `dy`, so
// a fractional `dy` survives. The sign of the width carries the facing: a 20-wide image on an
// owner scaled 1.5 with direction -1 becomes 20 * 2 * 1.5 * -1 = -60. The tint is reset to white
// but the alpha is kept, so a fade goes on.
void place_body_on_owner(FrameObject& body, FrameObject& owner, double dy, bool mirrored) {
  Sprite& s = sprite_of(body);
  s.set_position(round_half_up(value(owner, N::x)), round_half_up(value(owner, N::y)) + dy);
  const double facing = mirrored ? value(owner, N::direction) : 1;
  s.set_width(static_cast<float>(s.image_width() * kBodyScale * owner_scale_x(owner) * facing));
  s.set_height(static_cast<float>(s.image_height() * kBodyScale * owner_scale_y(owner)));
  s.color = Color{255, 255, 255, s.color.a};
}

// Tests the body but corrects the owner; the body itself stays past the edge until it is placed on
// its owner again.
void turn_back_at_frame_edges(GameFrame& f, const FrameObject& body, FrameObject& owner) {
  if (body.exact_x < 0) {
    value(owner, N::x) = 0;
    value(owner, N::direction) = 1;
  }
  if (body.exact_x > f.width) {
    value(owner, N::x) = f.width;
    value(owner, N::direction) = -1;
  }
}

// The band leaves out its lower end and includes its upper one: -10 is hurt, -25 no longer is.
bool npc_hurt(const FrameObject& npc) {
  const double v = value(npc, N::vulnerable);
  return v > kHurtAbove && v <= kHurtFrom;
}

// `dy` is added to wherever npc_hurt_shake leaves the body, so it must come after that call.
void hurt_shake_body(GameFrame& f, FrameObject& body, FrameObject& owner, double dy) {
  if (!npc_hurt(owner)) return;
  npc_hurt_shake(f, body);
  body.set_position(body.exact_x, body.exact_y + dy);
}

// Subtracting `reach` centres the offsets on the given point: with reach 2, draws of 0 to 4 become
// -2 to 2. The vertical offset is drawn first; swapping the draws would change which axis gets
// which random number.
void jitter_body(FrameObject& body, double x, double y, int reach) {
  const int dy = random_int(2 * reach + 1);
  const int dx = random_int(2 * reach + 1);
  body.set_position(x - reach + dx, y - reach + dy);
}

// The band starts at the NPC's position and goes down by the protagonist's height, not the NPC's.
// With reach 20, an NPC at (100, 200) and a protagonist 50 high, it covers x 80 to 120 and y 200
// to 250, edges included.
bool protagonist_in_side_reach(GameFrame& f, const FrameObject& npc, double reach) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double height = sprite_of(mother).get_height();
  return mother.exact_x >= npc.exact_x - reach && mother.exact_x <= npc.exact_x + reach &&
         mother.exact_y >= npc.exact_y && mother.exact_y <= npc.exact_y + height;
}

void npc_contact_hit_box(GameFrame& f, FrameObject& npc, bool within_reach, int size) {
  npc_contact_hit_box(f, npc, within_reach, size, kContactDamage);
}

// The caller decides `within_reach`; the box is then made on the protagonist, not on the NPC.
// Nothing is spawned while the protagonist is invincible, or unless the NPC has health left,
// `hurtful` exactly 1 and `stompable` at most 1.
void npc_contact_hit_box(GameFrame& f, FrameObject& npc, bool within_reach, int size, double damage) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (value(mother, alt::Mother::invincible) > 0) return;
  if (value(npc, N::hurtful) != 1 || value(npc, N::stompable) > 1 || value(npc, N::health) <= 0) return;
  if (!within_reach) return;
  // Lifts the box by half the protagonist's height from its position.
  const double half = safe_divide(sprite_of(mother).get_height(), 2);
  Sprite* hit = make_random(f, mother.exact_x, mother.exact_y - half, level_layer::sprites);
  hit->set_width(static_cast<float>(size));
  hit->set_height(static_cast<float>(size));
  value(*hit, alt::Randoms::type) = random_type::hitbox;
  value(*hit, alt::Randoms::HitBox::damage) = damage;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

void npc_side_contact_hit_box(GameFrame& f, FrameObject& npc, double reach) {
  npc_contact_hit_box(f, npc, protagonist_in_side_reach(f, npc, reach), kSmallContactBox);
}

// The mark is created parked, and its place over the NPC goes into its x and y values. `movedir`
// holds the NPC's id here, not a direction.
Sprite& spawn_alert_mark(GameFrame& f, FrameObject& npc) {
  Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  value(mark, E::type) = effect_kind::alert_mark;
  value(mark, E::variable) = 1;
  value(mark, E::x) = npc.exact_x;
  value(mark, E::y) = npc.exact_y - kAlertMarkRise * sprite_of(npc).get_height();
  value(mark, E::movedir) = value(npc, N::id);
  mark.force_frame(kAlertFrame);
  return mark;
}

void impact_shake(GameFrame& f) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kImpactShake, kImpactShakeSpeed);
}

// `movedir` again holds the owner's id, which is what destroy_npc_stars matches on. Calling this
// twice gives the owner two marks.
Sprite& spawn_owner_stars(GameFrame& f, FrameObject& owner, int layer) {
  Sprite& stars = *make_effect(f, owner.exact_x, owner.exact_y - sprite_of(owner).get_height() - kStarsAbove, layer);
  value(stars, E::type) = effect_kind::npc_attached_mark;
  value(stars, E::movedir) = value(owner, N::id);
  stars.set_animation("Stars");
  return stars;
}

void destroy_npc_stars(GameFrame& f, const FrameObject& owner) {
  const double id = value(owner, N::id);
  for_each_instance(f, type_id::Effects, [id](FrameObject& e) {
    if (value(e, E::type) == effect_kind::npc_attached_mark && value(e, E::movedir) == id) e.destroy();
  });
}

void npc_body_death(GameFrame& f, int body_type, const BodyDeath& death) {
  for_each_instance(f, body_type, [&](FrameObject& body) {
    run_with_owner_npc(f, body, [&](FrameObject& b, FrameObject& owner) {
      // Owners still above the dying threshold leave their bodies untouched, so this can run in
      // every pass.
      if (value(owner, N::vulnerable) <= kNpcDying) {
        double dx = death.dx, dy = death.dy;
        // `offset` gets the table's dx and dy by reference and may change them for this body
        // alone.
        if (death.offset != nullptr) death.offset(b, dx, dy);
        // Jittered around the owner's position, not the body's last one, so repeated passes do not
        // make it drift.
        jitter_body(b, round_half_up(value(owner, N::x)) + dx, round_half_up(value(owner, N::y)) + dy, kHurtShakeReach);
        Sprite& s = sprite_of(b);
        // Sized from the image alone, which drops the owner's scale and the mirroring that
        // place_body_on_owner gave.
        if (death.twice_image) {
          s.set_width(static_cast<float>(s.image_width() * kBodyScale));
          s.set_height(static_cast<float>(s.image_height() * kBodyScale));
        }
        if (death.animation != nullptr) s.set_animation(death.animation);
        s.color = Color{255, 255, 255, s.color.a};
        if (death.to_front_layer) s.set_layer(level_layer::front);
        // Runs last, so that nothing here touches the body after `remove` has had it.
        if (death.remove != nullptr) death.remove(f, b);
      }
    });
  });
}

void destroy_orphan_bodies(GameFrame& f, int body_type) {
  for_each_instance(f, body_type, [&](FrameObject& body) {
    const double id = value(body, alt::EnemyBody::npc_id);
    bool owned = false;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      owned = owned || value(n, N::id) == id;
    });
    if (!owned) body.destroy();
  });
}

// `body_type` must name a type whose objects are Sprites, as the cast is unchecked. The position
// loses its fraction, and the id has to be set before destroy_orphan_bodies next runs, or the new
// body may count as ownerless.
Sprite& make_owner_body(GameFrame& f, FrameObject& npc, int body_type, double x, double y, int layer) {
  Sprite& body = *static_cast<Sprite*>(create_object_of_type(body_type, trunc_i32(x), trunc_i32(y)));
  f.create_object(&body, layer);
  value(body, alt::EnemyBody::npc_id) = value(npc, N::id);
  return body;
}

// True throughout [from, to), and also in a pass whose step jumped over the whole window. With a
// window of 10 to 11 and 3 ticks a pass, clock 12 is due because the clock before was 9; at 15 it
// was 12, so it is not due again.
bool clock_step_due(double clock, double ticks, double from, double to) {
  return clock >= from && (clock < to || clock - ticks < from);
}

// Here `from` itself is not due, but it is not lost: with from 10, clock 10 gives false, and 13
// after 3 ticks gives true even past `to`, since 10 <= 10.
bool open_clock_step_due(double clock, double ticks, double from, double to) {
  return clock > from && (clock < to || clock - ticks <= from);
}

// Here `to` is still due: with a window of 10 to 12 and 1 tick a pass, clock 12 gives true, where
// clock_step_due gives false.
bool closed_clock_step_due(double clock, double ticks, double from, double to) {
  return clock >= from && (clock <= to || clock - ticks < from);
}

void show_from_start(Sprite& s, const char* animation) {
  s.set_animation(animation);
  s.restart_animation();
}

// The animation is set first because `frame` counts within it.
void show_at_frame(Sprite& s, const char* animation, int frame, bool run_on) {
  s.set_animation(animation);
  s.force_frame(frame);
  if (run_on) s.resume_animation();
}

// The range takes in heavy_blast and stops short of bomb, so the order of the attack_kind values
// matters.
bool touches_kill_box(GameFrame& f, const FrameObject& o) {
  bool touched = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    const double kind = value(r, alt::Randoms::HitBox::attack);
    touched = touched || (kind >= attack_kind::heavy_blast && kind < attack_kind::bomb && o.overlaps(r));
  });
  return touched;
}

namespace {

namespace Shield = alt::Gadget::Item;
constexpr double kShieldReach = 32;
constexpr double kShieldedDrop = 5;
const std::string kShielded = "0,0,0,0,0,0,-1,0,0,0,0";
// The pulse of a shielded body: (192 + 32 s, 192 + 32 s, 255).
constexpr double kPulseBase = 192, kPulseDepth = 32;

bool shield_item(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::enemy_controller; }

}  // namespace

// Takes free shields, those with holder 0, within 32 of the NPC, measured in a straight line:
// offsets of (24, 20) link at about 31.2, (24, 24) at about 33.9 do not. Several shields can go to
// one NPC, and a shield already held is not taken over.
void link_shield_gadgets(GameFrame& f, FrameObject& npc, bool raises_drop) {
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!shield_item(g) || value(g, Shield::holder_id) != 0) return;
    if (std::hypot(g.exact_x - npc.exact_x, g.exact_y - npc.exact_y) > kShieldReach) return;
    if (raises_drop) value(npc, N::drop) = kShieldedDrop;
    value(g, Shield::holder_id) = value(npc, N::id);
    g.move_behind(tavik);
  });
}

namespace {

// The shield's pass: while the NPC holds one and has a body of `body_type`, it takes no damage and
// its bodies pulse white-blue; true in the pass a broken shield is dropped.
bool shield_breaks(GameFrame& f, FrameObject& npc, int body_type) {
  const double id = value(npc, N::id);
  FrameObject* shield = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (shield == nullptr && shield_item(g) && value(g, Shield::holder_id) == id) shield = &g;
  });
  if (shield == nullptr) return false;
  bool has_body = false;
  for_each_instance(f, body_type, [&](FrameObject& b) { has_body = has_body || value(b, alt::EnemyBody::npc_id) == id; });
  // Without a body the pass stops before touching the weaknesses, and a loose shield keeps its
  // holder until a body exists.
  if (!has_body) return false;
  // Written even in the pass that breaks the shield, so the callers must set their own list after
  // this returns true.
  text(npc, N::weaknesses) = kShielded;
  const double s = sin_deg(2 * value(*shield, Shield::angle));
  // Stays within 160 to 224, so it fits a byte; a shield angle of 45 gives sin 90 = 1 and the peak
  // of 224.
  const auto pulse = static_cast<uint8_t>(trunc_i32(kPulseBase + kPulseDepth * s));
  for_each_instance(f, body_type, [&](FrameObject& b) {
    if (value(b, alt::EnemyBody::npc_id) == id) b.color = Color{pulse, pulse, 255, b.color.a};
  });
  bool broken = false;
  // Goes over the gadgets again because the NPC may hold more shields than the one found above. If
  // one breaks and another stays, the next pass writes the shielded list again.
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!shield_item(g) || value(g, Shield::holder_id) != id || value(g, Shield::knocked_loose) <= 0) return;
    value(g, Shield::holder_id) = 0;
    broken = true;
  });
  return broken;
}

}  // namespace

// The released list is written just in the breaking pass; afterwards the weaknesses are left
// alone, so later changes to them last.
void shield_gadget_step(GameFrame& f, FrameObject& npc, int body_type, const std::string& released_list) {
  if (shield_breaks(f, npc, body_type)) text(npc, N::weaknesses) = released_list;
}

void shield_gadget_step(GameFrame& f, FrameObject& npc, int body_type, bool (*stunned)(const FrameObject& body),
                        const std::string& stunned_list) {
  if (!shield_breaks(f, npc, body_type)) return;
  const double id = value(npc, N::id);
  // The caller must have filled this scratch cell beforehand; its text stands unless a stunned
  // body replaces it below.
  text(npc, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
  bool is_stunned = false;
  for_each_instance(f, body_type, [&](FrameObject& b) {
    // The id is compared first, so `stunned` is asked about this NPC's own bodies only; one
    // stunned body is enough.
    is_stunned = is_stunned || (value(b, alt::EnemyBody::npc_id) == id && stunned(b));
  });
  if (is_stunned) text(npc, N::weaknesses) = stunned_list;
}
