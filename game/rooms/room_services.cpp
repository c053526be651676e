// The rooms subsystem's services to the Level event list: the song request, the scratch and
// tremor keys, and the music volume steps.

#include <algorithm>

#include "game/frames/event_kit.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {


// The volume the music setting maps to.
constexpr double kDuckRatePerSecond = 8.0;
constexpr double kDuckDepthDb = 10.0;
constexpr double kMutedMusicDb = -85.0;
constexpr double kSettingRangeDb = 25.0;
constexpr double kFadeFloorDb = 35.0;

}  // namespace


// Least body: the request is marked handled. The full behaviour comes with the music system.
void update_song_request(GameFrame& f) {
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  if (anchor == nullptr || text(*anchor, alt::ViewAnchor::song_request).empty()) return;
  value(*anchor, alt::ViewAnchor::song_request_state) = 1.0;
}

void init_property_list_keys(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  scene->set_int_if_absent_cached(HT_SLOT(), "parameter", 0);
  scene->set_int_if_absent_cached(HT_SLOT(), "tokencount", 0);
  scene->set_int_if_absent_cached(HT_SLOT(), "switchcheck", 0);
  scene->set_int_if_absent_cached(HT_SLOT(), "variable", 0);
  scene->set_string_if_absent_cached(HT_SLOT(), "token1", std::string());
  scene->set_string_if_absent_cached(HT_SLOT(), "token2", std::string());
}

void init_tremor_keys(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || story->has_cached(HT_SLOT(), "tremors")) return;
  for (const char* key : {"tremors", "tremors_wait", "tremors_last", "tremors_count", "tremors_severity",
                          "tremors_particles", "tremors_prevent"}) {
    story->set_int_if_absent(key, 0);
  }
}

// Least body: the full behaviour comes with the rooms subsystem.
void text_trigger_group(GameFrame&) {}

// Least bodies: the full behaviour comes with the music system of the rooms subsystem.
void play_music_layers_body(GameFrame&) {}
void update_music_channels(GameFrame&) {}

void update_music_ducking(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const double step = kDuckRatePerSecond * game_manager().frame_time;
  double lowered = scene->get_number_cached(HT_SLOT(), "lower_volume2");
  if (lowered == 0.0) scene->set_int_cached(HT_SLOT(), "set_lower_volume", 1);
  const double request = scene->get_number_cached(HT_SLOT(), "lower_volume");
  if (request == 1.0) {
    lowered += step;
  } else if (request == 0.0 && lowered > 0.0) {
    lowered -= step;
    if (lowered <= 0.0) scene->set_int_cached(HT_SLOT(), "set_lower_volume", 1);
  }
  lowered = std::clamp(lowered, 0.0, 1.0);
  scene->set_double_cached(HT_SLOT(), "lower_volume2", lowered);

  Hashtable* settings = f.settings();
  const double music_step = settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting4") : 0.0;
  double base = scene->get_number_cached(HT_SLOT(), "base_volume2") - kDuckDepthDb * lowered -
                (1.0 - (music_step + 1.0) / 10.0) * kSettingRangeDb;
  if (music_step == 0.0) base = kMutedMusicDb;
  scene->set_double_cached(HT_SLOT(), "base_volume", base);
  if (scene->get_number_cached(HT_SLOT(), "set_lower_volume") == 1.0) {
    for (int c = sound_channel::first_music; c <= sound_channel::last_music; ++c) set_channel_volume(c, base);
    // An open menu of kind 3 keeps the playing song at the base volume too; the music table
    // names the playing song's channel (item (2, 2), 1-based).
    Array* music = f.first_data<Array>(type_id::MusicTable);
    if (music != nullptr && scene->has_cached(HT_SLOT(), "menu") && scene->get_number_cached(HT_SLOT(), "menu2") == 3.0) {
      set_channel_volume(trunc_i32(music->get2(2, 2).as_number()) - 1, base);
    }
  }
}

void apply_music_base_volume(GameFrame& f) {
  Array* music = f.first_data<Array>(type_id::MusicTable);
  Hashtable* scene = f.scene_variables();
  if (music == nullptr || scene == nullptr) return;
  if (music->get2(3, 6).as_number() == 0.0) music->set_double2(3, 5, 0.0);
  if (music->get2(3, 5).as_number() < 0.0) {
    music->set_double2(3, 5, 0.0);
    music->set_double2(3, 6, 0.0);
  }
  const double base = scene->get_number_cached(HT_SLOT(), "base_volume");
  const int channel = trunc_i32(music->get2(2, 2).as_number()) - 1;
  set_channel_volume(channel, base - (base + kFadeFloorDb) * music->get2(3, 5).as_number());
}
