// The island town's room 25+, scene 2: the arena closes. Walls with doors shut both ends, the view
// slides to the middle, goop is thrown, the room's props blink and vanish, the ground bursts with
// goop and the protagonist is released with the fight's story flag "veshfight1" set. No skip.

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/layer.h"

namespace {

// Runs a timed fight opening off one scene clock. room25_arena_scene does its setup on the
// starting pass, then compares the clock with these marks on each pass, hands the work to the
// helpers for doors, props and goop, and advances the clock last. The helpers keep no state of
// their own; they act on the sprites and read the anchor's position. The follow camera and the
// story flag are set in the same pass as the release, just before finish().
enum class ArenaStep : int {
  start = 0,
  volley = 25,
  blink = 105,
  hidden = 110,
  shown = 114,
  hidden_again = 123,
  shown_again = 132,
  props_go = 141,
  burst = 160,
  done = 270,
};

constexpr double kMiddleX = 1280, kBurstX = 960;
constexpr double kWallXs[] = {64, 2432};
constexpr double kWallY = 304;

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }

void lock_arena_doors(GameFrame& f) {
  for (double x : kWallXs) {
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, x, kWallY, level_layer::collisions);
    wall.set_width(64);
    wall.set_height(192);
    value(wall, alt::ObstacleBox::wall_id) = scene_kind::arena_lock;
  }
  for (double x : kWallXs) {
    Sprite& door = new_sprite(f, type_id::Gadget, x, kWallY, level_layer::front);
    door.force_frame(11);
    value(door, alt::Gadget::kind) = scene_kind::arena_lock;
  }
}

// The null test has to come first, as a prop without a layer has no index to read. Props on other
// layers are neither blinked nor destroyed.
bool on_prop_layer(FrameObject& p) { return p.layer != nullptr && p.layer->index == level_layer::overlay; }

void blink_room_props(GameFrame& f) {
  auto show = [&](bool shown) {
    for_each_where(f, type_id::RoomProp, SelectionStart::select_all, on_prop_layer,
                   [&](FrameObject& p) { p.set_visible(shown); });
  };
  // Traced through the marks: hidden from 105, shown at 114, hidden at 123, shown at 132, gone
  // from 141.
  if (scenes::one_shot_span(f, as_number(ArenaStep::blink), as_number(ArenaStep::hidden))) show(false);
  if (scenes::one_shot(f, as_number(ArenaStep::shown))) show(true);
  if (scenes::one_shot(f, as_number(ArenaStep::hidden_again))) show(false);
  if (scenes::one_shot(f, as_number(ArenaStep::shown_again))) show(true);
  // A plain compare, not a one-shot, so a matching prop that turns up after 141 is destroyed too.
  if (scenes::clock(f) >= as_number(ArenaStep::props_go)) {
    for_each_where(f, type_id::RoomProp, SelectionStart::select_all, on_prop_layer, [](FrameObject& p) { p.destroy(); });
  }
}

void burst_arena_goop(GameFrame& f) {
  const double y = anchor(f).exact_y + 128;
  for (int i = 0; i < 4; ++i) {
    Sprite& goop = *make_random(f, kBurstX, y, level_layer::sprites);
    value(goop, alt::Randoms::type) = random_type::generator;
    value(goop, alt::Randoms::grey) = 1;
    value(goop, alt::Randoms::value2) = 1;
    value(goop, alt::Randoms::value3) = 90;
    value(goop, alt::Randoms::value4) = 500;
    value(goop, alt::Randoms::value5) = 180;
  }
  numbers_call(f, spawn_goop_burst, {}, {kBurstX, 128, 232}, 3);
  Sprite& dust = *make_effect(f, kBurstX, y, level_layer::sprites);
  dust.force_frame(12);
  value(dust, alt::Effects::subopacity) = 800;
}

}  // namespace

namespace vesh {

void room25_arena_scene(GameFrame& f) {
  FrameObject& a = anchor(f);
  if (starting(f, true)) {
    scenes::start_clock(f);
    value(a, alt::ViewAnchor::camera_mode) = camera_control::slide;
    value(scenes::movement_box(f), alt::Mother::direction) = -1;
    insert_story(f, "vesh_lightup", 0);
    lock_arena_doors(f);
  }
  if (scenes::clock(f) >= 1) {
    FrameObject& cam = *first_of(f, type_id::Scroll);
    // Each pass covers a share of the gap that is left, so the view eases in: with dt() at 1/60
    // and x at 680, the gap of 600 gives a step of 100, to 780.
    cam.set_x(cam.exact_x + (kMiddleX - cam.exact_x) * 10 * dt());
  }
  if (scenes::one_shot(f, as_number(ArenaStep::volley))) {
    f.params.count = 0;
    spawn_goop_volley(f);
  }
  // The same test as inside blink_room_props(), so the calls end once no overlay prop is left.
  if (scenes::clock(f) >= as_number(ArenaStep::blink) &&
      count_where(f, type_id::RoomProp, SelectionStart::select_all, on_prop_layer) > 0) {
    blink_room_props(f);
  }
  if (scenes::one_shot(f, as_number(ArenaStep::burst))) {
    shake_view(f, 10);
    play_sound_call(f, sound_id::boom, 0.8, kBurstX, 0);
    burst_arena_goop(f);
  }
  // The return leaves out advance_clock(), so this pass does not move the clock on after the
  // release.
  if (scenes::clock(f) >= as_number(ArenaStep::done)) {
    value(a, alt::ViewAnchor::camera_mode) = camera_control::follow;
    insert_story(f, "veshfight1", 1);
    finish(f);
    return;
  }
  scenes::advance_clock(f, true);
}

}  // namespace vesh
