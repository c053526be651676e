// The mountain's room events. Least body: only the boss room's start is here, the part of it the
// cave boss needs (its byte and its build request); the full room events come with the area's
// rooms, which replace this body in place.

#include "game/areas/area06/area06.h"

#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/hashtable.h"

namespace {

// The cave boss's room: the fight is on until it has been won; with the battery delivered the boss
// is asked for and its opening scene loaded.
void dark_cave_boss_room_setup(GameFrame& f) {
  if (story_has(f, HT_SLOT(), "darkcave_boss")) return;
  set_mountain_boss_on(f, true);
  if (!story_has(f, HT_SLOT(), "9+battery+mountain+21+")) return;
  if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "make_klonderb", 0);
  load_cutscene_scripts_call(f, "mountain_klonderb");
}

}  // namespace

void run_section6_room_events(GameFrame& f) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  if (text(location, alt::LocationObject::room) == "19+" && global_number(f, global_value::level_started) == 0) {
    dark_cave_boss_room_setup(f);
  }
}
