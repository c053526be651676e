// Train rides (special state 48). Down (or the interact control) pressed while standing at a
// train door (Gadget kind 37) boards the train: the doors close, the train pulls out with its
// rumble on channel 47 and the view fades; at 260 ticks the door's room-change request goes to the
// room loader (the very first ride always goes to "1,veldrane,43+,1,1"). In the new room, a door
// whose direction matches "took_train" brings the train in: the cars brake into the station, the
// doors open, and the protagonist is free at 730 ticks.
//
// A door whose request names no room cannot be boarded (the first ride, whose room is fixed,
// excepted); a departure whose room load never starts is undone after a wait (interactions.h).

#include <algorithm>

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/player/interactions.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "game/kit/event_sounds.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace G = alt::Gadget;
namespace T = alt::Gadget::Train;

// The ride's steps in `move3`: departure 0 closing, 1 rumbling, 2 fading, 3 faded; arrival
// 0 set, 1 pulling in, 2 stopped, 3 doors open.
enum class RideStep : int { start = 0, first = 1, second = 2, third = 3 };
// The ride's clock: the rumble from 40, the fade at 80 (the frequency ramps until then), the room
// at 260; the arrival starts at 500 and frees the protagonist at 730.
constexpr double kPullOutFrom = 40, kFadeAt = 80, kLeaveAt = 260, kArrivalAt = 500, kFreeAt = 730;
// A door is boarded within 40 pixels of its x, standing on its bottom line.
constexpr double kBoardReach = 40;
constexpr SoundCue kDoorsShut{sound_id::finale, 2, 0}, kDoorsHiss{sound_id::hiss, 2, -6}, kDoorsOpenHiss{sound_id::hiss, 1.7, -6};
constexpr SoundCue kFadeSound{sound_id::place_fade, 1, -7};
// The doors' animation speed, and the frame from which a door is shut (or open).
constexpr float kDoorSpeed = 22;
constexpr int kDoorShutFrame = 5;
// The music is silenced for the ride (layer 0, fading at 1 a second) and the first slot restarted
// on leaving.
constexpr double kMusicSlot = 1;
// The cars accelerate by 15 pixels a second every tick; they pull in from 1920 pixels out,
// braking at twice the remaining distance a second, between 150 and 900.
constexpr double kAcceleration = 15, kPullInFrom = 1920, kBrakeLeast = 150, kBrakeMost = 900;
// The rumble: sound 67, looping, slow, 15 dB below the effects; its frequency ramps from 0.3.
constexpr double kRumbleFrequency = 0.4, kRumbleVolume = -15;
constexpr double kRampBase = 0.3, kRampPerTick = 75, kPullInRampSpan = 300, kPullInRampScale = 600;
constexpr const char* kTrainFade =
    "AnimFrame,23,Width,1280,Height,720,#Type,16,Opacity,0,#Opacity,0,#SubOpacity,-50,#DontDestroy,1,#Cutscene,-55";
// The first ride's room, whatever the door says.
constexpr const char* kFirstRideRequest = "1,veldrane,43+,1,1";
constexpr int kRequestAreaToken = 2;
constexpr double kRequestLoad = 0;

RideStep step(GameFrame& f) { return static_cast<RideStep>(trunc_i32(box_value(f, M::move3))); }
void set_step(GameFrame& f, RideStep s) { box_value(f, M::move3) = static_cast<double>(s); }

bool is_door(const FrameObject& g) { return value(g, G::kind) == gadget_kind::train_door; }
bool is_boarded_door(FrameObject& g) { return is_door(g) && value(g, T::boarded) == 1; }
// A car of this ride: its width's sign (a mirrored car is narrower than 0) is the direction.
bool rides(GameFrame& f, FrameObject& g) {
  const double kind = value(g, G::kind);
  return (kind == gadget_kind::train_car || kind == gadget_kind::train_door) &&
         sign(sprite_of(g).get_width()) == box_value(f, M::move4);
}

std::string area_and_room(GameFrame& f) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  return text(location, alt::LocationObject::area) + "," + text(location, alt::LocationObject::room);
}

bool effects_on(GameFrame& f) { return effects_volume(f) > 0; }

void play_train_rumble(GameFrame& f) {
  if (!effects_on(f)) return;
  Hashtable* settings = f.settings();
  play_sound_by_index(sound_id::rail_ride, sound_channel::rumble, true);
  set_channel_frequency(sound_channel::rumble, kRumbleFrequency);
  set_channel_volume(sound_channel::rumble,
                     kRumbleVolume - effects_attenuation_db(settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting3") : 0));
  mark_channel(sound_channel::rumble);
}
void play_train_rumble_if_silent(GameFrame& f) {
  if (!is_channel_playing(sound_channel::rumble)) play_train_rumble(f);
}

void take_protagonist(GameFrame& f) {
  call_group(f, zero_player_state, {type_id::Gadget});
  call_group(f, lock_player, {type_id::Gadget});
  play_animation(tavik(f), "Arms Crossed");
}

void door_cues(GameFrame& f, const SoundCue& hiss) {
  const double x = movement_box(f).exact_x;
  play_cue(f, kDoorsShut, x, {type_id::Gadget});
  play_cue(f, hiss, x, {type_id::Gadget});
}

void restart_doors(InstanceList& doors) {
  for_each_selected(doors, [](FrameObject& d) {
    Sprite& s = sprite_of(d);
    s.restart_animation();
    s.set_animation_speed(kDoorSpeed);
  });
}

// The first ride goes to its fixed room; after it, the door's own request must name a room.
bool ride_has_a_room(GameFrame& f, const FrameObject& door) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || !story->has_cached(HT_SLOT(), "shuttle_first_time")) return true;
  if (request_names_room(text(door, G::params), kRequestAreaToken)) return true;
  log_write_string("Train door names no room: " + text(door, G::params) + "\n");
  return false;
}

// On the boarded doors selected.
void train_doors_close(GameFrame& f) {
  InstanceList& doors = f.instances(type_id::Gadget);
  Hashtable* story = f.story_flags();
  if (step(f) == RideStep::start) {
    set_step(f, RideStep::first);
    text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::newsong).clear();
    if (story != nullptr) story->set_string_cached(HT_SLOT(), "transition_wasroom", area_and_room(f));
    box_value(f, M::move4) = value(*first_selected(doors), T::travel_direction);
    restart_doors(doors);
    if (story != nullptr) {
      story->set_double_if_absent_cached(HT_SLOT(), "took_train", -box_value(f, M::move4));
      story->set_string_if_absent_cached(HT_SLOT(), "transition_wasroom", area_and_room(f));
    }
  }
  for_each_selected(doors, [](FrameObject& d) {
    if (sprite_of(d).get_frame() < kDoorShutFrame) return;
    d.set_layer(level_layer::front);
    d.move_to_back();
  });
}

void move_cars(GameFrame& f, double by) {
  bool any = false;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!rides(f, g)) return;
    g.set_x(g.exact_x + by);
    any = true;
  });
  if (any) value(tavik(f), alt::Tavik::offx) += by;
}

void train_pull_out(GameFrame& f) {
  const double clock = box_value(f, M::move2);
  if (step(f) == RideStep::first) {
    set_step(f, RideStep::second);
    f.params.count = 0;
    mark_room_mapped(f);
    play_train_rumble(f);
  }
  if (clock >= kFadeAt && step(f) == RideStep::second) {
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y, kTrainFade);
    set_step(f, RideStep::third);
    play_sound_call(f, kFadeSound.id, kFadeSound.frequency, 0, kFadeSound.volume);
  }
  if (clock < kFadeAt) set_channel_frequency(sound_channel::rumble, (clock - kPullOutFrom) / kRampPerTick + kRampBase);
  move_cars(f, (clock - kPullOutFrom) * kAcceleration * dt() * box_value(f, M::move4));
}

void train_departure(GameFrame& f) {
  const int boarded = with_kept(f, type_id::Gadget, SelectionStart::select_all, is_boarded_door,
                                [&](InstanceList&) { train_doors_close(f); });
  if (box_value(f, M::move2) >= kPullOutFrom) train_pull_out(f);
  if (boarded == 0 || box_value(f, M::move2) < kLeaveAt) return;
  const FrameObject* first_door = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (first_door == nullptr && is_boarded_door(g)) first_door = &g;
  });
  restart_music_slot_call(f, kMusicSlot, {type_id::Gadget});
  call_group(f, unlock_bgm, {type_id::Gadget});
  FrameObject& location = *first_of(f, type_id::LocationObject);
  text(location, alt::LocationObject::room_change_request) = text(*first_door, G::params);
  value(location, alt::LocationObject::room_change_trigger) = kRequestLoad;
  call_group(f, zero_player_state, {type_id::Gadget});
  value(tavik(f), alt::Tavik::offx) = 0;
  Hashtable* story = f.story_flags();
  if (story != nullptr && !story->has_cached(HT_SLOT(), "shuttle_first_time")) {
    text(location, alt::LocationObject::room_change_request) = kFirstRideRequest;
    story->set_double_if_absent_cached(HT_SLOT(), "shuttle_first_time", 0);
    story->remove("took_train");
  }
  hand_over_room_change(f);
}

// On the doors among the ride's cars selected.
void train_doors_open(GameFrame& f) {
  InstanceList& doors = f.instances(type_id::Gadget);
  if (step(f) == RideStep::second) {
    set_step(f, RideStep::third);
    pause_channel(sound_channel::rumble);
    door_cues(f, kDoorsOpenHiss);
    restart_doors(doors);
  }
  for_each_selected(doors, [](FrameObject& d) {
    if (sprite_of(d).get_frame() >= kDoorShutFrame) d.set_layer(level_layer::back);
  });
}

// On the ride's cars selected.
void train_pull_in(GameFrame& f) {
  InstanceList& cars = f.instances(type_id::Gadget);
  if (step(f) == RideStep::start) {
    value(tavik(f), alt::Tavik::offx) = box_value(f, M::move4) * kPullInFrom;
    set_step(f, RideStep::first);
    for_each_selected(cars, [](FrameObject& c) {
      value(c, T::distance_left) = kPullInFrom;
      value(c, T::home_x) = c.exact_x;
    });
    play_train_rumble_if_silent(f);
  }
  const double step_time = dt();
  for_each_selected(cars, [&](FrameObject& c) {
    double& left = value(c, T::distance_left);
    left -= std::clamp(2 * left, kBrakeLeast, kBrakeMost) * step_time;
  });
  bool stopped = false;
  for_each_selected(cars, [&](FrameObject& c) {
    if (value(c, T::distance_left) > 0) return;
    value(c, T::distance_left) = 0;
    stopped = true;
  });
  if (stopped && step(f) == RideStep::first) set_step(f, RideStep::second);
  for_each_selected(cars, [&](FrameObject& c) { c.set_x(box_value(f, M::move4) * value(c, T::distance_left) + value(c, T::home_x)); });
  with_kept(f, type_id::Gadget, SelectionStart::keep, is_door, [&](InstanceList& doors) {
    const double left = value(*first_selected(doors), T::distance_left);
    set_channel_frequency(sound_channel::rumble, std::clamp(left, 0.0, kPullInRampSpan) / kPullInRampScale + kRampBase);
    value(tavik(f), alt::Tavik::offx) = box_value(f, M::move4) * left;
    train_doors_open(f);
  });
}

void train_arrival(GameFrame& f) {
  Sprite& box = movement_box(f);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  scroll.set_x(box.exact_x);
  value(scroll, alt::Scroll::x) = box.exact_x;
  value(scroll, alt::Scroll::gox) = box.exact_x;
  with_kept(f, type_id::Gadget, SelectionStart::select_all, [&](FrameObject& g) { return rides(f, g); },
            [&](InstanceList&) { train_pull_in(f); });
  if (box_value(f, M::move2) < kFreeAt) return;
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  unlock_player(f);
  box_value(f, M::stayroom) = 0;
}

}  // namespace

// On the train doors selected (down or the interact control pressed in this update).
void board_train_trigger(GameFrame& f) {
  const Sprite& box = movement_box(f);
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
  InstanceList& doors = f.instances(type_id::Gadget);
  const int at = keep_selected(doors, [&](FrameObject& d) {
    return d.get_box_edge(BoxEdge::bottom) == box.exact_y && box.exact_x >= d.exact_x - kBoardReach && box.exact_x <= d.exact_x + kBoardReach;
  });
  if (at == 0 || !ride_has_a_room(f, *first_selected(doors))) return;
  take_protagonist(f);
  box_value(f, M::move1) = special_state::train_ride;
  door_cues(f, kDoorsHiss);
  change_music_call(f, 0, 1, 1, 0, {type_id::Gadget});
  for_each_selected(doors, [](FrameObject& d) { value(d, T::boarded) = 1; });
}

void train_arrival_setup(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const double direction = story->get_number_cached(HT_SLOT(), "took_train");
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [direction](FrameObject& g) { return is_door(g) && value(g, T::travel_direction) == direction; },
      [&](InstanceList& doors) {
        take_protagonist(f);
        Sprite& box = movement_box(f);
        const FrameObject& door = *first_selected(doors);
        box_value(f, M::stayroom) = 1;
        box_value(f, M::move1) = special_state::train_ride;
        box_value(f, M::move2) = kArrivalAt;
        box_value(f, M::x) = door.exact_x;
        box_value(f, M::y) = door.exact_y;
        box.set_position(door.exact_x, door.exact_y);
        box_value(f, M::move4) = direction;
        story->remove("took_train");
        for_each_selected(doors, [](FrameObject& d) {
          d.set_layer(level_layer::front);
          d.move_to_back();
        });
      });
}

void train_ride_state(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == effect_mark::fade_cover) e.move_to_front();
  });
  if (box_value(f, M::move2) < kArrivalAt) {
    train_departure(f);
  } else {
    train_arrival(f);
  }
}
