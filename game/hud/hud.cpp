#include "game/hud/hud.h"

#include "game/frames/event_kit.h"
#include "game/frames/pause_and_hitstop.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

namespace {

// Pause menu codes: the pause menu, the demo's menu, and a menu that is closing.
constexpr double kPauseMenu = 25;
constexpr double kDemoMenu = 37;
constexpr double kMenuClosing = -1;
// ControlState: hold time of the pause control. Below 10 it is a fresh press; opening and closing
// a menu write 20, so one press cannot do both.
constexpr int kPauseHold = 3;
constexpr double kFreshPressLimit = 10;
constexpr double kHoldMenuChange = 20;

}  // namespace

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
  if ((menu == kPauseMenu || menu == kDemoMenu) && scene != nullptr && !scene->has_cached(HT_SLOT(), "waitingpause") &&
      value(controls, kPauseHold) > 0 && value(controls, kPauseHold) < kFreshPressLimit) {
    value(controls, kPauseHold) = kHoldMenuChange;
    menu = kMenuClosing;
  }
  if (menu != kMenuClosing) return;
  menu = 0;
  resume_pausables(f);
  set_level_flag(f, level_flag::world, true);
  if (scene != nullptr) {
    scene->remove("newpause");
    scene->set_double_cached(HT_SLOT(), "lower_volume", 0);
  }
}
