#include "game/hud/hud.h"

#include "game/frames/event_kit.h"
#include "game/frames/pause_and_hitstop.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

// Least body: there are no menus to show, but the pause codes still open and close. The pause
// menu (or the demo's) closes on a fresh press of the pause control once the opening press has
// run out ("waitingpause" gone); the control's release phase cannot serve, since the Level's
// second control update clears it in the pass that sets it. A closing menu or a finished room
// change gives play back: pause code 0, the pausables running and the action flag set. The full
// behaviour comes with the HUD subsystem.
void run_interface_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  double& menu = global_number(f, global_value::pause_menu_code);
  FrameObject& controls = *first_of(f, type_id::ControlState);
  double& pause_hold = value(controls, alt::ControlState::Play::hold_pause);
  if ((menu == pause_menu::pause_menu || menu == pause_menu::demo_pause) && scene != nullptr &&
      !scene->has_cached(HT_SLOT(), "waitingpause") && pause_hold > 0 && pause_hold < hold_mark::consumed) {
    pause_hold = hold_mark::menu_changed;
    menu = pause_menu::closed;
  }
  if (menu != pause_menu::closed) return;
  menu = pause_menu::none;
  resume_pausables(f);
  set_level_flag(f, level_flag::world, true);
  if (scene != nullptr) {
    scene->remove("newpause");
    scene->set_double_cached(HT_SLOT(), "lower_volume", 0);
  }
}
