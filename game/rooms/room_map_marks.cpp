// The least body of the room-map mark: the full record of visited rooms comes with the rooms
// subsystem, which replaces this in place.

#include <string>

#include "game/frames/event_kit.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/hashtable.h"

namespace {
// LocationObject: value 13 set when the room is on the map; string 1 the area key.
}  // namespace

void mark_room_mapped_body(GameFrame& f) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  if (value(location, alt::LocationObject::minimap) == 1) {
    if (Hashtable* story = f.story_flags()) {
      story->set_string_if_absent(text(location, alt::LocationObject::area) + "_map", std::string());
    }
  }
  global_number(f, global_value::scratch_angle) = 0;
  global_number(f, global_value::scratch_state) = 0;
}
