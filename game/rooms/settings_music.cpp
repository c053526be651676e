/*
 * Runs the per-pass upkeep of music and settings on keys shared through the scene, settings and
 * story tables. The music side creates missing keys first, then ducks, then either updates the
 * channels of a playing song or fades the base volume. The settings side turns a request key into
 * one checkpoint save, forces a mini-map rebuild when the icons change and copies the effects
 * volume. Defaults are written only where a key is absent, so a player's stored choice survives.
 */
#include "game/rooms/settings_music.h"

#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

namespace {

// MusicTable cells: (4, 4) 1 once the folder is scanned; (3, 1) non-zero while a song plays;
// (3, 5) a fading base volume and (3, 6) its fade speed per second.
constexpr int kPlayingX = 3, kPlayingY = 1;
constexpr int kFadeX = 3, kFadeY = 5;
constexpr int kFadeSpeedX = 3, kFadeSpeedY = 6;

constexpr int kDefaultVolumeStep = 9;  // volume settings run 0 .. 9
// The location's cell (its Value 0) and the cell the camera handled last (value 7): two values
// that cannot be real cells make the camera see a change and rebuild the mini-map.
constexpr double kForcedCell = 1000;
constexpr double kForcedHandledCell = 1001;

}  // namespace

// Needs the music table and all three key tables; if one is absent the whole pass is skipped and
// nothing is half set up.
void music_group(GameFrame& f) {
  if (!level_flag_on(f, level_flag::music_groups_active)) return;
  Array* music = f.first_data<Array>(type_id::MusicTable);
  Hashtable* scene = f.scene_variables();
  Hashtable* settings = f.settings();
  Hashtable* story = f.story_flags();
  if (music == nullptr || scene == nullptr || settings == nullptr || story == nullptr) return;

  if (music->get2(kMusicScannedColumn, kMusicScannedRow).as_number() == 0.0) {
    f.params.count = 0;
    scan_music_folder(f);
  }
  if (!settings->has_cached(HT_SLOT(), "last_song")) {
    story->set_string_if_absent_cached(HT_SLOT(), "last_song", std::string());
    story->set_int_if_absent_cached(HT_SLOT(), "lock_song", 0);
  }
  music_volumes_and_channels(f, *music, *scene, *settings);
}

void music_volumes_and_channels(GameFrame& f, Array& music, Hashtable& scene, Hashtable& settings) {
  settings.set_int_if_absent_cached(HT_SLOT(), "setting4", kDefaultVolumeStep);
  // "base_volume" stands for the whole set: while it exists, the other four keys are not looked
  // at.
  if (!scene.has_cached(HT_SLOT(), "base_volume")) {
    scene.set_int_if_absent_cached(HT_SLOT(), "base_volume", -1);
    scene.set_int_if_absent_cached(HT_SLOT(), "base_volume2", -1);
    scene.set_int_if_absent_cached(HT_SLOT(), "lower_volume", 0);
    scene.set_int_if_absent_cached(HT_SLOT(), "lower_volume2", 0);
    scene.set_int_if_absent_cached(HT_SLOT(), "set_lower_volume", 0);
  }
  scene.set_int_if_absent_cached(HT_SLOT(), "music_var", 0);

  update_music_ducking(f);
  // Read once, after the ducking. If the channel update ends the song, the fade below starts on
  // the next pass at the earliest.
  const bool playing = music.get2(kPlayingX, kPlayingY).as_number() != 0.0;
  if (playing) update_music_channels(f);
  if (!playing && music.get2(kFadeX, kFadeY).as_number() > 0.0) {
    // Scaling by the frame time keeps the fade's length independent of the frame rate: at speed 5
    // and a frame of 0.02, a base of 10 drops to 9.9. The last step may end at or below zero; it
    // is still applied, and the condition above then stops the fade.
    music.set_double2(kFadeX, kFadeY, music.get2(kFadeX, kFadeY).as_number() -
                                          music.get2(kFadeSpeedX, kFadeSpeedY).as_number() * game_manager().frame_time);
    apply_music_base_volume(f);
  }
}

void settings_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* settings = f.settings();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || settings == nullptr || story == nullptr) return;

  if (scene->has_cached(HT_SLOT(), "make_checkpoint")) {
    // The key's presence is the request and its value is not read. Removing it keeps the next pass
    // from saving again, and doing so before the save keeps the request out of the way while the
    // save runs.
    scene->remove("make_checkpoint");
    save_game_call(f, -1.0);
  }
  const std::string& icons = story->get_string_cached(HT_SLOT(), "map_icons");
  // "map_icons2" holds the icons last handled, so the rebuild is forced once per change and not on
  // every pass.
  if (scene->get_string_cached(HT_SLOT(), "map_icons2") != icons) {
    scene->set_string_if_absent_cached(HT_SLOT(), "map_icons2", icons);
    scene->set_string_cached(HT_SLOT(), "map_icons2", icons);
    FrameObject& location = *first_of(f, type_id::LocationObject);
    cell(location, alt::LocationObject::current_cell) = Value(kForcedCell);
    value(location, alt::LocationObject::last_cell) = kForcedHandledCell;
  }
  copy_effects_volume(*scene, *settings);
}

void copy_effects_volume(Hashtable& scene, Hashtable& settings) {
  scene.set_int_if_absent_cached(HT_SLOT(), "basefx_vol", kDefaultVolumeStep);
  settings.set_int_if_absent_cached(HT_SLOT(), "setting3", kDefaultVolumeStep);
  // Runs on every call, so a changed setting reaches the scene key in the same pass; the default
  // of 9 two lines up lasts only until here.
  scene.set_double_cached(HT_SLOT(), "basefx_vol", settings.get_number_cached(HT_SLOT(), "setting3"));
}

// The presence of "preventmusic" blocks the layers whatever its value. A blocked pass returns
// before "music_var" is reset, so that key then keeps its last value.
void play_music_layers(GameFrame& f) {
  if (global_number(f, global_value::music_enabled) != 1.0 || !level_flag_on(f, level_flag::music_groups_active)) return;
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || scene->has_cached(HT_SLOT(), "preventmusic")) return;
  if (scene->has_cached(HT_SLOT(), "music_var")) scene->set_int_cached(HT_SLOT(), "music_var", 0);
  play_music_layers_body(f);
}
