// Room "17+", the elevator shaft down to the brawler's arena: the indicators that show whether he
// waits, the first way down (the wall behind, the flashes and the scene once above the shaft's
// foot) and, once the arena has been reached, the second visit's scene and its elevator ride.

#include "game/areas/area09/area09.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace M = alt::Mother;
namespace G = alt::Gadget;

// The way down: "mad_black" 1 closes the way back, 2 waits for the protagonist above the shaft's
// foot, 3 once the scene there has played.
enum class WayDown : int { started = 1, closed = 2, seen = 3 };
// "elevate", written by the second visit's scene: board, then ride.
enum class Ride : int { board = 0, riding = 1 };

// Since y grows downward, the first scene needs the protagonist's y to be below 2160 in number; at
// 2160 itself it still waits.
constexpr double kShaftFootY = 2160;
// Both walls share the x and the width: the one at y 2016 closes the way back on the first visit,
// and the one at 640 is set when the second visit's ride ends.
constexpr double kBackWallX = 256, kBackWallY = 2016, kTopWallY = 640, kWallWidth = 128;
// The actors ride this far below their elevator.
constexpr double kActorBelowCar = 192;

// A missing key matches no step, so the first visit's events stay idle until something writes
// "mad_black".
bool way_down_is(GameFrame& f, WayDown w) {
  return story_has(f, HT_SLOT(), "mad_black") && story_number(f, HT_SLOT(), "mad_black") == static_cast<int>(w);
}
bool is_kind(const FrameObject& g, int kind) { return value(g, G::kind) == kind; }

void wall(GameFrame& f, double y) {
  Sprite& box = new_sprite(f, type_id::ObstacleBox, kBackWallX, y, level_layer::collisions);
  box.set_width(kWallWidth);
}

void hold_protagonist(GameFrame& f) {
  zero_player_state(f);
  lock_player(f);
}

// Resuming comes before forcing, so with both conditions true the lamp still ends on frame 1. It
// runs before first_way_down, so a scene started in this pass reaches the lamps in the next one.
void drive_brawler_signs(GameFrame& f) {
  const bool sign_off = !story_has(f, HT_SLOT(), "mad_black_sign");
  const bool seen = way_down_is(f, WayDown::seen);
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_kind(g, gadget_kind::indicator_lamp)) return;
    if (sign_off) sprite_of(g).resume_animation();
    if (seen) sprite_of(g).force_frame(1);
  });
}

// Both steps can happen in one call: 1 is raised to 2 with the wall, the check below reads the new
// value, and if he is above the foot and not riding an elevator it goes on to 3. Each step is
// guarded by the number it leaves behind, so neither the wall nor the scene repeats.
void first_way_down(GameFrame& f) {
  if (way_down_is(f, WayDown::started)) {
    story_table(f).add_double_cached(HT_SLOT(), "mad_black", 1);
    wall(f, kBackWallY);
  }
  FrameObject& m = *first_of(f, type_id::Mother);
  if (m.exact_y >= kShaftFootY || value(m, M::move1) == special_state::elevator_ride || !way_down_is(f, WayDown::closed)) return;
  story_table(f).add_double_cached(HT_SLOT(), "mad_black", 1);
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Collisions", view.exact_x, view.exact_y,
                    property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,60,#Opacity,60,#SubOpacity,60,Filter,982662"}));
  spawn_effect_call(f, "Collisions", view.exact_x, view.exact_y,
                    property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Life,0,#Death,1.5"}));
  play_sound_call(f, sound_id::hum, 0.65, 0, -6);
  start_cutscene_call_flag(f, 1, 0);
  hold_protagonist(f);
  value(m, M::direction) = 1;
}

// Runs the ride on the elevators its caller selected. Boarding falls through to the riding part in
// the same call, so the actors are placed from the first pass on.
void ride_room_17_elevator(GameFrame& f, InstanceList& cars) {
  const GameTable s = scene_table(f);
  FrameObject& m = *first_of(f, type_id::Mother);
  if (s.get_number_cached(HT_SLOT(), "elevate") == static_cast<int>(Ride::board)) {
    play_sound_call(f, sound_id::hiss, 0.9, m.exact_x, -2, {type_id::Gadget});
    value(m, M::move1) = special_state::elevator_ride;
    value(m, M::move3) = -1;
    value(m, M::speed) = 0;
    for_each_selected(cars, [](FrameObject& g) { value(g, G::Elevator::riding) = 1; });
    FrameObject& car = *first_selected(cars);
    s.set_string_if_absent_cached(HT_SLOT(), "elevator_use", text(car, G::params));
    // The offset keeps his place on the car: at x 300 on a car at 280 it stores 20.
    s.set_double_if_absent_cached(HT_SLOT(), "elevator_use_x", m.exact_x - car.exact_x);
    s.set_double_if_absent_cached(HT_SLOT(), "used_elevator", 0);
    shake_view(f, 10);
    s.set_int_cached(HT_SLOT(), "elevate", static_cast<int>(Ride::riding));
  }
  if (s.get_number_cached(HT_SLOT(), "elevate") != static_cast<int>(Ride::riding)) return;
  // Each actor is matched to a car by its index and set 192 below it, so a car at y 1000 puts its
  // actor at 1192.
  for_each_instance(f, type_id::Demo, [&](FrameObject& d, int n) { d.set_y(cars.paired(n)->exact_y + kActorBelowCar); });
  // While he is still in the ride state the work ends here; the steps below run once, because
  // removing "elevate" keeps later passes out.
  if (value(m, M::move1) == special_state::elevator_ride) return;
  s.remove("elevate");
  {
    // The caller has narrowed the gadgets to elevators; the hold runs with all of them selected.
    SelectionGuard gadgets(f, type_id::Gadget, SelectionStart::select_all);
    hold_protagonist(f);
  }
  value(m, M::direction) = 1;
  wall(f, kTopWallY);
}

void run_second_elevator_visit(GameFrame& f) {
  const GameTable s = scene_table(f);
  if (home::room_starts(f) && !story_has(f, HT_SLOT(), "mad_black2")) {
    // Clearing comes before the scene is loaded, so no "elevate" left from earlier can start the
    // ride.
    s.clear();
    story_table(f).set_int_if_absent_cached(HT_SLOT(), "mad_black2", 1);
    story_table(f).set_string_cached(HT_SLOT(), story_flag::party, "3");
    load_cutscene_scripts_call(f, "darkbattle_elevator2");
    start_cutscene_call_flag(f, 1, 0);
    hold_protagonist(f);
  }
  // The presence check matters because boarding is step 0, the same number a missing key reads as.
  if (!s.has_cached(HT_SLOT(), "elevate")) return;
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) { return is_kind(g, gadget_kind::elevator); },
      [&](InstanceList& cars) { ride_room_17_elevator(f, cars); });
}

}  // namespace

// The room-start work comes before the visits' events, so the first visit's script is loaded
// before its scene can start. "-mad_black" is a separate key from "mad_black" and opens the second
// visit.
void home_room_17_events(GameFrame& f) {
  drive_brawler_signs(f);
  if (home::room_starts(f)) {
    story_table(f).remove("-sdiklfhjsiodfhs");
    set_brawler_boss_on(f, false);
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
    if (!story_has(f, HT_SLOT(), "mad_black")) load_cutscene_scripts_call(f, "darkbattle_elevator");
  }
  first_way_down(f);
  if (story_has(f, HT_SLOT(), "-mad_black")) run_second_elevator_visit(f);
}
