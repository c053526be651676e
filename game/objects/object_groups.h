#pragma once
// Ids of the eight object groups. A group is a named set of object types with an instance list of
// its own; its ids continue after the 269 type ids, so one id selects either kind of list. An
// object joins the groups of its type when it is committed to the frame and leaves them when it is
// removed; membership never changes at run time. Complete and stable.

#include <cstdint>

#include "game/objects/object_types.h"

namespace group_id {

enum : int32_t {
  Pausables = 269,       // stopped on their current frame while the game is paused
  EnemyBodies = 270,     // kept like any list; nothing selects it
  GenericSprites = 271,  // kept like any list; nothing selects it
  Solids = 272,          // what blocks movement, shots and gadgets
  Floors = 273,          // what the protagonist's movement box and gadgets stand on
  RoomObjects = 274,     // sprites the room loader clears before building the next room
  RoomBackdrops = 275,   // tiled backdrops the room loader clears likewise
  Actors = 276,          // story actors, picked by identity value
};

}  // namespace group_id

constexpr int32_t kFirstObjectGroupId = group_id::Pausables;
constexpr int32_t kObjectGroupCount = 8;
// Instance lists of a frame: one per object type, then one per object group.
constexpr int32_t kInstanceListCount = kObjectTypeCount + kObjectGroupCount;

constexpr bool is_object_group_id(int32_t id) {
  return id >= kFirstObjectGroupId && id < kInstanceListCount;
}
