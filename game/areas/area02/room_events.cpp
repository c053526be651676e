// The room events of the area key "desert". Least body: of the area's rooms only room "25+"'s call
// for its helicopter scene stands, which the story scenes need to be reached; the full behaviour
// (every room of the area, the first visit of "25+" among them) comes with the area's rooms, which
// replace this body in place.

#include "game/areas/area02/area02.h"
#include "game/frames/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// Room "25+": once the protagonist is past x 72 with "village17" at 29, the helicopter scene
// (scene 2) starts, with a walk to x 128; the same step raises "village17" to 30, so it comes once.
void desert_room25_events(GameFrame& f) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  Hashtable* story = f.story_flags();
  if (story == nullptr || mother.exact_x <= 72 || story_number(f, HT_SLOT(), "village17") != 29) return;
  zero_player_state(f);
  story->set_int_cached(HT_SLOT(), "village17", 30);
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) = 2;
  change_music_call(f, 0, 1, 0.5, 0);
  value(mother, alt::Mother::move1) = special_state::walk_to_place;
  value(mother, alt::Mother::move3) = 128;
  set_level_flag(f, level_flag::npc_scenes, true);
}

}  // namespace

void run_section2_room_events(GameFrame& f) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  if (text(location, alt::LocationObject::room) == "25+") desert_room25_events(f);
}
