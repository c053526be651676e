#include <SDL_keycode.h>

#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "runtime/platform/keys.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace {

using namespace alt::HudPiece::MenuPiece;

// Held beyond this (about a third of a second after the press), the cursor repeats.
constexpr double kRepeatAfter = 30;
constexpr double kRepeatPeriod = 0.08;
// The confirm and back signal of ControlState value 25 in the update of the press.
constexpr double kConfirmSignal = 1;
constexpr double kBackSignal = -1;
// A list whose controller has value 0 = 1 stops at its ends.
constexpr double kNoWrap = 1;
// The choice wait tick is removed once it has counted two updates.
constexpr double kWaitTicks = 2;

// Sounds: the cursor step (lower when stepping back), the confirm and the back.
constexpr double kStepBackPitch = 0.85;
constexpr double kMenuSoundDb = -3;

FrameObject& controls(GameFrame& f) { return *first_of(f, type_id::ControlState); }

// One axis of the cursor: a fresh press steps at once, a held direction repeats every 0.08 s
// (each direction with its own clock, which runs whether or not the control is held); past either
// end the cursor wraps, unless the list stops at its ends.
void step_axis(GameFrame& f, alt::ValueSlot hold_slot, menu::RepeatClock& forward, menu::RepeatClock& back,
               bool marks_wrap) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  InstanceList& cursors = f.instances(type_id::HudPiece);
  double& hold = value(controls(f), hold_slot);
  const double now = f.total_time;
  auto step = [&](double move) {
    scene->add_double_cached(HT_SLOT(), "choicemenu", move);
    for_each_selected(cursors, [move](FrameObject* o) { value(*o, last_move) = move; });
  };
  if (hold > 0 && hold < hold_mark::consumed) {
    hold = hold_mark::consumed;
    step(1);
  }
  if (forward.due(now, kRepeatPeriod) && hold > kRepeatAfter) step(1);
  if (hold > -hold_mark::consumed && hold < 0) {
    hold = -hold_mark::consumed;
    step(-1);
  }
  if (back.due(now, kRepeatPeriod) && hold < -kRepeatAfter) step(-1);

  const double limit = scene->get_number_cached(HT_SLOT(), "choicemenulimit");
  if (scene->get_number_cached(HT_SLOT(), "choicemenu") > limit) {
    scene->set_double_cached(HT_SLOT(), "choicemenu", 0);
    if (marks_wrap) for_each_selected(cursors, [](FrameObject* o) { value(*o, wrap) = 1; });
    choice_cursor_to_last(f);
  }
  if (scene->get_number_cached(HT_SLOT(), "choicemenu") < 0) {
    scene->set_double_cached(HT_SLOT(), "choicemenu", scene->get_number_cached(HT_SLOT(), "choicemenulimit"));
    if (marks_wrap) for_each_selected(cursors, [](FrameObject* o) { value(*o, wrap) = -1; });
    choice_cursor_to_first(f);
  }
}

// The no-wrap clamp shared by both ends: the selected cursors of non-wrapping lists put the
// cursor on `row` and clear their wrap mark.
template <class Row>
void clamp_cursor(GameFrame& f, Row row) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::HudPiece::no_wrap) == kNoWrap; },
            [&](InstanceList& list) {
              scene->set_double_cached(HT_SLOT(), "choicemenu", row(*scene));
              for_each_selected(list, [](FrameObject* o) { value(*o, wrap) = 0; });
            });
}

// The Return, Space and Escape keys count as confirm and back on the title's load page.
bool keyboard_choices(Hashtable& scene) {
  return !scene.has_cached(HT_SLOT(), "endpause") && scene.get_number_cached(HT_SLOT(), "newpause") == pause_page::save &&
         scene.get_number_cached(HT_SLOT(), "menucreation") >= menu::kKeysFrom && !scene.has_cached(HT_SLOT(), "waitingpause") &&
         scene.has_cached(HT_SLOT(), "menu");
}

// "choicemade" followed by the active list's number: the rows of three lists, named at once.
void record_choice(Hashtable& scene) {
  const double list = scene.get_number_cached(HT_SLOT(), "whatmenu");
  const double row = scene.get_number_cached(HT_SLOT(), "choicemenu");
  if (list == 0) {
    scene.set_double_if_absent_cached(HT_SLOT(), "choicemade0", row);
  } else if (list == 1) {
    scene.set_double_if_absent_cached(HT_SLOT(), "choicemade1", row);
  } else if (list == 2) {
    scene.set_double_if_absent_cached(HT_SLOT(), "choicemade2", row);
  } else {
    scene.set_double_if_absent(to_lower_copy("ChoiceMade" + number_to_string(list)), row);
  }
}

}  // namespace

void run_choice_menu(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, axis) == 0; },
            [&](InstanceList&) { step_choice_cursor_vertical(f); });
  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, axis) == 1; },
            [&](InstanceList&) { step_choice_cursor_horizontal(f); });

  with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, last_move) != 0; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject* o) { hud::set_width(*o, menu::image_width(*o)); });
              scene->set_double_if_absent_cached(HT_SLOT(), "choicechanged", value(*first_selected(list), last_move));
              play_choice_step_sound(f);
            });

  double& signal = value(controls(f), alt::ControlState::confirm_cancel_hold);
  // The keys are mapped before either answer is taken: Escape with Enter in one update is a back.
  if (keyboard_choices(*scene) && (is_key_pressed(SDLK_RETURN) || is_key_pressed(SDLK_SPACE))) signal = kConfirmSignal;
  if (keyboard_choices(*scene) && is_key_pressed(SDLK_ESCAPE)) signal = kBackSignal;

  if (scene->get_number_cached(HT_SLOT(), "menucreation") >= menu::kChoicesFrom &&
      !scene->has_cached(HT_SLOT(), "waitingpause") && signal == kConfirmSignal) {
    record_choice(*scene);
    scene->set_double_if_absent_cached(HT_SLOT(), "choicewaittick", 0);
    play_menu_channel_sound(f, sound_id::confirm, 1.0, 0, kMenuSoundDb, sound_channel::menu_choice);
  }

  if (signal == kBackSignal && !scene->has_cached(HT_SLOT(), "waitingpause")) {
    scene->set_double_if_absent_cached(HT_SLOT(), "choiceback", scene->get_number_cached(HT_SLOT(), "whatmenu"));
    scene->set_double_if_absent_cached(HT_SLOT(), "choicewaittick", 0);
    play_menu_channel_sound(f, sound_id::back, 1.0, 0, kMenuSoundDb, sound_channel::menu_choice);
  }
}

void step_choice_cursor_vertical(GameFrame& f) {
  menu::MenuState& state = f.state<menu::MenuState>();
  step_axis(f, alt::ControlState::hold_vertical, state.cursor().down, state.cursor().up, true);
}

void step_choice_cursor_horizontal(GameFrame& f) {
  menu::MenuState& state = f.state<menu::MenuState>();
  step_axis(f, alt::ControlState::hold_horizontal, state.cursor().right, state.cursor().left, false);
}

void play_choice_step_sound(GameFrame& f) {
  auto stepped = [&](double move) {
    return count_where(f, type_id::HudPiece, SelectionStart::keep,
                       [move](FrameObject& o) { return value(o, last_move) == move; }) > 0;
  };
  if (stepped(-1)) play_menu_channel_sound(f, sound_id::blip, kStepBackPitch, 0, kMenuSoundDb, sound_channel::menu_step);
  if (stepped(1)) play_menu_channel_sound(f, sound_id::blip, 1.0, 0, kMenuSoundDb, sound_channel::menu_step);
}

void tick_choice_wait(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "choicewaittick") == kWaitTicks) {
    scene->remove("ChoiceWaitTick");
  }
}

void choice_cursor_to_last(GameFrame& f) {
  clamp_cursor(f, [](Hashtable& scene) { return scene.get_number_cached(HT_SLOT(), "choicemenulimit"); });
}

void choice_cursor_to_first(GameFrame& f) {
  clamp_cursor(f, [](Hashtable&) { return 0.0; });
}

void menu_close_on_key(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  FrameObject& c = controls(f);
  const double signal = value(c, alt::ControlState::confirm_cancel_hold);
  auto close = [&] { scene->set_double_if_absent_cached(HT_SLOT(), "endpause", pause_page::crafting); };
  if (signal == kBackSignal) close();
  if (signal == kConfirmSignal) close();
  double& pause = value(c, alt::ControlState::hold_button_80);
  if (pause > 0 && pause < hold_mark::consumed) {
    pause = hold_mark::consumed;
    close();
  }
  if (scene->get_number_cached(HT_SLOT(), "menucreation") >= menu::kKeysFrom && is_key_pressed(SDLK_ESCAPE)) close();
}
