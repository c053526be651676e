// The pit room "43+": the first visit's checkpoint, keys, floor and scenes with the boat ride
// switched on; the hooks that answer the scenes' keys; the floor-rise sequence while "bossy"
// exists; the camera's lower limit.

#include "game/areas/area06/pit_room.h"

#include "game/areas/area06/area06.h"
#include "game/areas/area06/boat_ride.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using boat_ride_keys::Key;
using namespace fight_keys::verbs;

namespace {

constexpr double kFloorY = 1274, kFloorWidth = 1280, kFloorHeight = 64;
constexpr int kFloorFrame = 73;
constexpr double kCameraBottom = 1010;
constexpr double kFallFrom = 10, kLanded = 118;
constexpr double kProbe = 8;
constexpr int kThumpHeldFrame = 9;
constexpr double kSeatedFrom = 270, kSeatedUntil = 280, kSeatedSkip = 340;
constexpr double kScenesEnd = 900;
constexpr double kFlashEvery = 50;
constexpr double kAlarmTurnRate = 40, kAlarm3End = 10;
constexpr double kHiddenActorY = 1600;
constexpr int32_t kThumpText = 1854;
constexpr int kRumbleSound = 33, kAlarmSound = 39;


// The floor is two objects: a picture, and a marker whose home_y is the height that the rise
// changes. The sequence finds them by their type and wall_id and makes the picture follow the
// marker, so both start at kFloorY.
void create_pit_floor(GameFrame& f) {
  Sprite& floor = new_sprite(f, type_id::Effects, 640, kFloorY, level_layer::sprites);
  value(floor, alt::Effects::type) = omega_ride::floor_sprite;
  floor.set_animation("Default2");
  floor.force_frame(kFloorFrame);
  floor.move_to_back();
  Sprite& marker = new_sprite(f, type_id::ObstacleBox, 0, kFloorY, level_layer::collisions);
  marker.set_width(kFloorWidth);
  marker.set_height(kFloorHeight);
  value(marker, alt::ObstacleBox::wall_id) = omega_ride::floor_marker;
  value(marker, alt::ObstacleBox::home_x) = marker.exact_x;
  value(marker, alt::ObstacleBox::home_y) = marker.exact_y;
}

// A looped sound on a channel while the effects are on, at the effects volume.
void start_loop(GameFrame& f, int sound, sound_channel::SoundChannel channel, double frequency, double base_db) {
  if (effects_volume(f) > 0) play_tuned_channel(f, sound, channel, true, frequency, base_db);
}

// Both keys get the same value. Reaching 118 also makes the landing's falling test false, so the
// skip is not repeated.
void skip_fall(GameFrame& f) {
  set(f, CutsceneKey::cutscene_skip, kLanded);
  set(f, CutsceneKey::cutscene, kLanded);
}

void run_pit_landing(GameFrame& f) {
  FrameObject& box = protagonist(f);
  // Reads the scene clock anew on each call, so a skip made by the grounded test already rules out
  // the probe that follows.
  auto falling = [&] {
    const double c = get(f, CutsceneKey::cutscene);
    return c > kFallFrom && c < kLanded;
  };
  if (falling() && value(box, alt::Mother::air) == air_state::grounded) skip_fall(f);
  if (falling()) {
    // Looks for ground 8 units below by moving the player down, testing the overlap with solids
    // and moving back. The return move must happen whatever the result, or the player would sink
    // by 8 on each update.
    box.set_y(box.exact_y + kProbe);
    if (count_where(f, group_id::Solids, SelectionStart::select_all, [&](FrameObject& o) { return o.overlaps(box); }) > 0) {
      skip_fall(f);
    }
    box.set_y(box.exact_y - kProbe);
  }
  if (global_number(f, global_value::level_started) == 0 && get(f, Key::accept_pimbrel2) == 1) {
    for_each_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == 2; },
                   [](FrameObject& d) { d.set_y(kHiddenActorY); });
  }
  if (get(f, CutsceneKey::cutscene) < kScenesEnd) {
    FrameObject* tavik = first_of(f, type_id::Tavik);
    // Tavik may be absent. Until clock 900 his sitting animation is held at frame 9, since a later
    // frame is forced back.
    if (tavik != nullptr) {
      Sprite& t = sprite_of(*tavik);
      if (t.animation_is("Thump Sit") && t.get_frame() > kThumpHeldFrame) t.force_frame(kThumpHeldFrame);
    }
  }
  const double c = get(f, CutsceneKey::cutscene);
  // Both ends are excluded, and the jump lands beyond them: a clock of 272 becomes 340, so this
  // passes only once.
  if (get(f, Key::accept_pimbrel2) == 0 && c > kSeatedFrom && c < kSeatedUntil) {
    set(f, CutsceneKey::cutscene_skip, kSeatedSkip);
    set(f, CutsceneKey::cutscene, kSeatedSkip);
  }
  if (global_number(f, global_value::last_text_id) == kThumpText) {
    shake_view(f, 10);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
  }
}

void run_pit_scene_hooks(GameFrame& f) {
  // The landing belongs to the first scene. After the floor has risen the scene clock serves the
  // second one, and the same numbers there must not trigger these skips.
  if (get(f, Key::behave2) != as_number(FloorRise::risen)) run_pit_landing(f);
  // The keys "buum", "buum2" and "alarm" work as messages from the scenes: each is removed as it
  // is answered, so its effect starts once per insertion.
  if (has(f, Key::buum)) {
    remove(f, Key::buum);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.color = Color{kOpaque, kOpaque, kOpaque, p.color.a}; });
    start_loop(f, kRumbleSound, sound_channel::rumble, 0.8, -9);
  }
  if (has(f, Key::buum2)) {
    remove(f, Key::buum2);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { value(p, alt::BossPart::Omega::ring_angle) = -5; });
  }
  if (has(f, Key::alarm)) {
    remove(f, Key::alarm);
    start_loop(f, kAlarmSound, sound_channel::cave_rumble, 0.75, -4);
  }
  // "alarm2" and "alarm3" are counters and stand still while a pause menu page is open.
  const bool no_menu = global_number(f, global_value::pause_menu_code) == pause_page::none;
  if (has(f, Key::alarm2) && no_menu) {
    add(f, Key::alarm2, frame_units());
    if (get(f, Key::alarm2) >= 0) {
      // Taking off 50 instead of resetting keeps the overshoot, so the flashes stay evenly spaced:
      // a counter at 3 goes to -47 and the next flash comes 47 ticks later.
      add(f, Key::alarm2, -kFlashEvery);
      FrameObject* anchor = first_of(f, type_id::ViewAnchor);
      spawn_effect_call(f, "back", anchor->exact_x, anchor->exact_y,
                        "AnimFrame,23,Width,1280,Height,720,#Type,16,Filter,255,Opacity,40,#Opacity,40,#SubOpacity,90");
    }
  }
  if (has(f, Key::alarm3) && no_menu) {
    add(f, Key::alarm3, frame_units());
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { value(p, alt::BossPart::Omega::ring_angle) += dt() * kAlarmTurnRate; });
    // The key is both the counter and the switch, so removing it at 10 ends the turning.
    if (get(f, Key::alarm3) >= kAlarm3End) remove(f, Key::alarm3);
  }
}

}  // namespace

bool pit_once(GameFrame& f, PitState::Once event, bool holds) {
  // The memo is consulted only when the condition holds. An update without it leaves a gap in the
  // frame counter, which ends the run, so callers may also place the call inside a narrower test
  // and pass true.
  return holds && f.state<PitState>().once[static_cast<size_t>(event)].starts_run(f.frame_counter);
}

// Returns a reference, so callers move the floor by writing to it. With nothing selected it falls
// back to the first obstacle box, so at least one must exist, and the selection decides whether it
// is the floor marker.
double& pit_floor_y(GameFrame& f) {
  FrameObject* marker = first_selected(f.instances(type_id::ObstacleBox));
  return value(marker != nullptr ? *marker : *first_of(f, type_id::ObstacleBox), alt::ObstacleBox::home_y);
}

void pit_text_box(GameFrame& f, FrameObject& actor, double text, double dx, double dy) {
  Sprite& box = new_sprite(f, type_id::MenuElement, actor.exact_x + dx, actor.exact_y + dy, level_layer::text);
  value(box, alt::MenuElement::text_id) = text;
}

void run_mountain_room_43(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  // The checkpoint is written before the visit's key, so loading it replays the whole set-up. The
  // scene starts only on an update on which scenes can start, so the key never outlives it.
  if (global_number(f, global_value::level_started) == 0 && !has(f, Key::omega_controller) &&
      level_flag_on(f, level_flag::world)) {
    save_game_call(f, -1);
    insert(f, Key::omega_controller, 1);
    insert(f, Key::pitbat, 1);
    story.set_string_cached(HT_SLOT(), story_flag::party, "");
    insert(f, Key::make_controller, 0);
    load_cutscene_scripts_call2(f, "mountain_pit", "mountain_pit2");
    start_cutscene_call_flag(f, 1, 0);
    set_boat_ride_on(f, true);
    set_channel_locked(omega_ride::hum_channel, true);
    // The marker made here is the one that the "bossy" block below selects.
    create_pit_floor(f);
  }
  // The two keys are cut to whole numbers before the hooks run, because those compare them for
  // equality with 0 and 1: a value of 1.7 counts as 1.
  if (has(f, Key::accept_pimbrel2)) {
    set(f, Key::accept_pimbrel, trunc_i32(get(f, Key::accept_pimbrel)));
    set(f, Key::accept_pimbrel2, trunc_i32(get(f, Key::accept_pimbrel2)));
    run_pit_scene_hooks(f);
  }
  if (has(f, Key::bossy) && global_number(f, global_value::pause_menu_code) == pause_page::none) {
    // The whole sequence runs with only the floor marker selected, which pit_floor_y and the end
    // test of the climb both depend on. An open pause menu page skips it, so the clock stops too.
    with_kept(f, type_id::ObstacleBox, SelectionStart::select_all,
              [](FrameObject& o) { return value(o, alt::ObstacleBox::wall_id) == omega_ride::floor_marker; },
              [&](InstanceList&) { run_floor_rise_sequence(f); });
  }
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // Only ever tightens the limit: 1200 becomes 1010, while 900 stays. It is repeated on each
  // update, so a larger limit set in the meantime is cut again.
  if (value(scroll, alt::Scroll::bottom) > kCameraBottom) value(scroll, alt::Scroll::bottom) = kCameraBottom;
}
