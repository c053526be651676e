// The title's music: its stubs of the music function groups (the Level's bodies behind the title's
// own bytes), the title song a third of a second after it is asked for, the music group, and the
// title's call wrappers of its function groups.

#include "game/areas/extra/extra.h"
#include "game/kit/function_groups.h"
#include "game/rooms/settings_music.h"
#include "game/rooms/rooms.h"
#include "game/kit/event_sounds.h"
#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/scene/array_object.h"

namespace {

// "playthedamnmusic" counts ticks; the song starts a third of a second after the request.
constexpr double kTitleMusicDelay = 20;
// The same song number that title_panels_slide_in passes on when the lower panels start their
// slide.
constexpr int kTitleSong = 3;
constexpr int kTitleMusicSlot = 3;
constexpr int kTitleLayerA = 61;
constexpr int kTitleLayerB = 62;

// The setting must equal 1 exactly, and the music groups must be switched on. The three music
// stubs below ask this first, so a request made while either fails is dropped, not queued.
bool title_music_allowed(GameFrame& f) {
  return global_number(f, global_value::music_enabled) == 1 && f.group_flags.start_music_groups_active != 0;
}

// The key's presence alone blocks the music; its value is not read, so storing 0 under it still
// blocks.
bool music_prevented(GameFrame& f) { return scene_table(f).has_cached(HT_SLOT(), "preventmusic"); }

}  // namespace

// Unlike the other two stubs, this one does not look at "preventmusic", so a song change still
// goes through while that key exists.
void change_music_start(GameFrame& f) {
  if (title_music_allowed(f)) change_music_body(f);
}

void restart_music_slot_start(GameFrame& f) {
  if (title_music_allowed(f) && !music_prevented(f)) restart_music_slot_body(f);
}

void play_music_layers_start(GameFrame& f) {
  if (!title_music_allowed(f) || music_prevented(f)) return;
  // Cleared before the body runs, and only once both gates have passed, so a refused call leaves
  // the old value in place.
  scene_table(f).set_int_cached(HT_SLOT(), "music_var", 0);
  play_music_layers_body(f);
}

void start_title_music(GameFrame& f) {
  // This function does not advance the count. At 19 it returns, and from 20 on it goes ahead.
  if (!(get(f, TitleKey::playthedamnmusic) >= kTitleMusicDelay)) return;
  // Using up the request here makes the start happen once; with the key left in place, the three
  // calls would repeat on later passes.
  remove(f, TitleKey::playthedamnmusic);
  // The calls go through the stubs, so each gate is tested again. The last argument is the number
  // of parameters handed over.
  numbers_call(f, play_music_layers_start, {}, {0, kTitleLayerA, kTitleLayerB, 0}, 4);
  numbers_call(f, restart_music_slot_start, {}, {kTitleMusicSlot}, 1);
  numbers_call(f, change_music_start, {}, {kTitleSong, 1, 0, 0}, 4);
}

void start_music_group(GameFrame& f) {
  Array* music = f.first_data<Array>(type_id::MusicTable);
  Hashtable* story = f.story_flags();
  if (music == nullptr || story == nullptr) return;
  // A zero in this cell means the folder still has to be scanned. The scan takes no parameters,
  // hence the count of 0 before it.
  if (music->get2(kMusicScannedColumn, kMusicScannedRow).as_number() == 0.0) {
    f.params.count = 0;
    scan_music_folder_start(f);
  }
  // Set only if absent, so running the group again keeps a song name or lock already stored.
  story->set_string_if_absent_cached(HT_SLOT(), "last_song", std::string());
  story->set_int_if_absent_cached(HT_SLOT(), "lock_song", 0);
  Hashtable* scene = f.scene_variables();
  Hashtable* settings = f.settings();
  // Missing scene variables or settings skip just this step; the scan and the two defaults above
  // have already been done.
  if (scene != nullptr && settings != nullptr) music_volumes_and_channels(f, *music, *scene, *settings);
}

// --- call wrappers ---

void play_sound_start_call(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                           StartSavedLists saved) {
  // The list has five values but the count is 4. The channel version below counts 5, with the
  // channel number in the fifth place.
  numbers_call(f, play_sound_start, saved, {static_cast<double>(sound), frequency, x, volume, 0}, 4);
}

void play_channel_sound_start_call(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                                   sound_channel::SoundChannel channel, StartSavedLists saved) {
  numbers_call(f, play_channel_sound_start, saved,
               {static_cast<double>(sound), frequency, x, volume, static_cast<double>(sound_channel::number(channel))}, 5);
}

void change_music_start_call(GameFrame& f, double p1, double p2, double p3, double p4, StartSavedLists saved) {
  numbers_call(f, change_music_start, saved, {p1, p2, p3, p4}, 4);
}

void restart_music_slot_start_call(GameFrame& f, double slot, StartSavedLists saved) {
  numbers_call(f, restart_music_slot_start, saved, {slot}, 1);
}

void play_music_layers_start_call(GameFrame& f, double p1, double p2, double p3, double p4, StartSavedLists saved) {
  numbers_call(f, play_music_layers_start, saved, {p1, p2, p3, p4}, 4);
}

void count_stack_slot_item_start_call(GameFrame& f, double item, StartSavedLists saved) {
  numbers_call(f, count_stack_slot_item_start, saved, {item}, 1);
}

void show_speech_bubble_start_call(GameFrame& f, const std::string& key, StartSavedLists saved) {
  // The parameter is text, which numbers_call does not carry, so it and the count are set by hand
  // before the group is called.
  set_text_param(f, 1, key);
  f.params.count = 1;
  call_group(f, show_speech_bubble_start, saved);
}
