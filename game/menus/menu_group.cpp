#include "game/menus/menus.h"

#include "game/frames/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

namespace {

// The pause control's hold time below this is a fresh press; a menu change writes 20, so one
// press cannot both open and close a menu.
constexpr double kFreshPressLimit = 10;
constexpr double kHoldMenuChange = 20;

}  // namespace

// Least body: there are no pages to show, but the pause menu (or the demo's) closes on a fresh
// press of the pause control once the opening press has run out ("waitingpause" gone). The full
// behaviour comes with the pause menu, which replaces this file.
void run_menu_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  double& menu = global_number(f, global_value::pause_menu_code);
  FrameObject& controls = *first_of(f, type_id::ControlState);
  double& hold = value(controls, alt::ControlState::hold_button_80);
  if ((menu == pause_menu::pause_menu || menu == pause_menu::demo_pause) && scene != nullptr && !scene->has_cached(HT_SLOT(), "waitingpause") &&
      hold > 0 && hold < kFreshPressLimit) {
    hold = kHoldMenuChange;
    menu = pause_menu::closed;
  }
}
