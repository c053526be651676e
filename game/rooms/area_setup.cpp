// Area set-up: the last step of a room load. It settles the pause code and the restart state,
// shows the companion, starts the area's music (or the music of a loaded game), turns the room's
// marker props into decorations, builds the area row's backdrops and rain, and puts the
// protagonist back at its safe place after a failed edge exit.

#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "game/rooms/room_loading.h"
#include "game/scenery/area_scenery.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

constexpr double kScriptedRestart = -10;
constexpr int kAudibleX = 2, kAudibleY = 2;        // MusicTable: the audible channel + 1
constexpr int kSongNamesColumn = 1;
// After the story passes its midway point, the song of the first half's theme gives way.
constexpr int kFirstHalfSong = 23, kSecondHalfSong = 34;
// Music changes of a room load fade the old song out at 2 levels a second and cut in the new.
constexpr double kRoomFadeOut = 2, kNoFadeIn = 0;
// "bgm_channel" marks above 60 belong to layers 2 to 4 (mark 59 + layer).
constexpr double kLastMainMark = 60, kLayerMarkBase = 59;

int int_field(const std::string& text, int n) { return string_to_int(get_token_default(text, n)); }

void start_area_music(GameFrame& f, const std::string& area_music) {
  const int song = int_field(area_music, 3);
  const double frequency = parse_double(get_token_default(area_music, 4));
  Hashtable* story = f.story_flags();
  const bool midway = story != nullptr && story->has_cached(HT_SLOT(), "-midway");
  play_music_layers_call(f, midway && song == kFirstHalfSong ? kSecondHalfSong : song, 0, 0, 0);
  const Array* music = f.first_data<Array>(type_id::MusicTable);
  if (music != nullptr && music->get2(kAudibleX, kAudibleY).as_number() <= 0) restart_music_slot_call(f, 1);
  change_music_call(f, song != 0 ? 1 : 0, frequency, kRoomFadeOut, kNoFadeIn);
}

// The area table row a kind-300 zone left: "x,name text,song,frequency".
void apply_area_and_music(GameFrame& f, Hashtable& story, Hashtable& scene) {
  const std::string area_music = story.get_string_cached(HT_SLOT(), "set_area_and_music");
  double hold = 0;
  // During a cutscene the area music starts only when the scene asks for it.
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1) {
    hold = 1;
    if (scene.has_cached(HT_SLOT(), "transition_music")) {
      hold = 0;
      scene.remove("transition_music");
    }
  }
  if (!scene.has_cached(HT_SLOT(), "loadedsomething") && hold == 0 && story.get_number_cached(HT_SLOT(), "bgm_lock") == 0) {
    start_area_music(f, area_music);
  }
  story.remove("set_area_and_music");
}

// A saved layer: the song's number, or (layers 2 to 4 keep their song's name) the number of the
// song with that name.
double saved_song(GameFrame& f, const Value& saved) {
  if (saved.is_number()) return saved.number();
  const Array* music = f.first_data<Array>(type_id::MusicTable);
  if (music == nullptr || saved.text_or_empty().empty()) return 0;
  for (int s = 1; s <= music->size_y(); ++s) {
    if (music->get2(kSongNamesColumn, s).equals_string(saved.text_or_empty())) return s;
  }
  return saved.as_number();
}

void restore_loaded_music(GameFrame& f, Hashtable& story, Hashtable& scene) {
  restart_music_slot_call(f, 1);
  play_music_layers_call(f, saved_song(f, story.get_value_cached(HT_SLOT(), "bgm_1")),
                         saved_song(f, story.get_value_cached(HT_SLOT(), "bgm_2")),
                         saved_song(f, story.get_value_cached(HT_SLOT(), "bgm_3")),
                         saved_song(f, story.get_value_cached(HT_SLOT(), "bgm_4")));
  const double channel = story.get_number_cached(HT_SLOT(), "bgm_channel");
  const double frequency = story.get_number_cached(HT_SLOT(), "bgm_freq");
  if (channel > 0 && channel <= kLastMainMark) change_music_call(f, 1, frequency, kRoomFadeOut, kNoFadeIn);
  if (channel > kLastMainMark) change_music_call(f, channel - kLayerMarkBase, frequency, kRoomFadeOut, kNoFadeIn);
  scene.remove("loadedsomething");
}

void start_room_music(GameFrame& f, Hashtable& story, Hashtable& scene) {
  const Array* music = f.first_data<Array>(type_id::MusicTable);
  if (music != nullptr && music->get2(kMusicScannedColumn, kMusicScannedRow).as_number() == 0) {
    f.params.count = 0;
    scan_music_folder(f);
  }
  if (story.has_cached(HT_SLOT(), "set_area_and_music")) {
    global_string(f, global_text::area_name_text) =
        get_token_default(story.get_string_cached(HT_SLOT(), "set_area_and_music"), 2);
    apply_area_and_music(f, story, scene);
  }
  if (!scene.has_cached(HT_SLOT(), "loadedsomething") && story.has_cached(HT_SLOT(), "set_music")) {
    const std::string layers = story.get_string_cached(HT_SLOT(), "set_music");
    play_music_layers_call(f, 0, int_field(layers, 2), int_field(layers, 3), int_field(layers, 4));
  }
  story.remove("set_music");
  if (scene.has_cached(HT_SLOT(), "loadedsomething")) restore_loaded_music(f, story, scene);
}

}  // namespace

void finish_room_load(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  if (scene->get_number_cached(HT_SLOT(), "newpause") == pause_page::room_change) scene->remove("NewPause");
  double& pause = global_number(f, global_value::pause_menu_code);
  if (pause == pause_page::room_change) pause = pause_page::closed;
  double& restart = global_number(f, global_value::restart_slot);
  if (restart != kScriptedRestart) restart = 0;

  // The companion who travels in the active form shows again while she is the one played.
  const bool companion_played = value(*first_of(f, type_id::Mother), alt::Mother::character) == player_character::shotgun_companion;
  for_each_where(f, type_id::N_Yeska, SelectionStart::select_all,
                 [](FrameObject& o) { return value(o, alt::N_Yeska::active_form) == 1; },
                 [&](FrameObject& o) {
                   if (companion_played) o.set_visible(true);
                 });

  start_room_music(f, *story, *scene);
  place_room_decorations(f);
  build_area_backdrops(f, trunc_i32(value(location_object(f), alt::LocationObject::area_row)));
  if (story->get_number_cached(HT_SLOT(), "rain") >= 1) build_rain_backdrops(f);
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& o) {
    if (o.layer == &f.layer(level_layer::far)) o.move_to_front();
  });

  if (value(location_object(f), alt::LocationObject::restore_safe_position) == 1) {
    const double x = scene->get_number_cached(HT_SLOT(), "error_x");
    const double y = scene->get_number_cached(HT_SLOT(), "error_y");
    FrameObject& mother = *first_of(f, type_id::Mother);
    mother.set_position(trunc_i32(x), trunc_i32(y));
    value(mother, alt::Mother::x) = x;
    value(mother, alt::Mother::y) = y;
  }
}
