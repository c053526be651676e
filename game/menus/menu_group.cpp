#include "game/menus/menus.h"

#include "game/frames/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

// Least body: there are no pages to show, but the pause menu (or the demo's) closes on a fresh
// press of the pause control once the opening press has run out ("waitingpause" gone); the
// control's release phase cannot serve, since the Level's second control update clears it in the
// pass that sets it. The full behaviour comes with the pause menu, which replaces this file.
void run_menu_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  double& menu = global_number(f, global_value::pause_menu_code);
  double& pause_hold = value(*first_of(f, type_id::ControlState), alt::ControlState::Play::hold_pause);
  if ((menu == pause_menu::pause_menu || menu == pause_menu::demo_pause) && scene != nullptr &&
      !scene->has_cached(HT_SLOT(), "waitingpause") && pause_hold > 0 && pause_hold < hold_mark::consumed) {
    pause_hold = hold_mark::menu_changed;
    menu = pause_menu::closed;
  }
}
