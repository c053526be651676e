// What the protagonist's interactions share (interactions.h).

#include "game/player/interactions.h"

#include "game/dialogue/dialogue.h"
#include "game/common/player_hold.h"
#include "game/objects/factories.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// A lifted fade starts opaque and clears at the rate a room arrival gives its covers.
constexpr double kFadeStart = 100, kFadeClearPerSecond = 180;
// A text above the protagonist stands this far left of and above its feet.
constexpr double kTextLeft = 80, kTextAbove = 160;
constexpr int32_t kTopChallengeLevel = 2;
constexpr double kNoRoomChange = -1;

// Updates of play since a room change was handed over; below 0 nothing is watched.
struct RoomChangeWatch {
  // Negative means idle, so the default of -1 leaves the watch off until a hand-over; 0 already
  // counts as running.
  double waited = -1;
};

// Undoes a hand-over in a fixed order: the request is logged while its text is still there, then
// the pending change is dropped, and only then is the protagonist freed and the fades lifted.
void give_back_room_change(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  std::string& place = text(location, alt::LocationObject::place_request);
  // A place request takes precedence in the log; the room-change request is named only when the
  // place text is empty.
  log_write_string("Room change did not start: " +
                   (place.empty() ? text(location, alt::LocationObject::room_change_request) : place) + "\n");
  place.clear();
  value(location, alt::LocationObject::room_change_trigger) = kNoRoomChange;
  Sprite& box = player::movement_box(f);
  const double state = value(box, alt::Mother::move1);
  // Only these three states are reset here; in any other state the protagonist is just unlocked
  // below.
  if (state == special_state::place_fade || state == special_state::train_ride || state == special_state::walk_to_place) {
    f.params.count = 0;
    zero_player_state(f);
  }
  f.params.count = 0;
  unlock_player(f);
  value(box, alt::Mother::invincible) = 0;
  value(player::tavik(f), alt::Tavik::offx) = 0;
  player::lift_transition_fades(f);
}

}  // namespace

void player::hand_over_room_change(GameFrame& f) {
  RoomChangeWatch& watch = f.state<RoomChangeWatch>();
  // A second hand-over while the watch runs keeps the time already counted instead of restarting
  // the wait.
  if (watch.waited < 0) watch.waited = 0;
}

void player::watch_room_change(GameFrame& f) {
  RoomChangeWatch& watch = f.state<RoomChangeWatch>();
  if (watch.waited < 0) return;
  // Tested before the clock advances, so a change that starts on the very update the wait would
  // run out still counts as started.
  if (global_number(f, global_value::level_started) == 0) {
    watch.waited = -1;
    return;
  }
  // Counts frame units, not calls, so the wait is the same at any frame rate: at 60 units a
  // second, 180 is three seconds.
  watch.waited += frame_units();
  if (watch.waited < kRoomChangeWait) return;
  // Disarmed before the undo, so one hand-over is given back at most once.
  watch.waited = -1;
  give_back_room_change(f);
}

bool player::request_names_room(const std::string& request, int area_token) {
  const std::string area = get_token_default(request, area_token);
  // Tokens count from 1: "desert,18+" with area_token 1 passes, while "null,18+" or "desert" alone
  // fails.
  return !area.empty() && area != "null" && !get_token_default(request, area_token + 1).empty();
}

void player::lift_transition_fades(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& o) {
    if (value(o, alt::Effects::cutscene) != effect_mark::fade_cover) return;
    value(o, alt::Effects::opacity) = kFadeStart;
    // From 100 at 180 a second, the cover is gone in about 0.56 seconds.
    value(o, alt::Effects::subopacity) = kFadeClearPerSecond;
    value(o, alt::Effects::cutscenemade) = 0;
  });
}

void player::recharge_stack_slots(GameFrame& f) {
  if (global_number(f, global_value::challenge_level) != kTopChallengeLevel) return;
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  // With "stackslots" at 3 and "stackactive" at 1, "stackactive" becomes 3.
  story->set_value_cached(HT_SLOT(), "stackactive", story->get_value_cached(HT_SLOT(), "stackslots"));
}

Sprite& player::show_text_above_protagonist(GameFrame& f, const std::string& source) {
  const Sprite& box = movement_box(f);
  Sprite* shown = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(box.exact_x - kTextLeft), trunc_i32(box.exact_y - kTextAbove));
  f.create_object(shown, level_layer::hud);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // The view anchor's dialogue text serves as the working buffer: the source must be in it before
  // skip_text runs, and the processed result is copied out afterwards. Whatever dialogue text the
  // anchor held is overwritten.
  text(anchor, alt::ViewAnchor::dialogue_text) = source;
  f.params.count = 0;
  skip_text(f);
  text(*shown, alt::MenuElement::text) = text(anchor, alt::ViewAnchor::dialogue_text_processed);
  value(*shown, alt::MenuElement::style_copy) = dialogue_box::kSignStyle;
  return *shown;
}
