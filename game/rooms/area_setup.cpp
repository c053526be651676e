// Area set-up: the last step of a room load settles the pause and restart state, starts the
// area's music and builds its backdrops.
//
// Least body: the pause code and restart state are settled, the music keys the room's zones left
// are consumed, and a return from a failed edge exit puts the protagonist back at its safe
// position. The music and the backdrops come with the area set-up of the rooms subsystem, which
// replaces this body in place.

#include "game/frames/event_kit.h"
#include "game/rooms/room_loading.h"
#include "runtime/scene/hashtable.h"

namespace {

constexpr double kScriptedRestart = -10;

}  // namespace

void finish_room_load(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  if (scene->get_number_cached(HT_SLOT(), "newpause") == pause_menu::room_change) scene->remove("NewPause");
  double& pause = global_number(f, global_value::pause_menu_code);
  if (pause == pause_menu::room_change) pause = pause_menu::closed;
  double& restart = global_number(f, global_value::restart_slot);
  if (restart != kScriptedRestart) restart = 0;
  story->remove("set_area_and_music");
  story->remove("set_music");
  scene->remove("loadedsomething");
  if (value(location_object(f), alt::LocationObject::restore_safe_position) == 1) {
    const double x = scene->get_number_cached(HT_SLOT(), "error_x");
    const double y = scene->get_number_cached(HT_SLOT(), "error_y");
    FrameObject& mother = *first_of(f, type_id::Mother);
    mother.set_position(trunc_i32(x), trunc_i32(y));
    value(mother, alt::Mother::x) = x;
    value(mother, alt::Mother::y) = y;
  }
}
