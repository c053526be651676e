// Kind-2 room records: the room's enemies. Column 8's enemy code picks the enemy kind and its
// variant; some kinds stay away while the story remembers the enemy at that place, and a few codes
// are placed only at a challenge level above 0.

#include <array>
#include <string>

#include "game/kit/event_kit.h"
#include "game/rooms/room_loading.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"

namespace {

constexpr int kColX = 1, kColY = 2, kColWidth = 3, kColAngle = 5, kColCode = 8, kColText = 12;

// What a code's enemy takes from its record besides its kind.
enum Setup : unsigned {
  kFacing = 1u << 0,  // direction from the sign of column 3
  kAngle = 1u << 1,   // the angle of column 5
  kData = 1u << 2,    // the parameter text of column 12
  kVariant = 1u << 3, // `variable` := the row's variant
  kVariantFromCode = 1u << 4,  // `variable` := the code minus the row's first code
  kAngleFromData = 1u << 5,    // the angle from the data's first token
};

// The story key under which an enemy is remembered (gone for good) at its place.
enum class Memory { none, soldier, shielder, elite, bizumbo, eyezumbo };

struct EnemyCode {
  double first, last;  // the codes of the row (a range compares numbers, fractions included)
  int kind;
  unsigned setup;
  double variant = 0;
  Memory memory = Memory::none;
  bool only_outside_demo = false;
};

constexpr EnemyCode kEnemyCodes[] = {
    {2, 2, 1, kFacing | kData},
    {3, 3, 2, kFacing | kData},
    {4, 4, 3, kData},
    {5, 5, 4, kData},
    {6, 6, 5, kFacing | kData},
    {7, 7, 7, kFacing},
    {8, 8, 7, kFacing | kVariant, 1},
    {9, 9, 8, kFacing},
    {10, 10, 10, kFacing | kAngle | kData},
    {11, 11, 10, kFacing | kAngle | kVariant | kData, 1},
    {12, 12, 12, kFacing | kData},
    {13, 13, 13, kFacing | kData},
    {14, 14, 16, kFacing | kData},
    {15, 15, 17, kFacing | kData},
    {16, 16, 18, kFacing | kData, 0, Memory::soldier},
    {17, 17, 19, kFacing | kData, 0, Memory::shielder},
    {18, 18, 20, kFacing | kData},
    {19, 19, 21, kData},
    {20, 20, 22, kFacing | kData},
    {21, 21, 23, kFacing | kData, 0, Memory::bizumbo},
    {22, 22, 25, kData | kAngleFromData},
    {23, 23, 26, kData | kAngle},
    {24, 24, 27, kFacing | kData, 0, Memory::elite},
    {25, 26, 28, kVariantFromCode | kData},
    {27, 27, 29, kFacing | kData, 0, Memory::eyezumbo},
    {28, 28, 30, kFacing | kData},
    {29, 31, 31, kVariantFromCode | kAngle | kFacing | kData, 0, Memory::none, true},
    {32, 32, 32, kFacing | kData},
    {33, 33, 33, kFacing | kAngle | kData | kVariant, 33},
    {34, 34, 34, kFacing | kData},
    {35, 35, 35, kFacing | kData},
    {36, 36, 37, kAngle | kData},
    {37, 37, 38, kFacing | kData},
};

// Placed only while the challenge level is above 0.
constexpr EnemyCode kChallengeCodes[] = {
    {38, 38, 16, kFacing | kVariant | kData, 1},
    {39, 39, 10, kFacing | kAngle | kVariant | kData, 2},
    {40, 40, 3, kData},
    {41, 41, 20, kFacing | kData},
    {42, 42, 14, kVariant | kAngle | kData, -1},
};

double value_sign(const Value& v) {
  const double n = v.as_number();
  return n > 0 ? 1 : n < 0 ? -1 : 0;
}

std::string memory_key(GameFrame& f, Memory memory, const RoomRecord& r) {
  const FrameObject& location = location_object(f);
  const std::string& area = text(location, alt::LocationObject::area);
  const std::string& room = text(location, alt::LocationObject::room);
  const std::string x = r.text(kColX), y = r.text(kColY);
  switch (memory) {
    case Memory::soldier: return "soldier+" + x + "+" + y + "+" + area + "+" + room;
    case Memory::shielder: return "shielder+" + x + "+" + y + "+" + area + "+" + room;
    case Memory::elite: return "elite+" + x + "+" + y + "+" + area + "+" + room;
    case Memory::bizumbo: return "bizumbo_" + area + "_" + room + "_" + x + "_" + y;
    case Memory::eyezumbo: return "eyezumbo_" + area + "_" + room + "_" + x + "_" + y;
    case Memory::none: break;
  }
  return std::string();
}

bool remembered(GameFrame& f, Memory memory, const RoomRecord& r) {
  if (memory == Memory::none) return false;
  Hashtable* story = f.story_flags();
  return story != nullptr && story->has(memory_key(f, memory, r));
}

void place_enemy(GameFrame& f, const RoomRecord& r, const EnemyCode& e, double code) {
  Sprite* npc = place_sprite(f, type_id::NPC, r.integer(kColX), r.integer(kColY), level_layer::sprites);
  value(*npc, alt::NPC::type) = e.kind;
  if (e.setup & kFacing) value(*npc, alt::NPC::direction) = value_sign(r.at(kColWidth));
  if (e.setup & kAngle) npc->set_angle(static_cast<float>(r.number(kColAngle)));
  // A number in the text column gives no data.
  if (e.setup & kData) text(*npc, alt::NPC::data) = r.at(kColText).as_string();
  if (e.setup & kVariant) value(*npc, alt::NPC::variable) = e.variant;
  if (e.setup & kVariantFromCode) value(*npc, alt::NPC::variable) = code - e.first;
  if (e.setup & kAngleFromData) {
    npc->set_angle(static_cast<float>(string_to_int(get_token_default(r.at(kColText).as_string(), 1))));
  }
}

template <size_t N>
void place_matching(GameFrame& f, const RoomRecord& r, const EnemyCode (&codes)[N]) {
  // Codes are numbers; a text cell reads as the number it spells.
  const double code = r.number(kColCode);
  for (const EnemyCode& e : codes) {
    if (code < e.first || code > e.last) continue;
    if (e.only_outside_demo && global_number(f, global_value::demo_mode) != 0) continue;
    if (remembered(f, e.memory, r)) continue;
    place_enemy(f, r, e, code);
  }
}

}  // namespace

void place_enemy_record(GameFrame& f, const RoomRecord& r) {
  place_matching(f, r, kEnemyCodes);
  if (global_number(f, global_value::challenge_level) > 0) place_matching(f, r, kChallengeCodes);
}
