// Keys: gadgets that ride an invisible falling body (an NPC of the key-body kind, which the key
// makes for itself), flash once when they appear during play, and are picked up once their body
// has landed and the protagonist comes within 48 pixels. A pickup adds a held key, records a record
// key in the story flags (with the one-pass "keyget" signal), and sets the story flag the key
// names, if any: a keymaster's key names its own "keymaster+" entry, so it is not dropped again.

#include <cmath>
#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/enemy_kind.h"
#include "game/gadgets/gadget_steps.h"
#include "game/gadgets/pickup_effects.h"
#include "game/kit/state_steps.h"
#include "game/objects/factories.h"
#include "game/objects/npc_setup.h"
#include "game/rooms/progress_keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Gadget::Key;
namespace N = alt::NPC;

// Set-up stages: due (after the generic gadget set-up), then set up.
using gadget_steps::kSetUpDue;
using gadget_steps::kSetUpDone;
// The key sits 25 pixels above its body's feet.
constexpr double kBodyBelow = 25;
// The body falls like an enemy, to at most 1500 pixels a second.
constexpr double kBodyMaxFall = 1500;
constexpr double kBodyGravity = 2000;
// Taken within 48 pixels of a point 48 pixels above the protagonist sprite's feet.
constexpr double kReach = 48;
// The pickup's jingle and five yellow puffs.
constexpr double kJinglePitch = 1.6;
constexpr int kPuffs = 5;
constexpr Color kYellow{255, 255, 0, 255};

// A rising body keeps the key out of reach.
bool body_on_ground(FrameObject& body) { return value(body, N::air) != air_state::rising; }

// The record key: area, room (which ends with "+") and the record id of the key's place, built as
// the room's placement reads it.
std::string key_record_name(GameFrame& f, const FrameObject& key) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  return progress_key::key(text(location, alt::LocationObject::area), text(location, alt::LocationObject::room),
                           progress_record_id(value(key, body_x), value(key, body_y)));
}

}  // namespace

void key_setup(GameFrame& f, FrameObject& key) {
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  value(key, alt::Gadget::setup_stage) = kSetUpDone;
  sprite_of(key).set_animation("Keys");
  value(key, alt::Gadget::id) = next_id;
  Sprite* body = create_object_as<Sprite>(type_id::NPC, trunc_i32(value(key, body_x)), trunc_i32(value(key, body_y) + kBodyBelow));
  f.create_object(body, level_layer::collisions);
  value(*body, N::type) = npc_kind::key_body;
  value(*body, N::notenemy) = 1;
  value(*body, N::id) = next_id;
  value(*body, N::x) = body->exact_x;
  value(*body, N::y) = body->exact_y;
  set_state(value(*body, N::set), NpcSetup::registered);
  value(*body, N::speed2) = value(key, start_speed2);
  value(*body, N::maxfall) = kBodyMaxFall;
  value(*body, N::gravity) = kBodyGravity;
  value(*body, N::enabled) = 1;
}

void key_pickup_puff(GameFrame& f, FrameObject& key) { pickup_puff(f, key.exact_x, key.exact_y, kYellow); }

void key_pickup_record(GameFrame& f, FrameObject& key) {
  Hashtable* story = f.story_flags();
  if (story != nullptr && value(key, record) == 1) {
    story->set_int_if_absent(key_record_name(f, key), 0);
    if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "keyget", 0);
  }
  // Only the empty text names no flag: a placed key's "0" from the constructor inserts "0".
  const std::string& flag = text(key, alt::Gadget::params);
  if (story != nullptr && !flag.empty()) story->set_int_if_absent(flag, 0);
  for (int i = 0; i < kPuffs; ++i) key_pickup_puff(f, key);
}

// Runs with the key's body NPCs selected.
void key_update(GameFrame& f, FrameObject& key) {
  if (value(key, flash_done) == 0) {
    pickup_flash(f, key.exact_x, key.exact_y)->move_behind(key);
    value(key, flash_done) = 1;
  }
  FrameObject& protagonist = *first_of(f, type_id::Tavik);
  const double dx = key.exact_x - protagonist.exact_x;
  const double dy = key.exact_y - (protagonist.exact_y - protagonist_body::chest_above_feet);
  InstanceList& bodies = f.instances(type_id::NPC);
  bool landed = false;
  for_each_selected(bodies, [&](FrameObject& b) { landed = landed || body_on_ground(b); });
  if (std::sqrt(dx * dx + dy * dy) > kReach || value(key, taken) != 0 || !landed) return;
  play_sound_call(f, sound_id::bounce, kJinglePitch, first_of(f, type_id::Mother)->exact_x, 0,
                  {type_id::NPC, type_id::Gadget});
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::keys_held) += 1;
  Sprite* flash = pickup_flash(f, key.exact_x, key.exact_y);
  value(key, taken) = 1;
  key.destroy();
  value(key, picked) = 1;
  for_each_selected(bodies, [](FrameObject& b) {
    if (body_on_ground(b)) b.destroy();
  });
  flash->move_behind(protagonist);
  key_pickup_record(f, key);
}

void key_follow_body(GameFrame& f, FrameObject& key) {
  const double id = value(key, alt::Gadget::id);
  with_kept(
      f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& n) { return value(n, N::id) == id; },
      [&](InstanceList& bodies) {
        const FrameObject& body = *first_selected(bodies);
        key.set_position(body.exact_x, body.exact_y - kBodyBelow);
        key_update(f, key);
      });
}

void key_events(GameFrame& f) {
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& k) { return value(k, alt::Gadget::setup_stage) == kSetUpDue; },
      [&](FrameObject& k) { key_setup(f, k); });
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject&) { return true; },
      [&](FrameObject& k) { key_follow_body(f, k); });
}
