// Doors: the interaction press in front of a door starts the walk through it. The door's
// transition timer (value 4) runs from 1; between 8 and 12 it jumps to 12, and from 20 it is held
// at 60 while the door hands its room-change request to the room loader (through the transition
// page, "newpause" 99); doors on the "Back" layer narrow and fade while the protagonist goes
// through them, seen from behind.
//
// A door that names no room is not entered: the walk through it would lock the protagonist for a
// load that cannot come. A door whose request was handed over but whose room never came (the
// transition page did not open, the load was refused) gives the protagonist back after a wait.

#include <algorithm>

#include "game/common/player_hold.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/kit/function_groups.h"
#include "game/player/interactions.h"
#include "game/player/player.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace D = alt::Door;
namespace M = alt::Mother;

// The transition timer: entered at 1; 8 to 12 jump to 12; 20 to 60 hand the request over, held
// at 60; past that the room loader has the room. A door still there this long after its request
// never got its room.
constexpr double kEntered = 1;
constexpr double kJumpFrom = 8, kJumpTo = 12;
constexpr double kRequestFrom = 20, kRequestHeld = 60;
constexpr double kNoRoomAfter = kRequestHeld + kRoomChangeWait;
// The protagonist stands within the door's width / 2.5 of its centre.
constexpr double kReachDivisor = 2.5;
// The door's sound: a creak, panned at the first door entered.
constexpr double kDoorFrequency = 1.25, kDoorVolume = 0;
// "Back" doors narrow by timer x 15 pixels and fade by timer x 20 percent per second; narrower
// than 8 they are gone. The protagonist shows "Stills" frame 1, seen from behind.
constexpr double kNarrowPerTick = 15, kFadePerTick = 20, kGoneBelow = 8;
constexpr int kFromBehindFrame = 1;
// The request's fifth token: 0 marks the room on the map before leaving it.
constexpr int kMapToken = 5;
constexpr int kAreaToken = 2;

bool timer_between(const FrameObject& d, double low, double high) {
  const double t = value(d, D::transition_timer);
  return t >= low && t <= high;
}
bool on_back_layer(const FrameObject& d) { return d.layer != nullptr && d.layer->index == level_layer::back; }

uint8_t alpha_of_percent(double percent) {
  return static_cast<uint8_t>(std::clamp(trunc_i32(percent / 100 * 255), 0, 255));
}

// The door's request never led to a room: the protagonist goes free and the door is as it was.
void give_back_unused_door(GameFrame& f, FrameObject& door) {
  log_write_string("Door room change did not start: " + text(door, D::request) + "\n");
  Sprite& box = movement_box(f);
  f.params.count = 0;
  unlock_player(f);
  value(box, M::invincible) = 0;
  tavik(f).resume_animation();
  value(door, D::transition_timer) = 0;
  value(door, D::opacity) = kFullOpacity;
  Sprite& s = sprite_of(door);
  s.color.a = alpha_of_percent(kFullOpacity);
  if (on_back_layer(door)) s.set_width(static_cast<float>(s.image_width()));
}

void enter_door(GameFrame& f, FrameObject& door) {
  Sprite& box = movement_box(f);
  if (!stands_at_foot(box, door, sprite_of(door).get_width() / kReachDivisor)) return;
  if (!request_names_room(text(door, D::request), kAreaToken)) {
    log_write_string("Door names no room: " + text(door, D::request) + "\n");
    return;
  }
  f.params.count = 0;
  lock_player(f);
  value(door, D::transition_timer) = kEntered;
  value(box, M::invincible) = -500;
  value(box, M::speed) = 0;
  Sprite& t = tavik(f);
  t.force_frame(t.get_frame());
}

void mark_room_on_door_exit(GameFrame& f) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  if (string_to_int(get_token_default(text(location, alt::LocationObject::room_change_request), kMapToken)) != 0) return;
  f.params.count = 0;
  mark_room_mapped(f);
}

// On the "Back"-layer doors selected.
void animate_back_doors(GameFrame& f) {
  InstanceList& doors = f.instances(type_id::Door);
  bool entered = false;
  for_each_selected(doors, [&](FrameObject& d) { entered = entered || value(d, D::transition_timer) == kEntered; });
  if (entered) {
    Sprite& t = tavik(f);
    t.set_animation("Stills");
    t.force_frame(kFromBehindFrame);
  }
  const double step = dt();
  for_each_selected(doors, [&](FrameObject& d) {
    const double timer = value(d, D::transition_timer);
    if (timer < kEntered) return;
    Sprite& s = sprite_of(d);
    s.set_width(static_cast<float>(s.get_width() - timer * kNarrowPerTick * step));
    value(d, D::opacity) -= timer * kFadePerTick * step;
    s.color.a = alpha_of_percent(value(d, D::opacity));
  });
  for_each_selected(doors, [](FrameObject& d) {
    Sprite& s = sprite_of(d);
    if (s.get_width() < kGoneBelow) s.set_width(0);
  });
}

}  // namespace

void run_door_group(GameFrame& f) {
  if (interaction_pressed(f) && free_to_interact(movement_box(f))) {
    for_each_where(
        f, type_id::Door, SelectionStart::select_all, [](FrameObject& d) { return value(d, D::locked) == 0; },
        [&](FrameObject& d) { enter_door(f, d); });
  }

  FrameObject* first_entered = first_of_kind(f, type_id::Door, D::transition_timer, kEntered);
  if (first_entered != nullptr) play_sound_call(f, sound_id::doorway, kDoorFrequency, first_entered->exact_x, kDoorVolume, {type_id::Door});

  for_each_instance(f, type_id::Door, [](FrameObject& d) {
    if (timer_between(d, kJumpFrom, kJumpTo)) value(d, D::transition_timer) = kJumpTo;
  });

  FrameObject* requesting = nullptr;
  for_each_instance(f, type_id::Door, [&](FrameObject& d) {
    if (!timer_between(d, kRequestFrom, kRequestHeld)) return;
    value(d, D::transition_timer) = kRequestHeld;
    if (requesting == nullptr) requesting = &d;
  });
  if (requesting != nullptr) {
    text(*first_of(f, type_id::LocationObject), alt::LocationObject::room_change_request) = text(*requesting, D::request);
    if (Hashtable* scene = f.scene_variables()) {
      scene->set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::room_change);
      scene->set_double_if_absent_cached(HT_SLOT(), "transitype", 0);
      remove(f, CutsceneKey::skippo2);
    }
    mark_room_on_door_exit(f);
  }

  with_kept(f, type_id::Door, SelectionStart::select_all, on_back_layer, [&](InstanceList&) { animate_back_doors(f); });

  for_each_instance(f, type_id::Door, [](FrameObject& d) {
    if (value(d, D::transition_timer) > 0) value(d, D::transition_timer) += frame_units();
  });
  for_each_instance(f, type_id::Door, [&](FrameObject& d) {
    if (value(d, D::transition_timer) >= kNoRoomAfter) give_back_unused_door(f, d);
  });
}
