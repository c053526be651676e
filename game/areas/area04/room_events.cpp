// The forest's room events: each room, or each set of rooms that share one scripted sequence,
// runs its group on every pass while it is the current room. Several tests can hold in one pass
// (room 18 runs the pass-by gate, the rumble and its own group, in that order).

#include "game/areas/area04/area04.h"

#include "game/areas/home/home_rooms.h"
#include "game/common/event_helpers.h"
#include "runtime/platform/tokens.h"

namespace {

// The room number: the room string's piece before "+" read as a whole number ("37" gives 37, an
// empty string 0).
int room_number(const std::string& room) {
  const size_t plus = room.find('+');
  return string_to_int(plus == std::string::npos ? room : room.substr(0, plus));
}

bool first_piece_is(const std::string& room, std::string_view piece) {
  return std::string_view(room).substr(0, room.find('+')) == piece;
}

}  // namespace

void run_section4_room_events(GameFrame& f) {
  const std::string& room = home::room_key(f);
  const int number = room_number(room);
  if (number == 2) forest_room2_events(f);
  if (number >= 10 && number <= 19) {
    carver_pass_gate(f, number);
  }
  if (room == "15+") release_selected_menu_elements(f);
  if (first_piece_is(room, "16")) forest_room16_events(f);
  if (room == "17+") varrowyn_hut_events(f);
  if (number >= 18 && number <= 22 && number != 20 && number != 21) cave_rumble_events(f);
  if (room == "18+") forest_room18_events(f);
  if (room == "20+") forest_room20_events(f);
  if (room == "22+") forest_room22_events(f);
  if (room == "23+") forest_room23_events(f);
  if (room == "24+") cave_boss_room_events(f);
  if (room == "33+") forest_room33_events(f);
  if (number == 37) carver_arena_events(f);
  if (room == "38+") tower_path_events(f);
  if (room == "39+") tower_gate_events(f);
  if (room == "42+") hunter_clearing_events(f);
}
