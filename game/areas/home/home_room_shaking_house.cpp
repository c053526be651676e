// The village room "7+", the house that shakes: entering it plays the house's scene, three of its
// lines set the protagonist's pose, and through one stretch of the scene the house rumbles louder
// and louder. In the demo the room is the demo's end: entering it goes back to the title.

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/areas/home/home_story_rooms.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/channels.h"

namespace {

// The lines of the house's scene that set a pose, by their text id.
enum class HouseLine : int {
  turn_left = 1158,
  arms_crossed = 1159,
  look_down = 1163,
};

// The stretch of the scene's clock (in ticks) in which the house shakes.
enum class ShakeWindow : int {
  starts = 650,
  rumble_starts_by = 659,  // the looping rumble starts in the first update of 650 .. 659
  ends = 1299,
};

constexpr double kShakeStartDb = -45, kShakeTopDb = -5, kShakeRiseDbPerSecond = 20;
constexpr double kRepeatPeriod = 0.15;
constexpr double kRepeatPitch = 0.2;
constexpr int kLookDownHeldFrame = 3;
// The repeats go through the channel-sound group on the wall slide's channel; the loop on the
// locked channel.
constexpr auto kRepeatChannel = sound_channel::wall_slide;
constexpr auto kRumbleChannel = sound_channel::locked;

bool line_is(GameFrame& f, HouseLine line) {
  return global_number(f, global_value::last_text_id) == static_cast<int>(line);
}

void pose(GameFrame& f, const char* animation) {
  if (Sprite* s = as_sprite(first_of(f, type_id::Tavik))) {
    s->set_animation(animation);
    s->restart_animation();
  }
}

double attenuation(GameFrame& f) {
  Hashtable* settings = f.settings();
  return effects_attenuation_db(settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting3") : 0.0);
}

void rumble_house_sound(GameFrame& f, Hashtable& scene) {
  if (trunc_i32(scene.get_number_cached(HT_SLOT(), "shakesound")) > kShakeTopDb) {
    scene.set_double_cached(HT_SLOT(), "shakesound", kShakeTopDb);
  }
  const double level = scene.get_number_cached(HT_SLOT(), "shakesound");
  if (f.state<HomeStoryRoomsState>().house_repeat.due(f.total_time, kRepeatPeriod)) {
    play_channel_sound_call(f, sound_id::boom, kRepeatPitch, 0, level, kRepeatChannel);
  }
  set_channel_volume(kRumbleChannel, 2 * level + 10 - attenuation(f));
}

}  // namespace

void home_room_7_events(GameFrame& f) {
  const bool demo = global_number(f, global_value::demo_mode) == 1;
  if (home::room_starts(f) && demo) {
    global_number(f, global_value::restart_request) = 1;
    global_number(f, global_value::restart_param) = 0;
    f.pending_frame_index = kStartFrameIndex;
  }
  if (home::room_starts(f) && global_number(f, global_value::demo_mode) == 0) {
    load_cutscene_scripts_call(f, "gavrosh_house");
    start_cutscene_call(f, 1);
    f.params.count = 0;
    lock_player(f);
    if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "shakesound", kShakeStartDb);
  }
  if (Sprite* s = as_sprite(first_of(f, type_id::Tavik)); s != nullptr && s->animation_is("Look Down") &&
                                                           s->get_frame() > kLookDownHeldFrame) {
    s->force_frame(kLookDownHeldFrame);
  }
  FrameObject& box = *first_of(f, type_id::Mother);
  if (line_is(f, HouseLine::turn_left)) value(box, alt::Mother::direction) = -1;
  if (line_is(f, HouseLine::arms_crossed)) {
    value(box, alt::Mother::direction) = 1;
    pose(f, "Arms Crossed");
  }
  if (line_is(f, HouseLine::look_down)) pose(f, "Look Down");

  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const int clock = trunc_i32(get(f, CutsceneKey::cutscene));
  if (clock >= static_cast<int>(ShakeWindow::starts) && clock <= static_cast<int>(ShakeWindow::ends)) {
    scene->set_double_cached(HT_SLOT(), "shakesound",
                             scene->get_number_cached(HT_SLOT(), "shakesound") + kShakeRiseDbPerSecond * dt());
    rumble_house_sound(f, *scene);
  }
  if (clock >= static_cast<int>(ShakeWindow::starts) && clock <= static_cast<int>(ShakeWindow::rumble_starts_by) &&
      effects_volume(f) > 0 &&
      f.state<HomeStoryRoomsState>().house_rumble.starts_run(f.frame_counter)) {
    play_sound_by_index(sound_id::quake, kRumbleChannel, true);
    set_channel_volume(kRumbleChannel, scene->get_number_cached(HT_SLOT(), "shakesound") - attenuation(f));
    mark_channel(kRumbleChannel);
  }
}
