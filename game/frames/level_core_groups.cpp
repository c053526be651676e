/*
 * Opens each gameplay pass and holds the small one-shot steps that the event tree calls by flag or
 * key. While level_started is 0, level_core_group puts the camera on the protagonist and has
 * level_first_update settle the room's objects; after that it turns cue zones into a song request
 * and stores the view edges without parallax. The steps share state through global values, scene
 * keys and the objects' alterable values, so their order within the pass matters. Steps that must
 * happen once remove their own key, flag or object when they are done.
 */
#include "game/frames/level_core_groups.h"

#include <SDL_keycode.h>

#include <cmath>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/frames/camera.h"
#include "game/frames/level_start.h"
#include "game/common/player_hold.h"
#include "game/common/small_function_groups.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The camera sits 48 pixels above the movement box's origin (the box's origin is at its feet).
constexpr int kCameraAboveBox = 48;
// Half widths of the two view modes (boost_level 0 and 1) and the half height of the view.
constexpr int kNarrowHalfWidth = 480;
constexpr int kWideHalfWidth = 640;
constexpr int kHalfViewHeight = kViewHeight / 2;

// Restart slot -10: a restart that asks for a neutral protagonist.
constexpr double kNeutralRestartSlot = -10;
// Night: the lit-window frames of animation "3" (51 and 52) go, except in one room that keeps
// them.
constexpr int kNightFrameAbove = 50;
constexpr int kNightFrameBelow = 53;

constexpr int kQuadReservePerBurst = 20;

// The first-time fade: a black screen piece on the HUD layer.
constexpr int kFadeFrame = 23;
constexpr double kFadeOpacity = 140;
constexpr double kFadeSubOpacity = 80;

// Tests for 0 or less because a countdown can step past 0: at one unit a pass, 1.5 becomes 0.5 and
// stays, then -0.5 and goes.
void remove_when_expired(GameFrame& f, const char* key) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has(key) && scene->get_number(key) <= 0.0) scene->remove(key);
}

// A coordinate halved in single precision and rounded half up, then doubled.
double snap_even(int c) {
  // Odd coordinates move up by one and even ones stay: 101 gives 50.5, then 51, then 102, while -3
  // gives -1.5, then -1, then -2.
  const float half = static_cast<float>(c) / 2.0f;
  return 2.0 * std::floor(static_cast<double>(half) + 0.5);
}

// Treats any boost_level other than 0 as wide, so the callers first rule out unknown modes with
// view_mode_known.
double half_width(GameFrame& f) {
  return global_number(f, global_value::boost_level) == 0.0 ? kNarrowHalfWidth : kWideHalfWidth;
}
bool view_mode_known(GameFrame& f) {
  const double mode = global_number(f, global_value::boost_level);
  return mode == 0.0 || mode == 1.0;
}

// The first cue zone supplies the request, but all the cue zones are destroyed, so a cue fires
// once and further ones in the same pass are dropped.
void song_cue(GameFrame& f) {
  SelectionGuard guard(f, type_id::TriggerZone, SelectionStart::keep);
  InstanceList& zones = f.instances(type_id::TriggerZone);
  const int n = keep_selected(
      zones, [](FrameObject* o) { return string_to_int(get_token_default(text(*o, alt::TriggerZone::record), 1)) == trigger_zone_kind::room_sound; });
  if (n == 0) return;
  // This refers to text held by the zone, so the zones may be destroyed only after the request has
  // been built.
  const std::string& record = text(*first_selected(zones), alt::TriggerZone::record);
  std::string request;
  for (int token = 2; token <= 6; ++token) {
    // A missing token still gets its comma, which keeps the five positions fixed: "10,4" becomes
    // "4,,,,".
    if (token > 2) request += ',';
    request += get_token_default(record, token);
  }
  text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::song_request) = request;
  pause_channel(sound_channel::song_cue);
  for_each_selected(zones, [](FrameObject* o) { o->destroy(); });
}

}  // namespace

void level_core_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  // level_event_list sets this key to hold back the first-time fade piece; removing it here limits
  // the hold to the time until this group runs again.
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "nofade2")) scene->remove("nofade2");

  FrameObject& scroll = *first_of(f, type_id::Scroll);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  FrameObject& location = *first_of(f, type_id::LocationObject);
  // level_started stays 0 until a gameplay pass ends with no pause page open, so this branch can
  // run on several passes and has to bear repeating.
  if (global_number(f, global_value::level_started) == 0.0) {
    FrameObject& mother = *first_of(f, type_id::Mother);
    scroll.set_position(mother.x, static_cast<double>(mother.y) - kCameraAboveBox);
    // Both pairs start at the scroll object's own position and the forces at 0, so the camera
    // begins the visit at rest.
    value(scroll, alt::Scroll::x) = value(scroll, alt::Scroll::gox) = scroll.x;
    value(scroll, alt::Scroll::y) = value(scroll, alt::Scroll::goy) = scroll.y;
    value(scroll, alt::Scroll::forcex) = value(scroll, alt::Scroll::forcey) = 0.0;

    // Two draws, x first, even with no shake: the draw order is part of the game's randomness.
    const double shake = bounded_shake_speed(value(scroll, alt::Scroll::shakevel));
    // The draw spans twice the shake and is shifted back by one shake, which spreads it to both
    // sides of the scroll position.
    const double cx = scroll.x - shake + random_int(trunc_i32(shake * 2));
    f.set_display_center_x(cx);
    const double cy = scroll.y - shake + random_int(trunc_i32(shake * 2));
    f.set_display_center_y(cy);

    text(location, alt::LocationObject::previous_room) = text(location, alt::LocationObject::room);
    first_of(f, type_id::Tavik)->move_to_front();
    value(anchor, alt::ViewAnchor::visit_started) = 1.0;
    for_each_selected(f.instances(type_id::RoomProp),
                      [](FrameObject* o) { o->set_position(snap_even(o->x), snap_even(o->y)); });
    value(scroll, alt::Scroll::xparallax) = value(scroll, alt::Scroll::yparallax) = 0.0;
    // Cleared before song_cue runs below; the other way round, a cue zone present in the first
    // update would lose its request.
    text(anchor, alt::ViewAnchor::song_request).clear();
    value(anchor, alt::ViewAnchor::song_request_state) = 0.0;
    level_first_update(f);
  }

  song_cue(f);
  text(location, alt::LocationObject::pass_request).clear();
  // The plain edges are stored before camera_group runs in the pass, so they describe the camera
  // as it stood when the pass began.
  value(*first_of(f, type_id::ViewEdgeLeft), alt::ViewEdgeLeft::view_top_plain) = static_cast<double>(scroll.y) - kHalfViewHeight;
  set_view_edge_plain_x(f);
}

// Settles what the room was loaded with. The restart slot is handled before move1 is read, so the
// second check sees the state that a neutral restart left.
void level_first_update(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  FrameObject& mother = *first_of(f, type_id::Mother);
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject* o) {
    const double cutscene = value(*o, alt::Effects::cutscene);
    if (cutscene == effect_mark::view_piece) o->set_position(anchor.exact_x, anchor.exact_y);
  });
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject* o) {
    if (value(*o, alt::Effects::cutscene) != effect_mark::fade_cover) return;
    value(*o, alt::Effects::opacity) = 100.0;
    value(*o, alt::Effects::subopacity) = 180.0;
    value(*o, alt::Effects::cutscenemade) = 0.0;
  });

  double& restart_slot = global_number(f, global_value::restart_slot);
  if (restart_slot == kNeutralRestartSlot) {
    // Taken back to 0 at once, so the neutral restart is not applied again if the first update
    // repeats.
    restart_slot = 0.0;
    f.params.count = 0;
    zero_player_state(f);
    value(mother, alt::Mother::cutscene) = 0.0;
  }
  for_each_selected(f.instances(type_id::N_Yeska), [](FrameObject* o) {
    if (value(*o, alt::N_Yeska::active_form) == 1.0) o->move_to_front();
  });
  const double move1 = value(mother, alt::Mother::move1);
  // A range test: it covers each state numbered from lift to carry, so the numbering of
  // special_state matters here.
  if (move1 >= special_state::lift && move1 <= special_state::carry) {
    f.params.count = 0;
    zero_player_state(f);
  }

  Hashtable* story = f.story_flags();
  if (story != nullptr && story->get_number_cached(HT_SLOT(), "night") == 1.0) {
    SelectionGuard guard(f, type_id::RoomProp, SelectionStart::keep);
    InstanceList& props = f.instances(type_id::RoomProp);
    keep_selected(props, [](FrameObject& o) {
      const Sprite& s = sprite_of(o);
      return s.animation_is("3") && s.get_frame() > kNightFrameAbove && s.get_frame() < kNightFrameBelow;
    });
    // The counter carries the answer of keep_night_props: it is zeroed here, raised to 1 in the
    // room that keeps its lights, and the selected props are destroyed if it is still 0. Without
    // the reset, a leftover value would spare them.
    global_number(f, global_value::scratch_counter) = 0.0;
    keep_night_props(f);
    if (global_number(f, global_value::scratch_counter) == 0.0) {
      for_each_selected(props, [](FrameObject* o) { o->destroy(); });
    }
  }
}

// Only ever raises the counter, so the caller must zero it first.
void keep_night_props(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  if (text(location, alt::LocationObject::area) == "vesh" && text(location, alt::LocationObject::room) == "30+") {
    global_number(f, global_value::scratch_counter) = 1.0;
  }
}

// In an unknown view mode the last edge stays. With the scroll object at x 1000 the edge is 520 in
// the narrow mode and 360 in the wide one.
void set_view_edge_plain_x(GameFrame& f) {
  if (!view_mode_known(f)) return;
  value(*first_of(f, type_id::ViewEdgeLeft), alt::ViewEdgeLeft::view_left_plain) = first_of(f, type_id::Scroll)->x - half_width(f);
}

void set_view_edge_x(GameFrame& f) {
  if (!view_mode_known(f)) return;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(*first_of(f, type_id::ViewEdgeLeft), alt::ViewEdgeLeft::view_left) =
      scroll.x - half_width(f) + value(scroll, alt::Scroll::xparallax);
}

void expire_waitingpause(GameFrame& f) { remove_when_expired(f, "waitingpause"); }
void expire_lock_press(GameFrame& f) { remove_when_expired(f, "lock_press"); }
void expire_hoproll(GameFrame& f) { remove_when_expired(f, "hoproll"); }

void debug_keys_group(GameFrame& f) {
  if (is_key_pressed(SDLK_F5)) {
    // The reserve is raised before the burst is started, so the burst finds it already there.
    value(*first_of(f, type_id::Tavik), alt::Tavik::quadreserve) += kQuadReservePerBurst;
    debug_quad_burst(f);
  }
  if (is_key_pressed(SDLK_F6)) {
    // Slot -1 is the checkpoint, so the key leaves the numbered saves alone.
    save_game_call(f, -1.0);
  }
}

// The first prop showing animation "2" decides the layer, and further water props add no second
// sprite. The flag is cleared even when none is found, so the search is not repeated on later
// passes.
void create_water_sprite(GameFrame& f) {
  {
    SelectionGuard guard(f, type_id::RoomProp, SelectionStart::keep);
    InstanceList& props = f.instances(type_id::RoomProp);
    const int n = keep_selected(props, [](FrameObject& o) { return sprite_of(o).animation_is("2"); });
    if (n > 0) {
      FrameObject* prop = first_selected(props);
      const int layer = prop->layer != nullptr ? prop->layer->index : 0;
      f.create_object(create_object_as<Sprite>(type_id::WaterSprite, 0, 0), layer);
    }
  }
  set_level_flag(f, level_flag::water_sprite, false);
}

void first_time_fade(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "firsttime")) return;
  // Removing the key first makes this a one-shot: a later call in the same scene returns above.
  scene->remove("firsttime");
  Sprite* fade = create_object_as<Sprite>(type_id::Effects, 0, 0);
  f.create_object(fade, level_layer::hud);
  fade->set_animation("Default2");
  fade->force_frame(kFadeFrame);
  fade->set_width(static_cast<float>(kViewWidth));
  fade->set_height(static_cast<float>(kViewHeight));
  value(*fade, alt::Effects::opacity) = kFadeOpacity;
  value(*fade, alt::Effects::type) = effect_kind::first_time_fade;
  value(*fade, alt::Effects::subopacity) = kFadeSubOpacity;
  value(*fade, alt::Effects::dontdestroy) = 1.0;
  if (global_number(f, global_value::demo_mode) != 1.0) {
    // Wipes the whole table, so a story flag written before this point in a new game is lost.
    if (Hashtable* story = f.story_flags()) story->clear();
  }
}
