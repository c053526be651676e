#pragma once
// What the protagonist's interactions share (doors, beds, padlocks, signs, save statues, item
// pickups, place gadgets and trains): the interaction press, the free-to-act test, standing at
// the foot of an object, and the watch over a room change that was asked for and never came.

#include <string>

#include "game/kit/event_kit.h"
#include "game/player/movement_box.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace player {

// A value of the movement box.
inline double& box_value(GameFrame& f, alt::ValueSlot slot) { return value(movement_box(f), slot); }

// Down or the interact control pressed in this update.
inline bool interaction_pressed(GameFrame& f) {
  const FrameObject& c = control_state(f);
  return pressed_now(value(c, alt::ControlState::hold_vertical)) ||
         pressed_now(value(c, alt::ControlState::Play::hold_interact));
}

// Nothing holds the protagonist: no lock, no posture, no special state.
inline bool free_to_interact(const FrameObject& box) {
  return value(box, alt::Mother::stop) == 0 && value(box, alt::Mother::movestate) == movestate::normal &&
         value(box, alt::Mother::move1) == special_state::normal;
}

// The horizontal centre of an object's collision box.
inline double box_centre_x(const FrameObject& o) { return (o.get_box_edge(BoxEdge::left) + o.get_box_edge(BoxEdge::right)) * 0.5; }

// The box stands on the floor line the object stands on (its collision box's bottom edge),
// within `reach` pixels of its centre on either side.
inline bool stands_at_foot(const FrameObject& box, const FrameObject& o, double reach) {
  if (box.exact_y != o.get_box_edge(BoxEdge::bottom)) return false;
  const double c = box_centre_x(o);
  return box.exact_x >= c - reach && box.exact_x <= c + reach;
}

// A room-change request ("transition,area,room,...") or a place request ("area,room,...") that
// names a room: both names are there and the area is not the constructor's "null". A door or a
// train that would hand over anything else would lock the protagonist for a load that cannot come.
bool request_names_room(const std::string& request, int area_token);

// The room changes that the protagonist's states hand to the room loader (a place's fade, a
// train's departure) are watched: once handed over, the change must start (the Level's
// `level_started` falls to 0) within kRoomChangeWait updates of play, or the hand-over is undone:
// the pending change is dropped, the protagonist freed, the fades lifted and a log line names the
// request. Doors watch their own timer for the same wait.
inline constexpr double kRoomChangeWait = 180;
void hand_over_room_change(GameFrame& f);
// One update of the watch (the place transition group runs it every update).
void watch_room_change(GameFrame& f);

// At the top challenge level the stack slots are all charged again (a bed, a statue): the story
// flag "stackactive" takes "stackslots"; an absent "stackactive" stays absent.
void recharge_stack_slots(GameFrame& f);

// A short ready-made text above the protagonist (80 pixels left of and 160 above the feet), given
// in the dialogue markup: tokenized at once and shown as a sign text. Returns the text object.
Sprite& show_text_above_protagonist(GameFrame& f, const std::string& source);

// Lifts the full-screen fades of a transition (Effects marked -55) as a room arrival does.
void lift_transition_fades(GameFrame& f);

}  // namespace player
