// The mountain's room events: the red eyes' keys dropped while a room starts, then each room's
// group by the room string, every test in its fixed order whether an earlier one matched or not
// (room "42+" runs the shaker of rooms 41 to 44 and its own group in one pass).

#include <string_view>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/level.h"
#include "game/world/world.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"

namespace {

void clear_red_eye_keys(GameFrame& f) {
  using mountain_keys::Key;
  for (Key k : {Key::redeye1x, Key::redeye1y, Key::redeye2x, Key::redeye2y}) fight_keys::remove(f, k);
}

struct ExactRoom {
  std::string_view room;
  void (*group)(GameFrame&);
  const char* name;
};
constexpr ExactRoom kFirstRooms[] = {
    {"1+", run_mountain_room_1, "run_mountain_room_1"},     {"2+", run_mountain_room_2, "run_mountain_room_2"},
    {"3+", run_mountain_room_3, "run_mountain_room_3"},     {"4+", run_mountain_room_4, "run_mountain_room_4"},
    {"7+", run_mountain_room_7, "run_mountain_room_7"},     {"15+", run_mountain_room_15, "run_mountain_room_15"},
    {"19+", run_mountain_room_19, "run_mountain_room_19"},  {"22+", run_mountain_room_22, "run_mountain_room_22"},
    {"27+", run_mountain_room_27, "run_mountain_room_27"},  {"33+", run_mountain_room_33, "run_mountain_room_33"},
};
constexpr ExactRoom kLastRooms[] = {
    {"43+", run_mountain_room_43, "run_mountain_room_43"},
    {"44+", run_mountain_room_44, "run_mountain_room_44"},
    {"45+", run_mountain_room_45, "run_mountain_room_45"},
    {"48+", run_mountain_room_48, "run_mountain_room_48"},
};
constexpr int kShakerFirst = 41, kShakerLast = 44;

void run_exact(GameFrame& f, const ExactRoom& r) {
  trace_world(f, r.name);
  r.group(f);
}

}  // namespace

void run_section6_room_events(GameFrame& f) {
  if (f.scene_variables() == nullptr || f.story_flags() == nullptr) return;
  if (global_number(f, global_value::level_started) == 0) clear_red_eye_keys(f);
  const std::string& room = text(*first_of(f, type_id::LocationObject), alt::LocationObject::room);
  for (const ExactRoom& r : kFirstRooms) {
    if (room == r.room) run_exact(f, r);
  }
  // "35+" has an event with nothing to do.
  const int number = string_to_int(get_token(room, 1, "+"));
  if (number >= kShakerFirst && number <= kShakerLast && global_number(f, global_value::pause_menu_code) == pause_page::none) {
    run_exact(f, {"", run_mountain_rooms_41_to_44, "run_mountain_rooms_41_to_44"});
  }
  if (room == "41+") run_exact(f, {"41+", run_mountain_room_41, "run_mountain_room_41"});
  if (get_token(room, 1, "+") == "42") run_exact(f, {"42", run_mountain_room_42, "run_mountain_room_42"});
  for (const ExactRoom& r : kLastRooms) {
    if (room == r.room) run_exact(f, r);
  }
}
