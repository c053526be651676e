// The demo's pause (37): one picture of the controls for the controller in use, over the menu
// backdrop; almost any fresh press closes it, and the two buttons held together end the demo.

#include <SDL_keycode.h>

#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "runtime/platform/keys.h"
#include "game/objects/alterable_names/level.h"

namespace {

using namespace alt::ControlState;

// The controls picture slides up from below the view at 3500 a second after 10 ticks: "LastInterface"
// frame 51 for the keyboard and the first pad prompts, 52 for the second, 53 for a Switch pad.
constexpr double kPictureFrom = 5;
constexpr double kPictureSpeed = 3500;
constexpr double kPictureDelay = 10;
constexpr double kKeyboardFrame = 51;
constexpr double kPadFrame = 52;
constexpr double kSwitchFrame = 53;
constexpr double kFirstPadPrompts = 0;
constexpr double kSecondPadPrompts = 1;
// The backdrop keeps the pattern's own colours.
constexpr uint8_t kBackdropWhite = 255;
// The demo ends when it is left this way (demo_mode 2).
constexpr double kDemoOver = 2;

// A fresh press (held less than 10 ticks) is used up and closes the page.
void close_on_fresh_press(Hashtable& scene, double& hold) {
  if (hold <= 0 || hold >= hold_mark::consumed) return;
  hold = hold_mark::consumed;
  scene.set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
}

void build_demo_page(GameFrame& f, Hashtable& scene) {
  if (scene.get_number_cached(HT_SLOT(), "menucreation") < kPictureFrom || scene.get_number_cached(HT_SLOT(), "menucreation2") != 0) return;
  const double prompts = global_number(f, global_value::pad_prompt_kind);
  const bool switch_pad = global_number(f, global_value::pad_is_switch) == 1;
  double frame = 0;
  if (prompts == kSecondPadPrompts && !switch_pad) {
    frame = kPadFrame;
  } else if (switch_pad) {
    frame = kSwitchFrame;
  } else if (prompts == kFirstPadPrompts) {
    frame = kKeyboardFrame;
  } else {
    return;
  }
  scene.add_double_cached(HT_SLOT(), "menucreation2", 1);
  create_page_piece(f, {.y = global_number(f, global_value::view_height),
                        .frame = frame,
                        .speed = kPictureSpeed,
                        .y_direction = -1,
                        .start_delay = kPictureDelay});
}

}  // namespace

void run_demo_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  FrameObject& controls = *first_of(f, type_id::ControlState);
  if (scene->get_number_cached(HT_SLOT(), "menucreation") >= menu::kKeysFrom) {
    close_on_fresh_press(*scene, value(controls, hold_button_80));
    close_on_fresh_press(*scene, value(controls, hold_button_20));
    close_on_fresh_press(*scene, value(controls, hold_button_40));
    if (value(controls, hold_button_10) > 0 && value(controls, hold_button_100) > 0) {
      scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
      global_number(f, global_value::demo_mode) = kDemoOver;
    }
    if (is_key_pressed(SDLK_ESCAPE)) scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::none);
  }
  double& code = global_number(f, global_value::pause_menu_code);
  if (code == pause_page::demo) {
    code = pause_page::opened(pause_page::demo);
    scene->set_double_if_absent_cached(HT_SLOT(), "menucreation", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "menucreation2", 0);
    create_menu_backdrop(f, kBackdropWhite, kBackdropWhite, kBackdropWhite);
  }
  if (advance_page_clock(f)) build_demo_page(f, *scene);
}
