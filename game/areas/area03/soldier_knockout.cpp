// What the two town soldiers share: the body linked by its value 0, its placement on the logic
// box, the hurt shake, the reward and hit stop of a defeat, and the knockout that follows it (the
// flip backward, the records, the slide, the landing under stars). The soldier and the shield
// soldier differ in the few things their `SoldierKind` names.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;

// Both kinds walk at most this fast until a soldier starts running to its spot.
constexpr double kSoldierSpeed = 150;
constexpr double kDefeatFrequency = 0.6, kDefeatVolume = -2, kDefeatHitStop = 8;
// Negative is upward: y grows downward here, so this starts the flip with a rise.
constexpr double kFlipRise = -550;
constexpr double kSlideSpeed = 350;
// In the air, reaching this frame sends the flip back to frame 1; on the ground the same frame is
// held as the lying pose.
constexpr int kFlipLoopEnd = 5;
constexpr double kLandVolume = 0, kLandShake = 6, kLandShakeStrength = 12;
constexpr double kStarsAbove = 64, kStarsFrequency = 2, kStarsVolume = -3;

}  // namespace

void soldier_sound(GameFrame& f, int body_type, sound_id::SoundId sound, double frequency, double x, double volume) {
  play_sound_call(f, sound, frequency, x, volume, {type_id::NPC, body_type});
}

// Gives null when no body is linked to the soldier, so callers test the result before using it.
FrameObject* first_soldier_body(GameFrame& f, int body_type, const FrameObject& npc) {
  FrameObject* first = nullptr;
  for_each_soldier_body(f, body_type, npc, [&](FrameObject& b) {
    if (first == nullptr) first = &b;
  });
  return first;
}

Sprite& make_soldier_body(GameFrame& f, FrameObject& n, int body_type) {
  Sprite& body = new_sprite(f, body_type, std::trunc(n.exact_x), std::trunc(n.exact_y), level_layer::sprites);
  // Both kinds keep their id and spawn position under the `N_Soldier` names, whatever `body_type`
  // is.
  value(body, alt::N_Soldier::npc_id) = value(n, N::id);
  // Written once, from the untruncated position, so later walking does not change it. A soldier
  // made at (400, 300) gets "400+300", which becomes part of its record key; another format would
  // no longer match keys already stored.
  text(body, alt::N_Soldier::spawn_position) = number_to_string(n.exact_x) + "+" + number_to_string(n.exact_y);
  return body;
}

Sprite& set_up_soldier(GameFrame& f, FrameObject& n, const SoldierKind& kind, const SoldierSetUp& set_up) {
  Sprite& body = make_soldier_body(f, n, kind.body_type);
  value(body, kind.persistence) = string_to_int(text(n, N::data));
  body.move_to_back();
  value(n, N::width) = kSoldierWidth;
  value(n, N::height) = set_up.height;
  value(n, N::enabled) = 1;
  value(n, N::deathstyle) = 1;
  value(n, N::quads) = kSoldierQuads;
  value(n, N::maxspeed) = kSoldierSpeed;
  value(n, N::maxhealth) = set_up.health;
  value(n, N::health) = set_up.health;
  value(n, N::vulnerable) = 1;
  value(n, N::stompable) = 1;
  value(n, N::findplayer) = -1;
  // The size is held twice, in the soldier's values and on its box, and both must agree.
  sprite_of(n).set_width(static_cast<float>(kSoldierWidth));
  sprite_of(n).set_height(static_cast<float>(set_up.height));
  value(n, N::usurper) = 1;
  value(n, N::usurperlive) = 1;
  value(n, N::seeme) = set_up.seeme;
  return body;
}

void place_soldier_bodies(GameFrame& f, FrameObject& n, int body_type) {
  for_each_soldier_body(f, body_type, n, [&](FrameObject& b) { place_body_on_owner(b, n, 0, true); });
}

void soldier_hurt_shake(GameFrame& f, FrameObject& n, int body_type) {
  if (!npc_hurt(n)) return;
  for_each_soldier_body(f, body_type, n, [&](FrameObject& b) {
    // The shake is centred on the owner's rounded position, not on where the body was last drawn.
    jitter_body(b, round_half_up(value(n, N::x)), round_half_up(value(n, N::y)), kHurtShakeReach);
    tint_isle_body(b, kOpaque, 0, 0);
  });
}

// With a room height of 720 and a margin of 64, y 784 still stays and 785 is out.
bool soldier_fell_out(GameFrame& f, const FrameObject& n) { return n.exact_y > f.height + kFellBelowRoom; }

void destroy_soldier(GameFrame& f, FrameObject& n, int body_type) {
  for_each_soldier_body(f, body_type, n, [](FrameObject& b) { b.destroy(); });
  n.destroy();
}

void soldier_defeat_reward(GameFrame& f, FrameObject& n, int body_type) {
  {
    // The guard lives only for this block, which confines the narrowed selection to the function
    // run inside it.
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    const double id = value(n, N::id);
    const FrameObject* self = &n;
    keep_selected(f.instances(type_id::NPC), [&](FrameObject& o) { return &o == self && value(o, N::id) == id; });
    f.params.count = 0;
    run_function_if_mover_idle(f);
  }
  text(n, N::weaknesses).clear();
  // Full strength in all three channels takes off the red left by the hurt shake.
  for_each_soldier_body(f, body_type, n, [](FrameObject& b) { tint_isle_body(b, kOpaque, kOpaque, kOpaque); });
  global_number(f, global_value::hit_stop_timer) = kDefeatHitStop;
  soldier_sound(f, body_type, sound_id::crumble, kDefeatFrequency, n.exact_x, kDefeatVolume);
}

void mark_enemy_memory(GameFrame& f, const FrameObject& n) {
  Hashtable* memory = f.enemy_memory();
  const std::string& key = text(n, N::memory);
  // Only a key already in the memory is marked; an unknown one is not added.
  if (memory != nullptr && memory->has(key)) memory->set_double(key, 1);
}

void start_soldier_knockout(GameFrame& f, FrameObject& n, const SoldierKind& kind) {
  value(n, N::stompable) = 0;
  for_each_soldier_body(f, kind.body_type, n, [](FrameObject& b) { show_from_start(sprite_of(b), "Flip"); });
  value(n, N::speed2) = kFlipRise;
  // Needed before the first slide_and_land_soldier call: a soldier still marked grounded would
  // count as landed at once, without its flip.
  value(n, N::air) = air_state::rising;
  value(n, N::usurper) = 0;
  value(n, N::moving) = 0;
  text(n, N::weaknesses).clear();
  value(n, N::notenemy) = 1;
  value(n, N::seeme) = 0;
}

// The quota part runs whatever the persistence value is, and each call subtracts again, so call
// this once per defeat.
void write_soldier_records(GameFrame& f, const FrameObject& n, const SoldierKind& kind) {
  FrameObject* first = first_soldier_body(f, kind.body_type, n);
  Hashtable& story = *f.story_flags();
  if (first != nullptr && value(*first, kind.persistence) == kRecordedDefeat) {
    const FrameObject& location = *first_of(f, type_id::LocationObject);
    // A soldier spawned at (400, 300) can give "soldier+400+300+vesh+5+".
    const std::string key = std::string(kind.record_prefix) + text(*first, alt::N_Soldier::spawn_position) + "+" +
                            text(location, alt::LocationObject::area) + "+" + text(location, alt::LocationObject::room);
    // A record already there keeps its value: a stored 7 stays 7.
    story.set_double_if_absent(key, 0);
  }
  if (story.get_number("murderrate2") == 1 && story.has("murderrate")) story.sub_double("murderrate", 1);
}

// Runs once per pass during the knockout. The first body's landed value splits it: until it is set
// the soldier slides, and the pass that finds it grounded sets it and plays the landing once.
void slide_and_land_soldier(GameFrame& f, FrameObject& n, const SoldierKind& kind) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double view_width = global_number(f, global_value::view_width);
  FrameObject* first = first_soldier_body(f, kind.body_type, n);
  if (first == nullptr) return;
  // Read before the loops below change it, so it tells whether an earlier pass had already landed.
  const bool landed = value(*first, kind.landed) != 0;
  if (!landed && n.exact_x > anchor.exact_x && n.exact_x < anchor.exact_x + view_width) {
    // Subtracting the direction slides it backward from where it faces. Facing right at x 400 with
    // a dt of 1/60, it moves about 5.83 to 394.17; the value keeps the fraction while the box goes
    // to 394.
    value(n, N::x) -= kSlideSpeed * value(n, N::direction) * dt();
    n.set_x(round_half_up(value(n, N::x)));
    npc_slide_on_overlap(f, n);
  }
  for_each_soldier_body(f, kind.body_type, n, [&](FrameObject& b) {
    Sprite& s = sprite_of(b);
    if (value(b, kind.landed) == 0 && s.get_frame() == kFlipLoopEnd) {
      s.force_frame(1);
      s.resume_animation();
    }
    // Must follow the loop step above: on the landing pass a body at frame 5 is first sent to
    // frame 1, and this puts it back.
    if (value(n, N::air) == air_state::grounded) s.force_frame(kFlipLoopEnd);
  });
  if (landed || value(n, N::air) != air_state::grounded) return;
  for_each_soldier_body(f, kind.body_type, n, [&](FrameObject& b) { value(b, kind.landed) = 1; });
  soldier_sound(f, kind.body_type, sound_id::crumble, 1, first->exact_x, kLandVolume);
  shake_view(f, kLandShake, kLandShakeStrength);
  // The sound and shake come with every landing, the stars only for this character and a soldier
  // with health left: 999 gets them, 0 does not.
  if (value(protagonist(f), alt::Mother::character) != player_character::protagonist || value(n, N::health) <= 0) return;
  Sprite& star = *make_effect(f, n.exact_x, n.exact_y - kStarsAbove, first->layer != nullptr ? first->layer->index : level_layer::sprites);
  value(star, alt::Effects::type) = isle_effect::stun_stars;
  // Carries the soldier's id, the same one that links its body, so the stars can be matched to it.
  value(star, alt::Effects::variable4) = value(*first, alt::N_Soldier::npc_id);
  show_from_start(star, "Stars");
  star.move_behind(*first);
  soldier_sound(f, kind.body_type, sound_id::dizzy, kStarsFrequency, first->exact_x, kStarsVolume);
}
