// The arrival in house room 3+: two villagers walk in and stop, a third comes up and speaks, the
// first two walk off, the screen goes black and the game moves to blocky room 13+.

#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/player/player.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"

namespace {

// The scene's steps, by the tick where each begins.
enum class HouseArrivalStep : int {
  start = 0,
  standing = 150,      // the first two have stopped (or the clock got there); the third turns
  first_line = 170,    // text 238
  third_walks = 185,   // the third comes up
  third_speaks = 190,  // text 239 once the third stands (at the latest from 380)
  second_line = 380,
  leave = 610,         // the first two walk off
  walking_off = 615,
  fade = 620,          // the black overlay comes
  fade_ramp = 625,
  done = 720,
};

constexpr double kCameraX = 640;
constexpr double kExitX = 653;
const char* const kNextRoom = "99,blocky,13+,1,1";

void leave_for_blocky(GameFrame& f) {
  scenes::destroy_actors(f);
  FrameObject& a = scenes::anchor(f);
  value(a, alt::ViewAnchor::scene_step) = 0;
  value(a, alt::ViewAnchor::scene_timer2) = 0;
  scenes::jump_clock(f, 0);
  scenes::request_room(f, kNextRoom);
  set_level_flag(f, level_flag::npc_scenes, false);
}

void stage(GameFrame& f) {
  Sprite& yeska = new_sprite(f, type_id::N_Yeska, 528, 512, level_layer::sprites);
  yeska.set_animation("Stills");
  yeska.force_frame(1);
  struct Walker {
    int type;
    double x, id, to_x;
  };
  for (const Walker& w : {Walker{type_id::N_Sarrick, 578, 1, 448}, Walker{type_id::N_Ibbet, 528, 2, 398}}) {
    Sprite* who = nullptr;
    FrameObject& d = scenes::make_actor(f, w.type, w.x, 512, w.id, &who);
    who->move_to_back();
    value(d, alt::Demo::direction) = -1;
    scenes::walk(d, w.to_x, 110, "Walk");
  }
  Sprite* third = nullptr;
  scenes::make_actor(f, type_id::N_Kestil, 840, 512, 3, &third);
  third->move_to_back();
}

void third_actor(GameFrame& f, FrameObject& d) {
  if (scenes::clock(f) == as_number(HouseArrivalStep::standing)) value(d, alt::Demo::direction) = -1;
  if (scenes::one_shot(f, as_number(HouseArrivalStep::first_line))) scenes::say_at(f, 238, 778, 318, level_layer::hud);
  if (scenes::one_shot(f, as_number(HouseArrivalStep::third_walks))) scenes::walk(d, kExitX, 100, "Walk");
  if (scenes::in_window(f, as_number(HouseArrivalStep::third_speaks), as_number(HouseArrivalStep::second_line)) &&
      value(d, alt::Demo::speedx) == 0) {
    scenes::jump_clock(f, as_number(HouseArrivalStep::second_line));
    text(d, alt::Demo::animation) = "Default";
    scenes::say_at(f, 239, 438, 258, level_layer::hud);
  }
  if (value(d, alt::Demo::speedx) == 0 && scenes::text_shows(f, 243)) {
    text(d, alt::Demo::animation) = "Default";
    value(d, alt::Demo::nextanim) = 0;
  }
}

}  // namespace

void house_room3_scene(GameFrame& f) {
  if (scenes::skip_confirmed(f)) {
    leave_for_blocky(f);
    if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), story_flag::village17, 15);
    // The clock is back at 0: going on would set the stage up again for the room being left.
    return;
  }
  FrameObject& a = scenes::anchor(f);
  if (scenes::clock(f) == as_number(HouseArrivalStep::start)) {
    Sprite& cover = *make_effect(f, 0, 0, level_layer::hud);
    cover.force_frame(23);
    cover.color = Color{0, 0, 0, kOpaque};
    cover.set_width(1280);
    cover.set_height(720);
    value(cover, alt::Effects::subopacity) = 125;
    scenes::start_clock(f);
    value(a, alt::ViewAnchor::camera_mode) = camera_control::slide;
    for_each_instance(f, type_id::Door, [](FrameObject& d) { d.set_visible(false); });
    FrameObject& camera = *first_of(f, type_id::Scroll);
    value(camera, alt::Scroll::mode) = 1;
    camera.set_x(kCameraX);
    stage(f);
  }
  if (scenes::clock(f) < as_number(HouseArrivalStep::standing)) {
    int stood = 0;
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      const double id = value(d, alt::Demo::id);
      if ((id == 1 || id == 2) && value(d, alt::Demo::speedx) == 0) {
        text(d, alt::Demo::animation) = "Default";
        value(d, alt::Demo::nextanim) = 0;
        value(d, alt::Demo::direction) = 1;
        ++stood;
      }
    });
    if (stood > 0) {
      scenes::jump_clock(f, as_number(HouseArrivalStep::standing));
      show_skip_prompt(f);
    }
  }
  if (FrameObject* third = scenes::actor(f, 3)) third_actor(f, *third);
  // The first's step needs a driver 1; the second follows in the same update (its step waits for
  // the clock the first one set).
  if (scenes::first_actor(f, 1) != nullptr && scenes::one_shot(f, as_number(HouseArrivalStep::leave))) {
    scenes::for_each_driver(f, 1, [](FrameObject& first) { scenes::walk(first, kExitX, 100, "Walk"); });
  }
  if (scenes::clock(f) == as_number(HouseArrivalStep::walking_off)) {
    scenes::for_each_driver(f, 2, [](FrameObject& second) { scenes::walk(second, kExitX, 80, "Walk"); });
  }
  if (scenes::one_shot(f, as_number(HouseArrivalStep::fade))) {
    Sprite& black = scenes::black_overlay(f, 0);
    black.set_width(1024);
    black.set_height(768);
    scenes::remove_skip_prompt(f);
  }
  scenes::fade_in_black_overlays(f, as_number(HouseArrivalStep::fade_ramp), 1.5);
  if (scenes::clock(f) >= as_number(HouseArrivalStep::done)) leave_for_blocky(f);
  scenes::advance_clock(f, true);
}
