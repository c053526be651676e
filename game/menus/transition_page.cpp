// The transition page of the pause menu (page 99).
//
// Least body: there is no cover yet; the page hands play back in its first update, as a finished
// cover does, with the room change requested (LocationObject value 0 := 0), or, for a cutscene
// skip ("skippo"), with "NewPause" removed. The blades and the black screen come with the pause
// pages, which replace this body in place.

#include "game/frames/event_kit.h"
#include "game/menus/pause_menu.h"
#include "runtime/scene/hashtable.h"

void run_transition_page(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  global_number(f, global_value::pause_menu_code) = pause_menu::closed;
  if (scene->has_cached(HT_SLOT(), "skippo")) {
    scene->remove("NewPause");
    return;
  }
  scene->remove("skippo2");
  set_level_flag(f, level_flag::world, true);
  value(*first_of(f, type_id::LocationObject), alt::LocationObject::room_change_trigger) = 0;
}
