// The elite soldier's hurt shake, its defeat and its knock-down. A damaging hit shakes the body in
// red; health below 1000 defeats the soldier for good: its loot, a hit stop and a thud, then it
// hops up and back, lands with a shake and lies harmless under its stars. A soldier placed with
// `data` 9 is kept as defeated in the story flags, so the room does not place it again. What the
// town's soldiers do the same way (the loot and thud, the memory mark, the flight and the landing)
// is their shared knockout code's.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area05/tower_elite.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::N_Elite;

constexpr double kDefeatedBelow = 1000, kHopSpeed = -550, kKnockdownBraking = 2000;
// The elite's landed flag is its state clock; its persistence code is the number from its `data`.
const SoldierKind kElite{type_id::N_Elite, B::state_clock, B::data_number, "elite+"};

void elite_remember_defeat(GameFrame& f, FrameObject& b) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || value(b, B::data_number) != kRecordedDefeat) return;
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  const std::string key = std::string(kElite.record_prefix) + text(b, B::spawn_key) + "+" +
                          text(location, alt::LocationObject::area) + "+" + text(location, alt::LocationObject::room);
  story->set_double_if_absent(key, 0);
}

void elite_knockdown(GameFrame& f, FrameObject& n, FrameObject& b) {
  elite_follow_shields(f, b);  // a shield left from a block goes
  Sprite& s = sprite_of(b);
  if (!s.animation_is("Hurt")) {
    value(n, N::stompable) = 0;
    show_from_start(s, "Hurt");
    value(n, N::speed) = 0;
    value(n, N::speed2) = kHopSpeed;
    value(n, N::usurper) = 0;
    value(n, N::air) = air_state::rising;
    value(n, N::moving) = 0;
    value(n, N::decelerate) = kKnockdownBraking;
    text(n, N::weaknesses).clear();
    value(n, N::notenemy) = 1;
    value(n, N::seeme) = 0;
    elite_remember_defeat(f, b);
  }
  slide_and_land_soldier(f, n, kElite);
}

}  // namespace

void elite_hurt_and_defeat(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (npc_hurt(n)) {
    jitter_body(b, round_half_up(value(n, N::x)), round_half_up(value(n, N::y)), kHurtShakeReach);
    b.color.r = kOpaque;
    b.color.g = 0;
    b.color.b = 0;
  }
  if (value(n, N::health) >= kDefeatedBelow || value(b, B::defeated) != 0) return;
  soldier_defeat_reward(f, n, type_id::N_Elite);
  b.color.r = b.color.g = b.color.b = kOpaque;
  value(b, B::defeated) = 1;
  set_elite_state(b, EliteState::knocked_down);
  value(b, B::state_clock) = 0;
  value(b, B::state_value) = 0;
  value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
}

void elite_knockdown_check(GameFrame& f, FrameObject& n) {
  const double id = value(n, N::id);
  for_each_instance(f, type_id::N_Elite, [&](FrameObject& b) {
    if (value(b, B::npc_id) != id || elite_state(b) != as_number(EliteState::knocked_down)) return;
    mark_enemy_memory(f, n);
    elite_knockdown(f, n, b);
  });
}
