// The walker (NPC kind 39): a tall box that walks at 50 pixels a second after the protagonist,
// turning towards him whenever he is more than 32 pixels away (so it paces to and fro about him),
// and hurts by touch. Its body (an EastFactionEnemyBodyB) grows in from nothing in a quarter of a
// second and is mirrored by the walking direction. "swingdom" freezes it as it freezes the
// swingers; the body still follows, flashes and goes with the box.

#include <cmath>
#include <string>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/fortress_kinds.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::EastFactionEnemyBodyB;


constexpr double kWalkerWidth = 32, kWalkerHeight = 110, kWalkerHealth = 50, kWalkerQuads = 0;
const std::string kWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
constexpr double kWalkSpeed = 50, kGrowthRate = 4, kTurnBeyond = 32, kWalkerDamage = 7;
// The hurt flash: up to 8 pixels sideways, 0 to 8 downwards.
constexpr int kFlashSideways = 8, kFlashDown = 8;
constexpr double kDeadAt = -110;

bool body_of(const FrameObject& b, const FrameObject& n) { return value(b, B::npc_id) == value(n, N::id); }

void set_up_walker(GameFrame& f, FrameObject& n) {
  Sprite& body = make_owner_body(f, n, type_id::EastFactionEnemyBodyB, n.exact_x, n.exact_y, level_layer::sprites);
  body.move_behind(*first_of(f, type_id::Tavik));
  body.set_height(0);
  value(n, N::width) = kWalkerWidth;
  value(n, N::height) = kWalkerHeight;
  value(n, N::maxhealth) = kWalkerHealth;
  value(n, N::health) = kWalkerHealth;
  value(n, N::deathstyle) = 1;
  value(n, N::vulnerable) = 1;
  value(n, N::quads) = kWalkerQuads;
  text(n, N::weaknesses) = kWeaknesses;
  sprite_of(n).set_width(static_cast<float>(kWalkerWidth));
  sprite_of(n).set_height(static_cast<float>(kWalkerHeight));
}

void walk(GameFrame& f, FrameObject& n) {
  bool has_body = false;
  for_each_instance(f, type_id::EastFactionEnemyBodyB, [&](FrameObject& b) { has_body = has_body || body_of(b, n); });
  if (!has_body) return;
  value(n, N::x) += kWalkSpeed * dt() * value(n, N::direction);
  for_each_instance(f, type_id::EastFactionEnemyBodyB, [&](FrameObject& b) {
    if (!body_of(b, n)) return;
    value(b, B::growth) += kGrowthRate * dt();
    if (value(b, B::growth) > 1) value(b, B::growth) = 1;
  });
  const double protagonist_x = first_of(f, type_id::Mother)->exact_x;
  if (std::abs(value(n, N::x) - protagonist_x) > kTurnBeyond) value(n, N::direction) = sign(protagonist_x - value(n, N::x));
  // The common contact box, with the walker's own damage.
  const size_t made = f.new_objects().size();
  spawn_contact_hitbox(f, n);
  if (f.new_objects().size() > made) value(*f.new_objects().back(), alt::Randoms::HitBox::damage) = kWalkerDamage;
}

void follow(GameFrame& f, FrameObject& body) {
  FrameObject* owner = fortress_kinds::owner_of(f, body, B::npc_id);
  if (owner == nullptr) return;
  FrameObject& n = *owner;
  double x = 0, y = 0;
  fortress_kinds::place_on_rounded_owner(n, body, x, y);
  Sprite& s = sprite_of(body);
  const double growth = value(body, B::growth);
  s.set_width(static_cast<float>(s.image_width() * 2 * value(n, N::direction) * growth));
  s.set_height(static_cast<float>(s.image_height() * 2 * growth));
  s.color = Color{255, 255, 255, s.color.a};
  if (npc_hurt(n)) {
    const int down = random_int(kFlashDown + 1);
    const int side = random_int(2 * kFlashSideways + 1) - kFlashSideways;
    body.set_position(x + side, y + down);
    s.color = Color{255, 0, 0, s.color.a};
  }
  if (value(n, N::vulnerable) <= kDeadAt) body.destroy();
}

}  // namespace

void run_walker_enemy_group(GameFrame& f) {
  fortress_kinds::run_kind_group(f, npc_kind::walker_enemy, type_id::EastFactionEnemyBodyB, set_up_walker, walk, follow);
}
