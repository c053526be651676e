/*
 * Decides on each pass whether the world runs, and handles pausing, hit-stop, slow motion and the
 * swap beam. Pausing takes two steps: a request stores a page under "newpause", then enter_pause
 * copies it to pause_menu_code and stops the world. Hit-stop keeps the world flag off while its
 * timer is above 0, and end_hit_stop turns it on again. The scene variables serve as locks and
 * requests by their mere presence, so removing a key matters as much as its number. The swap beam
 * has its own group and step, and ends by shortening the hit-stop that holds the world.
 */
#include "game/common/pause_and_hitstop.h"

#include <SDL_keycode.h>

#include <cmath>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {


// The pause control's phase in the pass it is released (ControlState button_80_phase).
constexpr double kPausePhaseReleased = 2;

// "nopause" at the start of a Level visit: pausing is refused for the first 20 frame-units.
constexpr double kNoPauseAtStart = 20;
// "waitingpause": frame-units before the pause control may close what it opened.
constexpr double kPauseCloseDelay = 35;
// Closing codes below 10 are the menus the pause control may close; 3 is the one that it may not.
constexpr double kFirstClosableMenu = 1;
// Exclusive bound: codes 1, 2 and 4 to 9 can be closed.
constexpr double kLastClosableMenuBound = 10;
constexpr double kUnclosableMenu = 3;

constexpr double kPauseSoundVolumeDb = -3;

// The debug freeze: F9 holds everything (interface and room events too) until F10.
constexpr double kDebugFreeze = 99999;
// Above 0 because the world is switched back on only from within the hit-stop countdown; a timer
// set straight to 0 would skip that.
constexpr double kDebugThaw = 5;

constexpr float kSlowMotionScale = 0.25f;

// Swap beam.
constexpr int kEndMarkFrame = 12;
constexpr int kBeamFrame = 91;
constexpr double kSwapTint = 60;
constexpr double kBeamStarted = 10;
// "usu_add" is 0 before the start and does not drop below 10 afterwards, so this bound tells the
// two apart.
constexpr double kBeamRunning = 5;
// At one frame unit per pass "usu_add" goes 10, 11 .. 15, drops a pair and returns to 10, which
// makes a pair every five passes.
constexpr double kBeamPairDue = 15;
constexpr double kBeamPairPeriod = 5;
constexpr double kBeamSideOffset = 24;
// Lerp per second: the beam takes two thirds of a second.
constexpr double kBeamLerpRate = 1.5;
// Just above 0, so pause_lock_group still enters its countdown and end_hit_stop wakes the world.
constexpr double kSwapEndHitStop = 0.1;

// Every pausable animation stops on the frame it shows.
void freeze_pausables(GameFrame& f) {
  for_each_instance(f, group_id::Pausables, [](FrameObject* o) {
    if (Sprite* s = as_sprite(o)) s->force_frame(s->get_frame());
  });
}

// A frame step in real time: the frame units over the time scale, in single precision.
double real_time_step() { return static_cast<float>(frame_units() / static_cast<double>(time_scale_divisor())); }

Sprite* make_effect(GameFrame& f, int x, int y, int layer) {
  Sprite* o = create_object_as<Sprite>(type_id::Effects, x, y);
  f.create_object(o, layer);
  return o;
}

// Files the request without stopping anything yet. In demo mode the last call replaces the main
// page with the demo page, so it has to run before enter_pause reads "newpause".
void request_pause(GameFrame& f, Hashtable& scene) {
  scene.set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::main);
  scene.set_double_if_absent_cached(HT_SLOT(), "waitingpause", kPauseCloseDelay);
  scene.set_double_cached(HT_SLOT(), "lower_volume", 1);
  value(*first_of(f, type_id::ControlState), alt::ControlState::Play::hold_pause) = hold_mark::consumed;
  play_sound_call(f, sound_id::menu_open, 1, 0, kPauseSoundVolumeDb);
  pause_gadget_loops(f, DemoPauseStep::run);
}

// Past the key checks it needs a Mother, a ViewAnchor and a ControlState in the level.
bool pause_requested(GameFrame& f, Hashtable& scene) {
  if (scene.has_cached(HT_SLOT(), "waitingpause") || scene.has_cached(HT_SLOT(), "newpause") ||
      scene.has_cached(HT_SLOT(), "nopause")) {
    return false;
  }
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (value(mother, alt::Mother::cutscene) == 1 || value(mother, alt::Mother::move1) == special_state::save_statue) return false;
  if (!(value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) > 0)) return false;
  const double hold = value(*first_of(f, type_id::ControlState), alt::ControlState::Play::hold_pause);
  // Only a press not yet used counts; request_pause marks it consumed, so holding the control does
  // not ask again.
  if (!(hold > 0 && hold < hold_mark::consumed)) return false;
  // A running swap beam keeps this key, and no pause may start until the beam removes it.
  if (scene.has_cached(HT_SLOT(), "usu_lerp")) return false;
  return global_number(f, global_value::level_started) > 0 && global_number(f, global_value::pause_menu_code) == pause_page::none;
}

void run_slow_motion(GameFrame& f) {
  GameManager& gm = game_manager();
  double& slow = global_number(f, global_value::slow_motion_timer);
  // With a menu open the timer stands still, and the slowdown goes on with the rest of its time
  // after closing.
  if (slow > 0 && global_number(f, global_value::pause_menu_code) == pause_page::none) {
    // Counted in real time, otherwise the slowed clock would stretch the slow motion itself.
    slow -= real_time_step();
    gm.time_scale = kSlowMotionScale;
  }
  // Only a slowed game comes back to normal speed; a fast-forward set elsewhere stays.
  if (slow <= 0 && gm.time_scale < 1.0f) gm.time_scale = 1.0f;
}

void close_with_pause_control(GameFrame& f, Hashtable& scene) {
  // Keeps the release of the press that opened the menu from closing it at once.
  if (scene.has_cached(HT_SLOT(), "waitingpause")) return;
  FrameObject& controls = *first_of(f, type_id::ControlState);
  if (value(controls, alt::ControlState::button_80_phase) != kPausePhaseReleased) return;
  double& menu = global_number(f, global_value::pause_menu_code);
  if (!(menu >= kFirstClosableMenu && menu < kLastClosableMenuBound) || menu == kUnclosableMenu) return;
  value(controls, alt::ControlState::Play::hold_pause) = hold_mark::menu_changed;
  menu = pause_page::closed;
  // Drops the marks end_hit_stop leaves for swallowed presses.
  scene.remove("killjump");
  scene.remove("killspecial");
  scene.remove("killshoot");
}

}  // namespace

// Never returns 0, so callers can divide by the result. The message is written once per run,
// however many steps meet a zero scale.
float time_scale_divisor(float time_scale) {
  if (time_scale != 0.0f) return time_scale;
  static bool logged = false;
  if (!logged) {
    logged = true;
    log_write_string("Time scale 0 in a real-time step; counting at normal speed");
    log_write_char('\n');
  }
  return 1.0f;
}

float time_scale_divisor() { return time_scale_divisor(game_manager().time_scale); }

void resume_pausables(GameFrame& f) {
  for_each_instance(f, group_id::Pausables, [](FrameObject* o) {
    if (Sprite* s = as_sprite(o)) s->resume_animation();
  });
}

// The order of the steps matters. A request is taken up in the same pass, and enter_pause zeroes
// the hit-stop before the countdown is tested, so end_hit_stop cannot switch the world on under a
// menu that has just opened.
void pause_lock_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;

  // Refilled on each pass until the level has started, so the 20 units begin to run out only then.
  if (global_number(f, global_value::level_started) == 0) {
    scene->set_double_cached(HT_SLOT(), "nopause", kNoPauseAtStart);
    scene->set_double_if_absent_cached(HT_SLOT(), "nopause", kNoPauseAtStart);
  }
  if (scene->has_cached(HT_SLOT(), "nopause")) {
    scene->sub_double_cached(HT_SLOT(), "nopause", frame_units());
    // pause_requested tests whether the key exists, not its number, so a lock that has run out
    // must be removed.
    if (scene->get_number_cached(HT_SLOT(), "nopause") <= 0) scene->remove("nopause");
  }

  if (pause_requested(f, *scene)) request_pause(f, *scene);
  if (scene->has_cached(HT_SLOT(), "newpause") && global_number(f, global_value::pause_menu_code) == pause_page::none) enter_pause(f);

  double& hit_stop = global_number(f, global_value::hit_stop_timer);
  if (hit_stop > 0) {
    // Repeated on each pass of the stop, which also catches pausables created meanwhile.
    freeze_pausables(f);
    set_level_flag(f, level_flag::world, false);
    hit_stop -= real_time_step();
    // Called on each pass, not just the last, because it also swallows presses made during the
    // stop.
    end_hit_stop(f);
  }

  // Read after the countdown, so a freeze or thaw takes hold on the next pass.
  if (global_number(f, global_value::debug_mode) == 1) {
    if (is_key_pressed(SDLK_F9)) {
      hit_stop = kDebugFreeze;
      scene->set_double_if_absent_cached(HT_SLOT(), "anusanusanus", 0);
    }
    if (is_key_pressed(SDLK_F10)) {
      hit_stop = kDebugThaw;
      scene->remove("anusanusanus");
    }
  }

  run_slow_motion(f);
  close_with_pause_control(f, *scene);
}

void enter_pause(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& o) {
    if (value(o, alt::Effects::cutscene) == effect_mark::transition_black_screen) o.destroy();
  });
  value(*first_of(f, type_id::ControlState), alt::ControlState::Play::hold_pause) = hold_mark::menu_changed;
  freeze_pausables(f);
  if (Hashtable* scene = f.scene_variables()) {
    global_number(f, global_value::pause_menu_code) = scene->get_number_cached(HT_SLOT(), "newpause");
  }
  set_level_flag(f, level_flag::world, false);
  // A hit-stop left running would turn the world flag on behind the menu when it ended.
  global_number(f, global_value::hit_stop_timer) = 0;
  game_manager().time_scale = 1.0f;
  // The page has already been taken over, so the demo step must not write "newpause" again.
  pause_gadget_loops(f, DemoPauseStep::skip);
}

// Ending the stop happens once the timer reaches 0; the part below it runs on every call, so a
// press during the freeze does not act afterwards.
void end_hit_stop(GameFrame& f) {
  double& hit_stop = global_number(f, global_value::hit_stop_timer);
  if (hit_stop <= 0) {
    resume_pausables(f);
    set_level_flag(f, level_flag::world, true);
    hit_stop = 0;
  }
  // While this is not 0, held controls are left as they are.
  if (value(*first_of(f, type_id::Mother), alt::Mother::stop) != 0) return;
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  FrameObject& controls = *first_of(f, type_id::ControlState);
  // Returns true only for a fresh press, on the pass that consumes it; a hold already consumed
  // fails the range test next time.
  auto swallow = [&](alt::ValueSlot slot) {
    double& hold = value(controls, slot);
    if (!(hold > 0 && hold < hold_mark::consumed)) return false;
    hold = hold_mark::consumed;
    return true;
  };
  if (swallow(alt::ControlState::Play::hold_jump)) scene->set_double_if_absent_cached(HT_SLOT(), "killjump", 0);
  if (swallow(alt::ControlState::Play::hold_attack)) scene->set_double_if_absent_cached(HT_SLOT(), "killspecial", 0);
  if (swallow(alt::ControlState::Play::hold_shoot)) scene->set_double_if_absent_cached(HT_SLOT(), "killshoot", 0);
}

void pause_gadget_loops(GameFrame& f, DemoPauseStep demo_step) {
  {
    bool running = false, powered = false;
    // Collects over all elevators first, so several of them lead to no more pause calls than one
    // would.
    for_each_where(
        f, type_id::Gadget, SelectionStart::keep,
        [](FrameObject& o) { return value(o, alt::Gadget::kind) == gadget_kind::elevator; },
        [&](FrameObject& o) {
          running = running || value(o, alt::Gadget::Elevator::riding) == 1;
          powered = powered || value(o, alt::Gadget::Elevator::call_dir) != 0;
        });
    if (running) pause_channel(sound_channel::locked);
    if (powered) pause_channel(sound_channel::locked);
  }
  if (demo_step == DemoPauseStep::run && global_number(f, global_value::demo_mode) == 1) {
    if (Hashtable* scene = f.scene_variables()) scene->set_double_cached(HT_SLOT(), "newpause", pause_page::demo);
  }
}

// The step runs before the watch, so a beam that finishes in this pass has already cut the timer
// and the watch ends with it.
void swap_beam_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "usu_lerp")) swap_beam_step(f);
  watch_swap_freeze(f);
}

// Sets timer and watch together; starting again resets the held time to 0.
void start_swap_freeze(GameFrame& f) {
  global_number(f, global_value::hit_stop_timer) = kSwapFreeze;
  f.state<SwapFreezeWatch>() = {true, 0};
}

void watch_swap_freeze(GameFrame& f) {
  SwapFreezeWatch& watch = f.state<SwapFreezeWatch>();
  if (!watch.active) return;
  double& hit_stop = global_number(f, global_value::hit_stop_timer);
  Hashtable* scene = f.scene_variables();
  if (hit_stop <= kSwapEndHitStop || scene == nullptr) {  // the beam or a pause ended it
    watch.active = false;
    return;
  }
  watch.held += real_time_step();
  // Without a beam nothing else would shorten the freeze, so the watch does it.
  if (!scene->has_cached(HT_SLOT(), "usu_lerp")) {
    hit_stop = kSwapEndHitStop;
    watch.active = false;
  } else if (watch.held >= kSwapFreezeCap) {
    // Going through the beam's own ending also restores the tint and clears its keys, which
    // cutting the timer here would not.
    scene->set_double_cached(HT_SLOT(), "usu_lerp", 1);  // the beam ends on its next pass
  }
}

void swap_beam_step(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  const double frame_time = game_manager().frame_time;

  // Placed ahead of the start block, so the pass that starts the beam does not advance it as well.
  if (scene->get_number_cached(HT_SLOT(), "usu_add") >= kBeamRunning) {
    scene->add_double_cached(HT_SLOT(), "usu_add", frame_units());
    scene->add_double_cached(HT_SLOT(), "usu_lerp", frame_time * kBeamLerpRate);
    spawn_swap_beam_pair(f);
  }

  if (scene->get_number_cached(HT_SLOT(), "usu_add") == 0) {
    scene->set_double_cached(HT_SLOT(), "usu_add", kBeamStarted);
    // Saves the current tint before it is overwritten with 60 below; the ending writes it back.
    scene->set_double_if_absent_cached(HT_SLOT(), "usu_sub", story->get_number_cached(HT_SLOT(), story_flag::subtractive));
    const int ends[2][2] = {{trunc_i32(scene->get_number_cached(HT_SLOT(), "usu_youx")),
                             trunc_i32(scene->get_number_cached(HT_SLOT(), "usu_youy"))},
                            {trunc_i32(scene->get_number_cached(HT_SLOT(), "usu_npcx")),
                             trunc_i32(scene->get_number_cached(HT_SLOT(), "usu_npcy"))}};
    for (const auto& end : ends) {
      Sprite* mark = make_effect(f, end[0], end[1], level_layer::subtractive);
      mark->force_frame(kEndMarkFrame);
      value(*mark, alt::Effects::death) = 1;
      mark->color.r = mark->color.g = mark->color.b = 0;
    }
    story->set_double_cached(HT_SLOT(), story_flag::subtractive, kSwapTint);
  }

  if (scene->get_number_cached(HT_SLOT(), "usu_lerp") >= 1) {
    // Removing "usu_lerp" stops further steps and lets the player pause again.
    for (const char* key : {"usu_lerp", "usu_add", "usu_youx", "usu_youy", "usu_npcx", "usu_npcy"}) scene->remove(key);
    story->set_double_cached(HT_SLOT(), story_flag::subtractive, scene->get_number_cached(HT_SLOT(), "usu_sub"));
    scene->remove("usu_sub");
    global_number(f, global_value::hit_stop_timer) = kSwapEndHitStop;
  }
}

void spawn_swap_beam_pair(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !(scene->get_number_cached(HT_SLOT(), "usu_add") >= kBeamPairDue)) return;
  // Subtracting keeps the remainder: 16.5 becomes 11.5, and the next pair comes that much sooner.
  // A long frame still gives one pair per pass.
  scene->sub_double_cached(HT_SLOT(), "usu_add", kBeamPairPeriod);

  const double youx = scene->get_number_cached(HT_SLOT(), "usu_youx");
  const double youy = scene->get_number_cached(HT_SLOT(), "usu_youy");
  const double npcx = scene->get_number_cached(HT_SLOT(), "usu_npcx");
  const double npcy = scene->get_number_cached(HT_SLOT(), "usu_npcy");
  double& angle = global_number(f, global_value::scratch_angle);
  double& distance = global_number(f, global_value::scratch_index);
  angle = std::atan2(static_cast<double>(trunc_i32(npcy) - trunc_i32(youy)),
                     static_cast<double>(trunc_i32(npcx) - trunc_i32(youx))) *
          kDegreesPerRadian;
  distance = std::sqrt((npcx - youx) * (npcx - youx) + (npcy - youy) * (npcy - youy));

  // Local copies, because both references point at shared scratch numbers.
  const double a = angle, d = distance;
  const double lerp = scene->get_number_cached(HT_SLOT(), "usu_lerp");
  struct Piece {
    double along, side, display;
  };
  // One piece travels from the "you" end and the other from the "npc" end, on opposite sides of
  // the line. With ends (0, 0) and (100, 0) and lerp 0.25 they land at (25, 24) and (75, -24), the
  // second turned by half a circle.
  const Piece pieces[2] = {{lerp, a + 90, a}, {1 - lerp, a - 90, a - 180}};
  for (const Piece& p : pieces) {
    const int x = trunc_i32(youx + p.along * d * cos_deg(a) + kBeamSideOffset * cos_deg(p.side));
    const int y = trunc_i32(youy + p.along * d * sin_deg(a) + kBeamSideOffset * sin_deg(p.side));
    Sprite* piece = make_effect(f, x, y, level_layer::top);
    piece->set_animation("Default2");
    piece->force_frame(kBeamFrame);
    piece->set_angle(static_cast<float>(p.display));
    value(*piece, alt::Effects::death) = 1;
  }
  // The first value after the sound rises from about 1.5 to 2.5 as the beam advances.
  play_channel_sound_call(f, sound_id::blip, lerp + 1.5, 0, 0, sound_channel::enemy_hit);
}
