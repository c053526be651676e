// Elevator doors (kind 26): a door at one floor of an elevator shaft, with an invisible 32 x 128
// gate that blocks the way while the elevator is elsewhere. When the elevator of its number rests
// at this floor the elevators mark the gate, and the door slides up 128 pixels with a beep; when
// the elevator leaves it slides down with another. Entering a room with the elevator already
// there shows the door open at once, silently. One beep at most per pass, the first door's.
//
// Parameter text (string 0): 1 the number of the elevator it serves.

#include <algorithm>

#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/kit/state_steps.h"

namespace {

namespace D = alt::Gadget::ElevatorDoor;

enum class DoorState : int { closed = 0, open = 1 };
using gadget_steps::kSetUpDue;
using gadget_steps::kSetUpDone;
constexpr float kGateWidth = 32, kGateHeight = 128;
constexpr double kOpenRise = 128;
constexpr double kSlideSpeed = 800;
// "used_elevator" holds this in the pass the room starts with the elevator set up.
constexpr double kRoomEntered = 2;


void make_gate(GameFrame& f, FrameObject& door) {
  Sprite* gate = create_object_246(trunc_i32(door.exact_x), trunc_i32(value(door, D::home_y)));
  f.create_object(gate, level_layer::collisions);
  gate->set_width(kGateWidth);
  gate->set_height(kGateHeight);
  value(*gate, alt::ObstacleBox::link_id) = value(door, alt::Gadget::id);
  value(*gate, alt::ObstacleBox::wall_id) = box_class::stop_gate;
  value(*gate, alt::ObstacleBox::elevator_number) =
      string_to_int(get_token_default(text(door, alt::Gadget::params), 1));
}

void update(GameFrame& f, FrameObject& door) {
  Hashtable& scene = *f.scene_variables();
  const bool entering = scene.has_cached(HT_SLOT(), "used_elevator") &&
                        scene.get_number_cached(HT_SLOT(), "used_elevator") == kRoomEntered;
  bool gated = false, any_free = false, any_marked = false;
  gadget_steps::for_each_box_of(f, value(door, alt::Gadget::id), [&](FrameObject& g) {
    gated = true;
    any_free = any_free || value(g, alt::ObstacleBox::group_id) == 0;
    any_marked = any_marked || value(g, alt::ObstacleBox::group_id) == 1;
  });
  double& open = value(door, D::open);
  if (gated) {
    if (open != 0 && any_free) {
      set_state(open, DoorState::closed);
      scene.set_double_if_absent_cached(HT_SLOT(), "beep_elevator", gadget_steps::box_centre_x(door));
    }
    if (open == 0 && any_marked) {
      set_state(open, DoorState::open);
      if (!entering) scene.set_double_if_absent_cached(HT_SLOT(), "beep_elevator", -gadget_steps::box_centre_x(door));
    }
  }
  const double home = value(door, D::home_y);
  if (open >= 1 && door.exact_y > home - kOpenRise) {
    door.set_y(std::max(door.exact_y - kSlideSpeed * dt(), home - kOpenRise));
    if (entering) door.set_y(home - kOpenRise);
  }
  if (open == 0 && door.exact_y < home) door.set_y(std::min(door.exact_y + kSlideSpeed * dt(), home));
}

}  // namespace

void elevator_door_events(GameFrame& f) {
  using gadget_steps::each_gadget_where;
  each_gadget_where(f, [](FrameObject& d) { return value(d, alt::Gadget::setup_stage) == kSetUpDue; }, [&](FrameObject& d) {
    value(d, alt::Gadget::setup_stage) = kSetUpDone;
    value(d, D::home_y) = d.exact_y;
    d.move_to_back();
    make_gate(f, d);
  });
  each_gadget_where(f, [](FrameObject&) { return true; }, [&](FrameObject& d) {
    gadget_steps::for_each_box_of(f, value(d, alt::Gadget::id), [&](FrameObject& g) {
      g.set_position(d.exact_x, value(d, D::home_y));
      if (value(g, alt::ObstacleBox::group_id) == 1) g.set_position(d.exact_x, d.exact_y);
    });
  });
  each_gadget_where(f, [](FrameObject&) { return true; }, [&](FrameObject& d) { update(f, d); });
  Hashtable& scene = *f.scene_variables();
  if (scene.has_cached(HT_SLOT(), "beep_elevator")) {
    const double at = scene.get_number_cached(HT_SLOT(), "beep_elevator");
    scene.remove("beep_elevator");
    if (at >= 0) play_sound_call(f, sound_id::light_open, 1.25, at, 0, {type_id::Gadget});
    if (at < 0) play_sound_call(f, sound_id::light_close, 1.25, -at, 0, {type_id::Gadget});
  }
}
