// The music layers: songs load on the five music channels, a request fades the audible channel
// out and the requested one in, and the music ducks under menus and follows the volume setting.
// The state lives in the music table (MusicTable) and a few scene keys; both frames run these
// bodies.
//
// Music table cells (x = column, y = row):
//   (1, s)  the sound-bank name of song s
//   (2, 1)  m: the next main-layer song loads on channel 58 + m (the audible main one is 59 - m)
//   (2, 2)  the audible channel + 1, 0 for none
//   (2, 3)  the main layer's song; (2, 4) .. (2, 6) the songs of layers 2 to 4
//   (3, 1)  the pending request: 0 none, -1 silence, 1 the main layer, 2 .. 4 layers 2 to 4
//   (3, 2)  the requested channel's frequency
//   (3, 3), (3, 4)  the fade-out level (1 down to 0) and its speed per second
//   (3, 5), (3, 6)  the fade-in level (1 down to 0) and its speed per second

#include <algorithm>

#include "game/kit/event_kit.h"
#include "game/kit/kit_hooks.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "game/rooms/sound_channels.h"
#include "game/title/title_keys.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"

namespace {

constexpr int kNamesColumn = 1;
constexpr int kStateColumn = 2;
constexpr int kNextMainRow = 1, kAudibleRow = 2, kMainSongRow = 3;  // layers 2..4 follow row 3
constexpr int kRequestColumn = 3;
constexpr int kRequestRow = 1, kFrequencyRow = 2, kFadeOutRow = 3, kFadeOutSpeedRow = 4, kFadeInRow = 5,
              kFadeInSpeedRow = 6;

constexpr double kSilence = -1;
// The main layer's two channels take turns: 58 and 59. Layers 2 to 4 sit on 60 to 62, so layer r
// is channel 58 + r, and the table's audible mark (channel + 1) is 59 + r.
constexpr int kMainChannelBase = sound_channel::first_music;
constexpr int kLayerMarkBase = sound_channel::first_music + 1;

constexpr double kDuckRatePerSecond = 8.0;
constexpr double kDuckDepthDb = 10.0;
constexpr double kMutedMusicDb = -85.0;
constexpr float kSettingRangeDb = 25.0f;   // a volume step of 0 takes 22.5 dB off
constexpr double kFadeOutFloorDb = 45.0;   // a fade-out ends at -45 dB
constexpr double kFadeInFloorDb = 35.0;    // a fade-in starts at -35 dB

double cell(const Array& music, int x, int y) { return music.get2(x, y).as_number(); }
void set_cell(Array& music, int x, int y, double v) { music.set_double2(x, y, v); }

// The audible channel of the table (its mark minus one).
int audible_channel(const Array& music) { return trunc_i32(cell(music, kStateColumn, kAudibleRow) - 1); }

// The audible mark of a request: the main layer's audible channel, or the layer's channel.
double request_mark(const Array& music, double request) {
  if (request == kSilence) return 0;
  if (request == 1) return 60 - cell(music, kStateColumn, kNextMainRow);
  return kLayerMarkBase + request;
}

// The scene key a music body counts or answers in; made when a frame has not made it yet.
void set_music_var(Hashtable& scene, int v) {
  scene.set_int_if_absent_cached(HT_SLOT(), "music_var", 0);
  scene.set_int_cached(HT_SLOT(), "music_var", v);
}

}  // namespace

// A volume step of the settings (0 .. 9) as decibels taken off, in single precision as the game
// computes it: step 9 takes nothing off.
double volume_step_cut(double step) {
  const float factor = 1.0f - (static_cast<float>(step) + 1.0f) / 10.0f;
  return static_cast<double>(factor * kSettingRangeDb);
}

void change_music_body(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Array* music = f.first_data<Array>(type_id::MusicTable);
  if (scene == nullptr || music == nullptr || scene->has_cached(HT_SLOT(), "preventmusic")) return;
  const double request = param(f, 1), frequency = param(f, 2), fade_out = param(f, 3), fade_in = param(f, 4);
  const double audible = cell(*music, kStateColumn, kAudibleRow);
  const bool already = (request == 1 && audible == 60 - cell(*music, kStateColumn, kNextMainRow)) ||
                       (request > 1 && audible == request + kLayerMarkBase);
  set_music_var(*scene, already ? 1 : 0);
  if (already) return;
  set_cell(*music, kRequestColumn, kRequestRow, request == 0 ? kSilence : request);
  set_cell(*music, kRequestColumn, kFrequencyRow, frequency);
  set_cell(*music, kRequestColumn, kFadeOutSpeedRow, 0);
  set_cell(*music, kRequestColumn, kFadeInRow, 0);
  if (fade_out > 0) {
    set_cell(*music, kRequestColumn, kFadeOutSpeedRow, fade_out);
    // A fade-out already under way goes on from where it is.
    if (cell(*music, kRequestColumn, kFadeOutRow) == 0) set_cell(*music, kRequestColumn, kFadeOutRow, 1);
  }
  if (fade_in > 0) {
    set_cell(*music, kRequestColumn, kFadeInSpeedRow, fade_in);
    set_cell(*music, kRequestColumn, kFadeInRow, 1);
  }
}

void update_music_channels(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  Array* music = f.first_data<Array>(type_id::MusicTable);
  if (scene == nullptr || story == nullptr || music == nullptr) return;
  SoundChannels& channels = sound_channels(f);
  const double base = scene->get_number_cached(HT_SLOT(), "base_volume");

  if (cell(*music, kRequestColumn, kFadeOutSpeedRow) == 0) set_cell(*music, kRequestColumn, kFadeOutRow, 0);
  double level = cell(*music, kRequestColumn, kFadeOutRow);
  if (level > 0) {
    level -= cell(*music, kRequestColumn, kFadeOutSpeedRow) * dt();
    set_cell(*music, kRequestColumn, kFadeOutRow, level);
    if (level < 0) {
      set_cell(*music, kRequestColumn, kFadeOutRow, 0);
      set_cell(*music, kRequestColumn, kFadeOutSpeedRow, 0);
    }
    channels.volume(audible_channel(*music),
                    (base + kFadeOutFloorDb) * cell(*music, kRequestColumn, kFadeOutRow) - kFadeOutFloorDb);
  }

  const double request = cell(*music, kRequestColumn, kRequestRow);
  const double frequency = cell(*music, kRequestColumn, kFrequencyRow);
  story->set_double_cached(HT_SLOT(), "bgm_channel", request_mark(*music, request));
  story->set_double_cached(HT_SLOT(), "bgm_freq", request == kSilence ? 1 : frequency);

  if (cell(*music, kRequestColumn, kFadeOutRow) != 0) return;
  set_cell(*music, kStateColumn, kAudibleRow, request_mark(*music, request));
  for (int c = sound_channel::first_music; c <= sound_channel::last_music; ++c) channels.pause(c);
  // A silence request stays: every pass pauses the five channels again until another replaces it.
  if (request < 1) return;
  set_cell(*music, kRequestColumn, kRequestRow, 0);
  const int c = audible_channel(*music);
  channels.volume(c, base);
  channels.frequency(c, frequency);
  channels.mark(c);
  story->set_double_cached(HT_SLOT(), "bgm_channel", cell(*music, kStateColumn, kAudibleRow));
  story->set_double_cached(HT_SLOT(), "bgm_freq", frequency);
}

void apply_music_base_volume(GameFrame& f) {
  Array* music = f.first_data<Array>(type_id::MusicTable);
  Hashtable* scene = f.scene_variables();
  if (music == nullptr || scene == nullptr) return;
  if (cell(*music, kRequestColumn, kFadeInSpeedRow) == 0) set_cell(*music, kRequestColumn, kFadeInRow, 0);
  if (cell(*music, kRequestColumn, kFadeInRow) < 0) {
    set_cell(*music, kRequestColumn, kFadeInRow, 0);
    set_cell(*music, kRequestColumn, kFadeInSpeedRow, 0);
  }
  const double base = scene->get_number_cached(HT_SLOT(), "base_volume");
  sound_channels(f).volume(audible_channel(*music),
                           base - (base + kFadeInFloorDb) * cell(*music, kRequestColumn, kFadeInRow));
}

void update_music_ducking(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* settings = f.settings();
  if (scene == nullptr || settings == nullptr) return;
  double lowered = scene->get_number_cached(HT_SLOT(), "lower_volume2");
  if (lowered != 0.0) scene->set_int_cached(HT_SLOT(), "set_lower_volume", 1);
  const double request = scene->get_number_cached(HT_SLOT(), "lower_volume");
  if (request == 1.0) lowered += dt() * kDuckRatePerSecond;
  if (request == 0.0 && lowered > 0.0) {
    lowered -= dt() * kDuckRatePerSecond;
    if (lowered <= 0.0) scene->set_int_cached(HT_SLOT(), "set_lower_volume", 1);
  }
  lowered = std::clamp(lowered, 0.0, 1.0);
  scene->set_double_cached(HT_SLOT(), "lower_volume2", lowered);

  const double step = settings->get_number_cached(HT_SLOT(), "setting4");
  double base = scene->get_number_cached(HT_SLOT(), "base_volume2") - lowered * kDuckDepthDb;
  base -= volume_step_cut(step);
  if (settings->has_cached(HT_SLOT(), "setting4") && step == 0.0) base = kMutedMusicDb;
  scene->set_double_cached(HT_SLOT(), "base_volume", base);

  SoundChannels& channels = sound_channels(f);
  if (scene->get_number_cached(HT_SLOT(), "set_lower_volume") == 1.0) {
    for (int c = sound_channel::first_music; c <= sound_channel::last_music; ++c) channels.volume(c, base);
  }
  // An open menu of kind 3 keeps the audible song at the base volume too.
  Array* music = f.first_data<Array>(type_id::MusicTable);
  if (music != nullptr && scene->has_cached(HT_SLOT(), "menu") && get(f, TitleKey::menu2) == 3.0) {
    channels.volume(audible_channel(*music), base);
  }
}

void play_music_layers_body(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  Array* music = f.first_data<Array>(type_id::MusicTable);
  if (scene == nullptr || story == nullptr || music == nullptr) return;
  scene->set_int_if_absent_cached(HT_SLOT(), "music_var", 0);
  for (int pass = 0; pass < 4; ++pass) {
    scene->add_int_cached(HT_SLOT(), "music_var", 1);
    const int layer = trunc_i32(scene->get_number_cached(HT_SLOT(), "music_var"));
    const int song = trunc_i32(param(f, layer));
    if (song <= 0) continue;
    const std::string& name = music->get2(kNamesColumn, song).text_or_empty();
    if (layer == 1) {
      if (song == cell(*music, kStateColumn, kMainSongRow)) continue;
      const int next = trunc_i32(cell(*music, kStateColumn, kNextMainRow));
      sound_channels(f).play_looping(name, kMainChannelBase + next);
      set_cell(*music, kStateColumn, kMainSongRow, song);
      story->set_double_cached(HT_SLOT(), "bgm_1", song);
      set_cell(*music, kStateColumn, kNextMainRow, 1 - next);
    } else {
      if (song == cell(*music, kStateColumn, kMainSongRow + layer - 1)) continue;
      sound_channels(f).play_looping(name, kMainChannelBase + layer);
      set_cell(*music, kStateColumn, kMainSongRow + layer - 1, song);
      static const char* const kLayerKeys[] = {"", "", "bgm_2", "bgm_3", "bgm_4"};
      if (layer <= 4) story->set_value(kLayerKeys[layer], music->get2(kNamesColumn, song));
    }
  }
}

void restart_music_slot_body(GameFrame& f) {
  Array* music = f.first_data<Array>(type_id::MusicTable);
  if (music == nullptr) return;
  const double slot = param(f, 1);
  const double audible = cell(*music, kStateColumn, kAudibleRow);
  if (slot == 1) {
    const int song = trunc_i32(cell(*music, kStateColumn, kMainSongRow));
    const int channel = trunc_i32(59 - cell(*music, kStateColumn, kNextMainRow));
    sound_channels(f).play_looping(music->get2(kNamesColumn, song).text_or_empty(), channel);
    if (audible >= 59 && audible <= 60) set_cell(*music, kStateColumn, kAudibleRow, 0);
  } else if (slot > 1) {
    const int layer = trunc_i32(slot);
    // A layer from a scene file can be any int; rows and channels past the table's play nothing.
    const int song = trunc_i32(cell(*music, kStateColumn, saturate_i32(int64_t{kMainSongRow} + layer - 1)));
    sound_channels(f).play_looping(music->get2(kNamesColumn, song).text_or_empty(),
                                   saturate_i32(int64_t{kMainChannelBase} + layer));
    // Clearing the mark makes the next request for this layer count as a change.
    if (audible - 59 == slot) set_cell(*music, kStateColumn, kAudibleRow, 0);
  }
}

// The kit's music-request groups (game/kit/event_sounds.cpp) gate these bodies.
[[maybe_unused]] const bool kMusicHooked =
    (kit_hooks().change_music_body = change_music_body, kit_hooks().restart_music_slot_body = restart_music_slot_body,
     true);
