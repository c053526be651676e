// Restoring saved progress: the keys of a loaded save or checkpoint go back into the globals, the
// protagonist's objects and the game's tables.
//
// Least body: only the hazard defence and the location's map state come back. The full behaviour
// comes with the save record of the rooms subsystem, which replaces this body in place.

#include "game/frames/event_kit.h"
#include "game/rooms/room_loading.h"
#include "runtime/scene/hashtable.h"

void restore_saved_progress(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  global_number(f, global_value::scratch_offset) = story->get_number_cached(HT_SLOT(), "defense");
  FrameObject& location = location_object(f);
  value(location, alt::LocationObject::minimap) = story->get_number_cached(HT_SLOT(), "minimap");
  value(location, alt::LocationObject::map_x) = story->get_number_cached(HT_SLOT(), "mapx");
  value(location, alt::LocationObject::map_y) = story->get_number_cached(HT_SLOT(), "mapy");
}
