// The first area's room events: every update the group of the current room, chosen by three kinds
// of test (the text before the first "+", that text as a number, or the whole "area\room"), and
// the few one-line rules of the area itself: the level-start fix of "varrowyn_done", room 1's
// blocker, room 10's remembered enemy, room 15's quiet and the night after rain.

#include "game/areas/area01/area01.h"

#include <tuple>

#include "game/areas/home/home_rooms.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/player/interactions.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

namespace {

constexpr double kVarrowynDone = 5;
constexpr double kBlockerX = 2944, kBlockerY = 1072, kBlockerWidth = 64, kBlockerHeight = 160;
constexpr const char* kNotSaved = "{pace0.50}Not saved";

bool no_boss1(GameFrame& f) { return !story_has(f, HT_SLOT(), "boss1"); }

void settle_varrowyn_done(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (!story->has_cached(HT_SLOT(), "varrowyn_done") && story->has_cached(HT_SLOT(), "-varrowyn_done") &&
      story->has_cached(HT_SLOT(), "-midway") && story->get_number_cached(HT_SLOT(), "varrowyn") == kVarrowynDone) {
    story->set_int_if_absent_cached(HT_SLOT(), "varrowyn_done", 1);
  }
}

// Room 1: the ambience is quiet and a blocker stands until the first boss room has been entered.
void area1_room1_events(GameFrame& f) {
  if (no_boss1(f) && home::room_starts(f)) pause_channel(sound_channel::enemy_burst);
  if (no_boss1(f) && f.instances(type_id::ObstacleBox).size() == 0) {
    Sprite& blocker = new_sprite(f, type_id::ObstacleBox, kBlockerX, kBlockerY, level_layer::collisions);
    blocker.set_width(kBlockerWidth);
    blocker.set_height(kBlockerHeight);
  }
}

void area1_room15_events(GameFrame& f) {
  if (no_boss1(f) && home::room_starts(f)) pause_channel(sound_channel::enemy_burst);
}

// The text before the first "+" of the room string.
std::string first_piece(const std::string& room) { return get_token(room, 1, "+"); }

}  // namespace

bool save_area01_checkpoint(GameFrame& f, const char* what) {
  save_game_call(f, -1);
  if (f.state<RoomsState>().save_result == 1) return true;
  log_write_string(std::string("Checkpoint of ") + what + " not saved\n");
  player::show_text_above_protagonist(f, kNotSaved);
  return false;
}

void hazard_armor_footsteps(GameFrame& f, PassMemo& on_frame5, PassMemo& on_frame10) {
  const int32_t pass = static_cast<int32_t>(f.frame_counter);
  for (auto [wanted, frequency, memo] : {std::tuple{5, 1.85, &on_frame5}, std::tuple{10, 1.65, &on_frame10}}) {
    const int frame = wanted;  // clang before 16 (the fuzz build) cannot capture a structured binding
    FrameObject* first = nullptr;
    for_each_selected(f.instances(type_id::N_HazardArmor), [&](FrameObject& a) {
      if (first == nullptr && sprite_of(a).get_frame() == frame) first = &a;
    });
    if (first == nullptr || !memo->starts_run(pass)) continue;
    play_sound_call(f, sound_id::ignition, frequency, first->exact_x, -4, {type_id::Demo, type_id::N_HazardArmor});
  }
}

void run_section1_room_events(GameFrame& f) {
  const std::string& area = home::area_key(f);
  const std::string& room = home::room_key(f);
  const std::string whole = area + "\\" + room;
  if (home::room_starts(f)) settle_varrowyn_done(f);
  if (first_piece(room) == "2") area1_room2_events(f);
  if (whole == "blocky\\1+") area1_room1_events(f);
  if (first_piece(room) == "3") area1_room3_events(f);
  if (whole == "blocky\\5+") area1_room5_events(f);
  if (string_to_int(first_piece(room)) == 4) area1_room4_events(f);
  if (whole == "blocky\\10+") {
    // The remembered kind-5 enemy of room 10 comes back at every visit.
    if (Hashtable* memory = f.enemy_memory(); memory != nullptr && memory->has("enemy-5-2320-544")) {
      memory->remove("enemy-5-2320-544");
    }
  }
  if (whole == "blocky\\11+") area1_room11_events(f);
  if (whole == "blocky\\12+") area1_room12_events(f);
  if (whole == "blocky\\13+") area1_room13_events(f);
  if (whole == "blocky\\15+") area1_room15_events(f);
  if (whole == "blocky\\18+") area1_room18_events(f);
  // The night after rain: only an existing "night" is written.
  if (Hashtable* story = f.story_flags(); story != nullptr && story->get_number_cached(HT_SLOT(), "rain") == 1 &&
                                         story->has_cached(HT_SLOT(), "night")) {
    story->set_int_cached(HT_SLOT(), "night", 1);
  }
}
