/*
 * Turns event parameters and the player's settings into operations on the audio system's channels.
 * The sound bodies look at the scene's effects volume, start the sound, then set its frequency,
 * its volume less the settings' attenuation, and a pan worked out from the view's left border,
 * width and zoom. The gated wrappers near the end decide whether a body runs and give it the
 * shared audio system, or pass music requests on to the kit hooks. Locking the music changes only
 * a key that already exists, and the folder scan creates that key.
 */
#include "game/kit/event_sounds.h"

#include <algorithm>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/kit_hooks.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/files.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/bosses.h"

namespace {

// The fixed sound's pitch and volume.
constexpr float kFixedSoundFrequency = 0.2f;
constexpr float kFixedSoundVolume = -4.0f;
constexpr double kPixelsPerPanDecibel = 22.0;
// The extension with its dot that music file names end with.
constexpr size_t kMusicExtensionLength = 4;
// The music table's cell that records that the folder has been scanned.
constexpr int kScannedCellX = 4;
constexpr int kScannedCellY = 4;
constexpr int kMusicNameColumn = 1;

bool effects_audible(GameFrame& f) { return effects_volume(f) > 0; }

// Without a settings table the step reads as 0, which gives the strongest attenuation of the
// normal range, 27 dB, and not full volume.
float attenuation(GameFrame& f) {
  Hashtable* settings = f.settings();
  return effects_attenuation_db(settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting3")
                                                    : 0.0);
}

// The left reference of the view for panning: the right edge of the left view border.
int view_left_reference(GameFrame& f) {
  FrameObject* edge = first_of(f, type_id::ViewEdgeLeft);
  return edge != nullptr ? edge->get_box_edge(BoxEdge::right) : 0;
}

// An x of exactly 0 stands for "no pan", and a zoom of 0 is refused because sound_pan_db divides
// by it.
bool pans(GameFrame& f, double x) { return x != 0.0 && global_number(f, global_value::view_zoom) != 0.0; }

float pan_for(GameFrame& f, double x) {
  return sound_pan_db(x, view_left_reference(f), global_number(f, global_value::view_width),
                      global_number(f, global_value::view_zoom));
}

bool valid_channel_index(int c) { return c >= 0 && c < kChannelCount; }

}  // namespace

double effects_volume(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr ? scene->get_number_cached(HT_SLOT(), "basefx_vol") : 0;
}

float effects_attenuation_db(double setting3) {
  // The addition happens in double and is narrowed once. Step 5 gives 6, then 1 - 0.6f, then
  // 11.999999 and not 12, so moving the casts changes results that are compared exactly.
  const float steps = static_cast<float>(setting3 + 1.0);
  return (1.0f - steps / 10.0f) * 30.0f;
}

float sound_pan_db(double x, int view_left, double view_width, double view_zoom) {
  const float half_width = static_cast<float>(view_width) * 0.5f;
  // With x 700, left edge 20, width 1280 and zoom 2, the offset is 700 - 20 - 640 = 40 pixels, and
  // 40 / 22 / 2 gives about 0.91 dB to the right.
  const float offset = static_cast<float>(x - view_left - static_cast<double>(half_width));
  return offset / static_cast<float>(kPixelsPerPanDecibel) / static_cast<float>(view_zoom);
}

void play_sound_body(GameFrame& f, AudioSystem& audio) {
  const double x = param(f, 3);
  bool played_nothing = false;
  if (effects_audible(f)) {
    play_sound_by_index_marked(audio, trunc_i32(param(f, 1)), kAnyFreeChannel, false);
    // A play that found no channel (all locked, or no such sound) leaves last_free_channel at an
    // earlier play's channel; setting that one would change a sound someone else started.
    played_nothing = audio.last_played_channel == nullptr;
    if (!played_nothing) {
      // last_free_channel counts from 1, while the channel operations take indices from 0.
      const int c = audio.last_free_channel - 1;
      set_channel_frequency(audio, c, param(f, 2));
      set_channel_volume(audio, c, param(f, 4) - static_cast<double>(attenuation(f)));
    }
  }
  if (!played_nothing && pans(f, x)) set_channel_pan(audio, audio.last_free_channel - 1, pan_for(f, x));
  // Cleared on every path, also when the effects are muted or no channel was free.
  global_number(f, global_value::scratch_y) = 0.0;
}

void play_channel_sound_body(GameFrame& f, AudioSystem& audio) {
  // Truncation comes before the range check, so 12.9 names channel 12, index 11.
  const int32_t number = trunc_i32(param(f, 5));
  // Channel numbers are 1-based here; 0 (or garbage) names no channel, and must not fall through
  // to "any free channel", which is what index -1 means to the channel operations.
  const int c = number >= 1 && number <= kChannelCount ? number - 1 : -1;
  if (valid_channel_index(c)) {
    const double x = param(f, 3);
    if (effects_audible(f)) {
      play_sound_by_index(audio, trunc_i32(param(f, 1)), c, false);
      set_channel_frequency(audio, c, param(f, 2));
      set_channel_volume(audio, c, param(f, 4) - static_cast<double>(attenuation(f)));
    }
    // Pan and mark stand outside the volume check: with muted effects the named channel is still
    // panned and marked, although nothing starts on it.
    if (pans(f, x)) set_channel_pan(audio, c, pan_for(f, x));
    mark_channel(audio, c);
  }
  global_number(f, global_value::scratch_y) = 0.0;
}

// Muted effects return before the mark, unlike in play_channel_sound_body. The volume is summed in
// single precision here, where the parameter-driven bodies subtract in double.
void play_locked_channel_sound(GameFrame& f, AudioSystem& audio, sound_id::SoundId sound, float frequency, float volume_db) {
  if (!effects_audible(f)) return;
  play_sound_by_index(audio, sound, sound_channel::locked, false);
  mark_channel(audio, sound_channel::locked);
  set_channel_frequency(audio, sound_channel::locked, frequency);
  set_channel_volume(audio, sound_channel::locked, volume_db - attenuation(f));
}

void play_fixed_sound_29(GameFrame& f, AudioSystem& audio) {
  play_locked_channel_sound(f, audio, sound_id::boom, kFixedSoundFrequency, kFixedSoundVolume);
}

void play_fixed_sound_29(GameFrame& f) { play_fixed_sound_29(f, audio_system()); }

void pan_channel48_to_point(GameFrame& f, AudioSystem& audio) {
  // The guard must exist before the narrowing below: it starts from the caller's selection and
  // puts it back on return, so callers keep the parts they had selected.
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  InstanceList& parts = f.instances(type_id::BossPart);
  const int kept = keep_selected(parts, [](FrameObject& o) { return value(o, alt::BossPart::part_id) == 0.0; });
  // A zoom of 0 has no meaningful pan (the division gives an infinity); leave the channel.
  if (kept == 0 || global_number(f, global_value::view_zoom) == 0.0) return;
  FrameObject* part = first_selected(parts);
  // Unlike the sound bodies, this doesn't go through pans(), so a part standing at x 0 is panned
  // like one anywhere else.
  set_channel_pan(audio, sound_channel::boss_pan, pan_for(f, part->exact_x));
}

void pan_channel48_to_point(GameFrame& f) { pan_channel48_to_point(f, audio_system()); }

void scan_music_folder_body(GameFrame& f, AudioSystem& audio, const std::string& app_folder) {
  // A reference to the global itself: it serves as the row number during the scan and holds the
  // number of listed entries afterwards.
  double& counter = global_number(f, global_value::scratch_counter);
  counter = 0.0;
  auto* table = static_cast<Array*>(first_of(f, type_id::MusicTable));
  // Set before the folder is read, so an empty folder also counts as scanned.
  if (table != nullptr) table->set_int2(kScannedCellX, kScannedCellY, 1);
  // A locked channel is passed over when a sound asks for any free one, which keeps effects off
  // the music channels.
  for (int c = sound_channel::first_music; c <= sound_channel::last_music; ++c) set_channel_locked(audio, c, true);

  // The presence of "bgm_channel" stands for the whole set, so a later scan skips the loop. On the
  // first pass, keys that already exist keep their values.
  if (Hashtable* story = f.story_flags(); story != nullptr && !story->has_cached(HT_SLOT(), "bgm_channel")) {
    for (const char* key : {"bgm_channel", "bgm_freq", "bgm_1", "bgm_2", "bgm_3", "bgm_4", "bgm_lock"}) {
      story->set_int_if_absent(key, 0);
    }
  }

  std::vector<DirectoryEntry> entries;
  // The folder is joined by plain concatenation, so app_folder has to end with a separator.
  list_directory(app_folder + "data\\music\\", [&](const DirectoryEntry& e) { entries.push_back(e); });
  sort_directory_entries(entries);
  for (const DirectoryEntry& entry : entries) {
    // Raised before use, so the first name lands in row 1. Entries are counted even when there is
    // no table to fill.
    counter += 1.0;
    const std::string& name = entry.name;
    // Cuts four characters without looking for a dot: "a.ogg" becomes "a". A shorter name such as
    // "xy" becomes empty but still takes its row.
    const std::string shown =
        name.size() >= kMusicExtensionLength ? name.substr(0, name.size() - kMusicExtensionLength) : std::string();
    if (table != nullptr) table->set_string2(kMusicNameColumn, trunc_i32(counter), shown);
  }
}

// --- the function groups ---

namespace {

bool general_groups_on(const GameFrame& f) { return level_flag_on(f, level_flag::function_groups_active); }

// Both conditions are needed, and the global must equal exactly 1; another nonzero value keeps
// music requests out.
bool music_allowed(GameFrame& f) {
  return global_number(f, global_value::music_enabled) == 1.0 &&
         level_flag_on(f, level_flag::music_groups_active);
}

}  // namespace

void play_sound(GameFrame& f) {
  if (general_groups_on(f)) play_sound_body(f, audio_system());
}

void play_channel_sound(GameFrame& f) {
  if (general_groups_on(f)) play_channel_sound_body(f, audio_system());
}

// The start variants take their gate from the frame's group flags, not from the level flag that
// general_groups_on reads.
void play_sound_start(GameFrame& f) {
  run_gated(f, f.group_flags.start_function_groups_active, [](GameFrame& g) { play_sound_body(g, audio_system()); });
}

void play_channel_sound_start(GameFrame& f) {
  run_gated(f, f.group_flags.start_function_groups_active,
            [](GameFrame& g) { play_channel_sound_body(g, audio_system()); });
}

void change_music(GameFrame& f) {
  if (music_allowed(f)) kit_hooks().change_music_body(f);
}

void restart_music_slot(GameFrame& f) {
  if (!music_allowed(f)) return;
  Hashtable* scene = f.scene_variables();
  // Presence alone blocks the restart, whatever value the key holds. A missing scene table doesn't
  // block it.
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "preventmusic")) return;
  kit_hooks().restart_music_slot_body(f);
}

void lock_bgm(GameFrame& f) {
  if (!general_groups_on(f)) return;
  // The cached set doesn't create a key, so this has no effect until "bgm_lock" exists.
  if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), "bgm_lock", 1);
}

void unlock_bgm(GameFrame& f) {
  if (!general_groups_on(f)) return;
  if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), "bgm_lock", 0);
}

void scan_music_folder(GameFrame& f) {
  if (general_groups_on(f)) scan_music_folder_body(f, audio_system(), app_path());
}

void scan_music_folder_start(GameFrame& f) {
  run_gated(f, f.group_flags.start_function_groups_active,
            [](GameFrame& g) { scan_music_folder_body(g, audio_system(), app_path()); });
}
