// The blob (kind 14): a soft creature that never stops wobbling, drawn by an IsleBlobBody. It
// comes in two forms told apart by its NPC's `variable`:
// - the rider (`variable` = the id of the walker that spawned it) sits on its walker's back and is
//   the walker's weak point: hurting it makes the walker reel, killing it kills the walker;
// - the crawler (`variable` -1, placed so by the room) creeps along the floor, wall or ceiling it
//   was placed on at the angle it was placed with, turns at edges, walls and at random, and hurts
//   by touch.
// Blobs move themselves: the section root keeps the common NPC motion off them.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/player/movement_box.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::IsleBlobBody;
namespace W = alt::IsleWalkerBody;

// The crawler's own mark in `variable`; any other value names the rider's walker.
constexpr double kCrawler = -1;
const std::string kWeakMulti = "0,0,0,3,2,2,0,0,0,0,0";
const std::string kCrawlerWeakMulti = "0,0,0,0,2,2,0,0,0,0,0";
const std::string kCrawlerWeaknesses = "1,1,1,1,1,1,200,1,0,1,1";
const std::string kRiderWeaknesses = "1,1,1,1,1,1,100,1,0,1,1";
constexpr double kRiderWidth = 60, kRiderHeight = 50, kRiderHealth = 60, kQuads = 6;
constexpr double kCrawlerSize = 40, kCrawlerHealth = 200;
// The rider is open from the side its walker is not.
constexpr double kWeakLeft = 6, kWeakRight = 5;
// The wobble: 230 degrees a second; the body twice its image wide and one and a half high, each
// breathing by a quarter image.
constexpr double kWobbleSpeed = 230, kWideImages = 2, kHighImages = 1.5, kBreath = 0.25;
// After a stomp its touch rests this long.
constexpr double kStompRest = 50;
// The crawler's rolls: one in 250 each pass to turn round or to start or stop creeping, then a
// rest of 50 ticks.
constexpr int kWanderRoll = 250;
constexpr double kTurnRoll = 50, kToggleRoll = 100, kWanderRest = -50;
// Creeping at 10 a second; the edge probe reaches 8 into its surface one box length ahead.
constexpr double kCreepSpeed = 10, kProbeInto = 8;
// A quarter turn from its heading points into its surface.
constexpr double kIntoSurface = 90;
// The rider sits 8 behind its walker's seat point.
constexpr double kSeatBehind = 8;
constexpr double kCrawlerTouchDamage = 10;
constexpr int kTouchBox = 8;
// The walker reels for as long as the rider shows its hurt; its touch rests 20 ticks.
constexpr double kReel = 2, kWalkerTouchRest = 20;

bool is_crawler(const FrameObject& n) { return value(n, N::variable) == kCrawler; }
bool stomped(const FrameObject& n) { return value(n, N::stompable) != 0 && value(n, N::stompable) != 1; }
double surface_angle(FrameObject& n) { return sprite_of(n).get_angle(); }

// The walker body the rider names, or null.
FrameObject* walker_body_of(GameFrame& f, const FrameObject& rider) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::IsleWalkerBody, [&](FrameObject& w) {
    if (found == nullptr && value(w, W::npc_id) == value(rider, N::variable)) found = &w;
  });
  return found;
}

void blob_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::IsleBlobBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  body.move_to_back();
  value(n, N::width) = kRiderWidth;
  value(n, N::height) = kRiderHeight;
  value(n, N::stompable) = 1;
  value(n, N::maxhealth) = kRiderHealth;
  value(n, N::quads) = kQuads;
  value(n, N::health) = kRiderHealth;
  value(n, N::vulnerable) = 1;
  value(n, N::usurper) = 0;
  value(n, N::deathstyle) = 1;
  value(n, N::seeme) = 1;
  value(n, N::enabled) = 0;
  text(n, N::weakmulti) = kWeakMulti;
  if (!is_crawler(n)) {
    value(n, N::weakangle) = kWeakLeft;
    value(n, N::drop) = 0;
    return;
  }
  body.set_angle(static_cast<float>(surface_angle(n)));
  value(n, N::width) = kCrawlerSize;
  value(n, N::height) = kCrawlerSize;
  value(n, N::maxhealth) = kCrawlerHealth;
  value(n, N::health) = kCrawlerHealth;
  text(n, N::weaknesses) = kCrawlerWeaknesses;
  text(n, N::weakmulti) = kCrawlerWeakMulti;
  // Only a blob standing on a floor can be stomped.
  if (surface_angle(n) != 0) value(n, N::stompable) = 0;
}

// --- the crawler ---

void reverse(FrameObject& n) { value(n, N::direction) = -value(n, N::direction); }

void blob_crawl_step(GameFrame& f, FrameObject& n) {
  value(n, N::x) = n.exact_x;
  value(n, N::y) = n.exact_y;
  const double a = surface_angle(n), dir = value(n, N::direction);
  Sprite& box = sprite_of(n);
  const double x = n.exact_x, y = n.exact_y;
  // One box length ahead along the surface and a little into it must still find the surface.
  n.set_position(x + box.get_width() * cos_deg(a) * dir + kProbeInto * cos_deg(a + kIntoSurface),
                 y + box.get_height() * sin_deg(a) * dir + kProbeInto * sin_deg(a + kIntoSurface));
  if (!player::overlaps_solid(f, n)) reverse(n);
  n.set_position(x, y);
  const double step_x = kCreepSpeed * dt() * cos_deg(a) * value(n, N::direction);
  const double step_y = kCreepSpeed * dt() * sin_deg(a) * value(n, N::direction);
  n.set_position(x + step_x, y + step_y);
  if (player::overlaps_solid(f, n)) {
    n.set_position(x, y);
    reverse(n);
  }
  value(n, N::x) = n.exact_x;
  value(n, N::y) = n.exact_y;
}

void blob_crawler_wander(GameFrame& f, FrameObject& b, FrameObject& n) {
  double& clock = value(b, B::event_clock);
  if (clock >= 0) clock = random_int(kWanderRoll);
  if (clock < 0) clock += frame_units();
  if (clock == kTurnRoll) {
    clock = kWanderRest;
    reverse(n);
  }
  if (clock == kToggleRoll) {
    clock = kWanderRest;
    value(b, B::creeping) = 1 - value(b, B::creeping);
  }
  if (value(b, B::creeping) == 1) blob_crawl_step(f, n);
  if (stomped(n)) value(b, B::creeping) = 0;
}

// --- the rider ---

void blob_rider_links(GameFrame& f, FrameObject& n) {
  FrameObject* walker = walker_body_of(f, n);
  if (walker != nullptr && value(*walker, W::npc_direction) == 1) value(n, N::weakangle) = kWeakLeft;
  if (walker != nullptr && value(*walker, W::npc_direction) == -1) value(n, N::weakangle) = kWeakRight;
  text(n, N::weaknesses) = kRiderWeaknesses;
  if (walker != nullptr && npc_hurt(n)) {
    value(*walker, W::state) = kReel;
    value(*walker, W::state_timer) = 0;
    value(*walker, W::contact_cooldown) = kWalkerTouchRest;
  }
}

void blob_body_events(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (is_crawler(n)) blob_crawler_wander(f, b, n);
  double& phase = value(b, B::wobble_angle);
  phase += kWobbleSpeed * dt();
  if (phase >= kFullTurn) phase -= kFullTurn;
  Sprite& s = sprite_of(b);
  const double iw = s.image_width();
  if (!stomped(n)) {
    s.set_width(static_cast<float>(kWideImages * iw + kBreath * iw * sin_deg(phase)));
    s.set_height(static_cast<float>(kHighImages * iw + kBreath * iw * cos_deg(phase)));
  } else {
    // Squashed with its box; a zero size in its values leaves the body as it was.
    Sprite& box = sprite_of(n);
    if (value(n, N::width) != 0) s.set_width(static_cast<float>(kWideImages * iw * (box.get_width() / value(n, N::width))));
    if (value(n, N::height) != 0) {
      s.set_height(static_cast<float>(kWideImages * s.image_height() * (box.get_height() / value(n, N::height))));
    }
    value(b, B::contact_cooldown) = kStompRest;
  }
  if (value(b, B::contact_cooldown) > 0) value(b, B::contact_cooldown) -= frame_units();
  if (!is_crawler(n)) blob_rider_links(f, n);
}

void blob_ride_and_place(GameFrame& f, FrameObject& b, FrameObject& n) {
  FrameObject* walker = is_crawler(n) ? nullptr : walker_body_of(f, n);
  if (walker != nullptr && value(n, N::stompable) == 1) {
    Sprite& w = sprite_of(*walker);
    value(n, N::x) = w.action_point_x(0) - kSeatBehind * sign(w.get_width());
    value(n, N::y) = w.action_point_y(0);
    n.set_position(round_half_up(value(n, N::x)), round_half_up(value(n, N::y)));
  }
  b.set_position(round_half_up(value(n, N::x)), round_half_up(value(n, N::y)));
  tint_isle_body(b, kOpaque, kOpaque, kOpaque);
  npc_hurt_shake(f, b);
}

// Only a crawler hurts by touch; a rider's walker does it for both.
void blob_contact(GameFrame& f, FrameObject& n) {
  if (!is_crawler(n) || value(protagonist(f), alt::Mother::invincible) > 0) return;
  if (value(n, N::onscreen) != 1 || value(n, N::stompable) > 1 || value(n, N::health) <= 0) return;
  if (!n.overlaps(protagonist(f))) return;
  bool resting = false;
  for_each_instance(f, type_id::IsleBlobBody, [&](FrameObject& b) {
    resting = resting || (value(b, B::npc_id) == value(n, N::id) && value(b, B::contact_cooldown) > 0);
  });
  if (!resting) isle_contact_box(f, kCrawlerTouchDamage, kTouchBox);
}

void blob_remove(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (value(n, N::health) > 0) return;
  npc_remove_when_dead(f, b);
  // The removal just above is what this reads: a rider's walker learns of it as it goes.
  if (!b.is_destroyed() || is_crawler(n)) return;
  for_each_instance(f, type_id::IsleWalkerBody, [&](FrameObject& w) {
    if (value(w, W::npc_id) == value(n, N::variable)) value(w, W::rider_dead) = 1;
  });
}

void blob_main_group(GameFrame& f) {
  start_new_npcs(f, blob_setup);
  each_body_with_owner(f, type_id::IsleBlobBody, [&](FrameObject& b, FrameObject& n) { blob_body_events(f, b, n); });
  each_body_with_owner(f, type_id::IsleBlobBody, [&](FrameObject& b, FrameObject& n) { blob_ride_and_place(f, b, n); });
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { blob_contact(f, n); });
  each_body_with_owner(f, type_id::IsleBlobBody, [&](FrameObject& b, FrameObject& n) { blob_remove(f, b, n); });
}

}  // namespace

void blob_events(GameFrame& f) {
  if (area03_kind_on(f, npc_kind::blob)) blob_main_group(f);
}
