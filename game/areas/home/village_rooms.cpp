// The home village's room dispatcher: one group per room string, tested row by row on every
// update (no row excludes another), and three rows that do not depend on the room.

#include <array>

#include "game/areas/extra/extra.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/tokens.h"

namespace {

// The rooms that only run their group; the rows with more to them are written out below, and
// the table is cut in the places where those rows come.
struct RoomRow {
  const char* room;
  void (*group)(GameFrame&);
};
constexpr std::array<RoomRow, 8> kRoomsThree = {{
    {"3+", home_room_3_events},
    {"4+", home_room_4_events},
    {"5+", home_room_5_events},
    {"6+", home_room_6_events},
    {"7+", home_room_7_events},
    {"8+", home_room_8_events},
    {"9+", home_room_9_events},
    {"10+", home_room_10_events},
}};
constexpr std::array<RoomRow, 3> kRoomsSeventeen = {{
    {"17+", home_room_17_events},
    {"18+", home_room_18_events},
    {"19+", home_room_19_events},
}};
constexpr std::array<RoomRow, 5> kRoomsTwenty = {{
    {"20+", home_room_20_events},
    {"21+", home_room_21_events},
    {"22+", home_room_22_events},
    {"23+", home_room_23_events},
    {"24+", home_room_24_events},
}};
constexpr std::array<RoomRow, 4> kRoomsTwentyFive = {{
    {"25+", home_room_25_events},
    {"27+", home_room_27_events},
    {"28+", home_room_28_events},
    {"29+", home_room_29_events},
}};

// Camera limits of room 1 (its left, right and forced x).
constexpr double kRoomOneCameraX = 640;
constexpr int kVillageStoryStage = 10;

template <size_t N>
void run_rows(GameFrame& f, const std::array<RoomRow, N>& rows) {
  for (const RoomRow& row : rows) {
    if (home::room_is(f, row.room)) row.group(f);
  }
}

bool first_room_token_is_one(GameFrame& f) {
  return get_token(home::room_key(f), 1, "+") == "1";
}

void seltrine_row(GameFrame& f) {
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) return;
  const std::string colour = "Seltrine Color";
  with_kept(
      f, type_id::AnimatedDecor, SelectionStart::select_all,
      [&](FrameObject& o) {
        Sprite* s = as_sprite(&o);
        return s != nullptr && s->animation_is(colour);
      },
      [&](InstanceList&) { home_seltrine_color_events(f); });
}

}  // namespace

void run_home_room_events(GameFrame& f) {
  if (first_room_token_is_one(f)) {
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(scroll, alt::Scroll::left) = kRoomOneCameraX;
    value(scroll, alt::Scroll::right) = kRoomOneCameraX;
    value(scroll, alt::Scroll::forcex) = kRoomOneCameraX;
    home_room_1_events(f);
  }
  if (first_room_token_is_one(f) && story_has(f, HT_SLOT(), "-midway")) home_room_1_midway_events(f);
  if (home::room_is(f, "2+")) home_room_2_events(f);
  if (global_number(f, global_value::pause_menu_code) == pause_page::none &&
      story_number(f, HT_SLOT(), story_flag::village17) == kVillageStoryStage && home::room_is(f, "2+")) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_timer3) = 0;
    text(home::location(f), alt::LocationObject::scenery) =
        number_to_string(first_of(f, type_id::Mother)->exact_x) + ",640";
    home_room_2_village17_events(f);
  }
  if (home::room_is(f, "2+")) home_room_2_story_events(f);
  run_rows(f, kRoomsThree);
  seltrine_row(f);
  run_rows(f, kRoomsSeventeen);
  if (Hashtable* scene = f.scene_variables(); scene != nullptr && scene->has_cached(HT_SLOT(), "darkening")) {
    scene->remove("Darkening");
    scene->set_int_if_absent_cached(HT_SLOT(), "makedark2", 0);
    home_darkening_events(f);
  }
  run_rows(f, kRoomsTwenty);
  if (home::room_starts(f)) {
    f.state<ExtraSectionState>().end_results = false;
    set_level_flag(f, level_flag::credits, false);
  }
  run_rows(f, kRoomsTwentyFive);
}
