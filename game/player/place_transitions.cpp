// Place transitions: the walk to a place (special state 20), which takes the protagonist, locked,
// to the x in `move3` at 500 pixels a second and signals the arrival with the scene key
// "moved_to_place"; the place gadgets (Gadget kind 20), whose string 0 names a place ("area,room,
// n,mode"), entered on contact (mode 0) or only on the ground (mode 1); and the place fade
// (special state 29), which turns a pending place request into a fade to black and a room load.
//
// A place gadget that names no place is not entered, and a place request that names none is
// dropped with a log line instead of locking the protagonist behind a fade; a fade whose room
// load never starts is undone after a wait (interactions.h).

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/player/interactions.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace L = alt::LocationObject;

constexpr double kWalkSpeed = 500;
// The walk's clock starts at 5 once the protagonist is taken in hand.
constexpr double kWalkTakenAt = 5;
// The place request: area, room, the map number n (the room's minimap becomes 1 - n), the mode.
enum PlaceToken : int { area = 1, room = 2, map_number = 3, mode = 4 };
enum class EntryMode : int { on_contact = 0, on_ground = 1 };
constexpr SoundCue kFadeSound{sound_id::place_fade, 1, -7};
// The fade: a black frame over the whole view that fades in, then the load at 80 ticks.
constexpr const char* kPlaceFade =
    "AnimFrame,23,#Subopacity,-120,#Opacity,1,#Cutscene,-55,Width,1280,Height,720,Opacity,0,#DontDestroy,1,#Type,16";
constexpr double kFadeStartedAt = 10, kLoadAt = 80;
constexpr double kRequestLoad = 0;

std::string& place_request(GameFrame& f) { return text(*first_of(f, type_id::LocationObject), L::place_request); }

bool is_place_gadget(FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::place_gadget; }

std::string area_and_room(GameFrame& f) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  return text(location, L::area) + "," + text(location, L::room);
}

void walk_to_place_anim_char0(GameFrame& f) {
  play_unless_showing(tavik(f), box_value(f, M::air) != air_state::grounded ? "Falling" : "Running");
}

void walk_to_place_anim_char1(GameFrame& f) {
  const char* name = box_value(f, M::air) != air_state::grounded ? "Shotgun Fall" : "Shotgun Run";
  for_each_active_form(f, type_id::N_Yeska, [name](Sprite& y) { play_unless_showing(y, name); });
}

// One step towards the target, never past it; the facing follows unless a place is pending.
void walk_to_place_step(GameFrame& f, double towards) {
  Sprite& box = movement_box(f);
  if (place_request(f).empty()) box_value(f, M::direction) = towards;
  const double target = box_value(f, M::move3);
  const double next = box.exact_x + towards * kWalkSpeed * dt();
  box.set_x((next - target) * towards >= 0 ? target : next);
}

void record_transition_room(GameFrame& f) {
  if (value(control_state(f), alt::ControlState::Play::hold_shoot) == 0) call_group(f, zero_player_state, {type_id::Gadget});
  if (Hashtable* story = f.story_flags()) story->set_string_if_absent_cached(HT_SLOT(), "transition_wasroom", area_and_room(f));
}

void enter_place_gadget(GameFrame& f, FrameObject& gadget) {
  const std::string& request = text(gadget, alt::Gadget::params);
  const int entry = string_to_int(get_token_default(request, mode));
  const bool enters = entry == static_cast<int>(EntryMode::on_contact) ||
                      (entry == static_cast<int>(EntryMode::on_ground) && box_value(f, M::air) == air_state::grounded);
  if (!enters) return;
  if (!request_names_room(request, area)) {
    log_write_string("Place gadget names no place: " + request + "\n");
    return;
  }
  box_value(f, M::move1) = special_state::walk_to_place;
  box_value(f, M::move3) = movement_box(f).exact_x;
  place_request(f) = request;
  if (Hashtable* story = f.story_flags()) story->set_string_cached(HT_SLOT(), "transition_wasroom", area_and_room(f));
  record_transition_room(f);
}

}  // namespace

void walk_to_place_state(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (box_value(f, M::move2) < kWalkTakenAt) {
    const double target = box_value(f, M::move3);
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    box_value(f, M::cutscene) = 1;
    box_value(f, M::move1) = special_state::walk_to_place;
    box_value(f, M::move2) = kWalkTakenAt;
    box_value(f, M::move3) = target;
  }
  const double character = box_value(f, M::character);
  if (character == player_character::protagonist) walk_to_place_anim_char0(f);
  if (character == player_character::shotgun_companion) walk_to_place_anim_char1(f);
  const double ahead = box_value(f, M::move3) - box.exact_x;
  if (ahead > 0) walk_to_place_step(f, 1);
  if (ahead < 0) walk_to_place_step(f, -1);
  box_value(f, M::x) = box.exact_x;
  box_value(f, M::multix) = 1;
  box_value(f, M::multiy) = 1;
  if (box_value(f, M::air) != air_state::grounded || box.exact_x != box_value(f, M::move3)) return;
  for (alt::ValueSlot slot : {M::move1, M::move2, M::move3}) box_value(f, slot) = 0;
  play_animation(tavik(f), "Idle");
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "moved_to_place", 0);
  if (character == player_character::shotgun_companion) {
    for_each_active_form(f, type_id::N_Yeska, [](Sprite& y) { play_animation(y, "Shotgun Idle"); });
  }
}

void place_transition_group(GameFrame& f) {
  watch_room_change(f);
  const double state = box_value(f, M::move1);
  std::string& request = place_request(f);
  if (global_number(f, global_value::level_started) > 0 && !request.empty() && state != special_state::walk_to_place &&
      state != special_state::place_fade) {
    if (!request_names_room(request, area)) {
      log_write_string("Place request names no place: " + request + "\n");
      request.clear();
    } else {
      f.params.count = 0;
      zero_player_state(f);
      f.params.count = 0;
      lock_player(f);
      box_value(f, M::move1) = special_state::place_fade;
      box_value(f, M::multiy) = 0;
      play_sound_call(f, kFadeSound.id, kFadeSound.frequency, 0, kFadeSound.volume);
      text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::newsong).clear();
    }
  }
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all, is_place_gadget, [&](FrameObject& g) {
        if (box_value(f, M::move1) == special_state::place_fade) return;
        bool touches = false;
        for_each_instance(f, type_id::Mother, [&](FrameObject& m) { touches = touches || g.overlaps(m); });
        if (!touches) return;
        global_number(f, global_value::scratch_counter) = 0;
        enter_place_gadget(f, g);
      });
}

void place_fade_state(GameFrame& f) {
  if (box_value(f, M::move2) < kFadeStartedAt) {
    box_value(f, M::move2) = kFadeStartedAt;
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y, kPlaceFade);
    f.params.count = 0;
    mark_room_mapped(f);
  }
  if (box_value(f, M::move2) < kLoadAt) return;
  box_value(f, M::multiy) = 1;
  FrameObject& location = *first_of(f, type_id::LocationObject);
  value(location, L::room_change_trigger) = kRequestLoad;
  f.params.count = 0;
  zero_player_state(f);
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "transition_music", 0);
  const FrameObject* first_place = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (first_place == nullptr && is_place_gadget(g)) first_place = &g;
  });
  if (first_place != nullptr) {
    value(location, L::minimap) = 1 - string_to_int(get_token_default(text(*first_place, alt::Gadget::params), map_number));
  }
  hand_over_room_change(f);
}
