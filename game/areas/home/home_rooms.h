#pragma once
// The room queries and requests that every area's room events use: the location's area and room
// keys, whether a visit is in its first pass, a room change (at once or behind the transition
// page's cover) and a tint that keeps the object's alpha. The home rooms' own shared steps are in
// home_internal.h.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/level.h"

namespace home {

inline FrameObject& location(GameFrame& f) { return *first_of(f, type_id::LocationObject); }
inline const std::string& area_key(GameFrame& f) { return text(location(f), alt::LocationObject::area); }
inline const std::string& room_key(GameFrame& f) { return text(location(f), alt::LocationObject::room); }
inline bool room_is(GameFrame& f, std::string_view room) { return room_key(f) == room; }
inline bool room_starts(GameFrame& f) { return global_number(f, global_value::level_started) == 0.0; }

// A room-change request: the row in string 11, and value 0 := 0 makes the story-flag events load it.
inline void request_room_change(GameFrame& f, const std::string& row) {
  FrameObject& loc = location(f);
  text(loc, alt::LocationObject::room_change_request) = row;
  value(loc, alt::LocationObject::room_change_trigger) = 0;
}

// A room-change request that waits for the transition page: only the row in string 11. The page's
// cover (opened by "newpause" 99) writes value 0 := 0 once the view is covered, so the room
// changes behind the closed blades instead of on the next pass.
inline void request_room_behind_cover(GameFrame& f, const std::string& row) {
  text(location(f), alt::LocationObject::room_change_request) = row;
}

// The colour's red, green and blue; the object's alpha stays.
inline void tint_keeping_alpha(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) {
  o.color.r = r;
  o.color.g = g;
  o.color.b = b;
}

}  // namespace home
