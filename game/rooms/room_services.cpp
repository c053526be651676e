// The rooms subsystem's services to the Level event list: story flags and the room loader in
// their least form, the song request, the scratch and tremor keys, and the music volume steps.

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

// The placeholder ground of the room-less Level, as boxes of (left, top, width, height): the
// floor at the height the protagonist is placed at, reaching past both sides of the view so the
// side exits are taken on it, with a pool sunk into it; a step 20 pixels high (the box walks down
// it without falling); a one-way platform within a jump's reach; a wall whose top a jump reaches
// (a ledge to grab, hang from and climb); a low roof whose 50-pixel opening the protagonist
// crawls into.
struct GroundPiece {
  int type;
  double left, top, width, height;
  int gadget_kind = -1;  // a Gadget of this kind (a pool's water)
};
constexpr double kFloorTop = kViewHeight / 2.0;
constexpr double kFloorDepth = 312;
constexpr double kPoolLeft = 1000, kPoolWidth = 240, kPoolDepth = 280;
constexpr double kWaterLineBelowFloor = 20;
constexpr GroundPiece kPlaceholderGround[] = {
    {type_id::SolidWall, -kViewWidth, kFloorTop, kViewWidth + kPoolLeft, kFloorDepth},
    {type_id::SolidWall, kPoolLeft, kFloorTop + kPoolDepth, kPoolWidth, 32},
    {type_id::SolidWall, kPoolLeft + kPoolWidth, kFloorTop, 2.0 * kViewWidth - kPoolLeft - kPoolWidth, kFloorDepth},
    {type_id::Gadget, kPoolLeft, kFloorTop + kWaterLineBelowFloor, kPoolWidth, kPoolDepth - kWaterLineBelowFloor,
     gadget_kind::water},
    {type_id::SolidWall, 880, kFloorTop - 20, kPoolLeft - 880, 20},
    {type_id::Platform, 320, kFloorTop - 120, 192, 8},
    {type_id::SolidWall, 96, kFloorTop - 160, 128, 160},
    {type_id::SolidWall, 720, kFloorTop - 110, 120, 60},
};

// A piece sized and moved so that its collision box is exactly the piece's box, whatever the
// hot spot of its image; shown, so the demo has something to stand on.
void lay_ground_piece(GameFrame& f, const GroundPiece& piece) {
  Sprite* o = static_cast<Sprite*>(create_object_of_type(piece.type, 0, 0));
  if (o == nullptr) return;
  f.add_object(o, &f.layer(level_layer::collisions));
  o->set_width(static_cast<float>(piece.width));
  o->set_height(static_cast<float>(piece.height));
  o->set_position(piece.left, piece.top);
  o->set_position(2 * piece.left - o->get_box_edge(0), 2 * piece.top - o->get_box_edge(1));
  o->set_visible(true);
  if (piece.gadget_kind >= 0) value(*o, alt::Gadget::kind) = piece.gadget_kind;
}

void lay_placeholder_ground(GameFrame& f) {
  RoomsState& state = f.state<RoomsState>();
  if (state.ground_laid) return;
  state.ground_laid = true;
  for (const GroundPiece& piece : kPlaceholderGround) lay_ground_piece(f, piece);
  lay_placeholder_pickups(f);
}

}  // namespace


// Least body: opens the visit on its first pass. The full behaviour comes with the rooms
// subsystem.
void story_flags_group(GameFrame& f) {
  // A room change in progress (an exit taken) needs the loader again.
  if (global_number(f, global_value::pause_menu_code) == pause_menu::room_change) {
    set_level_flag(f, level_flag::room_loader, true);
  }
  RoomsState& state = f.state<RoomsState>();
  if (state.visit_opened) return;
  state.visit_opened = true;
  set_level_flag(f, level_flag::room_loader, true);
  set_level_flag(f, level_flag::gameplay_group_list, true);
  set_level_flag(f, level_flag::water_sprite, true);
}

// Least body: the room set-up without a room. The full behaviour comes with the rooms subsystem.
void room_loader_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  // Without a next room to load, an exit taken puts the protagonist back at its safe position.
  const bool back_to_safety = scene != nullptr && scene->has("exit_dir") && scene->has("error_x");
  if (scene != nullptr) {
    // A pending exit is consumed as a finished load would.
    for (const char* key : {"exit_dir", "exit_mapx", "exit_mapy", "exit_x_offset", "exit_y_offset"}) {
      scene->remove(key);
    }
    if (scene->has_cached(HT_SLOT(), "newpause") &&
        scene->get_number_cached(HT_SLOT(), "newpause") == pause_menu::room_change) {
      scene->remove("newpause");
    }
  }
  double& pause = global_number(f, global_value::pause_menu_code);
  if (pause == pause_menu::room_change) pause = pause_menu::closed;

  // The Level start leaves the movement box above the view; a room always puts it inside.
  FrameObject* mother = first_of(f, type_id::Mother);
  FrameObject* location = first_of(f, type_id::LocationObject);
  if (mother != nullptr) {
    double x = kViewWidth / 2.0;
    double y = kViewHeight / 2.0;
    const bool asked = location != nullptr && value(*location, alt::LocationObject::restore_safe_position) == 1.0;
    if (scene != nullptr && (back_to_safety || asked)) {
      x = scene->get_number_cached(HT_SLOT(), "error_x");
      y = scene->get_number_cached(HT_SLOT(), "error_y");
      mother->set_position(trunc_i32(x), trunc_i32(y));
    } else {
      mother->set_position(x, y);
    }
    value(*mother, alt::Mother::x) = x;
    value(*mother, alt::Mother::y) = y;
  }
  lay_placeholder_ground(f);
  set_level_flag(f, level_flag::room_loader, false);
}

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
