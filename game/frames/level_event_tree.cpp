/*
 * Runs the level's events for one pass in a fixed order. level_run_events handles the per-instance
 * events, then level_event_list, whose largest entry is the gameplay list in level_group_list, and
 * finally clears effects that fell out of sight. Level flags, scene keys and global values decide
 * at each entry's turn whether it runs, so an earlier entry can switch a later one on or off
 * within the same pass. Within the gameplay list the protagonist comes before the camera, the
 * camera before the view edges, and the edges before the code that places things by them.
 */
#include "game/frames/level_event_tree.h"

#include <SDL_keycode.h>

#include "game/areas/extra/extra.h"
#include "game/areas/home/home.h"
#include "game/scenery/area_scenery.h"
#include "game/frames/camera.h"
#include "game/common/control_state.h"
#include "game/frames/death_sequence.h"
#include "game/frames/default_keys.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/frames/layer_fades.h"
#include "game/frames/level_core_groups.h"
#include "game/common/pause_and_hitstop.h"
#include "game/frames/per_instance_events.h"
#include "game/common/player_hold.h"
#include "game/common/room_exits.h"
#include "game/rooms/settings_music.h"
#include "game/dialogue/text_boxes.h"
#include "game/frames/view_bound_effects.h"
#include "game/hud/hud.h"
#include "game/menus/menus.h"
#include "game/objects/object_types.h"
#include "game/player/player.h"
#include "game/rooms/rooms.h"
#include "game/scenes/scene_conventions.h"
#include "game/world/world.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// Fallen effects go once they are this far below the view.
constexpr double kFallLimitBelowView = 3000;

// Notes an entry's name just before it runs, so the order of a pass can be read back; with no list
// attached it does nothing.
void trace(GameFrame& f, const char* entry) {
  if (std::vector<std::string>* t = f.state<LevelTreeState>().trace) t->emplace_back(entry);
}

// Only the developer state counts; the start_point state is a different one and does not open the
// debug entries.
bool debug_on(GameFrame& f) { return global_number(f, global_value::debug_mode) == debug_mode_state::developer; }

Hashtable* scene(GameFrame& f) { return f.scene_variables(); }

bool in_boss_rush_room(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  return text(location, alt::LocationObject::area) == "house" && text(location, alt::LocationObject::room) == "25+";
}

// "Select the Effects whose value 1 equals k": the caller's Effects selection narrowed to a kind,
// acted on, and given back; returns how many there were.
template <class Fn>
int on_effects_of_kind(GameFrame& f, double kind, Fn fn) {
  return for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [kind](FrameObject& o) { return value(o, alt::Effects::type) == kind; }, fn);
}

// The corner of the whole view, borders included; move_to_anchor uses the corner inside the
// borders, which layout_view_edges works out.
void move_to_view_corner(GameFrame& f, FrameObject* o) { o->set_position(f.view_left, f.view_top); }

void move_to_anchor(GameFrame& f, FrameObject* o) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  o->set_position(anchor.exact_x, anchor.exact_y);
}

// The scene-key countdowns of the gameplay list.
void count_down(GameFrame& f, const char* key, void (*expire)(GameFrame&)) {
  // The key's presence is the state that other code tests. Expiry is checked right after the
  // subtraction, so a key that runs out is already gone for the rest of this pass.
  Hashtable* s = scene(f);
  if (s == nullptr || !s->has(key)) return;
  s->sub_double(key, frame_units());
  expire(f);
}

}  // namespace

void level_run_events(GameFrame& f) {
  trace(f, "per_instance_events");
  debug_place_protagonist(f);
  run_per_instance_events(f);
  level_event_list(f);
  // Comes last so that it measures from the anchor as this pass's layout left it.
  destroy_fallen_effects(f);
}

void destroy_fallen_effects(GameFrame& f) {
  // With the anchor at y 30 and a view height of 720 the limit is 3750; leaf debris at exactly
  // that height goes too.
  const double limit = first_of(f, type_id::ViewAnchor)->y + global_number(f, global_value::view_height) +
                       kFallLimitBelowView;
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject* o) {
    if (value(*o, alt::Effects::type) == effect_kind::leaf_debris && o->exact_y >= limit) o->destroy();
  });
}

// After each entry add_new_objects brings in what the entry created, so the next entry can work
// with it. Keep that call with its entry when moving one.
void level_event_list(GameFrame& f) {
  trace(f, "story_flags_group");
  story_flags_group(f);
  f.add_new_objects();

  if (level_flag_on(f, level_flag::room_loader)) {
    trace(f, "room_loader_group");
    room_loader_group(f);
  }
  f.add_new_objects();

  if (level_flag_on(f, level_flag::control_settings)) {
    trace(f, "control_settings_group");
    control_settings_group(f);
  }
  f.add_new_objects();

  // The whole gameplay list counts as one entry: objects created by its steps wait for the call
  // below.
  if (level_flag_on(f, level_flag::gameplay_group_list)) level_group_list(f);
  f.add_new_objects();

  // Placed after the gameplay list, so a request written there by song_cue can be taken up in the
  // same pass.
  if (level_flag_on(f, level_flag::song_request)) {
    trace(f, "update_song_request");
    update_song_request(f);
  }
  f.add_new_objects();

  f.add_new_objects();  // an entry with no event of its own

  if (global_number(f, global_value::music_enabled) == 1.0) {
    trace(f, "music_group");
    music_group(f);
  }
  f.add_new_objects();

  // The count decides the follow-up: fade_piece_hold runs only when at least one cover was found
  // and moved.
  if (on_effects_of_kind(f, effect_kind::room_cover, [&](FrameObject* o) { move_to_view_corner(f, o); }) > 0) {
    fade_piece_hold(f);
  }
  f.add_new_objects();

  if (level_flag_on(f, level_flag::function_groups_active)) {
    trace(f, "settings_group");
    settings_group(f);
  }
  f.add_new_objects();

  if (!scene_has(f, "parameter")) {
    trace(f, "init_property_list_keys");
    init_property_list_keys(f);
  }
  f.add_new_objects();

  if (level_flag_on(f, level_flag::tremor_keys)) {
    trace(f, "init_tremor_keys");
    init_tremor_keys(f);
  }
  f.add_new_objects();

  f.add_new_objects();  // an empty event

  if (debug_on(f)) {
    trace(f, "text_trigger_group");
    text_trigger_group(f);
  }
  f.add_new_objects();

  trace(f, "depth_order");
  // The last object brought forward ends up on top, so the edges go after the value texts and
  // cover them. The first-time fade and the orbit pieces are brought forward further down for the
  // same reason.
  for_each_selected(f.instances(type_id::ValueText), [](FrameObject* o) { o->move_to_front(); });
  for (int edge : {type_id::ViewEdgeBottom, type_id::ViewEdgeLeft, type_id::ViewEdgeRight, type_id::ViewEdgeTop}) {
    first_of(f, edge)->move_to_front();
  }
  f.add_new_objects();

  // Turns a one-time request into a hold: "nofade" goes, and "nofade2" stays until
  // level_core_group next removes it. This must stand before the test below, or the fade piece
  // would still be raised in this pass.
  if (Hashtable* s = scene(f); s != nullptr && s->has_cached(HT_SLOT(), "nofade")) {
    s->set_int_if_absent_cached(HT_SLOT(), "nofade2", 0);
    s->remove("nofade");
  }
  f.add_new_objects();

  if (!scene_has(f, "nofade2")) {
    on_effects_of_kind(f, effect_kind::first_time_fade, [&](FrameObject* o) {
      move_to_anchor(f, o);
      o->move_to_front();
    });
  }
  f.add_new_objects();

  // lay_out_view has put these pieces at the anchor earlier in the pass; this later move to the
  // view's corner is the one that lasts.
  if (on_effects_of_kind(f, effect_kind::front_effect, [&](FrameObject* o) { move_to_view_corner(f, o); }) > 0) {
    screen_piece_fix(f);
  }
  f.add_new_objects();

  on_effects_of_kind(f, effect_kind::view_backdrop_effect, [&](FrameObject* o) { move_to_view_corner(f, o); });
  f.add_new_objects();

  if (Hashtable* story = f.story_flags(); story != nullptr && story->has_cached(HT_SLOT(), "bossrush") &&
      value(*first_of(f, type_id::Mother), alt::Mother::move1) != special_state::dying) {
    boss_rush_layering(f);
  }
  f.add_new_objects();

  if (on_effects_of_kind(f, effect_kind::orbit_piece, [](FrameObject* o) { o->move_to_front(); }) > 0) orbit_pieces(f);
  f.add_new_objects();

  // The entries that ask for developer mode stand earlier in the list, so they first see the
  // change on the next pass.
  if (global_number(f, global_value::demo_mode) == 1.0 && is_key_pressed(SDLK_F12)) {
    global_number(f, global_value::debug_mode) = debug_mode_state::developer;
  }
  f.add_new_objects();
}

namespace {

// The gameplay group list in five stretches, in its order (no commits inside).

// Steps 1 to 9: the pass opens, the Level core runs, and the pause locks.
void open_group_list(GameFrame& f) {
  double& debug = global_number(f, global_value::debug_mode);
  const double& started = global_number(f, global_value::level_started);  // read as each step runs
  FrameObject& location = *first_of(f, type_id::LocationObject);

  // A start point's game plays as a player's from its first pass of play, and its room as loaded
  // is the run's first checkpoint (saved before the room's own events run), so that a death's Try
  // Again returns into this run.
  if (debug == debug_mode_state::start_point) {
    debug = debug_mode_state::off;
    scenes::checkpoint(f);
  }
  // Done before level_core_group, which in the first update acts on the restart values.
  if (started == 0.0 && value(location, alt::LocationObject::room_change_trigger) == -1.0) global_number(f, global_value::restart_param) = 0.0;

  trace(f, "level_core_group");
  level_core_group(f);

  // A room change request that is still set in the first update is used up here. Clearing it makes
  // the unlocking happen once, even if level_started stays 0 for several passes.
  if (started == 0.0 && !text(location, alt::LocationObject::room_change_request).empty()) {
    text(location, alt::LocationObject::room_change_request).clear();
    f.params.count = 0;
    unlock_player(f);
    sprite_of(*first_of(f, type_id::Tavik)).resume_animation();
  }
  if (debug_on(f)) {
    trace(f, "debug_keys_group");
    debug_keys_group(f);
  }
  if (level_flag_on(f, level_flag::default_state)) {
    trace(f, "default_state_group");
    default_state_group(f);
  }

  count_down(f, "waitingpause", expire_waitingpause);
  count_down(f, "lock_press", expire_lock_press);
  count_down(f, "hoproll", expire_hoproll);
  // Set after the countdowns, so the lock is at its full value at the end of each pass of a
  // cutscene and starts to run down only once the cutscene value has changed.
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1.0) set_lock_press(f);

  if (level_flag_on(f, level_flag::pause_locks)) {
    trace(f, "pause_lock_group");
    pause_lock_group(f);
  }
  if (level_flag_on(f, level_flag::swap_beam)) {
    trace(f, "swap_beam_group");
    swap_beam_group(f);
  }
}

// Steps 10 to 14: the protagonist, the boss rush, the camera and the safe position.
void play_groups(GameFrame& f) {
  if (level_flag_on(f, level_flag::world)) {
    trace(f, "player_group");
    player_group(f);
  }
  // Tested again: the protagonist's groups may have cleared the world flag.
  if (level_flag_on(f, level_flag::world) && in_boss_rush_room(f)) {
    trace(f, "boss_rush_group");
    boss_rush_group(f);
  }

  // Runs after the protagonist's groups so that the camera works from this pass's position and not
  // from the last one.
  if (level_flag_on(f, level_flag::camera)) {
    trace(f, "camera_group");
    camera_group(f);
  }
  trace(f, "safe_position");
  update_safe_position(f);
  if (level_flag_on(f, level_flag::subtractive_fade)) {
    trace(f, "subtractive_group");
    subtractive_group(f);
  }
}

// Steps 15 to 18: the view edges and the effects pinned to the view.
void lay_out_view(GameFrame& f) {
  trace(f, "view_edges");
  // Must come before the pinned effects below: it moves the anchor that they are placed by.
  layout_view_edges(f);

  on_effects_of_kind(f, effect_kind::front_effect, [&](FrameObject* o) {
    move_to_anchor(f, o);
    o->set_visible(true);
  });
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) {
        const double k = value(o, alt::Effects::type);
        // Both ends belong to the range, so the numeric order of effect_kind decides which effects
        // are stretched over the view.
        return k <= effect_kind::view_overlay && k >= effect_kind::full_screen_low;
      },
      [&](FrameObject* o) {
        move_to_anchor(f, o);
        Sprite* s = &sprite_of(*o);
        s->set_width(static_cast<float>(kViewWidth));
        s->set_height(static_cast<float>(kViewHeight));
      });

  if (debug_on(f)) window_hotkeys(f);
}

// Steps 19 to 23: the world branch, the interface, and the texts and boxes on screen.
void world_and_interface(GameFrame& f) {
  if (level_flag_on(f, level_flag::world)) {
    trace(f, "run_world_gameplay_group");
    run_world_gameplay_group(f);
  }
  // While the scene holds this key, the interface here and run_world_events further on are both
  // skipped.
  if (!scene_has(f, "anusanusanus")) {
    trace(f, "run_interface_group");
    run_interface_group(f);
  }

  if (global_number(f, global_value::debug_mode) == 0.0) {
    LevelTreeState& state = f.state<LevelTreeState>();
    // The texts are cleared only on passes for which starts_run answers true, so those made
    // afterwards can stay on screen.
    if (state.value_text_pass.starts_run(f.frame_counter)) {
      for_each_selected(f.instances(type_id::ValueText), [](FrameObject* o) { o->destroy(); });
    }
  }

  for_each_numbered(f, type_id::MenuElement, [&](FrameObject& element) { menu_piece_order(f, element); });

  if (level_flag_on(f, level_flag::text_boxes)) {
    trace(f, "textbox_group");
    textbox_group(f);
  }
  trace(f, "update_dialogue_portraits");
  update_dialogue_portraits(f);
  if (level_flag_on(f, level_flag::water_sprite)) {
    trace(f, "create_water_sprite");
    create_water_sprite(f);
  }
}

// Steps 24 to 30: the scenery, death and clock, room events and exits, and the overlay fade.
void scenery_and_exits(GameFrame& f) {
  {
    // Written after the camera has run and with parallax added, unlike the plain edges from the
    // start of the pass. The weather, death and world steps below therefore find the edges of the
    // current camera position.
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(*first_of(f, type_id::ViewEdgeLeft), alt::ViewEdgeLeft::view_top) =
        scroll.exact_y - kViewHeight / 2 + value(scroll, alt::Scroll::yparallax);
  }
  set_view_edge_x(f);

  if (level_flag_on(f, level_flag::weather)) {
    trace(f, "weather_group");
    weather_group(f);
  }
  if (level_flag_on(f, level_flag::death_sequence)) {
    trace(f, "death_group");
    death_group(f);
  }
  if (level_flag_on(f, level_flag::play_clock)) {
    trace(f, "clock_group");
    clock_group(f);
  }

  if (!scene_has(f, "anusanusanus")) {
    trace(f, "run_world_events");
    run_world_events(f);
  }

  if (level_flag_on(f, level_flag::room_exits)) {
    trace(f, "room_exit_group");
    room_exit_group(f);
  }
  // Has to run before level_started is set below: it tells a visit that starts inside a zone by
  // the 0 and then drops the overlay at once.
  if (global_number(f, global_value::pause_menu_code) == pause_page::none) {
    trace(f, "overlay_fade_group");
    overlay_fade_group(f);
  }

  double& started = global_number(f, global_value::level_started);
  // Set at the very end so that each step of the first update sees 0. While a pause page is open
  // it stays 0, and the next pass is a first update again.
  if (started == 0.0 && global_number(f, global_value::pause_menu_code) == pause_page::none) started = 1.0;
}

}  // namespace

// The five stretches depend on one another in this order: the view is laid out from the camera,
// which follows the protagonist, and exits are tested after play has moved everything.
void level_group_list(GameFrame& f) {
  trace(f, "level_group_list");
  open_group_list(f);
  play_groups(f);
  lay_out_view(f);
  world_and_interface(f);
  scenery_and_exits(f);
}

// Works out the scale of the picture and the borders that fill the rest of the view, stores them
// in the global values through the references below, and places the four edge sprites and the
// anchor to match. In any mode other than 0 or 1 the scale keeps its earlier value.
void layout_view_edges(GameFrame& f) {
  double& view_w = global_number(f, global_value::view_width);
  double& view_h = global_number(f, global_value::view_height);
  double& scale = global_number(f, global_value::view_scale);
  double& side = global_number(f, global_value::view_side_border);
  double& top = global_number(f, global_value::view_top_border);
  const double mode = global_number(f, global_value::boost_level);
  double& fit = global_number(f, global_value::view_fit_option);

  if (mode == 0.0) scale = divide_f32_or_nan(kViewHeight, view_h);
  Hashtable* settings = f.settings();
  // Read again on each pass, so a changed setting takes effect on the next layout; without
  // settings it counts as 0.
  fit = settings != nullptr ? settings->get_number_cached(HT_SLOT(), "option7") : 0.0;
  if (mode == 1.0 && fit == 1.0) scale = divide_f32_or_nan(kViewWidth, view_w);
  if (mode == 1.0 && fit == 0.0) {
    // Rounds the scale down to a multiple of one half: a ratio of 1.7 is doubled to 3.4, cut to 3
    // and halved to 1.5.
    scale = trunc_i32(divide_f32_or_nan(kViewWidth, static_cast<double>(static_cast<float>(view_w) * 0.5f))) * 0.5;
  }

  auto* left = static_cast<Sprite*>(first_of(f, type_id::ViewEdgeLeft));
  auto* right = static_cast<Sprite*>(first_of(f, type_id::ViewEdgeRight));
  auto* upper = static_cast<Sprite*>(first_of(f, type_id::ViewEdgeTop));
  auto* lower = static_cast<Sprite*>(first_of(f, type_id::ViewEdgeBottom));

  // Half of the uncovered width, divided by the scale to give it in unscaled units. For a 1280
  // wide view, a picture width of 800 and a scale of 1.5, 80 are left over, 40 a side, and the
  // border is about 26.7.
  side = divide_f32_or_nan(static_cast<float>(kViewWidth - static_cast<float>(view_w) * static_cast<float>(scale)) * 0.5f,
                           scale);
  for (Sprite* edge : {left, right}) {
    edge->set_width(static_cast<float>(side));
    edge->set_height(static_cast<float>(divide_f32_or_nan(kViewHeight, scale)));
  }
  left->set_position(f.view_left, f.view_top);
  // Reads the width back from the sprite to line it up with the right side, so the sizing above
  // must come first.
  right->set_position(static_cast<double>(f.view_left) + kViewWidth - right->width, f.view_top);

  // The same sum for the height, shared between the top and bottom borders.
  top = divide_f32_or_nan(static_cast<float>(kViewHeight - static_cast<float>(view_h) * static_cast<float>(scale)) * 0.5f,
                          scale);
  for (Sprite* edge : {upper, lower}) {
    edge->set_height(static_cast<float>(top));
    edge->set_width(static_cast<float>(divide_f32_or_nan(kViewWidth, scale)));
  }
  upper->set_position(f.view_left, f.view_top);
  lower->set_position(f.view_left, static_cast<double>(f.view_top) + kViewHeight - lower->height);

  // The inner corner of the left and top borders, where the picture begins. It depends on both
  // sprites being sized already, and move_to_anchor and destroy_fallen_effects measure from it.
  first_of(f, type_id::ViewAnchor)->set_position(static_cast<double>(f.view_left) + left->width, static_cast<double>(f.view_top) + upper->height);
}
