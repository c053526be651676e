// Enemy registration and spawn memory: a new enemy gets its running id and its spawn point, the
// keymaster marker when it still holds a key, and the key by which the enemy memory remembers it;
// an enemy the memory says was killed recently is removed at once.

#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/objects/factories.h"
#include "game/objects/npc_setup.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/text_bank.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The memory entry from which the enemy stays dead, and what registration turns it into (the room
// start's ageing turns 99 + 1 into 1, so the enemy returns after one more room).
constexpr int kStaysDead = 2;
constexpr int kRememberedDead = 99;
constexpr int kForgotten = 0;
// A keymaster enemy's creation parameters start with this token.
constexpr int kKeymasterToken = 1;
// The keymaster marker waits off screen on the Collisions layer.
constexpr int kMarkerX = -200;
constexpr int kMarkerY = 0;

const std::string& area_key(GameFrame& f) { return text(*first_of(f, type_id::LocationObject), alt::LocationObject::area); }
const std::string& room_key(GameFrame& f) { return text(*first_of(f, type_id::LocationObject), alt::LocationObject::room); }

std::string coordinate(double v) { return int_to_text(trunc_i32(round_half_up(v))); }

// "enemy-" type "-" x "-" y "-" area "-" room, written in place into the new enemy's text in room
// from the text bank: enemies are made again and again in a fight, and the key is longer than a
// text holds without a buffer of its own.
void write_memory_key(FrameObject& npc, const std::string& area, const std::string& room) {
  using namespace alt::NPC;
  static constexpr std::string_view kPrefix = "enemy-";
  const std::string kind = number_to_string(value(npc, type));
  const std::string x = coordinate(npc.exact_x);
  const std::string y = coordinate(npc.exact_y);
  std::string& key = text(npc, memory);
  text_bank().give_room(key, kPrefix.size() + kind.size() + x.size() + y.size() + area.size() + room.size() + 4);
  key.assign(kPrefix);
  key += kind;
  key += '-';
  key += x;
  key += '-';
  key += y;
  key += '-';
  key += area;
  key += '-';
  key += room;
}

}  // namespace

void register_npc(GameFrame& f, FrameObject& npc) {
  using namespace alt::NPC;
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  value(npc, id) = next_id;
  value(npc, x) = npc.exact_x;
  value(npc, y) = npc.exact_y;
  text(npc, startpos) = coordinate(npc.exact_x) + "+" + coordinate(npc.exact_y);
  set_state(value(npc, set), NpcSetup::registered);
  apply_npc_spawn_keys(f, npc);
}

void apply_npc_spawn_keys(GameFrame& f, FrameObject& npc) {
  using namespace alt::NPC;
  const std::string& area = area_key(f);
  const std::string& room = room_key(f);
  Hashtable* story = f.story_flags();
  if (story != nullptr && string_to_int(get_token_default(text(npc, data), 1)) == kKeymasterToken &&
      !story->has("keymaster+" + area + "+" + room + "+" + text(npc, startpos))) {
    Sprite* marker = create_object_as<Sprite>(type_id::Effects, kMarkerX, kMarkerY);
    f.create_object(marker, level_layer::collisions);
    value(*marker, alt::Effects::type) = effect_kind::pulsing_npc_mark;
    value(*marker, alt::Effects::movedir) = global_number(f, global_value::next_object_id);
  }

  write_memory_key(npc, area, room);
  global_cell_value(f, global_cell::scratch_list).set_string(text(npc, memory));
  global_number(f, global_value::scratch_counter) = 0;

  Hashtable* memory_table = f.enemy_memory();
  if (memory_table == nullptr) return;
  if (memory_table->has(text(npc, memory))) check_enemy_memory(f, npc);
  memory_table->set_int_if_absent(text(npc, memory), kForgotten);
  if (global_number(f, global_value::scratch_counter) == 1) {
    npc.destroy();
    set_state(value(npc, set), NpcSetup::removed_by_memory);
  }
}

void check_enemy_memory(GameFrame& f, FrameObject& npc) {
  Hashtable* memory_table = f.enemy_memory();
  if (memory_table == nullptr) return;
  const std::string& key = text(npc, alt::NPC::memory);
  if (trunc_i32(memory_table->get_value(key).as_number()) < kStaysDead) memory_table->set_int(key, kForgotten);
  if (memory_table->get_value(key).greater_equal_int(kStaysDead)) {
    memory_table->set_int(key, kRememberedDead);
    global_number(f, global_value::scratch_counter) = 1;
  }
}
